// Steps of the second sales module, as a new database has them: the order
// items' key, the reservation triggers, order status and totals, resale
// prices.
#include "AtualizadorTeste.h"

// The SetUp builds one order header and stock rows, and the helpers insert items and read the
// blocked and reserved quantities back. Every test below works on that single order.
class PassosVendas : public AtualizadorTeste
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because every Dml below needs the database it prepares.
        AtualizadorTeste::SetUp();
        // A product kept in grades, two kit components and a service.
        Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('P00001', 'CAMISA', 'V')");
        Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('C00001', 'TECIDO', 'V')");
        Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('C00002', 'LINHA', 'V')");
        Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('K00001', 'CONJUNTO', 'V')");
        // P00001 gets two grade rows, so the tests can show that a reservation blocks only the
        // item's own grade.
        for (const char* g : {"0040", "0042"})
            Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) values ('01', 'P00001', :P1, 0)",
                {g});
        // The kit components are kept under grade '0000', the grade that the kit checks read.
        for (const char* p : {"C00001", "C00002"})
            Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) values ('01', :P1, '0000', 0)",
                {p});
        // This is the only PEDIDOC row. Item and Kit insert under the same key, and queries such
        // as "select STATUSPEDIDO from PEDIDOC" rely on there being exactly one row.
        Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '51', '00000001', '00000009')");
    }

    // Item writes sequencia into both ITEM and SEQUENCIA, always at unit price 10. A null status
    // or a null formula is bound as a null QVariant, so the column is stored as null.
    void Item(const char* prod, const char* grade, double quantidade, const QVariant& status, int sequencia = 1,
              const char* formula = nullptr)
    {
        Dml("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, QUANTIDADE, "
            "PRECOUNIT, STATUS, SEQUENCIA, FORMULA) values ('01', '51', '00000001', '00000009', :P1, :P2, :P3, :P4, 10, "
            ":P5, :P6, :P7)",
            {sequencia, prod, grade, quantidade, status, sequencia, formula ? QVariant(formula) : QVariant()});
    }
    // Per kit unit this is 2 of C00001 and 0.5 of C00002, so 4 kits reserve 8 and 2.
    void Kit()
    {
        Dml("insert into PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE) "
            "values ('01', '51', '00000001', 'K00001', 'C00001', 2)");
        Dml("insert into PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE) "
            "values ('01', '51', '00000001', 'K00001', 'C00002', 0.5)");
    }
    // Bloqueada reads branch '01' only. With no matching row, the null QVariant converts to 0.
    double Bloqueada(const char* prod, const char* grade)
    {
        return Valor("select QUANTBLOQUEADA from COMPPROD where CODEMPRESA = '01' and CODPROD = :P1 and CODGRADE = :P2",
                     {prod, grade})
            .toDouble();
    }
    // Reservado sums over every RESERVAPROD row of the product; coalesce turns "no rows" into 0.
    double Reservado(const char* prod)
    {
        return Valor("select coalesce(sum(QUANTIDADE), 0) from RESERVAPROD where PRODRESERVADO = :P1", {prod}).toDouble();
    }
};

