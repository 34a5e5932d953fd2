#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// One lot of an entered item, as the lot panel keeps it until the item is
// saved: quantity in the stock unit, the two dates, the manufacturer's code
// (5 characters) and, for a saved lot, what sales already took from it.
struct TLoteEntrada {
    QString CodLote;
    double Quantidade = 0;
    QDate DtFabricacao;
    QDate DtValidade;
    QString Fabricante;
    double QtdeBaixada = 0;
};

// Lots of the items of a purchase invoice (LOTES rows of type "01",
// document the invoice number, supplier the invoice's). Holds no widgets;
// the writes run inside the caller's transaction.
class TLotesEntProd
{
public:
    explicit TLotesEntProd(TConexao* conexao);

    // PARAFAT.CONTROLELOTE and PRODUTO.CONTROLELOTE are both "S".
    bool FControlaLote(const QString& codProd) const;
    // What the user is told when a lot product is left out of an import.
    static QString MensagemControlaLote()
    {
        return QStringLiteral("Este produto controla Lote e deverá ser informado manualmente.");
    }
    // The saved lots of the item (written-off quantity included).
    QList<TLoteEntrada> FLotesDoItem(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                     const QString& codProd) const;
    // A lot of the invoice (of the product, when given) has written-off quantity.
    bool FExisteLoteBaixado(const QString& codEmpresa, const QString& codFornec, const QString& codProd,
                            const QString& numeroNf) const;
    // The products of the invoice whose lots have written-off quantity.
    QStringList FProdutosComLoteBaixado(const QString& codEmpresa, const QString& codFornec,
                                        const QString& numeroNf) const;
    // The invoice deletion's refusal listing those products; empty when none.
    QString FMensagemLotesBaixados(const QString& codEmpresa, const QString& codFornec,
                                   const QString& numeroNf) const;
    // Deletes the invoice's lots (of the product, when given).
    void PExcluiLotes(const QString& codEmpresa, const QString& codFornec, const QString& codProd,
                      const QString& numeroNf);
    // Rewrites the item's lots: the old rows go, one row per lot with the
    // unit price, the movement date and the written-off quantity it had.
    void PGravaLote(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                    const QString& codProd, double precoNf, const QList<TLoteEntrada>& lotes);

    // Conversion of the product between the entry and the stock unit
    // (PRODUTO.FATORCONVERSAO, MULTDIVIDE), none when the factor is 0.
    struct TConversao {
        double Fator = 0;
        bool Divide = false;
        double ParaEstoque(double q) const { return Fator == 0 ? q : (Divide ? q / Fator : q * Fator); }
        double ParaEntrada(double q) const { return Fator == 0 ? q : (Divide ? q * Fator : q / Fator); }
    };
    TConversao FConversao(const QString& codProd) const;

private:
    TConexao* m_conexao;
};
