// The CFOP register driven as a user drives it: the code's own checks, the
// radio groups, the receivables switch by PARANF and the rows written.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "registers/commercial/CadCfop.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <ostream>

namespace {

using TelaCfop = TTelaTeste<TFCdCFOP>;

// One user session on the CFOP screen: the PARANF switch, whether CFOP 5102 is stored beforehand,
// the steps taken, every message shown in order, and the CFOP table afterwards.
struct CasoCadCfop {
    const char* nome;
    bool geraPorCfop;      // PARANF.GeraReceberBaseCfop "S"
    bool comLinha;         // CFOP 5102 stored before the screen opens
    std::function<void(TelaCfop&)> passos;
    QStringList mensagens;
    const char* cfops;     // "CFOP:DESCRICAO:ES:PR:DAPI:GERA;..." afterwards
};

// In the first case the receivables box is hidden without the PARANF switch, and the row is
// written with GERARECEBERCFOP "S". After Ok the screen stays in inclusion with the code cleared
// for the next entry. The DAPI typed as 12 is stored and shown between the origin and the switch.
const CasoCadCfop kCasosCfop[] = {
    {"inclusao sem o parametro grava gera S", false, false,
     [](TelaCfop& t) {
         EXPECT_FALSE(t.f->CbReceber->isVisibleTo(t.f));
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("1102"));
         t.Enter();
         t.Preenche("Descricao", QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
         t.Preenche("CodDapi", QStringLiteral("12"));
         t.Escolhe("EntradaSaida0");
         t.Escolhe("Procedencia1");
         t.Clica("BtOk");
         EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
         EXPECT_EQ(t.Campo("CodCFOP")->text(), QString());
     },
     {}, "1102:COMPRA PARA COMERCIALIZACAO:0:1:12:S"},
    {"com o parametro a caixa decide", true, false,
     [](TelaCfop& t) {
         // With the switch on, the box shows and is left unchecked, so the row gets "N". A
         // one-digit code is accepted, and the DAPI left empty comes back empty through the
         // query's coalesce.
         EXPECT_TRUE(t.f->CbReceber->isVisibleTo(t.f));
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("5"));
         t.Enter();
         t.Preenche("Descricao", QStringLiteral("VENDA"));
         t.Escolhe("EntradaSaida1");
         t.Escolhe("Procedencia2");
         t.Clica("BtOk");
     },
     {}, "5:VENDA:1:2::N"},
    {"codigo em branco, com espaco, duplicado", false, true,
     [](TelaCfop& t) {
         // Only blanks are refused as empty, and a code with a leading space is refused as
         // invalid. 5102 is refused as already stored, since this case inserts it first. Typing
         // five characters leaves "5102" in the field, so the field holds at most four. No new row
         // is written.
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("   "));
         t.Enter();
         t.Preenche("CodCFOP", QStringLiteral(" 510"));
         t.Enter();
         t.Preenche("CodCFOP", QStringLiteral("5102"));
         t.Enter();
         t.Preenche("CodCFOP", QStringLiteral("51025"));
         EXPECT_EQ(t.Campo("CodCFOP")->text(), QStringLiteral("5102"));
     },
     {QStringLiteral("CFOP não pode ficar vazio!"), QStringLiteral("CFOP inválido!"),
      QStringLiteral("Já existe um CFOP com este número!")},
     "5102:VENDA:1:0::S"},
    {"descricao e grupos obrigatorios", false, false,
     [](TelaCfop& t) {
         // Ok is pressed three times. Each press stops at the first missing piece, in the order
         // description, entry/exit, origin. No origin is ever chosen, so the table ends empty.
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("6102"));
         t.Clica("BtOk");
         t.Preenche("Descricao", QStringLiteral("VENDA FORA"));
         t.Clica("BtOk");
         t.Escolhe("EntradaSaida1");
         t.Clica("BtOk");
     },
     {QStringLiteral("Informe a descrição"), QStringLiteral("Selecione Entrada/Saída"),
      QStringLiteral("Selecione Procedência")},
     ""},
    {"alteracao pela chave mantem os valores gravados", true, true,
     [](TelaCfop& t) {
         // F3 loads 5102 with its stored values: entry/exit 1 and the box checked from the stored
         // "S". Unchecking it writes "N". The new origin 1 and the new description replace the old
         // ones, while entry/exit keeps 1.
         t.Tecla(Qt::Key_F3);
         t.Digita(QStringLiteral("5102"));
         t.Enter();
         EXPECT_EQ(t.f->ItemEntradaSaida(), 1);
         EXPECT_TRUE(t.f->CbReceber->isChecked());
         t.Preenche("Descricao", QStringLiteral("VENDA MERC"));
         t.f->CbReceber->setChecked(false);
         t.Escolhe("Procedencia1");
         t.Clica("BtOk");
     },
     {}, "5102:VENDA MERC:1:1::N"},
    {"codigo nao cadastrado e exclusao", false, true,
     [](TelaCfop& t) {
         // F4 on an unknown code gives "CFOP não cadastrado!". On 5102 it asks for confirmation,
         // which the recorder answers yes, and the row goes.
         t.Tecla(Qt::Key_F4);
         t.Digita(QStringLiteral("9999"));
         t.Enter();
         t.Preenche("CodCFOP", QStringLiteral("5102"));
         t.Enter();
     },
     {QStringLiteral("CFOP não cadastrado!"), QStringLiteral("Confirma a exclusão do registro?")}, ""},
};

} // namespace

