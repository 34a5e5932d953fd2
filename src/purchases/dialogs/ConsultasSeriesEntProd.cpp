/*
 * Reads the serial-number facts the purchase-entry dialogs check: the configured serial length and
 * where a product's serial currently stands. Each method is a single statement over m_conexao, and
 * no state is kept between calls.
 */
#include "purchases/dialogs/ConsultasSeriesEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"
#include "core/entidades/Parametros.h"

#include <QSqlQuery>

#include <optional>

int TConsultasSeriesEntProd::TamanhoSerial() const
{
    // A setting that does not convert to a number gives 0, which TFContSer treats as not set,
    // keeping its own default length.
    return Entidades::ParaFat::TamanhoSerial(m_conexao).toInt();
}

QString TConsultasSeriesEntProd::TipoMovAtual(const QString& codEmpresa, const QString& codProd,
                                              const QString& serie) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select first 1 TIPOMOV from CONTSER where CODEMPRESA = :P1 "
                                         "and CODPROD = :P2 and NUMSERIE = :P3 and MOVATUAL = 'S'"),
                          {codEmpresa, codProd, serie})
        .trimmed();
}

TSituacaoSerieEntProd TConsultasSeriesEntProd::Situacao(const QString& serie, const QString& codProd,
                                                        const QString& codEmpresa, const QString& numeroNf,
                                                        const QString& codFornec) const
{
    // Both movements in one statement.
    std::optional<QSqlQuery> q;
    // Both scalar subqueries are selected from RDB$DATABASE, which yields one row, so a serial
    // with no match still returns a row whose nulls become empty texts. Each placeholder is named
    // once, so serial, product and branch are bound a second time as P6 to P8. The second subquery
    // compares TIPOMOV as text below '50' and keeps the greatest code among the other branches.
    QSqlQuery& r = FExecutaNaConexao(
        m_conexao,
        QStringLiteral("select (select first 1 TIPOMOV from CONTSER where NUMSERIE = :P1 and CODPROD = :P2 and "
                       "CODEMPRESA = :P3 and MOVATUAL = 'S' and not (TIPOMOV = '01' and DOCUMENTO = :P4 and "
                       "CODIGOAGENTE = :P5)), (select max(CODEMPRESA) from CONTSER where NUMSERIE = :P6 and CODPROD = "
                       ":P7 and CODEMPRESA <> :P8 and TIPOMOV < '50' and MOVATUAL = 'S') from RDB$DATABASE"),
        {serie, codProd, codEmpresa, numeroNf, codFornec, serie, codProd, codEmpresa}, q, true);
    r.next();
    return {r.value(0).toString().trimmed(), r.value(1).toString().trimmed()};
}
