// The cost-price calculation: both formulas, the sale prices from the margins
// and the cost rows written in one transaction.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "registers/products/custo/CalculoCusto.h"

#include <stdexcept>

namespace {

// Checks the cost arithmetic, and the code that writes and reads back cost rows. A table compares
// the unrounded cost from the additive and the accumulated formula, and the rounded cost. Separate
// checks cover sale prices from margins. The GravaCalculoCusto fixture gives product 000001 one
// row per branch plus a second grade in branch 01; TGravadorCalculoCusto then writes every branch
// or only the given one, inside a transaction that a throwing subclass forces to roll back.
// TConsultasCalcCust reads a stored calculation back, and Entradas fills the eleven numeric inputs
// in fixed order from a list.
TEntradasCusto Entradas(std::initializer_list<double> v)
{
    auto it = v.begin();
    // Returns 0 once the list runs out, so Entradas({}) gives all zeros and a short list leaves
    // the later inputs at zero.
    auto prox = [&] { return it == v.end() ? 0.0 : *it++; };
    TEntradasCusto e;
    e.PrecoNf = prox();
    e.DescontoPerc = prox();
    e.DescontoVlr = prox();
    e.AliqIPI = prox();
    e.OutrasDespesas = prox();
    e.OutrasDespesasPerc = prox();
    e.FretePerc = prox();
    e.FreteVlr = prox();
    e.IcmsFretePerc = prox();
    e.DifIcms = prox();
    e.Financeiro = prox();
    return e;
}

TEST(CalculoCusto, FormulasAditivaEAcumulada)
{
    //                 P    D   DV  IPI  OD   ODP F  FV IF  DI FIN
    struct Caso {
        const char* nome;
        TEntradasCusto e;
        // aditivo and acumulado are the unrounded results for false and true, checked to 1e-9;
        // arredondado is the accumulated cost at three decimals.
        double aditivo, acumulado, arredondado;
    } casos[] = {
        {"zeros", Entradas({}), 0, 0, 0},
        {"descontos", Entradas({100, 10, 0, 10, 0, 0, 5}), 103.5, 103.95, 103.95},
        {"icms do frete", Entradas({100, 0, 0, 10, 0, 0, 5, 2, 12}), 117.84, 118.4, 118.4},
        {"completo", Entradas({200, 5, 10, 10, 3, 2, 4, 6, 12, 5, 2}), 231.984, 236.0185344, 236.019},
        {"nota", Entradas({80, 10, 0, 15, 2.5, 0, 8, 0, 12, 3, 1.5}), 94.9912, 96.832624, 96.833},
    };
    for (const Caso& c : casos) {
        // For "descontos": 100 less 10% is 90; 90 + 9 + 4.5 = 103.5 adds each rate separately,
        // while 90 × 1.10 × 1.05 = 103.95 compounds them.
        EXPECT_NEAR(FCalculaNovoCusto(c.e, false), c.aditivo, 1e-9) << c.nome;
        EXPECT_NEAR(FCalculaNovoCusto(c.e, true), c.acumulado, 1e-9) << c.nome;
        EXPECT_DOUBLE_EQ(FNovoCusto(c.e, true), c.arredondado) << c.nome;
    }
    // The additive 94.9912 is rounded to 94.991.
    EXPECT_DOUBLE_EQ(FNovoCusto(Entradas({80, 10, 0, 15, 2.5, 0, 8, 0, 12, 3, 1.5}), false), 94.991);
}

TEST(CalculoCusto, PrecoDeVendaPelaMargem)
{
    // 96.833 × 1.30 = 125.8829 → 125.883; 10.123 × 1.30 = 13.1599 → 13.16.
    EXPECT_DOUBLE_EQ(FPrecoPorMargem(96.833, 30, 1), 125.883);
    EXPECT_DOUBLE_EQ(FPrecoPorMargem(10.123, 30, 1), 13.16);
    // A zero or negative margin returns the third argument, the current price, unchanged.
    EXPECT_DOUBLE_EQ(FPrecoPorMargem(10.123, 0, 7.5), 7.5);
    EXPECT_DOUBLE_EQ(FPrecoPorMargem(10.123, -5, 7.5), 7.5);
}

// Fails on the chosen branch, after the earlier ones were written.
class TGravadorComFalha : public TGravadorCalculoCusto
{
public:
    using TGravadorCalculoCusto::TGravadorCalculoCusto;
    QString falhaEm;

protected:
    void GravaLinha(const QString& codProd, const QString& codEmpresa, const QString& codGrade,
                    const TEntradasCusto& e, double novoCusto, const QDate& data) override
    {
        // The throw happens before the base call, so the chosen branch is never written.
        if (codEmpresa == falhaEm)
            throw std::runtime_error("falha simulada");
        TGravadorCalculoCusto::GravaLinha(codProd, codEmpresa, codGrade, e, novoCusto, data);
    }
};

class GravaCalculoCusto : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        for (const char* filial : {"01", "02", "03"})
            Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) "
                                   "values (:P1, '000001', '0000', 50)"),
                    {QString::fromLatin1(filial)});
        // Gives branch 01 a second grade, so the tests can show that every grade row of a branch
        // is written.
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) "
                               "values ('01', '000001', '0001', 50)"));
        LoginContext().UsarInteg = true;
        e = Entradas({80, 10, 0, 15, 2.5, 0, 8, 0, 12, 3, 1.5});
        // The apostrophe checks that the conditions reach the row unchanged.
        e.Condicoes = QStringLiteral("30/60 D'AGUA");
    }
    void TearDown() override
    {
        LoginContext().UsarInteg = false;
        BaseTeste::TearDown();
    }
    // Builds one string per row, ordered by branch and grade; '-' marks a null condition or date,
    // so untouched rows stand out.
    QString Linhas()
    {
        return Valor(QStringLiteral(
                         "select list(L, ';') from (select CODEMPRESA || '/' || CODGRADE || '/' || cast(PRECOCUSTO as numeric(15, 3)) || '/' || "
                         "cast(PRECONF as numeric(15, 3)) || '/' || coalesce(CONDICOES, '-') || '/' || "
                         "coalesce(cast(cast(DATACUSTOCALC as date) as varchar(10)), '-') as L "
                         "from COMPPROD order by CODEMPRESA, CODGRADE)"))
            .toString();
    }
    TEntradasCusto e;
    const QDate data{2026, 12, 10};
};

