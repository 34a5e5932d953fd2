#pragma once

#include <QString>

// What the sale's line logic (TVendaPdv) needs from the user while a line is
// keyed: a release password and the weight on the check-out scale. The sales
// screen answers with its dialogs and the scale driver; without one the
// release is refused and the scale is not there, so no price nor weight
// passes by accident.
class IPerguntasVendaPdv
{
public:
    virtual ~IPerguntasVendaPdv() = default;
    // The release password of the kind ("01" below cost, "09" zero price):
    // true when it was given.
    virtual bool FLiberaSenha(const QString& tipoLiberacao) = 0;
    // One reading of the scale for a line sold by the kilogram (PARATLM's
    // TIPOBALANCA and PORTABALANCA): the weight in kilograms, or false with
    // the reason when no weight came.
    virtual bool FLePesoBalanca(int tipoBalanca, int porta, double& peso, QString& motivo) = 0;
};
