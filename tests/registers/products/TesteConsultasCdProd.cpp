// The product register's neighbour look-ups behind "Anterior" and "Próximo":
// by code, and by description with the code as tie-break; the P and S codes
// are never stepped on.
#include "BaseTeste.h"

#include "registers/products/ConsultasCdProd.h"

// 000002 and 000003 share BATERIA, so the code breaks the tie. P00001 and S00001 also read
// BATERIA, and P00002 is the only BORRACHA; none of these may be returned.
class ConsultasCdProd : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        for (const auto& [cod, desc] : {std::pair{"000001", "ARLA"}, std::pair{"000002", "BATERIA"},
                                        std::pair{"000003", "BATERIA"}, std::pair{"000004", "CERA"},
                                        std::pair{"P00001", "BATERIA"}, std::pair{"S00001", "BATERIA"},
                                        std::pair{"P00002", "BORRACHA"}})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values (:P1, :P2)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc)});
    }
};

TEST_F(ConsultasCdProd, VizinhoPorDescricao)
{
    struct Caso {
        const char* descricao;
        const char* codigo;
        bool proximo;
        const char* esperado;
    } casos[] = {
        {"BATERIA", "000002", true, "000003"},  // same description, next code
        {"BATERIA", "000003", true, "000004"},  // next description (BORRACHA is only on a P code)
        {"BATERIA", "000003", false, "000002"}, // same description, previous code
        {"BATERIA", "000002", false, "000001"}, // previous description
        {"CERA", "000004", true, ""},
        {"ARLA", "000001", false, ""},
    };
    // The look-ups are built on ZeZidivud and "01".
    const TConsultasCdProd consultas(ZeZidivud.get(), QStringLiteral("01"));
    // Results are trimmed before comparing. An empty result means there is no neighbour at that
    // end of the order.
    for (const Caso& c : casos)
        EXPECT_EQ(consultas.VizinhoPorDescricao(QString::fromLatin1(c.descricao), QString::fromLatin1(c.codigo), c.proximo)
                      .trimmed(),
                  QString::fromLatin1(c.esperado))
            << c.descricao << " " << c.codigo << (c.proximo ? " próximo" : " anterior");
}

TEST_F(ConsultasCdProd, VizinhoPorCodigo)
{
    const TConsultasCdProd consultas(ZeZidivud.get(), QStringLiteral("01"));
    // The neighbours of 000002 are 000003 and 000001. Beyond 000004 nothing is returned, although
    // P00001 and S00001 sort after it as text.
    EXPECT_EQ(consultas.VizinhoPorCodigo(QStringLiteral("000002"), true).trimmed(), QStringLiteral("000003"));
    EXPECT_EQ(consultas.VizinhoPorCodigo(QStringLiteral("000002"), false).trimmed(), QStringLiteral("000001"));
    EXPECT_EQ(consultas.VizinhoPorCodigo(QStringLiteral("000004"), true).trimmed(), QString());
    EXPECT_EQ(consultas.VizinhoPorCodigo(QStringLiteral("000001"), false).trimmed(), QString());
}

// The last three entries of a product, newest first, the price with the
// product's IPI when the settings ask for it.
TEST_F(ConsultasCdProd, UltimasEntradasComIpi)
{
    // Four entry notes of product 000004, January to April, each with quantity 2 and prices 40,
    // 45, 48 and 50.
    const char* const notas[][3] = {{"101", "2024-01-05", "40"}, {"102", "2024-02-05", "45"},
                                    {"103", "2024-03-05", "48"}, {"104", "2024-04-05", "50"}};
    for (const auto& n : notas) {
        Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, NUMORD) values "
                               "('01', '000001', :P1, :P2, 1)"),
                {QString::fromLatin1(n[0]), QString::fromLatin1(n[1])});
        Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, QUANTIDADE, PRECONF, "
                               "DESCVLR) values ('01', '000001', :P1, '000004', 2, :P2, 0)"),
                {QString::fromLatin1(n[0]), QString::fromLatin1(n[2])});
    }
    const TConsultasCdProd consultas(ZeZidivud.get(), QStringLiteral("01"));
    // Only the three newest come back, newest first: 104, 103, 102. Note 101 is dropped, even with
    // a limit argument of 10. The date is formatted dd/MM/yyyy.
    const QList<TUltimaEntrada> entradas = consultas.UltimasEntradas(QStringLiteral("000004"), false, 10, 0);
    ASSERT_EQ(entradas.size(), 3);
    EXPECT_EQ(entradas.at(0).NumeroNf, QStringLiteral("104"));
    EXPECT_EQ(entradas.at(0).Data, QStringLiteral("05/04/2024"));
    EXPECT_DOUBLE_EQ(entradas.at(0).Quantidade, 2);
    EXPECT_EQ(entradas.at(2).NumeroNf, QStringLiteral("102"));
    struct Caso {
        bool comIpi;
        double aliq, valor, preco;
    } casos[] = {{false, 10, 0, 50}, {true, 10, 0, 55}, {true, 0, 2, 52}};
    for (const Caso& c : casos)
        EXPECT_NEAR(consultas.UltimasEntradas(QStringLiteral("000004"), c.comIpi, c.aliq, c.valor).at(0).Preco, c.preco,
                    1e-9)
            << c.comIpi << " " << c.aliq << " " << c.valor;
}
