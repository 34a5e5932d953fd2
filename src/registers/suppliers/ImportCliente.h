#pragma once

#include "core/ui/FrmBasico.h"

class QLineEdit;
class QPushButton;
class TFCdForne;

// "Importar Clientes": copies a customer's data into the supplier being
// included.
class TFImportCliente : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFImportCliente(TFCdForne* fornecedor);

    QLineEdit* CodCliente = nullptr;
    QLineEdit* MostraCliente = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;

    bool CodClienteExit2();
    void BtOkClick();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TFCdForne* m_fornecedor;
};
