// Steps of the 9.07 to 9.12 database layout, on a new database.
#include "AtualizadorTeste.h"

#include <QDate>

// Fixture for steps run again by name on a database the fixture has already created; each test
// reads the catalogue, the seeded rows or Erros() afterwards.
class PassosBanco : public AtualizadorTeste
{
protected:
    // Runs the named step through PExecutaPasso, with the body and form that CorpoDoPasso and
    // FormaDoPasso give for the same name; AjustesDeParametrosDo907d shows such a run leaves the
    // step's SCRIPTS count at one.
    void Roda(const char* nome)
    {
        const QString n = QString::fromUtf8(nome);
        atu->PExecutaPasso(n, false, CorpoDoPasso(n), FormaDoPasso(n));
    }
};

TEST_F(PassosBanco, BaseNovaTemOsObjetosDosPassos)
{
    // A table counts as present when the catalogue lists at least one column for it; an unknown
    // name gives zero and fails with the name printed.
    for (const char* t : {"SENHALIBPED", "CONTROLEENTREGACABEC", "BORDREC", "TABULASERVICO", "PERIODOSTATUS",
                          "FICHACADASTRAL", "LIQLOTEPAGAR", "MOTORISTAS", "VEICULOS", "CONTROLEENTREGAROTA"})
        EXPECT_GT(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :P1", {t}), 0) << t;
    // The form's 92 columns, beside the ones the registration screens added.
    EXPECT_GE(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'FICHACADASTRAL'"), 92);
    // Exactly three: each of these columns must be there once.
    EXPECT_EQ(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'FICHACADASTRAL' "
                    "and RDB$FIELD_NAME in ('TELAGENCIADEV', 'OUTRASRENDASCLI', 'CNPJEMPCON')"),
              3);
    // C0NTROLAREGISTROEMUSO is written with the digit zero.
    EXPECT_EQ(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PARATLM' "
                    "and RDB$FIELD_NAME = 'C0NTROLAREGISTROEMUSO'"),
              1);
    // RDB$FIELD_SOURCE is a padded fixed-width name, so it is trimmed before comparing with the
    // domain name.
    EXPECT_EQ(Valor("select trim(RDB$FIELD_SOURCE) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'FORNECE' "
                    "and RDB$FIELD_NAME = 'EMAIL'")
                  .toString(),
              "VARCHAR100");
    // Each key or foreign key name must appear exactly once among the table constraints.
    for (const char* k : {"PK_CONTROLEENTREGACABEC", "PK_BORDREC1", "PK_FOTOCLIENTE", "PK_TABULASERVICO",
                          "FK_FINANCEIRA_CLIENTE", "PK_LIQLOTEPAGAR"})
        EXPECT_EQ(Conta("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = :P1", {k}), 1) << k;
    // A new database records each of these steps once.
    for (const char* s : {"ATUALIZANDO BANCO 9.07d", "ATUALIZANDO BANCO 9.10a", "ATUALIZANDO BANCO 9.12a"})
        EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :P1", {s}), 1) << s;
}

TEST_F(PassosBanco, AjustesDeParametrosDo907d)
{
    // The parameters before the step and the values expected after it; a null pointer binds SQL
    // null.
    struct Caso {
        const char* altPreco;
        const char* trava; // nullptr: null
        const char* altPrecoFinal;
        const char* travaFinal;
    };
    // 'C' becomes 'S'; a null lock takes the final ALTPRECOORC value ('S' or 'N'), while a lock
    // already set, as in the third case, keeps it.
    const Caso casos[] = {
        {"C", nullptr, "S", "S"},
        {"N", nullptr, "N", "N"},
        {"C", "N", "S", "N"},
    };
    for (const Caso& c : casos) {
        // An invalid QVariant is bound for a null pointer so the parameter goes in as SQL null,
        // not as an empty string.
        Dml("update PARACAD set ALTPRECOORC = :P1, TRAVAABAIXOPRECOCUSTO = :P2",
            {c.altPreco, c.trava ? QVariant(c.trava) : QVariant()});
        // Reset on every round, so each case checks again that the step writes 'Dolar' and 'S'
        // over these values.
        Dml("update PARAFAT set NOMESEGUNDAMOEDA = 'Euro', REPETIRREFFABRIC = 'N'");
        Roda("ATUALIZANDO BANCO 9.07d");
        EXPECT_EQ(Valor("select ALTPRECOORC from PARACAD").toString(), c.altPrecoFinal) << c.altPreco;
        EXPECT_EQ(Valor("select TRAVAABAIXOPRECOCUSTO from PARACAD").toString(), c.travaFinal) << c.altPreco;
        EXPECT_EQ(Valor("select NOMESEGUNDAMOEDA from PARAFAT").toString(), "Dolar");
        EXPECT_EQ(Valor("select REPETIRREFFABRIC from PARAFAT").toString(), "S");
    }
    // The three runs of the step log no error.
    EXPECT_TRUE(Erros().isEmpty());
    // Run directly without recording: the name stays as the creation left it.
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 9.07d'"), 1);
}

