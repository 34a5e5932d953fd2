/*
 * Charts sales over time in two modes chosen by porFrentista: per attendant, or peak hour. The
 * Filtros tab gathers the period, interval, products and, per attendant, the checked attendants.
 * Ok validates these, reads the sales, groups them into m_faixas, fills the Resultado grid and
 * builds the chart. m_paginas and m_xs split the chart's x values into pages, and MostraPagina
 * shows a page by narrowing the horizontal axis; zoom and points-per-page changes go through it
 * too. MostraResultado switches between the filter state and the result state. NovaConsulta
 * returns to filters and empties everything; Imprime and Salva output m_faixas and the chart.
 */
#include "reports/management/station/GraficoVendas.h"
#include "reports/management/SaidasCampo.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/ui/FuncoesTextoUi.h"
#include "core/Mensagens.h"
#include "core/LoginContext.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/RelatorioPosto.h"
#include "printing/Canvas.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/LeitorGraficoVendas.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {
// The screen's buttons; the chart's page buttons with the page each one goes to.
struct TBotaoPaginaGrafico {
    // nome becomes the object name, membro is the member that receives the button, and destino,
    // when set, maps the paging state to the page to show; buttons without it are connected in the
    // constructor.
    const char* nome;
    QString texto, dica;
    QPushButton* TFGraficoVendas::*membro;
    int (*destino)(const TPaginasGrafico&) = nullptr;
};
// Order here is only creation order; where each button sits comes from the constructor's layouts.
const TBotaoPaginaGrafico kBotoesGrafico[] = {
    {"BtPrimeira", QStringLiteral("|<"), QStringLiteral("Primeira página"), &TFGraficoVendas::BtPrimeira,
     [](const TPaginasGrafico&) { return 1; }},
    {"BtAnterior", QStringLiteral("<"), QStringLiteral("Página anterior"), &TFGraficoVendas::BtAnterior,
     [](const TPaginasGrafico& p) { return p.Pagina() - 1; }},
    {"BtProxima", QStringLiteral(">"), QStringLiteral("Próxima página"), &TFGraficoVendas::BtProxima,
     [](const TPaginasGrafico& p) { return p.Pagina() + 1; }},
    {"BtUltima", QStringLiteral(">|"), QStringLiteral("Última página"), &TFGraficoVendas::BtUltima,
     [](const TPaginasGrafico& p) { return p.Paginas(); }},
    {"BtImprime", QStringLiteral("Imprimir"), QString(), &TFGraficoVendas::BtImprime},
    {"BtSalvar", QStringLiteral("Salvar"), QString(), &TFGraficoVendas::BtSalvar},
    {"BtOk", QStringLiteral("Ok"), QString(), &TFGraficoVendas::BtOk},
    {"BtNovaConsulta", QStringLiteral("Nova Consulta"), QString(), &TFGraficoVendas::BtNovaConsulta},
    {"BtSair", QStringLiteral("&Sair"), QString(), &TFGraficoVendas::BtSair},
};
} // namespace

