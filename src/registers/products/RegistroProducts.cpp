#include "registers/products/RegistroProducts.h"
#include "core/ui/FormRegistry.h"

void registerProductsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
