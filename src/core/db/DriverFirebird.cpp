/*
 * Implements a Qt SQL driver directly over the Firebird client API, together with helpers that
 * build database parameter buffers, turn a status vector into text, switch forced writes and keep
 * process-wide lock-wait and statement counters. open() packs user, password, UTF8, dialect and
 * the role and timeout options into the buffer and attaches. The private Dados holds the
 * attachment, the write transaction, a shared read transaction with its open-cursor count and
 * nesting depth, and the list of live results. close() and the destructor disconnect those results
 * with Desliga. close() rolls back whatever is still open before detaching. beginTransaction
 * samples the lock wait current at that moment.
 */
#include "core/db/DriverFirebird.h"
#include "core/db/FirebirdInterno.h"

#include "core/Excecoes.h"

#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <mutex>

QString FTextoStatusFirebird(const ISC_STATUS* status, const QString& separador)
{
    QString texto;
    char linha[512];
    const ISC_STATUS* p = status;
    // fb_interpret advances p through the vector and writes one message per call into linha,
    // returning zero at the end. Each message is cut to the 512-byte buffer. Two messages with
    // separador "\n" give "first\nsecond".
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
    // The buffer is a version byte followed by items, each made of a code, one length byte and the
    // value bytes.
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

// The layout is the item, a length of 4, then the bytes lowest first; valor 30 gives item, 4,
// 0x1E, 0, 0, 0.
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
    // The flag item has a length of 1 and holds 1 for on, 0 for off.
    dpb.append(char(isc_dpb_force_write));
    dpb.append(char(1));
    dpb.append(char(ligada ? 1 : 0));
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    const QByteArray caminho = arquivo.toUtf8();
    // On failure the engine's messages, one per line, go into the exception. On success the
    // attachment has done its work and is detached at once.
    if (isc_attach_database(status, 0, caminho.constData(), &db, short(dpb.size()), dpb.constData()))
        throw Exception(QStringLiteral("Não foi possível ajustar a gravação do banco de dados %1:\n\n%2")
                            .arg(arquivo, FTextoStatusFirebird(status, QStringLiteral("\n"))));
    isc_detach_database(status, &db);
}


int DefineEsperaTrava(int segundos)
{
    // Negative seconds become 0. The atomic exchange hands back the old value even when several
    // threads call it at once.
    return g_esperaTrava.fetchAndStoreRelaxed(std::max(segundos, 0));
}

int EsperaTrava()
{
    return g_esperaTrava.loadRelaxed();
}

TContagemFirebird FContagemFirebird()
{
    // The three counters are read one by one, so a snapshot taken while other threads run may mix
    // counts from slightly different moments.
    return {g_execucoes.load(std::memory_order_relaxed), g_transacoes.load(std::memory_order_relaxed),
            g_preparos.load(std::memory_order_relaxed)};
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
    // Only the first driver constructed reaches this, and a TZ already present is left as it is.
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
    // When the driver is open, close() empties d->resultados. When it never was, close() returns
    // early, and this loop disconnects any results still registered.
    close();
    for (TResultadoFirebird* r : std::as_const(d->resultados))
        r->Desliga();
}

bool TDriverFirebird::hasFeature(DriverFeature f) const
{
    // Only these features are reported as present; for the others, such as named placeholders or
    // query size, Qt's defaults apply.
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
    // Reopening first closes, which disconnects results and rolls back open transactions.
    if (isOpen())
        close();
    QByteArray papel;
    int tempoConexao = 0;
    // Options are "NAME=value" pairs separated by ';'. Pairs without '=' and unknown names are
    // skipped. "ISC_DPB_SQL_ROLE_NAME=ADMIN;ISC_DPB_CONNECT_TIMEOUT=10" sets the role and 10
    // seconds. A timeout that is not a number reads as 0 and adds no item.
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
    // Values are cut to 255 bytes because each item's length is a single byte.
    item(char(isc_dpb_user_name), usuario.toUtf8().left(255));
    item(char(isc_dpb_password), senha.toUtf8().left(255));
    // Text always travels in UTF8 and statements are dialect 3.
    item(char(isc_dpb_lc_ctype), QByteArrayLiteral("UTF8"));
    // The dialect item is written by hand with a length of 1, so kDialeto must fit in one byte.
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
    // The path goes out in the local 8-bit encoding, unlike the buffer's strings, which are UTF-8.
    const QByteArray local = caminho.toLocal8Bit();
    // The attach call expects a zero handle on entry.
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
    // The list is copied and emptied before the results are disconnected, so changes to
    // d->resultados made during Desliga do not affect the loop.
    const QList<TResultadoFirebird*> resultados = d->resultados;
    d->resultados.clear();
    for (TResultadoFirebird* r : resultados)
        r->Desliga();
    // Both transactions are rolled back, never committed, so closing discards uncommitted work.
    if (d->trans) {
        isc_rollback_transaction(d->status, &d->trans);
        d->trans = 0;
    }
    if (d->leitura) {
        isc_rollback_transaction(d->status, &d->leitura);
        d->leitura = 0;
    }
    // The cursor count is reset because the shared read transaction it tracked is gone.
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
    // The guard keeps unmatched calls from driving the depth below zero. Only the call that brings
    // it back to 0 calls EncerraLeituraSeLivre.
    if (d->agrupamentos > 0 && --d->agrupamentos == 0)
        d->EncerraLeituraSeLivre();
}

