/*
 * Returns the main connection when one is set, otherwise the fallback connection found by name.
 */
#include "registers/products/ConexaoProdutos.h"

#include "core/db/Conexao.h"
#include "core/ui/FrmBasico.h"

TConexao* FConexaoProdutos()
{
    if (TConexao* principal = TFrmBasico::ConexaoPrincipal())
        return principal;
    return FLocalizaConexao(QStringLiteral("ZeZidivud"));
}
