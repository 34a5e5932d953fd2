#include "purchases/RegistroPurchases.h"
#include "core/ui/FormRegistry.h"

void registerPurchasesForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
