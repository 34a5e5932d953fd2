#pragma once

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <unordered_map>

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

    // BDE-style transaction members; the dbExpress routines below use them too.
    bool InTransaction() const { return m_emTransacao; }
    void StartTransaction();
    void Commit();
    void Rollback();

    // The Qt connection underneath (for the dataset classes).
    QSqlDatabase Db() const;

    // The statement for this text prepared in the active transaction, so
    // that running it again skips the prepare; null outside a transaction
    // or when too many are kept. They are dropped when the transaction ends:
    // a Firebird statement prepared in one transaction cannot run in another.
    QSqlQuery* ComandoPreparado(const QString& texto);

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
    quint64 m_geracaoEsquema = 0;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_comandos;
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
