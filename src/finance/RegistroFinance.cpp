#include "finance/RegistroFinance.h"
#include "core/ui/FormRegistry.h"

void registerFinanceForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
