#pragma once

// A saved sale read back for the sales screen, to be consulted, altered,
// cancelled or printed: its header as it was saved (with the professional
// of its complement) and the kit components each item was sold with.

#include <QDate>
#include <QString>
#include <QVector>

class TConexao;
class TParametrosPdv;
struct TComponenteKitPdv;

struct TPedidoGravadoPdv {
    bool Encontrado = false;
    QString CodTVenda, CodOper, CodPrazo, CodCliente, CodVendedor, Comissao, CodCliente2, CodTranspt, CodVendedor2,
        Comissao2, PedidoCliente, OcCliente;
    QDate DataPedido, DataEntrega, DataPosPago;
    QString Observacao; // the three lines
    QString Faturado, Usuario, NumCupom, CodStatusPedido;
    double DescontoPerc = 0, DescontoVlr = 0, Frete = 0, QtdFrete = 0;
    QString CodLocal;               // the freight place
    QString CodOrc, CodEmpresaOrc;  // the quote the sale was made from
    QString CodProf;                // the professional of the sale's complement
    // "Faturado por Ana", "Cancelado" or "Não Faturado".
    QString TextoFaturado() const;
    // Made from a quote: both the quote and its branch are kept.
    bool DeOrcamento() const { return !CodOrc.isEmpty() && !CodEmpresaOrc.isEmpty(); }
};

// The header of sale `pedido` (8 digits) of the branch; Encontrado false
// when there is none.
TPedidoGravadoPdv FLePedidoGravadoPdv(TConexao* conexao, const QString& empresa, const QString& pedido);

// The components kit `kit` was sold with in the sale, per one unit of its
// item (the rows hold them for the item's whole quantity); none when the
// item was sold without components. An item of quantity 0 keeps them as
// they were saved.
QVector<TComponenteKitPdv> FComponentesKitPedidoPdv(TConexao* conexao, const QString& empresa, const QString& pedido,
                                                    const QString& kit, double quantidadeItem);

// An altered sale made from a quote keeps its header closed when the
// installation blocks the sales of imported quotes (PARAFAT.AlteraPdvImp).
bool FCabecalhoFechadoNaAlteracaoPdv(TParametrosPdv& par, const TPedidoGravadoPdv& cab);

// An altered sale made from a quote whose items were checked on import
// (PARAPDV.ValidaItensOrcamento) keeps its header and its lines as they are.
bool FItensFechadosNaAlteracaoPdv(TParametrosPdv& par, const TPedidoGravadoPdv& cab);

// The observation of an invoiced sale changed after the fact: its three
// lines (60 characters each, empty when missing) written over the sale's
// header of that customer, in one transaction (a failure raises, nothing
// written).
void PGravaObservacaoVendaPdv(TConexao* conexao, const QString& empresa, const QString& pedido, const QString& cliente,
                              const QString& observacao);
