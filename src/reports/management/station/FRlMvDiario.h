#pragma once

#include "core/ui/RelatorioPosto.h"

struct TOpcoesMvDiario;

// "Movimento Diário": one day of one branch on a single wide listing: the
// fuel receipts, the nozzle closings, the stock per fuel product, the sales
// and the cash movement per account.
class TFRlMvDiario : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlMvDiario(QWidget* pai = nullptr);
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

private:
    // What the report is asked for, read from the fields.
    TOpcoesMvDiario Opcoes() const;
};