TFGraficoVendas::TFGraficoVendas(bool porFrentista, QWidget* pai) : TFrmBasico(pai), m_porFrentista(porFrentista)
{
    // Each mode gets its own object name, which Imprime passes on when asking the destination and
    // starting the output.
    setObjectName(porFrentista ? QStringLiteral("FVendFrent") : QStringLiteral("FHorPico"));
    setWindowTitle(porFrentista ? QStringLiteral("Vendas por Frentista") : QStringLiteral("Horário de Pico"));
    auto* geral = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    geral->addWidget(Paginas);

    // Filters.
    auto* filtros = new QWidget;
    auto* g = new QGridLayout(filtros);
    DataIni = new TEditData;
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new TEditData;
    DataFim->setObjectName(QStringLiteral("DataFim"));
    // Created without a parent; adding it to the grid gives it one.
    Intervalo = TDeclaraPagina::CriaEdit(TDefCampo(QString(), QStringLiteral("Intervalo")).Mascara(QStringLiteral("99:99")),
                                         nullptr);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DataIni);
    periodo->addWidget(new QLabel(QStringLiteral("a")));
    periodo->addWidget(DataFim);
    g->addWidget(new QLabel(QStringLiteral("Período:")), 0, 0);
    g->addLayout(periodo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Intervalo:")), 1, 0);
    g->addWidget(Intervalo, 1, 1);
    // Starts with one editable row; ProdutoEnter adds a row each time the last one receives an
    // accepted code.
    GradeProdutos = TDeclaraPagina::CriaGrade(
        TDefGrade(QStringLiteral("GradeProdutos"), {QStringLiteral("Código"), QStringLiteral("Produto")})
            .Linhas(1).Editavel().EsticaUltima(),
        nullptr);
    g->addWidget(new QLabel(QStringLiteral("Produtos:")), 2, 0);
    g->addWidget(GradeProdutos, 2, 1);
    if (m_porFrentista) {
        ListaFrentistas = new QListWidget;
        ListaFrentistas->setObjectName(QStringLiteral("ListaFrentistas"));
        g->addWidget(new QLabel(QStringLiteral("Frentistas:")), 3, 0);
        g->addWidget(ListaFrentistas, 3, 1);
    }
    auto* eixoY = new QGroupBox(QStringLiteral("  Eixo Y:  "));
    auto* ly = new QVBoxLayout(eixoY);
    RbQuantidade = new QRadioButton(m_porFrentista ? QStringLiteral("Quantidade Vendida no Horário")
                                                   : QStringLiteral("Quantidade Vendida"));
    RbQuantidade->setObjectName(QStringLiteral("RbQuantidade"));
    RbVendas = new QRadioButton(m_porFrentista ? QStringLiteral("Número de  Vendas no Horário")
                                               : QStringLiteral("Número de  Vendas"));
    RbVendas->setObjectName(QStringLiteral("RbVendas"));
    RbQuantidade->setChecked(true);
    ly->addWidget(RbQuantidade);
    ly->addWidget(RbVendas);
    g->addWidget(eixoY, 4, 1);
    if (!m_porFrentista) {
        auto* eixoX = new QGroupBox(QStringLiteral("  Eixo X:  "));
        auto* lx = new QVBoxLayout(eixoX);
        RbHorario = new QRadioButton(QStringLiteral("Totalizar por Horário"));
        RbHorario->setObjectName(QStringLiteral("RbHorario"));
        RbData = new QRadioButton(QStringLiteral("Totalizar por Data"));
        RbData->setObjectName(QStringLiteral("RbData"));
        RbHorario->setChecked(true);
        lx->addWidget(RbHorario);
        lx->addWidget(RbData);
        g->addWidget(eixoX, 5, 1);
        // While results show (Ok disabled), switching between hour and date redraws from the same
        // m_faixas without a new query; the interval is editable only when totalling by hour.
        connect(RbData, &QRadioButton::toggled, this, [this](bool porData) {
            Intervalo->setEnabled(!porData);
            if (!BtOk->isEnabled())
                MontaGrafico();
        });
    }
    Paginas->addTab(filtros, QStringLiteral("&Filtros"));

    auto* visual = new QWidget;
    auto* lv = new QVBoxLayout(visual);
    Grafico = new QChartView(new QChart);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    lv->addWidget(Grafico);
    // Qt Charts draws in two dimensions: "Gráfico 3D" enables the depth and
    // the zoom, and the zoom scales the plot.
    auto* controles = new QHBoxLayout;
    Cb3D = new QCheckBox(QStringLiteral("Gráfico 3D"));
    Cb3D->setObjectName(QStringLiteral("Cb3D"));
    Ed3D = new QSpinBox;
    Ed3D->setObjectName(QStringLiteral("Ed3D"));
    Ed3D->setRange(1, 100);
    Ed3D->setValue(15);
    EdZoom = new QSpinBox;
    EdZoom->setObjectName(QStringLiteral("EdZoom"));
    EdZoom->setRange(1, 500);
    EdZoom->setValue(100);
    EdPontos = new QLineEdit;
    EdPontos->setObjectName(QStringLiteral("EdPontos"));
    EdPontos->setMaximumWidth(60);
    EdPagina = new QLineEdit;
    EdPagina->setObjectName(QStringLiteral("EdPagina"));
    EdPagina->setReadOnly(true);
    EdPagina->setMaximumWidth(40);
    for (const TBotaoPaginaGrafico& b : kBotoesGrafico) {
        // this->*b.membro yields a reference to the member itself, so the assignment fills
        // BtPrimeira and the others; this must run before the loops below that use them.
        QPushButton*& botao = this->*b.membro;
        botao = new QPushButton(b.texto);
        botao->setObjectName(QString::fromLatin1(b.nome));
        botao->setToolTip(b.dica);
        if (b.destino)
            connect(botao, &QPushButton::clicked, this, [this, &b] { MostraPagina(b.destino(m_paginas)); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Cb3D, new QLabel(QStringLiteral("3D%")), Ed3D,
                                                      new QLabel(QStringLiteral("Zoom")), EdZoom,
                                                      new QLabel(QStringLiteral("Nº Pontos")), EdPontos, BtPrimeira,
                                                      BtAnterior, EdPagina, BtProxima, BtUltima})
        controles->addWidget(w);
    controles->addStretch();
    lv->addLayout(controles);
    // Peak hour starts with depth on and attendant mode with it off; the depth and zoom boxes are
    // usable only while "Gráfico 3D" is checked.
    const bool tres = !m_porFrentista;
    Cb3D->setChecked(tres);
    Ed3D->setEnabled(tres);
    EdZoom->setEnabled(tres);
    // Default points per page are 50 per attendant and 10 for peak hour, with no x values until
    // MontaGrafico runs.
    m_paginas.Define(0, m_porFrentista ? 50 : 10);
    EdPontos->setText(QString::number(m_paginas.PontosPorPagina()));
    connect(Cb3D, &QCheckBox::toggled, this, [this](bool ligado) {
        Ed3D->setEnabled(ligado);
        EdZoom->setEnabled(ligado);
        AplicaZoom();
    });
    connect(EdZoom, &QSpinBox::valueChanged, this, [this](int) { AplicaZoom(); });
    // The pages follow the typing; leaving the field shows the value taken.
    connect(EdPontos, &QLineEdit::textEdited, this, [this] { AplicaPontos(false); });
    connect(EdPontos, &QLineEdit::editingFinished, this, [this] { AplicaPontos(true); });
    lv->addWidget(BtImprime, 0, Qt::AlignLeft);
    lv->addWidget(BtSalvar, 0, Qt::AlignLeft);
    connect(BtSalvar, &QPushButton::clicked, this, &TFGraficoVendas::Salva);
    connect(BtImprime, &QPushButton::clicked, this, &TFGraficoVendas::Imprime);
    Paginas->addTab(visual, QStringLiteral("&Visualização"));

    // Seven columns; the seventh is untitled and hidden in attendant mode.
    GradeResultado = new QTableWidget(1, 7);
    GradeResultado->setObjectName(QStringLiteral("GradeResultado"));
    GradeResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeResultado->setHorizontalHeaderLabels({m_porFrentista ? QStringLiteral("Frentista") : QStringLiteral("Código"),
                                               QStringLiteral("Produto"), QStringLiteral("Data"),
                                               QStringLiteral("Horário"), QStringLiteral("Quantidade"),
                                               QStringLiteral("Nº de Vendas"), QString()});
    if (m_porFrentista)
        GradeResultado->setColumnHidden(6, true);
    Paginas->addTab(GradeResultado, QStringLiteral("&Resultado"));

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtOk, BtNovaConsulta, BtSair})
        botoes->addWidget(b);
    geral->addLayout(botoes);
    connect(BtOk, &QPushButton::clicked, this, &TFGraficoVendas::Ok);
    connect(BtNovaConsulta, &QPushButton::clicked, this, &TFGraficoVendas::NovaConsulta);
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    // Only edits in the code column trigger the lookup; the description column is written by
    // ProdutoEnter itself.
    connect(GradeProdutos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0)
            ProdutoEnter(item->row());
    });
    setAttribute(Qt::WA_DeleteOnClose);
    // Attendants are loaded once here; NovaConsulta only unchecks them.
    CarregaFrentistas();
}

