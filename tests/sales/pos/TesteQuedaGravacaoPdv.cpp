// A terminal killed in the middle of its sales (kill -9, a power cut): each
// time, the database it leaves passes gfix's full validation, the turns of
// the sales' counter included, and the next sale goes in.
#include "BaseTeste.h"
#include "ValidaBanco.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/GravaVendaPdv.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>

namespace {

// Links the parent to the child: the parent puts the database path in this variable before
// starting the child, and the child test skips when it is empty, so a normal run of the suite
// never enters the endless save loop.
const char* const kVariavelFilho = "DUDORER_TESTE_VENDAS_FILHO";

// A sale of two products numbered by the branch's counter (its turn taken).
TVendaPdvGravacao VendaNumerada()
{
    // Each call builds the same sale from scratch; the child reuses one copy for every save, and
    // the parent saves it once before and once after the kills.
    TVendaPdvGravacao v;
    v.CodEmpresa = QStringLiteral("01");
    v.CodCliente = QStringLiteral("00000012");
    v.CodOper = QStringLiteral("001");
    v.DataPedido = QDate(2024, 3, 10);
    v.DataMovimento = v.DataPedido;
    v.FaturandoAgora = true;
    v.Usuario = QStringLiteral("ADMIN");
    for (const char* p : {"000001", "000002"}) {
        TItemVendaPdv i;
        i.CodProd = QString::fromLatin1(p);
        i.Unidade = QStringLiteral("UN");
        i.Quantidade = 1;
        i.PrecoUnit = 10;
        v.Itens << i;
    }
    // Matches the two lines: 2 products × 1 unit × 10 = 20.
    v.TotalGeral = 20;
    return v;
}

} // namespace

class QuedaGravacaoPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The child opens the database file itself, so the test runs only against the embedded
        // database and only where gfix can validate that file.
        if (ModoServidor())
            GTEST_SKIP() << "o terminal derrubado usa o banco embutido";
        if (!TemGfix())
            GTEST_SKIP() << "sem gfix";
        LoginContext().CodEmpresa = QStringLiteral("01");
        // Update or insert matching CODOPER makes operation 001, the one VendaNumerada uses, exist
        // whether or not the base data already holds it, without failing or duplicating.
        Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', "
                               "'VENDA', '2', 'S') matching (CODOPER)"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
        // Branch 01's counter starts at 0, so the first sale saved gets 00000001, as the first
        // expectation checks.
        Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 0)"));
        for (const char* p : {"000001", "000002"}) {
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) "
                                   "values (:P1, 'PRODUTO', 'UN', 'S', 0, 'P', 10)"),
                    {QLatin1String(p)});
            Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA) values "
                                   "('01', :P1, '0000', 0, 0)"),
                    {QLatin1String(p)});
        }
    }
    int Vendas() { return Valor(QStringLiteral("select count(*) from PEDIDOC where TIPOPEDIDO = '55'")).toInt(); }
    void FechaConexoes()
    {
        // Closes all four connections so the parent holds nothing open on the file while the child
        // writes to it and while it is validated; only two of them are reopened after the loop.
        for (TConexao* c : {static_cast<TConexao*>(RoDuduriv.get()), static_cast<TConexao*>(ZeZidivud.get()),
                            static_cast<TConexao*>(ZeZidivudLocal.get()),
                            static_cast<TConexao*>(zeZidivudFinanceiro.get())})
            c->Close();
    }
};

