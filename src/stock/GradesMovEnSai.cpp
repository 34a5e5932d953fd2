#include "stock/GradesMovEnSai.h"

#include "core/db/QueryBdeDbExpress.h"

namespace {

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

} // namespace

QStringList FItensGrade(TConexao* conexao, const QString& codProd, int tipoGrade)
{
    QStringList r;
    if (tipoGrade != 1 && tipoGrade != 3)
        return r;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select PRODGRADE.CODGRADE, GRADE.DESCRICAO from PRODGRADE left join GRADE on "
                                   "(PRODGRADE.CODGRADE = GRADE.CODGRADE) where PRODGRADE.CODPROD = :P "
                                   "order by PRODGRADE.CODGRADE"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString cod = q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        const QString desc = tipoGrade == 3 ? DescricaoSubgrades(conexao, cod)
                                            : q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
        r << (desc.isEmpty() && tipoGrade == 3 ? cod : cod + QStringLiteral(" - ") + desc);
    }
    return r;
}

QString FTextoGrade(TConexao* conexao, const QString& codProd, int tipoGrade, const QString& codGrade)
{
    if (codGrade == QLatin1String("0000") || (tipoGrade != 1 && tipoGrade != 3))
        return QStringLiteral("0000 - GRADE PADRÃO");
    for (const QString& i : FItensGrade(conexao, codProd, tipoGrade))
        if (i.left(4) == codGrade)
            return i;
    return codGrade;
}
