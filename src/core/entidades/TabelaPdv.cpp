/*
 * Reads TAMANHO of the TABPDV row whose NOME is the fixed item-count label.
 */
#include "core/entidades/TabelaPdv.h"

namespace Entidades::TabelaPdv {

QString SqlTamanhoQtdItens()
{
    return QStringLiteral("select TAMANHO from TABPDV where NOME = 'Qtd. De Itens'");
}

}
