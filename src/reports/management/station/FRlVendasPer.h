#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/station/RelatorioVendasPer.h"

class QCheckBox;
class TGrupoRadio;

// "Vendas por Período / Turno": one branch's sales over a period, from the
// orders or from the fiscal-printer coupons, one line per product and price
// (synthetic) or item by item per day and customer (analytic).
class TFRlVendasPer : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlVendasPer(QWidget* pai = nullptr);
    TGrupoRadio* RgTipo = nullptr;
    QCheckBox *CkECF = nullptr, *CkComb = nullptr, *CkSomenteComb = nullptr;
    void PLimpaCampos() override;
    void PImprime() override;

private:
    // What the report is asked for, read from the fields.
    TOpcoesVendasPer Opcoes() const;
};
