#pragma once

#include "core/ui/RelatorioPosto.h"

class TGrupoRadio;
struct TOpcoesMvContrato;

// "Fechamento de Cliente por Contrato": the branch's coupons that carried an
// agreement value in a period, day by day and customer by customer, with the
// day totals and the grand total.
class TFRlMvContrato : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlMvContrato(QWidget* pai = nullptr);
    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr;
    TGrupoRadio* RgOrdem = nullptr;
    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;
    bool CodClienteExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TOpcoesMvContrato Opcoes() const;
};
