// The cash-account register driven as a user drives it: code levels,
// parents, natures, the accounting link and the deletion guards.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/CadPContas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <functional>

namespace {

using TelaContas = TTelaTeste<TCadPContas>;

struct CasoContas {
    const char* nome;
    std::function<void(TelaContas&)> passos;
    QStringList mensagens;
    const char* contas;   // "CONTACX:DESCRICAO:DC:FIXOVARIAVEL:CONTAREDU;..." afterwards
};

// The one-argument Preenche names no field, so these two calls follow the form's own field order:
// the code first, then the description.
void Inclui(TelaContas& t, const char* conta, const char* descricao)
{
    t.Preenche(QString::fromLatin1(conta));
    t.Preenche(QString::fromLatin1(descricao));
}

// The cases run in this order, but each one starts from an empty PCONTAS, so no case relies on
// rows left by the one before it.
const CasoContas kCasosPContas[] = {
    {"grupo, subgrupo e conta herdam a natureza",
     [](TelaContas& t) {
         t.Tecla(Qt::Key_F2);
         Inclui(t, "12", "DESPESAS");
         // DC0 picks the first nature option, which the expected rows store as D; the subaccounts
         // below it are given no nature of their own.
         t.Escolhe("DC0");
         t.Clica("BtOk");
         Inclui(t, "1201", "GERAIS");
         // The subgroup shows its group's nature D before Ok is pressed, so the inherited value is
         // already set when the form is filled.
         EXPECT_EQ(t.f->Natureza(), QStringLiteral("D"));
         t.Clica("BtOk");
         Inclui(t, "1201001", "LUZ");
         // rgTipoDespesa0 picks the fixed type, so only this account is stored with F while the
         // group and subgroup keep V.
         t.Escolhe("rgTipoDespesa0");
         t.Clica("BtOk");
     },
     {}, "12:DESPESAS:D:V:0;1201:GERAIS:D:V:0;1201001:LUZ:D:F:0"},
    {"codigo de 3 digitos e em branco",
     [](TelaContas& t) {
         t.Tecla(Qt::Key_F2);
         // Three digits is none of the allowed lengths, and Enter then leaves the code blank. The
         // case expects two messages in that order and no row at all.
         t.Preenche(QStringLiteral("120"));
         t.Enter();
     },
     {QStringLiteral("A conta caixa deve ter 2, 4 ou 7 dígitos !"), QStringLiteral("Conta Não Pode Ficar em Branco !")},
     ""},
    {"subgrupo antes do grupo",
     [](TelaContas& t) {
         t.Tecla(Qt::Key_F2);
         t.Preenche(QStringLiteral("1201"));
         // With no group 12 on file, the subgroup code is refused when it is filled in, and the
         // masked field ends up with nothing in it.
         EXPECT_EQ(TCadastroPadrao::TextoEdit(t.Campo("ContaCx")), QString()); // cleared: no digit left on the mask
     },
     {QStringLiteral("Conta de Nível Superior Não Cadastrada !")}, ""},
    {"natureza diferente da do nivel superior",
     [](TelaContas& t) {
         t.Tecla(Qt::Key_F2);
         Inclui(t, "12", "DESPESAS");
         t.Escolhe("DC0");
         t.Clica("BtOk");
         Inclui(t, "1201", "GERAIS");
         t.Clica("BtOk");
         Inclui(t, "1201001", "VENDA");
         // DC1 picks the other nature below a debit parent. The account is refused, and only the
         // group and subgroup from this case stay in the table.
         t.Escolhe("DC1");
         t.Clica("BtOk");
     },
     {QStringLiteral("A Conta de Nível superior foi cadastrada com a natureza Débito, a subconta não pode ser diferente")},
     "12:DESPESAS:D:V:0;1201:GERAIS:D:V:0"},
    {"conta contabil conferida tambem no Ok",
     [](TelaContas& t) {
         t.Tecla(Qt::Key_F2);
         Inclui(t, "13", "RECEITAS");
         // Reduced code 10 is the synthetic ATIVO account inserted by the test (ANALSINT 'S'), so
         // the first Ok is refused as a title account.
         t.Campo("ContaRedu")->setFocus();
         t.Digita(QStringLiteral("10"));
         t.Clica("BtOk");
         // Reduced code 11 is not in CONTACT at all, so it draws the not-registered message. Code
         // 12, the analytic CAIXA account, is then accepted with no further message.
         t.Preenche("ContaRedu", QStringLiteral("11"));
         t.Clica("BtOk");
         t.Preenche("ContaRedu", QStringLiteral("12"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Conta sintética/título. Use apenas contas analíticas !"),
      QStringLiteral("Conta Contábil não Cadastrada !")},
     "13:RECEITAS:C:F:12"},
};

} // namespace

class CadastroContasCaixa : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Without the station's cash accounts a new database brings.
        Executa(QStringLiteral("delete from PCONTAS where CONTACX starting with '05'"));
    }
    // Turns every PCONTAS row, in CONTACX order, into five colon-separated fields, with rows
    // joined by ';'. This is the same format as CasoContas::contas, for example
    // "12:DESPESAS:D:V:0". Rows inserted with only CONTACX, DESCRICAO and DC come back with V and
    // 0.
    QString Contas()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select CONTACX, DESCRICAO, DC, FIXOVARIAVEL, CONTAREDU from PCONTAS order by CONTACX"));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << QStringList{q.FieldByName(QStringLiteral("CONTACX")).AsString(),
                             q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                             q.FieldByName(QStringLiteral("DC")).AsString(),
                             q.FieldByName(QStringLiteral("FIXOVARIAVEL")).AsString(),
                             q.FieldByName(QStringLiteral("CONTAREDU")).AsString()}
                     .join(QLatin1Char(':'));
        return r.join(QLatin1Char(';'));
    }
};

