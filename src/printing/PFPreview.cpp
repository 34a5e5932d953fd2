/*
 * A modal dialog that previews a text report from its spool. It shows the report either as plain
 * text or, in "Windows" mode, as pages drawn by TRPFQReport into a QPrintPreviewWidget.
 * Registering at static initialisation makes it the preview for every report. Entrega and
 * Recarrega copy the report's settings, size the window and run it modally. With Recarrega,
 * showEvent disables the actions and a 1 ms timer runs the loader once the dialog is up; the
 * loader reports through MostraCarregando and ends with Conclui. Zoom and font changes are written
 * back to the owning TPrintFast, and on close they are stored in the database.
 */
#include "printing/PFPreview.h"
#include "printing/GravaConfigImp.h"

#include "core/db/Transacao.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QScreen>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QIcon>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// ---------------------------------------------------------------------------
// Preview form

namespace {

// A small icon with a short text drawn on it, for the buttons the style has
// no picture for ("1:1").
QIcon IconeTexto(const QString& texto)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(60, 60, 60), 1.5));
    pintor.setBrush(QColor(250, 250, 250));
    pintor.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
    QFont f = pintor.font();
    // Labels of three or more characters, as with all three used here, get 9 px so they fit; one
    // or two characters get 12 px.
    f.setPixelSize(texto.size() > 2 ? 9 : 12);
    f.setBold(true);
    pintor.setFont(f);
    pintor.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, texto);
    return QIcon(p);
}

// A printer drawn in a few strokes (the style has none).
QIcon IconeImpressora()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(50, 50, 50), 1.2));
    pintor.setBrush(Qt::white);
    pintor.drawRect(QRectF(6.5, 2.5, 11, 8));   // paper going in
    pintor.setBrush(QColor(150, 150, 150));
    pintor.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2); // body
    pintor.setBrush(Qt::white);
    pintor.drawRect(QRectF(6.5, 14.5, 11, 7));  // paper coming out
    return QIcon(p);
}

// The theme's icon when the desktop has one, else the fallback.
QIcon Icone(const char* tema, const QIcon& reserva)
{
    const QIcon i = QIcon::fromTheme(QString::fromLatin1(tema));
    return i.isNull() ? reserva : i;
}

// A button of the preview's bar: its name, hint, text, the theme's picture
// with the one drawn when the desktop has none (no theme: no picture) and
// what its click runs (none: the screen connects it).
struct TBotaoPreview {
    const char* nome;
    const char* dica;
    const char* texto;
    const char* tema;
    // The style is passed in so a fallback can use the style's standard icons.
    QIcon (*reserva)(QStyle*);
    void (TPFPreview::*clique)() = nullptr;
};

// Used only by the blank entry; because that entry has no theme, MontaTela never calls it.
QIcon IconePadrao(QStyle*) { return QIcon(); }

// MontaTela takes these buttons by position 0 to 5, so changing the order changes which member
// each button is stored in.
const TBotaoPreview kBotoesPreview[] = {
    {"BtSair", "Sair do Preview de Impressão", "Sair", "application-exit",
     [](QStyle* e) { return e->standardIcon(QStyle::SP_DialogCloseButton); }, &TPFPreview::Sair},
    {"BtImprime", "Imprime Relatório", "Imprimir", "document-print", [](QStyle*) { return IconeImpressora(); },
     &TPFPreview::ImprimeRelatorio},
    {"BtSelecionaImpressora", "Selecionar Impressora", "Impressora", "printer",
     [](QStyle* e) { return e->standardIcon(QStyle::SP_FileDialogListView); }, &TPFPreview::SelecionaImpressora},
    {"BtSemAcao", "", "", nullptr, IconePadrao},
    {"BtSalva", "Salvar em Arquivo TXT", "Salvar", "document-save",
     [](QStyle* e) { return e->standardIcon(QStyle::SP_DialogSaveButton); }, &TPFPreview::SalvaComo},
    {"BtLocaliza", "", "Localizar", "edit-find",
     [](QStyle* e) { return e->standardIcon(QStyle::SP_FileDialogContentsView); }, &TPFPreview::LocalizaProximo},
};