TEST_F(PassosVendas, BaseNovaTemAFormaFinalDosGatilhos)
{
    EXPECT_EQ(Conta("select count(*) from PARAVEN2"), 1);
    // Recorded once done, apart from 08.04, which runs at every update run.
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'CRIANDO TABELAS VENDAS 2' or "
                    "SCRIPT starting with 'ATUALIZANDO VENDAS II '"),
              10);
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO VENDAS II 08.04'"), 0);
    EXPECT_EQ(Conta("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'PDC_ATUA_STATUS_PDI'"), 0);
    // Each trigger must exist and be active; a null inactive flag counts as active.
    for (const char* t : {"PEDIDOC_AU0", "INSERIR_RESERVA_PRODUTO", "APAGAR_RESERVA_PRODUTO", "ATUALIZA_RESERVA_PRODUTO",
                          "INSERE_RESERVA_PRODUTO", "PEDIDOI_AI0", "PEDIDOI_AU0", "PEDIDOI_AU1", "PEDIDOI_AD1",
                          "PEDIDOI_RASTREASERIE", "ATUALIZAPRECOREV_AUO", "PARAVEN2_BU0", "FORMULAC_BI0", "LAUDO_AI0"})
        EXPECT_EQ(Conta("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = :P1 "
                        "and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0",
                        {t}),
                  1)
            << t;
    // The kit form that matches the item's own sequence.
    EXPECT_TRUE(Valor("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'ATUALIZA_RESERVA_PRODUTO'")
                    .toString()
                    .contains("PEDIDOIKIT"));
    QStringList chave;
    TQueryBdeDbExpress q(ZeZidivud.get());
    // The key's fields are read in field-position order, so the comparison below checks their
    // order as well as which fields they are.
    q.SQL().SetText("select trim(s.RDB$FIELD_NAME) CAMPO from RDB$RELATION_CONSTRAINTS c join RDB$INDEX_SEGMENTS s "
                    "on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME where c.RDB$CONSTRAINT_NAME = 'PK_PEDIDOI' "
                    "order by s.RDB$FIELD_POSITION");
    q.Open();
    for (; !q.Eof(); q.Next())
        chave << q.FieldByName("CAMPO").AsString();
    // With SEQUENCIA in the key, two items of the same product and grade can coexist, as
    // StatusDoPedidoSegueOsItens inserts them.
    EXPECT_EQ(chave.join(','), "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE,CODPROD,CODGRADE,SEQUENCIA");
    EXPECT_EQ(Conta("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME in "
                    "('FK_PEDIDOI', 'FK_COMPPEDIDOC', 'FK_REPROVP', 'FK_PEDSUSI')"),
              4);
}

TEST_F(PassosVendas, ItemSemFormulaReservaASuaGrade)
{
    // With status '02', 5 units are reserved and blocked on grade 0040 only.
    Item("P00001", "0040", 5, "02");
    EXPECT_EQ(Conta("select count(*) from RESERVAPROD where PRODRESERVADO = 'P00001' and CODGRADE = '0040' "
                    "and QUANTIDADE = 5"),
              1);
    EXPECT_DOUBLE_EQ(Bloqueada("P00001", "0040"), 5);
    EXPECT_DOUBLE_EQ(Bloqueada("P00001", "0042"), 0);

    struct Passo {
        const char* sql;
        double bloqueada;
        int linhas;
    };
    // Each step gives a statement, the blocked quantity expected on grade 0040 afterwards, and the
    // number of RESERVAPROD rows expected. The steps run in order on the same item: 3 after the
    // quantity change, 0 after '08', 3 again after '07', 0 after '99'. The final delete must not
    // give back a reservation that already ended.
    const Passo passos[] = {
        {"update PEDIDOI set QUANTIDADE = 3", 3, 1},
        {"update PEDIDOI set STATUS = '08'", 0, 0},
        {"update PEDIDOI set STATUS = '07'", 3, 1},
        {"update PEDIDOI set STATUS = '99'", 0, 0},
        // An item whose reservation ended gives nothing back again.
        {"delete from PEDIDOI", 0, 0},
    };
    for (const Passo& p : passos) {
        Dml(p.sql);
        EXPECT_DOUBLE_EQ(Bloqueada("P00001", "0040"), p.bloqueada) << p.sql;
        EXPECT_EQ(Conta("select count(*) from RESERVAPROD"), p.linhas) << p.sql;
        // Grade 0042 must stay at 0 through every step.
        EXPECT_DOUBLE_EQ(Bloqueada("P00001", "0042"), 0) << p.sql;
    }
}