QChart* TFGraficoVendas::Chart() const { return Grafico->chart(); }

void TFGraficoVendas::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // m_mostrado limits the reset to the first show; later shows keep the current query or result.
    if (!m_mostrado) {
        m_mostrado = true;
        NovaConsulta();
    }
}

void TFGraficoVendas::CarregaFrentistas()
{
    if (!ListaFrentistas)
        return;
    for (const QString& frentista : FLeFrentistasGrafico()) {
        auto* item = new QListWidgetItem(frentista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        ListaFrentistas->addItem(item);
    }
}

// The filters open and the result hidden, or the other way round.
void TFGraficoVendas::MostraResultado(bool mostra)
{
    // ListaFrentistas is null in peak-hour mode, hence the check; the hour/date radios are not in
    // this list and stay usable over a result.
    for (QWidget* w : std::initializer_list<QWidget*>{GradeProdutos, DataIni, DataFim, Intervalo, RbQuantidade,
                                                      RbVendas, ListaFrentistas})
        if (w)
            w->setEnabled(!mostra);
    // Tabs 1 and 2 are Visualização and Resultado; with the filters shown only Filtros remains.
    Paginas->setTabVisible(1, mostra);
    Paginas->setTabVisible(2, mostra);
    Paginas->setCurrentIndex(mostra ? 1 : 0);
    BtOk->setEnabled(!mostra);
    BtNovaConsulta->setEnabled(mostra);
}

void TFGraficoVendas::NovaConsulta()
{
    MostraResultado(false);
    if (ListaFrentistas)
        for (int i = 0; i < ListaFrentistas->count(); ++i)
            ListaFrentistas->item(i)->setCheckState(Qt::Unchecked);
    if (RbHorario) {
        RbHorario->setEnabled(true);
        RbData->setEnabled(true);
        // The interval stays disabled when date totalling is still checked from the previous
        // query.
        Intervalo->setEnabled(!RbData->isChecked());
    }
    Intervalo->setText(QStringLiteral("00:30"));
    DataIni->clear();
    DataFim->clear();
    {
        // Signals are blocked so clearing the product grid does not call ProdutoEnter through
        // itemChanged.
        const QSignalBlocker b(GradeProdutos);
        GradeProdutos->clearContents();
        GradeProdutos->setRowCount(1);
    }
    GradeResultado->clearContents();
    GradeResultado->setRowCount(1);
    // With m_faixas empty, Imprime does nothing until the next Ok.
    m_faixas.clear();
    Chart()->removeAllSeries();
    Intervalo->setFocus();
}

bool TFGraficoVendas::IntervaloExit2()
{
    // In date mode the interval is not used, so whatever it holds is accepted.
    if (!Intervalo->isEnabled())
        return true;
    const QString t = Intervalo->text();
    if (QString(t).remove(QLatin1Char(':')).trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O intervalo não pode ficar em branco!"));
        Intervalo->setText(IntervaloPadrao());
        Intervalo->setFocus();
        return false;
    }
    // e.g. "00:30" passes, while "25:00" or "00:75" is refused and selected for retyping.
    const QTime h = QTime::fromString(t.trimmed(), QStringLiteral("hh:mm"));
    if (!h.isValid()) {
        MsgAviso(QStringLiteral("Intervalo iválido!"));
        Intervalo->selectAll();
        Intervalo->setFocus();
        return false;
    }
    Intervalo->setText(h.toString(QStringLiteral("hh:mm")));
    return true;
}

bool TFGraficoVendas::DataIniExit2()
{
    if (DataIni->Vazia()) {
        // A blank start is filled with 01/01/1950 and accepted; DataFimExit2 fills a blank end
        // with 31/12/2999, so an empty period always reaches the query as two dates.
        DataIni->setText(QStringLiteral("01/01/1950"));
        return true;
    }
    return ValidaDataMask(DataIni, QStringLiteral("Data inicial "));
}

bool TFGraficoVendas::DataFimExit2()
{
    if (DataFim->Vazia()) {
        DataFim->setText(QStringLiteral("31/12/2999"));
        return true;
    }
    if (!ValidaDataMask(DataFim, QStringLiteral("Data final ")))
        return false;
    // Usually the start is already filled, because Ok runs DataIniExit2 first; on Enter in the end
    // field alone, a blank start skips the order check.
    if (!DataIni->Vazia() && DataFim->DataValor() < DataIni->DataValor()) {
        MsgInformacao(QStringLiteral("A data final não pode ser menor que a inicial!"));
        DataFim->clear();
        DataFim->setFocus();
        return false;
    }
    return true;
}

namespace {
// Enter on a filter runs its check.
const TSaidaCampo<TFGraficoVendas> kSaidasGrafico[] = {
    {[](const TFGraficoVendas& t, const QWidget* w) { return w == t.Intervalo; }, [](TFGraficoVendas& t, QWidget*) { return t.IntervaloExit2(); }},
    {[](const TFGraficoVendas& t, const QWidget* w) { return w == t.DataIni; }, [](TFGraficoVendas& t, QWidget*) { return t.DataIniExit2(); }},
    {[](const TFGraficoVendas& t, const QWidget* w) { return w == t.DataFim; }, [](TFGraficoVendas& t, QWidget*) { return t.DataFimExit2(); }},
};
} // namespace

bool TFGraficoVendas::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    QWidget* foco = ControleDaTecla();
    // Enter on a code being typed in the product list accepts it there.
    if (foco && GradeProdutos->isAncestorOf(foco) && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        if (qobject_cast<QLineEdit*>(foco)) {
            // Leaving the cell commits the typed code, which is checked at once.
            const int linha = GradeProdutos->currentRow();
            GradeProdutos->setFocus();
            // Clearing the current cell ends the editor and commits its text, which reaches
            // ProdutoEnter through itemChanged. If that left no current cell, focus returns to
            // column 0 of the same row.
            GradeProdutos->setCurrentCell(-1, -1);
            if (GradeProdutos->currentRow() < 0)
                GradeProdutos->setCurrentCell(linha, 0);
            return true;
        }
    }
    // Enter and Up inside either grid return false so the grid moves between cells itself instead
    // of running the screen's checks.
    if (foco && (foco == GradeProdutos || GradeProdutos->isAncestorOf(foco) || foco == GradeResultado ||
                 GradeResultado->isAncestorOf(foco)) &&
        (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up))
        return false;
    // Escape backs out one step: from a result to a new query, from the filters it closes the
    // window.
    if (k == Qt::Key_Escape) {
        if (BtNovaConsulta->isEnabled()) {
            NovaConsulta();
            return true;
        }
        close();
        return true;
    }
    // Enter on the interval or a date runs its check; a failure consumes the key.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !FConfereSaida(*this, foco, kSaidasGrafico))
        return true;
    return TFrmBasico::TrataTecla(evento);
}