// The pages and the zoom of the Windows view.
const TBotaoPreview kBotoesPaginasPreview[] = {
    {"BtPrimeira", "Vai para a primeira página", "", "go-first",
     [](QStyle* e) { return e->standardIcon(QStyle::SP_MediaSkipBackward); }},
    {"BtAnterior", "Vai para a página anterior", "", "go-previous",
     [](QStyle* e) { return e->standardIcon(QStyle::SP_ArrowLeft); }},
    {"BtProxima", "Vai para a próxima página", "", "go-next",
     [](QStyle* e) { return e->standardIcon(QStyle::SP_ArrowRight); }},
    {"BtUltima", "Vai para a última página", "", "go-last",
     [](QStyle* e) { return e->standardIcon(QStyle::SP_MediaSkipForward); }},
    {"BtTamanhoNatural", "Tamanho natural", "", "zoom-original",
     [](QStyle*) { return IconeTexto(QStringLiteral("1:1")); }},
    {"BtPaginaCompleta", "Página completa", "", "zoom-fit-best",
     [](QStyle*) { return IconeTexto(QStringLiteral("[ ]")); }},
    {"BtLargura", "Ajustar à largura da página", "", "zoom-fit-width",
     [](QStyle*) { return IconeTexto(QStringLiteral("<->")); }},
};

} // namespace

// The dialog has no parent; m_dono is the report being previewed and may be null.
TPFPreview::TPFPreview(TPrintFast* dono) : QDialog(nullptr), m_dono(dono)
{
    setObjectName(QStringLiteral("PFPreview"));
    setWindowTitle(QStringLiteral("Visualização de Impressão"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // A separate printer of the dialog's own sends the text to the port when printing from text
    // mode.
    m_impressora = new TPrintFast(this);
    m_impressora->PageHeader = false;
    m_impressora->PrinterName = TPrinterName::pfEpson9pinos;
    m_impressora->QtLines = 60;
    m_impressora->PDefineArquivo(QString());
    m_relatorio = std::make_unique<TRPFQReport>();
    m_timer = new QTimer(this);
    // The handler stops the timer, so the loader runs only once, right after the dialog is shown.
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        // AoTemporizador is empty outside Recarrega, which clears it once the dialog returns.
        if (AoTemporizador)
            AoTemporizador();
    });
    MontaTela();
}

namespace {
// The page the first four page buttons go to (first, previous, next,
// last); -1 where the previous or the next is past an end.
int FPaginaPreview(int botao, int atual, int total)
{
    // With atual 1 and total 5, button 1 gives -1 (no page before), button 2 gives 2, and button 3
    // gives 5.
    switch (botao) {
    case 0: return 1;
    case 1: return atual > 1 ? atual - 1 : -1;
    case 2: return atual < total ? atual + 1 : -1;
    default: return total;
    }
}

// The lines of a selection of the text, each cut at 160 characters.
QStringList FLinhasSelecionadas(QString selecionado)
{
    // QTextCursor::selectedText separates paragraphs with U+2029, so that character is turned into
    // '\n' before splitting.
    selecionado.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QStringList linhas = selecionado.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        l = l.left(160);
    return linhas;
}
} // namespace

TPFPreview::~TPFPreview() = default;

