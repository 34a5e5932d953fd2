// The fuelling contracts driven as a user: plates, the payment kinds, the
// authorised products, the voucher limit, and saves that replace the lists
// whole or not at all.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "fuel/shifts/AutAbast.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "fuel/shifts/DigitaData.h"
#include "printing/RegistroPrinting.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using TelaContrato = TTelaTeste<TFAutAbast>;

// Plate normalisation, checked case by case: seven characters typed with or without the hyphen
// come back upper case with a hyphen, and any other length comes back as an empty string.
TEST(Placas, FormasAceitasERecusadas)
{
    // An empty gravada means the form refuses the plate.
    struct Caso {
        const char* digitada;
        const char* gravada;
    };
    for (const Caso& c : {Caso{"abc1234", "ABC-1234"}, Caso{"ABC-1234", "ABC-1234"}, Caso{"ABC-123", ""}, Caso{"ABCD12345", ""},
                          Caso{"AB123", ""}})
        EXPECT_EQ(FNormalizaPlaca(QString::fromLatin1(c.digitada)), QString::fromLatin1(c.gravada)) << c.digitada;
}

// Each test starts from the CadastroTeste base plus a movement date, a fuel group, one active
// customer and two products, one inside the fuel group and one outside it.
class Contratos : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        // Group 001 makes product 000010 a fuel and leaves 000050, in group 002, as an ordinary
        // product; the authorised-products page refuses fuels.
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        // The code is stored with eight digits while Cliente types 42; the form later shows the
        // code as 00000042.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'TRANSPORTES SILVA', 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, PRECO) values ('000010', 'GASOLINA', '001', 5.89)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, PRECO) values ('000050', 'OLEO 20W50', '002', 30)"));
    }
    // Types into a grid cell as a user would: a click makes the cell current, each character goes
    // to the focused widget, and Return confirms. processEvents lets the form's checks run before
    // the test looks at the grid or the messages.
    static void Celula(TelaContrato& t, QTableWidget* g, int linha, int coluna, const QString& texto)
    {
        const QModelIndex i = g->model()->index(linha, coluna);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        // Keys go to Foco() rather than to the grid, so they reach the editor whenever one has
        // focus.
        for (const QChar ch : texto)
            QTest::keyClick(t.Foco(), ch.toLatin1());
        QTest::keyClick(t.Foco(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The user opens the cell, erases its text and confirms.
    static void Apaga(TelaContrato& t, QTableWidget* g, int linha, int coluna)
    {
        const QModelIndex i = g->model()->index(linha, coluna);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        // The double click opens the cell's editor so its text can be erased.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        // With a line edit, selecting everything lets one Backspace clear the whole text; without
        // the selection only one character would go.
        if (auto* e = qobject_cast<QLineEdit*>(t.Foco()))
            e->selectAll();
        QTest::keyClick(t.Foco(), Qt::Key_Backspace);
        QTest::keyClick(t.Foco(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Changes page by clicking the tab bar, as a user would. The tests use page 0 for plates, 2
    // for payment, 3 for authorised products and 4 for the check boxes and voucher limit.
    static void Pagina(TelaContrato& t, int i)
    {
        QTabBar* barra = t.f->Paginas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    }
    // Typing the customer code and pressing Enter makes the form look the customer up and show the
    // name.
    static void Cliente(TelaContrato& t)
    {
        t.Preenche("CodCliente", QStringLiteral("42"));
        t.Enter();
    }
};

TEST_F(Contratos, InclusaoComPlacaSemanalEProdutos)
{
    // Records every message the form shows. registros is cleared after each expected refusal so
    // that the next check sees only new messages.
    TGravadorMensagens mensagens;
    TelaContrato t;
    t.f = new TFAutAbast;
    t.f->show();
    // F2 starts an inclusion.
    t.Tecla(Qt::Key_F2);
    Cliente(t);
    // ASSERT because every later step needs the customer loaded.
    ASSERT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.Campo("MostraCliente")->text(), QStringLiteral("TRANSPORTES SILVA"));
    // Typed in lower case without the hyphen, the plate is stored in the grid normalised.
    Celula(t, t.f->GridPlacas, 0, 0, QStringLiteral("abc1234"));
    EXPECT_EQ(t.f->GridPlacas->item(0, 0)->text(), QStringLiteral("ABC-1234"));
    Celula(t, t.f->GridPlacas, 1, 0, QStringLiteral("ABC-123"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Placa inválida!")});
    mensagens.registros.clear();
    // The refused text is erased so that row is empty again; the saved plates later hold only
    // ABC-1234.
    Apaga(t, t.f->GridPlacas, 1, 0);
    // A fuel may not be authorised; another product may.
    Pagina(t, 3);
    // 10 finds product 000010, which is in the fuel group set in SetUp, so it is refused.
    Celula(t, t.f->GridProdAut, 0, 0, QStringLiteral("10"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral(
                                      "Nesta operação só serão aceitos produtos que não pertencem ao grupo de combustíveis!")});
    mensagens.registros.clear();
    // 50 finds 000050 in group 002; it is accepted, and its description fills column 1.
    Celula(t, t.f->GridProdAut, 0, 0, QStringLiteral("50"));
    EXPECT_EQ(t.f->GridProdAut->item(0, 1)->text(), QStringLiteral("OLEO 20W50"));
    // Fortnightly with day 16 is refused; then a weekly Saturday.
    Pagina(t, 2);
    t.f->RgFormaPagto->button(0)->click();
    t.f->CkQuinzenal->click();
    // Fortnightly with a due day of 16 is refused on Enter.
    t.Preenche("DiaVenc", QStringLiteral("16"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O dia do vencimento tem que ser menor que quinze!")});
    mensagens.registros.clear();
    // Payment kind 2 with day-of-week button 6; the save below stores TIPOPAGTO 2 and DIASEMANAL
    // 7.
    t.f->RgFormaPagto->button(2)->click();
    t.f->RgDiaSemana->button(6)->click();
    // A voucher limit needs its box.
    Pagina(t, 4);
    t.Preenche("LimiteVale", QStringLiteral("10"));
    // A voucher limit without the USAVALE box is refused at save. Once the box is ticked, the same
    // save goes through with no message.
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Favor marcar a opção \"Utiliza vale adiantamento\"!")});
    mensagens.registros.clear();
    t.f->Caixa(QStringLiteral("USAVALE"))->click();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The concatenation reads kind 2, weekday 7, an empty CODPRAZO (a weekly payment leaves it
    // null, and coalesce turns that into an empty string), then USAVALE S.
    EXPECT_EQ(Valor(QStringLiteral("select TIPOPAGTO || ';' || DIASEMANAL || ';' || coalesce(CODPRAZO, '') || ';' || USAVALE "
                                   "from CLIENTEAUT")).toString(),
              QStringLiteral("2;7;;S"));
    EXPECT_EQ(Valor(QStringLiteral("select list(PLACA) from CLIENTEPLACA")).toString(), QStringLiteral("ABC-1234"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD) from PRODUTOAUT")).toString(), QStringLiteral("000050"));
    // The same customer again.
    Cliente(t);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente já foi autorizado !")});
    t.f->close();
}

// An alteration with empty lists removes them; one whose product insert
// fails leaves the contract as it was; a deletion takes everything.
TEST_F(Contratos, AlteracaoTudoOuNadaEExclusao)
{
    // A weekly contract with one plate exists before the form opens, so F3 below alters it.
    Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, TIPOPAGTO, DIASEMANAL, CARENCIA) values "
                           "('00000042', '2026-03-01', 2, 1, 0)"));
    Executa(QStringLiteral("insert into CLIENTEPLACA (CODCLIENTE, PLACA) values ('00000042', 'ABC-1234')"));
    TGravadorMensagens mensagens;
    TelaContrato t;
    t.f = new TFAutAbast;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    Cliente(t);
    ASSERT_EQ(t.f->GridPlacas->item(0, 0)->text(), QStringLiteral("ABC-1234"));
    Pagina(t, 3);
    Celula(t, t.f->GridProdAut, 0, 0, QStringLiteral("50"));
    // A lock wait of 0 makes the form's save fail at once on the row held below instead of
    // waiting. The returned value is restored after the attempt.
    const int espera = DefineEsperaTrava(0);
    // A separate transaction inserts the same product row and keeps it uncommitted, so the form's
    // insert of that product conflicts. The rollback after the save attempt means the row never
    // exists.
    zeZidivudFinanceiro->StartTransaction();
    {
        TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
        q.SQL().SetText(QStringLiteral("insert into PRODUTOAUT (CODCLIENTE, CODPROD, CODGRADE) values ('00000042', '000050', '0000')"));
        q.ExecSQL();
    }
    t.Clica("BtOk");
    zeZidivudFinanceiro->Rollback();
    DefineEsperaTrava(espera);
    // Exactly one error message is shown. The plate is still there and no product was written, so
    // the failed save left the whole contract as it was.
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTEPLACA")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODUTOAUT")).toInt(), 0);
    // Emptied lists are saved as empty.
    mensagens.registros.clear();
    Pagina(t, 0);
    Apaga(t, t.f->GridPlacas, 0, 0);
    Pagina(t, 3);
    Apaga(t, t.f->GridProdAut, 0, 0);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTEPLACA")).toInt(), 0);
    // Deleted with everything it holds.
    Executa(QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM) values ('00000042', '000010', '0000', 5)"));
    // Escape leaves the alteration. The queued answer confirms the deletion that F4 and the
    // customer code ask about.
    t.Tecla(Qt::Key_Escape);
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F4);
    Cliente(t);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma Exclusão da Autorização do Cliente ?")});
    // The deletion empties every table tied to the contract.
    for (const char* tabela : {"CLIENTEAUT", "CLIENTEPLACA", "CLIENTEPROM", "PRODUTOAUT"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))).toInt(), 0) << tabela;
    t.f->close();
}

