/*
 * Tests the NFe log and the routine that runs an external program through pipes. The LogNFe
 * fixture closes any open log and points the program folder at a temporary directory before each
 * test, and undoes both afterwards, so the NFe.ini written there decides whether logging is on.
 * The log tests check the line layout, the CRLF endings, the file name built from module and date,
 * and that a second IniciaLog does not switch files. The ExecutaComPipes tests drive a helper
 * program through its modes to check large outputs, argument passing, stdin, timeouts, exit codes
 * and a missing program. FJanelaExecucao is checked for how the show option and off-screen flag
 * become window placement.
 */
#include "ProgramaFalsoNFe.h"
#include "core/Excecoes.h"
#include "core/PastaPrograma.h"
#include "einvoice/services/ExecutaComPipes.h"
#include "einvoice/services/LogNFe.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LogNFe : public ::testing::Test
{
protected:
    // Closing first keeps a log left open by an earlier test from leaking into this one.
    void SetUp() override
    {
        EncerraLog();
        DefinePastaPrograma(m_pasta.path());
    }
    // The program folder is reset to empty because m_pasta, and everything in it, is removed with
    // the fixture.
    void TearDown() override
    {
        EncerraLog();
        DefinePastaPrograma(QString());
    }
    // Overwrites NFe.ini in the program folder. An ASSERT inside a void helper only returns from
    // the helper; the calling test keeps running.
    void EscreveIni(const QByteArray& texto)
    {
        QFile f(QDir(m_pasta.path()).filePath(QStringLiteral("NFe.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // The expected log path for a module: module NFe gives LogNFe, then today's date as yyyyMMdd,
    // then .txt.
    QString ArquivoLog(const QString& modulo) const
    {
        return QDir(m_pasta.path())
            .filePath(QStringLiteral("Log%1%2.txt").arg(modulo, QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    }
    QTemporaryDir m_pasta;
};

} // namespace

TEST_F(LogNFe, LinhasNoFormatoEComCrLf)
{
    EscreveIni("[LOG]\nAtivo=S\n");
    // The second IniciaLog, made while the first log is open, does not move output to a new file;
    // Arquivo and the missing Outro file confirm it below.
    IniciaLog(QStringLiteral("NFe"));
    IniciaLog(QStringLiteral("Outro"));
    LogAtual().Info(nullptr, QStringLiteral("texto"));
    LogAtual().Erro(nullptr, QStringLiteral("falhou"));
    EXPECT_EQ(LogAtual().Arquivo(), ArquivoLog(QStringLiteral("NFe")));
    EncerraLog();
    QFile f(ArquivoLog(QStringLiteral("NFe")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray todo = f.readAll();
    const QList<QByteArray> linhas = todo.split('\n');
    // The four lines are the start banner, the INFO line, the ERRO line and the end banner written
    // by EncerraLog. The final LF leaves an empty fifth element.
    ASSERT_EQ(linhas.size(), 5); // 4 linhas e o resto vazio depois do último LF
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(linhas[i].endsWith('\r')) << i;
    // Each line holds a date, a time, eight uppercase hex digits, and a level padded to six
    // characters before " : ". "[*]" appears when the first argument is null.
    const QRegularExpression info(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d [0-9A-F]{8} INFO   : \\[\\*\\] texto\r$"));
    EXPECT_TRUE(info.match(QString::fromUtf8(linhas[1])).hasMatch()) << linhas[1].constData();
    EXPECT_TRUE(linhas[2].contains(" ERRO   : [*] falhou")) << linhas[2].constData();
    EXPECT_TRUE(linhas[0].contains("INFO   : [TLog" + QByteArray(28, ' ') + "] **** Log iniciado ****"));
    EXPECT_TRUE(linhas[3].contains("**** Log finalizado ****"));
    EXPECT_FALSE(QFile::exists(ArquivoLog(QStringLiteral("Outro"))));
}

TEST_F(LogNFe, DesligadoSemIniOuComAtivoDiferenteDeS)
{
    // Before any IniciaLog, LogAtual throws Exception with this message. The lambda returns that
    // message, or an empty string if nothing is thrown.
    EXPECT_EQ(
        [] {
            try {
                LogAtual();
            } catch (const Exception& e) {
                return e.Message();
            }
            return QString();
        }(),
        QStringLiteral("Log não inicializado"));
    // No ini, a lowercase s, or N: each case keeps logging off, so writing a line creates no file.
    // The S test is case sensitive.
    for (const QByteArray& ini : {QByteArray(), QByteArray("[LOG]\nAtivo=s\n"), QByteArray("[LOG]\nAtivo=N\n")}) {
        EncerraLog();
        QFile::remove(QDir(m_pasta.path()).filePath(QStringLiteral("NFe.ini")));
        if (!ini.isEmpty())
            EscreveIni(ini);
        IniciaLog(QStringLiteral("NFe"));
        LogAtual().Info(nullptr, QStringLiteral("x"));
        EncerraLog();
        EXPECT_FALSE(QFile::exists(ArquivoLog(QStringLiteral("NFe")))) << ini.constData();
    }
    // An ini without a [LOG] section turns logging on: the file exists after just opening and
    // closing.
    EscreveIni("[OUTRA]\nx=1\n");
    IniciaLog(QStringLiteral("NFe"));
    EncerraLog();
    EXPECT_TRUE(QFile::exists(ArquivoLog(QStringLiteral("NFe"))));
}

TEST(ExecutaComPipes, SaidasGrandesArgumentosETempoLimite)
{
    // PROGRAMA_FALSO_NFE is a build macro giving the helper program's path; its first argument
    // picks the mode.
    const QString prog = QStringLiteral(PROGRAMA_FALSO_NFE);
    QByteArray saida, erro;
    // The volume mode writes 204800 bytes of 'o' to stdout and the same count of 'e' to stderr;
    // both must come back whole.
    ASSERT_TRUE(ExecutaComPipes(prog, {QStringLiteral("volume"), QStringLiteral("204800")}, saida, erro, {},
                                QStringLiteral("N"), false, 60000));
    EXPECT_EQ(saida, QByteArray(204800, 'o'));
    EXPECT_EQ(erro, QByteArray(204800, 'e'));

    // Quotes, a semicolon and $( ) must reach the child as one unchanged argument. The ecoa mode
    // prints each argument on its own line.
    const QString estranho = QStringLiteral("a \"b\" c; $(rm -rf x)");
    ASSERT_TRUE(ExecutaComPipes(prog, {QStringLiteral("ecoa"), estranho, QStringLiteral("fim")}, saida, erro, {},
                                QStringLiteral("S"), true, 60000));
    EXPECT_EQ(saida, estranho.toUtf8() + "\nfim\n");

    // Bytes 0x01 and 0xFF given as input come back unchanged through stdin. With no input the
    // output is empty.
    ASSERT_TRUE(ExecutaComPipes(prog, {QStringLiteral("entrada")}, saida, erro, QByteArray("\x01\xff texto", 8),
                                QStringLiteral("N"), false, 60000));
    EXPECT_EQ(saida, QByteArray("\x01\xff texto", 8));
    ASSERT_TRUE(ExecutaComPipes(prog, {QStringLiteral("entrada")}, saida, erro, {}, QStringLiteral("N"), false, 60000));
    EXPECT_TRUE(saida.isEmpty());

    // A 500 ms limit against a 60 s sleep makes the call return false. Output written before the
    // child is stopped, "inicio\n", is still returned.
    EXPECT_FALSE(ExecutaComPipes(prog, {QStringLiteral("dorme"), QStringLiteral("60000")}, saida, erro, {},
                                 QStringLiteral("N"), false, 500));
    EXPECT_EQ(saida, QByteArray("inicio\n"));

    EXPECT_FALSE(ExecutaComPipes(QStringLiteral("/nao/existe/programa"), {}, saida, erro, {}, QStringLiteral("N"),
                                 false, 1000));
}

// The return value ignores the exit code: a normal exit, an error exit and a crash all give true.
// Only a timeout or a failed start gives false.
TEST(ExecutaComPipes, CodigoDeSaidaNaoDecideETempoEsgotadoDa1223)
{
    const QString prog = QStringLiteral(PROGRAMA_FALSO_NFE);
    QByteArray saida, erro;
    struct Caso {
        const char* nome;
        QStringList argumentos;
        int tempo;
        bool resultado;
        int codigo;
    };
    const Caso casos[] = {
        {"sai com 0", {QStringLiteral("sai"), QStringLiteral("0")}, 60000, true, 0},
        {"sai com erro", {QStringLiteral("sai"), QStringLiteral("3")}, 60000, true, 3},
        {"cai", {QStringLiteral("aborta")}, 60000, true, -2},
        {"tempo esgotado", {QStringLiteral("dorme"), QStringLiteral("60000")}, 300, false, CODIGO_SAIDA_TEMPO_ESGOTADO},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The -99 sentinel shows whether the out-parameter was written.
        int codigo = -99;
        EXPECT_EQ(ExecutaComPipes(prog, c.argumentos, saida, erro, {}, QStringLiteral("N"), false, c.tempo, &codigo),
                  c.resultado);
        // -2 is only a marker in this table: the crash case skips the code check.
        if (c.codigo != -2)
            EXPECT_EQ(codigo, c.codigo);
    }
    int codigo = 0;
    EXPECT_FALSE(ExecutaComPipes(QStringLiteral("/nao/existe/programa"), {}, saida, erro, {}, QStringLiteral("N"),
                                 false, 1000, &codigo));
    // A program that cannot start writes -1 to the code.
    EXPECT_EQ(codigo, -1);
}

TEST(ExecutaComPipes, JanelaEscondidaMostradaOuForaDaTela)
{
    struct Caso {
        const char* exibir;
        bool foraDaTela;
        bool visivel, posicionada;
    };
    // N hides the window, while S or an empty option shows it. With the off-screen flag the window
    // is always visible and placed at 4000,4000, whatever the option.
    const Caso casos[] = {{"N", false, false, false}, {"S", false, true, false}, {"", false, true, false},
                          {"N", true, true, true}, {"S", true, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.exibir) + (c.foraDaTela ? " fora" : ""));
        const TJanelaExecucao j = FJanelaExecucao(QString::fromLatin1(c.exibir), c.foraDaTela);
        EXPECT_EQ(j.Visivel, c.visivel);
        EXPECT_EQ(j.Posicionada, c.posicionada);
        if (c.posicionada) {
            EXPECT_EQ(j.X, 4000);
            EXPECT_EQ(j.Y, 4000);
        }
    }
}
