// Steps of the 12.03 to 13.05 database layout: reservation blocks, batch
// write-offs, bank dates, order totals, invoice discounts, quote imports,
// delivery numbering and the voided NF-e numbers.
#include "AtualizadorTeste.h"

#include "core/PastaPrograma.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>

// Fixture for the steps from 12.03 on; on top of AtualizadorTeste it adds a way to run one named
// step again and to read one query value as a number.
class PassosBanco12a13 : public AtualizadorTeste
{
protected:
    // Runs a step over the base the fixture prepared, where the step is already recorded, so a
    // test can check what a further run changes; the one name picks both the body and the form
    // handed to PExecutaPasso.
    void Roda(const char* nome)
    {
        // Step names are UTF-8 literals, so this conversion keeps any accented character intact in
        // the lookup.
        const QString n = QString::fromUtf8(nome);
        atu->PExecutaPasso(n, false, CorpoDoPasso(n), FormaDoPasso(n));
    }
    double Numero(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toDouble(); }
};

TEST_F(PassosBanco12a13, BaseNovaTemOsObjetosDosPassos)
{
    // Each step is recorded once in SCRIPTS on a new base; names are compared whole, so the double
    // space before INUT. in the NF-e step is part of its key.
    for (const char* s : {"ATUALIZANDO BANCO 12.03", "ATUALIZANDO BANCO 12.04", "ATUALIZANDO BANCO 12.05",
                          "ATUALIZANDO BANCO 12.07b", "ATUALIZANDO BANCO 12.11a", "ATUALIZANDO BANCO 13.02a",
                          "ATUALIZANDO BANCO 13.05", "ATUALIZANDO BANCO 13.08", "ATUALIZANDO BANCO 13.11",
                          "ATUALIZANDO BANCO 14.02", "ATUALIZANDO BANCO 14.07", "ATUALIZANDO BANCO 14.12",
                          "ATUALIZANDO DATA E SERIE DE NF-E  INUT."})
        EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :P1", {s}), 1) << s;
    // CSOSN comes seeded with exactly 10 rows, and the single PARAORC row has GERARESERVA set to
    // 3.
    EXPECT_EQ(Conta("select count(*) from CSOSN"), 10);
    EXPECT_EQ(Conta("select count(*) from PARAORC where GERARESERVA = 3"), 1);
    // Generators are looked up by name in the Firebird RDB$GENERATORS catalogue, exactly one row
    // each.
    for (const char* g : {"G_NUMIDENTTEF", "G_SEQ_ENTREGAI", "GEN_IDESCOLA", "GENLIBERAORC", "G_IDLOTENFE",
                          "G_ORDEMINTEG"})
        EXPECT_EQ(Conta("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :P1", {g}), 1) << g;
    // RDB$RELATION_FIELDS holds one row per column, so any count above 0 proves the table exists
    // without tying the test to its columns.
    for (const char* t : {"SINTEGRA60R", "PDVPORMAQUINA", "RATEIOCXACENTROCUSTO", "CRUZCONTA", "TRANSPNF", "MEUMENU"})
        EXPECT_GT(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :P1", {t}), 0) << t;
    // One settings row each, and the scale settings keyed by branch.
    for (const char* t : {"PARAORC", "PARAMPDV", "PARANF", "PARAPDV"})
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), 1) << t;
    // TIPODOC must carry the FT document type with exactly this description.
    EXPECT_EQ(Conta("select count(*) from TIPODOC where TIPODOCTO = 'FT' and DESCTIPO = 'FATURA'"), 1);
}

