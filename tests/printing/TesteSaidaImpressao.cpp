// Where a text report goes: the port names the table RELATORP gives, the
// system's print queue through the print command (a fake one here) and a
// report run without any dialog into a PDF file.
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "printing/PrintFast.h"
#include "printing/RelatorioPaginas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Le(const QString& nome)
{
    QFile f(nome);
    // Returns the marker "<ausente>" when the file can't be opened, so a missing file shows up as
    // a failed comparison instead of reading as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void Grava(const QString& nome, const QByteArray& dados)
{
    QFile f(nome);
    // ASSERT_TRUE here only leaves Grava, not the calling test, which carries on with the file
    // unwritten.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

class SaidaImpressao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These are two separate temporary folders: m_pasta holds the program folder and the
        // output folder, and m_fora stands for any place outside them.
        ASSERT_TRUE(m_pasta.isValid());
        ASSERT_TRUE(m_fora.isValid());
        m_anterior = QDir::currentPath();
        // The current folder moves into the temporary folder and is put back in TearDown, so
        // nothing a test writes by a relative name lands in the real working folder.
        QDir::setCurrent(m_pasta.path());
        DefinePastaPrograma(m_pasta.path());
        ASSERT_TRUE(QDir(m_pasta.path()).mkpath(QStringLiteral("saida")));
        // AjustesImpressao is shared global state. These settings point file ports at the
        // temporary output folder and the print command at the fake one, and TearDown puts back a
        // default-built TAjustesImpressao.
        AjustesImpressao().PastaSaida = Saida();
        AjustesImpressao().ComandoLp = QStringLiteral(LP_FALSO);
        // The fake print command records its arguments, one per line, in lp.args and the bytes it
        // received in lp.saida, and the queue tests read both back.
        qputenv("LP_FALSO_ARGUMENTOS", Caminho(QStringLiteral("lp.args")).toUtf8());
        qputenv("LP_FALSO_SAIDA", Caminho(QStringLiteral("lp.saida")).toUtf8());
    }
    void TearDown() override
    {
        // Only some tests set the exit code and error text, so all four variables are cleared to
        // keep the fake's behaviour from leaking into the next test.
        for (const char* v : {"LP_FALSO_ARGUMENTOS", "LP_FALSO_SAIDA", "LP_FALSO_CODIGO", "LP_FALSO_ERRO"})
            qunsetenv(v);
        AjustesImpressao() = TAjustesImpressao();
        DefinePastaPrograma(QString());
        QDir::setCurrent(m_anterior);
    }
    QString Caminho(const QString& nome) const { return m_pasta.filePath(nome); }
    QString Saida() const { return m_pasta.filePath(QStringLiteral("saida")); }
    QString NaSaida(const QString& nome) const { return QDir(Saida()).filePath(nome); }

    // Two lines, one page, no header: the bytes are known.
    static bool Relatorio(TPrintFast& pf, bool& entregue)
    {
        // Relatorio returns false only when PIniciaRelatorio refuses to start. Whether the
        // finished report was delivered comes back separately in entregue, so tests can tell a
        // refused port from a failed delivery.
        pf.PageHeader = false;
        if (!pf.PIniciaRelatorio())
            return false;
        // The integer is the column: "fim" at column 2 comes out after two spaces in Bytes().
        pf.PImprimeColuna(QString(), QStringLiteral("ação"), 0, true);
        pf.PImprimeColuna(QString(), QStringLiteral("fim"), 2, true);
        pf.PNovaPagina();
        entregue = pf.PFinalizaRelatorio();
        return true;
    }
    // This is exactly what every accepted destination must receive: each line is closed by CR LF
    // and the page is closed after PNovaPagina. The four characters of "ação" take four bytes
    // here, so the text is not sent as UTF-8.
    static QByteArray Bytes() { return QByteArray("a\x87\xC6o\r\n  fim\r\n\x0C"); }

    QTemporaryDir m_pasta, m_fora;
    QString m_anterior;
};

