#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
struct TOpcoesMvTurnos;

// "Movimento de Turnos": the shift openings of one branch over a period,
// one block per opening with its attendants.
class TFRlMvTurnos : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlMvTurnos(QWidget* pai = nullptr);
    QCheckBox* CkTurnosFechados = nullptr;
    void PImprime() override;

private:
    TOpcoesMvTurnos Opcoes() const;
};
