#include "stock/RegistroStock.h"
#include "core/ui/FormRegistry.h"
#include "stock/FCoKardex.h"

void registerStockForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFCoKardex"), [](QWidget* pai) { return new TFCoKardex(pai); });
}