// "Clientes C&F" finds customers with CTF or notes by the beginning of the
// name, an apostrophe included; the listing prints each contract's plates.
TEST_F(Contratos, ClientesComCFEListagem)
{
    // The doubled quote in SQL stores a name that starts with an apostrophe.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000043', 'D''AVILA FRETES', 'S')"));
    // Only customer 43 uses CTF. Customer 42's contract has neither CTF nor a matching name, and
    // its date is one day earlier.
    Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, TIPOPAGTO, USACTF) values ('00000043', '2026-03-02', 1, 'S')"));
    Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, TIPOPAGTO) values ('00000042', '2026-03-01', 1)"));
    Executa(QStringLiteral("insert into CLIENTEPLACA (CODCLIENTE, PLACA, VEICULO) values ('00000043', 'XYZ-9876', 'CAMINHAO')"));
    // The printing and report forms are registered so the dialogs opened by the listing can be
    // created.
    FormRegistry registro;
    registerPrintingForms(registro);
    registerFuelReportsForms(registro);
    // Sends the listing where Listagem() reads it back below.
    ListagemEmArquivo(QStringLiteral("FAutAbas"));
    TGravadorMensagens mensagens;
    QStringList achados;
    // Runs for each dialog the form opens and answers it by object name: the customer search, the
    // period prompt, or a print dialog.
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        if (d->objectName() == QLatin1String("FConsClieEmiteCF")) {
            TTelaTeste<TFConsClieEmiteCF> c;
            c.f = static_cast<TFConsClieEmiteCF*>(d);
            c.f->show();
            // Lower case with an apostrophe still finds the name that starts that way; column 1 of
            // the result holds the customer code.
            c.Preenche("EdNome", QStringLiteral("d'av"));
            c.Clica("BtConsultar");
            for (int r = 0; r < c.f->Grid->rowCount(); ++r)
                achados << c.f->Grid->item(r, 1)->text();
        } else if (d->objectName() == QLatin1String("FDigitaData")) {
            TTelaTeste<TFDigitaData> p;
            p.f = static_cast<TFDigitaData*>(d);
            p.f->show();
            p.Preenche("DataIni", QStringLiteral("01032026"));
            p.Enter();
            p.Preenche("DataFim", QStringLiteral("31032026"));
            p.Clica("BtOK");
        } else {
            // Any other dialog here is printed through its BtImprimir button.
            d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
        }
    };
    TelaContrato t;
    t.f = new TFAutAbast;
    t.f->show();
    t.Clica("BtClientesCF");
    EXPECT_EQ(achados, QStringList{QStringLiteral("00000043")});
    // F6 prints the contracts of the chosen period.
    t.Tecla(Qt::Key_F6);
    const QByteArray saida = Listagem();
    // Customer 42 has no plates and gets the no-plates line. Customer 43's plate is padded to 20
    // columns before the vehicle, and 42 comes first because its contract is dated earlier.
    EXPECT_TRUE(saida.contains("CLIENTE: 00000042 - TRANSPORTES SILVA")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("SEM PLACAS CADASTRADAS")) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QByteArray("XYZ-9876").leftJustified(20) + "CAMINHAO")) << saida.toStdString();
    EXPECT_LT(saida.indexOf("00000042"), saida.indexOf("00000043")) << "in date order";
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

