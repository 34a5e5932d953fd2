#include "registers/products/grades/RegrasProdGrade.h"

TEscProdGrade FEscProdGrade(const TEstadoEscProdGrade& estado)
{
    if (estado.composta) {
        if (estado.editando)
            return TEscProdGrade::Cancela;
        return estado.temResultado ? TEscProdGrade::LimpaResultado : TEscProdGrade::Fecha;
    }
    return estado.editando ? TEscProdGrade::PerguntaPendentes : TEscProdGrade::Fecha;
}
