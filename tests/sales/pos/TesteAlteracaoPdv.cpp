// Altering a saved sale through the writer: where another customer is
// allowed, the items and the order's complement follow the header to it.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "sales/pos/GravaVendaPdv.h"

// Fixture whose Venda builds the sale that each test hands to TGravaVendaPdv.
class AlteracaoVendaPdv : public BaseTeste
{
protected:
    // Builds order 500 of company 01 with items 000123 and 000456 at price 10; `alteracao` sets
    // the flag and the quantity, so a query on QUANTIDADE tells which save's items are stored.
    TVendaPdvGravacao Venda(const QString& cliente, bool alteracao)
    {
        TVendaPdvGravacao v;
        v.CodEmpresa = QStringLiteral("01");
        // With automatic numbering off, CodPedido is used as given; the writer answers it as
        // 00000500.
        v.NumeracaoAutomatica = false;
        v.Alteracao = alteracao;
        v.CodPedido = QStringLiteral("500");
        v.CodCliente = cliente;
        v.CodProf = QStringLiteral("P01");
        v.DataPedido = QDate(2024, 3, 15);
        for (const char* produto : {"000123", "000456"}) {
            TItemVendaPdv i;
            i.CodProd = QLatin1String(produto);
            i.CodGrade = QStringLiteral("0000");
            // First save: 2 items x 1 x 10 = 20; altered: 2 x 3 x 10 = 60, the two totals the
            // stock test expects.
            i.Quantidade = alteracao ? 3 : 1;
            i.PrecoUnit = 10;
            v.Itens << i;
        }
        return v;
    }
};

TEST_F(AlteracaoVendaPdv, OutroClienteLevaItensEComplemento)
{
    LoginContext().CodEmpresa = QStringLiteral("01");
    TGravaVendaPdv g(RoDuduriv.get());
    // The first save puts header, items and complement under customer 00000001.
    ASSERT_EQ(g.Grava(Venda(QStringLiteral("00000001"), false)), QStringLiteral("00000500"));
    // Something else the complement holds besides the professional.
    Executa(QStringLiteral("update COMPPEDIDOC set COMISSAOPROF = 3.5"));
    // Where the installation does not allow another customer, the save
    // refuses it and leaves the sale as it was.
    TVendaPdvGravacao outro = Venda(QStringLiteral("00000002"), true);
    // PodeAlterarCliente is still unset here, so Grava must throw; ADD_FAILURE is reached only if
    // it returns.
    try {
        g.Grava(outro);
        ADD_FAILURE() << "outro cliente aceito";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Atenção: você está tentando alterar o cliente do pedido de "
                                                              "00000001 para 00000002.\rIsto não será possível."));
    }
    // After the refusal, both items still sit under the old customer with the first save's
    // quantity 1.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI where CODCLIENTE = '00000001' and QUANTIDADE = 1")).toInt(), 2);
    // The same altered sale, now allowed to change customer, is saved again with the same writer.
    outro.PodeAlterarCliente = true;
    ASSERT_EQ(g.Grava(outro), QStringLiteral("00000500"));
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE from PEDIDOC where CODPEDIDO = '00000500'")).toString(),
              QStringLiteral("00000002"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI where CODPEDIDO = '00000500' and CODCLIENTE = "
                                   "'00000002' and QUANTIDADE = 3"))
                  .toInt(),
              2);
    // Two rows in all: the altered items replace the old ones instead of being added beside them.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI")).toInt(), 2);
    // A single complement row whose customer moved while COMISSAOPROF kept 3.5, so the row was
    // carried over, not rebuilt from the sale.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPEDIDOC")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE || '/' || CODPROF from COMPPEDIDOC")).toString(),
              QStringLiteral("00000002/P01"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select COMISSAOPROF from COMPPEDIDOC")).toDouble(), 3.5);
}

