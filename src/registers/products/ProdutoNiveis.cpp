// Product register: the buttons each access level opens.
#include "registers/products/ProdutoNiveis.h"

TBotoesNivelProduto FBotoesOpcaoPorNivel(const QString& nivel)
{
    if (nivel == QLatin1String("3"))
        return {{QStringLiteral("BtInc"), QStringLiteral("BtAlt"), QStringLiteral("BtExc"), QStringLiteral("BtCons"),
                 QStringLiteral("BtPesq"), QStringLiteral("BtLista")},
                QStringLiteral("BtInc")};
    if (nivel == QLatin1String("2"))
        return {{QStringLiteral("BtInc"), QStringLiteral("BtAlt"), QStringLiteral("BtCons"), QStringLiteral("BtPesq"),
                 QStringLiteral("BtLista")},
                QStringLiteral("BtInc")};
    if (nivel == QLatin1String("1"))
        return {{QStringLiteral("BtCons"), QStringLiteral("BtPesq")}, QStringLiteral("BtCons")};
    return {};
}

QStringList FBotoesProdutoMostrado(const QString& nivel)
{
    if (nivel == QLatin1String("3"))
        return {QStringLiteral("BtAlt"), QStringLiteral("BtExc")};
    if (nivel == QLatin1String("2"))
        return {QStringLiteral("BtAlt")};
    return {};
}
