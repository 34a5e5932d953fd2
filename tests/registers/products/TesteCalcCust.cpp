// The cost calculator as the product form opens it: typed inputs, the new
// cost, the sale prices from the margins and the cost rows written.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/products/FormProduto.h"
#include "registers/products/custo/FCalcCust.h"

#include <QCheckBox>

namespace {

// Drives the cost calculator window against a fake product form: it types the invoice figures,
// presses the window's buttons, then checks what the fake received and which COMPPROD and MVINTEG
// rows the database holds. SetUp registers the fake through DefineFCdProd and gives product 000001
// one cost row per branch, so an opened window reads the code, option, margins and prices from
// that fake. TearDown unregisters it before the fixture is destroyed. The PARAFAT flags choose the
// formula and whether every branch or only the current one is written. Each test opens its own
// window with Abre and closes it with a button or Escape.
struct Tela : TTelaTeste<TFCalcCust> {
};

// Stands in for the product form: each query returns a public field that a test can set before
// opening the calculator, and each write lands in a field the test inspects afterwards.
class TFormProdutoFalso : public TFormProduto
{
public:
    QString codigo = QStringLiteral("000001");
    TOpcao opcao = TOpcao::Alteracao;
    double custo = 0;
    // One margin per price: 30 and 10 give new prices, while the margins 0 and -1 leave their
    // prices as they were.
    double lucro[4] = {30, 0, 10, -1};
    // The starting prices are distinct, so a price the calculator left alone is easy to spot
    // afterwards.
    double preco[4] = {1, 2, 3, 4};
    bool guardou = false;
    QDate dataGuardada;
    TEntradasCusto guardado;

    QString CodigoProduto() const override { return codigo; }
    QString DescricaoProduto() const override { return QStringLiteral("CAMISA"); }
    QString GrupoProduto() const override { return QString(); }
    QString SubGrupoProduto() const override { return QString(); }
    TOpcao OpcaoProduto() const override { return opcao; }
    bool EditandoProduto() const override { return opcao == TOpcao::Inclusao || opcao == TOpcao::Alteracao; }
    bool FornecedoresSoConsulta() const override { return false; }
    double CustoProduto() const override { return custo; }
    void DefineCustoProduto(double v) override { custo = v; }
    double LucroProduto(int n) const override { return lucro[n - 1]; }
    double PrecoProduto(int n) const override { return preco[n - 1]; }
    void DefinePrecoProduto(int n, double v) override { preco[n - 1] = v; }
    void GuardaCalculoCusto(const QDate& d, const TEntradasCusto& e) override
    {
        guardou = true;
        dataGuardada = d;
        guardado = e;
    }
    // Copies the kept inputs only after GuardaCalculoCusto has run; until then e is left untouched
    // and the call returns false.
    bool CalculoCustoGuardado(TEntradasCusto& e) const override
    {
        if (guardou)
            e = guardado;
        return guardou;
    }
};

class CalcCust : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Fixes the movement date that the calculator stamps as the calculation date, so the date
        // checks do not depend on the day the test runs.
        LoginContext().DataMovimento = QStringLiteral("10/12/2026");
        // The update below only changes rows that exist, so an empty PARAFAT first gets one row;
        // 'S' in both flags selects integrated cost and the accumulated formula.
        if (Valor(QStringLiteral("select count(*) from PARAFAT")).toInt() == 0)
            Executa(QStringLiteral("insert into PARAFAT (PRECOCUSTOINT) values ('S')"));
        Executa(QStringLiteral("update PARAFAT set PRECOCUSTOINT = 'S', CUSTOACUMULATIVO = 'S'"));
        // Gives every branch a cost of 50 for product 000001, grade 0000; a branch the calculator
        // does not write still shows 50 afterwards.
        for (const char* filial : {"01", "02", "03"})
            Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) "
                                   "values (:P1, '000001', '0000', 50)"),
                    {QString::fromLatin1(filial)});
        // The fake must be registered before any window is created, because the window reads the
        // product through it when it opens.
        DefineFCdProd(&m_form);
    }
    void TearDown() override
    {
        DefineFCdProd(nullptr);
        DefineTratadorMensagens(nullptr);
        CadastroTeste::TearDown();
    }
    void Abre(Tela& t)
    {
        // Creates a new window on each call, so it reads the fake and the cost rows as they stand
        // at that moment; a second opening sees what the first one wrote.
        t.f = new TFCalcCust;
        t.f->show();
    }
    // The eleven inputs and the conditions, typed in tab order.
    void DigitaEntradas(Tela& t, const QStringList& valores)
    {
        for (const QString& v : valores) {
            // Substitui replaces the focused field's text and Enter moves focus to the next field,
            // so the values must come in field order.
            t.Substitui(v);
            t.Enter();
        }
    }
    TFormProdutoFalso m_form;
};