// Runs once per index of kCasosCfop, each run on a fresh fixture.
class CadastroCfop : public CadastroTeste, public ::testing::WithParamInterface<int>
{
protected:
    // The register is driven from a table without the CFOPs a new database
    // brings.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
    }
};

// FTextoEntradaSaida maps 0 and 1 to their words and anything else, null included, to "---".
// FTextoProcedencia does the same for 0 to 2.
TEST(PalavrasCfop, ColunasCodificadas)
{
    const struct {
        QVariant valor;
        const char* es;
        const char* pr;
    } casos[] = {{0, "Entrada", "Estadual"}, {1, "Saída", "Interestadual"}, {2, "---", "Exterior"},
                 {3, "---", "---"},          {QVariant(), "---", "---"}};
    for (const auto& c : casos) {
        EXPECT_EQ(FTextoEntradaSaida(c.valor), QString::fromUtf8(c.es));
        EXPECT_EQ(FTextoProcedencia(c.valor), QString::fromUtf8(c.pr));
    }
}

TEST_P(CadastroCfop, ConduzidoPeloUsuario)
{
    const CasoCadCfop& c = kCasosCfop[GetParam()];
    SCOPED_TRACE(c.nome);
    // The switch is set both ways in every run, so no case depends on the value the database came
    // with.
    Executa(c.geraPorCfop ? QStringLiteral("update PARANF set GERARECEBERBASECFOP = 'S'")
                          : QStringLiteral("update PARANF set GERARECEBERBASECFOP = 'N'"));
    if (c.comLinha)
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA, GERARECEBERCFOP) "
                               "values ('5102', 'VENDA', 1, 0, 'S')"));
    // The recorder keeps every message in order. Its single answer "yes" serves the deletion
    // question in the last case.
    TGravadorMensagens gravador;
    gravador.respostas = {true};
    TelaCfop t;
    t.f = new TFCdCFOP;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    c.passos(t);
    EXPECT_EQ(gravador.Textos(), c.mensagens);
    // Rebuilds each row as CFOP:DESCRICAO:ES:PR:DAPI:GERA, ordered by code and joined by ";".
    // Coalesce turns null columns into empty pieces so they still keep their place.
    EXPECT_EQ(Valor(QStringLiteral("select list(R, ';') from (select CFOP || ':' || DESCRICAO || ':' || "
                                   "coalesce(ENTRADASAIDA, '') || ':' || coalesce(PROCEDENCIA, '') || ':' || "
                                   "coalesce(CODDAPI, '') || ':' || GERARECEBERCFOP as R from CFOP order by CFOP)"))
                  .toString(),
              QString::fromUtf8(c.cfops));
    // The form was created with new and no parent, so the test closes and deletes it itself.
    t.f->close();
    delete t.f;
}

INSTANTIATE_TEST_SUITE_P(Casos, CadastroCfop, ::testing::Range(0, int(std::size(kCasosCfop))));

