#include "einvoice/bindings/RegistroEinvoiceBindings.h"
#include "core/ui/FormRegistry.h"

void registerEinvoiceBindingsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
