#include "fuel/reports/RegistroFuelReports.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/SaidaRelatorioPosto.h"

void registerFuelReportsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
    InstalaImpressaoRelatorioPosto();
}