void TPFPreview::MontaTela()
{
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar"));
    QList<QToolButton*> botoes;
    for (const TBotaoPreview& b : kBotoesPreview) {
        auto* bt = new QToolButton(barra);
        bt->setObjectName(QLatin1String(b.nome));
        bt->setToolTip(QString::fromUtf8(b.dica));
        bt->setText(QString::fromUtf8(b.texto));
        // Pictures on the buttons; the text stays beside them, the hints as they are.
        if (b.tema) {
            bt->setIcon(Icone(b.tema, b.reserva(style())));
            bt->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        barra->addWidget(bt);
        if (b.clique)
            connect(bt, &QToolButton::clicked, this, b.clique);
        botoes << bt;
    }
    // These positions must match the order of kBotoesPreview.
    m_btSair = botoes.at(0);
    m_btImprime = botoes.at(1);
    m_btSeleciona = botoes.at(2);
    m_btSemAcao = botoes.at(3);
    m_btSalva = botoes.at(4);
    m_btLocaliza = botoes.at(5);
    m_ckWindows = new QCheckBox(QStringLiteral("Im&prime para Windows"), barra);
    m_ckWindows->setObjectName(QStringLiteral("CkWindows"));
    barra->addWidget(m_ckWindows);

    m_painelWindows = new QWidget(barra);
    m_painelWindows->setObjectName(QStringLiteral("PnWindows"));
    auto* lw = new QHBoxLayout(m_painelWindows);
    lw->setContentsMargins(0, 0, 0, 0);
    QList<QToolButton*> paginas;
    for (const TBotaoPreview& b : kBotoesPaginasPreview) {
        auto* bt = new QToolButton(m_painelWindows);
        bt->setObjectName(QLatin1String(b.nome));
        bt->setToolTip(QString::fromUtf8(b.dica));
        bt->setIcon(Icone(b.tema, b.reserva(style())));
        lw->addWidget(bt);
        paginas << bt;
    }
    QToolButton *btNatural = paginas.at(4), *btCompleta = paginas.at(5), *btLargura = paginas.at(6);
    lw->addWidget(new QLabel(QStringLiteral("Zoom"), m_painelWindows));
    m_zoom = new QSpinBox(m_painelWindows);
    m_zoom->setObjectName(QStringLiteral("EdZoom"));
    // A zoom of 0 means "fit to width" in DefineModoWindows.
    m_zoom->setRange(0, 800);
    m_zoom->setSuffix(QStringLiteral("%"));
    lw->addWidget(m_zoom);
    lw->addWidget(new QLabel(QStringLiteral("Fonte"), m_painelWindows));
    m_fonte = new QSpinBox(m_painelWindows);
    m_fonte->setObjectName(QStringLiteral("EdFonte"));
    // A font size of 0 is ignored by DefineFonte.
    m_fonte->setRange(0, 20);
    lw->addWidget(m_fonte);
    m_indicador = new QLabel(m_painelWindows);
    m_indicador->setObjectName(QStringLiteral("LbPagina"));
    lw->addWidget(m_indicador);
    barra->addWidget(m_painelWindows);
    m_painelWindows->hide();
    layout->addWidget(barra);

    m_texto = new QPlainTextEdit(this);
    m_texto->setObjectName(QStringLiteral("MemoTexto"));
    m_texto->setReadOnly(true);
    m_texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    m_texto->setFont(f);
    layout->addWidget(m_texto, 1);
    // This hidden editor is used only to test whether the selection holds anything besides blanks.
    m_selecao = new QPlainTextEdit(this);
    m_selecao->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_selecao->hide();

    // ImpressoraQt creates the printer on first use, so the preview and printing share one
    // QPrinter.
    m_area = new QPrintPreviewWidget(&ImpressoraQt(), this);
    m_area->setObjectName(QStringLiteral("AreaPreview"));
    m_area->hide();
    layout->addWidget(m_area, 1);
    // The report may pick its own font size while drawing. The font box is updated with signals
    // blocked, otherwise DefineFonte would call updatePreview and request another paint.
    connect(m_area, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        m_relatorio->Imprime(*p);
        m_fonte->blockSignals(true);
        m_fonte->setValue(m_relatorio->TamanhoFonte);
        m_fonte->blockSignals(false);
    });
    connect(m_area, &QPrintPreviewWidget::previewChanged, this, [this] { AtualizaIndicador(); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LbStatus"));
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("PbCarregando"));
    layout->addWidget(m_status);
    layout->addWidget(m_progresso);
    m_status->hide();
    m_progresso->hide();

    connect(m_ckWindows, &QCheckBox::toggled, this, [this](bool v) { DefineModoWindows(v); });
    // The first four move through the pages.
    for (int botao = 0; botao < 4; ++botao)
        connect(paginas.at(botao), &QToolButton::clicked, this, [this, botao] {
            // A result of -1 leaves the current page unchanged, and the indicator is still
            // refreshed.
            const int destino = FPaginaPreview(botao, m_area->currentPage(), m_area->pageCount());
            if (destino >= 0)
                m_area->setCurrentPage(destino);
            AtualizaIndicador();
        });
    connect(btNatural, &QToolButton::clicked, this, [this] { DefineZoom(100); });
    connect(btCompleta, &QToolButton::clicked, this, [this] {
        m_area->fitInView();
        MostraZoomDaArea();
    });
    connect(btLargura, &QToolButton::clicked, this, [this] {
        m_area->fitToWidth();
        MostraZoomDaArea();
    });
    // m_ajustandoZoom is set while the code fills the box itself, so those changes do not call
    // DefineZoom back.
    connect(m_zoom, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_ajustandoZoom)
            DefineZoom(v);
    });
    connect(m_fonte, &QSpinBox::valueChanged, this, [this](int v) { DefineFonte(v); });
}

