#pragma once

// What the Firebird driver's files share and nobody else uses: the engine
// helpers (status vectors, transaction parameters, date and number
// conversions, the statement descriptors), the connection's data and the
// result class. Included only by the driver's own files.
#include "core/db/DriverFirebird.h"
#include "core/db/LinhasCompactas.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <vector>

namespace fbinterno {


inline QAtomicInt g_esperaTrava{kEsperaTravaPadrao};
inline std::atomic<quint64> g_execucoes{0};
inline std::atomic<quint64> g_transacoes{0};
inline std::atomic<quint64> g_preparos{0};

// A statement that met a row changed by a transaction which then committed
// is run again, up to this many times (the failed run left nothing behind).
inline constexpr int kMaximoReexecucoes = 10;
inline constexpr int kTrechoBlob = 32768;
inline constexpr int kDialeto = SQL_DIALECT_V6;

inline constexpr double kPotencias10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                               1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

inline double Potencia10(int escala)
{
    const int e = escala < 0 ? -escala : escala;
    return e < 19 ? kPotencias10[e] : std::pow(10.0, e);
}

// A fixed-size engine value, read from its buffer without alignment demands.
template <class T>
inline T LeCru(const char* b)
{
    T k;
    std::memcpy(&k, b, sizeof k);
    return k;
}

// An integer column as kept by the compact rows: scaled numerics as reals.
inline void CompactaInteiro(TLinhasCompactas& destino, int coluna, qint64 k, short escala)
{
    if (escala < 0)
        destino.Real(coluna, double(k) / Potencia10(escala));
    else
        destino.Inteiro(coluna, k);
}

inline bool Falhou(const ISC_STATUS* s)
{
    return s[0] == 1 && s[1] > 0;
}

inline QString TextoStatus(const ISC_STATUS* status) { return FTextoStatusFirebird(status, QStringLiteral(" - ")); }

// The engine's text as the database text, our step as the driver text, and
// the SQL code as the native code (what callers look at).
inline QSqlError ErroStatus(const char* etapa, const ISC_STATUS* status, QSqlError::ErrorType tipo)
{
    const ISC_LONG codigo = isc_sqlcode(status);
    return QSqlError(QString::fromLatin1(etapa), TextoStatus(status), tipo,
                     codigo != -1 ? QString::number(codigo) : QString());
}

// "update conflicts with concurrent update" in the status vector.
inline bool ConflitoDeAtualizacao(const ISC_STATUS* s)
{
    const ISC_STATUS* p = s;
    while (*p != isc_arg_end) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_gds && *p == isc_update_conflict)
            return true;
        p += tipo == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

inline QByteArray ParametrosTransacao(int espera)
{
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(isc_tpb_write));
    tpb.append(char(isc_tpb_read_committed));
    tpb.append(char(isc_tpb_rec_version));
    if (espera > 0) {
        tpb.append(char(isc_tpb_wait));
        PAnexaNumeroParametro(tpb, char(isc_tpb_lock_timeout), quint32(espera));
    } else {
        tpb.append(char(isc_tpb_nowait));
    }
    return tpb;
}

// Starts the read-only read-committed transaction that reads outside a
// transaction share while grouped. The engine takes it as committed from
// its start, so it holds back no garbage collection however long it lives,
// and each statement in it sees every commit made before it runs.
inline bool IniciaLeitura(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr)
{
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    g_transacoes.fetch_add(1, std::memory_order_relaxed);
    isc_start_transaction(status, tr, 1, db, int(sizeof tpb), tpb);
    return !Falhou(status);
}

// "attempted update during read-only transaction" in the status vector.
inline bool EscritaEmLeitura(const ISC_STATUS* s)
{
    const ISC_STATUS* p = s;
    while (*p != isc_arg_end) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_gds && *p == isc_read_only_trans)
            return true;
        p += tipo == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

