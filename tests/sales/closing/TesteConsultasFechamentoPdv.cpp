// The reads of the closing window that its screen tests do not reach: the
// days a payment term spans, which decide whether the receivables page
// checks the customer's credit limit at all.
#include "BaseTeste.h"
#include "ExemplosBase.h"

#include "sales/closing/ConsultasFechamentoPdv.h"

#include <gtest/gtest.h>

namespace {
class ConsultasFechamentoPdv : public BaseTeste
{
};
} // namespace

TEST_F(ConsultasFechamentoPdv, DiasDoPrazoParaOLimiteDeCredito)
{
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    Executa(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', "
                           "'A VISTA', 0, 0)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('004', '3 X', 3, 10)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2, PRAZO3) values ('123', '30/60/90', "
                           "30, 60, 90)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1, PRAZO7) values ('017', "
                           "'1 E 7', 0, 1, 7)"));
    struct Caso {
        const char* prazo;
        int dias;
    };
    const Caso casos[] = {
        {"000", 0},   // at sight: no limit to check
        {"004", 90},  // 30 days per instalment; the day columns are not added
        {"123", 180}, // no instalment count: the day columns summed
        {"017", 8},   // to the last column
        {"999", 0},   // not registered
    };
    const TConsultasFechamentoPdv consultas(ZeZidivud.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prazo);
        EXPECT_EQ(consultas.FDiasPrazo(QString::fromLatin1(c.prazo)), c.dias);
    }
}
