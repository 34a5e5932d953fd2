// A saved sale brought back into the sale, without the screen: its header
// values, the status text and the item lines.
#include "BaseTeste.h"

#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

using namespace pdv;

class CarregaPedidoPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Emptying PEDIDOC and PEDIDOI leaves sale 00000901 of branch 01 as the only sale, so the
        // not-found cases can only miss it.
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                               "PRECO) values ('000901', 'ARROZ 5KG', 'PC', 'R-901', 'S', 0, 'P', 20)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                               "('000902', 'FEIJAO', 'KG', 'S', 0, 'P', 8)"));
        // Sale type 0911 carries a 2 % discount of its own, which loading takes out of the sale's
        // 5 %.
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, DESCPERC) values ('0911', 'ATACADO', 2)"));
        // Observation 1 is saved with spaces around it and observation 2 is not set. The text read
        // back shows both.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPRAZO, CODOPER, "
                               "DATAPEDIDO, FATURADO, DESCONTOPERC, DESCONTOVLR, FRETE, CODTVENDA, CODVENDEDOR, COMISSAO, "
                               "OBSERVACAO1, OBSERVACAO3, PEDIDOCLIENTE, DATAENTREGA, USUARIO, NUMCUPOM, CODSTATUSPEDIDO) "
                               "values ('01', '55', '00000901', '00000007', '030', '001', '2011-01-20', 'S', 5, 3, 4, "
                               "'0911', '0007', 2.5, ' ENTREGAR CEDO ', 'PORTAO AZUL', 'A-77', '2011-01-22', 'MARIA', "
                               "'001234', '03')"));
        // Item 1 is 2 of 000902 at 8 and item 2 is 1.5 of 000901 at 20, so the expected order is
        // by ITEM, not by product code.
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, UNIDADESAIDA, TIPOPRECO) values ('01', '55', '00000901', 1, "
                               "'00000007', '000902', '0000', 2, 8, 'KG', '2')"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, UNIDADESAIDA, TIPOPRECO) values ('01', '55', '00000901', 2, "
                               "'00000007', '000901', '0000', 1.5, 20, 'PC', '1')"));
    }
};

