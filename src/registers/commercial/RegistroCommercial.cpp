#include "registers/commercial/RegistroCommercial.h"
#include "core/ui/FormRegistry.h"
#include "registers/commercial/CadEst.h"

void registerCommercialForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TCadEst"), [](QWidget* pai) { return new TCadEst(pai); });
}
