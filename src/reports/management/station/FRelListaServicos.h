#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/station/RelatorioListaServicos.h"

// "Relatório Listagem de Serviços": the service items sold on the branch's
// coupons in a period, customer by customer, with the vehicle's plate and
// odometer, the customer's phones and the customer and grand totals.
class TFRelListaServicos : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRelListaServicos(QWidget* pai = nullptr);
    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr;
    void PLimpaCampos() override;
    void PImprime() override;
    bool CodClienteExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TOpcoesListaServicos Opcoes() const;
};
