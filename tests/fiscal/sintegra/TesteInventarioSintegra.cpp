// Stock positions from the ledger and the inventory records 74, 88SP02, 88Q.
#include "SintegraTeste.h"

#include "fiscal/sintegra/ValidadorSintegra.h"

// Fixture over SintegraTeste that writes ledger rows and reads back the 74 rows a generation
// builds.
class InventarioSintegra : public SintegraTeste
{
protected:
    // One ledger entry of a product and grade on a day.
    void Entrada(const QString& produto, const QString& grade, const QDate& dia, double quantidade, double custo,
                 const QString& documento, const QString& tipo = QStringLiteral("01"))
    {
        // Every entry is for branch 01 and agent F 1. TIPOMOV defaults to "01". The test passes
        // "51" for the product whose stock goes negative.
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'F', '1', :P1, :P2, :P3, :P4, "
                               ":P5, :P6, :P7)"),
                {documento, produto, grade, dia, tipo, quantidade, custo});
    }
    // Each row is rendered as date:product:quantity:value, with the value to two decimals, so a
    // whole run compares as one list.
    static QStringList Linhas74(const TDMSintegra& dm)
    {
        QStringList r;
        for (const auto& l : dm.Tipo74.linhas)
            r << l.DataInventario.v + QLatin1Char(':') + l.CodProd.v + QLatin1Char(':') + QString::number(l.Quantidade) +
                     QLatin1Char(':') + QString::number(l.VlrProduto, 'f', 2);
        return r;
    }
};

TEST_F(InventarioSintegra, GradesPonderadasEDatas)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA) values ('000030', 'GASOLINA', 'LT')"));
    // Traced: grade 0001 holds 10 units at 5 and grade 0002 holds 30 at 7. The product therefore
    // totals 40 units at (50 + 210) / 40 = 6.5, a value of 260.00.
    Entrada(QStringLiteral("000030"), QStringLiteral("0001"), QDate(2024, 2, 10), 10, 5, QStringLiteral("1"));
    Entrada(QStringLiteral("000030"), QStringLiteral("0002"), QDate(2024, 2, 10), 30, 7, QStringLiteral("2"));
    // A product whose stock went negative.
    Entrada(QStringLiteral("000020"), QStringLiteral("0000"), QDate(2024, 2, 10), 3, 4, QStringLiteral("3"), QStringLiteral("51"));
    TOpcoesSintegra o = Opcoes();
    o.GeraInventario = true;
    // EstAtualOuEmData 1 takes the position on DataEstoque, giving a single row dated 20240331.
    o.EstAtualOuEmData = 1;
    o.DataEstoque = QStringLiteral("31/03/2024");
    auto dm = Gera(o);
    const auto p = dm->PPosicaoProdutoData(QStringLiteral("000030"), QDate(2024, 3, 31));
    EXPECT_DOUBLE_EQ(p.quantidade, 40);
    EXPECT_DOUBLE_EQ(p.valor, 6.5);
    // Product 000020 gets no 74 row here; its stock is negative.
    EXPECT_EQ(Linhas74(*dm), QStringList{QStringLiteral("20240331:000030:40:260.00")});
    const QByteArray arquivo = Escreve(*dm);
    EXPECT_TRUE(arquivo.contains("7420240331000030        00000000400000000000026000100000000000000" + QByteArray(61, ' ')));
    EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());

    // "Atual": the opening row dated the first day (taken the day before)
    // and the closing row dated the last day.
    Entrada(QStringLiteral("000030"), QStringLiteral("0001"), QDate(2024, 3, 20), 10, 5, QStringLiteral("4"));
    o.EstAtualOuEmData = 0;
    EXPECT_EQ(Linhas74(*Gera(o)), (QStringList{QStringLiteral("20240301:000030:40:260.00"),
                                               QStringLiteral("20240331:000030:50:310.00")}));

    // GAM-57: 88Q rows whatever the stock, negatives as 0.
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, CODPROD, CODTABSEF) values ('01', '01', '000020', '7')"));
    o.CkGam = true;
    auto gam = Gera(o);
    QStringList q;
    for (const auto& r : gam->Tipo88QGam.linhas)
        if (r.CodProd.v == QLatin1String("000020"))
            q << r.DataEstoque.v + QLatin1Char(':') + QString::number(r.Quantidade);
    // Tank 01 ties 000020 to the GAM-57 rows. Its negative stock is written as 0 on the day before
    // the period and on the period's last day.
    EXPECT_EQ(q, (QStringList{QStringLiteral("20240229:0"), QStringLiteral("20240331:0")}));
    EXPECT_EQ(gam->Tipo74.Total(), 0) << "com GAM-57 o registro 74 não é gerado";
}
