/*
 * Builds a product's grade choices and the text shown for a chosen grade. FItensGrade reads the
 * product's PRODGRADE rows. Kind 3 describes each code by its two SUBGRADE subdivisions. Kind 1
 * describes each code from GRADE, and the branch's tanks holding the product are merged in as
 * extra kind-1 grades. FGradeDoProduto checks a code against the same two sources. FTextoGrade
 * finds the code's item in FItensGrade's list by its first four characters.
 */
#include "stock/GradesMovEnSai.h"

#include "core/db/QueryBdeDbExpress.h"

#include <QMap>

namespace {

// Characters 1-2 of the grade code select the division-1 subgrade and characters 3-4 the
// division-2 one. The union ordered by TIPODIVISAO puts the division-1 description first: code
// "0103" looks up "01" in division 1 and "03" in division 2. A missing subdivision just drops out,
// so the result may be one word or empty.
QString DescricaoSubgrades(TConexao* c, const QString& codGrade)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE as DESCRICAO from SUBGRADE "
                                   "where TIPODIVISAO = 1 and CODSUBGRADE = :A union "
                                   "select TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE as DESCRICAO from SUBGRADE "
                                   "where TIPODIVISAO = 2 and CODSUBGRADE = :B order by 1"));
    q.ParamByName(QStringLiteral("A")).SetAsString(codGrade.left(2));
    q.ParamByName(QStringLiteral("B")).SetAsString(codGrade.mid(2, 2));
    q.Open();
    QStringList partes;
    for (q.First(); !q.Eof(); q.Next())
        partes << q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    return partes.join(QLatin1Char(' '));
}

// The tanks of the branch that hold the product: grade code (characters 1-2
// and 4-5 of the tank code) and the tank's description.
QMap<QString, QString> TanquesDoProduto(TConexao* c, const QString& codProd, const QString& codEmpresa)
{
    // Without a branch no tank applies, so only PRODGRADE counts.
    QMap<QString, QString> r;
    if (codEmpresa.isEmpty())
        return r;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select CODTANQUE, DESCRICAO from TANQUES where CODEMPRESA = :E and CODPROD = :P"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString tanque = q.FieldByName(QStringLiteral("CODTANQUE")).AsString();
        // Positions 0-1 and 3-4 form the grade, so tank "01/02" gives "0102". Shorter codes, or
        // codes with blanks at either end of those positions, fail the four-character test and are
        // skipped.
        const QString grade = tanque.left(2) + tanque.mid(3, 2);
        if (grade.trimmed().size() == 4)
            r.insert(grade, q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
    }
    return r;
}

} // namespace

QStringList FItensGrade(TConexao* conexao, const QString& codProd, int tipoGrade, const QString& codEmpresa)
{
    QStringList r;
    // Kinds other than 1 and 3 have no picker items and never query.
    if (tipoGrade != 1 && tipoGrade != 3)
        return r;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select PRODGRADE.CODGRADE, GRADE.DESCRICAO from PRODGRADE left join GRADE on "
                                   "(PRODGRADE.CODGRADE = GRADE.CODGRADE) where PRODGRADE.CODPROD = :P "
                                   "order by PRODGRADE.CODGRADE"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
    // Kind 3 ignores tanks and keeps the PRODGRADE order. Each item costs one extra SUBGRADE
    // query.
    if (tipoGrade == 3) {
        for (q.First(); !q.Eof(); q.Next()) {
            const QString cod = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
            const QString desc = DescricaoSubgrades(conexao, cod);
            r << (desc.isEmpty() ? cod : cod + QStringLiteral(" - ") + desc);
        }
        return r;
    }
    // Keying by code sorts the kind-1 items. It also lets a tank replace the GRADE description of
    // a code it shares, so each code appears once.
    QMap<QString, QString> itens;
    for (q.First(); !q.Eof(); q.Next())
        itens.insert(q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
    const QMap<QString, QString> tanques = TanquesDoProduto(conexao, codProd, codEmpresa);
    for (auto t = tanques.cbegin(); t != tanques.cend(); ++t)
        itens.insert(t.key(), t.value());
    for (auto i = itens.cbegin(); i != itens.cend(); ++i)
        r << i.key() + QStringLiteral(" - ") + i.value();
    return r;
}

bool FGradeDoProduto(TConexao* conexao, const QString& codProd, const QString& codGrade, const QString& codEmpresa)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select first 1 CODGRADE from PRODGRADE where CODPROD = :P and CODGRADE = :G"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("G")).SetAsString(codGrade);
    q.Open();
    // PRODGRADE is tried first. The tank lookup only runs when no row matched.
    return !q.IsEmpty() || TanquesDoProduto(conexao, codProd, codEmpresa).contains(codGrade);
}

QString FTextoGrade(TConexao* conexao, const QString& codProd, int tipoGrade, const QString& codGrade,
                    const QString& codEmpresa)
{
    // The default code, or a kind without grades, gets the fixed default text without any query.
    if (codGrade == QLatin1String("0000") || (tipoGrade != 1 && tipoGrade != 3))
        return QStringLiteral("0000 - GRADE PADRÃO");
    // Every item begins with its four-character code, so the prefix match finds the code's item.
    // The whole list is rebuilt on each call.
    for (const QString& i : FItensGrade(conexao, codProd, tipoGrade, codEmpresa))
        if (i.left(4) == codGrade)
            return i;
    // A code the picker does not know is shown bare.
    return codGrade;
}
