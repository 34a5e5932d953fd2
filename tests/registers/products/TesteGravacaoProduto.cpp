// The product writer on its own: pending sale units and code modes.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "registers/products/ProdutoGravacao.h"
#include "registers/products/custo/CalculoCusto.h"

// Tests TGravacaoProduto on its own: each test fills tables through Executa, builds a
// TDadosProduto for an inclusion, calls Grava and then reads the rows back through Valor. The
// tests check four things: pending sale units that move to the new code, the next code taken from
// numeric codes only, branch-numbered codes in modes S and E, and the cost composition stored in
// COMPPROD. Grava reports a refusal by throwing a std::exception whose text is the user message.
// The fixture adds nothing to BaseTeste.
class GravacaoProduto : public BaseTeste
{
};

TEST_F(GravacaoProduto, UnidadesPendentesSoDestaSessao)
{
    // Two pending unit rows under different temporary keys: only '#00001' matches ChaveUnidades,
    // so the FD row under '#00002' must stay as it was.
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE) values ('#00001', 'CX')"));
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE) values ('#00002', 'FD')"));
    // update or insert with matching makes the CST row present without failing when code '040'
    // already exists.
    Executa(QStringLiteral("update or insert into CST (CODTRIBUT) values ('040') matching (CODTRIBUT)"));
    TDadosProduto d;
    d.Opcao = TOpcao::Inclusao;
    d.CodEmpresa = QStringLiteral("01");
    d.DataMovimento = QDate(2024, 3, 15);
    d.ChaveUnidades = QStringLiteral("#00001");
    d.Produto = {{QStringLiteral("DESCRICAO"), QStringLiteral("AGUA")}, {QStringLiteral("TIPOPROD"), QStringLiteral("R")}};
    TGravacaoProduto(ZeZidivud.get()).Grava(d);
    EXPECT_EQ(d.CodProd, QStringLiteral("000001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from PRODUNID where UNIDADE = 'CX'")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from PRODUNID where UNIDADE = 'FD'")).toString(), QStringLiteral("#00002"));
}

TEST_F(GravacaoProduto, MaiorCodigoSoEntreOsNumericos)
{
    // Only '000123' is all digits; 'P00999' and '000ABC' must be ignored, so the next code is 123
    // + 1 padded to six digits, '000124'.
    for (const char* cod : {"000123", "P00999", "000ABC"})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values (:P1, 'X')"), {QString::fromLatin1(cod)});
    TDadosProduto d;
    d.Opcao = TOpcao::Inclusao;
    d.CodEmpresa = QStringLiteral("01");
    d.DataMovimento = QDate(2024, 3, 15);
    d.Produto = {{QStringLiteral("DESCRICAO"), QStringLiteral("NOVO")}};
    TGravacaoProduto(ZeZidivud.get()).Grava(d);
    EXPECT_EQ(d.CodProd, QStringLiteral("000124"));
}

