/*
 * Helpers shared by screens: deciding whether a form holds any typed data, and then closing it or
 * clearing it; moving focus back to the previous field; copying a list's chosen value into an
 * edit; and one text dialog kept in FDlgMemo that shows a text read-only or edits it within line
 * and column limits. Controls whose "tag" property is -1, and the line edit inside a combo box,
 * are left out of both the data check and the clearing. The dialog is made on first use and made
 * again whenever the QPointer finds it gone.
 */
#include "core/ui/Dialogos.h"

#include "core/Mensagens.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TFDlgMemo> FDlgMemo;

// A masked edit is never textually empty, because its mask characters show. So it counts as empty
// when its display or trimmed text matches a throwaway edit given the same mask and no text.
static bool Vazio(QLineEdit* e)
{
    if (e->inputMask().isEmpty())
        return e->text().isEmpty();
    // Compare with the mask left empty.
    QLineEdit limpo;
    limpo.setInputMask(e->inputMask());
    return e->displayText() == limpo.displayText() || e->text().trimmed() == limpo.text().trimmed();
}

void PFechaOuLimpaForm(QWidget* form, bool usaTratador, const std::function<void()>& tratador)
{
    // While a visible progress bar has advanced past its minimum, the form is neither closed nor
    // cleared.
    for (QProgressBar* p : form->findChildren<QProgressBar*>())
        if (p->isVisible() && p->value() > p->minimum())
            return;
    bool temDados = false;
    // The scan stops at the first control found holding data. A combo counts as holding data when
    // it shows text or when its popup is open.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->property("tag").toInt() == -1)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            temDados = !Vazio(e);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            temDados = !c->currentText().isEmpty() || (c->view() && c->view()->isVisible());
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < t->rowCount() && !temDados; ++r)
                for (int k = 0; k < t->columnCount() && !temDados; ++k)
                    temDados = t->item(r, k) && !t->item(r, k)->text().isEmpty();
        } else if (w->property("listaAberta").toBool()) {
            temDados = true;
        }
        if (temDados)
            break;
    }
    // With nothing typed the form closes. Otherwise the screen's own handler runs when asked for
    // and given, and only without one are the fields cleared here.
    if (!temDados) {
        form->close();
        return;
    }
    if (usaTratador && tratador) {
        tratador();
        return;
    }
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (e->property("tag").toInt() != -1 && !qobject_cast<QComboBox*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : form->findChildren<QComboBox*>())
        if (c->property("tag").toInt() != -1)
            c->setCurrentIndex(c->isEditable() ? -1 : 0);
    for (QTableWidget* t : form->findChildren<QTableWidget*>())
        if (t->property("tag").toInt() != -1)
            t->clearContents();
}

int FTeclaAcimaCampoAnterior(QWidget* form, int tecla)
{
    QWidget* foco = form->focusWidget();
    // With a list open or focus on an item view, the key is answered unchanged so that it keeps
    // its usual meaning there.
    if (FListaAberta(form) || qobject_cast<QAbstractItemView*>(foco))
        return tecla;
    if (foco && form->isAncestorOf(foco)) {
        QWidget* anterior = foco->previousInFocusChain();
        // The walk skips disabled, hidden, non-Tab and out-of-form widgets. It stops if the chain
        // comes back round to the focused widget.
        while (anterior && anterior != foco
               && (!anterior->isEnabled() || !anterior->isVisible() || !(anterior->focusPolicy() & Qt::TabFocus)
                   || !form->isAncestorOf(anterior)))
            anterior = anterior->previousInFocusChain();
        if (anterior)
            anterior->setFocus(Qt::BacktabFocusReason);
    }
    // Once focus has been handled here, Tecla::Limpar is answered in place of the key.
    return Tecla::Limpar;
}

void PPreencheCampoVariant(QWidget* form, QComboBox* lista)
{
    const QVariant valor = lista->currentData();
    // A null or invalid item value leaves the target edit untouched, as does a "campoDestino"
    // naming no edit on the form.
    if (valor.isNull() || !valor.isValid())
        return;
    const QString destino = lista->property("campoDestino").toString();
    if (auto* e = form->findChild<QLineEdit*>(destino))
        e->setText(valor.toString());
}

TFDlgMemo::TFDlgMemo(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FDlgMemo"));
    auto* l = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    l->addWidget(m_memo, 1);
    auto* baixo = new QHBoxLayout;
    m_linhas = new QLabel(this);
    m_linhas->setObjectName(QStringLiteral("LbLinhas"));
    baixo->addWidget(m_linhas);
    baixo->addStretch(1);
    auto* btOk = new QPushButton(QStringLiteral("&Ok"), this);
    btOk->setObjectName(QStringLiteral("BtOk"));
    m_btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_btCancelar->setObjectName(QStringLiteral("BtCancelar"));
    baixo->addWidget(btOk);
    baixo->addWidget(m_btCancelar);
    l->addLayout(baixo);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The count is set after Limita, so it shows the lines left after any cut.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        Limita();
        m_linhas->setText(QString::number(m_memo->blockCount()) + QStringLiteral(" Linha(s)"));
    });
}

void TFDlgMemo::Limita()
{
    // A limit of zero or below means no limit on that side.
    if (m_maxLinhas <= 0 && m_maxColunas <= 0)
        return;
    QStringList linhas = m_memo->toPlainText().split(QLatin1Char('\n'));
    bool mudou = false;
    if (m_maxLinhas > 0 && linhas.size() > m_maxLinhas) {
        linhas = linhas.mid(0, m_maxLinhas);
        mudou = true;
    }
    if (m_maxColunas > 0)
        for (QString& s : linhas)
            if (s.size() > m_maxColunas) {
                s.truncate(m_maxColunas);
                mudou = true;
            }
    if (mudou) {
        // Blocking signals keeps the rewritten text from raising textChanged and running Limita
        // again.
        const QSignalBlocker b(m_memo);
        m_memo->setPlainText(linhas.join(QLatin1Char('\n')));
        m_memo->moveCursor(QTextCursor::End);
    }
}

void TFDlgMemo::PMostraTexto(const QString& titulo, const QString& texto)
{
    if (!FDlgMemo)
        FDlgMemo = new TFDlgMemo;
    TFDlgMemo* d = FDlgMemo;
    d->setWindowTitle(titulo);
    d->m_memo->setReadOnly(true);
    d->m_memo->setPlainText(texto);
    // The cancel button is hidden so that Ok is the only way out of a text that is only shown.
    d->m_btCancelar->hide();
    ExecutaDialogo(d);
}

bool TFDlgMemo::FEditaTexto(const QString& titulo, QString& texto, int maxLinhas, int maxColunas)
{
    if (!FDlgMemo)
        FDlgMemo = new TFDlgMemo;
    TFDlgMemo* d = FDlgMemo;
    d->setWindowTitle(titulo);
    d->m_maxLinhas = maxLinhas;
    d->m_maxColunas = maxColunas;
    d->m_memo->setPlainText(texto);
    QPointer<TFDlgMemo> vivo(d);
    QString editado;
    // The text is read when the dialog is accepted. Rejected, the call answers false and `texto`
    // keeps its old value.
    connect(d, &QDialog::accepted, d, [&editado, d] { editado = d->m_memo->toPlainText(); });
    if (ExecutaDialogo(d) != QDialog::Accepted)
        return false;
    texto = editado;
    return true;
}
