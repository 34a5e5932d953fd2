#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>

// What the shift-movement report is asked for: the branch, the period, the
// shift (empty: every one) and whether closed shifts are listed too.
struct TOpcoesMvTurnos {
    QString Empresa;
    QDate Inicio, Fim;
    QString Turno;
    bool Encerrados = false;
};

// "Movimento de Turnos": the shift openings of one branch over a period,
// one block per opening with its attendants.
class TRelatorioMvTurnos
{
public:
    TRelatorioMvTurnos(TConstrucaoRelatorio& relatorio, const TOpcoesMvTurnos& opcoes);

    void PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesMvTurnos m_o;
};