// CODCLIENTE may be left null, while a value given must name an existing customer.
TEST_F(PassosBanco, FinanceiraSemClienteGrava)
{
    Dml("insert into FINANCEIRA (CODFINANCEIRA, DESCRICAO) values ('01', 'SEM CLIENTE')");
    EXPECT_TRUE(Valor("select CODCLIENTE from FINANCEIRA where CODFINANCEIRA = '01'").isNull());
    // A customer that does not exist is refused by the key.
    EXPECT_ANY_THROW(Dml("insert into FINANCEIRA (CODFINANCEIRA, CODCLIENTE) values ('02', 'ZZZZZZZZ')"));
}

// Every step here can run again over its own objects without logging an error.
TEST_F(PassosBanco, SegundaExecucaoDosPassosNaoRegistraErro)
{
    for (const char* p : {"ATUALIZANDO BANCO 9.07d", "ATUALIZANDO BANCO 9.10a", "ATUALIZANDO BANCO 9.12a"})
        Roda(p);
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(PassosBanco, PlacaDoTransportadorSoOndeANotaNaoTem)
{
    // Carrier 0001 has a plate, carrier 0002 has none.
    Dml("insert into TRANSPT (CODTRANSPT, NOME, PLACA) values ('0001', 'RODOVIAS', 'ABC1234')");
    Dml("insert into TRANSPT (CODTRANSPT, NOME) values ('0002', 'SEM PLACA')");
    struct Caso {
        const char* nota;
        const char* transportador; // nullptr: none
        const char* placa;         // the plate typed on the invoice; nullptr: none
        const char* esperada;      // nullptr: stays empty
    };
    // A plate typed on the invoice is kept; the carrier's plate is copied only when the invoice
    // has none and the carrier has one (000001); otherwise the column stays null (000003, 000005).
    const Caso casos[] = {
        {"000001", "0001", nullptr, "ABC1234"},
        {"000002", "0001", "XYZ9876", "XYZ9876"},
        {"000003", "0002", nullptr, nullptr},
        {"000004", "0002", "XYZ9876", "XYZ9876"},
        {"000005", nullptr, nullptr, nullptr},
    };
    // Absent carrier or plate is bound as SQL null through an invalid QVariant.
    for (const Caso& c : casos)
        Dml("insert into NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, CODTRANSPT, PLACAVEICULO) "
            "values ('01', :P1, '000001', :P2, :P3)",
            {c.nota, c.transportador ? QVariant(c.transportador) : QVariant(), c.placa ? QVariant(c.placa) : QVariant()});
    Roda("ATUALIZA PLACA VEICULO");
    for (const Caso& c : casos) {
        const QVariant placa = Valor("select PLACAVEICULO from NFENTRC where NUMERONF = :P1", {c.nota});
        // A null expectation means the column must still be null, not an empty string.
        if (c.esperada)
            EXPECT_EQ(placa.toString(), c.esperada) << c.nota;
        else
            EXPECT_TRUE(placa.isNull()) << c.nota;
    }
    EXPECT_TRUE(Erros().isEmpty());
}

// Tests 10.0x objects: the tariff key with the reason code, ECF rows per branch, and PARAFAT
// defaults.
TEST_F(PassosBanco, TarifasDeRetornoEDiaDoEcfPorFilial)
{
    // The key gains the reason code with 10.09a.
    Dml("insert into CONFRETBANCOMTARIFA (CODBANCO, CODRETBAN, CODMOTIVO, DESCRICAO) values ('001', '02', '01', 'TARIFA')");
    // Same bank, return and reason again: the key refuses the second row.
    EXPECT_THROW(Dml("insert into CONFRETBANCOMTARIFA (CODBANCO, CODRETBAN, CODMOTIVO) values ('001', '02', '01')"),
                 std::exception);
    // The same printer and day in two branches.
    Dml("insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED) values ('01', '0001', '2024-03-01')");
    Dml("insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED) values ('02', '0001', '2024-03-01')");
    // Neither insert gave TOTALFINANCIAMENTO, so both rows got zero from the column's default.
    EXPECT_EQ(Conta("select count(*) from ECFGERAL where TOTALFINANCIAMENTO = 0"), 2);
    // No PARAFAT row may hold a null DIASBLOQRECLOCAL.
    EXPECT_EQ(Conta("select count(*) from PARAFAT where DIASBLOQRECLOCAL is null"), 0);
    // The 10.07a step is recorded once on a new database.
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 10.07a'"), 1);
}

TEST_F(PassosBanco, PromocaoEHistoricoDePrecoDo1003d)
{
    // Inserted with price 2.5; the triggers fill in the history columns.
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, PRECO) values ('000001', 'CAMISA', 'V', 2.5)");
    // A new product starts with no previous price and today's date.
    EXPECT_EQ(Valor("select PRECO_ANTERIOR from PRODUTO where CODPROD = '000001'").toDouble(), 0);
    // The insert stamps DATA_ULT_REAJUSTE with the current date.
    EXPECT_EQ(Conta("select count(*) from PRODUTO where CODPROD = '000001' and DATA_ULT_REAJUSTE = current_date"), 1);
    // Back-dated so the cases below can tell whether an update touched the date.
    Dml("update PRODUTO set DATA_ULT_REAJUSTE = '2020-01-01' where CODPROD = '000001'");
    // Keeping the price keeps the history; changing it records the old one.
    struct Caso {
        double preco;
        double anterior;
        const char* data;
    };
    // 2.5 again keeps previous 0 and the 2020 date; 10 records 2.5 and today; 12 records 10 and
    // today.
    const Caso casos[] = {{2.5, 0, "2020-01-01"}, {10, 2.5, nullptr}, {12, 10, nullptr}};
    for (const Caso& c : casos) {
        Dml("update PRODUTO set PRECO = :P1 where CODPROD = '000001'", {c.preco});
        EXPECT_DOUBLE_EQ(Valor("select PRECO_ANTERIOR from PRODUTO where CODPROD = '000001'").toDouble(), c.anterior)
            << c.preco;
        // A null date means today's date, compared as ISO text.
        const QString esperada = c.data ? QString::fromLatin1(c.data) : QDate::currentDate().toString(Qt::ISODate);
        EXPECT_EQ(Valor("select DATA_ULT_REAJUSTE from PRODUTO where CODPROD = '000001'").toDate().toString(Qt::ISODate),
                  esperada)
            << c.preco;
    }
    // Price set back to 2.5, which the promotion and bonus values below are computed from.
    Dml("update PRODUTO set PRECO = 2.5 where CODPROD = '000001'");

    // Promotion and bonus values: price × quantity; an unknown product leaves none.
    Dml("insert into PROMOCAO (CODPROMOCAO, CODPROD, QUANTIDADE) values (1, '000001', 4)");
    Dml("insert into PROMOCAO (CODPROMOCAO, CODPROD, QUANTIDADE) values (2, '999999', 4)");
    // 2.5 × 4 = 10.
    EXPECT_DOUBLE_EQ(Valor("select VALOR from PROMOCAO where CODPROMOCAO = 1").toDouble(), 10);
    // Product 999999 has no price, so VALOR stays null.
    EXPECT_TRUE(Valor("select VALOR from PROMOCAO where CODPROMOCAO = 2").isNull());
    Dml("insert into BONUS (CODPROMOCAO, CODPROD, CODITEM, QUANTIDADE) values (1, '000001', 1, 3)");
    // 2.5 × 3 = 7.5.
    EXPECT_DOUBLE_EQ(Valor("select VALOR from BONUS where CODPROMOCAO = 1 and CODITEM = 1").toDouble(), 7.5);
    // The bonus quantity is no longer required.
    Dml("insert into BONUS (CODPROMOCAO, CODPROD, CODITEM) values (1, '000001', 2)");
    // The same promotion, product and item a second time is refused.
    EXPECT_THROW(Dml("insert into BONUS (CODPROMOCAO, CODPROD, CODITEM) values (1, '000001', 2)"), std::exception);
}