// Every step runs again over a base where it is already recorded, including ATUALIZA PLACA
// VEICULO, which the previous test does not look up in SCRIPTS; a rerun must cope with objects and
// rows it created itself.
TEST_F(PassosBanco12a13, SegundaExecucaoDosPassosNaoRegistraErro)
{
    for (const char* p : {"ATUALIZANDO BANCO 12.03", "ATUALIZANDO BANCO 12.04", "ATUALIZANDO BANCO 12.05",
                          "ATUALIZANDO BANCO 12.07b", "ATUALIZANDO BANCO 12.11a", "ATUALIZANDO BANCO 13.02a",
                          "ATUALIZANDO BANCO 13.05", "ATUALIZA PLACA VEICULO", "ATUALIZANDO BANCO 13.08",
                          "ATUALIZANDO BANCO 13.11", "ATUALIZANDO BANCO 14.02", "ATUALIZANDO BANCO 14.07",
                          "ATUALIZANDO BANCO 14.12", "ATUALIZANDO DATA E SERIE DE NF-E  INUT."})
        Roda(p);
    // Erros gathers a (step name, message) pair for each failure a step run logs, as the
    // inutilization test below shows, so an empty list means all these reruns passed.
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(PassosBanco12a13, ReservaBloqueiaELiberaUmaVez)
{
    // CAMISA has GRADE 2 and CALCA has GRADE 1; this kind decides which COMPPROD row the
    // reservation triggers block.
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000001', 'CAMISA', 'V', 2)");
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000002', 'CALCA', 'V', 1)");
    // Both products get stock rows on grades 0000 and 0010, all at 0, so the block can land on
    // either one.
    for (const char* g : {"0000", "0010"})
        for (const char* p : {"000001", "000002"})
            Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) values ('01', :P1, :P2, 0)", {p, g});
    // Header that the reservation items below hang from; both cases reuse it.
    Dml("insert into RESERVASC (CODEMPRESA, CODRESERVA) values ('01', '00000001')");
    auto bloqueado = [&](const char* p, const char* g) {
        return Numero("select QUANTBLOQUEADA from COMPPROD where CODEMPRESA = '01' and CODPROD = :P1 and CODGRADE = :P2",
                      {p, g});
    };
    struct Caso {
        const char* produto;
        const char* gradeBloqueio; // grade kind 2 blocks on 0000
    };
    // The items are always on grade 0010, so only the grade kind moves the block: CALCA (GRADE 1)
    // is blocked on its own 0010.
    for (const Caso& c : {Caso{"000001", "0000"}, Caso{"000002", "0010"}}) {
        SCOPED_TRACE(c.produto);
        const QVariantList chave{c.produto};
        // A new item not yet taken off (BAIXADO 'N') blocks its whole quantity: 0 + 5 = 5.
        Dml("insert into RESERVASI (CODEMPRESA, CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, BAIXADO) "
            "values ('01', '00000001', :P1, '0010', 5, 'N')", chave);
        EXPECT_DOUBLE_EQ(bloqueado(c.produto, c.gradeBloqueio), 5);
        // Changing the quantity gives back the old 5 and blocks the new 3, so the result is 3, not
        // 5 + 3.
        Dml("update RESERVASI set QUANTIDADE = 3 where CODPROD = :P1", chave);
        EXPECT_DOUBLE_EQ(bloqueado(c.produto, c.gradeBloqueio), 3);
        // Taking the item off releases its 3, back to 0.
        Dml("update RESERVASI set BAIXADO = 'S' where CODPROD = :P1", chave);
        EXPECT_DOUBLE_EQ(bloqueado(c.produto, c.gradeBloqueio), 0);
        // A taken-off item that is edited or deleted releases nothing more.
        Dml("update RESERVASI set QUANTIDADE = 4 where CODPROD = :P1", chave);
        Dml("update RESERVASI set PRECO = 9 where CODPROD = :P1", chave);
        EXPECT_DOUBLE_EQ(bloqueado(c.produto, c.gradeBloqueio), 0);
        Dml("delete from RESERVASI where CODPROD = :P1", chave);
        EXPECT_DOUBLE_EQ(bloqueado(c.produto, c.gradeBloqueio), 0);
        // An item deleted before it is taken off releases its block.
        Dml("insert into RESERVASI (CODEMPRESA, CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, BAIXADO) "
            "values ('01', '00000001', :P1, '0010', 2, 'N')", chave);
        EXPECT_DOUBLE_EQ(bloqueado(c.produto, c.gradeBloqueio), 2);
        Dml("delete from RESERVASI where CODPROD = :P1", chave);
        // Back to 0, not -2: the taken-off item deleted earlier released nothing, so only this
        // item's 2 comes off. The delete also leaves RESERVASI empty for the next case.
        EXPECT_DOUBLE_EQ(bloqueado(c.produto, c.gradeBloqueio), 0);
    }
}

