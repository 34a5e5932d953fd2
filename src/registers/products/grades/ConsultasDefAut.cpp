/*
 * Reads the data behind the automatic definition of composed grades. Each Abre method puts its SQL
 * and parameter on a query the caller supplies and opens it. Each public reader makes its own
 * query, opens it through the matching Abre method and turns the rows into text, grid lines or a
 * product. A composed grade code is read as two 2-character division codes, the first of kind 1
 * and the second of kind 2.
 */
#include "registers/products/grades/ConsultasDefAut.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Produto.h"

void TConsultasDefAut::AbreDivisoes(TQueryBdeDbExpress& q, int divisao) const
{
    q.SQL().SetText(QStringLiteral("select CODSUBGRADE, DESCSUBGRADE from SUBGRADE where TIPODIVISAO = :PTipo "
                                   "order by DESCSUBGRADE"));
    q.ParamByName(QStringLiteral("PTipo")).SetAsInteger(divisao);
    q.Open();
}

QString TConsultasDefAut::DescricaoPar(const QString& grade) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select SG1.DescSubGrade || ' - ' || SG2.DescSubGrade As Descricao "
                                   "From SubGrade SG1, SubGrade SG2 where SG1.CodSubGrade = :PDiv1 "
                                   "and SG2.CodSubGrade = :PDiv2 and SG1.TipoDivisao = 1 and SG2.TipoDivisao = 2"));
    // Example: grade "0312" looks up division "03" of kind 1 and "12" of kind 2. If either
    // division is missing, the join returns no row and the result is empty.
    q.ParamByName(QStringLiteral("PDiv1")).SetAsString(grade.mid(0, 2));
    q.ParamByName(QStringLiteral("PDiv2")).SetAsString(grade.mid(2, 2));
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

void TConsultasDefAut::AbreGradesDoProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("select CODGRADE, CODBARRA, PRECOGRADE from PRODGRADE where CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

void TConsultasDefAut::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(Entidades::Produto::SqlLinhaPorCodProdNomeado());
    q.ParamByName(QStringLiteral("pcodprod")).SetAsString(codProd);
    q.Open();
}

QStringList TConsultasDefAut::Divisoes(int divisao) const
{
    QStringList itens;
    TQueryBdeDbExpress q(m_conexao);
    AbreDivisoes(q, divisao);
    for (; !q.Eof(); q.Next())
        itens << q.FieldByName(QStringLiteral("CODSUBGRADE")).AsString() + QStringLiteral(" - ")
                     + q.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString();
    return itens;
}

QList<TLinhaGrade> TConsultasDefAut::LinhasDoProduto(const QString& codProd) const
{
    QList<TLinhaGrade> linhas;
    TQueryBdeDbExpress q(m_conexao);
    AbreGradesDoProduto(q, codProd);
    for (; !q.Eof(); q.Next()) {
        const QString g = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        const TField& preco = q.FieldByName(QStringLiteral("PRECOGRADE"));
        // DescricaoPar opens one more query for each grade row, so a product with n grades costs
        // n+1 queries.
        linhas << TLinhaGrade{g, DescricaoPar(g), q.FieldByName(QStringLiteral("CODBARRA")).AsString().trimmed(),
                              preco.IsNull() ? QString()
                                             : QString::number(preco.AsFloat(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))};
    }
    return linhas;
}

std::optional<TConsultasDefAut::TProduto> TConsultasDefAut::Produto(const QString& codProd) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreProduto(q, codProd);
    // A missing product gives nullopt, so callers can tell it apart from a product with an empty
    // description.
    if (q.IsEmpty())
        return std::nullopt;
    return TProduto{q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), q.FieldByName(QStringLiteral("GRADE")).AsInteger()};
}
