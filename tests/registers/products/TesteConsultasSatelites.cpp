// The fiscal-classification register's NBM check: another classification
// with the NBM refuses it; on alteration the record's own code is excepted.
#include "BaseTeste.h"

#include "registers/products/satellites/ConsultasClasFis.h"

class ConsultasClasFis : public BaseTeste
{
};

TEST_F(ConsultasClasFis, NbmEmOutraClassificacao)
{
    Executa(QStringLiteral("insert into CLASFISC (CODCLASFIS, CODNBM) values ('007', '8471')"));
    Executa(QStringLiteral("insert into CLASFISC (CODCLASFIS, CODNBM) values ('A1', '2710')"));
    const QString propria = QStringLiteral("007");
    const QString outra = QStringLiteral("A1");
    struct Caso {
        const char* nbm;
        const QString* alterada;
        bool esperado;
    } casos[] = {
        {"8471", nullptr, true},   // inclusion
        {"8471", &propria, false}, // altering 007 keeps its own NBM
        {"8471", &outra, true},    // altering A1 to the NBM of 007
        {"9999", nullptr, false},
    };
    const TConsultasClasFis consultas(ZeZidivud.get());
    for (const Caso& c : casos)
        EXPECT_EQ(consultas.NbmEmOutraClassificacao(QString::fromLatin1(c.nbm), c.alterada), c.esperado)
            << c.nbm << " " << (c.alterada ? c.alterada->toStdString() : std::string("inclusão"));
}
