#pragma once

// The cheque reader (CMC-7). The readers in use behave as keyboards: the
// line arrives as typed text in the focused edit, so the real reader needs
// nothing but that edit. The simulated reader types a given line there.

#include <QString>

class QWidget;

// One CMC-7 line as the reader types it (1-based positions): bank 2-4,
// agency 5-8, DV2 9, clearing 11-13, cheque number 14-19, type 20, DV1 22,
// account field 23-32, DV3 33. Separators are not compared: they depend on
// the keyboard layout.
class TLinhaCMC7
{
public:
    explicit TLinhaCMC7(const QString& linha) : m_linha(linha) {}

    // Long enough to be split (more than 33 characters).
    bool Completa() const { return m_linha.size() > 33; }
    // Complete, with digits where digits belong and the three check digits right.
    bool Valida() const;

    QString Banco() const { return Trecho(2, 3).rightJustified(4, QLatin1Char('0')); }
    QString Agencia(int digitos = 5) const { return Trecho(5, 4).rightJustified(digitos, QLatin1Char('0')); }
    QString NumCheque() const { return Trecho(14, 6); }
    // The characters from `inicio` (1-based), `digitos` long (shorter at the end of the line).
    QString Trecho(int inicio, int digitos) const;
    const QString& Texto() const { return m_linha; }
    // Where (1-based) the text last appears in the line; 0 when it does not.
    int FInicioTrecho(const QString& trecho) const;

    // Modulus 10, weights 2,1,2,1... from the rightmost digit, the digits of
    // each product added: (10 - sum mod 10) mod 10; -1 for a non-digit.
    static int FDigitoModulo10(const QString& digitos);

private:
    QString m_linha;
};

class TLeitorCheque
{
public:
    virtual ~TLeitorCheque() = default;
    // Prepares the reader to type into `campo` (the keyboard wedge needs nothing).
    virtual void Aguarda(QWidget* campo) = 0;
};

// The keyboard-wedge reader: the line is typed by the device itself.
class TLeitorChequeTeclado : public TLeitorCheque
{
public:
    void Aguarda(QWidget*) override {}
};

// Types a line into the edit the reader waits on, as the device would.
class TLeitorChequeSimulado : public TLeitorCheque
{
public:
    void Aguarda(QWidget* campo) override { m_campo = campo; }
    void PassaCheque(const QString& linha);

private:
    QWidget* m_campo = nullptr;
};

// The program's reader (the keyboard wedge unless another was installed).
TLeitorCheque& LeitorCheque();
// Installs a reader (tests); null puts the keyboard wedge back.
void DefineLeitorCheque(TLeitorCheque* leitor);
