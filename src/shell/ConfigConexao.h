#pragma once

#include <QString>

// Where the database is and who connects to it, from the settings files in
// the current folder: "Caminho.Dir" (first line: the database path, a plain
// path for the embedded engine or "host:path" for a server) and "Dudorer.ini"
// (section Conexao, keys Usuario and Senha). Without them the program uses
// the embedded database "dados/DUDORER.FDB".
struct TConfigConexao {
    QString banco;
    QString usuario;
    QString senha;

    static TConfigConexao Le(const QString& pasta = QStringLiteral("."));
};