// Starts a read-committed transaction; false with the status filled.
inline bool IniciaTransacao(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, int espera)
{
    const QByteArray tpb = ParametrosTransacao(espera);
    g_transacoes.fetch_add(1, std::memory_order_relaxed);
    isc_start_transaction(status, tr, 1, db, int(tpb.size()), tpb.constData());
    return !Falhou(status);
}

// Day 0 of the engine's dates (17/11/1858) as a Julian day.
inline const qint64 kDiaZero = QDate(1858, 11, 17).toJulianDay();

inline QDate DataDoBanco(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kDiaZero);
}

inline ISC_DATE DataParaBanco(const QDate& d)
{
    return d.isValid() ? ISC_DATE(d.toJulianDay() - kDiaZero) : 0;
}

inline QTime HoraDoBanco(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

inline ISC_TIME HoraParaBanco(const QTime& t)
{
    return t.isValid() ? ISC_TIME(t.msecsSinceStartOfDay()) * 10 : 0;
}

inline QMetaType::Type TipoQt(const XSQLVAR& v)
{
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType::QString;
    case SQL_SHORT:
    case SQL_LONG:
        return v.sqlscale < 0 ? QMetaType::Double : QMetaType::Int;
    case SQL_INT64:
        return v.sqlscale < 0 ? QMetaType::Double : QMetaType::LongLong;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QMetaType::Double;
    case SQL_TIMESTAMP:
        return QMetaType::QDateTime;
    case SQL_TYPE_TIME:
        return QMetaType::QTime;
    case SQL_TYPE_DATE:
        return QMetaType::QDate;
    case SQL_BLOB:
        return QMetaType::QByteArray;
    case SQL_BOOLEAN:
        return QMetaType::Bool;
    case SQL_ARRAY:
        return QMetaType::QVariantList;
    default:
        return QMetaType::UnknownType;
    }
}

// A bound value that stands for SQL NULL: an empty variant, or a null
// string or byte array, or an invalid date or time.
inline bool ValorNulo(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
        return !static_cast<const QDate*>(v.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    default:
        return false;
    }
}

inline qint64 Escalado(const QVariant& v, int escala)
{
    if (escala < 0)
        return qint64(std::llround(v.toDouble() * Potencia10(escala)));
    return v.toLongLong();
}

// The descriptor of a statement's columns or parameters, with the buffers
// the engine reads from or writes to.
class TDescritor
{
public:
    XSQLDA* Da() { return reinterpret_cast<XSQLDA*>(m_da.data()); }
    const XSQLDA* Da() const { return reinterpret_cast<const XSQLDA*>(m_da.data()); }
    int Quantidade() const { return m_da.empty() ? 0 : Da()->sqld; }
    bool Cabe() const { return Da()->sqld <= Da()->sqln; }

    void Reserva(int n)
    {
        n = std::max(n, 1);
        m_da.assign(XSQLDA_LENGTH(n), 0);
        Da()->version = SQLDA_VERSION1;
        Da()->sqln = short(n);
    }

    // Buffers for what the engine described; the described type and size
    // of each item are kept (parameters change them per execution).
    void Aloca()
    {
        XSQLDA* x = Da();
        std::vector<size_t> inicio(size_t(x->sqld));
        size_t total = 0;
        for (int i = 0; i < x->sqld; ++i) {
            const XSQLVAR& v = x->sqlvar[i];
            size_t tamanho = size_t(v.sqllen);
            if ((v.sqltype & ~1) == SQL_VARYING)
                tamanho += sizeof(short);
            tamanho = std::max<size_t>(tamanho, 8);
            total = (total + 7) & ~size_t(7);
            inicio[size_t(i)] = total;
            total += tamanho;
        }
        m_dados.assign(total + 8, 0);
        m_nulos.assign(size_t(x->sqld), 0);
        m_descritos.resize(size_t(x->sqld));
        for (int i = 0; i < x->sqld; ++i) {
            XSQLVAR& v = x->sqlvar[i];
            v.sqldata = m_dados.data() + inicio[size_t(i)];
            v.sqlind = &m_nulos[size_t(i)];
            m_descritos[size_t(i)] = {v.sqltype, v.sqllen, v.sqldata};
        }
    }

