// The register rows' writer: next codes, rows by key with their integration
// rows, and the whole batch undone when one row fails.
#include "BaseTeste.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Transacao.h"

// Each test runs with a fixed movement date in the login context, and the whole context is put
// back afterwards, so flags a test sets (such as UsarInteg) do not reach the next test.
class GravadorRegistro : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The copy is taken before DataMovimento is written, so TearDown restores the values from
        // before the test and not the test's own.
        m_anterior = LoginContext();
        LoginContext().DataMovimento = QStringLiteral("15/01/2026");
    }
    void TearDown() override
    {
        // Restored before BaseTeste::TearDown, the reverse of the order in SetUp.
        LoginContext() = m_anterior;
        BaseTeste::TearDown();
    }
    // Reads every FILIAISEMAIL row as one text, "company/code=email" joined by ';' in key order,
    // so a single comparison checks both which rows exist and what they hold.
    QString Emails()
    {
        return Valor(QStringLiteral("select list(R, ';') from (select CODEMPRESA || '/' || CODEMAIL || '=' || EMAIL "
                                    "as R from FILIAISEMAIL order by CODEMPRESA, CODEMAIL)"))
            .toString();
    }
    // Integration rows queued for FILIAISEMAIL as "action:key:table", ordered by action and then
    // key; the key part is each key field followed by ';', as in "01;1;".
    QString Integracao()
    {
        return Valor(QStringLiteral("select list(R, ';') from (select ACAO || ':' || CHAVE || ':' || TABELA as R "
                                    "from MVINTEG where TABELA = 'FILIAISEMAIL' order by ACAO, CHAVE)"))
            .toString();
    }
    TLoginContext m_anterior;
};

// The next code is the highest numeric code among the rows that match the filter, plus one,
// zero-padded to the width; the out flag reports whether the highest code, compared as text, was
// numeric.
TEST_F(GravadorRegistro, ProximoCodigoMaiorMaisUm)
{
    struct Caso {
        const char* nome;
        QStringList subgrupos; // of group 001
        const char* grupo;
        // Width 0 means no padding: 009 gives "10".
        int largura;
        const char* esperado;
        // Expected flag: false when a lettered code such as "ABC" is the highest as text.
        bool numerico;
    };
    const Caso casos[] = {
        {"grupo vazio", {}, "001", 3, "001", true},
        {"maior mais um", {"001", "007", "003"}, "001", 3, "008", true},
        {"so o grupo filtrado", {"001", "007"}, "002", 3, "001", true},
        {"sem preenchimento", {"009"}, "001", 0, "10", true},
        {"transborda a largura", {"999"}, "001", 3, "000", true},
        // A lettered code is the highest as text; the numbering goes on from
        // the numeric ones instead of falling back on "001", which is taken.
        {"maior nao numerico", {"001", "ABC"}, "001", 3, "002", false},
        {"so letrados", {"ABC"}, "001", 3, "001", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case so codes left by the previous case do not raise the maximum.
        Executa(QStringLiteral("delete from SUBGRUP"));
        for (const QString& s : c.subgrupos)
            Executa(QStringLiteral("insert into SUBGRUP (CODGRUPO, CODSUBGRUPO) values ('001', :P1)"), {s});
        // The flag starts opposite to the expected value, so the later check proves the function
        // wrote it.
        bool numerico = !c.numerico;
        // The filter map limits the search to rows with that CODGRUPO; in the "so o grupo
        // filtrado" case the group-001 codes are ignored and the result is "001".
        EXPECT_EQ(FProximoCodigo(ZeZidivud.get(), QStringLiteral("SUBGRUP"), QStringLiteral("CODSUBGRUPO"), c.largura,
                                 {{QStringLiteral("CODGRUPO"), QString::fromLatin1(c.grupo)}}, &numerico),
                  QString::fromLatin1(c.esperado));
        EXPECT_EQ(numerico, c.numerico);
    }
}

TEST_F(GravadorRegistro, LinhasPorChaveComIntegracao)
{
    // Integration rows are queued only with this flag on; TearDown restores the previous value.
    LoginContext().UsarInteg = true;
    // The writer is bound to the table and to its key fields in this order; the integration key
    // text lists them in the same order.
    TGravadorRegistro g(ZeZidivud.get(), QStringLiteral("FILIAISEMAIL"),
                        {QStringLiteral("CODEMPRESA"), QStringLiteral("CODEMAIL")});
    // Stored as TABELA on the integration rows, which is the column Integracao filters on.
    g.NomeIntegracao = QStringLiteral("FILIAISEMAIL");
    // Builds only the key fields; Altera and Exclui take a key map like this, and Inclui takes the
    // key plus data.
    const auto chave = [](const char* empresa, int codigo) {
        return QVariantMap{{QStringLiteral("CODEMPRESA"), QString::fromLatin1(empresa)},
                           {QStringLiteral("CODEMAIL"), codigo}};
    };
    auto linha = chave("01", 1);
    linha.insert(QStringLiteral("EMAIL"), QStringLiteral("a@posto.com"));
    g.Inclui(linha);
    linha = chave("01", 2);
    linha.insert(QStringLiteral("EMAIL"), QStringLiteral("b@posto.com"));
    g.Inclui(linha);
    // Only the listed fields change: row (01,1) keeps its key and takes the new email.
    g.Altera(chave("01", 1), {{QStringLiteral("EMAIL"), QStringLiteral("c@posto.com")}});
    g.Exclui(chave("01", 2));
    EXPECT_EQ(Emails(), QStringLiteral("01/1=c@posto.com"));
    EXPECT_EQ(Integracao(), QStringLiteral("A:01;1;:FILIAISEMAIL;E:01;2;:FILIAISEMAIL;I:01;1;:FILIAISEMAIL;"
                                           "I:01;2;:FILIAISEMAIL"));
    // With company 01 and width 0 the highest remaining CODEMAIL is 1, so the result is "2"; the
    // deleted code 2 no longer counts.
    EXPECT_EQ(g.ProximoCodigo(0, {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")}}), QStringLiteral("2"));
}

TEST_F(GravadorRegistro, LoteDesfeitoInteiroNaFalha)
{
    // This row holds key (01,1), which the second insert of the batch collides with.
    Executa(QStringLiteral("insert into FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) values ('01', 1, 'x@posto.com')"));
    TGravadorRegistro g(ZeZidivud.get(), QStringLiteral("FILIAISEMAIL"),
                        {QStringLiteral("CODEMPRESA"), QStringLiteral("CODEMAIL")});
    const auto nova = [](int codigo) {
        return QVariantMap{{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                           {QStringLiteral("CODEMAIL"), codigo},
                           {QStringLiteral("EMAIL"), QStringLiteral("n@posto.com")}};
    };
    // Both inserts run in one transaction on the writer's connection. When the second throws,
    // Confirma is never reached, and the test expects the transaction's destruction during
    // unwinding to undo the first insert too.
    EXPECT_ANY_THROW({
        TTransacao t(g.Conexao());
        g.Inclui(nova(2));
        g.Inclui(nova(1)); // the key is taken
        t.Confirma();
    });
    // No transaction is left open on the connection after the failure.
    EXPECT_FALSE(ZeZidivud->InTransaction());
    // Only the row from before the batch remains; code 2 is gone with the rollback.
    EXPECT_EQ(Emails(), QStringLiteral("01/1=x@posto.com"));
}
