// The branch register driven as a user drives it: its own fields and
// checks, the head office's protections, the accounting mask, the open
// periods, the NF-e requirements and the generators that come and go with a
// branch, with the rows left in the database.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "registers/commercial/CadFili.h"
#include "registers/commercial/EmailNFeFilial.h"
#include "registers/commercial/GenPDV.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <ostream>

namespace {

// The screen driver for the branch register. PreencheFilial takes the document as a parameter so
// that a case can enter a CPF instead of the default CNPJ. The lower-case name and state it types
// are stored upper-case, the CEP gains its dash, and city code "1" finds CIDADES row 00001.
struct TelaFili : TTelaTeste<TCadFili> {
    // Every field a new branch needs, after the code.
    void PreencheFilial(const QString& cnpj = QStringLiteral("11222333000181"))
    {
        Preenche("NomeEmpresa", QStringLiteral("posto centro"));
        Preenche("RazaoSocial", QStringLiteral("posto centro ltda"));
        Preenche("CGC", cnpj);
        Preenche("Endereco", QStringLiteral("RUA A"));
        Preenche("Estado", QStringLiteral("sp"));
        Preenche("CodCidade", QStringLiteral("1"));
        Preenche("CEP", QStringLiteral("01310100"));
    }
};

// One session on the branch screen. prepara runs before the screen opens, and confere, when given,
// runs after the common checks of messages, branches and generators.
struct CasoFili {
    const char* nome;
    std::function<void()> prepara;           // rows and settings before the screen opens
    std::function<void(TelaFili&)> passos;
    QStringList mensagens;                    // every message shown, in order
    const char* filiais;                      // "COD:NOME:CGC;..." afterwards
    // Generators expected afterwards. The test adds GEN_CODVENDACOMANDA01 itself when a case
    // leaves it out.
    const char* generators;                   // generators of branches afterwards
    std::function<void(TelaFili&)> confere = {};
};

} // namespace

class CadastroFiliais;
// kCasos is built before any fixture exists, and its lambdas capture nothing. They reach the
// running fixture through this pointer, which SetUp sets.
static CadastroFiliais* g_base = nullptr;
static CadastroFiliais* B() { return g_base; }

class CadastroFiliais : public CadastroTeste, public ::testing::WithParamInterface<int>
{
public:
    using BaseTeste::Valor;
    using BaseTeste::Executa;
    void SetUp() override
    {
        CadastroTeste::SetUp();
        g_base = this;
        // Accounts are not per branch here, so the mask field stays disabled and shows the
        // context's mask "#.##." on inclusion.
        LoginContext().ContasPorFilial = false;
        LoginContext().MascaraCtb = QStringLiteral("#.##.");
        // The template's own branch row is left out: each case sets its branches.
        Executa(QStringLiteral("delete from FILIAIS"));
        // "update or insert ... matching" leaves exactly one row per state whether or not the
        // template had it. SP and MG are the only states the cases rely on, and "XX" stays
        // unknown.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('MG', 18) matching (ESTADO)"));
        // City 00001 belongs to SP and 00002 to MG. The cases type "1" and "2", and MG with "1" is
        // refused as an unregistered city.
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'UBERABA', 'MG')"));
    }
    void TearDown() override
    {
        // The e-mail screen opened by a case is deleted here when it still exists, before the base
        // teardown.
        if (FCadEmailsNfe)
            delete FCadEmailsNfe.data();
        CadastroTeste::TearDown();
    }
    // Inserts a branch straight into FILIAIS, with a fixed SP address, mask "#.##." and the given
    // document. This bypasses the screen, so such a branch gets no generators.
    void InsereFilial(const QString& cod, const QString& nome, const QString& cgc = QStringLiteral("11222333000181"))
    {
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, RAZAOSOCIAL, CGC, ENDERECO, ESTADO, "
                               "CODCIDADE, CIDADE, CEP, MASCARACTB) values (:P1, :P2, :P3, :P4, 'RUA', 'SP', '00001', "
                               "'SAO PAULO', '01310-100', '#.##.')"),
                {cod, nome, nome, cgc});
    }
    // Every branch as CODE:NAME:CGC, ordered by code and joined by ";". A missing CGC gives an
    // empty last piece.
    QString Filiais()
    {
        return Valor(QStringLiteral("select list(R, ';') from (select CODEMPRESA || ':' || NOMEEMPRESA || ':' || "
                                    "coalesce(CGC, '') as R from FILIAIS order by CODEMPRESA)"))
            .toString();
    }
    // Reads generator names from the Firebird system table, trimmed, for the three prefixes that
    // branches create.
    QString Generators()
    {
        return Valor(QStringLiteral("select list(N, ';') from (select trim(RDB$GENERATOR_NAME) as N from "
                                    "RDB$GENERATORS where RDB$GENERATOR_NAME starting with 'GENPDV' or "
                                    "RDB$GENERATOR_NAME starting with 'GENORC' or RDB$GENERATOR_NAME starting with "
                                    "'GEN_CODVENDACOMANDA' order by 1)"))
            .toString();
    }
    // The column is cast to varchar(30) so that dates and numbers come back as text. Dates are
    // then compared by prefix, such as "1901-01-01". The argument is pasted into the SQL, so an
    // expression such as a coalesce also works.
    QString Coluna(const QString& coluna, const QString& cod)
    {
        return Valor(QStringLiteral("select cast(%1 as varchar(30)) from FILIAIS where CODEMPRESA = :P1").arg(coluna),
                     {cod})
            .toString();
    }
};

