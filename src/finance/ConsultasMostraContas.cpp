/*
 * Builds and runs the chart-of-accounts query behind "Mostra Contas" and turns its codes into the
 * texts the window shows. Sql puts a Where clause for branch, posting nature, balance nature and
 * analytic-only on top of the entity's base statement, then picks the Order By. Contas runs that
 * statement, binds :PEmpresa only in the per-branch case, and maps each row to seven display
 * strings, passing both nature columns through NomeNatureza. Titulo and TextoSemContas derive the
 * window title and the empty-result message from the same posting-nature letter.
 */
#include "finance/ConsultasMostraContas.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/ContaContabil.h"

namespace {
// Each nature filter also takes the accounts that post on either side.
QString CondicaoNaturezaConta(const QString& coluna, const QString& filtro)
{
    // Sql passes the filter already trimmed and upper-cased, so "C" on NATSALDO gives (NATSALDO in
    // ('C', 'I')).
    if (filtro == QLatin1String("C"))
        return QStringLiteral("(%1 in ('C', 'I'))").arg(coluna);
    if (filtro == QLatin1String("D"))
        return QStringLiteral("(%1 in ('D', 'I'))").arg(coluna);
    if (filtro == QLatin1String("I"))
        return QStringLiteral("(%1 = 'I')").arg(coluna);
    // Any other value, empty included, gives an empty string, which Sql takes as no condition on
    // that column.
    return QString();
}
} // namespace

QString TConsultasMostraContas::NomeNatureza(const QString& natureza)
{
    // Trimming and upper-casing let a padded or lower-case column value such as "c " still map to
    // a name.
    const QString n = natureza.trimmed().toUpper();
    if (n == QLatin1String("C"))
        return QStringLiteral("Crédito");
    if (n == QLatin1String("D"))
        return QStringLiteral("Débito");
    if (n == QLatin1String("I"))
        return QStringLiteral("Indiferente");
    return QString();
}

QString TConsultasMostraContas::Sql(const TFiltroMostraContas& filtro)
{
    QStringList condicoes;
    // Only the per-branch case adds the placeholder, and Contas binds :PEmpresa under the same
    // test, so the two must stay in step.
    if (filtro.porFilial)
        condicoes << QStringLiteral("(CODEMPRESA = :PEmpresa)");
    // Both natures go through the same rule, and each adds at most one condition: natLancamento
    // "D" with natSaldo empty adds only the NATLANCAMENTOS one.
    for (const auto& [coluna, natureza] : {std::pair{QStringLiteral("NATLANCAMENTOS"), filtro.natLancamento},
                                           std::pair{QStringLiteral("NATSALDO"), filtro.natSaldo}}) {
        const QString c = CondicaoNaturezaConta(coluna, natureza.trimmed().toUpper());
        if (!c.isEmpty())
            condicoes << c;
    }
    // With sinteticas false only analytic accounts ('A') are kept; true adds no condition.
    if (!filtro.sinteticas)
        condicoes << QStringLiteral("(ANALSINT = 'A')");
    QString sql = Entidades::ContaContabil::SqlLinhas();
    // With no condition at all the base statement runs without a Where.
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" Where ") + condicoes.join(QStringLiteral(" And "));
    // ordem 1 sorts by reduced code and 2 by description, adding branch when the chart is not per
    // branch; 0 and any other value fall back to analytic code.
    if (filtro.ordem == 1)
        sql += QStringLiteral(" Order By ContaRedu");
    else if (filtro.ordem == 2)
        sql += filtro.porFilial ? QStringLiteral(" Order By Descricao") : QStringLiteral(" Order By Descricao, CodEmpresa");
    else
        sql += QStringLiteral(" Order By ContaAnal");
    return sql;
}

QList<QStringList> TConsultasMostraContas::Contas(TConexao* conexao, const TFiltroMostraContas& filtro)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(Sql(filtro));
    if (filtro.porFilial)
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(filtro.empresa);
    q.Open();
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas << QStringList{q.FieldByName(QStringLiteral("CONTAANAL")).AsString(),
                              q.FieldByName(QStringLiteral("CONTAREDU")).AsString(),
                              q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                              NomeNatureza(q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString()),
                              NomeNatureza(q.FieldByName(QStringLiteral("NATSALDO")).AsString()),
                              q.FieldByName(QStringLiteral("GRAU")).AsString(),
                              q.FieldByName(QStringLiteral("CODEMPRESA")).AsString()};
    return linhas;
}

QString TConsultasMostraContas::Titulo(const QString& natLancamento)
{
    const QString n = natLancamento.trimmed().toUpper();
    if (n == QLatin1String("C"))
        return QStringLiteral("Mostra Contas Crédito");
    if (n == QLatin1String("D"))
        return QStringLiteral("Mostra Contas Débito");
    if (n == QLatin1String("I"))
        return QStringLiteral("Mostra Contas Indiferentes");
    return QString();
}

QString TConsultasMostraContas::TextoSemContas(bool porFilial, const QString& natLancamento)
{
    // Only C and D get a nature-specific text, so "I" and empty share the generic message, with or
    // without the branch wording.
    const QString n = natLancamento.trimmed().toUpper();
    if (porFilial)
        return n == QLatin1String("C")   ? QStringLiteral("Não localizou nenhuma Conta de Crédito na Empresa atual !")
               : n == QLatin1String("D") ? QStringLiteral("Não localizou nenhuma Conta de Débito na Empresa atual !")
                                         : QStringLiteral("Não localizou nenhuma Conta foi na Empresa atual !");
    return n == QLatin1String("C")   ? QStringLiteral("Não localizou nenhuma Conta de Crédito !")
           : n == QLatin1String("D") ? QStringLiteral("Não localizou nenhuma Conta de Débito !")
                                     : QStringLiteral("Não localizou nenhuma Conta !");
}
