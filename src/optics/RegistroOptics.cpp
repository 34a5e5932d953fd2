#include "optics/RegistroOptics.h"
#include "core/ui/FormRegistry.h"

void registerOpticsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
