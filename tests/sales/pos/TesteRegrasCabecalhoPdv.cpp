// The checks of the sale's header fields read from the register: the code
// kept, the name shown and the refusal, without the screen.
#include "BaseTeste.h"

#include "sales/pos/CabecalhoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

#include <functional>

// Fixture with no screen. The register rows below are what each check reads through RoDuduriv.
class RegrasCabecalhoPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // LUCIA belongs to branch 02 and has commission 3.5; PEDRO is inactive.
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, COMISSAO, ATIVO, CODEMPRESA) values ('0417', 'LUCIA', 3.5, "
                               "'S', '02')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0418', 'PEDRO', 'N')"));
        // Customers: 412 with payment term 030, 413 inactive, 414 blocked and 415 with a
        // registration renewal date of 2011-01-20.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODPRAZO) values ('00000412', 'MARIA', '030')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000413', 'INATIVO', 'N')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CLIBLOQUEADO) values ('00000414', 'JOSE', 'S')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, DT_VALCAD) values ('00000415', 'ANA', '2011-01-20')"));
        // Sale types by USARPRECO: 0411 (2) and 0416 (6) are accepted, 0417 (7) is refused with
        // the average-price message, and 0418 has no value set.
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0411', 'ATACADO', 2)"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0416', 'SEXTO', 6)"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0417', 'MEDIO', 7)"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO) values ('0418', 'BALCAO')"));
        // BIA's authorised sale types are 0418 and 0416, listed with ';' between them.
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, TPVENDAAUTORIZADOS) values ('BIA', '0418;0416')"));
        // Operations: TPOPERACAO 3 is accepted as resale, 1 is refused as a purchase, and 943 is
        // refused because it is inactive.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('941', 'REVENDA', '3')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('942', 'COMPRA', '1')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO) values ('943', 'VENDA', '2', 'N')"));
        // The carrier name is stored with a trailing space, and the check is expected to return it
        // trimmed.
        Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME) values ('0419', 'RAPIDO SUL ')"));
    }
};

