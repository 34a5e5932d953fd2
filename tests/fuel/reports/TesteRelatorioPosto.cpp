// The station report frame driven as a user drives a report form: the
// filter checks and defaults, the destination answers, a report with no
// rows, an output that cannot start, a failing build and a close request
// during a build.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/RelatorioPosto.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "printing/RegistroPrinting.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// A listing of the shifts on the frame.
class TFRlTeste : public TFrmRelatorioPosto
{
public:
    // Opens the frame with five filters: first and last company, period, shift and salesperson.
    explicit TFRlTeste(QWidget* pai = nullptr)
        : TFrmRelatorioPosto(pai, EmpresaIni | EmpresaFim | Periodo | Turno | Vendedor)
    {
        setObjectName(QStringLiteral("FRlTeste"));
        Title1 = QStringLiteral("TURNOS DE TESTE");
        // The columns start at offsets 0 and 10, the same offsets PImprime passes to Coluna.
        ColHeader1 = QStringLiteral("CODIGO,000;DESCRICAO,010");
        PageWidth = 40;
    }
    // Tests replace this before printing to get an empty result or a missing table.
    QString Sql = QStringLiteral("select * from TURNOS order by CODTURNO");
    // Stays empty when PImprime never runs, as after a cancelled destination dialog.
    QStringList FiltrosVistos;
    int Linhas = 0;
    // Runs before the stop check on each row. The close test uses it to close the form in the
    // middle of a build.
    std::function<void()> NaLinha;

    void PImprime() override
    {
        // Captures the edits as PImprime sees them, after the frame has filled the empty filters
        // with defaults.
        FiltrosVistos = {CodEmpresaIni->text(), CodEmpresaFim->text(), DataIni->text(), DataFim->text(),
                         CodTurno->text()};
        TQueryBdeDbExpress q(FLocalizaConexao(QStringLiteral("RoDuduriv")));
        q.SQL().SetText(Sql);
        q.Open();
        if (q.IsEmpty()) {
            // Returns before IniciaSaida, so an empty result never starts the output.
            SemDados();
            return;
        }
        TSaidaRelatorio& saida = IniciaSaida();
        for (; !q.Eof(); q.Next()) {
            // Calling the hook before DevePararLinha lets a close made on the first row stop that
            // row before it is counted.
            if (NaLinha)
                NaLinha();
            if (DevePararLinha())
                return;
            ++Linhas;
            // false keeps the line open and true ends it, so "01" at 0 and "MANHA" at 10 give "01
            // MANHA\r\n".
            saida.Coluna(q.FieldByName(QStringLiteral("CODTURNO")).AsString(), 0, false);
            saida.Coluna(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 10, true);
        }
        // Reached only when every row has been written. A stop returns before it, and then nothing
        // is delivered.
        FinalizaSaida();
    }
};

using TelaRel = TTelaTeste<TFRlTeste>;

} // namespace

class RelatorioPosto : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        registerFuelReportsForms(registro);
        LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
        LoginContext().NomeSistema = QStringLiteral("Sistema de Teste");
        // Company 03 becomes the default end of the company range, and the two shifts are the rows
        // the listing prints.
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, RAZAOSOCIAL) values ('03', 'FILIAL TRES')"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE')"));
        // Sends the FRlTeste listing to a file, so Listagem() can read the output back.
        ListagemEmArquivo(QStringLiteral("FRlTeste"));
    }
    // Answers the destination dialog by pressing its own BtImprimir.
    static void Imprime(QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); }
    // Gives one character per button, in the order clear, print, exit: "111" means all three are
    // enabled.
    static QString Botoes(TelaRel& t)
    {
        QStringList r;
        for (const char* b : {"BtLimpar", "BtImprimir", "BtSair"})
            r << (t.Bt(b)->isEnabled() ? "1" : "0");
        return r.join(QString());
    }
};