TEST_F(PassosVendas, KitReservaOsComponentes)
{
    Kit();
    // The item carries formula K00001 with quantity 4: that is 4 × 2 = 8 of C00001 and 4 × 0.5 = 2
    // of C00002.
    Item("K00001", "0000", 4, "02", 1, "K00001");
    EXPECT_DOUBLE_EQ(Reservado("C00001"), 8);
    EXPECT_DOUBLE_EQ(Reservado("C00002"), 2);

    struct Passo {
        const char* sql;
        double tecido;
        double linha;
    };
    // Quantity 6 makes 12 and 3. Status '05' keeps them. Moving back to '02' must give 12 and 3,
    // not 24 and 6. Status '08' releases everything and '07' reserves again.
    const Passo passos[] = {
        {"update PEDIDOI set QUANTIDADE = 6", 12, 3},
        {"update PEDIDOI set STATUS = '05'", 12, 3},
        // Moved back: made again from the current quantity, counted once.
        {"update PEDIDOI set STATUS = '02'", 12, 3},
        {"update PEDIDOI set STATUS = '08'", 0, 0},
        {"update PEDIDOI set STATUS = '07'", 12, 3},
        {"update PEDIDOI set STATUS = '08'", 0, 0},
        {"delete from PEDIDOI", 0, 0},
    };
    for (const Passo& p : passos) {
        Dml(p.sql);
        EXPECT_DOUBLE_EQ(Reservado("C00001"), p.tecido) << p.sql;
        EXPECT_DOUBLE_EQ(Reservado("C00002"), p.linha) << p.sql;
        // At every step, the component's blocked quantity must equal its reserved quantity.
        EXPECT_DOUBLE_EQ(Bloqueada("C00001", "0000"), p.tecido) << p.sql;
        EXPECT_DOUBLE_EQ(Bloqueada("C00002", "0000"), p.linha) << p.sql;
    }
    // The kit's last item took the order's kit rows with it.
    EXPECT_EQ(Conta("select count(*) from PEDIDOIKIT"), 0);
}

TEST_F(PassosVendas, VendaSemStatusNaoMexeNoBloqueio)
{
    // The point of sale writes items without a status and rewrites them when
    // the sale is altered.
    Dml("update COMPPROD set QUANTBLOQUEADA = 7 where CODPROD = 'P00001' and CODGRADE = '0040'");
    for (int vez = 0; vez < 2; ++vez) {
        Dml("delete from PEDIDOI");
        // Sequence 0 and a null status are what Item writes for these point-of-sale rows; the loop
        // writes them twice, with a delete before each round.
        Item("P00001", "0040", 2, QVariant(), 0);
        Item("P00001", "0042", 1, QVariant(), 0);
    }
    // The update and the delete of status-less items must also leave 7 and 0, with no reservation
    // made.
    Dml("update PEDIDOI set QUANTIDADE = 4");
    Dml("delete from PEDIDOI");
    EXPECT_DOUBLE_EQ(Bloqueada("P00001", "0040"), 7);
    EXPECT_DOUBLE_EQ(Bloqueada("P00001", "0042"), 0);
    EXPECT_EQ(Conta("select count(*) from RESERVAPROD"), 0);
}

TEST_F(PassosVendas, PedidoSuspensoDevolveAReservaDaFormula)
{
    Dml("insert into FORMULAC (CODIGO, CODPROD) values ('F1', 'K00001')");
    Dml("insert into FORMULAI (CODIGO, CODITEM, CONSUMO) values ('F1', 'C00001', 2)");
    Dml("insert into FORMULAI (CODIGO, CODITEM, CONSUMO) values ('F1', 'C00002', 0.5)");
    // ORDEM was not given in the insert, yet it is expected to read 1.
    EXPECT_EQ(Conta("select ORDEM from FORMULAC where CODIGO = 'F1'"), 1);
    Dml("insert into PEDSUSC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '51', '00000001', '00000009')");
    // The suspended item holds 3 units of formula F1: 3 × 2 = 6 of C00001 and 3 × 0.5 = 1.5 of
    // C00002.
    Dml("insert into PEDSUSI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, QUANTIDADE, FORMULA, "
        "SEQUENCIA) values ('01', '51', '00000001', '00000009', 'K00001', '0000', 3, 'F1', 1)");
    Dml("delete from PEDSUSI");
    // These values are read after the suspended item has been deleted.
    EXPECT_DOUBLE_EQ(Reservado("C00001"), 6);
    EXPECT_DOUBLE_EQ(Reservado("C00002"), 1.5);
    EXPECT_DOUBLE_EQ(Bloqueada("C00002", "0000"), 1.5);
}

