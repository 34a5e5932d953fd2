#pragma once

#include "core/db/Conexao.h"
#include "core/db/Cursor.h"
#include "core/db/Parametros.h"

#include <QPointer>
#include <QSqlQuery>
#include <memory>
#include <vector>

// A dataset filled by an SQL statement on a connection. With TableName set,
// Post and Delete write the row to that table by its key (at once, or kept
// until ApplyUpdates when CachedUpdates is on).
class TQuery : public TDataSet
{
    Q_OBJECT
public:
    explicit TQuery(QObject* dono = nullptr);

    TStrings& SQL() { return m_sql; }
    TParams& Params() { return m_params; }
    TParam& ParamByName(const QString& nome);
    // Off: the text is sent as it is (":x" is not a parameter), for DDL and PSQL.
    bool ParamCheck = true;

    virtual TConexao* Connection() const { return m_conexao; }
    void SetConnection(TConexao* conexao) { m_conexao = conexao; }
    // True for datasets of the dbExpress layer (their connection is set by AtribuiConexaoDbx).
    virtual bool CamadaDbExpress() const { return true; }

    void ExecSQL();
    int RowsAffected() const { return m_linhasAfetadas; }

    QString TableName;
    QString KeyFields; // "A;B"; read from the table's primary key when empty
    bool CachedUpdates = false;
    // Forward-only reading: rows come one at a time from the server and only
    // the current one is kept (First re-runs the statement; no moving back).
    bool Unidirecional = false;
    void ApplyUpdates();
    void CancelUpdates();
    bool UpdatesPending() const { return !m_pendentes.isEmpty(); }

protected:
    void AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas) override;
    void FechaDados() override;
    bool EhUnidirecional() const override { return Unidirecional; }
    bool BuscaProxima(QVector<QVariant>& linha) override;
    void GravaLinha(bool inclusao, const QVector<QVariant>& original, const QVector<QVariant>& nova) override;
    void ApagaLinha(const QVector<QVariant>& original) override;
    virtual QString TextoSelect() const { return m_sql.Text(); }

protected:
    void ReconstroiParametros();

private:
    struct Pendente {
        enum Tipo { Inclusao, Alteracao, Exclusao } tipo;
        QVector<QVariant> original, nova;
    };
    TConexao* ConexaoAtiva() const;
    void AplicaPendente(const Pendente& p);
    QStringList CamposChave();
    QStringList ColunasDaTabela();

    TStrings m_sql;
    TParams m_params;
    QString m_sqlPosicional;
    QPointer<TConexao> m_conexao;
    int m_linhasAfetadas = 0;
    QList<Pendente> m_pendentes;
    // Open statement of a forward-only read: its own, or the one the
    // connection keeps for the text, held (and its cursor closed when let go).
    std::shared_ptr<QSqlQuery> m_cursorVivo;
    // The statement of the last read with parameters, kept prepared so that
    // reopening the dataset with other values skips the prepare.
    std::unique_ptr<QSqlQuery> m_preparado;
    QString m_textoPreparado;
    QPointer<TConexao> m_conexaoPreparada;
    quint64 m_geracaoPreparada = 0;
    QSqlQuery& ExecutaPreparado(TConexao* c, const QString& texto);
    std::vector<bool> m_colunasChar;          // result columns of type CHAR
    QVariant LeValor(const QSqlQuery& q, int i) const;
    QStringList m_colunasTabela;
    QStringList m_chave;
};

// A query of the dbExpress layer (SQL query / client dataset).
class TSQLQuery : public TQuery
{
    Q_OBJECT
public:
    explicit TSQLQuery(QObject* dono = nullptr) : TQuery(dono) {}
};

// A query of the BDE layer: bound to a database by its name.
class TQueryBde : public TQuery
{
    Q_OBJECT
public:
    explicit TQueryBde(QObject* dono = nullptr) : TQuery(dono) {}
    QString DatabaseName;
    TConexao* Connection() const override;
    bool CamadaDbExpress() const override { return false; }
};

// A whole table opened by name (SELECT * FROM table), editable by key.
class TTable : public TQuery
{
    Q_OBJECT
public:
    explicit TTable(QObject* dono = nullptr) : TQuery(dono) {}
    // Optional filter, with :params bound through ParamByName, and order ("A, B").
    void SetWhere(const QString& condicao);
    void SetOrderBy(const QString& ordem);
protected:
    QString TextoSelect() const override;
private:
    QString m_where;
    QString m_orderBy;
};
