#pragma once

#include "core/ui/FrmBasico.h"

class QButtonGroup;
class QCheckBox;

// "Impressão do Encerrante": which closing report to print and whether the
// analytic listings follow it. Confirmado() is false when the user returned.
class TFOpcoesImpEncerrante : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFOpcoesImpEncerrante(QWidget* pai = nullptr);
    QButtonGroup* RgConfig = nullptr;
    QCheckBox* CkAnalitico = nullptr;
    bool Confirmado = false;
    int Tipo() const; // 0 general, 1 per attendant, 2 both
};
