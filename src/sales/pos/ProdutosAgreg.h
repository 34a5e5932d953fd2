#pragma once

// "Produtos Agregados": a small window kept on top while a sale is keyed,
// listing the products usually sold with the one just entered
// (SUGESTVENDAS) with their branch stock and price. Enter or a double click
// hands the chosen code to the sales screen.

#include "core/ui/FrmBasico.h"

#include <functional>

class QTableWidget;
class TConexao;

class TFProdutosAgreg : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFProdutosAgreg(TConexao* conexao, QWidget* pai = nullptr);
    ~TFProdutosAgreg() override;

    // Shows the suggestions of the product (hidden when it has none). The
    // same product already shown changes nothing.
    void PMostraAgregados(const QString& codigo, std::function<void(const QString& escolhido)> escolha);
    QTableWidget* grdProdutos;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool FCarregaAgregados();
    void PSelecionaAgregado();
    void PLeConfiguracao();
    void PGravaConfiguracao();

    TConexao* m_conexao;
    QString m_codigo;
    QString m_mascara;
    std::function<void(const QString&)> m_escolha;
};
