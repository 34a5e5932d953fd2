/*
 * Answers the grade register's checks with queries whose values are bound as parameters, all on
 * the one connection the object holds. The checks cover the group and subgroup look-ups, and the
 * tests that find rows tying a grade, or one of its parts, to stock movements or products. No
 * state is kept besides the connection, and each method runs its own query, so the calls can come
 * in any order.
 */
#include "registers/commercial/ConsultasCdGrade.h"

#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/GrupoProduto.h"

QString TConsultasCdGrade::DescricaoGrupo(const QString& codGrupo) const
{
    return Entidades::GrupoProduto::Descricao(m_conexao, codGrupo);
}

bool TConsultasCdGrade::GrupoExiste(const QString& codGrupo) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select CODGRUPO from GRUPROD where CODGRUPO = :P1"), {codGrupo});
}

QList<QPair<QString, QString>> TConsultasCdGrade::SubGrupos(const QString& codGrupo) const
{
    QList<QPair<QString, QString>> subGrupos;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODSUBGRUPO, DESCRICAO from SUBGRUP where CODGRUPO = :P1 order by DESCRICAO"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(codGrupo);
    q.Open();
    // Every row is appended as code then description, in the description order the query sets, so
    // a group without subgroups gives an empty list.
    for (; !q.Eof(); q.Next())
        subGrupos.append({q.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString(),
                          q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return subGrupos;
}

bool TConsultasCdGrade::SubGrupoExiste(const QString& codGrupo, const QString& codSubGrupo) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select CODSUBGRUPO from SUBGRUP where CODGRUPO = :P1 and CODSUBGRUPO = :P2"),
                        {codGrupo, codSubGrupo});
}

bool TConsultasCdGrade::TemMovimento(const QString& codGrade) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODGRADE from MVGERAL where CODGRADE = :P1"), {codGrade});
}

bool TConsultasCdGrade::TemProdutos(const QString& codGrade) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 CODGRADE from PRODGRADE where CODGRADE = :P1"), {codGrade});
}

bool TConsultasCdGrade::ParteEmUso(const QString& cod) const
{
    const QVariant divisao =
        FPrimeiroValor(m_conexao, QStringLiteral("select TIPODIVISAO from SUBGRADE where CODSUBGRADE = :P1"), {cod});
    // A part with no SUBGRADE row counts as not in use, and so does a PRODUTO table without a
    // GRADE column. In both cases the method returns before the like query runs.
    if (divisao.isNull() || !FCampoExiste(m_conexao, QStringLiteral("PRODUTO"), QStringLiteral("GRADE")))
        return false;
    // Division type 1 matches grade codes that start with the part, and any other type matches
    // codes that end with it. For part "P" the patterns are "P%" and "%P".
    const QString padrao = divisao.toInt() == 1 ? cod + QLatin1Char('%') : QLatin1Char('%') + cod;
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 G.CODGRADE from PRODGRADE G join PRODUTO P on P.CODPROD = "
                                       "G.CODPROD where G.CODGRADE like :P1 and P.GRADE = 3"),
                        {padrao});
}
