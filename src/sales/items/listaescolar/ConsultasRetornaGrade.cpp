/*
 * Reads what a product's grade choice needs: the product's kind of grade, the grades it has,
 * sub-grade descriptions by division, the sub-grades its grades use and whether one composition
 * exists. Each method opens its own query on the connection given at construction and binds every
 * value as a parameter.
 */
#include "sales/items/listaescolar/ConsultasRetornaGrade.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

bool TConsultasRetornaGrade::FTipoGrade(const QString& codProd, int& tipo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select Grade from Produto where CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    // When the product is missing, tipo keeps whatever value the caller passed in.
    if (q.IsEmpty())
        return false;
    // Any caller's type value, including 0 for no grade, comes straight from PRODUTO.GRADE.
    tipo = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
    return true;
}

QList<QPair<QString, QString>> TConsultasRetornaGrade::FGradesProduto(const QString& codProd) const
{
    QList<QPair<QString, QString>> grades;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select PRODGRADE.CodGrade, GRADE.Descricao from PRODGRADE left join GRADE on "
                                   "GRADE.CodGrade = PRODGRADE.CodGrade where PRODGRADE.CodProd = :PCodProd "
                                   "order by PRODGRADE.CodGrade"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    for (; !q.Eof(); q.Next())
        grades << qMakePair(q.FieldByName(QStringLiteral("CODGRADE")).AsString(),
                            q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
    return grades;
}

QString TConsultasRetornaGrade::FDescricaoSubGrade(const QString& codigo, int divisao) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select DescSubGrade from SubGrade where CodSubGrade = :PCodigo and TipoDivisao = :PDivisao"));
    q.ParamByName(QStringLiteral("PCodigo")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("PDivisao")).SetAsInteger(divisao);
    q.Open();
    // Gives an empty text when the code has no sub-grade in that division.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed();
}

QList<QPair<QString, QString>> TConsultasRetornaGrade::FSubGradesProduto(const QString& codProd, int divisao) const
{
    QList<QPair<QString, QString>> subGrades;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select S.CodSubGrade, S.DescSubGrade from SubGrade S where S.TipoDivisao = :PDivisao "
                                   "and exists (select 1 from ProdGrade P where P.CodProd = :PCodProd and "
                                   "substring(P.CodGrade from %1 for 2) = S.CodSubGrade)")
                        .arg(divisao == 1 ? 1 : 3));
    q.ParamByName(QStringLiteral("PDivisao")).SetAsInteger(divisao);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    for (; !q.Eof(); q.Next())
        subGrades << qMakePair(q.FieldByName(QStringLiteral("CODSUBGRADE")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed());
    return subGrades;
}

bool TConsultasRetornaGrade::FExisteGradeProduto(const QString& codProd, const QString& codGrade) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select 1 from ProdGrade where CodProd = :PCodProd and CodGrade = :PCodGrade"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codGrade);
    q.Open();
    // True when the product has that exact grade code in ProdGrade.
    return !q.IsEmpty();
}
