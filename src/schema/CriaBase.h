#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TSQLConnection;

struct TOpcoesCriacao {
    QString arquivo;       // plain path (embedded) or "host:path" (server)
    QString senhaAdmin;    // password of the ADMIN user
    QString usuarioBanco = QStringLiteral("SYSDBA");
    QString senhaBanco;    // needed for a server only
    QString nomeEmpresa = QStringLiteral("EMPRESA");
    QString nomeFilial = QStringLiteral("MATRIZ");
    QString estadoFilial = QStringLiteral("SP");
};

// Runs the update steps headless on a new database; answers the error rows
// it logged (empty when all went well). Set by the updater at start-up.
using TAtualizadorHeadless = std::function<QStringList(TSQLConnection* conexao)>;
void RegistraAtualizadorHeadless(TAtualizadorHeadless atualizador);

// Creates a dialect-3 database, loads the base layout, runs the update steps
// and writes the first rows a station needs (branch "01", the ADMIN user,
// the parameter rows, the printer defaults of RLPADRAO). Refuses an existing file without touching it; on
// any failure removes what it made. A local database is built under
// ArquivoTemporarioCriacao() and renamed to its path only when complete;
// work files of earlier creations whose process is gone are removed. The
// build runs with synchronous writes off; they are on in the result.
// Raises Exception with the reason.
void CriaBaseDados(const TOpcoesCriacao& opcoes);
// The work file of a local creation: hidden, beside the target, named after
// the creating process.
QString ArquivoTemporarioCriacao(const QString& arquivo);

// Creates the empty database file only (16 KB pages, dialect 3, UTF8), with
// synchronous writes off.
void CriaArquivoBanco(const QString& arquivo, const QString& usuario, const QString& senha);
// Drops a database (used to clean up a failed creation).
void ApagaArquivoBanco(const QString& arquivo, const QString& usuario, const QString& senha);
