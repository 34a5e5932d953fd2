#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// Supplier types (table TIPOFOR): a three-digit code and a description.
class TCadTipFor : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadTipFor(QWidget* pai = nullptr);
    bool PodeIniciarOpcao(TOpcao opcao) override;
};
extern QPointer<TCadTipFor> CadTipFor;
