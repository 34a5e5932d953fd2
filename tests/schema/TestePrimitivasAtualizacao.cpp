// Schema primitives of the updater: each creates what is missing, leaves
// what exists, and logs a failed statement instead of raising.
#include "AtualizadorTeste.h"

#include <functional>

namespace {

using TChamada = std::function<bool(TAtualizaBaseDados&)>;

} // namespace

class PrimitivasAtualizacao : public AtualizadorTeste
{
protected:
    void SetUp() override
    {
        AtualizadorTeste::SetUp();
        // TESTE_ATU (CODIGO, NOME, QTDE) with two rows, TESTE_FILHA (CODIGO).
        ASSERT_TRUE(atu->fbAtualizaEstruturaCampo("TESTE_ATU", "CODIGO", "VARCHAR20", "NOT NULL", ""));
        ASSERT_TRUE(atu->fbAtualizaEstruturaCampo("TESTE_ATU", "NOME", "VARCHAR20", "", ""));
        ASSERT_TRUE(atu->fbAtualizaEstruturaCampo("TESTE_ATU", "QTDE", "INTEIRO", "", ""));
        ASSERT_TRUE(atu->fbAtualizaEstruturaCampo("TESTE_FILHA", "CODIGO", "VARCHAR20", "NOT NULL", ""));
        Dml("insert into TESTE_ATU (CODIGO, NOME) values ('1', 'UM')");
        Dml("insert into TESTE_ATU (CODIGO) values ('2')");
        ASSERT_TRUE(Erros().isEmpty());
    }

    // Runs the call; answers the statements it ran.
    QStringList Executa(const TChamada& chamada, bool esperado = true)
    {
        const int antes = atu->ComandosExecutados().size();
        bool r = false;
        EXPECT_NO_THROW(r = chamada(*atu));
        EXPECT_EQ(r, esperado);
        return atu->ComandosExecutados().mid(antes);
    }
};