// Two entries of the same product and lot: the older NF1 holds 10 and the newer NF0 holds 6, so
// the document names sort opposite to the entry dates and the write-off order can only follow
// DT_ENTRADA.
TEST_F(PassosBanco12a13, BaixaDeLotesAntigosPrimeiroEDevolvidaDosNovos)
{
    Dml("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, DT_ENTRADA, QUANTIDADE) "
        "values ('01', '01', '000001', 'NF1', '000001', 'L1', '2024-01-10', 10)");
    Dml("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, DT_ENTRADA, QUANTIDADE) "
        "values ('01', '01', '000001', 'NF0', '000001', 'L1', '2024-02-10', 6)");
    auto baixada = [&](const char* doc) {
        return Numero("select QTDEBAIXADA from LOTES where DOCUMENTO = :P1", {doc});
    };
    // The origin document not given is a blank, never null.
    EXPECT_EQ(Conta("select count(*) from LOTES where NUMDOCORIG = ' '"), 2);
    // A write-off of 12 takes from the older entry first: NF1 goes to its full 10 and the
    // remaining 2 come from NF0.
    Dml("insert into LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE) "
        "values ('01', '55', 'V1', '000001', 'L1', 12)");
    EXPECT_DOUBLE_EQ(baixada("NF1"), 10);
    EXPECT_DOUBLE_EQ(baixada("NF0"), 2);
    // A changed write-off gives back its old quantity and takes the new one.
    Dml("update LOTEMOVBAIXA set QUANTIDADE = 5 where DOCUMENTO = 'V1'");
    // Giving back 12 clears both entries, then 5 are taken again from the older NF1, which leaves
    // NF0 at 0.
    EXPECT_DOUBLE_EQ(baixada("NF1"), 5);
    EXPECT_DOUBLE_EQ(baixada("NF0"), 0);
    // Giving back 5 and taking 14: NF1 fills to 10 and NF0 takes the other 4.
    Dml("update LOTEMOVBAIXA set QUANTIDADE = 14 where DOCUMENTO = 'V1'");
    EXPECT_DOUBLE_EQ(baixada("NF1"), 10);
    EXPECT_DOUBLE_EQ(baixada("NF0"), 4);
    // Deleting the write-off gives back all 14, which leaves both entries at 0.
    Dml("delete from LOTEMOVBAIXA where DOCUMENTO = 'V1'");
    EXPECT_DOUBLE_EQ(baixada("NF1"), 0);
    EXPECT_DOUBLE_EQ(baixada("NF0"), 0);
    // Unlike NUMDOCORIG in LOTES, a DOCTOORIG left out of a write-off stays null.
    EXPECT_TRUE(Valor("select DOCTOORIG from LOTEMOVBAIXA").isNull());
}

