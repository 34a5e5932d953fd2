/*
 * Builds the realised cash flow and its printed lines. FMovimentosRealizados empties the work rows
 * of FLUXOCX_REALIZADO, fills them with the settlements of receivables (marked 'C') and of
 * payables (marked 'F') of the branch range and period, then reads them back with the party's
 * name, ordered by date, branch and document. TLinhasFluxoRealizado turns each movement into a
 * line and adds its amount to the received or paid total. Fechamento therefore belongs after the
 * last Linha call, since it prints those totals.
 */
#include "reports/management/cashflow/FluxoRealizado.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/Parametros.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QDateTime>

namespace {

// Amounts carry thousands grouping and two decimals, e.g. 1234.5 becomes 1,234.50.
QString VFluxoRealizado(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v); }
// Dates are bound as that day at midnight, for both the start and the end of the range.
QVariant DataFluxoRealizado(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Values are bound to the statement's parameters by position, in the order of valores; with no
// values the statement runs as it is.
void ExecutaSqlFluxoRealizado(TConexao* conexao, const QString& sql, const QVariantList& valores = {})
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.ExecSQL();
}

} // namespace

// ---------------------------------------------------------------- lines

QString TLinhasFluxoRealizado::Linha(const TMovimentoRealizado& m)
{
    // Only CliFor "C" counts as received; any other value adds to the paid total and puts the
    // amount in column 115 instead of 100.
    const bool recebido = m.CliFor == QLatin1String("C");
    (recebido ? m_recebido : m_pago) += m.Valor;
    // The name is trimmed and cut to 45 characters from column 55, so it ends by column 99 and the
    // received amount at 100 follows without pushing the line; the history, cut to 35 from column
    // 128, ends at column 162.
    return TLinhaTexto()
        .Em(1, m.CodEmpresa)
        .Em(6, m.Data.toString(QStringLiteral("dd/MM/yyyy")))
        .Em(20, m.CodDocto)
        .Em(35, m.TipoDocto)
        .Em(40, m.NumOrd)
        .Em(55, m.Nome.trimmed().left(45))
        .Em(recebido ? 100 : 115, VFluxoRealizado(m.Valor))
        .Em(128, m.Historico.left(35))
        .Texto();
}

QStringList TLinhasFluxoRealizado::Fechamento(bool vazio) const
{
    QStringList r;
    // With no movement, the notice comes before the rule and the totals, which are then both zero.
    if (vazio)
        r << TLinhaTexto().Em(1, QStringLiteral("NÃO FOI ENCONTRADO REGISTRO")).Texto();
    r << QString(163, QLatin1Char('-'));
    r << TLinhaTexto().Em(85, QStringLiteral("TOTAIS :")).Em(100, VFluxoRealizado(m_recebido)).Em(115, VFluxoRealizado(m_pago)).Texto();
    // The balance is received minus paid; 500 received and 200 paid print 300.00 in the received
    // column.
    r << TLinhaTexto().Em(85, QStringLiteral("SALDO:")).Em(100, VFluxoRealizado(m_recebido - m_pago)).Texto();
    return r;
}

// ---------------------------------------------------------------- data

