#include "sales/items/RegistroSalesItems.h"
#include "core/ui/FormRegistry.h"

void registerSalesItemsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
