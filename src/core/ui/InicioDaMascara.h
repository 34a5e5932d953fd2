#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QObject>

// Typing in an empty masked edit starts at its first position, wherever the
// cursor was left when the edit was cleared.
class TInicioDaMascara : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress)
            if (auto* e = qobject_cast<QLineEdit*>(objeto)) {
                bool vazio = true;
                for (const QChar c : e->text())
                    vazio = vazio && !c.isDigit();
                if (vazio && !e->hasSelectedText())
                    e->setCursorPosition(0);
            }
        return false;
    }
};
