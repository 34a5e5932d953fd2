#pragma once

#include "core/MaquinaOpcao.h"

// How the Z-reduction register stands at each step of an option: which of
// its fields are open, whether a reduction is on display (altered or
// deleted as it stands) and where the cursor goes.
struct TEstadoRedZ {
    enum TFoco { Ecf, Numero, GrandeTotal, Ok, Cancelar };
    bool limpa = false;    // the fields emptied first
    bool chave = false;    // the printer and the day typed in
    bool numero = false;   // the reduction's number typed in
    bool valores = false;  // the figures typed in
    bool mostrado = false; // a reduction on display: Alter, Delete and Cancel open, Ok closed
    bool esquece = false;  // the reduction on display no longer counts
    TFoco foco = Ecf;
};

// The register as an option starts: `consultado` when a reduction was on
// display, `escolhido` when it was picked in the search.
TEstadoRedZ FEstadoOpcaoRedZ(TOpcao opcao, bool consultado, bool escolhido);
// The register once the printer and day typed were found.
TEstadoRedZ FEstadoEncontradoRedZ(TOpcao opcao);
