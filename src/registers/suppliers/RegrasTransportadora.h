#pragma once

// The carrier register's rules apart from the screen: the plate typed in two
// parts and the lines of each carrier in the register's listing.

#include <QList>
#include <QString>
#include <functional>

// The plate: three letters and four digits (either part may be blank); the
// message of the first wrong part, or empty. *naFinal: the wrong part is the
// digits.
QString FErroPlacaTransportadora(const QString& letras, const QString& digitos, bool* naFinal);

// One text of a listing line: its column and whether it ends the line.
struct TTextoTransportadora {
    QString Texto;
    int Coluna = 0;
    bool FimLinha = false;
};

// The two lines and the blank one of a carrier in the listing; campo
// answers the carrier's columns by name, nomeCidade the city's name.
QList<TTextoTransportadora> FLinhasListaTransportadora(const std::function<QString(const char*)>& campo,
                                                       const QString& nomeCidade);
