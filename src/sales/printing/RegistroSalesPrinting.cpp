#include "sales/printing/RegistroSalesPrinting.h"
#include "core/ui/FormRegistry.h"
#include "sales/printing/closing/RelFechaVd.h"
#include "sales/printing/delivery/FDefineEntrega.h"
#include "sales/printing/orderprint/ConfObserv.h"

void registerSalesPrintingForms(FormRegistry& registro)
{
    RegistraConfObserv(registro);
    registro.Registra(QStringLiteral("TFDefineEntrega"), [](QWidget* pai) { return new TFDefineEntrega(pai); });
    registro.Registra(QStringLiteral("TFRelFechaVd"), [](QWidget* pai) { return TFRelFechaVd::Abre(pai); });
}
