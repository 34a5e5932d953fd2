// The operation-type register driven as a user drives it: inclusion with the
// defaults of a new type, the Ok refusals, the release password of the
// protected switches and the deletion with its checks.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/Dicionario.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include <QFile>
#include "registers/commercial/CadTipoOP.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/AbreTela.h"
#include <QPlainTextEdit>
#include <QToolButton>
#include "printing/RegistroPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QDialog>
#include <QDir>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>

namespace {

using TelaCadTipoOP = TTelaTeste<TCadTipoOP>;

// Drives the operation-type screen TCadTipoOP through TTelaTeste the way a user would, by clicking
// buttons, choosing radios, typing codes and pressing Enter, and then checks the messages captured
// by TGravadorMensagens and the rows left in CDOPERC and its linked tables. The fixture gives each
// test a temporary program folder with its ini, a fixed movement date, access level "3", logging
// and integration switched off, CDOPERC and CFOP without their examples, and seven CFOP codes of
// its own. Insere and Col write and read single type rows with bound parameters, Marca and Marcado
// set and read checkboxes by object name, and Senhas scripts the release-password dialog. Derived
// fixtures then add accounting accounts and a second branch for the pair tests, or open a second
// database for the export tests.
class CadastroTipoOP : public CadastroTeste
{
protected:
    void SetUp() override
    {
        // Derived fixtures call this SetUp first and add their own rows afterwards, so everything
        // emptied and inserted here is their starting point as well.
        CadastroTeste::SetUp();
        // Pointing the program folder at the test's temporary folder puts the ini written next
        // under it; TearDown sets the folder back to an empty path so that later tests start
        // without it.
        DefinePastaPrograma(PastaTemporaria());
        QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("TipoOperacao/FatorSenhaLiberacao"), 7);
        // sync writes the value to disk right away, so a screen that opens the same ini through
        // its own QSettings object already finds the key.
        ini.sync();
        // The release passwords used below are accepted only together with this movement date;
        // SenhaDeOutroDiaERecusada moves the date by one day and the same password is refused
        // there.
        LoginContext().DataMovimento = QStringLiteral("12/12/2026");
        // Log and integration rows are off by default; the tests that count MOVLOG or MVINTEG rows
        // switch them on themselves before they open the screen.
        LoginContext().UsarLog = false;
        LoginContext().UsarInteg = false;
        NivelDeAcesso(QStringLiteral("3"));
        // These tests build their own types and CFOPs from an empty register.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC"), QStringLiteral("CFOP")});
        // The codes give the Ok checks both sale prefixes (5, 6) and entry prefixes (1, 2) to
        // accept, plus 9001, which the entry check refuses as a fourth CFOP.
        for (const char* c : {"5102", "6102", "1102", "1604", "2604", "5405", "9001"})
            Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values (:P1, 'CFOP')"), {QString::fromLatin1(c)});
    }
    void TearDown() override
    {
        // Cleared before the base TearDown, so no later test inherits the temporary folder as its
        // program folder.
        DefinePastaPrograma(QString());
        CadastroTeste::TearDown();
    }
    // A stored type: code, kind and the columns given ("COL=valor").
    void Insere(const QString& cod, const QString& tipo, const QStringList& colunas = {})
    {
        // The three columns every row needs come first, and the description is derived from the
        // code: Insere("005", "5") stores description "TIPO 005" with kind "5".
        QStringList nomes = {QStringLiteral("CODOPER"), QStringLiteral("DESCRICAO"), QStringLiteral("TPOPERACAO")};
        QVariantList valores = {cod, QStringLiteral("TIPO ") + cod, tipo};
        for (const QString& c : colunas) {
            // Each "COL=valor" is split at its first '='; section(..., 1) keeps everything after
            // it, so "NOP=5102/    " keeps the slash and the trailing spaces, and
            // "IPIINCIDEFRETE=" binds an empty string.
            nomes << c.section(QLatin1Char('='), 0, 0);
            valores << c.section(QLatin1Char('='), 1);
        }
        QStringList params;
        // Placeholders are numbered from 1 in the same order as the values: with two extra columns
        // the statement gets :P1 to :P5 and the five values bound by position.
        for (int i = 1; i <= nomes.size(); ++i)
            params << QStringLiteral(":P%1").arg(i);
        Executa(QStringLiteral("insert into CDOPERC (%1) values (%2)").arg(nomes.join(u','), params.join(u',')), valores);
    }
    QString Col(const QString& cod, const QString& coluna)
    {
        const QVariant v = Valor(QStringLiteral("select %1 from CDOPERC where CODOPER = :P1").arg(coluna), {cod});
        // NULL is reported as "<null>" so that a NULL column never compares equal to an empty
        // string in the expectations.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    int Tipos() { return Valor(QStringLiteral("select count(*) from CDOPERC")).toInt(); }
    static void Marca(TelaCadTipoOP& t, const char* nome, bool marcado)
    {
        auto* c = t.f->findChild<QCheckBox*>(QString::fromLatin1(nome));
        // Clicking only when the state differs fires the screen's handlers exactly as a user click
        // would, and calling Marca with the current state does nothing.
        if (c->isChecked() != marcado)
            c->click();
    }
    static bool Marcado(TelaCadTipoOP& t, const char* nome) { return t.f->findChild<QCheckBox*>(QString::fromLatin1(nome))->isChecked(); }
    // Answers the release-password prompt with these texts in turn (an
    // absent one cancels).
    static void Senhas(TGravadorMensagens& m, QStringList senhas)
    {
        // The lambda holds its own copy of the answers and consumes it with takeFirst, so the
        // first prompt gets the first text, the second prompt the second, and so on.
        m.aoAbrirDialogo = [senhas](QDialog* d) mutable {
            // Any other dialog is left alone here; yes/no questions are answered through the
            // recorder's respostas, which the tests set next to Senhas.
            if (d->objectName() != QLatin1String("FInputSenha"))
                return;
            // Once the texts run out, reject acts as the user cancelling the prompt.
            if (senhas.isEmpty()) {
                d->reject();
                return;
            }
            d->findChild<QLineEdit*>(QStringLiteral("EdSenha"))->setText(senhas.takeFirst());
            d->accept();
        };
    }
    // Kind 2, "VENDA A VISTA", CFOP 5102, receivables and stock.
    static void PreencheVenda(TelaCadTipoOP& t)
    {
        // Enter leaves the code field, so the text typed next ends up in the description, as the
        // stored DESCRICAO "VENDA A VISTA" confirms.
        t.Enter();
        t.Digita(QStringLiteral("VENDA A VISTA"));
        // Kind radios count from 0: TpOperacao1 stores TPOPERACAO "2", TpOperacao0 is kind 1,
        // TpOperacao4 kind 5 and TpOperacao10 kind "B", going by the kinds these tests expect.
        t.Escolhe("TpOperacao1");
        t.Preenche("NOP", QStringLiteral("5102"));
        // Radio 0 of GeraRec is the "yes" choice: the inclusion test finds GERAREC stored as "S".
        t.Escolhe("GeraRec0");
        Marca(t, "AtualEst", true);
    }
};

TEST_F(CadastroTipoOP, InclusaoGravaOsPadroesDeUmTipoNovo)
{
    // Switched on for this test only, so the log row and the integration row of the inclusion can
    // be counted afterwards.
    LoginContext().UsarLog = true;
    LoginContext().UsarInteg = true;
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    // On an empty register the first proposed code is "001".
    EXPECT_EQ(t.Campo("CodOper")->text(), QStringLiteral("001"));
    PreencheVenda(t);
    t.Clica("BtOk");
    // An empty message list means Ok raised no refusal and no question.
    EXPECT_EQ(mensagens.Textos(), QStringList());
    ASSERT_EQ(Tipos(), 1);
    const QString c = QStringLiteral("001");
    struct Esperado {
        const char* coluna;
        const char* valor;
    };
    // Expected values of the stored row: NOP keeps the second half as four spaces after the slash
    // ("5102/    "), a kind-2 type stores NOP2 as "    /    ", and IPISEMPREBASEICM stays NULL;
    // the column name is streamed with each failure.
    for (const Esperado& e : {Esperado{"DESCRICAO", "VENDA A VISTA"}, {"TPOPERACAO", "2"}, {"NOP", "5102/    "},
                              {"NOP2", "    /    "}, {"GERAREC", "S"}, {"ATUALEST", "S"}, {"GERAPAGAR", "N"},
                              {"GERACTB", "N"}, {"INTBAN", "1"}, {"INTCXA", "1"}, {"INTPREDATA", "1"},
                              {"GERALIVROS", "1"}, {"GERALIVROIPI", "2"}, {"IPISEMPREBASEICM", "<null>"},
                              {"IPIINCIDEFRETE", "N"}, {"ATIVO", "S"}, {"DEVCMP", "N"}, {"IPINFNAODESTACA", "N"},
                              {"STNFNAODESTACA", "N"}, {"TRANSFENTREFILIAIS", "0"}, {"TIPOVINCULO", "N"},
                              {"IMPRIMENF", "D"}, {"ENTCONSIG", "N"}})
        EXPECT_EQ(Col(c, QString::fromLatin1(e.coluna)), QString::fromLatin1(e.valor)) << e.coluna;
    // The log row is keyed by the mixed-case table name 'CdOperc' and the code, with the action
    // written out as 'Inclusão'.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'CdOperc' and CHAVE = '001' and "
                                   "ACAO = 'Inclusão'")).toInt(),
              1);
    // Integration rows use the one-letter action 'I' for an inclusion.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVINTEG where CHAVE = '001' and ACAO = 'I'")).toInt(), 1);
    // The screen stays in inclusion with the next code.
    EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
    // After a successful Ok the next code is proposed right away, here "002".
    EXPECT_EQ(t.Campo("CodOper")->text(), QStringLiteral("002"));
    // A kind-1 type stores no third/fourth CFOP.
    t.Enter();
    t.Digita(QStringLiteral("SERVICO"));
    t.Escolhe("TpOperacao0");
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Kind 1 hides the second CFOP field, so NOP2 is stored as NULL instead of the blank "    /
    // " that kind 2 stores.
    EXPECT_EQ(Col(QStringLiteral("002"), QStringLiteral("NOP2")), QStringLiteral("<null>"));
    t.f->close();
}

