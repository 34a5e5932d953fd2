#include "schema/RegistroSchema.h"

#include "core/db/ConexoesPrincipais.h"
#include "core/ui/FormRegistry.h"
#include "schema/FrmAtualizaBD.h"

void registerSchemaForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFrmAtualizaBD"), [](QWidget* pai) -> QWidget* {
        const TConexoesPrincipais& c = ConexoesPrincipais();
        return new TFrmAtualizaBD({c.RoDuduriv, c.ZeZidivud, c.ZeZidivudLocal, c.zeZidivudFinanceiro}, pai);
    });
}