// The screen follows the user's access level as every register does: what
// the level refuses is disabled, and its keys do nothing.
TEST_F(CadastroCfop, NivelDeAcessoNosBotoes)
{
    // Access levels 0 to 3 are tried in turn. Level 0 enables nothing. Level 1 enables only
    // consulting and searching, with focus on BtCons. Level 2 adds inclusion, alteration and the
    // listing. Level 3 adds deletion. Focus starts on BtInc at levels 2 and 3.
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA, GERARECEBERCFOP) "
                           "values ('5102', 'VENDA', 1, 0, 'S')"));
    const struct {
        const char* nivel;
        const char* habilitados;
        const char* focoInicial;
    } casos[] = {{"0", "", ""}, {"1", "Cons,Pesq,Sair", "BtCons"}, {"2", "Inc,Alt,Cons,Lista,Pesq,Sair", "BtInc"},
                 {"3", "Inc,Alt,Exc,Cons,Lista,Pesq,Sair", "BtInc"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nivel);
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        TGravadorMensagens gravador;
        TelaCfop t;
        t.f = new TFCdCFOP;
        t.f->show();
        QApplication::setActiveWindow(t.f);
        EXPECT_EQ(t.Habilitados(), QString::fromLatin1(c.habilitados));
        if (*c.focoInicial) {
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.focoInicial));
        }
        // The comparison is between byte strings, "0" and "1" against "2", so only levels 0 and 1
        // press the keys of the options they disable.
        if (QByteArray(c.nivel) < "2") {
            // The keys of the disabled options start nothing and refuse nothing.
            t.Tecla(Qt::Key_F2);
            t.Tecla(Qt::Key_F4);
            EXPECT_EQ(gravador.Textos(), QStringList());
            EXPECT_EQ(t.f->PalavraEstado(), QString());
        }
        t.f->close();
        delete t.f;
    }
}

// A deletion the database refuses leaves the row and says why.
TEST_F(CadastroCfop, ErroNaExclusao)
{
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA, GERARECEBERCFOP) "
                           "values ('5102', 'VENDA', 1, 0, 'S')"));
    TGravadorMensagens gravador;
    gravador.respostas = {true};
    TelaCfop t;
    t.f = new TFCdCFOP;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    // F5 consults 5102 so that the record is on display before it is deleted underneath the
    // screen.
    t.Tecla(Qt::Key_F5);
    t.Digita(QStringLiteral("5102"));
    t.Enter();
    // Another terminal deletes the code while it is on display.
    Executa(QStringLiteral("delete from CFOP where CFOP = '5102'"));
    // The confirmation is answered yes. The failed delete is then reported as a warning naming the
    // table, and no transaction is left open.
    t.Clica("BtExc");
    ASSERT_EQ(gravador.registros.size(), 2);
    EXPECT_EQ(gravador.registros.at(0).texto, QStringLiteral("Confirma a exclusão do registro?"));
    EXPECT_EQ(gravador.registros.at(1).tipo, TTipoMensagem::Aviso);
    EXPECT_EQ(gravador.registros.at(1).texto,
              QStringLiteral("Ocorreu um erro durante a exclusão do CFOP:\nRegistro não encontrado ou alterado por "
                             "outro usuário (tabela CFOP)"));
    EXPECT_FALSE(RoDuduriv->InTransaction());
    t.f->close();
    delete t.f;
}

// The listing's heading: the dashed rule over the column titles.
TEST_F(CadastroCfop, ListagemComRegua)
{
    // The switch is off and a DAPI is stored, so the listing has a value in every column of the
    // row.
    Executa(QStringLiteral("update PARANF set GERARECEBERBASECFOP = 'N'"));
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA, CODDAPI, GERARECEBERCFOP) "
                           "values ('5102', 'VENDA', 1, 0, '12', 'S')"));
    FormRegistry registro;
    registerPrintingForms(registro);
    LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
    LoginContext().NomeSistema = QStringLiteral("Sistema de Teste");
    // Sends the FCdCFOP listing to a file that Listagem reads back. The print dialog is answered
    // by clicking BtImprimir.
    ListagemEmArquivo(QStringLiteral("FCdCFOP"));
    TGravadorMensagens gravador;
    gravador.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaCfop t;
    t.f = new TFCdCFOP;
    t.f->show();
    t.Clica("BtLista");
    EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join('|').toStdString();
    const QByteArray saida = Listagem();
    const QByteArray regua(72, '-');
    // Titles in code page 850 ("ç" 0x87, "í" 0xA1, "ê" 0x88).
    const QByteArray titulos = "CFOP Descri\x87\xc6o                                DAP Ent/Sa\xa1 Proced\x88ncia";
    // Each piece trimmed and padded: code 4, description 40, DAPI 3, entry/exit 8, origin 14.
    const QByteArray linha = "5102 " + QByteArray("VENDA").leftJustified(40) + " 12  " + QByteArray("Saida").leftJustified(8)
                             + " " + QByteArray("Estadual").leftJustified(14);
    // A blank line, the rule and the titles, then the page header's own rule.
    EXPECT_TRUE(saida.endsWith("\r\n\r\n" + regua + "\r\n" + titulos + "\r\n" + regua + "\r\n" + linha + "\r\n\f"))
        << saida.toStdString();
    t.f->close();
    delete t.f;
}