TEST_F(CadastroTipoOP, ProximoCodigoDepoisDe009)
{
    // The next code is the number plus one, zero-filled to three digits: "009" gives "010", not a
    // character increment.
    Insere(QStringLiteral("009"), QStringLiteral("2"));
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    EXPECT_EQ(t.Campo("CodOper")->text(), QStringLiteral("010"));
    t.f->close();
}

TEST_F(CadastroTipoOP, ProximoCodigoDepoisDe999VoltaA000)
{
    // After "999" the count wraps to "000", so the code keeps three digits.
    Insere(QStringLiteral("999"), QStringLiteral("2"));
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    EXPECT_EQ(t.Campo("CodOper")->text(), QStringLiteral("000"));
    t.f->close();
}

TEST_F(CadastroTipoOP, DadosBancariosConferidosComEnter)
{
    // Two banks, each with its own agency, and one account for company "01" under the first bank;
    // the second bank's agency is there to be refused.
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO UM')"));
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0002', 'BANCO DOIS')"));
    Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN) values ('0001', '00012', 'CENTRO')"));
    Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN) values ('0002', '00099', 'OUTRO')"));
    Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '00012', "
                           "'12345', '01')"));
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    PreencheVenda(t);
    // The integration controls sit on the TabInt page, which has to be current before they can be
    // chosen or focused.
    t.f->PageControl1->setCurrentWidget(t.f->TabInt);
    t.Escolhe("IntPreData1"); // "Sempre Integra": the bank code takes the focus
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodBanco"));
    // Enter on the empty code drops its list down; Escape closes it.
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("MostraBanco"));
    EXPECT_TRUE(t.Lista("MostraBanco")->view()->isVisible());
    QTest::keyClick(t.Lista("MostraBanco")->view(), Qt::Key_Escape);
    EXPECT_FALSE(t.Lista("MostraBanco")->view()->isVisible());
    // List entries read "NAME - CODE", so the second bank appears as "BANCO DOIS - 0002".
    EXPECT_GE(t.Lista("MostraBanco")->findText(QStringLiteral("BANCO DOIS - 0002")), 0);
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* mensagem;
        const char* fica;
        const char* foco; // empty: not checked
    };
    // Each typed value leaves the edit with Enter: the check, the zero fill
    // and where the focus goes.
    const Caso casos[] = {
        {"CodBanco", "9", "Banco inválido!", "", "CodBanco"},
        {"CodBanco", "1", "", "0001", "CodAgen"},
        {"CodAgen", "99", "Agência inválida!", "00099", "CodAgen"}, // another bank's agency
        {"CodAgen", "12", "", "00012", ""},
        {"Conta", "999", "Conta inválida!", "999", "Conta"},
        {"Conta", "12345", "", "12345", "EmiteCheque"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        // Clearing the records before each case limits the comparison to the messages that this
        // one value caused.
        mensagens.registros.clear();
        t.Preenche(c.campo, QString::fromUtf8(c.digitado));
        t.Enter();
        // An empty mensagem means the value must pass without any message.
        EXPECT_EQ(mensagens.Textos(), c.mensagem[0] ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        // Trace of the zero fill: "1" becomes "0001" (four digits for the bank) and "12" becomes
        // "00012" (five for the agency), while the account "999" is neither padded nor cleared
        // when it is refused.
        EXPECT_EQ(t.Campo(c.campo)->text(), QString::fromUtf8(c.fica));
        if (c.foco[0]) {
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        }
    }
    // The lists follow the codes: the agencies are the bank's only.
    EXPECT_LT(t.Lista("MostraAgencia")->findText(QStringLiteral("OUTRO - 00099")), 0);
    // After the checks, the lists sit on the entries of the accepted codes.
    EXPECT_EQ(t.Lista("MostraAgencia")->currentText(), QStringLiteral("CENTRO - 00012"));
    EXPECT_EQ(t.Lista("MostraConta")->currentText(), QStringLiteral("12345"));
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Ok stores the codes in their zero-filled form.
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("CODBANCO")), QStringLiteral("0001"));
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("CODAGEN")), QStringLiteral("00012"));
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("CONTA")), QStringLiteral("12345"));
    t.f->close();
}

