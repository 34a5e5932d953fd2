#pragma once

#include "core/MaquinaOpcao.h"

class QAbstractButton;
class QWidget;

// The buttons of a screen that builds its own option bar (any may be null).
struct TBotoesTela {
    QAbstractButton *inclusao = nullptr, *alteracao = nullptr, *exclusao = nullptr, *consulta = nullptr,
                    *lista = nullptr, *pesquisa = nullptr, *ok = nullptr, *cancelar = nullptr, *anterior = nullptr,
                    *proximo = nullptr;
};

// Enables the screen's buttons as the option state says.
void FAplicaBotoesOpcao(const TBotoesOpcao& estado, const TBotoesTela& botoes);
// The same for the push buttons named BtInc, BtAlt, BtExc, BtCons, BtLista, BtPesq,
// BtOk, BtCancelar, BtAnterior and BtProximo below raiz (absent ones skipped).
void FAplicaBotoesOpcao(const TBotoesOpcao& estado, QWidget* raiz);
