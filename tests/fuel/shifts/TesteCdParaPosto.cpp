// The station parameters driven through the screen: the released items,
// the flags, the account checks and what a save leaves untouched.
#include "CadastroTeste.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "fuel/shifts/CdParaPosto.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

using TelaParametros = TTelaTeste<TFCdParaPosto>;

// These checks run the list functions on strings alone, with no database; a list is a run of
// ';'-terminated entries, each holding a station name optionally followed by ':' and a value.
TEST(ListasDeEstacoes, NomesInteirosNaoPartesDeOutros)
{
    // Each case holds an input list, whether CX1 is added or removed, the text appended to the
    // name when added, whether CX1 is in the input, and the expected result.
    struct Caso {
        const char* lista;
        bool incluir;
        const char* sufixo;
        bool listada;
        const char* depois;
    };
    // "PCX1;" holds CX1 as text but not as a name, so removing changes nothing and adding appends
    // "CX1;". Adding with ":00000003" drops the old CX1 entry and puts the new one last. An empty
    // list with suffix ":" gives "CX1:;".
    const Caso casos[] = {
        {"PCX1;", false, "", false, "PCX1;"},
        {"PCX1;", true, "", false, "PCX1;CX1;"},
        {"CX1;PCX1;", false, "", true, "PCX1;"},
        {"CX1:00000001;PCX1:00000002;", true, ":00000003", true, "PCX1:00000002;CX1:00000003;"},
        {"", true, ":", false, "CX1:;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        // Membership is checked on the list before the update.
        EXPECT_EQ(FEstacaoNaLista(QString::fromLatin1(c.lista), QStringLiteral("CX1")), c.listada);
        EXPECT_EQ(FAtualizaListaEstacoes(QString::fromLatin1(c.lista), QStringLiteral("CX1"), c.incluir,
                                         QString::fromLatin1(c.sufixo)),
                  QString::fromLatin1(c.depois));
    }
    // The value after ':' comes from the entry whose whole name is CX1, not from PCX1's entry.
    EXPECT_EQ(FValorDaEstacao(QStringLiteral("PCX1:00000002;CX1:00000003;"), QStringLiteral("CX1")), QStringLiteral("00000003"));
}

// Fixture for the station parameters: each test starts with known flags, with station lists
// holding one entry for another name, and with every cash account listed below blank.
class ParametrosPosto : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The entries are "P" followed by this station's name, so they contain its text but never
        // match it as a whole name; the tests check that saves leave them in place.
        Executa(QStringLiteral("update PARAPOSTO set SANENCERRANTE = 'S', PEDESENHACANCELCUPOM = 'S', ESTOQUEONLINE = 'S', "
                               "VENDASCOMCONCENTRADOR = :P1, CODCLIENTEPORESTACAO = :P2"),
                {QStringLiteral("P") + Estacao() + QStringLiteral(";"), QStringLiteral("P") + Estacao() + QStringLiteral(":00000005;")});
        // The cash accounts a new database points at are left out: each
        // test sets the ones it needs.
        QStringList contas;
        for (const char* c : {"CTACXENCDINHEIRO", "CTACXSERDINHEIRO", "CTACXENCCHEQUE", "CTACXSERCHEQUE", "CTACXENCCHEQUEPRE",
                              "CTACXSERCHEQUEPRE", "CTACXENCCARTAO", "CTACXSERCARTAO", "CTACXENCCONVENIO", "CTACXSERCONVENIO",
                              "CTACXENCTIQUETES", "CTACXSERTIQUETES", "CTACXENCRECEBER", "CTACXSERRECEBER",
                              "CTACXENCCARTAFRETE", "CTACXSERCARTAFRETE", "CTACXENCCTF", "CTACXENCCREDITO",
                              "CTACXSERCREDITO"})
            contas << QString::fromLatin1(c) + QStringLiteral(" = ''");
        // All listed columns are blanked in a single update.
        Executa(QStringLiteral("update PARAPOSTO set ") + contas.join(QStringLiteral(", ")));
    }
    // What Ok says once the row is written.
    const QStringList gravados{QStringLiteral("Parâmetros do posto gravados com sucesso.")};
    // The expectations build this station's entries from the first 15 characters of the computer
    // name.
    static QString Estacao() { return NomeComputador().left(15); }
    QString Coluna(const char* c)
    {
        // The value is trimmed, so padding around a stored value does not affect comparisons.
        return Valor(QStringLiteral("select first 1 %1 from PARAPOSTO").arg(QString::fromLatin1(c))).toString().trimmed();
    }
};

