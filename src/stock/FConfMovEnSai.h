#pragma once

#include "core/ui/FrmBasico.h"

class TConsultasConfMovEnSai;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Settings of the manual stock movements: the cash accounts of the purchase
// of used goods (PARACXA) and four switches of PARAFAT.
class TFConfMovEnSai : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFConfMovEnSai(QWidget* pai = nullptr);

    QLineEdit* ContaCompraUsado;
    QComboBox* MostraContaCompraUsado;
    QLineEdit* ContaEstornoUsado;
    QComboBox* MostraContaEstornoUsado;
    QCheckBox* BaixaEntradaProdBaixa;
    QCheckBox* EntSaiSoCompras;
    QCheckBox* InfPCustoEntSai;
    QCheckBox* MudaDataEntSai;
    QPushButton* btOkConf;
    QPushButton* btCancela;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConsultasConfMovEnSai Consultas() const;
    bool FValidaContaCaixa(QLineEdit* conta, QComboBox* lista);
    void btOkConfClick();
};
