/*
 * Keeps one process-wide handler in a function-local static; ExibeModal calls it when set and
 * otherwise runs the dialog's own exec loop.
 */
#include "printing/DialogoModal.h"

#include <QDialog>

namespace {
TExibidorModal& Exibidor()
{
    static TExibidorModal exibidor;
    return exibidor;
}
} // namespace

TExibidorModal DefineExibidorModal(TExibidorModal exibidor)
{
    TExibidorModal anterior = Exibidor();
    Exibidor() = std::move(exibidor);
    return anterior;
}

int ExibeModal(QDialog& dialogo)
{
    if (Exibidor())
        return Exibidor()(dialogo);
    return dialogo.exec();
}
