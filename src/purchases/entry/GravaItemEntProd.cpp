/*
 * Saves or deletes one item of a purchase entry inside a single database transaction, keeping its
 * consigned-goods movements, serials, lots and ST outside the invoice in step with the rows
 * TGravaEntProd writes. Grava reverses an altered item's consignment before rewriting its rows,
 * then records consignment, serials and lots, writes ST and re-apportions it. Exclui removes
 * serials, lots and consignment before the rows. The consignment helpers take the operation type
 * and the document from the on-screen header (m_cabTela), while serials and lots use the saved
 * header (m_cab). An Exception thrown inside a transaction becomes the returned message, and
 * Confirma is skipped.
 */
#include "purchases/entry/GravaItemEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

namespace {

// Trims the code and left-pads it with zeros to six characters, so " 123" becomes "000123";
// rightJustified leaves a longer code untouched.
QString CodigoGravaItemEntProd(const QString& codProd) { return codProd.trimmed().rightJustified(6, QLatin1Char('0')); }

} // namespace

TGravaItemEntProd::TGravaItemEntProd(TConexao* conexao, const TCabecalhoEntProd& cab,
                                     const TCabecalhoEntProd& cabTela, const QString& nfOrigem)
    : m_conexao(conexao), m_cab(cab), m_cabTela(cabTela), m_nfOrigem(nfOrigem)
{
}

// Order matters. For an alteration, EstornaConsignacao must run while the old rows are still
// stored, because it reads them back. GravaConsignacao must follow the row writes for the same
// reason. Erro is left empty on success.
TResultadoItemEntProd TGravaItemEntProd::Grava(const TItemGravacaoEntProd& i)
{
    TResultadoItemEntProd r;
    TGravaEntProd gravador(m_conexao);
    try {
        // Confirma below is reached only when no step threw.
        TTransacao transacao(m_conexao);
        if (i.Alteracao) {
            EstornaConsignacao(i.Item.CodProd);
            gravador.PAlteraItem(m_cab, i.Grades);
        } else {
            gravador.PGravaItens(m_cab, i.Grades);
        }
        GravaConsignacao(i.Item.CodProd, i.Lotes, i.MvLotes);
        r.GravouSeries = GravaSeries(i.Item, i.Series);
        GravaLotes(i.Item, i.Lotes);
        // ST outside the invoice is written only when it was typed or the item is an alteration.
        // PRateiaSTItens always runs afterwards.
        if (i.StDigitado || i.Alteracao)
            gravador.PGravaICMSSTForaNF(m_cab, i.Item.CodProd, i.St);
        gravador.PRateiaSTItens(m_cab);
        transacao.Confirma();
    } catch (const Exception& e) {
        r.Erro = e.Message();
    }
    return r;
}