QList<TMovimentoRealizado> FMovimentosRealizados(TConexao* conexao, const QString& empresaIni,
                                                 const QString& empresaFim, const QDate& ini, const QDate& fim)
{
    // The old work rows are deleted first, so rows of an earlier run do not mix into this one.
    ExecutaSqlFluxoRealizado(conexao, QStringLiteral("delete from FLUXOCX_REALIZADO"));
    // Equal movements (branch, document, type, party, date and order number) count once.
    const QVariantList faixa{empresaIni, empresaFim, DataFluxoRealizado(ini), DataFluxoRealizado(fim)};
    // Settlements of receivables: movement types '04' and '05' that are not reversed, joined to
    // their document so that the branch range applies to it.
    ExecutaSqlFluxoRealizado(conexao,
               QStringLiteral("insert into FLUXOCX_REALIZADO (DATAFLUXO, CLIFOR, CODEMPRESA, CODIGO, TIPODOCTO, "
                              "CODDOCTO, VALOR, HISTORICO, NUMORD) "
                              "select distinct m.DT_MOVIMENTO, 'C', m.CODEMPRESA, m.CODCLIENTE, m.TIPODOCTO, "
                              "m.CODDOCTO, m.VALORMOV, d.OBSERVACAO, m.NUMORD from MOVIREC m, DOCUREC d "
                              "where d.CODEMPRESA = m.CODEMPRESA and d.CODDOCTO = m.CODDOCTO and d.TIPODOCTO = "
                              "m.TIPODOCTO and d.CODCLIENTE = m.CODCLIENTE and m.TIPOMOV in ('04', '05') and "
                              "coalesce(m.ESTORNADO, 'N') <> 'S' and d.CODEMPRESA between :PEMPRESA1 and :PEMPRESA2 "
                              "and m.DT_MOVIMENTO between :PDATAINI and :PDATFIM"),
               faixa);
    ExecutaSqlFluxoRealizado(conexao,
               QStringLiteral("insert into FLUXOCX_REALIZADO (DATAFLUXO, CLIFOR, CODEMPRESA, CODIGO, TIPODOCTO, "
                              "CODDOCTO, VALOR, HISTORICO, NUMORD) "
                              "select distinct m.DT_MOVIMENTO, 'F', m.CODEMPRESA, m.CODFORNEC, m.TIPODOCTO, "
                              "m.CODDOCTO, m.VALORMOV, m.OBSERVACAO, m.NUMORD from MOVIPAG m, DOCUPAG d "
                              "where d.CODEMPRESA = m.CODEMPRESA and d.CODDOCTO = m.CODDOCTO and d.TIPODOCTO = "
                              "m.TIPODOCTO and d.CODFORNEC = m.CODFORNEC and m.TIPOMOV in ('4', '5') and "
                              "coalesce(m.ESTORNADO, 'N') <> 'S' and d.CODEMPRESA between :PEMPRESA1 and :PEMPRESA2 "
                              "and m.DT_MOVIMENTO between :PDATAINI and :PDATFIM"),
               faixa);
    // The same four values bind by position to this query's differently named parameters.
    // Customers' names match the code exactly, while suppliers' names take the first match of a
    // like comparison.
    auto q = FAbreRelatorio(
        conexao,
        QStringLiteral("select f.DATAFLUXO, f.CODEMPRESA, f.CLIFOR, f.CODDOCTO, f.CODIGO, f.VALOR, f.HISTORICO, "
                       "f.TIPODOCTO, f.NUMORD, case when f.CLIFOR = 'C' then "
                       "(select NOME from CLIENTE where CODCLIENTE = f.CODIGO) else "
                       "(select first 1 NOME from FORNECE where CODFORNEC like f.CODIGO) end as NOME "
                       "from FLUXOCX_REALIZADO f where f.CODEMPRESA between :PEMPINI and :PEMPFIN and "
                       "f.DATAFLUXO between :PDATINI and :PDATFIM order by f.DATAFLUXO, f.CODEMPRESA, f.CODDOCTO"),
        faixa);
    QList<TMovimentoRealizado> r;
    // Each row read is copied into a movement, keeping the query's order.
    for (; !q->Eof(); q->Next()) {
        TMovimentoRealizado m;
        m.Data = q->FieldByName(QStringLiteral("DATAFLUXO")).AsDate();
        m.CodEmpresa = q->FieldByName(QStringLiteral("CODEMPRESA")).AsString();
        m.CliFor = q->FieldByName(QStringLiteral("CLIFOR")).AsString();
        m.CodDocto = q->FieldByName(QStringLiteral("CODDOCTO")).AsString();
        m.TipoDocto = q->FieldByName(QStringLiteral("TIPODOCTO")).AsString();
        m.NumOrd = q->FieldByName(QStringLiteral("NUMORD")).AsString();
        m.Valor = q->FieldByName(QStringLiteral("VALOR")).AsFloat();
        m.Historico = q->FieldByName(QStringLiteral("HISTORICO")).AsString();
        m.Nome = q->FieldByName(QStringLiteral("NOME")).AsString();
        r << m;
    }
    return r;
}

