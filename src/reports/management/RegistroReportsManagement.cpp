#include "reports/management/RegistroReportsManagement.h"
#include "core/ui/FormRegistry.h"

void registerReportsManagementForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
