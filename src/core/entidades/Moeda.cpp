/*
 * Checks IDENMOE for a currency and reads its MULTDIV. Existe runs SqlExistePorCodMoeda, while the
 * MULTDIV statement binds by name as :PCODMOEDA.
 */
#include "core/entidades/Moeda.h"

#include "core/GravadorRegistro.h"
#include "core/db/Valores.h"

namespace Entidades::Moeda {

bool Existe(TConexao* conexao, const QVariant& codMoeda)
{
    return FExisteLinha(conexao, Entidades::Moeda::SqlExistePorCodMoeda(), {codMoeda});
}

QString SqlExistePorCodMoeda()
{
    return QStringLiteral("select 1 from IDENMOE where CODMOEDA = :P1");
}

QString SqlMultDivPorCodMoeda()
{
    return QStringLiteral("SELECT MULTDIV FROM IDENMOE WHERE CODMOEDA = :PCODMOEDA");
}

}
