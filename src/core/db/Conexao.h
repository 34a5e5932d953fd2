#pragma once

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

// Prepare, bind and execute: the one path every statement takes.
#include "core/db/Comando.h"

// A connection to the Firebird database. Each object is its own named Qt
// connection, so each has its own transaction. The database is given as a
// plain file path (embedded engine, in process) or as "host:path" /
// "host/port:path" (a Firebird server).
class TConexao : public QObject
{
public:
    ~TConexao() override;

    // Component name ("RoDuduriv", "ZeZidivud", ...), compared without case.
    QString Nome() const { return objectName(); }

    void Configura(const QString& banco, const QString& usuario, const QString& senha);
    QString Banco() const { return m_banco; }
    QString Usuario() const { return m_usuario; }
    QString Senha() const { return m_senha; }
    // Seconds a server connection may take to open (0: the client's default).
    int TempoConexao = 0;
    // True when the database names a server ("host:path").
    bool Servidor() const;

    void Open();
    void Close();
    bool Connected() const;
    // What the datasets and statements do before they run: opens a closed
    // connection, but never under a block of work whose transaction was lost
    // with the connection (closed half-way): its next statements would
    // commit on their own. Raises EDatabaseError then.
    void AbreSeFechada();

    // BDE-style transaction members; the dbExpress routines below use them too.
    bool InTransaction() const { return m_emTransacao; }
    void StartTransaction();
    void Commit();
    void Rollback();
    // Writes that span this connection and another database: each is
    // prepared first (the first phase of a two-phase commit; the transaction
    // then takes no more statements), and only when every one was prepared
    // are they committed. A prepared transaction may still be rolled back.
    void PreparaCommit();

    // How the transaction running now ends, told to whoever started it (a
    // TTransacao): *fim becomes kFimConfirmada or kFimDesfeita (rolled back,
    // or lost with the connection) when it ends, whoever ends it.
    static constexpr int kFimConfirmada = 1;
    static constexpr int kFimDesfeita = 2;
    void AvisaFimTransacao(int* fim) { m_avisoFim = fim; }
    // A TTransacao that started a transaction holds the connection's scope
    // until it ends.
    void EntraEscopoTransacao();
    void SaiEscopoTransacao();

    // The Qt connection underneath (for the dataset classes).
    QSqlDatabase Db() const;

    // The statement kept prepared for this text while the connection's
    // transaction lasts, prepared at its first use in the transaction, so
    // that running it again (a writer's statement for each item of a
    // document) skips the prepare. Null outside a transaction, when
    // kMaximoComandos texts are already kept, or while another caller still
    // holds the statement's open cursor (a forward-only read keeps the
    // pointer it got until it closes; a caller that only runs the statement
    // and reads its rows at once lets the pointer go). The connection lets
    // every kept statement go when the transaction is committed or rolled
    // back and when it closes (one still held lives until its holder lets it
    // go); after a statement sent as plain text (DDL) the next use prepares
    // the text again.
    std::shared_ptr<QSqlQuery> ComandoPreparado(const QString& texto);
    static constexpr size_t kMaximoComandos = 128;

    // Counts the statements sent as plain text (DDL and PSQL blocks): a
    // statement a dataset keeps prepared from before one is prepared again,
    // so that it sees the tables as they are now.
    quint64 GeracaoEsquema() const { return m_geracaoEsquema; }
    void MudouEsquema() { ++m_geracaoEsquema; }

protected:
    TConexao(const QString& nome, QObject* dono);

private:
    void LiberaComandos();

    QString m_nomeQt;
    QString m_banco;
    QString m_usuario;
    QString m_senha;
    bool m_emTransacao = false;
    void FimTransacao(int como);

    int* m_avisoFim = nullptr;
    int m_escoposTransacao = 0;
    bool m_transacaoPerdida = false;
    quint64 m_geracaoEsquema = 0;
    std::unordered_map<QString, std::shared_ptr<QSqlQuery>> m_comandos;
    // Schema generation the kept statements were prepared in; those of an
    // older one wait in m_antigos (a caller may still read one) until the
    // transaction ends.
    quint64 m_geracaoComandos = 0;
    std::vector<std::shared_ptr<QSqlQuery>> m_antigos;
};

// The BDE-layer database (RoDuduriv). Its DatabaseName is its own name;
// the path lives in the parameter "SERVER NAME".
class TDatabase : public TConexao
{
public:
    explicit TDatabase(const QString& nome, QObject* dono = nullptr);
    QString DatabaseName() const { return Nome(); }
    QString Param(const QString& nome) const;
};

// A dbExpress-layer connection (ZeZidivud, ZeZidivudLocal, zeZidivudFinanceiro).
// Its parameters are "DataBase", "User_Name" and "Password".
class TSQLConnection : public TConexao
{
public:
    explicit TSQLConnection(const QString& nome, QObject* dono = nullptr);
    QString Param(const QString& nome) const;
};

// Finds a live connection by component name, without regard to case.
TConexao* FLocalizaConexao(const QString& nome);

// Transaction routines of the dbExpress layer: start one unless active,
// commit or roll back the active one if there is one. Driver errors pass through.
void IniciaTransacaoDbx(TConexao* conexao);
void ConfirmaTransacaoDbx(TConexao* conexao);
void CancelaTransacaoDbx(TConexao* conexao);
