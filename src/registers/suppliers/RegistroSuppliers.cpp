#include "registers/suppliers/RegistroSuppliers.h"
#include "core/ui/FormRegistry.h"
#include "registers/suppliers/CadCid.h"

void registerSuppliersForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TCadCid"), [](QWidget* pai) { return new TCadCid(pai); });
}
