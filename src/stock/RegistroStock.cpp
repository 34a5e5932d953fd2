#include "stock/RegistroStock.h"
#include "core/ui/FormRegistry.h"

void registerStockForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
