#include "shell/TerminoPorSinal.h"

#include "core/Encerramento.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int g_par[2] = {-1, -1};
std::atomic<bool> g_recebido{false};
int g_prazoMs = 4000;
int g_codigoNoPrazo = 0;
const char* g_avisoNoPrazo = nullptr;

sigset_t SinaisTermino()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    return sinais;
}

void EsperaSinais()
{
    const sigset_t sinais = SinaisTermino();
    for (;;) {
        int sinal = 0;
        if (sigwait(&sinais, &sinal) != 0)
            continue;
        if (g_recebido.exchange(true))
            continue; // already stopping: the watch below is running
        PedeEncerramento();
        const char byte = char(sinal);
        [[maybe_unused]] const ssize_t n = ::write(g_par[0], &byte, 1);
        // The watch: whatever the main thread is doing (a statement that does
        // not return, a loop that never looks at the stop), the process ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(g_prazoMs));
        if (g_avisoNoPrazo) {
            [[maybe_unused]] const ssize_t m = ::write(STDERR_FILENO, g_avisoNoPrazo, std::strlen(g_avisoNoPrazo));
        }
        ::_exit(g_codigoNoPrazo);
    }
}

} // namespace

void IniciaEsperaSinaisTermino(int prazoMs, int codigoNoPrazo, const char* avisoNoPrazo)
{
    if (g_par[0] >= 0)
        return;
    g_prazoMs = prazoMs;
    g_codigoNoPrazo = codigoNoPrazo;
    g_avisoNoPrazo = avisoNoPrazo;
    const sigset_t sinais = SinaisTermino();
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0) {
        g_par[0] = g_par[1] = -1;
        return;
    }
    for (int fd : g_par)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Never joined: it lives until the process ends.
    std::thread(EsperaSinais).detach();
}

bool SinalTerminoRecebido()
{
    return g_recebido.load();
}

TTerminoPorSinal::TTerminoPorSinal(std::function<void(int)> aoTerminar, QObject* pai)
    : QObject(pai), m_aoTerminar(std::move(aoTerminar))
{
    if (g_par[1] < 0)
        return;
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &TTerminoPorSinal::Le);
}

TTerminoPorSinal::~TTerminoPorSinal() = default;

void TTerminoPorSinal::Le()
{
    char byte = 0;
    while (::read(g_par[1], &byte, 1) == 1) {
        if (m_aoTerminar)
            m_aoTerminar(int(byte));
    }
}

void EncerraPorSinal()
{
    PedeEncerramento();
    // Every running event loop returns, and loops started from now on
    // (a message box shown while a write gives up) return at once; main()
    // then tears the program down as it does after "Sair".
    QCoreApplication::exit(0);
}