TEST_F(PassosBanco, GradeVaziaViraZerosNas3TabelasDo1003d)
{
    // Each table gets one row with a null grade, so the unfiltered selects below read that row.
    Dml("insert into ORCITEM (CODEMPRESA, CODORC, CODPROD, CODGRADE) values ('01', '00000001', '000001', null)");
    Dml("insert into FICHATECC (CODPROD, CODGRADE) values ('000001', null)");
    Dml("insert into ENTRADAACABADOS (DOCUMENTO, DATAMOV, CODPROD, FORMULA, CODGRADE) "
        "values ('00000001', '2024-01-02', '000001', 'F1', null)");
    // A null CODGRADE is stored as '0000' in all three tables.
    for (const char* t : {"ORCITEM", "FICHATECC", "ENTRADAACABADOS"})
        EXPECT_EQ(Valor(QStringLiteral("select CODGRADE from %1").arg(QLatin1String(t))).toString(), "0000") << t;
    // A quote may hold the same product on another line.
    Dml("insert into ORCITEM (CODEMPRESA, CODORC, CODPROD) values ('01', '00000001', '000001')");
    // The second line, with no grade given, also gets '0000' and is accepted beside the first.
    EXPECT_EQ(Conta("select count(*) from ORCITEM where CODGRADE = '0000'"), 2);
}

