// The print-model chooser of the fuel-quality analysis: the model chosen by
// Imprimir, and none by Sair, Escape or the close box.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/GrupoRadio.h"
#include "stock/registers/FRelRecebe.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Each case opens the chooser through ExecutaModal with the case's action handed to the message
// recorder, and expects the model number the case names back, plus exactly one recorded dialog,
// FRelRecebe.
TEST(RelRecebe, ModeloEscolhido)
{
    const auto imprime = [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("BtImprimir"), Qt::LeftButton); };
    struct Caso {
        const char* descricao;
        std::function<void(QDialog*)> acao;
        int modelo;
    };
    // With nothing touched Imprimir gives 5, and ticking RgModelo1 before it gives 6, while Sair,
    // Escape and closing the window all give 0.
    const Caso casos[] = {
        {"Imprimir sem tocar", imprime, 5},
        {"Modelo 6", [&](QDialog* d) { d->findChild<QRadioButton*>("RgModelo1")->click(); imprime(d); }, 6},
        {"Sair", [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("BtSair"), Qt::LeftButton); }, 0},
        {"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, 0},
        {"fechar", [](QDialog* d) { d->close(); }, 0},
    };
    for (const Caso& c : casos) {
        // Labels any failure in this pass with the case's description.
        SCOPED_TRACE(c.descricao);
        TGravadorMensagens msgs;
        msgs.aoAbrirDialogo = c.acao;
        // QPointer becomes null if the dialog destroys itself, so the delete below is then a
        // harmless delete of null.
        QPointer<TFRelRecebe> escolha = new TFRelRecebe;
        EXPECT_EQ(escolha->ExecutaModal(), c.modelo);
        delete escolha.data();
        EXPECT_EQ(msgs.dialogos, QStringList{QStringLiteral("FRelRecebe")});
    }
}
