#pragma once

// Taxes of a sale line: ICMS rate and base percentage, tax situation code
// and, for services, the ISS rate, worked out from the product's per-region
// tax columns, the region of the customer's state, the customer's kind and
// the kind of the sale's operation. The item writer copies them into
// PEDIDOI.

#include <QString>
#include <memory>

class TConexao;

// The values one line carries.
struct TImpostosItem {
    double AliqIcms = 0;
    double BaseIcms = 0;
    double AliqIss = 0;
    QString CodTribut;
};

// One set of tax columns of the product (a region's or the Diversos one).
struct TColunasIcms {
    double Aliq = 0;
    double Base = 0;
    QString CodTribut;
};

// The product's tax columns.
struct TProdutoImpostos {
    QString TipoProd;      // "S" service
    double AliqIss = 0;
    QString TipoDiversos;  // customer kinds that take the Diversos columns
    TColunasIcms Regiao[4];
    TColunasIcms Diversos;
};

// The sale's customer (Aberto false when the sale has none loaded).
struct TClienteImpostos {
    bool Aberto = false;
    QString Estado, PessoaFJ, InscEst, TipoCliente;
};

// PARAFAT.Regiao00..03 and PARACAD.IcmsPorRegiao (only "S" taxes by region;
// any other value, empty included, region 00 always).
struct TParamImpostos {
    QString Regiao[4];
    bool IcmsPorRegiao = true;
};

// The rule itself: tpOperacao is CDOPERC.TpOperacao of the sale's operation.
TImpostosItem FCalculaImpostos(const TProdutoImpostos& produto, const TClienteImpostos& cliente,
                               const QString& tpOperacao, const TParamImpostos& par);

// The region (0 to 3) whose list holds the state, -1 for none. The test is
// a text containment: an empty state is held by any non-empty list.
int FRegiaoEstado(const QString& estado, const TParamImpostos& par);

// Reads the parameters, the customer and the operation once per sale and
// each product once, on the caller's connection (inside its transaction).
class TQueryBdeDbExpress;

class TImpostosPdv
{
public:
    TImpostosPdv(TConexao* conexao, const QString& codCliente, const QString& codOper);
    // CarregaImpostos for the product.
    TImpostosItem Carrega(const QString& codProd);
    // The same for a product already read (its columns kColunasProdutoImpostos).
    TImpostosItem Calcula(const TProdutoImpostos& produto) const;
    // The PRODUTO columns the taxes need, and the product of the dataset's
    // row (none when the dataset is empty).
    static const QString kColunasProdutoImpostos;
    static TProdutoImpostos FProdutoImpostos(TQueryBdeDbExpress& q);

private:
    TConexao* m_conexao;
    TParamImpostos m_par;
    TClienteImpostos m_cliente;
    QString m_tpOperacao;
};
