// The product register's neighbour look-ups behind "Anterior" and "Próximo":
// by code, and by description with the code as tie-break; the P and S codes
// are never stepped on.
#include "BaseTeste.h"

#include "registers/products/ConsultasCdProd.h"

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
    const TConsultasCdProd consultas(ZeZidivud.get(), QStringLiteral("01"));
    for (const Caso& c : casos)
        EXPECT_EQ(consultas.VizinhoPorDescricao(QString::fromLatin1(c.descricao), QString::fromLatin1(c.codigo), c.proximo)
                      .trimmed(),
                  QString::fromLatin1(c.esperado))
            << c.descricao << " " << c.codigo << (c.proximo ? " próximo" : " anterior");
}

TEST_F(ConsultasCdProd, VizinhoPorCodigo)
{
    const TConsultasCdProd consultas(ZeZidivud.get(), QStringLiteral("01"));
    EXPECT_EQ(consultas.VizinhoPorCodigo(QStringLiteral("000002"), true).trimmed(), QStringLiteral("000003"));
    EXPECT_EQ(consultas.VizinhoPorCodigo(QStringLiteral("000002"), false).trimmed(), QStringLiteral("000001"));
    EXPECT_EQ(consultas.VizinhoPorCodigo(QStringLiteral("000004"), true).trimmed(), QString());
    EXPECT_EQ(consultas.VizinhoPorCodigo(QStringLiteral("000001"), false).trimmed(), QString());
}
