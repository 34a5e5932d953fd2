// Every screen the program registers, opened on the template database: no
// enabled button or action may be connected to nothing.
#include "CadastroTeste.h"
#include "RegistraTelas.h"

#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QWidget>

namespace {

// Buttons wired outside the screen that shows them, by "Screen.Button"; the
// merge that wires them removes them from here.
const QSet<QString> kLigadosEmOutroLugar = {
};

// QObject::isSignalConnected is meant for the object itself: reached here
// through a member pointer taken from a subclass.
struct TAcessoSinal : QObject {
    static constexpr auto Conectado = &TAcessoSinal::isSignalConnected;
};

bool Ligado(const QObject* o, std::initializer_list<const char*> sinais)
{
    const QMetaObject* meta = o->metaObject();
    for (const char* s : sinais) {
        const int i = meta->indexOfSignal(s);
        if (i >= 0 && (o->*TAcessoSinal::Conectado)(meta->method(i)))
            return true;
    }
    return false;
}

// The enabled buttons and actions of a screen that nothing listens to.
QStringList BotoesMortos(QWidget* tela)
{
    QStringList mortos;
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
        // Check boxes and radio buttons are fields: the screen reads them.
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || !b->isEnabled())
            continue;
        if (!Ligado(b, {"clicked(bool)", "pressed()", "released()", "toggled(bool)"}))
            mortos << b->objectName() + QStringLiteral(" \"") + b->text() + QLatin1Char('"');
    }
    for (QAction* a : tela->findChildren<QAction*>()) {
        if (!a->isEnabled() || a->isSeparator() || a->menu())
            continue;
        if (!Ligado(a, {"triggered(bool)", "toggled(bool)"}))
            mortos << a->objectName() + QStringLiteral(" \"") + a->text() + QLatin1Char('"');
    }
    return mortos;
}

} // namespace

class Telas : public CadastroTeste
{
};

TEST_F(Telas, NenhumBotaoHabilitadoSemLigacao)
{
    FormRegistry registro;
    RegistraTelas(registro);
    ASSERT_FALSE(registro.Nomes().isEmpty());
    QStringList falhas;
    for (const QString& nome : registro.Nomes()) {
        TGravadorMensagens gravador; // any message or dialog a screen opens with is answered
        QPointer<QWidget> tela;
        try {
            tela = registro.Cria(nome, nullptr);
        } catch (const std::exception& e) {
            ADD_FAILURE() << nome.toStdString() << ": " << e.what();
            continue;
        }
        if (!tela)
            continue;
        tela->show();
        for (const QString& botao : BotoesMortos(tela))
            if (!kLigadosEmOutroLugar.contains(nome + QLatin1Char('.') + botao.section(QLatin1Char(' '), 0, 0)))
                falhas << nome + QStringLiteral(": ") + botao;
        if (tela) {
            tela->close();
            delete tela.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

// The check itself: it sees a dead button or action and passes fields,
// disabled controls and connected ones.
TEST(TelasBotoesMortos, ReconheceOQueNaoTemLigacao)
{
    QWidget tela;
    auto* ligado = new QPushButton(QStringLiteral("Ok"), &tela);
    ligado->setObjectName(QStringLiteral("BtOk"));
    QObject::connect(ligado, &QPushButton::clicked, &tela, [] {});
    (new QPushButton(QStringLiteral("Morto"), &tela))->setObjectName(QStringLiteral("BtMorto"));
    auto* desabilitado = new QPushButton(QStringLiteral("Desabilitado"), &tela);
    desabilitado->setEnabled(false);
    new QCheckBox(QStringLiteral("Campo"), &tela);
    auto* acao = new QAction(QStringLiteral("Acao"), &tela);
    acao->setObjectName(QStringLiteral("AcMorta"));
    auto* acaoLigada = new QAction(QStringLiteral("Ligada"), &tela);
    QObject::connect(acaoLigada, &QAction::triggered, &tela, [] {});
    EXPECT_EQ(BotoesMortos(&tela), (QStringList{QStringLiteral("BtMorto \"Morto\""), QStringLiteral("AcMorta \"Acao\"")}));
}
