#pragma once

#include <QScrollArea>

// The body of a screen too large for the station's screen (1366x768): it
// keeps the size it asks for while that fits the screen and scrolls beyond
// it, so that the buttons below or beside it stay in view. A body hidden or
// shown by its screen hides or shows the area with it.
class TAreaRolagem : public QScrollArea
{
    Q_OBJECT
public:
    explicit TAreaRolagem(QWidget* corpo, QWidget* pai = nullptr);

    // The largest the area asks to be (the screen's working area less the
    // main window's bars and the window's frame and buttons).
    static QSize TamanhoMaximo();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// Moves every item of the window's top layout but the last `fixos` (the
// button rows) into a scroll area that takes their place.
TAreaRolagem* FPoeCorpoEmRolagem(QWidget* janela, int fixos = 1);
