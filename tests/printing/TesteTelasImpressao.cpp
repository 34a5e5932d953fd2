// The printing screens driven as a user drives them: the keys of the
// printer settings and its caption, the preview's save and find buttons.
#include "BaseTeste.h"
#include "TelaTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "printing/ConfigImp.h"
#include "printing/PFPreview.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

class TelasImpressao : public BaseTeste
{
protected:
    void SetUp() override
    {
        // BaseTeste::SetUp runs first because PastaTemporaria and the database connections come
        // from it.
        BaseTeste::SetUp();
        m_anterior = QDir::currentPath();
        QDir::setCurrent(PastaTemporaria());
        // OpcoesImpressao is global and is reset on both sides of every test, so one test's
        // choices don't reach the next.
        OpcoesImpressao() = TOpcoesImpressao();
        // Company code "01" is set in the shared login context before any screen is built.
        LoginContext().CodEmpresa = QStringLiteral("01");
    }
    void TearDown() override
    {
        OpcoesImpressao() = TOpcoesImpressao();
        QDir::setCurrent(m_anterior);
        BaseTeste::TearDown();
    }
    // This counts rows in RELATORP; zero proves that the key presses saved nothing there.
    int LinhasRelatorP() { return Valor(QStringLiteral("select count(*) from RELATORP")).toInt(); }
    QString m_anterior;
};

TEST_F(TelasImpressao, ConfigImpEnterAvancaAcimaVoltaEscapeFecha)
{
    TGravadorMensagens gravador;
    // The dialog is built for the report named RELTESTE, with no parent window.
    TConfigImp dlg(nullptr, ZeZidivud.get(), QStringLiteral("RELTESTE"));
    dlg.show();
    TTelaTeste<TConfigImp> t;
    t.f = &dlg;
    ASSERT_EQ(t.FocoNome(), QStringLiteral("CbImpressora"));
    // Return moves focus forward through CbImpressora, CbPorta, EdLinhas, EdMargemSuperior,
    // EdMargemInferior, CbCompressao, CkNegrito and CkExpandido; Up moves back one step.
    struct Passo {
        Qt::Key tecla;
        const char* foco; // control with the focus afterwards
    } passos[] = {
        {Qt::Key_Return, "CbPorta"},      {Qt::Key_Return, "EdLinhas"},    {Qt::Key_Up, "CbPorta"},
        {Qt::Key_Return, "EdLinhas"},     {Qt::Key_Return, "EdMargemSuperior"},
        {Qt::Key_Return, "EdMargemInferior"}, {Qt::Key_Return, "CbCompressao"},
        {Qt::Key_Return, "CkNegrito"},    {Qt::Key_Return, "CkExpandido"}, {Qt::Key_Up, "CkNegrito"},
    };
    for (const auto& p : passos) {
        t.Tecla(p.tecla);
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(p.foco));
        EXPECT_TRUE(dlg.isVisible()); // Enter never presses OK
    }
    // Walking through the fields saves nothing, neither to RELATORP nor to ConfigAvulsa.
    EXPECT_EQ(LinhasRelatorP(), 0);
    EXPECT_TRUE(OpcoesImpressao().ConfigAvulsa.isEmpty());
    // Escape on a dropped-down list closes the list on its first item.
    dlg.CbImpressora->setFocus();
    dlg.CbImpressora->setCurrentIndex(3);
    dlg.CbImpressora->showPopup();
    ASSERT_TRUE(dlg.CbImpressora->view()->isVisible());
    // This Escape goes to the open list's view, not to the dialog, which stays visible.
    QTest::keyClick(dlg.CbImpressora->view(), Qt::Key_Escape);
    EXPECT_FALSE(dlg.CbImpressora->view()->isVisible());
    EXPECT_EQ(dlg.CbImpressora->currentIndex(), 0);
    EXPECT_TRUE(dlg.isVisible());
    // A second Escape, now on the dialog, closes it, still without saving.
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(LinhasRelatorP(), 0);
    EXPECT_TRUE(OpcoesImpressao().ConfigAvulsa.isEmpty());
    EXPECT_TRUE(gravador.Textos().isEmpty());
}

