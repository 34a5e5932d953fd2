// Sales by period and shift driven from the filter screen: lines per product
// and price, the walk-in customer, cancelled orders and coupons, the fuel
// options.
#include "RelatorioPostoTeste.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/FRlVendasPer.h"

#include <QCheckBox>

// Fixture shared by the three report tests. Each one starts from the same five orders and three
// coupons, so every figure the tests expect can be traced back to the rows inserted in SetUp.
class VendasPer : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // Group 001 is the group given below to product 000001 (GASOLINA). The default run of the
        // report leaves that product out, and the fuel check boxes bring it back in.
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        // Rounding mode for the login. The analytic test's GASOLINA line depends on it.
        LoginContext().TipoArredondamento = 2;
        ListagemDe(QStringLiteral("FRlVendasPer"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000001', 'GASOLINA', '001')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000002', 'OLEO', '002')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('99999999', 'CONSUMIDOR')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000005', 'JOSE')"));
        // Worked per order: order 1 is 2 × 15 less 2 × 0,50 = 29,00, order 2 is 12,00, order 3 is
        // 45,00 on shift 02, order 4 is marked X, and order 5 is 3 units of the fuel product at
        // 1,119. The header takes the first four values and the item takes the rest.
        const QList<QVariantList> pedidos{
            // order, customer, shift, mark, product, quantity, price, unit discount
            {"1", "99999999", "01", "S", "000002", 2.0, 15.0, 0.5},
            {"2", "00000005", "01", "S", "000002", 1.0, 12.0, 0.0},
            {"3", "00000005", "02", "S", "000002", 3.0, 15.0, 0.0},
            {"4", "00000005", "01", "X", "000002", 9.0, 15.0, 0.0}, // cancelled
            {"5", "00000005", "01", "S", "000001", 3.0, 1.119, 0.0},
        };
        for (const QVariantList& l : pedidos) {
            // Only order, customer, shift and mark go into PEDIDOC. The fixed date 2026-03-10
            // falls inside the report's default period of 01/01/1950 to 31/12/2999.
            Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TURNO, FATURADO, "
                                   "DATAPEDIDO) values ('01', '01', :P1, :P2, :P3, :P4, '2026-03-10')"),
                    l.mid(0, 4));
            // Each order gets a single item 1. The item reuses order and customer and takes
            // product, quantity, price and unit discount from positions 4 to 7.
            Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, "
                                   "CODGRADE, QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '01', :P1, :P2, 1, :P3, "
                                   "'0000', :P4, :P5, :P6)"),
                    {l[0], l[1], l[4], l[5], l[6], l[7]});
        }
        // Coupons: one with an empty mark, one cancelled, one of another branch.
        const QList<QVariantList> cupons{{"01", "000001", QVariant(), 20.0}, {"01", "000002", "S", 7.0},
                                         {"02", "000003", QVariant(), 50.0}};
        // Every coupon is written on PDV 0001 for customer 000005 on shift 01. Only the branch,
        // the coupon number, the cancelled mark and the litres vary.
        for (const QVariantList& c : cupons) {
            Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODTURNO, CODCLIENTE, "
                                   "CANCELADO) values (:P1, '0001', :P2, '2026-03-10', '01', '000005', :P3)"),
                    c.mid(0, 3));
            // Each coupon sells product 000001 at 5,899 with no discount. Its litres (20, 7 or 50)
            // come from the fourth value of the row.
            Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, LITRAGEMBOMBA, "
                                   "VLRUNIT, VLRDESC) values (:P1, '0001', :P2, 1, '000001', '0000', :P3, 5.899, 0)"),
                    {c[0], c[1], c[3]});
        }
    }
};

TEST_F(VendasPer, SinteticoUmaLinhaPorPrecoSemPedidosCancelados)
{
    TTelaTeste<TFRlVendasPer> t;
    t.f = new TFRlVendasPer;
    t.f->show();
    t.Clica("BtImprimir");
    // An empty message list means the print ran without any warning dialog.
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("VENDAS POR PERIODO / TURNO - SINTETICO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PERIODO: 01/01/1950 A 31/12/2999  TODOS OS TURNOS")));
    const QStringList esperado{
        "000002 OLEO                                 1,000     12,000         0,00        12,00",
        "000002 OLEO                                 5,000     15,000         1,00        74,00",
        QString(88, QLatin1Char('=')),
        "TOTAL GERAL.........................:       6,000                     1,000        86,00",
    };
    // The first expected line finds the block. The separator and the grand total must then follow
    // it directly, because the four lines are compared together.
    const int i = int(l.indexOf(esperado[0]));
    ASSERT_GE(i, 0) << texto.toStdString();
    EXPECT_EQ(l.mid(i, 4), esperado) << texto.toStdString();
    // GASOLINA belongs to the fuel group, which the default options leave out.
    EXPECT_FALSE(texto.contains(QStringLiteral("GASOLINA")));
    t.f->close();
}

// Analytic run, fuel included, shift 01 only. Order 3 (shift 02) drops out. The grand total is 2 +
// 1 + 3 = 6 units and 29,00 + 12,00 + 3,35 = 44,35. JOSE alone sums 1 + 3 = 4 units and 15,35.
TEST_F(VendasPer, AnaliticoClienteAvulsoETurno)
{
    TTelaTeste<TFRlVendasPer> t;
    t.f = new TFRlVendasPer;
    t.f->show();
    t.Escolhe("RgTipo1");
    t.f->CkComb->click();
    // The shift is typed as "1" and is matched to code 01, as the header "TURNO: 01-MANHA" shows.
    t.Preenche("CodTurno", QStringLiteral("1"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("TURNO: 01-MANHA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2026   00000005 JOSE"))) << texto.toStdString();
    // Customer 99999999 prints as CLIENTE AVULSO instead of CONSUMIDOR, its registered name.
    EXPECT_TRUE(texto.contains(QStringLiteral("99999999 CLIENTE AVULSO"))) << texto.toStdString();
    // 3 x 1,119 is cut to 3,35 with the rounding mode 2.
    EXPECT_TRUE(texto.contains(QStringLiteral("000001 GASOLINA                   GRADE PADRAO                3,000        "
                                              "1,119         0,00         3,35")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL DO CLIENTE......................................:       4,000"
                                              "                      0,00        15,35")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL...........................................:       6,000"
                                              "                      1,00        44,35")))
        << texto.toStdString();
    t.f->close();
}

// Coupons, fuel only. The branch-02 coupon and the coupon marked S are not counted. The grand
// total of 20,000 and 117,98 equals the one coupon line, so no order (not even GASOLINA's order 5)
// adds to it with these options.
TEST_F(VendasPer, CuponsDoEcfSoCombustiveis)
{
    TTelaTeste<TFRlVendasPer> t;
    t.f = new TFRlVendasPer;
    t.f->show();
    t.f->CkECF->click();
    t.f->CkComb->click();
    t.f->CkSomenteComb->click();
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QString texto = Texto();
    // Only the coupon with the empty mark: 20 x 5,899.
    EXPECT_TRUE(texto.contains(QStringLiteral("000001 GASOLINA                            20,000      5,899         0,00       117,98")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL.........................:      20,000                     0,000       117,98")))
        << texto.toStdString();
    // After this print the "only fuel" box is expected to be disabled.
    EXPECT_FALSE(t.f->CkSomenteComb->isEnabled());
    t.f->close();
}
