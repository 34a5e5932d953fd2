#include "einvoice/bindings/RegistroEinvoiceBindings.h"
#include "core/ui/FormRegistry.h"
#include "einvoice/bindings/XmlNode.h"

void registerEinvoiceBindingsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
    // O libxml2 é preparado uma vez, no início e na linha principal: a linha
    // de sincronização das NF-e também o usa.
    nfexml::InicializaXml();
}
