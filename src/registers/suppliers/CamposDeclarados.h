#pragma once

// The fields of a register with the city group (TCamposCidade), bound to
// their columns and checks from a table, in the order Ok runs the checks:
//   using C = TCampoTela<TFCadTrans>;
//   const C kCampos[] = {
//       {.edit = &TFCadTrans::CodTranspt, .coluna = "CODTRANSPT", .chave = true},
//       {.cidade = &TCamposCidade::Estado, .coluna = "ESTADO", .validaCidade = &TCamposCidade::EstadoExit2},
//   };
//   AdicionaCampos<TFCadTrans>(this, Cidade, kCampos);

#include "core/ui/CadastroPadrao.h"
#include "core/ui/LigaMembros.h"
#include "registers/suppliers/CamposCidade.h"

#include <span>

template <class Tela>
struct TCampoTela {
    TPonteiroMembro<Tela> edit = {};               // the screen's own edit
    QLineEdit* TCamposCidade::*cidade = nullptr;   // or one of the city group
    const char* coluna = "";                       // its column (empty: written by the screen)
    bool (Tela::*valida)() = nullptr;              // the screen's check
    bool (TCamposCidade::*validaCidade)() = nullptr; // or the city group's
    bool chave = false;
    bool soNoOk = false;                           // checked by Ok only, not on Enter
};

template <class Tela>
void AdicionaCampos(Tela* tela, TCamposCidade* cidade, std::span<const TCampoTela<Tela>> campos)
{
    for (const TCampoTela<Tela>& c : campos) {
        QWidget* edit = c.cidade ? cidade->*c.cidade : nullptr;
        std::visit(
            [&](auto ponteiro) {
                if constexpr (!std::is_same_v<decltype(ponteiro), std::monostate>)
                    edit = tela->*ponteiro;
            },
            c.edit);
        std::function<bool()> valida;
        if (c.valida)
            valida = [tela, f = c.valida] { return (tela->*f)(); };
        else if (c.validaCidade)
            valida = [cidade, f = c.validaCidade] { return (cidade->*f)(); };
        tela->AdicionaCampo(edit, QString::fromLatin1(c.coluna), c.chave, valida);
        if (c.soNoOk)
            tela->DefineValidaNoEnter(edit, false);
    }
}
