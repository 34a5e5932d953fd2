#include "core/db/DriverFirebird.h"
#include "core/db/LinhasCompactas.h"

#include "core/Excecoes.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <climits>
#include <cstring>
#include <ibase.h>
#include <mutex>
#include <vector>

namespace {

QAtomicInt g_esperaTrava{kEsperaTravaPadrao};
std::atomic<quint64> g_execucoes{0};
std::atomic<quint64> g_transacoes{0};
std::atomic<quint64> g_preparos{0};

// A statement that met a row changed by a transaction which then committed
// is run again, up to this many times (the failed run left nothing behind).
constexpr int kMaximoReexecucoes = 10;
constexpr int kTrechoBlob = 32768;
constexpr int kDialeto = SQL_DIALECT_V6;

const double kPotencias10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                               1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

double Potencia10(int escala)
{
    const int e = escala < 0 ? -escala : escala;
    return e < 19 ? kPotencias10[e] : std::pow(10.0, e);
}

// A fixed-size engine value, read from its buffer without alignment demands.
template <class T>
T LeCru(const char* b)
{
    T k;
    std::memcpy(&k, b, sizeof k);
    return k;
}

// An integer column as kept by the compact rows: scaled numerics as reals.
void CompactaInteiro(TLinhasCompactas& destino, int coluna, qint64 k, short escala)
{
    if (escala < 0)
        destino.Real(coluna, double(k) / Potencia10(escala));
    else
        destino.Inteiro(coluna, k);
}

bool Falhou(const ISC_STATUS* s)
{
    return s[0] == 1 && s[1] > 0;
}

QString TextoStatus(const ISC_STATUS* status) { return FTextoStatusFirebird(status, QStringLiteral(" - ")); }

// The engine's text as the database text, our step as the driver text, and
// the SQL code as the native code (what callers look at).
QSqlError ErroStatus(const char* etapa, const ISC_STATUS* status, QSqlError::ErrorType tipo)
{
    const ISC_LONG codigo = isc_sqlcode(status);
    return QSqlError(QString::fromLatin1(etapa), TextoStatus(status), tipo,
                     codigo != -1 ? QString::number(codigo) : QString());
}

// "update conflicts with concurrent update" in the status vector.
bool ConflitoDeAtualizacao(const ISC_STATUS* s)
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

QByteArray ParametrosTransacao(int espera)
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
bool IniciaLeitura(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr)
{
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    g_transacoes.fetch_add(1, std::memory_order_relaxed);
    isc_start_transaction(status, tr, 1, db, int(sizeof tpb), tpb);
    return !Falhou(status);
}

// "attempted update during read-only transaction" in the status vector.
bool EscritaEmLeitura(const ISC_STATUS* s)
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
bool IniciaTransacao(ISC_STATUS* status, isc_db_handle* db, isc_tr_handle* tr, int espera)
{
    const QByteArray tpb = ParametrosTransacao(espera);
    g_transacoes.fetch_add(1, std::memory_order_relaxed);
    isc_start_transaction(status, tr, 1, db, int(tpb.size()), tpb.constData());
    return !Falhou(status);
}

// Day 0 of the engine's dates (17/11/1858) as a Julian day.
const qint64 kDiaZero = QDate(1858, 11, 17).toJulianDay();

QDate DataDoBanco(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kDiaZero);
}

ISC_DATE DataParaBanco(const QDate& d)
{
    return d.isValid() ? ISC_DATE(d.toJulianDay() - kDiaZero) : 0;
}

QTime HoraDoBanco(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

ISC_TIME HoraParaBanco(const QTime& t)
{
    return t.isValid() ? ISC_TIME(t.msecsSinceStartOfDay()) * 10 : 0;
}

QMetaType::Type TipoQt(const XSQLVAR& v)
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
bool ValorNulo(const QVariant& v)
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

qint64 Escalado(const QVariant& v, int escala)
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

} // namespace

QString FTextoStatusFirebird(const ISC_STATUS* status, const QString& separador)
{
    QString texto;
    char linha[512];
    const ISC_STATUS* p = status;
    while (fb_interpret(linha, sizeof linha, &p)) {
        if (!texto.isEmpty())
            texto += separador;
        texto += QString::fromUtf8(linha);
    }
    return texto;
}

QByteArray FDpbUsuario(const QString& usuario, const QString& senha)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto adiciona = [&dpb](char item, const QByteArray& valor) {
        dpb.append(item);
        dpb.append(char(valor.size()));
        dpb.append(valor);
    };
    adiciona(char(isc_dpb_user_name), (usuario.isEmpty() ? QStringLiteral("SYSDBA") : usuario).toUtf8());
    adiciona(char(isc_dpb_password), senha.toUtf8());
    return dpb;
}

void PAnexaNumeroParametro(QByteArray& parametros, char item, quint32 valor)
{
    parametros.append(item);
    parametros.append(char(4));
    for (int i = 0; i < 4; ++i)
        parametros.append(char((valor >> (8 * i)) & 0xFF));
}

