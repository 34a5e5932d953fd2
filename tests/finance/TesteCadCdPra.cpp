// The payment-term register driven as a user drives it: the at-sight term,
// the offset and percentage rules, the due day and the in-use guard.
#include "CadastroTeste.h"

#include "core/FuncoesTexto.h"

#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/CadCdPra.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

using TelaPrazo = TTelaTeste<TCadCdPra>;

// One inclusion scenario. It holds a name for SCOPED_TRACE, the steps run on the screen, the
// messages expected in order, and the expected CONDPAG text as built by Prazos. An empty string
// means only "000" may remain.
struct CasoPrazo {
    const char* nome;
    std::function<void(TelaPrazo&)> passos;
    QStringList mensagens;
    // Example: "001:DEZ:0:0,10,0,0,0,0,0:0,0,0,0,0,0,0:0" is code 001, description DEZ, 0
    // installments, PRAZO2 of 10, no percentages, and no due day. Several rows are joined with
    // ';'.
    const char* prazos;   // "CODPRAZO:DESCRICAO:NUMPARCELAS:PRAZO1..7:PERCENT1..7:VENCERNODIA" besides "000"
};

// A new term: the proposed code, its description.
void Novo(TelaPrazo& t, const char* descricao)
{
    // F2 starts an inclusion and Enter accepts the proposed code. The description is then typed
    // into the field that has focus.
    t.Tecla(Qt::Key_F2);
    t.Enter();
    t.Preenche(QString::fromLatin1(descricao));
}

