/*
 * Widgets for editing HTML as plain text. A toolbar wraps the editor's selection in tags. An
 * inline frame pairs that toolbar with an editor and a Visualizar button. A dialog adds a live
 * preview above its own toolbar and editor. The frame's button passes its text to EditaHTML, which
 * opens the dialog maximized and, on Ok, gives back the edited text for the frame to store. The
 * dialog writes the text to a temporary file, created in its constructor and removed in its
 * destructor, and points a QTextBrowser at it. The first edit starts a 500 ms single-shot timer
 * and later edits do not restart it, so the preview refreshes at most about twice a second.
 */
#include "registers/products/ecommerce/EdicaoHtml.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "registers/products/ecommerce/TextoHtml.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TFrameInsercaoCodigoHTML::TFrameInsercaoCodigoHTML(QWidget* pai) : QWidget(pai)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lambda captures layout by reference, so it is only valid inside this constructor.
    auto botao = [&](const QString& texto, const QString& dica, const char* nome, auto acao) {
        auto* b = new QToolButton(this);
        b->setText(texto);
        b->setToolTip(dica);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoRaise(true);
        layout->addWidget(b);
        connect(b, &QToolButton::clicked, this, acao);
    };
    botao(QStringLiteral("N"), QStringLiteral("Negrito"), "btNegrito", [this] { Tag("b"); });
    botao(QStringLiteral("I"), QStringLiteral("Itálico"), "btItalico", [this] { Tag("i"); });
    botao(QStringLiteral("S"), QStringLiteral("Sublinhado"), "btSublinhado", [this] { Tag("u"); });
    botao(QStringLiteral("Cor"), QStringLiteral("Cor da Fonte"), "btCor", [this] { Cor(); });
    botao(QStringLiteral("P"), QStringLiteral("Parágrafo"), "btParagrafo", [this] { Tag("p"); });
    botao(QStringLiteral("Img"), QStringLiteral("Imagem"), "btImagem", [this] {
        Url(QStringLiteral("Imagem"), QStringLiteral("Informe a URL da imagem."), QStringLiteral("<img src=\"%1\">"));
    });
    botao(QStringLiteral("Link"), QStringLiteral("Link"), "btLink", [this] {
        Url(QStringLiteral("Link"), QStringLiteral("Informe a URL do link."), QStringLiteral("<a href=\"%1\">"));
    });
    layout->addStretch();
}

void TFrameInsercaoCodigoHTML::SetEnabled(bool ligado)
{
    setEnabled(ligado);
}

void TFrameInsercaoCodigoHTML::Envolve(const QString& antes, const QString& depois)
{
    // Until DefineMemo is called there is no editor, and every button click does nothing.
    if (!m_memo)
        return;
    QTextCursor c = m_memo->textCursor();
    // insertText replaces the selection: with "abc" selected, Tag("b") gives "<b>abc</b>". With
    // nothing selected, an empty pair "<b></b>" is inserted at the cursor.
    c.insertText(antes + c.selectedText() + depois);
    m_memo->setTextCursor(c);
}

void TFrameInsercaoCodigoHTML::Tag(const char* tag)
{
    const QString t = QString::fromLatin1(tag);
    Envolve(QLatin1Char('<') + t + QLatin1Char('>'), QStringLiteral("</") + t + QLatin1Char('>'));
}

void TFrameInsercaoCodigoHTML::Cor()
{
    QString cor = EscolheCor(QStringLiteral("Cor da Fonte"));
    // An empty colour leaves the text unchanged.
    if (cor.isEmpty())
        return;
    // Any '#' is stripped and the value upper-cased before one '#' is added back, so "#ff8800"
    // becomes <span style="color: #FF8800">.
    cor.remove(QLatin1Char('#'));
    Envolve(QStringLiteral("<span style=\"color: #%1\">").arg(cor.toUpper()), QStringLiteral("</span>"));
}

void TFrameInsercaoCodigoHTML::Url(const QString& titulo, const QString& pergunta, const QString& formato)
{
    QString url = QStringLiteral("http://");
    PerguntaValor(titulo, pergunta, url);
    // The closing tag is chosen by the format's prefix: "<img" gives "</img>", anything else gives
    // "</a>".
    const QString fim = formato.startsWith(QLatin1String("<img")) ? QStringLiteral("</img>") : QStringLiteral("</a>");
    Envolve(formato.arg(url), fim);
}

