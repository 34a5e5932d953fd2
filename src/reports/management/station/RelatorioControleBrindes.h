#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/station/ConsultasBrindes.h"

#include <memory>

class TQueryBdeDbExpress;

// "Relatório de Controle de Brindes": the coupon items on which gift
// vouchers were handed out in a period, per customer with litres, net unit
// price and vouchers and their sub-totals, then the totals per price.
class TRelatorioControleBrindes
{
public:
    // turno: the shift as the heading shows it ("01 MANHA"), empty for all.
    TRelatorioControleBrindes(TConstrucaoRelatorio& relatorio, const TFiltroBrindes& filtro, const QString& turno);
    ~TRelatorioControleBrindes();

    // Reads the items; false when there are none.
    bool Carrega();
    void PImprime();

private:
    TConstrucaoRelatorio& m_relatorio;
    TFiltroBrindes m_filtro;
    QString m_turno;
    std::unique_ptr<TQueryBdeDbExpress> m_dados;
};