QPrinter& TPFPreview::ImpressoraQt()
{
    // When the owner names a PDF file, printing in Windows mode writes that file instead of going
    // to a printer.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (m_dono && !m_dono->Windows.ArquivoPdf.isEmpty()) {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setOutputFileName(m_dono->Windows.ArquivoPdf);
        }
    }
    return *m_printer;
}

// ---------------------------------------------------------------------------
// The preview as the page sink of a report

void RegistraVisualizacao()
{
    // Printing through Qt gets a plain page sink; previewing gets this dialog.
    DefineFabricaImpressoraQt([](TPrintFast&) -> std::unique_ptr<TPaginasSaida> {
        return std::make_unique<TSaidaImpressoraQt>();
    });
    DefineFabricaVisualizacao([](TPrintFast& relatorio) -> std::unique_ptr<TPaginasSaida> {
        auto preview = std::make_unique<TPFPreview>(&relatorio);
        // Printing from the preview goes to the report's own port.
        preview->Impressora()->PrinterPort = relatorio.PrinterPort;
        return preview;
    });
}

namespace {
// Linked in, the preview serves every report previewed.
const bool g_registrada = (RegistraVisualizacao(), true);
} // namespace

void TPFPreview::CopiaDoRelatorio(TPrintFast& relatorio, const QString& spool)
{
    // Fills the text box from m_linhas if it is still empty, then puts the cursor at the start.
    PosicionaInicio();
    Path = spool;
    Win = relatorio.Windows.PrintForWindows;
    RowSp = relatorio.Windows.LineSpace;
    Orientation = relatorio.Windows.Orientation;
}

bool TPFPreview::Entrega(TPrintFast& relatorio, const QString& spool)
{
    CopiaDoRelatorio(relatorio, spool);
    // Only Entrega takes the page size from the report; Recarrega keeps the values already set.
    LinhasPorPagina = relatorio.QtLines;
    CaracteresPorLinha = relatorio.PageWidth;
    DefineTamanho();
    ExecutaDialogo(this);
    // Returns true in every case, once the modal dialog has ended.
    return true;
}

void TPFPreview::Recarrega(TPrintFast& relatorio, const QString& spool, const std::function<void()>& carrega)
{
    // The loader stays set, and Carregando stays true, only while the dialog runs; Conclui clears
    // Carregando earlier when loading ends.
    AoTemporizador = carrega;
    CopiaDoRelatorio(relatorio, spool);
    Carregando = true;
    DefineTamanho();
    ExecutaDialogo(this);
    Carregando = false;
    AoTemporizador = nullptr;
}

// The preview takes the size of the main window (the active window, else the
// application's main window), else the screen's free area.
void TPFPreview::DefineTamanho()
{
    QWidget* principal = QApplication::activeWindow();
    if (principal)
        principal = principal->window();
    // The dialog itself, or a hidden window, is not used as the size to copy.
    if (principal == this || (principal && !principal->isVisible()))
        principal = nullptr;
    if (!principal) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
                principal = w;
                break;
            }
    }
    QRect area;
    if (principal && principal->isVisible())
        area = principal->frameGeometry();
    else if (QScreen* tela = QGuiApplication::primaryScreen())
        area = tela->availableGeometry();
    // With no visible main window and no screen, the area stays invalid and the size is left as it
    // is.
    if (area.isValid()) {
        resize(area.size());
        move(area.topLeft());
    }
}

