#include "schema/RegistroSchema.h"
#include "core/ui/FormRegistry.h"

void registerSchemaForms(FormRegistry& registro)
{
    Q_UNUSED(registro);
}