// The sale's items carry no status: saving and altering it reserves and
// releases nothing, and the order is totalled once from its items.
TEST_F(AlteracaoVendaPdv, VendaAlteradaNaoMexeNoEstoqueBloqueado)
{
    LoginContext().CodEmpresa = QStringLiteral("01");
    // Each product starts with 7 blocked, the value the end of the test expects unchanged.
    for (const char* produto : {"000123", "000456"})
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) values ('01', :P1, "
                               "'0000', 7)"),
                {QLatin1String(produto)});
    TGravaVendaPdv g(RoDuduriv.get());
    ASSERT_EQ(g.Grava(Venda(QStringLiteral("00000001"), false)), QStringLiteral("00000500"));
    // 2 items x 1 x 10 = 20 after the first save.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOTALPEDIDO from PEDIDOC")).toDouble(), 20);
    ASSERT_EQ(g.Grava(Venda(QStringLiteral("00000001"), true)), QStringLiteral("00000500"));
    // 2 items x 3 x 10 = 60 after the alteration, counted once and not added to the first 20.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOTALPEDIDO from PEDIDOC")).toDouble(), 60);
    // Both products still have 7 blocked, and no reservation row is created.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD where QUANTBLOQUEADA = 7")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RESERVAPROD")).toInt(), 0);
    // The prorated item totals add up to the same 60 as the header.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(TOTALRATEADO) from PEDIDOI")).toDouble(), 60);
}

// The contract date and the delivery date of an altered sale are written
// only when given: an alteration without them keeps the stored dates.
TEST_F(AlteracaoVendaPdv, DatasEmBrancoMantemAsGravadas)
{
    LoginContext().CodEmpresa = QStringLiteral("01");
    TGravaVendaPdv g(RoDuduriv.get());
    TVendaPdvGravacao nova = Venda(QStringLiteral("00000001"), false);
    nova.DataPosPago = QDate(2025, 6, 30);
    nova.DataEntrega = QDate(2024, 3, 20);
    ASSERT_EQ(g.Grava(nova), QStringLiteral("00000500"));
    // Both dates are read as one text, "contract/delivery", so a single comparison checks the
    // pair.
    const QString datas = QStringLiteral("select cast(DATAPOSPAGO as date) || '/' || cast(DATAENTREGA as date) from PEDIDOC");
    ASSERT_EQ(Valor(datas).toString(), QStringLiteral("2025-06-30/2024-03-20"));
    // An alteration with no dates set must leave the stored pair as it was.
    ASSERT_EQ(g.Grava(Venda(QStringLiteral("00000001"), true)), QStringLiteral("00000500"));
    EXPECT_EQ(Valor(datas).toString(), QStringLiteral("2025-06-30/2024-03-20"));
    TVendaPdvGravacao outra = Venda(QStringLiteral("00000001"), true);
    outra.DataPosPago = QDate(2026, 1, 31);
    outra.DataEntrega = QDate(2024, 3, 22);
    // An alteration that does give dates overwrites both.
    ASSERT_EQ(g.Grava(outra), QStringLiteral("00000500"));
    EXPECT_EQ(Valor(datas).toString(), QStringLiteral("2026-01-31/2024-03-22"));
}

// An altered sale carries the user who altered it.
TEST_F(AlteracaoVendaPdv, AlteracaoGravaOUsuarioQueAlterou)
{
    LoginContext().CodEmpresa = QStringLiteral("01");
    TGravaVendaPdv g(RoDuduriv.get());
    TVendaPdvGravacao nova = Venda(QStringLiteral("00000001"), false);
    nova.Usuario = QStringLiteral("ANA");
    ASSERT_EQ(g.Grava(nova), QStringLiteral("00000500"));
    // Compared after trimming, so blanks around the stored user do not matter.
    ASSERT_EQ(Valor(QStringLiteral("select USUARIO from PEDIDOC")).toString().trimmed(), QStringLiteral("ANA"));
    TVendaPdvGravacao alterada = Venda(QStringLiteral("00000001"), true);
    alterada.Usuario = QStringLiteral("BETO");
    ASSERT_EQ(g.Grava(alterada), QStringLiteral("00000500"));
    EXPECT_EQ(Valor(QStringLiteral("select USUARIO from PEDIDOC")).toString().trimmed(), QStringLiteral("BETO"));
}