TEST_F(SaidaImpressao, PortasAceitasERecusadas)
{
    // The link sits inside the output folder but points into m_fora, and it is refused in the last
    // case.
    ASSERT_TRUE(QFile::link(QDir(m_fora.path()).filePath(QStringLiteral("alvo.prn")), NaSaida(QStringLiteral("atalho.prn"))));
    using T = TDestinoPorta;
    // The port rules, traced case by case. A blank port means the default queue. LPT1 and COM2 map
    // to /dev/lp0 and /dev/ttyS1, with the number shifted down by one and case ignored. Only
    // printer and serial devices pass; any other /dev path, or one climbing with "..", is refused.
    // A bare name made of letters, digits, "_", "-" and "." is a queue. Plain files must end up
    // inside the output folder, and relative names are taken from it. Database files and links
    // leading out are refused.
    struct Caso {
        QString porta;
        T::TTipo tipo;
        QString caminho;
    } casos[] = {
        {QString(), T::FilaPadrao, QString()},
        {QStringLiteral("  "), T::FilaPadrao, QString()},
        {QStringLiteral("LPT1"), T::Dispositivo, QStringLiteral("/dev/lp0")},
        {QStringLiteral("lpt3"), T::Dispositivo, QStringLiteral("/dev/lp2")},
        {QStringLiteral("COM2"), T::Dispositivo, QStringLiteral("/dev/ttyS1")},
        {QStringLiteral("/dev/lp0"), T::Dispositivo, QStringLiteral("/dev/lp0")},
        {QStringLiteral("/dev/usb/lp1"), T::Dispositivo, QStringLiteral("/dev/usb/lp1")},
        {QStringLiteral("/dev/ttyUSB0"), T::Dispositivo, QStringLiteral("/dev/ttyUSB0")},
        {QStringLiteral("/dev/ttyS0"), T::Dispositivo, QStringLiteral("/dev/ttyS0")},
        {QStringLiteral("/dev/sda"), T::Recusado, QString()},
        {QStringLiteral("/dev/lp0/../sda"), T::Recusado, QString()},
        {QStringLiteral("/dev/null"), T::Recusado, QString()},
        {QStringLiteral("EPSON_LX300"), T::Fila, QStringLiteral("EPSON_LX300")},
        {QStringLiteral("hp-caixa.2"), T::Fila, QStringLiteral("hp-caixa.2")},
        {QStringLiteral("\\\\servidor\\hp"), T::Recusado, QString()},
        {QStringLiteral("fila com espaço"), T::Recusado, QString()},
        {NaSaida(QStringLiteral("lista.prn")), T::Arquivo, NaSaida(QStringLiteral("lista.prn"))},
        {QStringLiteral("sub/lista.prn"), T::Arquivo, NaSaida(QStringLiteral("sub/lista.prn"))},
        {NaSaida(QStringLiteral("../fora.prn")), T::Recusado, QString()},
        {QStringLiteral("../fora.prn"), T::Recusado, QString()},
        {Caminho(QStringLiteral("lista.prn")), T::Recusado, QString()},
        {QStringLiteral("/etc/passwd"), T::Recusado, QString()},
        {NaSaida(QStringLiteral("DUDORER.FDB")), T::Recusado, QString()},
        {NaSaida(QStringLiteral("antigo.gdb")), T::Recusado, QString()},
        {NaSaida(QStringLiteral("atalho.prn")), T::Recusado, QString()}, // a link to a file outside
    };
    // Accepted files come back with the output folder resolved through links, so the expectation
    // swaps the plain folder path for the canonical one.
    const QString real = QDir(Saida()).canonicalPath();
    for (const auto& c : casos) {
        const TDestinoPorta d = FDestinoPorta(c.porta);
        EXPECT_EQ(d.Tipo, c.tipo) << c.porta.toStdString();
        if (c.tipo == T::Recusado) {
            // Every refusal message begins with the same words, whatever the reason.
            EXPECT_TRUE(d.Erro.startsWith(QStringLiteral("A porta da impressora"))) << d.Erro.toStdString();
        } else {
            QString esperado = c.caminho;
            esperado.replace(Saida(), real);
            EXPECT_EQ(d.Caminho, esperado) << c.porta.toStdString();
        }
    }
}

