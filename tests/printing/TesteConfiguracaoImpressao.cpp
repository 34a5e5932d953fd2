/*
 * Drives the print set-up screens and helpers against a test database and checks what they leave
 * behind. That covers the destination dialog's answers in the global print options, the RELATORP
 * rows the configuration dialog writes, and the line count, model and control bytes
 * ConfiguraPrintFast gives a TPrintFast. It also covers the font and zoom stored after a Windows
 * preview and the checks on a typed file name. The fixture moves into the temporary folder, resets
 * the global options before and after each test and records message boxes; statements are written
 * with "?" and rewritten to named parameters. Printer output goes to a file in that folder and is
 * read back as bytes.
 */
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "printing/ConfigImp.h"
#include "core/Mensagens.h"
#include "printing/PFPreview.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QPrinter>
#include <QTest>

namespace {

// Statements here are written with "?"; the query layer binds names.
QString Nomeia(QString sql)
{
    // Each ? becomes :p0, :p1, … in order, so "a = ? and b = ?" gives "a = :p0 and b = :p1". The
    // search resumes at the inserted name, which holds no ?.
    for (int i = 0, pos = 0; (pos = int(sql.indexOf(QLatin1Char('?'), pos))) >= 0; ++i)
        sql.replace(pos, 1, QStringLiteral(":p%1").arg(i));
    return sql;
}

class ConfiguracaoImpressao : public BaseTeste
{
protected:
    void SetUp() override
    {
        // The base set-up runs first. The previous working folder is kept so TearDown can restore
        // it, and the global options are reset because the dialogs write into them.
        BaseTeste::SetUp();
        m_anterior = QDir::currentPath();
        QDir::setCurrent(PastaTemporaria());
        OpcoesImpressao() = TOpcoesImpressao();
        // Company 01 is the branch every test starts with; the branch test changes it.
        LoginContext().CodEmpresa = QStringLiteral("01");
        m_gravador = std::make_unique<TGravadorMensagens>();
    }
    void TearDown() override
    {
        // The recorder is dropped before the base tear-down, and the options are cleared again so
        // one test's answers never reach the next.
        m_gravador.reset();
        QDir::setCurrent(m_anterior);
        OpcoesImpressao() = TOpcoesImpressao();
        BaseTeste::TearDown();
    }
    // Values bind by position to the :pN names Nomeia made, so their order must match the ? marks
    // in sql.
    void Executa(const QString& sql, const QVariantList& valores = {})
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(Nomeia(sql));
        for (int i = 0; i < valores.size(); ++i)
            q.Params().Items(i).SetValue(valores[i]);
        q.ExecSQL();
    }
    void InsereRelatorP(const QString& opcao, const QString& local, int form, int sup, int inf, const QString& porta,
                        const QString& modelo, const QString& compressao, const QString& negrito,
                        const QString& windows = QStringLiteral("F"))
    {
        // Rows are written for system ZUZ with report number 0, with expanded, XL_P and landscape
        // set to F and font size and zoom set to 0; windows fills ESTILOWINDOWS.
        Executa(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                               "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, "
                               "XL_P, ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', ?, ?, '0', ?, ?, ?, "
                               "?, ?, ?, ?, 'F', 'F', ?, 'F', 0, 0)"),
                {opcao, local, form, sup, inf, porta, modelo, compressao, negrito, windows});
    }
    void InsereRlPadrao(const QString& opcao, int form, const QString& modelo, const QString& negrito)
    {
        // A defaults row always points at Porta and has empty compression, so reports that fall
        // back on it print into the port file.
        Executa(QStringLiteral("insert into RLPADRAO (SISTEMA, OPCAOMENU, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, "
                               "PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P) values ('ZUZ', ?, ?, 0, 0, "
                               "?, ?, '', ?, 'F', 'F')"),
                {opcao, form, Porta(), modelo, negrito});
    }
    QVariant Coluna(const QString& coluna, const QString& opcao, const QString& local)
    {
        // The column name is spliced into the text, not bound; only the key values are parameters.
        return Valor(Nomeia(QStringLiteral("select %1 from RELATORP where SISTEMA = 'ZUZ' and OPCAOMENU = ? and "
                                           "CONFIGLOCAL = ?").arg(coluna)),
                     {opcao, local});
    }
    int ContaRelatorP(const QString& opcao)
    {
        // Counts across every SISTEMA and CONFIGLOCAL for the menu option, so it sees shared and
        // per-computer rows alike.
        return Valor(Nomeia(QStringLiteral("select count(*) from RELATORP where OPCAOMENU = ?")), {opcao}).toInt();
    }
    // Runs the set-up of a report and answers the bytes written to its port.
    QByteArray Configura(TPrintFast& pf, const QString& nome)
    {
        TSQLQuery relatorP;
        // The query and the table are prepared here, as a screen would, before they are handed to
        // ConfiguraPrintFast.
        PreparaQueryRelatorP(relatorP, ZeZidivud.get());
        TTable rlPadrao;
        PreparaTabelaRlPadrao(rlPadrao, ZeZidivud.get());
        ConfiguraPrintFast(pf, nome, relatorP, rlPadrao);
        // One column and a page break give the printer something to emit before the report is
        // finished and the port file is read.
        pf.PImprimeColuna(QString(), QStringLiteral("x"), 0, true);
        pf.PNovaPagina();
        pf.PFinalizaRelatorio();
        QFile f(Porta());
        // An empty array when nothing was written to the port.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Porta() const { return QDir(PastaTemporaria()).filePath(QStringLiteral("porta.prn")); }

    QString m_anterior;
    std::unique_ptr<TGravadorMensagens> m_gravador; // no box may block a test
};

