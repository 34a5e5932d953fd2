#pragma once

#include <QSqlDriver>
#include <QSqlResult>
#include <ibase.h>
#include <memory>

// Our own Qt SQL driver over the Firebird client library. It does what the
// program asked of Qt's QIBASE driver (embedded file or "host:path" /
// "host/port:path", UTF8, dialect 3, positional parameters, every type of
// the schema, the engine's error texts) and runs every transaction read
// committed (record version) with a lock wait: a writer that meets a row
// another connection changed and has not committed waits for it, and goes on
// once that one commits.

// Name the driver is registered under (QSqlDatabase::addDatabase).
inline constexpr char kDriverFirebird[] = "DUDFB";

// How long a writer waits for a row locked by another transaction before it
// gives up with the engine's conflict error (seconds). Saves run on the
// screen's thread: a row held longer than this by another terminal is
// reported to the user rather than waited for with a frozen screen; the
// holders of the day (another terminal's save) let go well within it.
inline constexpr int kEsperaTravaPadrao = 2;

// Registers the driver with Qt SQL; repeated calls do nothing.
void RegistraDriverFirebird();

// The engine's messages of a status vector, one after another.
QString FTextoStatusFirebird(const ISC_STATUS* status, const QString& separador);

// The start of the parameters for attaching to or creating a database file:
// the user (SYSDBA when none is given) and the password.
QByteArray FDpbUsuario(const QString& usuario, const QString& senha);
// Appends a parameter item holding a 4-byte number, as the engine's
// parameter buffers take it (least significant byte first).
void PAnexaNumeroParametro(QByteArray& parametros, char item, quint32 valor);

// Switches the synchronous writes of a database on or off (kept in its
// header, as "gfix -write" does). Raises Exception with the engine's text.
void DefineGravacaoForcada(const QString& arquivo, const QString& usuario, const QString& senha, bool ligada);

// Wait for locked rows in transactions started from now on, in every
// connection (seconds; 0 gives up at once). Answers the previous value.
int DefineEsperaTrava(int segundos);
int EsperaTrava();

// Statements executed, transactions started and statements prepared by
// every connection of the process so far (what the benchmarks report per
// unit of work, and what tests count to see a statement prepared once).
struct TContagemFirebird {
    quint64 Execucoes = 0;
    quint64 Transacoes = 0;
    quint64 Preparos = 0;
};
TContagemFirebird FContagemFirebird();

class TResultadoFirebird;

class TDriverFirebird : public QSqlDriver
{
public:
    explicit TDriverFirebird(QObject* dono = nullptr);
    ~TDriverFirebird() override;

    bool hasFeature(DriverFeature f) const override;
    bool open(const QString& banco, const QString& usuario, const QString& senha, const QString& host, int porta,
              const QString& opcoes) override;
    void close() override;
    QSqlResult* createResult() const override;

    // Reads grouped: from the first call until the matching last
    // DesagrupaLeituras, the selects run outside the connection's
    // transaction share one read-only read-committed transaction instead of
    // each starting and committing its own. Writes keep their own. A cursor
    // still open when the grouping ends keeps that transaction until it closes.
    void AgrupaLeituras();
    void DesagrupaLeituras();

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    // The first phase of a commit that spans two databases: the transaction
    // is made durable and takes no more statements; commitTransaction or
    // rollbackTransaction ends it.
    bool prepareTransaction();

    QStringList tables(QSql::TableType tipo) const override;
    QSqlRecord record(const QString& tabela) const override;
    QString formatValue(const QSqlField& campo, bool aparaTexto = false) const override;
    QString escapeIdentifier(const QString& identificador, IdentifierType tipo) const override;
    QVariant handle() const override;

private:
    friend class TResultadoFirebird;
    struct Dados;
    std::unique_ptr<Dados> d;
};
