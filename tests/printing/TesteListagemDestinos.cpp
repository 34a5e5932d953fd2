// A register listing (the states register) driven through its listing
// button, the destination dialog answered as a user answers it: print,
// preview, save to a page file and print a saved file again.
#include "BaseTeste.h"
#include "TelaTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmCadastroBasico.h"
#include "printing/PFPreview.h"
#include "printing/PrintFast.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/commercial/CadEst.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Reads a whole file; a file that can't be opened reads as an empty array, so a port the listing
// never wrote compares as empty.
QByteArray Le(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Clicks a check box on its box, where a user clicks it.
void ClicaCaixa(QCheckBox* caixa) { QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2)); }

// Fixture for listings run through the real forms. The current folder is the test's temporary
// folder, and printing writes into its saida subfolder. Printing settings start from their
// defaults, every access-level query is answered with "3", and the login context names a user,
// company, branch and system. TearDown clears these hooks and restores the settings and the
// folder.
class ListagemDestinos : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Kept so TearDown can return to the folder the run started in.
        m_anterior = QDir::currentPath();
        QDir::setCurrent(PastaTemporaria());
        // The listing's port file lies in this folder, so the folder must exist before anything is
        // written there.
        ASSERT_TRUE(QDir(PastaTemporaria()).mkpath(QStringLiteral("saida")));
        AjustesImpressao().PastaSaida = QDir(PastaTemporaria()).filePath(QStringLiteral("saida"));
        // Options left by an earlier test would otherwise change this one's output.
        OpcoesImpressao() = TOpcoesImpressao();
        TFrmBasico::DefineConexaoPrincipal(ZeZidivud.get());
        FormRegistry registro;
        registerPrintingForms(registro);
        // Every access-level query gets "3", whatever key it names; TearDown removes the function.
        DefineFuncaoNivelAcesso([](const QString&) { return QStringLiteral("3"); });
        LoginContext().Usuario = QStringLiteral("TESTE");
        LoginContext().CodEmpresa = QStringLiteral("01");
        // The branch name appears in the listing's page header, which the empty-register test
        // checks.
        LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
        LoginContext().NomeSistema = QStringLiteral("Sistema de Teste");
    }
    void TearDown() override
    {
        DefineFuncaoNivelAcesso(nullptr);
        TFrmCadastroBasico::DefineExecutorLista(nullptr);
        // Pending deferred deletes run here, before the main connection is cleared on the next
        // line, so widgets scheduled for deletion are destroyed while it is still set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TFrmBasico::DefineConexaoPrincipal(nullptr);
        // Both settings objects go back to their defaults so the next test starts from them.
        AjustesImpressao() = TAjustesImpressao();
        OpcoesImpressao() = TOpcoesImpressao();
        QDir::setCurrent(m_anterior);
        BaseTeste::TearDown();
    }
    // Port file of the listing: the RELATORP row inserted by the test stores this path as PORTA,
    // so printing writes a file that can be read back.
    QString Porta() const { return QDir(PastaTemporaria()).filePath(QStringLiteral("saida/lista.prn")); }
    QString m_anterior;
};

