#pragma once

// The control a screen keeps in a member named in a declaration table
// (TPonteiroMembro, core/ui/LigaMembros.h); null for an item without one.
#include "core/ui/LigaMembros.h"

#include <type_traits>
#include <variant>

template <class Tela>
QWidget* FControleDoMembro(Tela* tela, const TPonteiroMembro<Tela>& membro)
{
    return std::visit(
        [tela](auto ponteiro) -> QWidget* {
            if constexpr (std::is_same_v<decltype(ponteiro), std::monostate>)
                return nullptr;
            else
                return tela->*ponteiro;
        },
        membro);
}
