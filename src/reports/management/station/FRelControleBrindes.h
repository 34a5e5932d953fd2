#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/station/ConsultasBrindes.h"

class TRelatorioControleBrindes;

// "Relatório de Controle de Brindes": the coupon items of the signed-in
// branch on which gift vouchers were handed out in a period, per customer
// with litres, net unit price and vouchers, and the totals per price.
class TFRelControleBrindes : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRelControleBrindes(QWidget* pai = nullptr);
    ~TFRelControleBrindes() override;
    QLineEdit *CodCliente = nullptr, *MostraCliente = nullptr, *CodProduto = nullptr, *MostraProduto = nullptr;
    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    bool PCarregaDados() override;
    void PImprime() override;
    bool CodClienteExit2();
    bool CodProdutoExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TFiltroBrindes Filtro() const;
    std::unique_ptr<TRelatorioControleBrindes> m_relatorio;
};
