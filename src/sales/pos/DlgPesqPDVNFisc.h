#pragma once

#include "core/ui/FrmBasico.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditData;

// Filters of the sale search (F8): period, only not invoiced, customer and
// second sale number.
class TFDlgPesqPDVNFisc : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFDlgPesqPDVNFisc(QWidget* pai = nullptr);

    TEditData *DataIni, *DataFim;
    QCheckBox* ckSomenteNaoFaturados;
    QLineEdit *CodCliente, *PedidoCliente;
    QLabel* MostraCliente;
    QPushButton *BtOk, *BtCancelar;

    bool DataIniExit();
    bool DataFimExit();
    bool CodClienteExit();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
};
