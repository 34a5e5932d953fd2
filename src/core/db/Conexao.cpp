/*
 * TConexao gives each named component its own Qt SQL connection on the Firebird driver and tracks
 * its transaction state. It also keeps prepared statements for the life of a transaction. A
 * process-wide list, guarded by a mutex, lets FLocalizaConexao find live connections. A TTransacao
 * registers an int through AvisaFimTransacao and a scope count; Close marks the transaction lost
 * while a scope is held, so that AbreSeFechada refuses to reopen until the outermost scope leaves.
 * The dbExpress helpers only start, commit or roll back when the current state calls for it.
 */
#include "core/db/Conexao.h"

#include "core/Excecoes.h"
#include "core/db/DriverFirebird.h"

#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>


namespace {

QMutex g_mutexConexoes;
QList<TConexao*> g_conexoes;
// Makes Qt connection names unique. For example, two components named "ZeZidivud" become
// "ZeZidivud#0" and "ZeZidivud#1".
QAtomicInt g_seqConexao;

} // namespace

TConexao::TConexao(const QString& nome, QObject* dono)
    : QObject(dono)
{
    setObjectName(nome);
    m_nomeQt = QStringLiteral("%1#%2").arg(nome).arg(g_seqConexao.fetchAndAddRelaxed(1));
    // The driver must be registered before addDatabase names it.
    RegistraDriverFirebird();
    QSqlDatabase::addDatabase(QString::fromLatin1(kDriverFirebird), m_nomeQt);
    QMutexLocker trava(&g_mutexConexoes);
    g_conexoes.append(this);
}

TConexao::~TConexao()
{
    LiberaComandos();
    {
        QMutexLocker trava(&g_mutexConexoes);
        g_conexoes.removeAll(this);
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_nomeQt, false);
        if (db.isOpen()) {
            if (m_emTransacao)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_nomeQt);
}

void TConexao::Configura(const QString& banco, const QString& usuario, const QString& senha)
{
    if (Connected())
        Close();
    m_banco = banco;
    // An empty user defaults to SYSDBA.
    m_usuario = usuario.isEmpty() ? QStringLiteral("SYSDBA") : usuario;
    m_senha = senha;
}

bool TConexao::Servidor() const
{
    // "host:path" or "host/port:path"; a plain path (absolute or relative)
    // opens the file with the embedded engine.
    const int dois = m_banco.indexOf(QLatin1Char(':'));
    // With no colon, or a colon first, the database is a local file. For example,
    // "srv/3050:/d/x.fdb" has host "srv/3050" and is a server, while "./a:b" has host "./a" and is
    // local.
    if (dois <= 0)
        return false;
    const QString host = m_banco.left(dois);
    return !host.startsWith(QLatin1Char('/')) && !host.startsWith(QLatin1Char('.'));
}

void TConexao::Open()
{
    if (Connected())
        return;
    if (m_banco.isEmpty())
        throw Exception(QStringLiteral("Banco de dados não informado para a conexão %1.").arg(Nome()));
    QSqlDatabase db = QSqlDatabase::database(m_nomeQt, false);
    db.setDatabaseName(m_banco);
    db.setUserName(m_usuario);
    db.setPassword(m_senha);
    // UTF8 is always requested, and a timeout is added only when TempoConexao is positive. With 10
    // this gives "ISC_DPB_LC_CTYPE=UTF8;ISC_DPB_CONNECT_TIMEOUT=10".
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8")
                         + (TempoConexao > 0 ? QStringLiteral(";ISC_DPB_CONNECT_TIMEOUT=%1").arg(TempoConexao)
                                             : QString()));
    if (!db.open())
        PLancaErroBanco(db.lastError());
    m_emTransacao = false;
}

void TConexao::Close()
{
    // A transaction some block of work still counts on is lost with the
    // connection: that block must not go on in another one.
    if (m_emTransacao && m_escoposTransacao > 0)
        m_transacaoPerdida = true;
    // Tells the TTransacao that the transaction was undone before the attachment goes.
    if (m_emTransacao)
        FimTransacao(kFimDesfeita);
    LiberaComandos();
    QSqlDatabase db = QSqlDatabase::database(m_nomeQt, false);
    if (db.isOpen()) {
        if (m_emTransacao)
            db.rollback();
        db.close();
    }
    m_emTransacao = false;
}

void TConexao::AbreSeFechada()
{
    if (Connected())
        return;
    if (m_transacaoPerdida && m_escoposTransacao > 0)
        throw EDatabaseError(QStringLiteral("A conexão %1 foi fechada no meio de uma gravação, que foi desfeita. "
                                            "Nada mais desta gravação é gravado.")
                                 .arg(Nome()));
    Open();
}

void TConexao::FimTransacao(int como)
{
    if (m_avisoFim) {
        *m_avisoFim = como;
        // Each notice is given once; clearing the pointer keeps a later end from writing to an int
        // that may no longer exist.
        m_avisoFim = nullptr;
    }
}

void TConexao::EntraEscopoTransacao()
{
    ++m_escoposTransacao;
}

