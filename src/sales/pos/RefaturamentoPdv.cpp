/*
 * Keeps one replaceable check in a function-local static, created on first use; callers go through
 * it, and while nothing is installed the user is warned and the re-invoicing refused.
 */
#include "sales/pos/RefaturamentoPdv.h"

#include "core/Mensagens.h"

namespace {
TPreparaCancelamentoPdv& Prepara()
{
    static TPreparaCancelamentoPdv p;
    return p;
}
} // namespace

TPreparaCancelamentoPdv DefinePreparaCancelamentoPdv(TPreparaCancelamentoPdv prepara)
{
    TPreparaCancelamentoPdv anterior = Prepara();
    Prepara() = std::move(prepara);
    return anterior;
}

bool FPreparaCancelamentoPdv(const QString& empresa, const QString& tipo, const QString& pedido)
{
    if (!Prepara()) {
        MsgAviso(QStringLiteral("O cancelamento do faturamento não está disponível.\rO pedido não pode ser refaturado."));
        return false;
    }
    return Prepara()(empresa, tipo, pedido);
}
