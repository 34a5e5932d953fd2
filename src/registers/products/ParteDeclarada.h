#pragma once

// A part of a page declared in a grid: a container at a place of the page,
// without margins, whose controls are declared through the answer (as
// TDeclaraPagina::Parte does for a window whose parts go one below the
// other). `estica`: a column of the part that takes the free width (-1: none).
#include "core/ui/DeclaraPagina.h"

TDeclaraPagina FParteEm(TDeclaraPagina& pagina, TLugar lugar, int estica = -1);