// Returns the error message, or an empty string on success. ApagaSeries and ApagaLotes come first
// and throw when serials or lots were already moved, so nothing is deleted in that case. The
// consignment is reversed before PExcluiItem removes the rows it reads.
QString TGravaItemEntProd::Exclui(const QString& codProd, bool retornaCusto, QString& semCusto)
{
    try {
        TTransacao transacao(m_conexao);
        ApagaSeries(codProd);
        ApagaLotes(codProd);
        EstornaConsignacao(codProd);
        semCusto = TGravaEntProd(m_conexao).PExcluiItem(m_cab, codProd, retornaCusto);
        transacao.Confirma();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// ---- Consigned goods

TConsignacaoEntProd::TDocumento TGravaItemEntProd::DocumentoConsignacao() const
{
    TConsignacaoEntProd::TDocumento d;
    // Company falls back to the logged-in one when the header leaves it empty. The supplier code
    // is padded like product codes. The date is the login's movement date, not the invoice date.
    d.CodEmpresa = m_cabTela.CodEmpresa.isEmpty() ? LoginContext().CodEmpresa : m_cabTela.CodEmpresa;
    d.CodFornec = m_cabTela.CodFornec.trimmed().rightJustified(6, QLatin1Char('0'));
    d.NumeroNf = m_cabTela.NumeroNf;
    d.Data = LoginContext().DataMovimentoData();
    // With no client linked to the supplier, DocumentoOrigem stays unset even when nfOrigem is
    // given.
    d.CodCliente = TDevolucaoEntProd(m_conexao).FClienteDoFornecedor(d.CodFornec);
    // A return naming its origin sale counts only that sale's consignment.
    if (!m_nfOrigem.trimmed().isEmpty() && !d.CodCliente.isEmpty())
        d.DocumentoOrigem =
            TConsultasEntProd(m_conexao).PedidoDaNotaSaida(d.CodEmpresa, d.CodCliente, m_nfOrigem.trimmed());
    return d;
}

// Each row key joins product and grade with '|': product 000123, grade 02 gives "000123|02".
// Callers split it again with section(). The quantity is QTDUNIDSAIDA.
QList<QPair<QString, double>> TGravaItemEntProd::LinhasGravadas(const QString& codProd) const
{
    QList<QPair<QString, double>> linhas;
    TQueryBdeDbExpress q(m_conexao);
    TConsultasEntProd(m_conexao).AbreLinhasEstoque(q, m_cabTela.CodEmpresa, m_cabTela.NumeroNf, m_cabTela.CodFornec,
                                                   codProd);
    while (!q.Eof()) {
        linhas.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QLatin1Char('|') +
                           q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("QTDUNIDSAIDA")).AsFloat()});
        q.Next();
    }
    return linhas;
}

// Only returns and invoicings are checked; any other type returns an empty string. Each grade's
// quantity is converted to the stock unit; if the conversion throws, the entry quantity is
// compared as it is.
QString TGravaItemEntProd::ConfereSaldoConsignacao(const QList<TItemEntProd>& grades) const
{
    TConsignacaoEntProd consig(m_conexao);
    const auto tipo = consig.FTipoOperacao(m_cabTela.CodOper);
    if (tipo != TConsignacaoEntProd::TTipo::Devolucao && tipo != TConsignacaoEntProd::TTipo::Faturamento)
        return {};
    const TConsignacaoEntProd::TDocumento doc = DocumentoConsignacao();
    TGravaEntProd g(m_conexao);
    // The loop takes a copy of each grade, so padding the code leaves the caller's list unchanged.
    for (TItemEntProd item : grades) {
        item.CodProd = CodigoGravaItemEntProd(item.CodProd);
        double q = item.Quantidade;
        try {
            q = g.PConverteUnidadeEstoque(item).QtdUnidSaida;
        } catch (const Exception&) {
            // The unit check of the save reports a bad factor.
        }
        double saldo = 0;
        // A grade with no consignment found passes. Rounding to six places keeps tiny float noise
        // from refusing: 2.0000001 against a balance of 2 is not over.
        if (consig.FVerificaConsignacao(tipo, doc, QString(), item.CodProd, item.CodGrade, saldo) &&
            ArredondaCasas(6, q) > ArredondaCasas(6, saldo))
            return TConsignacaoEntProd::FMensagemSaldo(tipo, saldo);
    }
    return {};
}