void DefineGravacaoForcada(const QString& arquivo, const QString& usuario, const QString& senha, bool ligada)
{
    // An attachment that asks for the flag changes it for good.
    QByteArray dpb = FDpbUsuario(usuario, senha);
    dpb.append(char(isc_dpb_force_write));
    dpb.append(char(1));
    dpb.append(char(ligada ? 1 : 0));
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    const QByteArray caminho = arquivo.toUtf8();
    if (isc_attach_database(status, 0, caminho.constData(), &db, short(dpb.size()), dpb.constData()))
        throw Exception(QStringLiteral("Não foi possível ajustar a gravação do banco de dados %1:\n\n%2")
                            .arg(arquivo, FTextoStatusFirebird(status, QStringLiteral("\n"))));
    isc_detach_database(status, &db);
}


int DefineEsperaTrava(int segundos)
{
    return g_esperaTrava.fetchAndStoreRelaxed(std::max(segundos, 0));
}

int EsperaTrava()
{
    return g_esperaTrava.loadRelaxed();
}

TContagemFirebird FContagemFirebird()
{
    return {g_execucoes.load(std::memory_order_relaxed), g_transacoes.load(std::memory_order_relaxed),
            g_preparos.load(std::memory_order_relaxed)};
}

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

bool TResultadoFirebird::prepare(const QString& sql)
{
    Limpa();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    if (!m_drv || !m_drv->db)
        return false;
    // Preparing writes nothing, whatever the statement.
    isc_tr_handle* tr = Transacao(true);
    if (!tr)
        return false;
    auto falha = [this](const char* etapa) {
        setLastError(ErroStatus(etapa, m_status, QSqlError::StatementError));
        if (m_stmt) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
            m_stmt = 0;
        }
        m_entrada.Limpa();
        m_saida.Limpa();
        if (!m_drv->trans)
            EncerraLocal(false);
        return false;
    };
    isc_dsql_allocate_statement(m_status, &m_drv->db, &m_stmt);
    if (Falhou(m_status))
        return falha("Could not allocate statement");
    const QByteArray texto = sql.toUtf8();
    m_saida.Reserva(32);
    g_preparos.fetch_add(1, std::memory_order_relaxed);
    isc_dsql_prepare(m_status, tr, &m_stmt, 0, texto.constData(), kDialeto, m_saida.Da());
    if (Falhou(m_status))
        return falha("Could not prepare statement");
    if (!m_saida.Cabe()) {
        m_saida.Reserva(m_saida.Da()->sqld);
        isc_dsql_describe(m_status, &m_stmt, kDialeto, m_saida.Da());
        if (Falhou(m_status))
            return falha("Could not describe statement");
    }
    m_saida.Aloca();
    m_entrada.Reserva(16);
    isc_dsql_describe_bind(m_status, &m_stmt, kDialeto, m_entrada.Da());
    if (Falhou(m_status))
        return falha("Could not describe input statement");
    if (!m_entrada.Cabe()) {
        m_entrada.Reserva(m_entrada.Da()->sqld);
        isc_dsql_describe_bind(m_status, &m_stmt, kDialeto, m_entrada.Da());
        if (Falhou(m_status))
            return falha("Could not describe input statement");
    }
    m_entrada.Aloca();
    m_textos.assign(size_t(m_entrada.Quantidade()), QByteArray());

    char item = isc_info_sql_stmt_type;
    char info[16] = {};
    isc_dsql_sql_info(m_status, &m_stmt, 1, &item, sizeof info, info);
    if (Falhou(m_status))
        return falha("Could not get query info");
    const short n = short(isc_vax_integer(info + 1, 2));
    m_tipo = int(isc_vax_integer(info + 3, n));
    setSelect(m_tipo == isc_info_sql_stmt_select || m_tipo == isc_info_sql_stmt_select_for_upd
              || m_tipo == isc_info_sql_stmt_exec_procedure);
    MontaRegistro();
    return true;
}

