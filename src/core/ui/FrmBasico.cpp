#include "core/ui/FrmBasico.h"

#include "core/LoginContext.h"
#include "core/db/AtribuiConexao.h"
#include "core/db/Conexao.h"
#include "core/Mensagens.h"
#include "core/ui/AbreLista.h"
#include "core/ui/AvisoTextoCortado.h"
#include "core/ui/CursorMascara.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {
QPointer<TSQLConnection> g_conexaoPrincipal;
QPointer<QMdiArea> g_areaMdi;
int g_alturaBarra = 0;
int g_alturaPanel1 = 0;
}

// True when the widget lies in a window of its own between it and the form
// (a dialog the form opened over itself), not in the form itself. A popup
// (a drop-down's list) belongs to its control and so to the form.
static bool FEmOutraJanela(const QWidget* w, const QWidget* form)
{
    for (; w && w != form; w = w->parentWidget())
        if (w->isWindow() && w->windowType() != Qt::Popup)
            return true;
    return false;
}

int FCodigoTecla(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return Tecla::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Tecla::Enter;
    case Qt::Key_Escape: return Tecla::Escape;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return Tecla::Acima;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return Tecla::Abaixo;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Clear: return Tecla::Limpar;
    default: return 0;
    }
}

static bool ComboAberto(const QWidget* w)
{
    auto* c = qobject_cast<const QComboBox*>(w);
    return c && c->view() && c->view()->isVisible();
}

bool FControleTrataSetas(const QWidget* c)
{
    if (!c)
        return false;
    if (qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QTextEdit*>(c)
        || qobject_cast<const QPlainTextEdit*>(c))
        return true;
    if (ComboAberto(c))
        return true;
    // The viewport of a grid or memo, or a list of our own shared widgets.
    for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p)
            || qobject_cast<const QPlainTextEdit*>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return c->property("listaAberta").toBool();
}

bool FListaAberta(const QWidget* form)
{
    if (!form)
        return false;
    for (const QComboBox* c : form->findChildren<QComboBox*>())
        if (ComboAberto(c))
            return true;
    for (const QWidget* w : form->findChildren<QWidget*>())
        if (w->property("listaAberta").toBool())
            return true;
    return false;
}

namespace {
// The code a list marked by MarcaAbreListaComEnter belongs to.
class TCodigoDaLista : public QObject
{
public:
    TCodigoDaLista(QComboBox* lista, QLineEdit* codigo) : QObject(lista), codigo(codigo)
    {
        setObjectName(QStringLiteral("CodigoDaLista"));
    }
    QPointer<QLineEdit> codigo;
};
} // namespace

void MarcaAbreListaComEnter(QComboBox* lista, QLineEdit* codigo)
{
    delete lista->findChild<QObject*>(QStringLiteral("CodigoDaLista"), Qt::FindDirectChildrenOnly);
    new TCodigoDaLista(lista, codigo);
}

bool FAbreListaMarcadaComEnter(QObject* controle)
{
    auto* lista = qobject_cast<QComboBox*>(controle);
    if (!lista)
        return false;
    auto* marca = static_cast<TCodigoDaLista*>(
        lista->findChild<QObject*>(QStringLiteral("CodigoDaLista"), Qt::FindDirectChildrenOnly));
    if (!marca || !marca->codigo)
        return false;
    const QString texto = marca->codigo->text();
    const bool vazio = std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    // A blank entry on top of the list (none chosen) is passed over.
    int primeira = 0;
    while (primeira < lista->count() && lista->itemText(primeira).trimmed().isEmpty())
        ++primeira;
    return FAbreListaComEnter(lista, vazio, primeira);
}

void MostraPaginaDoControle(QWidget* controle)
{
    QList<QPair<QStackedWidget*, QWidget*>> paginas;
    for (QWidget* w = controle; w && !w->isWindow(); w = w->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()))
            paginas.prepend({pilha, w});
    for (const auto& [pilha, pagina] : std::as_const(paginas)) {
        // A tab page through its tab widget, so that the tab bar follows.
        if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()); abas && abas->indexOf(pagina) >= 0)
            abas->setCurrentWidget(pagina);
        else
            pilha->setCurrentWidget(pagina);
    }
}

TFrmBasico::TFrmBasico(QWidget* pai) : QDialog(pai)
{
    setAttribute(Qt::WA_DeleteOnClose);
    InstalaCursorMascara();
    InstalaAvisoTextoCortado();
}

void TFrmBasico::DefineConexaoPrincipal(TSQLConnection* conexao) { g_conexaoPrincipal = conexao; }

TSQLConnection* TFrmBasico::ConexaoPrincipal()
{
    if (g_conexaoPrincipal)
        return g_conexaoPrincipal;
    return dynamic_cast<TSQLConnection*>(FLocalizaConexao(QStringLiteral("ZeZidivud")));
}

void TFrmBasico::AtribuiConexao()
{
    m_conexaoAtribuida = true;
    if (TSQLConnection* c = ConexaoPrincipal())
        AtribuiConexaoDbx(this, c);
}

int TFrmBasico::ExecutaModal()
{
    return ExecutaDialogo(this);
}

void TFrmBasico::InstalaFiltro(QWidget* w)
{
    w->removeEventFilter(this);
    w->installEventFilter(this);
}

