/*
 * Makes the register's named controls: upper-casing edits, code/description pairs and side
 * buttons.
 */
#include "registers/customers/LinhasDeclaradas.h"

#include <QKeyEvent>

namespace linhascli {

void TEditMaiusculo::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // A lowercase key is resent as a copy whose text is upper-cased; key code, modifiers and
    // repeat are kept.
    if (!t.isEmpty() && t.at(0).isLower()) {
        QKeyEvent maiusculo(e->type(), e->key(), e->modifiers(), t.toUpper(), e->isAutoRepeat(), e->count());
        QLineEdit::keyPressEvent(&maiusculo);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

QLineEdit* Edit(QWidget* pai, const char* nome, int tamanho, bool maiusculas)
{
    // maiusculas picks the upper-casing subclass.
    QLineEdit* e = maiusculas ? new TEditMaiusculo(pai) : new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // Zero or below keeps QLineEdit's default length.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

TCodigoDescricao* Par(QWidget* pai, const char* codigo, const char* lista, int tamanho)
{
    auto* p = new TCodigoDescricao(pai);
    // The pair widget is named Par plus the code's name, as in ParCidade.
    p->setObjectName(QStringLiteral("Par") + QString::fromLatin1(codigo));
    p->Codigo()->setObjectName(QString::fromLatin1(codigo));
    p->Codigo()->setMaxLength(tamanho);
    p->Lista()->setObjectName(QString::fromLatin1(lista));
    // The list is chosen with the mouse; Enter goes from code to code.
    p->Lista()->setFocusPolicy(Qt::ClickFocus);
    return p;
}

QToolButton* Botao(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    // The caption is always three dots; the tip carries the meaning.
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace linhascli
