#pragma once

// The header fields of the sales screen as values, and what is built from
// them with the sale's lines: the save's header, the closing hand-over and
// the lines a release request describes. No widgets: the screen reads its
// fields into TCamposVendaPdv and shows one back.

#include "sales/pos/InterfacesPdv.h"

#include <QDate>
#include <QString>
#include <QVector>

class TConexao;
class TParametrosPdv;
class TVendaPdv;
struct TCabecalhoOrcamentoPdv;
struct TFechamentoRentabilidadePdv;
struct TPedidoGravadoPdv;
struct TVendaPdvGravacao;

struct TCamposVendaPdv {
    // Shown back by the screen (a saved sale, an imported quote).
    QString CodPedido, PedidoCliente, CodTVenda, CodOper, CodVendedor, Comissao, CodVendedor2, CodCliente, CodCliente2,
        CodPrazo, CodTranspt, DataEntrega;
    QString Observacao;
    QDate DataPedido;
    // Read only.
    QString Comissao2, CodProfissional, DataVenPos;
    QString NroOcCliente;                       // the customer's purchase order, shown only
    QString DataPedidoTexto;                    // the order date as typed
    QString NomeTVenda, NomeVendedor, NomeCliente; // the names beside the codes
    QString TotalGeral;                          // the sale's total as shown
    bool ProfissionalVisivel = false, DataEntregaVisivel = false, TipoVendaVisivel = false;
};

// A saved sale's header as the screen shows it (its number in 10 digits).
TCamposVendaPdv FCamposPedidoGravadoPdv(const TPedidoGravadoPdv& cab, const QString& pedido);
// The header a quote brings: its customer, term, salesmen (the second one
// when usaVendedor2), sale type, carrier and remarks, the salesman's
// commission of his register, dated on the movement day.
TCamposVendaPdv FCamposOrcamentoPdv(TConexao* conexao, const TCabecalhoOrcamentoPdv& cab, const QString& numero,
                                    bool usaVendedor2, const QDate& movimento);

// The save's header from the fields, the parameters and the session: the
// numbering, codes, remarks (3 lines of 60), commissions, dates, the kind
// of save and the integration flags.
void PPreencheCabecalhoGravacaoPdv(TVendaPdvGravacao& g, const TCamposVendaPdv& c, TParametrosPdv& par,
                                   bool faturandoAgora, int tipoEncerramento);

// The lines with a product as a release request or the closing lists them;
// the line being keyed has no total yet: it is worked out from what is typed.
QVector<TLinhaPedidoPdv> FLinhasPedidoPdv(const TVendaPdv& v);

// What a release request asked while the sale is keyed tells of it.
TDadosRequisicaoPdv FDadosRequisicaoPdv(TVendaPdv& v, const TCamposVendaPdv& c);

// What the closing form gets on F12: the sale's discount over the lines and
// its total with the freight (both kept in the sale), the header and lines.
TDadosFechamentoPdv FDadosFechamentoPdv(TVendaPdv& v, const TCamposVendaPdv& c);

// The sale's lines priced with the payment being keyed in the closing: the
// header's salesman, term and commission, the receivables' base date, and
// the closing's discount less the exchange.
TFechamentoRentabilidadePdv FFechamentoRentabilidadePdv(TParametrosPdv& par, const TCamposVendaPdv& c,
                                                        const TPagamentosRentabilidadePdv& p, double troca);

// Base date of the sale's receivables: the order date, or the delivery date
// or the movement day as the parameters say; today when none is valid.
QDate FDataReceberPdv(TParametrosPdv& par, const TCamposVendaPdv& c);
