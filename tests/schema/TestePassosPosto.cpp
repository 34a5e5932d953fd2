// The station's upkeep of every update run: stock rows of branch codes that
// are no branch, the branches' cash balance rows and invoice counters.
#include "AtualizadorTeste.h"

class PassosPosto : public AtualizadorTeste
{
protected:
    void Atualiza() { EXPECT_TRUE(atu->PExecutaScripts()); }
    QString Linhas()
    {
        return Valor(QStringLiteral("select list(CODPROD || ':' || CODEMPRESA, ' ') from (select * from COMPPROD "
                                    "order by CODPROD, CODEMPRESA)"))
            .toString();
    }
};

// Rows of branch "/1" (and of any code that is no branch): without stock
// they go, with stock they stay and are listed in one warning; the rows of
// real branches are untouched.
TEST_F(PassosPosto, LinhasDeEstoqueDeFilialInexistente)
{
    const struct {
        const char* produto;
        const char* filial;
        double estoque;
    } linhas[] = {{"000001", "01", 0}, {"000001", "/1", 0}, {"000002", "01", 5}, {"000002", "/1", 0},
                  {"000003", "/1", 7}, {"000004", "01", 0}};
    for (const auto& l : linhas)
        Dml(QStringLiteral("insert into COMPPROD (CODPROD, CODEMPRESA, CODGRADE, ESTOQUE, QUANTBLOQUEADA) values "
                           "(:P1, :P2, '0000', :P3, 0)"),
            {QString::fromLatin1(l.produto), QString::fromLatin1(l.filial), l.estoque});
    Atualiza();
    EXPECT_EQ(Linhas(), QStringLiteral("000001:01 000002:01 000003:/1 000004:01"));
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Há linhas de estoque (COMPPROD) de filiais não cadastradas que ainda têm estoque; "
                                         "transfira o estoque para a filial correta e exclua-as:\r"
                                         "000003 grade 0000 filial \"/1\" estoque 7,000")})
        << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    // A second run finds the same row and says so again; nothing else changes.
    mensagens.registros.clear();
    Atualiza();
    EXPECT_EQ(Linhas(), QStringLiteral("000001:01 000002:01 000003:/1 000004:01"));
    EXPECT_EQ(mensagens.Textos().size(), 1);
}

// A branch without a cash balance row gets one (0, today); a branch that has
// one keeps it as it is.
TEST_F(PassosPosto, SaldoDeCaixaDeCadaFilial)
{
    Dml(QStringLiteral("delete from SALDOST"));
    Dml(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')"));
    Dml(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values ('02', '2020-01-01', 150)"));
    Atualiza();
    EXPECT_TRUE(Erros().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || cast(SALDO as integer) || ':' || "
                                   "iif(cast(DATASALDO as date) = current_date, 'hoje', cast(cast(DATASALDO as date) as "
                                   "varchar(10))), ' ') from (select * from SALDOST order by CODEMPRESA)"))
                  .toString(),
              QStringLiteral("01:0:hoje 02:150:2020-01-01"));
}

// A branch without an invoice counter gets one at 0; a branch that has one
// keeps its number; a second run changes nothing.
TEST_F(PassosPosto, NumeracaoDeNotaDeCadaFilial)
{
    Dml(QStringLiteral("delete from NUMERNF"));
    Dml(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')"));
    Dml(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3')"));
    Dml(QStringLiteral("insert into NUMERNF (CODEMPRESA, NUMNF) values ('02', '00000150')"));
    const QString numeros = QStringLiteral("select list(CODEMPRESA || ':' || NUMNF, ' ') from "
                                           "(select * from NUMERNF order by CODEMPRESA)");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Atualiza();
        EXPECT_TRUE(Erros().isEmpty());
        EXPECT_EQ(Valor(numeros).toString(), QStringLiteral("01:00000000 02:00000150 03:00000000"));
    }
}
