// The accounting-history register driven as a user drives it: the generated
// code, the nature checks of the accounts, the branch rule, stepping without
// wrap-around, its own access level and the wildcard help.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/commercial/CadHistCtb.h"
#include "registers/commercial/CadTipoOP.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace {

using TelaCadHistCtb = TTelaTeste<TCadHistCtb>;

// Fixture shared by every test below. SetUp seeds three analytic accounts, one of each nature, and
// Historicos reads back whatever the form stored so the tests can compare it against a single
// expected string.
class CadastroHistCtb : public CadastroTeste
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first. The flags below then put every test on shared accounts with
        // no integration unless the test changes them.
        CadastroTeste::SetUp();
        LoginContext().ContasPorFilial = false;
        LoginContext().UsarInteg = false;
        LoginContext().MascaraCtb = QStringLiteral("####"); // the accounts below are four digits
        struct Conta {
            const char* anal;
            int redu;
            const char* nat;
        };
        // Seeds company 01 with 1101 (reduced 101, nature D), 2101 (201, C) and 3101 (301, I). The
        // tests type the reduced code, for example 301, and expect the analytic code 3101 in
        // HISTCTB.
        for (const Conta& c : {Conta{"1101", 101, "D"}, Conta{"2101", 201, "C"}, Conta{"3101", 301, "I"}})
            Executa(QStringLiteral("insert into CONTACT (CODEMPRESA, CONTAANAL, CONTAREDU, DESCRICAO, ANALSINT, "
                                   "NATLANCAMENTOS) values ('01', :P1, :P2, :P3, 'A', :P4)"),
                    {QString::fromLatin1(c.anal), c.redu, QStringLiteral("CONTA %1").arg(c.redu),
                     QString::fromLatin1(c.nat)});
    }
    QString Historicos()
    {
        // Each row becomes code:description:debit:credit:nature:all-branches:company, ordered by
        // code and joined with ';'. Null accounts turn into empty fields, so
        // "00001:VENDA:::I:S:00" is a shared history with no accounts. The rejected cases expect
        // an empty string, meaning no row was stored.
        return Valor(QStringLiteral("select list(H, ';') from (select CODIGOHIS || ':' || DESCRICAO || ':' || "
                                    "coalesce(CTDEBVALIDA, '') || ':' || coalesce(CTCREVALIDA, '') || ':' || "
                                    "NATLANCAMENTOS || ':' || TODASFILIAIS || ':' || CODEMPRESA as H from HISTCTB "
                                    "order by CODIGOHIS)"))
            .toString();
    }
};