TEST_F(ParametrosPosto, SalvaMarcasEListaDeLiberados)
{
    TGravadorMensagens mensagens;
    TelaParametros t;
    t.f = new TFCdParaPosto;
    t.f->show();
    // A click on the box itself, at its left end.
    auto clica = [&](const char* coluna) {
        QCheckBox* c = t.f->Caixa(QString::fromLatin1(coluna));
        // The click lands 6 pixels in, at half the box's height.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    };
    clica("USUAADMINENC");
    QListWidget* l = t.f->ListaEncerrante;
    // Rows 0, 9 and 10 are each focused, selected and toggled with Space; they are stored as
    // "&0#&9#&10#", each index between '&' and '#', in row order.
    for (int i : {0, 9, 10}) {
        l->setFocus();
        l->setCurrentRow(i);
        QTest::keyClick(l, Qt::Key_Space);
    }
    // Both flags start as 'S' from SetUp, so one click unchecks each. Unchecked, SANENCERRANTE is
    // saved empty but PEDESENHACANCELCUPOM is saved as 'N'.
    for (const char* c : {"SANENCERRANTE", "PEDESENHACANCELCUPOM"})
        clica(c);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), gravados);
    EXPECT_EQ(mensagens.registros.value(0).tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(Coluna("LISTAENCERRANTE"), QStringLiteral("&0#&9#&10#"));
    EXPECT_EQ(Coluna("USUAADMINENC"), QStringLiteral("S"));
    EXPECT_EQ(Coluna("SANENCERRANTE"), QString());
    EXPECT_EQ(Coluna("PEDESENHACANCELCUPOM"), QStringLiteral("N"));
    // Left as they were: the stock flag and another workstation's entries.
    EXPECT_EQ(Coluna("ESTOQUEONLINE"), QStringLiteral("S"));
    EXPECT_EQ(Coluna("VENDASCOMCONCENTRADOR"), QStringLiteral("P") + Estacao() + QStringLiteral(";"));
    // This station is appended with an empty value, "name:;", after the other station's entry,
    // which keeps its place.
    EXPECT_EQ(Coluna("CODCLIENTEPORESTACAO"),
              QStringLiteral("P") + Estacao() + QStringLiteral(":00000005;") + Estacao() + QStringLiteral(":;"));
}

TEST_F(ParametrosPosto, ContaSinteticaRecusadaNoEnterENoOk)
{
    // The expected messages show that 110100 is refused as not analytical and 1101001 is accepted.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('110100', 'CAIXAS', 'C')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'CAIXA', 'C')"));
    const QString analitica = QStringLiteral("Conta Caixa deve ser analítica !");
    TGravadorMensagens mensagens;
    TelaParametros t;
    t.f = new TFCdParaPosto;
    t.f->show();
    t.Preenche("CTACXENCDINHEIRO", QStringLiteral("110100"));
    // Enter on the field checks the account at once.
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{analitica});
    // Typed and left with the mouse: Ok checks it and saves nothing.
    mensagens.registros.clear();
    t.Preenche("CTACXSERCHEQUE", QStringLiteral("110100"));
    t.Preenche("CTACXENCCHEQUE", QStringLiteral("1101001"));
    // Ok repeats the same message for the bad CTACXSERCHEQUE and writes nothing, not even the
    // valid CTACXENCCHEQUE.
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{analitica});
    EXPECT_EQ(Coluna("CTACXENCCHEQUE"), QString());
    mensagens.registros.clear();
    // The second Ok passes with no further typing and stores CTACXSERCHEQUE empty, so the refused
    // account did not stay in its field.
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), gravados);
    EXPECT_EQ(Coluna("CTACXENCCHEQUE"), QStringLiteral("1101001"));
    EXPECT_EQ(Coluna("CTACXSERCHEQUE"), QString());
}

