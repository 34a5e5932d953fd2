/*
 * Builds a slow-to-create test database once and lets later tests reuse the file. The file name
 * carries a hash of the key and of the running test binary's path, size and modification time. A
 * lock file serializes builders across processes, and the database is built under a temporary
 * name, then renamed into place. CopiaBasePreparada turns a prepared file into a test's writable
 * copy.
 */
#include "BasePreparada.h"

#include "BaseTeste.h"

#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "schema/CarregaBase.h"
#include "schema/CriaBase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

QString BasePreparada(const QString& nome, const QByteArray& chave, const std::function<void(const QString&)>& cria)
{
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(chave);
    hash.addData(programa.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(programa.size()));
    hash.addData(QByteArray::number(programa.lastModified().toMSecsSinceEpoch()));
    const QDir pasta = QFileInfo(CaminhoTemplate()).absoluteDir();
    const QString prefixo = nome + QLatin1Char('-');
    // The file is named "so-layout-base-", then the first 16 hex digits of the SHA-1, then ".fdb",
    // in the template's folder.
    const QString arquivo = pasta.filePath(prefixo + QString::fromLatin1(hash.result().toHex().left(16)) + QStringLiteral(".fdb"));
    // An existing file is answered without taking the lock.
    if (QFile::exists(arquivo))
        return arquivo;

    // Tests running in parallel wait for the one that builds it. The lock is
    // stale only when its holder died, however long the build takes.
    QLockFile trava(pasta.filePath(nome + QStringLiteral(".trava")));
    trava.setStaleLockTime(0);
    if (!trava.lock())
        return QString();
    // Checked again under the lock, since a process that waited may find the file already built by
    // the one it waited on.
    if (QFile::exists(arquivo))
        return arquivo;
    const QString provisorio = arquivo + QStringLiteral(".criando");
    // A leftover from a build that died is removed first.
    QFile::remove(provisorio);
    cria(provisorio);
    // HasFailure also sees failures raised inside cria, so a half-built database is dropped.
    if (::testing::Test::HasFailure() || !QFile::exists(provisorio)) {
        QFile::remove(provisorio);
        return QString();
    }
    // Published whole, by a rename; the versions of earlier builds go.
    for (const QString& velho : pasta.entryList({prefixo + QStringLiteral("*.fdb")}, QDir::Files))
        QFile::remove(pasta.filePath(velho));
    if (!QFile::rename(provisorio, arquivo)) {
        QFile::remove(provisorio);
        return QString();
    }
    return arquivo;
}

QString BaseSoLayoutPreparada(const QString& usuario, const QString& senha)
{
    // The base is a resource of the test program, which the name's hash
    // covers.
    return BasePreparada(QStringLiteral("so-layout-base"), QByteArray(), [&](const QString& arquivo) {
        CriaArquivoBanco(arquivo, usuario, senha);
        DefineGravacaoForcada(arquivo, usuario, senha, false);
        TSQLConnection c(QStringLiteral("SoLayoutBase"));
        c.Configura(arquivo, usuario, senha);
        c.Open();
        TCarregaBase().Carrega(&c);
        // Closed before returning, since the file is renamed and then copied by other tests.
        c.Close();
    });
}

bool CopiaBasePreparada(const QString& preparada, const QString& destino)
{
    if (preparada.isEmpty() || !CopiaBaseDeTeste(preparada, destino))
        return false;
    // The copy is made readable and writable by owner, group and others. The answer is that of
    // setPermissions.
    return QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                              | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
}