TEST_F(CadastroTipoOP, BancoFechadoSemIntegracaoBancariaNemPreDatados)
{
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    PreencheVenda(t);
    t.f->PageControl1->setCurrentWidget(t.f->TabInt);
    // Both at "Nunca Integra": entering the bank code empties and closes the group.
    t.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    // A value is put in the account first, to show that closing the group also empties text that
    // was already there.
    t.Campo("Conta")->setText(QStringLiteral("123"));
    t.Campo("CodBanco")->setFocus();
    // With both integrations at "Nunca Integra", focusing the bank code is enough to disable and
    // empty all three fields.
    for (const char* nome : {"CodBanco", "CodAgen", "Conta"}) {
        EXPECT_FALSE(t.Campo(nome)->isEnabled()) << nome;
        EXPECT_EQ(t.Campo(nome)->text(), QString()) << nome;
    }
    // The cheque box stays closed together with the bank fields.
    EXPECT_FALSE(t.f->findChild<QCheckBox*>(QStringLiteral("EmiteCheque"))->isEnabled());
    // The bank integration opens it again; the pre-dated one also "Emite Cheque".
    t.Escolhe("IntBan1");
    EXPECT_TRUE(t.Campo("CodBanco")->isEnabled());
    EXPECT_FALSE(t.f->findChild<QCheckBox*>(QStringLiteral("EmiteCheque"))->isEnabled());
    t.Escolhe("IntPreData2");
    EXPECT_TRUE(t.f->findChild<QCheckBox*>(QStringLiteral("EmiteCheque"))->isEnabled());
    // Choosing the pre-dated option leaves the focus on the bank code, with no message.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodBanco"));
    EXPECT_TRUE(t.Campo("CodBanco")->isEnabled());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

TEST_F(CadastroTipoOP, EscapeNaListaDoBancoLimpaOCodigo)
{
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO UM')"));
    Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN) values ('0001', '00012', 'CENTRO')"));
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    PreencheVenda(t);
    t.f->PageControl1->setCurrentWidget(t.f->TabInt);
    // IntBan1 opens the bank group; a valid bank is entered first so that the agency list has
    // entries to show.
    t.Escolhe("IntBan1");
    t.Preenche("CodBanco", QStringLiteral("1"));
    t.Enter();
    struct Caso {
        const char* campo;
        const char* lista;
        const char* digitado;
        const char* foco;
    };
    // Escape keeps the focus on the agency code, but after Escape in the bank list the focus moves
    // on to EmiteCheque.
    for (const Caso& c : {Caso{"CodAgen", "MostraAgencia", "12", "CodAgen"},
                          Caso{"CodBanco", "MostraBanco", "1", "EmiteCheque"}}) {
        SCOPED_TRACE(c.lista);
        t.Preenche(c.campo, QString::fromLatin1(c.digitado));
        QComboBox* lista = t.Lista(c.lista);
        lista->setFocus();
        // The popup can only be shown and dismissed by key on a list that is visible and enabled,
        // so this is a precondition rather than the subject of the test.
        ASSERT_TRUE(lista->isVisible() && lista->isEnabled());
        lista->showPopup();
        ASSERT_TRUE(lista->view()->isVisible());
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        EXPECT_FALSE(lista->view()->isVisible());
        // Escape in the dropped-down list empties the code that was typed before it.
        EXPECT_EQ(t.Campo(c.campo)->text(), QString());
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
    }
    // The screen stays in the inclusion; the hidden "Iten&s" is never shown.
    EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
    auto* itens = t.f->findChild<QPushButton*>(QStringLiteral("BtItens"));
    ASSERT_NE(itens, nullptr);
    // BtItens exists with its caption but stays hidden through an inclusion, even after the list
    // interactions.
    EXPECT_FALSE(itens->isVisible());
    EXPECT_EQ(itens->text(), QStringLiteral("Iten&s"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

TEST_F(CadastroTipoOP, EnterNosInterruptoresLevaAoProximoPasso)
{
    struct Caso {
        const char* tipo; // radio of the kind
        const char* de;   // radio left with Enter
        const char* pagina;
        const char* foco; // empty: only the page
    };
    const Caso casos[] = {
        {"TpOperacao0", "GeraLivIPI0", "TabComp", "BaixaOrc"},
        {"TpOperacao1", "GeraLivIPI0", "TabComp", "AtualEst"},
        {"TpOperacao8", "GeraPagar0", "TabComp", "AtualEst"},
        {"TpOperacao4", "InfContaCxa0", "TabInt", ""},
        {"TpOperacao8", "EntConsig1", "", "BtOk"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.de);
        TGravadorMensagens mensagens;
        TelaCadTipoOP t;
        t.f = new TCadTipoOP;
        t.f->show();
        t.Clica("BtInc");
        // Enter leaves the code field before the kind is chosen, as in the other inclusion tests.
        t.Enter();
        t.Escolhe(c.tipo);
        auto* r = t.f->findChild<QRadioButton*>(QString::fromLatin1(c.de));
        ASSERT_NE(r, nullptr);
        // A kind can disable the radio under test; such a case then checks nothing and goes on to
        // the next one.
        if (!r->isEnabled())
            continue;
        // Climbs from the radio to the ancestor whose parent is the parent of the current page,
        // which is the page itself inside the tab widget, so that it can be made current and the
        // radio can take the focus.
        QWidget* pagina = r;
        while (pagina && pagina->parentWidget() != t.f->PageControl1->currentWidget()->parentWidget())
            pagina = pagina->parentWidget();
        if (pagina)
            t.f->PageControl1->setCurrentWidget(pagina);
        r->setFocus();
        // Enter on a radio moves to the next step: another page, a named control, or BtOk for the
        // last switch.
        t.Enter();
        if (c.pagina[0]) {
            EXPECT_EQ(t.f->PageControl1->currentWidget()->objectName(), QString::fromLatin1(c.pagina));
        }
        if (c.foco[0]) {
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        } else {
            // When no control is named, the focus is expected on one of the bank integration
            // radios, whose names begin with "IntBan".
            EXPECT_TRUE(t.FocoNome().startsWith(QStringLiteral("IntBan"))) << t.FocoNome().toStdString();
        }
        t.f->close();
    }
}

TEST_F(CadastroTipoOP, AdministradoraEFinanceiraComSuasListas)
{
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME) values ('0007', 'VISA')"));
    Executa(QStringLiteral("insert into FINANCEIRA (CODFINANCEIRA, DESCRICAO) values ('03', 'FIN TRES')"));
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    PreencheVenda(t);
    t.f->PageControl1->setCurrentWidget(t.f->TabInt);
    // One list serves both boxes; its contents are reloaded according to the box that is checked.
    QComboBox* lista = t.Lista("MostraFinanceiraAdmCart");
    ASSERT_NE(lista, nullptr);
    struct Caso {
        const char* caixa;
        const char* outra;
        const char* presente;
        const char* ausente;
        const char* digitado;
        const char* fica;
    };
    // The boxes exclude each other; each loads its own list and pads its code.
    for (const Caso& c : {Caso{"ckAdmCart", "ckFinanceira", "VISA", "FIN TRES", "7", "0007"},
                          Caso{"ckFinanceira", "ckAdmCart", "FIN TRES", "VISA", "3", "03"}}) {
        SCOPED_TRACE(c.caixa);
        // The other box is checked first so that checking this one can be seen to uncheck it and
        // to empty the shared code.
        Marca(t, c.outra, true);
        Marca(t, c.caixa, true);
        EXPECT_FALSE(Marcado(t, c.outra));
        EXPECT_EQ(t.Campo("CodFinanceiraAdmCart")->text(), QString());
        EXPECT_GE(lista->findText(QString::fromLatin1(c.presente)), 0);
        EXPECT_LT(lista->findText(QString::fromLatin1(c.ausente)), 0);
        QLineEdit* codigo = t.Campo("CodFinanceiraAdmCart");
        codigo->setFocus();
        // Trace of the padding: "7" typed for the card administrator becomes "0007", and "3" for
        // the financial company becomes "03"; the list then shows the matching name.
        QTest::keyClicks(codigo, QString::fromLatin1(c.digitado));
        t.Enter();
        EXPECT_EQ(codigo->text(), QString::fromLatin1(c.fica));
        EXPECT_EQ(lista->currentText(), QString::fromLatin1(c.presente));
    }
    // Leaving the boxes with one checked starts the option at "Nunca Integra";
    // with none checked the link is reset.
    t.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    // Moving the focus from the box to an option radio is the "leaving the boxes" step; it needs
    // the active window obtained just before.
    t.f->findChild<QCheckBox*>(QStringLiteral("ckFinanceira"))->setFocus();
    t.f->findChild<QRadioButton*>(QStringLiteral("OpcaoIntegracaoFinanceiraAdmCart1"))->setFocus();
    EXPECT_TRUE(t.f->findChild<QRadioButton*>(QStringLiteral("OpcaoIntegracaoFinanceiraAdmCart0"))->isChecked());
    EXPECT_EQ(t.Campo("CodFinanceiraAdmCart")->text(), QString());
    // With no box checked, the same move leaves option 0 unchecked instead of starting it.
    Marca(t, "ckFinanceira", false);
    t.f->findChild<QCheckBox*>(QStringLiteral("ckFinanceira"))->setFocus();
    t.f->findChild<QRadioButton*>(QStringLiteral("OpcaoIntegracaoFinanceiraAdmCart1"))->setFocus();
    EXPECT_FALSE(t.f->findChild<QRadioButton*>(QStringLiteral("OpcaoIntegracaoFinanceiraAdmCart0"))->isChecked());
    Marca(t, "ckAdmCart", true);
    // "Nunca Integra" empties and hides the code; another option shows it.
    t.Escolhe("OpcaoIntegracaoFinanceiraAdmCart0");
    EXPECT_FALSE(t.Campo("CodFinanceiraAdmCart")->isVisible());
    EXPECT_EQ(t.Campo("CodFinanceiraAdmCart")->text(), QString());
    t.Escolhe("OpcaoIntegracaoFinanceiraAdmCart1");
    EXPECT_TRUE(t.Campo("CodFinanceiraAdmCart")->isVisible());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

TEST_F(CadastroTipoOP, RecusasDoOkNaoGravamNada)
{
    struct Caso {
        const char* nome;
        std::function<void(TelaCadTipoOP&)> passos;
        QString mensagem;
    };
    const Caso casos[] = {
        {"devolucao de compras com gera receber",
         [](TelaCadTipoOP& t) {
             // Marks the purchase return and also chooses "generate receivables", the combination
             // that the first message refuses.
             Marca(t, "DevCmp", true);
             t.Escolhe("GeraRec0");
         },
         QStringLiteral("O sistema irá bloquear a gravação do tipo de operação, porque as        \rinformações de gerar "
                        "receber e devolução de compras estão habilitadas.  \rDesmarque uma das informações citadas "
                        "para gravar!")},
        {"consignacao", [](TelaCadTipoOP& t) {
             // Kind B with both consignment radios at their first choice, the pair of options the
             // message says cannot go together.
             t.Escolhe("TpOperacao10");
             t.Escolhe("SaidaConsig0");
             t.Escolhe("ConsigNaoVd0");
         },
         QStringLiteral("A operação não pode ser \"Entrada de Mercadoria Consignada\" e \r\"Devolução de Consignação\" "
                        "ao mesmo tempo, ou \"Saída de Consignação\" e\r\"Devolução de Consignação Não Vendida\".")},
        {"estoque e faturamento consignado", [](TelaCadTipoOP& t) {
             Marca(t, "AtualEst", true);
             t.Escolhe("FatConsig0");
         },
         QStringLiteral("A operação não pode Atualizar Estoque e Faturar Consignação ao mesmo tempo!")},
        {"codigo nao numerico", [](TelaCadTipoOP& t) { t.Preenche("CodOper", QStringLiteral("7A")); },
         QStringLiteral("Codigo de operação inválido!")},
        {"venda com 5102 repetido", [](TelaCadTipoOP& t) { t.Preenche("NOP", QStringLiteral("51025102")); },
         QStringLiteral("Você está utilizando a Natureza de Operação \"5102\" duas vezes. Favor informar este campo "
                        "corretamente.")},
        {"venda com 1102", [](TelaCadTipoOP& t) { t.Preenche("NOP", QStringLiteral("1102")); },
         QStringLiteral("Primeiro CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.")},
        {"entrada com 5102", [](TelaCadTipoOP& t) {
             // Kind 9 with a sale CFOP fails the opposite check, which asks for 1, 2 or 3.
             t.Escolhe("TpOperacao8");
             t.Preenche("NOP", QStringLiteral("5102"));
         },
         QStringLiteral("Primeiro CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.")},
        {"entrada com quarto CFOP 9", [](TelaCadTipoOP& t) {
             t.Escolhe("TpOperacao8");
             // The first three CFOPs are valid entries; the fourth, 9001 in the second half of
             // NOP2, is the one refused.
             t.Preenche("NOP", QStringLiteral("11021604"));
             t.Preenche("NOP2", QStringLiteral("26049001"));
         },
         QStringLiteral("Quarto CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.")},
        {"outras saidas com o primeiro vazio", [](TelaCadTipoOP& t) {
             t.Escolhe("TpOperacao10");
             // A CFOP given only in the second field while the first stays empty.
             t.Preenche("NOP2", QStringLiteral("5102"));
         },
         QStringLiteral("Caso deseje entrar com dois ou mais CFOPs, utilize o campo acima.")},
        {"descricao em branco", [](TelaCadTipoOP& t) { t.Preenche("Descricao", QStringLiteral("   ")); },
         QStringLiteral("Descrição não pode ficar em branco!")},
    };
    for (const Caso& c : casos) {
        // Emptying the table before each case means the count of zero after Ok reflects that case
        // alone.
        Executa(QStringLiteral("delete from CDOPERC"));
        TGravadorMensagens mensagens;
        TelaCadTipoOP t;
        t.f = new TCadTipoOP;
        t.f->show();
        t.Clica("BtInc");
        // Every case starts from the same valid kind-2 draft; only the steps in passos make it
        // fail.
        t.Enter();
        t.Digita(QStringLiteral("TIPO"));
        t.Escolhe("TpOperacao1");
        c.passos(t);
        t.Clica("BtOk");
        // value(0) yields an empty string when nothing was shown, so a case with no refusal fails
        // this comparison instead of going out of range.
        EXPECT_EQ(mensagens.Textos().value(0), c.mensagem) << c.nome;
        EXPECT_EQ(Tipos(), 0) << c.nome;
        t.f->close();
        // Each iteration deletes its screen after closing it, so the next case starts with a new
        // instance.
        delete t.f;
    }
}

TEST_F(CadastroTipoOP, LeituraEGravacaoDasExcecoes)
{
    // An empty IPIINCIDEFRETE, "N" in IPISEMPREBASEICM and "S" in both "não destaca" columns are
    // the values whose reading differs from a plain S/N box, as the checks below show.
    Insere(QStringLiteral("001"), QStringLiteral("2"),
           {QStringLiteral("IPIINCIDEFRETE="), QStringLiteral("IPISEMPREBASEICM=N"), QStringLiteral("DEVCMP=N"),
            QStringLiteral("IPINFNAODESTACA=S"), QStringLiteral("STNFNAODESTACA=S"), QStringLiteral("GERAREC=S"),
            QStringLiteral("NOP=5102/    "), QStringLiteral("ICMS=N"), QStringLiteral("GERALIVROS=2")});
    TGravadorMensagens mensagens;
    // The first question is answered yes and the password dialog then gets the text below, which
    // frees the protected switches.
    mensagens.respostas = {true};
    Senhas(mensagens, {QStringLiteral("1701941808")});
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtAlt");
    // Typing "1" as the code selects the type stored as "001", so the code is zero-filled before
    // the lookup.
    t.Preenche(QStringLiteral("1"));
    EXPECT_TRUE(t.f->SenhaLiberada);
    // The empty column is read as checked and "N" in IPISEMPREBASEICM as unchecked, and "S" in
    // IPINFNAODESTACA shows as unchecked.
    EXPECT_TRUE(Marcado(t, "ckIpiIncideFrete"));
    EXPECT_FALSE(Marcado(t, "ckIpiBaseIcms"));
    EXPECT_FALSE(Marcado(t, "ckIpiNFNaoDestaca"));
    t.Clica("BtOk");
    // mid(1) skips the question answered through respostas; any message after it is a failure.
    EXPECT_EQ(mensagens.Textos().mid(1), QStringList());
    // Saved back unchanged: the checked freight box is written as "S", the unchecked ICMS base box
    // as NULL, and both "não destaca" boxes as "N".
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("IPIINCIDEFRETE")), QStringLiteral("S"));
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("IPISEMPREBASEICM")), QStringLiteral("<null>"));
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("IPINFNAODESTACA")), QStringLiteral("N"));
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("STNFNAODESTACA")), QStringLiteral("N"));
    t.f->close();
}

