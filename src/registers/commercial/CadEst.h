#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

// "Cadastro de Estados": the states with their ICMS rate (table ESTADOS).
class TCadEst : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadEst(QWidget* pai = nullptr);
};

// The screen while it is open.
extern QPointer<TCadEst> CadEst;
