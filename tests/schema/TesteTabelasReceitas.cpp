// The routines of the prescription tables, run directly: on a template copy
// (every object in place, nothing changes and nothing is logged) and on a
// copy from which the updater first removed those tables.
#include "AtualizadorTeste.h"

#include "schema/steps/TabelasReceitas.h"

namespace {

const char* const kTabelas = "'MEDICO','STATUSPEDIDO','STATUSRECEITA','CAB_RECEITAOFTALMOLOGICA','RECEITAOFTALMOLOGICA',"
                             "'FAMILIA','CLIENTEOFTALMOLOGICO'";

class TabelasReceitas : public AtualizadorTeste
{
protected:
    QString TextoErros()
    {
        QStringList r;
        for (const auto& e : Erros())
            r << e.first + QStringLiteral(": ") + e.second;
        return r.join(QLatin1Char('|'));
    }
    // Columns (domain and not-null flag) and constraints of the tables.
    QString Estrutura()
    {
        const QString colunas = Valor(QStringLiteral(
            "select list(C, ';') from (select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) || ':' || "
            "trim(RDB$FIELD_SOURCE) || ':' || coalesce(RDB$NULL_FLAG, 0) as C from RDB$RELATION_FIELDS "
            "where RDB$RELATION_NAME in (%1) order by 1)").arg(QLatin1String(kTabelas))).toString();
        const QString restricoes = Valor(QStringLiteral(
            "select list(C, ';') from (select trim(RDB$RELATION_NAME) || '.' || trim(RDB$CONSTRAINT_NAME) as C "
            "from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME in (%1, 'PEDIDOC', 'PRODUTO') "
            "and RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'FOREIGN KEY') order by 1)").arg(QLatin1String(kTabelas))).toString();
        return colunas + QLatin1Char('#') + restricoes;
    }
    QString Sementes()
    {
        return Valor(QStringLiteral("select list(C, ';') from (select 'P' || CODIGO || DESCRICAO as C from STATUSPEDIDO "
                                    "union all select 'R' || CODIGO || DESCRICAO from STATUSRECEITA order by 1)"))
            .toString();
    }
};

} // namespace

TEST_F(TabelasReceitas, NaBaseCompletaNadaMuda)
{
    const QString antes = Estrutura();
    const QString sementes = Sementes();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        PCriaTabelasReceitas(*atu);
        EXPECT_EQ(TextoErros().toStdString(), std::string());
        EXPECT_EQ(Estrutura(), antes);
        EXPECT_EQ(Sementes(), sementes);
    }
    // The consultations already name their patient: nothing at all is run.
    const int comandos = atu->ComandosExecutados().size();
    PAlteraDadosOftalmologicos(*atu);
    EXPECT_EQ(atu->ComandosExecutados().size(), comandos);
}

TEST_F(TabelasReceitas, CriaAsTabelasQueFaltam)
{
    for (const char* comando : {"ALTER TABLE PEDIDOC DROP CONSTRAINT FK_PEDIDOSTATUS", "DROP TABLE CAB_RECEITAOFTALMOLOGICA",
                                "DROP TABLE RECEITAOFTALMOLOGICA", "DROP TABLE MEDICO", "DROP TABLE STATUSPEDIDO",
                                "DROP TABLE STATUSRECEITA"})
        atu->PExecutaSQL(QString::fromLatin1(comando), QStringLiteral("preparo"));
    ASSERT_EQ(TextoErros().toStdString(), std::string());
    ASSERT_EQ(Conta(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'MEDICO'")), 0);

    PCriaTabelasReceitas(*atu);
    EXPECT_EQ(TextoErros().toStdString(), std::string());
    EXPECT_EQ(Sementes(), QStringLiteral("P01NÃO ENTREGUE;P02ENTREGUE;P03CANCELADO;R01STAND BY;R02NO LABORATORIO;"
                                         "R03SERVIÇO PRONTO;R04ENTREGUE;R05CANCELADO"));
    auto restricoes = [this](const char* tabela) {
        return Valor(QStringLiteral("select list(N, ';') from (select trim(RDB$CONSTRAINT_NAME) as N from "
                                    "RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = :P1 and RDB$CONSTRAINT_TYPE in "
                                    "('PRIMARY KEY', 'FOREIGN KEY') order by 1)"),
                     {QString::fromLatin1(tabela)})
            .toString();
    };
    // The measures table keeps its key only: its reference to the header
    // would need a header keyed by code alone that did not exist yet.
    EXPECT_EQ(restricoes("RECEITAOFTALMOLOGICA"), QStringLiteral("PK_CODRECEITAOFT"));
    EXPECT_EQ(restricoes("CAB_RECEITAOFTALMOLOGICA"),
              QStringLiteral("FK_CABRECECEITA_MEDICO;FK_CABRECECEITA_STATUSRECEITA;PK_CODCABRECEITAOFT"));
    EXPECT_EQ(restricoes("MEDICO"), QStringLiteral("PK_CODIGO"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = 'FK_PEDIDOSTATUS'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'RECEITAOFTALMOLOGICA'")),
              38);
    // A second run changes nothing and inserts no seed twice.
    const QString depois = Estrutura();
    PCriaTabelasReceitas(*atu);
    EXPECT_EQ(TextoErros().toStdString(), std::string());
    EXPECT_EQ(Estrutura(), depois);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from STATUSRECEITA")), 5);
}
