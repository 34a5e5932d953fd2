// Deleting or deactivating a customer, and the movement queries the
// deletion relies on.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ClienteGravacao.h"

class ExclusaoCliente : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Customer 00000042 gets one row in each of the four tables that Linhas counts.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
        Executa(QStringLiteral("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO) values ('00000042', 'ANA')"));
        Executa(QStringLiteral("insert into COMPCLIE (CODCLIENTE) values ('00000042')"));
        Executa(QStringLiteral("insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('01', '00000042', 7)"));
        // With no FILIAIS row for branch 07, a movement there belongs to a branch outside that
        // table.
        Executa(QStringLiteral("delete from FILIAIS where CODEMPRESA = '07'"));
    }
    // Counts of customer 00000042 in CLIENTE, CLIENTECONTATOS, COMPCLIE and COMPCLIENTE, joined
    // with commas, e.g. "1,1,1,1".
    QString Linhas()
    {
        QStringList r;
        for (const char* t : {"CLIENTE", "CLIENTECONTATOS", "COMPCLIE", "COMPCLIENTE"})
            r << QString::number(Valor(QStringLiteral("select count(*) from %1 where CODCLIENTE = '00000042'")
                                           .arg(QString::fromLatin1(t)))
                                     .toInt());
        return r.join(QLatin1Char(','));
    }
};

TEST_F(ExclusaoCliente, MovimentoEmQualquerFilialImpedeAExclusao)
{
    struct Caso {
        const char* nome;
        const char* movimento;
        bool movimentado;
    };
    const Caso casos[] = {
        {"sem movimento", "", false},
        {"pedido numa filial fora de FILIAIS",
         "insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('07', 'PV', '00000001', '00000042')",
         true},
        {"movimento a receber",
         "insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD) "
         "values ('09', 'DP', '1', '00000042', 'EM', '1')",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both movement tables are emptied so that each case sees only its own row.
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("delete from MOVIREC"));
        if (*c.movimento)
            Executa(QString::fromUtf8(c.movimento));
        // The short code "42" matches rows stored as 00000042; branches 07 and 09 still count,
        // though neither is in FILIAIS.
        EXPECT_EQ(FClienteMovimentado(ZeZidivud.get(), QStringLiteral("42")), c.movimentado);
    }
    // After the loop PEDIDOC is empty, so the order query for 42 with no company finds nothing.
    EXPECT_TRUE(FMontaSqlPedidoC(ZeZidivud.get(), QString(), QStringLiteral("42")) == false);
}

// Any document that names the customer keeps it from being deleted (it is
// deactivated instead), not only orders and receivables.
TEST_F(ExclusaoCliente, QualquerDocumentoDoClienteImpedeAExclusao)
{
    // One insert per kind of document, each naming customer 00000042.
    const char* const documentos[] = {
        "insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE) values ('01', '00000001', '1', '00000042')",
        "insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE) values ('01', '00000001', '00000042')",
        "insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE) "
        "values ('01', '001', '1234', '55', '000123', '00000042')",
        "insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000042', 1, 'MARIA', '1')",
        "insert into CLIENTEOFTALMOLOGICO (CODCLIENTE, DATACONS, PACIENTE) values ('00000042', '2026-01-05', 'MARIA')",
        "insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, CODCLIENTE) "
        "values ('01', '0001', '000001', '001', '000001', '0000', '00000042')",
    };
    for (const char* documento : documentos) {
        const QString sql = QString::fromUtf8(documento);
        SCOPED_TRACE(sql.toStdString());
        // The third word of the insert is the table name, e.g. NFSAIDC, used to empty that table
        // afterwards.
        const QString tabela = sql.section(QLatin1Char(' '), 2, 2);
        Executa(sql);
        EXPECT_TRUE(FClienteMovimentado(ZeZidivud.get(), QStringLiteral("00000042")));
        // A different code is not caught by the same row.
        EXPECT_FALSE(FClienteMovimentado(ZeZidivud.get(), QStringLiteral("00000043")));
        // Removes the document so that the next one is tested alone.
        Executa(QStringLiteral("delete from %1").arg(tabela));
    }
    // With no document left, the contact and complement rows from SetUp do not count as movement.
    EXPECT_FALSE(FClienteMovimentado(ZeZidivud.get(), QStringLiteral("00000042")));
}

TEST_F(ExclusaoCliente, DesativaOuExclui)
{
    // With the log on, Desativa and Exclui each write one MOVLOG row keyed by the code.
    LoginContext().UsarLog = true;
    TGravacaoCliente g(ZeZidivud.get());
    // Deactivating only sets ATIVO to N; the name and every dependent row stay.
    g.Desativa(QStringLiteral("00000042"));
    EXPECT_EQ(Valor(QStringLiteral("select ATIVO || NOME from CLIENTE where CODCLIENTE = '00000042'")).toString(),
              QStringLiteral("NMARIA"));
    EXPECT_EQ(Linhas(), QStringLiteral("1,1,1,1"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG where CHAVE = '00000042'")).toInt(), 1);

    // Rows in three more tables, to check that Exclui clears them too.
    Executa(QStringLiteral("insert into FOTOCLIENTE (CODCLIENTE, SEQUENCIA) values ('00000042', 1)"));
    Executa(QStringLiteral("insert into CLIENTEPLACA (CODCLIENTE, PLACA) values ('00000042', 'ABC1234')"));
    Executa(QStringLiteral("insert into DEPENDENTE (CODCLIENTE, NOMEDEPENDENTE) values ('00000042', 'JOSE')"));
    g.Exclui(QStringLiteral("00000042"));
    // Nothing of the customer stays behind for a new customer given the
    // same code: accounts per branch, photos, plates and dependants go too.
    EXPECT_EQ(Linhas(), QStringLiteral("0,0,0,0"));
    for (const char* t : {"FOTOCLIENTE", "CLIENTEPLACA", "DEPENDENTE"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where CODCLIENTE = '00000042'").arg(QLatin1String(t)))
                      .toInt(),
                  0)
            << t;
    // One log row from Desativa and one from Exclui.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG where CHAVE = '00000042'")).toInt(), 2);
}

TEST_F(ExclusaoCliente, MontaSqlMoviRecPorArgumentos)
{
    // Two rows for 42, in companies 01 and 02, and one for 43 in company 01.
    Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD) "
                           "values ('01', 'DP', '1', '00000042', 'EM', '1')"));
    Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD) "
                           "values ('02', 'DP', '2', '00000042', 'EM', '2')"));
    Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD) "
                           "values ('01', 'DP', '3', '00000043', 'EM', '3')"));
    struct Caso {
        const char* empresa;
        const char* cliente;
        int linhas;
    };
    // Empty arguments do not filter: no filter gives all 3, customer 42 gives 2, company 01 with
    // 42 gives 1, company 03 none; a code holding quotes is compared as plain text and matches
    // nothing.
    const Caso casos[] = {{"", "", 3}, {"", "00000042", 2}, {"01", "00000042", 1}, {"03", "", 0}, {"01", "'or''='", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cliente);
        TQueryBdeDbExpress q(ZeZidivud.get());
        // The last argument is the select list; the call returns true only when the query has
        // rows.
        EXPECT_EQ(FMontaSqlMoviRec(q, QString::fromUtf8(c.empresa), {}, {}, QString::fromUtf8(c.cliente), {},
                                   QStringLiteral("CODEMPRESA, CODCLIENTE, DT_MOVIMENTO")),
                  c.linhas > 0);
        int n = 0;
        // Counts the rows the call left open in q.
        for (; !q.Eof(); q.Next())
            ++n;
        EXPECT_EQ(n, c.linhas);
    }
}
