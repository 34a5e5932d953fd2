#pragma once

#include <QString>

// Where the databases are and who connects, from the settings files of the
// program's folder (PastaPrograma()):
// - "Dudorer.ini", section Conexao, keys Usuario and Senha: the database
//   user and password; section BDE, key Alias: the fallback database (our
//   stand-in for the "Dudorer" alias), by default "dados/DUDORER.FDB" in the
//   program's folder (a relative Alias is taken from that folder too).
// - "Caminho.Dir", first line: the database of RoDuduriv (a plain path for
//   the embedded engine, "host:path" for a server).
// - "caminho.ini", sections DATABASEESTOQUE (ZeZidivud) and DATABASEPAGAR
//   (ZeZidivudLocal and zeZidivudFinanceiro), keys CAMINHO, USUARIO, SENHA;
//   a missing section copies RoDuduriv's parameters.
struct TParamConexao {
    QString banco;
    QString usuario;
    QString senha;
};

struct TConfigConexao {
    TParamConexao bde;         // RoDuduriv
    TParamConexao alternativa; // the fallback when RoDuduriv fails
    TParamConexao estoque;     // ZeZidivud
    TParamConexao pagar;       // ZeZidivudLocal, zeZidivudFinanceiro
    bool caminhoDirInformado = false;
    // Set when Caminho.Dir holds something that is no database path at all
    // (binary bytes, control characters, a "host" that is no host name):
    // the reason, for the user, instead of an attempt to connect to it.
    QString caminhoDirInvalido;
    bool estoqueInformado = false;
    bool pagarInformado = false;

    // Reads the files of `pasta`; empty: the program's folder.
    static TConfigConexao Le(const QString& pasta = QString());

    // Empty when the first line of Caminho.Dir can name a database: a path,
    // "host:path" or "host/port:path"; otherwise why not.
    static QString FMotivoCaminhoInvalido(const QByteArray& linha);

    // Kept for the creation path: the main database and its credentials.
    QString banco() const { return bde.banco; }
};
