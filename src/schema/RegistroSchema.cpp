/*
 * Registers under "TFrmAtualizaBD" a factory that builds that form from ConexoesPrincipais() and
 * the parent widget it receives.
 */
#include "schema/RegistroSchema.h"

#include "core/db/ConexoesPrincipais.h"
#include "core/ui/FormRegistry.h"
#include "schema/FrmAtualizaBD.h"

void registerSchemaForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFrmAtualizaBD"), [](QWidget* pai) -> QWidget* {
        return new TFrmAtualizaBD(ConexoesPrincipais(), pai);
    });
}
