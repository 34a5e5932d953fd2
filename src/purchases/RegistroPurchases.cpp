#include "purchases/RegistroPurchases.h"
#include "core/ui/FormRegistry.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/PesqEntProd.h"

void registerPurchasesForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFEntProd"), [](QWidget* pai) { return new TFEntProd(pai); });
    registro.Registra(QStringLiteral("TFPesqEntProd"), [](QWidget* pai) { return new TFPesqEntProd(pai); });
}