void TPFPreview::LimpaTexto()
{
    m_linhas.clear();
    m_texto->clear();
}

QString TPFPreview::Texto() const { return m_linhas.join(QStringLiteral("\n")); }

void TPFPreview::PosicionaInicio()
{
    // Filled only when the box is empty, so a text already shown and its scroll state are kept.
    if (m_texto->toPlainText().isEmpty() && !m_linhas.isEmpty())
        m_texto->setPlainText(Texto());
    m_texto->moveCursor(QTextCursor::Start);
}

void TPFPreview::DefineMaximo(int maximo) { m_progresso->setMaximum(maximo); }

void TPFPreview::MostraCarregando(int pagina, int maximo)
{
    m_status->setText(QString::asprintf("Carregando página %d de %d ...", pagina, maximo));
    m_progresso->setValue(pagina);
}

void TPFPreview::Conclui()
{
    // The bar is set full even if the loader reported fewer pages than the maximum.
    m_progresso->setValue(m_progresso->maximum());
    m_status->setText(QStringLiteral("Concluído !"));
    m_texto->setPlainText(Texto());
    m_texto->moveCursor(QTextCursor::Start);
    Carregando = false;
    m_status->hide();
    m_progresso->hide();
    // Re-enables the actions that showEvent disabled while loading.
    HabilitaAcoes(true);
}

// The toolbar's actions, closed while the pages load.
void TPFPreview::HabilitaAcoes(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(m_btSair), static_cast<QWidget*>(m_btImprime),
                       static_cast<QWidget*>(m_btSeleciona), static_cast<QWidget*>(m_btSalva),
                       static_cast<QWidget*>(m_btLocaliza), static_cast<QWidget*>(m_ckWindows)})
        w->setEnabled(habilita);
}

// The zoom box shows the factor the view took by itself.
void TPFPreview::MostraZoomDaArea()
{
    m_ajustandoZoom = true;
    // A view factor of 1.5, for example, shows as 150.
    m_zoom->setValue(qRound(m_area->zoomFactor() * 100));
    m_ajustandoZoom = false;
}

QString TPFPreview::TextoStatus() const { return m_status->text(); }

void TPFPreview::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Orientation is reapplied on every show, since Recarrega may have changed it.
    ImpressoraQt().setPageOrientation(Orientation == TPrintWin::Paisagem ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    m_status->clear();
    m_progresso->reset();
    m_status->hide();
    m_progresso->hide();
    if (m_texto->toPlainText().isEmpty() && !m_linhas.isEmpty()) {
        m_texto->setPlainText(Texto());
        m_texto->moveCursor(QTextCursor::Start);
    }
    // The timer starts after the actions are disabled, so the loader runs with the toolbar closed.
    if (Carregando) {
        HabilitaAcoes(false);
        m_status->show();
        m_progresso->show();
        m_timer->start();
    }
    // When the check box differs from Win, setChecked fires toggled and DefineModoWindows runs.
    // When it already matches and Win is on, the call is made directly so the pages are rebuilt.
    // When both are off, text mode stays.
    if (m_ckWindows->isChecked() != Win)
        m_ckWindows->setChecked(Win);
    else if (Win)
        DefineModoWindows(true);
}

void TPFPreview::PreparaRelatorio()
{
    // PreparaRelatorio must run before updatePreview, because paintRequested draws from
    // m_relatorio.
    m_relatorio->Paisagem = m_dono && m_dono->Paisagem;
    m_relatorio->Texto = Texto();
    m_relatorio->LinhasPorPagina = LinhasPorPagina;
    m_relatorio->CaracteresPorLinha = CaracteresPorLinha;
    m_relatorio->TamanhoFonte = m_dono ? m_dono->TamFonteWin : 0;
    m_relatorio->PreparaImpressora(ImpressoraQt());
}