// Each case starts with CONDPAG holding only "000", so the first saved term always gets code 001.
const CasoPrazo kCasosPrazo[] = {
    {"percentuais que totalizam 100",
     [](TelaPrazo& t) {
         // 50 + 30 + 20 = 100 is accepted. After the save the screen proposes 002 for the next
         // inclusion.
         Novo(t, "30 60 90");
         t.Preenche("Prazo2", QStringLiteral("30"));
         t.Preenche("Prazo3", QStringLiteral("60"));
         t.Preenche("Percent1", QStringLiteral("50"));
         t.Preenche("Percent2", QStringLiteral("30"));
         t.Preenche("Percent3", QStringLiteral("20"));
         t.Clica("BtOk");
         EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("002"));
     },
     {}, "001:30 60 90:0:0,30,60,0,0,0,0:50,30,20,0,0,0,0:0"},
    {"percentuais que nao totalizam 100",
     [](TelaPrazo& t) {
         // 50 + 30 = 80 is refused with a message, and nothing is saved.
         Novo(t, "ERRADO");
         t.Preenche("Prazo2", QStringLiteral("30"));
         t.Preenche("Percent1", QStringLiteral("50"));
         t.Preenche("Percent2", QStringLiteral("30"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Percentuais não totalizam 100%!")}, ""},
    {"prazo 3 com prazo 2 zerado",
     [](TelaPrazo& t) {
         // PRAZO3 is refused because PRAZO2 is zero, even though PRAZO1 is filled. Only PRAZO1 may
         // stay zero before a later term.
         Novo(t, "BURACO");
         t.Preenche("Prazo1", QStringLiteral("10"));
         t.Preenche("Prazo3", QStringLiteral("60"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Todos os Prazos anteriores a este devem ser diferentes de zero ! (Exceto o prazo 1)")}, ""},
    {"prazo 2 sem prazo 1 passa",
     [](TelaPrazo& t) {
         // A zero PRAZO1 before PRAZO2 is accepted. With no percentage filled, the 100% rule does
         // not reject the save.
         Novo(t, "DEZ");
         t.Preenche("Prazo2", QStringLiteral("10"));
         t.Clica("BtOk");
     },
     {}, "001:DEZ:0:0,10,0,0,0,0,0:0,0,0,0,0,0,0:0"},
    {"dia de vencimento zera prazos e percentuais",
     [](TelaPrazo& t) {
         // With a due day set, the offsets and percentages typed are saved as zero, and only
         // VENCERNODIA keeps a value.
         Novo(t, "DIA 10");
         t.Preenche("Prazo2", QStringLiteral("30"));
         t.Preenche("Percent1", QStringLiteral("40"));
         t.Preenche("Percent2", QStringLiteral("60"));
         t.Preenche("NumDiaVencer", QStringLiteral("10"));
         t.Clica("BtOk");
     },
     {}, "001:DIA 10:0:0,0,0,0,0,0,0:0,0,0,0,0,0,0:10"},
    {"numero de parcelas ate 650",
     [](TelaPrazo& t) {
         // Choosing rgCondicao1 makes NumParcelas the rule in use. 651 is refused once, then 650
         // is saved without a second message.
         Novo(t, "MUITAS");
         t.Escolhe("rgCondicao1");
         t.Preenche("NumParcelas", QStringLiteral("651"));
         t.Clica("BtOk");
         t.Preenche("NumParcelas", QStringLiteral("650"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Número de parcelas não pode ser maior que 650.")},
     "001:MUITAS:650:0,0,0,0,0,0,0:0,0,0,0,0,0,0:0"},
    {"sinal de menos ignorado no numero de parcelas",
     [](TelaPrazo& t) {
         // The minus sign is dropped while typing, so "-12" reads as "12" in the field and is
         // stored as 12.
         Novo(t, "DOZE");
         t.Escolhe("rgCondicao1");
         t.Preenche("NumParcelas", QStringLiteral("-12"));
         EXPECT_EQ(t.Campo("NumParcelas")->text(), QStringLiteral("12"));
         t.Clica("BtOk");
     },
     {}, "001:DOZE:12:0,0,0,0,0,0,0:0,0,0,0,0,0,0:0"},
};

} // namespace

class CadastroPrazos : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Without the station's cash accounts a new database brings.
        Executa(QStringLiteral("delete from PCONTAS where CONTACX starting with '05'"));
    }
    // Reads every term except "000" in code order. Each row becomes code, description,
    // installments, seven offsets, seven percentages and the due day, joined by ':'. Percentages
    // are read as floats, and QString::number prints 50.0 as "50".
    QString Prazos()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select * from CONDPAG where CODPRAZO <> '000' order by CODPRAZO"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList prazos, percentuais;
            for (int i = 1; i <= 7; ++i) {
                prazos << QString::number(q.FieldByName(QStringLiteral("PRAZO%1").arg(i)).AsInteger());
                percentuais << QString::number(q.FieldByName(QStringLiteral("PERCENT%1").arg(i)).AsFloat());
            }
            r << QStringList{q.FieldByName(QStringLiteral("CODPRAZO")).AsString(),
                             q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                             QString::number(q.FieldByName(QStringLiteral("NUMPARCELAS")).AsInteger()),
                             prazos.join(QLatin1Char(',')), percentuais.join(QLatin1Char(',')),
                             QString::number(q.FieldByName(QStringLiteral("VENCERNODIA")).AsInteger())}
                     .join(QLatin1Char(':'));
        }
        // Rows are separated by ';'. With no rows the result is an empty string, which matches the
        // failing cases.
        return r.join(QLatin1Char(';'));
    }
};

// Each case gets a fresh screen and a fresh message recorder at access level 3. CONDPAG is cleared
// beforehand so earlier cases do not shift the codes.
TEST_F(CadastroPrazos, Inclusoes)
{
    NivelDeAcesso(QStringLiteral("3"));
    for (const CasoPrazo& caso : kCasosPrazo) {
        SCOPED_TRACE(caso.nome);
        Executa(QStringLiteral("delete from CONDPAG where CODPRAZO <> '000'"));
        TGravadorMensagens mensagens;
        TelaPrazo t;
        t.f = new TCadCdPra;
        t.f->show();
        caso.passos(t);
        EXPECT_EQ(mensagens.Textos(), caso.mensagens);
        EXPECT_EQ(Prazos(), QString::fromLatin1(caso.prazos));
        t.f->close();
    }
}

// With CONDPAG emptied except for 007, opening the screen creates "000" as À VISTA. Deleting 0
// with F4 is refused even though respostas would confirm a question. F2 then proposes 008, one
// past the highest code, without reusing the free codes below it.
TEST_F(CadastroPrazos, AVistaCriadoNaAberturaENuncaExcluido)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("delete from CONDPAG"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('007', 'SETE')"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from CONDPAG where CODPRAZO = '000'")).toString(),
              QStringLiteral("À VISTA"));
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("0"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O Cadastro \"À VISTA\" não pode ser excluído !")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONDPAG where CODPRAZO = '000'")).toInt(), 1);
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("008"));
    t.f->close();
}

// Term 005 is named by an order in PEDIDOC, so F4 refuses to delete it. F3 opens it with only the
// description editable: offsets, due day and grace fields are disabled. Saving changes DESCRICAO,
// keeps PRAZO2 at 30, and adds no second message.
TEST_F(CadastroPrazos, PrazoEmUsoNaoSeExcluiNemMudaPrazos)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2) values ('005', 'CINCO', 0, 30)"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPRAZO) "
                           "values ('01', '55', '00000001', '005')"));
    TGravadorMensagens mensagens;
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("5"));
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("O prazo de pagamento não pode ser alterado ou excluído porque existem "
                                         "movimentos referentes a ele!")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONDPAG where CODPRAZO = '005'")).toInt(), 1);

    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("5"));
    EXPECT_TRUE(t.Campo("Descricao")->isEnabled());
    EXPECT_FALSE(t.Campo("Prazo2")->isEnabled());
    EXPECT_FALSE(t.Campo("NumDiaVencer")->isEnabled());
    EXPECT_FALSE(t.Campo("Carencia")->isEnabled());
    t.Preenche("Descricao", QStringLiteral("CINCO NOVO"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from CONDPAG where CODPRAZO = '005'")).toString(),
              QStringLiteral("CINCO NOVO"));
    EXPECT_EQ(Valor(QStringLiteral("select PRAZO2 from CONDPAG where CODPRAZO = '005'")).toInt(), 30);
    EXPECT_EQ(mensagens.Textos().size(), 1);
    t.f->close();
}