TEST_F(RegrasCabecalhoPdv, CamposDoCabecalho)
{
    // One row of the table: the check to run, the padded code expected back, the name shown, the
    // refusal text (empty when accepted) and whether the name field is cleared.
    struct Caso {
        const char* nome;
        std::function<TCampoChecadoPdv()> checa;
        const char *codigo, *mostra, *recusa;
        bool limpaNome;
    };
    TConexao* c = RoDuduriv.get();
    // Converts the UTF-8 literals so accented messages compare equal to the functions' QStrings.
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    // Five days past ANA's renewal date of 20/01/2011. The case that stays valid passes 19/01
    // instead.
    const QDate dia(2011, 1, 25);
    // Codes are typed short or with a leading space (" 417", "412") and come back zero-padded:
    // four digits for sellers, sale types and carriers, eight for customers. With its third
    // argument true, the seller check also compares the branch: 417 is refused for "01" and
    // accepted for "02".
    const Caso casos[] = {
        {"vendedor", [&] { return FChecaVendedorPdv(c, t(" 417"), false, t("01")); }, "0417", "LUCIA", "", true},
        {"vendedor de outra filial", [&] { return FChecaVendedorPdv(c, t("417"), true, t("01")); }, "0417", "",
         "Código não cadastrado.", true},
        {"vendedor da filial", [&] { return FChecaVendedorPdv(c, t("417"), true, t("02")); }, "0417", "LUCIA", "", true},
        {"vendedor inativo", [&] { return FChecaVendedorPdv(c, t("418"), false, t("01")); }, "0418", "",
         "Código não cadastrado.", true},
        {"cliente", [&] { return FChecaClienteVendaPdvCab(c, t("412"), dia, false); }, "00000412", "MARIA", "", true},
        {"cliente inativo", [&] { return FChecaClienteVendaPdvCab(c, t("413"), dia, false); }, "00000413", "",
         "Cliente não cadastrado.", true},
        {"cliente bloqueado", [&] { return FChecaClienteVendaPdvCab(c, t("414"), dia, false); }, "00000414", "JOSE",
         "Cliente Bloqueado. Vendas com pagamento À Vista, Convênio ou Financeira não estão liberados para clientes "
         "bloqueados.",
         true},
        {"cliente bloqueado, vendas permitidas", [&] { return FChecaClienteVendaPdvCab(c, t("414"), dia, true); }, "00000414",
         "JOSE", "", true},
        {"cadastro vencido mantém o nome", [&] { return FChecaClienteVendaPdvCab(c, t("415"), dia, false); }, "00000415", "ANA",
         "Data da renovação do cliente vencida em 20/01/2011!\rPara realizar vendas para este cliente, atualize o campo "
         "\"Renovar em\" do cadastro de clientes.",
         false},
        {"cadastro dentro da validade", [&] { return FChecaClienteVendaPdvCab(c, t("415"), QDate(2011, 1, 19), false); },
         "00000415", "ANA", "", true},
        {"tipo de venda", [&] { return FChecaTipoVendaPdv(c, t("411"), t("ADMIN"), true); }, "0411", "ATACADO", "", true},
        {"tipo de venda inexistente", [&] { return FChecaTipoVendaPdv(c, t("419"), t("ADMIN"), true); }, "0419", "",
         "Tipo de venda não cadastrado.", true},
        {"tipo de venda por preço médio", [&] { return FChecaTipoVendaPdv(c, t("417"), t("ADMIN"), true); }, "0417", "MEDIO",
         "Este tipo de venda está configurado para utilizar preço médio e o PDV não trata. Utilize outro tipo de venda.", true},
        {"tipo de venda não autorizado ao usuário", [&] { return FChecaTipoVendaPdv(c, t("411"), t("BIA"), false); }, "0411",
         "ATACADO", "Usuário não tem permissão para utilizar o tipo de venda informado.", true},
        {"tipo de venda autorizado ao usuário", [&] { return FChecaTipoVendaPdv(c, t("416"), t("BIA"), false); }, "0416", "SEXTO", "",
         true},
        {"usuário interno usa qualquer tipo", [&] { return FChecaTipoVendaPdv(c, t("411"), t("BIA"), true); }, "0411",
         "ATACADO", "", true},
        {"operação de revenda", [&] { return FChecaOperacaoPdv(c, t("941")); }, "941", "REVENDA", "", true},
        {"operação de compra", [&] { return FChecaOperacaoPdv(c, t("942")); }, "942", "",
         "Operação inválida! A mesma deve ser relacionada a Venda/Revenda.", true},
        {"operação inativa", [&] { return FChecaOperacaoPdv(c, t("943")); }, "943", "",
         "Tipo de operação inválido!\rVerifique o tipo de operação ou as permissões do usuário.", true},
        {"transportadora", [&] { return FChecaTransportadoraPdv(c, t("419")); }, "0419", "RAPIDO SUL", "", true},
        {"transportadora inexistente", [&] { return FChecaTransportadoraPdv(c, t("418")); }, "0418", "",
         "Código da transportadora não cadastrada.", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each check runs through its lambda here, inside the trace, so a failure names its case.
        const TCampoChecadoPdv r = k.checa();
        EXPECT_EQ(r.Codigo, t(k.codigo));
        EXPECT_EQ(r.Recusa, t(k.recusa));
        // A result converts to true exactly when its refusal text is empty.
        EXPECT_EQ(bool(r), r.Recusa.isEmpty());
        // A refusal that clears the name has none to show.
        if (r.Recusa.isEmpty() || !r.LimpaNome)
            EXPECT_EQ(r.Nome, t(k.mostra));
        // LimpaNome is checked in every case, even where the name comparison was skipped.
        EXPECT_EQ(r.LimpaNome, k.limpaNome);
    }
}

// Results carry more than the fields of the table: the generic flag, the customer's record, the
// warning, the commission and the price index.
TEST_F(RegrasCabecalhoPdv, ClienteTrazidoPelaChecagem)
{
    const QDate dia(2011, 1, 25);
    // Customer code "0" is accepted without any register row: it comes back padded to 00000000
    // with SemCadastro set.
    const TClienteChecadoPdv generico = FChecaClienteVendaPdvCab(RoDuduriv.get(), QStringLiteral("0"), dia, false);
    EXPECT_TRUE(generico.SemCadastro);
    EXPECT_TRUE(generico);
    EXPECT_EQ(generico.Codigo, QStringLiteral("00000000"));

    // A registered customer carries fields of its record, here payment term 030, and no warning.
    const TClienteChecadoPdv maria = FChecaClienteVendaPdvCab(RoDuduriv.get(), QStringLiteral("412"), dia, false);
    EXPECT_FALSE(maria.SemCadastro);
    EXPECT_EQ(maria.Cliente.CodPrazo, QStringLiteral("030"));
    EXPECT_TRUE(maria.Aviso.isEmpty());

    // The blocked customer with the last argument true is accepted, but the check returns a
    // warning where the false case gave a refusal.
    const TClienteChecadoPdv jose = FChecaClienteVendaPdvCab(RoDuduriv.get(), QStringLiteral("414"), dia, true);
    EXPECT_EQ(jose.Aviso,
              QStringLiteral("Cliente Bloqueado. Será permitido apenas vendas com pagamento À Vista, Convênio ou Financeira."));

    // The commission comes back as text and LeNumero turns it into 3.5.
    EXPECT_DOUBLE_EQ(TVendaPdv::LeNumero(FChecaVendedorPdv(RoDuduriv.get(), QStringLiteral("417"), false, QString()).Comissao),
                     3.5);
    // The expected price index is 1 for USARPRECO 2, 4 for USARPRECO 6 and -1 when the type sets
    // none.
    EXPECT_EQ(FChecaTipoVendaPdv(RoDuduriv.get(), QStringLiteral("411"), QStringLiteral("ADMIN"), true).IndicePreco, 1);
    EXPECT_EQ(FChecaTipoVendaPdv(RoDuduriv.get(), QStringLiteral("416"), QStringLiteral("ADMIN"), true).IndicePreco, 4);
    EXPECT_EQ(FChecaTipoVendaPdv(RoDuduriv.get(), QStringLiteral("418"), QStringLiteral("ADMIN"), true).IndicePreco, -1);
}

TEST_F(RegrasCabecalhoPdv, ComissaoEntreZeroECem)
{
    struct Caso {
        double valor;
        bool segundo;
        const char* recusa;
    };
    // The limits are inclusive: 0 and 100 pass, and -0.01 and 100.01 are refused. The flag for the
    // second seller changes only the wording.
    const Caso casos[] = {
        {0, false, ""},
        {100, true, ""},
        {-0.01, false, "Comissão não pode ser menor que zero."},
        {-1, true, "A Comissão do segundo vendedor não pode ser menor que zero."},
        {100.01, false, "Comissão não pode ser maior que 100%."},
        {101, true, "A Comissão do segundo vendedor não pode ser maior que 100%."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        EXPECT_EQ(FRecusaComissaoPdv(k.valor, k.segundo), QString::fromUtf8(k.recusa));
    }
}

TEST_F(RegrasCabecalhoPdv, ClientesGenericos)
{
    // 00000000, 99999999 and the code passed as the second argument count as generic customers.
    for (const char* cod : {"00000000", "99999999", "00000077"})
        EXPECT_TRUE(FClienteGenericoPdv(QString::fromLatin1(cod), QStringLiteral("00000077"))) << cod;
    EXPECT_FALSE(FClienteGenericoPdv(QStringLiteral("00000412"), QStringLiteral("00000077")));
    // With no configured code, an ordinary customer is not generic.
    EXPECT_FALSE(FClienteGenericoPdv(QStringLiteral("00000412"), QString()));
}

TEST_F(RegrasCabecalhoPdv, PrecosAoMudarOTipoDeVenda)
{
    struct Caso {
        const char* nome;
        bool comLinha, deOrcamento;
        const char *tipo, *anterior, *alteraPreco;
        bool confirma;
        TVendaPdv::TPrecosTipoVenda acao;
    };
    using P = TVendaPdv::TPrecosTipoVenda;
    // The table reads as follows. With no product line, Mantem. On a different type, Pergunta when
    // confirmation is on, otherwise Recalcula. On the same type, prices are kept with
    // ALTERAPRECOPDV 'S' and recalculated with 'N'. A sale from a quote keeps prices on its own
    // type and recalculates on another.
    const Caso casos[] = {
        {"sem linhas", false, false, "0002", "0001", "S", true, P::Mantem},
        {"outro tipo, pergunta", true, false, "0002", "0001", "S", true, P::Pergunta},
        {"outro tipo, sem confirmação", true, false, "0002", "0001", "S", false, P::Recalcula},
        {"mesmo tipo", true, false, "0001", "0001", "S", true, P::Mantem},
        {"preço fixo recalcula mesmo tipo", true, false, "0001", "0001", "N", true, P::Recalcula},
        {"orçamento no seu tipo", true, true, "0001", "0001", "N", true, P::Mantem},
        {"orçamento em outro tipo", true, true, "0002", "0001", "N", true, P::Recalcula},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The parameter is written before TParametrosPdv is built and opened, so every case reads
        // its own value.
        Executa(QStringLiteral("update PARAFAT set ALTERAPRECOPDV = :P1"), {QString::fromLatin1(k.alteraPreco)});
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        TVendaPdv v(RoDuduriv.get(), par);
        v.Linhas.resize(2);
        if (k.comLinha)
            v.Linhas[1][pdv::ColCodigo] = QStringLiteral("000700");
        v.VendaDeOrcamento = k.deOrcamento;
        EXPECT_EQ(v.FPrecosAoMudarTipoVenda(QString::fromLatin1(k.tipo), QString::fromLatin1(k.anterior), k.confirma), k.acao);
    }
}
