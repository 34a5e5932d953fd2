#include "shell/TerminoPorSinal.h"

#include "core/db/FechaConexoes.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_par[2] = {-1, -1};

extern "C" void AoSinal(int sinal)
{
    const char byte = char(sinal);
    // Nothing else is safe in a handler; a full pipe already has a signal waiting.
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &byte, 1);
}

} // namespace

TTerminoPorSinal::TTerminoPorSinal(std::function<void(int)> aoTerminar, QObject* pai)
    : QObject(pai), m_aoTerminar(std::move(aoTerminar))
{
    if (g_par[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0)
        return;
    for (int fd : g_par)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &TTerminoPorSinal::Le);
    struct sigaction acao = {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGINT, &acao, nullptr);
}

TTerminoPorSinal::~TTerminoPorSinal()
{
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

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
    static bool encerrando = false;
    if (encerrando)
        return;
    encerrando = true;
    // Should a window refuse to close or a loop not return, the end does not
    // wait for it: what was open is rolled back and detached all the same.
    QTimer::singleShot(3000, [] {
        FechaConexoesDaThread();
        std::_Exit(0);
    });
    // Modal dialogs (innermost first) end their own loops; then the windows.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialogo = qobject_cast<QDialog*>(modal))
            dialogo->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal) {
            modal->hide();
            if (QApplication::activeModalWidget() == modal)
                break;
        }
    }
    QApplication::closeAllWindows();
    FechaConexoesDaThread();
    QCoreApplication::exit(0);
}
