// Lots of the sold items through the sale writer: earliest validity first,
// the branch's lots only, re-keyed quantities replacing the earlier rows and
// the lots' stock given back when rows go.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "sales/pos/GravaVendaPdv.h"

// Drives the sale writer directly, without the screen, with lot control and lot deduction on sale
// enabled for branch 01; only 000123 is lot-controlled.
class LotesPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        LoginContext().CodEmpresa = QStringLiteral("01");
        Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S', BAIXARLOTENAVENDA = 'S'"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO, "
                               "CONTROLELOTE) values ('000123', 'VACINA', 'UN', 'S', 0, 'P', 10, 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) "
                               "values ('000456', 'SERINGA', 'UN', 'S', 0, 'P', 5)"));
        // Lot B is received in two parts; lot Z belongs to another branch and
        // would be the first to expire.
        Lote("01", "NF1", "A", QDate(2024, 3, 31), 5);
        Lote("01", "NF1", "B", QDate(2024, 4, 30), 6);
        Lote("01", "NF2", "B", QDate(2024, 4, 30), 4);
        Lote("02", "NF3", "Z", QDate(2024, 2, 1), 100);
    }
    // Every lot is entered on 2 January 2024 and made on 1 December 2023, so only branch,
    // document, code, validity and quantity vary.
    void Lote(const char* empresa, const char* doc, const char* lote, const QDate& validade, double qtde)
    {
        Executa(QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, DT_ENTRADA, "
                               "DT_VALIDADE, DT_FABRICACAO, QUANTIDADE) values (:P1, '01', '000001', :P2, '000123', :P3, "
                               ":P4, :P5, :P6, :P7)"),
                {QLatin1String(empresa), QLatin1String(doc), QLatin1String(lote), QDate(2024, 1, 2), validade,
                 QDate(2023, 12, 1), qtde});
    }
    // Builds a one-item sale at 10 dated 15 March 2024; a non-empty alterando turns it into a
    // change of that existing order.
    TVendaPdvGravacao Venda(double qtde, const QString& alterando = QString(), const char* produto = "000123")
    {
        TVendaPdvGravacao v;
        v.CodEmpresa = QStringLiteral("01");
        v.DataPedido = QDate(2024, 3, 15);
        v.Alteracao = !alterando.isEmpty();
        v.CodPedido = alterando;
        TItemVendaPdv i;
        i.CodProd = QLatin1String(produto);
        i.Quantidade = qtde;
        i.PrecoUnit = 10;
        v.Itens << i;
        return v;
    }
    // Lists branch/lot:quantity ordered by lot; with no rows the list is null and reads as an
    // empty string.
    QString Linhas(const char* tabela)
    {
        return Valor(QStringLiteral("select list(trim(CODEMPRESA) || '/' || trim(CODLOTE) || ':' || cast(QUANTIDADE as "
                                    "integer), ' ') from (select * from %1 order by CODLOTE)")
                         .arg(QLatin1String(tabela)))
            .toString();
    }
    // Sums QTDEBAIXADA per lot of branch 01, so B's two receipt rows show as one total.
    QString Baixado()
    {
        return Valor(QStringLiteral("select list(trim(CODLOTE) || ':' || cast(Q as integer), ' ') from (select CODLOTE, "
                                    "sum(QTDEBAIXADA) as Q from LOTES where CODEMPRESA = '01' group by CODLOTE order by "
                                    "CODLOTE)"))
            .toString();
    }
};

// 8 units take A's 5 first, as it expires sooner, then 3 of B. Z is skipped even though it expires
// first, because it belongs to branch 02.
TEST_F(LotesPdv, PrimeiroQueVenceSaiPrimeiroEAlteracaoSubstitui)
{
    TGravaVendaPdv g(RoDuduriv.get());
    const QString pedido = g.Grava(Venda(8));
    EXPECT_TRUE(g.Avisos.isEmpty());
    EXPECT_EQ(Linhas("MVLOTES"), QStringLiteral("01/A:5 01/B:3"));
    EXPECT_EQ(Linhas("LOTEMOVBAIXA"), QStringLiteral("01/A:5 01/B:3"));
    EXPECT_EQ(Baixado(), QStringLiteral("A:5 B:3"));
    EXPECT_EQ(Valor(QStringLiteral("select list(distinct DOCUMENTO) from MVLOTES")).toString(), pedido);
    EXPECT_EQ(Valor(QStringLiteral("select first 1 DT_VALIDADE from MVLOTES where CODLOTE = 'B'")).toDate(),
              QDate(2024, 4, 30));

    // Re-keyed to 3: only A is left, and B gets its 3 back.
    g.Grava(Venda(3, pedido));
    EXPECT_EQ(Linhas("MVLOTES"), QStringLiteral("01/A:3"));
    EXPECT_EQ(Linhas("LOTEMOVBAIXA"), QStringLiteral("01/A:3"));
    EXPECT_EQ(Baixado(), QStringLiteral("A:3 B:0"));

    // The product removed from the sale: its lot rows go.
    g.Grava(Venda(1, pedido, "000456"));
    EXPECT_EQ(Linhas("MVLOTES"), QString());
    EXPECT_EQ(Linhas("LOTEMOVBAIXA"), QString());
    EXPECT_EQ(Baixado(), QStringLiteral("A:0 B:0"));
    // The other branch's lot is never touched.
    EXPECT_EQ(Valor(QStringLiteral("select QTDEBAIXADA from LOTES where CODEMPRESA = '02'")).toInt(), 0);
}

