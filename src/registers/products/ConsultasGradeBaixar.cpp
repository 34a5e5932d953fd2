/*
 * Reads that feed the grid relating each grade of a product to a grade of the product it consumes.
 * Grade codes become "code - description" texts, with the standard grade "0000" and composed
 * grades (kind 3) handled separately. The free functions convert between the grid's rows, the
 * relation records and (grade, grade to consume) pairs. FRelacaoDasLinhas reverses the text built
 * by LinhasRelacao by keeping each grade's first four characters.
 */
#include "registers/products/ConsultasGradeBaixar.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Grade.h"
#include "core/entidades/Produto.h"
#include "core/entidades/ProdutoGrade.h"
#include "core/entidades/SubGrade.h"

QString TConsultasGradeBaixar::DescricaoGrade(const QString& codGrade, int tipo) const
{
    // Checked before the kind, so "0000" gets the fixed text under every kind, composed ones
    // included.
    if (codGrade == QLatin1String("0000"))
        return QStringLiteral("GRADE PADRÃO");
    // A composed code holds its two division codes side by side: "0102" looks up division 1 by
    // "01" and division 2 by "02", and the result joins the two descriptions with a space.
    if (tipo == 3) {
        const QString d1 = FPrimeiroTexto(m_conexao, Entidades::SubGrade::SqlDescSubGradeDivisao1(),
                                          {codGrade.left(2)})
                               .trimmed();
        const QString d2 = FPrimeiroTexto(m_conexao, Entidades::SubGrade::SqlDescSubGradeDivisao2(),
                                          {codGrade.mid(2, 2)})
                               .trimmed();
        return d1 + QLatin1Char(' ') + d2;
    }
    return Entidades::Grade::Descricao(m_conexao, codGrade).trimmed();
}

QStringList TConsultasGradeBaixar::GradesDoProduto(const QString& codProd) const
{
    QStringList grades;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::ProdutoGrade::SqlCodGradePorCodProdOrdemCodGradeNomeado());
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    // Codes are trimmed and kept in the order the query returns them.
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        grades << q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
    return grades;
}

int TConsultasGradeBaixar::TipoGrade(const QString& codProd) const
{
    // A value that does not convert to a number gives 0.
    return Entidades::Produto::Grade(m_conexao, codProd).toInt();
}

QStringList TConsultasGradeBaixar::ItensGrades(const QString& codProd, int tipo, const QStringList& codigos) const
{
    QStringList itens;
    // An empty list means "the product's own grades", read from the database; a list that is given
    // is used as it is, with no check against the product.
    for (const QString& g : codigos.isEmpty() ? GradesDoProduto(codProd) : codigos)
        itens << g + QStringLiteral(" - ") + DescricaoGrade(g, tipo);
    return itens;
}

QList<QStringList> TConsultasGradeBaixar::LinhasRelacao(const QList<TRelacaoGradeBaixar>& relacao, int tipoGrade,
                                                        const QString& codBaixar, int tipoBaixar) const
{
    QList<QStringList> linhas;
    // The consumption product and the kind of its grades are the same on every row; only each
    // relation's grades vary.
    for (const TRelacaoGradeBaixar& r : relacao)
        linhas << QStringList{r.codProd, r.codGrade + QStringLiteral(" - ") + DescricaoGrade(r.codGrade, tipoGrade), codBaixar,
                              r.codGradeBaixar + QStringLiteral(" - ") + DescricaoGrade(r.codGradeBaixar, tipoBaixar)};
    return linhas;
}

QList<TRelacaoGradeBaixar> FRelacaoDasLinhas(const QList<QStringList>& linhas)
{
    QList<TRelacaoGradeBaixar> relacao;
    for (const QStringList& l : linhas)
        if (!l.value(0).isEmpty())
            relacao << TRelacaoGradeBaixar{l.value(0), l.value(1).left(4), l.value(3).left(4)};
    return relacao;
}

QList<TRelacaoGradeBaixar> FRelacaoDosPares(const QString& codProd, const QList<QPair<QString, QString>>& pares)
{
    QList<TRelacaoGradeBaixar> relacao;
    // Every pair gets the same product code; FParesDaRelacao drops that code again.
    for (const auto& [grade, baixar] : pares)
        relacao << TRelacaoGradeBaixar{codProd, grade, baixar};
    return relacao;
}

QList<QPair<QString, QString>> FParesDaRelacao(const QList<TRelacaoGradeBaixar>& relacao)
{
    QList<QPair<QString, QString>> pares;
    for (const TRelacaoGradeBaixar& r : relacao)
        pares << qMakePair(r.codGrade, r.codGradeBaixar);
    return pares;
}