// F8 lists the contracts of a period; the one shown is altered as it stands.
TEST_F(Contratos, PesquisaEAlteracaoDoMostrado)
{
    Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, TIPOPAGTO, DIASEMANAL) values ('00000042', '2026-03-01', 2, 1)"));
    TGravadorMensagens mensagens;
    // The only dialog here is the period prompt for the F8 search.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<TFDigitaData> p;
        p.f = static_cast<TFDigitaData*>(d);
        p.f->show();
        p.Preenche("DataIni", QStringLiteral("01032026"));
        p.Enter();
        p.Preenche("DataFim", QStringLiteral("31032026"));
        p.Clica("BtOK");
    };
    TelaContrato t;
    t.f = new TFAutAbast;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    ASSERT_EQ(t.f->GridPesq->rowCount(), 1);
    // Enter on the single result shows that contract.
    t.Enter();
    EXPECT_EQ(t.Campo("MostraCliente")->text(), QStringLiteral("TRANSPORTES SILVA"));
    // F3 alters the contract on display without the code being typed again.
    t.Tecla(Qt::Key_F3);
    Pagina(t, 4);
    t.f->Caixa(QStringLiteral("EXIGEKM"))->click();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select EXIGEKM from CLIENTEAUT")).toString(), QStringLiteral("S"));
    // Saved, the contract is on display again, as it now stands.
    EXPECT_EQ(t.f->Status->text(), QStringLiteral("Consulta"));
    EXPECT_EQ(t.Campo("CodCliente")->text(), QStringLiteral("00000042"));
    EXPECT_EQ(t.Campo("MostraCliente")->text(), QStringLiteral("TRANSPORTES SILVA"));
    EXPECT_TRUE(t.f->Caixa(QStringLiteral("EXIGEKM"))->isChecked());
    EXPECT_FALSE(t.f->DtAutorizacao->isEnabled());
    EXPECT_TRUE(t.Bt("BtAlt")->isEnabled());
    EXPECT_TRUE(t.Bt("BtExc")->isEnabled());
    EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
    t.f->close();
}

