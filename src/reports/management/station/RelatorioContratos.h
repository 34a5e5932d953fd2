#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>

// What the contracts listing is asked for: the period, the customer (empty:
// every one), the order by name and one customer per page.
struct TOpcoesContratos {
    QDate DataIni, DataFim;
    QString Cliente;
    bool PorNome = false, ClientePorPagina = false;
};

// "Listagem de Contratos de Abastecimentos": the terms of the fuelling
// contracts signed in a period, one customer after another.
class TRelatorioContratos
{
public:
    TRelatorioContratos(TConstrucaoRelatorio& relatorio, const TOpcoesContratos& opcoes);

    void PImprime();

    // The payment line of a contract; empty when the kind has none.
    static QString FFormaPagamento(int tipo, const QString& quinzenal, int diaVenc, int carencia,
                                   const QString& codPrazo, const QString& descricaoPrazo, bool prazoCadastrado,
                                   int diaSemanal);

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesContratos m_o;
};
