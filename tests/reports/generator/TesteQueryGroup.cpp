// Query groups: stored queries walked together, their combinations folded
// by key into rows in memory.
#include "BaseTeste.h"
#include "TelaTeste.h"

#include "core/db/Campo.h"
#include "reports/generator/QueryGroup.h"

namespace {

// Each helper writes fixture rows for one group, always code 5000. A test can then build the main
// query, members, output fields and filters with plain calls, and read the folded rows back
// through Linhas.
class QueryGroup : public BaseTeste
{
protected:
    // Every movement shares company '01', agent type 'C', product '000001', grade and date. Tests
    // therefore differ only in agent, document, quantity and movement type, which defaults to
    // "01".
    void Mov(const char* agente, const char* documento, double quantidade, const char* tipo = "01")
    {
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', :P1, :P2, '000001', '0000', "
                               "'2026-03-02', :P3, :P4)"),
                {QString::fromLatin1(agente), QString::fromLatin1(documento), QString::fromLatin1(tipo), quantidade});
    }
    // Stores the SQL under a query code; the group's main query and its members refer to it only
    // by that code.
    void Consulta(int codigo, const QString& sql)
    {
        Executa(QStringLiteral("insert into GREL_QUERY (CODQUERY, QUERY) values (:P1, :P2)"), {codigo, sql});
    }
    // Names the main query of group 5000; each test calls it once, since the group code is fixed.
    void Agrupamento(int principal)
    {
        Executa(QStringLiteral("insert into GREL_AGRUP (CODAGRUP, QUERYPRINCIPAL) values (5000, :P1)"), {principal});
    }
    // Adds query codigo to group 5000 under the abbreviation abrev. relacao ties its rows to the
    // main query's rows, and obrigatorio defaults to "N".
    void Membro(int ordem, int codigo, const char* abrev, const char* relacao, const char* obrigatorio = "N")
    {
        Executa(QStringLiteral("insert into GREL_AGRUP_QUERIES (CODAGRUP, ORDEMQUERY, OBRIGATORIO, CODQUERY, RELACAO, "
                               "ABREVQUERY) values (5000, :P1, :P2, :P3, :P4, :P5)"),
                {ordem, QString::fromLatin1(obrigatorio), codigo, QString::fromLatin1(relacao), QString::fromLatin1(abrev)});
    }
    // Adds output field ordem, read from column campo of the query abbreviated abrev and exposed
    // as nome. operacao and tipo are stored as given, and the size is always 10.
    void Campo(int ordem, const char* abrev, const char* campo, const char* nome, const char* operacao, const char* tipo)
    {
        Executa(QStringLiteral("insert into GREL_AGRUP_CAMPOS (CODAGRUP, ORDEMCAMPO, ABREVQUERY, CAMPO, OPERACAO, TIPO, "
                               "TAMANHO, NOMECAMPO) values (5000, :P1, :P2, :P3, :P4, :P5, 10, :P6)"),
                {ordem, QString::fromLatin1(abrev), QString::fromLatin1(campo), QString::fromLatin1(operacao),
                 QString::fromLatin1(tipo), QString::fromLatin1(nome)});
    }
    // The rows of the group as "a;b" texts.
    QStringList Linhas(const std::function<void(TQueryGroup&)>& antes = {})
    {
        TQueryGroup g;
        g.PDefineBanco(QStringLiteral("RoDuduriv"));
        g.PCarregaAgrupamento(5000);
        // The callback runs after the group is loaded and before Open. That is the point where a
        // test reads the filters built from the stored rows or gives parameters their values.
        if (antes)
            antes(g);
        g.Open();
        QStringList r;
        for (g.First(); !g.Eof(); g.Next()) {
            QStringList l;
            for (int i = 0; i < g.FieldCount(); ++i)
                l << g.Fields(i).AsString();
            r << l.join(QLatin1Char(';'));
        }
        return r;
    }
};

// Read by DOCUMENTO, the clients come in runs: 1 (10 + 20 = 30), then 2 (5), then 1 again (7).
// Client 1 comes out twice, so a sum folds only rows that sit next to each other with the same
// key. The expected order puts 7 ahead of 30.
TEST_F(QueryGroup, SomaPorClienteEmSequenciasDeMesmaChave)
{
    Mov("1", "D1", 10);
    Mov("1", "D2", 20);
    Mov("2", "D3", 5);
    Mov("1", "D4", 7);
    Consulta(20, QStringLiteral("select CODIGOAGENTE as CLIENTE, QUANTIDADE as VALOR from MVGERAL order by DOCUMENTO"));
    Agrupamento(20);
    Campo(1, "PRINCIPAL", "CLIENTE", "CLIENTE", "V", "T");
    Campo(2, "PRINCIPAL", "VALOR", "VALOR", "S", "N");
    EXPECT_EQ(Linhas(), (QStringList{"1;7", "1;30", "2;5"}));
}