// A contract deleted from the search result gives way to the one that
// followed it, shown as the search shows a contract.
TEST_F(Contratos, ExclusaoDoMostradoMostraOSeguinte)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000043', 'POSTO AMIGO', 'S')"));
    Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, TIPOPAGTO) values ('00000042', '2026-03-01', 1)"));
    // The contracts are a day apart, so the search lists 42 first and 43 after it.
    Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, TIPOPAGTO) values ('00000043', '2026-03-02', 1)"));
    TGravadorMensagens mensagens;
    // The single queued answer confirms the deletion.
    mensagens.respostas = {true};
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<TFDigitaData> p;
        p.f = static_cast<TFDigitaData*>(d);
        p.f->show();
        p.Preenche("DataIni", QStringLiteral("01032026"));
        p.Enter();
        p.Preenche("DataFim", QStringLiteral("31032026"));
        p.Clica("BtOK");
    };
    TelaContrato t;
    t.f = new TFAutAbast;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    ASSERT_EQ(t.f->GridPesq->rowCount(), 2);
    t.Enter();
    ASSERT_EQ(t.Campo("CodCliente")->text(), QStringLiteral("00000042"));
    // F4 on the displayed contract deletes it without the code being typed.
    t.Tecla(Qt::Key_F4);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma Exclusão da Autorização do Cliente ?")});
    // Only 43 is left, and the form shows it in Consulta with Exc and BtProximo enabled.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODCLIENTE) from CLIENTEAUT")).toString(), QStringLiteral("00000043"));
    EXPECT_EQ(t.f->Status->text(), QStringLiteral("Consulta"));
    EXPECT_EQ(t.Campo("CodCliente")->text(), QStringLiteral("00000043"));
    EXPECT_EQ(t.Campo("MostraCliente")->text(), QStringLiteral("POSTO AMIGO"));
    EXPECT_TRUE(t.Bt("BtExc")->isEnabled());
    EXPECT_TRUE(t.Bt("BtProximo")->isEnabled());
    t.f->close();
}