TEST_F(PassosBanco, ObjetosEColunasDeRelatorioDo1003d)
{
    for (const char* t : {"PRODUCAO", "ITENSPRODUCAO", "CONFIGURAORDEMPRODUCAO", "MOTIVOTRANSF", "CONSUMOENTRADAACABADOS"})
        EXPECT_GT(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :P1", {t}), 0) << t;
    for (const char* k : {"PK_ITENSPRODUCAO", "PK_PRODUCAO", "PK_CONSUMOENTRADAACABADOS", "PK_PROMOCAO",
                          "PK_BONUS", "PK_VEICULOS", "PK_MOTORISTAS", "PK_CONTROLEENTREGAROTA", "PK_DESCPRAZOS"})
        EXPECT_EQ(Conta("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = :P1", {k}), 1) << k;
    // Each trigger must exist and be active; RDB$TRIGGER_INACTIVE may be null, which counts as
    // active.
    for (const char* g : {"ADICVLRPRODPROMOCAO", "ADICVLRPRODBONUS", "PRODUTO_BI0", "PRODUTO_BU1", "PEDIDOI_AD0",
                          "ORCITEM_BI0", "ENTRADAACABADOS_BI0"})
        EXPECT_EQ(Conta("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = :P1 "
                        "and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0", {g}), 1)
            << g;
    // Five report rows of FRLESTMA carry the default order 999.
    EXPECT_EQ(Conta("select count(*) from VARCOREL where NOMEFORM = 'FRLESTMA' and ORDPAD = 999"), 5);
    EXPECT_EQ(Conta("select count(*) from VARCOREL where NOMEFORM = 'FRLESTPR' and CAMPO in ('CODEMPRESA', 'CodFornec')"),
              2);
    // The CodEmpresa row of FRLESTMA has no mask.
    EXPECT_TRUE(Valor("select MASCARA from VARCOREL where NOMEFORM = 'FRLESTMA' and CAMPO = 'CodEmpresa'").isNull());
    // A second run of the step neither repeats a row nor logs.
    Roda("ATUALIZANDO BANCO 10.03d");
    // After the second run the count is still five.
    EXPECT_EQ(Conta("select count(*) from VARCOREL where NOMEFORM = 'FRLESTMA' and ORDPAD = 999"), 5);
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(PassosBanco, ConveniosDoOrcamentoEContasDoPrazoDo1004d)
{
    for (const char* k : {"PK_PRODIMG", "PK_ORCCONVENIO", "PK_CONFIGETIQUETA", "FK_CONDPAG_CONTAS", "FK_CONDPAG_PCONTAS",
                          "FK_ORCCONVENIO_CARTCON", "FK_ORCCONVENIO_ORCCABE"})
        EXPECT_EQ(Conta("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = :P1", {k}), 1) << k;
    // A consumed item of another kind is another row.
    Dml("insert into CONSUMOENTRADAACABADOS (DOCUMENTO, CODPROD, CODGRADE, FORMULA, CODITEM, TIPOITEM) "
        "values ('00000001', '000001', '0000', 'F1', '000002', '0')");
    Dml("insert into CONSUMOENTRADAACABADOS (DOCUMENTO, CODPROD, CODGRADE, FORMULA, CODITEM, TIPOITEM) "
        "values ('00000001', '000001', '0000', 'F1', '000002', '1')");
    // Rows differing only in TIPOITEM are two rows; an identical third is refused below.
    EXPECT_EQ(Conta("select count(*) from CONSUMOENTRADAACABADOS"), 2);
    EXPECT_THROW(Dml("insert into CONSUMOENTRADAACABADOS (DOCUMENTO, CODPROD, CODGRADE, FORMULA, CODITEM, TIPOITEM) "
                     "values ('00000001', '000001', '0000', 'F1', '000002', '1')"),
                 std::exception);
    // A payment term names only registered cash accounts; an agreement only
    // registered quotes.
    EXPECT_THROW(Dml("insert into CONDPAG (CODPRAZO, CONTACX) values ('901', 'ZZZZZZZ')"), std::exception);
    // A quote code with no ORCCABE row is refused by FK_ORCCONVENIO_ORCCABE.
    EXPECT_THROW(Dml("insert into ORCCONVENIO (CODEMPRESA, CODORC, CODPRAZO, CODCONVENIO) "
                     "values ('01', '99999999', '001', '0001')"),
                 std::exception);
    // Running 10.04d again over its own objects logs no error.
    Roda("ATUALIZANDO BANCO 10.04d");
    EXPECT_TRUE(Erros().isEmpty());
}