// The integration fields appear only with the PARACAD flag set. Accounts 55-1, 77-2 and 99-3 all
// sit on bank 0001, agency 01234, with company ZZ, 02 and null respectively.
TEST_F(CadastroPrazos, BancoAgenciaEContaDaIntegracao)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("update PARACAD set HABILITACAMPOSINTEGCONDPAG = 'S'"));
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO DO BRASIL')"));
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BRADESCO')"));
    Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN) values ('0001', '01234', 'CENTRO')"));
    Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN) values ('0237', '00500', 'NORTE')"));
    Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '01234', '55-1', 'ZZ')"));
    Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '01234', '77-2', '02')"));
    Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '01234', '99-3', null)"));
    const struct {
        const char* banco;
        const char* agencia;
        const char* conta;
        QString mensagem;
    } casos[] = {
        {"9", "", "", QStringLiteral("Banco Inválido !")},
        {"1", "500", "", QStringLiteral("Agência Inválida !")},
        {"1", "1234", "88", QStringLiteral("Conta Inválida !")},
        {"1", "1234", "99-3", QStringLiteral("A Empresa desta Conta não foi inicializada !")},
        {"1", "1234", "77-2", QStringLiteral("A Empresa desta Conta é diferente da Empresa atual !")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        TGravadorMensagens mensagens;
        TelaPrazo t;
        t.f = new TCadCdPra;
        t.f->show();
        Novo(t, "BANCO");
        ASSERT_TRUE(t.Campo("CodBanco")->isVisible());
        t.Preenche("CodBanco", QString::fromLatin1(caso.banco));
        t.Preenche("CodAgen", QString::fromLatin1(caso.agencia));
        t.Preenche("Conta", QString::fromLatin1(caso.conta));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList{caso.mensagem});
        t.f->close();
    }
    // None of the failing cases saved anything; only "000" is left.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONDPAG")).toInt(), 1);

    // Chosen in the lists: the bank typed, its agency and account picked.
    TGravadorMensagens mensagens;
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    Novo(t, "BANCO");
    t.Campo("CodBanco")->setFocus();
    // Typing 1 in the bank code pads it to 0001 and selects the matching "name - code" entry in
    // the bank list.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.Campo("CodBanco")->text(), QStringLiteral("0001"));
    EXPECT_EQ(t.Lista("MostraBanco")->currentText(), QStringLiteral("BANCO DO BRASIL - 0001"));
    t.Lista("MostraAgencia")->setFocus();
    // Down on the agency list picks its only agency and writes 01234 into CodAgen. The account
    // list below works the same way.
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("CodAgen")->text(), QStringLiteral("01234"));
    t.Lista("MostraConta")->setFocus();
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("Conta")->text(), QStringLiteral("55-1"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The save stores the three codes and TIPOINTEGRACAO 1 for the bank integration, with no
    // message shown.
    EXPECT_EQ(Valor(QStringLiteral("select CODBANCO || '/' || CODAGEN || '/' || CONTA || '/' || TIPOINTEGRACAO "
                                   "from CONDPAG where CODPRAZO = '001'"))
                  .toString(),
              QStringLiteral("0001/01234/55-1/1"));
    t.f->close();
}