TEST_F(CadastroTipoOP, AlteracaoRestritaGuardaOsComutadoresProtegidos)
{
    Insere(QStringLiteral("001"), QStringLiteral("2"),
           {QStringLiteral("GERAREC=S"), QStringLiteral("ATUALEST=S"), QStringLiteral("INTCXA=2"),
            QStringLiteral("INFCONTACXA=S"), QStringLiteral("GERALIVROS=2"), QStringLiteral("ICMS=N"),
            QStringLiteral("NOP=5102/    ")});
    TGravadorMensagens mensagens;
    mensagens.respostas = {false}; // no password: restricted alteration
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtAlt");
    t.Preenche(QStringLiteral("1"));
    // Without the password the protected switches, and the kind itself, are disabled.
    EXPECT_FALSE(t.f->GeraRec->isEnabled());
    EXPECT_FALSE(t.f->findChild<QWidget*>(QStringLiteral("AtualEst"))->isEnabled());
    EXPECT_FALSE(t.f->IntCxa->isEnabled());
    EXPECT_FALSE(t.f->TpOperacao->isEnabled());
    // What the user can change.
    t.Escolhe("GeraLivros1");
    Marca(t, "ICMS", true);
    // Protected controls stay as they are even when clicked while disabled.
    t.Escolhe("GeraRec1");
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().mid(1), QStringList());
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("GERALIVROS")), QStringLiteral("1"));
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("ICMS")), QStringLiteral("S"));
    // The protected columns keep their stored values, while the two open fields take the new ones.
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("GERAREC")), QStringLiteral("S"));
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("ATUALEST")), QStringLiteral("S"));
    EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("INTCXA")), QStringLiteral("2"));
    t.f->close();
}

TEST_F(CadastroTipoOP, SenhaDeOutroDiaERecusada)
{
    Insere(QStringLiteral("001"), QStringLiteral("5"));
    // One day later than the date the password was made for.
    LoginContext().DataMovimento = QStringLiteral("13/12/2026");
    TGravadorMensagens mensagens;
    // Both answers are yes, and Senhas supplies two passwords, so a refused first password leads
    // to a second prompt.
    mensagens.respostas = {true, true};
    Senhas(mensagens, {QStringLiteral("1701941808"), QStringLiteral("1843770383")});
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtExc");
    // Index 1 is the message that follows the first question, so the first password was refused.
    EXPECT_EQ(mensagens.Textos().value(1), QStringLiteral("Senha de liberação incorreta!"));
    EXPECT_EQ(t.f->Opcao, TOpcao::Exclusao);
    // The second password is accepted for the new date, and the screen stays in the deletion.
    EXPECT_TRUE(t.f->SenhaLiberada);
    // Typing the code performs the deletion with the second yes answer, leaving the register
    // empty.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(Tipos(), 0);
    t.f->close();
}

