/*
 * Installs the post report printing, then registers factories that build the TFRlLMC and
 * TFRlEncerrantes forms, each under the parent widget the registry passes in.
 */
#include "fuel/reports/RegistroFuelReports.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RlEncerrantes.h"
#include "fuel/reports/RlLMC.h"
#include "fuel/reports/SaidaRelatorioPosto.h"

void registerFuelReportsForms(FormRegistry& registro)
{
    InstalaImpressaoRelatorioPosto();
    registro.Registra(QStringLiteral("TFRlLMC"), [](QWidget* pai) { return new TFRlLMC(pai); });
    registro.Registra(QStringLiteral("TFRlEncerrantes"), [](QWidget* pai) { return new TFRlEncerrantes(pai); });
}
