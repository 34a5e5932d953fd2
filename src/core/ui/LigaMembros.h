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

// A pointer to a screen's member holding one kind of control (none: the
// table item keeps no member).
template <class Tela>
using TPonteiroMembro =
    std::variant<std::monostate, QLineEdit* Tela::*, TEditData* Tela::*, TEditNumerico* Tela::*, QCheckBox* Tela::*,
                 TGrupoRadio* Tela::*, QComboBox* Tela::*, QTableWidget* Tela::*, QLabel* Tela::*, QPushButton* Tela::*,
                 QGroupBox* Tela::*, QWidget* Tela::*>;

// Keeps the control in the member, cast to the member's kind (null when it
// is of another kind).
template <class Tela>
void FGuardaMembro(Tela* tela, const TPonteiroMembro<Tela>& membro, QWidget* controle)
{
    std::visit(
        [&](auto ponteiro) {
            if constexpr (!std::is_same_v<decltype(ponteiro), std::monostate>) {
                using T = std::remove_pointer_t<std::remove_reference_t<decltype(tela->*ponteiro)>>;
                tela->*ponteiro = qobject_cast<T*>(controle);
            }
        },
        membro);
}

template <class Tela>
struct TMembroTela {
    const char* nome;
    TPonteiroMembro<Tela> membro;
};

template <class Tela>
void FLigaMembros(Tela* tela, std::span<const TMembroTela<Tela>> membros)
{
    for (const TMembroTela<Tela>& m : membros) {
        QWidget* controle = tela->template findChild<QWidget*>(QLatin1String(m.nome));
        Q_ASSERT_X(controle, "FLigaMembros", m.nome);
        FGuardaMembro(tela, m.membro, controle);
    }
}

// The buttons of a screen bound to the screen's own routines by a table:
//   const TCliqueMembro<TFTela> kCliques[] = {{&TFTela::BtOk, &TFTela::Ok}, {&TFTela::BtSair, &TFTela::Sair}};
//   FLigaCliques(this, kCliques);
// A click on the button runs the routine.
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
