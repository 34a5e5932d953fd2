#pragma once

#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/IcmsStForaNf.h"

class TEditNumerico;
class QPushButton;

// "Substituição Tribut. Fora NF ": the ST margin, base, internal rate and the
// ST value of one item, recomputed whenever one of the three inputs changes.
class TFDigICmsStForaNf : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFDigICmsStForaNf(QWidget* pai = nullptr);

    // Shows the values (a zero ST value is computed first); true and the
    // values typed when confirmed, false and the values untouched otherwise.
    // Without editavel the dialog only shows them.
    static bool FDigitaIcmsSt(bool editavel, const TFigurasStForaNf& figuras, TValoresStForaNf& valores);

    TEditNumerico *VlrLucroST, *VlrBaseSt, *VlrAliqSt, *ValorSt;
    QPushButton *BtOK, *BtCancelar, *btLimpar;

private:
    void PCalcula();
    void BtOKClick();
    void btLimparClick();
    TFigurasStForaNf m_figuras;
};
