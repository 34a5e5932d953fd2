#include "sales/pos/RegistroSalesPos.h"
#include "core/ui/FormRegistry.h"

void registerSalesPosForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
