/*
 * Shows a hint on a status bar while a field has the focus. Liga creates a filter owned by the
 * field, so it goes when the field goes, and does nothing when the field or the bar is null.
 */
#include "core/ui/DicaCampo.h"

#include <QEvent>
#include <QStatusBar>
#include <QWidget>

TDicaCampo::TDicaCampo(QWidget* campo, QStatusBar* barra, const QString& dica, AoSair aoSair)
    : QObject(campo), m_barra(barra), m_dica(dica), m_aoSair(aoSair)
{
    campo->installEventFilter(this);
}

void TDicaCampo::Liga(QWidget* campo, QStatusBar* barra, const QString& dica, AoSair aoSair)
{
    if (campo && barra)
        new TDicaCampo(campo, barra, dica, aoSair);
}

bool TDicaCampo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (m_barra && evento->type() == QEvent::FocusIn) {
        // The bar's text is saved on each focus-in so that Restaura can give it back; on focus-out
        // the bar is touched only while it still shows this hint, and Mantem leaves it as it is.
        m_anterior = m_barra->currentMessage();
        m_barra->showMessage(m_dica);
    } else if (m_barra && evento->type() == QEvent::FocusOut && m_barra->currentMessage() == m_dica) {
        if (m_aoSair == AoSair::Restaura)
            m_barra->showMessage(m_anterior);
        else if (m_aoSair == AoSair::Limpa)
            m_barra->clearMessage();
    }
    return QObject::eventFilter(objeto, evento);
}
