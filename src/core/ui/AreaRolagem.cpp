/*
 * Wraps a screen's body in a scroll area sized to the body, up to a maximum taken from the screen;
 * FPoeCorpoEmRolagem moves a window's body into one.
 */
#include "core/ui/AreaRolagem.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>

TAreaRolagem::TAreaRolagem(QWidget* corpo, QWidget* pai) : QScrollArea(pai)
{
    setObjectName(QStringLiteral("AreaRolagem"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(corpo);
    corpo->installEventFilter(this);
}

bool TAreaRolagem::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only an explicit hide or show of the body (HideToParent, ShowToParent) is mirrored, so a
    // hidden body leaves no empty area behind.
    if (objeto == widget()) {
        if (evento->type() == QEvent::HideToParent)
            hide();
        else if (evento->type() == QEvent::ShowToParent)
            show();
    }
    return QScrollArea::eventFilter(objeto, evento);
}

QSize TAreaRolagem::TamanhoMaximo()
{
    // 1366x768 less the main window's title, menu, tool and status bars,
    // the sub-window's frame and a row of buttons.
    QSize maximo(1366 - 40, 768 - 200);
    // Example: an available 984x600 leaves 944x400, which is over 400x300 and so caps the default
    // 1326x568 to 944x400. A free area of 400x300 or less is ignored.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QSize livre = tela->availableSize() - QSize(40, 200);
        if (livre.width() > 400 && livre.height() > 300)
            maximo = maximo.boundedTo(livre);
    }
    return maximo;
}

QSize TAreaRolagem::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    QSize s = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    const QSize maximo = TamanhoMaximo();
    // A scroll bar takes its room on the other side.
    if (s.height() > maximo.height())
        s.rwidth() += verticalScrollBar()->sizeHint().width();
    if (s.width() > maximo.width())
        s.rheight() += horizontalScrollBar()->sizeHint().height();
    return s.boundedTo(maximo);
}

QSize TAreaRolagem::minimumSizeHint() const
{
    return QSize(200, 120);
}

TAreaRolagem* FPoeCorpoEmRolagem(QWidget* janela, int fixos)
{
    auto* topo = qobject_cast<QBoxLayout*>(janela ? janela->layout() : nullptr);
    if (!topo)
        return nullptr;
    auto* corpo = new QWidget;
    corpo->setObjectName(QStringLiteral("CorpoRolagem"));
    auto* lc = new QBoxLayout(topo->direction(), corpo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(topo->spacing());
    // Items are always taken from index 0, with the stretch read before takeAt. When fixos is at
    // least the count, nothing moves and the area's body is empty.
    const int mover = topo->count() - fixos;
    for (int i = 0; i < mover; ++i) {
        const int estica = topo->stretch(0);
        QLayoutItem* item = topo->takeAt(0);
        if (QWidget* w = item->widget()) {
            lc->addWidget(w, estica, item->alignment());
            delete item;
        } else if (QLayout* l = item->layout()) {
            // A layout must lose its parent before another layout can adopt it.
            l->setParent(nullptr);
            lc->addLayout(l, estica);
        } else {
            lc->addItem(item);
        }
    }
    auto* area = new TAreaRolagem(corpo, janela);
    topo->insertWidget(0, area, 1);
    return area;
}
