// The ST paid outside the invoice, kept per product by the purchase-invoice
// writer (NFENTRIICMSST), without the invoice screen.
#include "BaseTeste.h"

#include "core/db/Conexao.h"
#include "purchases/entry/GravaEntProd.h"

class StForaNfGravaEntProd : public BaseTeste
{
protected:
    TCabecalhoEntProd Cabecalho() const
    {
        TCabecalhoEntProd cab;
        cab.CodEmpresa = QStringLiteral("1");
        cab.CodFornec = QStringLiteral("42");
        cab.NumeroNf = QStringLiteral("000001234");
        return cab;
    }
    int Linhas(const char* codProd = nullptr)
    {
        if (!codProd)
            return Valor(QStringLiteral("select count(*) from NFENTRIICMSST")).toInt();
        return Valor(QStringLiteral("select count(*) from NFENTRIICMSST where CODEMPRESA = '01' and NUMERONF = "
                                    "'000001234' and CODFORNEC = '000042' and CODPROD = :P1"),
                     {QLatin1String(codProd)})
            .toInt();
    }
};

TEST_F(StForaNfGravaEntProd, GravaSubstituiLeEApaga)
{
    TGravaEntProd g(RoDuduriv.get());
    const TCabecalhoEntProd cab = Cabecalho();
    // Codes are zero-filled: product "7" is row "000007".
    g.PGravaICMSSTForaNF(cab, QStringLiteral("7"), TValoresStForaNf{100, 18, 40, 12.5});
    g.PGravaICMSSTForaNF(cab, QStringLiteral("000008"), TValoresStForaNf{50, 12, 30, 3});
    EXPECT_EQ(Linhas("000007"), 1);
    EXPECT_EQ(Valor(QStringLiteral("select VALORSTFORANF from NFENTRIICMSST where CODPROD = '000007'")).toDouble(), 12.5);
    // Written again: the row is replaced, and read back as typed.
    g.PGravaICMSSTForaNF(cab, QStringLiteral("7"), TValoresStForaNf{90, 17, 35, 9.75});
    EXPECT_EQ(Linhas("000007"), 1);
    const TValoresStForaNf v = g.FLeICMSSTForaNF(cab, QStringLiteral("7"));
    EXPECT_EQ(v.BaseSt, 90);
    EXPECT_EQ(v.AliqSt, 17);
    EXPECT_EQ(v.LucroSt, 35);
    EXPECT_EQ(v.ValorSt, 9.75);
    // Four zeros only delete; a product without values reads zeros.
    g.PGravaICMSSTForaNF(cab, QStringLiteral("7"), TValoresStForaNf{});
    EXPECT_EQ(Linhas("000007"), 0);
    EXPECT_EQ(g.FLeICMSSTForaNF(cab, QStringLiteral("7")).ValorSt, 0);
    EXPECT_EQ(Linhas("000008"), 1);
    // No product: the whole invoice's rows go.
    g.PExcluiICMSSTForaNF(cab.CodEmpresa, cab.NumeroNf, QString(), cab.CodFornec);
    EXPECT_EQ(Linhas(), 0);
}