    // Back to the described type, size and buffer.
    void Restaura(int i)
    {
        XSQLVAR& v = Da()->sqlvar[i];
        const Descrito& d = m_descritos[size_t(i)];
        v.sqltype = d.tipo;
        v.sqllen = d.tamanho;
        v.sqldata = d.dados;
    }

    void Limpa()
    {
        m_da.clear();
        m_dados.clear();
        m_nulos.clear();
        m_descritos.clear();
    }

private:
    struct Descrito {
        short tipo;
        short tamanho;
        char* dados;
    };
    std::vector<char> m_da;
    std::vector<char> m_dados;
    std::vector<short> m_nulos;
    std::vector<Descrito> m_descritos;
};

} // namespace fbinterno

// Only the driver's own files include this header.
using namespace fbinterno;

struct TDriverFirebird::Dados {
    isc_db_handle db = 0;
    isc_tr_handle trans = 0; // the transaction begun by beginTransaction
    int esperaTrans = 0;
    // Grouped reads: while agrupamentos > 0, selects outside `trans` run in
    // `leitura` (started at the first of them). It ends once the last
    // grouping closed and no cursor is left open in it.
    isc_tr_handle leitura = 0;
    int agrupamentos = 0;
    int cursoresLeitura = 0;
    QList<TResultadoFirebird*> resultados;
    ISC_STATUS_ARRAY status{};

    void EncerraLeituraSeLivre()
    {
        if (!leitura || agrupamentos > 0 || cursoresLeitura > 0)
            return;
        ISC_STATUS_ARRAY st;
        // Nothing was written in it: a failed commit only has to let go.
        if (isc_commit_transaction(st, &leitura))
            isc_rollback_transaction(st, &leitura);
        leitura = 0;
    }
};

// ---------------------------------------------------------------- result

class TResultadoFirebird : public QSqlResult
{
public:
    explicit TResultadoFirebird(const TDriverFirebird* driver)
        : QSqlResult(driver), m_drv(driver->d.get())
    {
        m_drv->resultados.append(this);
    }

    ~TResultadoFirebird() override
    {
        Limpa();
        if (m_drv)
            m_drv->resultados.removeAll(this);
    }

    // The connection is closing: let go of everything on it.
    void Desliga()
    {
        Limpa();
        m_drv = nullptr;
    }

protected:
    QVariant data(int i) override
    {
        const QVector<QVariant>* linha = LinhaAtual();
        if (!linha || i < 0 || i >= linha->size())
            return QVariant();
        return linha->at(i);
    }

    bool isNull(int i) override
    {
        const QVector<QVariant>* linha = LinhaAtual();
        return !linha || i < 0 || i >= linha->size() || linha->at(i).isNull();
    }

    bool reset(const QString& sql) override
    {
        return prepare(sql) && exec();
    }

    bool prepare(const QString& sql) override;
    bool exec() override;
    // A value for a "?" mark goes straight to its place. The base class also
    // spells out a ":n" name for every value bound, which a writer's loop of
    // thousands of rows pays tens of times a row.
    void bindValue(int pos, const QVariant& val, QSql::ParamType type) override
    {
        if (type != QSql::In || pos < 0) {
            QSqlResult::bindValue(pos, val, type);
            return;
        }
        QList<QVariant>& valores = boundValues();
        if (valores.size() <= pos)
            valores.resize(pos + 1);
        valores[pos] = val;
    }
    using QSqlResult::bindValue;

