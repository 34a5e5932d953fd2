/*
 * Registers the optics screens by class name, each with a factory that builds the form on the
 * given parent widget.
 */
#include "optics/RegistroOptics.h"

#include "core/ui/FormRegistry.h"
#include "optics/doctors/FormMedicos.h"
#include "optics/screen/FormReceitas.h"

void registerOpticsForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFormMedicos"), [](QWidget* pai) { return new TFormMedicos(pai); });
    registro.Registra(QStringLiteral("TFormReceitas"), [](QWidget* pai) { return new TFormReceitas(pai); });
}
