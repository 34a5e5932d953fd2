#pragma once

#include "core/ui/FrmBasico.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Informe o Vendedor": who is selling, by salesman code or by the badge's
// bar code (PARAFAT.INFCODBARRASVEND = "S").
class TFPedeVenPdv : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPedeVenPdv(QWidget* pai = nullptr);

    QLineEdit* CodPedeVend;
    QComboBox* MostraPedeVend;
    QLabel* Label2;
    QPushButton *BtOK, *BtSair;

    // The accepted salesman (empty when none).
    QString VendedorFixo;
    bool VendedorConfirmado = false;

    bool Valida(bool enter);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void BtOKClick();
    void Aceita(const QString& codigo);
    bool m_codigoBarras = false;
};