void TResultadoFirebird::MontaRegistro()
{
    m_registro.clear();
    const XSQLDA* x = m_saida.Da();
    for (int i = 0; i < x->sqld; ++i) {
        const XSQLVAR& v = x->sqlvar[i];
        QSqlField f(QString::fromUtf8(v.aliasname, v.aliasname_length).simplified(), QMetaType(TipoQt(v)),
                    QString::fromUtf8(v.relname, v.relname_length));
        f.setLength(v.sqllen);
        f.setPrecision(v.sqlscale < 0 ? -v.sqlscale : 0);
        f.setRequiredStatus((v.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
        f.setSqlType(v.sqltype);
        m_registro.append(f);
    }
}

bool TResultadoFirebird::exec()
{
    if (!m_stmt || !m_drv || !m_drv->db)
        return false;
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    FechaCursor();
    m_linhas.clear();
    m_guardaLinhas = !isForwardOnly();

    const QList<QVariant>& valores = boundValues();
    if (valores.size() > m_entrada.Quantidade()) {
        setLastError(QSqlError(QStringLiteral("Unable to execute query"),
                               QStringLiteral("Parameter count mismatch: expected %1, got %2")
                                   .arg(m_entrada.Quantidade())
                                   .arg(valores.size()),
                               QSqlError::StatementError));
        return false;
    }
    isc_tr_handle* tr = Transacao(SoLeitura());
    if (!tr)
        return false;
    const bool procedimento = m_tipo == isc_info_sql_stmt_exec_procedure;
    XSQLDA* saida = procedimento && m_saida.Quantidade() > 0 ? m_saida.Da() : nullptr;
    for (int tentativa = 0;; ++tentativa) {
        if (!Vincula(valores, tr)) {
            if (tr == &m_local)
                EncerraLocal(false);
            return false;
        }
        const auto inicio = std::chrono::steady_clock::now();
        g_execucoes.fetch_add(1, std::memory_order_relaxed);
        if (procedimento)
            isc_dsql_execute2(m_status, tr, &m_stmt, kDialeto, m_entrada.Da(), saida);
        else
            isc_dsql_execute(m_status, tr, &m_stmt, kDialeto, m_entrada.Da());
        if (!Falhou(m_status))
            break;
        if (Reexecuta(tentativa, tr, inicio))
            continue;
        // A select that writes (through a procedure) runs again in a
        // transaction of its own.
        if (NaLeitura(tr) && EscritaEmLeitura(m_status)) {
            tr = Transacao(false);
            if (!tr)
                return false;
            continue;
        }
        setLastError(ErroStatus("Unable to execute query", m_status, QSqlError::UnknownError));
        if (tr == &m_local)
            EncerraLocal(false);
        return false;
    }

    if (procedimento) {
        // The output row came with the execution: read it (blobs too) while
        // the transaction lives.
        if (saida) {
            if (!Decodifica(m_linha, tr)) {
                if (tr == &m_local)
                    EncerraLocal(false);
                return false;
            }
            m_linhaProcedimento = true;
        }
        if (tr == &m_local && !EncerraLocal(true))
            return false;
    } else if (isSelect()) {
        m_cursorAberto = true;
        m_transCursor = tr;
        m_lidas = 0;
        if (NaLeitura(tr))
            ++m_drv->cursoresLeitura;
    } else if (tr == &m_local && !EncerraLocal(true)) {
        return false;
    }
    setActive(true);
    return true;
}

bool TResultadoFirebird::Vincula(const QList<QVariant>& valores, isc_tr_handle* tr)
{
    XSQLDA* x = m_entrada.Da();
    for (int i = 0; i < m_entrada.Quantidade(); ++i) {
        m_entrada.Restaura(i);
        XSQLVAR& v = x->sqlvar[i];
        const QVariant* valor = i < valores.size() ? &valores[i] : nullptr;
        if (!valor || ValorNulo(*valor)) {
            v.sqltype |= 1;
            *v.sqlind = -1;
            continue;
        }
        *v.sqlind = 0;
        char* b = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_TEXT:
        case SQL_VARYING: {
            // Sent as it is, whatever the size: the engine judges the length
            // against the column's and reports a string right truncation.
            const QByteArray utf8 = valor->toString().toUtf8();
            if (utf8.size() > 32765) {
                setLastError(QSqlError(QStringLiteral("Unable to execute query"),
                                       QStringLiteral("string right truncation - parameter %1 has %2 bytes")
                                           .arg(i + 1)
                                           .arg(utf8.size()),
                                       QSqlError::StatementError));
                return false;
            }
            QByteArray& t = m_textos[size_t(i)];
            t.resize(utf8.size() + qsizetype(sizeof(short)));
            const short n = short(utf8.size());
            std::memcpy(t.data(), &n, sizeof n);
            std::memcpy(t.data() + sizeof n, utf8.constData(), size_t(utf8.size()));
            v.sqltype = short(SQL_VARYING | (v.sqltype & 1));
            v.sqllen = std::max<short>(n, 1);
            v.sqldata = t.data();
            break;
        }
        case SQL_SHORT: {
            const short n = short(Escalado(*valor, v.sqlscale));
            std::memcpy(b, &n, sizeof n);
            break;
        }
        case SQL_LONG: {
            const ISC_LONG n = ISC_LONG(Escalado(*valor, v.sqlscale));
            std::memcpy(b, &n, sizeof n);
            break;
        }
        case SQL_INT64: {
            const ISC_INT64 n = Escalado(*valor, v.sqlscale);
            std::memcpy(b, &n, sizeof n);
            break;
        }
        case SQL_FLOAT: {
            const float f = float(valor->toDouble());
            std::memcpy(b, &f, sizeof f);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            const double f = valor->toDouble();
            std::memcpy(b, &f, sizeof f);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = valor->toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = DataParaBanco(dt.date());
            ts.timestamp_time = HoraParaBanco(dt.time());
            std::memcpy(b, &ts, sizeof ts);
            break;
        }
        case SQL_TYPE_DATE: {
            const ISC_DATE d = DataParaBanco(valor->toDate());
            std::memcpy(b, &d, sizeof d);
            break;
        }
        case SQL_TYPE_TIME: {
            const ISC_TIME t = HoraParaBanco(valor->toTime());
            std::memcpy(b, &t, sizeof t);
            break;
        }
        case SQL_BLOB:
            if (!GravaBlob(reinterpret_cast<ISC_QUAD*>(b), valor->toByteArray(), tr))
                return false;
            break;
        case SQL_BOOLEAN:
            *b = valor->toBool() ? 1 : 0;
            break;
        case SQL_NULL:
            break;
        default:
            // A type we do not write (arrays): sent as NULL.
            v.sqltype |= 1;
            *v.sqlind = -1;
            break;
        }
    }
    return true;
}

bool TResultadoFirebird::GravaBlob(ISC_QUAD* id, const QByteArray& dados, isc_tr_handle* tr)
{
    isc_blob_handle blob = 0;
    isc_create_blob2(m_status, &m_drv->db, tr, &blob, id, 0, nullptr);
    if (Falhou(m_status)) {
        setLastError(ErroStatus("Unable to create BLOB", m_status, QSqlError::StatementError));
        return false;
    }
    for (qsizetype feito = 0; feito < dados.size();) {
        const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(dados.size() - feito, kTrechoBlob));
        isc_put_segment(m_status, &blob, n, dados.constData() + feito);
        if (Falhou(m_status)) {
            setLastError(ErroStatus("Unable to write BLOB", m_status, QSqlError::StatementError));
            ISC_STATUS_ARRAY st;
            isc_cancel_blob(st, &blob);
            return false;
        }
        feito += n;
    }
    isc_close_blob(m_status, &blob);
    if (Falhou(m_status)) {
        setLastError(ErroStatus("Unable to write BLOB", m_status, QSqlError::StatementError));
        return false;
    }
    return true;
}

