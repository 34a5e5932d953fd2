/*
 * Turns what a TCancelaFatur reports as generated into the lines the cancellation screen lists. It
 * also builds the options and messages around the undo. Each list is read only when its getter
 * returns non-null, so a missing list leaves its texts empty. Money goes through the "###,##0.00"
 * mask and is trimmed, and dates print as day/month/year from the date part alone.
 */
#include "invoicing/cancellation/TextosCancFat.h"

#include "core/FuncoesNumero.h"
#include "invoicing/cancellation/CancelaFatur.h"

namespace {

QString MascaraTextosCancFat(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v).trimmed(); }
QString DataTextosCancFat(const QDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }
// The parts of a listed line, joined by " / ".
QString LinhaTextosCancFat(const QStringList& partes) { return partes.join(QStringLiteral(" / ")); }

// A null credit or one with an empty document type counts as no credit and gives an empty text,
// which the screen shows as nothing.
QString CreditoTextosCancFat(const TDadosCreditos* c)
{
    if (!c || c->TipoDocumento.isEmpty())
        return QString();
    return LinhaTextosCancFat({c->TipoDocumento, c->Documento, c->CodCliente, c->TipoRegistro,
                               DataTextosCancFat(c->DataMovimento), MascaraTextosCancFat(c->ValorMovimento)});
}

} // namespace

TTextosGeradosCancFat FTextosGeradosCancFat(const TCancelaFatur& cancela)
{
    TTextosGeradosCancFat t;
    if (const TNFGeradas* n = cancela.NFGeradas())
        for (const TDadosNF& d : *n) {
            // An invoice of several orders is listed once.
            const QString s = LinhaTextosCancFat(
                {d.NumNF, d.Serie, DataTextosCancFat(d.DataEmissao), MascaraTextosCancFat(d.ValorTotal)});
            // Duplicates are found by the whole joined text. An invoice repeated for each of its
            // orders, with the same number, series, date and total, shows once, while rows
            // differing in any part are all listed.
            if (!t.Notas.contains(s))
                t.Notas << s;
        }
    if (const TReceberGerado* r = cancela.ReceberGerado())
        for (const TDadosReceber& d : *r)
            t.Receber << LinhaTextosCancFat(
                {d.TipoDocto, d.CodDocto, DataTextosCancFat(d.DataVencimento), MascaraTextosCancFat(d.Valor)});
    if (const TCaixaGerado* c = cancela.CaixaGerado())
        for (const TDadosCaixa& d : *c)
            t.Caixa << LinhaTextosCancFat({d.ContaCaixa + QLatin1Char(' ') + DataTextosCancFat(d.DataMovimento),
                                           MascaraTextosCancFat(d.Valor)});
    if (const TChequesGerados* c = cancela.ChequesGerados())
        for (const TDadosCheque& d : *c)
            t.Cheques << LinhaTextosCancFat({d.CodBanco, d.CodAgencia, d.NumCheque, MascaraTextosCancFat(d.Valor)});
    t.CreditoGerado = CreditoTextosCancFat(cancela.CreditoGerado());
    t.CreditoUtilizado = CreditoTextosCancFat(cancela.CreditoUtilizado());
    if (const TPedidosNF* p = cancela.PedidosNF())
        for (const TDadosPedido& d : *p)
            t.Pedidos.append({d.TipoPedido, d.CodPedido});
    return t;
}

// Besides the typed fields, the options always ask to regenerate the other orders' receivables,
// allow the NF-e cancellation and handle fiscal documents, and never ask for the NF number back.
TOpcoesCancelaFaturamento FOpcoesCancFat(const TPedidoDigitadoCancFat& d, bool notaDeVariosPedidos)
{
    TOpcoesCancelaFaturamento o;
    o.CodEmpresa = d.CodEmpresa;
    o.TipoPedido = d.TipoPedido;
    o.CodPedido = d.CodPedido;
    o.NumNF = d.NumNF;
    o.Serie = d.Serie;
    o.Motivo = d.Motivo;
    o.NotaDeVariosPedidos = notaDeVariosPedidos;
    o.RegerarReceberPedidos = true;
    o.PermitirCancelamentoNFe = true;
    o.TratarDocumentosFiscais = true;
    o.RetornarNumeroNF = false;
    return o;
}

QString FAvisoReimportacaoCancFat(const QString& importado, const QString& codPedido)
{
    return QStringLiteral("Para importar novamente o PDV(55) número ") + importado +
           QStringLiteral(" é necessário excluir o pedido(51) número ") + codPedido +
           QStringLiteral("!\rÉ importante anotar o numero do pedido(51), pois o mesmo é um pedido de "
                          "controle, não estando disponível para consulta dentro do sistema!");
}

QString FConfirmacaoCancFat(const QString& numNF, const QString& tipoPedido, const QString& codPedido)
{
    // Both sides are trimmed, so a number of only spaces counts as none. For example, NF "  " with
    // order "51"/"10" gives "Faturamento do pedido 51/10 cancelado."
    if (!numNF.trimmed().isEmpty())
        return QStringLiteral("Nota fiscal ") + numNF.trimmed() + QStringLiteral(" cancelada.");
    return QStringLiteral("Faturamento do pedido ") + tipoPedido.trimmed() + QLatin1Char('/') + codPedido.trimmed() +
           QStringLiteral(" cancelado.");
}
