#include "core/db/Dicionario.h"

#include "core/db/QueryBdeDbExpress.h"

bool FTabelaExiste(TConexao* conexao, const QString& tabela)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "Select Count(*) As Total From Rdb$Relation_Fields Where Rdb$Relation_Name = :PTabela"));
    q.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela.trimmed().toUpper());
    q.Open();
    return q.FieldByName(QStringLiteral("Total")).AsInteger() > 0;
}

bool FCampoExiste(TConexao* conexao, const QString& tabela, const QString& campo)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select Count(*) As Total From Rdb$Relation_Fields "
                                "Where Rdb$Relation_Name = :PTabela And Rdb$Field_Name = :PCampo"));
    q.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela.trimmed().toUpper());
    q.ParamByName(QStringLiteral("PCampo")).SetAsString(campo.trimmed().toUpper());
    q.Open();
    return q.FieldByName(QStringLiteral("Total")).AsInteger() > 0;
}