// The cases share one open register and run in order. "salvar" writes relatorio.txt and keeps what
// reached the port. Both reprint cases delete MG first, so MG can only appear because it is read
// back from that saved file.
TEST_F(ListagemDestinos, ListagemDeCadastroPelosQuatroDestinos)
{
    // Two states whose listing lines are checked below; MG's line must come before SP's.
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('MG', 17.5) matching (ESTADO)"));
    // Report setup for the CadEst menu option: 60 lines per form, an Epson 9-pin model and,
    // through :P1, the port file path.
    Executa(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                           "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                           "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', 'CadEst', '*DEFAULT*', '0', 60, "
                           "0, 0, :P1, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"),
            {Porta()});

    // The program as the user has it: the register inside the main window.
    QMainWindow principal;
    // The preview is expected to open at the main window's frame size, so the window is shown and
    // sized first.
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(1000, 720);
    principal.show();
    principal.activateWindow();
    TTelaTeste<TCadEst> t;
    t.f = new TCadEst;
    // The register sits in a sub window of the MDI area, which closeAllSubWindows closes at the
    // end.
    QMdiSubWindow* janela = area->addSubWindow(t.f);
    janela->show();
    area->setActiveSubWindow(janela);

    // Path that the save case ends with: its file chooser answer has no extension, yet the page
    // file is read back from relatorio.txt.
    const QString salvo = QDir(PastaTemporaria()).filePath(QStringLiteral("relatorio.txt"));
    // Expected port lines: two spaces, the state, 46 spaces and the rate with a decimal comma,
    // ending in CR LF; MG's 17.5 prints as 17,5.
    const QByteArray mg = "  MG" + QByteArray(46, ' ') + "17,5\r\n";
    const QByteArray sp = "  SP" + QByteArray(46, ' ') + "18\r\n";
    // MG's line as the preview shows it, without the line ending.
    const QString mgVista = QStringLiteral("  MG") + QString(46, QLatin1Char(' ')) + QStringLiteral("17,5");
    // Chooses the file destination, ticks the save box and presses its browse button, which opens
    // the file chooser answered from respostasTexto.
    const auto salva = [](TTelaImp& d) {
        QTest::mouseClick(d.BtArquivo, Qt::LeftButton);
        ClicaCaixa(d.CbSalvar);
        QTest::mouseClick(d.BtProcSalvar, Qt::LeftButton);
    };
    // Same steps with the print box, which asks for a saved page file to print again.
    const auto reimprime = [](TTelaImp& d) {
        QTest::mouseClick(d.BtArquivo, Qt::LeftButton);
        ClicaCaixa(d.CbImprimir);
        QTest::mouseClick(d.BtProcImprimir, Qt::LeftButton);
    };
    struct Caso {
        const char* nome;
        std::function<void(TTelaImp&)> responde;
        // Object name of the dialog button pressed after responde has run.
        const char* botao;
        QString escolhido;     // answer of the file chooser
        QString tituloEscolha; // its title
        bool apagaMG;          // MG leaves the register before the run
        bool preview;          // a preview opens
        bool porta;            // bytes reach the port
    } casos[] = {
        {"imprimir", nullptr, "BtImprimir", {}, {}, false, false, true},
        {"visualizar", nullptr, "BtVisualizar", {}, {}, false, true, false},
        {"salvar", salva, "BtImprimir", QDir(PastaTemporaria()).filePath(QStringLiteral("relatorio")),
         QStringLiteral("Indique o local e digite o nome do arquivo a ser salvo."), false, false, true},
        {"reimprimir", reimprime, "BtImprimir", salvo, QStringLiteral("Selecione o arquivo que deve ser impresso."),
         true, false, true},
        {"reimprimir na tela", reimprime, "BtVisualizar", salvo,
         QStringLiteral("Selecione o arquivo que deve ser impresso."), true, true, false},
    };
    QByteArray impressoAoSalvar;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removed first so that the existence check reflects only this case's run.
        QFile::remove(Porta());
        if (c.apagaMG)
            Executa(QStringLiteral("delete from ESTADOS where ESTADO = 'MG'"));
        TGravadorMensagens gravador;
        // The single text answer goes to the file chooser opened by the case's answers.
        if (!c.escolhido.isEmpty())
            gravador.respostasTexto = {c.escolhido};
        bool previewAberta = false;
        QStringList vistas;
        QSize tamanho;
        // Runs for each dialog the listing opens: the destination dialog is answered and
        // confirmed, and the preview is read and closed.
        gravador.aoAbrirDialogo = [&](QDialog* d) {
            if (auto* tela = qobject_cast<TTelaImp*>(d)) {
                tela->show();
                if (c.responde)
                    c.responde(*tela);
                QTest::mouseClick(tela->findChild<QPushButton*>(QLatin1String(c.botao)), Qt::LeftButton);
            } else if (auto* preview = qobject_cast<TPFPreview*>(d)) {
                previewAberta = true;
                preview->show();
                // Waits while the preview is still loading, at most 500 times 2 ms, about one
                // second.
                for (int i = 0; i < 500 && preview->Carregando; ++i)
                    QTest::qWait(2);
                vistas = preview->Linhas();
                tamanho = preview->size();
                preview->close();
            }
        };
        // The whole run happens inside this click; the handler above answers each dialog as it
        // opens.
        t.Clica("BtLista");

        // Any message means a case went wrong; the messages are joined into the failure text.
        EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(previewAberta, c.preview);
        EXPECT_EQ(QFile::exists(Porta()), c.porta);
        if (!c.escolhido.isEmpty()) {
            // Cases with a choice must ask for a file exactly once, and the title tells saving
            // apart from printing a saved file.
            ASSERT_EQ(gravador.pedidos.size(), 1);
            EXPECT_EQ(gravador.pedidos.first().titulo, c.tituloEscolha);
        }
        const QByteArray impresso = Le(Porta());
        if (c.porta) {
            EXPECT_TRUE(impresso.contains("Relatorio Estados")) << impresso.toStdString();
            // MG was deleted before a reprint: its line comes from the saved file.
            ASSERT_TRUE(impresso.contains(mg)) << impresso.toStdString();
            ASSERT_TRUE(impresso.contains(sp));
            EXPECT_LT(impresso.indexOf(mg), impresso.indexOf(sp));
            // The listing ends with a page-break byte.
            EXPECT_TRUE(impresso.endsWith("\x0C"));
        }
        if (c.preview) {
            EXPECT_TRUE(vistas.contains(mgVista)) << vistas.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(tamanho, principal.frameGeometry().size());
        }
        if (QLatin1String(c.nome) == QLatin1String("salvar")) {
            impressoAoSalvar = impresso;
            const QByteArray pagina = Le(salvo);
            // A single page: the page file opens and closes page 1, and MG's line is stored after
            // a line key ending in "=".
            EXPECT_TRUE(pagina.startsWith("[Pag1 INICIO]\r\n")) << pagina.toStdString();
            EXPECT_TRUE(pagina.contains("]=" + mg)) << pagina.toStdString();
            EXPECT_TRUE(pagina.endsWith("[Pag1 FIM]\r\n"));
        }
        if (QLatin1String(c.nome) == QLatin1String("reimprimir")) {
            // The saved bytes again, not a fresh build.
            EXPECT_EQ(impresso, impressoAoSalvar);
        }
    }
    // Closing the sub windows and running deferred deletes destroys the register before TearDown
    // clears the connection.
    area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A listing of an empty register previews its page header and says that
// there is nothing to list, as the station's reports do, instead of a
// blank page.
TEST_F(ListagemDestinos, ListagemDeCadastroVazioMostraCabecalhoEAviso)
{
    // With no rows, the preview must still show the header and a no-data notice.
    Executa(QStringLiteral("delete from ESTADOS"));
    TTelaTeste<TCadEst> t;
    t.f = new TCadEst;
    t.f->show();
    TGravadorMensagens gravador;
    QStringList vistas;
    bool previewAberta = false;
    gravador.aoAbrirDialogo = [&](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d)) {
            // The dialog is not shown; the preview button is clicked directly.
            QTest::mouseClick(tela->BtVisualizar, Qt::LeftButton);
        } else if (auto* preview = qobject_cast<TPFPreview*>(d)) {
            previewAberta = true;
            for (int i = 0; i < 500 && preview->Carregando; ++i)
                QTest::qWait(2);
            vistas = preview->Linhas();
            preview->close();
        }
    };
    t.Clica("BtLista");
    ASSERT_TRUE(previewAberta);
    const QString texto = vistas.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatorio Estados"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("POSTO TESTE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Não há registro de dados para este relatório !"))) << texto.toStdString();
    // The form is closed and deferred deletes run, so it is gone before TearDown.
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
