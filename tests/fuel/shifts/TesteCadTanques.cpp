// The tank register driven as a user: the tank and its grade link written
// together, the fuel group check and the movement check of a deletion.
#include "CadastroTeste.h"

#include "core/ParamEcf.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AvisoTextoCortado.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "core/pesquisa/Pesquisas.h"
#include "fuel/shifts/CadTanques.h"
#include "ProgramasExternos.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using TelaTanques = TTelaTeste<TFCadTanques>;

class CadastroTanques : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().CodEmpresa = QStringLiteral("01");
        // The fuel group as the fiscal parameters hold it (the register reads it there).
        Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, GRUPOCOMBUSTIVEL) values ('01', '001') "
                               "matching (CODEMPRESA)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000085', 'GASOLINA', '001')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000090', 'OLEO', '002')"));
    }
    static void Digita(TelaTanques& t, const char* produto)
    {
        t.Tecla(Qt::Key_F2);
        t.Digita(QStringLiteral("01/02"));
        t.Enter();
        t.Preenche("Descricao", QStringLiteral("tanque gasolina"));
        t.Preenche("NumBicos", QStringLiteral("1"));
        t.Preenche("Capacidade", QStringLiteral("15000"));
        t.Preenche("CodProd", QString::fromLatin1(produto)); // left with the mouse: Ok checks it
        t.Clica("BtOk");
    }
};

TEST_F(CadastroTanques, InclusaoGravaTanqueEVinculoDaGrade)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    Digita(t, "85");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CODEMPRESA || CODTANQUE || DESCRICAO || CODPROD || NUMBICOS from TANQUES"))
                  .toString(),
              QStringLiteral("0101/02TANQUE GASOLINA0000851"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODGRADE where CODPROD = '000085' and CODGRADE = '0102'")).toInt(), 1);
    // The tank's grade exists and the fuel is marked as a product with grades.
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from GRADE where CODGRADE = '0102'")).toString(),
              QStringLiteral("TANQUE GASOLINA"));
    EXPECT_EQ(Valor(QStringLiteral("select GRADE from PRODUTO where CODPROD = '000085'")).toInt(), 1);
    t.f->close();
}

TEST_F(CadastroTanques, ProdutoForaDoGrupoCombustivelRecusado)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    Digita(t, "90");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Nesta operação só serão aceitos produtos do grupo 001 !")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TANQUES")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODGRADE")).toInt(), 0);
    // The refused product is cleared and the code waits for another one.
    EXPECT_EQ(t.Campo("CodProd")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    t.f->close();
}

TEST_F(CadastroTanques, ExclusaoSoSemMovimentos)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    Digita(t, "85");
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    TProgramasExternos(ZeZidivud.get()).ItemCupom(QStringLiteral("0001"), QStringLiteral("000001"), 1,
                                                  QStringLiteral("000085"), QStringLiteral("0102"), QStringLiteral("01/01"),
                                                  10.0, 5.0);
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("01/02"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Existem movimentos deste tanque. O tanque não pode ser excluído!")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TANQUES")).toInt(), 1);

    // Without the sale, Yes deletes the tank and its grade link.
    Executa(QStringLiteral("delete from VENDPDV"));
    mensagens.registros.clear();
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("01/02"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma Exclusão deste Tanque ?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TANQUES")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODGRADE")).toInt(), 0);
    t.f->close();
}