TEST_F(ConfiguracaoImpressao, DialogoDestinoRespostas)
{
    // An existing empty file, because printing from a file refuses a name that does not exist, as
    // the falta.txt case in the next test shows.
    const QString salvo = QDir(PastaTemporaria()).filePath(QStringLiteral("salvo.txt"));
    QFile arquivo(salvo);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // Each case types pages and file names, presses one button, and lists what OpcoesImpressao
    // must then hold; an empty paginasEsperadas means no page list.
    struct Caso {
        const char* nome;
        QString paginas;
        bool clicaTodas;
        QString salvar, imprimir;
        const char* botao;
        QString opcao, paginasEsperadas;
        bool todas;
        QString arquivo;
        bool reimpressao;
    } casos[] = {
        {"paginas", "2;4", false, {}, {}, "BtImprimir", "I", "2;4", false, {}, false},
        {"todas", "3", true, {}, {}, "BtImprimir", "I", {}, true, {}, false},
        {"visualizar", {}, false, {}, {}, "BtVisualizar", "V", {}, true, {}, false},
        {"cancelar", "2", false, {}, {}, "BtCancelar", "C", {}, true, {}, false},
        {"salvar", {}, false, QDir(PastaTemporaria()).filePath("novo.txt"), {}, "BtImprimir", "I", {}, true,
         QDir(PastaTemporaria()).filePath("novo.txt"), false},
        {"reimprimir", "1", false, {}, salvo, "BtVisualizar", "V", "1", false, salvo, true},
    };
    for (const auto& c : casos) {
        TGravadorMensagens gravador;
        // A fresh dialog per case with no RELATORP row, so Prepara must warn every time that the
        // report is not configured.
        TTelaImp tela(nullptr, ZeZidivud.get());
        tela.NomeRelatorio = QStringLiteral("RELTESTE1234");
        tela.Prepara();
        // The twelve-character name is cut to its first eight characters.
        EXPECT_EQ(tela.NomeRelatorio, QStringLiteral("RELTESTE"));
        EXPECT_EQ(gravador.Textos(),
                  QStringList{QStringLiteral("Relatório não configurado.\rSerão usadas as configurações padrão. Para "
                                             "configurá-lo, clique no botão \"Configurar\" da janela de impressão "
                                             "\"Você Deseja?\".")});
        if (!c.paginas.isEmpty())
            QTest::keyClicks(tela.EdPaginas, c.paginas);
        // In the todas case the typed 3 is dropped once all pages is chosen, so PaginasImpressao
        // ends up empty.
        if (c.clicaTodas)
            tela.RbTodas->click();
        if (!c.salvar.isEmpty()) {
            tela.CbSalvar->setChecked(true);
            QTest::keyClicks(tela.EdSalvar, c.salvar);
        }
        if (!c.imprimir.isEmpty()) {
            tela.CbImprimir->setChecked(true);
            QTest::keyClicks(tela.EdImprimir, c.imprimir);
        }
        // Buttons are looked up by object name.
        QTest::mouseClick(tela.findChild<QPushButton*>(QLatin1String(c.botao)), Qt::LeftButton);
        const TOpcoesImpressao& op = OpcoesImpressao();
        EXPECT_EQ(op.OpcaoImpressao, c.opcao) << c.nome;
        // For a cancel only the choice C is compared; the other fields are not checked.
        if (c.opcao != QLatin1String("C")) {
            EXPECT_EQ(op.PaginasImpressao, c.paginasEsperadas) << c.nome;
            EXPECT_EQ(op.TodasPaginasImpressao, c.todas) << c.nome;
            EXPECT_EQ(op.ArquivoImpressao, c.arquivo) << c.nome;
            EXPECT_EQ(op.ReimpressaoArquivo, c.reimpressao) << c.nome;
        }
        // Whatever the button, the dialog clears NomeRelatorio once it answers.
        EXPECT_TRUE(tela.NomeRelatorio.isEmpty());
    }
}

