#include "shell/RegistroShell.h"
#include "core/ui/FormRegistry.h"

void registerShellForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