TEST_F(QueryGroup, MembroLigadoVeSoAsLinhasDoCliente)
{
    Mov("1", "D1", 10);
    Mov("1", "D2", 20);
    Mov("2", "D3", 5);
    Consulta(20, QStringLiteral("select distinct CODIGOAGENTE as CODCLI from MVGERAL"));
    Consulta(21, QStringLiteral("select CODIGOAGENTE as CODCLI, QUANTIDADE from MVGERAL"));
    Consulta(22, QStringLiteral("select QUANTIDADE from MVGERAL where CODIGOAGENTE = :CLI"));
    Agrupamento(20);
    Campo(1, "PRINCIPAL", "CODCLI", "CLI", "V", "T");
    Campo(2, "B", "QUANTIDADE", "TOTAL", "S", "N");
    struct Caso {
        int consulta;
        const char* relacao;
    };
    // Both relation forms must give the same totals, client 1 with 10 + 20 = 30 and client 2 with
    // 5. One is a plain column equality on query 21; the other is a starred name on query 22,
    // whose :CLI is filled from the main row's CODCLI.
    for (const Caso& c : {Caso{21, "B.CODCLI=PRINCIPAL.CODCLI"}, Caso{22, "B.*CLI = PRINCIPAL.CODCLI"}}) {
        // Clearing the members first leaves exactly one member B per case, so the second case
        // cannot see the first case's relation.
        Executa(QStringLiteral("delete from GREL_AGRUP_QUERIES"));
        Membro(1, c.consulta, "B", c.relacao);
        EXPECT_EQ(Linhas(), (QStringList{"1;30", "2;5"})) << c.relacao;
    }
}

TEST_F(QueryGroup, FiltroComParametroDoAgrupamento)
{
    Mov("1", "D1", 10);
    Mov("1", "D2", 10.5);
    Mov("1", "D3", 11);
    Consulta(20, QStringLiteral("select DOCUMENTO, QUANTIDADE as VALOR from MVGERAL"));
    Agrupamento(20);
    Campo(1, "PRINCIPAL", "DOCUMENTO", "DOC", "V", "T");
    // LIMITE is a numeric parameter of the group; the filter row below compares the main query's
    // VALOR with it.
    Executa(QStringLiteral("insert into GREL_AGRUP_PARAM (CODAGRUP, PARAMETRO, TIPOPARAM) values (5000, 'LIMITE', 'N')"));
    Executa(QStringLiteral("insert into GREL_AGRUP_FILTROS (CODAGRUP, ABREVQUERY, CODFILTRO, RAMO, TIPORELACAO, "
                           "CAMPOTABELA, TIPOFILTRO, TIPOPARAM1, PARAMETRO1) values (5000, 'PRINCIPAL', 1, 0, '', "
                           "'VALOR', 5, 2, 'LIMITE')"));
    QString filtro;
    // With LIMITE set to 10.5, the expected filter reads VALOR >= [[LIMITE]]. So D1 (10) drops out
    // while D2 (10.5) stays, which shows the bound is inclusive.
    EXPECT_EQ(Linhas([&](TQueryGroup& g) {
                  filtro = g.FiltroMembro(QStringLiteral("PRINCIPAL"));
                  g.FParametro(QStringLiteral("LIMITE")).SetAsFloat(10.5);
              }),
              (QStringList{"D2", "D3"}));
    EXPECT_EQ(filtro, QStringLiteral("({{VALOR >= [[LIMITE]]}})"));
    // A fresh group that is loaded but never opened still rejects an unknown parameter name with
    // Exception.
    TQueryGroup g;
    g.PDefineBanco(QStringLiteral("RoDuduriv"));
    g.PCarregaAgrupamento(5000);
    EXPECT_THROW(g.FParametro(QStringLiteral("NADA")), Exception);
}

// The main query returns documents 10 and 11 for client 1. Obligatory member B has a row only for
// document 10, so document 11 is left out and QTD ends at 1.
TEST_F(QueryGroup, MembroObrigatorioSemLinhasNuncaEntraNoGrupo)
{
    Mov("1", "10", 1, "01");
    Mov("1", "11", 1, "01");
    Mov("9", "10", 1, "02");
    Consulta(20, QStringLiteral("select CODIGOAGENTE as CLI, DOCUMENTO as NUM from MVGERAL where TIPOMOV = '01' "
                                "order by DOCUMENTO"));
    Consulta(21, QStringLiteral("select DOCUMENTO as NUM from MVGERAL where TIPOMOV = '02'"));
    Agrupamento(20);
    Membro(1, 21, "B", "B.NUM=PRINCIPAL.NUM", "S");
    Campo(1, "PRINCIPAL", "CLI", "CLI", "V", "T");
    Campo(2, "PRINCIPAL", "NUM", "QTD", "C", "N");
    EXPECT_EQ(Linhas(), (QStringList{"1;1"}));
}

} // namespace