TEST_F(PassosBanco12a13, DataOriginalDoMovimentoBancario)
{
    // Row 1 gives no DATAORIGINAL and gets the value of DATAMOV; row 2 keeps the one it gives.
    Dml("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, DATAMOV) "
        "values ('01', '001', '1234', '5678', '1', '2024-03-01')");
    Dml("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, DATAMOV, DATAORIGINAL) "
        "values ('01', '001', '1234', '5678', '2', '2024-03-01', '2024-02-01')");
    EXPECT_EQ(Valor("select DATAORIGINAL from MOVIBAN where NUMORD = '1'").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(Valor("select DATAORIGINAL from MOVIBAN where NUMORD = '2'").toDate(), QDate(2024, 2, 1));
    // Moving both rows to another date leaves DATAORIGINAL as it was, so an update of DATAMOV does
    // not refresh it.
    Dml("update MOVIBAN set DATAMOV = '2024-04-01'");
    EXPECT_EQ(Valor("select DATAORIGINAL from MOVIBAN where NUMORD = '1'").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(Valor("select DATAORIGINAL from MOVIBAN where NUMORD = '2'").toDate(), QDate(2024, 2, 1));
}

TEST_F(PassosBanco12a13, TotalDoPedidoERateioDaNota)
{
    // The order has 10% off, 2 off and 3 added at header level; item 1 takes 1 off each unit.
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DESCONTOPERC, DESCONTOVLR, VLRACRESCIMO) "
        "values ('01', '55', '00000001', '00000001', 10, 2, 3)");
    Dml("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, "
        "QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', '00000001', 1, '00000001', '000001', '0000', 1, 2, 10, 1)");
    Dml("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, "
        "QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', '00000001', 2, '00000001', '000002', '0000', 2, 1, 5, 0)");
    // Items total as quantity × (unit price − discount): 2 × (10 − 1) = 18 and 1 × 5 = 5, 23 in
    // all. The header then takes 10% first and the fixed 2 after: 23 × 0.9 − 2 + 3 = 21.70,
    // whereas (23 − 2) × 0.9 + 3 would give 21.90.
    Dml("execute procedure PTOTALIZA_PEDIDOCI '01', '55', '00000001', '00000001'");
    EXPECT_NEAR(Numero("select TOTALPEDIDO from PEDIDOC"), 21.70, 1e-9);
    EXPECT_NEAR(Numero("select TOTALITEM from PEDIDOI where ITEM = 1"), 18, 1e-9);
    EXPECT_NEAR(Numero("select TOTALITEM from PEDIDOI where ITEM = 2"), 5, 1e-9);
    // Each item's share is 21.70 × item total / 23: 21.70 × 18 / 23 ≈ 16.98261 and 21.70 × 5 / 23
    // ≈ 4.71739; the 5e-5 tolerance allows a value rounded to four decimals.
    EXPECT_NEAR(Numero("select TOTALRATEADO from PEDIDOI where ITEM = 1"), 16.9826, 5e-5);
    EXPECT_NEAR(Numero("select TOTALRATEADO from PEDIDOI where ITEM = 2"), 4.7174, 5e-5);

    Dml("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DESCONTOVLR, DESCONTOPERC) values ('01', '00000001', '1', 40, 10)");
    Dml("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
        "values ('01', '00000001', '1', 1, 1, 100, 0)");
    Dml("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
        "values ('01', '00000001', '1', 2, 3, 100, 0)");
    // The invoice discount is 40 plus 10% of the 400 gross (1 × 100 + 3 × 100), 80 in all, split
    // by each item's share of the gross: 80 × 100 / 400 = 20 and 80 × 300 / 400 = 60.
    Dml("execute procedure PRATEIA_DESC_NFSAIDI '01', '00000001', '1'");
    EXPECT_NEAR(Numero("select DESCRATEADO from NFSAIDI where ITEM = 1"), 20, 1e-9);
    EXPECT_NEAR(Numero("select DESCRATEADO from NFSAIDI where ITEM = 2"), 60, 1e-9);
    // TOTALRATEADO is the item's gross less its share of the discount: 100 − 20 and 300 − 60.
    EXPECT_NEAR(Numero("select TOTALRATEADO from NFSAIDI where ITEM = 1"), 80, 1e-9);
    EXPECT_NEAR(Numero("select TOTALRATEADO from NFSAIDI where ITEM = 2"), 240, 1e-9);
}