TEST_F(CadastroTanques, ListagemNasColunasDoRelatorio)
{
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, ATIVO, NUMBICOS, CODPROD, CAPACIDADE, "
                           "LTMAXIMO, LTMINIMO, CODTABSEF) values ('01', '01/02', 'TANQUE A', null, 2, '000085', 15000, "
                           "14000, 500, 'GC')"));
    // Litres typed with decimals: three places, point as separator.
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, ATIVO, NUMBICOS, CODPROD, CAPACIDADE, "
                           "LTMAXIMO, LTMINIMO, CODTABSEF) values ('01', '01/03', 'TANQUE B', null, 1, '000085', 15000.125, "
                           "0.1, 2.5, 'GC')"));
    FormRegistry registro;
    registerPrintingForms(registro);
    ListagemEmArquivo(QStringLiteral("FCadTanq"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {false};
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    t.Clica("BtLista");
    const QByteArray saida = Listagem();
    const QByteArray linha = QByteArray("01/02").leftJustified(8) + QByteArray("TANQUE A").leftJustified(32) +
                             QByteArray("S").leftJustified(10) + QByteArray("       2").leftJustified(12) +
                             QByteArray(" 15000.000").leftJustified(12) + QByteArray(" 14000.000").leftJustified(12) +
                             QByteArray("   500.000").leftJustified(12) + QByteArray("GC").leftJustified(22) +
                             "000085 - GASOLINA";
    EXPECT_TRUE(saida.contains(linha)) << saida.toStdString();
    const QByteArray fracionada = QByteArray("01/03").leftJustified(8) + QByteArray("TANQUE B").leftJustified(32) +
                                  QByteArray("S").leftJustified(10) + QByteArray("       1").leftJustified(12) +
                                  QByteArray(" 15000.125").leftJustified(12) + QByteArray("     0.100").leftJustified(12) +
                                  QByteArray("     2.500").leftJustified(12) + QByteArray("GC").leftJustified(22) +
                                  "000085 - GASOLINA";
    EXPECT_TRUE(saida.contains(fracionada)) << saida.toStdString();
    t.f->close();
}

// A product left blank with Enter opens the product search; its choice fills the code.
TEST_F(CadastroTanques, ProdutoEmBrancoAbreAPesquisa)
{
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        ResultadoPesqProduto().Codigo = QStringLiteral("000085");
        d->reject();
    };
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("01/02"));
    t.Enter();
    t.Preenche("CodProd", QString());
    t.Enter();
    EXPECT_EQ(mensagens.dialogos.size(), 1);
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000085"));
    EXPECT_EQ(t.f->MostraProd->text(), QStringLiteral("GASOLINA"));
    t.f->close();
}

// Another station holds the fuel's product row: the last write of Ok fails
// and the tank, its grade and the grade link are not left behind.
TEST_F(CadastroTanques, FalhaNoProdutoDesfazTanqueEGrade)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    const int espera = DefineEsperaTrava(0);
    zeZidivudFinanceiro->StartTransaction();
    {
        TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
        q.SQL().SetText(QStringLiteral("update PRODUTO set DESCRICAO = DESCRICAO where CODPROD = '000085'"));
        q.ExecSQL();
    }
    Digita(t, "85");
    zeZidivudFinanceiro->Rollback();
    DefineEsperaTrava(espera);
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    for (const char* tabela : {"TANQUES", "GRADE", "PRODGRADE"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(), 0) << tabela;
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(GRADE, 0) from PRODUTO where CODPROD = '000085'")).toInt(), 0);
    t.f->close();
}

// An Ok that failed on another station's lock leaves nothing behind, not
// even in the screen's table: once the lock is gone, Ok again saves the
// tank (an inclusion, then an alteration of it).
TEST_F(CadastroTanques, OkRepetidoAposFalhaGrava)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    const int espera = DefineEsperaTrava(0);
    auto trava = [this] {
        zeZidivudFinanceiro->StartTransaction();
        TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
        q.SQL().SetText(QStringLiteral("update PRODUTO set DESCRICAO = DESCRICAO where CODPROD = '000085'"));
        q.ExecSQL();
    };

    trava();
    Digita(t, "85");
    zeZidivudFinanceiro->Rollback();
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TANQUES")).toInt(), 0);
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) || DESCRICAO from TANQUES group by DESCRICAO")).toString(),
              QStringLiteral("1TANQUE GASOLINA"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODGRADE where CODPROD = '000085' and CODGRADE = '0102'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select GRADE from PRODUTO where CODPROD = '000085'")).toInt(), 1);

    // The alteration: the failed Ok keeps the old description in the
    // database, the retry writes the new one on the same tank.
    t.Tecla(Qt::Key_Escape);
    t.Clica("BtAlt");
    t.Digita(QStringLiteral("01/02"));
    t.Enter();
    t.Preenche("Descricao", QStringLiteral("tanque aditivo")); // the grade column holds 15
    trava();
    t.Clica("BtOk");
    zeZidivudFinanceiro->Rollback();
    DefineEsperaTrava(espera);
    ASSERT_EQ(mensagens.registros.size(), 1) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from TANQUES")).toString(), QStringLiteral("TANQUE GASOLINA"));
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) || DESCRICAO from TANQUES group by DESCRICAO")).toString(),
              QStringLiteral("1TANQUE ADITIVO"));
    t.f->close();
}

