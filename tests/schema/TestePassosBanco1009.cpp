// Steps of the 10.05 to 10.11 database layout: running bank balances,
// blocked stock of reservations, finished goods and operators.
#include "AtualizadorTeste.h"

#include <QDate>

// Test fixture for these steps. Its helpers run one named step, write movements on a single bank
// account, and read the blocked quantity of one grade of product P00001 in branch 01.
class PassosBanco1009 : public AtualizadorTeste
{
protected:
    // Runs the step named nome through atu->PExecutaPasso. The same QString picks the step's body
    // (CorpoDoPasso) and its form (FormaDoPasso), so all three always refer to the same step.
    void Roda(const char* nome)
    {
        const QString n = QString::fromUtf8(nome);
        atu->PExecutaPasso(n, false, CorpoDoPasso(n), FormaDoPasso(n));
    }

    // One movement of the account 001/0001/123 of branch "01".
    void Movimento(const char* numord, const QDate& dia, const char* dc, double valor, double saldo, double conciliado)
    {
        // Inserts with CONCILIADO and TELACONCILIACAO both 'N', so each movement starts
        // unreconciled. saldo and conciliado are written exactly as given, and later changes to
        // them come from the database, not from the test.
        Dml("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, DATAMOV, DC, VALORMOV, CONCILIADO, "
            "TELACONCILIACAO, VLRSALDO, VLRSALDOCONCILIADO) values ('01', '001', '0001', '123', :P1, :P2, :P3, :P4, "
            "'N', 'N', :P5, :P6)",
            {numord, dia, dc, valor, saldo, conciliado});
    }
    double Saldo(const char* coluna, const char* numord)
    {
        return Valor(QStringLiteral("select %1 from MOVIBAN where NUMORD = :P1").arg(QLatin1String(coluna)), {numord})
            .toDouble();
    }
    double Bloqueado(const char* grade)
    {
        // Reads the blocked quantity of one grade. A null QUANTBLOQUEADA reads as 0, which is why
        // the fresh grade below compares equal to 0.
        return Valor("select QUANTBLOQUEADA from COMPPROD where CODEMPRESA = '01' and CODPROD = 'P00001' "
                     "and CODGRADE = :P1",
                     {grade})
            .toDouble();
    }

    // The text the database raises when a reconciled movement is changed or deleted outside the
    // reconciliation screen. The tests look for it with contains, so other text may surround it in
    // the message.
    const QString Mensagem = QStringLiteral("Não é possível alterar/excluir uma movimentação bancária já conciliada!");
};

// Four movements on one day and the next, each with a reconciled balance of 1000. The running
// balances are consistent with their values: 500, then 500 - 100 = 400, then 400 + 50 = 450, then
// 450 + 10 = 460.
TEST_F(PassosBanco1009, ConciliacaoAjustaSaldosConciliadosDaContaEmDiante)
{
    const QDate dia(2024, 3, 10);
    Movimento("1", dia, "C", 500, 500, 1000);
    Movimento("2", dia, "D", 100, 400, 1000);
    Movimento("3", dia, "C", 50, 450, 1000);
    Movimento("4", dia.addDays(1), "C", 10, 460, 1000);

    // Reconciling the debit of 100 takes it off the reconciled balance of this movement and of
    // those after it: 1000 - 100 = 900 for NUMORD 2, 3 and 4. NUMORD 1 comes before it and keeps
    // 1000.
    Dml("update MOVIBAN set CONCILIADO = 'S' where NUMORD = '2'");
    EXPECT_DOUBLE_EQ(Saldo("VLRSALDOCONCILIADO", "1"), 1000);
    EXPECT_DOUBLE_EQ(Saldo("VLRSALDOCONCILIADO", "2"), 900);
    EXPECT_DOUBLE_EQ(Saldo("VLRSALDOCONCILIADO", "3"), 900);
    EXPECT_DOUBLE_EQ(Saldo("VLRSALDOCONCILIADO", "4"), 900);

    // Outside the reconciliation screen a reconciled movement stays as it is.
    const char* recusadas[] = {
        "update MOVIBAN set CONCILIADO = 'N', TELACONCILIACAO = 'N' where NUMORD = '2'",
        "update MOVIBAN set VALORMOV = 120 where NUMORD = '2'",
        "update MOVIBAN set DC = 'C' where NUMORD = '2'",
        "update MOVIBAN set DATAMOV = DATAMOV + 1 where NUMORD = '2'",
        "delete from MOVIBAN where NUMORD = '2'",
    };
    // Each statement must throw. If Dml returns, ADD_FAILURE names the statement that got through,
    // and the loop goes on so every statement is still checked.
    for (const char* sql : recusadas) {
        try {
            Dml(QString::fromLatin1(sql));
            ADD_FAILURE() << "aceitou: " << sql;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(Mensagem)) << sql << ": " << e.Message().toStdString();
        }
    }
    // After all the refusals, the movement's value is still its original 100.
    EXPECT_DOUBLE_EQ(Valor("select VALORMOV from MOVIBAN where NUMORD = '2'").toDouble(), 100);

    // The reconciliation screen takes it back.
    Dml("update MOVIBAN set CONCILIADO = 'N', TELACONCILIACAO = 'S' where NUMORD = '2'");
    for (const char* n : {"2", "3", "4"})
        EXPECT_DOUBLE_EQ(Saldo("VLRSALDOCONCILIADO", n), 1000) << n;
}

