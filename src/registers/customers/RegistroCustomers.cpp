#include "registers/customers/RegistroCustomers.h"
#include "core/ui/FormRegistry.h"

void registerCustomersForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