QVariant TResultadoFirebird::LeBlob(ISC_QUAD id, isc_tr_handle* tr)
{
    isc_blob_handle blob = 0;
    isc_open_blob2(m_status, &m_drv->db, tr, &blob, &id, 0, nullptr);
    if (Falhou(m_status)) {
        setLastError(ErroStatus("Unable to open BLOB", m_status, QSqlError::StatementError));
        return QVariant();
    }
    QByteArray dados;
    // Size known beforehand: one allocation.
    char item = isc_info_blob_total_length;
    char info[32] = {};
    if (isc_blob_info(m_status, &blob, 1, &item, sizeof info, info) == 0 && info[0] == item) {
        const short n = short(isc_vax_integer(info + 1, 2));
        const ISC_LONG total = isc_vax_integer(info + 3, n);
        if (total > 0)
            dados.reserve(total);
    }
    qsizetype lido = 0;
    for (;;) {
        if (dados.size() < lido + kTrechoBlob)
            dados.resize(lido + kTrechoBlob);
        unsigned short n = 0;
        const ISC_STATUS r = isc_get_segment(m_status, &blob, &n, kTrechoBlob - 1, dados.data() + lido);
        if (r == 0 || m_status[1] == isc_segment) {
            lido += n;
            continue;
        }
        if (m_status[1] == isc_segstr_eof)
            break;
        setLastError(ErroStatus("Unable to read BLOB", m_status, QSqlError::StatementError));
        ISC_STATUS_ARRAY st;
        isc_close_blob(st, &blob);
        return QVariant();
    }
    dados.resize(lido);
    isc_close_blob(m_status, &blob);
    return dados;
}