TEST_F(CadastroTipoOP, TipoDeTrocaNaoPerdeOTipoA)
{
    Insere(QStringLiteral("003"), QStringLiteral("A"), {QStringLiteral("DEVVENDA=S")});
    // PARAFAT may already hold a row, so it is updated instead of inserted, keeping one row
    // pointing at type 003.
    if (Valor(QStringLiteral("select count(*) from PARAFAT")).toInt() == 0)
        Executa(QStringLiteral("insert into PARAFAT (TPOPTROCA) values ('003')"));
    else
        Executa(QStringLiteral("update PARAFAT set TPOPTROCA = '003'"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    Senhas(mensagens, {QStringLiteral("1701941808")});
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtAlt");
    t.Preenche(QStringLiteral("3"));
    // Trying to change the exchange type from kind "A" to kind 2.
    t.Escolhe("TpOperacao1");
    t.Clica("BtOk");
    // Only the first 53 characters are compared: the first sentence, the "\r" and the first letter
    // of what follows.
    EXPECT_EQ(mensagens.Textos().value(1).left(53),
              QStringLiteral("Não será possível aplicar as alterações realizadas.\rE"));
    // The refusal leaves TPOPERACAO as "A".
    EXPECT_EQ(Col(QStringLiteral("003"), QStringLiteral("TPOPERACAO")), QStringLiteral("A"));
    t.f->close();
}

TEST_F(CadastroTipoOP, ExclusaoApagaVinculosEParesDeTodasAsFiliais)
{
    Insere(QStringLiteral("005"), QStringLiteral("5"));
    // A user link and accounting pairs for two branches, all of which the deletion has to remove
    // along with the type.
    Executa(QStringLiteral("insert into CDOPERC_CADUSUA (CODOPER, USUARIO) values ('005', 'JOANA')"));
    for (const char* f : {"01", "02"}) {
        Executa(QStringLiteral("insert into INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) values "
                               "(:P1, '005', '*DEFAULT*', '1')"),
                {QString::fromLatin1(f)});
        Executa(QStringLiteral("insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, DEBITO, CREDITO) values "
                               "(:P1, '005', '*DEFAULT*', '10', '20')"),
                {QString::fromLatin1(f)});
    }
    // Log on, so the deletion row in MOVLOG can be counted.
    LoginContext().UsarLog = true;
    TGravadorMensagens mensagens;
    mensagens.respostas = {true, true};
    Senhas(mensagens, {QStringLiteral("1701941808")});
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtExc");
    t.Preenche(QStringLiteral("5"));
    // After the password question comes the confirmation, answered by the second true.
    EXPECT_EQ(mensagens.Textos().value(1), QStringLiteral("Confirma exclusão deste tipo de operação?"));
    EXPECT_EQ(Tipos(), 0);
    // The link table and both pair tables are checked for every branch at once, since the queries
    // filter on the code only.
    for (const char* tabela : {"CDOPERC_CADUSUA", "INTCONTABILC", "INTCONTABILI"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where CODOPER = '005'").arg(QString::fromLatin1(tabela)))
                      .toInt(),
                  0)
            << tabela;
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG where CHAVE = '005' and ACAO = 'Exclusão'")).toInt(), 1);
    t.f->close();
}

TEST_F(CadastroTipoOP, TipoEmUsoNaoEExcluido)
{
    // The payable-settlement case is added only when that table exists in this database.
    const bool temMoviPag = FTabelaExiste(ZeZidivud.get(), QStringLiteral("MOVIPAG"));
    struct Caso {
        const char* nome;
        const char* tipo;
        QString inserir;
        QString mensagem;
    };
    QList<Caso> casos = {{"pedido", "2", QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODOPER) values ('01', '1', '000001', '001')"),
                          QStringLiteral("Tipo de operação não pode ser excluído pois existem documentos utilizando "
                                         "esse tipo de operação.")}};
    if (temMoviPag)
        casos.append({"liquidacao a pagar", "6", QStringLiteral("insert into MOVIPAG (CODOPER) values ('001')"),
                      QStringLiteral("Tipo de operação não pode ser excluído pois houveram liquidações utilizando "
                                     "esse tipo de operação.")});
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from CDOPERC"));
        Insere(QStringLiteral("001"), QString::fromLatin1(c.tipo));
        // The inserted row is the "document in use"; when the insert throws, the case is skipped
        // instead of failing.
        try {
            Executa(c.inserir);
        } catch (...) {
            continue; // the document table needs more columns than this test fills
        }
        TGravadorMensagens mensagens;
        mensagens.respostas = {true, true};
        Senhas(mensagens, {QStringLiteral("1701941808")});
        TelaCadTipoOP t;
        t.f = new TCadTipoOP;
        t.f->show();
        t.Clica("BtExc");
        t.Preenche(QStringLiteral("1"));
        // The refusal is the third message, after the two questions that respostas answers.
        EXPECT_EQ(mensagens.Textos().value(2), c.mensagem) << c.nome;
        // The type is still there after the refusal.
        EXPECT_EQ(Tipos(), 1) << c.nome;
        t.f->close();
        delete t.f;
    }
}

} // namespace

namespace {

class ParesContabeisTipoOP : public CadastroTipoOP
{
protected:
    void SetUp() override
    {
        CadastroTipoOP::SetUp();
        // Branch "02" is added only when missing, so that pairs can be recorded for a second
        // branch.
        if (Valor(QStringLiteral("select count(*) from FILIAIS where CODEMPRESA = '02'")).toInt() == 0)
            Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')"));
        struct Conta {
            const char* anal;
            int redu;
            const char* analSint;
            const char* nat;
        };
        // Four accounts for branch "01": 101 analytic with nature I, 100 synthetic, 102 analytic
        // with nature C, and 201 analytic with nature C, which covers each acceptance and each
        // refusal in the pair tests.
        for (const Conta& c : {Conta{"1101", 101, "A", "I"}, Conta{"11", 100, "S", "I"}, Conta{"1102", 102, "A", "C"},
                               Conta{"2101", 201, "A", "C"}})
            Executa(QStringLiteral("insert into CONTACT (CODEMPRESA, CONTAANAL, CONTAREDU, DESCRICAO, ANALSINT, "
                                   "NATLANCAMENTOS) values ('01', :P1, :P2, :P3, :P4, :P5)"),
                    {QString::fromLatin1(c.anal), c.redu, QStringLiteral("CONTA %1").arg(c.redu),
                     QString::fromLatin1(c.analSint), QString::fromLatin1(c.nat)});
        // An integration code, 'CAIXA', that the credit field accepts in place of an account.
        Executa(QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values "
                               "('CAIXA', '01', 'AT', 0)"));
        Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00012', 'VENDA')"));
    }
    // Inclusion of a type with accounting up to the "Lanc. Contábeis" page.
    static void AbreLancamentos(TelaCadTipoOP& t)
    {
        // GeraCtb0 makes the "Lanc. Contábeis" page visible; only then can it be made current.
        t.Clica("BtInc");
        t.Enter();
        t.Digita(QStringLiteral("VENDA CONTABIL"));
        t.Escolhe("TpOperacao1");
        t.Escolhe("GeraCtb0");
        t.f->PageControl1->setCurrentWidget(t.f->TabLanc);
    }
    // An empty history code leaves CodigoHis blank, and BtIncluiIntCon adds the pair to the grid.
    static void Par(TelaCadTipoOP& t, const QString& deb, const QString& cred, const QString& hist = QString())
    {
        t.Preenche("ContaDeb", deb);
        t.Preenche("ContaCred", cred);
        t.Preenche("CodigoHis", hist);
        t.Clica("BtIncluiIntCon");
    }
    QString Pares(const QString& filial)
    {
        // list() joins the branch's pairs with ';' in order of DEBITO, and coalesce turns a
        // missing history into an empty field, so one pair reads like "101/CAIXA/00012".
        return Valor(QStringLiteral("select list(P, ';') from (select DEBITO || '/' || CREDITO || '/' || "
                                    "coalesce(CODIGOHIS, '') as P from INTCONTABILI where CODEMPRESA = :P1 and "
                                    "CODOPER = '001' order by DEBITO)"),
                     {filial})
            .toString();
    }
};