// 20 units against 5 + 10 = 15 in branch 01 leave 5 uncovered, giving one warning. MVLOTES is
// written in every case, but LOTEMOVBAIXA gets rows only when invoicing now or when BAIXAESTGRVPDV
// is S.
TEST_F(LotesPdv, FaltaDeLoteAvisaEBaixaSoAoMovimentarEstoque)
{
    struct Caso {
        const char* baixaAoGravar;
        bool faturando;
        const char* exits;
    };
    for (const Caso& c : {Caso{"N", false, ""}, Caso{"N", true, "01/A:5 01/B:10"}, Caso{"S", false, "01/A:5 01/B:10"}}) {
        SCOPED_TRACE(std::string(c.baixaAoGravar) + (c.faturando ? " faturando" : ""));
        // Both tables are emptied each pass so rows from the previous case do not count.
        Executa(QStringLiteral("delete from LOTEMOVBAIXA"));
        Executa(QStringLiteral("delete from MVLOTES"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = :P1"), {QLatin1String(c.baixaAoGravar)});
        TGravaVendaPdv g(RoDuduriv.get());
        TVendaPdvGravacao v = Venda(20);
        v.FaturandoAgora = c.faturando;
        g.Grava(v);
        EXPECT_EQ(g.Avisos, QStringList{QStringLiteral("Os lotes do produto 000123 não cobrem a quantidade vendida: faltam "
                                                       "5,000.")});
        EXPECT_EQ(Linhas("MVLOTES"), QStringLiteral("01/A:5 01/B:10"));
        EXPECT_EQ(Linhas("LOTEMOVBAIXA"), QString::fromLatin1(c.exits));
    }
}

TEST_F(LotesPdv, CancelamentoDevolveOsLotes)
{
    TGravaVendaPdv g(RoDuduriv.get());
    const QString pedido = g.Grava(Venda(8));
    ASSERT_EQ(Baixado(), QStringLiteral("A:5 B:3"));
    g.Cancela(QStringLiteral("01"), pedido, false);
    EXPECT_EQ(Linhas("MVLOTES"), QString());
    EXPECT_EQ(Linhas("LOTEMOVBAIXA"), QString());
    EXPECT_EQ(Baixado(), QStringLiteral("A:0 B:0"));
}

// The step hook throws once the complemento step is reached, and the lot tables and deducted
// quantities must be left as if nothing had been saved.
TEST_F(LotesPdv, FalhaDepoisDosLotesNaoDeixaNada)
{
    TGravaVendaPdv g(RoDuduriv.get());
    g.AposPasso = [](const QString& passo) {
        if (passo == QLatin1String("complemento"))
            throw std::runtime_error("falha simulada");
    };
    EXPECT_ANY_THROW(g.Grava(Venda(8)));
    EXPECT_EQ(Linhas("MVLOTES"), QString());
    EXPECT_EQ(Linhas("LOTEMOVBAIXA"), QString());
    EXPECT_EQ(Baixado(), QStringLiteral("A:0 B:0"));
}

// A saved sale loaded again keeps the lots it was keyed with while its
// quantity stays, even when a lot that expires sooner has arrived since;
// a changed quantity takes the lots that expire first.
TEST_F(LotesPdv, VendaCarregadaMantemOsLotesComQueFoiDigitada)
{
    TGravaVendaPdv g(RoDuduriv.get());
    const QString pedido = g.Grava(Venda(8));
    ASSERT_EQ(Linhas("MVLOTES"), QStringLiteral("01/A:5 01/B:3"));
    // Lot C expires on 1 March, before A, and its 20 units cover either quantity alone.
    Lote("01", "NF4", "C", QDate(2024, 3, 1), 20);
    const QVector<TLoteVendaPdv> carregados = TGravaVendaPdv::FCarregaLotes(RoDuduriv.get(), QStringLiteral("01"), pedido);
    ASSERT_EQ(carregados.size(), 2);
    EXPECT_EQ(carregados[0].CodLote, QStringLiteral("A"));
    EXPECT_EQ(carregados[0].Validade, QDate(2024, 3, 31));
    EXPECT_EQ(carregados[1].Fabricacao, QDate(2023, 12, 1));
    struct Caso {
        const char* nome;
        double qtde;
        bool comMemoria;
        const char* lotes;
        const char* baixado;
    };
    // The same quantity with the loaded lots keeps A and B. A changed quantity of 6, or the same 8
    // without loaded lots, takes everything from C as the first to expire.
    const Caso casos[] = {
        {"mesma quantidade", 8, true, "01/A:5 01/B:3", "A:5 B:3 C:0"},
        {"quantidade alterada", 6, true, "01/C:6", "A:0 B:0 C:6"},
        {"sem os lotes carregados", 8, false, "01/C:8", "A:0 B:0 C:8"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TVendaPdvGravacao v = Venda(c.qtde, pedido);
        if (c.comMemoria)
            v.LotesCarregados = carregados;
        g.Grava(v);
        EXPECT_EQ(Linhas("MVLOTES"), QString::fromLatin1(c.lotes));
        EXPECT_EQ(Linhas("LOTEMOVBAIXA"), QString::fromLatin1(c.lotes));
        EXPECT_EQ(Baixado(), QString::fromLatin1(c.baixado));
        // Back to the sale as first keyed.
        TVendaPdvGravacao volta = Venda(8, pedido);
        volta.LotesCarregados = carregados;
        g.Grava(volta);
        ASSERT_EQ(Linhas("MVLOTES"), QStringLiteral("01/A:5 01/B:3"));
    }
}
