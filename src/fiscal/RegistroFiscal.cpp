#include "fiscal/RegistroFiscal.h"
#include "core/ui/FormRegistry.h"

void registerFiscalForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