// The description also names the tank's grade, whose column holds 15
// characters: the 16th and 17th typed are refused, and Ok writes both rows.
TEST_F(CadastroTanques, DescricaoNaoPassaDaColunaMaisCurta)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("01/02"));
    t.Enter();
    t.Preenche("Descricao", QStringLiteral("TANQUE GASOLINA 1")); // 17 characters
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("TANQUE GASOLINA"));
    t.Preenche("NumBicos", QStringLiteral("1"));
    t.Preenche("CodProd", QStringLiteral("85"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from TANQUES")).toString(), QStringLiteral("TANQUE GASOLINA"));
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from GRADE where CODGRADE = '0102'")).toString(),
              QStringLiteral("TANQUE GASOLINA"));
    t.f->close();
}

// Another station registered the same tank after the screen was opened:
// the engine's duplicate key reaches the user as a Portuguese sentence
// naming the table and the key, the engine's text only as its detail.
TEST_F(CadastroTanques, ChaveDuplicadaEmPortugues)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO) values ('01', '01/02', 'OUTRO')"));
    Digita(t, "85");
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    const QString texto = mensagens.registros.at(0).texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "Já existe um registro com esta chave na tabela TANQUES (CODEMPRESA = '01', CODTANQUE = '01/02').\n\nDetalhe: ")))
        << texto.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from TANQUES")).toString(), QStringLiteral("OUTRO"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODGRADE")).toInt(), 0);
    t.f->close();
}

// A click in the middle of the empty code mask ("__/__") puts the cursor on
// its first free position: what is typed fills the code from the start.
TEST_F(CadastroTanques, CliqueNoMeioDaMascaraVaziaDigitaDoInicio)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    QLineEdit* codigo = t.Campo("CodTanque");
    codigo->setFocus();
    QCoreApplication::processEvents();
    QTest::mouseClick(codigo, Qt::LeftButton, {}, QPoint(codigo->width() - 4, codigo->height() / 2));
    EXPECT_EQ(codigo->cursorPosition(), 0);
    QTest::keyClicks(codigo, QStringLiteral("0102"));
    EXPECT_EQ(codigo->text(), QStringLiteral("01/02"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

// With no fuel group set the refusal says so and where it is set; the group
// set afterwards counts at once, without starting the program again.
TEST_F(CadastroTanques, GrupoNaoConfiguradoDizOndeConfigurarEValeSemReiniciar)
{
    Executa(QStringLiteral("update PARAMECF set GRUPOCOMBUSTIVEL = null"));
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    Digita(t, "85");
    ASSERT_EQ(mensagens.Textos().size(), 1);
    EXPECT_EQ(mensagens.Textos().value(0), MsgSoGrupoCombustivel(QString()));
    EXPECT_TRUE(mensagens.Textos().value(0).contains(QStringLiteral("não está configurado")));
    EXPECT_TRUE(mensagens.Textos().value(0).contains(QStringLiteral("Utilitários")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TANQUES")).toInt(), 0);

    // What was typed stays on screen, the product code too: with the group
    // set, Ok again saves the tank without typing anything.
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000085"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("TANQUE GASOLINA"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    mensagens.registros.clear();
    Executa(QStringLiteral("update PARAMECF set GRUPOCOMBUSTIVEL = '001'"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD || DESCRICAO from TANQUES")).toString(),
              QStringLiteral("000085TANQUE GASOLINA"));
    t.f->close();
}

// Control bytes pasted into a text field, or committed by an input method
// (a reader typing through one), never reach the row: the field drops them
// and says so.
TEST_F(CadastroTanques, CaracteresDeControleNaoChegamAoRegistro)
{
    TGravadorMensagens mensagens;
    TelaTanques t;
    t.f = new TFCadTanques;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("01/02"));
    t.Enter();
    QLineEdit* descricao = t.Campo("Descricao");
    ASSERT_NE(descricao, nullptr);
    descricao->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("TANQUE") + QChar(0) + QStringLiteral("\x1b\x07 GAS\r\n"));
    QTest::keySequence(descricao, QKeySequence::Paste);
    EXPECT_EQ(descricao->text(), QStringLiteral("TANQUE GAS"));
    EXPECT_EQ(FUltimoAvisoTextoCortado(), QStringLiteral("Caracteres de controle retirados do texto: este campo não os aceita."));
    QInputMethodEvent metodo;
    metodo.setCommitString(QStringLiteral("OLI\x1bNA\r"));
    QCoreApplication::sendEvent(descricao, &metodo);
    EXPECT_EQ(descricao->text(), QStringLiteral("TANQUE GASOLINA"));
    t.Preenche("NumBicos", QStringLiteral("1"));
    t.Preenche("Capacidade", QStringLiteral("15000"));
    t.Preenche("CodProd", QStringLiteral("85"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from TANQUES")).toString(), QStringLiteral("TANQUE GASOLINA"));
    t.f->close();
}