// Table-driven inclusion test. Each case starts from an empty HISTCTB and checks both the messages
// shown and the row stored.
TEST_F(CadastroHistCtb, InclusaoGeraOCodigoEConfereAsContas)
{
    // Level 3 is enough for BtInc; NivelDeAcessoProprio shows that level 1 disables it.
    NivelDeAcesso(QStringLiteral("3"));
    struct Caso {
        const char* nome;
        bool porFilial;
        QList<bool> respostas;
        const char* debito;
        const char* credito;
        QStringList mensagens;
        const char* gravado;
    };
    // Debit 201 has nature C and credit 101 has nature D, so both are refused and nothing is
    // stored. 301 is indifferent and is accepted on either side. With ContasPorFilial on and no
    // accounts, the form asks about the other branches; answering no stores TODASFILIAIS N with
    // company 01 instead of S and 00.
    const Caso casos[] = {
        {"compartilhado", false, {}, "", "", {}, "00001:VENDA:::I:S:00"},
        {"debito de natureza credito", false, {}, "201", "", {QStringLiteral("Esta Conta possui Natureza de Crédito e, por "
                                                                            "isso, não pode ser aceita como Conta de Débito !")}, ""},
        {"credito de natureza debito", false, {}, "", "101", {QStringLiteral("Esta Conta possui Natureza de Débito e, "
                                                                            "por isso, não pode ser aceita como Conta de Crédito !")}, ""},
        {"indiferente nos dois lados", false, {}, "301", "301", {}, "00001:VENDA:3101:3101:I:S:00"},
        {"por filial sem contas pergunta", true, {false},
         "", "", {QStringLiteral("Deseja que este Histórico seje utilizado também pelas demais Filiais ?")},
         "00001:VENDA:::I:N:01"},
        {"por filial com conta e da filial", true, {}, "101", "", {}, "00001:VENDA:1101::I:N:01"},
    };
    for (const Caso& c : casos) {
        // Emptying the table each time makes the generated code start again at 00001.
        Executa(QStringLiteral("delete from HISTCTB"));
        LoginContext().ContasPorFilial = c.porFilial;
        TGravadorMensagens mensagens;
        // Queued answers for the questions the form asks, consumed in order.
        mensagens.respostas = c.respostas;
        TelaCadHistCtb t;
        t.f = new TCadHistCtb;
        t.f->show();
        t.Clica("BtInc");
        // The code is generated on inclusion and the field is locked, so the user cannot edit it.
        EXPECT_EQ(t.Campo("CodigoHis")->text(), QStringLiteral("00001")) << c.nome;
        EXPECT_FALSE(t.Campo("CodigoHis")->isEnabled());
        t.Digita(QStringLiteral("venda"));
        t.Preenche("CtDebValida", QString::fromLatin1(c.debito));
        t.Preenche("CtCreValida", QString::fromLatin1(c.credito));
        // Confirming runs the nature checks. A refusal shows its message and leaves the table
        // empty.
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), c.mensagens) << c.nome;
        EXPECT_EQ(Historicos(), QString::fromLatin1(c.gravado)) << c.nome;
        t.f->close();
        // The form is created per case and deleted here, so each case starts with a fresh one.
        delete t.f;
    }
}

TEST_F(CadastroHistCtb, PassoNaoDaVoltaEErroNaoDeixaTransacaoAberta)
{
    NivelDeAcesso(QStringLiteral("3"));
    // Two shared histories, 00001 and 00002, are enough to reach both ends when stepping.
    for (const char* c : {"00001", "00002"})
        Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO, NATLANCAMENTOS, TODASFILIAIS, CODEMPRESA) "
                               "values (:P1, 'H', 'I', 'S', '00')"),
                {QString::fromLatin1(c)});
    TGravadorMensagens mensagens;
    TelaCadHistCtb t;
    t.f = new TCadHistCtb;
    t.f->show();
    t.Clica("BtCons");
    // Typing 2 finds 00002: the code is zero-padded to five digits.
    t.Preenche(QStringLiteral("2"));
    EXPECT_EQ(t.Campo("CodigoHis")->text(), QStringLiteral("00002"));
    // Next on the last history does not wrap to 00001. It shows a message and keeps 00002.
    t.Clica("BtProximo");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Este é o último Histórico !")});
    EXPECT_EQ(t.Campo("CodigoHis")->text(), QStringLiteral("00002"));
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("CodigoHis")->text(), QStringLiteral("00001"));
    t.Clica("BtCancelar");

    // Another station stores the proposed code first: the write fails, and
    // Escape leaves no open transaction behind.
    t.Clica("BtInc");
    // The proposed code is the highest stored plus one: 00002 + 1 = 00003.
    EXPECT_EQ(t.Campo("CodigoHis")->text(), QStringLiteral("00003"));
    // The row is inserted straight through the test connection, taking the code the form is about
    // to write.
    Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00003', 'OUTRA')"));
    t.Digita(QStringLiteral("MINHA"));
    t.Clica("BtOk");
    // The two messages are the earlier "último" notice and this insert error.
    EXPECT_EQ(mensagens.registros.size(), 2);
    EXPECT_TRUE(mensagens.registros.last().texto.startsWith(
        QStringLiteral("Ocorreu o seguinte Erro ao tentar Inserir dados na Tabela \"HistCtb\":\n")))
        << mensagens.registros.last().texto.toStdString();
    // Escape must abandon the failed write. The checks below show no transaction stays open and
    // the other row survives.
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(t.f->Conexao()->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from HISTCTB where CODIGOHIS = '00003'")).toString(),
              QStringLiteral("OUTRA"));
    t.f->close();
}