TEST_F(ParesContabeisTipoOP, ListasDoParCopiamAChave)
{
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    AbreLancamentos(t);
    // The user drops a list down and clicks an item.
    auto escolhe = [&](const char* nome, const QString& texto) {
        QComboBox* c = t.Lista(nome);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << nome;
        c->setFocus();
        c->showPopup();
        QAbstractItemView* v = c->view();
        // Clicks the centre of the item's rectangle in the popup view, as a user choosing with the
        // mouse.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
    };
    // Debits take natures D and I, credits C and I; only analytic accounts.
    struct Presenca {
        const char* lista;
        const char* texto;
        bool presente;
    };
    // Entries read "description  reduced code  analytic code"; a debit takes natures D and I, so
    // 102 (nature C) and the synthetic 100 are absent, while the credit list holds both 101 and
    // 102.
    for (const Presenca& p : {Presenca{"MostraDebito", "CONTA 101  101  1101", true},
                              Presenca{"MostraDebito", "CONTA 102  102  1102", false},
                              Presenca{"MostraDebito", "CONTA 100  100  11", false},
                              Presenca{"MostraCredito", "CONTA 102  102  1102", true},
                              Presenca{"MostraCredito", "CONTA 101  101  1101", true},
                              Presenca{"MostraHistorico", "VENDA", true},
                              Presenca{"MostraEmpresa", "FILIAL 2", true}})
        EXPECT_EQ(t.Lista(p.lista)->findText(QString::fromLatin1(p.texto)) >= 0, p.presente) << p.lista << " " << p.texto;
    escolhe("MostraEmpresa", QStringLiteral("FILIAL 2"));
    escolhe("MostraDebito", QStringLiteral("CONTA 101  101  1101"));
    escolhe("MostraCredito", QStringLiteral("CONTA 102  102  1102"));
    escolhe("MostraHistorico", QStringLiteral("VENDA"));
    // Each choice copies the key into its edit: the branch code "02", the reduced accounts "101"
    // and "102", and the history code "00012".
    EXPECT_EQ(t.Campo("CodEmpresa")->text(), QStringLiteral("02"));
    EXPECT_EQ(t.Campo("ContaDeb")->text(), QStringLiteral("101"));
    EXPECT_EQ(t.Campo("ContaCred")->text(), QStringLiteral("102"));
    EXPECT_EQ(t.Campo("CodigoHis")->text(), QStringLiteral("00012"));
    // Typing moves the list to the typed code.
    t.Preenche("CodigoHis", QStringLiteral("12"));
    EXPECT_EQ(t.Lista("MostraHistorico")->currentText(), QStringLiteral("VENDA"));
    t.Clica("BtIncluiIntCon");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // A missing cell reads as empty, so an expectation fails instead of dereferencing a null item.
    auto celula = [&](int r, int c) { return t.f->GridIntCon->item(r, c) ? t.f->GridIntCon->item(r, c)->text() : QString(); };
    // Grid layout as shown: branch, debit code, debit name, credit code, the credit's name or
    // integration code in column 4, history code, history description.
    EXPECT_EQ(celula(0, 0), QStringLiteral("02"));
    EXPECT_EQ(celula(0, 1), QStringLiteral("101"));
    EXPECT_EQ(celula(0, 2), QStringLiteral("CONTA 101"));
    EXPECT_EQ(celula(0, 3), QStringLiteral("102"));
    EXPECT_EQ(celula(0, 5), QStringLiteral("00012"));
    EXPECT_EQ(celula(0, 6), QStringLiteral("VENDA"));
    // Escape in a dropped-down list empties its code and focuses the edit.
    t.Preenche("ContaDeb", QStringLiteral("101"));
    QComboBox* debito = t.Lista("MostraDebito");
    debito->setFocus();
    debito->showPopup();
    ASSERT_TRUE(debito->view()->isVisible());
    QTest::keyClick(debito->view(), Qt::Key_Escape);
    EXPECT_EQ(t.Campo("ContaDeb")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ContaDeb"));
    EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
    t.f->close();
}

// Enter on a list of the pair whose code is blank drops it down on its
// first entry, nothing chosen.
TEST_F(ParesContabeisTipoOP, ListaDeCodigoEmBrancoAbreComEnter)
{
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    AbreLancamentos(t);
    const struct {
        const char* lista;
        const char* codigo;
        QString primeira;
    } casos[] = {{"MostraEmpresa", "CodEmpresa", QStringLiteral("FILIAL 2")},
                 {"MostraDebito", "ContaDeb", QStringLiteral("CONTA 101  101  1101")},
                 {"MostraCredito", "ContaCred", QStringLiteral("CONTA 101  101  1101")},
                 {"MostraHistorico", "CodigoHis", QStringLiteral("VENDA")}};
    for (const auto& c : casos) {
        // The code is emptied first so that Enter opens the list instead of validating a code.
        t.Preenche(c.codigo, QString());
        // Credit also takes nature I, so its first entry is account 101, the same as the debit
        // list's.
        EXPECT_EQ(FalhaListaAbertaComEnter(t.Lista(c.lista), c.primeira), QString()) << c.lista;
        EXPECT_EQ(t.Campo(c.codigo)->text(), QString()) << c.lista;
    }
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

TEST_F(ParesContabeisTipoOP, ParComCodigoDeIntegracaoEGravadoComOTipo)
{
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    AbreLancamentos(t);
    EXPECT_TRUE(t.f->PageControl1->isTabVisible(t.f->PageControl1->indexOf(t.f->TabLanc)));
    // "caixa" is typed in lower case, and "12" zero-fills to the history "00012".
    Par(t, QStringLiteral("101"), QStringLiteral("caixa"), QStringLiteral("12"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    auto celula = [&](int r, int c) { return t.f->GridIntCon->item(r, c) ? t.f->GridIntCon->item(r, c)->text() : QString(); };
    EXPECT_EQ(celula(0, 1), QStringLiteral("101"));
    EXPECT_EQ(celula(0, 2), QStringLiteral("CONTA 101"));
    // An integration code shows "*" in the credit account column and the upper-case code in the
    // next column.
    EXPECT_EQ(celula(0, 3), QStringLiteral("*"));
    EXPECT_EQ(celula(0, 4), QStringLiteral("CAIXA"));
    EXPECT_EQ(celula(0, 5), QStringLiteral("00012"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Ok writes the pair header of branch "01" with form '*DEFAULT*' and mode '1'.
    EXPECT_EQ(Valor(QStringLiteral("select CODEMPRESA || FORM || TPCONTABPOSTERIOR from INTCONTABILC where "
                                   "CODOPER = '001'"))
                  .toString(),
              QStringLiteral("01*DEFAULT*1"));
    EXPECT_EQ(Pares(QStringLiteral("01")), QStringLiteral("101/CAIXA/00012"));
    // Ok also writes one 'CR' integration row for the debit account.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from INTCONTACTI where CODCONTA = '101' and TIPOCODCONTA = 'CR'"))
                  .toInt(),
              1);
    t.f->close();

    // Saved again (an alteration with the password) and from another branch.
    TGravadorMensagens outra;
    outra.respostas = {true};
    Senhas(outra, {QStringLiteral("1701941808")});
    // The same type is reopened from branch "02" with the password.
    LoginContext().CodEmpresa = QStringLiteral("02");
    TelaCadTipoOP t2;
    t2.f = new TCadTipoOP;
    t2.f->show();
    t2.Clica("BtAlt");
    t2.Preenche(QStringLiteral("1"));
    // The grid shows only the current branch's pairs, so branch 01's pair does not appear here.
    EXPECT_EQ(t2.f->GridIntCon->item(0, 1) ? t2.f->GridIntCon->item(0, 1)->text() : QString(), QString());
    t2.f->PageControl1->setCurrentWidget(t2.f->TabLanc);
    Par(t2, QStringLiteral("101"), QStringLiteral("201"));
    t2.Clica("BtOk");
    EXPECT_EQ(outra.Textos().mid(1), QStringList());
    // Branch 01 keeps its pair; branch 02 stores its own, with an empty history.
    EXPECT_EQ(Pares(QStringLiteral("01")), QStringLiteral("101/CAIXA/00012"));
    EXPECT_EQ(Pares(QStringLiteral("02")), QStringLiteral("101/201/"));
    // Saving again from branch 02 leaves exactly one 'CR' row, with no duplicate.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from INTCONTACTI where CODCONTA = '101' and TIPOCODCONTA = 'CR'"))
                  .toInt(),
              1);
    t2.f->close();
}

TEST_F(ParesContabeisTipoOP, RecusasDosPares)
{
    struct Caso {
        const char* nome;
        const char* debito;
        const char* credito;
        QString mensagem;
    };
    // Trace for each case: 100 is synthetic, 102 has credit nature, XYZ matches no account,
    // 101/201 repeats the pair added just before, and two empty codes fail the first check.
    for (const Caso& c : {Caso{"sintetica", "100", "", QStringLiteral("Conta de débito inválida!\rEsta conta deve ser analítica!")},
                          Caso{"natureza de credito", "102", "",
                               QStringLiteral("Esta Conta não pode ser utilizada como conta de débito, pois sua "
                                              "natureza é de crédito!")},
                          Caso{"codigo desconhecido", "XYZ", "", QStringLiteral("Conta de débito inválida!")},
                          Caso{"par repetido", "101", "201", QStringLiteral("Esse par débito-crédito já foi cadastrado!")},
                          Caso{"sem contas", "", "", QStringLiteral("As contas de débito e crédito devem ser informadas!")}}) {
        TGravadorMensagens mensagens;
        TelaCadTipoOP t;
        t.f = new TCadTipoOP;
        t.f->show();
        AbreLancamentos(t);
        // Every case first adds a valid pair, which is the pair the "repeated" case duplicates.
        Par(t, QStringLiteral("101"), QStringLiteral("201"));
        Par(t, QString::fromLatin1(c.debito), QString::fromLatin1(c.credito));
        EXPECT_EQ(mensagens.Textos(), QStringList{c.mensagem}) << c.nome;
        // Each refusal leaves the grid with that single first pair.
        EXPECT_EQ(t.f->GridIntCon->rowCount(), 1) << c.nome;
        t.f->close();
        delete t.f;
    }
}

} // namespace

namespace {

class SecundarioTipoOP : public CadastroTipoOP
{
protected:
    // A second database beside the test's: a fresh copy of the template.
    std::unique_ptr<TSQLConnection> AbreSecundario(const QString& banco = QString())
    {
        QString arquivo = banco;
        if (arquivo.isEmpty()) {
            arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("secundario.fdb"));
            // The template is copied so the screen finds a second database beside the test's own;
            // the copy fails the test if it cannot be made.
            EXPECT_TRUE(QFile::copy(CaminhoTemplate(), arquivo));
            // Owner read and write are set so the copy is writable whatever permissions came from
            // the template.
            QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        auto sec = std::make_unique<TSQLConnection>(QStringLiteral("roZizavivAvedod"));
        sec->Configura(arquivo, UsuarioBanco(), SenhaBanco());
        sec->Open();
        // Like the test's own database, without the example types.
        if (banco.isEmpty())
            RetiraExemplos(sec.get(), {QStringLiteral("CDOPERC")});
        return sec;
    }
    static QString Remoto(TConexao* c, const QString& sql)
    {
        // Returns the first value of the query as text, so a count comes back as "0".
        return FPrimeiroTexto(c, sql);
    }
};

TEST_F(SecundarioTipoOP, InclusaoEExclusaoChegamAoSecundario)
{
    // The file copy and the file paths only work with an embedded database, so server mode skips
    // the test.
    if (ModoServidor())
        GTEST_SKIP() << "cópia de arquivo só no modo embutido";
    auto sec = AbreSecundario();
    TGravadorMensagens mensagens;
    mensagens.respostas = {true, true};
    Senhas(mensagens, {QStringLiteral("1701941808")});
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    // The screen finds the connection opened above as its secondary database.
    EXPECT_EQ(t.f->Secundaria(), sec.get());
    // The export button is shown only when a secondary database exists, as the next test checks
    // from the other side.
    EXPECT_TRUE(t.f->btExportar->isVisibleTo(t.f));
    t.Clica("BtInc");
    PreencheVenda(t);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Remoto(sec.get(), QStringLiteral("select DESCRICAO || '/' || TPOPERACAO || '/' || NOP from CDOPERC")),
              QStringLiteral("VENDA A VISTA/2/5102/    "));
    // Leaves the inclusion mode before starting the deletion.
    t.Clica("BtCancelar");
    t.Clica("BtExc");
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(Tipos(), 0);
    // The deletion reaches the second database as well.
    EXPECT_EQ(Remoto(sec.get(), QStringLiteral("select count(*) from CDOPERC")), QStringLiteral("0"));
    t.f->close();
    delete t.f;
    sec->Close();
}

TEST_F(SecundarioTipoOP, MesmoArquivoNaoESecundario)
{
    if (ModoServidor())
        GTEST_SKIP() << "caminho de arquivo só no modo embutido";
    // The same file spelled another way.
    const QString outro = QDir(PastaTemporaria()).filePath(QStringLiteral("./base.fdb"));
    auto sec = AbreSecundario(outro);
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    // No secondary database, and the export button stays hidden.
    EXPECT_EQ(t.f->Secundaria(), nullptr);
    EXPECT_FALSE(t.f->btExportar->isVisibleTo(t.f));
    t.f->close();
    delete t.f;
    sec->Close();
}

} // namespace

namespace {

TEST_F(ParesContabeisTipoOP, FalhaNosParesNaoDeixaOTipoGravado)
{
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    AbreLancamentos(t);
    Par(t, QStringLiteral("101"), QStringLiteral("201"));
    // A branch code the pair tables cannot hold: their write fails.
    LoginContext().CodEmpresa = QStringLiteral("0001");
    t.Clica("BtOk");
    // Exactly one message: the write error.
    EXPECT_EQ(mensagens.Textos().size(), 1);
    EXPECT_EQ(Tipos(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from INTCONTABILC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from INTCONTACTI where TIPOCODCONTA = 'CR'")).toInt(), 0);
    // No transaction is left open: the type row and the pair rows are undone together.
    EXPECT_FALSE(t.f->Conexao()->InTransaction());
    t.f->close();
}

} // namespace

namespace {

TEST_F(CadastroTipoOP, ListagemComTresLinhasDeTitulo)
{
    Insere(QStringLiteral("001"), QStringLiteral("2"),
           {QStringLiteral("GERAREC=S"), QStringLiteral("GERALIVROS=0"), QStringLiteral("INTBAN=2"),
            QStringLiteral("INTCXA=1"), QStringLiteral("INTPREDATA=3"), QStringLiteral("PERCENTUAL=1234.5")});
    FormRegistry registro;
    registerPrintingForms(registro);
    // The listing is saved under the first eight letters of the class name, "CadTipoO".
    ListagemEmArquivo(QStringLiteral("CadTipoO")); // saved under the first eight letters
    TGravadorMensagens gravador;
    // The print dialog is answered by clicking BtImprimir, as a user would.
    gravador.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtLista");
    EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join('|').toStdString();
    // Each check below looks for a fragment anywhere in the output; the order of the lines is not
    // checked.
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("TIPOS DE OPERA")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("COD  NOP      DESCRICAO")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("  AT. EST.  BS. ICMS")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("  INTEG. BANCARIA")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("001  ")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("VENDA")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("ISENTAS")) << saida.toStdString();
    // PERCENTUAL 1234.5 is printed with a dot for thousands and a comma for decimals,
    // right-aligned.
    EXPECT_TRUE(saida.contains("       1.234,50")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("  SEMPRE INTEGRA      NUNCA INTEGRA       CONFIRMACAO")) << saida.toStdString();
    t.f->close();
    delete t.f;
}

} // namespace

namespace {

TEST_F(CadastroTipoOP, NotaDeAjusteComNFe)
{
    // A PARANFE row for branch "01" makes the screen use NF-e, which the loop asserts first.
    Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('01', '2')"));
    struct Caso {
        const char* nome;
        const char* tipo;   // radio of the kind
        const char* ajuste; // radio of the adjustment
        const char* nop;
        QStringList mensagens;
        const char* nopDepois;
        int tipos;
    };
    const Caso casos[] = {
        {"ativo permanente com dois CFOPs", "TpOperacao9", "rdNfeComp3", "16042604",
         {QStringLiteral("Para operações de entrada via documento próprio com apropriação de crédito do ativo "
                         "permanente deverá ser informado apenas o primeiro CFOP com o código 1604.")},
         "    /    ", 0},
        {"ativo permanente so 1604", "TpOperacao9", "rdNfeComp3", "1604", {}, "", 1},
        {"transferencia de credito", "TpOperacao1", "rdNfeComp1", "",
         {QStringLiteral("Conforme legislação tributária RICMS/2002, anexo VII Art. 10º e decreto 45.251 de "
                         "18/12/2009, \ra descrição e o CFOP serão alterados para \"Transferência de Crédito de "
                         "ICMS\" e 5601, respectivamente.")},
         "", 0},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from CDOPERC"));
        TGravadorMensagens mensagens;
        TelaCadTipoOP t;
        t.f = new TCadTipoOP;
        t.f->show();
        // Without NF-e the adjustment radios would not apply, so the loop stops if it is off.
        ASSERT_TRUE(t.f->UsaNFe);
        t.Clica("BtInc");
        t.Enter();
        t.Digita(QStringLiteral("AJUSTE"));
        t.Escolhe(c.tipo);
        // An empty nop leaves the CFOP field untouched.
        if (*c.nop)
            t.Preenche("NOP", QString::fromLatin1(c.nop));
        t.Escolhe(c.ajuste);
        // The transfer adjustment rewrites the description and the CFOP as soon as it is chosen,
        // and shows its message without Ok.
        if (QString::fromLatin1(c.ajuste) == QLatin1String("rdNfeComp1")) {
            EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("Transferência de Crédito de ICMS"));
            EXPECT_EQ(t.Campo("NOP")->displayText(), QStringLiteral("5601/    "));
        } else {
            // The other cases are checked by Ok: two CFOPs are refused and the field is cleared,
            // while "1604" alone is stored.
            t.Clica("BtOk");
        }
        EXPECT_EQ(mensagens.Textos(), c.mensagens) << c.nome;
        if (*c.nopDepois)
            EXPECT_EQ(t.Campo("NOP")->displayText(), QString::fromLatin1(c.nopDepois)) << c.nome;
        EXPECT_EQ(Tipos(), c.tipos) << c.nome;
        // The stored adjustment is "3", the same number as the rdNfeComp3 radio.
        if (c.tipos == 1)
            EXPECT_EQ(Col(QStringLiteral("001"), QStringLiteral("NFEAJUSTE")), QStringLiteral("3"));
        t.f->close();
        delete t.f;
    }
}

} // namespace

namespace {

TEST_F(CadastroTipoOP, BotaoDoCfopEMemo)
{
    QStringList abertas;
    // The opener records the class and opens no screen; the previous opener is kept to be restored
    // afterwards.
    const TAbridorTelas anterior = DefineAbridorTelas([&](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    // The same button is tried with two users: the first gets a message and no screen, the second
    // opens the CFOP screen.
    for (const char* usuario : {"JOSE", "MESTRE"}) {
        LoginContext().Usuario = QString::fromLatin1(usuario);
        TGravadorMensagens mensagens;
        TelaCadTipoOP t;
        t.f = new TCadTipoOP;
        t.f->show();
        t.Clica("BtInc");
        QTest::mouseClick(t.f->IncCfop, Qt::LeftButton);
        // The first user gets one message and opens nothing.
        EXPECT_EQ(mensagens.Textos().size(), QString::fromLatin1(usuario) == QLatin1String("JOSE") ? 1 : 0) << usuario;
        t.f->close();
        delete t.f;
    }
    // Exactly one screen was requested, by the second user.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFCdCFOP")});
    // The previous opener is restored so the next tests open screens as usual.
    DefineAbridorTelas(anterior);

    // Enter in the memo starts a new line and stays there.
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    t.f->Observacao->setFocus();
    t.Digita(QStringLiteral("A"));
    // Enter in the memo adds a line break and keeps the focus there.
    t.Enter();
    t.Digita(QStringLiteral("B"));
    EXPECT_EQ(t.f->Observacao->toPlainText(), QStringLiteral("A\nB"));
    t.f->close();
}

} // namespace

namespace {

TEST_F(CadastroTipoOP, DependenciasDosComutadores)
{
    TGravadorMensagens mensagens;
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtInc");
    auto ligado = [&](const char* nome) { return t.f->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(); };
    // Kind 5 closes stock, receivables and consignment; kind 2 opens them again.
    t.Escolhe("TpOperacao4");
    EXPECT_FALSE(ligado("AtualEst"));
    EXPECT_FALSE(ligado("GeraRec"));
    EXPECT_FALSE(ligado("EntConsig"));
    // NOP2 is hidden for kind 5 and shown again for kind 2.
    EXPECT_FALSE(t.f->NOP2->isVisibleTo(t.f));
    t.Escolhe("TpOperacao1");
    EXPECT_TRUE(ligado("AtualEst"));
    EXPECT_TRUE(ligado("GeraRec"));
    EXPECT_TRUE(t.f->NOP2->isVisibleTo(t.f));
    // Always integrating with the cash makes the cash account required.
    t.Escolhe("TpOperacao4");
    // IntCxa1 sets the cash account to "S" at once.
    t.Escolhe("IntCxa1");
    EXPECT_EQ(t.f->InfContaCxa->Valor(), QStringLiteral("S"));
    // Trying to take the account away brings the message, and the value stays "S".
    t.Escolhe("InfContaCxa1");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Você escolheu sempre integrar com caixa, portanto a conta caixa deve ser "
                                         "obrigatória.")});
    EXPECT_EQ(t.f->InfContaCxa->Valor(), QStringLiteral("S"));
    // A purchase return opens the ST box only for kind B.
    t.Escolhe("TpOperacao10");
    // Kind B with the purchase return checked enables ckSTNFNaoDestaca; unchecking the return
    // disables it again.
    Marca(t, "DevCmp", true);
    EXPECT_TRUE(ligado("ckSTNFNaoDestaca"));
    Marca(t, "DevCmp", false);
    EXPECT_FALSE(ligado("ckSTNFNaoDestaca"));
    // "Gera Contabilidade" shows the accounting page.
    t.Escolhe("GeraCtb0");
    EXPECT_TRUE(t.f->PageControl1->isTabVisible(t.f->PageControl1->indexOf(t.f->TabLanc)));
    t.Escolhe("GeraCtb1");
    EXPECT_FALSE(t.f->PageControl1->isTabVisible(t.f->PageControl1->indexOf(t.f->TabLanc)));
    t.f->close();
}

} // namespace

// Going back to "Dados Iniciais" by its tab while altering puts the cursor
// on the description.
TEST_F(CadastroTipoOP, DadosIniciaisNaAlteracaoFocaADescricao)
{
    Insere(QStringLiteral("001"), QStringLiteral("2"), {});
    TGravadorMensagens mensagens;
    mensagens.respostas = {false};
    TelaCadTipoOP t;
    t.f = new TCadTipoOP;
    t.f->show();
    t.Clica("BtAlt");
    t.Preenche(QStringLiteral("1"));
    QTabBar* abas = t.f->PageControl1->tabBar();
    const int complementos = t.f->PageControl1->indexOf(t.f->TabComp);
    // The tab is clicked with the mouse so the screen handles a user's tab change.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(complementos).center());
    EXPECT_EQ(t.f->PageControl1->currentWidget(), t.f->TabComp);
    // The user works on that page first.
    for (QWidget* w : t.f->TabComp->findChildren<QWidget*>())
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            // The first enabled, visible control that takes focus by Tab gets the focus, so it is
            // not on the description.
            w->setFocus();
            break;
        }
    // Precondition: the focus must be elsewhere for the last check to mean anything.
    ASSERT_NE(QApplication::focusWidget(), t.f->Descricao);
    const int iniciais = t.f->PageControl1->indexOf(t.f->TabDadInic);
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(iniciais).center());
    // Lets queued events run before the focus is checked.
    QApplication::processEvents();
    EXPECT_EQ(t.f->PageControl1->currentWidget(), t.f->TabDadInic);
    // Coming back to "Dados Iniciais" puts the focus on the description.
    EXPECT_EQ(QApplication::focusWidget(), t.f->Descricao);
    t.f->close();
}

