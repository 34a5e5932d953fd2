// The main of test_regras, the test program of the rules libraries: no
// widget and no GUI at all, only the plain message service of the rules.
#include "core/Mensagens.h"

#include <QCoreApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A message a test did not record is written to the log and answered
    // with its default, as in the other test programs.
    TTratadoresMensagens tratadores;
    tratadores.mensagens = [](TTipoMensagem, const QString& titulo, const QString& texto, bool padraoSim) {
        std::fprintf(stderr, "[mensagem] %s: %s\n", qPrintable(titulo), qPrintable(texto));
        return padraoSim;
    };
    DefineTratadoresPadrao(tratadores);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
