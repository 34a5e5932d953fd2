/*
 * Applies a sale return entered as a purchase invoice to the receivables of the origin sale, or to
 * a customer credit when those receivables cannot take it. The lookups (origin key, open balance,
 * settled states, returned quantities) feed the screen's checks, and PGravaDevolucao drives the
 * writes. It first undoes the entry's earlier effect through PEstornaTudo, then either spreads the
 * return over the open DOCUREC rows, recording one MOVIREC type "09" row per document under the
 * entry's NUMORD, or writes a CREDITOS type "99" row. The undo finds its rows again by that
 * NUMORD, so the NUMORD is what ties each deduction to its entry. Every statement runs on the
 * caller's connection; no transaction is opened here.
 */
#include "purchases/entry/DevolucaoEntProd.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Fornecedor.h"

#include <QDateTime>
#include <QList>
#include <algorithm>
#include <cmath>

namespace {

// Parameters are bound by position in list order, so the order of the :Pn markers in the SQL text
// must match the order of the list.
void ExecutaDevolucaoEntProd(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

// Every money value here passes through two-place rounding before it is compared or written, so a
// share such as 33.333... is kept as 33.33.
double Arred2DevolucaoEntProd(double v) { return ArredondaCasas(2, v); }

// A valid date becomes midnight of that day. An invalid one becomes a null QDateTime variant, so
// the column receives NULL.
QVariant DataDevolucaoEntProd(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime)); }

} // namespace

TDevolucaoEntProd::TDevolucaoEntProd(TConexao* conexao) : m_conexao(conexao) {}

// The supplier code is zero-filled to six digits before the lookup (for example "123" becomes
// "000123"), and the answer is trimmed.
QString TDevolucaoEntProd::FClienteDoFornecedor(const QString& codFornec) const
{
    return Entidades::Fornecedor::CodCliente(m_conexao, codFornec.trimmed().rightJustified(6, QLatin1Char('0')))
        .trimmed();
}

// The operation code is zero-filled to three digits. The answer is true when the operation is
// flagged for either kind of return.
bool TDevolucaoEntProd::FOperacaoDevolucao(const QString& codOper) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from CDOPERC where CODOPER = :P1 and (DEVVENDA = 'S' or DEVCONSIG = 'S')"),
                        {codOper.trimmed().rightJustified(3, QLatin1Char('0'))});
}

// totalNf is written only when a row is found; on false the caller's variable keeps its previous
// value.
bool TDevolucaoEntProd::FDocumentoOrigem(const QString& codEmpresa, const QString& codCliente, const QString& numNf,
                                         double& totalNf) const
{
    const QVariant v = FPrimeiroValor(m_conexao,
                                      QStringLiteral("select TOTALNF from NFSAIDC where CODEMPRESA = :P1 and CODCLIENTE = "
                                                     ":P2 and NUMNF = :P3"),
                                      {codEmpresa, codCliente, numNf});
    // An invalid value is taken as "no such sale invoice for this customer in this branch".
    if (!v.isValid())
        return false;
    totalNf = v.toDouble();
    return true;
}

// Precedence: an invoice listed in NFEPEDI (several orders) gets "VP" plus its number; otherwise
// the first NFSAIDC row supplies order type plus order code. For example, type "01" and code
// "000123" give "01000123". An empty number gives an empty key, which every caller below treats as
// "no origin".
QString TDevolucaoEntProd::FChaveDocOrigem(const QString& codEmpresa, const QString& numNf) const
{
    if (numNf.trimmed().isEmpty())
        return {};
    if (FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from NFEPEDI where CODEMPRESA = :P1 and NUMNF = :P2"),
                     {codEmpresa, numNf}))
        return QStringLiteral("VP") + numNf;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select first 1 TIPOPEDIDO, CODPEDIDO from NFSAIDC where CODEMPRESA = :E and NUMNF = :N"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("N")).SetAsString(numNf);
    q.Open();
    // There is no sale invoice, so the key is empty and no receivable is looked up.
    if (q.IsEmpty())
        return {};
    return (q.FieldByName(QStringLiteral("TIPOPEDIDO")).AsString().trimmed() +
            q.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed())
        .trimmed();
}

// An empty key answers false without querying; situation "3" is the partly settled state.
bool TDevolucaoEntProd::FOrigemParcialmenteLiquidada(const QString& codEmpresa, const QString& chave) const
{
    return !chave.isEmpty() &&
           FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from DOCUREC where CODEMPRESA = :P1 and NUMDOCORIG = :P2 and "
                                       "SITUACAO = '3'"),
                        {codEmpresa, chave});
}

