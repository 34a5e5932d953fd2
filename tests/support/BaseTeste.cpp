#include "BaseTeste.h"

#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>

QString CaminhoTemplate()
{
    const QString env = qEnvironmentVariable("DUDORER_TEMPLATE");
    return env.isEmpty() ? QStringLiteral(DUDORER_TEMPLATE_PADRAO) : env;
}

bool CopiaBaseDeTeste(const QString& origem, const QString& destino)
{
    std::error_code erro;
    const bool copiou = std::filesystem::copy_file(std::filesystem::path(QFile::encodeName(origem).toStdString()),
                                                   std::filesystem::path(QFile::encodeName(destino).toStdString()),
                                                   std::filesystem::copy_options::none, erro);
    return copiou && !erro;
}

namespace {

// The template is a station's database, with synchronous writes on; a
// test's throw-away copy has no use for them, and with them every commit of
// every test waits for the disk. Switching them off costs an attach and a
// detach of the engine, a third of a second on a busy machine, so it is done
// once per template: a copy with them off, beside the template and named
// after its size and time, which the tests copy. Empty when it cannot be
// made (the caller switches them off in its own copy).
QString ModeloSemGravacaoForcada(const QString& modelo)
{
    const QFileInfo info(modelo);
    const QString prefixo = QLatin1Char('.') + info.fileName() + QStringLiteral(".sem-gravacao-forcada-");
    const QString nome = prefixo + QStringLiteral("%1-%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    QDir pasta = info.absoluteDir();
    const QString preparado = pasta.filePath(nome);
    if (QFile::exists(preparado))
        return preparado;
    const QString provisorio = preparado + QStringLiteral(".criando-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(provisorio);
    if (!QFile::copy(modelo, provisorio))
        return QString();
    QFile::setPermissions(provisorio, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    try {
        // Always through the embedded engine: the file is local.
        DefineGravacaoForcada(provisorio, QStringLiteral("SYSDBA"), QString(), false);
    } catch (const std::exception&) {
        QFile::remove(provisorio);
        return QString();
    }
    // Published whole (another test program may have done the same at the
    // same time: the files are alike and the last rename wins); the copies
    // of earlier templates go.
    if (std::rename(QFile::encodeName(provisorio).constData(), QFile::encodeName(preparado).constData()) != 0) {
        QFile::remove(provisorio);
        return QFile::exists(preparado) ? preparado : QString();
    }
    for (const QString& velho : pasta.entryList({prefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        if (velho != nome && !velho.contains(QLatin1String(".criando-")))
            pasta.remove(velho);
    return preparado;
}

} // namespace

bool BaseTeste::ModoServidor()
{
    return !qEnvironmentVariable("DUDORER_TEST_SERVIDOR").isEmpty();
}

QString BaseTeste::UsuarioBanco()
{
    return QStringLiteral("SYSDBA");
}

QString BaseTeste::SenhaBanco()
{
    return qEnvironmentVariable("DUDORER_TEST_SENHA_BANCO");
}

void BaseTeste::SetUp()
{
    if (ModoServidor() && SenhaBanco().isEmpty())
        GTEST_SKIP() << "servidor Firebird de teste não iniciado (DUDORER_TEST_SENHA_BANCO vazio)";
    const QString modelo = CaminhoTemplate();
    ASSERT_TRUE(QFile::exists(modelo)) << "base modelo ausente: " << modelo.toStdString();
    m_pasta = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_pasta->isValid());
    const QString arquivo = m_pasta->filePath(QStringLiteral("base.fdb"));
    const QString semGravacaoForcada = ModeloSemGravacaoForcada(modelo);
    ASSERT_TRUE(CopiaBaseDeTeste(semGravacaoForcada.isEmpty() ? modelo : semGravacaoForcada, arquivo));
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                       | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    m_banco = arquivo;
    if (ModoServidor()) {
        // The server runs as its own user: it must reach the folder and file.
        QFile::setPermissions(m_pasta->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                   | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        // On the port scripts/firebird-servidor.sh started it on.
        const QString porta = qEnvironmentVariable("FIREBIRD_PORTA");
        m_banco = qEnvironmentVariable("DUDORER_TEST_SERVIDOR") + (porta.isEmpty() ? QString() : QLatin1Char('/') + porta)
            + QLatin1Char(':') + arquivo;
    }
    if (semGravacaoForcada.isEmpty())
        DefineGravacaoForcada(m_banco, UsuarioBanco(), SenhaBanco(), false);
    RoDuduriv = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
    ZeZidivud = std::make_unique<TSQLConnection>(QStringLiteral("ZeZidivud"));
    ZeZidivudLocal = std::make_unique<TSQLConnection>(QStringLiteral("ZeZidivudLocal"));
    zeZidivudFinanceiro = std::make_unique<TSQLConnection>(QStringLiteral("zeZidivudFinanceiro"));
    for (TConexao* c : {static_cast<TConexao*>(RoDuduriv.get()), static_cast<TConexao*>(ZeZidivud.get()),
                        static_cast<TConexao*>(ZeZidivudLocal.get()), static_cast<TConexao*>(zeZidivudFinanceiro.get())})
        c->Configura(m_banco, UsuarioBanco(), SenhaBanco());
    // The screens and writers work on these two. The local and financial
    // connections (the fiscal files, the update, a second terminal in a
    // test) open at their first statement or transaction, as every
    // connection does: most tests never touch them, and an attachment the
    // engine opens and closes for nothing is a good part of a short test.
    RoDuduriv->Open();
    ZeZidivud->Open();
}

void BaseTeste::TearDown()
{
    zeZidivudFinanceiro.reset();
    ZeZidivudLocal.reset();
    ZeZidivud.reset();
    RoDuduriv.reset();
    m_pasta.reset();
}

QVariant BaseTeste::Valor(const QString& sql, const QVariantList& parametros)
{
    TQueryBdeDbExpress q(ZeZidivud.get());
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.Params().Items(i).SetValue(parametros[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

void BaseTeste::Executa(const QString& sql, const QVariantList& parametros)
{
    TQueryBdeDbExpress q(ZeZidivud.get());
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros[i]);
    q.ExecSQL();
}
