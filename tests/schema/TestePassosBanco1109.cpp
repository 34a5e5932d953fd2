// Steps of the 11.09 to 12.01 database layout: quantities on order, the
// customer's available credit, the daily management cost, the unit
// conversion of one installation and the keys these steps give.
#include "AtualizadorTeste.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/Senhas.h"

#include <QDate>
#include <QDir>
#include <QSettings>

namespace {

// The five steps checked together. Their exact spelling, including the upper-case A of 11.09A, is
// used both to look up SCRIPTS and to run them.
const char* const kPassos[] = {"ATUALIZANDO BANCO 11.09A", "ATUALIZANDO BANCO 11.10", "ATUALIZANDO BANCO 11.11",
                               "ATUALIZANDO BANCO 11.12", "ATUALIZANDO BANCO 12.01"};

} // namespace

// Fixture with helpers to run a named step, read a single number, and list the columns of a key.
class PassosBanco1109 : public AtualizadorTeste
{
protected:
    void Roda(const char* nome)
    {
        const QString n = QString::fromUtf8(nome);
        atu->PExecutaPasso(n, false, CorpoDoPasso(n), FormaDoPasso(n));
    }
    double Numero(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toDouble(); }
    // Lists the columns of the key named chave, in key order by RDB$FIELD_POSITION. trim drops the
    // blank padding of the system name fields so the names compare equal to plain strings. An
    // unknown name gives an empty list. Reading all rows takes a TQuery opened on ZeZidivud.
    QStringList ColunasDaChave(const char* chave)
    {
        QStringList r;
        TQuery q;
        q.SetConnection(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c "
                                       "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                       "where c.RDB$CONSTRAINT_NAME = :P0 order by s.RDB$FIELD_POSITION"));
        q.ParamByName(QStringLiteral("P0")).SetAsString(QString::fromLatin1(chave));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << q.Fields(0).AsString();
        return r;
    }
};

// The new database holds the marks, the active triggers (RDB$TRIGGER_INACTIVE null or 0), the
// generators and the tables of the steps, plus the keys with their columns in order.
TEST_F(PassosBanco1109, BaseNovaTemOsObjetosDosPassos)
{
    for (const char* s : kPassos)
        EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = :P1", {s}), 1) << s;
    for (const char* t : {"OCITENS_AI0", "OCITENS_AU0", "OCITENS_AD0", "ATUALIZAPRECOCUSTO_AI0", "ATUALIZAPRECOCUSTO_AU0"})
        EXPECT_EQ(Conta("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = :P1 "
                        "and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0",
                        {t}),
                  1)
            << t;
    for (const char* g : {"G_PROJETOC", "G_PROJETOI", "GEN_MOVPRODUCAO_NUMREG"})
        EXPECT_EQ(Conta("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :P1", {g}), 1) << g;
    for (const char* t : {"PROJETOI", "IGFMAQUINA", "INTEGMAQUINA", "PISCOFINSDIFERENCIADO", "EVENTOSCE", "PERFILCE"})
        EXPECT_GT(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :P1", {t}), 0) << t;
    EXPECT_EQ(ColunasDaChave("PK_CONVENCEFAT"),
              QStringList({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CONVENIO", "MATRICULA"}));
    EXPECT_EQ(ColunasDaChave("PK_FICHATECI"),
              QStringList({"CODPROD", "CODGRADE", "CODITEM", "TIPOITEM", "CODGRADEITEM"}));
    EXPECT_EQ(ColunasDaChave("PK_PISCOFINSDIFER"), QStringList({"CODCLASFIS"}));
    // 12.01 marks every billing-settings row.
    EXPECT_EQ(Conta("select count(*) from PARAFAT where AVISARNOPERRO is distinct from 'S'"), 0);
}

// Running the steps again logs nothing, and the materials structure that
// 11.09A re-creates leaves the technical sheet's later key in place.
TEST_F(PassosBanco1109, SegundaExecucaoNaoRegistraErroNemVoltaAChave)
{
    // Reruns all five steps. If any error is logged, the message of the first one is printed with
    // the failure.
    for (const char* p : kPassos)
        Roda(p);
    EXPECT_TRUE(Erros().isEmpty()) << (Erros().isEmpty() ? std::string() : Erros().first().second.toStdString());
    // PK_FICHATECI must still have its five columns after 11.09A runs again.
    EXPECT_EQ(ColunasDaChave("PK_FICHATECI"),
              QStringList({"CODPROD", "CODGRADE", "CODITEM", "TIPOITEM", "CODGRADEITEM"}));
}

// The updater never writes a password, whatever ADMIN holds.
TEST_F(PassosBanco1109, SenhaDoAdminNaoEAlterada)
{
    // Two stored values of different shape: a plain string and a hash made by FGeraHashSenha with
    // 1000. Each is written and 11.09A is run, and ADMIN's SENHA must come back exactly as
    // written.
    for (const QString& senha : {QStringLiteral("118095104110077121081099"), FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)}) {
        Dml("update CADUSUA set SENHA = :P1 where USUARIO = 'ADMIN'", {senha});
        Roda("ATUALIZANDO BANCO 11.09A");
        EXPECT_EQ(Valor("select SENHA from CADUSUA where USUARIO = 'ADMIN'").toString(), senha);
    }
}

TEST_F(PassosBanco1109, QuantidadeCompradaSegueOsItensDaOrdem)
{
    // Both products start at 0 on order in grade 0000, so any change comes only from the order
    // items.
    for (const char* p : {"000001", "000002"})
        Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTIDADECOMPRADA) values ('01', :P1, '0000', 0)", {p});
    auto comprada = [&](const char* p) {
        return Numero("select QUANTIDADECOMPRADA from COMPPROD where CODEMPRESA = '01' and CODPROD = :P1", {p});
    };
    // 10 ordered and 0 delivered puts 10 on order.
    Dml("insert into OCITENS (CODEMPRESA, NUMEROOC, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, QUANTENTREGUE) "
        "values ('01', '000001', '000001', 'P', '0000', '2024-03-10', 10, 0)");
    EXPECT_DOUBLE_EQ(comprada("000001"), 10);
    struct Caso {
        const char* alteracao;
        double produto1, produto2;
    };
    // The quantity on order follows QUANTIDADE - QUANTENTREGUE of the open item. Trace: 10 - 4 =
    // 6, then 12 - 4 = 8. After that the 8 moves whole to 000002, and the delete takes it off.
    const Caso casos[] = {
        // The first delivery of 4 leaves 6 on order.
        {"update OCITENS set QUANTENTREGUE = 4", 6, 0},
        // Changed to 12 with 4 delivered: 2 more.
        {"update OCITENS set QUANTIDADE = 12", 8, 0},
        // Moved to another product: the open quantity moves with it.
        {"update OCITENS set CODITEM = '000002'", 0, 8},
        // Deleted: taken off order.
        {"delete from OCITENS", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alteracao);
        Dml(QString::fromLatin1(c.alteracao));
        EXPECT_DOUBLE_EQ(comprada("000001"), c.produto1);
        EXPECT_DOUBLE_EQ(comprada("000002"), c.produto2);
    }
}

// With a limit of 1000, the expected debits are as follows. Branch 01 only (setting 'N', or null
// treated the same): 100 + 135 + 40 = 275, leaving 725 of credit. All branches ('S'): the title of
// 300 and the cheque of 25 from branch 02 are added, for 600 and a credit of 400. The banked
// cheque of 80 never counts.
TEST_F(PassosBanco1109, CreditoDisponivelPorFilialOuTodas)
{
    Dml("insert into CLIENTE (CODCLIENTE, NOME, LIMITECREDITO) values ('00000077', 'CLIENTE', 1000)");
    // The open balance of open, partly settled and renegotiated titles
    // counts; a settled one does not. A title without a kept balance owes its
    // value less what was paid (50), discounted (10) and returned (5).
    Dml("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, SITUACAO) "
        "values ('01', 'DP', '1', '00000077', 100, 100, '1')");
    Dml("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, VALORPAGO, VALORDESC, VALORDEVOL, "
        "SALDODOCTO, SITUACAO) values ('01', 'DP', '2', '00000077', 200, 50, 10, 5, null, '3')");
    Dml("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, SITUACAO) "
        "values ('01', 'DP', '3', '00000077', 70, 0, '2')");
    Dml("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, SITUACAO) "
        "values ('02', 'DP', '4', '00000077', 300, 300, '5')");
    // Cheques not yet banked count.
    Dml("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, LANCADO) "
        "values ('01', '001', '0001', '1', '1', '00000077', 40, 'N')");
    Dml("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, LANCADO) "
        "values ('01', '001', '0001', '1', '2', '00000077', 80, 'S')");
    Dml("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE) "
        "values ('02', '001', '0001', '1', '3', '00000077', 25)");
    struct Caso {
        QVariant todas;
        double debito;
    };
    for (const Caso& c : {Caso{QVariant(QStringLiteral("N")), 100 + 135 + 40}, Caso{QVariant(), 100 + 135 + 40},
                          Caso{QVariant(QStringLiteral("S")), 100 + 135 + 300 + 40 + 25}}) {
        // A null setting prints as an empty trace.
        SCOPED_TRACE(c.todas.toString().toStdString());
        Dml("update PARAREC set FINANCCLIENTETODASFILIAIS = :P1", {c.todas});
        EXPECT_DOUBLE_EQ(Numero("select PLIMITE from PCREDITODISPONIVEL('01', '00000077')"), 1000);
        EXPECT_DOUBLE_EQ(Numero("select PDEBITO from PCREDITODISPONIVEL('01', '00000077')"), c.debito);
        EXPECT_DOUBLE_EQ(Numero("select PCREDITO from PCREDITODISPONIVEL('01', '00000077')"), 1000 - c.debito);
    }
}

// The insert writes one row for today with cost 10. A stock-only update adds no row. A cost change
// on the same day replaces the cost with 12 and still leaves one row. A cost with tomorrow's date
// adds a second row.
TEST_F(PassosBanco1109, CustoGerencialGuardaOUltimoCustoDoDia)
{
    const QDate hoje = QDate::currentDate();
    auto linhas = [&] { return Conta("select count(*) from CUSTOGERENCIAL where CODPROD = '000001'"); };
    auto custo = [&](const QDate& d) {
        return Numero("select PRECOCUSTO from CUSTOGERENCIAL where CODPROD = '000001' and DATA = :P1", {d});
    };
    Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('01', '000001', '0000', 10)");
    EXPECT_EQ(linhas(), 1);
    EXPECT_DOUBLE_EQ(custo(hoje), 10);
    Dml("update COMPPROD set ESTOQUE = 3 where CODPROD = '000001'");
    EXPECT_EQ(linhas(), 1);
    Dml("update COMPPROD set PRECOCUSTO = 12 where CODPROD = '000001'");
    EXPECT_EQ(linhas(), 1);
    EXPECT_DOUBLE_EQ(custo(hoje), 12);
    Dml("execute procedure PGRAVACUSTOGERENCIAL('01', '000001', '0000', :P1, 13)", {hoje.addDays(1)});
    EXPECT_EQ(linhas(), 2);

    // The first fill runs only on an empty table.
    Dml("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('01', '000002', '0000', 5)");
    Dml("delete from CUSTOGERENCIAL where CODPROD = '000002'");
    Roda("ATUALIZANDO BANCO 11.11");
    EXPECT_EQ(Conta("select count(*) from CUSTOGERENCIAL where CODPROD = '000002'"), 0);
    // With the table empty, 11.11 fills one row per COMPPROD row, with today's date and each
    // current cost, here 5 for 000002.
    Dml("delete from CUSTOGERENCIAL");
    Roda("ATUALIZANDO BANCO 11.11");
    EXPECT_EQ(Conta("select count(*) from CUSTOGERENCIAL"), Conta("select count(*) from COMPPROD"));
    EXPECT_DOUBLE_EQ(Numero("select PRECOCUSTO from CUSTOGERENCIAL where CODPROD = '000002' and DATA = :P1", {hoje}), 5);
    EXPECT_TRUE(Erros().isEmpty());
}

// Only the installation named in the settings gets its own unit conversion.
TEST_F(PassosBanco1109, ConversaoPropriaSoNaInstalacaoConfigurada)
{
    // Reads the stored source of the procedure, so the test can see whether the step replaced it.
    auto fonte = [&] {
        return Valor("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = "
                     "'PCONV_BAIXA_QUANT_PRECO_DESC'")
            .toString();
    };
    const QString antes = fonte();
    const QString empresaAntes = LoginContext().NomeEmpresa;
    // The ini is written inside a scope. QSettings writes it out when destroyed, so the file is on
    // disk before the step runs.
    const QString pasta = PastaTemporaria();
    {
        QSettings ini(QDir(pasta).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Atualizacao/ClienteConversaoUnidades"), QStringLiteral("CLIENTE CONVERSAO"));
    }
    // The program folder is pointed at the folder holding this ini.
    DefinePastaPrograma(pasta);
    // A company name that does not match the configured name leaves the procedure source as it
    // was.
    LoginContext().NomeEmpresa = QStringLiteral("OUTRO CLIENTE");
    Roda("ATUALIZANDO BANCO 11.09A");
    EXPECT_EQ(fonte(), antes);
    // Trailing blanks do not count.
    LoginContext().NomeEmpresa = QStringLiteral("CLIENTE CONVERSAO  ");
    Roda("ATUALIZANDO BANCO 11.09A");
    // The company name and folder are restored before the checks, so a failing ASSERT further down
    // cannot return with them still changed.
    LoginContext().NomeEmpresa = empresaAntes;
    DefinePastaPrograma(QString());
    EXPECT_NE(fonte(), antes);
    EXPECT_TRUE(Erros().isEmpty());

    // 000010 converts with a factor of 12 by multiplying, loses 5%, and is substituted by 000011
    // with a factor of 2 by dividing.
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, FATORCONVERSAO, MULTDIVIDE, PERCPERDA, CODPRODBAIXA, "
        "FATORCONVBAIXA, MULTDIVBAIXA) values ('000010', 'CAIXA', 'UN', 12, 'M', 5, '000011', 2, 'D')");
    Dml("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA) values ('000011', 'PACOTE', 'PC')");
    struct Caso {
        const char* tipo;
        const char* produto;
        double quantidade;
    };
    // An entry of type 01 converts and takes off the loss; type 02 keeps its
    // product; an exit substitutes.
    for (const Caso& c : {Caso{"01", "000010", 114}, Caso{"02", "000010", 120}, Caso{"55", "000011", 5}}) {
        SCOPED_TRACE(c.tipo);
        TQuery q;
        q.SetConnection(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select PSCODPROD, PSQUANTIDADE from PCONV_BAIXA_QUANT_PRECO_DESC("
                                       "'000010', 10, 1, 0, '', :P0, 'S', 'S')"));
        q.ParamByName(QStringLiteral("P0")).SetAsString(QString::fromLatin1(c.tipo));
        q.Open();
        ASSERT_FALSE(q.IsEmpty());
        EXPECT_EQ(q.Fields(0).AsString().trimmed(), QString::fromLatin1(c.produto));
        // Compared within 1e-9 because the converted quantity comes from floating arithmetic.
        EXPECT_NEAR(q.Fields(1).AsFloat(), c.quantidade, 1e-9);
    }
}
