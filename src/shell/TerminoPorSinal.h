#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM and SIGINT reach the event loop through a self-pipe: the handler
// only writes one byte, and the loop runs the program's orderly end. To be
// installed after the embedded engine is attached, which sets handlers of
// its own for these signals.
class TTerminoPorSinal : public QObject
{
    Q_OBJECT
public:
    // aoTerminar runs in the event loop, once per signal received.
    explicit TTerminoPorSinal(std::function<void(int sinal)> aoTerminar, QObject* pai = nullptr);
    ~TTerminoPorSinal() override;

private:
    void Le();

    std::function<void(int)> m_aoTerminar;
    QSocketNotifier* m_notificador = nullptr;
};

// The program's end on a termination signal: closes every window (modal
// dialogs first, so that their loops return), rolls back and detaches every
// connection of the main thread and leaves the event loop with code 0.
void EncerraPorSinal();