TEST_F(ConfiguracaoImpressao, DialogoDestinoRecusaEntradasInvalidas)
{
    // A shared *DEFAULT* row configures the report, so Prepara shows no warning.
    InsereRelatorP(QStringLiteral("RELTESTE"), QStringLiteral("*DEFAULT*"), 66, 3, 3, QString(), QString(), QString(),
                   QStringLiteral("F"));
    TGravadorMensagens gravador;
    TTelaImp tela(nullptr, ZeZidivud.get());
    tela.NomeRelatorio = QStringLiteral("RELTESTE");
    tela.Prepara();
    EXPECT_TRUE(gravador.Textos().isEmpty()); // the shared row configures it

    // A range running backwards, 7 to 5, is refused with a message, sets no option and clears the
    // field.
    QTest::keyClicks(tela.EdPaginas, QStringLiteral("7-5"));
    QTest::mouseClick(tela.BtImprimir, Qt::LeftButton);
    EXPECT_EQ(gravador.Textos(), QStringList{QStringLiteral("Intervalo de páginas inválido!")});
    EXPECT_TRUE(OpcoesImpressao().OpcaoImpressao.isEmpty());
    EXPECT_TRUE(tela.EdPaginas->text().isEmpty());

    // The two file boxes exclude each other.
    tela.CbSalvar->setChecked(true);
    tela.EdSalvar->setText(QStringLiteral("/tmp/a.txt"));
    // Ticking the print-from-file box unticks the save box and empties its name.
    tela.CbImprimir->setChecked(true);
    EXPECT_FALSE(tela.CbSalvar->isChecked());
    EXPECT_TRUE(tela.EdSalvar->text().isEmpty());

    // Each case puts a name into the save or the print field and calls VerificaArquivo: aceito is
    // its answer and campoDepois is what the field holds afterwards, so rel.doc is accepted but
    // renamed to rel.txt.
    struct Caso {
        QString nome;
        bool salvar;
        bool aceito;
        QString mensagem;
        QString campoDepois;
    } casos[] = {
        {QDir(PastaTemporaria()).filePath("rel.doc"), true, true, "Os Arquivos devem ser do Tipo Texto (.txt)!",
         QDir(PastaTemporaria()).filePath("rel.txt")},
        {QDir(PastaTemporaria()).filePath("nao/existe.txt"), true, false,
         "Nome de arquivo inválido!\rVerifique se o caminho informado existe.", {}},
        {QDir(PastaTemporaria()).filePath("falta.txt"), false, false, "Este arquivo não existe no diretório atual!", {}},
        {QDir(PastaTemporaria()).filePath("novo.txt"), true, true, {}, QDir(PastaTemporaria()).filePath("novo.txt")},
    };
    for (const auto& c : casos) {
        // A fresh recorder per case, so each list holds only that call's messages.
        TGravadorMensagens g;
        QLineEdit* campo = c.salvar ? tela.EdSalvar : tela.EdImprimir;
        campo->setText(c.nome);
        EXPECT_EQ(tela.VerificaArquivo(campo, c.salvar), c.aceito) << c.nome.toStdString();
        EXPECT_EQ(g.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(campo->text(), c.campoDepois);
    }
    // Closing without pressing a button counts as cancel.
    tela.close();
    EXPECT_EQ(OpcoesImpressao().OpcaoImpressao, QStringLiteral("C"));
}

TEST_F(ConfiguracaoImpressao, ConfigImpGravaCompartilhadaLocalEAvulsa)
{
    // Defaults: 72 lines, printer pfRima, bold V.
    InsereRlPadrao(QStringLiteral("RELTESTE"), 72, QStringLiteral("pfRima"), QStringLiteral("V"));
    const QString chave = QStringLiteral("RELTESTE");
    const QString maquina = NomeComputador();
    TGravadorMensagens gravador;
    {
        TConfigImp dlg(nullptr, ZeZidivud.get(), chave);
        EXPECT_EQ(dlg.EdLinhas->value(), 72); // defaults
        EXPECT_EQ(dlg.CbImpressora->currentIndex(), 9);
        EXPECT_TRUE(dlg.CkNegrito->isChecked());
        dlg.CbPorta->setEditText(QStringLiteral("\\\\servidor\\hp"));
        // CkPadrao makes OK write the shared *DEFAULT* row, here with a UNC path typed as the
        // port.
        dlg.CkPadrao->setChecked(true);
        dlg.BtOk->click();
    }
    EXPECT_EQ(Coluna("PORTA", chave, "*DEFAULT*").toString(), QStringLiteral("\\\\servidor\\hp"));
    EXPECT_EQ(Coluna("IMPRESSORA", chave, "*DEFAULT*").toString(), QStringLiteral("pfRima"));
    EXPECT_EQ(Coluna("NEGRITO", chave, "*DEFAULT*").toString(), QStringLiteral("V"));
    EXPECT_EQ(Coluna("TAMANHOFORM", chave, "*DEFAULT*").toInt(), 72);
    {
        TConfigImp dlg(nullptr, ZeZidivud.get(), chave);
        // Reopened, the dialog reads the shared row; the per-computer box starts unticked but can
        // be ticked.
        EXPECT_EQ(dlg.CbPorta->currentText(), QStringLiteral("\\\\servidor\\hp"));
        EXPECT_FALSE(dlg.CkLocal->isChecked());
        EXPECT_TRUE(dlg.CkLocal->isEnabled());
        dlg.EdLinhas->setValue(66);
        dlg.CbPorta->setCurrentIndex(2); // LPT2
        // Ticking it saves a row under this computer's name and leaves the shared row at 72 lines.
        dlg.CkLocal->setChecked(true);
        dlg.BtOk->click();
    }
    EXPECT_EQ(Coluna("TAMANHOFORM", chave, maquina).toInt(), 66);
    EXPECT_EQ(Coluna("PORTA", chave, maquina).toString(), QStringLiteral("LPT2"));
    EXPECT_EQ(Coluna("TAMANHOFORM", chave, "*DEFAULT*").toInt(), 72);
    {
        TConfigImp dlg(nullptr, ZeZidivud.get(), chave);
        // With its own row present, the dialog shows that row and keeps the box ticked and
        // disabled until a field changes, as the margin edit shows.
        EXPECT_EQ(dlg.EdLinhas->value(), 66);
        EXPECT_TRUE(dlg.CkLocal->isChecked());
        EXPECT_FALSE(dlg.CkLocal->isEnabled());
        dlg.EdMargemSuperior->setValue(2);
        EXPECT_TRUE(dlg.CkLocal->isEnabled());
        // Saving the shared row from here removes this computer's own row.
        dlg.CkLocal->setChecked(false);
        dlg.CkPadrao->setChecked(true);
        dlg.BtOk->click();
    }
    // Only the shared row is left, now carrying the 66 lines taken from the local values.
    EXPECT_EQ(ContaRelatorP(chave), 1);
    EXPECT_EQ(Coluna("TAMANHOFORM", chave, "*DEFAULT*").toInt(), 66);
    {
        TConfigImp dlg(nullptr, ZeZidivud.get(), chave);
        // With neither box ticked nothing is written; the values go to ConfigAvulsa for a single
        // report.
        dlg.CkNegrito->setChecked(true);
        dlg.CkWindows->setChecked(true);
        dlg.BtOk->click(); // one time only
    }
    EXPECT_EQ(ContaRelatorP(chave), 1);
    // The list is positional; the next test relies on slot 0 for lines, 3 for the port, 5 for bold
    // and 8 for the model.
    EXPECT_EQ(OpcoesImpressao().ConfigAvulsa,
              (QStringList{"66", "2", "0", "LPT2", "", "True", "", "", "pfRima", "True", "False"}));
    // No message box may have been raised during the four saves.
    EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join('|').toStdString();
}

TEST_F(ConfiguracaoImpressao, ConfiguraPrintFastAplicaLinhaDoRelatorio)
{
    // ESC is kept as its own piece because a hex escape would swallow a following hex-digit letter
    // such as E or F; NULs are appended with QByteArray(1, '\0') because a literal would end at
    // them.
    const QByteArray esc("\x1B");
    struct Caso {
        const char* modelo;
        const char* compressao;
        QByteArray inicio;
    } casos[] = {
        {"pfRima", "pCompr20",
         QByteArray("\x12") + esc + "[" + QByteArray(1, '\0') + esc + "[\x01" + esc + "F" + esc + "W" +
             QByteArray(1, '\0') + esc + "2" + esc + "[\x05" + esc + "E"},
        {"pfEpson9pinos", "pElite12",
         QByteArray("\x12") + esc + "P" + esc + "P" + esc + "F" + esc + "W" + QByteArray(1, '\0') + esc + "2" + esc +
             "M" + esc + "E"},
    };
    for (const auto& c : casos) {
        // Emptied each round, so only the current model's per-computer row exists.
        Executa(QStringLiteral("delete from RELATORP"));
        InsereRelatorP(QStringLiteral("RELTESTE"), NomeComputador(), 66, 3, 3, Porta(), c.modelo, c.compressao,
                       QStringLiteral("V"));
        TPrintFast pf;
        // The twelve-character name still finds the RELTESTE row.
        const QByteArray saida = Configura(pf, QStringLiteral("RELTESTE1234"));
        // 66 lines with 3 header and 3 footer lines are expected to leave 60.
        EXPECT_EQ(pf.QtLines, 60);
        EXPECT_EQ(NomeModeloImpressora(pf.PrinterName), QLatin1String(c.modelo));
        EXPECT_EQ(pf.ChaveConfigLocal, NomeComputador());
        // Compared as spaced hex so a mismatch prints readable bytes; only the first inicio.size()
        // bytes are checked.
        EXPECT_EQ(saida.left(c.inicio.size()).toHex(' '), c.inicio.toHex(' ')) << c.modelo;
    }
}

TEST_F(ConfiguracaoImpressao, ConfiguraPrintFastPadraoAvulsaEFilial)
{
    // Defaults only: 72 lines without Windows printing become 64.
    InsereRlPadrao(QStringLiteral("RELTESTE"), 72, QStringLiteral("pfEpson9pinos"), QStringLiteral("F"));
    {
        TPrintFast pf;
        pf.PrinterPort = Porta();
        TSQLQuery relatorP;
        PreparaQueryRelatorP(relatorP, ZeZidivud.get());
        TTable rlPadrao;
        PreparaTabelaRlPadrao(rlPadrao, ZeZidivud.get());
        ConfiguraPrintFast(pf, QStringLiteral("RELTESTE"), relatorP, rlPadrao);
        EXPECT_EQ(pf.QtLines, 64);
        // The key falls back to *DEFAULT* when only RLPADRAO has a row.
        EXPECT_EQ(pf.ChaveConfigLocal, QStringLiteral("*DEFAULT*"));
        pf.PFinalizaRelatorio();
    }
    // One-time settings: bold once, then not bold.
    const QByteArray negrito("\x1B" "E");
    struct Caso {
        QString negrito;
        bool temNegrito;
    } casos[] = {{QStringLiteral("True"), true}, {QString(), false}};
    for (const auto& c : casos) {
        // ConfigAvulsa is consumed by each Configura, which empties slot 0, so it must be set
        // again every round.
        OpcoesImpressao().ConfigAvulsa = QStringList{"66", "3", "3", Porta(), "", c.negrito, "", "", "pfDeskjet600",
                                                     "", ""};
        TPrintFast pf;
        const QByteArray saida = Configura(pf, QStringLiteral("RELTESTE"));
        EXPECT_EQ(pf.QtLines, 60);
        EXPECT_EQ(pf.PrinterName, TPrinterName::pfDeskjet600);
        // The Deskjet bold sequence appears exactly when slot 5 reads True, and ESC E never
        // appears with this model.
        EXPECT_EQ(saida.contains("\x1B(s3B"), c.temNegrito);
        EXPECT_FALSE(saida.contains(negrito));
        // Slot 0 being empty shows the one-time settings were used up.
        EXPECT_TRUE(OpcoesImpressao().ConfigAvulsa.at(0).isEmpty());
    }
    // Settings per branch: the key carries the branch code.
    ASSERT_GT(Valor(QStringLiteral("select count(*) from PARACAD")).toInt(), 0);
    Executa(QStringLiteral("update PARACAD set CONFIGIMPRESSORAPORFILIAL = 'S'"));
    InsereRelatorP(QStringLiteral("03RELTESTE"), QStringLiteral("*DEFAULT*"), 30, 0, 0, Porta(), "pfRima", "", "F");
    struct Filial {
        QString codigo;
        int linhas;
    } filiais[] = {{QStringLiteral("03"), 30}, {QStringLiteral("02"), 64}};
    for (const auto& f : filiais) {
        LoginContext().CodEmpresa = f.codigo;
        // With the flag set, the menu key gains the branch code in front, for example 03RELTESTE.
        EXPECT_EQ(FOpcaoMenuFilial(ZeZidivud.get(), QStringLiteral("RELTESTE")), f.codigo + QStringLiteral("RELTESTE"));
        TPrintFast pf;
        pf.PrinterPort = Porta();
        Configura(pf, QStringLiteral("RELTESTE"));
        // Branch 03 has its own 30-line row; branch 02 has none and ends at 64, the same as the
        // defaults-only case.
        EXPECT_EQ(pf.QtLines, f.linhas) << f.codigo.toStdString();
    }
}

TEST_F(ConfiguracaoImpressao, ConfiguraPrintFastDbxPreparaOsDataSetsDaTela)
{
    // A per-computer RELATORP row and a defaults-only RLPADRAO row, under different keys, cover
    // both sources.
    InsereRelatorP(QStringLiteral("RELDBX"), NomeComputador(), 66, 3, 3, Porta(), "pfRima", "pCompr20", "V");
    InsereRlPadrao(QStringLiteral("RELPAD"), 72, QStringLiteral("pfEpson9pinos"), QStringLiteral("F"));
    struct Caso {
        const char* chave;
        bool queryPronta; // the screen prepared the RELATORP query itself
        int linhas;
        TPrinterName modelo;
        QString configLocal;
    } casos[] = {
        {"RELDBX", false, 60, TPrinterName::pfRima, NomeComputador()},
        {"RELDBX", true, 60, TPrinterName::pfRima, NomeComputador()},
        {"RELPAD", false, 64, TPrinterName::pfEpson9pinos, QStringLiteral("*DEFAULT*")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        TPrintFast pf;
        pf.PrinterPort = Porta();
        TSQLQuery relatorP;
        relatorP.SetConnection(ZeZidivud.get());
        // One RELDBX case leaves the query unprepared, so PConfiguraPrintFastDbx must prepare it
        // itself and reach the same result.
        if (c.queryPronta)
            PreparaQueryRelatorP(relatorP, ZeZidivud.get());
        TTable rlPadrao; // no connection of its own: it takes the query's
        PConfiguraPrintFastDbx(pf, QString::fromLatin1(c.chave), relatorP, rlPadrao);
        EXPECT_EQ(pf.QtLines, c.linhas);
        EXPECT_EQ(pf.PrinterName, c.modelo);
        EXPECT_EQ(pf.ChaveOpcaoMenu, QString::fromLatin1(c.chave));
        EXPECT_EQ(pf.ChaveConfigLocal, c.configLocal);
        pf.PFinalizaRelatorio();
    }
    // Reads the fixture's recorder: none of the three set-ups may have raised a message.
    EXPECT_EQ(m_gravador->Textos(), QStringList{});
}

TEST_F(ConfiguracaoImpressao, VisualizacaoWindowsGuardaFonteEZoom)
{
    int fonte = 0, zoom = 0;
    QString indicador;
    // The handler replaces showing the preview: it opens it, reads the mode, font, zoom and page
    // indicator, and closes it with result 0. The previous handler is returned so it can be put
    // back.
    const auto anterior = DefineTratadorDialogos([&](QDialog* dp) {
        QDialog& d = *dp;
        auto& preview = static_cast<TPFPreview&>(d);
        d.show();
        EXPECT_TRUE(preview.ModoWindows());
        fonte = preview.FonteAtual();
        zoom = preview.ZoomAtual();
        indicador = preview.IndicadorPagina();
        d.close();
        return 0;
    });
    TPrintFast pf;
    pf.QtLines = 60;
    pf.PageWidth = 80;
    pf.Preview = true;
    pf.Windows.PrintForWindows = true;
    pf.Windows.ArquivoPdf = QDir(PastaTemporaria()).filePath(QStringLiteral("p.pdf"));
    pf.ChaveSistema = QStringLiteral("ZUZ");
    pf.ChaveOpcaoMenu = QStringLiteral("RELPREV");
    pf.ChaveConfigLocal = QStringLiteral("*DEFAULT*");
    ASSERT_TRUE(pf.PIniciaRelatorio());
    // 100 lines at 60 per page give more than one page, so the indicator reads 1/ followed by the
    // page count.
    for (int i = 0; i < 100; ++i)
        pf.PImprimeColuna(QString(), QStringLiteral("Linha %1").arg(i), 0, true);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
    // Restored so later tests get the previous handler.
    DefineTratadorDialogos(anterior);

    // The fitted size is the largest at which 80 columns and 60 lines fit A4.
    TRPFQReport rel;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(QDir(PastaTemporaria()).filePath(QStringLiteral("q.pdf")));
    // The preview's font must equal what AjustaFonte chooses for a high-resolution PDF printer.
    EXPECT_EQ(fonte, rel.AjustaFonte(impressora));
    EXPECT_GT(fonte, 1);
    EXPECT_LT(fonte, 20);
    EXPECT_GT(zoom, 0);
    EXPECT_TRUE(indicador.startsWith(QStringLiteral("1/"))) << indicador.toStdString();
    EXPECT_EQ(pf.TamFonteWin, fonte);
    // No step inserted a RELPREV row, so finishing the preview wrote the shared row holding the
    // font and zoom just read.
    EXPECT_EQ(Coluna("TAMFONTEWIN", "RELPREV", "*DEFAULT*").toInt(), fonte);
    EXPECT_EQ(Coluna("ZOOM", "RELPREV", "*DEFAULT*").toInt(), zoom);
    EXPECT_EQ(Coluna("NUMERORELATORIO", "RELPREV", "*DEFAULT*").toString(), QStringLiteral("0"));
}

} // namespace

#include "printing/ArquivoImpressao.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The file typed to save a report into or to print a saved one.
TEST(ArquivoImpressao, NomeDoArquivoConferido)
{
    // A folder of its own, since this test does not use the fixture.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString existe = pasta.filePath(QStringLiteral("salvo.txt"));
    {
        // Created empty and closed before the checks, so the file exists on disk.
        QFile f(existe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString novo = pasta.filePath(QStringLiteral("novo.txt"));
    using C = TConferenciaArquivoImp;
    // Each case gives the typed name, whether it is for saving, and the verdict, corrected name
    // and message FConfereArquivoImp must answer; nome stays empty unless the name was corrected.
    const struct {
        QString digitado;
        bool salvar;
        C::TFim fim;
        QString nome;
        const char* mensagem;
    } casos[] = {
        {QString(), true, C::Aceita, QString(), ""},
        {pasta.filePath(QStringLiteral("relatorio.prn")), true, C::Corrigido, pasta.filePath(QStringLiteral("relatorio.txt")),
         "Os Arquivos devem ser do Tipo Texto (.txt)!"},
        {QStringLiteral("relatorio"), false, C::Corrigido, QStringLiteral("relatorio.txt"),
         "Os Arquivos devem ser do Tipo Texto (.txt)!"},
        {QStringLiteral("relatorio.txt"), true, C::Recusa, QString(),
         "Nome de arquivo inválido!\rVerifique se o caminho informado existe."},
        {pasta.filePath(QStringLiteral("nada/relatorio.txt")), true, C::Recusa, QString(),
         "Nome de arquivo inválido!\rVerifique se o caminho informado existe."},
        {existe, true, C::PerguntaSubstitui, QString(), "Arquivo já existente. Deseja substituí-lo ?"},
        {existe, false, C::Aceita, QString(), ""},
        {novo, true, C::Aceita, QString(), ""},
        {novo, false, C::Recusa, QString(), "Este arquivo não existe no diretório atual!"},
    };
    // Outcomes: an empty name is accepted. Another extension is replaced by .txt and a bare name
    // gets .txt added, with a message. A relative name or a missing folder is refused for saving.
    // An existing file asks before being replaced when saving and is accepted for printing. A new
    // file is accepted for saving but refused for printing.
    for (const auto& k : casos) {
        const C c = FConfereArquivoImp(k.digitado, k.salvar);
        EXPECT_EQ(c.fim, k.fim) << k.digitado.toStdString();
        EXPECT_EQ(c.nome, k.nome) << k.digitado.toStdString();
        EXPECT_EQ(c.mensagem, QString::fromUtf8(k.mensagem)) << k.digitado.toStdString();
    }
}

} // namespace
