#include "fiscal/RegistroFiscal.h"
#include "core/ui/FormRegistry.h"
#include "fiscal/sintegra/FGeraSintegra.h"

void registerFiscalForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFGeraSintegra"), [](QWidget* pai) { return new TFGeraSintegra(pai); });
}