// The operation buttons follow the user's access level, at rest and on a
// contract shown by Consulta.
TEST_F(Contratos, BotoesPeloNivelDeAcesso)
{
    Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, TIPOPAGTO) values ('00000042', '2026-03-01', 1)"));
    struct Caso {
        const char* nivel;
        const char* ociosos;
        const char* naConsulta;
    };
    // Level 3 enables every operation. Level 2 loses Exc, and level 1 keeps only Cons, Pesq and
    // Sair at rest, then Cancelar and Sair on a contract shown by Consulta.
    const Caso casos[] = {
        {"3", "Inc,Alt,Exc,Cons,Lista,Pesq,Sair", "Alt,Exc,Cancelar,Sair"},
        {"2", "Inc,Alt,Cons,Lista,Pesq,Sair", "Alt,Cancelar,Sair"},
        {"1", "Cons,Pesq,Sair", "Cancelar,Sair"},
    };
    for (const Caso& c : casos) {
        // Failures are labelled with the level.
        SCOPED_TRACE(c.nivel);
        // The level is set before this pass creates its own form.
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        TGravadorMensagens mensagens;
        TelaContrato t;
        t.f = new TFAutAbast;
        t.f->show();
        EXPECT_EQ(t.Habilitados(), QString::fromLatin1(c.ociosos));
        t.Clica("BtCons");
        Cliente(t);
        EXPECT_EQ(mensagens.Textos(), QStringList());
        EXPECT_EQ(t.Campo("MostraCliente")->text(), QStringLiteral("TRANSPORTES SILVA"));
        EXPECT_EQ(t.Habilitados(), QString::fromLatin1(c.naConsulta));
        t.f->close();
    }
}

// Delete asks before removing the current plate (No keeps it), the empty
// last row asks nothing; Insert goes to the empty last row without adding
// another. The saved plates are those left in the grid.
TEST_F(Contratos, TeclasInsertEDeleteNasGrades)
{
    TGravadorMensagens mensagens;
    TelaContrato t;
    t.f = new TFAutAbast;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cliente(t);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    QTableWidget* g = t.f->GridPlacas;
    Celula(t, g, 0, 0, QStringLiteral("abc1234"));
    Celula(t, g, 1, 0, QStringLiteral("xyz9876"));
    // Two typed plates leave a third, empty row at the end.
    ASSERT_EQ(g->rowCount(), 3);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    // The first Delete is answered No and keeps all three rows; the second is answered Yes. Both
    // ask about ABC-1234 because row 0 stays current.
    mensagens.respostas = {false, true};
    QTest::keyClick(t.Foco(), Qt::Key_Delete);
    EXPECT_EQ(g->rowCount(), 3);
    QTest::keyClick(t.Foco(), Qt::Key_Delete);
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Deseja excluir a placa ABC-1234?"),
                                               QStringLiteral("Deseja excluir a placa ABC-1234?")}));
    // The rows left are XYZ-9876 and the empty last row.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("XYZ-9876"));
    mensagens.registros.clear();
    // Insert moves to the empty last row, row 1 column 0, and adds no row.
    QTest::keyClick(t.Foco(), Qt::Key_Insert);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 0);
    // Delete on the empty row asks nothing and removes nothing.
    QTest::keyClick(t.Foco(), Qt::Key_Delete);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(g->rowCount(), 2);
    Pagina(t, 2);
    // A weekly payment on a weekday is set so the save is accepted.
    t.f->RgFormaPagto->button(2)->click();
    t.f->RgDiaSemana->button(6)->click();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select list(PLACA) from CLIENTEPLACA")).toString(), QStringLiteral("XYZ-9876"));
    t.f->close();
}
