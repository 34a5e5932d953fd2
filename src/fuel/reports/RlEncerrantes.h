#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QPointer>

class QCheckBox;

// "Fechamento de Caixa": per shift with closings in the period, the nozzle
// totalizers, the fuel and other products sold, the sales totals and the
// payment totals, and optionally the attendants of the shift.
class TFRlEncerrantes : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlEncerrantes(QWidget* pai = nullptr);

    QCheckBox *CkVendas = nullptr, *ChkVendedores = nullptr;

    void PImprime() override;

private:
    bool PImprimeEncerrantes(const QString& empresa, const QString& turno, const QString& descricao);
    bool m_iniciada = false;
};

extern QPointer<TFRlEncerrantes> FRlEncerrantes;
