#include "core/ui/AvisoTextoCortado.h"

#include "core/ui/Componentes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>

namespace {

QString g_ultimoAviso;

// Edits without a length of their own (Qt's default) or with a mask (which
// sets its own) are left alone, and so are numeric edits.
bool TemLimite(const QLineEdit* edit)
{
    return edit && edit->maxLength() < 32767 && edit->inputMask().isEmpty() && !edit->isReadOnly()
           && !qobject_cast<const TEditNumerico*>(edit);
}

void Avisa(QLineEdit* edit, qsizetype colado)
{
    g_ultimoAviso = colado > 0 ? QStringLiteral("Texto cortado: este campo aceita no máximo %1 caracteres; o texto "
                                                "colado tinha %2.")
                                     .arg(edit->maxLength())
                                     .arg(colado)
                               : QStringLiteral("Texto cortado: este campo aceita no máximo %1 caracteres.")
                                     .arg(edit->maxLength());
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), g_ultimoAviso, edit);
}

class TFiltroTextoCortado : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(alvo);
        if (!TemLimite(edit))
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // What the edit keeps of its text once the key replaces the selection.
        const qsizetype fica = edit->text().size() - edit->selectedText().size();
        qsizetype chega = 0;
        bool colado = false;
        if (tecla == QKeySequence::Paste) {
            if (const QClipboard* area = QGuiApplication::clipboard())
                chega = area->text().size();
            colado = true;
        } else if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()
                   && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            chega = tecla->text().size();
        }
        if (chega > 0 && fica + chega > edit->maxLength())
            Avisa(edit, colado ? chega : 0);
        return false;
    }
};

} // namespace

void InstalaAvisoTextoCortado()
{
    static QPointer<QObject> filtro;
    if (filtro || !QCoreApplication::instance())
        return;
    filtro = new TFiltroTextoCortado(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}

QString FUltimoAvisoTextoCortado()
{
    return g_ultimoAviso;
}
