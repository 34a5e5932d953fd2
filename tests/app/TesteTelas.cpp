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
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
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

// Screens still taller or wider than 1366x768 at their smallest (their
// bodies are yet to be laid out to fit or put in a scroll area); each one
// mended leaves this list.
const QSet<QString> kAindaNaoCabem = {
};

// The station's usual screen, and what a window's frame (title bar and
// borders, as an MDI child or a dialog) adds to its contents.
constexpr QSize kTelaEstacao(1366, 768);
constexpr QSize kMoldura(16, 40);

bool DentroDeRolagem(const QWidget* w, const QWidget* tela)
{
    for (const QWidget* p = w->parentWidget(); p && p != tela; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p))
            return true;
    return false;
}

// Why a screen is not usable at 1366x768: the smallest it can be with its
// frame does not fit, or, at the largest size that fits, a visible button
// lies outside it (cut off, unreachable). Empty when it fits.
QString NaoCabe(QWidget* tela)
{
    if (QLayout* l = tela->layout())
        l->activate();
    QSize minimo = tela->minimumSize();
    if (QLayout* l = tela->layout())
        minimo = minimo.expandedTo(l->totalMinimumSize());
    else
        minimo = minimo.expandedTo(tela->size()); // placed by hand: its own size
    const QSize comMoldura = minimo + kMoldura;
    if (comMoldura.width() > kTelaEstacao.width() || comMoldura.height() > kTelaEstacao.height())
        return QStringLiteral("precisa de %1x%2").arg(comMoldura.width()).arg(comMoldura.height());
    tela->resize((kTelaEstacao - kMoldura).boundedTo(tela->maximumSize()).expandedTo(minimo));
    if (QLayout* l = tela->layout())
        l->activate();
    QStringList fora;
    for (QPushButton* b : tela->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(tela) || DentroDeRolagem(b, tela))
            continue;
        const QRect r(b->mapTo(tela, QPoint(0, 0)), b->size());
        if (!tela->rect().contains(r))
            fora << b->objectName();
    }
    return fora.isEmpty() ? QString() : QStringLiteral("botões fora da janela: ") + fora.join(QStringLiteral(", "));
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
    QStringList falhas, grandes;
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
        // Usable on the station's 1366x768 screen.
        if (tela) {
            const QString tamanho = NaoCabe(tela);
            if (!tamanho.isEmpty() && !kAindaNaoCabem.contains(nome))
                grandes << nome + QStringLiteral(": ") + tamanho;
            else if (tamanho.isEmpty() && kAindaNaoCabem.contains(nome))
                grandes << nome + QStringLiteral(": já cabe, tire-a da lista kAindaNaoCabem");
        }
        if (tela) {
            tela->close();
            delete tela.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(grandes.isEmpty()) << "Não cabem em 1366x768:\n" << grandes.join(QLatin1Char('\n')).toStdString();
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

// The fit check itself: a screen wider than the station's screen fails, the
// same body in a scroll area with its buttons below fits.
TEST(TelasTamanho, ReconheceOQueNaoCabe)
{
    QWidget larga;
    auto* l = new QVBoxLayout(&larga);
    auto* corpo = new QWidget;
    corpo->setMinimumSize(1400, 900);
    l->addWidget(corpo);
    EXPECT_TRUE(NaoCabe(&larga).startsWith(QStringLiteral("precisa de 1")));

    QWidget rolada;
    auto* lr = new QVBoxLayout(&rolada);
    auto* area = new QScrollArea;
    auto* corpo2 = new QWidget;
    corpo2->setMinimumSize(1400, 900);
    area->setWidget(corpo2);
    lr->addWidget(area, 1);
    auto* ok = new QPushButton(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("BtOk"));
    lr->addWidget(ok);
    rolada.show();
    EXPECT_EQ(NaoCabe(&rolada), QString());

    // Placed by hand past the window's edge: cut off.
    QWidget manual;
    manual.resize(600, 400);
    auto* fora = new QPushButton(QStringLiteral("Sair"), &manual);
    fora->setObjectName(QStringLiteral("BtSair"));
    fora->setGeometry(1500, 10, 80, 25);
    manual.show();
    EXPECT_EQ(NaoCabe(&manual), QStringLiteral("botões fora da janela: BtSair"));
}
