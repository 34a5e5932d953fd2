#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
class TGrupoRadio;
struct TOpcoesResumoOper;

// "Resumo de Operações": what the branch received at its shift closings, by
// payment form, against what it sold and bought in a period. Analytic: the
// receipts shared over the closings' products; synthetic: the receipts with
// their percentages beside one line per fuel product and per other group,
// the totals, the difference and, on request, the shift totals.
class TFRlResumoOper : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlResumoOper(QWidget* pai = nullptr);
    QLineEdit *CodGrupo = nullptr, *MostraGrupo = nullptr;
    TGrupoRadio* RGTpRel = nullptr;
    QCheckBox* CkTotTurnos = nullptr;
    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;
    bool CodGrupoExit2();
    void RGTpRelClick();
    // The share of the chosen group in the closings' receipts (1 without one).
    double FRateiaFormasRec();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    QString Empresa() const;
    TOpcoesResumoOper Opcoes() const;
};
