// The materials stock ledger: movements written through PGRAVA_MVGERALMAT
// and the balances the database keeps by itself.
#include "AtualizadorTeste.h"

#include <cmath>

namespace {

struct Movimento {
    const char* grade;
    const char* data;
    const char* tipo;
    const char* documento;
    double quantidade;
    double custo;
    const char* operacao = "I";
};

struct Saldo {
    double estoque;
    double medio;
    double custo;
};

} // namespace

class RazaoMateriais : public AtualizadorTeste
{
protected:
    // Fixes company '01', supplier '000001', the 'F' and 'M' arguments, and parses the date as
    // yyyy-MM-dd; the movement's cost is bound twice, to :P7 and :P8, so the two cost arguments
    // are always equal in these tests.
    void Grava(const Movimento& m, const char* material = "M00001")
    {
        Dml("execute procedure PGRAVA_MVGERALMAT('01', :P1, :P2, :P3, 'F', '000001', :P4, :P5, :P6, :P7, :P8, 'M', :P9)",
            {material, m.grade, QDate::fromString(m.data, "yyyy-MM-dd"), m.tipo, m.documento, m.quantidade, m.custo,
             m.custo, m.operacao});
    }
    // Returns {-1, -1, -1} when the material has no COMPMATERIAL row, so a missing row cannot pass
    // as a zero balance in the checks.
    Saldo Compmaterial(const char* material = "M00001")
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText("select ESTOQUE, PRECOMEDIO, PRECOCUSTO from COMPMATERIAL where CODEMPRESA = '01' and CODMAT = :M");
        q.Params().Items(0).SetValue(material);
        q.Open();
        if (q.IsEmpty())
            return {-1, -1, -1};
        return {q.FieldByName("ESTOQUE").AsFloat(), q.FieldByName("PRECOMEDIO").AsFloat(), q.FieldByName("PRECOCUSTO").AsFloat()};
    }
    // The column name is spliced into the SQL text with arg(), so only fixed column names should
    // be passed; the document and grade go in as bound parameters.
    double Campo(const char* campo, const char* documento, const char* grade = "001")
    {
        return Valor(QStringLiteral("select %1 from MVGERALMAT where DOCUMENTO = :P1 and CODGRADE = :P2").arg(campo),
                     {documento, grade})
            .toDouble();
    }
};

TEST_F(RazaoMateriais, SaldosPorCenario)
{
    // Each scenario is a list of movements written in order and the balance the database must hold
    // after the last one.
    struct Cenario {
        const char* nome;
        bool atualizaCusto; // PARAMAT.ATUALIZARPC = "S"
        std::vector<Movimento> movimentos;
        Saldo esperado;
    };
    // Worked averages: two entries 10 at 5 and 10 at 8 give (50 + 80) / 20 = 6.5; with several
    // grades each grade keeps its own value, so after the exit of 1 on grade 002 (5 at 8) the
    // material holds 50 + 4 * 8 + 10 = 92 over 19 units; an exit of 4 then an entry of 10 at 9
    // leaves 6 at the entry's price 9.
    const Cenario cenarios[] = {
        {"primeira entrada", false, {{"001", "2026-03-01", "01", "NF1", 10, 5}}, {10, 5, 0}},
        {"primeira entrada grava o custo", true, {{"001", "2026-03-01", "01", "NF1", 10, 5}}, {10, 5, 5}},
        {"segunda entrada pondera", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"001", "2026-03-02", "01", "NF2", 10, 8}}, {20, 6.5, 0}},
        {"saída mantém o médio", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"001", "2026-03-02", "01", "NF2", 10, 8},
          {"001", "2026-03-03", "55", "REQ1", 4, 0}},
         {16, 6.5, 0}},
        {"entrada que zera o estoque", false,
         {{"001", "2026-03-01", "55", "REQ1", 4, 0}, {"001", "2026-03-02", "01", "NF1", 4, 9}}, {0, 0, 0}},
        {"entrada sobre estoque negativo", false,
         {{"001", "2026-03-01", "55", "REQ1", 4, 0}, {"001", "2026-03-02", "01", "NF1", 10, 9}}, {6, 9, 0}},
        {"apagar o último devolve o saldo anterior", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"001", "2026-03-02", "01", "NF2", 10, 8},
          {"001", "2026-03-02", "01", "NF2", 10, 8, "E"}},
         {10, 5, 0}},
        {"apagar o único zera", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"001", "2026-03-01", "01", "NF1", 10, 5, "E"}}, {0, 0, 0}},
        {"exclusão parcial baixa a quantidade", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"001", "2026-03-01", "01", "NF1", 4, 5, "E"}}, {6, 5, 0}},
        {"I na mesma chave soma, A substitui", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"001", "2026-03-01", "01", "NF1", 5, 5},
          {"001", "2026-03-02", "55", "REQ1", 1, 0}, {"001", "2026-03-02", "55", "REQ1", 3, 0, "A"}},
         {12, 5, 0}},
        {"grades somam no material", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"002", "2026-03-01", "01", "NF2", 5, 8}}, {15, 6, 0}},
        {"três grades, saída na do meio", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"002", "2026-03-01", "01", "NF2", 5, 8},
          {"00~", "2026-03-01", "01", "NF3", 5, 2}, {"002", "2026-03-02", "55", "REQ1", 1, 0}},
         {19, 92.0 / 19, 0}},
        {"saída na última de três grades", false,
         {{"001", "2026-03-01", "01", "NF1", 10, 5}, {"002", "2026-03-01", "01", "NF2", 5, 8},
          {"00~", "2026-03-01", "01", "NF3", 5, 2}, {"00~", "2026-03-02", "55", "REQ1", 1, 0}},
         {19, (50.0 + 40 + 8) / 19, 0}},
    };
    // Every scenario starts from empty tables; PARAMAT is cleared too, or the cost-update flag of
    // one scenario would carry into the next.
    for (const Cenario& c : cenarios) {
        Dml("delete from MVGERALMAT");
        Dml("delete from COMPMATERIAL");
        Dml("delete from PARAMAT");
        // Only the scenario that inserts 'S' gets a cost price other than 0; every other one
        // expects custo 0.
        if (c.atualizaCusto)
            Dml("insert into PARAMAT (ATUALIZARPC) values ('S')");
        for (const Movimento& m : c.movimentos)
            Grava(m);
        const Saldo s = Compmaterial();
        // Appending the scenario name makes a failure say which case broke, since all cases share
        // one test.
        EXPECT_NEAR(s.estoque, c.esperado.estoque, 1e-9) << c.nome;
        EXPECT_NEAR(s.medio, c.esperado.medio, 1e-9) << c.nome;
        EXPECT_NEAR(s.custo, c.esperado.custo, 1e-9) << c.nome;
    }
}

