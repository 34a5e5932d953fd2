/*
 * Declares the realized cash-flow report form. Its filter fields and field checks are public.
 * m_primeiraVez limits today's dates to the first time the fields are cleared.
 */
#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/cashflow/FluxoRealizado.h"

#include <QDate>
#include <QStringList>

class TCodigoDescricao;
class TEditData;

// "Relatório de Fluxo de Caixa": what was received and paid in a period.
class TFRFluxoCai : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRFluxoCai(QWidget* pai = nullptr);

    QLineEdit *codempresa = nullptr, *codempresaf = nullptr;
    TEditData *dtinicial = nullptr, *dtfinal = nullptr;

    bool codigoempresaexit();
    bool codigoempresaFexit();
    bool Verificadata();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool m_primeiraVez = true;
};
