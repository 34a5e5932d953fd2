// The checks of the product's supplier list without the screen: the product
// typed at the top and the supplier typed on a row.
#include "BaseTeste.h"

#include "registers/products/satellites/RegrasCdPrFor.h"

// Fixture that seeds products, suppliers and PARAPESQ for each test.
class RegrasCdPrFor : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Leaves PARAPESQ with this one row before the products and suppliers are added.
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        // 000921 is active, unblocked and has 000010 as its main supplier. 000922 is blocked.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC, ATIVO, PRODBLOQUEADO) values "
                               "('000921', 'GASOLINA', '000010', 'S', 'N')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO) values "
                               "('000922', 'ETANOL', 'S', 'S')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000010', 'DISTRIBUIDORA')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000012', 'REFINARIA')"));
    }
    // Each call builds a new TRegrasCdPrFor, so no case sees state left by another.
    TRegrasCdPrFor Regras() { return TRegrasCdPrFor(ZeZidivud.get(), QStringLiteral("01")); }
};

TEST_F(RegrasCdPrFor, ProdutoDigitado)
{
    struct Caso {
        const char* texto;
        const char* codigo;
        const char* erro;
        bool limpa;
    } casos[] = {
        {"921", "000921", "", false},
        {"922", "", "Produto Bloqueado Para Movimentação !", false},
        {"999", "", "Código não cadastrado !", true},
        {"", "", "Código não cadastrado !", true},
    };
    // Typed digits are padded to six, "921" giving "000921". A blocked product returns no code and
    // an error with Limpa false, while an unknown or empty code returns Limpa true.
    for (const Caso& c : casos) {
        const TRegrasCdPrFor::TProduto p = Regras().Produto(QString::fromLatin1(c.texto));
        EXPECT_EQ(p.Codigo, QString::fromLatin1(c.codigo)) << c.texto;
        EXPECT_EQ(p.Erro, QString::fromUtf8(c.erro)) << c.texto;
        EXPECT_EQ(p.Limpa, c.limpa) << c.texto;
    }
    // The description comes back with a found product.
    EXPECT_EQ(Regras().Produto(QStringLiteral("921")).Descricao, QStringLiteral("GASOLINA"));
}

TEST_F(RegrasCdPrFor, FornecedorDigitadoNaLinha)
{
    struct Caso {
        const char* digitado;
        QStringList outras;
        const char* codigo;
        const char* nome;
        bool principal;
        const char* erro;
    } casos[] = {
        {"10", {QStringLiteral("000012")}, "000010", "DISTRIBUIDORA", true, ""},
        {"12", {QStringLiteral("000010")}, "000012", "REFINARIA", false, ""},
        {"12", {QStringLiteral("000010"), QStringLiteral("000012 ")}, "000012", "", false,
         "Fornecedor já cadastrado para este produto !"},
        {"77", {}, "000077", "", false, "Fornecedor não cadastrado !"},
    };
    // outras holds the codes on the other rows. "000012 " with a trailing space still counts as a
    // duplicate, which keeps the code but returns no name. Principal is set only for 000010, the
    // product's PRINCIPALFORNEC. "77" comes back padded to "000077" with its error.
    for (const Caso& c : casos) {
        const TRegrasCdPrFor::TFornecedor f =
            Regras().Fornecedor(QStringLiteral("000921"), QString::fromLatin1(c.digitado), c.outras);
        EXPECT_EQ(f.Codigo, QString::fromLatin1(c.codigo)) << c.digitado;
        EXPECT_EQ(f.Nome, QString::fromLatin1(c.nome)) << c.digitado;
        EXPECT_EQ(f.Principal, c.principal) << c.digitado;
        EXPECT_EQ(f.Erro, QString::fromUtf8(c.erro)) << c.digitado;
    }
}

// What each access level opens, in a normal and in a read-only opening.
TEST(RegrasCdPrForAcesso, PorNivel)
{
    // Level 3 includes and clears the status only in a normal opening. Level 2 includes only when
    // not read-only but always moves focus to inclusion. Levels 1 and 0 are read-only and open
    // nothing.
    struct Caso {
        const char* nivel;
        bool soConsulta;
        bool inclui, limpaStatus, soLeitura, focoInclui;
    } casos[] = {
        {"3", false, true, true, false, false},  {"3", true, false, false, false, false},
        {"2", false, true, false, false, true},   {"2", true, false, false, false, true},
        {"1", false, false, false, true, false}, {"0", false, false, false, true, false},
    };
    for (const Caso& c : casos) {
        const TRegrasCdPrFor::TAcesso a = TRegrasCdPrFor::Acesso(QString::fromLatin1(c.nivel), c.soConsulta);
        EXPECT_EQ(a.Inclui, c.inclui) << c.nivel << c.soConsulta;
        EXPECT_EQ(a.LimpaStatus, c.limpaStatus) << c.nivel << c.soConsulta;
        EXPECT_EQ(a.SoLeitura, c.soLeitura) << c.nivel << c.soConsulta;
        EXPECT_EQ(a.FocoInclui, c.focoInclui) << c.nivel << c.soConsulta;
    }
}