// Stepping walks only the histories the branch may use, also when the
// accounts are not kept per branch: another branch's own history is passed by.
TEST_F(CadastroHistCtb, PassoSoPelasDaFilialMesmoSemContasPorFilial)
{
    // The login branch is 01 and ContasPorFilial stays false from SetUp.
    NivelDeAcesso(QStringLiteral("3"));
    LoginContext().CodEmpresa = QStringLiteral("01");
    struct Historico {
        const char* codigo;
        const char* todas;
        const char* empresa;
    };
    // 00001 is shared (S, 00), 00002 belongs to branch 02 only, and 00003 belongs to branch 01.
    for (const Historico& h : {Historico{"00001", "S", "00"}, Historico{"00002", "N", "02"}, Historico{"00003", "N", "01"}})
        Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO, NATLANCAMENTOS, TODASFILIAIS, CODEMPRESA) "
                               "values (:P1, 'H', 'I', :P2, :P3)"),
                {QString::fromLatin1(h.codigo), QString::fromLatin1(h.todas), QString::fromLatin1(h.empresa)});
    TGravadorMensagens mensagens;
    TelaCadHistCtb t;
    t.f = new TCadHistCtb;
    t.f->show();
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("1"));
    // Next from 00001 skips 00002 and lands on 00003. Previous goes back to 00001, and neither
    // step shows a message.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodigoHis")->text(), QStringLiteral("00003"));
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("CodigoHis")->text(), QStringLiteral("00001"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

TEST_F(CadastroHistCtb, CodigoDeOutraFilialNaoEEncontrado)
{
    NivelDeAcesso(QStringLiteral("3"));
    // Accounts kept per branch, logged in as branch 01.
    LoginContext().ContasPorFilial = true;
    LoginContext().CodEmpresa = QStringLiteral("01");
    // Each entry is code:all-branches:company. 00008 belongs to branch 02 but is marked S, so
    // branch 01 may use it.
    for (const char* linha : {"00007:N:02", "00008:S:02", "00009:N:01"}) {
        const QStringList c = QString::fromLatin1(linha).split(u':');
        Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO, NATLANCAMENTOS, TODASFILIAIS, CODEMPRESA) "
                               "values (:P1, 'H', 'I', :P2, :P3)"),
                {c.at(0), c.at(1), c.at(2)});
    }
    struct Caso {
        const char* botao;
        const char* codigo;
        bool achou;
    };
    // Branch 02's own history is not found under any option; shared and own are.
    const Caso casos[] = {{"BtCons", "7", false}, {"BtAlt", "7", false}, {"BtExc", "7", false},
                          {"BtCons", "8", true},  {"BtCons", "9", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + c.codigo);
        TGravadorMensagens mensagens;
        // Even if BtExc found the history, this answer refuses the deletion, so the row count
        // stays at 3.
        mensagens.respostas = {false}; // no deletion confirmed
        TelaCadHistCtb t;
        t.f = new TCadHistCtb;
        t.f->show();
        t.Clica(c.botao);
        // The form is not deleted between cases; each case opens a new one.
        t.Preenche(QString::fromLatin1(c.codigo));
        if (c.achou) {
            EXPECT_EQ(mensagens.Textos(), QStringList());
            EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("H"));
        } else {
            EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código não cadastrado !")});
            EXPECT_EQ(t.Campo("Descricao")->text(), QString());
        }
        t.f->close();
    }
    // Three rows remain, so neither the failed lookups nor the refused deletion removed anything.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from HISTCTB")).toInt(), 3);
}

