#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QLineEdit;
class TEditNumerico;

// "Cadastro de Estados": the states with their ICMS rate (table ESTADOS).
class TCadEst : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadEst(QWidget* pai = nullptr);

    QLineEdit* Estado = nullptr;
    TEditNumerico* AliqIcm = nullptr;

    // The rate check: a zero rate is refused.
    bool AliqIcmExit2();
};

// The screen while it is open.
extern QPointer<TCadEst> CadEst;