// Does nothing under TTipo::Nenhum. For types other than Entrada, the chosen lots are recorded,
// and PorLotes is set from lot control before the stock gate. That means invoicing and returns
// record chosen lots even when stock is not updated.
void TGravaItemEntProd::GravaConsignacao(const QString& codProdItem, const QList<TLoteEntrada>& lotesItem,
                                         const QList<TMvLoteTmp>& mvLotes)
{
    TConsignacaoEntProd consig(m_conexao);
    const auto tipo = consig.FTipoOperacao(m_cabTela.CodOper);
    if (tipo == TConsignacaoEntProd::TTipo::Nenhum)
        return;
    TConsignacaoEntProd::TDocumento doc = DocumentoConsignacao();
    const QString codProd = CodigoGravaItemEntProd(codProdItem);
    if (tipo != TConsignacaoEntProd::TTipo::Entrada) {
        // The lots chosen for this item, whatever the stock does; a
        // lot-controlled product is then taken from the consignments they name.
        consig.PGravaMvLotes(doc, codProd, mvLotes);
        doc.PorLotes = TLotesEntProd(m_conexao).FControlaLote(codProd);
    }
    // Entries and returns move consigned stock only with the stock; invoicing always.
    if (tipo != TConsignacaoEntProd::TTipo::Faturamento && !consig.FAtualizaEstoque(m_cabTela.CodOper))
        return;
    // The quantities as stored with the item, in the stock unit; the lots
    // typed for the item split a single-grade entry.
    const auto linhas = LinhasGravadas(codProd);
    QList<QPair<QString, double>> lotes;
    // Typed lots are passed only when one row is stored. For example, one grade with lots A=3 and
    // B=2 passes both lots. Two grades each get an empty lot list.
    if (linhas.size() == 1)
        for (const TLoteEntrada& l : lotesItem)
            lotes.append({l.CodLote, l.Quantidade});
    for (const auto& l : linhas)
        consig.PGravaItem(tipo, doc, codProd, l.first.section(QLatin1Char('|'), 1), l.second, lotes);
}

// Applies the same type and stock gates as GravaConsignacao, so only movements that were written
// get reversed. The product of each movement is taken from each row key rather than from codProd.
void TGravaItemEntProd::EstornaConsignacao(const QString& codProd)
{
    TConsignacaoEntProd consig(m_conexao);
    const auto tipo = consig.FTipoOperacao(m_cabTela.CodOper);
    if (tipo == TConsignacaoEntProd::TTipo::Nenhum)
        return;
    if (tipo != TConsignacaoEntProd::TTipo::Faturamento && !consig.FAtualizaEstoque(m_cabTela.CodOper))
        return;
    const TConsignacaoEntProd::TDocumento doc = DocumentoConsignacao();
    for (const auto& l : LinhasGravadas(codProd))
        consig.PEstornaItem(tipo, doc, l.first.section(QLatin1Char('|'), 0, 0), l.first.section(QLatin1Char('|'), 1),
                            l.second);
}

// Any operation other than Entrada returns true. The document is built from a copy with an empty
// nfOrigem, so DocumentoOrigem is never filled here. Returns false at the first stored row that
// has a take-off.
bool TGravaItemEntProd::ConsignacaoSemBaixas() const
{
    TConsignacaoEntProd consig(m_conexao);
    if (consig.FTipoOperacao(m_cabTela.CodOper) != TConsignacaoEntProd::TTipo::Entrada)
        return true;
    TGravaItemEntProd semOrigem(m_conexao, m_cab, m_cabTela, QString());
    const TConsignacaoEntProd::TDocumento doc = semOrigem.DocumentoConsignacao();
    for (const auto& l : LinhasGravadas(QString()))
        if (!consig.FEntradaSemBaixas(doc, l.first.section(QLatin1Char('|'), 0, 0), l.first.section(QLatin1Char('|'), 1),
                                      l.second))
            return false;
    return true;
}

bool TGravaItemEntProd::LotesConsignados(const QString& codProd, const QString& codGrade,
                                         QList<TLoteConsignado>& lotes, QString& erro, bool& aplica) const
{
    TConsignacaoEntProd consig(m_conexao);
    const auto tipo = consig.FTipoOperacao(m_cabTela.CodOper);
    // aplica is set before any return, so the caller can tell "not applicable" apart from "no
    // lots".
    aplica = tipo == TConsignacaoEntProd::TTipo::Devolucao || tipo == TConsignacaoEntProd::TTipo::Faturamento;
    if (!aplica)
        return false;
    // The two refusals differ: no consignment movement at all, versus movements found but no lot
    // in them.
    if (!consig.FLotesEmConsignacao(tipo, DocumentoConsignacao(), codProd, codGrade, lotes)) {
        erro = QStringLiteral("Não foram encontrados movimentos de consignação para o cliente informado.");
        return false;
    }
    if (lotes.isEmpty()) {
        erro = QStringLiteral("Não foram encontrados lotes em consignação deste produto para o cliente informado.");
        return false;
    }
    return true;
}