TEST_F(CadastroPrazos, PesquisaPorDescricao)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2, AUMENTOPRECO1) "
                           "values ('005', 'CINCO', 0, 30, 1.5)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1) values ('002', 'BOLETO', 28)"));
    TGravadorMensagens mensagens;
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    // F8 opens the search grid, with rows sorted by description, so À VISTA comes after BOLETO and
    // CINCO. Column 16 is the charges column.
    t.Tecla(Qt::Key_F8);
    QAbstractItemView* grade = t.f->Grade();
    ASSERT_TRUE(grade->isVisible());
    QAbstractItemModel* m = grade->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código do Prazo"));
    EXPECT_EQ(m->headerData(16, Qt::Horizontal).toString(), QStringLiteral("Encargos"));
    QStringList ordem;
    for (int i = 0; i < m->rowCount(); ++i)
        ordem << m->index(i, 0).data().toString();
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("BOLETO"), QStringLiteral("CINCO"), QStringLiteral("À VISTA")}));

    // Typing moves to the nearest description; Enter shows that term.
    t.Digita(QStringLiteral("CI"));
    EXPECT_EQ(grade->currentIndex().row(), 1);
    t.Enter();
    EXPECT_FALSE(grade->isVisible());
    EXPECT_EQ(t.Campo("CodPrazo")->text(), QStringLiteral("005"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("CINCO"));
    EXPECT_TRUE(t.Bt("BtProximo")->isVisible());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

// Deleting from the grid applies the same rules as F4. The order blocks CINCO outright. The free
// BOLETO first asks for confirmation, which respostas answers yes, leaving only 000 and 005.
TEST_F(CadastroPrazos, ExclusaoNaGradeComAsMesmasRecusas)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('005', 'CINCO')"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('002', 'BOLETO')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPRAZO) "
                           "values ('01', '55', '00000001', '005')"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    // From the first grid row (BOLETO), Down moves to CINCO.
    t.Tecla(Qt::Key_Down); // CINCO, named by an order
    t.Tecla(Qt::Key_Delete);
    t.Tecla(Qt::Key_Up);   // BOLETO, free
    t.Tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("O prazo de pagamento não pode ser alterado ou excluído porque existem "
                                          "movimentos referentes a ele!"),
                           QStringLiteral("Confirma a exclusão deste prazo de pagamento?")}));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPRAZO) from (select CODPRAZO from CONDPAG order by CODPRAZO)"))
                  .toString(),
              QStringLiteral("000,005"));
    t.f->close();
}

