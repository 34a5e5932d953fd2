#include "registers/suppliers/RegistroSuppliers.h"
#include "core/ui/FormRegistry.h"

void registerSuppliersForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
