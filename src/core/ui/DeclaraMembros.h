#pragma once

// Declared controls kept in the members of the screen that owns them: each
// item of the table is declared on the page (TDeclaraPagina) and the control
// made is stored in the member named beside it.
//
//   using I = TItemMembro<TFTela>;
//   const I kPagina[] = {
//       {{TDefCampo("Nome", "edtNome"), {0, 0}}, &TFTela::edtNome},
//       {{TDefBotao("&Ok", "btOk")}, &TFTela::btOk},
//   };
//   TDeclaraPagina p(pagina);
//   DeclaraMembros(this, p, kPagina);

#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <span>
#include <type_traits>
#include <variant>

template <class F>
struct TItemMembro {
    using TMembro = TPonteiroMembro<F>;
    TItemPagina item;
    TMembro membro = {};
};

// Declares the items in order (the order Tab visits them) and keeps each
// control in its member; answers the page.
template <class F>
QWidget* DeclaraMembros(F* form, TDeclaraPagina& pagina, std::span<const TItemMembro<std::type_identity_t<F>>> itens)
{
    for (const TItemMembro<F>& i : itens)
        FGuardaMembro(form, i.membro, pagina.Declara({i.item}).value(0));
    return pagina.pagina;
}
