// The payment-form register driven as a user drives it: the reserved code
// of an inclusion, the cash or bank groups and the system row "VC".
#include "CadastroTeste.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/CadForma.h"

#include <QComboBox>
#include <QLineEdit>

using TelaForma = TTelaTeste<TCadForma>;

// Fixture for the payment-form tests: drops the accounts starting with '05', seeds accounts
// 1101001 CAIXA and 1201001 DESPESA, entry kinds 001 debit and 002 credit, and the system form
// "VC".
class CadastroFormas : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Without the station's cash accounts a new database brings.
        Executa(QStringLiteral("delete from PCONTAS where CONTACX starting with '05'"));
        NivelDeAcesso(QStringLiteral("3"));
        Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'CAIXA', 'C')"));
        Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1201001', 'DESPESA', 'D')"));
        Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO, TIPO) values ('001', 'DEBITO', 'D')"));
        Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO, TIPO) values ('002', 'CREDITO', 'C')"));
        // Every expected table ends with this row; the screen must neither show it nor count it in
        // a proposal.
        Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) values ('VC', 'VALE', 'C')"));
    }
    // Dumps FORPGTO by code: eight columns joined by ':' and rows by ';'. Columns left out on
    // insert show empty and TIPOPAGTO as 0, as in "VC:VALE:C:::::0".
    QString Formas()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select * from FORPGTO order by CODFORMA"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList c;
            for (const char* n : {"CODFORMA", "DESCFORMA", "ORIGDEST", "CONTACXAPAG", "CONTACXAREC", "TIPOLANPAG",
                                  "TIPOLANREC", "TIPOPAGTO"})
                c << q.FieldByName(QString::fromLatin1(n)).AsString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(';'));
    }
};