TEST_F(PassosVendas, StatusDoPedidoSegueOsItens)
{
    struct Caso {
        const char* status[3];
        const char* esperado;
    };
    // Each case gives the three item statuses and the order status expected from them. Equal
    // statuses pass through unchanged, and '04' with two '06' gives '05'.
    const Caso casos[] = {
        {{"04", "04", "04"}, "04"},
        {{"04", "06", "06"}, "05"},
        {{"06", "06", "06"}, "06"},
        {{"07", "07", "07"}, "07"},
        {{"02", "02", "02"}, "02"},
    };
    Item("P00001", "0040", 1, "01", 1);
    // Same product and grade as the item above; only the sequence tells them apart.
    Item("P00001", "0040", 1, "01", 2);
    Item("P00001", "0042", 1, "01", 1);
    for (const Caso& c : casos) {
        // The header is reset to '01' on every round, so the expected status comes only from this
        // case's item updates.
        Dml("update PEDIDOC set STATUSPEDIDO = '01'");
        Dml("update PEDIDOI set STATUS = :P1 where CODGRADE = '0040' and SEQUENCIA = 1", {c.status[0]});
        Dml("update PEDIDOI set STATUS = :P1 where CODGRADE = '0040' and SEQUENCIA = 2", {c.status[1]});
        Dml("update PEDIDOI set STATUS = :P1 where CODGRADE = '0042'", {c.status[2]});
        EXPECT_EQ(Valor("select STATUSPEDIDO from PEDIDOC").toString(), c.esperado) << c.esperado;
    }
    // Every change of status is traced.
    EXPECT_GT(Conta("select count(*) from RASTREASERIE where CODPEDIDO = '00000001'"), 0);
}

TEST_F(PassosVendas, TotaisDoPedidoSemRecursao)
{
    // At unit price 10, 2 × 10 + 1 × 10 gives the total of 30 expected below.
    Item("P00001", "0040", 2, QVariant(), 1);
    Item("P00001", "0042", 1, QVariant(), 1);
    EXPECT_DOUBLE_EQ(Valor("select TOTALPEDIDO from PEDIDOC").toDouble(), 30);
    // No surcharge: an update of the order succeeds and totals once.
    Dml("update PEDIDOC set VLRACRESCIMO = null, DESCONTOPERC = null");
    ASSERT_TRUE(Valor("select VLRACRESCIMO from PEDIDOC").isNull());
    // This update changes no amount, yet with null surcharge and discount it must still succeed.
    Dml("update PEDIDOC set OBSERVACAO1 = 'SEM MUDANCA DE VALORES'");
    Dml("update PEDIDOC set DESCONTOVLR = 5");
    // A discount value of 5 takes the 30 down to 25.
    EXPECT_DOUBLE_EQ(Valor("select TOTALPEDIDO from PEDIDOC").toDouble(), 25);
    Dml("update PEDIDOI set PRECOUNIT = 20 where CODGRADE = '0042'");
    // 2 × 10 + 1 × 20 − 5 = 35.
    EXPECT_DOUBLE_EQ(Valor("select TOTALPEDIDO from PEDIDOC").toDouble(), 35);
}

