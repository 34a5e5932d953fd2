/*
 * Registers this module's forms with the form registry; it currently adds none.
 */
#include "einvoice/services/RegistroEinvoiceServices.h"
#include "core/ui/FormRegistry.h"

void registerEinvoiceServicesForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