TEST_F(CadastroContasCaixa, Inclusoes)
{
    // The CONTACT rows below are used only by the accounting-link case: code 10 is synthetic and
    // code 12 is analytic.
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CONTACT (CODEMPRESA, CONTAANAL, CONTAREDU, DESCRICAO, ANALSINT) "
                           "values ('01', '1', 10, 'ATIVO', 'S')"));
    Executa(QStringLiteral("insert into CONTACT (CODEMPRESA, CONTAANAL, CONTAREDU, DESCRICAO, ANALSINT) "
                           "values ('01', '1.1', 12, 'CAIXA', 'A')"));
    for (const CasoContas& caso : kCasosPContas) {
        SCOPED_TRACE(caso.nome);
        Executa(QStringLiteral("delete from PCONTAS"));
        // The recorder and the form are created fresh for each case, so the compared messages are
        // only the ones raised by that case's steps.
        TGravadorMensagens mensagens;
        TelaContas t;
        t.f = new TCadPContas;
        t.f->show();
        caso.passos(t);
        EXPECT_EQ(mensagens.Textos(), caso.mensagens);
        EXPECT_EQ(Contas(), QString::fromLatin1(caso.contas));
        t.f->close();
    }
}

// Each deletion is started with F4 and then the code. 1201001 has a MOVIMEN row, 12 has
// subaccounts, and 1201002 has neither, so only that last one reaches the confirmation and is
// deleted.
TEST_F(CadastroContasCaixa, ExclusaoProtegidaPorMovimentosESubcontas)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('12', 'DESPESAS', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1201', 'GERAIS', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1201001', 'LUZ', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1201002', 'AGUA', 'D')"));
    Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, NUMORD, CONTACX, DC, VALORMOV) "
                           "values ('01', '000000000001', '1201001', 'D', 10)"));
    TGravadorMensagens mensagens;
    // A single queued answer is enough, because the two refused deletions ask no question. The
    // only confirmation asked is answered yes.
    mensagens.respostas = {true};
    TelaContas t;
    t.f = new TCadPContas;
    t.f->show();
    for (const char* conta : {"1201001", "12", "1201002"}) {
        t.Tecla(Qt::Key_F4);
        t.Preenche(QString::fromLatin1(conta));
    }
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Já existem movimentos utilizando esta Conta Caixa!\rA exclusão não será permitida."),
                           QStringLiteral("Esta conta não pode ser apagada pois existem outras contas vinculadas a ela !"),
                           QStringLiteral("Confirma Exclusão ?")}));
    EXPECT_EQ(Contas(), QStringLiteral("12:DESPESAS:D:V:0;1201:GERAIS:D:V:0;1201001:LUZ:D:V:0"));
    t.f->close();
}

TEST_F(CadastroContasCaixa, CodigoNaMascaraEListaContabil)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CONTACT (CODEMPRESA, CONTAANAL, CONTAREDU, DESCRICAO, ANALSINT) "
                           "values ('01', '1.1.01.001', 12, 'CAIXA GERAL', 'A')"));
    Executa(QStringLiteral("insert into CONTACT (CODEMPRESA, CONTAANAL, CONTAREDU, DESCRICAO, ANALSINT) "
                           "values ('01', '1.1.01.002', 14, 'BANCO', 'A')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('12', 'DESPESAS', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1201', 'GERAIS', 'D')"));
    TGravadorMensagens mensagens;
    TelaContas t;
    t.f = new TCadPContas;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("1201001"));
    // The digits are typed straight into the field, and the display groups them as 2.2.3
    // (12.01.001), while Contas() later shows that only the digits are stored.
    EXPECT_EQ(t.Campo("ContaCx")->displayText(), QStringLiteral("12.01.001"));
    t.Enter();
    t.Preenche(QStringLiteral("LUZ"));
    // Typing the reduced code selects its account in the list ...
    t.Campo("ContaRedu")->setFocus();
    // Reduced code 14 belongs to the BANCO account, so the list moves to the entry whose text
    // starts with that description and also holds the analytic code.
    t.Digita(QStringLiteral("14"));
    QComboBox* lista = t.f->MostraCContabil;
    EXPECT_TRUE(lista->currentText().startsWith(QStringLiteral("BANCO"))) << lista->currentText().toStdString();
    EXPECT_TRUE(lista->currentText().contains(QStringLiteral("1.1.01.002")));
    // ... and choosing in the list (ordered by description) writes its code.
    lista->setFocus();
    // The list is ordered by description, so Down from BANCO reaches CAIXA GERAL, and choosing it
    // writes that account's reduced code, 12, into ContaRedu.
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("ContaRedu")->text(), QStringLiteral("12"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Contas(), QStringLiteral("12:DESPESAS:D:V:0;1201:GERAIS:D:V:0;1201001:LUZ:D:V:12"));

    // Consulta: the stored digits are shown on the mask and found again.
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("1201001"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("LUZ"));
    EXPECT_EQ(t.Campo("ContaCx")->displayText(), QStringLiteral("12.01.001"));
    // On a query, the list is set again from the stored reduced code 12, so it shows CAIXA GERAL.
    EXPECT_TRUE(lista->currentText().startsWith(QStringLiteral("CAIXA GERAL")));
    t.f->close();
}
