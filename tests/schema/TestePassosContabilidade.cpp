// Monthly account balances kept by the accounting entries' triggers.
#include "AtualizadorTeste.h"

// Fixture that gives each test two accounts of branch 01: 1.1 with NATSALDO D, and 2.1 with
// NATSALDO C.
class PassosContabilidade : public AtualizadorTeste
{
protected:
    void SetUp() override
    {
        AtualizadorTeste::SetUp();
        Dml("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, NATSALDO) values (1, '01', '1.1', 'A', 'D')");
        Dml("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, NATSALDO) values (2, '01', '2.1', 'B', 'C')");
    }
    // Posts a one-line entry; CONTAANAL is looked up from CONTAREDU so the two columns agree,
    // which is why the account number is bound twice and the date text is parsed as yyyy-MM-dd.
    void Lanca(int numero, const char* data, int conta, const char* natureza, double valor)
    {
        Dml("insert into LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, DT_LANC, NATUREZA, VALORLANC) "
            "values ('01', :P1, 1, :P2, (select CONTAANAL from CONTACT where CONTAREDU = :P3), :P4, :P5, :P6)",
            {numero, conta, conta, QDate::fromString(data, "yyyy-MM-dd"), natureza, valor});
    }
    // ANOMES is the year and month as six digits, for example 202603.
    double Saldo(const char* conta, const char* anomes)
    {
        return Valor("select SALDO from SALDOSCB where CODEMPRESA = '01' and CONTAANAL = :P1 and ANOMES = :P2",
                     {conta, anomes})
            .toDouble();
    }
};

TEST_F(PassosContabilidade, SaldosMensais)
{
    Lanca(1, "2026-03-10", 1, "D", 100);
    EXPECT_EQ(Saldo("1.1", "202603"), 100);
    // On the debit-natured 1.1 a credit subtracts: 100 − 30 = 70.
    Lanca(2, "2026-03-11", 1, "C", 30);
    EXPECT_EQ(Saldo("1.1", "202603"), 70);
    // A new month starts from the latest earlier one.
    Lanca(3, "2026-04-02", 1, "D", 5);
    // April opens at March's 70 and adds 5.
    EXPECT_EQ(Saldo("1.1", "202604"), 75);
    // The debit moved to May leaves March and April 100 lower.
    Dml("update LANCCTB set DT_LANC = '2026-05-03' where NUMEROLANC = 1");
    EXPECT_EQ(Saldo("1.1", "202603"), -30);
    EXPECT_EQ(Saldo("1.1", "202604"), -25);
    // May opens at April's −25 and gets the moved 100, giving 75.
    EXPECT_EQ(Saldo("1.1", "202605"), 75);
    // Only the history text changed: nothing moves.
    Dml("update LANCCTB set HISTORICO = 'OUTRO' where NUMEROLANC = 1");
    EXPECT_EQ(Saldo("1.1", "202605"), 75);
    // An entry of 0 deleted changes nothing; a real one is taken out.
    Lanca(4, "2026-05-04", 1, "D", 0);
    Dml("delete from LANCCTB where NUMEROLANC = 4");
    EXPECT_EQ(Saldo("1.1", "202605"), 75);
    Dml("delete from LANCCTB where NUMEROLANC = 3");
    // The deleted 5 was posted in April, yet May drops from 75 to 70, because each month carries
    // the earlier ones.
    EXPECT_EQ(Saldo("1.1", "202605"), 70);
}

TEST_F(PassosContabilidade, TrocaDeContaEDeNatureza)
{
    struct Caso {
        const char* nome;
        const char* alteracao;
        double saldoA;
        double saldoB;
    };
    // A debit on the credit-natured 2.1 counts as −100, while turning the debit into a credit
    // swings 1.1 from +100 to −100.
    const Caso casos[] = {
        {"débito levado para a conta de natureza credora", "update LANCCTB set CONTAREDU = 2, CONTAANAL = '2.1'", 0, -100},
        {"débito que vira crédito", "update LANCCTB set NATUREZA = 'C'", -100, 0},
    };
    for (const Caso& c : casos) {
        // Both tables are cleared so each case starts from no balances.
        Dml("delete from LANCCTB");
        Dml("delete from SALDOSCB");
        Lanca(1, "2026-03-10", 1, "D", 100);
        EXPECT_EQ(Saldo("1.1", "202603"), 100) << c.nome;
        Dml(c.alteracao);
        EXPECT_EQ(Saldo("1.1", "202603"), c.saldoA) << c.nome;
        EXPECT_EQ(Saldo("2.1", "202603"), c.saldoB) << c.nome;
    }
}

TEST_F(PassosContabilidade, ContabilizacaoFuturaNumeraAsPosicoes)
{
    for (const char* chave : {"A", "B"})
        Dml("insert into CONTABILIZACAOFUTURA (POSICAO, CODEMPRESA, ORIGEMLANCAMENTO, CHAVE) values (0, '01', 'NF', :P1)",
            {chave});
    // Each row inserted with POSICAO 0 gets the next position, 1 and then 2, in insert order.
    EXPECT_EQ(Conta("select POSICAO from CONTABILIZACAOFUTURA where CHAVE = 'A'"), 1);
    EXPECT_EQ(Conta("select POSICAO from CONTABILIZACAOFUTURA where CHAVE = 'B'"), 2);
    // SINALGRUPOCTB comes seeded with 4 rows.
    EXPECT_EQ(Conta("select count(*) from SINALGRUPOCTB"), 4);
}
