#include "registers/commercial/RegistroCommercial.h"
#include "core/ui/FormRegistry.h"

void registerCommercialForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
