#pragma once

// The buttons of a screen bound to the screen's own routines by a table:
//   const TCliqueMembro<TFTela> kCliques[] = {{&TFTela::BtOk, &TFTela::Ok}, {&TFTela::BtSair, &TFTela::Sair}};
//   FLigaCliques(this, kCliques);
// A click on the button runs the routine.

#include <QPushButton>

#include <span>
#include <type_traits>

template <class Tela>
struct TCliqueMembro {
    QPushButton* Tela::*botao;
    void (Tela::*rotina)();
};

template <class Tela>
void FLigaCliques(Tela* tela, std::span<const TCliqueMembro<std::type_identity_t<Tela>>> cliques)
{
    for (const TCliqueMembro<Tela>& c : cliques)
        QObject::connect(tela->*c.botao, &QPushButton::clicked, tela, [tela, rotina = c.rotina] { (tela->*rotina)(); });
}
