#pragma once

#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/EstadoEntProd.h"

class QPushButton;
class TEditData;
class TEditNumerico;

// "Parcelas frete": up to four instalments of an FOB freight bill. Writes
// nothing to the database; Ok puts the rows into the freight slots of the
// entry screen's state, Sair and Escape leave them as they were.
class TFParcFrete : public TFrmBasico
{
    Q_OBJECT
public:
    TFParcFrete(IEntProdTela& tela, TEstadoEntProd& estado, QWidget* pai = nullptr);

    // Refills the rows from the slots and shows the dialog modally. The same
    // dialog serves every opening (closing only hides it).
    void FMostra();

    TEditData* Vencimento[TEstadoEntProd::NumParcelasFrete];
    TEditNumerico* Vlrparc[TEstadoEntProd::NumParcelasFrete];
    TEditNumerico* TotalParcelas;
    QPushButton *BtOk, *BtLimpar, *BtSair;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool FValidaData(int k);
    bool VencimentoExit(int k);
    bool FValidaOrdem(int k);
    // Enables row n + 1 (n = 1 to 3).
    void PHabilitaParcela(int n);
    // Disables rows max(2, n) to 4.
    void PDesabilitaParcelas(int n);
    void PAtualizaTotal();
    void BtOkClick();
    void BtLimparClick();
    bool Vazia(int k) const;

    IEntProdTela& m_tela;
    TEstadoEntProd& m_estado;
};
