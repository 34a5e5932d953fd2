// A termination signal ends the program in order and in seconds, as "Sair"
// does: the program laid out as ./run.sh lays it out (the database in the
// dados/ folder beside the executable, no Caminho.Dir), signalled a while
// after it is up, beside another program on another database; and a long
// write in progress when the signal comes is rolled back whole.
#include "BaseTeste.h"
#include "ValidaBanco.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/QueryBdeDbExpress.h"
#include "fiscal/sintegra/FGeraSintegra.h"
#include "shell/TerminoPorSinal.h"
#include "stock/registers/FAlteraPrecoProm.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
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

// This test program run again as a child for one test of
// TerminoPorSinalFilho, signalled with SIGTERM once it prints `aviso`.
struct TFilhoSinalizado {
    bool avisou = false, terminou = false;
    qint64 levouMs = 0;
    QProcess::ExitStatus estado = QProcess::CrashExit;
    int codigo = -1;
    QByteArray saida; // all it printed
};

TFilhoSinalizado SinalizaFilho(const QString& teste, const QByteArray& aviso, const QProcessEnvironment& ambiente)
{
    TFilhoSinalizado r;
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(ambiente);
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TerminoPorSinalFilho.") + teste});
    if (!filho.waitForStarted())
        return r;
    while (!r.saida.contains(aviso) && filho.state() == QProcess::Running && filho.waitForReadyRead(120000))
        r.saida += filho.readAll();
    r.avisou = r.saida.contains(aviso);
    if (r.avisou) {
        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(filho.processId()), SIGTERM);
        r.terminou = filho.waitForFinished(kPrazoTerminoMs);
        r.levouMs = relogio.elapsed();
    }
    if (!r.terminou) {
        filho.kill();
        filho.waitForFinished();
    }
    r.saida += filho.readAll();
    r.estado = filho.exitStatus();
    r.codigo = filho.exitCode();
    return r;
}

// What main() sets up, in a child on the parent's database: the signal
// handling first, before the engine starts its threads (its watch ends with
// another code, so that the parent tells it from an orderly end), then the
// connections.
class TProgramaFilho
{
public:
    TProgramaFilho(const QString& banco, const QString& usuario, const QString& senha)
    {
        for (TConexao* c : {static_cast<TConexao*>(&m_roDuduriv), static_cast<TConexao*>(&m_zeZidivud)}) {
            c->Configura(banco, usuario, senha);
            c->Open();
        }
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().Usuario = QStringLiteral("ADMIN");
    }
    ~TProgramaFilho()
    {
        m_zeZidivud.Close();
        m_roDuduriv.Close();
    }

private:
    static bool IniciaEspera()
    {
        IniciaEsperaSinaisTermino(4000, 3, "prazo do encerramento esgotado\n");
        return true;
    }
    bool m_espera = IniciaEspera();
    TTerminoPorSinal m_termino{[](int) { EncerraPorSinal(); }};
    TDatabase m_roDuduriv{QStringLiteral("RoDuduriv")};
    TSQLConnection m_zeZidivud{QStringLiteral("ZeZidivud")};
};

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

    QProcessEnvironment ambiente;
    ambiente.insert(QStringLiteral("DUDORER_TESTE_BANCO_FILHO"), Banco());
    const TFilhoSinalizado filho = SinalizaFilho(QStringLiteral("AlteraPrecoPromAteOSinal"), "gravando", ambiente);
    const QByteArray& saida = filho.saida;
    ASSERT_TRUE(filho.avisou) << saida.toStdString();
    std::printf("gravação longa: terminou em %lld ms\n", (long long)filho.levouMs);
    EXPECT_TRUE(filho.terminou) << saida.toStdString();
    EXPECT_EQ(filho.codigo, 0) << saida.toStdString();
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

