#pragma once

#include "core/ui/FrmBasico.h"

class TEditNumerico;
class QPushButton;

// The item's figures the ST paid outside the invoice is worked from; the
// purchase-invoice screen fills them before opening the dialog.
struct TFigurasStForaNf {
    double Quantidade = 0;
    double PrecoNf = 0;
    double DescUnitario = 0;    // 0 unless the invoice discounts the ST base
    double ValorIpi = 0;        // 0 unless the item's fiscal type is "3"
    double ValorIcms = 0;       // the item's own ICMS
    double BaseFrete = 0;       // the item's share of the freight ICMS base
    double AliqFrete = 0;       // percent
    double Encargos = 0;        // the item's share of the other charges
    double AliqEncargos = 0;    // percent
    double BaseEncargos = 0;    // percent
};

// The four values typed for the item.
struct TValoresStForaNf {
    double BaseSt = 0;
    double AliqSt = 0;
    double LucroSt = 0;
    double ValorSt = 0;
};

// ST value = (1 + margin%) x gross base x rate% x base% minus the credits of
// the own ICMS, the freight and the charges; 0 when the sum is not a number.
double FCalculaIcmsStForaNf(const TFigurasStForaNf& figuras, double lucro, double base, double aliquota);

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
