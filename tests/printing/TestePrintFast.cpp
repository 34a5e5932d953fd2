/*
 * Checks the TPrintFast text report printer and its TPFPreview window, using plain file paths as
 * printer ports so the bytes sent can be read back and compared. Each test runs in its own
 * temporary folder as the current folder, with the program folder set to its programa subfolder. A
 * report is driven in a fixed order: set fields, PIniciaRelatorio, PImprimeColuna calls,
 * PNovaPagina, then PFinalizaRelatorio. Reprinting a saved page file uses PDefineArquivo,
 * ReimprimeArquivo and PReimprimePaginas instead. Messages and dialogs are caught by
 * TGravadorMensagens and by DefineTratadorDialogos, which hands each opened dialog to a lambda.
 */
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "printing/PFPreview.h"
#include "printing/PrintFast.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Reads a whole file; a missing file reads as "<ausente>", which never equals expected output and
// is never empty.
QByteArray Le(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Every printer test runs in its own folder (spool and page files land there).
class ImpressaoTexto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An invalid temporary folder would send all output elsewhere, so the test stops here.
        ASSERT_TRUE(m_pasta.isValid());
        m_anterior = QDir::currentPath();
        QDir::setCurrent(m_pasta.path());
        // The program's folder is not the current one.
        DefinePastaPrograma(Caminho(QStringLiteral("programa")));
    }
    void TearDown() override
    {
        // Clears the program folder so the next test does not inherit this one's.
        DefinePastaPrograma(QString());
        QDir::setCurrent(m_anterior);
    }
    QString Caminho(const QString& nome) const { return m_pasta.filePath(nome); }

    // A small report: 30 columns, 5 lines per page (3 of them header), no
    // date, so that the output is the same at every run.
    void Prepara(TPrintFast& pf, const QString& porta)
    {
        pf.PageWidth = 30;
        pf.QtLines = 5;
        pf.PrinterPort = porta;
        pf.HeaderData.PrintDateTime = false;
        // With a 30-column page, the second header line is "Filial 01", 18 spaces and "Dir": 9 +
        // 18 + 3 = 30.
        pf.HeaderData.Title1 = QStringLiteral("TESTE");
        pf.HeaderData.Left2 = QStringLiteral("Filial 01");
        pf.HeaderData.Right2 = QStringLiteral("Dir");
    }
    void Escreve(TPrintFast& pf)
    {
        // Writes "ação" at column 2 and keeps the line open, adds "nº" at column 10 with the bold
        // code and ends the line, then writes two more lines. Only 5 − 3 = 2 body lines fit on a
        // page, so "Linha 3" starts page 2; PNovaPagina ends that page and PFinalizaRelatorio
        // closes the report.
        pf.PImprimeColuna(QString(), QStringLiteral("ação"), 2, false);
        pf.PImprimeColuna(TPrintFast::cdNegrito, QStringLiteral("nº"), 10, true);
        pf.PImprimeColuna(QString(), QStringLiteral("Linha 2"), 0, true);
        pf.PImprimeColuna(QString(), QStringLiteral("Linha 3"), 0, true);
        pf.PNovaPagina();
        pf.PFinalizaRelatorio();
    }
    static QByteArray Cabecalho(int pagina)
    {
        return QByteArray(13, ' ') + "TESTE" + "P\xA0gina:" + " " + QByteArray::number(pagina).rightJustified(4, '0') +
               "\r\n" + "Filial 01" + QByteArray(18, ' ') + "Dir\r\n" + QByteArray(30, '-') + "\r\n";
    }
    static QByteArray Pagina1(const QByteArray& negrito)
    {
        // After "ação" (6 columns), the bold code comes before the padding, and 4 spaces reach
        // column 10 for "nº"; the page ends with a form feed.
        return Cabecalho(1) + "  a\x87\xC6o" + negrito + "    n\xF8\r\n" + "Linha 2\r\n" + "\x0C";
    }
    static QByteArray Pagina2() { return Cabecalho(2) + "Linha 3\r\n" + "\x0C"; }

    QTemporaryDir m_pasta;
    QString m_anterior;
};

