// The print-model chooser of the fuel-quality analysis: the model chosen by
// Imprimir, and none by Sair, Escape or the close box.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/FRelRecebe.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

TEST(RelRecebe, ModeloEscolhido)
{
    // Presses Imprimir in whatever dialog the recorder hands over.
    const auto imprime = [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("BtImprime"), Qt::LeftButton); };
    struct Caso {
        const char* descricao;
        std::function<void(QDialog*)> acao;
        int modelo;
    };
    // Imprimir returns the default model 5, or 6 once the second radio choice is clicked; Sair,
    // Escape and closing the window each return 0.
    const Caso casos[] = {
        {"Imprimir sem tocar", imprime, 5},
        {"Modelo 6", [&](QDialog* d) { d->findChild<QRadioButton*>("RGModelo1")->click(); imprime(d); }, 6},
        {"Sair", [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("BtSair"), Qt::LeftButton); }, 0},
        {"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, 0},
        {"fechar", [](QDialog* d) { d->close(); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // A fresh recorder per case, so its dialog list must hold exactly the one chooser opened
        // by FEscolheModeloAnalise.
        TGravadorMensagens msgs;
        msgs.aoAbrirDialogo = c.acao;
        EXPECT_EQ(FEscolheModeloAnalise(), c.modelo);
        EXPECT_EQ(msgs.dialogos, QStringList{QStringLiteral("FRelRecebe")});
    }
}
