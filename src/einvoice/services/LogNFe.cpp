/*
 * Writes timestamped lines to a text file named after a module and the current day, inside the
 * program folder. One instance per process is kept in g_log. IniciaLog creates it only if none
 * exists yet, LogAtual hands it out or throws, and EncerraLog destroys it, which writes the
 * closing line. Every write takes the mutex, opens the file for append, writes one line and closes
 * it again, retrying a few times if the open fails.
 */
#include "einvoice/services/LogNFe.h"

#include "core/Excecoes.h"
#include "core/PastaPrograma.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>

#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::unique_ptr<TLog> g_log;

const char* TextoNivel(TNivelLog nivel)
{
    switch (nivel) {
    case TNivelLog::DEBUG: return "DEBUG ";
    case TNivelLog::INFO: return "INFO  ";
    case TNivelLog::ALERTA: return "ALERTA";
    default: return "ERRO  ";
    }
}
} // namespace

TLog::TLog(const QString& modulo)
{
    const QDir pasta(PastaPrograma());
    m_arquivo = pasta.filePath(QStringLiteral("Log%1%2.txt")
                                   .arg(modulo, QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    const QString ini = pasta.filePath(QStringLiteral("NFe.ini"));
    if (QFileInfo::exists(ini)) {
        QSettings s(ini, QSettings::IniFormat);
        // m_ativo starts false, so logging is on only when NFe.ini exists and LOG/Ativo reads "S";
        // a missing key also counts as "S". Without the ini, even the start line below writes
        // nothing.
        m_ativo = s.value(QStringLiteral("LOG/Ativo"), QStringLiteral("S")).toString() == QLatin1String("S");
    }
    Info("TLog", QStringLiteral("**** Log iniciado ****"));
}

TLog::~TLog()
{
    Info("TLog", QStringLiteral("**** Log finalizado ****"));
}

void TLog::Info(const char* remetente, const QString& texto)
{
    Escreve(remetente, TNivelLog::INFO, texto);
}

void TLog::Erro(const char* remetente, const QString& texto)
{
    Escreve(remetente, TNivelLog::ERRO, texto);
}

void TLog::Escreve(const char* remetente, TNivelLog nivel, const QString& texto)
{
    QMutexLocker trava(&m_trava);
    if (!m_ativo)
        return;
    const QString quem = remetente ? QString::fromLatin1(remetente).leftJustified(32) : QStringLiteral("*");
    // The thread id from gettid is cut to 32 bits and printed as uppercase hex padded to 8 digits,
    // e.g. tid 4660 becomes "00001234". A null remetente prints "*" instead of the 32-wide padded
    // name.
    const QString linha = QStringLiteral("%1 %2 %3 : [%4] %5\r\n")
                              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                              .arg(QString::number(static_cast<qulonglong>(::syscall(SYS_gettid)) & 0xFFFFFFFFu, 16)
                                       .toUpper()
                                       .rightJustified(8, QLatin1Char('0')))
                              .arg(QLatin1String(TextoNivel(nivel)), quem, texto);
    QFile f(m_arquivo);
    // Up to 16 open attempts, each failure followed by a random pause of 1 to 16 ms, since
    // bounded(16) yields 0..15. If every attempt fails, the line is dropped without an error.
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            f.write(linha.toUtf8());
            f.close();
            return;
        }
        QThread::msleep(QRandomGenerator::global()->bounded(16) + 1);
    }
}

void IniciaLog(const QString& modulo)
{
    if (g_log)
        return;
    QString nome = modulo;
    if (nome.isEmpty())
        nome = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    g_log = std::make_unique<TLog>(nome);
}

TLog& LogAtual()
{
    if (!g_log)
        throw Exception(QStringLiteral("Log não inicializado"));
    return *g_log;
}

void EncerraLog()
{
    g_log.reset();
}