// Only documents that already carry a returned value (VALORDEVOL > 0) and are settled or partly
// settled count.
bool TDevolucaoEntProd::FOrigemDevolucaoLiquidada(const QString& codEmpresa, const QString& chave) const
{
    return !chave.isEmpty() &&
           FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from DOCUREC where CODEMPRESA = :P1 and NUMDOCORIG = :P2 and "
                                       "VALORDEVOL > 0 and SITUACAO in ('2', '3')"),
                        {codEmpresa, chave});
}

double TDevolucaoEntProd::FSaldoReceberOrigem(const QString& codEmpresa, const QString& chave) const
{
    return Arred2DevolucaoEntProd(FPrimeiroValor(m_conexao,
                                 QStringLiteral("select sum(coalesce(VALORDOCTO, 0) - coalesce(VALORDESC, 0) - "
                                                "coalesce(VALORPAGO, 0) - coalesce(VALORDEVOL, 0)) from DOCUREC where "
                                                "CODEMPRESA = :P1 and NUMDOCORIG = :P2 and SITUACAO in ('1', '6')"),
                                 {codEmpresa, chave})
                      .toDouble());
}

// Removes the deductions this entry made earlier. Both the key and the NUMORD are needed to find
// them, so without either there is nothing to undo.
void TDevolucaoEntProd::PEstornaDevolucaoReceber(const TEntrada& e, const QString& chave)
{
    if (chave.isEmpty() || e.NumOrd.isEmpty())
        return;
    struct TMov {
        QString tipo, docto, cliente;
        double valor;
    };
    // The movements are read into memory and the query is closed before the updates and deletes
    // touch the same tables.
    QList<TMov> movimentos;
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral(
            "select M.TIPODOCTO, M.CODDOCTO, M.CODCLIENTE, M.VALORMOV from MOVIREC M join DOCUREC D on D.CODEMPRESA = "
            "M.CODEMPRESA and D.TIPODOCTO = M.TIPODOCTO and D.CODDOCTO = M.CODDOCTO and D.CODCLIENTE = M.CODCLIENTE "
            "where D.CODEMPRESA = :E and D.NUMDOCORIG = :K and M.TIPOMOV = '09' and M.NUMORD = :N"));
        q.ParamByName(QStringLiteral("E")).SetAsString(e.CodEmpresa);
        q.ParamByName(QStringLiteral("K")).SetAsString(chave);
        q.ParamByName(QStringLiteral("N")).SetAsString(e.NumOrd);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            movimentos.append({q.FieldByName(QStringLiteral("TIPODOCTO")).AsString(),
                               q.FieldByName(QStringLiteral("CODDOCTO")).AsString(),
                               q.FieldByName(QStringLiteral("CODCLIENTE")).AsString(),
                               q.FieldByName(QStringLiteral("VALORMOV")).AsFloat()});
    }
    // Each document gets the moved amount taken back out of VALORDEVOL and is reopened as
    // situation "1", then its "09" movement of this entry is deleted. A second call therefore
    // finds nothing left to undo.
    for (const TMov& m : movimentos) {
        ExecutaDevolucaoEntProd(m_conexao,
                QStringLiteral("update DOCUREC set VALORDEVOL = coalesce(VALORDEVOL, 0) - :P1, SITUACAO = '1' where "
                               "CODEMPRESA = :P2 and TIPODOCTO = :P3 and CODDOCTO = :P4 and CODCLIENTE = :P5"),
                {m.valor, e.CodEmpresa, m.tipo, m.docto, m.cliente});
        ExecutaDevolucaoEntProd(m_conexao,
                QStringLiteral("delete from MOVIREC where CODEMPRESA = :P1 and TIPODOCTO = :P2 and CODDOCTO = :P3 and "
                               "CODCLIENTE = :P4 and TIPOMOV = '09' and NUMORD = :P5"),
                {e.CodEmpresa, m.tipo, m.docto, m.cliente, e.NumOrd});
    }
}

