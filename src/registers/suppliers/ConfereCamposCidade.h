#pragma once

// The checks of the place and document fields of a register (state, person
// type, CNPJ/CPF, state registration): what each answers for a typed value,
// as the message shown and what happens to the field.

#include <QString>

struct TConferenciaCampo {
    bool Aceita = true;
    QString Mensagem; // shown when not empty
    QString Titulo;   // of an alert; empty: a plain warning
    bool Limpa = false; // the field is emptied
    bool Foca = false;  // the focus goes back to the field
    // The state is none the registration knows: state, city and
    // registration are emptied and the state is asked again.
    bool EstadoInvalido = false;
};

// "F" or "J" (empty passes).
TConferenciaCampo FConfereTipoPessoa(const QString& tipo);
// The document's digits for the person type chosen (tipo: 0 natural, 1
// legal, -1 none); bloqueia: a blank or wrong number stops.
TConferenciaCampo FConfereDocumentoPessoa(const QString& digitos, int tipo, bool bloqueia);
// The state registration (not empty state uf) of a person type ("F":
// natural, no registration needed); bloqueia: a blank or wrong one stops.
TConferenciaCampo FConfereInscricaoEstadual(const QString& inscricao, const QString& uf, const QString& tipo, bool bloqueia);
