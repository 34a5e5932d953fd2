#include "sales/closing/RegistroSalesClosing.h"
#include "core/ui/FormRegistry.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/pos/InterfacesPdv.h"

void registerSalesClosingForms(FormRegistry& registro)
{
    // "Finalizar Venda": the sales screen opens it by this class name.
    registro.Registra(QString::fromLatin1(kClasseFechamentoPdv), [](QWidget* pai) { return new TFPDVEnc(pai); });
}
