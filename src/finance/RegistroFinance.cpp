#include "finance/RegistroFinance.h"
#include "core/ui/FormRegistry.h"
#include "finance/CadCdPra.h"
#include "finance/CadPContas.h"

void registerFinanceForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TCadCdPra"), [](QWidget* pai) { return new TCadCdPra(pai); });
    registro.Registra(QStringLiteral("TCadPContas"), [](QWidget* pai) { return new TCadPContas(pai); });
}