void TFGraficoVendas::ProdutoEnter(int linha)
{
    QTableWidgetItem* item = GradeProdutos->item(linha, 0);
    if (!item)
        return;
    QString codigo = item->text().trimmed();
    QTableWidgetItem* descricaoAtual = GradeProdutos->item(linha, 1);
    // Only a new code in a row without a description is looked up; a blank code or an already
    // described row is left alone.
    if (codigo.isEmpty() || (descricaoAtual && !descricaoAtual->text().isEmpty()))
        return;
    // Blocked so writing the code and description below does not re-enter this method through
    // itemChanged.
    const QSignalBlocker b(GradeProdutos);
    QStringList naLista;
    for (int r = 0; r < GradeProdutos->rowCount(); ++r)
        if (r != linha && GradeProdutos->item(r, 0))
            naLista << GradeProdutos->item(r, 0)->text();
    QString descricao;
    // The codes of the other rows go along; a non-empty return is the refusal text, and on success
    // codigo and descricao hold what is written back.
    const QString recusa = FProdutoGrafico(codigo, naLista, codigo, descricao);
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        item->setText(QString());
        delete GradeProdutos->takeItem(linha, 1);
        GradeProdutos->setCurrentCell(linha, 0);
        return;
    }
    item->setText(codigo);
    auto* celula = new QTableWidgetItem(descricao);
    celula->setFlags(celula->flags() & ~Qt::ItemIsEditable);
    GradeProdutos->setItem(linha, 1, celula);
    const int ultima = GradeProdutos->rowCount() - 1;
    // A row is added only when the last row holds a code, so the grid keeps one blank row at the
    // end.
    if (GradeProdutos->item(ultima, 0) && !GradeProdutos->item(ultima, 0)->text().trimmed().isEmpty())
        GradeProdutos->insertRow(ultima + 1);
    GradeProdutos->setCurrentCell(GradeProdutos->rowCount() - 1, 0);
}

