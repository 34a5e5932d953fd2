/*
 * Shows a combo box's rows in a separate frameless tool-tip window just under the combo, so the
 * keyboard stays in the combo, and watches the combo's own popup to see how it was closed.
 * TListaSuspensa is a child of the combo's window. Da finds it again by its object name and by the
 * combo it serves, so each combo reuses one list. The list shares the combo's model, follows
 * currentIndexChanged, and closes through an event filter on the combo. TVigiaListaPropria, owned
 * by the combo, filters the popup view and its window, and runs aoFechar only after the choice has
 * been applied.
 */
#include "core/ui/ListaSuspensa.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QFrame>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const char* const kNome = "ListaSuspensa";

class TListaSuspensa : public QFrame
{
public:
    explicit TListaSuspensa(QComboBox* caixa)
        // Filha da janela da caixa (FListaAberta a encontra), mas janela à
        // parte que nunca é ativada nem recebe o foco.
        : QFrame(caixa->window(), Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          m_caixa(caixa)
    {
        setObjectName(QString::fromLatin1(kNome));
        setProperty("caixa", caixa->objectName());
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::Box);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(1, 1, 1, 1);
        m_vista = new QListView(this);
        m_vista->setObjectName(QStringLiteral("vista"));
        m_vista->setFocusPolicy(Qt::NoFocus);
        m_vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The view uses the combo's own model and column, so rows added to the combo appear
        // without reloading the list.
        m_vista->setModel(caixa->model());
        m_vista->setModelColumn(caixa->modelColumn());
        l->addWidget(m_vista);
        // Arrow keys in the combo change its index; this keeps the highlighted row in step with
        // it.
        QObject::connect(caixa, &QComboBox::currentIndexChanged, this, [this](int i) { Marca(i); });
        QObject::connect(m_vista, &QListView::clicked, this, [this](const QModelIndex& i) {
            if (!m_caixa)
                return;
            m_caixa->setCurrentIndex(i.row());
            // activated is emitted as for a user choice in the native popup, before the list
            // closes and aoEscolher runs.
            emit m_caixa->activated(i.row());
            Fecha();
            if (m_aoEscolher)
                m_aoEscolher();
        });
        // The list filters the combo's events, so it closes when the combo loses focus, hides or
        // changes its enabled state.
        caixa->installEventFilter(this);
    }

    void Abre(std::function<void()> aoEscolher)
    {
        m_aoEscolher = std::move(aoEscolher);
        // The number of rows shown is the count clamped to 1..maxVisibleItems: 25 items with
        // maxVisibleItems 10 give 10, and an empty combo still gives 1.
        const int linhas = qBound(1, m_caixa->count(), m_caixa->maxVisibleItems());
        // With no row to measure, the combo's own height is used as the row height.
        const int altura = m_vista->sizeHintForRow(0) > 0 ? m_vista->sizeHintForRow(0) : m_caixa->height();
        // The list is at least as wide as the combo, or as the widest text plus 24; 10 rows of 18
        // px make it 186 px tall.
        resize(qMax(m_caixa->width(), m_vista->sizeHintForColumn(0) + 24), altura * linhas + 6);
        // The list is a separate window, so its position is global: the combo's bottom-left
        // corner.
        move(m_caixa->mapToGlobal(QPoint(0, m_caixa->height())));
        Marca(m_caixa->currentIndex());
        // The property is set before show, so FListaAberta sees an open list at once.
        setProperty("listaAberta", true);
        show();
    }

    void Fecha()
    {
        setProperty("listaAberta", false);
        hide();
    }

    // Both conditions are needed: a list hidden by the system without Fecha still counts as
    // closed.
    bool Aberta() const { return isVisible() && property("listaAberta").toBool(); }

