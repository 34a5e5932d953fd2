// Steps of the fiscal front-end's tables, as a new database has them.
#include "AtualizadorTeste.h"

// PassosEcf adds nothing to AtualizadorTeste; it only gives the tests below their own suite name
// over that fixture.
class PassosEcf : public AtualizadorTeste
{
};

TEST_F(PassosEcf, BaseNovaTemOsObjetosDosPassos)
{
    // The rerun test further down expects the same total of 18 SERVCDL rows, so a step that adds
    // or drops one of these rows has to change both counts.
    EXPECT_EQ(Conta("select count(*) from SERVCDL where CHECKED = 'N'"), 18);
    EXPECT_EQ(Valor("select DESCRICAO from SERVCDL where CODIGO = '55'").toString(), "CANCELAMENTO GARANTIA CHEQUE");
    // Firebird's own FLOOR is not hidden by an external declaration.
    EXPECT_EQ(Valor("select FLOOR(2.5) from RDB$DATABASE").toInt(), 2);
    // The station's indexes of the coupons stay beside the front-end's.
    for (const char* i : {"ENCERRA_CONTROLE", "ENCERRA_CODTURNO", "ENCERRA_IDX1", "ENCERRA_IDX3", "VENDPDV_IDX2"})
        EXPECT_EQ(Conta("select count(*) from RDB$INDICES where RDB$INDEX_NAME = :P1", {i}), 1) << i;
    // Payment forms are numbered by their generator.
    Dml("insert into FORMAPAGTOECF (CODIGO, DESCRICAO) values (0, 'DINHEIRO')");
    Dml("insert into FORMAPAGTOECF (CODIGO, DESCRICAO) values (0, 'CARTAO')");
    // Both inserts pass 0 as the code, yet the two rows are expected to be exactly one apart (for
    // example 7 and 8); if the 0 were kept, the difference would be 0.
    EXPECT_EQ(Conta("select max(CODIGO) - min(CODIGO) from FORMAPAGTOECF"), 1);
}

TEST_F(PassosEcf, PedidoFechadoNoCupomMantemAOperacao)
{
    // Each case sets up one order and then tries to change its operation from '500' to '700'. Only
    // the first case keeps '500'. Each later case changes one of its four inputs (no PARAMECF row,
    // priority 'S', no coupon, status '01', type '51') and expects the update to go through.
    struct Caso {
        const char* tipo;
        const char* status;
        const char* cupom;   // nullptr: no coupon
        const char* prioridade; // PARAMECF.PRIORIDADEESTOQUEECF; nullptr: no PARAMECF row
        const char* esperado;
    };
    const Caso casos[] = {
        {"55", "02", "000123", "N", "500"},
        {"55", "02", "000123", nullptr, "700"},
        {"55", "02", "000123", "S", "700"},
        {"55", "02", nullptr, "N", "700"},
        {"55", "01", "000123", "N", "700"},
        {"51", "02", "000123", "N", "700"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // PARAMECF is emptied on every round, so a row left from one case cannot reach a case that
        // expects no row at all.
        Dml("delete from PARAMECF");
        if (c.prioridade)
            Dml("insert into PARAMECF (CODEMPRESA, PRIORIDADEESTOQUEECF) values ('01', :P1)", {c.prioridade});
        // n gives each case its own order number, so the update and select below hit only that
        // order; for the third case this is "00000003".
        const QString pedido = QString::number(++n).rightJustified(8, QLatin1Char('0'));
        Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODOPER, STATUSPEDIDO, NUMCUPOM) "
            "values ('01', :P1, :P2, '500', :P3, :P4)",
            {c.tipo, pedido, c.status, c.cupom ? QVariant(c.cupom) : QVariant()});
        Dml("update PEDIDOC set CODOPER = '700' where CODPEDIDO = :P1", {pedido});
        // The trace names the failing case as tipo/status/cupom/prioridade, with "-" for a null
        // pointer, for example "55/02/-/N".
        EXPECT_EQ(Valor("select CODOPER from PEDIDOC where CODPEDIDO = :P1", {pedido}).toString(), c.esperado)
            << c.tipo << "/" << c.status << "/" << (c.cupom ? c.cupom : "-") << "/" << (c.prioridade ? c.prioridade : "-");
    }
}

TEST_F(PassosEcf, SangriaSemOperadorRecebeOQueLiberou)
{
    Dml("insert into CADOPER (CODOPER, NOME) values ('00001', 'MARIA DA SILVA')");
    // QLIBEROU holds only the first ten characters of the operator's name, yet this row is
    // expected to get '00001'. 'JOAO' matches no operator and stays null. Row 3 already has
    // '00009' and keeps it.
    Dml("insert into SANGRIA (CODEMPRESA, CONTROLE, QLIBEROU) values ('01', 1, 'MARIA DA S')");
    Dml("insert into SANGRIA (CODEMPRESA, CONTROLE, QLIBEROU) values ('01', 2, 'JOAO')");
    Dml("insert into SANGRIA (CODEMPRESA, CONTROLE, QLIBEROU, CODOPER) values ('01', 3, 'MARIA DA S', '00009')");
    // The step runs straight from its body. The SCRIPTS check below expects no record of it
    // afterwards.
    atu->PExecutaPasso("ATUALIZANDO ECF 14.01", false, CorpoDoPasso("ATUALIZANDO ECF 14.01"));
    EXPECT_EQ(Valor("select CODOPER from SANGRIA where CONTROLE = 1").toString(), "00001");
    EXPECT_TRUE(Valor("select CODOPER from SANGRIA where CONTROLE = 2").isNull());
    EXPECT_EQ(Valor("select CODOPER from SANGRIA where CONTROLE = 3").toString(), "00009");
    EXPECT_TRUE(Erros().isEmpty());
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO ECF 14.01'"), 0);
    // FLOOR is checked again after the step, as on a new database: the step must leave Firebird's
    // own function visible.
    EXPECT_EQ(Valor("select FLOOR(2.5) from RDB$DATABASE").toInt(), 2);
}