TEST_F(CadastroFormas, InclusaoReservaOCodigoEEscapeOLibera)
{
    TGravadorMensagens mensagens;
    TelaForma t;
    t.f = new TCadForma;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    // F2 reserves the proposed code at once: a row "01" with no description is already in the
    // table.
    EXPECT_EQ(t.Campo("CodForma")->text(), QStringLiteral("01"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FORPGTO where CODFORMA = '01' and DESCFORMA is null")).toInt(), 1);
    // Escape drops the reservation, leaving only VC.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(Formas(), QStringLiteral("VC:VALE:C:::::0"));

    // Caixa: accounts kept, entry types cleared; the next proposal follows.
    t.Tecla(Qt::Key_F2);
    // Enter accepts the proposal 01.
    t.Enter();
    t.Preenche(QStringLiteral("DINHEIRO"));
    // ContaCxa2 is saved as CONTACXAPAG and ContaCxa as CONTACXAREC; TipoPagto1 stores TIPOPAGTO
    // 1.
    t.Preenche("ContaCxa2", QStringLiteral("1201001"));
    t.Preenche("ContaCxa", QStringLiteral("1101001"));
    t.Escolhe("TipoPagto1");
    t.Clica("BtOk");
    EXPECT_EQ(t.Campo("CodForma")->text(), QStringLiteral("02"));
    // Banco under a code typed over the proposal.
    t.Preenche("CodForma", QStringLiteral("7"));
    t.Enter();
    t.Escolhe("OrigDest1");
    t.Preenche("DescForma", QStringLiteral("DEPOSITO"));
    t.Preenche("TipoLanPag", QStringLiteral("1"));
    t.Preenche("TipoLanRec", QStringLiteral("2"));
    // The typed kinds "1" and "2" are stored as 001 and 002, origin B.
    t.Clica("BtOk");
    // With 01 and 07 saved, the proposal is 08, one past the highest code, not the gap 02.
    EXPECT_EQ(t.Campo("CodForma")->text(), QStringLiteral("08"));
    t.f->close();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Formas(), QStringLiteral("01:DINHEIRO:C:1201001:1101001:::1;07:DEPOSITO:B:::001:002:0;VC:VALE:C:::::0"));
}

// The accounts and the kinds of bank entry are chosen in their lists as well
// as typed; an account is typed over its mask and kept without the dots.
TEST_F(CadastroFormas, ContasETiposEscolhidosNasListas)
{
    // "11010" is not a full last-level code, so it stays out of the account lists; ESTORNO is a
    // second debit kind.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('11010', 'SINTETICA', 'C')"));
    Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO, TIPO) values ('003', 'ESTORNO', 'D')"));
    TGravadorMensagens mensagens;
    TelaForma t;
    t.f = new TCadForma;
    t.f->show();
    const auto lista = [&t](const char* nome) { return t.f->findChild<QComboBox*>(QString::fromLatin1(nome)); };
    // Item texts joined by '|'; the first item is blank.
    const auto itens = [](QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r.join(QLatin1Char('|'));
    };
    // Focuses the list and presses Down n times; past the blank first item, 2 reaches the second
    // entry.
    const auto escolhe = [](QComboBox* c, int descer) {
        c->setFocus();
        for (int i = 0; i < descer; ++i)
            QTest::keyClick(c, Qt::Key_Down);
    };
    for (const char* nome : {"MostraCx2", "MostraCx", "MostraTipoLanPag", "MostraTipoLanRec"})
        ASSERT_TRUE(lista(nome)) << nome;
    t.Tecla(Qt::Key_F2);
    t.Enter();
    t.Preenche(QStringLiteral("DINHEIRO"));
    // Only the accounts of the last level, by description.
    EXPECT_EQ(itens(lista("MostraCx2")), QStringLiteral("|CAIXA|DESPESA"));
    escolhe(lista("MostraCx2"), 2);
    // Choosing DESPESA fills its code shown over the mask, "12.01.001"; it is saved as 1201001.
    EXPECT_EQ(t.Campo("ContaCxa2")->text(), QStringLiteral("12.01.001"));
    // A typed code shows its account in the list.
    t.Preenche("ContaCxa", QStringLiteral("1101001"));
    EXPECT_EQ(t.Campo("ContaCxa")->text(), QStringLiteral("11.01.001"));
    EXPECT_EQ(lista("MostraCx")->currentText(), QStringLiteral("CAIXA"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // Banco: each list holds the kinds of its side only.
    t.Enter();
    t.Preenche(QStringLiteral("DEPOSITO"));
    t.Escolhe("OrigDest1");
    // Debit kinds 001 and 003 go to payments and the credit kind 002 to receipts, so 2 downs give
    // 003 and 1 down gives 002.
    EXPECT_EQ(itens(lista("MostraTipoLanPag")), QStringLiteral("|DEBITO|ESTORNO"));
    EXPECT_EQ(itens(lista("MostraTipoLanRec")), QStringLiteral("|CREDITO"));
    escolhe(lista("MostraTipoLanPag"), 2);
    EXPECT_EQ(t.Campo("TipoLanPag")->text(), QStringLiteral("003"));
    escolhe(lista("MostraTipoLanRec"), 1);
    EXPECT_EQ(t.Campo("TipoLanRec")->text(), QStringLiteral("002"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
    // TIPOPAGTO stays 0 in both rows, since no payment type was chosen.
    EXPECT_EQ(Formas(), QStringLiteral("01:DINHEIRO:C:1201001:1101001:::0;02:DEPOSITO:B:::003:002:0;VC:VALE:C:::::0"));
}

// A cash account confirmed with Enter sends the cursor to Ok; Ok then
// still asks for the other account when it is empty.
TEST_F(CadastroFormas, ContaConfirmadaComEnterVaiParaOOk)
{
    TGravadorMensagens mensagens;
    TelaForma t;
    t.f = new TCadForma;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Enter();
    t.Preenche(QStringLiteral("DINHEIRO"));
    t.Preenche("ContaCxa2", QStringLiteral("1201001"));
    t.Enter();
    // Enter on the payments account skips the empty receipts account and goes to Ok.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOk"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Conta Caixa do receber não pode ficar em branco.")});
    // Ok sends the cursor back to the empty receipts account.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ContaCxa"));
    // Cleared so the next check sees only the second Ok's messages.
    mensagens.registros.clear();
    t.Digita(QStringLiteral("1101001"));
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOk"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
    EXPECT_EQ(Formas(), QStringLiteral("01:DINHEIRO:C:1201001:1101001:::0;VC:VALE:C:::::0"));
}

// Enter on a list whose code is blank drops it down on its first account or
// kind, nothing chosen; with the code typed, Enter on the list goes on.
TEST_F(CadastroFormas, ListaDeCodigoEmBrancoAbreComEnter)
{
    TGravadorMensagens mensagens;
    TelaForma t;
    t.f = new TCadForma;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Enter();
    t.Preenche(QStringLiteral("DINHEIRO"));
    // Cash account lists exist under origin Caixa (OrigDest0), entry-kind lists under Banco
    // (OrigDest1); each case names the first item expected in the dropped-down list.
    const struct {
        const char* origem;
        const char* lista;
        const char* codigo;
        QString primeira;
    } casos[] = {{"OrigDest0", "MostraCx2", "ContaCxa2", QStringLiteral("CAIXA")},
                 {"OrigDest0", "MostraCx", "ContaCxa", QStringLiteral("CAIXA")},
                 {"OrigDest1", "MostraTipoLanPag", "TipoLanPag", QStringLiteral("DEBITO")},
                 {"OrigDest1", "MostraTipoLanRec", "TipoLanRec", QStringLiteral("CREDITO")}};
    for (const auto& c : casos) {
        t.Escolhe(c.origem);
        EXPECT_EQ(FalhaListaAbertaComEnter(t.Lista(c.lista), c.primeira), QString()) << c.lista;
        // Only the digits are checked, so an empty masked field passes: opening the list chose
        // nothing.
        EXPECT_TRUE(FSoNumeros(t.Campo(c.codigo)->text()).isEmpty()) << c.lista;
    }
    t.Escolhe("OrigDest0");
    t.Preenche("ContaCxa2", QStringLiteral("1201001"));
    t.Lista("MostraCx2")->setFocus();
    t.Enter();
    // With a code typed, Enter on the list does not drop it down and the cursor leaves it.
    EXPECT_FALSE(t.Lista("MostraCx2")->view()->isVisible());
    EXPECT_NE(t.FocoNome(), QStringLiteral("MostraCx2"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
    // No Ok was pressed, so no row was saved.
    EXPECT_EQ(Formas(), QStringLiteral("VC:VALE:C:::::0"));
}

// Escape in the dropped-down list of the payments account clears that
// account and goes to the receipts account; in the receipts account's list
// it clears that one and goes to Ok. The inclusion goes on.
TEST_F(CadastroFormas, EscapeNaListaDaContaLimpaAConta)
{
    TGravadorMensagens mensagens;
    TelaForma t;
    t.f = new TCadForma;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Enter();
    t.Preenche(QStringLiteral("DINHEIRO"));
    const struct {
        const char* codigo;
        const char* lista;
        QString foco;
    } casos[] = {{"ContaCxa2", "MostraCx2", QStringLiteral("ContaCxa")}, {"ContaCxa", "MostraCx", QStringLiteral("BtOk")}};
    for (const auto& c : casos) {
        t.Preenche(c.codigo, QStringLiteral("1201001"));
        QComboBox* lista = t.Lista(c.lista);
        // Typing 1201001 shows its account, DESPESA, in the list.
        EXPECT_EQ(lista->currentText(), QStringLiteral("DESPESA")) << c.lista;
        lista->setFocus();
        lista->showPopup();
        ASSERT_TRUE(lista->view()->isVisible()) << c.lista;
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        EXPECT_FALSE(lista->view()->isVisible()) << c.lista;
        EXPECT_EQ(FSoNumeros(t.Campo(c.codigo)->text()), QString()) << c.lista;
        EXPECT_EQ(t.FocoNome(), c.foco) << c.lista;
    }
    // The inclusion stays open: Ok enabled and the description kept.
    EXPECT_EQ(t.Bt("BtOk")->isEnabled(), true);
    EXPECT_EQ(t.Campo("DescForma")->text(), QStringLiteral("DINHEIRO"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
    EXPECT_EQ(Formas(), QStringLiteral("VC:VALE:C:::::0"));
}

TEST_F(CadastroFormas, CodigoJaCadastradoEContasInvalidas)
{
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) values ('03', 'CHEQUE', 'B')"));
    TGravadorMensagens mensagens;
    TelaForma t;
    t.f = new TCadForma;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    // Proposal is 04, one past the existing 03.
    EXPECT_EQ(t.Campo("CodForma")->text(), QStringLiteral("04"));
    t.Substitui(QStringLiteral("3"));
    t.Enter();
    t.Preenche(QStringLiteral("5"));
    t.Preenche(QStringLiteral("CARTAO"));
    // "1201" is not a full code on file and is refused before 1201001 is typed.
    t.Preenche("ContaCxa2", QStringLiteral("1201"));
    t.Enter();
    t.Preenche("ContaCxa2", QStringLiteral("1201001"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Código já Cadastrado."), QStringLiteral("Conta Caixa não cadastrada ou inválida."),
                           QStringLiteral("Conta Caixa do receber não pode ficar em branco.")}));
    // Cancelar leaves only 03 and VC: neither the reserved 04 nor the typed form is kept.
    t.Clica("BtCancelar");
    EXPECT_EQ(Formas(), QStringLiteral("03:CHEQUE:B:::::0;VC:VALE:C:::::0"));
    t.f->close();
}

TEST_F(CadastroFormas, VCNuncaApareceENavegacao)
{
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) values ('01', 'DINHEIRO', 'C')"));
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('02', 'OUTRA')"));
    TGravadorMensagens mensagens;
    TelaForma t;
    t.f = new TCadForma;
    t.f->show();
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("1"));
    QStringList vistos;
    // Records the code shown before each Próximo: 01, then 02, then 01 again, VC never reached,
    // with no message.
    for (int i = 0; i < 3; ++i) {
        vistos << t.Campo("CodForma")->text();
        t.Clica("BtProximo");
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01")}));
    // The row without an origin shows as "Banco".
    EXPECT_EQ(t.f->findChild<QRadioButton*>(QStringLiteral("OrigDest1"))->isChecked(), true);
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F5);
    // VC cannot be looked up; the one message in the whole test is its refusal.
    t.Preenche(QStringLiteral("VC"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código inválido.")});
    t.f->close();
}