void TFrmBasico::showEvent(QShowEvent* evento)
{
    if (!m_conexaoAtribuida)
        AtribuiConexao();
    for (QWidget* w : findChildren<QWidget*>())
        InstalaFiltro(w);
    QDialog::showEvent(evento);
    // A form that opens with nothing focused would leave Escape and the
    // function keys to its frame, where nothing hears them: its first
    // control takes the focus (a form that chose one keeps it).
    if (!focusWidget())
        FocaPrimeiroControle();
}

void TFrmBasico::FocaPrimeiroControle()
{
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()
            && !FEmOutraJanela(w, this)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void TFrmBasico::childEvent(QChildEvent* evento)
{
    if (evento->added() && evento->child()->isWidgetType())
        InstalaFiltro(static_cast<QWidget*>(evento->child()));
    QDialog::childEvent(evento);
}

bool TFrmBasico::eventFilter(QObject* objeto, QEvent* evento)
{
    // A dialog this form opens over itself (a child window) handles its own
    // keys: Escape there closes that dialog, never the form under it, which
    // would free the dialog while it is still running.
    if ((evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)
        && FEmOutraJanela(qobject_cast<QWidget*>(objeto), this))
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        UltimaTecla = FCodigoTecla(k->key());
        m_controleTecla = qobject_cast<QWidget*>(objeto);
        // Escape typed in a dropped-down list (a window of its own) belongs to
        // the list, also when the list has already closed itself on it: while
        // the key is handled the list counts as open. Enter there still
        // chooses and moves on, as in a list closed by a click.
        QPointer<QWidget> naLista;
        if (k->key() == Qt::Key_Escape && m_controleTecla && m_controleTecla->window() != this
            && m_controleTecla->window()->windowType() == Qt::Popup) {
            naLista = m_controleTecla;
            naLista->setProperty("listaAberta", true);
        }
        // Enter on a closed list marked with its code, while the code is
        // blank, drops it down before the screen's own handling.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && FAbreListaMarcadaComEnter(objeto)) {
            m_controleTecla = nullptr;
            return true;
        }
        const bool usada = TrataTecla(k);
        if (naLista)
            naLista->setProperty("listaAberta", QVariant());
        m_controleTecla = nullptr;
        if (usada)
            return true;
    } else if (evento->type() == QEvent::KeyRelease) {
        UltimaTecla = 0;
    } else if (evento->type() == QEvent::ChildAdded) {
        auto* c = static_cast<QChildEvent*>(evento);
        if (c->child()->isWidgetType())
            InstalaFiltro(static_cast<QWidget*>(c->child()));
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmBasico::keyPressEvent(QKeyEvent* evento)
{
    // Keys that reach the form itself (no child has the focus).
    UltimaTecla = FCodigoTecla(evento->key());
    if (TrataTecla(evento))
        return;
    // With a list open Escape belongs to the list, never to the dialog.
    if (evento->key() == Qt::Key_Escape && FListaAberta(this)) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TFrmBasico::TeclaFuncao(int) { return false; }

QWidget* TFrmBasico::ControleDaTecla() const
{
    if (m_controleTecla)
        return m_controleTecla;
    return focusWidget();
}

bool TFrmBasico::TrataTecla(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return TeclaFuncao(k - Qt::Key_F1 + 1);
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (FControleTrataSetas(foco) || qobject_cast<QAbstractButton*>(foco))
            return false;
        if (foco && foco != focusWidget())
            foco->setFocus();
        focusNextChild();
        return true;
    }
    if (k == Qt::Key_Up) {
        if (FControleTrataSetas(foco) || FListaAberta(this))
            return false;
        UltimaTecla = Tecla::Limpar;
        if (foco && foco != focusWidget())
            foco->setFocus();
        focusPreviousChild();
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (FListaAberta(this))
            return false;
        close();
        return true;
    }
    return false;
}

QPoint FPosicaoFilha(const QSize& janela, const QSize& areaCliente, const QSize& barra, int alturaPanel1)
{
    // The free working area is the client area less the tool bar and Panel1.
    const int livreAltura = areaCliente.height() - barra.height() - alturaPanel1;
    const int x = (areaCliente.width() - janela.width()) / 2;
    const int y = (livreAltura - janela.height()) / 2;
    return QPoint(qMax(0, x), qMax(0, y));
}

TFrmChildBasico::TFrmChildBasico(QWidget* pai) : TFrmBasico(pai) {}

void TFrmChildBasico::DefineAreaPrincipal(QMdiArea* area, int alturaBarra, int alturaPanel1)
{
    g_areaMdi = area;
    g_alturaBarra = alturaBarra;
    g_alturaPanel1 = alturaPanel1;
}

QMdiSubWindow* TFrmChildBasico::MostraFilho()
{
    if (!g_areaMdi) {
        show();
        return nullptr;
    }
    if (!m_janela) {
        m_janela = g_areaMdi->addSubWindow(this);
        m_janela->setAttribute(Qt::WA_DeleteOnClose);
        connect(this, &QObject::destroyed, m_janela, [j = m_janela]() { if (j) j->close(); });
    }
    // The MDI area already lies below the tool bar and above Panel1.
    const QSize area = g_areaMdi->viewport()->size();
    m_janela->resize(m_janela->sizeHint().expandedTo(size()));
    m_janela->move(FPosicaoFilha(m_janela->size(), area + QSize(0, g_alturaBarra + g_alturaPanel1),
                                 QSize(area.width(), g_alturaBarra), g_alturaPanel1));
    m_janela->show();
    return m_janela;
}