void TFGraficoVendas::Ok()
{
    // Interval, start and end are checked in that order, each stopping Ok with its own message;
    // DataIniExit2 fills a blank start before DataFimExit2 compares.
    if (!IntervaloExit2() || !DataIniExit2() || !DataFimExit2())
        return;
    QStringList frentistas, produtos;
    if (ListaFrentistas)
        for (int i = 0; i < ListaFrentistas->count(); ++i)
            if (ListaFrentistas->item(i)->checkState() == Qt::Checked)
                frentistas << ListaFrentistas->item(i)->text().left(4);
    for (int i = 0; i < GradeProdutos->rowCount(); ++i)
        if (GradeProdutos->item(i, 0) && !GradeProdutos->item(i, 0)->text().trimmed().isEmpty())
            produtos << GradeProdutos->item(i, 0)->text().trimmed();
    const QList<TVendaGrafico> vendas = FLeVendasGrafico(DataIni->DataValor(), DataFim->DataValor(),
                                                         LoginContext().CodEmpresa, frentistas, produtos, m_porFrentista);
    // With no sales the screen stays on the filters and nothing is drawn.
    if (vendas.isEmpty()) {
        MsgInformacao(QStringLiteral("Não há registros de movimentos!"));
        return;
    }
    // The interval text is parsed as hh:mm even in date mode, where the field is disabled but
    // keeps its value.
    m_faixas = FMontaFaixas(vendas, QTime::fromString(Intervalo->text(), QStringLiteral("hh:mm")));
    GradeResultado->clearContents();
    GradeResultado->setRowCount(m_faixas.size());
    for (int i = 0; i < m_faixas.size(); ++i) {
        const QStringList c = FColunasFaixa(m_faixas.at(i));
        for (int j = 0; j < c.size(); ++j)
            GradeResultado->setItem(i, j, new QTableWidgetItem(c.at(j)));
    }
    // The chart is built before the result tabs are shown, so Visualização opens on a finished
    // chart.
    MontaGrafico();
    MostraResultado(true);
}

