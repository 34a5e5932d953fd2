#include "sales/closing/RegistroSalesClosing.h"
#include "core/ui/FormRegistry.h"

void registerSalesClosingForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
