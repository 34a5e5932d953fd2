#include "core/ui/CursorMascara.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Walks what a mask edit shows, position by position, telling f each shown
// character and whether the mask takes a typed character there (false for
// its literals). Stops when f answers false. Answers the mask's blank.
template <typename F>
QChar PercorreMascara(const QLineEdit* edit, F&& f)
{
    const QString mascara = edit->inputMask().section(QLatin1Char(';'), 0, 0);
    const QString brancos = edit->inputMask().section(QLatin1Char(';'), 1, 1);
    const QChar branco = brancos.isEmpty() ? QLatin1Char(' ') : brancos.at(0);
    const QString mostrado = edit->displayText();
    int posicao = 0;
    for (int i = 0; i < mascara.size() && posicao < mostrado.size(); ++i) {
        const QChar m = mascara.at(i);
        // Case and blank switches take no position.
        if (m == QLatin1Char('<') || m == QLatin1Char('>') || m == QLatin1Char('!') || m == QLatin1Char('[')
            || m == QLatin1Char(']') || m == QLatin1Char('{') || m == QLatin1Char('}'))
            continue;
        bool literal = !QStringLiteral("AaNnXx90Dd#HhBb").contains(m);
        if (m == QLatin1Char('\\')) {
            ++i;
            literal = true;
        }
        if (!f(posicao, mostrado.at(posicao), !literal, branco))
            break;
        ++posicao;
    }
    return branco;
}

} // namespace

int FPrimeiraPosicaoLivre(const QLineEdit* edit)
{
    if (!edit || edit->inputMask().isEmpty())
        return -1;
    int livre = -1;
    PercorreMascara(edit, [&livre](int posicao, QChar c, bool digitavel, QChar branco) {
        if (digitavel && c == branco) {
            livre = posicao;
            return false;
        }
        return true;
    });
    return livre;
}

QString FCaracteresDigitadosMascara(const QLineEdit* edit)
{
    if (!edit || edit->inputMask().isEmpty())
        return edit ? edit->text() : QString();
    QString digitado;
    PercorreMascara(edit, [&digitado](int, QChar c, bool digitavel, QChar branco) {
        if (digitavel && c != branco)
            digitado += c;
        return true;
    });
    return digitado;
}

namespace {

// The cursor of a mask edit goes to its first free position when it stands
// past it (or, with sempre, wherever it stands) with nothing selected.
void AjustaCursor(QLineEdit* edit, bool sempre = false)
{
    if (!edit || edit->hasSelectedText() || edit->isReadOnly())
        return;
    const int livre = FPrimeiraPosicaoLivre(edit);
    if (livre >= 0 && (edit->cursorPosition() > livre || sempre))
        edit->setCursorPosition(livre);
}

class TFiltroCursorMascara : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::MouseButtonRelease && tipo != QEvent::FocusIn && tipo != QEvent::KeyPress)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(objeto);
        if (!edit || edit->inputMask().isEmpty())
            return false;
        if (tipo == QEvent::MouseButtonRelease) {
            // The press placed the cursor where the click fell.
            AjustaCursor(edit);
        } else if (tipo == QEvent::FocusIn) {
            // A click places the cursor itself (above). Other focus: after
            // the edit's own handling of it, which puts the cursor at the
            // mask's start.
            if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason)
                return false;
            QPointer<QLineEdit> vivo(edit);
            QTimer::singleShot(0, edit, [vivo] {
                if (vivo && vivo->hasFocus())
                    AjustaCursor(vivo, true);
            });
        } else {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const QString texto = tecla->text();
            if (!texto.isEmpty() && texto.at(0).isPrint()
                && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                AjustaCursor(edit);
        }
        return false;
    }
};

} // namespace

void InstalaCursorMascara()
{
    static QPointer<QObject> filtro;
    if (filtro || !QCoreApplication::instance())
        return;
    filtro = new TFiltroCursorMascara(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}