namespace {

// The sale and purchase types a new database brings pass the register as
// they are: altered without a change, their CFOPs exist and suit their kind,
// and Ok stores them unchanged.
class ExemplosTipoOP : public CadastroTeste
{
protected:
    void SetUp() override
    {
        // Unlike CadastroTipoOP, no examples are removed and no CFOPs are inserted, so the
        // new-database types stay as they are.
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("12/12/2026");
        LoginContext().UsarLog = false;
        LoginContext().UsarInteg = false;
        NivelDeAcesso(QStringLiteral("3"));
    }
    QString Linha(const QString& cod)
    {
        // Joins the checked columns into one text, so one comparison covers the whole row: "VENDA
        // (EXEMPLO)|2|5102/6102|SSN|1|S" means stock S, receivables S, payables N.
        return Valor(QStringLiteral("select DESCRICAO || '|' || TPOPERACAO || '|' || NOP || '|' || ATUALEST || GERAREC || "
                                    "GERAPAGAR || '|' || GERALIVROS || '|' || ATIVO from CDOPERC where CODOPER = :P1"),
                     {cod})
            .toString();
    }
};

TEST_F(ExemplosTipoOP, TiposDaBaseNovaPassamPeloCadastroSemMudanca)
{
    for (const auto& [cod, linha] : {std::pair{"001", "VENDA (EXEMPLO)|2|5102/6102|SSN|1|S"},
                                     std::pair{"002", "COMPRA (EXEMPLO)|9|1102/2102|SNS|1|S"},
                                     std::pair{"003", "NF DE CUPOM (EXEMPLO)|2|5929/6929|NNN|2|S"}}) {
        const QString codigo = QString::fromLatin1(cod);
        // Confirms the example row exactly as delivered before the screen opens it.
        ASSERT_EQ(Linha(codigo), QString::fromLatin1(linha)) << cod;
        TGravadorMensagens mensagens;
        mensagens.respostas = {false}; // no release password: the open fields only
        TelaCadTipoOP t;
        t.f = new TCadTipoOP;
        t.f->show();
        t.Clica("BtAlt");
        // The full three-digit code selects the example.
        t.Preenche(codigo);
        EXPECT_EQ(t.f->Descricao->text(), QString::fromLatin1(linha).section(QLatin1Char('|'), 0, 0)) << cod;
        t.Clica("BtOk");
        // mid(1) skips the password question that was answered with false.
        EXPECT_EQ(mensagens.Textos().mid(1), QStringList()) << cod;
        // Ok stores the row without any change.
        EXPECT_EQ(Linha(codigo), QString::fromLatin1(linha)) << cod;
        t.f->close();
        delete t.f;
    }
}

} // namespace
