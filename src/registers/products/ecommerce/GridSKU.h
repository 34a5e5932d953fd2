#pragma once

#include "registers/products/ecommerce/GerenciadorStringGrid.h"

class TListaInformacaoSKU;

// The SKU family of a product as grid rows: the root first, then its
// descendants, then new rows ("*"). Every member has its own reference; a
// child uses only the attributes its root uses; at most five attributes a
// row; no two rows with the same attributes; stored members are never
// deleted.
class TGerenciadorGridSKU : public TGerenciadorStringGrid
{
    Q_OBJECT
public:
    enum Coluna {
        cTipo = 1,
        cCodigo,
        cCodigoPai,
        cReferencia,
        cPreco,
        cPrimeiroAtributo,
        cUltimoAtributo = 15,
        cStatus = 16
    };
    explicit TGerenciadorGridSKU(QTableWidget* grade);

    // The product on display in the screen's header.
    QString CodProd;

    void MostraSKUs(const TListaInformacaoSKU& lista);
    // Every non-empty row into the list (reloaded just before): a stored code
    // updates its member, the others are added as "*". An unknown code fails.
    void ColetaSKUs(TListaInformacaoSKU& lista);

    int LinhaProduto();
    QString ReferenciaProduto();
    double PrecoProduto();
    bool StatusProduto();
    void DefineReferenciaProduto(const QString& referencia);
    void DefinePrecoProduto(double preco);
    void DefineStatusProduto(bool ativo);

    bool LinhaVazia(int linha) const override;
    bool PodeExcluirLinha(int linha) override;
    bool ProximaColunaEditavel(int coluna) override;
    bool ValidaCelula(int coluna, int linha) override;
    bool ValidaLinha(int linha) override;

protected:
    void Configura() override;

private:
    int m_linhaProduto = -1;
};
