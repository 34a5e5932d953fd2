#include "registers/products/RegistroProducts.h"
#include "core/ui/FormRegistry.h"
#include "registers/products/FCdGrupo.h"
#include "registers/products/FCdProSG.h"

void registerProductsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
    registro.Registra(QStringLiteral("TFCdGrupo"), [](QWidget* pai) { return new TFCdGrupo(pai); });
    registro.Registra(QStringLiteral("TFCdProSG"), [](QWidget* pai) { return new TFCdProSG(pai); });
}