TEST_F(CadastroHistCtb, NivelDeAcessoProprio)
{
    // The form-level function says "3"; the history register reads its own option.
    NivelDeAcesso(QStringLiteral("3"));
    // User JOANA on system ZUZ has a CADUSUA row with ALFA 'X' and an ACESSOS row giving option
    // CDHISTCT level 1 under system CTB.
    LoginContext().Usuario = QStringLiteral("JOANA");
    LoginContext().Sistema = QStringLiteral("ZUZ");
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, ALFA) values ('JOANA', 'X')"));
    Executa(QStringLiteral("insert into ACESSOS (SISTEMAC, USUARIO, OPCAOMENU, NIVELACESS) values ('CTB', 'JOANA', "
                           "'CDHISTCT', '1')"));
    TelaCadHistCtb t;
    t.f = new TCadHistCtb;
    t.f->show();
    // The form takes level 1 from that option rather than the 3 set above. Inclusion is disabled
    // while query stays enabled.
    EXPECT_EQ(t.f->NivelAcesso(), QStringLiteral("1"));
    EXPECT_FALSE(t.Bt("BtInc")->isEnabled());
    EXPECT_TRUE(t.Bt("BtCons")->isEnabled());
    t.f->close();
    delete t.f;
    // After this change to ALFA, a new form reports 3, the form-level value, instead of the
    // option's level. It is checked without being shown.
    Executa(QStringLiteral("update CADUSUA set ALFA = '48736' where USUARIO = 'JOANA'"));
    t.f = new TCadHistCtb;
    EXPECT_EQ(t.f->NivelAcesso(), QStringLiteral("3"));
    t.f->close();
}

TEST_F(CadastroHistCtb, AjudaDosCoringasCresceComOTempo)
{
    TGravadorMensagens mensagens;
    int alturaAoAbrir = -1;
    // Runs when a dialog opens. It records the opening height, pumps events until the
    // TimerCrescimento timer stops, checks the final height, then rejects the dialog to close it.
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        alturaAoAbrir = d->height();
        // Let its timer run until it stops growing.
        QTimer* timer = d->findChild<QTimer*>(QStringLiteral("TimerCrescimento"));
        while (timer && timer->isActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(d->height(), TFCoringa::kAlturaFinal);
        d->reject();
    };
    TelaCadHistCtb t;
    t.f = new TCadHistCtb;
    t.f->show();
    // F1 opens the wildcard help dialog.
    t.Tecla(Qt::Key_F1);
    // It opens small (a busy machine may already have run a step of its
    // timer) and grows to its final height.
    EXPECT_GE(alturaAoAbrir, TFCoringa::kAlturaInicial);
    EXPECT_LT(alturaAoAbrir, TFCoringa::kAlturaFinal);
    // Exactly one dialog opened, the one named FCoringa.
    EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FCoringa")});
    t.f->close();
}

} // namespace

namespace {

TEST_F(CadastroHistCtb, ContaVaziaComEnterAbreALista)
{
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    TelaCadHistCtb t;
    t.f = new TCadHistCtb;
    t.f->show();
    t.Clica("BtInc");
    t.Digita(QStringLiteral("VENDA"));
    // Focus is put on the empty debit field directly, then Enter is pressed there.
    t.f->CtDebValida->setFocus(); // the user clicks into the empty debit account
    t.Enter();
    ASSERT_TRUE(t.f->GbContas->isVisible());
    EXPECT_EQ(t.f->LContas->text(), QStringLiteral("Contas de Débito"));
    // Accounts of debit or indifferent nature only.
    EXPECT_EQ(t.f->GridContas->rowCount(), 2);
    // The order of the rows is not asserted, so either account is accepted below.
    t.f->GridContas->selectRow(1);
    t.Enter();
    EXPECT_FALSE(t.f->GbContas->isVisible());
    const QString escolhida = t.Campo("CtDebValida")->text();
    EXPECT_TRUE(escolhida == QLatin1String("1101") || escolhida == QLatin1String("3101")) << escolhida.toStdString();
    // After the debit is chosen, focus moves on to the credit account.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CtCreValida"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CTDEBVALIDA from HISTCTB")).toString(), escolhida);
    t.f->close();
}

} // namespace