// Spreads the entry's total over the key's open documents, writing each document's share into
// DOCUREC and one "09" movement per document.
void TDevolucaoEntProd::PAbateDevolucaoReceber(const TEntrada& e, const QString& chave)
{
    struct TDoc {
        QString tipo, docto, cliente;
        double valor, aberto, abatido = 0;
    };
    QList<TDoc> docs;
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral(
            "select TIPODOCTO, CODDOCTO, CODCLIENTE, coalesce(VALORDOCTO, 0) as VALOR, coalesce(VALORDOCTO, 0) - "
            "coalesce(VALORDESC, 0) - coalesce(VALORPAGO, 0) - coalesce(VALORDEVOL, 0) as ABERTO from DOCUREC where "
            "CODEMPRESA = :E and NUMDOCORIG = :K and SITUACAO in ('1', '6') order by DT_VENCIMENTO, CODDOCTO"));
        q.ParamByName(QStringLiteral("E")).SetAsString(e.CodEmpresa);
        q.ParamByName(QStringLiteral("K")).SetAsString(chave);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            docs.append({q.FieldByName(QStringLiteral("TIPODOCTO")).AsString(),
                         q.FieldByName(QStringLiteral("CODDOCTO")).AsString(),
                         q.FieldByName(QStringLiteral("CODCLIENTE")).AsString(),
                         q.FieldByName(QStringLiteral("VALOR")).AsFloat(),
                         Arred2DevolucaoEntProd(q.FieldByName(QStringLiteral("ABERTO")).AsFloat())});
    }
    // The shares are weighted by face value (VALORDOCTO), not by the open value.
    double total = 0;
    for (const TDoc& d : docs)
        total += d.valor;
    // With no documents or a zero total there is nothing to weigh, and the division below is never
    // reached.
    if (docs.isEmpty() || total <= 0)
        return;
    // Each document its share of the return, never beyond its open value;
    // what is left goes, in due-date order, to those still open.
    const double r = Arred2DevolucaoEntProd(e.TotalNf);
    double resto = r;
    // Worked example: a return of 100 over documents with face values 300 and 100 (total 400),
    // open 50 and 100. In the first pass the shares are 75, capped to 50, and 25, which leaves 25
    // over. In the second pass the first document has no room and the second takes the 25, so the
    // deductions end as 50 and 50.
    for (TDoc& d : docs) {
        // The lower bound of 0 keeps a document with a negative open value from receiving a
        // negative deduction.
        d.abatido = std::max(0.0, std::min(d.aberto, Arred2DevolucaoEntProd(r * d.valor / total)));
        resto = Arred2DevolucaoEntProd(resto - d.abatido);
    }
    // The remainder goes in the query's order, by due date and then document code. PGravaDevolucao
    // calls this only when the return fits in the summed open value of these same documents, so
    // this pass can place what the first pass left.
    for (TDoc& d : docs) {
        if (resto <= 0)
            break;
        const double mais = std::min(resto, Arred2DevolucaoEntProd(d.aberto - d.abatido));
        d.abatido = Arred2DevolucaoEntProd(d.abatido + mais);
        resto = Arred2DevolucaoEntProd(resto - mais);
    }
    // The movement stamp is the login's movement date (dd/MM/yyyy), or today's date when that does
    // not parse, written as ddMMyy, followed by the current time as hhmmss: twelve characters in
    // all.
    const QDate hoje = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    const QString dataHora = (hoje.isValid() ? hoje : QDate::currentDate()).toString(QStringLiteral("ddMMyy")) +
                             QTime::currentTime().toString(QStringLiteral("hhmmss"));
    for (const TDoc& d : docs) {
        if (d.abatido <= 0)
            continue;
        // A document with nothing left open after its deduction becomes "6"; otherwise it stays
        // open as "1".
        const bool devolvido = Arred2DevolucaoEntProd(d.aberto - d.abatido) <= 0;
        ExecutaDevolucaoEntProd(m_conexao,
                QStringLiteral("update DOCUREC set VALORDEVOL = coalesce(VALORDEVOL, 0) + :P1, SITUACAO = :P2 where "
                               "CODEMPRESA = :P3 and TIPODOCTO = :P4 and CODDOCTO = :P5 and CODCLIENTE = :P6"),
                {d.abatido, devolvido ? QStringLiteral("6") : QStringLiteral("1"), e.CodEmpresa, d.tipo, d.docto,
                 d.cliente});
        // The "09" movement under the entry's NUMORD is what PEstornaDevolucaoReceber later finds
        // and removes. Both its movement date and its due date are the entry date.
        ExecutaDevolucaoEntProd(m_conexao,
                QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, "
                               "VALORMOV, VALORDESC, JUROSMULTA, DT_MOVIMENTO, DT_VENCIMENTO, DATAHORA, SIST_MANU, "
                               "USUARIO, ESTORNADO) values (:P1, :P2, :P3, :P4, '09', :P5, :P6, 0, 0, :P7, :P8, :P9, "
                               "'S', :P10, 'N')"),
                {e.CodEmpresa, d.tipo, d.docto, d.cliente, e.NumOrd, d.abatido, DataDevolucaoEntProd(e.DtEntrada), DataDevolucaoEntProd(e.DtEntrada),
                 dataHora, LoginContext().Usuario});
    }
}

