#include "purchases/RegistroPurchases.h"
#include "core/ui/FormRegistry.h"
#include "purchases/entry/FEntProd.h"

void registerPurchasesForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFEntProd"), [](QWidget* pai) { return new TFEntProd(pai); });
}
