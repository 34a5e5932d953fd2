/*
 * Answers the lot queries of one branch, whose code is fixed at construction and bound into every
 * LOTES query. A lot's balance is the sum of its quantities minus the sum of its write-offs. The
 * same branch rule applies to the list of lots, the single-lot balance and the launched-lot check,
 * while manufacturers and the PARATLM flag are read without it.
 */
#include "stock/ConsultasDigLotes.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Fabricante.h"

TConsultasDigLotes::TConsultasDigLotes(TConexao* conexao, QString codEmpresa)
    : m_conexao(conexao), m_codEmpresa(std::move(codEmpresa))
{
}

// Groups by lot code together with both dates, so one code recorded with two different date pairs
// yields two groups and can be listed twice. A group is listed only while it has stock left; for
// example, quantities 10 and 5 with 12 written off leave 3, so it is listed.
QStringList TConsultasDigLotes::LotesComSaldo(const QString& codProd) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODLOTE, sum(QUANTIDADE) - sum(QTDEBAIXADA) as RESTA from LOTES where "
                                   "CODEMPRESA = :E and CODPROD = :P group by CODLOTE, DT_FABRICACAO, DT_VALIDADE "
                                   "having sum(QUANTIDADE) - sum(QTDEBAIXADA) > 0 order by CODLOTE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CODLOTE")).AsString().trimmed();
    return r;
}

// The aggregate always returns one row, so N tells whether the lot exists. Coalesce makes the
// balance 0 instead of null, and the dates are the earliest across the lot's rows.
TSaldoLoteDig TConsultasDigLotes::Saldo(const QString& codProd, const QString& lote) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select min(DT_FABRICACAO) as DT_FABRICACAO, min(DT_VALIDADE) as DT_VALIDADE, "
                                   "coalesce(sum(QUANTIDADE), 0) - coalesce(sum(QTDEBAIXADA), 0) as RESTA, count(*) as N "
                                   "from LOTES where CODEMPRESA = :E and CODPROD = :P and CODLOTE = :L"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("L")).SetAsString(lote);
    q.Open();
    TSaldoLoteDig s;
    // No rows: Existe stays false and the other fields keep their defaults.
    if (q.FieldByName(QStringLiteral("N")).AsInteger() <= 0)
        return s;
    s.Existe = true;
    if (!q.FieldByName(QStringLiteral("DT_FABRICACAO")).IsNull())
        s.Fabricacao = q.FieldByName(QStringLiteral("DT_FABRICACAO")).AsDateTime().date();
    if (!q.FieldByName(QStringLiteral("DT_VALIDADE")).IsNull())
        s.Validade = q.FieldByName(QStringLiteral("DT_VALIDADE")).AsDateTime().date();
    s.Resta = q.FieldByName(QStringLiteral("RESTA")).AsFloat();
    return s;
}

QList<QPair<QString, QString>> TConsultasDigLotes::Fabricantes() const
{
    TQueryBdeDbExpress q(m_conexao);
    // Sorted by description, with the code breaking ties.
    q.SQL().SetText(QStringLiteral("select CODFABRIC, DESCRICAO from CADFABR order by DESCRICAO, CODFABRIC"));
    q.Open();
    QList<QPair<QString, QString>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODFABRIC")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

QVariant TConsultasDigLotes::DescricaoFabricante(const QString& codFabric) const
{
    return Entidades::Fabricante::DescricaoValor(m_conexao, codFabric);
}

QString TConsultasDigLotes::ObrigaFabricanteLote() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 OBRIGAFABRICANTELOTE from PARATLM"));
}

// Values bind to P1..P5 in list order. Only rows with quantity left count, so a fully written-off
// lot answers false.
bool TConsultasDigLotes::LoteLancado(const QString& codProd, const QString& tipoMov, const QString& documento,
                                     const QString& lote) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from LOTES where CODEMPRESA = :P1 and CODPROD = :P2 and TIPOMOV = :P3 and "
                                       "DOCUMENTO = :P4 and CODLOTE = :P5 and QUANTIDADE - QTDEBAIXADA > 0"),
                        {m_codEmpresa, codProd, tipoMov, documento, lote});
}
