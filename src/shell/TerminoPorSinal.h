#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM and SIGINT never reach a signal handler in this program. They are
// blocked in every thread from the first line of main() on (every thread
// started later, the embedded database engine's included, inherits that)
// and taken by one thread of ours with sigwait(). Were they delivered, the
// engine's own handler would start shutting the engine down under the
// program's feet, and the program's own end would then wait forever on a
// detach that never returns.
//
// On the first signal that thread asks for the stop (PedeEncerramento, which
// long writes look at), tells the event loop through a self-pipe, and keeps
// a watch that does not depend on the event loop: should the process still
// be there prazoMs later, it ends at once with _exit(codigoNoPrazo), after
// writing avisoNoPrazo to standard error. Later signals are ignored.
//
// To be called first thing in main(), before any thread exists.
void IniciaEsperaSinaisTermino(int prazoMs, int codigoNoPrazo, const char* avisoNoPrazo);

// Whether a termination signal has arrived.
bool SinalTerminoRecebido();

// Delivers the signals taken by the waiting thread to the event loop: the
// callback runs in the loop, once.
class TTerminoPorSinal : public QObject
{
    Q_OBJECT
public:
    explicit TTerminoPorSinal(std::function<void(int sinal)> aoTerminar, QObject* pai = nullptr);
    ~TTerminoPorSinal() override;

private:
    void Le();

    std::function<void(int)> m_aoTerminar;
    QSocketNotifier* m_notificador = nullptr;
};

// The program's end on a termination signal, as "Sair" does it: every event
// loop returns (the modal dialogs' too) and main() tears the program down in
// order, screens, datasets and connections. A long write in progress sees
// the stop asked for and rolls back before its loop returns.
void EncerraPorSinal();