    bool fetch(int i) override
    {
        if (i < 0 || !isActive() || !isSelect())
            return false;
        if (!m_guardaLinhas) {
            if (i < at())
                return false;
            while (at() < i) {
                if (!LeProxima(m_linha))
                    return false;
                setAt(at() < 0 ? 0 : at() + 1);
            }
            return true;
        }
        while (i >= m_linhas.size()) {
            QVector<QVariant> linha;
            if (!LeProxima(linha))
                return false;
            m_linhas.append(std::move(linha));
        }
        setAt(i);
        return true;
    }

    bool fetchNext() override { return fetch(at() < 0 ? 0 : at() + 1); }
    bool fetchPrevious() override { return at() > 0 && fetch(at() - 1); }
    bool fetchFirst() override { return fetch(0); }

    bool fetchLast() override
    {
        if (!isActive() || !isSelect())
            return false;
        if (!m_guardaLinhas) {
            QVector<QVariant> linha;
            int n = at() < 0 ? -1 : at();
            bool achou = n >= 0;
            while (LeProxima(linha)) {
                m_linha = linha;
                ++n;
                achou = true;
            }
            if (!achou)
                return false;
            setAt(n);
            return true;
        }
        fetch(INT_MAX);
        if (m_linhas.isEmpty())
            return false;
        setAt(int(m_linhas.size()) - 1);
        return true;
    }

    int size() override { return -1; }
    int numRowsAffected() override;
    QSqlRecord record() const override { return isActive() && isSelect() ? m_registro : QSqlRecord(); }

    QVariant handle() const override { return QVariant(QMetaType::fromType<isc_stmt_handle>(), &m_stmt); }

    void detachFromResultSet() override
    {
        FechaCursor();
        m_linhas.clear();
    }

private:
    const QVector<QVariant>* LinhaAtual() const
    {
        if (at() < 0)
            return nullptr;
        if (m_guardaLinhas)
            return at() < m_linhas.size() ? &m_linhas[at()] : nullptr;
        return &m_linha;
    }

    // The transaction a statement runs in: the connection's one when it
    // began one; for a read (`leitura`) the grouped reads' one while reads
    // are grouped; else this result's own (started here when needed).
    isc_tr_handle* Transacao(bool leitura)
    {
        if (m_drv->trans) {
            if (m_local)
                EncerraLocal(true);
            return &m_drv->trans;
        }
        if (leitura && m_drv->agrupamentos > 0) {
            if (m_local)
                EncerraLocal(true);
            if (!m_drv->leitura && !IniciaLeitura(m_status, &m_drv->db, &m_drv->leitura)) {
                setLastError(ErroStatus("Could not start transaction", m_status, QSqlError::TransactionError));
                m_drv->leitura = 0;
                return nullptr;
            }
            return &m_drv->leitura;
        }
        if (!m_local) {
            m_esperaLocal = EsperaTrava();
            if (!IniciaTransacao(m_status, &m_drv->db, &m_local, m_esperaLocal)) {
                setLastError(ErroStatus("Could not start transaction", m_status, QSqlError::TransactionError));
                m_local = 0;
                return nullptr;
            }
        }
        return &m_local;
    }

    int EsperaDaTransacao(const isc_tr_handle* tr) const
    {
        if (tr == &m_local)
            return m_esperaLocal;
        return tr == &m_drv->trans ? m_drv->esperaTrans : 0;
    }

    bool NaLeitura(const isc_tr_handle* tr) const { return m_drv && tr == &m_drv->leitura; }

    // A select without blob parameters: it may run in the grouped reads'
    // transaction (a blob parameter is written before the statement runs).
    bool SoLeitura() const
    {
        if (m_tipo != isc_info_sql_stmt_select)
            return false;
        const XSQLDA* x = m_entrada.Da();
        for (int i = 0; x && i < m_entrada.Quantidade(); ++i)
            if ((x->sqlvar[i].sqltype & ~1) == SQL_BLOB)
                return false;
        return true;
    }