bool TResultadoFirebird::Decodifica(QVector<QVariant>& linha, isc_tr_handle* tr)
{
    const XSQLDA* x = m_saida.Da();
    const int n = x->sqld;
    linha.resize(n);
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = x->sqlvar[i];
        if ((v.sqltype & 1) && *v.sqlind < 0) {
            linha[i] = QVariant(QMetaType(TipoQt(v)));
            continue;
        }
        const char* b = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            short tamanho;
            std::memcpy(&tamanho, b, sizeof tamanho);
            linha[i] = QString::fromUtf8(b + sizeof tamanho, tamanho);
            break;
        }
        case SQL_TEXT: {
            // CHAR comes padded to its size in bytes (four a character in
            // UTF8): the value keeps its declared number of characters.
            QString s = QString::fromUtf8(b, v.sqllen);
            const int conjunto = v.sqlsubtype & 0xFF;
            const int porCaractere = conjunto == 4 ? 4 : conjunto == 3 ? 3 : 1;
            const qsizetype caracteres = v.sqllen / porCaractere;
            qsizetype fim = s.size();
            while (fim > caracteres && s.at(fim - 1) == QLatin1Char(' '))
                --fim;
            if (fim != s.size())
                s.truncate(fim);
            linha[i] = std::move(s);
            break;
        }
        case SQL_SHORT: {
            short k;
            std::memcpy(&k, b, sizeof k);
            linha[i] = v.sqlscale < 0 ? QVariant(double(k) / Potencia10(v.sqlscale)) : QVariant(int(k));
            break;
        }
        case SQL_LONG: {
            ISC_LONG k;
            std::memcpy(&k, b, sizeof k);
            linha[i] = v.sqlscale < 0 ? QVariant(double(k) / Potencia10(v.sqlscale)) : QVariant(int(k));
            break;
        }
        case SQL_INT64: {
            ISC_INT64 k;
            std::memcpy(&k, b, sizeof k);
            linha[i] = v.sqlscale < 0 ? QVariant(double(k) / Potencia10(v.sqlscale)) : QVariant(qint64(k));
            break;
        }
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, b, sizeof f);
            linha[i] = double(f);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double f;
            std::memcpy(&f, b, sizeof f);
            linha[i] = f;
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, b, sizeof ts);
            linha[i] = QDateTime(DataDoBanco(ts.timestamp_date), HoraDoBanco(ts.timestamp_time));
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, b, sizeof d);
            linha[i] = DataDoBanco(d);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t;
            std::memcpy(&t, b, sizeof t);
            linha[i] = HoraDoBanco(t);
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, b, sizeof id);
            QVariant blob = LeBlob(id, tr);
            if (!blob.isValid())
                return false;
            linha[i] = std::move(blob);
            break;
        }
        case SQL_BOOLEAN:
            linha[i] = bool(*b != 0);
            break;
        default:
            linha[i] = QVariant();
            break;
        }
    }
    return true;
}

bool TResultadoFirebird::LeProxima(QVector<QVariant>& linha)
{
    if (m_linhaProcedimento) {
        m_linhaProcedimento = false;
        if (&linha != &m_linha)
            linha = m_linha;
        return true;
    }
    if (!BuscaNoCursor())
        return false;
    if (!Decodifica(linha, m_transCursor)) {
        FechaCursor();
        return false;
    }
    return true;
}

bool TResultadoFirebird::LeCompactas(TLinhasCompactas& destino)
{
    const XSQLDA* x = m_saida.Da();
    const int n = x->sqld;
    if (destino.Colunas() != n) {
        setLastError(QSqlError(QStringLiteral("Unable to fetch rows"), QStringLiteral("column count mismatch"),
                               QSqlError::StatementError));
        return false;
    }
    if (m_linhaProcedimento) {
        m_linhaProcedimento = false;
        destino.IniciaLinha();
        for (int i = 0; i < n; ++i)
            if (!m_linha.at(i).isNull())
                destino.Variante(i, m_linha.at(i));
    }
    while (BuscaNoCursor()) {
        destino.IniciaLinha();
        if (!Compacta(destino, m_transCursor)) {
            FechaCursor();
            return false;
        }
    }
    setAt(QSql::AfterLastRow);
    return !lastError().isValid();
}

QVector<TLinhasCompactas::Coluna> TResultadoFirebird::ColunasCompactas() const
{
    using T = TLinhasCompactas::Tipo;
    QVector<TLinhasCompactas::Coluna> colunas;
    const XSQLDA* x = m_saida.Da();
    for (int i = 0; x && i < x->sqld; ++i) {
        const XSQLVAR& v = x->sqlvar[i];
        T tipo = T::Variante;
        switch (v.sqltype & ~1) {
        case SQL_VARYING:
        case SQL_TEXT:
            tipo = T::Texto;
            break;
        case SQL_SHORT:
        case SQL_LONG:
            tipo = v.sqlscale < 0 ? T::Real : T::Inteiro;
            break;
        case SQL_INT64:
            tipo = v.sqlscale < 0 ? T::Real : T::Inteiro64;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            tipo = T::Real;
            break;
        case SQL_TIMESTAMP:
            tipo = T::DataHora;
            break;
        case SQL_TYPE_DATE:
            tipo = T::Data;
            break;
        case SQL_TYPE_TIME:
            tipo = T::Hora;
            break;
        case SQL_BOOLEAN:
            tipo = T::Logico;
            break;
        default:
            break;
        }
        colunas.append({tipo, QMetaType(TipoQt(v)), tipo == T::Texto ? int(v.sqllen) : 0});
    }
    return colunas;
}

