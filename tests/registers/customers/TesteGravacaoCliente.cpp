// The customer save: the code rule, every table written in one transaction,
// and nothing left when any part fails.
#include "CadastroTeste.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "registers/customers/ClienteGravacao.h"

// Each test starts from a single city, BETIM (00123, MG), which matches the CODCIDADE in Dados.
class GravacaoCliente : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from CIDADES"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG')"));
    }
    // Dados holds the field values of a valid individual customer (PESSOA_FJ 'F'). It includes
    // card fields CARTAO1 and LIMITE1 and an address, RUA VELHA.
    static QVariantMap Dados()
    {
        return {{QStringLiteral("NOME"), QStringLiteral("JOAO")},
                {QStringLiteral("ESTADO"), QStringLiteral("MG")},
                {QStringLiteral("CODCIDADE"), QStringLiteral("00123")},
                {QStringLiteral("PESSOA_FJ"), QStringLiteral("F")},
                {QStringLiteral("CGCCPF"), QStringLiteral("52998224725")},
                {QStringLiteral("ENDERECO"), QStringLiteral("RUA VELHA")},
                {QStringLiteral("CARTAO1"), QStringLiteral("1234")},
                {QStringLiteral("LIMITE1"), 150.5}};
    }
    // The connection is owned by the base fixture; this only lends it.
    TConexao* Conexao() { return ZeZidivud.get(); }
};

// The code rule comes from PARACAD.CODCLIENTEEMP. Rule 'S' prefixes the branch, so branch 03 gives
// 03000001 and starts counter 03 at 1. Rule 'N' ignores the branch: counter 00 at 16 tries 17,
// finds it occupied, gives 18 and stores 18. An empty rule behaves like 'N'.
TEST_F(GravacaoCliente, CodigoPorPrefixoPulaOsOcupados)
{
    struct Caso {
        const char* regra;
        const char* filial;
        const char* contadorAntes; // NCLIENTE of the prefix before ("" none)
        const char* ocupado;       // a code already in CLIENTE
        const char* codigo;
        int contadorDepois;
    };
    const Caso casos[] = {
        {"S", "03", "", "", "03000001", 1},
        {"N", "03", "16", "00000017", "00000018", 18},
        {"", "01", "", "", "00000001", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Executa(QStringLiteral("delete from CLIENTE"));
        Executa(QStringLiteral("delete from NCLIENTE"));
        Executa(QStringLiteral("update PARACAD set CODCLIENTEEMP = :P1"), {QString::fromLatin1(c.regra)});
        LoginContext().CodEmpresa = QString::fromLatin1(c.filial);
        // The first two characters of the expected code are also the NCLIENTE key the counter
        // lives under.
        const QString prefixo = QString::fromLatin1(c.codigo).left(2);
        // An empty text means no counter row and no occupied code for that case.
        if (*c.contadorAntes)
            Executa(QStringLiteral("insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values (:P1, :P2)"),
                    {prefixo, QString::fromLatin1(c.contadorAntes).toInt()});
        if (*c.ocupado)
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values (:P1, 'IMPORTADO')"),
                    {QString::fromLatin1(c.ocupado)});
        TGravacaoCliente g(Conexao());
        EXPECT_EQ(g.Inclui(Dados(), {}), QString::fromLatin1(c.codigo));
        EXPECT_EQ(Valor(QStringLiteral("select NUMEROCLIENTES from NCLIENTE where CODEMPRESA = :P1"), {prefixo}).toInt(),
                  c.contadorDepois);
    }
}

// While a generated code is probed the screen is told to show the waiting
// text, once per probe, and to clear it when a free code is found.
TEST_F(GravacaoCliente, AvisoEnquantoProcuraCodigoLivre)
{
    // The counter is 16 and 17 and 18 are taken, so the codes 17, 18 and 19 are probed. That gives
    // three waiting texts, then an empty text once 00000019 is free.
    Executa(QStringLiteral("update PARACAD set CODCLIENTEEMP = 'N'"));
    Executa(QStringLiteral("insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values ('00', 16)"));
    for (const char* ocupado : {"00000017", "00000018"})
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values (:P1, 'IMPORTADO')"),
                {QString::fromLatin1(ocupado)});
    TGravacaoCliente g(Conexao());
    QStringList avisos;
    g.AvisoCodigo = [&avisos](const QString& texto) { avisos << texto; };
    EXPECT_EQ(g.Inclui(Dados(), {}), QStringLiteral("00000019"));
    const QString aguarde = QStringLiteral("Verificando código disponível... Aguarde...");
    EXPECT_EQ(avisos, (QStringList{aguarde, aguarde, aguarde, QString()}));
}

