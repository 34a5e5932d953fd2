// The stock figures a sale and a stock movement compare quantities with, and
// the meanings of the sale's stock check setting for each routine that
// reads it.
#include "BaseTeste.h"

#include "core/RegrasEstoque.h"

// The free figure and the for-sale figure of one stock row, with the transit setting on or off.
TEST(RegrasEstoque, FigurasDoEstoque)
{
    struct Caso {
        const char* nome;
        // Without transit the free figure is the first value less the second (10 − 4 = 6). With
        // transit it is the third value alone: {10, 4, 3} gives 3, matching the database test's
        // ESTOQUE, QUANTBLOQUEADA and ESTOQUEDISPONIVEL.
        TLinhaEstoque linha;
        bool transito;
        // jaBaixada is what the sale being altered already took off the stock; reservadaOutros is
        // what other documents hold reserved.
        double jaBaixada, reservadaOutros;
        // Without transit the cases fit first value + jaBaixada − reservadaOutros, for example 7 +
        // 3 − 2 = 8. In the transit case the for-sale figure equals the free one, 3.
        double livre, paraVenda;
    };
    const Caso casos[] = {
        {"sem reservas", {10, 0, 0}, false, 0, 0, 10, 10},
        {"reservado por um orçamento", {10, 4, 0}, false, 0, 4, 6, 6},
        // The sale's own reservation is not another's: the row's reserve
        // counts against the free stock, not against the sale.
        {"reserva da própria venda", {10, 4, 0}, false, 0, 0, 6, 10},
        {"venda alterada que já baixou", {7, 0, 0}, false, 3, 0, 7, 10},
        {"baixada e reservada por outros", {7, 5, 0}, false, 3, 2, 2, 8},
        {"estoque negativo", {-2, 0, 0}, false, 0, 0, -2, -2},
        {"estoque em trânsito", {10, 4, 3}, true, 5, 1, 3, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // EXPECT_DOUBLE_EQ allows only a few units of floating-point rounding, so the figures must
        // match exactly up to rounding.
        EXPECT_DOUBLE_EQ(FEstoqueLivreDeReservas(c.linha, c.transito), c.livre);
        EXPECT_DOUBLE_EQ(FEstoqueDisponivelParaVenda(c.linha, c.transito, c.jaBaixada, c.reservadaOutros), c.paraVenda);
    }
}

// Each letter of the setting switches a set of behaviours on or off for the routines that read it.
TEST(RegrasEstoque, SentidosDoValidarEstoquePdv)
{
    struct Caso {
        const char* valor;
        bool digitar, soAvisa, soAoFaturar, restaurarReserva, confereOrcamento, recusaOrcamento;
    };
    // Only "N" turns off the budget check. An unknown letter such as "X" behaves like the empty
    // value, and the leading space of " A" is ignored.
    const Caso casos[] = {
        {"S", true, false, false, true, true, true},
        {"A", true, true, false, false, true, false},
        {"F", false, false, true, false, true, false},
        {"N", false, false, false, false, false, false},
        {"", false, false, false, false, true, false},
        {" A", true, true, false, false, true, false},
        {"X", false, false, false, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // Built straight from the letter; Le reads the same letter from PARAFAT.
        const TValidarEstoquePdv v{QString::fromLatin1(c.valor)};
        EXPECT_EQ(v.ChecaAoDigitar(), c.digitar);
        EXPECT_EQ(v.SoAvisa(), c.soAvisa);
        EXPECT_EQ(v.ChecaSoAoFaturar(), c.soAoFaturar);
        EXPECT_EQ(v.ChecaAoRestaurarReserva(), c.restaurarReserva);
        EXPECT_EQ(v.ConfereEstoqueDoOrcamento(), c.confereOrcamento);
        EXPECT_EQ(v.RecusaNaConferenciaDoOrcamento(), c.recusaOrcamento);
    }
}

// No fixture state beyond what BaseTeste provides.
class RegrasEstoqueBanco : public BaseTeste
{
};

// The settings where they are kept and the stock row as read.
TEST_F(RegrasEstoqueBanco, LeituraDosParametrosEDaLinhaDeEstoque)
{
    // The two sale settings live in PARAFAT and the transit setting in PARATLM.
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUEPDV = 'A', CHECAGRVESTPDV = 'S'"));
    Executa(QStringLiteral("update PARATLM set ESTOQUEEMTRANSITO = 'N'"));
    // Free stock is 10 − 4 = 6 with transit off and the available figure 3 with it on.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA, ESTOQUEDISPONIVEL) "
                           "values ('01', '000001', '0000', 10, 4, 3)"));
    // Reserve and available columns are left unwritten.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values ('01', '000002', '0000', "
                           "5)"));
    EXPECT_EQ(TValidarEstoquePdv::Le(RoDuduriv.get()).Letra(), QStringLiteral("A"));
    EXPECT_TRUE(FChecaGravacaoEstoquePdv(RoDuduriv.get()));
    EXPECT_FALSE(FEstoqueEmTransito(RoDuduriv.get()));
    EXPECT_DOUBLE_EQ(FEstoqueLivreDeReservas(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("000001"),
                                             QStringLiteral("0000")),
                     6);
    // A reserve never written reads as none; a row that is not there, as 0.
    EXPECT_DOUBLE_EQ(FEstoqueLivreDeReservas(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("000002"),
                                             QStringLiteral("0000")),
                     5);
    EXPECT_DOUBLE_EQ(FEstoqueLivreDeReservas(RoDuduriv.get(), QStringLiteral("02"), QStringLiteral("000001"),
                                             QStringLiteral("0000")),
                     0);
    // The same row now gives 3, so the transit setting is read again on each call rather than
    // kept.
    Executa(QStringLiteral("update PARATLM set ESTOQUEEMTRANSITO = 'S'"));
    EXPECT_DOUBLE_EQ(FEstoqueLivreDeReservas(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("000001"),
                                             QStringLiteral("0000")),
                     3);
    // The write check follows CHECAGRVESTPDV: 'S' reads true and 'N' reads false.
    Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'N'"));
    EXPECT_FALSE(FChecaGravacaoEstoquePdv(RoDuduriv.get()));
}
