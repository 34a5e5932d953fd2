#pragma once

// The prescription window as the user drives it inside its modal run, for
// the tests of the window and of the screens that open it.
#include "TelaTeste.h"

#include "core/ui/Componentes.h"
#include "optics/screen/FormReceitas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The window as the user sees it inside the modal run.
struct Janela : TTelaTeste<TFormReceitas> {
    void Tecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) { QTest::keyClick(Foco(), Qt::Key(tecla), mod); }
    // Clicks into a field, types and leaves it with Enter.
    void Campo(QWidget* w, const QString& texto)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            e->setCursorPosition(0);
        }
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Picks the list entry that begins with the product code.
    void Produto(int olho, const QString& codProd)
    {
        QComboBox* c = f->Produto[olho];
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < c->count() && !c->currentText().startsWith(codProd); ++i)
            QTest::keyClick(c, Qt::Key_Down);
    }
    void Marca(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2)); }
    // The dates (around the movement date) and the doctor of a new prescription.
    void Cabecalho(const QDate& movimento = QDate(2026, 3, 10))
    {
        const auto data = [&movimento](int dias) { return movimento.addDays(dias).toString(QStringLiteral("ddMMyyyy")); };
        Campo(f->DataPrevistaEntrega, data(5));
        Campo(f->DataReceita, data(-1));
        Campo(f->DataProgLaboratorio, data(2));
        Campo(f->CodMedico, QStringLiteral("1"));
    }
    void Clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};
