#pragma once

// The buttons of a screen whose click runs one of its members, declared as
// data and connected at once:
//   const TCliqueTela<TFTela> TFTela::kCliques[] = {{&TFTela::BtOk, &TFTela::BtOkClick}, ...};
//   FLigaCliques(this, kCliques);

#include <QObject>
#include <QPushButton>

#include <span>
#include <type_traits>

template <class Tela>
struct TCliqueTela {
    QPushButton* Tela::*botao;
    void (Tela::*acao)();
};

template <class Tela>
void FLigaCliques(Tela* tela, std::span<const TCliqueTela<std::type_identity_t<Tela>>> cliques)
{
    for (const TCliqueTela<Tela>& c : cliques)
        QObject::connect(tela->*c.botao, &QPushButton::clicked, tela, [tela, acao = c.acao] { (tela->*acao)(); });
}
