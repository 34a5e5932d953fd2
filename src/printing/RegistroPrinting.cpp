#include "printing/RegistroPrinting.h"
#include "core/ui/FormRegistry.h"

void registerPrintingForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
