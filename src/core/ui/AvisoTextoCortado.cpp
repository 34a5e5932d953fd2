#include "core/ui/AvisoTextoCortado.h"

#include "core/ui/Componentes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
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

// Typed or pasted text goes into the edit without control characters (NUL,
// ESC, BEL, CR, LF...: they would be stored as they are and garble listings,
// files and printers); a multi-line edit keeps its line breaks and tabs.
// True when something was dropped.
bool FRetiraControles(QString& texto, bool multilinha)
{
    const qsizetype antes = texto.size();
    texto.removeIf([multilinha](QChar c) {
        return c.category() == QChar::Other_Control
               && !(multilinha && (c == QLatin1Char('\n') || c == QLatin1Char('\t')));
    });
    return texto.size() != antes;
}

void AvisaControles(QWidget* edit)
{
    g_ultimoAviso = QStringLiteral("Caracteres de controle retirados do texto: este campo não os aceita.");
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), g_ultimoAviso, edit);
}

// Puts a text without its control characters in an editable text field, as
// a paste or an input method would have; false when the text had none (or
// the target takes no text).
bool InsereSemControles(QObject* alvo, const QString& texto)
{
    QString limpo = texto;
    if (auto* linha = qobject_cast<QLineEdit*>(alvo); linha && !linha->isReadOnly()) {
        if (!FRetiraControles(limpo, false))
            return false;
        linha->insert(limpo);
        AvisaControles(linha);
        return true;
    }
    if (auto* plano = qobject_cast<QPlainTextEdit*>(alvo); plano && !plano->isReadOnly()) {
        if (!FRetiraControles(limpo, true))
            return false;
        plano->insertPlainText(limpo);
        AvisaControles(plano);
        return true;
    }
    if (auto* rico = qobject_cast<QTextEdit*>(alvo); rico && !rico->isReadOnly()) {
        if (!FRetiraControles(limpo, true))
            return false;
        rico->insertPlainText(limpo);
        AvisaControles(rico);
        return true;
    }
    return false;
}

class TFiltroTextoCortado : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::InputMethod) {
            // An input method (or a reader that types through one) commits
            // its text at once.
            auto* metodo = static_cast<QInputMethodEvent*>(evento);
            if (metodo->preeditString().isEmpty() && metodo->replacementLength() == 0
                && InsereSemControles(alvo, metodo->commitString()))
                return true;
            return false;
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla == QKeySequence::Paste) {
            const QClipboard* area = QGuiApplication::clipboard();
            const QString colado = area ? area->text() : QString();
            auto* linha = qobject_cast<QLineEdit*>(alvo);
            QString limpo = colado;
            FRetiraControles(limpo, false);
            const qsizetype chega = limpo.size();
            const qsizetype fica = linha ? linha->text().size() - linha->selectedText().size() : 0;
            const bool inserido = InsereSemControles(alvo, colado);
            // A cut says so last: what the field lost matters most.
            if (TemLimite(linha) && chega > 0 && fica + chega > linha->maxLength())
                Avisa(linha, chega);
            return inserido;
        }
        auto* edit = qobject_cast<QLineEdit*>(alvo);
        if (!TemLimite(edit))
            return false;
        qsizetype chega = 0;
        if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()
                   && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            chega = tecla->text().size();
        }
        // What the edit keeps of its text once the key replaces the selection.
        const qsizetype fica = edit->text().size() - edit->selectedText().size();
        if (chega > 0 && fica + chega > edit->maxLength())
            Avisa(edit, 0);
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
