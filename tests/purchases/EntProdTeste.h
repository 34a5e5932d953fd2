#pragma once

// The purchase entry driven as the user includes items one after another:
// the Ok of a new item ends in the items consultation of the saved product
// with the focus on Inclusão, and Enter there starts the next item.
#include "TelaTeste.h"

#include "purchases/entry/FEntProd.h"

#include <QPushButton>

// The item Ok; a new item saved, Enter on Inclusão for the next one.
inline void OkDoItemEIncluiOutro(TTelaTeste<TFEntProd>& t)
{
    const bool inclusao = t.f->OperacaoItens() == QLatin1String("I");
    t.Clica("BtOkItens");
    if (inclusao && t.f->OperacaoItens() == QLatin1String("C") && t.FocoNome() == QLatin1String("BtIncItens"))
        t.Enter();
}
