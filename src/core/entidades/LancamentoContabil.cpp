/*
 * Provides the LANCCTB insert, which fixes TIPOLANC to 'D'. From that column on, each placeholder
 * number is one lower than the column's position: CODDOCTO, the seventh column, takes :P6, and
 * NATUREZA, the ninth, takes :P8.
 */
#include "core/entidades/LancamentoContabil.h"

namespace Entidades::LancamentoContabil {

QString SqlInsereLancctb()
{
    return QStringLiteral("insert into LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC, "
                          "CODDOCTO, DT_LANC, NATUREZA, VALORLANC, CODIGOHIS, USUARIO, DATAHORA, NUMORD, HISTORICO) "
                          "values (:P1, :P2, :P3, :P4, :P5, 'D', :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, :P14)");
}

}
