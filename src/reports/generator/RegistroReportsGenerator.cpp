#include "reports/generator/RegistroReportsGenerator.h"
#include "core/ui/FormRegistry.h"

void registerReportsGeneratorForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
