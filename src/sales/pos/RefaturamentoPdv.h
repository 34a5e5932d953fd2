#pragma once

// Re-invoicing a sale from the sales screen: before the closing form opens
// again, the invoicing subsystem checks that the sale's invoicing can be
// undone. The invoicing library installs the check (it sits above this
// one); until it does, re-invoicing is refused.

#include <QString>
#include <functional>

using TPreparaCancelamentoPdv = std::function<bool(const QString& empresa, const QString& tipo, const QString& pedido)>;

// Installs the check; answers the one it replaces.
TPreparaCancelamentoPdv DefinePreparaCancelamentoPdv(TPreparaCancelamentoPdv prepara);
// True when the invoicing of the order can be undone (the check has told
// the user why when it cannot).
bool FPreparaCancelamentoPdv(const QString& empresa, const QString& tipo, const QString& pedido);