// Deleting the credit of 50 takes it off the balances of the later movements only: 520 - 50 = 470
// and 530 - 50 = 480. NUMORD 1, which comes before it, keeps 500.
TEST_F(PassosBanco1009, ExclusaoAjustaSaldosDosMovimentosSeguintes)
{
    const QDate dia(2024, 3, 10);
    Movimento("1", dia, "C", 500, 500, 0);
    Movimento("2", dia, "C", 50, 550, 0);
    Movimento("3", dia.addDays(2), "D", 30, 520, 0);
    Movimento("4", dia.addDays(3), "C", 10, 530, 0);

    Dml("delete from MOVIBAN where NUMORD = '2'");
    EXPECT_DOUBLE_EQ(Saldo("VLRSALDO", "1"), 500);
    EXPECT_DOUBLE_EQ(Saldo("VLRSALDO", "3"), 470);
    EXPECT_DOUBLE_EQ(Saldo("VLRSALDO", "4"), 480);
    // The last movement of the account changes nothing else.
    Dml("delete from MOVIBAN where NUMORD = '4'");
    EXPECT_DOUBLE_EQ(Saldo("VLRSALDO", "3"), 470);
}

// Two grades of the same product are created so the test can show that only the reserved item's
// grade, 0040, gets a block while 0042 stays at 0.
TEST_F(PassosBanco1009, ReservaBloqueiaAGradeDoItemUmaVezSo)
{
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('P00001', 'CAMISA', 'V')");
    for (const char* g : {"0040", "0042"})
        Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE) values ('01', 'P00001', :P1)", {g});
    EXPECT_DOUBLE_EQ(Bloqueado("0040"), 0);
    // The reservation header is inserted before any item, since every item below names R0000001.
    Dml("insert into RESERVASC (CODEMPRESA, CODRESERVA) values ('01', 'R0000001')");

    struct Passo {
        const char* sql;
        double bloqueado;
    };
    // Each step pairs a statement with the blocked quantity expected on grade 0040 afterwards. The
    // updates have no where clause and so hit the single item. Trace: 5, then 3, then 0 once it is
    // written off. While written off, changes block nothing, and un-writing it off blocks its
    // current quantity of 4. Deleting a written-off item leaves 0, not a negative quantity.
    const Passo passos[] = {
        {"insert into RESERVASI (CODEMPRESA, CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, BAIXADO) "
         "values ('01', 'R0000001', 'P00001', '0040', 5, 'N')",
         5},
        {"update RESERVASI set QUANTIDADE = 3", 3},
        {"update RESERVASI set BAIXADO = 'S'", 0},
        // A written-off item releases nothing more.
        {"update RESERVASI set PRECO = 10", 0},
        {"update RESERVASI set QUANTIDADE = 4", 0},
        // A cancelled sale gives the reservation back.
        {"update RESERVASI set BAIXADO = 'N'", 4},
        {"update RESERVASI set BAIXADO = 'S'", 0},
        {"delete from RESERVASI", 0},
        {"insert into RESERVASI (CODEMPRESA, CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, BAIXADO) "
         "values ('01', 'R0000001', 'P00001', '0040', 2, 'N')",
         2},
        {"delete from RESERVASI", 0},
    };
    for (const Passo& p : passos) {
        Dml(QString::fromLatin1(p.sql));
        EXPECT_DOUBLE_EQ(Bloqueado("0040"), p.bloqueado) << p.sql;
        // Checked after every step to show the block never spills onto the other grade.
        EXPECT_DOUBLE_EQ(Bloqueado("0042"), 0) << p.sql;
    }
}

// gen_id with an increment of 0 reads the generator without moving it. Step 10.09a raises
// G_LIQPAGARCHPRE to the largest ORDEMLIQPAGAR, 1500, but only when the generator is below that
// value.
TEST_F(PassosBanco1009, GeradorDeLiquidacaoSobeAteAMaiorOrdem)
{
    // A movement of a batch settlement numbered 1500.
    Dml("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, ORDEMLIQPAGAR) "
        "values ('01', 'DP', '1', '0001', '1', '1', 1500)");
    const qint64 antes = Valor("select gen_id(G_LIQPAGARCHPRE, 0) from RDB$DATABASE").toLongLong();
    ASSERT_LT(antes, 1500);
    Roda("ATUALIZANDO BANCO 10.09a");
    EXPECT_EQ(Valor("select gen_id(G_LIQPAGARCHPRE, 0) from RDB$DATABASE").toLongLong(), 1500);
    // Advances the generator by 300, from 1500 to 1800, and discards the result. The second run
    // then has to leave 1800 alone, since it is already above 1500.
    Valor("select gen_id(G_LIQPAGARCHPRE, 300) from RDB$DATABASE");
    Roda("ATUALIZANDO BANCO 10.09a");
    EXPECT_EQ(Valor("select gen_id(G_LIQPAGARCHPRE, 0) from RDB$DATABASE").toLongLong(), 1800);
    EXPECT_TRUE(Erros().isEmpty());
    // The bill numbers come from their own procedure.
    const int primeira = Valor("execute procedure PGERA_FATURA").toInt();
    EXPECT_EQ(Valor("execute procedure PGERA_FATURA").toInt(), primeira + 1);
}