TEST_F(PassosBanco12a13, OrcamentoImportadoUmaVezPorTipoDePedido)
{
    // The first import of quote 00000010 of branch 01 as a type 55 order is accepted.
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODORC, CODEMPRESAORC) "
        "values ('01', '55', '00000001', '00000010', '01')");
    // Dml throws Exception when the database refuses the statement, so reaching ADD_FAILURE means
    // the repeated import went through.
    try {
        Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODORC, CODEMPRESAORC) "
            "values ('01', '55', '00000002', '00000010', '01')");
        ADD_FAILURE() << "importação repetida aceita";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(
            QStringLiteral("Este orçamento não pode ser importado, pois já foi finalizado por outro Pdv.")))
            << e.Message().toStdString();
    }
    // Another order type, or an order without a quote, is not refused.
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODORC, CODEMPRESAORC) "
        "values ('01', '51', '00000003', '00000010', '01')");
    // Two orders with no quote at all are both accepted, so a missing CODORC is not counted as a
    // repeat.
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('01', '55', '00000004')");
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('01', '55', '00000005')");
    // Orders 1, 3, 4 and 5 are stored; the refused 00000002 left no row.
    EXPECT_EQ(Conta("select count(*) from PEDIDOC"), 4);
}

TEST_F(PassosBanco12a13, EnderecoDoClienteComESemComplemento)
{
    Dml("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'JOAO')");
    // An empty complement adds nothing, not even a space: the street, a comma and space, then the
    // number.
    Dml("insert into COMPCLIE (CODCLIENTE, ENDERECONFE, NUMERONFE, COMPLEMENTONFE) values ('00000001', 'RUA A', '10', '')");
    EXPECT_EQ(Valor("select ENDERECO from CLIENTE").toString(), "RUA A, 10");
    // A complement follows the number after one space, and an update of COMPCLIE alone rewrites
    // CLIENTE.ENDERECO.
    Dml("update COMPCLIE set COMPLEMENTONFE = 'FUNDOS'");
    EXPECT_EQ(Valor("select ENDERECO from CLIENTE").toString(), "RUA A, 10 FUNDOS");
}

