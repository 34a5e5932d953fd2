/*
 * Declares the cheque-movement report form. Its filters are a company range, a value range,
 * movement and settlement date ranges, three check boxes and a radio group, and it overrides the
 * base report form's clear, validate and print steps.
 */
#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/cashflow/RelatorioMvCheque.h"

#include <QStringList>

class QCheckBox;
class TCodigoDescricao;
class TEditData;
class TEditNumerico;
class TGrupoRadio;

// "Relatório de Movimentação de Cheques".
class TFRelMvCheque : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRelMvCheque(QWidget* pai = nullptr);

    QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr;
    TEditNumerico *Valor1 = nullptr, *Valor2 = nullptr;
    TEditData *DataMov1 = nullptr, *DataMov2 = nullptr, *DataBaixa1 = nullptr, *DataBaixa2 = nullptr;
    QCheckBox *CkChBaixa = nullptr, *ChHistoricoCompleto = nullptr, *ChMarcarCheques = nullptr;
    TGrupoRadio* RGCheques = nullptr;

    bool CodEmpresaExit2();
    bool CodEmpresa2Exit2();
    // Takes the date editor to check, so this one method can serve all four date fields.
    bool DataExit2(TEditData* edit);
    bool ValoresExit2();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TOpcoesMvCheque Opcoes() const;
    // Takes the edit to check, so either company field can use it.
    bool ValidaEmpresa(QLineEdit* edit);
    bool m_preLiquidacao = false;
};