// The Sintegra file of a busy month (20,000 invoices of 4 items), signalled
// while the file is being made: the program ends in order and in time, and
// leaves neither the file nor its work files behind.
TEST_F(TerminoPorSinal, SinalNoMeioDoSintegraNaoDeixaArquivo)
{
    ZeZidivud->Open();
    Executa(QStringLiteral(
        "update FILIAIS set NOMEEMPRESA = 'POSTO MODELO', RAZAOSOCIAL = 'AUTO POSTO MODELO LTDA', "
        "CGC = '11222333000181', INSCEST = '110042490114', CIDADE = 'SAO PAULO', ESTADO = 'SP', "
        "ENDERECO = 'AV BRASIL, 1500', BAIRRO = 'CENTRO', CEP = '01234-567', TELEFONE = '(11) 3456-7890' "
        "where CODEMPRESA = '01'"));
    Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, GERALIVROS, GERALIVROIPI, NOP) values ('901', '1', "
                           "'1', '5102') matching (CODOPER)"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, INSCEST, ESTADO) values "
                           "('00000001', 'COMERCIAL ALFA', 'J', '33444555000181', '111222333444', 'SP')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODTRIBUT00, ALIQICMSREG00, "
                           "BASEICMSREG00, PRECO) values ('000010', 'OLEO MOTOR 1L', 'UN', '000', 18, 100, 10)"));
    // 20,000 numbers: 200 x 100 (a recursive query stops at 1,024 levels).
    const QString numeros = QStringLiteral(
        "with recursive a(i) as (select 0 from rdb$database union all select i + 1 from a where i < 199) "
        "select x.i * 100 + y.i + 1 as N from a x cross join a y where y.i < 100");
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, NOP, TOTALNF, "
                           "BASEICM, TOTALICM, CANCELADO) select '01', lpad(N, 6, '0'), '1', "
                           "dateadd(mod(N, 28) day to timestamp '2024-03-01 00:00:00'), '901', '00000001', '5102', 40, "
                           "40, 7.2, 'N' from (%1)")
                .arg(numeros));
    Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, QTDEUNIDPADRAO, "
                           "PRECOUNIT, ALIQICM, BASEICM, CODTRIBUT) select '01', lpad(N, 6, '0'), '1', K, '000010', 1, 1, "
                           "10, 18, 100, '000' from (%1) cross join (select 1 as K from rdb$database union all select 2 "
                           "from rdb$database union all select 3 from rdb$database union all select 4 from "
                           "rdb$database)")
                .arg(numeros));
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from NFSAIDI")).toInt(), 80000);
    ZeZidivud->Close();

    const QString pasta = PastaTemporaria() + QStringLiteral("/sintegra");
    const QString temporarios = PastaTemporaria() + QStringLiteral("/tmp");
    for (const QString& p : {pasta + QStringLiteral("/saida"), pasta + QStringLiteral("/programa"), temporarios})
        ASSERT_TRUE(QDir().mkpath(p));
    QProcessEnvironment ambiente;
    ambiente.insert(QStringLiteral("DUDORER_TESTE_BANCO_FILHO"), Banco());
    ambiente.insert(QStringLiteral("DUDORER_TESTE_PASTA_SINTEGRA"), pasta);
    ambiente.insert(QStringLiteral("TMPDIR"), temporarios);
    const TFilhoSinalizado filho = SinalizaFilho(QStringLiteral("GeraSintegraAteOSinal"), "gerando", ambiente);
    const QByteArray& saida = filho.saida;
    ASSERT_TRUE(filho.avisou) << saida.toStdString();
    std::printf("Sintegra: terminou em %lld ms\n", (long long)filho.levouMs);
    EXPECT_TRUE(filho.terminou) << saida.toStdString();
    EXPECT_EQ(filho.estado, QProcess::NormalExit);
    EXPECT_EQ(filho.codigo, 0) << saida.toStdString();
    // Ended by the event loop's return, not by the watch, and before the
    // file was done: no message was shown.
    EXPECT_TRUE(saida.contains("laço encerrado com 0")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("prazo do encerramento esgotado")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("mensagens: 0\n")) << saida.toStdString();
    EXPECT_EQ(QDir(pasta + QStringLiteral("/saida")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    EXPECT_EQ(QDir(temporarios).entryList({QStringLiteral("sintegra-*")}, QDir::Files | QDir::Hidden), QStringList());
}

// The child of the tests above: the program's signal handling, a signed-on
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
    TProgramaFilho programa(banco, UsuarioBanco(), SenhaBanco());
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
    std::fflush(stdout);
    EXPECT_EQ(codigo, 0);
}

TEST_F(TerminoPorSinalFilho, GeraSintegraAteOSinal)
{
    const QString banco = qEnvironmentVariable("DUDORER_TESTE_BANCO_FILHO");
    const QString pasta = qEnvironmentVariable("DUDORER_TESTE_PASTA_SINTEGRA");
    if (banco.isEmpty() || pasta.isEmpty())
        GTEST_SKIP() << "só como processo filho do teste do Sintegra";
    TProgramaFilho programa(banco, UsuarioBanco(), SenhaBanco());
    LoginContext().DataMovimento = QStringLiteral("31/03/2024");
    DefinePastaPrograma(pasta + QStringLiteral("/programa"));
    TGravadorMensagens mensagens;
    mensagens.respostasTexto << pasta + QStringLiteral("/saida/SINTEGRA032024.TXT");
    QPointer<TFGeraSintegra> tela = new TFGeraSintegra;
    tela->show();
    tela->activateWindow();
    QApplication::setActiveWindow(tela);
    QTimer::singleShot(0, [&tela] {
        const auto foco = [&tela]() -> QWidget* {
            QWidget* w = QApplication::focusWidget();
            return w ? w : tela.data();
        };
        tela->findChild<QLineEdit*>(QStringLiteral("DataIni"))->setFocus();
        for (const QString& campo : {QStringLiteral("01032024"), QStringLiteral("JOAO DA SILVA")}) {
            QTest::keyClicks(foco(), campo);
            QTest::keyClick(foco(), Qt::Key_Return);
        }
        // Told once the run is under way.
        QTimer::singleShot(300, [] {
            std::printf("gerando\n");
            std::fflush(stdout);
        });
        QTest::mouseClick(tela->BtGerar, Qt::LeftButton);
    });
    const int codigo = QApplication::exec();
    std::printf("laço encerrado com %d\n", codigo);
    std::printf("mensagens: %d\n", int(mensagens.registros.size()));
    for (const QString& t : mensagens.Textos())
        std::printf("%s\n", qPrintable(t));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete tela.data();
    DefinePastaPrograma(QString());
    std::fflush(stdout);
    EXPECT_EQ(codigo, 0);
}