    // Commits (or rolls back) this result's own transaction.
    bool EncerraLocal(bool confirma)
    {
        if (!m_local)
            return true;
        ISC_STATUS_ARRAY st;
        if (confirma)
            isc_commit_transaction(st, &m_local);
        else
            isc_rollback_transaction(st, &m_local);
        if (Falhou(st)) {
            if (confirma)
                setLastError(ErroStatus("Unable to commit transaction", st, QSqlError::TransactionError));
            ISC_STATUS_ARRAY outro;
            isc_rollback_transaction(outro, &m_local);
            m_local = 0;
            return false;
        }
        m_local = 0;
        return true;
    }

    void FechaCursor()
    {
        const bool aberto = m_cursorAberto;
        if (aberto && m_stmt) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &m_stmt, DSQL_close);
        }
        m_cursorAberto = false;
        m_linhaProcedimento = false;
        const bool naLeitura = aberto && NaLeitura(m_transCursor);
        m_transCursor = nullptr;
        // A read outside the connection's transaction ends with it.
        if (aberto && m_local && m_drv && !m_drv->trans)
            EncerraLocal(true);
        if (naLeitura) {
            --m_drv->cursoresLeitura;
            m_drv->EncerraLeituraSeLivre();
        }
    }

    void Limpa()
    {
        if (!m_drv) {
            m_stmt = 0;
            m_local = 0;
            return;
        }
        FechaCursor();
        if (m_stmt) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
            m_stmt = 0;
        }
        EncerraLocal(true);
        m_entrada.Limpa();
        m_saida.Limpa();
        m_linhas.clear();
        m_linha.clear();
        m_registro.clear();
        m_tipo = 0;
    }

    // After a failed run: waited for a row another transaction held, and
    // that one committed. The statement undid its own work, so it may run
    // again on the row as it now stands. A time-out is not retried; the
    // engine counts it in whole seconds, so it may come up to one second early.
    bool Reexecuta(int tentativa, const isc_tr_handle* tr, std::chrono::steady_clock::time_point inicio) const
    {
        const int espera = EsperaDaTransacao(tr);
        const auto esperou =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
        return tentativa < kMaximoReexecucoes && espera > 0 && ConflitoDeAtualizacao(m_status)
               && esperou < qint64(espera) * 1000 - 1000;
    }

    bool Vincula(const QList<QVariant>& valores, isc_tr_handle* tr);
    bool LeProxima(QVector<QVariant>& linha);
    // Fetches the next row into the output area; false at the end or on error.
    bool BuscaNoCursor();
    bool Compacta(TLinhasCompactas& destino, isc_tr_handle* tr);

public:
    // Every row still to come, packed; false on an error (in lastError).
    bool LeCompactas(TLinhasCompactas& destino);
    QVector<TLinhasCompactas::Coluna> ColunasCompactas() const;

private:
    bool Decodifica(QVector<QVariant>& linha, isc_tr_handle* tr);
    QVariant LeBlob(ISC_QUAD id, isc_tr_handle* tr);
    bool GravaBlob(ISC_QUAD* id, const QByteArray& dados, isc_tr_handle* tr);
    void MontaRegistro();

    TDriverFirebird::Dados* m_drv;
    ISC_STATUS_ARRAY m_status{};
    isc_stmt_handle m_stmt = 0;
    isc_tr_handle m_local = 0;
    int m_esperaLocal = 0;
    isc_tr_handle* m_transCursor = nullptr;
    TDescritor m_entrada;
    TDescritor m_saida;
    std::vector<QByteArray> m_textos;
    int m_tipo = 0;
    bool m_cursorAberto = false;
    qint64 m_lidas = 0; // rows fetched from the open cursor
    bool m_linhaProcedimento = false; // the output row of EXECUTE PROCEDURE, still to be read
    bool m_guardaLinhas = false;
    QVector<QVariant> m_linha;
    QList<QVector<QVariant>> m_linhas;
    QSqlRecord m_registro;
};