TEST_F(RelatorioPosto, FiltroVazioImprimeTudoELimpaAoFim)
{
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = Imprime;
    TelaRel t;
    t.f = new TFRlTeste;
    t.f->show();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodEmpresaIni"));
    // F6 starts the print from the keyboard with every filter left empty.
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The empty filters arrive as the first and last company, the widest period and no shift.
    EXPECT_EQ(t.f->FiltrosVistos, (QStringList{"01", "03", "01/01/1950", "31/12/2999", ""}));
    EXPECT_EQ(t.f->Linhas, 2);
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("TURNOS DE TESTE")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("PERIODO..: 01/01/1950 A 31/12/2999")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("POSTO TESTE")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("01        MANHA\r\n02        TARDE")) << saida.toStdString();
    // After a finished build the filter is cleared and all three buttons are given back.
    EXPECT_EQ(t.Campo("CodEmpresaIni")->text(), QString());
    EXPECT_EQ(Botoes(t), QStringLiteral("111"));
    t.f->close();
}

TEST_F(RelatorioPosto, ChecagensDosCampos)
{
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* mensagem; // empty: accepted
        const char* fica;     // the edit's text after the check
    };
    const Caso casos[] = {
        {"CodEmpresaIni", "1", "", "01"},
        {"CodEmpresaIni", "9", "Empresa não cadastrada !", ""},
        {"CodEmpresaFim", "3", "", "03"},
        {"CodTurno", "2", "", "02"},
        {"CodTurno", "7", "Turno não cadastrado !", ""},
        {"CodVendedor", "9999", "Vendedor não cadastrado !", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        TGravadorMensagens mensagens;
        TelaRel t;
        t.f = new TFRlTeste;
        t.f->show();
        // Enter runs the field's check. A valid code is zero-filled to two digits, and an unknown
        // one is refused and cleared.
        t.Campo(c.campo)->setFocus();
        t.Digita(QString::fromLatin1(c.digitado));
        t.Enter();
        EXPECT_EQ(mensagens.Textos().join('|'), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t.Campo(c.campo)->text(), QString::fromLatin1(c.fica));
        t.f->close();
    }
}

TEST_F(RelatorioPosto, CodigoInvalidoParaAntesDoDestino)
{
    TGravadorMensagens mensagens;
    int dialogos = 0;
    mensagens.aoAbrirDialogo = [&](QDialog* d) { ++dialogos; Imprime(d); };
    TelaRel t;
    t.f = new TFRlTeste;
    t.f->show();
    // The typed text goes to CodEmpresaIni, which has the focus when the form opens.
    t.Digita(QStringLiteral("9"));
    t.Clica("BtImprimir");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Empresa não cadastrada !")});
    // The filter check fails first, so the destination dialog never opens and PImprime never runs.
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(t.f->Linhas, 0);
    t.f->close();
}

TEST_F(RelatorioPosto, CancelarNoDestinoMantemOFiltro)
{
    TGravadorMensagens mensagens; // no answer: the dialog is rejected
    TelaRel t;
    t.f = new TFRlTeste;
    t.f->show();
    t.Preenche("CodTurno", QStringLiteral("1"));
    t.Clica("BtImprimir");
    // Rejecting the destination keeps PImprime from running, and the typed shift stays as checked.
    EXPECT_EQ(t.f->FiltrosVistos, QStringList());
    EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("01"));
    EXPECT_TRUE(Listagem().isEmpty());
    t.f->close();
}

TEST_F(RelatorioPosto, SemDadosNaoIniciaASaida)
{
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = Imprime;
    TelaRel t;
    t.f = new TFRlTeste;
    t.f->Sql = QStringLiteral("select * from TURNOS where CODTURNO = 'XX'");
    t.f->show();
    t.Clica("BtImprimir");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não há registro de dados para este relatório !")});
    EXPECT_TRUE(Listagem().isEmpty());
    // An empty report clears the filter and gives the buttons back, the same as a finished one.
    EXPECT_EQ(t.Campo("CodEmpresaIni")->text(), QString());
    EXPECT_EQ(Botoes(t), QStringLiteral("111"));
    t.f->close();
}

