/*
 * Registers the TFGRelRelatorio form in the form registry under that name, with a factory that
 * builds it on the given parent widget.
 */
#include "reports/generator/RegistroReportsGenerator.h"
#include "core/ui/FormRegistry.h"
#include "reports/generator/FGRelRelatorio.h"

void registerReportsGeneratorForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFGRelRelatorio"), [](QWidget* pai) { return new TFGRelRelatorio(pai); });
}
