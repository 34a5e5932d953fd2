/*
 * Keeps a process-wide stop flag that PedeEncerramento sets and that long loops poll through
 * PVerificaEncerramento, which throws. LiberaSinaisNoFilho unblocks SIGTERM and SIGINT in a
 * started child.
 */
#include "core/Encerramento.h"

#include <QProcess>
#include <atomic>
#include <csignal>
#include <pthread.h>

namespace {

std::atomic<bool> g_encerramentoPedido{false};

} // namespace

void PedeEncerramento()
{
    g_encerramentoPedido.store(true);
}

bool EncerramentoPedido()
{
    return g_encerramentoPedido.load(std::memory_order_relaxed);
}

EEncerramento::EEncerramento()
    : Exception(QStringLiteral("Operação interrompida: o programa está sendo encerrado. Nada desta operação foi "
                               "gravado."))
{
}

void PVerificaEncerramento()
{
    if (EncerramentoPedido())
        throw EEncerramento();
}

void LiberaSinaisNoFilho(QProcess& processo)
{
    // The modifier runs in the child between fork and exec, so the executed program inherits the
    // unblocked mask.
    processo.setChildProcessModifier([] {
        sigset_t sinais;
        sigemptyset(&sinais);
        sigaddset(&sinais, SIGTERM);
        sigaddset(&sinais, SIGINT);
        pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
    });
}
