#pragma once

#include <QHash>
#include <QString>

class TConexao;

// Characters a text column (CHAR or VARCHAR) holds, from the database's
// catalogue; 0 for other columns and for a column or table not found. Read
// once per database and table, then kept.
int FTamanhoColuna(TConexao* conexao, const QString& tabela, const QString& coluna);
// The same for every text column of a table, by column name in upper case.
QHash<QString, int> FTamanhosColunas(TConexao* conexao, const QString& tabela);
