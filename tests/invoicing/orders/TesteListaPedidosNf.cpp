// The order list of "Nf de Vários Pedidos" without the screen: the total of
// the marked orders, the order found by its value, the orders' text for the
// observation and the specific due date.
#include "invoicing/orders/ConsultasNfVarPedPosto.h"

#include <gtest/gtest.h>

namespace {

QList<TPedidoFatura> PedidosExemplo()
{
    return {{QStringLiteral("P"), QStringLiteral("00000101"), QDate(2024, 3, 1), 110.004, true},
            {QStringLiteral("P"), QStringLiteral("00000102"), QDate(2024, 3, 2), 75, false},
            {QStringLiteral("P"), QStringLiteral("00000103"), QDate(2024, 3, 3), 20.5, true},
            {QStringLiteral("P"), QStringLiteral("00000104"), QDate(2024, 3, 4), 9.99, true}};
}

TEST(ListaPedidosNf, TotalEMarcados)
{
    QList<TPedidoFatura> p = PedidosExemplo();
    EXPECT_TRUE(TListaPedidosNf::AlgumMarcado(p));
    EXPECT_NEAR(TListaPedidosNf::TotalMarcado(p), 140.494, 1e-9);
    for (TPedidoFatura& x : p)
        x.Marcado = false;
    EXPECT_FALSE(TListaPedidosNf::AlgumMarcado(p));
    EXPECT_EQ(TListaPedidosNf::TotalMarcado(p), 0);
}

TEST(ListaPedidosNf, PedidoPeloValorAoCentavo)
{
    const QList<TPedidoFatura> p = PedidosExemplo();
    const struct {
        const char* digitado;
        bool numero;
        int linha;
    } casos[] = {{"110,00", true, 0}, {"75", true, 1}, {"1.000,00", true, -1}, {"9,99", true, 3},
                 {"20,50", true, 2},  {"abc", false, -1}};
    for (const auto& c : casos) {
        double v = 0;
        EXPECT_EQ(TListaPedidosNf::ValorDigitado(QString::fromUtf8(c.digitado), v), c.numero) << c.digitado;
        if (c.numero)
            EXPECT_EQ(TListaPedidosNf::PedidoDoValor(p, v), c.linha) << c.digitado;
    }
}

TEST(ListaPedidosNf, TextoDosPedidosPorLinha)
{
    const QList<TPedidoFatura> p = PedidosExemplo();
    // Four a line when the observation is not laid out; a tenth of its width
    // when it is.
    EXPECT_EQ(TListaPedidosNf::TextoPedidos(p, QString()), QStringLiteral("Pedidos: \n00000101, 00000103, 00000104"));
    EXPECT_EQ(TListaPedidosNf::TextoPedidos(p, QStringLiteral("20")),
              QStringLiteral("Pedidos: \n00000101, 00000103, \n00000104"));
    QList<TPedidoFatura> nenhum = p;
    for (TPedidoFatura& x : nenhum)
        x.Marcado = false;
    EXPECT_TRUE(TListaPedidosNf::TextoPedidos(nenhum, QString()).isEmpty());
}

TEST(ListaPedidosNf, VencimentoEspecifico)
{
    const struct {
        const char *venc, *emissao, *erro;
    } casos[] = {{"", "15/03/2024", ""},
                 {"15/03/2024", "15/03/2024", ""},
                 {"16/04/2024", "15/03/2024", ""},
                 {"14/03/2024", "15/03/2024", "Data do vencimento não pode ser menor que a de emissão!"},
                 {"31/02/2024", "15/03/2024", "Venc. Especifico inválida!"}};
    for (const auto& c : casos)
        EXPECT_EQ(TListaPedidosNf::VerificaVencimento(QString::fromUtf8(c.venc), QString::fromUtf8(c.emissao)),
                  QString::fromUtf8(c.erro))
            << c.venc;
}

} // namespace
