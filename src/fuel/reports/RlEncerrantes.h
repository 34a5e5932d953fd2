#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
struct TOpcoesEncerrantes;

// "Fechamento de Caixa": per shift with closings in the period, the nozzle
// totalizers, the fuel and other products sold, the sales totals and the
// payment totals, and optionally the attendants of the shift.
class TFRlEncerrantes : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlEncerrantes(QWidget* pai = nullptr);

    QCheckBox *CkVendas = nullptr, *ChkVendedores = nullptr, *CkGrupos = nullptr, *CkDetalharFormasPagto = nullptr,
              *CkAcrescimos = nullptr, *ChkVendaPrazos = nullptr;
    QButtonGroup* Agrupar = nullptr; // 0 "Analítico", 1 "Sintético"

    void PLimpaCampos() override;

    void PImprime() override;

private:
    // What the report is asked for, read from the fields.
    TOpcoesEncerrantes Opcoes() const;
};

extern QPointer<TFRlEncerrantes> FRlEncerrantes;
