#pragma once

#include <QString>

class TConexao;

// The fiscal database's connection, "roZizavivAvedod": the one registered
// under that name, else one made from Dudorer.ini (section roZizavivAvedod,
// keys DataBase, User_Name, Password) and opened once; null when neither
// exists. A made connection that cannot be opened is returned closed.
TConexao* FAbreConexaoFiscal();

// The database a connection string names, resolved: a local file by its
// canonical path, a server database by host (lower case) and path. Two
// spellings of one file give the same identity.
QString FIdentidadeBanco(const QString& banco);

// One row of `tabela` (single-column key) copied from the main database to
// another one, in that database's own transaction, through the columns both
// tables have (inserted or updated by the key). Throws `naoEncontrado` when
// the main database has no such row.
void PCopiaLinhaParaBanco(TConexao* principal, TConexao* destino, const QString& tabela, const QString& colunaChave,
                          const QString& chave, const QString& naoEncontrado);

// The row deleted from the other database once it is gone from the main one;
// throws `naoApagado` while the main database still has it.
void PApagaLinhaNoBanco(TConexao* principal, TConexao* destino, const QString& tabela, const QString& colunaChave,
                        const QString& chave, const QString& naoApagado);
