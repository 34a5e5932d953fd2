#pragma once

#include "registers/customers/SqlSelecaoClientes.h"

#include <QString>
#include <QStringList>

// The names beside the codes of the criteria, as the lists show them.
struct TDescricoesCriterios {
    QString Praca, Cidade, Status, Segmento, Vendedor, Transportadora, Responsavel;
};

// The checks of the customer selection's criteria as typed, and the lines
// that print them above a listing.
class TCriteriosFiltroCl
{
public:
    // A birthday bound: empty or "/" passes as it is; a day of the year is
    // rewritten "dd/mm"; false for anything else.
    static bool FMesDia(QString& texto);
    // A bound of the receivables period: empty takes the start of the
    // period ("01/01/1950") or the movement date, a date typed short is
    // completed. Answers the refusal (empty when it passes); the end is not
    // before the start (the start field's text).
    static QString FDataPeriodo(QString& texto, bool inicio, const QString& dataInicial, const QString& movimento);
    // "Tipo de Pessoa", the place (the work place, else the state and the
    // city), the status, segment, salesperson, carrier and, where the
    // installation keeps it, the person in charge: one line each given.
    static QStringList FLinhas(const TCriteriosSelecao& c, const TDescricoesCriterios& d);
};
