// A termination signal ends the program in order and in seconds, as "Sair"
// does: the program laid out as ./run.sh lays it out (the database in the
// dados/ folder beside the executable, no Caminho.Dir), signalled a while
// after it is up, beside another program on another database; and a long
// write in progress when the signal comes is rolled back whole.
#include "BaseTeste.h"
#include "ValidaBanco.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "shell/TerminoPorSinal.h"
#include "stock/registers/FAlteraPrecoProm.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace {

// How long the program may take, from the signal to its end.
constexpr int kPrazoTerminoMs = 5000;

// The program as run.sh lays it out, in `pasta`: its own copy of the
// executable and dados/DUDORER.FDB, a copy of `banco`.
bool InstalaPrograma(const QString& pasta, const QString& banco)
{
    if (!QDir().mkpath(pasta + QStringLiteral("/dados")))
        return false;
    const QString programa = pasta + QStringLiteral("/dudorer");
    if (!QFile::copy(QStringLiteral(DUDORER_PROGRAMA), programa) || !QFile::copy(banco, pasta + QStringLiteral("/dados/DUDORER.FDB")))
        return false;
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    return true;
}

// Starts the installed program and waits for its "pronto" (the sign-on
// window is up and waits for the user).
bool IniciaPrograma(QProcess& p, const QString& pasta, QByteArray& saida)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DUDORER_AVISA_PRONTO"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    // Started from elsewhere: the program finds its files in its own folder.
    p.setWorkingDirectory(QDir::tempPath());
    p.start(pasta + QStringLiteral("/dudorer"), {});
    if (!p.waitForStarted())
        return false;
    while (!saida.contains("pronto") && p.state() == QProcess::Running && p.waitForReadyRead(120000))
        saida += p.readAllStandardOutput();
    return saida.contains("pronto");
}

// Waits the given time while the program runs on (its output is read).
void Aguarda(QProcess& p, int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < ms) {
        p.waitForReadyRead(50);
        p.readAllStandardOutput();
    }
}

} // namespace

class TerminoPorSinal : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        if (ModoServidor())
            GTEST_SKIP() << "o programa é testado no modo embutido";
        // The test's own connections stay off the file.
        for (TConexao* c : {static_cast<TConexao*>(RoDuduriv.get()), static_cast<TConexao*>(ZeZidivud.get()),
                            static_cast<TConexao*>(ZeZidivudLocal.get()), static_cast<TConexao*>(zeZidivudFinanceiro.get())})
            c->Close();
    }
};

TEST_F(TerminoPorSinal, SinalDepoisDeProntoEncerraEmCincoSegundosComOutroProgramaAoLado)
{
    for (int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        const QString pasta = PastaTemporaria() + QStringLiteral("/posto%1").arg(sinal);
        const QString vizinho = PastaTemporaria() + QStringLiteral("/vizinho%1").arg(sinal);
        ASSERT_TRUE(InstalaPrograma(pasta, Banco()));
        ASSERT_TRUE(InstalaPrograma(vizinho, Banco()));
        // Another program of the embedded engine on another database, up
        // the whole time.
        QProcess outro, p;
        QByteArray saidaOutro, saida;
        ASSERT_TRUE(IniciaPrograma(outro, vizinho, saidaOutro)) << outro.readAllStandardError().toStdString();
        ASSERT_TRUE(IniciaPrograma(p, pasta, saida)) << p.readAllStandardError().toStdString();
        // A user's moment later, not the instant the window appears.
        Aguarda(p, 2000);
        QElapsedTimer relogio;
        relogio.start();
        ASSERT_EQ(::kill(pid_t(p.processId()), sinal), 0);
        const bool terminou = p.waitForFinished(kPrazoTerminoMs);
        const qint64 levou = relogio.elapsed();
        if (!terminou) {
            p.kill();
            p.waitForFinished();
        }
        std::printf("sinal %d: terminou em %lld ms\n", sinal, (long long)levou);
        EXPECT_TRUE(terminou) << "o programa não terminou em " << kPrazoTerminoMs << " ms";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        // Whether the orderly end got there before the watch (the child test
        // below tells the two apart by the exit code).
        if (QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("não terminou a tempo")))
            std::printf("sinal %d: encerrado pelo prazo de segurança\n", sinal);

        // The neighbour goes on, and ends as promptly on its own signal.
        EXPECT_EQ(outro.state(), QProcess::Running);
        relogio.restart();
        ASSERT_EQ(::kill(pid_t(outro.processId()), SIGTERM), 0);
        const bool outroTerminou = outro.waitForFinished(kPrazoTerminoMs);
        if (!outroTerminou) {
            outro.kill();
            outro.waitForFinished();
        }
        EXPECT_TRUE(outroTerminou);
        EXPECT_EQ(outro.exitCode(), 0);

        if (TemGfix()) {
            EXPECT_EQ(ValidaBanco(pasta + QStringLiteral("/dados/DUDORER.FDB")), QString());
            EXPECT_EQ(ValidaBanco(vizinho + QStringLiteral("/dados/DUDORER.FDB")), QString());
        }
    }
}

