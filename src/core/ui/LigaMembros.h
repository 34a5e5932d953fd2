#pragma once

// The controls of a page declared as data bound to the screen's members by
// their object names, once the page is made:
//   const TMembroTela<TFDadosRedZ> kMembros[] = {{"ECF", &TFDadosRedZ::ECF}, {"BtOk", &TFDadosRedZ::BtOk}};
//   FLigaMembros(this, kMembros);
// A name the screen does not hold is a fault of the table: it stops a debug
// build and leaves the member null.

#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <span>
#include <type_traits>
#include <variant>

template <class Tela>
struct TMembroTela {
    const char* nome;
    std::variant<QLineEdit* Tela::*, TEditData* Tela::*, TEditNumerico* Tela::*, QCheckBox* Tela::*,
                 TGrupoRadio* Tela::*, QComboBox* Tela::*, QTableWidget* Tela::*, QLabel* Tela::*,
                 QPushButton* Tela::*, QGroupBox* Tela::*, QWidget* Tela::*>
        membro;
};

template <class Tela>
void FLigaMembros(Tela* tela, std::span<const TMembroTela<Tela>> membros)
{
    for (const TMembroTela<Tela>& m : membros)
        std::visit(
            [&](auto ponteiro) {
                using T = std::remove_pointer_t<std::remove_reference_t<decltype(tela->*ponteiro)>>;
                tela->*ponteiro = tela->template findChild<T*>(QLatin1String(m.nome));
                Q_ASSERT_X(tela->*ponteiro, "FLigaMembros", m.nome);
            },
            m.membro);
}