// Only the entry's credit that has not been used yet matches: type "99", the invoice number as the
// document and the linked customer, with no settling document ("0", "00000000").
void TDevolucaoEntProd::PExcluiCreditoDevolucao(const TEntrada& e)
{
    ExecutaDevolucaoEntProd(m_conexao,
            QStringLiteral("delete from CREDITOS where CODEMPRESA = :P1 and TIPODOCUMENTO = '99' and DOCUMENTO = :P2 and "
                           "CODCLIENTE = :P3 and TIPOREGISTRO = 'C' and TIPODOCUMENTOBAIXA = '0' and DOCUMENTOBAIXA = "
                           "'00000000'"),
            {e.CodEmpresa, e.NumeroNf, e.CodCliente});
}

// The delete comes first, so a repeated save leaves a single credit row. The credit is the invoice
// total, with nothing used yet.
void TDevolucaoEntProd::PGravaCreditoDevolucao(const TEntrada& e)
{
    PExcluiCreditoDevolucao(e);
    ExecutaDevolucaoEntProd(m_conexao,
            QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO, "
                           "USUALTERACAO) values (:P1, '99', :P2, :P3, 'C', '0', '00000000', :P4, :P5, 0, :P6)"),
            {e.CodEmpresa, e.NumeroNf, e.CodCliente, DataDevolucaoEntProd(e.DtEntrada), e.TotalNf, LoginContext().Usuario});
}

// The origin key is derived again from NFOrigem. The credit is removed only when a linked customer
// is known, because the credit row is keyed by that customer.
void TDevolucaoEntProd::PEstornaTudo(const TEntrada& e)
{
    PEstornaDevolucaoReceber(e, FChaveDocOrigem(e.CodEmpresa, e.NFOrigem));
    if (!e.CodCliente.isEmpty())
        PExcluiCreditoDevolucao(e);
}

// The key is computed before the undo runs. The undo restores the documents' open values, so the
// balance check below sees them without this entry's earlier deduction.
bool TDevolucaoEntProd::PGravaDevolucao(const TEntrada& e, bool usarCredito)
{
    const QString chave = FChaveDocOrigem(e.CodEmpresa, e.NFOrigem);
    PEstornaTudo(e);
    // The origin counts as having receivables only when its documents add up to a positive face
    // value.
    const bool existe =
        !chave.isEmpty() &&
        FPrimeiroValor(m_conexao,
                       QStringLiteral("select sum(VALORDOCTO) from DOCUREC where CODEMPRESA = :P1 and NUMDOCORIG = :P2"),
                       {e.CodEmpresa, chave})
                .toDouble() > 0;
    // With no receivables there is nothing owed to reduce. The earlier effect is undone and the
    // call succeeds with nothing new written.
    if (!existe)
        return true;
    // Example: a return of 100 against an open balance of 120 is deducted from the documents.
    // Against a balance of 80 it becomes a credit, or, without usarCredito, the call answers
    // false.
    if (Arred2DevolucaoEntProd(e.TotalNf) <= FSaldoReceberOrigem(e.CodEmpresa, chave)) {
        PAbateDevolucaoReceber(e, chave);
        return true;
    }
    // False leaves only the undo done; the caller then tells the user to warn the collection
    // department.
    if (!usarCredito)
        return false;
    PGravaCreditoDevolucao(e);
    return true;
}

// The arguments are compared exactly as given (no padding), so the caller must pass them in their
// stored form.
bool TDevolucaoEntProd::FExisteDevolucaoNota(const QString& codEmpresa, const QString& numeroNf,
                                             const QString& tipoPedido) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from PEDIDOC where CODEMPRESA = :P1 and CODPEDIDODEVOLUCAO = :P2 "
                                       "and TIPOPEDIDODEVOLUCAO = :P3"),
                        {codEmpresa, numeroNf, tipoPedido});
}

// The supplier is matched to its customer through FORNECE. Only invoiced ("S") orders of type "51"
// count. The invoice number is trimmed and the supplier code is zero-filled to six digits.
bool TDevolucaoEntProd::FDevolvidaPorPedido(const QString& numeroNf, const QString& codFornec) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from PEDIDOC c join FORNECE f on f.CODCLIENTE = c.CODCLIENTE "
                                       "where c.CODPEDIDODEVOLUCAO = :P1 and c.TIPOPEDIDO = '51' and c.FATURADO = 'S' "
                                       "and f.CODFORNEC = :P2"),
                        {numeroNf.trimmed(), codFornec.trimmed().rightJustified(6, QLatin1Char('0'))});
}