void TConexao::SaiEscopoTransacao()
{
    // The lost flag is cleared only when the outermost scope leaves. With two scopes entered,
    // leaving one keeps the flag set.
    if (m_escoposTransacao > 0 && --m_escoposTransacao == 0)
        m_transacaoPerdida = false;
}

bool TConexao::Connected() const
{
    return QSqlDatabase::database(m_nomeQt, false).isOpen();
}

QSqlDatabase TConexao::Db() const
{
    return QSqlDatabase::database(m_nomeQt, false);
}

void TConexao::StartTransaction()
{
    if (m_emTransacao)
        throw EDatabaseError(QStringLiteral("Já existe uma transação ativa na conexão %1.").arg(Nome()));
    QSqlDatabase db = Db();
    if (!db.isOpen())
        Open();
    db = Db();
    if (!db.transaction())
        PLancaErroBanco(db.lastError());
    // The flag is set only after the engine accepted the transaction.
    m_emTransacao = true;
}

void TConexao::Commit()
{
    if (!m_emTransacao)
        throw EDatabaseError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(Nome()));
    LiberaComandos();
    QSqlDatabase db = Db();
    if (!db.commit())
        PLancaErroBanco(db.lastError());
    // On a failed commit the exception skips these lines, so the transaction stays active and the
    // TTransacao is not notified.
    m_emTransacao = false;
    FimTransacao(kFimConfirmada);
}

void TConexao::PreparaCommit()
{
    if (!m_emTransacao)
        throw EDatabaseError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(Nome()));
    LiberaComandos();
    QSqlDatabase db = Db();
    // Two-phase commit is available only through TDriverFirebird. The transaction stays flagged
    // active after the prepare, so Commit or Rollback still ends it.
    auto* driver = dynamic_cast<TDriverFirebird*>(db.driver());
    if (!driver)
        throw EDatabaseError(QStringLiteral("A conexão %1 não confirma em duas fases.").arg(Nome()));
    if (!driver->prepareTransaction())
        PLancaErroBanco(driver->lastError());
}

void TConexao::Rollback()
{
    if (!m_emTransacao)
        throw EDatabaseError(QStringLiteral("Nenhuma transação ativa na conexão %1.").arg(Nome()));
    LiberaComandos();
    QSqlDatabase db = Db();
    // The state is cleared and the notice sent before the engine call, so even a failed rollback
    // leaves no transaction on this object.
    m_emTransacao = false;
    FimTransacao(kFimDesfeita);
    if (!db.rollback())
        PLancaErroBanco(db.lastError());
}

std::shared_ptr<QSqlQuery> TConexao::ComandoPreparado(const QString& texto)
{
    if (!m_emTransacao)
        return nullptr;
    if (m_geracaoComandos != m_geracaoEsquema) {
        // After a schema change the kept statements move to m_antigos rather than being destroyed,
        // because a caller may still hold one.
        for (auto& [_, q] : m_comandos)
            m_antigos.push_back(std::move(q));
        m_comandos.clear();
        m_geracaoComandos = m_geracaoEsquema;
    }
    auto it = m_comandos.find(texto);
    if (it != m_comandos.end())
        return it->second.use_count() > 1 ? nullptr : it->second;
    if (m_comandos.size() >= kMaximoComandos)
        return nullptr;
    auto q = std::make_shared<QSqlQuery>(Db());
    q->setForwardOnly(true);
    PPreparaComando(*q, texto);
    return m_comandos.emplace(texto, std::move(q)).first->second;
}

void TConexao::LiberaComandos()
{
    m_comandos.clear();
    m_antigos.clear();
}

TDatabase::TDatabase(const QString& nome, QObject* dono)
    : TConexao(nome, dono)
{
}

QString TDatabase::Param(const QString& nome) const
{
    const QString n = nome.toUpper();
    // Names are matched case-insensitively, and unknown names give an empty string.
    if (n == QLatin1String("SERVER NAME"))
        return Banco();
    if (n == QLatin1String("USER NAME"))
        return Usuario();
    return QString();
}

TSQLConnection::TSQLConnection(const QString& nome, QObject* dono)
    : TConexao(nome, dono)
{
}

QString TSQLConnection::Param(const QString& nome) const
{
    const QString n = nome.toUpper();
    if (n == QLatin1String("DATABASE"))
        return Banco();
    if (n == QLatin1String("USER_NAME"))
        return Usuario();
    return QString();
}

TConexao* FLocalizaConexao(const QString& nome)
{
    QMutexLocker trava(&g_mutexConexoes);
    // Returns the first match, under the same mutex that constructors and destructors take.
    for (TConexao* c : std::as_const(g_conexoes))
        if (c->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void IniciaTransacaoDbx(TConexao* conexao)
{
    // A null connection is ignored.
    if (conexao && !conexao->InTransaction())
        conexao->StartTransaction();
}

void ConfirmaTransacaoDbx(TConexao* conexao)
{
    if (conexao && conexao->InTransaction())
        conexao->Commit();
}

void CancelaTransacaoDbx(TConexao* conexao)
{
    if (conexao && conexao->InTransaction())
        conexao->Rollback();
}