// The promotional price update, 20,000 rows in one transaction, signalled
// in the middle: the program ends in order and not one row changed.
TEST_F(TerminoPorSinal, SinalNoMeioDaGravacaoLongaDesfazTudo)
{
    // Two fuel products and 10,000 customers with contract prices.
    ZeZidivud->Open();
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODGRUPO) values ('000001', 'GASOLINA', 'P', '001')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODGRUPO) values ('000002', 'DIESEL', 'P', '001')"));
    // 10,000 codes: 100 x 100 (a recursive query stops at 1,024 levels).
    const QString codigos = QStringLiteral(
        "with recursive a(i) as (select 0 from rdb$database union all select i + 1 from a where i < 99) "
        "select lpad(x.i * 100 + y.i + 1, 8, '0') as C from a x cross join a y");
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) select C, 'CLIENTE ' || C from (%1)").arg(codigos));
    Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE) select C from (%1)").arg(codigos));
    for (const char* produto : {"000001", "000002"})
        Executa(QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM) select C, '%1', "
                               "'0000', 4 from (%2)")
                    .arg(QLatin1String(produto), codigos));
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from CLIENTEPROM")).toInt(), 20000);
    ZeZidivud->Close();

    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DUDORER_TESTE_BANCO_FILHO"), Banco());
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TerminoPorSinalFilho.AlteraPrecoPromAteOSinal")});
    ASSERT_TRUE(filho.waitForStarted());
    QByteArray saida;
    while (!saida.contains("gravando") && filho.state() == QProcess::Running && filho.waitForReadyRead(120000))
        saida += filho.readAll();
    ASSERT_TRUE(saida.contains("gravando")) << saida.toStdString();
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_EQ(::kill(pid_t(filho.processId()), SIGTERM), 0);
    const bool terminou = filho.waitForFinished(kPrazoTerminoMs);
    const qint64 levou = relogio.elapsed();
    if (!terminou) {
        filho.kill();
        filho.waitForFinished();
    }
    saida += filho.readAll();
    std::printf("gravação longa: terminou em %lld ms\n", (long long)levou);
    EXPECT_TRUE(terminou) << saida.toStdString();
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
    // Ended by the event loop's return, not by the watch.
    EXPECT_TRUE(saida.contains("laço encerrado")) << saida.toStdString();
    // The loop saw the stop before the end of its rows.
    EXPECT_TRUE(saida.contains("Operação interrompida")) << saida.toStdString();

    ZeZidivud->Open();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTEPROM where PRECOPROM <> 4")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTEPROM")).toInt(), 20000);
    ZeZidivud->Close();
    if (TemGfix())
        EXPECT_EQ(ValidaBanco(Banco()), QString());
}

// The child of the test above: the program's signal handling, a signed-on
// user on the promotional price screen, the update started from its button
// inside the event loop. Runs only when the test above starts it.
class TerminoPorSinalFilho : public BaseTeste
{
protected:
    // The database is the parent's: nothing to copy or open here.
    void SetUp() override {}
    void TearDown() override {}
};

TEST_F(TerminoPorSinalFilho, AlteraPrecoPromAteOSinal)
{
    const QString banco = qEnvironmentVariable("DUDORER_TESTE_BANCO_FILHO");
    if (banco.isEmpty())
        GTEST_SKIP() << "só como processo filho do teste da gravação longa";
    // As main() does, before the engine starts its threads; the watch ends
    // with another code, so that the parent tells it from an orderly end.
    IniciaEsperaSinaisTermino(4000, 3, "prazo do encerramento esgotado\n");
    TTerminoPorSinal termino([](int) { EncerraPorSinal(); });
    TDatabase roDuduriv(QStringLiteral("RoDuduriv"));
    TSQLConnection zeZidivud(QStringLiteral("ZeZidivud"));
    for (TConexao* c : {static_cast<TConexao*>(&roDuduriv), static_cast<TConexao*>(&zeZidivud)}) {
        c->Configura(banco, UsuarioBanco(), SenhaBanco());
        c->Open();
    }
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().GrupoCombustivel = QStringLiteral("001");
    QPointer<TFAlteraPrecoProm> tela = new TFAlteraPrecoProm;
    tela->show();
    tela->activateWindow();
    QApplication::setActiveWindow(tela);
    QTimer::singleShot(0, [&tela] {
        QTest::mouseClick(tela->findChild<QRadioButton*>(QStringLiteral("TipoAtualizacao1")), Qt::LeftButton);
        tela->CkTodosProdutos->click();
        tela->CkTodosClientes->click();
        // Keys go where the focus is (the cell's editor once it opens).
        const auto foco = [&tela]() -> QWidget* {
            QWidget* w = QApplication::focusWidget();
            return w ? w : tela->GridProdutos;
        };
        for (int r = 0; r < 2; ++r) {
            tela->GridProdutos->setFocus();
            tela->GridProdutos->setCurrentCell(r, 2);
            for (QChar ch : QStringLiteral("10"))
                QTest::keyClick(foco(), ch.toLatin1());
            QTest::keyClick(foco(), Qt::Key_Return);
        }
        // Told once the update's loop runs.
        QTimer::singleShot(300, [] {
            std::printf("gravando\n");
            std::fflush(stdout);
        });
        QTest::mouseClick(tela->findChild<QPushButton*>(QStringLiteral("BtAtualizar")), Qt::LeftButton);
    });
    const int codigo = QApplication::exec();
    std::printf("laço encerrado com %d\n", codigo);
    delete tela.data();
    zeZidivud.Close();
    roDuduriv.Close();
    std::fflush(stdout);
    EXPECT_EQ(codigo, 0);
}