bool TResultadoFirebird::Compacta(TLinhasCompactas& destino, isc_tr_handle* tr)
{
    // The same values as Decodifica gives, except that CHAR loses all its
    // trailing blanks (the dataset drops them anyway).
    const XSQLDA* x = m_saida.Da();
    const int n = x->sqld;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = x->sqlvar[i];
        if ((v.sqltype & 1) && *v.sqlind < 0)
            continue;
        const char* b = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            short tamanho;
            std::memcpy(&tamanho, b, sizeof tamanho);
            destino.Texto(i, b + sizeof tamanho, tamanho);
            break;
        }
        case SQL_TEXT: {
            qsizetype fim = v.sqllen;
            while (fim > 0 && b[fim - 1] == ' ')
                --fim;
            destino.Texto(i, b, fim);
            break;
        }
        case SQL_SHORT:
            CompactaInteiro(destino, i, LeCru<short>(b), v.sqlscale);
            break;
        case SQL_LONG:
            CompactaInteiro(destino, i, LeCru<ISC_LONG>(b), v.sqlscale);
            break;
        case SQL_INT64:
            CompactaInteiro(destino, i, LeCru<ISC_INT64>(b), v.sqlscale);
            break;
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, b, sizeof f);
            destino.Real(i, double(f));
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double f;
            std::memcpy(&f, b, sizeof f);
            destino.Real(i, f);
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, b, sizeof ts);
            destino.DataHora(i, qint64(ts.timestamp_date) + kDiaZero, int(ts.timestamp_time / 10));
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, b, sizeof d);
            destino.Data(i, qint64(d) + kDiaZero);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t;
            std::memcpy(&t, b, sizeof t);
            destino.Hora(i, int(t / 10));
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, b, sizeof id);
            QVariant blob = LeBlob(id, tr);
            if (!blob.isValid())
                return false;
            destino.Variante(i, std::move(blob));
            break;
        }
        case SQL_BOOLEAN:
            destino.Logico(i, *b != 0);
            break;
        default:
            destino.Variante(i, QVariant());
            break;
        }
    }
    return true;
}

bool TResultadoFirebird::BuscaNoCursor()
{
    if (!m_cursorAberto)
        return false;
    for (int tentativa = 0;; ++tentativa) {
        // Only a failure on the first row is retried: the clock is read for
        // that row alone.
        const auto inicio = m_lidas == 0 ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
        const ISC_STATUS r = isc_dsql_fetch(m_status, &m_stmt, kDialeto, m_saida.Da());
        if (r == 100) {
            FechaCursor();
            return false;
        }
        if (!Falhou(m_status))
            break;
        // A selectable procedure that writes as it is read, met in the
        // grouped reads' transaction: before its first row nothing was
        // written, so it runs again in a transaction of its own.
        if (m_lidas == 0 && NaLeitura(m_transCursor) && EscritaEmLeitura(m_status)) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &m_stmt, DSQL_close);
            --m_drv->cursoresLeitura;
            m_transCursor = nullptr;
            m_drv->EncerraLeituraSeLivre();
            isc_tr_handle* tr = Transacao(false);
            if (tr && Vincula(boundValues(), tr)) {
                g_execucoes.fetch_add(1, std::memory_order_relaxed);
                isc_dsql_execute(m_status, tr, &m_stmt, kDialeto, m_entrada.Da());
                m_transCursor = tr;
                if (!Falhou(m_status))
                    continue;
                setLastError(ErroStatus("Unable to execute query", m_status, QSqlError::UnknownError));
            }
            m_cursorAberto = false;
            if (m_local)
                EncerraLocal(false);
            FechaCursor();
            return false;
        }
        // A selectable procedure writes as it is read: a conflict before the
        // first row is handled as on execution (the failed fetch undid its work).
        if (m_lidas == 0 && Reexecuta(tentativa, m_transCursor, inicio)) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &m_stmt, DSQL_close);
            if (Vincula(boundValues(), m_transCursor)) {
                isc_dsql_execute(m_status, m_transCursor, &m_stmt, kDialeto, m_entrada.Da());
                if (!Falhou(m_status))
                    continue;
                setLastError(ErroStatus("Unable to execute query", m_status, QSqlError::UnknownError));
            }
            m_cursorAberto = false;
        } else {
            setLastError(ErroStatus("Could not fetch next item", m_status, QSqlError::StatementError));
        }
        if (m_transCursor == &m_local)
            EncerraLocal(false);
        FechaCursor();
        return false;
    }
    ++m_lidas;
    return true;
}

int TResultadoFirebird::numRowsAffected()
{
    if (!m_stmt)
        return -1;
    char contador;
    bool soma = false;
    switch (m_tipo) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        contador = isc_info_req_select_count;
        break;
    case isc_info_sql_stmt_update:
        contador = isc_info_req_update_count;
        break;
    case isc_info_sql_stmt_delete:
        contador = isc_info_req_delete_count;
        break;
    case isc_info_sql_stmt_insert:
        contador = isc_info_req_insert_count;
        break;
    case isc_info_sql_stmt_exec_procedure:
        contador = 0;
        soma = true;
        break;
    default:
        return -1;
    }
    char item = isc_info_sql_records;
    char info[64] = {};
    ISC_STATUS_ARRAY st;
    isc_dsql_sql_info(st, &m_stmt, 1, &item, sizeof info, info);
    if (Falhou(st) || info[0] != isc_info_sql_records)
        return -1;
    int resultado = -1;
    for (const char* p = info + 3; p < info + sizeof info && *p != isc_info_end;) {
        const char tipo = *p++;
        const short tamanho = short(isc_vax_integer(p, 2));
        p += 2;
        const int valor = int(isc_vax_integer(p, tamanho));
        p += tamanho;
        if (soma) {
            if (tipo == isc_info_req_insert_count || tipo == isc_info_req_update_count
                || tipo == isc_info_req_delete_count)
                resultado = std::max(resultado, 0) + valor;
        } else if (tipo == contador) {
            return valor;
        }
    }
    return resultado;
}

