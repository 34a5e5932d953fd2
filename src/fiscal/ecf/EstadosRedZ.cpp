/*
 * Maps the chosen option, and whether a reduction was looked up or chosen, to a TEstadoRedZ
 * describing which parts of the screen open and where the focus goes. FEstadoOpcaoRedZ covers an
 * option being picked, and FEstadoEncontradoRedZ a reduction being found.
 */
#include "fiscal/ecf/EstadosRedZ.h"

TEstadoRedZ FEstadoOpcaoRedZ(TOpcao opcao, bool consultado, bool escolhido)
{
    using F = TEstadoRedZ;
    // Asking for the printer and the day of the reduction, the figures shut.
    const TEstadoRedZ pedeChave{.limpa = true, .chave = true, .esquece = true};
    switch (opcao) {
    case TOpcao::Inclusao:
        return {.limpa = true, .chave = true, .numero = true, .valores = true};
    case TOpcao::Alteracao:
        // Before a lookup, alteration and exclusion both ask for the key through pedeChave.
        // Afterwards alteration opens the values and focuses GrandeTotal, while exclusion only
        // focuses Ok.
        return consultado ? TEstadoRedZ{.valores = true, .esquece = true, .foco = F::GrandeTotal} : pedeChave;
    case TOpcao::Exclusao:
        return consultado ? TEstadoRedZ{.esquece = true, .foco = F::Ok} : pedeChave;
    case TOpcao::Consulta:
        return escolhido ? TEstadoRedZ{.mostrado = true, .foco = F::Cancelar} : TEstadoRedZ{.chave = true};
    default:
        return {.chave = true};
    }
}

TEstadoRedZ FEstadoEncontradoRedZ(TOpcao opcao)
{
    using F = TEstadoRedZ;
    switch (opcao) {
    case TOpcao::Exclusao:
        return {.foco = F::Ok};
    case TOpcao::Consulta:
        return {.mostrado = true, .foco = F::Cancelar};
    default:
        // Inclusion, alteration and any other option open the number and the values, with the
        // focus on the number.
        return {.numero = true, .valores = true, .foco = F::Numero};
    }
}