// FVerificaMascaraContabil returns a message and may rewrite the mask it is given. "##.###" passes
// and gains a closing dot, while the long mask without a closing dot is refused and left as typed.
// Blanks are cleared and refused as missing.
TEST(MascaraContabilFilial, Verificacao)
{
    const struct {
        const char* mascara;
        const char* resultado;
        const char* mensagem;
    } mascaras[] = {
        {"##.###", "##.###.", ""},
        {"#.##.", "#.##.", ""},
        {"#####", "#####", "Máscara inválida. A máscara deve possuir pelo menos um nível superior!"},
        {"##..#", "##..#", "Máscara inválida. O nível \"..\" não é válido!"},
        {"#A.#", "#A.#", "Máscara inválida. Digite apenas os caracteres \"#\" ou \".\"!"},
        {".##", ".##", "Máscara inválida. A máscara deve começar com o caracter \"#\"!"},
        {"#.##################", "#.##################", "Máscara inválida. A máscara deve terminar com o caracter \".\"!"},
        {"  ", "", "Informe a máscara contábil da filial corrente!"},
    };
    for (const auto& m : mascaras) {
        QString mascara = QString::fromUtf8(m.mascara);
        EXPECT_EQ(FVerificaMascaraContabil(mascara), QString::fromUtf8(m.mensagem)) << m.mascara;
        EXPECT_EQ(mascara, QString::fromUtf8(m.resultado)) << m.mascara;
    }
}