// Bytes are compared in hex so a failure shows which byte differs; plain ASCII text must pass
// through unchanged.
TEST_F(ImpressaoTexto, ConverteAcentosParaCp850)
{
    struct Caso {
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {QStringLiteral("ação"), QByteArray("\x61\x87\xC6\x6F")},
        {QStringLiteral("º"), QByteArray("\xF8")},
        {QStringLiteral("ª"), QByteArray("\xA6")},
        {QStringLiteral("ÁÃÂÀÉÊÍÓÕÔÚÜÇ"), QByteArray("\xB5\xC7\xB6\xB7\x90\xD2\xD6\xE0\xE5\xE2\xE9\x9A\x80")},
        {QStringLiteral("ñÑäöëïîû"), QByteArray("\xA4\xA5\x84\x94\x89\x8B\x8C\x96")},
        {QStringLiteral("Abc 12-;"), QByteArray("Abc 12-;")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TPrintFast::ConverteAcentos(c.texto).toHex(' '), c.bytes.toHex(' ')) << c.texto.toStdString();
}

TEST_F(ImpressaoTexto, CodigosDeControlePorModelo)
{
    const QString esc{QChar(0x1B)};
    struct Caso {
        TPrinterName modelo;
        // Points at a static code string that CarregaCodigos replaces for the given model.
        QString* codigo;
        QString esperado;
    } casos[] = {
        {TPrinterName::pfEpson9pinos, &TPrintFast::cdComprime20, esc + "M" + QChar(0x0F)},
        {TPrinterName::pfEpson24pinos, &TPrintFast::cdFimElite12, esc + "P"},
        {TPrinterName::pfCanonBJC4000, &TPrintFast::cdComprime175, QString(QChar(0x0F))},
        {TPrinterName::pfRima, &TPrintFast::cdComprime20, esc + "[" + QChar(0x05)},
        {TPrinterName::pfRima, &TPrintFast::cdFimElite12, esc + "[" + QChar(0x01)},
        {TPrinterName::pfPadraoIBM, &TPrintFast::cdElite12, QChar(0x1E) + QStringLiteral("2")},
        {TPrinterName::pfEmiliaPS, &TPrintFast::cdNegrito, esc + "g"},
        {TPrinterName::pfEmiliaPS, &TPrintFast::cdFimComprime20, QChar(0x1E) + QStringLiteral("0")},
        {TPrinterName::pfDeskjet500, &TPrintFast::cdComprime20, esc + "(s16.67H"},
        {TPrinterName::pfDeskjet600, &TPrintFast::cdComprime20, esc + "(s20H"},
        {TPrinterName::pfDeskjet600, &TPrintFast::cdExpandido, esc + "(s3B"},
        {TPrinterName::pfDeskjet500, &TPrintFast::cdSeisLinhas, esc + "(s0P"},
        {TPrinterName::pfPadraoIBM, &TPrintFast::cdExpandido, esc + "W" + QChar(0x01)},
        {TPrinterName::pfDeskjet600, &TPrintFast::cdSaltoPagina, QString(QChar(0x0C))},
    };
    for (const auto& c : casos) {
        // The codes are shared static strings, so each case loads its model right before reading
        // the code.
        TPrintFast::CarregaCodigos(c.modelo);
        EXPECT_EQ((*c.codigo).toLatin1().toHex(' '), c.esperado.toLatin1().toHex(' '))
            << NomeModeloImpressora(c.modelo).toStdString();
    }
}

TEST_F(ImpressaoTexto, SelecaoDePaginas)
{
    struct Caso {
        const char* texto;
        const char* lista;
    } casos[] = {
        {"1;3;5-7", "1;3;5;6;7;"}, {"7-5", ""},     {"1;5-", "1;"},  {";2", "2;"},    {"", ""},
        {"1;;2", ""},             {"1--3", ""},     {"1-;3", ""},    {"1;a", ""},     {"1;3;5-7;3", "1;3;5;6;7;3;"},
        {"  4 ", "4;"},           {"2;4", "2;4;"},
    };
    for (const auto& c : casos) {
        TPrintFast pf;
        // Ranges expand to each page, and every entry is followed by ";". Per these cases, a
        // reversed range, an empty entry between others, a doubled dash, a dash before ";" or a
        // letter empties the whole list. A trailing "5-", a leading ";", repeats and surrounding
        // spaces do not.
        pf.PDefinePaginas(QString::fromLatin1(c.texto));
        EXPECT_EQ(pf.ListaPaginas().toStdString(), c.lista) << c.texto;
    }
    TPrintFast pf;
    // Selection applies only when TodasPaginas is false; here pages 2, 4 and 8 fall outside the
    // list.
    pf.TodasPaginas = false;
    pf.PDefinePaginas(QStringLiteral("1;3;5-7"));
    std::vector<int> selecionadas;
    for (int p = 1; p <= 8; ++p)
        if (pf.PaginaSelecionada(p))
            selecionadas.push_back(p);
    EXPECT_EQ(selecionadas, (std::vector<int>{1, 3, 5, 6, 7}));
}

// The same report on three models differs only in the bold code placed before "nº".
TEST_F(ImpressaoTexto, RelatorioComCabecalhoEQuebraDePagina)
{
    struct Caso {
        TPrinterName modelo;
        QByteArray negrito;
    } casos[] = {{TPrinterName::pfEpson9pinos, "\x1B" "E"}, {TPrinterName::pfDeskjet600, "\x1B(s3B"},
                 {TPrinterName::pfEmiliaPS, "\x1Bg"}};
    for (const auto& c : casos) {
        TPrintFast pf;
        Prepara(pf, Caminho(QStringLiteral("LPT1")));
        pf.PrinterName = c.modelo;
        ASSERT_TRUE(pf.PIniciaRelatorio());
        Escreve(pf);
        EXPECT_EQ(Le(Caminho(QStringLiteral("LPT1"))), Pagina1(c.negrito) + Pagina2());
        // After the two pages, the page counter stands at 3.
        EXPECT_EQ(pf.PageNumber, 3);
    }
}

// In Windows mode, the bold code is dropped from the spool. Only the 3 spaces for column 3, "A",
// the line end and the page break remain, and PageHeader false leaves out the header.
TEST_F(ImpressaoTexto, CodigoDescartadoNaImpressaoWindows)
{
    TPrintFast pf;
    pf.PageHeader = false;
    pf.Windows.PrintForWindows = true;
    pf.Windows.ArquivoPdf = Caminho(QStringLiteral("x.pdf"));
    ASSERT_TRUE(pf.PIniciaRelatorio());
    pf.PImprimeColuna(TPrintFast::cdNegrito, QStringLiteral("A"), 3, true);
    pf.PNovaPagina();
    EXPECT_EQ(Le(pf.ArquivoSpool()), QByteArray("   A\r\n\x0C"));
    pf.PFinalizaRelatorio();
}

// With page 2 chosen, only page 2 reaches the port. The page file records only that page, each
// line keyed as [PagN,LinM]=.
TEST_F(ImpressaoTexto, PaginasEscolhidasEArquivoDePaginas)
{
    TPrintFast pf;
    Prepara(pf, Caminho(QStringLiteral("LPT1")));
    pf.PDefinePaginas(QStringLiteral("2"));
    pf.TodasPaginas = false;
    pf.PDefineArquivo(Caminho(QStringLiteral("salvo.txt")));
    ASSERT_TRUE(pf.PIniciaRelatorio());
    Escreve(pf);
    EXPECT_EQ(Le(Caminho(QStringLiteral("LPT1"))), Pagina2());
    // The page file keeps the page label with a different byte from the one sent to the port.
    const QByteArray esperado = "[Pag2 INICIO]\r\n"
                                "[Pag2,Lin1]=             TESTEP\xE1gina: 0002\r\n"
                                "[Pag2,Lin2]=Filial 01                  Dir\r\n"
                                "[Pag2,Lin3]=------------------------------\r\n"
                                "[Pag2,Lin4]=Linha 3\r\n"
                                "[Pag2 FIM]\r\n";
    EXPECT_EQ(Le(Caminho(QStringLiteral("salvo.txt"))), esperado);
}

TEST_F(ImpressaoTexto, ReimprimeArquivoSalvo)
{
    {
        // The saved page file is written by a report that ends with this block, before any reprint
        // reads it.
        TPrintFast pf;
        Prepara(pf, Caminho(QStringLiteral("LPT1")));
        pf.PDefineArquivo(Caminho(QStringLiteral("salvo.txt")));
        ASSERT_TRUE(pf.PIniciaRelatorio());
        Escreve(pf);
    }
    struct Caso {
        QString paginas;
        QByteArray esperado;
    } casos[] = {
        {QStringLiteral("2"), Pagina2()},
        {QString(), Pagina1("") + Pagina2()}, // codes are not recorded in the page file
    };
    for (const auto& c : casos) {
        TPrintFast pf;
        Prepara(pf, Caminho(QStringLiteral("LPT2")));
        pf.PDefinePaginas(c.paginas);
        // An empty page list means all pages.
        pf.TodasPaginas = c.paginas.isEmpty();
        pf.PDefineArquivo(Caminho(QStringLiteral("salvo.txt")));
        pf.ReimprimeArquivo = true;
        ASSERT_TRUE(pf.PIniciaRelatorio());
        pf.PReimprimePaginas();
        EXPECT_EQ(Le(Caminho(QStringLiteral("LPT2"))), c.esperado) << c.paginas.toStdString();
        // PReimprimePaginas turns ReimprimeArquivo off once it has run.
        EXPECT_FALSE(pf.ReimprimeArquivo);
    }
}

TEST_F(ImpressaoTexto, ArquivoSalvoAusente)
{
    TGravadorMensagens gravador;
    TPrintFast pf;
    Prepara(pf, Caminho(QStringLiteral("LPT1")));
    pf.PDefineArquivo(Caminho(QStringLiteral("nao/existe.txt")));
    // A path whose folder does not exist is not kept as the page file name.
    EXPECT_TRUE(pf.NomeArquivoPaginas().isEmpty());
    pf.PDefineArquivo(Caminho(QStringLiteral("falta.txt")));
    pf.ReimprimeArquivo = true;
    // Starting still succeeds; only the reprint finds the file missing, and it shows exactly one
    // warning.
    ASSERT_TRUE(pf.PIniciaRelatorio());
    pf.PReimprimePaginas();
    ASSERT_EQ(gravador.Textos().size(), 1);
    EXPECT_EQ(gravador.Textos().first(), QStringLiteral("Atenção !!! Não conseguiu abrir o arquivo que permite a "
                                                        "seleção das páginas a serem impressas. "));
}

TEST_F(ImpressaoTexto, SaidaIndisponivel)
{
    TGravadorMensagens gravador;
    TPrintFast pf;
    pf.PrinterPort = Caminho(QStringLiteral("sem/pasta/LPT1"));
    // A port in a missing folder cannot be opened: start fails with a message, and writing
    // afterwards throws EInOutError.
    EXPECT_FALSE(pf.PIniciaRelatorio());
    EXPECT_TRUE(gravador.Textos().contains(QStringLiteral("Impressora sendo utilizada ou não pronta.")));
    EXPECT_THROW(pf.PImprimeColuna(QString(), QStringLiteral("x"), 0, true), EInOutError);
}

// A thermal printer gets the whole report at the end, then the user is told.
TEST_F(ImpressaoTexto, ImpressoraTermicaRecebeTudoNoFimEAvisa)
{
    {
        // Reference output written straight to LPT1 by the same report.
        TPrintFast direta;
        Prepara(direta, Caminho(QStringLiteral("LPT1")));
        ASSERT_TRUE(direta.PIniciaRelatorio());
        Escreve(direta);
    }
    TGravadorMensagens gravador;
    TPrintFast pf;
    Prepara(pf, Caminho(QStringLiteral("COM1")));
    // For a thermal printer, the output reaches COM1 complete and equal to the direct run,
    // followed by one information message.
    pf.PrinterTermic = true;
    ASSERT_TRUE(pf.PIniciaRelatorio());
    Escreve(pf);
    EXPECT_FALSE(Le(Caminho(QStringLiteral("LPT1"))).isEmpty());
    EXPECT_EQ(Le(Caminho(QStringLiteral("COM1"))), Le(Caminho(QStringLiteral("LPT1"))));
    ASSERT_EQ(gravador.Textos(), QStringList{QStringLiteral("Printed Termic")});
    EXPECT_EQ(gravador.registros[0].titulo, QStringLiteral("Information"));
    EXPECT_EQ(gravador.registros[0].tipo, TTipoMensagem::Informacao);
}

TEST_F(ImpressaoTexto, ColunasDoCabecalhoEColunaPassada)
{
    TPrintFast pf;
    pf.PrinterPort = Caminho(QStringLiteral("LPT1"));
    pf.PageWidth = 77;
    pf.HeaderData.PrintDateTime = false;
    pf.HeaderData.PrintPageNumber = false;
    // Each entry is a name and a column: Codigo at 0 and Descricao at 28, so 6 letters plus 22
    // spaces put Descricao at column 28.
    pf.HeaderData.ColHeader1 = QStringLiteral("Codigo,000;Descricao,028");
    pf.PDefineArquivo(Caminho(QStringLiteral("p.txt")));
    ASSERT_TRUE(pf.PIniciaRelatorio());
    // The line is left open at column 6; "X" asks for column 3, already passed, so it follows
    // right after, giving "abcdefX".
    pf.PImprimeColuna(QString(), QStringLiteral("abcdef"), 0, false);
    pf.PImprimeColuna(QString(), QStringLiteral("X"), 3, true);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
    const QList<QByteArray> linhas = Le(Caminho(QStringLiteral("LPT1"))).split('\n');
    ASSERT_GE(linhas.size(), 6);
    // Indexes 0 and 1 are not checked; index 2 is empty, then come the column header, a rule as
    // wide as PageWidth, and the body.
    EXPECT_EQ(linhas[2], "\r");
    EXPECT_EQ(linhas[3], "Codigo" + QByteArray(22, ' ') + "Descricao\r");
    EXPECT_EQ(linhas[4], QByteArray(77, '-') + "\r");
    EXPECT_EQ(linhas[5], "abcdefX\r");
}

// Masks use "," for groups and "." for decimals; the output swaps them and right-justifies to the
// mask width. For example, "###,###,##0.00" is 14 wide, so 1234.5 gives 6 spaces and "1.234,50". A
// number wider than its mask, as 12345.678 with "0.00", is printed whole.
TEST_F(ImpressaoTexto, FormataNumero)
{
    struct Caso {
        const char* mascara;
        double valor;
        const char* esperado;
    } casos[] = {
        {"###,###,##0.00", 1234.5, "      1.234,50"}, {"###,##0.00", -12.345, "    -12,35"},
        {"##0", 7, "  7"},                           {"0.00", 12345.678, "12345,68"},
        {"#,##0.000", 0, "    0,000"},
        // Optional decimals dropped when zero, a rounded zero without sign,
        // an integer part left out by a mask without zeros, long groups.
        {"#.##", 0.5, "  ,5"},                        {"#.##", 3, "   3"},
        {"0.00", -0.001, "0,00"},                     {"#,##0.00", -1234567.891, "-1.234.567,89"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TPrintFast::FFormataNumero(QString::fromLatin1(c.mascara), c.valor).toStdString(), c.esperado);
}

TEST_F(ImpressaoTexto, VisualizacaoComPaginasCompletasEBusca)
{
    TGravadorMensagens gravador;
    QStringList vistas;
    // DefineTratadorDialogos returns the handler it replaces, which is put back after the report.
    const auto anterior = DefineTratadorDialogos([&](QDialog* dp) {
        QDialog& d = *dp;
        auto& preview = static_cast<TPFPreview&>(d);
        d.show();
        vistas = preview.Linhas();
        // The search ignores case, so "linha 3" selects "Linha 3"; the failed search produces the
        // one message checked below.
        EXPECT_TRUE(preview.Localiza(QStringLiteral("linha 3")));
        EXPECT_EQ(preview.Editor()->textCursor().selectedText(), QStringLiteral("Linha 3"));
        EXPECT_FALSE(preview.Localiza(QStringLiteral("ausente")));
        d.close();
        return 0;
    });
    TPrintFast pf;
    Prepara(pf, Caminho(QStringLiteral("LPT1")));
    pf.Preview = true;
    ASSERT_TRUE(pf.PIniciaRelatorio());
    const QString spool = pf.ArquivoSpool();
    Escreve(pf);
    DefineTratadorDialogos(anterior);
    ASSERT_EQ(vistas.size(), 10); // two pages of QtLines lines
    // Index 3 is the first body line, shown without the bold code.
    EXPECT_EQ(vistas[3], QStringLiteral("  ação    nº"));
    // Page 2 has only 4 written lines, so its fifth preview line is empty.
    EXPECT_EQ(vistas[9], QString());
    EXPECT_EQ(gravador.Textos(), QStringList{QStringLiteral("Texto não encontrado!")});
    // The spool file is gone once the preview has closed.
    EXPECT_FALSE(QFile::exists(spool));
}

TEST_F(ImpressaoTexto, ReimpressaoNaVisualizacao)
{
    {
        TPrintFast pf;
        Prepara(pf, Caminho(QStringLiteral("LPT1")));
        pf.PDefineArquivo(Caminho(QStringLiteral("salvo.txt")));
        ASSERT_TRUE(pf.PIniciaRelatorio());
        Escreve(pf);
    }
    TGravadorMensagens gravador;
    QStringList vistas;
    QString status;
    const auto anterior = DefineTratadorDialogos([&](QDialog* dp) {
        QDialog& d = *dp;
        auto& preview = static_cast<TPFPreview&>(d);
        d.show();
        // Events are processed between 2 ms sleeps, up to 500 times, while Carregando is set, so
        // the preview can finish loading.
        for (int i = 0; i < 500 && preview.Carregando; ++i) {
            QThread::msleep(2);
            QCoreApplication::processEvents();
        }
        vistas = preview.Linhas();
        status = preview.TextoStatus();
        d.close();
        return 0;
    });
    TPrintFast pf;
    Prepara(pf, Caminho(QStringLiteral("LPT2")));
    pf.Preview = true;
    pf.PDefinePaginas(QStringLiteral("2"));
    pf.TodasPaginas = false;
    pf.PDefineArquivo(Caminho(QStringLiteral("salvo.txt")));
    pf.ReimprimeArquivo = true;
    ASSERT_TRUE(pf.PIniciaRelatorio());
    pf.PReimprimePaginas();
    DefineTratadorDialogos(anterior);
    EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(status, QStringLiteral("Concluído !"));
    // Only page 2 is loaded: its 3 header lines and "Linha 3".
    ASSERT_EQ(vistas.size(), 4);
    EXPECT_EQ(vistas[3], QStringLiteral("Linha 3"));
}

TEST_F(ImpressaoTexto, ImpressoraQtGeraPdf)
{
    // The check needs pdftotext to read text back from the PDF; without it the test is skipped.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext ausente";
    TPrintFast pf;
    Prepara(pf, QString());
    // 60 lines per page keep the whole report on one page.
    pf.QtLines = 60;
    pf.Windows.PrintForWindows = true;
    pf.Windows.ArquivoPdf = Caminho(QStringLiteral("relatorio.pdf"));
    ASSERT_TRUE(pf.PIniciaRelatorio());
    pf.PImprimeColuna(QString(), QStringLiteral("Posto Dudorer: gasolina comum"), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("Total geral"), 0, false);
    // 1234.5 formatted with the mask is expected back as 1.234,50 in the PDF text.
    pf.PImprimeColuna(QString(), TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), 1234.5), 15, true);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
    QProcess p;
    // -layout keeps the column layout, and "-" sends the text to standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), pf.Windows.ArquivoPdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Posto Dudorer: gasolina comum"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TESTE"))) << texto.toStdString();
}

