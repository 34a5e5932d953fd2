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
