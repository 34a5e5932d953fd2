#pragma once

// The checks of the codes of the fiscal front-end parameters, each with the
// code typed as :P1.

#include <QString>

class TConsultasCadParamEcf
{
public:
    static QString SqlFilial();
    static QString SqlGrupo();
    static QString SqlOperacao();
    static QString SqlTipoDocumento();
};
