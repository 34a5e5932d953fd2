#pragma once

#include "core/ui/FrmBasico.h"

class QButtonGroup;
class QPushButton;

// "Relatório de Recebimento": which regulatory model to print. The dialog's
// result is 5 or 6, or 0 when left without printing.
class TFRelRecebe : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFRelRecebe(QWidget* pai = nullptr);
    QPushButton *BtImprimir, *BtSair;

private:
    QButtonGroup* m_modelo;
};