// The lists beside the codes, the cheque limits and the customer fields.
TEST_F(ParametrosPosto, ListasDeContasECausaLimitesEClientes)
{
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'CAIXA', 'C')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101002', 'BANCO', 'C')"));
    Executa(QStringLiteral("insert into CAUSINV (CODCAUSA, DESCRICAO) values ('004', 'EVAPORACAO')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'FROTA PROPRIA', 'S')"));
    // An empty VERIFICALIMITECHEQUES starts the box unchecked, with both limit fields disabled.
    Executa(QStringLiteral("update PARAPOSTO set CLIENTECONSUMOPROPRIO = '00000042', VERIFICALIMITECHEQUES = ''"));
    TGravadorMensagens mensagens;
    TelaParametros t;
    t.f = new TFCdParaPosto;
    t.f->show();
    // Typing a code selects the account; picking one fills the code.
    t.Preenche("CTACXENCDINHEIRO", QStringLiteral("1101002"));
    // The list entry reads "DESCRICAO - CONTACX".
    EXPECT_EQ(t.f->ListaConta(QStringLiteral("CTACXENCDINHEIRO"))->currentText(), QStringLiteral("BANCO - 1101002"));
    QComboBox* lista = t.f->ListaConta(QStringLiteral("CTACXSERDINHEIRO"));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down); // first account by description: BANCO
    QTest::keyClick(lista, Qt::Key_Down); // CAIXA
    // The code is shown masked as "11.01.001" but saved as "1101001".
    EXPECT_EQ(t.Campo("CTACXSERDINHEIRO")->text(), QStringLiteral("11.01.001"));
    // The cause typed without zeros is found and shown.
    t.Preenche("CodCausa", QStringLiteral("4"));
    t.Enter();
    EXPECT_EQ(t.f->MostraCausa->currentText(), QStringLiteral("EVAPORACAO"));
    // After the cause, Enter moves the focus to BtOk.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOk"));
    // The cheque limits follow their box.
    QWidget* qtd = t.f->Numero(QStringLiteral("LIMITEQTDCHEQUES"));
    EXPECT_FALSE(qtd->isEnabled());
    t.f->Caixa(QStringLiteral("VERIFICALIMITECHEQUES"))->click();
    EXPECT_TRUE(qtd->isEnabled());
    EXPECT_TRUE(t.f->Numero(QStringLiteral("LIMITEVLRCHEQUES"))->isEnabled());
    // The own-consumption customer by name; an unknown one is refused.
    EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("FROTA PROPRIA"));
    // An unknown code returns false, shows the message and clears the field.
    t.f->CodCliente->setText(QStringLiteral("77"));
    EXPECT_FALSE(t.f->PLocalizaClienteConsumo());
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente não cadastrado !")});
    EXPECT_EQ(t.f->CodCliente->text(), QString());
    t.f->CodCliente->setText(QStringLiteral("42"));
    EXPECT_TRUE(t.f->PLocalizaClienteConsumo());
    // "42" is padded to eight digits before the lookup succeeds.
    EXPECT_EQ(t.f->CodCliente->text(), QStringLiteral("00000042"));
    mensagens.registros.clear();
    t.f->EdAssociaCodigo->setText(QStringLiteral("12A"));
    // A code with a letter is refused; the later "15" is saved padded as this station's value
    // ":00000015".
    EXPECT_FALSE(t.f->EdAssociaCodigoExit());
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código Inválido !")});
    t.f->EdAssociaCodigo->setText(QStringLiteral("15"));
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), gravados);
    EXPECT_EQ(Coluna("CTACXENCDINHEIRO"), QStringLiteral("1101002"));
    EXPECT_EQ(Coluna("CTACXSERDINHEIRO"), QStringLiteral("1101001"));
    EXPECT_EQ(Coluna("CODCAUSAINVENTA"), QStringLiteral("004"));
    EXPECT_EQ(Coluna("VERIFICALIMITECHEQUES"), QStringLiteral("S"));
    EXPECT_EQ(Coluna("CLIENTECONSUMOPROPRIO"), QStringLiteral("00000042"));
    // Only the end is compared, because the other station's entry stays first.
    EXPECT_TRUE(Coluna("CODCLIENTEPORESTACAO").endsWith(Estacao() + QStringLiteral(":00000015;")));
}