TEST_F(ImpressaoTexto, ImprimeSelecaoDaVisualizacao)
{
    TGravadorMensagens gravador;
    // The yes answer accepts printing only the selected text.
    gravador.respostas = {true};
    QString spool, arquivoPaginas;
    bool existiam = false;
    const auto anterior = DefineTratadorDialogos([&](QDialog* dp) {
        QDialog& d = *dp;
        auto& preview = static_cast<TPFPreview&>(d);
        d.show();
        spool = preview.Path;
        // The page file shares the spool's folder and base name, with a .txt extension.
        arquivoPaginas = QFileInfo(spool).path() + QLatin1Char('/') + QFileInfo(spool).completeBaseName() +
                         QStringLiteral(".txt");
        existiam = QFile::exists(spool) && QFile::exists(arquivoPaginas);
        // Lines 4 to 6 of the first page: two lines and an empty one.
        QTextCursor c(preview.Editor()->document()->findBlockByNumber(3));
        // The selection runs from the start of block 3 to the start of block 5, so blocks 3 and 4
        // are printed, with no header and no page break.
        c.setPosition(preview.Editor()->document()->findBlockByNumber(5).position(), QTextCursor::KeepAnchor);
        preview.Editor()->setTextCursor(c);
        preview.ImprimeRelatorio();
        d.close();
        return 0;
    });
    TPrintFast pf;
    Prepara(pf, Caminho(QStringLiteral("LPT1")));
    pf.Preview = true;
    // An empty page file name is given; the handler still finds a page file beside the spool.
    pf.PDefineArquivo(QString());
    ASSERT_TRUE(pf.PIniciaRelatorio());
    Escreve(pf);
    DefineTratadorDialogos(anterior);

    EXPECT_EQ(gravador.Textos(), QStringList{QStringLiteral("Imprimir apenas o Texto Selecionado ?")});
    EXPECT_EQ(Le(Caminho(QStringLiteral("LPT1"))), QByteArray("  a\x87\xC6o    n\xF8\r\nLinha 2\r\n"));
    // Spool and page file live in HalvexCs/Tmp under the program's data
    // folder, not the current one: ddMMhhmm.ss and ddMMhhmm.txt.
    EXPECT_TRUE(existiam);
    EXPECT_EQ(QFileInfo(spool).absolutePath(), Caminho(QStringLiteral("programa/dados/HalvexCs/Tmp")));
    EXPECT_FALSE(QDir(Caminho(QStringLiteral("HalvexCs"))).exists());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}\\.\\d{2}$")).match(QFileInfo(spool).fileName()).hasMatch())
        << spool.toStdString();
    // Both files are removed after the preview closes.
    EXPECT_FALSE(QFile::exists(spool));
    EXPECT_FALSE(QFile::exists(arquivoPaginas));
}

// PIniciaRelatorio replaces a zero or negative line count with 60 and keeps a positive one.
TEST_F(ImpressaoTexto, LinhasPorPaginaZeroViramSessenta)
{
    struct Caso {
        int qtLines;
        int esperado;
    } casos[] = {{0, 60}, {-3, 60}, {12, 12}};
    for (const auto& c : casos) {
        TPrintFast pf;
        pf.PrinterPort = Caminho(QStringLiteral("LPT1"));
        pf.QtLines = c.qtLines;
        ASSERT_TRUE(pf.PIniciaRelatorio());
        EXPECT_EQ(pf.QtLines, c.esperado);
        pf.PFinalizaRelatorio();
    }
}

} // namespace
