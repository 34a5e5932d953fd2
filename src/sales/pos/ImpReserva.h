#pragma once

#include "core/ui/FrmBasico.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TConexao;

// "Importação de Reserva": the user picks a reservation of the branch (by its
// number or from the list by customer) to take into the sale on screen. A
// reservation with an item already taken, or made by a quote, is refused.
// Shown without blocking the sales screen; nothing is written here.
class TFrmImpReserva : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFrmImpReserva(TConexao* conexao, QWidget* pai = nullptr);

    QLineEdit *CodReserva, *NomeCliente, *DataReserva;
    QComboBox* MostraReserva;
    QPushButton *BtOK, *BtSair;

    // The reservation chosen with "&OK" (8 characters); empty otherwise.
    QString CodReservaEmImportacao;
    // Called when the dialog closes with the reservation chosen (or empty).
    std::function<void(const QString& codigo)> AoFechar;

    // Leaving the code: an empty code passes; otherwise the reservation must
    // exist in the branch and have no item taken yet.
    bool CodReservaExit2();
    // The reservation was made by a quote (its CODORC is set).
    bool FValidaReservaOrc();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void done(int resultado) override;

private:
    void BtOKClick();
    void CarregaLista();
    void LimpaMostra();
    TConexao* m_conexao;
    bool m_mostrando = false;
};