TEST_F(PrimitivasAtualizacao, CriaOQueFaltaEDeixaOQueExiste)
{
    struct Caso {
        const char* nome;
        TChamada chamada;
        const char* verificacao; // counts the object: 1 once it exists
    };
    const Caso casos[] = {
        {"tabela", [](auto& a) { return a.fbAtualizaEstruturaCampo("TESTE_NOVA", "ID", "VARCHAR10", "NOT NULL", ""); },
         "select count(*) from rdb$relations where rdb$relation_name = 'TESTE_NOVA'"},
        {"tabela com padrão na primeira coluna",
         [](auto& a) { return a.fbAtualizaEstruturaCampo("TESTE_PARAM", "USA", "VARCHAR1", "", "N"); },
         "select count(*) from rdb$relation_fields where rdb$relation_name = 'TESTE_PARAM' and rdb$field_name = 'USA' "
         "and rdb$default_source is not null"},
        {"coluna com padrão", [](auto& a) { return a.fbAtualizaEstruturaCampo("TESTE_ATU", "ATIVO", "VARCHAR1", "", "S"); },
         "select count(*) from rdb$relation_fields where rdb$relation_name = 'TESTE_ATU' and rdb$field_name = 'ATIVO' "
         "and rdb$field_source = 'VARCHAR1'"},
        {"coluna inteira não nula",
         [](auto& a) { return a.fbAtualizaEstruturaCampo("TESTE_ATU", "NUM", "INTEIRO", "NOT NULL", "0"); },
         "select count(*) from rdb$relation_fields where rdb$relation_name = 'TESTE_ATU' and rdb$field_name = 'NUM' "
         "and rdb$null_flag = 1"},
        {"domínio", [](auto& a) { return a.fbAtualizaEstruturaDominio("DOM_TESTE", "VARCHAR(7)", ""); },
         "select count(*) from rdb$fields where rdb$field_name = 'DOM_TESTE'"},
        {"generator", [](auto& a) { return a.fbAtualizaGenerator("G_TESTE", 0); },
         "select count(*) from rdb$generators where rdb$generator_name = 'G_TESTE'"},
        {"índice", [](auto& a) { return a.fbAtualizaEstruturaIndex("IDX_TESTE", "TESTE_ATU", "NOME, CODIGO", false); },
         "select count(*) from rdb$indices where rdb$index_name = 'IDX_TESTE'"},
        {"chave primária", [](auto& a) { return a.fbAtualizaEstruturaConstraint("PK", "PK_TESTE_ATU", "CODIGO", "TESTE_ATU", "", ""); },
         "select count(*) from rdb$relation_constraints where rdb$constraint_name = 'PK_TESTE_ATU' "
         "and rdb$constraint_type = 'PRIMARY KEY'"},
        {"chave única", [](auto& a) { return a.fbAtualizaEstruturaConstraint("UNQ", "UNQ_TESTE", "CODIGO", "TESTE_FILHA", "", ""); },
         "select count(*) from rdb$relation_constraints where rdb$constraint_name = 'UNQ_TESTE' "
         "and rdb$constraint_type = 'UNIQUE'"},
        {"chave estrangeira",
         [](auto& a) { return a.fbAtualizaEstruturaConstraint("FK", "FK_TESTE", "CODIGO", "TESTE_FILHA", "CODIGO", "TESTE_ATU"); },
         "select count(*) from rdb$relation_constraints where rdb$constraint_name = 'FK_TESTE' "
         "and rdb$constraint_type = 'FOREIGN KEY'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Conta(QString::fromUtf8(c.verificacao)), 0);
        EXPECT_FALSE(Executa(c.chamada).isEmpty());
        EXPECT_EQ(Conta(QString::fromUtf8(c.verificacao)), 1);
        // Again: the object is in place, only a fill of null values may repeat.
        for (const QString& s : Executa(c.chamada))
            EXPECT_TRUE(s.startsWith(QLatin1String("UPDATE "))) << s.toStdString();
        EXPECT_TRUE(Erros().isEmpty());
    }
    // Defaults reached the existing rows; the key columns became NOT NULL.
    EXPECT_EQ(Conta("select count(*) from TESTE_ATU where ATIVO = 'S' and NUM = 0"), 2);
    EXPECT_TRUE(atu->fbExisteObjeto("codigo", "teste_atu", toCampoNaoNulo));
    // The first column of a table made by the primitive serves later inserts
    // with its default, as a column added afterwards does.
    Dml("insert into TESTE_PARAM default values");
    EXPECT_EQ(Conta("select count(*) from TESTE_PARAM where USA = 'N'"), 1);
}

TEST_F(PrimitivasAtualizacao, FalhaRegistradaSemLevantar)
{
    struct Caso {
        TChamada chamada;
        QString rotulo;
        QString inicioTexto;
    };
    const QString longo(150, QLatin1Char('R'));
    const Caso casos[] = {
        {[](auto& a) { return a.fbAtualizaEstruturaCampo("TESTE_ATU", "RUIM", "VARCHAR20", "LIXO", ""); },
         "fbAtualizaEstruturaCampo TAB:TESTE_ATU CAMP:RUIM", "Exceção: "},
        {[](auto& a) { return a.fbAtualizaEstruturaCampo("TESTE_ATU", "RUIM", "NAOEXISTE", "", ""); },
         "fbAtualizaEstruturaCampo", "Exceção: Dominio não existe NAOEXISTE"},
        {[](auto& a) { return a.fbAtualizaEstruturaTabela("TESTE_X", "C", "NAOEXISTE", ""); },
         "fbAtualizaEstruturaTabela TAB:TESTE_X CAMP:C", ""},
        {[](auto& a) { return a.fbAtualizaEstruturaDominio("DOM_RUIM", "TIPO_QUE_NAO_HA", ""); },
         "fbAtualizaEstruturaDominio DOM:DOM_RUIM", "Exceção: "},
        {[](auto& a) { return a.fbAtualizaGenerator("G RUIM", 0); }, "fbAtualizaGenerator GEN:G RUIM", "Exceção: "},
        {[](auto& a) { return a.fbAtualizaException("E RUIM", "x"); }, "fbAtualizaException EXCEPTION:E RUIM", " Exceção: "},
        {[](auto& a) { a.PExecutaSQL("SELEC X", "MEU ROTULO"); return false; }, "MEU ROTULO", "Exceção: "},
        {[](auto& a) { return a.fbAtualizaEstruturaIndex("IDX_RUIM", "TESTE_ATU", "NAOEXISTE", false); },
         "fbAtualizaEstruturaIndex TAB:TESTE_ATU CAMP:NAOEXISTE", "Exceção: "},
        {[](auto& a) { return a.fbAtualizaEstruturaConstraint("FK", "FK_RUIM", "NOME", "TESTE_ATU", "X", "TABELA_NAO"); },
         "fbAtualizaEstruturaConstraint TAB:TESTE_ATU CONST:FK_RUIM", "Exceção: "},
        {[](auto& a) { return a.fbAtualizaTrigger("TESTE_ATU", "TR_RUIM", 0, "BEGIN LIXO; END"); },
         "fbAtualizaTrigger TAB:TESTE_ATU TRIGGER:TR_RUIM", "Exceção: "},
        {[](auto& a) { return a.fbAtualizaDados("A", "TESTE_ATU", "NAOEXISTE = 1", ""); },
         "fbAtualizaDados/UPDATE TAB:TESTE_ATU", "Exceção: "},
        // A SELECT after a blank is taken for a values list.
        {[](auto& a) { return a.fbAtualizaDados("I", "TESTE_ATU", "CODIGO", " SELECT '9' FROM RDB$DATABASE"); },
         "fbAtualizaDados/INSERT TAB:TESTE_ATU", "Exceção: "},
        {[](auto& a) { return a.fbAtualizaDados("E", "TESTE_ATU", "", "NAOEXISTE = 1"); },
         "fbAtualizaDados/DELETE TAB:TESTE_ATU", "Exceção: "},
        {[longo](auto& a) { a.PExecutaSQL("SELEC X", longo); return false; }, longo.left(100), "Exceção: "},
    };
    int esperadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        Executa(c.chamada, false);
        const auto erros = Erros();
        ASSERT_EQ(erros.size(), ++esperadas);
        EXPECT_EQ(erros.last().first, c.rotulo);
        EXPECT_TRUE(erros.last().second.startsWith(c.inicioTexto)) << erros.last().second.toStdString();
        EXPECT_LE(erros.last().second.size(), 100);
        EXPECT_GT(erros.last().second.trimmed().size(), 8); // more than the bare prefix
    }
    // The missing domain is also shown in an error box.
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros[0].tipo, TTipoMensagem::Erro);
    EXPECT_EQ(mensagens.registros[0].texto, "Dominio Não Existe \"NAOEXISTE\". Atualizações serão canceladas");
    // Creating a table that exists is no error; nothing reached the tables.
    EXPECT_FALSE(atu->fbAtualizaEstruturaTabela("TESTE_ATU", "CODIGO", "VARCHAR20", ""));
    EXPECT_EQ(Erros().size(), esperadas);
    EXPECT_EQ(Conta("select count(*) from TESTE_ATU"), 2);
}

