#pragma once

// A register screen as the user sees it in a test: buttons and fields found
// by object name, keys sent to the control that has the focus.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <ostream>

#include "ImpressaoTeste.h"

// Clicks the tab of the page that holds the control, as the user brings a
// page of a dialog to the front before using a control on it.
inline void ClicaPaginaDoControle(QWidget* controle)
{
    for (QWidget* w = controle; w; w = w->parentWidget()) {
        auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (paginas && paginas->indexOf(w) >= 0) {
            QTabBar* barra = paginas->tabBar();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(paginas->indexOf(w)).center());
            return;
        }
    }
}

// The user moves into a list and presses Enter while its code is blank:
// empty when the list dropped down with `primeira` highlighted and nothing
// chosen, else what went otherwise. The list is closed again.
inline QString FalhaListaAbertaComEnter(QComboBox* lista, const QString& primeira)
{
    if (!lista)
        return QStringLiteral("sem a lista");
    const int escolhida = lista->currentIndex();
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    QStringList falhas;
    if (!lista->view()->isVisible())
        falhas << QStringLiteral("não abriu");
    else if (lista->view()->currentIndex().data().toString() != primeira)
        falhas << QStringLiteral("destacou \"%1\"").arg(lista->view()->currentIndex().data().toString());
    if (lista->currentIndex() != escolhida)
        falhas << QStringLiteral("escolheu \"%1\"").arg(lista->currentText());
    lista->hidePopup();
    return falhas.join(QStringLiteral(", "));
}

template <class TForm>
struct TTelaTeste {
    TForm* f = nullptr;

    QPushButton* Bt(const char* nome) const { return f->template findChild<QPushButton*>(QString::fromLatin1(nome)); }
    QLineEdit* Campo(const char* nome) const { return f->template findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    QComboBox* Lista(const char* nome) const { return f->template findChild<QComboBox*>(QString::fromLatin1(nome)); }
    QWidget* Foco() const
    {
        QWidget* w = f->focusWidget();
        return w ? w : f;
    }
    void Tecla(int tecla) { QTest::keyClick(Foco(), Qt::Key(tecla)); }
    void Enter() { Tecla(Qt::Key_Return); }
    // Types into the focused control (the user never clicks into a field).
    void Digita(const QString& texto) { QTest::keyClicks(Foco(), texto); }
    // Replaces the focused edit's text as a user selecting it and typing.
    void Substitui(const QString& texto)
    {
        if (auto* e = qobject_cast<QLineEdit*>(Foco()))
            e->selectAll();
        Digita(texto);
    }
    // Types a field and leaves it with Enter.
    void Preenche(const QString& texto)
    {
        Digita(texto);
        Enter();
    }
    // The user clicks into a field, clears it and types.
    void Preenche(const char* nome, const QString& texto)
    {
        QLineEdit* e = Campo(nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    }
    void Escolhe(const char* radio) { f->template findChild<QRadioButton*>(QString::fromLatin1(radio))->click(); }
    void Clica(const char* nome) { QTest::mouseClick(Bt(nome), Qt::LeftButton); }
    QString FocoNome() const { return f->focusWidget() ? f->focusWidget()->objectName() : QString(); }
    // The option buttons the user can press, in screen order.
    QString Habilitados() const
    {
        QStringList r;
        for (const char* n : {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtOk", "BtCancelar",
                              "BtAnterior", "BtProximo", "BtVoltar", "BtSair"})
            if (Bt(n) && Bt(n)->isEnabled() && Bt(n)->isVisible())
                r << QString::fromLatin1(n).mid(2);
        return r.join(QLatin1Char(','));
    }
};