// D1 gives no trace quantity and takes both 12 and 4 from the technical sheet of 000001/0001. D2
// gives 7 and keeps it, yet still receives the sheet's unit count of 4. D3 names product 000002,
// which has no sheet.
TEST_F(PassosBanco1009, AcabadoSemTracoLevaOsDaFichaTecnica)
{
    Dml("insert into FICHATECC (CODPROD, CODGRADE, QTDETRACO, NUMUNIDADETRACO) values ('000001', '0001', 12, 4)");
    Dml("insert into ENTRADAACABADOS (DOCUMENTO, DATAMOV, CODPROD, FORMULA, CODGRADE) "
        "values ('D1', '2024-03-10', '000001', 'F1', '0001')");
    Dml("insert into ENTRADAACABADOS (DOCUMENTO, DATAMOV, CODPROD, FORMULA, CODGRADE, QTDETRACO) "
        "values ('D2', '2024-03-10', '000001', 'F1', '0001', 7)");
    Dml("insert into ENTRADAACABADOS (DOCUMENTO, DATAMOV, CODPROD, FORMULA, CODGRADE) "
        "values ('D3', '2024-03-10', '000002', 'F1', '0001')");
    EXPECT_DOUBLE_EQ(Valor("select QTDETRACO from ENTRADAACABADOS where DOCUMENTO = 'D1'").toDouble(), 12);
    EXPECT_DOUBLE_EQ(Valor("select NUMUNIDADETRACO from ENTRADAACABADOS where DOCUMENTO = 'D1'").toDouble(), 4);
    EXPECT_DOUBLE_EQ(Valor("select QTDETRACO from ENTRADAACABADOS where DOCUMENTO = 'D2'").toDouble(), 7);
    EXPECT_DOUBLE_EQ(Valor("select NUMUNIDADETRACO from ENTRADAACABADOS where DOCUMENTO = 'D2'").toDouble(), 4);
    // Without a technical sheet the values stay as given.
    EXPECT_DOUBLE_EQ(Valor("select coalesce(QTDETRACO, 0) from ENTRADAACABADOS where DOCUMENTO = 'D3'").toDouble(), 0);
}

// ATIVO is filled with 'S' when the insert leaves it out. The second insert repeats USUARIO
// 'ADMIN' and must be refused. The third is refused too; EXPECT_ANY_THROW accepts any exception,
// so the test does not show which rule refused it.
TEST_F(PassosBanco1009, OperadorUmPorUsuarioCadastrado)
{
    Dml("insert into OPERADOR (CODOPERADOR, USUARIO, NOME) values (1, 'ADMIN', 'ADMINISTRADOR')");
    EXPECT_EQ(Valor("select ATIVO from OPERADOR where CODOPERADOR = 1").toString(), "S");
    EXPECT_ANY_THROW(Dml("insert into OPERADOR (CODOPERADOR, USUARIO, NOME) values (2, 'ADMIN', 'OUTRO')"));
    EXPECT_ANY_THROW(Dml("insert into OPERADOR (CODOPERADOR, USUARIO, NOME) values (3, 'NINGUEM', 'SEM USUARIO')"));
}

// Reruns three steps on a database that already has them. Nothing may be logged as an error or
// recorded as a message, and SENHAPARATROCA must keep the value read before the runs.
TEST_F(PassosBanco1009, SegundaExecucaoNaoRegistraErroNemMudaSenhas)
{
    const QString senha = Valor("select SENHAPARATROCA from PARACAD").toString();
    for (const char* p : {"ATUALIZANDO BANCO 10.05d", "ATUALIZANDO BANCO 10.09a", "ATUALIZANDO BANCO 10.11"})
        Roda(p);
    EXPECT_TRUE(Erros().isEmpty());
    EXPECT_TRUE(mensagens.registros.isEmpty());
    EXPECT_EQ(Valor("select SENHAPARATROCA from PARACAD").toString(), senha);
    // Exactly one SCRIPTS row per step, so a rerun does not add a second mark for the same step.
    for (const char* s : {"ATUALIZANDO BANCO 10.05d", "ATUALIZANDO BANCO 10.09a", "ATUALIZANDO BANCO 10.11"})
        EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :P1", {s}), 1) << s;
}
