#pragma once

#include "core/ui/FrmBasico.h"

class QLineEdit;
class QPushButton;
class TEditNumerico;

// How the supplier's unit converts to the product's unit.
struct TFatorConversao {
    enum TOperacao { Nenhuma = 0, Multiplica = 1, Divide = 2 };
    QString UnidadeEntrada;
    QString UnidadeSaida;
    double Fator = 0;
    TOperacao Operacao = Nenhuma;
};

// "Fator de Conversão": the factor and whether quantities are multiplied
// ("M") or divided ("D") by it.
class TselFatorConversao : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TselFatorConversao(QWidget* pai = nullptr);

    // The answer typed and confirmed; the input unchanged when the dialog
    // is left any other way.
    static TFatorConversao FInformaFator(const TFatorConversao& entrada);

    QLineEdit *edUnEnt, *edUnSaida, *edMultDivide;
    TEditNumerico* edFatorConv;
    QPushButton *BtOk, *BtLimpar, *BtSair;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool FValidaUnidade();
    void BtOkClick();
    void BtLimparClick();
};
