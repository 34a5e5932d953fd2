/*
 * Looks up the database catalogue: whether a table or one of its fields exists, and the declared
 * character length of each CHAR/VARCHAR column of a table. Names are trimmed and upper-cased
 * before they are bound, so callers may pass them in any case. Lengths are read once per database
 * and table and kept in a process-wide cache, which FTamanhoColuna consults for a single column.
 */
#include "core/db/Dicionario.h"
#include "core/db/TamanhoColunas.h"

#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

bool FTabelaExiste(TConexao* conexao, const QString& tabela)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "Select Count(*) As Total From Rdb$Relation_Fields Where Rdb$Relation_Name = :PTabela"));
    // Catalogue names are stored in upper case, so " clientes" is bound as "CLIENTES". The count
    // is taken over field rows, so the answer is true when at least one field row names the table.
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

QHash<QString, int> FTamanhosColunas(TConexao* conexao, const QString& tabela)
{
    // A null connection or a blank name gives an empty map without touching the cache, so every
    // column then reads as 0.
    if (!conexao || tabela.trimmed().isEmpty())
        return {};
    // Layouts change only through the updater, before the screens open:
    // one read per database file and table.
    static QHash<QString, QHash<QString, int>> cache;
    const QString nome = tabela.trimmed().toUpper();
    // The key joins what Banco() returns with the table name, so the same table in two databases
    // is cached separately.
    const QString chave = conexao->Banco() + QLatin1Char('|') + nome;
    const auto achado = cache.constFind(chave);
    if (achado != cache.constEnd())
        return *achado;
    QHash<QString, int> tamanhos;
    TQueryBdeDbExpress q(conexao);
    // CHAR is type 14, VARCHAR 37; the length in characters, whatever the
    // character set's bytes per character.
    q.SQL().SetText(QStringLiteral(
        "select trim(rf.rdb$field_name) as COLUNA, "
        "coalesce(f.rdb$character_length, f.rdb$field_length) as TAMANHO "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$relation_name = :PTabela and f.rdb$field_type in (14, 37)"));
    q.ParamByName(QStringLiteral("PTabela")).SetAsString(nome);
    q.Open();
    // Column names are trimmed and upper-cased here so they match the key FTamanhoColuna builds
    // from its argument.
    for (q.First(); !q.Eof(); q.Next())
        tamanhos.insert(q.FieldByName(QStringLiteral("COLUNA")).AsString().trimmed().toUpper(),
                        q.FieldByName(QStringLiteral("TAMANHO")).AsInteger());
    q.Close();
    // An empty result, such as an unknown table or one with no text columns, is cached too and is
    // not queried again.
    cache.insert(chave, tamanhos);
    return tamanhos;
}

int FTamanhoColuna(TConexao* conexao, const QString& tabela, const QString& coluna)
{
    // Gives 0 for a column that is absent or is not CHAR/VARCHAR.
    return FTamanhosColunas(conexao, tabela).value(coluna.trimmed().toUpper(), 0);
}