// Holds the eleven inputs in entry order, with a comma as the decimal mark, then the conditions;
// the window shows 96,833 with the accumulated formula and 94,991 with the additive one.
const QStringList kNota{QStringLiteral("80"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("15"),
                        QStringLiteral("2,5"), QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("0"),
                        QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("1,5"), QStringLiteral("30/60 DIAS")};

TEST_F(CalcCust, CalculaGravaTodasAsFiliaisEAlteraPrecos)
{
    LoginContext().UsarInteg = true;
    Tela t;
    Abre(t);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PrecoNf"));
    DigitaEntradas(t, kNota);
    EXPECT_EQ(t.Campo("NovoCusto")->text(), QStringLiteral("96,833"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ChkAltPrecoVenda"));
    // Ticking the box makes OK also reprice from the margins; the click lands inside the check
    // indicator.
    QTest::mouseClick(t.f->findChild<QCheckBox*>(QStringLiteral("ChkAltPrecoVenda")), Qt::LeftButton,
                      {}, QPoint(5, 5));
    t.Clica("BtOk");

    EXPECT_DOUBLE_EQ(m_form.custo, 96.833);
    // 96.833 × 1.30 = 125.8829 is kept as 125.883; price 3 is 96.833 × 1.10 = 106.5163, kept as
    // 106.516; price 4 keeps 4 because its margin is negative.
    EXPECT_DOUBLE_EQ(m_form.preco[0], 125.883);
    EXPECT_DOUBLE_EQ(m_form.preco[1], 2);   // margin 0 keeps the price
    EXPECT_DOUBLE_EQ(m_form.preco[2], 106.516);
    EXPECT_DOUBLE_EQ(m_form.preco[3], 4);
    EXPECT_FALSE(m_form.guardou);
    EXPECT_EQ(Valor(QStringLiteral(
                  "select list(L, ';') from (select CODEMPRESA || '/' || cast(PRECOCUSTO as numeric(15, 3)) || '/' || "
                  "cast(PRECONF as numeric(15, 3)) || '/' || CONDICOES || '/' || "
                  "cast(cast(DATACUSTOCALC as date) as varchar(10)) as L from COMPPROD order by CODEMPRESA)"))
                  .toString(),
              QStringLiteral("01/96.833/80.000/30/60 DIAS/2026-12-10;02/96.833/80.000/30/60 DIAS/2026-12-10;"
                             "03/96.833/80.000/30/60 DIAS/2026-12-10"));
    // Three rows changed but there is only one integration entry, and its key names branch 03.
    EXPECT_EQ(Valor(QStringLiteral("select list(TABELA || '|' || ACAO || '|' || CHAVE) from MVINTEG")).toString(),
              QStringLiteral("COMPPROD|A|000001;03;0000;"));

    // Opened again, it shows how the cost was reached and when.
    Tela t2;
    Abre(t2);
    EXPECT_EQ(t2.Campo("PrecoNf")->text(), QStringLiteral("80,000"));
    EXPECT_EQ(t2.Campo("Condicoes")->text(), QStringLiteral("30/60 DIAS"));
    EXPECT_EQ(t2.Campo("DataCustoCalc")->text(), QStringLiteral("10/12/2026"));
    EXPECT_EQ(t2.Campo("NovoCusto")->text(), QStringLiteral("96,833"));
    t2.Clica("BtLimpar");
    EXPECT_EQ(t2.Campo("NovoCusto")->text(), QStringLiteral("0,000"));
    EXPECT_EQ(t2.Campo("Condicoes")->text(), QString());
    t2.Tecla(Qt::Key_Escape);
}

TEST_F(CalcCust, AditivoSoNaFilialSemPrecoIntegrado)
{
    // With both flags 'N', the additive formula gives 94,991 and only branch 01 is rewritten.
    Executa(QStringLiteral("update PARAFAT set PRECOCUSTOINT = 'N', CUSTOACUMULATIVO = 'N'"));
    Tela t;
    Abre(t);
    DigitaEntradas(t, kNota);
    EXPECT_EQ(t.Campo("NovoCusto")->text(), QStringLiteral("94,991"));
    t.Clica("BtOk");
    EXPECT_DOUBLE_EQ(m_form.custo, 94.991);
    EXPECT_DOUBLE_EQ(m_form.preco[0], 1);  // the box was left unticked
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || '/' || cast(PRECOCUSTO as numeric(15, 3)), ';') from "
                                   "(select * from COMPPROD order by CODEMPRESA)"))
                  .toString(),
              QStringLiteral("01/94.991;02/50.000;03/50.000"));
}

