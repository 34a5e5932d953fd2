#include "BaseTeste.h"

#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QFile>

QString CaminhoTemplate()
{
    const QString env = qEnvironmentVariable("DUDORER_TEMPLATE");
    return env.isEmpty() ? QStringLiteral(DUDORER_TEMPLATE_PADRAO) : env;
}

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
    ASSERT_TRUE(QFile::copy(modelo, arquivo));
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                       | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    m_banco = arquivo;
    if (ModoServidor()) {
        // The server runs as its own user: it must reach the folder and file.
        QFile::setPermissions(m_pasta->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                   | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        m_banco = qEnvironmentVariable("DUDORER_TEST_SERVIDOR") + QLatin1Char(':') + arquivo;
    }
    // The template is a station's database, with synchronous writes on; a
    // test's throw-away copy has no use for them, and with them every commit
    // of every test waits for the disk.
    DefineGravacaoForcada(m_banco, UsuarioBanco(), SenhaBanco(), false);
    RoDuduriv = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
    ZeZidivud = std::make_unique<TSQLConnection>(QStringLiteral("ZeZidivud"));
    ZeZidivudLocal = std::make_unique<TSQLConnection>(QStringLiteral("ZeZidivudLocal"));
    zeZidivudFinanceiro = std::make_unique<TSQLConnection>(QStringLiteral("zeZidivudFinanceiro"));
    for (TConexao* c : {static_cast<TConexao*>(RoDuduriv.get()), static_cast<TConexao*>(ZeZidivud.get()),
                        static_cast<TConexao*>(ZeZidivudLocal.get()), static_cast<TConexao*>(zeZidivudFinanceiro.get())}) {
        c->Configura(m_banco, UsuarioBanco(), SenhaBanco());
        c->Open();
    }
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