void TPFPreview::DefineModoWindows(bool ligado)
{
    m_texto->setVisible(!ligado);
    m_area->setVisible(ligado);
    m_painelWindows->setVisible(ligado);
    m_btSalva->setVisible(!ligado);
    m_btLocaliza->setVisible(!ligado);
    m_btSemAcao->setVisible(!ligado);
    // Signals are blocked so toggled does not call this method again.
    if (m_ckWindows->isChecked() != ligado) {
        m_ckWindows->blockSignals(true);
        m_ckWindows->setChecked(ligado);
        m_ckWindows->blockSignals(false);
    }
    if (!ligado)
        return;
    m_indicador->setText(QStringLiteral("Aguarde..."));
    PreparaRelatorio();
    m_ajustandoZoom = true;
    // An owner zoom of 0 keeps the box value, which may be 0 and then means fit to width.
    if (m_dono && m_dono->Zoom != 0)
        m_zoom->setValue(m_dono->Zoom);
    m_ajustandoZoom = false;
    m_area->updatePreview();
    // With a zoom of 0, the view fits the page width and the box shows the factor it chose.
    if (m_zoom->value() == 0) {
        m_area->fitToWidth();
        MostraZoomDaArea();
    } else {
        m_area->setZoomFactor(m_zoom->value() / 100.0);
    }
    m_fonte->blockSignals(true);
    m_fonte->setValue(m_relatorio->TamanhoFonte);
    m_fonte->blockSignals(false);
    AtualizaIndicador();
}

bool TPFPreview::ModoWindows() const { return m_ckWindows->isChecked(); }

void TPFPreview::AtualizaIndicador()
{
    // The indicator updates only while the page view is shown, or the check box is on.
    if (m_area && (m_area->isVisible() || m_ckWindows->isChecked()))
        m_indicador->setText(QStringLiteral("%1/%2").arg(m_area->currentPage()).arg(m_area->pageCount()));
}

QString TPFPreview::IndicadorPagina() const { return m_indicador->text(); }

void TPFPreview::DefineZoom(int zoom)
{
    m_ajustandoZoom = true;
    m_zoom->setValue(zoom);
    m_ajustandoZoom = false;
    // A zoom of 0 is only stored, leaving the view's factor unchanged; 150, for example, sets a
    // factor of 1.5.
    if (zoom > 0)
        m_area->setZoomFactor(zoom / 100.0);
    if (m_dono)
        m_dono->Zoom = zoom;
}

void TPFPreview::DefineFonte(int tamanho)
{
    // Zero, negative and unchanged sizes return early, which skips needless repaints.
    if (tamanho <= 0 || tamanho == m_relatorio->TamanhoFonte)
        return;
    m_relatorio->TamanhoFonte = tamanho;
    if (m_dono)
        m_dono->TamFonteWin = tamanho;
    m_area->updatePreview();
}

int TPFPreview::ZoomAtual() const { return m_zoom->value(); }
int TPFPreview::FonteAtual() const { return m_relatorio->TamanhoFonte; }

void TPFPreview::Sair()
{
    close();
}

void TPFPreview::ImprimeRelatorio()
{
    // Windows mode prints the whole report through the Qt printer and ignores any text selection.
    if (ModoWindows()) {
        m_relatorio->Imprime(ImpressoraQt());
        return;
    }
    // The selection, at most 160 characters per line of the report.
    const QStringList linhas = FLinhasSelecionadas(m_texto->textCursor().selectedText());
    m_selecao->setPlainText(linhas.join(QLatin1Char('\n')));
    // The question is asked only when the selection holds more than blanks.
    if (!m_selecao->toPlainText().trimmed().isEmpty() &&
        MsgPergunta(QStringLiteral("Imprimir apenas o Texto Selecionado ?"), QStringLiteral("Question"))) {
        if (m_impressora->PIniciaRelatorio()) {
            for (int i = 0; i < linhas.size(); ++i)
                m_impressora->PImprimeColuna(QString(), linhas[i], 0, i < linhas.size() - 1);
            m_impressora->PFinalizaRelatorio();
        }
    } else {
        // Read before our own printer starts: its spool may take the same name.
        QFile spool(Path);
        // If the spool cannot be opened, nothing is printed.
        if (spool.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = spool.readAll();
            spool.close();
            if (m_impressora->PIniciaRelatorio()) {
                // The spool already holds converted text and the page-end
                // codes: it goes to the port as it is.
                m_impressora->PEnviaCodigo(QString::fromLatin1(bytes));
                m_impressora->PFinalizaRelatorio();
            }
        }
    }
    m_selecao->clear();
}