// Copies only code, quantity and the two dates; the other TLoteEntrada fields keep their defaults.
QList<TLoteEntrada> TGravaItemEntProd::LotesEscolhidos(const QList<TMvLoteTmp>& escolhidos)
{
    QList<TLoteEntrada> lotes;
    for (const TMvLoteTmp& l : escolhidos) {
        TLoteEntrada e;
        e.CodLote = l.CodLote;
        e.Quantidade = l.Quantidade;
        e.DtFabricacao = l.DtFabricacao;
        e.DtValidade = l.DtValidade;
        lotes << e;
    }
    return lotes;
}

// ---- Serials and lots

bool TGravaItemEntProd::GravaSeries(const TItemEntProd& item, const QList<TSerieEntrada>& series)
{
    // Returns false without writing when FExigeSeries says the product and operation need no
    // serials. The true result becomes GravouSeries in Grava. The typed serials go to
    // PExcluiSeries with the saved header's keys and the item's NF price.
    TSeriesEntProd s(m_conexao);
    if (!s.FExigeSeries(item.CodProd, m_cab.CodOper))
        return false;
    s.PExcluiSeries(m_cab.CodEmpresa, m_cab.CodFornec, m_cab.NumeroNf, item.CodProd, item.PrecoNf, series);
    return true;
}

void TGravaItemEntProd::ApagaSeries(const QString& codProd)
{
    // FApagaSerie returns the serials already moved. A non-empty result throws, which aborts
    // Exclui's transaction before lots, consignment or rows are touched.
    const QString movimentados =
        TSeriesEntProd(m_conexao).FApagaSerie(m_cab.CodEmpresa, m_cab.CodFornec, m_cab.NumeroNf, codProd);
    if (!movimentados.isEmpty())
        throw Exception(QStringLiteral("Produto: ") + TSeriesEntProd::MensagemSerieMovimentada(movimentados, false));
}

void TGravaItemEntProd::GravaLotes(const TItemEntProd& item, const QList<TLoteEntrada>& lotesItem)
{
    TLotesEntProd lotes(m_conexao);
    // Writes lots only when all of these hold: there are lots, the product is lot-controlled, the
    // operation is not a consignment invoicing, and its ATUALEST flag is "S". Here the type is
    // read from the saved header's operation.
    if (lotesItem.isEmpty() || !lotes.FControlaLote(item.CodProd))
        return;
    // Consigned goods invoiced to us were entered with their lots already.
    if (TConsignacaoEntProd(m_conexao).FTipoOperacao(m_cab.CodOper) == TConsignacaoEntProd::TTipo::Faturamento)
        return;
    if (TConsultasEntProd(m_conexao).Operacao(m_cab.CodOper, "ATUALEST") != QLatin1String("S"))
        return;
    lotes.PGravaLote(m_cab.CodEmpresa, m_cab.CodFornec, m_cab.NumeroNf, item.CodProd, item.PrecoNf, lotesItem);
}

void TGravaItemEntProd::ApagaLotes(const QString& codProd)
{
    TLotesEntProd lotes(m_conexao);
    // Refuses deletion when any lot of this product on this invoice was already taken from; only
    // then are the lots deleted.
    if (lotes.FExisteLoteBaixado(m_cab.CodEmpresa, m_cab.CodFornec, codProd, m_cab.NumeroNf))
        throw Exception(QStringLiteral("Existem movimentos de lotes dos produtos desta nota fiscal.\rOs dados não "
                                       "podem ser excluídos."));
    lotes.PExcluiLotes(m_cab.CodEmpresa, m_cab.CodFornec, codProd, m_cab.NumeroNf);
}
