#pragma once

// The buttons of a screen bound to its operations by a table, read once the
// controls are made. The table is a static member of the screen, so that it
// reaches the screen's private operations:
//   const TCliqueTela<TFTela> TFTela::kCliques[] = {{&TFTela::BtOk, &TFTela::BtOkClick},
//                                                  {&TFTela::BtSair, &QDialog::reject}};
//   LigaCliques(this, kCliques);

#include <QPushButton>

#include <span>
#include <type_traits>

template <class Tela>
struct TCliqueTela {
    QPushButton* Tela::*botao;
    void (Tela::*operacao)();
};

template <class Tela>
void LigaCliques(Tela* tela, std::span<const TCliqueTela<std::type_identity_t<Tela>>> cliques)
{
    for (const TCliqueTela<Tela>& c : cliques)
        QObject::connect(tela->*c.botao, &QPushButton::clicked, tela, [tela, operacao = c.operacao] { (tela->*operacao)(); });
}
