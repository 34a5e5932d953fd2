#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>

// What the cash-difference report is asked for: the branch, the period, the
// shift (empty: every one) and whether each closing lists its attendants.
struct TOpcoesDifCaixa {
    QString Empresa;
    QDate Inicio, Fim;
    QString Turno;
    bool Frentistas = false;
};

// "Diferença no Caixa": the stored shift closings of one branch with their
// movement, cash, supplies, withdrawals and the cash difference, and on
// request each closing's attendants.
class TRelatorioDifCaixa
{
public:
    TRelatorioDifCaixa(TConstrucaoRelatorio& relatorio, const TOpcoesDifCaixa& opcoes);

    // False when there is no closing to list (nothing was written).
    bool PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesDifCaixa m_o;
};
