#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "core/db/Conexao.h"

#include <QSqlQuery>

class TConexao;
class TDataSet;

enum class TFieldType { Unknown, String, Integer, LargeInt, Float, Date, Time, DateTime, Memo, Blob, Boolean };

// Converts a value to the text a user reads: floats with a decimal comma,
// dates as dd/mm/yyyy (and the time only when it is not midnight).
QString FValorParaTexto(const QVariant& valor);

// One column of a dataset. Reads and writes the current row.
class TField
{
public:
    const QString& FieldName() const { return m_nome; }
    TFieldType DataType() const { return m_tipo; }
    int Size() const { return m_tamanho; }
    int Index() const { return m_indice; }

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    double AsFloat() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;
    bool AsBoolean() const;

    void SetValue(const QVariant& valor);
    void SetAsString(const QString& valor);
    void SetAsFloat(double valor);
    void SetAsInteger(int valor);
    void SetAsDateTime(const QDateTime& valor);
    void SetAsDate(const QDate& valor);
    void Clear();

private:
    friend class TDataSet;
    TDataSet* m_ds = nullptr;
    int m_indice = 0;
    QString m_nome;
    TFieldType m_tipo = TFieldType::Unknown;
    int m_tamanho = 0;
};

// A parameter of a statement or stored procedure.
class TParam
{
public:
    enum class Direcao { Entrada, Saida };

    explicit TParam(const QString& nome = QString(), Direcao direcao = Direcao::Entrada);

    const QString& Name() const { return m_nome; }
    Direcao ParamType() const { return m_direcao; }
    void SetParamType(Direcao d) { m_direcao = d; }

    QVariant Value() const { return m_valor; }
    bool IsNull() const { return m_valor.isNull(); }
    QString AsString() const { return FValorParaTexto(m_valor); }
    double AsFloat() const;
    int AsInteger() const;
    QDateTime AsDateTime() const;

    void SetValue(const QVariant& valor) { m_valor = valor; }
    void SetAsString(const QString& valor) { m_valor = valor; }
    void SetAsFloat(double valor) { m_valor = valor; }
    void SetAsInteger(int valor) { m_valor = valor; }
    void SetAsLargeInt(qint64 valor) { m_valor = valor; }
    void SetAsDate(const QDate& valor) { m_valor = QDateTime(valor, QTime(0, 0)); }
    void SetAsDateTime(const QDateTime& valor) { m_valor = valor; }
    void Clear() { m_valor = QVariant(); }

private:
    QString m_nome;
    Direcao m_direcao;
    QVariant m_valor;
};

// Ordered parameter list. A name used twice in a statement gives two
// entries; ParamByName finds the first.
class TParams
{
public:
    int Count() const { return int(m_itens.size()); }
    TParam& Items(int i) { return *m_itens.at(size_t(i)); }
    TParam* FindParam(const QString& nome);
    TParam& ParamByName(const QString& nome);
    void Add(std::unique_ptr<TParam> p) { m_itens.push_back(std::move(p)); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TParam>> m_itens;
};

// Statement text as a list of lines (set whole or line by line).
class TStrings
{
public:
    void Add(const QString& linha);
    void Clear();
    void SetText(const QString& texto);
    QString Text() const { return m_linhas.join(QLatin1Char('\n')); }
    int Count() const { return int(m_linhas.size()); }
    const QStringList& Linhas() const { return m_linhas; }
    std::function<void()> AoMudar;

private:
    QStringList m_linhas;
};

// Rows kept in memory with a cursor, Delphi style: Eof/Bof flags, the
// browse/edit/insert states and Locate. Subclasses fill the rows (from a
// statement, or in memory) and decide where a posted row goes.
class TDataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };

    explicit TDataSet(QObject* dono = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return m_estado != State::Inactive; }
    State GetState() const { return m_estado; }

    int FieldCount() const { return int(m_campos.size()); }
    TField& Fields(int i);
    TField& FieldByName(const QString& nome);
    TField* FindField(const QString& nome);
    QStringList FieldNames() const;

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_linhas.isEmpty(); }
    int RecordCount() const;
    // Zero-based position of the cursor; -1 when empty.
    int RecNo() const { return m_cursor; }
    void SetRecNo(int linha);
    // Moves to the first row whose fields (separated by ";") equal the values.
    bool Locate(const QString& campos, const QVariantList& valores, int opcoes = 0);
    bool Locate(const QString& campo, const QVariant& valor, int opcoes = 0);

    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();

    // Value of a field on any row (for the grid model).
    QVariant Valor(int linha, int coluna) const;

    // Hooks the screens set.
    std::function<void(TDataSet&)> OnNewRecord;
    std::function<void(TDataSet&)> BeforePost;
    std::function<void(TDataSet&)> AfterPost;
    std::function<void(TDataSet&)> BeforeDelete;
    std::function<void(TDataSet&)> AfterScroll;

Q_SIGNALS:
    void DadosMudaram();        // opened, closed, reordered: everything may have changed
    void LinhaMudou(int linha); // one row's values changed
    void CursorMudou(int linha);

protected:
    struct DefCampo {
        QString nome;
        TFieldType tipo;
        int tamanho;
    };
    // Fill the field list and rows (Open) or release resources (Close).
    virtual void AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas) = 0;
    virtual void FechaDados() {}
    // Forward-only datasets keep just the current row: they fetch the next
    // one here (false at the end) and refuse moving back.
    virtual bool EhUnidirecional() const { return false; }
    virtual bool BuscaProxima(QVector<QVariant>& linha) { return false; }
    void VerificaBidirecional() const;
    // Apply a posted or deleted row to the store behind the dataset.
    virtual void GravaLinha(bool inclusao, const QVector<QVariant>& original, const QVector<QVariant>& nova);
    virtual void ApagaLinha(const QVector<QVariant>& original);

    void DefineCampos(const QVector<DefCampo>& campos);
    QList<QVector<QVariant>>& Linhas() { return m_linhas; }
    void VerificaAtivo() const;
    void FazScroll();

private:
    friend class TField;
    QVariant LerCampo(int indice) const;
    void GravarCampo(int indice, const QVariant& valor);
    void ModoNavegacao();

    State m_estado = State::Inactive;
    std::vector<std::unique_ptr<TField>> m_campos;
    QList<QVector<QVariant>> m_linhas;
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    QVector<QVariant> m_original; // row before Edit; empty for Insert
    bool m_linhaNova = false;
};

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
    std::unique_ptr<QSqlQuery> m_cursorVivo; // open statement of a forward-only read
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

// In-memory table with the same interface (report staging, client datasets).
class TMemTable : public TDataSet
{
    Q_OBJECT
public:
    explicit TMemTable(QObject* dono = nullptr) : TDataSet(dono) {}
    void AddField(const QString& nome, TFieldType tipo, int tamanho = 0);
    void ClearFields();
    void EmptyTable();
    // Sorts the rows by the fields (";"-separated), keeping equal rows in order.
    void SortOn(const QString& campos, bool descendente = false);
    // Copies structure and rows from another dataset.
    void CopyFrom(TDataSet& origem);

protected:
    void AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas) override;
    void FechaDados() override;

private:
    QVector<DefCampo> m_defs;
    QList<QVector<QVariant>> m_guardadas;
    bool m_temGuardadas = false;
};

// Converts a named-parameter statement to positional form: every ":name"
// outside quotes and comments becomes "?" and its name is listed in order.
QString FConverteParametros(const QString& sql, QStringList& nomes);
