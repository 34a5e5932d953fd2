#include "fuel/reports/RegistroFuelReports.h"
#include "core/ui/FormRegistry.h"

void registerFuelReportsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
