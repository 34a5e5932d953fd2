#include "shell/RegistroShell.h"
#include "core/ui/FormRegistry.h"
#include "shell/admin/CadParamEcf.h"
#include "shell/admin/CadUsua.h"
#include "shell/admin/ChavesPesquisa.h"

void registerShellForms(FormRegistry& registro)
{
    // The station's own administration: users and their access, the fiscal
    // front-end's parameters and the product search keys.
    registro.Registra(QStringLiteral("TCadUsua"), [](QWidget* pai) { return new TCadUsua(pai); });
    registro.Registra(QStringLiteral("TCadParamEcf"), [](QWidget* pai) { return new TCadParamEcf(pai); });
    registro.Registra(QStringLiteral("TFChavesPesquisa"), [](QWidget* pai) { return new TFChavesPesquisa(pai); });
}