TEST_F(PrimitivasAtualizacao, ColunaDominioNuloEDescricao)
{
    const QString origem = "select trim(rdb$field_source) from rdb$relation_fields "
                           "where rdb$relation_name = 'TESTE_ATU' and rdb$field_name = 'NOME'";
    const QString nulo = "select coalesce(rdb$null_flag, 0) from rdb$relation_fields "
                         "where rdb$relation_name = 'TESTE_ATU' and rdb$field_name = 'NOME'";
    // Other domain: switched, data kept, the NOT NULL of the same call not applied.
    EXPECT_TRUE(atu->fbAtualizaEstruturaCampo("TESTE_ATU", "NOME", "VARCHAR40", "NOT NULL", ""));
    EXPECT_EQ(Valor(origem).toString(), "VARCHAR40");
    EXPECT_EQ(atu->FDominioCampo("teste_atu", "nome"), "VARCHAR40");
    EXPECT_EQ(Valor(nulo).toInt(), 0);
    EXPECT_EQ(Valor("select NOME from TESTE_ATU where CODIGO = '1'").toString(), "UM");
    // Same domain, NOT NULL with a default: null rows filled, column flagged.
    EXPECT_TRUE(atu->fbAtualizaEstruturaCampo("TESTE_ATU", "NOME", "varchar40 ", "not null", "N"));
    EXPECT_EQ(Valor(nulo).toInt(), 1);
    EXPECT_EQ(Valor("select NOME from TESTE_ATU where CODIGO = '2'").toString(), "N");
    // And back to nullable.
    EXPECT_TRUE(atu->fbAtualizaEstruturaCampo("TESTE_ATU", "NOME", "VARCHAR40", "", ""));
    EXPECT_EQ(Valor(nulo).toInt(), 0);
    // Type word in another case and with blanks: the same domain, no statement.
    EXPECT_TRUE(Executa([](auto& a) { return a.fbAtualizaEstruturaCampo("TESTE_ATU", "QTDE", "inteiro  ", "", ""); }).isEmpty());
    // Description, with a quote in it.
    EXPECT_TRUE(atu->fbAtualizaDescricaoCampo("NOME", "TESTE_ATU", "Nome d'o cliente"));
    EXPECT_EQ(Valor("select cast(rdb$description as varchar(100)) from rdb$relation_fields "
                    "where rdb$relation_name = 'TESTE_ATU' and rdb$field_name = 'NOME'").toString(),
              "Nome d'o cliente");
    EXPECT_TRUE(Executa([](auto& a) { return a.fbAtualizaDescricaoCampo("NAOHA", "TESTE_ATU", "x"); }).isEmpty());
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(PrimitivasAtualizacao, GeneratorEException)
{
    const QString valor = "select gen_id(G_TESTE, 0) from rdb$database";
    EXPECT_TRUE(atu->fbAtualizaGenerator("G_TESTE", 120));
    EXPECT_EQ(Valor(valor).toInt(), 120);
    EXPECT_TRUE(Executa([](auto& a) { return a.fbAtualizaGenerator("G_TESTE", 100); }).isEmpty());
    EXPECT_EQ(Valor(valor).toInt(), 120);
    EXPECT_TRUE(atu->fbAtualizaValorGenerator("G_TESTE", 150));
    EXPECT_EQ(Valor(valor).toInt(), 150);

    const QString mensagem = "select rdb$message from rdb$exceptions where rdb$exception_name = 'E_TESTE'";
    EXPECT_TRUE(atu->fbAtualizaException("E_TESTE", "Primeira"));
    EXPECT_EQ(Valor(mensagem).toString(), "Primeira");
    EXPECT_TRUE(atu->fbAtualizaException("E_TESTE", "Segunda d'ela"));
    EXPECT_EQ(Valor(mensagem).toString(), "Segunda d'ela");
    EXPECT_TRUE(atu->fbExisteObjeto("E_TESTE", "", toException));
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(PrimitivasAtualizacao, IndicesEChavesComparamColunas)
{
    const QString segmentos = "select list(trim(rdb$field_name), ',') from "
                              "(select rdb$field_name from rdb$index_segments where rdb$index_name = :I "
                              "order by rdb$field_position)";
    ASSERT_TRUE(atu->fbAtualizaEstruturaIndex("IDX_TESTE", "TESTE_ATU", "CODIGO, NOME", false));
    // Same columns in another case and spacing: nothing.
    EXPECT_TRUE(Executa([](auto& a) { return a.fbAtualizaEstruturaIndex("IDX_TESTE", "TESTE_ATU", "codigo ,Nome", true); }).isEmpty());
    // Other order: deactivated, dropped and created once.
    const QStringList s = Executa([](auto& a) { return a.fbAtualizaEstruturaIndex("IDX_TESTE", "TESTE_ATU", "NOME,CODIGO", false); });
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], "ALTER INDEX IDX_TESTE INACTIVE");
    EXPECT_EQ(s[1], "DROP INDEX IDX_TESTE");
    EXPECT_EQ(Valor(segmentos, {"IDX_TESTE"}).toString(), "NOME,CODIGO");

    // Primary key: same columns written differently stay; other columns re-create it.
    ASSERT_TRUE(atu->fbAtualizaEstruturaConstraint("PK", "PK_TESTE_ATU", "CODIGO", "TESTE_ATU", "", ""));
    EXPECT_TRUE(Executa([](auto& a) { return a.fbAtualizaEstruturaConstraint("PK", "PK_TESTE_ATU", " codigo", "TESTE_ATU", "", ""); }).isEmpty());
    Dml("update TESTE_ATU set NOME = 'X' where NOME is null");
    EXPECT_TRUE(atu->fbAtualizaEstruturaConstraint("PK", "PK_TESTE_ATU", "CODIGO, NOME", "TESTE_ATU", "", ""));
    EXPECT_EQ(Valor(segmentos, {"PK_TESTE_ATU"}).toString(), "CODIGO,NOME");
    EXPECT_TRUE(atu->fbExisteObjeto("NOME", "TESTE_ATU", toCampoNaoNulo));
    // A unique constraint under the name is kept with its columns.
    ASSERT_TRUE(atu->fbAtualizaEstruturaConstraint("UNQ", "UNQ_TESTE", "CODIGO", "TESTE_FILHA", "", ""));
    EXPECT_TRUE(Executa([](auto& a) { return a.fbAtualizaEstruturaConstraint("UNQ", "UNQ_TESTE", "OUTRA", "TESTE_FILHA", "", ""); }).isEmpty());
    // Removal, then nothing to remove.
    EXPECT_TRUE(atu->fbExcluiConstraint("UNQ_TESTE", "TESTE_FILHA"));
    EXPECT_FALSE(atu->fbExisteObjeto("UNQ_TESTE", "TESTE_FILHA", toConstraint));
    EXPECT_TRUE(Executa([](auto& a) { return a.fbExcluiConstraint("UNQ_TESTE", "TESTE_FILHA"); }).isEmpty());
    EXPECT_TRUE(Erros().isEmpty());
}