namespace {
const CasoFili kCasos[] = {
    {"inclusao cria a filial e seus generators", [] { B()->InsereFilial("00", "MATRIZ"); },
     [](TelaFili& t) {
         // The first case has head office 00 stored, so F2 proposes 01. The branch starts active,
         // with the context's mask in a disabled field.
         t.Tecla(Qt::Key_F2);
         EXPECT_EQ(t.Campo("CodEmpresa")->text(), QStringLiteral("01"));
         EXPECT_TRUE(t.f->FilialAtiva->isChecked());
         EXPECT_EQ(t.Campo("MascaraCont")->text(), QStringLiteral("#.##."));
         EXPECT_FALSE(t.Campo("MascaraCont")->isEnabled());
         t.PreencheFilial();
         t.Preenche("RecIni", QString());
         t.Clica("BtOk");
     },
     {}, "00:MATRIZ:11222333000181;01:POSTO CENTRO:11222333000181",
     "GENORC01;GENPDV01;GEN_CODVENDACOMANDA01",
     [](TelaFili& t) {
         // After Ok the screen stays in inclusion and proposes 02. With the receipts start left
         // blank, the row gets LANCINICIO 1901-01-01, and the fiscal end is open until 2999-01-01.
         EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
         EXPECT_EQ(t.Campo("CodEmpresa")->text(), QStringLiteral("02"));
         EXPECT_EQ(B()->Coluna("CEP", "01"), QStringLiteral("01310-100"));
         EXPECT_EQ(B()->Coluna("CIDADE", "01"), QStringLiteral("SAO PAULO"));
         EXPECT_EQ(B()->Coluna("FILIALATIVA", "01"), QStringLiteral("S"));
         EXPECT_EQ(B()->Coluna("MASCARACTB", "01"), QStringLiteral("#.##."));
         EXPECT_EQ(B()->Coluna("RAZAOSOCIAL", "01"), QStringLiteral("POSTO CENTRO LTDA"));
         EXPECT_TRUE(B()->Coluna("LANCINICIO", "01").startsWith(QStringLiteral("1901-01-01")));
         EXPECT_TRUE(B()->Coluna("ABERTOFIMFISC", "01").startsWith(QStringLiteral("2999-01-01")));
     }},
    {"proximo codigo apos 07, codigo digitado 3 vira 03, letras recusadas",
     [] { B()->InsereFilial("07", "SETE"); },
     [](TelaFili& t) {
         // The proposed code is one above the highest stored, 07, so it is 08. Letters are
         // refused, and a typed 3 is zero-filled to 03 and used even though it lies below 07. The
         // CPF passes as the branch's document.
         t.Tecla(Qt::Key_F2);
         EXPECT_EQ(t.Campo("CodEmpresa")->text(), QStringLiteral("08"));
         t.Preenche("CodEmpresa", QStringLiteral("ab"));
         t.Enter();
         t.Preenche("CodEmpresa", QStringLiteral("3"));
         t.Enter();
         EXPECT_EQ(t.Campo("CodEmpresa")->text(), QStringLiteral("03"));
         t.PreencheFilial(QStringLiteral("52998224725"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Código inválido!")}, "03:POSTO CENTRO:52998224725;07:SETE:11222333000181",
     "GENORC03;GENPDV03;GEN_CODVENDACOMANDA03"},
    {"cnpj invalido, cpf com mascara",
     [] {},
     [](TelaFili& t) {
         // An invalid document clears the field with one message. Eleven valid digits get the CPF
         // mask, and clearing the field drops the mask. Ok is never pressed, so nothing is stored.
         t.Tecla(Qt::Key_F2);
         t.Preenche("CGC", QStringLiteral("123"));
         t.Enter();
         EXPECT_EQ(t.Campo("CGC")->text(), QString());
         t.Preenche("CGC", QStringLiteral("52998224725"));
         t.Enter();
         EXPECT_EQ(t.Campo("CGC")->text(), QStringLiteral("529.982.247-25"));
         t.Preenche("CGC", QString());
         EXPECT_EQ(t.Campo("CGC")->inputMask(), QString());
     },
     {QStringLiteral("Este número não é válido como CGC nem como CPF.")}, "", ""},
    {"campos obrigatorios e estado desconhecido no ok",
     [] {},
     [](TelaFili& t) {
         // Each Ok stops at the first failing check, in the order name, corporate name, unknown
         // state, city not in that state, e-mail. That gives five messages and no row.
         t.Tecla(Qt::Key_F2);
         t.Clica("BtOk");
         t.Preenche("NomeEmpresa", QStringLiteral("X"));
         t.Clica("BtOk");
         t.PreencheFilial();
         t.Preenche("Estado", QStringLiteral("XX"));
         t.Clica("BtOk");
         t.Preenche("Estado", QStringLiteral("MG"));
         t.Preenche("CodCidade", QStringLiteral("1"));
         t.Clica("BtOk");
         t.Preenche("mail", QStringLiteral("a@b"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Nome da empresa não pode ficar em branco!"),
      QStringLiteral("A razão social não pode ficar em branco!"), QStringLiteral("O estado não está cadastrado!"),
      QStringLiteral("Código da cidade não cadastrada!"), QStringLiteral("Email inválido.")},
     "", ""},
    {"periodos: lancamentos antes dos recebimentos, fim antes do inicio",
     [] {},
     [](TelaFili& t) {
         // The first message comes when RecIni is entered while LancIni is 01/02. The second comes
         // when the fiscal end of 01/03 lies before the start of 10/03. Both are then set so that
         // the Ok passes, and the row keeps LANCINICIO 01/02 and the fiscal start 10/03.
         t.Tecla(Qt::Key_F2);
         t.PreencheFilial();
         t.Preenche("LancIni", QStringLiteral("01/02/2026"));
         t.Preenche("RecIni", QStringLiteral("15/01/2026"));
         t.Enter();
         t.Preenche("FiscalIni", QStringLiteral("10/03/2026"));
         t.Preenche("FiscalFim", QStringLiteral("01/03/2026"));
         t.Enter();
         t.Preenche("RecIni", QStringLiteral("01/02/2026"));
         t.Preenche("FiscalFim", QStringLiteral("31/03/2026"));
         t.Clica("BtOk");
     },
     {QStringLiteral("A data inicial dos lançamentos não pode ser menor do que a data inicial dos recebimentos!"),
      QStringLiteral("A data final dos lançamentos fiscais não pode ser menor do que a inicial!")},
     "01:POSTO CENTRO:11222333000181", "GENORC01;GENPDV01;GEN_CODVENDACOMANDA01",
     [](TelaFili&) {
         EXPECT_TRUE(B()->Coluna("LANCINICIO", "01").startsWith(QStringLiteral("2026-02-01")));
         EXPECT_TRUE(B()->Coluna("ABERTOINIFISC", "01").startsWith(QStringLiteral("2026-03-10")));
     }},
    {"matriz: cnpj fechado na alteracao, regiao00 e exclusao recusada",
     [] { B()->InsereFilial("00", "MATRIZ"); },
     [](TelaFili& t) {
         // Head office 00 opened by F3 shows its CNPJ masked, in a disabled field. Moving it to MG
         // with city 2 stores UBERABA and copies the state into PARAFAT.REGIAO00. F4 on 00 is
         // refused, and the cursor returns to an empty code field.
         t.Tecla(Qt::Key_F3);
         t.Digita(QStringLiteral("00"));
         t.Enter();
         EXPECT_FALSE(t.Campo("CGC")->isEnabled());
         EXPECT_EQ(t.Campo("CGC")->text(), QStringLiteral("11.222.333/0001-81"));
         t.Preenche("Estado", QStringLiteral("MG"));
         t.Preenche("CodCidade", QStringLiteral("2"));
         t.Clica("BtOk");
         t.Clica("BtCancelar");
         t.Tecla(Qt::Key_F4);
         t.Digita(QStringLiteral("00"));
         t.Enter();
         EXPECT_EQ(t.FocoNome(), QStringLiteral("CodEmpresa"));
         EXPECT_EQ(t.Campo("CodEmpresa")->text(), QString());
     },
     {QStringLiteral("Não é permitido a exclusão da matriz!")}, "00:MATRIZ:11222333000181", "",
     [](TelaFili&) {
         EXPECT_EQ(B()->Valor(QStringLiteral("select REGIAO00 from PARAFAT")).toString(), QStringLiteral("MG"));
         EXPECT_EQ(B()->Coluna("CIDADE", "00"), QStringLiteral("UBERABA"));
     }},
    {"filial incluida e excluida leva os generators",
     [] {},
     [](TelaFili& t) {
         // Branch 05 is created through the screen and then deleted with the confirmation answered
         // yes. Its row and its three generators go, so both lists end empty apart from the
         // template's generator.
         t.Tecla(Qt::Key_F2);
         t.Preenche("CodEmpresa", QStringLiteral("05"));
         t.Enter();
         t.PreencheFilial();
         t.Clica("BtOk");
         t.Clica("BtCancelar");
         t.Tecla(Qt::Key_F4);
         t.Digita(QStringLiteral("05"));
         t.Enter();
     },
     {QStringLiteral("Confirma exclusão desta filial?")}, "", ""},
    {"contas por filial: a mascara da filial logada vai para o contexto",
     [] {
         // With accounts per branch, branch 01 accepts a new mask. "##.###" gains a closing dot on
         // Enter, and "#####" is refused on Ok. The saved "##.##." reaches both the row and the
         // login context.
         LoginContext().ContasPorFilial = true;
         B()->InsereFilial("01", "LOGADA");
     },
     [](TelaFili& t) {
         t.Tecla(Qt::Key_F3);
         t.Digita(QStringLiteral("01"));
         t.Enter();
         EXPECT_TRUE(t.Campo("MascaraCont")->isEnabled());
         t.Preenche("MascaraCont", QStringLiteral("##.###"));
         t.Enter();
         EXPECT_EQ(t.Campo("MascaraCont")->text(), QStringLiteral("##.###."));
         t.Preenche("MascaraCont", QStringLiteral("#####"));
         t.Clica("BtOk");
         t.Preenche("MascaraCont", QStringLiteral("##.##"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Máscara inválida. A máscara deve possuir pelo menos um nível superior!")},
     "01:LOGADA:11222333000181", "",
     [](TelaFili&) {
         EXPECT_EQ(LoginContext().MascaraCtb, QStringLiteral("##.##."));
         EXPECT_EQ(B()->Coluna("MASCARACTB", "01"), QStringLiteral("##.##."));
     }},
    {"contas por filial: filial com contas nao muda a mascara",
     [] {
         // A CONTACT row for branch 02 keeps its mask disabled even with accounts per branch.
         LoginContext().ContasPorFilial = true;
         B()->InsereFilial("02", "COM CONTAS");
         B()->Executa(QStringLiteral("insert into CONTACT (CODEMPRESA, CONTAANAL) values ('02', '1')"));
     },
     [](TelaFili& t) {
         t.Tecla(Qt::Key_F3);
         t.Digita(QStringLiteral("02"));
         t.Enter();
         EXPECT_FALSE(t.Campo("MascaraCont")->isEnabled());
     },
     {}, "02:COM CONTAS:11222333000181", ""},
    {"nfe em uso exige inscricao, numero, email e cnae",
     [] {
         // A PARANFE row marks NF-e in use. Each Ok then stops at the next blank among state
         // registration, number, e-mail and CNAE, and the last Ok stores the branch.
         B()->Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('01', '2')"));
     },
     [](TelaFili& t) {
         EXPECT_TRUE(t.f->NFeEmUso);
         t.Tecla(Qt::Key_F2);
         t.PreencheFilial();
         t.Clica("BtOk");
         t.Preenche("InscEst", QStringLiteral("ISENTO"));
         t.Clica("BtOk");
         t.Preenche("Numero", QStringLiteral("10"));
         t.Clica("BtOk");
         t.Preenche("mail", QStringLiteral("nfe@posto.com.br"));
         t.Clica("BtOk");
         t.Preenche("CNAE", QStringLiteral("4731800"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Inscrição Estadual não pode ficar em branco."),
      QStringLiteral("Número não pode ficar em branco."), QStringLiteral("Email não pode ficar em branco."),
      QStringLiteral("Código CNAE não pode ficar em branco.")},
     "01:POSTO CENTRO:11222333000181", "GENORC01;GENPDV01;GEN_CODVENDACOMANDA01"},
    {"serie d mostra o cfop, so digitos; sem serie grava vazio",
     [] {},
     [](TelaFili& t) {
         // The series-D CFOP field appears only once series "d" is typed. It keeps only digits, so
         // "5.10" becomes "510", which is stored. The next inclusion, branch 02, clears the
         // series, so its CFOP is stored empty although 5102 was typed.
         t.Tecla(Qt::Key_F2);
         EXPECT_FALSE(t.Campo("CFOPNotaSerieD")->isVisibleTo(t.f));
         t.PreencheFilial();
         t.Preenche("SerieSintegraD", QStringLiteral("d"));
         EXPECT_TRUE(t.Campo("CFOPNotaSerieD")->isVisibleTo(t.f));
         t.Preenche("CFOPNotaSerieD", QStringLiteral("5.10"));
         EXPECT_EQ(t.Campo("CFOPNotaSerieD")->text(), QStringLiteral("510"));
         t.Clica("BtOk");
         EXPECT_EQ(B()->Coluna("CFOPNOTASERIED", "01"), QStringLiteral("510"));
         t.PreencheFilial();
         t.Preenche("CFOPNotaSerieD", QStringLiteral("5102"));
         t.Preenche("SerieSintegraD", QString());
         t.Clica("BtOk");
     },
     {}, "01:POSTO CENTRO:11222333000181;02:POSTO CENTRO:11222333000181",
     "GENORC01;GENORC02;GENPDV01;GENPDV02;GEN_CODVENDACOMANDA01;GEN_CODVENDACOMANDA02",
     [](TelaFili&) { EXPECT_EQ(B()->Coluna("coalesce(CFOPNOTASERIED, '')", "02"), QString()); }},
    {"cancelar a inclusao apaga os emails da filial nao gravada, nao os de outra",
     [] {
         // The e-mail screen opens for the branch being included, 01. Cancelling the inclusion
         // removes 01's e-mails and keeps head office 00's.
         B()->Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('01', '1')"));
         B()->InsereFilial("00", "MATRIZ");
         B()->Executa(QStringLiteral("insert into FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) values ('00', 1, 'm@a.com')"));
     },
     [](TelaFili& t) {
         t.Tecla(Qt::Key_F2);
         QTest::mouseClick(t.f->sbEmails, Qt::LeftButton);
         ASSERT_TRUE(FCadEmailsNfe);
         EXPECT_EQ(FCadEmailsNfe->CodEmpresa(), QStringLiteral("01"));
         B()->Executa(QStringLiteral("insert into FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) values ('01', 1, 'n@a.com')"));
         t.Clica("BtCancelar");
         EXPECT_EQ(B()->Valor(QStringLiteral("select list(CODEMPRESA || ':' || EMAIL, ';') from FILIAISEMAIL")).toString(),
                   QStringLiteral("00:m@a.com"));
     },
     {}, "00:MATRIZ:11222333000181", ""},
};
} // namespace

TEST_P(CadastroFiliais, CadastroConduzidoPeloUsuario)
{
    const CasoFili& c = kCasos[GetParam()];
    SCOPED_TRACE(c.nome);
    c.prepara();
    TGravadorMensagens gravador;
    // Three yes answers, enough for each question a case asks.
    gravador.respostas = {true, true, true};
    TelaFili t;
    t.f = new TCadFili;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    c.passos(t);
    EXPECT_EQ(gravador.Textos(), c.mensagens);
    EXPECT_EQ(Filiais(), QString::fromUtf8(c.filiais));
    // The template's own branch 01 comes with its tab-sale generator.
    QStringList esperados = QString::fromUtf8(c.generators).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The expected list always gains the template's generator and is then sorted, so it can be
    // compared with the query's ordered list.
    if (!esperados.contains(QStringLiteral("GEN_CODVENDACOMANDA01")))
        esperados << QStringLiteral("GEN_CODVENDACOMANDA01");
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(Generators(), esperados.join(QLatin1Char(';')));
    if (c.confere)
        c.confere(t);
    t.f->close();
    delete t.f;
}

INSTANTIATE_TEST_SUITE_P(Casos, CadastroFiliais, ::testing::Range(0, int(std::size(kCasos))));

// The listing's heading carries both title lines: the branch's first line
// and its second (state, city, address, district, postal code).
TEST_F(CadastroFiliais, ListagemComDuasLinhasDeTitulo)
{
    // Three branches: one with a CNPJ, one with no document and one with a CPF.
    InsereFilial(QStringLiteral("00"), QStringLiteral("MATRIZ"));
    // A branch without a document prints none (not "../-"); one with a CPF
    // prints it as a CPF.
    InsereFilial(QStringLiteral("01"), QStringLiteral("SEM DOCUMENTO"), QString());
    InsereFilial(QStringLiteral("02"), QStringLiteral("PESSOA FISICA"), QStringLiteral("12345678909"));
    FormRegistry registro;
    registerPrintingForms(registro);
    ListagemEmArquivo(QStringLiteral("CadFili"));
    TGravadorMensagens gravador;
    gravador.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFili t;
    t.f = new TCadFili;
    t.f->show();
    t.Clica("BtLista");
    EXPECT_TRUE(gravador.Textos().isEmpty()) << gravador.Textos().join('|').toStdString();
    const QByteArray saida = Listagem();
    // Each title at its column (a title's leading blank printed with it).
    const auto colunas = [](std::initializer_list<std::pair<int, const char*>> titulos) {
        QByteArray r;
        for (const auto& [coluna, titulo] : titulos)
            r = r.leftJustified(coluna) + titulo;
        return r;
    };
    // The heading is two title lines over a rule of 97 dashes.
    const QByteArray titulos =
        "\r\n\r\n" + colunas({{0, "Codigo"}, {8, " Nome"}, {40, " CNPJ"}, {60, " Insc.Estadual"}}) + "\r\n"
        + colunas({{0, "Estado"}, {8, " Cidade"}, {30, " Endereco"}, {60, " Bairro"}, {81, " CEP"}}) + "\r\n"
        + QByteArray(97, '-') + "\r\n";
    // Each branch prints two lines and then a blank line. The first holds the code at column 2,
    // the name at 8, the masked CNPJ at 40 and an empty state registration at 60. The second holds
    // the state, the city code, the address and the CEP.
    EXPECT_TRUE(saida.contains(titulos + colunas({{2, "00"}, {8, "MATRIZ"}, {40, "11.222.333/0001-81"}, {60, ""}})
                               + "\r\n" + colunas({{2, "SP"}, {8, "00001"}, {30, "RUA"}, {81, "01310-100"}})
                               + "\r\n\r\n"))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(colunas({{2, "01"}, {8, "SEM DOCUMENTO"}, {60, ""}}) + "\r\n")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("../-")) << saida.toStdString();
    EXPECT_TRUE(saida.contains(colunas({{2, "02"}, {8, "PESSOA FISICA"}, {40, "123.456.789-09"}, {60, ""}}) + "\r\n"))
        << saida.toStdString();
    t.f->close();
    delete t.f;
}

// A branch included through the screen gets its fiscal front-end row (no
// fuel group yet, nothing imported), in the same Ok as the branch.
TEST_F(CadastroFiliais, InclusaoCriaParametrosFiscaisDaFilial)
{
    // Empties the three tables, so only the rows that the inclusion writes remain for the checks
    // below.
    Executa(QStringLiteral("delete from PARAMECF"));
    Executa(QStringLiteral("delete from SALDOST"));
    Executa(QStringLiteral("delete from NUMERNF"));
    InsereFilial("00", "MATRIZ");
    TGravadorMensagens gravador;
    gravador.respostas = {true, true, true};
    TelaFili t;
    t.f = new TCadFili;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Tecla(Qt::Key_F2);
    t.PreencheFilial();
    t.Preenche("RecIni", QString());
    t.Clica("BtOk");
    EXPECT_EQ(Filiais(), QStringLiteral("00:MATRIZ:11222333000181;01:POSTO CENTRO:11222333000181"));
    // The new branch's PARAMECF row has an empty fuel group and "N" in the three import and
    // pre-sale flags.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || coalesce(GRUPOCOMBUSTIVEL, '') || ':' || IMPORTAPEDIDO "
                                   "|| USAPREVENDA || IMPORTAORCAMENTO, ';') from PARAMECF"))
                  .toString(),
              QStringLiteral("01::NNN"));
    // And its cash balance, at 0 from today (the branch "00" inserted by
    // hand has none).
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || cast(SALDO as integer) || ':' || "
                                   "iif(cast(DATASALDO as date) = current_date, 'hoje', 'outro dia')) from SALDOST"))
                  .toString()
                  .trimmed(),
              QStringLiteral("01:0:hoje"));
    // And its invoice counter, at 0: its first invoice is 00000001.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || NUMNF) from NUMERNF")).toString(),
              QStringLiteral("01:00000000"));
    t.f->close();
    delete t.f;
}
