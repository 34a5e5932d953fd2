#pragma once

// What the files of the manual stock movement screen share.
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/ui/FrmBasico.h"
#include "stock/ConsultasMovEnSai.h"

// The main connection the screen reads and writes through.
inline TConexao* PrincipalFMovEnSai() { return TFrmBasico::ConexaoPrincipal(); }

// The screen's queries, on that connection, for the signed-on branch.
inline TConsultasMovEnSai ConsultasFMovEnSai()
{
    return TConsultasMovEnSai(PrincipalFMovEnSai(), LoginContext().CodEmpresa);
}
