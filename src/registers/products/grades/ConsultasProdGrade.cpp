/*
 * Reads products and their grades for the grade screens. The Abre methods put SQL and parameters
 * on a caller's query and open it. The public readers make their own query, walk it and turn the
 * rows into grid lines, "code - description" texts or code/description pairs. Prices go through
 * PrecoGradeMostrado, so the grid shows stored prices the way the price check writes them. Simple
 * grades take their description from GRADE, and composed ones from
 * TProdGrade::FDescricaoCodigoGrade.
 */
#include "registers/products/grades/ConsultasProdGrade.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Grade.h"
#include "registers/products/grades/ProdGrade.h"

void TConsultasProdGrade::AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO, CODGRUPO, CODSUBGRUPO, GRADE from PRODUTO "
                                   "where CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

std::optional<TConsultasProdGrade::TProduto> TConsultasProdGrade::Produto(const QString& codProd) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreProduto(q, codProd);
    // A missing product gives nullopt instead of empty fields.
    if (q.IsEmpty())
        return std::nullopt;
    return TProduto{q.FieldByName(QStringLiteral("CODPROD")).AsString(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                    q.FieldByName(QStringLiteral("CODGRUPO")).AsString(), q.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString(),
                    q.FieldByName(QStringLiteral("GRADE")).AsInteger()};
}

QString TConsultasProdGrade::DescricaoGrade(const QString& codGrade) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Grade::SqlDescricaoPorCodGradeNomeado());
    q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codGrade);
    q.Open();
    // An unknown grade code gives an empty description.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

