/*
 * Splits CMC-7 lines and provides the cheque reader in use. TLinhaCMC7 slices the line by 1-based
 * positions and checks its three modulus-10 digits. LeitorCheque returns the reader installed by
 * DefineLeitorCheque, or else a static keyboard-wedge one.
 */
#include "sales/closing/LeitorCheque.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

QString TLinhaCMC7::Trecho(int inicio, int digitos) const
{
    if (inicio < 1 || digitos <= 0 || inicio > m_linha.size())
        return QString();
    return m_linha.mid(inicio - 1, digitos);
}

// For "12": 2 times 2 is 4, plus 1 times 1 is 1, a sum of 5, so the digit is 5. An empty text
// gives 0.
int TLinhaCMC7::FDigitoModulo10(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        if (!digitos[i].isDigit())
            return -1;
        const int p = digitos[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

bool TLinhaCMC7::Valida() const
{
    if (!Completa())
        return false;
    // Gives -2 for a missing or non-digit character, so it never equals a computed digit nor the
    // -1 of a non-digit field.
    auto digito = [this](int posicao) {
        const QString c = Trecho(posicao, 1);
        return c.size() == 1 && c[0].isDigit() ? c[0].digitValue() : -2;
    };
    return FDigitoModulo10(Trecho(2, 7)) == digito(22) && FDigitoModulo10(Trecho(11, 10)) == digito(9) &&
           FDigitoModulo10(Trecho(23, 10)) == digito(33);
}

void TLeitorChequeSimulado::PassaCheque(const QString& linha)
{
    if (auto* e = qobject_cast<QLineEdit*>(m_campo)) {
        e->setFocus();
        // Key by key, as the device types.
        for (const QChar c : linha) {
            QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(e, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(e, &solta);
        }
    }
}

namespace {
// The installed reader is only pointed to, not owned; the caller keeps it alive while it is
// installed.
TLeitorCheque*& Instalado()
{
    static TLeitorCheque* leitor = nullptr;
    return leitor;
}
} // namespace

TLeitorCheque& LeitorCheque()
{
    static TLeitorChequeTeclado teclado;
    return Instalado() ? *Instalado() : teclado;
}

void DefineLeitorCheque(TLeitorCheque* leitor) { Instalado() = leitor; }

// Keeps the last match: "ab" in "xabab" gives 4.
int TLinhaCMC7::FInicioTrecho(const QString& trecho) const
{
    int inicio = 0;
    for (int i = 1; i <= m_linha.size(); ++i)
        if (m_linha.mid(i - 1, trecho.size()) == trecho)
            inicio = i;
    return inicio;
}
