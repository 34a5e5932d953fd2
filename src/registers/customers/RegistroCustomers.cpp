#include "registers/customers/RegistroCustomers.h"
#include "core/ui/FormRegistry.h"
#include "registers/customers/CadPaises.h"

void registerCustomersForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFCadPaises"), [](QWidget* pai) { return new TFCadPaises(pai); });
}