TFrameEdicaoHtml::TFrameEdicaoHtml(QWidget* pai) : QWidget(pai)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    m_barra = new TFrameInsercaoCodigoHTML(this);
    m_visualizar = new QToolButton(this);
    m_visualizar->setObjectName(QStringLiteral("btVisualizar"));
    m_visualizar->setText(QStringLiteral("Visualizar"));
    m_visualizar->setToolTip(QStringLiteral("Visualizar"));
    m_visualizar->setAutoRaise(true);
    topo->addWidget(m_barra, 1);
    topo->addWidget(m_visualizar);
    layout->addLayout(topo);
    m_meHTML = new QPlainTextEdit(this);
    m_meHTML->setObjectName(QStringLiteral("meHTML"));
    layout->addWidget(m_meHTML);
    // This links the toolbar to this frame's editor; without it the toolbar buttons have no
    // effect.
    m_barra->DefineMemo(m_meHTML);
    connect(m_visualizar, &QToolButton::clicked, this, [this] {
        QString texto = LeHTML();
        // The frame's text is replaced only when the dialog ends with Ok; Titulo becomes the
        // dialog's window title.
        if (TFPopupEdicaoHTML::EditaHTML(Titulo, texto))
            DefineHTML(texto);
    });
}

QString TFrameEdicaoHtml::LeHTML() const { return m_meHTML->toPlainText(); }

void TFrameEdicaoHtml::DefineHTML(const QString& texto) { m_meHTML->setPlainText(texto); }

void TFrameEdicaoHtml::SetEnabled(bool ligado)
{
    setEnabled(ligado);
    // Disabling also hides the toolbar and the Visualizar button, not just greys them out.
    m_barra->setVisible(ligado);
    m_visualizar->setVisible(ligado);
}

TFPopupEdicaoHTML::TFPopupEdicaoHTML(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPopupEdicaoHTML"));
    setSizeGripEnabled(true);
    // The path is kept for the dialog's whole life: each Atualiza rewrites this file and the
    // destructor removes it.
    m_arquivo = FCriaHtmlTemporario();
    auto* layout = new QVBoxLayout(this);
    auto* divisor = new QSplitter(Qt::Vertical, this);
    m_wbbPreview = new QTextBrowser(divisor);
    m_wbbPreview->setObjectName(QStringLiteral("wbbPreview"));
    auto* painel = new QWidget(divisor);
    auto* lp = new QVBoxLayout(painel);
    auto* barra = new TFrameInsercaoCodigoHTML(painel);
    m_meHTML = new QPlainTextEdit(painel);
    m_meHTML->setObjectName(QStringLiteral("meHTML"));
    lp->addWidget(barra);
    lp->addWidget(m_meHTML);
    barra->DefineMemo(m_meHTML);
    layout->addWidget(divisor, 1);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    auto* cancelar = new QPushButton(QStringLiteral("Ca&ncelar"), this);
    cancelar->setObjectName(QStringLiteral("btCancelar"));
    for (QPushButton* b : {ok, cancelar})
        b->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    m_tmrAtualiza = new QTimer(this);
    m_tmrAtualiza->setSingleShot(true);
    m_tmrAtualiza->setInterval(500);
    connect(m_tmrAtualiza, &QTimer::timeout, this, &TFPopupEdicaoHTML::Atualiza);
    connect(m_meHTML, &QPlainTextEdit::textChanged, this, [this] {
        // The timer is started only when idle, so typing does not keep postponing the preview.
        if (!m_tmrAtualiza->isActive())
            m_tmrAtualiza->start();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    m_meHTML->setFocus();
}

TFPopupEdicaoHTML::~TFPopupEdicaoHTML()
{
    QFile::remove(m_arquivo);
}

void TFPopupEdicaoHTML::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    Atualiza();
}

void TFPopupEdicaoHTML::Atualiza()
{
    // Stopping the timer drops a pending timeout that would redo the refresh just being done, for
    // example when showEvent calls this.
    m_tmrAtualiza->stop();
    // m_linhas holds whatever FGravaHtmlTemporario returns for the text written.
    m_linhas = FGravaHtmlTemporario(m_arquivo, m_meHTML->toPlainText());
    m_wbbPreview->clear();
    // Resetting to an empty URL before setting the same file path again, then reloading, makes the
    // browser reread the rewritten file instead of keeping its earlier content.
    m_wbbPreview->setSource(QUrl());
    m_wbbPreview->setSource(QUrl::fromLocalFile(m_arquivo));
    m_wbbPreview->reload();
    ++m_atualizacoes;
}

bool TFPopupEdicaoHTML::EditaHTML(const QString& titulo, QString& texto)
{
    auto* popup = new TFPopupEdicaoHTML;
    popup->setWindowTitle(titulo);
    popup->m_meHTML->setPlainText(texto);
    // setPlainText above fires textChanged and starts the timer; stopping it avoids a second
    // refresh, since showEvent already refreshes once the dialog is shown.
    popup->m_tmrAtualiza->stop();
    popup->setWindowState(Qt::WindowMaximized);
    const bool ok = popup->ExecutaModal() == QDialog::Accepted;
    if (ok)
        texto = popup->m_meHTML->toPlainText();
    // Deleting the dialog here runs the destructor, which removes the temporary file.
    delete popup;
    return ok;
}