TEST_F(SaidaImpressao, PortaRecusadaNaoTocaOArquivo)
{
    const QString banco = NaSaida(QStringLiteral("DUDORER.FDB"));
    const QString fora = QDir(m_fora.path()).filePath(QStringLiteral("config.ini"));
    // These are three refused ports: a file named like a database inside the output folder, a file
    // outside it, and a disk device.
    for (const QString& porta : {banco, fora, QStringLiteral("/dev/sda")}) {
        // Devices are not written beforehand; only the two files get "intacto", to show later that
        // nothing wrote over them.
        if (!porta.startsWith(QLatin1String("/dev")))
            Grava(porta, "intacto");
        // The recorder is built inside the loop so each port's messages are counted on their own.
        TGravadorMensagens gravador;
        TPrintFast pf;
        pf.PrinterPort = porta;
        bool entregue = false;
        EXPECT_FALSE(Relatorio(pf, entregue)) << porta.toStdString();
        ASSERT_EQ(gravador.Textos().size(), 1);
        // The only message shown is the one FDestinoPorta gives, so the port is judged before
        // anything opens the file.
        EXPECT_EQ(gravador.Textos().first(), FDestinoPorta(porta).Erro);
        if (!porta.startsWith(QLatin1String("/dev"))) {
            EXPECT_EQ(Le(porta), QByteArray("intacto"));
        }
    }
    // Inside the output folder the file is written.
    TPrintFast pf;
    // The same report sent to a file inside the output folder is delivered and writes exactly
    // Bytes().
    pf.PrinterPort = NaSaida(QStringLiteral("lista.prn"));
    bool entregue = false;
    ASSERT_TRUE(Relatorio(pf, entregue));
    EXPECT_TRUE(entregue);
    EXPECT_EQ(Le(NaSaida(QStringLiteral("lista.prn"))), Bytes());
}

TEST_F(SaidaImpressao, FilaDoSistemaPeloComandoLp)
{
    // The fake command's exit code decides delivery: 0 delivers, while codes 1 and 2 leave
    // entregue false with one message ending in the command's error text. "-d" and the queue name
    // come first only when a queue is named; "-o raw" is always passed.
    struct Caso {
        const char* nome;
        QString porta;
        const char* codigo; // exit code of the print command
        bool entregue;
        QString argumentos;
        QString mensagem; // start of the only message shown
    } casos[] = {
        {"padrao", QString(), "0", true, QStringLiteral("-o\nraw\n"), QString()},
        {"fila", QStringLiteral("EPSON_LX300"), "0", true, QStringLiteral("-d\nEPSON_LX300\n-o\nraw\n"), QString()},
        {"sem padrao", QString(), "1", false, QStringLiteral("-o\nraw\n"),
         QStringLiteral("O relatório não foi impresso: não há impressora padrão configurada no sistema")},
        {"fila recusa", QStringLiteral("HP"), "2", false, QStringLiteral("-d\nHP\n-o\nraw\n"),
         QStringLiteral("O relatório não foi impresso: a fila de impressão \"HP\" recusou o relatório.")},
    };
    for (const auto& c : casos) {
        QFile::remove(Caminho(QStringLiteral("lp.args")));
        QFile::remove(Caminho(QStringLiteral("lp.saida")));
        // The exit code changes per case, but the error text below is the same for all, so the
        // check on the message's ending holds in both failing cases.
        qputenv("LP_FALSO_CODIGO", c.codigo);
        qputenv("LP_FALSO_ERRO", "lp: Error - no default destination available.");
        TGravadorMensagens gravador;
        TPrintFast pf;
        pf.PrinterPort = c.porta;
        // entregue starts opposite to the expected value, so the check below proves Relatorio
        // assigned it.
        bool entregue = !c.entregue;
        ASSERT_TRUE(Relatorio(pf, entregue)) << c.nome;
        EXPECT_EQ(entregue, c.entregue) << c.nome;
        EXPECT_EQ(QString::fromUtf8(Le(Caminho(QStringLiteral("lp.args")))), c.argumentos) << c.nome;
        // The bytes reach the print command even when it then exits with a nonzero code.
        EXPECT_EQ(Le(Caminho(QStringLiteral("lp.saida"))), Bytes()) << c.nome;
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(gravador.Textos().isEmpty()) << c.nome;
        } else {
            ASSERT_EQ(gravador.Textos().size(), 1) << c.nome;
            EXPECT_TRUE(gravador.Textos().first().startsWith(c.mensagem)) << gravador.Textos().first().toStdString();
            EXPECT_TRUE(gravador.Textos().first().endsWith(QStringLiteral("no default destination available.")));
        }
        // The spool does not outlive the delivery.
        EXPECT_TRUE(QDir(Caminho(QStringLiteral("dados/HalvexCs/Tmp"))).entryList(QDir::Files).isEmpty()) << c.nome;
    }
}

