#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the "Relatório Gerencial" is asked for: one machine (ECF) on one day
// of a branch, optionally one shift and one attendant.
struct TFiltroRelGerencial {
    QString codEmpresa;
    QString maquina;    // as typed; four digits with leading zeros in the query
    QDate data;
    QString dataTexto;  // the date as shown on the screen, for the heading
    QString codTurno;   // empty: every shift
    QString codVendedor; // empty: every attendant
    bool porCombustivel = false; // fuel products by nozzle, in a section of their own
    QString grupoCombustivel;
    int modoArredondamento = 0;
};

// The report's 40-column lines: the day's coupon items of the machine
// totalled per fuel product and nozzle (on request), per group and per
// subgroup, and the grand total.
QStringList FLinhasRelatorioGerencial(const TFiltroRelGerencial& filtro);
