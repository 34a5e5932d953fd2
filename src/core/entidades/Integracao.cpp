/*
 * Provides the MVINTEG insert, whose nine named placeholders, from :Data to :Campo4, map one to
 * one onto the listed columns.
 */
#include "core/entidades/Integracao.h"

namespace Entidades::Integracao {

QString SqlInsereMvInteg()
{
    return QStringLiteral("insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, "
                          "CAMPO4) values (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, :Campo2, :Campo3, :Campo4)");
}

}
