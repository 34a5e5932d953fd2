#pragma once

#include "core/ui/FrmBasico.h"

class QProgressBar;
class QPushButton;
class QTableWidget;

// "Acerta Relatório Gerencial": moves ranges of coupons of a point of sale
// to the movement date they belong to.
class TFAcertaRedZ : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFAcertaRedZ(QWidget* pai = nullptr);

    QTableWidget* GridAcerta;
    QProgressBar* BarraProgresso;
    QPushButton *BtOk, *BtLimpar, *BtCancelar;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool FFormataGrid(int coluna, int linha);
    bool LinhaConta(int linha) const;
    void NovaLinha();
    void BtOkClick();
    void BtLimparClick();
    QString Texto(int linha, int coluna) const;
    bool m_substitui = true;
};
