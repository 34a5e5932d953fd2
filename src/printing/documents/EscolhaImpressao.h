#pragma once

#include "core/ui/FrmBasico.h"

#include <QDate>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TConexao;
class TEditData;

// "Impressão do PDV": before the laser print of a saved order the sales
// screen asks how many copies and which of the two models to print; the
// quote needs a validity date not before the order date. The dialog only
// collects the choices; the caller stores the date and prints.
class TFEscolhaImpressao : public TFrmBasico
{
    Q_OBJECT
public:
    // Reads PARAFAT.AltNumCop: the copies can be changed when it is "S" (and
    // also when the read fails).
    TFEscolhaImpressao(QWidget* pai, TConexao* conexao);

    // Shows the dialog. dataValidade comes in with the order's current
    // validity date (possibly empty) and goes out with the chosen one (empty
    // unless the quote is chosen). Cancelled: both flags false, the date
    // empty and the copies at the spinner's starting value.
    void PExecuta(int& copias, bool& orcamento, const QDate& dataPedido, QString& dataValidade, bool& contrato);

    QSpinBox* SpinEditNCopias;
    QCheckBox *ckModelo1, *ckModelo2;
    TEditData* DtValidade;
    QPushButton* BtOk;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void AtualizaModelos();
    bool FValidaDataValidade();
    void Ok();
    QDate m_dataPedido;
};
