#pragma once

#include "core/ui/FrmBasico.h"

#include <QPointer>

class TConsultasCliConveniado;
class QPushButton;
class TCodigoDescricao;
class TEditData;

// "Relatório de clientes conveniados": the closed sales with an amount put
// on an agreement, by branch range, period and agreement.
class TFCLICONVENIADO : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFCLICONVENIADO(QWidget* pai = nullptr);

    TCodigoDescricao *Empresa = nullptr, *EmpresaF = nullptr, *Convenio = nullptr;
    TEditData *dtinicial = nullptr, *dtfinal = nullptr;
    QPushButton *btImprimir = nullptr, *btNovo = nullptr, *bbSair = nullptr;

    // Builds and prints the report with the current filters.
    void pcliconveniado();

    // The checks run on leaving the filter fields (the codes' by Enter).
    bool codEmpresaexitIni();
    bool codEmpresaexitfim();
    bool EdCodConExit2();
    bool verificadata(bool inicial);

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    void showEvent(QShowEvent* evento) override;

private:
    TConsultasCliConveniado Consultas() const;
    bool CodEmpresaExit2(bool ultima);
    void Novo();

    bool m_conferindoData = false;
};

extern QPointer<TFCLICONVENIADO> FCLICONVENIADO;
