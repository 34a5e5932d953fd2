/*
 * Reads what the closing comparison works from, each query built on the connection given to the
 * constructor. The branch's nozzles, the attendant's coupons and the closing header come back as
 * opened queries that the caller owns and walks. The nozzle count and the tank name come back as
 * plain values.
 */
#include "fuel/shifts/ConsultasComparaEncerra.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Tanque.h"

#include <QDateTime>

std::unique_ptr<TQueryBdeDbExpress> TConsultasComparaEncerra::FAbreBicos(const QString& empresa) const
{
    // The left joins keep a nozzle whose tank or fuel is not registered; TANQUE, PRODTANQUE and
    // PRODUTO are then null for it.
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    // Tanks are joined by branch too: every branch has a tank "01/01".
    q->SQL().SetText(QStringLiteral("select b.*, t.DESCRICAO as TANQUE, t.CODPROD as PRODTANQUE, p.DESCRICAO as PRODUTO "
                                    "from BOMBAS b left join TANQUES t on t.CODEMPRESA = b.CODEMPRESA and t.CODTANQUE = b.CODTANQUE "
                                    "left join PRODUTO p on p.CODPROD = t.CODPROD where b.CODEMPRESA = :E order by b.CODBICO"));
    q->ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q->Open();
    return q;
}

int TConsultasComparaEncerra::FQtdeBicos(const QString& empresa) const
{
    // Counts every BOMBAS row of the branch, inactive nozzles included, since no other column is
    // filtered.
    return FPrimeiroValor(m_con, QStringLiteral("select count(*) from BOMBAS where CODEMPRESA = :P1"), {empresa}).toInt();
}

QString TConsultasComparaEncerra::FDescricaoTanque(const QString& empresa, const QString& codTanque) const
{
    return Entidades::Tanque::Descricao(m_con, empresa, codTanque);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasComparaEncerra::FAbreCupons(const QString& codVendedor,
                                                                          const QString& controle) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    // coalesce treats a null CANCELADO as 'N', so only rows marked 'S' are left out.
    q->SQL().SetText(QStringLiteral("select * from ENCERRA where CODVENDEDOR = :V and CONTROLE = :C "
                                    "and coalesce(CANCELADO, 'N') <> 'S'"));
    q->ParamByName(QStringLiteral("V")).SetAsString(codVendedor);
    q->ParamByName(QStringLiteral("C")).SetAsString(controle);
    q->Open();
    return q;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasComparaEncerra::FAbreFechamento(const QString& empresa, const QDate& dia,
                                                                              const QString& codTurno) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    q->SQL().SetText(QStringLiteral("select * from FECHAMC where CODEMPRESA = :E and DTENCERRA = :D and CODTURNO = :T"));
    q->ParamByName(QStringLiteral("E")).SetAsString(empresa);
    // The day is bound as a timestamp at midnight, so DTENCERRA matches only when it holds that
    // day at midnight.
    q->ParamByName(QStringLiteral("D")).SetValue(QDateTime(dia, QTime(0, 0)));
    q->ParamByName(QStringLiteral("T")).SetAsString(codTurno);
    q->Open();
    return q;
}
