#pragma once

#include "core/db/MemTable.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"
#include "reports/management/cashflow/FrmFiltroFluxo.h"

class QCheckBox;
class TGrupoRadio;

// "Relatório de Fluxo de Caixa Analítico": open receivables and payables by
// due date and the cheques not yet posted by entry date, day by day, with a
// running balance from the chosen opening balances.
class TFRlFluAn : public TFrmFiltroFluxo
{
    Q_OBJECT
public:
    explicit TFRlFluAn(QWidget* pai = nullptr);

    QCheckBox* ChkNaoListarReceber = nullptr;
    TGrupoRadio *ConsSaldoAnt = nullptr, *ConsSaldoCxa = nullptr, *ConsSaldoBan = nullptr, *ConsPreData = nullptr,
                *ChPreData = nullptr, *VisuCheques = nullptr;
    TMemTable* FluxoCaixa = nullptr;
    QPushButton* SBExcel = nullptr;

    // Where the spreadsheets are written and what opens them (the desktop's
    // program for the file by default).
    static QString& PastaPlanilhas();
    static std::function<bool(const QString&)>& AbridorPlanilhas();

    void PLimpaCampos() override;
    bool PCarregaDados() override;
    void PImprime() override;

    // The filters as the run uses them.
    TFiltroFluxoAnalitico Filtro() const;

private:
    void PAjustaVisuCheques();
    void PExportaExcel();
};
