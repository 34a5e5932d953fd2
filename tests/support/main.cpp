#include "core/Mensagens.h"
#include "core/ui/MensagensTela.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's message service (its recorders drive dialogs as a user
    // would), then the defaults of the tests over it.
    InstalaMensagensTela();
    // A message box or dialog a test did not script never waits for a user:
    // it is written to the log and answered with its default.
    DefineTratadorMensagens([](TTipoMensagem, const QString& titulo, const QString& texto, bool padraoSim) {
        std::fprintf(stderr, "[mensagem] %s: %s\n", qPrintable(titulo), qPrintable(texto));
        return padraoSim;
    });
    DefineTratadorDialogos([](QDialog* dialogo) {
        std::fprintf(stderr, "[diálogo] %s recusado\n", dialogo ? qPrintable(dialogo->objectName()) : "");
        return int(QDialog::Rejected);
    });
    DefineTratadorPedidos([](const TPedido&, QString&) { return false; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