TEST_F(PassosBanco12a13, GeradorDeEntregaSoSobe)
{
    Dml("insert into ENTREGAC (IDENTREGAC, CODEMPRESA) values (70, '01')");
    // gen_id adds its step, so adding 100 minus the current value sets the generator to exactly
    // 100 whatever it held; Valor only runs the select here.
    Valor("select gen_id(GEN_ID_ENTREGA_C, 100 - gen_id(GEN_ID_ENTREGA_C, 0)) from RDB$DATABASE");
    // The highest ENTREGAC id is 70, below the generator, so the step leaves 100 in place rather
    // than lowering it.
    Roda("ATUALIZANDO BANCO 13.05");
    EXPECT_EQ(Valor("select gen_id(GEN_ID_ENTREGA_C, 0) from RDB$DATABASE").toLongLong(), 100);
    Dml("insert into ENTREGAC (IDENTREGAC, CODEMPRESA) values (150, '01')");
    // Now the highest id, 150, is above 100, and the step raises the generator to it.
    Roda("ATUALIZANDO BANCO 13.05");
    EXPECT_EQ(Valor("select gen_id(GEN_ID_ENTREGA_C, 0) from RDB$DATABASE").toLongLong(), 150);
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(PassosBanco12a13, SerieEDataDaInutilizacaoPelaResposta)
{
    const char* nome = "ATUALIZANDO DATA E SERIE DE NF-E  INUT.";
    // Removing the step's SCRIPTS row lets it run as it would on a base that never had it.
    Dml("delete from SCRIPTS where SCRIPT = :P1", {nome});
    auto inclui = [&](int id, const char* xml, const char* status) {
        Dml("insert into INUTILIZACAONFE (IDINUTILIZACAONFE, LIMITEINICIAL, LIMITEFINAL, STATUS, XMLRETORNO) "
            "values (:P1, 1, 2, :P2, :P3)",
            {id, status, xml});
    };
    // Row 1 has both serie and dhRecbto; row 2 has a serie but no dhRecbto; row 3 has status R.
    inclui(1, "<retInutNFe><infInut><serie>1</serie><dhRecbto>2010-06-15T14:30:05</dhRecbto></infInut></retInutNFe>", "A");
    inclui(2, "<retInutNFe><infInut><serie>2</serie><cStat>102</cStat></infInut></retInutNFe>", "A");
    inclui(3, "<retInutNFe><serie>3</serie><dhRecbto>2011-01-02T03:04:05</dhRecbto></retInutNFe>", "R");
    atu->PExecutaPasso(nome, true, CorpoDoPasso(nome), FormaDoPasso(nome));
    // Row 1 keeps its serie and its dhRecbto timestamp even though the run as a whole fails.
    EXPECT_EQ(Valor("select SERIE from INUTILIZACAONFE where IDINUTILIZACAONFE = 1").toString(), "1");
    EXPECT_EQ(Valor("select DATA from INUTILIZACAONFE where IDINUTILIZACAONFE = 1").toDateTime(),
              QDateTime(QDate(2010, 6, 15), QTime(14, 30, 5)));
    // Row 2 gets no serie even though its XML has one; its missing dhRecbto is read as an empty
    // text, which raises the error checked below. Row 3 is left null too.
    EXPECT_TRUE(Valor("select SERIE from INUTILIZACAONFE where IDINUTILIZACAONFE = 2").isNull());
    EXPECT_TRUE(Valor("select SERIE from INUTILIZACAONFE where IDINUTILIZACAONFE = 3").isNull());
    // Logged once, under the step's name.
    ASSERT_EQ(Erros().size(), 1);
    EXPECT_EQ(Erros().first().first, nome);
    // The logged message carries the empty text that failed to convert to a date.
    EXPECT_EQ(Erros().first().second, "Exceção: '' não é uma data válida");
    // A failed step is not recorded in SCRIPTS, so the next run tries it again.
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :P1", {nome}), 0);
    // With the reply mended the next run fills the row and records the step.
    Dml("update INUTILIZACAONFE set XMLRETORNO = '<serie>2</serie><dhRecbto>2010-07-01T08:00:00</dhRecbto>' "
        "where IDINUTILIZACAONFE = 2");
    // The mended reply has no retInutNFe or infInut around its tags, yet it is read, so the tags
    // are found wherever they sit.
    atu->PExecutaPasso(nome, true, CorpoDoPasso(nome), FormaDoPasso(nome));
    EXPECT_EQ(Valor("select SERIE from INUTILIZACAONFE where IDINUTILIZACAONFE = 2").toString(), "2");
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :P1", {nome}), 1);
}

TEST_F(PassosBanco12a13, AcessoASomatoriaPorNivelDoUsuario)
{
    // With no Dudorer.ini set up, TOTAL's ALFA is taken as the full-access code, as its S below
    // shows.
    Dml("insert into CADUSUA (USUARIO, ALFA) values ('TOTAL', '48736')");
    Dml("insert into CADUSUA (USUARIO, ALFA) values ('CAIXA', '1')");
    Dml("insert into CADUSUA (USUARIO, ALFA, ACESSASOMATORIA) values ('GERENTE', '1', 'S')");
    // Clears whatever the inserts left for TOTAL and CAIXA so the step has them to fill; GERENTE
    // keeps its S.
    Dml("update CADUSUA set ACESSASOMATORIA = null where USUARIO in ('TOTAL', 'CAIXA')");
    Roda("ATUALIZANDO BANCO 12.07b");
    EXPECT_EQ(Valor("select ACESSASOMATORIA from CADUSUA where USUARIO = 'TOTAL'").toString(), "S");
    // CAIXA's ALFA matches no full-access code, so it gets N.
    EXPECT_EQ(Valor("select ACESSASOMATORIA from CADUSUA where USUARIO = 'CAIXA'").toString(), "N");
    // An S already set is not turned to N, even though GERENTE's ALFA is the same as CAIXA's.
    EXPECT_EQ(Valor("select ACESSASOMATORIA from CADUSUA where USUARIO = 'GERENTE'").toString(), "S");
}

// The full-access code is the station's own (Dudorer.ini, Acesso), the same
// the sign-on checks: a station that changed it gives the totals to its
// holders, not to the factory code.
TEST_F(PassosBanco12a13, AcessoASomatoriaPeloCodigoDaEstacao)
{
    // FABRICA holds the code used when no station setting exists, and DONO holds the one the
    // station sets below.
    Dml("insert into CADUSUA (USUARIO, ALFA) values ('FABRICA', '48736')");
    Dml("insert into CADUSUA (USUARIO, ALFA) values ('DONO', '777')");
    const QString pasta = PastaTemporaria();
    {
        QSettings ini(QDir(pasta).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Acesso/CodigoAcessoTotal"), QStringLiteral("777"));
    }
    // Points the program folder at the temporary one, where the step finds Dudorer.ini.
    DefinePastaPrograma(pasta);
    // Every user starts with ACESSASOMATORIA null, so each one gets S or N from the step alone.
    Dml("update CADUSUA set ACESSASOMATORIA = null");
    Roda("ATUALIZANDO BANCO 12.07b");
    DefinePastaPrograma(QString());
    EXPECT_EQ(Valor("select ACESSASOMATORIA from CADUSUA where USUARIO = 'DONO'").toString(), "S");
    // FABRICA's code no longer opens the totals once the station has its own.
    EXPECT_EQ(Valor("select ACESSASOMATORIA from CADUSUA where USUARIO = 'FABRICA'").toString(), "N");
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(PassosBanco12a13, TituloEmAtrasoPorCliente)
{
    // Due dates are built from now, so each case stays before or after today whenever the test
    // runs.
    const QDateTime agora = QDateTime::currentDateTime();
    struct Caso {
        const char* cliente;
        const char* situacao;
        int dias; // due date from today
        int esperado;
    };
    // SITUACAO 3 and 5 past due count as overdue; SITUACAO 2 past due does not, and SITUACAO 1 due
    // tomorrow is not overdue yet.
    const Caso casos[] = {
        {"00000001", "3", -1, 1},
        {"00000002", "2", -1, 0},
        {"00000003", "1", 1, 0},
        {"00000004", "5", -10, 1},
    };
    // CODDOCTO repeats the client code, so each title has a key of its own.
    for (const Caso& c : casos)
        Dml("insert into DOCUREC (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, SITUACAO, DT_VENCIMENTO) "
            "values ('01', :P1, 'DP', :P2, :P3, :P4)",
            {c.cliente, c.cliente, c.situacao, agora.addDays(c.dias)});
    for (const Caso& c : casos)
        EXPECT_EQ(Conta("select TITULO_ATRASO from POSSUI_TITULO_ATRASO(:P1)", {c.cliente}), c.esperado) << c.cliente;
    // A client with no titles reads as 0.
    EXPECT_EQ(Conta("select TITULO_ATRASO from POSSUI_TITULO_ATRASO('99999999')"), 0);
}

TEST_F(PassosBanco12a13, ComandasPorFilialEItensSemGrade)
{
    // The product is inserted with no GRADE given, which is what the item at the end exercises.
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000001', 'CAFE', 'V')");
    // COMANDA lists the tabs of branch 01, and COMANDAC sales must refer to one of them.
    Dml("insert into COMANDA (CODEMPRESA, REFERENCIA) values ('01', 'MESA 1')");
    Dml("insert into COMANDAC (CODEMPRESA, CODVENDA, REFERENCIA, DT_VENDA) values ('01', 1, 'MESA 1', '2024-05-01')");
    // A tab of another branch is not this branch's tab.
    EXPECT_ANY_THROW(
        Dml("insert into COMANDAC (CODEMPRESA, CODVENDA, REFERENCIA, DT_VENDA) values ('01', 2, 'MESA 9', '2024-05-01')"));
    // The item on grade 0000 of that product is accepted.
    Dml("insert into COMANDAI (CODEMPRESA, CODVENDA, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT) "
        "values ('01', 1, '000001', '0000', 1, 3.5)");
    EXPECT_EQ(Conta("select count(*) from COMANDAI"), 1);
}

TEST_F(PassosBanco12a13, LeiautesNumeradosPeloGerador)
{
    // An IDLEIAUTE of 0 is replaced by a generator value, while 15 is kept as given.
    Dml("insert into LEIAUTE (IDLEIAUTE, NOMETABELA) values (0, 'PRODUTO')");
    Dml("insert into LEIAUTE (IDLEIAUTE, NOMETABELA) values (15, 'PRODUTO')");
    // Exactly one row is above 0 and not 15, and it can only be the one inserted with 0.
    EXPECT_EQ(Conta("select count(*) from LEIAUTE where IDLEIAUTE > 0 and IDLEIAUTE <> 15"), 1);
    EXPECT_EQ(Conta("select count(*) from LEIAUTE where IDLEIAUTE = 15"), 1);
}

TEST_F(PassosBanco12a13, CentroDeCustoEmUsoNaoEExcluido)
{
    // 0000001 is used by a payable title, 0000002 by an apportionment row, and 0000003 by nothing.
    Dml("insert into CENTROCUSTO (CENTROCUSTO) values ('0000001')");
    Dml("insert into CENTROCUSTO (CENTROCUSTO) values ('0000002')");
    Dml("insert into CENTROCUSTO (CENTROCUSTO) values ('0000003')");
    Dml("insert into DOCUPAG (CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, CENTROCUSTO) "
        "values ('01', '000001', 'DP', '1', '0000001')");
    Dml("insert into RATEIOCUSTO (CODEMPRESA, NUMORD, CENTROCUSTO, VALOR) values ('01', '2', '0000002', 10)");
    for (const char* usado : {"0000001", "0000002"}) {
        try {
            Dml("delete from CENTROCUSTO where CENTROCUSTO = :P1", {usado});
            ADD_FAILURE() << "centro de custo em uso excluído: " << usado;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Não será possível excluir este centro custo,pois já existe "
                                                            "movimentações para este centro custo.")))
                << e.Message().toStdString();
        }
    }
    // The unused centre deletes normally, which leaves the two in use.
    Dml("delete from CENTROCUSTO where CENTROCUSTO = '0000003'");
    EXPECT_EQ(Conta("select count(*) from CENTROCUSTO"), 2);
}

