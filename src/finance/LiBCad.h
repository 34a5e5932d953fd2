#pragma once

#include "core/ui/FrmBasico.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Liberação do Cadastro do Cliente": blocks or releases a customer and
// records its bank and commercial references, the user and the date of the
// release, all in one transaction.
class TFLiBCad : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFLiBCad(QWidget* pai = nullptr);

    QLineEdit* CodCliente = nullptr;
    QLabel* MostraCliente = nullptr;
    QCheckBox* CliBloqueado = nullptr;
    QPlainTextEdit *RefBancarias = nullptr, *RefComerciais = nullptr;
    QLineEdit *Usuario = nullptr, *Data = nullptr;
    QPushButton *BtOK = nullptr, *BtCancelar = nullptr, *BtSair = nullptr;

    bool CodClienteExit2();
    void BtOKClick();
    void BtCancelarClick();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};
extern QPointer<TFLiBCad> FLiBCad;
