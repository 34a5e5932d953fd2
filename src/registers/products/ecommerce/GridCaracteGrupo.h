#pragma once

#include "registers/products/ecommerce/GerenciadorStringGrid.h"

class TDmEComCaracteGrupo;
class TListaEComDadoCaracteGrupo;

// The values of the group's characteristics for one product, one row per
// value: "Obrigatório", "Característica", "Valor" (chosen from the allowed
// values), "Ativo"; hidden: the characteristic's code and the value's code.
class TGerenciadorGridCaracteGrupo : public TGerenciadorStringGrid
{
    Q_OBJECT
public:
    enum Coluna { cObrigatorio = 1, cCaracteristica, cValor, cAtivo };
    enum Oculta { oCodCaracteGrupo = 0, oCodDadoCaracteGrupo };
    explicit TGerenciadorGridCaracteGrupo(QTableWidget* grade);
    // The keys of the column selected, shown below the grid (empty for the
    // columns without keys of their own).
    static QString DicaColuna(int coluna);

    QString CodProd;
    QString CodGrupo;
    TDmEComCaracteGrupo* Dados = nullptr;

    void MostraCaracteristicas(TListaEComDadoCaracteGrupo& lista);
    void ColetaCaracteristicas(TListaEComDadoCaracteGrupo& lista);
    // The pick dialog of the group's characteristics; the chosen code or "".
    QString SelecionaCaracteristica();

    bool LinhaVazia(int linha) const override;
    void AcrescentaLinha() override;
    bool ValidaCelula(int coluna, int linha) override;
    bool ValidaLinha(int linha) override;

protected:
    void Configura() override;
    void PreencheOpcoes(int coluna, int linha, QStringList& itens) override;

private:
    void IncluiCaracteristica(const QString& codigo, int linha);
};
