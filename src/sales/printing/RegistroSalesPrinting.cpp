#include "sales/printing/RegistroSalesPrinting.h"
#include "core/ui/FormRegistry.h"

void registerSalesPrintingForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