TEST_F(CalcCust, TeclasAceitasNosValores)
{
    Tela t;
    Abre(t);
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {"PrecoNf", "a", ""},
        {"PrecoNf", "-", ""},
        {"PrecoNf", "12,5", "12,5"},
        {"PrecoNf", "1-2x", "12"},
        {"DifIcms", "100", "100"},
        {"DifIcms", "101", "10"},
        {"DifIcms", "99,5", "99,5"},
    };
    // Keys are filtered as they are typed: letters and '-' are refused, and DifIcms refuses a key
    // that would take it above 100.
    for (const Caso& c : casos) {
        t.Preenche(c.campo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(t.Campo(c.campo)->text(), QString::fromLatin1(c.esperado)) << c.campo << " " << c.digitado;
    }
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD where PRECONF <> 0")).toInt(), 0);
}

TEST_F(CalcCust, ConsultaSoMostra)
{
    m_form.opcao = TOpcao::Consulta;
    Tela t;
    Abre(t);
    for (const char* nome : {"PrecoNf", "DescontoPerc", "DescontoVlr", "AliqIPI", "OutrasDespesas",
                             "OutrasDespesasPerc", "FretePerc", "FreteVlr", "IcmsFretePerc", "DifIcms", "Financeiro",
                             "Condicoes", "NovoCusto"})
        EXPECT_FALSE(t.Campo(nome)->isEnabled()) << nome;
    EXPECT_FALSE(t.f->findChild<QCheckBox*>(QStringLiteral("ChkAltPrecoVenda"))->isEnabled());
    EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
    EXPECT_FALSE(t.Bt("BtLimpar")->isEnabled());
    EXPECT_TRUE(t.Bt("BtSair")->isEnabled());
    t.Clica("BtSair");
}

TEST_F(CalcCust, ProdutoSemLinhaDeCustoGuardaNoFormulario)
{
    // Product 000002 has no cost row in any branch, so OK keeps the inputs on the fake through
    // GuardaCalculoCusto instead of writing rows.
    m_form.codigo = QStringLiteral("000002");
    m_form.opcao = TOpcao::Inclusao;
    Tela t;
    Abre(t);
    DigitaEntradas(t, kNota);
    t.Clica("BtOk");
    EXPECT_TRUE(m_form.guardou);
    EXPECT_EQ(m_form.dataGuardada, QDate(2026, 12, 10));
    EXPECT_DOUBLE_EQ(m_form.guardado.PrecoNf, 80);
    EXPECT_DOUBLE_EQ(m_form.guardado.DifIcms, 3);
    EXPECT_EQ(m_form.guardado.Condicoes, QStringLiteral("30/60 DIAS"));
    EXPECT_DOUBLE_EQ(m_form.custo, 96.833);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD where PRECONF <> 0")).toInt(), 0);

    // A new product without a code takes the kept inputs back.
    m_form.codigo = QString();
    Tela t2;
    Abre(t2);
    EXPECT_EQ(t2.Campo("PrecoNf")->text(), QStringLiteral("80,000"));
    EXPECT_EQ(t2.Campo("NovoCusto")->text(), QStringLiteral("96,833"));
    EXPECT_EQ(t2.Campo("DataCustoCalc")->text(), QString());
    t2.Tecla(Qt::Key_Escape);
}

// A product sold in grades has one cost row per grade in each branch: the
// calculation reaches every one of them, so the grades never end up with
// different costs.
TEST_F(CalcCust, TodasAsGradesDeCadaFilial)
{
    struct Caso {
        const char* nome;
        const char* integrado;
        const char* esperado;
    } casos[] = {
        {"custo integrado", "S", "01/0101/96.833;01/0102/96.833;02/0101/96.833;02/0102/96.833"},
        {"so a filial atual", "N", "01/0101/96.833;01/0102/96.833;02/0101/50.000;02/0102/50.000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only PRECOCUSTOINT varies here; CUSTOACUMULATIVO is still 'S' from SetUp, so both cases
        // compute 96.833.
        Executa(QStringLiteral("update PARAFAT set PRECOCUSTOINT = :P1"), {QString::fromLatin1(c.integrado)});
        // Drops the rows from SetUp and from the previous case.
        Executa(QStringLiteral("delete from COMPPROD"));
        for (const char* filial : {"01", "02"})
            for (const char* grade : {"0101", "0102"})
                Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) "
                                       "values (:P1, '000001', :P2, 50)"),
                        {QString::fromLatin1(filial), QString::fromLatin1(grade)});
        Tela t;
        Abre(t);
        DigitaEntradas(t, kNota);
        t.Clica("BtOk");
        EXPECT_FALSE(m_form.guardou);
        EXPECT_EQ(Valor(QStringLiteral("select list(L, ';') from (select CODEMPRESA || '/' || CODGRADE || '/' || "
                                       "cast(PRECOCUSTO as numeric(15, 3)) as L from COMPPROD "
                                       "order by CODEMPRESA, CODGRADE)"))
                      .toString(),
                  QString::fromLatin1(c.esperado));
    }
}

} // namespace