TEST_F(TelasImpressao, ConfigImpNomeiaAJanelaDoRelatorio)
{
    // The caption prefix is written as the dialog writes it, spelling included.
    const QString prefixo = QStringLiteral("Opcões de Impressão para o : ");
    {
        // The main window's active child window, not the dialogs above it.
        QMainWindow principal;
        principal.setWindowTitle(QStringLiteral("DudorerPosto"));
        auto* area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        auto* relatorio = new QWidget;
        relatorio->setWindowTitle(QStringLiteral("Cadastro de Estados"));
        QMdiSubWindow* janela = area->addSubWindow(relatorio);
        principal.show();
        janela->show();
        area->setActiveSubWindow(janela);
        TTelaImp tela(relatorio, ZeZidivud.get());
        // With tela as parent, the caption reads "Cadastro de Estados", the title of the subwindow
        // made active above.
        TConfigImp dlg(&tela, ZeZidivud.get(), QStringLiteral("CadEst"));
        EXPECT_EQ(dlg.LbTitulo->text(), prefixo + QStringLiteral("Cadastro de Estados"));
    }
    // Without a main window: the report's own window.
    QWidget relatorio;
    relatorio.setWindowTitle(QStringLiteral("Relatório de Vendas"));
    TTelaImp tela(&relatorio, ZeZidivud.get());
    TConfigImp dlg(&tela, ZeZidivud.get(), QStringLiteral("RELVEN"));
    EXPECT_EQ(dlg.LbTitulo->text(), prefixo + QStringLiteral("Relatório de Vendas"));
    // Opened from the menu with no window open: no bare colon at the end.
    TConfigImp avulso(nullptr, ZeZidivud.get(), QString());
    EXPECT_EQ(avulso.LbTitulo->text(), QStringLiteral("Opcões de Impressão"));
    // With no parent, the report name takes the place of the window title after the prefix.
    TConfigImp semJanela(nullptr, ZeZidivud.get(), QStringLiteral("RELVEN"));
    EXPECT_EQ(semJanela.LbTitulo->text(), prefixo + QStringLiteral("RELVEN"));
}

TEST_F(TelasImpressao, VisualizacaoSalvaEProcuraPelosBotoes)
{
    // This is the path the save button receives from the first queued answer.
    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("copia.txt"));
    TGravadorMensagens gravador;
    QString salvo, selecionado, selecaoDepois;
    QStringList vistas;
    // Answers are used in the order they are asked for: the file name for BtSalva, then "linha 2"
    // for the first search and "ausente" for the second. The lower-case "linha 2" still selects
    // "Linha 2", so the search ignores case.
    gravador.respostasTexto = {arquivo, QStringLiteral("linha 2"), QStringLiteral("ausente")};
    // PFinalizaRelatorio's dialog is handed to this handler, so the preview is driven here, button
    // by button, before it closes.
    gravador.aoAbrirDialogo = [&](QDialog* d) {
        auto* preview = qobject_cast<TPFPreview*>(d);
        ASSERT_NE(preview, nullptr);
        preview->show();
        // These are the lines as the preview shows them, for comparison with the saved file.
        vistas = preview->Linhas();
        QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("BtSalva")), Qt::LeftButton);
        auto* localiza = preview->findChild<QToolButton*>(QStringLiteral("BtLocaliza"));
        QTest::mouseClick(localiza, Qt::LeftButton);
        selecionado = preview->Editor()->textCursor().selectedText();
        QTest::mouseClick(localiza, Qt::LeftButton);
        selecaoDepois = preview->Editor()->textCursor().selectedText();
        preview->close();
    };
    TPrintFast pf;
    pf.PageHeader = false;
    // Four lines per page, and with Preview set PFinalizaRelatorio opens TPFPreview.
    pf.QtLines = 4;
    pf.Preview = true;
    ASSERT_TRUE(pf.PIniciaRelatorio());
    pf.PImprimeColuna(QString(), QStringLiteral("Linha 1 ação"), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("Linha 2"), 0, true);
    pf.PNovaPagina();
    EXPECT_TRUE(pf.PFinalizaRelatorio());

    EXPECT_EQ(gravador.dialogos, QStringList{QStringLiteral("PFPreview")});
    // There are three requests: the save file name and the two search texts.
    ASSERT_EQ(gravador.pedidos.size(), 3);
    EXPECT_EQ(gravador.pedidos[0].tipo, TTipoPedido::ArquivoSalvar);
    EXPECT_EQ(gravador.pedidos[1].tipo, TTipoPedido::Valor);
    // The text as shown, in the Windows code page.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each character takes one byte in the file, and the lines are joined by a single newline with
    // none after the last.
    EXPECT_EQ(QString::fromLatin1(f.readAll()), vistas.join(QLatin1Char('\n')));
    EXPECT_EQ(selecionado, QStringLiteral("Linha 2"));
    EXPECT_EQ(selecaoDepois, QStringLiteral("Linha 2")); // not found: the selection stays
    // The failed search gives the only message.
    EXPECT_EQ(gravador.Textos(), QStringList{QStringLiteral("Texto não encontrado!")});
}

