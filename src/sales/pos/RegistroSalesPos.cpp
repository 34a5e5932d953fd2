#include "sales/pos/RegistroSalesPos.h"
#include "sales/pos/FPDVNFisc.h"

#include "core/ui/FormRegistry.h"

void registerSalesPosForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFPDVNFisc"), [](QWidget* pai) { return TFPDVNFisc::AbreDoMenu(pai); });
}
