#include "fuel/shifts/RegistroFuelShifts.h"
#include "core/ui/FormRegistry.h"

void registerFuelShiftsForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
