#include "fiscal/sintegra/CamposSintegra.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Sintegra {

QString A(const QString& texto, int n) { return FAjustaEsquerda(texto, n); }

QString R(const QString& texto, int n) { return FAjustaDireita(texto, n); }

QString Z(const QString& texto, int n) { return ZeroEsquerda(texto, n); }

namespace {

// The value scaled to d decimals, as N rounds it.
double Escala(double valor, int d)
{
    // The powers of ten of the usual decimals are exact: the same product
    // as std::pow gives.
    static const double potencias[] = {1, 10, 100, 1000};
    return valor * (d >= 0 && d <= 3 ? potencias[d] : std::pow(10.0, d));
}

constexpr int kMaxDigitos = 32;

// The digits of a scaled value that is a whole number (most amounts once
// scaled to cents) written as FNumeroParaTextoFixo writes them: the number,
// a minus sign just before its digits, nothing for zero, zero-filled on the
// left and cut to the last n. False for any other value, which goes the
// long way.
bool DigitosInteiro(double x, int n, char* saida)
{
    if (n <= 0 || n > kMaxDigitos || !(x == std::trunc(x) && std::fabs(x) < 1e15))
        return false;
    const long long inteiro = static_cast<long long>(x);
    char t[24];
    size_t k = 0;
    if (inteiro != 0)
        k = size_t(std::to_chars(t, t + sizeof t, inteiro).ptr - t);
    const size_t largura = size_t(n);
    if (k >= largura) {
        std::memcpy(saida, t + (k - largura), largura);
    } else {
        std::memset(saida, '0', largura - k);
        std::memcpy(saida + (largura - k), t, k);
    }
    return true;
}

} // namespace

QString N(double valor, int n, int d)
{
    QString r;
    PAnexaN(r, valor, n, d);
    return r;
}

bool PAnexaN(QString& linha, double valor, int n, int d)
{
    const double x = Escala(valor, d);
    char digitos[kMaxDigitos];
    if (DigitosInteiro(x, n, digitos)) {
        linha.append(QLatin1String(digitos, n));
        return std::memchr(digitos, '-', size_t(n)) != nullptr;
    }
    const QString r = FNumeroParaTextoFixo(n, 0, x);
    linha += r;
    return r.contains(QLatin1Char('-'));
}

QString DataAAAAMMDD(const QString& ddmmaaaa)
{
    if (ddmmaaaa.size() < 10)
        return FEspacos(8);
    return ddmmaaaa.mid(6, 4) + ddmmaaaa.mid(3, 2) + ddmmaaaa.left(2);
}

QByteArray FCodificaAnsi(const QString& linha)
{
    QByteArray r;
    PCodificaAnsi(linha, r);
    return r;
}

void PCodificaAnsi(const QString& linha, QByteArray& destino)
{
    // Code points of 0x80-0x9F in code page 1252 (0 where it has none).
    static const char16_t especiais[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // One byte per character, written in place.
    const qsizetype inicio = destino.size();
    destino.resize(inicio + linha.size());
    char* r = destino.data() + inicio;
    const QChar* c = linha.constData();
    for (qsizetype k = 0; k < linha.size(); ++k) {
        const char16_t u = c[k].unicode();
        // The printable ASCII of nearly every line first.
        if (u >= 0x20 && u < 0x7F) {
            r[k] = char(u);
        } else if (u < 0x20 || u == 0x7F) {
            r[k] = ' ';
        } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r[k] = char(u);
        } else {
            char b = '?';
            for (int i = 0; i < 32; ++i)
                if (especiais[i] != 0 && especiais[i] == u)
                    b = char(0x80 + i);
            r[k] = b;
        }
    }
}

} // namespace Sintegra