// Choosing rgTipoIntegracao1 shows the cash-account field and hides the bank fields. The cash list
// holds an empty entry plus the credit ('C') accounts only.
TEST_F(CadastroPrazos, ContaCaixaDaIntegracaoNaMascaraEComLista)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("update PARACAD set HABILITACAMPOSINTEGCONDPAG = 'S'"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'VENDAS A PRAZO', 'C')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101002', 'CARTOES', 'C')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1201001', 'LUZ', 'D')"));
    TGravadorMensagens mensagens;
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    Novo(t, "CAIXA");
    t.Escolhe("rgTipoIntegracao1");
    ASSERT_TRUE(t.Campo("ContaCxa")->isVisible());
    EXPECT_FALSE(t.Campo("CodBanco")->isVisible());
    // A debit account is not offered nor accepted.
    t.Campo("ContaCxa")->setFocus();
    // 1201001 is a debit account, so typing it is refused. That refusal is the only message of the
    // whole test, which is why the size stays 1 after saving.
    t.Preenche(QStringLiteral("1201001"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Conta Caixa Não Cadastrada ou Inválida!")});
    QComboBox* lista = t.Lista("MostraCx");
    EXPECT_EQ(lista->count(), 3); // the empty entry and the two credit accounts
    // Chosen in the list (by description), its code is written in the field.
    lista->setFocus();
    // Down from the empty entry lands on CARTOES, so the list is ordered by description. The
    // masked field then shows its code as 11.01.002.
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(lista->currentText(), QStringLiteral("CARTOES"));
    EXPECT_EQ(t.Campo("ContaCxa")->displayText(), QStringLiteral("11.01.002"));
    // Typed on the mask, the account is found in the list.
    t.Preenche("ContaCxa", QStringLiteral("1101001"));
    EXPECT_EQ(t.Campo("ContaCxa")->displayText(), QStringLiteral("11.01.001"));
    EXPECT_EQ(lista->currentText(), QStringLiteral("VENDAS A PRAZO"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().size(), 1);
    // CONTACX is stored without the mask dots, with TIPOINTEGRACAO 2 and no bank.
    EXPECT_EQ(Valor(QStringLiteral("select CONTACX || '/' || TIPOINTEGRACAO || '/' || coalesce(CODBANCO, '-') "
                                   "from CONDPAG where CODPRAZO = '001'"))
                  .toString(),
              QStringLiteral("1101001/2/-"));
    t.f->close();
}

// Enter on a lookup whose code is blank drops it down on its first entry,
// nothing chosen.
TEST_F(CadastroPrazos, ListaDeCodigoEmBrancoAbreComEnter)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("update PARACAD set HABILITACAMPOSINTEGCONDPAG = 'S'"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'VENDAS A PRAZO', 'C')"));
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BRADESCO')"));
    TGravadorMensagens mensagens;
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    Novo(t, "LISTAS");
    // FalhaListaAbertaComEnter returns an empty string when the list opened as expected.
    // Afterwards neither code field holds a value; FSoNumeros strips the mask characters before
    // comparing.
    EXPECT_EQ(FalhaListaAbertaComEnter(t.Lista("MostraBanco"), QStringLiteral("BRADESCO - 0237")), QString());
    t.Escolhe("rgTipoIntegracao1");
    EXPECT_EQ(FalhaListaAbertaComEnter(t.Lista("MostraCx"), QStringLiteral("VENDAS A PRAZO")), QString());
    EXPECT_EQ(t.Campo("CodBanco")->text(), QString());
    EXPECT_EQ(FSoNumeros(t.Campo("ContaCxa")->text()), QString());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

// The check boxes are stored "S"/"N" in their columns, shown back by the
// consultation and cleared for the next inclusion.
TEST_F(CadastroPrazos, CaixasGravadasEMostradas)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("delete from CONDPAG where CODPRAZO <> '000'"));
    TGravadorMensagens mensagens;
    TelaPrazo t;
    t.f = new TCadCdPra;
    t.f->show();
    // Check boxes are found by object name. colunas concatenates MUDAPRAZOMEDIO, GERARCXATOTAL,
    // LIBCREDITO and UTILIZACONVENIO of term 001, one letter each.
    auto caixa = [&](const char* nome) { return t.f->findChild<QCheckBox*>(QString::fromLatin1(nome)); };
    auto colunas = [&] {
        return Valor(QStringLiteral("select MUDAPRAZOMEDIO || GERARCXATOTAL || LIBCREDITO || UTILIZACONVENIO from "
                                    "CONDPAG where CODPRAZO = '001'"))
            .toString();
    };
    Novo(t, "MARCADO");
    for (const char* nome : {"cbMudaPrazoMedio", "UtilizaLC"})
        QTest::mouseClick(caixa(nome), Qt::LeftButton, {}, QPoint(5, caixa(nome)->height() / 2));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(colunas(), QStringLiteral("SNSN"));
    EXPECT_FALSE(caixa("cbMudaPrazoMedio")->isChecked()); // the next inclusion starts clear
    // Escape leaves the fresh inclusion that follows the save, so F3 can open term 001 for change.
    t.Tecla(Qt::Key_Escape);

    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("1"));
    EXPECT_TRUE(caixa("cbMudaPrazoMedio")->isChecked());
    EXPECT_TRUE(caixa("UtilizaLC")->isChecked());
    EXPECT_FALSE(caixa("GerarCxaTotal")->isChecked());
    // UtilizaLC is unchecked and GerarCxaTotal checked, turning "SNSN" into "SSNN" after the save.
    QTest::mouseClick(caixa("UtilizaLC"), Qt::LeftButton, {}, QPoint(5, caixa("UtilizaLC")->height() / 2));
    QTest::mouseClick(caixa("GerarCxaTotal"), Qt::LeftButton, {}, QPoint(5, caixa("GerarCxaTotal")->height() / 2));
    t.Clica("BtOk");
    EXPECT_EQ(colunas(), QStringLiteral("SSNN"));
    t.f->close();
}
