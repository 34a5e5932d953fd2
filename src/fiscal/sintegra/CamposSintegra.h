#pragma once

#include <QByteArray>
#include <QString>

// The four field forms of the Sintegra lines.
namespace Sintegra {

// Text left-aligned: the first n characters, trimmed, blank-filled to n.
QString A(const QString& texto, int n);
// Text right-aligned: the last n characters, blank-filled on the left to n.
QString R(const QString& texto, int n);
// Digits: trimmed, the last n characters, zero-filled on the left to n.
QString Z(const QString& texto, int n);
// Number: value x 10^d rounded to a whole number, zero-filled to n digits.
// A negative value keeps its minus sign just before its digits.
QString N(double valor, int n, int d);
// The same digits added at the end of linha; whether they hold a minus sign.
bool PAnexaN(QString& linha, double valor, int n, int d);

// "dd/mm/yyyy" -> "yyyymmdd"; anything else gives 8 blanks.
QString DataAAAAMMDD(const QString& ddmmaaaa);

// One byte per character of the Windows ANSI code page (1252); a character
// outside it becomes "?" and a control character a blank, so widths hold.
QByteArray FCodificaAnsi(const QString& linha);
// The same bytes added at the end of destino.
void PCodificaAnsi(const QString& linha, QByteArray& destino);

// A staged text field that keeps at most N characters.
template <int Largura>
struct TTexto {
    QString v;
    TTexto() = default;
    TTexto(const QString& s) : v(s.left(Largura)) {}
    TTexto& operator=(const QString& s)
    {
        v = s.left(Largura);
        return *this;
    }
    operator const QString&() const { return v; }
    static constexpr int largura = Largura;
};

} // namespace Sintegra