void TPFPreview::SalvaComo()
{
    const QString nome = EscolheArquivoSalvar(QStringLiteral("Salvar em Arquivo TXT"),
                                              QCoreApplication::applicationDirPath(), QStringLiteral("*.txt"));
    if (!nome.isEmpty())
        SalvaArquivo(nome);
}

void TPFPreview::LocalizaProximo()
{
    QString texto = m_textoProcurado;
    // A cancel or an empty entry keeps the previous search text.
    if (!PerguntaValor(QStringLiteral("Localizar"), QStringLiteral("Localizar:"), texto) || texto.isEmpty())
        return;
    m_textoProcurado = texto;
    Localiza(texto);
}

void TPFPreview::SelecionaImpressora()
{
    QPrintDialog dialogo(&ImpressoraQt(), this);
    ExecutaDialogo(&dialogo);
}

void TPFPreview::SalvaArquivo(const QString& nomeArquivo)
{
    QFile f(nomeArquivo);
    // toLatin1 writes '?' for characters outside Latin-1. A file that cannot be opened is skipped
    // without a message.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(m_texto->toPlainText().toLatin1());
}

bool TPFPreview::Localiza(const QString& texto)
{
    const QString todo = m_texto->toPlainText();
    QTextCursor c = m_texto->textCursor();
    // The search starts after the current selection, so repeated searches move forward; it does
    // not wrap to the start.
    const int inicio = c.hasSelection() ? c.selectionEnd() : 0;
    const int pos = todo.indexOf(texto, inicio, Qt::CaseInsensitive);
    if (pos < 0) {
        MsgInformacao(QStringLiteral("Texto não encontrado!"));
        return false;
    }
    c.setPosition(pos);
    c.setPosition(pos + int(texto.size()), QTextCursor::KeepAnchor);
    m_texto->setTextCursor(c);
    m_texto->ensureCursorVisible();
    m_texto->setFocus();
    return true;
}

void TPFPreview::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_btSair->click();
        return;
    }
    // Only a plain P switches the mode; P with a modifier goes to the dialog.
    if (e->key() == Qt::Key_P && e->modifiers() == Qt::NoModifier) {
        m_ckWindows->toggle();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TPFPreview::SalvaConfiguracao()
{
    // Needs m_dono; closeEvent calls this only when m_dono is set.
    m_dono->TamFonteWin = m_relatorio->TamanhoFonte;
    m_dono->Zoom = m_zoom->value();
    TConexao* banco = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // Without that connection the values are kept only in the owner, for this run.
    if (!banco)
        return;
    const QString erro = FGravaFonteZoomRelatorio(banco, m_dono->ChaveSistema, m_dono->ChaveOpcaoMenu,
                                                  m_dono->ChaveConfigLocal, m_dono->TamFonteWin, m_dono->Zoom);
    if (!erro.isEmpty())
        MsgAviso(QStringLiteral("Ocorreu um erro ao tentar salvar as configurações de impressão:\r") + erro);
}

void TPFPreview::closeEvent(QCloseEvent* e)
{
    // Closing is refused while the pages load, so the loader is never cut off.
    if (Carregando) {
        MsgInformacao(QStringLiteral("Aguarde, carregando relatório..."));
        e->ignore();
        return;
    }
    if (m_dono && ModoWindows() && !m_dono->ChaveOpcaoMenu.isEmpty())
        SalvaConfiguracao();
    QDialog::closeEvent(e);
    // done ends the modal run that Entrega or Recarrega started.
    done(QDialog::Accepted);
}