// ---------------------------------------------------------------- driver

namespace {

// Every date and time read becomes a local QDateTime, and Qt asks the C
// library for the local zone on each one (tzset). Without TZ the library
// then looks the zone file up on disk every time, a file-system call per
// value; with TZ naming that same file it compares two strings. Set once,
// before the first database is opened (no engine thread reads the
// environment yet).
void FixaArquivoDoFuso()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        if (!qEnvironmentVariableIsSet("TZ"))
            qputenv("TZ", ":/etc/localtime");
    });
}

} // namespace

TDriverFirebird::TDriverFirebird(QObject* dono)
    : QSqlDriver(dono), d(std::make_unique<Dados>())
{
    FixaArquivoDoFuso();
}

TDriverFirebird::~TDriverFirebird()
{
    close();
    for (TResultadoFirebird* r : std::as_const(d->resultados))
        r->Desliga();
}

bool TDriverFirebird::hasFeature(DriverFeature f) const
{
    switch (f) {
    case Transactions:
    case PreparedQueries:
    case PositionalPlaceholders:
    case Unicode:
    case BLOB:
    case LowPrecisionNumbers:
        return true;
    default:
        return false;
    }
}

bool TDriverFirebird::open(const QString& banco, const QString& usuario, const QString& senha, const QString& host,
                           int porta, const QString& opcoes)
{
    if (isOpen())
        close();
    QByteArray papel;
    int tempoConexao = 0;
    for (const QString& opcao : opcoes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = opcao.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString nome = opcao.left(igual).trimmed();
        if (nome.compare(QLatin1String("ISC_DPB_SQL_ROLE_NAME"), Qt::CaseInsensitive) == 0)
            papel = opcao.mid(igual + 1).trimmed().toUtf8().left(255);
        else if (nome.compare(QLatin1String("ISC_DPB_CONNECT_TIMEOUT"), Qt::CaseInsensitive) == 0)
            tempoConexao = opcao.mid(igual + 1).trimmed().toInt();
    }
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto item = [&dpb](char codigo, const QByteArray& valor) {
        dpb.append(codigo);
        dpb.append(char(valor.size()));
        dpb.append(valor);
    };
    item(char(isc_dpb_user_name), usuario.toUtf8().left(255));
    item(char(isc_dpb_password), senha.toUtf8().left(255));
    // Text always travels in UTF8 and statements are dialect 3.
    item(char(isc_dpb_lc_ctype), QByteArrayLiteral("UTF8"));
    dpb.append(char(isc_dpb_sql_dialect));
    dpb.append(char(1));
    dpb.append(char(kDialeto));
    if (!papel.isEmpty())
        item(char(isc_dpb_sql_role_name), papel);
    if (tempoConexao > 0) {
        // Seconds a server connection may take before it gives up.
        PAnexaNumeroParametro(dpb, char(isc_dpb_connect_timeout), quint32(tempoConexao));
    }

    // "host:path" and "host/port:path" reach the server; a plain path opens
    // the file with the embedded engine.
    QString caminho;
    if (!host.isEmpty())
        caminho = host + (porta != -1 ? QStringLiteral("/%1").arg(porta) : QString()) + QLatin1Char(':');
    caminho += banco;
    const QByteArray local = caminho.toLocal8Bit();
    d->db = 0;
    isc_attach_database(d->status, 0, local.constData(), &d->db, short(dpb.size()), dpb.constData());
    if (Falhou(d->status)) {
        setLastError(ErroStatus("Error opening database", d->status, QSqlError::ConnectionError));
        d->db = 0;
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void TDriverFirebird::close()
{
    if (!isOpen())
        return;
    const QList<TResultadoFirebird*> resultados = d->resultados;
    d->resultados.clear();
    for (TResultadoFirebird* r : resultados)
        r->Desliga();
    if (d->trans) {
        isc_rollback_transaction(d->status, &d->trans);
        d->trans = 0;
    }
    if (d->leitura) {
        isc_rollback_transaction(d->status, &d->leitura);
        d->leitura = 0;
    }
    d->cursoresLeitura = 0;
    isc_detach_database(d->status, &d->db);
    d->db = 0;
    setOpen(false);
    setOpenError(false);
}

QSqlResult* TDriverFirebird::createResult() const
{
    return new TResultadoFirebird(this);
}

void TDriverFirebird::AgrupaLeituras()
{
    ++d->agrupamentos;
}

void TDriverFirebird::DesagrupaLeituras()
{
    if (d->agrupamentos > 0 && --d->agrupamentos == 0)
        d->EncerraLeituraSeLivre();
}

bool TDriverFirebird::beginTransaction()
{
    if (!isOpen() || isOpenError() || d->trans)
        return false;
    d->esperaTrans = EsperaTrava();
    if (!IniciaTransacao(d->status, &d->db, &d->trans, d->esperaTrans)) {
        setLastError(ErroStatus("Could not start transaction", d->status, QSqlError::TransactionError));
        d->trans = 0;
        return false;
    }
    return true;
}

bool TDriverFirebird::commitTransaction()
{
    if (!isOpen() || isOpenError() || !d->trans)
        return false;
    isc_commit_transaction(d->status, &d->trans);
    if (Falhou(d->status)) {
        setLastError(ErroStatus("Unable to commit transaction", d->status, QSqlError::TransactionError));
        return false;
    }
    d->trans = 0;
    return true;
}

bool TDriverFirebird::prepareTransaction()
{
    if (!isOpen() || isOpenError() || !d->trans)
        return false;
    isc_prepare_transaction(d->status, &d->trans);
    if (Falhou(d->status)) {
        setLastError(ErroStatus("Unable to prepare transaction", d->status, QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool TDriverFirebird::rollbackTransaction()
{
    if (!isOpen() || isOpenError() || !d->trans)
        return false;
    isc_rollback_transaction(d->status, &d->trans);
    const bool falhou = Falhou(d->status);
    if (falhou)
        setLastError(ErroStatus("Unable to rollback transaction", d->status, QSqlError::TransactionError));
    d->trans = 0;
    return !falhou;
}

QStringList TDriverFirebird::tables(QSql::TableType tipo) const
{
    QStringList nomes;
    if (!isOpen())
        return nomes;
    QStringList condicoes;
    if (!(tipo & QSql::SystemTables))
        condicoes << QStringLiteral("coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    if (!(tipo & QSql::Views))
        condicoes << QStringLiteral("RDB$VIEW_BLR is null");
    if (!(tipo & QSql::Tables))
        condicoes << QStringLiteral("(RDB$VIEW_BLR is not null or coalesce(RDB$SYSTEM_FLAG, 0) <> 0)");
    QString sql = QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    if (q.exec(sql))
        while (q.next())
            nomes << q.value(0).toString();
    return nomes;
}

QSqlRecord TDriverFirebird::record(const QString& tabela) const
{
    QSqlRecord registro;
    if (!isOpen())
        return registro;
    QString nome = tabela;
    if (isIdentifierEscaped(nome, TableName))
        nome = stripDelimiters(nome, TableName);
    else
        nome = nome.toUpper();
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    // The columns as a statement gives them, with their types.
    if (!q.exec(QStringLiteral("select * from %1 where 1 = 0").arg(escapeIdentifier(nome, TableName))))
        return registro;
    registro = q.record();
    for (int i = 0; i < registro.count(); ++i) {
        QSqlField f = registro.field(i);
        f.setTableName(tabela);
        registro.replace(i, f);
    }
    return registro;
}

QString TDriverFirebird::formatValue(const QSqlField& campo, bool aparaTexto) const
{
    const QVariant v = campo.value();
    switch (campo.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? QLatin1Char('\'') + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char('\'')
                            : QStringLiteral("NULL");
    }
    case QMetaType::QDate: {
        const QDate dt = v.toDate();
        return dt.isValid() ? QLatin1Char('\'') + dt.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
                            : QStringLiteral("NULL");
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        return t.isValid() ? QLatin1Char('\'') + t.toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\'')
                           : QStringLiteral("NULL");
    }
    default:
        return QSqlDriver::formatValue(campo, aparaTexto);
    }
}

QString TDriverFirebird::escapeIdentifier(const QString& identificador, IdentifierType) const
{
    if (identificador.isEmpty() || identificador.startsWith(QLatin1Char('"')))
        return identificador;
    QString r = identificador;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    r.replace(QLatin1Char('.'), QLatin1String("\".\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QVariant TDriverFirebird::handle() const
{
    return QVariant(QMetaType::fromType<isc_db_handle>(), &d->db);
}

std::optional<TLinhasCompactas> FLeLinhasCompactas(QSqlQuery& q)
{
    auto* r = dynamic_cast<TResultadoFirebird*>(const_cast<QSqlResult*>(q.result()));
    if (!r || !q.isActive() || !q.isSelect())
        return std::nullopt;
    TLinhasCompactas linhas(r->ColunasCompactas());
    r->LeCompactas(linhas);
    return linhas;
}

void RegistraDriverFirebird()
{
    static std::once_flag registrado;
    std::call_once(registrado, [] {
        QSqlDatabase::registerSqlDriver(QString::fromLatin1(kDriverFirebird), new QSqlDriverCreator<TDriverFirebird>);
    });
}