TEST_F(PrimitivasAtualizacao, TriggersEDados)
{
    const QString corpo = "BEGIN\r  NEW.NOME = 'TRIGGER';\rEND";
    const QString tipo = "select rdb$trigger_type from rdb$triggers where rdb$trigger_name = 'TR_TESTE'";
    const QString inativo = "select rdb$trigger_inactive from rdb$triggers where rdb$trigger_name = 'TR_TESTE'";
    ASSERT_TRUE(atu->fbAtualizaTrigger("TESTE_ATU", "TR_TESTE", 0, corpo));
    EXPECT_EQ(Valor(tipo).toInt(), 1); // before insert
    EXPECT_TRUE(atu->fbExisteObjeto("tr_teste", "teste_atu", toTrigger));
    ASSERT_TRUE(atu->fbAtualizaTrigger("TESTE_ATU", "TR_TESTE", 2, corpo));
    EXPECT_EQ(Valor(tipo).toInt(), 3); // before update
    // The trigger works while on.
    Dml("update TESTE_ATU set NOME = 'X' where CODIGO = '2'");
    EXPECT_EQ(Valor("select NOME from TESTE_ATU where CODIGO = '2'").toString(), "TRIGGER");
    // The update of the data primitive runs with the table's triggers off...
    EXPECT_TRUE(atu->fbAtualizaDados("A", "TESTE_ATU", "NOME = 'DADOS'", "CODIGO = '1'"));
    EXPECT_EQ(Valor("select NOME from TESTE_ATU where CODIGO = '1'").toString(), "DADOS");
    // ...and leaves every trigger active, also one that was inactive, with
    // the integration flag back at 0.
    atu->PExecutaSQL("ALTER TRIGGER TR_TESTE INACTIVE", "teste");
    EXPECT_EQ(Valor(inativo).toInt(), 1);
    Dml("update PARATLM set INTEGGERAL = 5");
    EXPECT_TRUE(atu->fbAtualizaDados("A", "TESTE_ATU", "NOME = 'OUTRO'", ""));
    EXPECT_EQ(Conta("select count(*) from TESTE_ATU where NOME = 'OUTRO'"), 2);
    EXPECT_EQ(Valor(inativo).toInt(), 0);
    EXPECT_EQ(Valor("select max(INTEGGERAL) from PARATLM").toInt(), 0);
    // Insert by values and by SELECT, then delete.
    EXPECT_TRUE(atu->fbAtualizaDados("I", "TESTE_FILHA", "CODIGO", "'7'"));
    EXPECT_TRUE(atu->fbAtualizaDados("I", "TESTE_FILHA", "CODIGO", "SELECT CODIGO FROM TESTE_ATU"));
    EXPECT_EQ(Conta("select count(*) from TESTE_FILHA"), 3);
    EXPECT_TRUE(atu->fbAtualizaDados("E", "TESTE_FILHA", "", "CODIGO = '7'"));
    EXPECT_EQ(Conta("select count(*) from TESTE_FILHA"), 2);
    // Drop, and nothing to drop.
    EXPECT_TRUE(atu->fbAtualizaTrigger("TESTE_ATU", "TR_TESTE", 6, ""));
    EXPECT_FALSE(atu->fbExisteObjeto("TR_TESTE", "TESTE_ATU", toTrigger));
    EXPECT_TRUE(Executa([](auto& a) { return a.fbAtualizaTrigger("TESTE_ATU", "TR_TESTE", 6, ""); }).isEmpty());
    // Report columns: one row, whatever the case of the form name.
    const QString varcorel = "select count(*) from VARCOREL where TABELA = 'TESTE_ATU' and CAMPO = 'NOME'";
    EXPECT_EQ(Conta(varcorel), 0);
    EXPECT_TRUE(atu->fbIncluiVarCoRel("TESTE_ATU", "NOME", "FrmTeste", "Nome d'ele", 20, "", true, "", false));
    EXPECT_FALSE(atu->fbIncluiVarCoRel("TESTE_ATU", "NOME", "FRMTESTE", "Outro", 20, "", false, "", false));
    EXPECT_EQ(Conta(varcorel), 1);
    EXPECT_EQ(Valor("select NOMEFORM || DESCRICAO || CALCULADO || TOTALCOL || ORDPAD from VARCOREL "
                    "where TABELA = 'TESTE_ATU'").toString(),
              "FRMTESTENome d'eleSN999");
    EXPECT_TRUE(Erros().isEmpty());
}