void TFGraficoVendas::MontaGrafico()
{
    QChart* c = Chart();
    // Axes are removed along with the series so each rebuild starts from an empty chart instead of
    // stacking axes.
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes())
        c->removeAxis(a);
    const bool porData = RbData && RbData->isChecked();
    const bool quantidade = RbQuantidade->isChecked();
    c->setTitle(QStringLiteral("Horário de Pico - Período de ") + DataIni->text() + QStringLiteral(" a ") +
                DataFim->text());
    c->legend()->setVisible(true);
    c->legend()->setAlignment(m_porFrentista ? Qt::AlignTop : Qt::AlignLeft);
    auto* eixoX = new QDateTimeAxis;
    eixoX->setTitleText(porData ? QStringLiteral("Data") : QStringLiteral("Horário"));
    eixoX->setFormat(porData ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("hh:mm"));
    if (!m_porFrentista)
        eixoX->setLabelsAngle(90);
    auto* eixoY = new QValueAxis;
    eixoY->setTitleText(quantidade ? QStringLiteral("Quantidade") : QStringLiteral("Numero de Vendas"));
    eixoY->setLabelFormat(quantidade ? QStringLiteral("%.3f") : QStringLiteral("%.0f"));
    c->addAxis(eixoX, Qt::AlignBottom);
    c->addAxis(eixoY, Qt::AlignLeft);
    // FPontosGrafico returns the lines, the x and y extremes and the list of x values that paging
    // works on.
    const TPontosGrafico pontos = FPontosGrafico(m_faixas, m_porFrentista, porData, quantidade);
    for (const TLinhaGrafico& linha : pontos.linhas) {
        auto* serie = new QLineSeries;
        serie->setName(linha.nome);
        serie->setColor(Qt::blue);
        serie->setPointLabelsVisible(true);
        serie->setPointLabelsClipping(false);
        serie->setPointLabelsFormat(QStringLiteral("@yPoint"));
        c->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
        // Points are appended after the series is attached to both axes.
        serie->append(linha.pontos);
    }
    eixoX->setRange(QDateTime::fromMSecsSinceEpoch(qint64(pontos.minX)),
                    QDateTime::fromMSecsSinceEpoch(qint64(pontos.maxX)));
    // The y axis gets 10% headroom, e.g. a top of 40 gives 0 to 44; with no positive value it
    // spans 0 to 1.
    eixoY->setRange(0, pontos.maxY > 0 ? pontos.maxY * 1.1 : 1);
    m_xs = pontos.xs;
    // Re-reads the points per page and rewrites the field, then shows the page again, so a redraw
    // keeps paging in step with the new x values.
    AplicaPontos(true);
}