TEST_F(PassosBanco12a13, GeradoresPorFilialContinuamANumeracao)
{
    // Branch 01 already has a quote and a tab sale when the two steps run again.
    Dml("insert into ORCCABE (CODEMPRESA, CODORC) values ('01', '00000001')");
    Dml("insert into COMANDA (CODEMPRESA, REFERENCIA) values ('01', 'MESA 1')");
    Dml("insert into COMANDAC (CODEMPRESA, CODVENDA, REFERENCIA, DT_VENDA) values ('01', 1, 'MESA 1', '2024-05-01')");
    Roda("ATUALIZANDO BANCO 13.02a");
    Roda("ATUALIZANDO BANCO 13.11");
    // Each step leaves the branch's generator, named with the branch code as suffix, and the rerun
    // logs no error.
    for (const char* g : {"GENORC01", "GEN_CODVENDACOMANDA01"})
        EXPECT_EQ(Conta("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :P1", {g}), 1) << g;
    EXPECT_TRUE(Erros().isEmpty());
}

// A database that never sold on a tab still gets every branch's generator,
// at 0.
TEST_F(PassosBanco12a13, GeradoresDeComandaSemVendasEmComanda)
{
    // A second branch with no data, so 13.11 has to make a generator for branch 02 too, which has
    // no tab sales.
    Dml("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')");
    // ASSERT stops the test if tab sales exist, since the check would then not cover an empty
    // COMANDAC.
    ASSERT_EQ(Conta("select count(*) from COMANDAC"), 0);
    Roda("ATUALIZANDO BANCO 13.11");
    for (const char* g : {"GEN_CODVENDACOMANDA01", "GEN_CODVENDACOMANDA02"}) {
        EXPECT_EQ(Conta("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :P1", {g}), 1) << g;
        // Each new generator starts at 0.
        EXPECT_EQ(Conta(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(g))), 0) << g;
    }
    EXPECT_TRUE(Erros().isEmpty());
}