// An output that cannot start and an error while reading both end the
// build and give the buttons back.
TEST_F(RelatorioPosto, FalhasEncerramAConstrucao)
{
    {
        // Every output points into a folder that does not exist, so the output cannot start.
        Executa(QStringLiteral("update RELATORP set PORTA = '/pasta/que/nao/existe/x.prn'"));
        TGravadorMensagens mensagens;
        mensagens.aoAbrirDialogo = Imprime;
        TelaRel t;
        t.f = new TFRlTeste;
        t.f->show();
        t.Clica("BtImprimir");
        EXPECT_TRUE(mensagens.Textos().contains(QStringLiteral("Não conseguiu acessar a impressora!")))
            << mensagens.Textos().join('|').toStdString();
        // The build ends at IniciaSaida before any row is counted.
        EXPECT_EQ(t.f->Linhas, 0);
        EXPECT_EQ(Botoes(t), QStringLiteral("111"));
        t.f->close();
    }
    {
        TGravadorMensagens mensagens;
        mensagens.aoAbrirDialogo = Imprime;
        TelaRel t;
        t.f = new TFRlTeste;
        // Opening a query on a missing table fails, and a single message reports it.
        t.f->Sql = QStringLiteral("select * from TABELA_INEXISTENTE");
        t.f->show();
        t.Clica("BtImprimir");
        EXPECT_EQ(mensagens.Textos().size(), 1);
        EXPECT_EQ(Botoes(t), QStringLiteral("111"));
        t.f->close();
    }
}

TEST_F(RelatorioPosto, FecharDuranteAConstrucaoParaEDestroiDepois)
{
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = Imprime;
    // The form is created with a raw new and no TelaRel, so only its own close can delete it.
    auto* f = new TFRlTeste;
    QPointer<TFRlTeste> vivo(f);
    f->NaLinha = [f] { f->close(); };
    f->show();
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BtImprimir")), Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Deletion is deferred: the QPointer turns null only after the posted DeferredDelete events
    // are sent.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
    // Stopped at the first row: nothing delivered.
    EXPECT_FALSE(Listagem().contains("MANHA"));
}

TEST_F(RelatorioPosto, EscapeLimpaOuFecha)
{
    TelaRel t;
    t.f = new TFRlTeste;
    QPointer<TFRlTeste> vivo(t.f);
    t.f->show();
    t.Digita(QStringLiteral("1"));
    // The first Escape clears the typed filter and keeps the form open.
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(vivo.isNull());
    EXPECT_EQ(t.Campo("CodEmpresaIni")->text(), QString());
    // With the filter already empty, Escape closes the form, and the form is deleted once deferred
    // deletes run.
    t.Tecla(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
}

namespace {
// The progress-bar kind: the whole form is disabled while it builds, and
// Escape stops the build.
class TFRlBarra : public TFrmRelatorioPosto
{
public:
    // Takes the same object name as TFRlTeste, so the listing-to-file route set in SetUp also
    // applies here.
    TFRlBarra() : TFrmRelatorioPosto(nullptr, EmpresaIni | Periodo, TTipoProgresso::Barra)
    {
        setObjectName(QStringLiteral("FRlTeste"));
    }
    bool FormHabilitadoNaLinha = true;
    int Linhas = 0;
    void PImprime() override
    {
        IniciaSaida();
        for (int i = 0; i < 5; ++i) {
            // Records whether the filter edit is enabled while rows are being built.
            FormHabilitadoNaLinha = CodEmpresaIni->isEnabled();
            if (i == 1)
                QTest::keyClick(this, Qt::Key_Escape);
            if (DevePararLinha())
                return;
            ++Linhas;
            Saida()->Coluna(QStringLiteral("LINHA"), 0, true);
        }
        FinalizaSaida();
    }
};
} // namespace

TEST_F(RelatorioPosto, BarraDeProgressoEscapeParaAConstrucao)
{
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = Imprime;
    TTelaTeste<TFRlBarra> t;
    t.f = new TFRlBarra;
    t.f->show();
    // Only the progress-bar kind is checked here for a child named Panel1.
    EXPECT_NE(t.f->findChild<QWidget*>(QStringLiteral("Panel1")), nullptr);
    t.Clica("BtImprimir");
    EXPECT_FALSE(t.f->FormHabilitadoNaLinha);
    EXPECT_EQ(t.f->Linhas, 1);
    EXPECT_FALSE(Listagem().contains("LINHA"));
    // Once the build has stopped, the filter and every button are enabled again.
    EXPECT_TRUE(t.Campo("CodEmpresaIni")->isEnabled());
    for (const char* b : {"BtLimpar", "BtImprimir", "BtSair"})
        EXPECT_TRUE(t.Bt(b)->isEnabled()) << b;
    t.f->close();
}