// Traces one material through the rows' own opening fields: after NF1 (10 at 5) and REQ1 (4), REQ2
// starts from 6; the back-dated NF2 (10 at 8) then makes REQ1 start from 20 and REQ2 from 16, with
// an average before REQ2 of (50 + 80) / 20 = 6.5.
TEST_F(RazaoMateriais, LinhasDoRazao)
{
    Grava({"001", "2026-03-01", "01", "NF1", 10, 5});
    EXPECT_EQ(Campo("ESTOQANT", "NF1"), 0);
    EXPECT_EQ(Campo("PRECOMEDIO", "NF1"), 5);
    Grava({"001", "2026-03-05", "55", "REQ1", 4, 0});
    Grava({"001", "2026-03-06", "55", "REQ2", 1, 0});
    Grava({"002", "2026-03-06", "01", "NFG", 3, 7}); // another grade
    EXPECT_EQ(Campo("ESTOQANT", "REQ2"), 6);
    EXPECT_EQ(Campo("PRECOCUSTO", "REQ2"), 5); // exits carry the running cost
    // A back-dated entry rewrites every later row of that material and grade only.
    Grava({"001", "2026-03-02", "01", "NF2", 10, 8});
    EXPECT_EQ(Campo("ESTOQANT", "REQ1"), 20);
    EXPECT_EQ(Campo("ESTOQANT", "REQ2"), 16);
    EXPECT_DOUBLE_EQ(Campo("PRECMEDANT", "REQ2"), 6.5);
    // NFG is on grade 002, so the back-dated entry on grade 001 leaves its opening stock at 0.
    EXPECT_EQ(Campo("ESTOQANT", "NFG", "002"), 0);
    // The shift of a rewritten row is kept.
    EXPECT_EQ(Valor("select TURNO from MVGERALMAT where DOCUMENTO = 'REQ2'").toString(), "M");
    // Deleting the latest movement gives back the position before it.
    Grava({"001", "2026-03-06", "55", "REQ2", 1, 0, "E"});
    Grava({"002", "2026-03-06", "01", "NFG", 3, 7, "E"});
    // 10 + 10 - 4 = 16 units at 6.5 once REQ2 and the grade 002 entry are gone.
    EXPECT_NEAR(Compmaterial().estoque, 16, 1e-9);
    EXPECT_NEAR(Compmaterial().medio, 6.5, 1e-9);
}

