#pragma once

#include "core/ui/FrmBasico.h"

#include <optional>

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
    // pedirSegundo: the caller's PedirSegNumPdv setting when it already
    // holds ParaFat; without it the dialog reads ParaFat itself.
    explicit TFDlgPesqPDVNFisc(QWidget* pai = nullptr, std::optional<bool> pedirSegundo = std::nullopt);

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