void TConsultasProdGrade::AbreGradesDoProduto(TQueryBdeDbExpress& q, const QString& codProd, bool porDescricao) const
{
    // The inner join keeps only grades whose product exists and whose kind is not 3. The left join
    // keeps a grade missing from GRADE, with a null description. The order column is one of two
    // fixed literals.
    q.SQL().SetText(QStringLiteral("SELECT PRODGRADE.CODGRADE, GRADE.DESCRICAO, PRODGRADE.CODBARRA, PRODGRADE.PRECOGRADE "
                                   "FROM PRODGRADE INNER JOIN PRODUTO ON PRODGRADE.CODPROD = PRODUTO.CODPROD "
                                   "LEFT JOIN GRADE ON (PRODGRADE.CODGRADE = GRADE.CODGRADE) "
                                   "WHERE PRODGRADE.CODPROD = :PCodProd AND PRODUTO.GRADE <> 3 ORDER BY ")
                    + (porDescricao ? QStringLiteral("GRADE.DESCRICAO") : QStringLiteral("PRODGRADE.CODGRADE")));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

void TConsultasProdGrade::AbreSubGrades(TQueryBdeDbExpress& q, int divisao) const
{
    // Only CODSUBGRADE and DESCSUBGRADE of these columns are read by SubGrades.
    q.SQL().SetText(QStringLiteral("SELECT * FROM SUBGRADE WHERE TIPODIVISAO = :PTIPO"));
    q.ParamByName(QStringLiteral("PTIPO")).SetAsInteger(divisao);
    q.Open();
}

void TConsultasProdGrade::AbreGradesCompostas(TQueryBdeDbExpress& q, const QString& codProd) const
{
    // Unlike AbreGradesDoProduto, this filters neither by product kind nor by the GRADE table, and
    // always orders by code.
    q.SQL().SetText(QStringLiteral("SELECT CODGRADE, CODBARRA, PRECOGRADE FROM PRODGRADE "
                                   "WHERE CODPROD = :PCodProd ORDER BY CODGRADE"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

void TConsultasProdGrade::AbreGradesDoGrupo(TQueryBdeDbExpress& q, const QString& grupo, const QString& subGrupo,
                                            bool doCadastro, bool porDescricao) const
{
    // The grades offered are: those of the group (narrowed to the subgroup when one is given),
    // those with no group, and those of the group with no subgroup. With doCadastro, any grade
    // missing its group or subgroup is added too. "distinct" removes a grade matched by more than
    // one branch.
    QString sql = QStringLiteral("select distinct GRADE.* from GRADE where ((CODGRUPO = :PGrupo");
    // With a blank subgroup, the first branch matches every grade of the group.
    if (!subGrupo.trimmed().isEmpty())
        sql += QStringLiteral(" and CODSUBGRUPO = :PSubGrupo");
    sql += QStringLiteral(") or (coalesce(CODGRUPO, '') = '') or (CODGRUPO = :PGrupo2 and coalesce(CODSUBGRUPO, '') = '')");
    if (doCadastro)
        sql += QStringLiteral(" or (CODGRUPO is null or CODSUBGRUPO is null)");
    sql += QStringLiteral(") order by ") + (porDescricao ? QStringLiteral("DESCRICAO") : QStringLiteral("CODGRADE"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PGrupo")).SetAsString(grupo);
    // The same group value is bound under a second name because the SQL uses it in two places.
    q.ParamByName(QStringLiteral("PGrupo2")).SetAsString(grupo);
    // PSubGrupo is bound only when the clause that uses it was added.
    if (!subGrupo.trimmed().isEmpty())
        q.ParamByName(QStringLiteral("PSubGrupo")).SetAsString(subGrupo);
    q.Open();
}

namespace {
// A stored grade price as the grid shows it.
QString PrecoGradeMostrado(const TField& preco)
{
    // A null price shows blank, not "0,00".
    if (preco.IsNull())
        return QString();
    // Example: 7.5 becomes "7,50" before the check. The check gets an empty format, and its
    // message is not used.
    QString texto = QString::number(preco.AsFloat(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')).trimmed();
    QString mensagem;
    if (!texto.isEmpty())
        FValidaPrecoGrade(texto, QString(), mensagem);
    return texto;
}
}

QList<TLinhaGrade> TConsultasProdGrade::LinhasDoProduto(const QString& codProd, bool porDescricao) const
{
    QList<TLinhaGrade> linhas;
    TQueryBdeDbExpress q(m_conexao);
    AbreGradesDoProduto(q, codProd, porDescricao);
    for (; !q.Eof(); q.Next())
        linhas << TLinhaGrade{q.FieldByName(QStringLiteral("CODGRADE")).AsString(),
                              q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                              q.FieldByName(QStringLiteral("CODBARRA")).AsString().trimmed(),
                              PrecoGradeMostrado(q.FieldByName(QStringLiteral("PRECOGRADE")))};
    return linhas;
}

QList<TLinhaGrade> TConsultasProdGrade::LinhasCompostas(const QString& codProd) const
{
    QList<TLinhaGrade> linhas;
    TQueryBdeDbExpress q(m_conexao);
    AbreGradesCompostas(q, codProd);
    for (; !q.Eof(); q.Next()) {
        const QString g = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        // Composed grades are described with kind 3, which costs one more lookup per row.
        linhas << TLinhaGrade{g, TProdGrade::FDescricaoCodigoGrade(m_conexao, g, 3),
                              q.FieldByName(QStringLiteral("CODBARRA")).AsString().trimmed(),
                              PrecoGradeMostrado(q.FieldByName(QStringLiteral("PRECOGRADE")))};
    }
    return linhas;
}

QStringList TConsultasProdGrade::SubGrades(int divisao) const
{
    QStringList itens;
    TQueryBdeDbExpress q(m_conexao);
    AbreSubGrades(q, divisao);
    for (; !q.Eof(); q.Next())
        itens << q.FieldByName(QStringLiteral("CODSUBGRADE")).AsString() + QStringLiteral(" - ")
                     + q.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString();
    return itens;
}

QList<QPair<QString, QString>> TConsultasProdGrade::GradesDoGrupo(const QString& grupo, const QString& subGrupo,
                                                                  bool doCadastro, bool porDescricao) const
{
    QList<QPair<QString, QString>> grades;
    TQueryBdeDbExpress q(m_conexao);
    AbreGradesDoGrupo(q, grupo, subGrupo, doCadastro, porDescricao);
    // The pairs are code and description, in the order chosen by porDescricao.
    for (; !q.Eof(); q.Next())
        grades << qMakePair(q.FieldByName(QStringLiteral("CODGRADE")).AsString(),
                            q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return grades;
}