TEST_F(GravaCalculoCusto, TodasAsFiliaisNumaTransacaoComUmaLinhaDeIntegracao)
{
    TGravadorCalculoCusto gravador(ZeZidivud.get());
    ASSERT_TRUE(gravador.Grava(QStringLiteral("000001"), QStringLiteral("01"), e, 96.833, data, true));
    // Every grade row of a branch gets the calculation (grade 0001 too).
    EXPECT_EQ(Linhas(), QStringLiteral("01/0000/96.833/80.000/30/60 D'AGUA/2026-12-10;"
                                       "01/0001/96.833/80.000/30/60 D'AGUA/2026-12-10;"
                                       "02/0000/96.833/80.000/30/60 D'AGUA/2026-12-10;"
                                       "03/0000/96.833/80.000/30/60 D'AGUA/2026-12-10"));
    // Four rows were written, yet there is a single integration entry, and its key names branch
    // 03.
    EXPECT_EQ(Valor(QStringLiteral("select list(TABELA || '|' || ACAO || '|' || CHAVE) from MVINTEG")).toString(),
              QStringLiteral("COMPPROD|A|000001;03;0000;"));
}

TEST_F(GravaCalculoCusto, SoAFilialAtualSemPrecoIntegrado)
{
    LoginContext().UsarInteg = false;
    TGravadorCalculoCusto gravador(ZeZidivud.get());
    // With false, only the given branch 02 changes; integration is off, so MVINTEG stays empty.
    ASSERT_TRUE(gravador.Grava(QStringLiteral("000001"), QStringLiteral("02"), e, 96.833, data, false));
    EXPECT_EQ(Linhas(), QStringLiteral("01/0000/50.000/0.000/-/-;01/0001/50.000/0.000/-/-;"
                                       "02/0000/96.833/80.000/30/60 D'AGUA/2026-12-10;03/0000/50.000/0.000/-/-"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVINTEG")).toInt(), 0);
}

TEST_F(GravaCalculoCusto, SemLinhaNaFilialNaoGravaNada)
{
    TGravadorCalculoCusto gravador(ZeZidivud.get());
    const QString antes = Linhas();
    // A branch without rows, or a product without rows, returns false and changes nothing.
    EXPECT_FALSE(gravador.Grava(QStringLiteral("000001"), QStringLiteral("09"), e, 96.833, data, true));
    EXPECT_FALSE(gravador.Grava(QStringLiteral(" "), QStringLiteral("01"), e, 96.833, data, true));
    EXPECT_EQ(Linhas(), antes);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVINTEG")).toInt(), 0);
}

TEST_F(GravaCalculoCusto, FalhaNaSegundaFilialDesfazTudo)
{
    const QString antes = Linhas();
    TGravadorComFalha gravador(ZeZidivud.get());
    gravador.falhaEm = QStringLiteral("02");
    EXPECT_THROW(gravador.Grava(QStringLiteral("000001"), QStringLiteral("01"), e, 96.833, data, true),
                 std::exception);
    // The failure in branch 02 leaves no open transaction and restores the rows branch 01 had
    // already written.
    EXPECT_FALSE(ZeZidivud->InTransaction());
    EXPECT_EQ(Linhas(), antes);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVINTEG")).toInt(), 0);
}

TEST_F(GravaCalculoCusto, PrecoCustoIntegradoDoParametro)
{
    Executa(QStringLiteral("update PARAFAT set PRECOCUSTOINT = 'N'"));
    EXPECT_FALSE(TGravadorCalculoCusto::FPrecoCustoIntegrado(ZeZidivud.get()));
    Executa(QStringLiteral("update PARAFAT set PRECOCUSTOINT = 'S'"));
    // 'S' reads as true only when PARAFAT has a row.
    EXPECT_EQ(TGravadorCalculoCusto::FPrecoCustoIntegrado(ZeZidivud.get()),
              Valor(QStringLiteral("select count(*) from PARAFAT")).toInt() > 0);
}

} // namespace

// A calculation saved in a branch reads back whole, input by input, with its
// date; a branch or a product without cost rows has none.
TEST_F(GravaCalculoCusto, CalculoGuardadoVoltaComoFoiGravado)
{
    LoginContext().UsarInteg = false;
    // Every input is distinct and nonzero, so a column that was swapped or not read would show up.
    e = Entradas({80, 10, 1, 15, 2.5, 3, 8, 4, 12, 3, 1.5});
    ASSERT_TRUE(TGravadorCalculoCusto(ZeZidivud.get()).Grava(QStringLiteral("000001"), QStringLiteral("02"), e, 96.833,
                                                             data, false));
    const TConsultasCalcCust consultas(ZeZidivud.get());
    const auto lido = consultas.CalculoGuardado(QStringLiteral("000001"), QStringLiteral("02"));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->data, data);
    EXPECT_EQ(lido->entradas.Condicoes, e.Condicoes);
    // kColunasCusto pairs each column name with a member pointer, so every numeric input is
    // compared in one loop.
    for (const TColunaCusto& c : kColunasCusto)
        EXPECT_DOUBLE_EQ(lido->entradas.*c.valor, e.*c.valor) << c.coluna;
    const auto semCalculo = consultas.CalculoGuardado(QStringLiteral("000001"), QStringLiteral("03"));
    ASSERT_TRUE(semCalculo) << "the branch has a cost row, only without a calculation";
    EXPECT_TRUE(semCalculo->data.isNull());
    EXPECT_DOUBLE_EQ(semCalculo->entradas.PrecoNf, 0);
    EXPECT_FALSE(consultas.CalculoGuardado(QStringLiteral("000009"), QStringLiteral("02")));
}