// The expected stock of 10 is 10 + 3 - 2 - 1, so here the '50' movement adds its 3 units.
TEST_F(RazaoMateriais, Tipo50EntraNosDoisSentidos)
{
    Grava({"001", "2026-03-01", "01", "NF1", 10, 5});
    Grava({"001", "2026-03-02", "50", "DEV1", 3, 0});
    Grava({"001", "2026-03-03", "55", "REQ1", 2, 0});
    // A movement inserted right after the "50" starts from the stock the walk gives.
    Grava({"001", "2026-03-02", "55", "REQ0", 1, 0});
    const double depoisInsercao = Compmaterial().estoque;
    const double antREQ1 = Campo("ESTOQANT", "REQ1");
    // Reprocessing the material and grade from scratch, with the other arguments null, must give
    // the same stock and the same opening stock on REQ1 as the writes made one by one.
    Dml("execute procedure PREPROCESSA_MVGERALMAT('01', 'M00001', '001', null, null, null, null, null, null, 'R')");
    EXPECT_NEAR(Compmaterial().estoque, depoisInsercao, 1e-9);
    EXPECT_NEAR(Campo("ESTOQANT", "REQ1"), antREQ1, 1e-9);
    EXPECT_NEAR(depoisInsercao, 10, 1e-9);
}

TEST_F(RazaoMateriais, TurnoMarcadoPeloEscritorVoltaSemRecalculo)
{
    Grava({"001", "2026-03-01", "01", "NF1", 10, 5});
    Grava({"001", "2026-03-02", "55", "REQ1", 4, 0});
    // Setting TURNO to '%' in the same update changes the quantity but comes back as 'M' and
    // leaves the balance at 10 - 4 = 6.
    Dml("update MVGERALMAT set TURNO = '%', QUANTIDADE = 9 where DOCUMENTO = 'REQ1'");
    EXPECT_EQ(Valor("select TURNO from MVGERALMAT where DOCUMENTO = 'REQ1'").toString(), "M");
    EXPECT_EQ(Campo("QUANTIDADE", "REQ1"), 9);
    EXPECT_NEAR(Compmaterial().estoque, 6, 1e-9); // no recomputation
    // A plain change recomputes.
    Dml("update MVGERALMAT set QUANTIDADE = 3 where DOCUMENTO = 'REQ1'");
    // Without the '%' mark the new quantity is applied: 10 - 3 = 7.
    EXPECT_NEAR(Compmaterial().estoque, 7, 1e-9);
}

TEST_F(RazaoMateriais, ExclusaoInexistenteFalhaComAMensagem)
{
    try {
        Grava({"001", "2026-03-01", "01", "NAOEXISTE", 1, 1, "E"});
        // Reached only when the delete raises no exception.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("Exceção MvGeralMat01: Não encontrou a movimentação na MvGeralMat !"))
            << e.Message().toStdString();
    }
}

TEST_F(RazaoMateriais, BaixasDeLoteNaOrdemDeEntrada)
{
    // Two rows of batch L1 with room 10 each; the older entry is used first.
    Dml("insert into LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, DT_ENTRADA, QUANTIDADE) "
        "values ('01', '01', 'F00001', 'NF-B', 'M00001', 'L1', '2026-03-01', 10)");
    Dml("insert into LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, DT_ENTRADA, QUANTIDADE) "
        "values ('01', '01', 'F00001', 'NF-A', 'M00001', 'L1', '2026-03-02', 10)");
    const QString baixada = "select QTDEBAIXADA from LOTESMAT where DOCUMENTO = :P1";
    // Each call inserts a write-off row; the database spreads its quantity over the LOTESMAT rows
    // of batch L1 and keeps their QTDEBAIXADA.
    auto baixa = [&](const char* doc, double q) {
        Dml("insert into LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) "
            "values ('01', '55', :P1, 'M00001', 'L1', :P2)", {doc, q});
    };
    // 15 fills NF-B (older, room 10) and takes the remaining 5 from NF-A.
    baixa("REQ1", 15);
    EXPECT_EQ(Valor(baixada, {"NF-B"}).toDouble(), 10);
    EXPECT_EQ(Valor(baixada, {"NF-A"}).toDouble(), 5);
    baixa("REQ2", 2);
    // Raising a write-off from 2 to 4 takes 2 more in all, not 2 on each row.
    Dml("update LOTEMOVBAIXAMAT set QUANTIDADE = 4 where DOCUMENTO = 'REQ2'");
    // 10 + 5 from REQ1 plus 4 from REQ2 is 19.
    EXPECT_EQ(Valor(baixada, {"NF-B"}).toDouble() + Valor(baixada, {"NF-A"}).toDouble(), 19);
    // Removing the first write-off gives back from the newest entry first.
    Dml("delete from LOTEMOVBAIXAMAT where DOCUMENTO = 'REQ1'");
    // NF-A held 9 (5 + 4), so undoing 15 clears it and takes the last 6 from NF-B: 10 - 6 = 4.
    EXPECT_EQ(Valor(baixada, {"NF-B"}).toDouble(), 4);
    EXPECT_EQ(Valor(baixada, {"NF-A"}).toDouble(), 0);
}
