// A termination signal ends the program in order: started offscreen on a
// new database and left at the sign-on window, SIGTERM (and SIGINT) end it
// with code 0.
#include "BaseTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>

class TerminoPorSinal : public BaseTeste
{
};

TEST_F(TerminoPorSinal, SinalEncerraComCodigoZero)
{
    if (ModoServidor())
        GTEST_SKIP() << "o programa é testado no modo embutido";
    // The program reads Caminho.Dir from its own folder: a copy of it goes
    // beside the test's database.
    const QString pasta = PastaTemporaria();
    const QString programa = QDir(pasta).filePath(QStringLiteral("dudorer"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DUDORER_PROGRAMA), programa));
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    {
        QFile caminho(QDir(pasta).filePath(QStringLiteral("Caminho.Dir")));
        ASSERT_TRUE(caminho.open(QIODevice::WriteOnly));
        caminho.write(Banco().toUtf8() + '\n');
    }
    // The test's own connections stay off the file while the program runs.
    ZeZidivud->Close();
    ZeZidivudLocal->Close();
    zeZidivudFinanceiro->Close();
    RoDuduriv->Close();
    for (int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        QProcess p;
        p.setWorkingDirectory(pasta);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DUDORER_AVISA_PRONTO"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(programa, {});
        ASSERT_TRUE(p.waitForStarted());
        QByteArray saida;
        while (!saida.contains("pronto") && p.state() == QProcess::Running && p.waitForReadyRead(60000))
            saida += p.readAllStandardOutput();
        ASSERT_TRUE(saida.contains("pronto")) << p.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(pid_t(p.processId()), sinal), 0);
        // A guard against a hung program only.
        const bool terminou = p.waitForFinished(60000);
        if (!terminou)
            p.kill();
        ASSERT_TRUE(terminou);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}