TEST_F(CarregaPedidoPdv, CabecalhoEItens)
{
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    // The sale is built over the parameters just opened and gets its masks before any sale is
    // read.
    TVendaPdv v(RoDuduriv.get(), par);
    v.CopiaMascaras();
    // A sale is found only by branch and number together: 00000999 does not exist, and 00000901
    // belongs to branch 01, not 02.
    EXPECT_FALSE(v.FLePedido(QStringLiteral("01"), QStringLiteral("00000999")).Encontrado);
    EXPECT_FALSE(v.FLePedido(QStringLiteral("02"), QStringLiteral("00000901")).Encontrado);
    const TPedidoGravadoPdv cab = v.FLePedido(QStringLiteral("01"), QStringLiteral("00000901"));
    ASSERT_TRUE(cab.Encontrado);
    EXPECT_EQ(cab.CodTVenda, QStringLiteral("0911"));
    EXPECT_EQ(cab.CodPrazo, QStringLiteral("030"));
    EXPECT_EQ(cab.CodCliente, QStringLiteral("00000007"));
    EXPECT_EQ(cab.CodVendedor, QStringLiteral("0007"));
    EXPECT_EQ(cab.PedidoCliente, QStringLiteral("A-77"));
    EXPECT_EQ(cab.DataPedido, QDate(2011, 1, 20));
    EXPECT_EQ(cab.DataEntrega, QDate(2011, 1, 22));
    // Observation 1 comes back trimmed, and the unset observation 2 becomes the blank line before
    // observation 3.
    EXPECT_EQ(cab.Observacao, QStringLiteral("ENTREGAR CEDO\n\nPORTAO AZUL"));
    EXPECT_EQ(cab.NumCupom, QStringLiteral("001234"));
    EXPECT_EQ(cab.CodStatusPedido, QStringLiteral("03"));
    // The user MARIA is shown with only its first letter in capitals.
    EXPECT_EQ(cab.TextoFaturado(), QStringLiteral("Faturado por Maria"));

    // The sale type's discount is not the sale's own.
    v.Cab.CodTVenda = cab.CodTVenda;
    v.PCarregaPedido(cab, QStringLiteral("01"), QStringLiteral("00000901"));
    // 3 is the saved 5 % minus the 2 % of sale type 0911 placed in the header just before. The
    // value discount and the freight stay at their saved 3 and 4.
    EXPECT_DOUBLE_EQ(v.DescontoPerc, 3);
    EXPECT_DOUBLE_EQ(v.DescontoVlr, 3);
    EXPECT_DOUBLE_EQ(v.Frete, 4);
    ASSERT_EQ(v.Linhas.size(), 2);
    struct Linha {
        const char *codigo, *descricao, *und, *tipoPreco, *ref;
        double qtde, preco;
    };
    // Expected lines in ITEM order. 000902 has no reference, and the totals are 2 × 8 = 16 and 1.5
    // × 20 = 30.
    const Linha esperadas[] = {{"000902", "FEIJAO", "KG", "2", "", 2, 8}, {"000901", "ARROZ 5KG", "PC", "1", "R-901", 1.5, 20}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TLinhaPdv& l = v.Linhas[i];
        const Linha& e = esperadas[i];
        EXPECT_EQ(l[ColCodigo], QString::fromLatin1(e.codigo));
        EXPECT_EQ(l[ColDescricao], QString::fromLatin1(e.descricao));
        EXPECT_EQ(l[ColUnd], QString::fromLatin1(e.und));
        EXPECT_EQ(l[ColGrade], QString::fromUtf8(GradePadrao));
        EXPECT_EQ(l.TipoPreco, QString::fromLatin1(e.tipoPreco));
        EXPECT_EQ(l[ColRef], QString::fromLatin1(e.ref));
        EXPECT_DOUBLE_EQ(v.Celula(i, ColQtde), e.qtde);
        EXPECT_DOUBLE_EQ(v.Celula(i, ColPreco), e.preco);
        EXPECT_DOUBLE_EQ(v.Celula(i, ColTotal), e.qtde * e.preco);
    }
    // Loading leaves the cursor on the first line's code column.
    EXPECT_EQ(v.Linha, 0);
    EXPECT_EQ(v.Coluna, int(ColCodigo));

    // A sale without items keeps one empty line.
    Executa(QStringLiteral("delete from PEDIDOI"));
    v.PCarregaPedido(cab, QStringLiteral("01"), QStringLiteral("00000901"));
    ASSERT_EQ(v.Linhas.size(), 1);
    EXPECT_TRUE(v.Linhas[0][ColCodigo].isEmpty());
}

TEST_F(CarregaPedidoPdv, Situacao)
{
    struct Faturado {
        const char *faturado, *usuario, *texto;
    };
    // S names the user who invoiced, even an empty one. X reads as cancelled, and N or an empty
    // flag reads as not invoiced.
    for (const Faturado& f : {Faturado{"S", "JOAO", "Faturado por Joao"}, Faturado{"S", "", "Faturado por "},
                              Faturado{"X", "JOAO", "Cancelado"}, Faturado{"N", "JOAO", "Não Faturado"},
                              Faturado{"", "", "Não Faturado"}}) {
        // A default header is enough, since the text comes from Faturado and Usuario alone.
        TPedidoGravadoPdv cab;
        cab.Faturado = QString::fromLatin1(f.faturado);
        cab.Usuario = QString::fromLatin1(f.usuario);
        EXPECT_EQ(cab.TextoFaturado(), QString::fromUtf8(f.texto)) << f.faturado << f.usuario;
    }
}

