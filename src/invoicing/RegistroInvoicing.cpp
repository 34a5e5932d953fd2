#include "invoicing/RegistroInvoicing.h"
#include "core/ui/FormRegistry.h"

void registerInvoicingForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
