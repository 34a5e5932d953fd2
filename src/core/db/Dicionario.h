#pragma once

class QString;
class TConexao;

// Probes of the database's catalogue (names compared in upper case).
bool FTabelaExiste(TConexao* conexao, const QString& tabela);
bool FCampoExiste(TConexao* conexao, const QString& tabela, const QString& campo);
