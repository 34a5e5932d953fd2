// The order numbers around the period of the day totals: the last order
// before it, and the first number after it by which the numbering gaps of
// the period's end are found (the next day's first order, or by the
// station's numbering: the period's last order, the number generator or
// the next NPDV number).
#include "BaseTeste.h"

#include "sales/printing/daytotals/ConsultasPdvToDia.h"

#include <gtest/gtest.h>

namespace {

class ConsultasPdvToDia : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        Executa(QStringLiteral("delete from PEDIDOC where CODEMPRESA = '01' and TIPOPEDIDO = '55'"));
        Executa(QStringLiteral("delete from NPDV"));
        for (const auto& [numero, data] : {std::pair{"00000090", "2026-03-09"}, std::pair{"00000100", "2026-03-10"},
                                           std::pair{"00000105", "2026-03-11"}})
            Pedido(numero, data);
    }
    void Pedido(const char* numero, const char* data)
    {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, FATURADO) "
                               "values ('01', '55', :P1, :P2, '00000001', 'S')"),
                {QString::fromLatin1(numero), QString::fromLatin1(data)});
    }
    qint64 Seguinte()
    {
        return TConsultasPdvToDia(ZeZidivud.get()).FPedidoSeguinte(QStringLiteral("01"), QDate(2026, 3, 10), QDate(2026, 3, 11));
    }
};

} // namespace

TEST_F(ConsultasPdvToDia, PedidoAnteriorAoPeriodo)
{
    const TConsultasPdvToDia consultas(ZeZidivud.get());
    EXPECT_EQ(consultas.FPedidoAnterior(QStringLiteral("01"), QDate(2026, 3, 10)), 90);
    EXPECT_EQ(consultas.FPedidoAnterior(QStringLiteral("01"), QDate(2026, 3, 9)), -1);
}

TEST_F(ConsultasPdvToDia, PedidoSeguinteAoPeriodo)
{
    // The generator stands somewhere of its own: its value is what is asked.
    const qint64 gerador = Valor(QStringLiteral("select gen_id(G_CODPEDIDO_PDV, 7) from RDB$DATABASE")).toLongLong();
    struct Caso {
        const char* nome;
        bool pedidoNoDiaSeguinte;
        const char* automatica;
        const char* gerador;
        int npdv; // 0: no NPDV row
        qint64 esperado;
    };
    const Caso casos[] = {
        {"o primeiro pedido do dia seguinte", true, "S", "S", 200, 110},
        {"numeracao manual: o ultimo do periodo", false, "N", "S", 200, 105},
        {"numeracao automatica pelo gerador", false, "S", "S", 200, gerador},
        {"numeracao automatica: o proximo do NPDV", false, "S", "N", 200, 201},
        {"numeracao automatica sem NPDV", false, "S", "N", 0, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from PEDIDOC where CODEMPRESA = '01' and CODPEDIDO = '00000110'"));
        if (c.pedidoNoDiaSeguinte)
            Pedido("00000110", "2026-03-12");
        Executa(QStringLiteral("update PARAFAT set NUMERARPDVAUTO = :P1"), {QString::fromLatin1(c.automatica)});
        Executa(QStringLiteral("update PARACAD set USARGENPDV = :P1"), {QString::fromLatin1(c.gerador)});
        Executa(QStringLiteral("delete from NPDV"));
        if (c.npdv > 0)
            Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', :P1)"), {c.npdv});
        EXPECT_EQ(Seguinte(), c.esperado);
    }
}
