#pragma once

#include "purchases/entry/ConsignacaoEntProd.h"
#include "purchases/entry/GravaEntProd.h"
#include "purchases/entry/LotesEntProd.h"

#include <QList>
#include <QString>

class TConexao;

// One item of the purchase entry as its save writes it: the item (ST paid
// outside the invoice and the principal-supplier answer already on it), its
// rows per grade, the lots, the consigned lots chosen, the serials typed
// and the ST outside the invoice to keep (typed, or the stored one of an
// alteration).
struct TItemGravacaoEntProd {
    bool Alteracao = false;
    TItemEntProd Item;
    QList<TItemEntProd> Grades;
    QList<TLoteEntrada> Lotes;
    QList<TMvLoteTmp> MvLotes;
    QList<TSerieEntrada> Series;
    bool StDigitado = false;
    TValoresStForaNf St;
};

// What the item's save did: the reason it failed (nothing written), and
// whether the serials were written (the serial buttons close then).
struct TResultadoItemEntProd {
    QString Erro;
    bool GravouSeries = false;
};

// The writes of one item of a saved purchase invoice and of its deletion,
// each in one transaction: its rows (through TGravaEntProd), its consigned
// goods, serials, lots and the ST paid outside the invoice. No widgets.
class TGravaItemEntProd
{
public:
    // cab: the saved header; cabTela: the header as the fields hold it (the
    // consignment document reads it); nfOrigem: the origin sale of a return.
    TGravaItemEntProd(TConexao* conexao, const TCabecalhoEntProd& cab, const TCabecalhoEntProd& cabTela,
                      const QString& nfOrigem);

    // The item saved, or altered (its stored rows undone first).
    TResultadoItemEntProd Grava(const TItemGravacaoEntProd& item);
    // The product's rows deleted with its serials, lots and consignment;
    // semCusto gets the products left without a previous cost.
    QString Exclui(const QString& codProd, bool retornaCusto, QString& semCusto);

    // ---- Consigned goods under a consignment operation
    // A return or an invoicing may not pass the consigned balance: the
    // refusal for the first grade over it (grades carry their entry unit).
    QString ConfereSaldoConsignacao(const QList<TItemEntProd>& grades) const;
    // The consigned lots of the product for the lot panel of a return or
    // an invoicing; false (with the refusal in erro) when there is none.
    // aplica: the operation takes consigned lots at all.
    bool LotesConsignados(const QString& codProd, const QString& codGrade, QList<TLoteConsignado>& lotes,
                          QString& erro, bool& aplica) const;
    // The consigned lots chosen, as the item's lots.
    static QList<TLoteEntrada> LotesEscolhidos(const QList<TMvLoteTmp>& escolhidos);
    // The invoice's consigned entries were not taken from yet.
    bool ConsignacaoSemBaixas() const;
    // Inside a transaction: the consigned goods of the product (all, when empty) undone.
    void EstornaConsignacao(const QString& codProd);
    // The document of the consignment rows.
    TConsignacaoEntProd::TDocumento DocumentoConsignacao() const;

private:
    void GravaConsignacao(const QString& codProd, const QList<TLoteEntrada>& lotes, const QList<TMvLoteTmp>& mvLotes);
    bool GravaSeries(const TItemEntProd& item, const QList<TSerieEntrada>& series);
    void GravaLotes(const TItemEntProd& item, const QList<TLoteEntrada>& lotes);
    void ApagaLotes(const QString& codProd);
    void ApagaSeries(const QString& codProd);
    // The stored rows of the product: (product|grade, quantity in the stock unit).
    QList<QPair<QString, double>> LinhasGravadas(const QString& codProd) const;

    TConexao* m_conexao;
    TCabecalhoEntProd m_cab;
    TCabecalhoEntProd m_cabTela;
    QString m_nfOrigem;
};
