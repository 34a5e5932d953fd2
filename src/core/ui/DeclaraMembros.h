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
    using TMembro = std::variant<std::monostate, QLineEdit* F::*, TEditData* F::*, TEditNumerico* F::*,
                                 QCheckBox* F::*, QComboBox* F::*, QPushButton* F::*, QLabel* F::*,
                                 QTableWidget* F::*, TGrupoRadio* F::*>;
    TItemPagina item;
    TMembro membro = {};
};

// Declares the items in order (the order Tab visits them) and keeps each
// control in its member; answers the page.
template <class F>
QWidget* DeclaraMembros(F* form, TDeclaraPagina& pagina, std::span<const TItemMembro<std::type_identity_t<F>>> itens)
{
    for (const TItemMembro<F>& i : itens) {
        QWidget* w = pagina.Declara({i.item}).value(0);
        std::visit(
            [form, w](auto membro) {
                if constexpr (!std::is_same_v<decltype(membro), std::monostate>)
                    form->*membro = dynamic_cast<std::remove_reference_t<decltype(form->*membro)>>(w);
            },
            i.membro);
    }
    return pagina.pagina;
}
