#include "core/db/ConexaoFiscal.h"

#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const char* const kNomeFiscal = "roZizavivAvedod";
}

TConexao* FAbreConexaoFiscal()
{
    const QString nome = QString::fromLatin1(kNomeFiscal);
    if (TConexao* c = FLocalizaConexao(nome))
        return c;
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString banco = ini.value(nome + QStringLiteral("/DataBase")).toString().trimmed();
    if (banco.isEmpty())
        return nullptr;
    auto* nova = new TSQLConnection(nome, QCoreApplication::instance());
    nova->Configura(banco, ini.value(nome + QStringLiteral("/User_Name")).toString(),
                    ini.value(nome + QStringLiteral("/Password")).toString());
    try {
        nova->Open();
    } catch (const std::exception&) {
        // Left closed: each caller decides what an unreachable database means.
    }
    return nova;
}

QString FIdentidadeBanco(const QString& banco)
{
    QString b = banco.trimmed();
    // "host:path" or "host/port:path"; a drive letter ("C:\...") is a path.
    const int dois = b.indexOf(QLatin1Char(':'));
    if (dois > 1) {
        const QString host = b.left(dois).toLower();
        return host + QLatin1Char(':') + QDir::cleanPath(b.mid(dois + 1)).toUpper();
    }
    const QFileInfo f(b);
    const QString canonico = f.canonicalFilePath();
    return (canonico.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonico);
}