// Several columns of one table: the missing ones end as the one-column
// primitive makes them (domain, default, NOT NULL, existing rows filled), the
// ones in place are left, and a column the engine refuses is named in the
// error table while the others of the list are still made.
TEST_F(PrimitivasAtualizacao, VariasColunasDeUmaVez)
{
    using TCampo = TUtilsAtualizaBD::TCampoNovo;
    const int antes = atu->ComandosExecutados().size();
    atu->fbAtualizaEstruturaCampos("TESTE_VARIAS", {TCampo{"ID", "VARCHAR10", "NOT NULL", ""},
                                                    TCampo{"NOME", "VARCHAR20", "", ""},
                                                    TCampo{"ATIVO", "VARCHAR1", "", "S"},
                                                    TCampo{"QTDE", "INTEIRO", "NOT NULL", "0"}});
    // The table with its first column, then the other three in one statement.
    EXPECT_EQ(atu->ComandosExecutados().mid(antes).filter("TESTE_VARIAS").size(), 2);
    // Two rows already there get the defaults of the columns added after.
    atu->fbAtualizaEstruturaCampos("TESTE_ATU", {TCampo{"NOME", "VARCHAR20", "", ""}, TCampo{"SITUACAO", "VARCHAR1", "", "A"},
                                                 TCampo{"LIMITE", "INTEIRO", "NOT NULL", "7"}});
    EXPECT_TRUE(Erros().isEmpty());
    const QString colunas = "select list(trim(rdb$field_name) || ':' || trim(rdb$field_source) || ':' || "
                            "coalesce(rdb$null_flag, 0) || ':' || iif(rdb$default_source is null, '-', 'P'), ' ') from "
                            "(select * from rdb$relation_fields where rdb$relation_name = :P1 order by rdb$field_position)";
    EXPECT_EQ(Valor(colunas, {"TESTE_VARIAS"}).toString(), "ID:VARCHAR10:1:- NOME:VARCHAR20:0:- ATIVO:VARCHAR1:0:P QTDE:INTEIRO:1:P");
    EXPECT_EQ(Valor(colunas, {"TESTE_ATU"}).toString(),
              "CODIGO:VARCHAR20:1:- NOME:VARCHAR20:0:- QTDE:INTEIRO:0:- SITUACAO:VARCHAR1:0:P LIMITE:INTEIRO:1:P");
    EXPECT_EQ(Valor("select list(CODIGO || SITUACAO || LIMITE, ' ') from (select * from TESTE_ATU order by CODIGO)").toString(),
              "1A7 2A7");
    Dml("insert into TESTE_VARIAS (ID) values ('X')");
    EXPECT_EQ(Valor("select ID || ATIVO || QTDE from TESTE_VARIAS").toString(), "XS0");

    // A refused column (no such nullability word) among good ones.
    atu->fbAtualizaEstruturaCampos("TESTE_ATU", {TCampo{"BOA1", "VARCHAR1", "", ""}, TCampo{"RUIM", "VARCHAR20", "LIXO", ""},
                                                 TCampo{"BOA2", "INTEIRO", "", "3"}});
    const auto erros = Erros();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0].first, "fbAtualizaEstruturaCampo TAB:TESTE_ATU CAMP:RUIM");
    EXPECT_EQ(Conta("select count(*) from rdb$relation_fields where rdb$relation_name = 'TESTE_ATU' and "
                    "rdb$field_name in ('BOA1', 'BOA2', 'RUIM')"),
              2);
    EXPECT_EQ(Conta("select count(*) from TESTE_ATU"), 2);
}

