#pragma once

// The payment-term register's check of the days of each instalment apart
// from the screen: each term after the first is above all before it, and
// none between the second and it is left at zero.

#include <QList>
#include <QString>

struct TConferenciaPrazo {
    enum TFim {
        Aceita,
        AnteriorZero, // a term before it (the first apart) is zero: the first is asked again
        NaoMaior      // not above a term before it
    };
    TFim Fim = Aceita;
    QString Mensagem;
};

// The term i (from 0) of the terms typed (prazos holds at least i + 1).
TConferenciaPrazo FConferePrazo(const QList<double>& prazos, int i);