TEST_F(GravacaoCliente, InclusaoGravaTudoNumaTransacao)
{
    // With both flags on, an inclusion must also write one MVINTEG row (action I) and one MOVLOG
    // row keyed by the code.
    LoginContext().UsarInteg = true;
    LoginContext().UsarLog = true;
    TGravacaoCliente g(Conexao());
    // The card columns CARTAO1 and LIMITE1 must exist for this check to make sense.
    ASSERT_TRUE(g.TemCartoes());
    // The NF-e address " RUA  A " is trimmed and its inner spaces collapsed to "RUA A". It is
    // stored apart in COMPCLIE and joined as "RUA A, 12 FUNDOS" into ENDERECO, replacing RUA
    // VELHA. ATIVO is set to 'S' by the save.
    const QString codigo = g.Inclui(Dados(), {QStringLiteral(" RUA  A "), QStringLiteral("12"), QStringLiteral("FUNDOS")});
    EXPECT_EQ(Valor(QStringLiteral("select CGCCPF || ':' || PESSOA_FJ || ':' || ATIVO || ':' || ENDERECO || ':' || "
                                   "CARTAO1 || ':' || cast(LIMITE1 as numeric(15, 2)) from CLIENTE where CODCLIENTE = :P1"),
                    {codigo})
                  .toString(),
              QStringLiteral("52998224725:F:S:RUA A, 12 FUNDOS:1234:150.50"));
    EXPECT_EQ(Valor(QStringLiteral("select ENDERECONFE || '|' || NUMERONFE || '|' || COMPLEMENTONFE from COMPCLIE "
                                   "where CODCLIENTE = :P1"),
                    {codigo})
                  .toString(),
              QStringLiteral("RUA A|12|FUNDOS"));
    EXPECT_EQ(Valor(QStringLiteral("select TABELA || ':' || ACAO || ':' || CHAVE from MVINTEG")).toString(),
              QStringLiteral("CLIENTE:I:") + codigo);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG where CHAVE = :P1"), {codigo}).toInt(), 1);

    // The alteration keeps the columns the screen does not give.
    QVariantMap d = Dados();
    d.remove(QStringLiteral("CGCCPF"));
    d.insert(QStringLiteral("NOME"), QStringLiteral("JOAO DA SILVA"));
    // With an empty NF-e address, ENDERECO stays as given in the map. CGCCPF is absent from the
    // map, so it keeps its stored value.
    g.Altera(codigo, d, {});
    EXPECT_EQ(Valor(QStringLiteral("select NOME || ':' || CGCCPF || ':' || ENDERECO from CLIENTE where CODCLIENTE = :P1"),
                    {codigo})
                  .toString(),
              QStringLiteral("JOAO DA SILVA:52998224725:RUA VELHA"));
}

TEST_F(GravacaoCliente, FalhaNoComplementoDesfazTudo)
{
    // The counter starts at 4 so the test can prove its increment is undone.
    Executa(QStringLiteral("update PARACAD set CODCLIENTEEMP = 'N'"));
    Executa(QStringLiteral("insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values ('00', 4)"));
    // A 41-character street makes the COMPCLIE write fail after CLIENTE and the counter were
    // already touched.
    const TEnderecoNfe longo{QString(41, QLatin1Char('R')), QStringLiteral("1"), QString()};
    TGravacaoCliente g(Conexao());
    try {
        g.Inclui(Dados(), longo);
        ADD_FAILURE() << "a rua de 41 caracteres foi aceita";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Ocorreu um erro durante a inclusão do cliente:\n"))) << e.what();
    }
    // The walk-in code 00000000 is excluded because it may exist from the base set-up. Nothing
    // else may remain, and the counter must still read 4.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE <> '00000000'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPCLIE")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROCLIENTES from NCLIENTE where CODEMPRESA = '00'")).toInt(), 4);

    const QString codigo = g.Inclui(Dados(), {});
    QVariantMap d = Dados();
    d.insert(QStringLiteral("NOME"), QStringLiteral("OUTRO NOME"));
    try {
        // A failed alteration also rolls back the new name, so JOAO stays.
        g.Altera(codigo, d, longo);
        ADD_FAILURE() << "a rua de 41 caracteres foi aceita";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Ocorreu um erro durante a alteração do cliente:\n"))) << e.what();
    }
    EXPECT_EQ(Valor(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :P1"), {codigo}).toString(),
              QStringLiteral("JOAO"));
}

// Rule 'M' saves the code typed in the map as it is and never touches NCLIENTE. An empty code
// throws and adds nothing, so only 00000777 exists besides the walk-in customer.
TEST_F(GravacaoCliente, CodigoDigitadoComRegraM)
{
    Executa(QStringLiteral("update PARACAD set CODCLIENTEEMP = 'M'"));
    TGravacaoCliente g(Conexao());
    QVariantMap d = Dados();
    d.insert(QStringLiteral("CODCLIENTE"), QStringLiteral("00000777"));
    EXPECT_EQ(g.Inclui(d, {}), QStringLiteral("00000777"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NCLIENTE")).toInt(), 0);
    d.insert(QStringLiteral("CODCLIENTE"), QString());
    EXPECT_THROW(g.Inclui(d, {}), Exception);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE <> '00000000'")).toInt(), 1);
}

TEST_F(GravacaoCliente, ClienteAvulsoCriadoUmaVez)
{
    Executa(QStringLiteral("delete from CLIENTE"));
    // Calling this twice must leave one walk-in row. list() joins all rows into one text, so a
    // duplicate would appear as a second entry. coalesce is needed because || with a null CGCCPF
    // yields null.
    PGaranteClienteAvulso(Conexao());
    PGaranteClienteAvulso(Conexao());
    EXPECT_EQ(Valor(QStringLiteral("select list(CODCLIENTE || ':' || NOME || ':' || NOMEFANTASIA || ':' || ENDERECO || ':' "
                                   "|| BAIRRO || ':' || ESTADO || ':' || PESSOA_FJ || ':' || coalesce(CGCCPF, '-')) "
                                   "from CLIENTE"))
                  .toString(),
              QStringLiteral("00000000:CLIENTE AVULSO:CLIENTE AVULSO:RUA:BAIRRO:MG:F:-"));
}