// The rest of the header the sale was saved with, and each item's kit as
// it was sold, per unit of the item.
TEST_F(CarregaPedidoPdv, CamposDoCabecalhoEKitsVendidos)
{
    // COMISSAO2 1.25 comes back as text with a decimal comma. CODORC ties the sale to budget
    // 00000040 of branch 02, which DeOrcamento reports below.
    Executa(QStringLiteral("update PEDIDOC set DATAPOSPAGO = '2012-02-29', CODVENDEDOR2 = '0008', COMISSAO2 = 1.25, OCCLIENTE = "
                           "'OC-5', CODLOCAL = '0003', QTDFRETE = 2, CODORC = '00000040', CODEMPRESAORC = '02'"));
    // The professional is read from COMPPEDIDOC, not from PEDIDOC.
    Executa(QStringLiteral("insert into COMPPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROF) values ('01', "
                           "'55', '00000901', '00000007', '00031')"));
    // Item 000901 sold 1.5 times, 000902 twice: 6 of its component, 3 per kit.
    Executa(QStringLiteral("insert into PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE, PRECOUNIT) "
                           "values ('01', '55', '00000901', '000902', '000777', 6, 1.5)"));
    Executa(QStringLiteral("insert into PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE, PRECOUNIT) "
                           "values ('01', '55', '00000901', '000902', '000778', 1, 2)"));
    // Today's kit of the register is another.
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000902', '000779', 9)"));
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    TVendaPdv v(RoDuduriv.get(), par);
    v.CopiaMascaras();
    const TPedidoGravadoPdv cab = v.FLePedido(QStringLiteral("01"), QStringLiteral("00000901"));
    ASSERT_TRUE(cab.Encontrado);
    struct Campo {
        const char* nome;
        QString lido, esperado;
    };
    for (const Campo& c : {Campo{"DataPosPago", cab.DataPosPago.toString(Qt::ISODate), QStringLiteral("2012-02-29")},
                           Campo{"CodVendedor2", cab.CodVendedor2, QStringLiteral("0008")},
                           Campo{"Comissao2", cab.Comissao2, QStringLiteral("1,25")},
                           Campo{"OcCliente", cab.OcCliente, QStringLiteral("OC-5")},
                           Campo{"CodLocal", cab.CodLocal, QStringLiteral("0003")},
                           Campo{"CodOrc", cab.CodOrc, QStringLiteral("00000040")},
                           Campo{"CodEmpresaOrc", cab.CodEmpresaOrc, QStringLiteral("02")},
                           Campo{"CodProf", cab.CodProf, QStringLiteral("00031")}})
        EXPECT_EQ(c.lido, c.esperado) << c.nome;
    EXPECT_DOUBLE_EQ(cab.QtdFrete, 2);
    EXPECT_TRUE(cab.DeOrcamento());

    v.Cab.CodTVenda = cab.CodTVenda;
    // Loading also copies the saved local and freight quantity into the sale.
    v.PCarregaPedido(cab, QStringLiteral("01"), QStringLiteral("00000901"));
    EXPECT_EQ(v.CodLocal, QStringLiteral("0003"));
    EXPECT_DOUBLE_EQ(v.QtdFrete, 2);
    // Components are the saved ones divided by the item's quantity, at the saved unit prices: 6 /
    // 2 = 3 and 1 / 2 = 0.5 for item 000902. Component 000779 from KITPADRAO does not appear.
    const QVector<TComponenteKitPdv> kit = v.FComponentesKit(QStringLiteral("000902"));
    ASSERT_EQ(kit.size(), 2);
    EXPECT_EQ(kit[0].CodProd, QStringLiteral("000777"));
    EXPECT_DOUBLE_EQ(kit[0].Quantidade, 3);
    EXPECT_DOUBLE_EQ(kit[0].Preco, 1.5);
    EXPECT_EQ(kit[1].CodProd, QStringLiteral("000778"));
    EXPECT_DOUBLE_EQ(kit[1].Quantidade, 0.5);
    // The other item was sold without components.
    EXPECT_TRUE(v.FComponentesKit(QStringLiteral("000901")).isEmpty());
    // An item of quantity 0 keeps its components as they were saved.
    Executa(QStringLiteral("update PEDIDOI set QUANTIDADE = 0 where CODPROD = '000902'"));
    v.PCarregaPedido(cab, QStringLiteral("01"), QStringLiteral("00000901"));
    // With quantity 0 no division takes place, so the component keeps its saved 6.
    EXPECT_DOUBLE_EQ(v.FComponentesKit(QStringLiteral("000902")).value(0).Quantidade, 6);
}