// The second test is the entry's own NUMNFSAIDA: a non-blank value means the entry records an
// origin sale invoice.
bool TDevolucaoEntProd::FNotaDevolvida(const QString& codEmpresa, const QString& numeroNf,
                                       const QString& codFornec) const
{
    if (FDevolvidaPorPedido(numeroNf, codFornec))
        return true;
    return !FPrimeiroTexto(m_conexao,
                           QStringLiteral("select NUMNFSAIDA from NFENTRC where CODEMPRESA = :P1 and NUMERONF = :P2 and "
                                          "CODFORNEC = :P3"),
                           {codEmpresa, numeroNf.trimmed(), codFornec.trimmed().rightJustified(6, QLatin1Char('0'))})
                .trimmed()
                .isEmpty();
}

// Both the product and the supplier code are zero-filled to six digits; the order type is not
// restricted here.
bool TDevolucaoEntProd::FExisteDevolucaoProduto(const QString& numeroNf, const QString& codFornec,
                                                const QString& codProd) const
{
    return FExisteLinha(
        m_conexao,
        QStringLiteral("select first 1 1 from PEDIDOC c join PEDIDOI i on i.CODEMPRESA = c.CODEMPRESA and i.TIPOPEDIDO = "
                       "c.TIPOPEDIDO and i.CODPEDIDO = c.CODPEDIDO and i.CODCLIENTE = c.CODCLIENTE join FORNECE f on "
                       "f.CODCLIENTE = c.CODCLIENTE where c.CODPEDIDODEVOLUCAO = :P1 and i.CODPROD = :P2 and "
                       "f.CODFORNEC = :P3"),
        {numeroNf.trimmed(), codProd.trimmed().rightJustified(6, QLatin1Char('0')),
         codFornec.trimmed().rightJustified(6, QLatin1Char('0'))});
}

// Example: 10 units sold on the origin invoice and 4 returned by other entries leave 6. The entry
// being edited is excluded by its number and supplier, so its own earlier rows do not count
// against it.
double TDevolucaoEntProd::FQtdeItemDevolucao(const QString& codEmpresa, const QString& nfOrigem,
                                             const QString& codProd, const QString& numeroNf,
                                             const QString& codFornec) const
{
    const QString produto = codProd.trimmed().rightJustified(6, QLatin1Char('0'));
    const double vendida =
        FPrimeiroValor(m_conexao,
                       QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from NFSAIDI where CODEMPRESA = :P1 and NUMNF "
                                      "= :P2 and CODPROD = :P3"),
                       {codEmpresa, nfOrigem.trimmed(), produto})
            .toDouble();
    // The other entries of the branch returning the same sale invoice.
    const double devolvida =
        FPrimeiroValor(m_conexao,
                       QStringLiteral("select coalesce(sum(i.QUANTIDADE), 0) from NFENTRC c join NFENTRI i on "
                                      "i.CODEMPRESA = c.CODEMPRESA and i.NUMERONF = c.NUMERONF and i.CODFORNEC = "
                                      "c.CODFORNEC where c.CODEMPRESA = :P1 and c.NUMNFSAIDA = :P2 and i.CODPROD = :P3 and "
                                      "not (c.NUMERONF = :P4 and c.CODFORNEC = :P5)"),
                       {codEmpresa, nfOrigem.trimmed(), produto, numeroNf.trimmed(),
                        codFornec.trimmed().rightJustified(6, QLatin1Char('0'))})
            .toDouble();
    // The result is not clamped, so it turns negative when other entries already returned more
    // than was sold.
    return vendida - devolvida;
}

// quantidade is always assigned: 0 when no row or a null sum is found, and the answer is then
// false.
bool TDevolucaoEntProd::FQtdeDevolvidaPedidos(const QString& codEmpresa, const QString& numeroNf,
                                              const QString& tipoPedido, const QString& codProd,
                                              const QString& codGrade, double& quantidade) const
{
    const QVariant v = FPrimeiroValor(
        m_conexao,
        QStringLiteral("select sum(i.QUANTIDADE) from PEDIDOC c join PEDIDOI i on i.CODEMPRESA = c.CODEMPRESA and "
                       "i.TIPOPEDIDO = c.TIPOPEDIDO and i.CODPEDIDO = c.CODPEDIDO where c.CODEMPRESA = :P1 and "
                       "c.CODPEDIDODEVOLUCAO = :P2 and c.TIPOPEDIDODEVOLUCAO = :P3 and i.CODPROD = :P4 and i.CODGRADE = :P5"),
        {codEmpresa, numeroNf, tipoPedido, codProd, codGrade});
    quantidade = v.toDouble();
    return v.isValid() && !v.isNull();
}