// Nozzle prices with the fiscal front-end's price mask.
TEST_F(ParametrosPosto, PrecosComAMascaraDoCaixa)
{
    // This time the list holds this station's own name, not the "P" variant.
    Executa(QStringLiteral("update PARAPOSTO set VENDASCOMCONCENTRADOR = :P1"), {Estacao() + QStringLiteral(";")});
    Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, PRECOVENDA, CODCONCENTRADOR) "
                           "values ('01', '01/01', '01/01', 'GASOLINA', 5.8791, '001')"));
    struct Caso {
        const char* mascara;
        const char* texto;
    };
    // With the empty mask 5.8791 shows three decimals, "5,879"; the mask "#,##0.00" rounds it to
    // two, "5,88".
    for (const Caso& c : {Caso{"", "5,879"}, Caso{"#,##0.00", "5,88"}}) {
        LoginContext().MascaraPreco = QString::fromLatin1(c.mascara);
        TelaParametros t;
        t.f = new TFCdParaPosto;
        // The grid is read without showing the screen, so it is already filled once the form is
        // built.
        EXPECT_EQ(t.f->GridPrecos->item(0, 3)->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(t.f->GridPrecos->item(0, 0)->text(), QStringLiteral("01/01"));
        // Each pass deletes its form, so the next one is built under the new mask.
        delete t.f;
    }
    // The mask is reset so later tests do not inherit it from LoginContext.
    LoginContext().MascaraPreco.clear();
}

// Ok without a change writes back what was read: the hidden flags, the
// choices kept as their index or code and the numbers.
TEST_F(ParametrosPosto, OkSemMudancaGravaOQueLeu)
{
    struct Caso {
        const char* coluna;
        const char* valor;
    };
    const Caso casos[] = {
        {"CAIXAUNICOBOMBAS", "S"}, {"GRAVADATAIMP", "S"},   {"EMITENFECF", "N"},
        {"SUPENCERRANTE", "N"},    {"TIPOCONC", "1"},       {"TIPOARREDONDAMENTO", "2"},
        {"IMPCUPOMVINCULADO", "1"}, {"NUMCASASDECENC", "3"}, {"QTDEVALEBRINDE", "30"},
    };
    // The column name is spliced into the text, while the value goes through the :P1 parameter.
    for (const Caso& c : casos)
        Executa(QStringLiteral("update PARAPOSTO set %1 = :P1").arg(QString::fromLatin1(c.coluna)), {QString::fromLatin1(c.valor)});
    Executa(QStringLiteral("update PARAPOSTO set PERCMAXDESCVENDA = 12.5"));
    TGravadorMensagens mensagens;
    TelaParametros t;
    t.f = new TFCdParaPosto;
    t.f->show();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), gravados);
    for (const Caso& c : casos)
        EXPECT_EQ(Coluna(c.coluna), QString::fromLatin1(c.valor)) << c.coluna;
    // The decimal column is compared as a number, not as trimmed text like the others.
    EXPECT_EQ(Valor(QStringLiteral("select first 1 PERCMAXDESCVENDA from PARAPOSTO")).toDouble(), 12.5);
}
