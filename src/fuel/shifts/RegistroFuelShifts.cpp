/*
 * Binds each fuel and shift screen's class name to a factory that builds that screen under a given
 * parent widget, so the form registry can open any of these nine screens from its name alone.
 */
#include "fuel/shifts/RegistroFuelShifts.h"
#include "core/ui/FormRegistry.h"
#include "fuel/shifts/AbreTurno.h"
#include "fuel/shifts/AutAbast.h"
#include "fuel/shifts/CadBombas.h"
#include "fuel/shifts/CadTanques.h"
#include "fuel/shifts/CadTurnos.h"
#include "fuel/shifts/CdParaPosto.h"
#include "fuel/shifts/Encerrantes.h"
#include "fuel/shifts/MedicaoFisica.h"
#include "fuel/shifts/TabelaMedicao.h"

// Each lambda takes the parent widget it is handed and returns a new form of one class. In all
// nine entries the registered text is exactly that class's name, so renaming a class here also
// changes the name callers must use.
void registerFuelShiftsForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TCadTurnos"), [](QWidget* pai) { return new TCadTurnos(pai); });
    registro.Registra(QStringLiteral("TFCadTanques"), [](QWidget* pai) { return new TFCadTanques(pai); });
    registro.Registra(QStringLiteral("TFCadBombas"), [](QWidget* pai) { return new TFCadBombas(pai); });
    registro.Registra(QStringLiteral("TFCdParaPosto"), [](QWidget* pai) { return new TFCdParaPosto(pai); });
    registro.Registra(QStringLiteral("TFAbreTurno"), [](QWidget* pai) { return new TFAbreTurno(pai); });
    registro.Registra(QStringLiteral("TFEncerrantes"), [](QWidget* pai) { return new TFEncerrantes(pai); });
    registro.Registra(QStringLiteral("TFTabelaMedicao"), [](QWidget* pai) { return new TFTabelaMedicao(pai); });
    registro.Registra(QStringLiteral("TFMedicaoFisica"), [](QWidget* pai) { return new TFMedicaoFisica(pai); });
    registro.Registra(QStringLiteral("TFAutAbast"), [](QWidget* pai) { return new TFAutAbast(pai); });
}