// Every button of the preview's tool bar with a hint shows a picture (never
// a blank square), in text mode and with "Imprime para Windows", and keeps
// its hint.
TEST_F(TelasImpressao, BotoesDaVisualizacaoTemIcones)
{
    const QList<QPair<QString, QString>> dicas = {
        {QStringLiteral("BtSair"), QStringLiteral("Sair do Preview de Impressão")},
        {QStringLiteral("BtImprime"), QStringLiteral("Imprime Relatório")},
        {QStringLiteral("BtSelecionaImpressora"), QStringLiteral("Selecionar Impressora")},
        {QStringLiteral("BtSalva"), QStringLiteral("Salvar em Arquivo TXT")},
        {QStringLiteral("BtPrimeira"), QStringLiteral("Vai para a primeira página")},
        {QStringLiteral("BtAnterior"), QStringLiteral("Vai para a página anterior")},
        {QStringLiteral("BtProxima"), QStringLiteral("Vai para a próxima página")},
        {QStringLiteral("BtUltima"), QStringLiteral("Vai para a última página")},
        {QStringLiteral("BtTamanhoNatural"), QStringLiteral("Tamanho natural")},
        {QStringLiteral("BtPaginaCompleta"), QStringLiteral("Página completa")},
        {QStringLiteral("BtLargura"), QStringLiteral("Ajustar à largura da página")},
    };
    // A preview with no report behind it is enough to check the tool bar.
    TPFPreview preview(nullptr);
    preview.show();
    for (bool windows : {false, true}) {
        SCOPED_TRACE(windows ? "Windows" : "texto");
        auto* ckWindows = preview.findChild<QCheckBox*>(QStringLiteral("CkWindows"));
        // The check box is clicked only on the second pass and stays ticked after that.
        if (windows)
            QTest::mouseClick(ckWindows, Qt::LeftButton);
        ASSERT_EQ(ckWindows->isChecked(), windows);
        for (const auto& [nome, dica] : dicas) {
            auto* b = preview.findChild<QToolButton*>(nome);
            ASSERT_NE(b, nullptr) << nome.toStdString();
            EXPECT_FALSE(b->icon().isNull()) << nome.toStdString();
            EXPECT_EQ(b->toolTip(), dica);
        }
        // Every other visible button with a hint is checked too, so a button left out of dicas is
        // still covered.
        for (QToolButton* b : preview.findChildren<QToolButton*>())
            if (b->isVisible() && !b->toolTip().isEmpty())
                EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    }
}

TEST_F(TelasImpressao, PortaNuncaEscreveNaBaseAberta)
{
    const QString saida = QDir(PastaTemporaria()).filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));
    // File ports are confined to this folder, which also holds the open database.
    AjustesImpressao().PastaSaida = saida;
    // An open database whose name does not give it away, inside the folder.
    const QString dados = QDir(saida).filePath(QStringLiteral("dados.banco"));
    ASSERT_TRUE(QFile::copy(CaminhoTemplate(), dados));
    // The copy gets owner read and write so it can be opened as a live database.
    QFile::setPermissions(dados, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The financial connection moves onto the copy, so the file is open while the ports are tried.
    zeZidivudFinanceiro->Close();
    zeZidivudFinanceiro->Configura(dados, UsuarioBanco(), SenhaBanco());
    zeZidivudFinanceiro->Open();
    const QString atalho = QDir(saida).filePath(QStringLiteral("porta.prn"));
    ASSERT_TRUE(QFile::link(dados, atalho));
    const qint64 tamanho = QFileInfo(dados).size();
    // The same file is tried by absolute path, through the link, and by a relative name. Relative
    // names are taken from the output folder, so "./dados.banco" is this file.
    for (const QString& porta : {dados, atalho, QStringLiteral("./dados.banco")}) {
        const TDestinoPorta d = FDestinoPorta(porta);
        EXPECT_EQ(d.Tipo, TDestinoPorta::Recusado) << porta.toStdString();
        // The refusal calls it a database file even though neither its name nor its extension says
        // so.
        EXPECT_TRUE(d.Erro.endsWith(QStringLiteral("é um arquivo de banco de dados."))) << d.Erro.toStdString();
        TGravadorMensagens gravador;
        TPrintFast pf;
        pf.PrinterPort = porta;
        // PIniciaRelatorio refuses, and FDestinoPorta's message is the only one shown.
        EXPECT_FALSE(pf.PIniciaRelatorio());
        EXPECT_EQ(gravador.Textos(), QStringList{d.Erro});
    }
    // The database keeps its size: no report byte reached it.
    EXPECT_EQ(QFileInfo(dados).size(), tamanho);
    // The test closes the connection and resets AjustesImpressao itself, since TearDown only
    // resets OpcoesImpressao.
    zeZidivudFinanceiro->Close();
    AjustesImpressao() = TAjustesImpressao();
}

} // namespace