TEST_F(PassosEcf, SegundaExecucaoNaoRegistraErro)
{
    // Every step runs again over its own objects.
    Dml("delete from SCRIPTS where SCRIPT <> 'ATUALIZANDO BANCO 9.03A'");
    // With their SCRIPTS rows gone, PExecutaScripts runs the removed steps again over a database
    // that already has their objects.
    EXPECT_TRUE(atu->PExecutaScripts());
    QStringList erros;
    // Each logged error is a pair of label and text; joining them one per line puts every error in
    // the failure message.
    for (const auto& e : Erros())
        erros << e.first + ": " + e.second;
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // After the rerun, a total of 18 rows shows the steps added no duplicate SERVCDL rows.
    EXPECT_EQ(Conta("select count(*) from SERVCDL"), 18);
}

TEST_F(PassosEcf, PassosDeOutrosSistemasNuncaRodam)
{
    Dml("delete from SCRIPTS where SCRIPT <> 'ATUALIZANDO BANCO 9.03A'");
    EXPECT_TRUE(atu->PExecutaScripts());
    // Steps without sistema are not checked here.
    for (const TPassoAtualizacao& p : ListaPassosAtualizacao()) {
        if (!p.sistema)
            continue;
        // The step has a body, yet the full run is expected not to execute it.
        EXPECT_TRUE(CorpoDoPasso(QString::fromUtf8(p.nome))) << p.nome;
        EXPECT_FALSE(atu->PassosExecutados().contains(QString::fromUtf8(p.nome))) << p.nome;
    }
    // None of these tables may exist after the full run.
    for (const char* t : {"PARAPED", "CONFENV", "GUIAVISITA", "TABELASARQMORTO"})
        EXPECT_EQ(Conta("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :P1", {t}), 0) << t;
}

TEST_F(PassosEcf, BaseNovaTemUmaLinhaPorTabelaDeParametros)
{
    // A table from the list that is absent from this database is skipped; each one that exists
    // must hold exactly one row.
    for (const char* t : {"PARAVEN2", "PARAOS", "PARAFAT", "PARACAD", "PARAPDV", "PARANF", "PARAORC"})
        if (Conta("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :P1", {t}) > 0)
            EXPECT_EQ(Conta(QStringLiteral("select count(*) from %1").arg(t)), 1) << t;
    EXPECT_EQ(Valor("select CTACXAVDVISTA from PARAOS").toString(), Valor("select CTACXAVDVISTA from PARAFAT").toString());
}

TEST_F(PassosEcf, PreenchimentoDaColunaSoOndeHaNulos)
{
    // coalesce makes a trigger whose inactive flag was never set read as 0, that is active.
    const QString inativo = "select coalesce(rdb$trigger_inactive, 0) from rdb$triggers where rdb$trigger_name = :P1";
    // CONTSER_AD0 is switched off first, so the checks below can show the primitive leaves trigger
    // states as they were.
    atu->PExecutaSQL("ALTER TRIGGER CONTSER_AD0 INACTIVE", "teste");
    // antes marks the log length, so mid(antes) yields only the statements of the next call.
    const int antes = atu->ComandosExecutados().size();
    // No row null: no update and no trigger switched.
    EXPECT_TRUE(atu->fbAtualizaEstruturaCampo("CONTSER", "TESTE_PREENCHE", "VARCHAR1", "", "N"));
    const QStringList feitos = atu->ComandosExecutados().mid(antes);
    EXPECT_EQ(feitos.filter("TRIGGER", Qt::CaseInsensitive), QStringList());
    EXPECT_EQ(feitos.filter("UPDATE", Qt::CaseInsensitive), QStringList());
    EXPECT_EQ(Valor(inativo, {"CONTSER_AD0"}).toInt(), 1);
    EXPECT_EQ(Valor(inativo, {"CONTSER_BI0"}).toInt(), 0);
    // A row null: filled once, the integration flag kept; a second call does nothing.
    Dml("update PARATLM set INTEGGERAL = 5");
    EXPECT_TRUE(atu->fbAtualizaEstruturaCampo("PARATLM", "TESTE_PREENCHE", "VARCHAR1", "", "S"));
    EXPECT_EQ(Valor("select max(TESTE_PREENCHE) from PARATLM").toString(), "S");
    EXPECT_EQ(Valor("select max(INTEGGERAL) from PARATLM").toInt(), 5);
    const int depois = atu->ComandosExecutados().size();
    EXPECT_TRUE(atu->fbAtualizaEstruturaCampo("PARATLM", "TESTE_PREENCHE", "VARCHAR1", "", "S"));
    // Once no row is null, the repeated call adds no statement to the log.
    EXPECT_EQ(atu->ComandosExecutados().size(), depois);
    EXPECT_TRUE(Erros().isEmpty());
}
