#include "sales/pos/RegistroSalesPos.h"
#include "sales/pos/FPDVEnc.h"
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/InfSenha.h"

#include "core/ui/FormRegistry.h"

void registerSalesPosForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFPDVNFisc"), [](QWidget* pai) { return TFPDVNFisc::AbreDoMenu(pai); });
    registro.Registra(QString::fromLatin1(kClasseFechamentoPdv), [](QWidget* pai) { return new TFPDVEnc(pai); });
    registro.Registra(QString::fromLatin1(kClasseInfSenha), [](QWidget* pai) { return new TFInfSenha(pai); });
}