namespace {

// The button beside each account opens the list of the accounts of its
// nature; both buttons stay off while a list is open.
TEST_F(CadastroHistCtb, BotaoAoLadoDaContaAbreALista)
{
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    TelaCadHistCtb t;
    t.f = new TCadHistCtb;
    t.f->show();
    // The tooltip is present before any operation starts.
    EXPECT_EQ(t.Bt("AbreCred")->toolTip(), QStringLiteral("Abre a tabela de Contas Contábeis em Crédito"));
    t.Clica("BtInc");
    t.Digita(QStringLiteral("VENDA"));
    t.Clica("AbreCred");
    ASSERT_TRUE(t.f->GbContas->isVisible());
    EXPECT_EQ(t.f->LContas->text(), QStringLiteral("Contas de Crédito"));
    // While the list is open, both list buttons are disabled until a choice is made.
    EXPECT_FALSE(t.Bt("AbreDeb")->isEnabled());
    EXPECT_FALSE(t.Bt("AbreCred")->isEnabled());
    // Accounts of credit or indifferent nature only.
    ASSERT_EQ(t.f->GridContas->rowCount(), 2);
    t.f->GridContas->selectRow(0);
    // The code is read from column 0 before Enter closes the list.
    const QString escolhida = t.f->GridContas->item(0, 0)->text();
    t.Enter();
    EXPECT_FALSE(t.f->GbContas->isVisible());
    EXPECT_TRUE(t.Bt("AbreDeb")->isEnabled());
    EXPECT_EQ(t.Campo("CtCreValida")->text(), escolhida);
    // After the credit account, focus goes to BtOk.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOk"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CTCREVALIDA from HISTCTB")).toString(), escolhida);
    t.f->close();
}

// A deletion refused by the database names the table and the database's
// message, then says the deletion is cancelled; the history stays.
TEST_F(CadastroHistCtb, FalhaNaExclusaoNomeiaATabela)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO, NATLANCAMENTOS, TODASFILIAIS, CODEMPRESA) "
                           "values ('00001', 'H', 'I', 'S', '00')"));
    TGravadorMensagens mensagens;
    // Confirms the "Confirma Exclusão ?" question.
    mensagens.respostas = {true};
    TelaCadHistCtb t;
    t.f = new TCadHistCtb;
    t.f->show();
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("1"));
    // Another station holds the row changed and not committed.
    const int espera = DefineEsperaTrava(0);
    // ZeZidivud starts a transaction and updates every HISTCTB row without committing. The rows
    // stay held until the Rollback after the deletion attempt.
    ZeZidivud->StartTransaction();
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("update HISTCTB set DESCRICAO = DESCRICAO"));
        q.ExecSQL();
    }
    t.Clica("BtExc");
    ZeZidivud->Rollback();
    DefineEsperaTrava(espera);
    // Three messages in order: the question, the database error naming HistCtb, and the
    // cancellation notice.
    ASSERT_EQ(mensagens.registros.size(), 3);
    EXPECT_EQ(mensagens.registros.at(0).texto, QStringLiteral("Confirma Exclusão ?"));
    EXPECT_TRUE(mensagens.registros.at(1).texto.startsWith(
        QStringLiteral("Ocorreu o seguinte Erro ao tentar Excluir dados na Tabela \"HistCtb\":\n")))
        << mensagens.registros.at(1).texto.toStdString();
    EXPECT_EQ(mensagens.registros.at(2).texto,
              QStringLiteral("Ocorreu um erro durante esta Exclusão e, por isso, ela será Cancelada !"));
    // The cancellation notice is informational, not an error dialog.
    EXPECT_EQ(mensagens.registros.at(2).tipo, TTipoMensagem::Informacao);
    // Cancelled: back to the idle state.
    EXPECT_FALSE(t.Bt("BtAnterior")->isVisible());
    EXPECT_FALSE(t.f->Conexao()->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from HISTCTB")).toInt(), 1);
    t.f->close();
}

} // namespace
