#pragma once

#include "core/ui/FrmBasico.h"
#include "sales/items/listaescolar/ConsultasImportaListaEscolar.h"

#include <QString>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

// One item of a sales list handed to the sales screen.
class TItemLista
{
public:
    QString GetCodProd() const { return m_codProd; }
    QString GetCodGrade() const { return m_codGrade; }
    double GetQuantidade() const { return m_quantidade; }
    void SetCodProd(const QString& v) { m_codProd = v; }
    void SetCodGrade(const QString& v) { m_codGrade = v; }
    void SetQuantidade(double v) { m_quantidade = v; }
    void SetPreco(double v) { m_preco = v; }
    double Preco() const { return m_preco; }

private:
    QString m_codProd, m_codGrade;
    double m_quantidade = 0, m_preco = 0;
};

// The items of an imported list; the list owns them.
class TListaEscolar
{
public:
    int Count() const { return int(m_itens.size()); }
    TItemLista& GetItem(int indice) const { return *m_itens.at(size_t(indice)); }
    TItemLista& Add()
    {
        m_itens.push_back(std::make_unique<TItemLista>());
        return *m_itens.back();
    }

private:
    std::vector<std::unique_ptr<TItemLista>> m_itens;
};

// "Importação de Lista de Vendas": a sales list reviewed and handed to the sale.
class TFImportaListaEscolar : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFImportaListaEscolar(QWidget* pai = nullptr);

    // Shows the form; the items when it closes through "&Importar", else null.
    std::unique_ptr<TListaEscolar> FImportaLista(int tabelaPreco);

    enum Coluna { ColCodigo = 0, ColDescricao, ColGrade, ColQuantidade, ColUnidade, ColPreco, ColTotal };

    QLineEdit* CodLista = nullptr;
    QLineEdit* TotalItens = nullptr;
    QLineEdit* ValorTotal = nullptr;
    QTableWidget* GridProdutos = nullptr;
    QPushButton *BtPesquisar = nullptr, *BtRestaurar = nullptr, *BtLimpar = nullptr, *BtImportar = nullptr,
                *BtSair = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    QString Celula(int linha, int coluna) const;
    void DefineCelula(int linha, int coluna, const QString& texto);
    // A row of empty cells, and one put in at that row.
    void LimpaLinha(int linha);
    void InsereLinha(int linha);
    void PLimpaGrid();
    bool FExisteLista();
    void PCarregaLista();
    bool FAtualizaProduto(int linha);
    bool FValidaGrade(int linha);
    bool FValidaQuantidade(int linha);
    bool FProdutoRepetido(int linha);
    bool FGradeRepetida(int linha);
    void PAtualizaTotais();
    void EnterNaGrade();
    bool Importa();
    void Vai(int linha, int coluna);
    QString Preco(double valor) const;
    QString Quantidade(double valor) const;
    double PrecoVenda(const TPrecoListaEscolar& precos) const;
    TConsultasImportaListaEscolar Consultas() const;
    bool m_controleGrade = false;
    TParametrosListaEscolar m_parametros;
    int m_tabelaPreco = 1;
};