// The defaults of several columns reach the rows already there in one round
// of the table's triggers: off once, every fill, on again, with the rows'
// other columns untouched by the triggers and the integration flag kept.
TEST_F(PrimitivasAtualizacao, VariasColunasPreenchidasNumaVolta)
{
    using TCampo = TUtilsAtualizaBD::TCampoNovo;
    ASSERT_TRUE(atu->fbAtualizaTrigger("TESTE_ATU", "TR_TESTE", 2, "BEGIN\r  NEW.NOME = 'TRIGGER';\rEND"));
    Dml("update PARATLM set INTEGGERAL = 5");
    const auto desligados = [this](int antes) {
        return atu->ComandosExecutados().mid(antes).filter(QRegularExpression("^ALTER TRIGGER TR_TESTE INACTIVE$")).size();
    };
    // Columns added together; one of them without a default.
    int antes = atu->ComandosExecutados().size();
    atu->fbAtualizaEstruturaCampos("TESTE_ATU", {TCampo{"ATIVO", "VARCHAR1", "", "S"}, TCampo{"OBS", "VARCHAR20", "", ""},
                                                 TCampo{"NIVEL", "INTEIRO", "", "3"}});
    EXPECT_EQ(desligados(antes), 1);
    EXPECT_EQ(Valor("select list(CODIGO || ATIVO || coalesce(OBS, '-') || NIVEL || coalesce(NOME, '-'), ' ') from "
                    "(select * from TESTE_ATU order by CODIGO)").toString(),
              "1S-3UM 2S-3-");
    // Columns in place with rows still null.
    Dml("update TESTE_ATU set ATIVO = null, NIVEL = null, NOME = 'DOIS' where CODIGO = '2'");
    antes = atu->ComandosExecutados().size();
    atu->fbAtualizaEstruturaCampos("TESTE_ATU", {TCampo{"ATIVO", "VARCHAR1", "", "S"}, TCampo{"NIVEL", "INTEIRO", "", "3"}});
    EXPECT_EQ(desligados(antes), 1);
    EXPECT_EQ(Valor("select list(CODIGO || ATIVO || NIVEL, ' ') from (select * from TESTE_ATU order by CODIGO)").toString(),
              "1S3 2S3");
    // The update above went through the trigger; the fills did not.
    EXPECT_EQ(Valor("select list(NOME, ' ') from (select * from TESTE_ATU order by CODIGO)").toString(), "UM TRIGGER");
    // Nothing null: the triggers are left alone.
    antes = atu->ComandosExecutados().size();
    atu->fbAtualizaEstruturaCampos("TESTE_ATU", {TCampo{"ATIVO", "VARCHAR1", "", "S"}, TCampo{"NIVEL", "INTEIRO", "", "3"}});
    EXPECT_EQ(desligados(antes), 0);
    EXPECT_EQ(Valor("select rdb$trigger_inactive from rdb$triggers where rdb$trigger_name = 'TR_TESTE'").toInt(), 0);
    EXPECT_EQ(Valor("select max(INTEGGERAL) from PARATLM").toInt(), 5);
    EXPECT_TRUE(Erros().isEmpty());
}
