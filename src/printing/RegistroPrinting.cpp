#include "printing/RegistroPrinting.h"
#include "core/ui/FormRegistry.h"
#include "printing/ConfigImp.h"
#include "printing/TelaImp.h"
#include "core/db/Conexao.h"

void registerPrintingForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TTelaImp"), [](QWidget* pai) { return new TTelaImp(pai); });
    registro.Registra(QStringLiteral("TConfigImp"), [](QWidget* pai) {
        return new TConfigImp(pai, FLocalizaConexao(QStringLiteral("ZeZidivud")), QString());
    });
}
