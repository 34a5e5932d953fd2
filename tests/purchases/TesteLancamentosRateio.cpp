// The split typed in the cost-centre window, without the window: lines kept
// per document, altered and deleted by centre and account, and the total
// compared with the document's value in cents.
#include "purchases/dialogs/LancamentosRateio.h"

#include <gtest/gtest.h>

// a and b differ only in Documento and outraFilial only in CodEmpresa, so each keeps its own lines
// and totals; a gets 200 + 133.33 = 333.33.
TEST(LancamentosRateio, LinhasPorDocumentoAlteradasEExcluidas)
{
    const TDocumentoRateio a{QStringLiteral("01"), QStringLiteral("NF100"), QStringLiteral("DP"), QStringLiteral("000012"),
                             QStringLiteral("P")};
    TDocumentoRateio b = a;
    b.Documento = QStringLiteral("NF100/2");
    TDocumentoRateio outraFilial = a;
    outraFilial.CodEmpresa = QStringLiteral("02");

    TLancamentosRateio r;
    r.Inclui(a, QStringLiteral("0000001"), QStringLiteral("1010001"), 200);
    r.Inclui(a, QStringLiteral("0000002"), QStringLiteral("1010001"), 133.33);
    r.Inclui(b, QStringLiteral("0000001"), QStringLiteral("1010001"), 50);
    r.Inclui(outraFilial, QStringLiteral("0000001"), QStringLiteral("1010001"), 7);
    EXPECT_DOUBLE_EQ(r.Total(a), 333.33);
    EXPECT_DOUBLE_EQ(r.Total(b), 50);
    EXPECT_DOUBLE_EQ(r.Total(outraFilial), 7);
    EXPECT_EQ(r.Valor(a, QStringLiteral("0000002"), QStringLiteral("1010001")), 133.33);
    // b has no line for centre 0000002 and account 1010001, so Valor must test false for it.
    EXPECT_FALSE(r.Valor(b, QStringLiteral("0000002"), QStringLiteral("1010001")));

    // Altera finds the line by document, centre and account and replaces centre, account and
    // value; it returns false when the document lacks that line, as b does.
    EXPECT_TRUE(r.Altera(a, QStringLiteral("0000002"), QStringLiteral("1010001"), QStringLiteral("0000003"),
                         QStringLiteral("2020002"), 100));
    EXPECT_FALSE(r.Altera(b, QStringLiteral("0000002"), QStringLiteral("1010001"), QStringLiteral("0000003"),
                          QStringLiteral("2020002"), 1));
    const QList<TLancamentosRateio::TLinha> linhas = r.Linhas(a);
    // The altered line keeps its place as the second of a's lines.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1).CentroCusto, QStringLiteral("0000003"));
    EXPECT_EQ(linhas.at(1).ContaCx, QStringLiteral("2020002"));
    EXPECT_DOUBLE_EQ(linhas.at(1).Valor, 100);

    // Deleting a's line for centre 0000001 leaves only the altered 100; b's line for the same
    // centre and account is untouched.
    r.Exclui(a, QStringLiteral("0000001"), QStringLiteral("1010001"));
    EXPECT_DOUBLE_EQ(r.Total(a), 100);
    EXPECT_DOUBLE_EQ(r.Total(b), 50);
    // Limpa drops the lines of every document.
    r.Limpa();
    EXPECT_TRUE(r.Linhas(b).isEmpty());
}

// Worked cases: 333.334 closes with 333.33 while 333.32 does not, nothing split against 100 does
// not close, and 0.1 + 0.2, which as a double is not exactly 0.3, still closes with 0.3.
TEST(LancamentosRateio, RateioFechaComOValorEmCentavos)
{
    const struct {
        double documento, rateado;
        bool fecha;
    } casos[] = {
        {333.33, 200 + 133.33, true},
        {333.33, 333.334, true},
        {333.33, 333.32, false},
        {100, 0, false},
        {0.1 + 0.2, 0.3, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TLancamentosRateio::Fecha(c.documento, c.rateado), c.fecha) << c.documento << " " << c.rateado;
}