TEST_F(QuedaGravacaoPdv, TerminalDerrubadoNoMeioDasVendasDeixaOBancoIntegro)
{
    // The branch's first sale, as any day's.
    EXPECT_EQ(TGravaVendaPdv(RoDuduriv.get()).Grava(VendaNumerada()), QStringLiteral("00000001"));
    FechaConexoes();
    // Every iteration starts a fresh child on the same file, so damage left by one kill carries
    // into the next one.
    constexpr int kQuedas = 25;
    int gravadas = 0;
    for (int queda = 1; queda <= kQuedas; ++queda) {
        SCOPED_TRACE(queda);
        // The offscreen platform lets the child run without a display; merged channels put stdout
        // and stderr into the one stream scanned for "gravada".
        QProcess filho;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QString::fromLatin1(kVariavelFilho), Banco());
        filho.setProcessEnvironment(env);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        // The child is this same test executable, filtered down to the child test alone.
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=QuedaGravacaoPdvFilho.VendeAteSerDerrubado")});
        ASSERT_TRUE(filho.waitForStarted());
        QByteArray saida;
        // Waits for the first committed sale, so the kill always falls after the child has started
        // saving; the loop also ends if the child exits or is silent for 60 s, and the assertion
        // then shows its output.
        while (!saida.contains("gravada") && filho.state() == QProcess::Running && filho.waitForReadyRead(60000))
            saida += filho.readAll();
        ASSERT_TRUE(saida.contains("gravada")) << saida.toStdString();
        // Somewhere in the middle of a later sale.
        const int atraso = int(QRandomGenerator::global()->bounded(20, 400));
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < atraso && filho.state() == QProcess::Running) {
            filho.waitForReadyRead(5);
            saida += filho.readAll();
        }
        // The child must still be alive at the kill, or the iteration would check a normal exit
        // instead of a crash.
        ASSERT_EQ(filho.state(), QProcess::Running) << saida.toStdString();
        ::kill(pid_t(filho.processId()), SIGKILL);
        filho.waitForFinished();
        saida += filho.readAll();
        // Counts every "gravada" line read in this iteration, the awaited first one included; for
        // example, 3 lines mean 3 sales whose Grava returned before the kill.
        gravadas += int(saida.count("gravada"));
        // An empty string means validation found nothing; the loop stops at the first report, so
        // the failure names the delay that produced it.
        const QString validacao = ValidaBanco(Banco());
        EXPECT_EQ(validacao, QString()) << "depois de " << atraso << " ms";
        if (!validacao.isEmpty())
            break;
    }
    std::printf("%d quedas, %d vendas gravadas entre elas\n", kQuedas, gravadas);
    // Every sale committed is there, and the next one goes in.
    ZeZidivud->Open();
    RoDuduriv->Open();
    const int antes = Vendas();
    // At least, not equal: a sale can commit and be killed before its line is printed, so the
    // database may hold more sales than were counted; the 1 is the sale saved before the loop.
    EXPECT_GE(antes, 1 + gravadas);
    // Grava returns the new sale's number, so a non-empty result shows the counter still hands out
    // numbers after the kills.
    EXPECT_FALSE(TGravaVendaPdv(RoDuduriv.get()).Grava(VendaNumerada()).isEmpty());
    EXPECT_EQ(Vendas(), antes + 1);
}

// The child of the test above: one terminal saving sales one after another
// until it is killed. Runs only when the test above starts it.
class QuedaGravacaoPdvFilho : public BaseTeste
{
protected:
    // The database is the parent's: nothing to copy or open here.
    void SetUp() override {}
    void TearDown() override {}
};

TEST_F(QuedaGravacaoPdvFilho, VendeAteSerDerrubado)
{
    const QString banco = qEnvironmentVariable(kVariavelFilho);
    if (banco.isEmpty())
        GTEST_SKIP() << "só como processo filho do teste da queda";
    // The empty SetUp skips the base one, so the child sets the login's branch and user itself.
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    // The child's own connection to the parent's file, opened with the base class's database user
    // and password.
    TSQLConnection c(QStringLiteral("Terminal"));
    c.Configura(banco, UsuarioBanco(), SenhaBanco());
    c.Open();
    const TVendaPdvGravacao v = VendaNumerada();
    // The bound only ends the loop if no kill comes.
    for (int i = 0; i < 100000; ++i) {
        // The returned number is ignored; the printed line is all the parent counts.
        TGravaVendaPdv(&c).Grava(v);
        // Printed only after Grava returns and flushed at once: stdout to a pipe is buffered, and
        // unflushed lines would die with the process.
        std::printf("gravada\n");
        std::fflush(stdout);
    }
}