void TFGraficoVendas::AplicaPontos(bool reescreve)
{
    // FLePontos reads the typed text with 1 in attendant mode and 4 in peak-hour mode; the field
    // is rewritten only when editing ends or the chart is rebuilt.
    const int pontos = TPaginasGrafico::FLePontos(EdPontos->text(), m_porFrentista ? 1 : 4);
    if (reescreve)
        EdPontos->setText(QString::number(pontos));
    m_paginas.Define(int(m_xs.size()), pontos);
    MostraPagina(m_paginas.Pagina());
}

void TFGraficoVendas::MostraPagina(int pagina)
{
    m_paginas.Vai(pagina);
    // The page shown is read back from m_paginas after Vai, not the number requested.
    EdPagina->setText(QString::number(m_paginas.Pagina()));
    BtPrimeira->setEnabled(m_paginas.PodeVoltar());
    BtAnterior->setEnabled(m_paginas.PodeVoltar());
    BtProxima->setEnabled(m_paginas.PodeAvancar());
    BtUltima->setEnabled(m_paginas.PodeAvancar());
    const auto eixos = Chart()->axes(Qt::Horizontal);
    // The buttons and page number are updated even with no chart; the axis is narrowed only once
    // there is data.
    if (eixos.isEmpty() || m_xs.isEmpty())
        return;
    // The peak-hour chart keeps the width of a full page on its last page.
    const auto [de, ate] = m_paginas.FaixaX(m_xs, !m_porFrentista, Cb3D->isChecked() ? EdZoom->value() : 100);
    eixos.first()->setRange(QDateTime::fromMSecsSinceEpoch(qint64(de)), QDateTime::fromMSecsSinceEpoch(qint64(ate)));
}