    // Only direct children of the combo's window that carry the list's name are searched, matched
    // by combo; finding none yields null, and the caller then makes a list.
    static TListaSuspensa* Da(const QComboBox* caixa)
    {
        if (!caixa || !caixa->window())
            return nullptr;
        for (auto* l : caixa->window()->findChildren<TListaSuspensa*>(QString::fromLatin1(kNome),
                                                                       Qt::FindDirectChildrenOnly))
            if (l->m_caixa == caixa)
                return l;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_caixa && (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide ||
                             e->type() == QEvent::EnabledChange))
            Fecha();
        return QFrame::eventFilter(o, e);
    }

private:
    void Marca(int i)
    {
        // A negative index (no current row) clears the highlight instead.
        if (i >= 0)
            m_vista->setCurrentIndex(m_vista->model()->index(i, m_caixa->modelColumn()));
        else
            m_vista->clearSelection();
    }

    // This pointer becomes null if the combo is destroyed first, which the click handler checks.
    QPointer<QComboBox> m_caixa;
    QListView* m_vista;
    std::function<void()> m_aoEscolher;
};

// Vigia a lista própria da caixa: as teclas nela e o seu fechamento.
class TVigiaListaPropria : public QObject
{
public:
    // The watcher is parented to the combo, so it is destroyed with it. Each call of
    // AoFecharListaPropria adds another watcher and another aoFechar.
    TVigiaListaPropria(QComboBox* caixa, std::function<void()> aoFechar)
        : QObject(caixa), m_caixa(caixa), m_aoFechar(std::move(aoFechar))
    {
        // A lista e a janela que a contém são criadas aqui, se ainda não existem.
        m_vista = caixa->view();
        m_janela = m_vista->window();
        m_vista->installEventFilter(this);
        // When the view sits in a separate popup window, that window is filtered too: keys reach
        // the view, while Show and Hide reach the window.
        if (m_janela != m_vista)
            m_janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // O Enter na lista já a fecha no aviso de atalho, antes da tecla.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)
            m_tecla = static_cast<QKeyEvent*>(e)->key();
        else if (o == m_janela && e->type() == QEvent::Show)
            m_tecla = 0;
        else if (o == m_janela && e->type() == QEvent::Hide) {
            // Closing with Return, Enter or Escape leaves the flow to those keys; a click or a
            // loss of focus goes on to aoFechar.
            const bool teclado = m_tecla == Qt::Key_Return || m_tecla == Qt::Key_Enter || m_tecla == Qt::Key_Escape;
            m_tecla = 0;
            // A escolha da linha vem depois do fechamento: segue só depois dela.
            if (!teclado)
                QTimer::singleShot(0, this, [this] {
                    // The callback is skipped if the combo was destroyed or lost focus in the
                    // meantime.
                    if (m_caixa && m_caixa->hasFocus() && m_aoFechar)
                        m_aoFechar();
                });
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QComboBox> m_caixa;
    std::function<void()> m_aoFechar;
    QPointer<QWidget> m_vista, m_janela;
    int m_tecla = 0;
};

} // namespace

void AoFecharListaPropria(QComboBox* caixa, std::function<void()> aoFechar)
{
    if (caixa)
        new TVigiaListaPropria(caixa, std::move(aoFechar));
}

void AbreListaSuspensa(QComboBox* caixa, std::function<void()> aoEscolher)
{
    // Nothing happens for a null, disabled or hidden combo.
    if (!caixa || !caixa->isEnabled() || !caixa->isVisible())
        return;
    // An existing list is reused; Abre replaces its aoEscolher.
    TListaSuspensa* l = TListaSuspensa::Da(caixa);
    if (!l)
        l = new TListaSuspensa(caixa);
    l->Abre(std::move(aoEscolher));
}

void FechaListaSuspensa(QComboBox* caixa)
{
    // There is nothing to close when the combo has no list yet.
    if (TListaSuspensa* l = TListaSuspensa::Da(caixa))
        l->Fecha();
}

bool ListaSuspensaAberta(const QComboBox* caixa)
{
    const TListaSuspensa* l = TListaSuspensa::Da(caixa);
    return l && l->Aberta();
}
