#pragma once

#include "core/ui/FrmBasico.h"

class QCheckBox;
class QProgressBar;
class QPushButton;
class TEditData;

// "Reprocessa ECF": turns the fiscal-printer coupons of a period into sales
// orders of type "56" and, on request, into stock exits of their non-fuel
// items. One run is one transaction.
class TFReprocessaECF : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFReprocessaECF(QWidget* pai = nullptr);
    TEditData *DataIni = nullptr, *DataFim = nullptr;
    QCheckBox* CkEstoque = nullptr;
    QPushButton *BtOk = nullptr, *BtSair = nullptr;
    QProgressBar* BarraProgresso = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool ValidaData(TEditData* data, const QString& vazia, const QString& legenda);
    void BtOkClick();
    void Habilita(bool habilita);
};