bool TDriverFirebird::beginTransaction()
{
    // One write transaction at a time: a second begin returns false without setting an error.
    if (!isOpen() || isOpenError() || d->trans)
        return false;
    // The wait is read when the transaction begins, so DefineEsperaTrava only affects transactions
    // started after it.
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
    // On failure d->trans is kept, leaving the transaction open so it can still be rolled back.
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
    // The handle is kept on success because a prepared transaction must still be committed or
    // rolled back.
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
    // The handle is cleared even when the rollback fails, so a new transaction can begin.
    d->trans = 0;
    return !falhou;
}

QStringList TDriverFirebird::tables(QSql::TableType tipo) const
{
    QStringList nomes;
    if (!isOpen())
        return nomes;
    QStringList condicoes;
    // Each kind missing from tipo adds an exclusion. QSql::Tables alone keeps user relations that
    // are not views, and AllTables adds no where clause. A tipo naming no kind combines all three
    // and returns nothing.
    if (!(tipo & QSql::SystemTables))
        condicoes << QStringLiteral("coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    if (!(tipo & QSql::Views))
        condicoes << QStringLiteral("RDB$VIEW_BLR is null");
    if (!(tipo & QSql::Tables))
        condicoes << QStringLiteral("(RDB$VIEW_BLR is not null or coalesce(RDB$SYSTEM_FLAG, 0) <> 0)");
    QString sql = QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    // The query runs on this driver's own result. A failed exec gives an empty list and reports no
    // error.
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
    // Quoted names are used as given, case included; unquoted ones are upper-cased as the engine
    // stores them.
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
        // Each field is tagged with tabela as the caller passed it, quotes or case included.
        f.setTableName(tabela);
        registro.replace(i, f);
    }
    return registro;
}

QString TDriverFirebird::formatValue(const QSqlField& campo, bool aparaTexto) const
{
    const QVariant v = campo.value();
    switch (campo.metaType().id()) {
    // A null or invalid value becomes the NULL literal. A valid one is quoted with milliseconds.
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
    // Empty or already-quoted names come back unchanged. Otherwise inner quotes are doubled and
    // each dot splits the name into quoted parts: sch.tab gives "sch"."tab", and a"b gives "a""b".
    if (identificador.isEmpty() || identificador.startsWith(QLatin1Char('"')))
        return identificador;
    QString r = identificador;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    r.replace(QLatin1Char('.'), QLatin1String("\".\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QVariant TDriverFirebird::handle() const
{
    // The variant holds the attachment handle, typed as isc_db_handle.
    return QVariant(QMetaType::fromType<isc_db_handle>(), &d->db);
}

std::optional<TLinhasCompactas> FLeLinhasCompactas(QSqlQuery& q)
{
    auto* r = dynamic_cast<TResultadoFirebird*>(const_cast<QSqlResult*>(q.result()));
    // Any other driver, an inactive query or a non-select gives nullopt.
    if (!r || !q.isActive() || !q.isSelect())
        return std::nullopt;
    // The column layout is taken from the result before LeCompactas fills in the rows.
    TLinhasCompactas linhas(r->ColunasCompactas());
    r->LeCompactas(linhas);
    return linhas;
}

void RegistraDriverFirebird()
{
    static std::once_flag registrado;
    // call_once registers the driver only once; Qt owns the creator from then on.
    std::call_once(registrado, [] {
        QSqlDatabase::registerSqlDriver(QString::fromLatin1(kDriverFirebird), new QSqlDriverCreator<TDriverFirebird>);
    });
}
