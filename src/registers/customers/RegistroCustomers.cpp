#include "registers/customers/RegistroCustomers.h"
#include "core/ui/FormRegistry.h"
#include "registers/customers/CadPaises.h"
#include "registers/customers/CdOpCel.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/EnviarEmail.h"
#include "registers/customers/FichaCadastral.h"
#include "registers/customers/FiltroCep.h"

void registerCustomersForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFCdOpCel"), [](QWidget* pai) { return new TFCdOpCel(pai); });
    registro.Registra(QStringLiteral("TFCadClie"), [](QWidget* pai) { return new TFCadClie(pai); });
    // Opened by the NF-e e-mail, which fills it and presses its send button.
    registro.Registra(QStringLiteral("TfEnviarEmail"), [](QWidget* pai) { return new TfEnviarEmail(pai); });
    registro.Registra(QStringLiteral("TFCadPaises"), [](QWidget* pai) { return new TFCadPaises(pai); });
    // Opened by the customer register's "&Ficha Cadastral " button.
    registro.Registra(QStringLiteral("TFFichaCadastral"), [](QWidget* pai) { return new TFFichaCadastral(pai); });
    // The postal-code filter, opened by the supplier register's F11.
    registro.Registra(QStringLiteral("TFFiltroCep"), [](QWidget* pai) { return new TFFiltroCep(pai); });
}
