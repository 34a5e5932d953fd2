#pragma once

#include "core/db/DataSet.h"

#include <memory>

class QObject;
class TConexao;

// One query over either database layer. Created with a connection object:
// a dbExpress connection gives an internal SQL query on it, a BDE database an
// internal BDE query on the same database name. The creator frees it.
class TQueryBdeDbExpress
{
public:
    explicit TQueryBdeDbExpress(QObject* conexao);
    ~TQueryBdeDbExpress();
    TQueryBdeDbExpress(const TQueryBdeDbExpress&) = delete;
    TQueryBdeDbExpress& operator=(const TQueryBdeDbExpress&) = delete;

    TStrings& SQL();
    TParam& ParamByName(const QString& nome);
    TParams& Params();
    // Closes, then opens: always re-reads.
    void Open();
    // Closes, then executes without a result set.
    void ExecSQL();
    void Close();

    bool IsEmpty() const;
    bool Eof() const;
    void First();
    void Next();
    TField& FieldByName(const QString& nome);
    int RowsAffected() const;

    TConexao* Connection() const;
    TQuery* DataSet() const { return m_query.get(); }

private:
    std::unique_ptr<TQuery> m_query;
};

// The same for a stored procedure.
class TStoredProcBdeDbExpress
{
public:
    explicit TStoredProcBdeDbExpress(QObject* conexao);
    ~TStoredProcBdeDbExpress();
    TStoredProcBdeDbExpress(const TStoredProcBdeDbExpress&) = delete;
    TStoredProcBdeDbExpress& operator=(const TStoredProcBdeDbExpress&) = delete;

    void SetStoredProcName(const QString& nome);
    QString StoredProcName() const { return m_nome; }
    // Hands a parameter over: on the BDE layer it is kept among the
    // procedure's parameters; on dbExpress it is freed, since the
    // parameters come from the server.
    void AdicionaParametro(TParam* parametro);
    void ExecProc();
    TParam& ParamByName(const QString& nome);
    TParams& Params() { return m_params; }
    TConexao* Connection() const { return m_conexao; }

private:
    void CarregaParametrosDoServidor();

    TConexao* m_conexao = nullptr;
    bool m_dbExpress = false;
    QString m_nome;
    TParams m_params;
};