TEST_F(SaidaImpressao, ArquivoSalvoReimpressoPelaFila)
{
    const QString salvo = Caminho(QStringLiteral("salvo.txt"));
    {
        TPrintFast pf;
        pf.PrinterPort = NaSaida(QStringLiteral("lista.prn"));
        pf.PDefineArquivo(salvo);
        bool entregue = false;
        ASSERT_TRUE(Relatorio(pf, entregue));
    }
    // Asked to print the saved file, the report's own lines are ignored.
    TGravadorMensagens gravador;
    TPrintFast pf;
    pf.PDefineArquivo(salvo);
    // With ReimprimeArquivo set, what reaches the queue comes from salvo: "outra coisa" never
    // shows in lp.saida, and PFinalizaRelatorio clears the flag afterwards.
    pf.ReimprimeArquivo = true;
    pf.PageHeader = false;
    ASSERT_TRUE(pf.PIniciaRelatorio());
    pf.PEnviaCodigo(TPrintFast::cdNegrito); // start-up code of the set-up
    pf.PImprimeColuna(QString(), QStringLiteral("outra coisa"), 0, true);
    pf.PEnviaCodigo(TPrintFast::cdExpandido); // a code of the report itself
    pf.PNovaPagina();
    EXPECT_TRUE(pf.PFinalizaRelatorio());
    EXPECT_FALSE(pf.ReimprimeArquivo);
    EXPECT_TRUE(gravador.Textos().isEmpty());
    // No port is set, so the reprint goes to the default queue with only "-o raw".
    EXPECT_EQ(QString::fromUtf8(Le(Caminho(QStringLiteral("lp.args")))), QStringLiteral("-o\nraw\n"));
    // Without page header the first line of a page is recorded as line 0,
    // which a reprint never reads: the saved page holds "  fim" only.
    EXPECT_EQ(Le(Caminho(QStringLiteral("lp.saida"))), QByteArray("\x1B" "E" "  fim\r\n\x0C"));
}

TEST_F(SaidaImpressao, SemComandoDeImpressaoARelatorioNaoComeca)
{
    // The print command does not exist and the port is left empty.
    AjustesImpressao().ComandoLp = Caminho(QStringLiteral("nao-existe/lp"));
    TGravadorMensagens gravador;
    TPrintFast pf;
    bool entregue = false;
    // The report fails at PIniciaRelatorio with one message, and the fake command never runs, so
    // lp.args is never created.
    EXPECT_FALSE(Relatorio(pf, entregue));
    ASSERT_EQ(gravador.Textos().size(), 1);
    EXPECT_TRUE(gravador.Textos().first().startsWith(
        QStringLiteral("Nenhuma impressora configurada para este relatório: a porta está vazia")))
        << gravador.Textos().first().toStdString();
    EXPECT_FALSE(QFile::exists(Caminho(QStringLiteral("lp.args"))));
}

TEST_F(SaidaImpressao, RelatorioSemDialogoParaPdf)
{
    // No dialog may open: the default handler of the tests would refuse it
    // and the recorder lists it.
    TGravadorMensagens gravador;
    TPrintFast pf;
    pf.PageWidth = 40;
    pf.HeaderData.Title1 = QStringLiteral("PDF");
    const QString pdf = Caminho(QStringLiteral("relatorio.pdf"));
    // The raw pointer is kept before DefineSaida moves ownership into pf, so the output can be
    // inspected while the report runs.
    auto saida = std::make_unique<TSaidaImpressoraQt>(pdf);
    TSaidaImpressoraQt* qt = saida.get();
    pf.DefineSaida(std::move(saida));
    ASSERT_TRUE(pf.PIniciaRelatorio());
    // After PIniciaRelatorio, pf still uses the output it was given, not one of its own.
    EXPECT_EQ(pf.Saida(), qt);
    pf.PImprimeColuna(QString(), QStringLiteral("Posto Dudorer"), 0, true);
    pf.PNovaPagina();
    // Linhas already holds the text after PNovaPagina, before the report is finished.
    EXPECT_TRUE(qt->Linhas().contains(QStringLiteral("Posto Dudorer")));
    EXPECT_TRUE(pf.PFinalizaRelatorio());
    EXPECT_TRUE(gravador.dialogos.isEmpty());
    EXPECT_TRUE(gravador.Textos().isEmpty());
    // A PDF file starts with "%PDF".
    EXPECT_TRUE(Le(pdf).startsWith("%PDF"));
    // The output set by DefineSaida lasts for one report: after PFinalizaRelatorio, pf no longer
    // holds it.
    EXPECT_EQ(pf.Saida(), nullptr);
}

} // namespace