TEST_F(PassosVendas, PrecoDeRevendaSegueOCusto)
{
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, DVV, LUCRO, LUCRO2, LUCRO3, PRECO) "
        "values ('R00001', 'REVENDA', 'R', 1, 25, 50, 34, 1)");
    // Kept in two branches: the stock movement of one must not fail.
    Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('01', 'R00001', '0000', 5)");
    Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('02', 'R00001', '0000', 7)");
    Dml("update PARAVEN2 set ALTERAPRECONAENTRADANF = 'N'");
    Dml("update COMPPROD set PRECOCUSTO = 9 where CODPROD = 'R00001' and CODEMPRESA = '01'");
    // With ALTERAPRECONAENTRADANF at 'N', a cost change leaves PRECO at its starting 1.
    EXPECT_DOUBLE_EQ(Valor("select PRECO from PRODUTO where CODPROD = 'R00001'").toDouble(), 1);
    Dml("update PARAVEN2 set ALTERAPRECONAENTRADANF = 'S'");
    Dml("update COMPPROD set PRECOCUSTO = 8 where CODPROD = 'R00001' and CODEMPRESA = '01'");
    // The cost moves twice while the flag is 'S'; the three prices are then expected to read 13,
    // 15 and 13.
    Dml("update COMPPROD set PRECOCUSTO = 9 where CODPROD = 'R00001' and CODEMPRESA = '01'");
    EXPECT_EQ(Valor("select cast(PRECO as integer) || '/' || cast(PRECO2 as integer) || '/' || cast(PRECO3 as integer) "
                    "from PRODUTO where CODPROD = 'R00001'")
                  .toString(),
              "13/15/13");
    // A stock movement that leaves the cost alone leaves the prices alone.
    Dml("update PRODUTO set PRECO = 20 where CODPROD = 'R00001'");
    // This update has no branch filter, so it touches both branches' rows while leaving PRECOCUSTO
    // as it was.
    Dml("update COMPPROD set QUANTBLOQUEADA = 1 where CODPROD = 'R00001'");
    EXPECT_DOUBLE_EQ(Valor("select PRECO from PRODUTO where CODPROD = 'R00001'").toDouble(), 20);
}

TEST_F(PassosVendas, RastreioDeSerieImpedeAlterarPedidoComLaudo)
{
    Dml("update PARAVEN2 set RASTREASERIE = 'S', ALTERAPEDIDOCOMLAUDO = 'S'");
    // Both flags are set to 'S' in one update, yet ALTERAPEDIDOCOMLAUDO reads back 'N'.
    EXPECT_EQ(Valor("select ALTERAPEDIDOCOMLAUDO from PARAVEN2").toString(), "N");
}

TEST_F(PassosVendas, ReprocessaAcertaOBloqueio)
{
    Item("P00001", "0040", 5, "02");
    // Both grades of P00001 are set to 40, while the item's real reservation is 5 on grade 0040.
    Dml("update COMPPROD set QUANTBLOQUEADA = 40 where CODPROD = 'P00001'");
    // This reservation belongs to order 00000099, which has no items. After the reprocess, only
    // the item's own reservation is expected to remain.
    Dml("insert into RESERVAPROD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, PRODRESERVADO, "
        "QUANTIDADE, SEQUENCIA) values ('01', '51', '00000099', '00000009', 'C00001', '0000', 'C00001', 9, 1)");
    Dml("execute procedure REPROCESSA_VENDAS2 '01'");
    EXPECT_DOUBLE_EQ(Bloqueada("P00001", "0040"), 5);
    EXPECT_DOUBLE_EQ(Bloqueada("P00001", "0042"), 0);
    EXPECT_DOUBLE_EQ(Bloqueada("C00001", "0000"), 0);
    EXPECT_EQ(Conta("select count(*) from RESERVAPROD"), 1);
}

TEST_F(PassosVendas, DataDoPedidoSeparadaDaHora)
{
    Dml("update PEDIDOC set DATAPEDIDO = '2024-03-05 14:35:00'");
    // The step's SCRIPTS row is removed before it runs again directly.
    Dml("delete from SCRIPTS where SCRIPT = 'ATUALIZANDO VENDAS II 3.07'");
    atu->PExecutaPasso("ATUALIZANDO VENDAS II 3.07", true, CorpoDoPasso("ATUALIZANDO VENDAS II 3.07"));
    // Only the first 16 characters are compared, date and minute, so the seconds part of the
    // cast's output does not matter.
    EXPECT_EQ(Valor("select cast(DATAHORAPEDIDO as varchar(24)) from PEDIDOC").toString().left(16), "2024-03-05 14:35");
    // DATAPEDIDO keeps the date with its time part zeroed.
    EXPECT_EQ(Valor("select cast(DATAPEDIDO as varchar(24)) from PEDIDOC").toString().left(19), "2024-03-05 00:00:00");
    EXPECT_TRUE(Erros().isEmpty());
}
