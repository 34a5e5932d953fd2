/*
 * Tells whether ParaNf's GeraReceberBaseCfop reads exactly "S", with no trimming.
 */
#include "registers/commercial/ConsultasCfop.h"

#include "core/GravadorRegistro.h"

bool FGeraReceberPorCfop(TConexao* conexao)
{
    return FPrimeiroTexto(conexao, QStringLiteral("SELECT GeraReceberBaseCfop FROM ParaNf")) == QLatin1String("S");
}
