#include "invoicing/RegistroInvoicing.h"
#include "core/ui/FormRegistry.h"
#include "invoicing/layouts/FTabNF.h"

void registerInvoicingForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFTabNF"), [](QWidget* pai) { return new TFTabNF(pai); });
}