// Branch-numbered codes (modes S and E) pass over codes already taken and,
// once the counter has used up its digits, refuse with a message: never a
// duplicate key that would jam every later inclusion of the branch.
TEST_F(GravacaoProduto, CodigoDaFilialPulaOsTomadosERecusaAoEsgotar)
{
    // The update in the loop changes an existing PARACAD row and never creates one, so a row is
    // inserted when the table is empty.
    if (Valor(QStringLiteral("select count(*) from PARACAD")).toInt() == 0)
        Executa(QStringLiteral("insert into PARACAD (CODEMPRESAPROD) values ('S')"));
    struct Caso {
        const char* nome;
        const char* modo;
        int contador;
        QStringList tomados;
        QStringList esperados; // empty: refused
        int contadorDepois;
    };
    const QString esgotado = QStringLiteral("Não há mais códigos de produto livres na filial 01: o contador passou de "
                                            "%1 dígitos.\rMude a numeração dos códigos de produto nos parâmetros.");
    // Mode S gives four counter digits after the branch '01'. Trace of the first case: counter 41
    // tries 010042 and 010043 (both taken) and gives 010044, then tries 010045 (taken) and gives
    // 010046, leaving the counter at 46. In the other cases the next number is taken or has more
    // digits than the mode allows, so the code is refused and the counter stays unchanged.
    const Caso casos[] = {
        {"pula os tomados", "S", 41, {"010042", "010043", "010045"}, {"010044", "010046"}, 46},
        {"ultimo livre tomado", "S", 9998, {"019999"}, {}, 9998},
        {"contador no limite", "S", 9999, {"010000"}, {}, 9999},
        {"cinco digitos no limite", "E", 99999, {"100000"}, {}, 99999},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from PRODUTO"));
        Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = :P1"), {QString::fromLatin1(c.modo)});
        Executa(QStringLiteral("update or insert into NPRODUTOS (CODEMPRESA, NUMEROPRODUTOS) values ('01', :P1) "
                               "matching (CODEMPRESA)"),
                {c.contador});
        for (const QString& cod : c.tomados)
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values (:P1, 'TOMADO')"), {cod});
        // Two inclusions per case show that the second continues from where the first left the
        // counter, and that a refusal repeats instead of succeeding the second time.
        for (int n = 0; n < 2; ++n) {
            TDadosProduto d;
            d.Opcao = TOpcao::Inclusao;
            d.CodEmpresa = QStringLiteral("01");
            d.DataMovimento = QDate(2024, 3, 15);
            d.Produto = {{QStringLiteral("DESCRICAO"), QStringLiteral("NOVO")}};
            QString erro;
            try {
                TGravacaoProduto(ZeZidivud.get()).Grava(d);
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
            if (c.esperados.isEmpty()) {
                // The message names the digit count of the mode: 4 for S and 5 for E.
                EXPECT_EQ(erro, esgotado.arg(QLatin1String(*c.modo == 'S' ? "4" : "5")));
            } else {
                EXPECT_EQ(erro, QString());
                EXPECT_EQ(d.CodProd, c.esperados.value(n));
            }
        }
        // The count is 2 for the skipping case and 0 for each refused case, so a refusal writes no
        // product.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODUTO where DESCRICAO = 'NOVO'")).toInt(),
                  c.esperados.size());
        EXPECT_EQ(Valor(QStringLiteral("select NUMEROPRODUTOS from NPRODUTOS where CODEMPRESA = '01'")).toInt(),
                  c.contadorDepois);
    }
}

// A cost calculated on the form of a new product is stored in its cost row.
TEST_F(GravacaoProduto, CalculoDoCustoNaLinhaDeCustoDoProdutoNovo)
{
    TEntradasCusto e;
    e.PrecoNf = 10;
    e.DescontoPerc = 5;
    e.FreteVlr = 1.25;
    e.Condicoes = QStringLiteral("30/60");
    TDadosProduto d;
    d.Opcao = TOpcao::Inclusao;
    d.CodEmpresa = QStringLiteral("01");
    d.DataMovimento = QDate(2024, 3, 15);
    d.Produto = {{QStringLiteral("DESCRICAO"), QStringLiteral("FILTRO")}};
    // 10.75 agrees with the invoice price 10 less 5 % (9.50) plus freight 1.25.
    d.PrecoCusto = 10.75;
    // The composition carries its own date (10 March), and that date, not the movement date of the
    // 15th, is the one expected in DATACUSTOCALC.
    d.Composicao = FColunasComposicaoCusto(e, QDate(2024, 3, 10));
    TGravacaoProduto(ZeZidivud.get()).Grava(d);
    // The casts give the date and the money columns a fixed text form, so the whole row compares
    // as one string.
    EXPECT_EQ(Valor(QStringLiteral("select cast(DATACUSTOCALC as date) || '|' || cast(PRECONF as numeric(15, 2)) || '|' || "
                                   "cast(DESCONTOPERC as numeric(15, 2)) || '|' || cast(FRETEVLR as numeric(15, 2)) || '|' "
                                   "|| CONDICOES from COMPPROD where CODPROD = :P1 and CODEMPRESA = '01'"),
                    {d.CodProd})
                  .toString(),
              QStringLiteral("2024-03-10|10.00|5.00|1.25|30/60"));
}