void TFGraficoVendas::AplicaZoom() { MostraPagina(m_paginas.Pagina()); }

void TFGraficoVendas::Imprime()
{
    if (m_faixas.isEmpty())
        return;
    const auto& impressao = ImpressaoRelatorioPosto();
    // With no PerguntaDestino the destination is "C" and nothing prints; an empty answer or "C"
    // also stops, "V" previews and any other answer prints.
    const QString destino = impressao.PerguntaDestino ? impressao.PerguntaDestino(this, objectName()) : QStringLiteral("C");
    if (destino.isEmpty() || destino == QLatin1String("C"))
        return;
    std::unique_ptr<TSaidaRelatorio> saida = impressao.CriaSaida ? impressao.CriaSaida(this) : nullptr;
    if (!saida)
        return;
    TSaidaRelatorio& s = *saida;
    s.Preview = destino == QLatin1String("V");
    s.PageHeader = true;
    s.PageWidth = 159;
    s.Title1 = Chart()->title().toUpper();
    s.Title2 = QStringLiteral("RESULTADO DOS FILTROS DO GRÁFICO");
    s.Left2 = LoginContext().NomeFilial;
    s.Left3 = LoginContext().NomeSistema;
    if (!m_porFrentista)
        s.ColHeader1 = QStringLiteral("CODIGO,000;PRODUTO,010;DATA,060;HORARIO,085;QUANTIDADE,100;Nº DE VENDAS,120");
    // If Inicia fails, nothing is written and the chart is not printed.
    if (!s.Inicia(objectName()))
        return;
    // FEscreveFaixasGrafico writes the result rows through the callback into s.Coluna, at the page
    // width set above.
    FEscreveFaixasGrafico(m_faixas, m_porFrentista, RbData && RbData->isChecked(), s.PageWidth,
                          [&s](const QString& texto, int coluna, bool fimLinha) { s.Coluna(texto, coluna, fimLinha); });
    s.Finaliza();
    // The chart follows the text report with the same preview choice.
    ImprimeGrafico(s.Preview);
}

// The chart itself on a landscape page, after its text report: previewed
// when the answer was "V", printed otherwise.
void TFGraficoVendas::ImprimeGrafico(bool preview)
{
    TPaginaCanvas pagina;
    pagina.Orientacao = QPageLayout::Landscape;
    pagina.Margens = QMarginsF(0.5, 0.5, 0.5, 0.5);
    const TDesenhoCanvas desenho = [this](TCanvasRelatorio& canvas) {
        QPainter& pintor = canvas.Pintor();
        const QRectF area = pintor.viewport();
        // A 3% margin on every side, e.g. a 1000-wide viewport leaves 940 for the chart.
        const double margem = area.width() * 0.03;
        Grafico->render(&pintor, area.adjusted(margem, margem, -margem, -margem), Grafico->rect());
    };
    if (preview) {
        VisualizaCanvas(Chart()->title(), pagina, desenho);
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    // Without a printer installed there is nowhere to send the chart.
    if (impressora.printerName().isEmpty() || !impressora.isValid())
        return;
    ImprimeCanvas(impressora, pagina, desenho);
}

void TFGraficoVendas::Salva()
{
    QString arquivo = EscolheArquivoSalvar(QStringLiteral("Salvar"), QString(), QStringLiteral("BitMap (*.bmp)"));
    if (arquivo.isEmpty())
        return;
    // ".bmp" is appended unless the name already ends with it in any case: "grafico" becomes
    // "grafico.bmp", "A.BMP" is kept.
    if (!arquivo.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".bmp");
    // The image is at least 640x480: a 500x700 view is saved as 640x700 on a white background.
    const QSize tamanho = Grafico->size().expandedTo(QSize(640, 480));
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    Grafico->render(&pintor, QRectF(QPointF(0, 0), tamanho), Grafico->rect());
    pintor.end();
    if (!imagem.save(arquivo, "BMP"))
        MsgErro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("!"));
}
