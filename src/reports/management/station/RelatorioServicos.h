#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>

// What the services report is asked for: the range of branches and the
// period.
struct TOpcoesServicos {
    QString EmpresaIni, EmpresaFim;
    QDate Inicio, Fim;
};

// "Serviços": the services sold in the stored shift closings of a range of
// branches, per closing date, with the day sums and the grand total.
class TRelatorioServicos
{
public:
    TRelatorioServicos(TConstrucaoRelatorio& relatorio, const TOpcoesServicos& opcoes);

    void PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesServicos m_o;
};
