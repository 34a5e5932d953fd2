/*
 * Builds a screen's row of option buttons, its search grid or panel, and the Enter and Escape
 * handling around them. TBarraOpcoes keeps the buttons by function key, one grid (the last one
 * made) with its row-showing callback, and the step callbacks used by Anda. Free helpers fill and
 * read grids and open a report output for a list.
 */
#include "core/ui/BarraOpcoes.h"

#include "core/Mensagens.h"
#include "core/LoginContext.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/RelatorioPosto.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

// The button row starts in a layout of its own, attached to no widget here.
TBarraOpcoes::TBarraOpcoes(QWidget* tela) : m_tela(tela), m_linha(new QHBoxLayout) {}

QPushButton* TBarraOpcoes::Botao(QPushButton*& botao, const char* nome, const QString& texto,
                                 std::function<void()> acao, int tecla)
{
    botao = new QPushButton(texto, m_tela);
    botao->setObjectName(QString::fromLatin1(nome));
    // Without auto-default, Enter in a dialog does not click the button.
    botao->setAutoDefault(false);
    m_linha->addWidget(botao);
    if (acao)
        QObject::connect(botao, &QPushButton::clicked, m_tela, std::move(acao));
    // A number above zero makes that function key click the button through TeclaFuncao.
    if (tecla > 0)
        m_teclas.insert(tecla, botao);
    return botao;
}

bool TBarraOpcoes::TeclaFuncao(int numero) const
{
    QPushButton* b = m_teclas.value(numero);
    // Answers true whenever the key has a button, even a disabled one, since FClicaSeHabilitado
    // always answers true. TeclaFuncaoVisivel instead lets the key pass when the button is
    // disabled or hidden.
    return b && FClicaSeHabilitado(b);
}

bool TBarraOpcoes::TeclaFuncaoVisivel(int numero) const
{
    QPushButton* b = m_teclas.value(numero);
    if (!b || !b->isEnabled() || !b->isVisible())
        return false;
    b->click();
    return true;
}

QTableWidget* TBarraOpcoes::GradePesquisa(QTableWidget*& grade, QWidget* pai, const char* nome,
                                          const QStringList& titulos, std::function<void(int)> mostra)
{
    grade = new QTableWidget(0, int(titulos.size()), pai);
    grade->setObjectName(QString::fromLatin1(nome));
    grade->setHorizontalHeaderLabels(titulos);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each call replaces the bar's grid and callback, so only the last grid answers Enter and
    // steps.
    m_grade = grade;
    m_mostra = std::move(mostra);
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, m_tela, [this](int linha, int) { m_mostra(linha); });
    return grade;
}

QWidget* TBarraOpcoes::PainelPesquisa(QWidget*& painel, QTableWidget*& grade, const char* nome, const QStringList& titulos,
                                      std::function<void(int)> mostra, const QString& legenda, QLabel** rotulo)
{
    painel = new QWidget(m_tela);
    painel->setObjectName(QStringLiteral("PPesq"));
    auto* l = new QVBoxLayout(painel);
    // The label is made only when it is asked for or given text.
    if (rotulo || !legenda.isEmpty()) {
        auto* r = new QLabel(legenda, painel);
        l->addWidget(r);
        if (rotulo)
            *rotulo = r;
    }
    l->addWidget(GradePesquisa(grade, painel, nome, titulos, std::move(mostra)));
    painel->hide();
    return painel;
}

void TBarraOpcoes::LimpaGrade() const
{
    m_grade->setRowCount(0);
}

void TBarraOpcoes::LinhaGrade(const QStringList& textos) const
{
    const int r = m_grade->rowCount();
    m_grade->insertRow(r);
    for (int c = 0; c < textos.size(); ++c)
        m_grade->setItem(r, c, new QTableWidgetItem(textos.at(c)));
}

void TBarraOpcoes::PreencheGrade(const QList<QStringList>& linhas) const
{
    LimpaGrade();
    for (const QStringList& l : linhas)
        LinhaGrade(l);
}

void TBarraOpcoes::AbreGrade(QWidget* painel) const
{
    (painel ? painel : m_grade)->show();
    m_grade->resizeColumnsToContents();
    const QHeaderView* linhas = m_grade->verticalHeader();
    // The width fits every column, the row header when visible, both frames and a vertical scroll
    // bar, so no column needs horizontal scrolling.
    m_grade->setMinimumWidth(m_grade->horizontalHeader()->length() + (linhas->isVisible() ? linhas->width() : 0)
                             + 2 * m_grade->frameWidth() + m_grade->verticalScrollBar()->sizeHint().width());
    if (auto* sub = qobject_cast<QMdiSubWindow*>(m_tela->parentWidget())) {
        const QWidget* area = sub->parentWidget();
        // Example: a sub-window 300 wide at x=600, in a 1000-wide area with a 500 minimum hint,
        // grows to 500. Its right edge then passes 1000, so it moves to x=500.
        const int largura = qMin(sub->minimumSizeHint().width(), area ? area->width() : QWIDGETSIZE_MAX);
        if (sub->width() < largura) {
            sub->resize(largura, sub->height());
            if (area && sub->geometry().right() > area->width())
                sub->move(qMax(0, area->width() - sub->width()), sub->y());
        }
    }
    if (m_grade->rowCount() > 0)
        m_grade->setCurrentCell(0, 0);
    m_grade->setFocus();
}

void TBarraOpcoes::Passo(QPushButton* anterior, QPushButton* proximo, TPasso passo)
{
    m_passo = std::move(passo);
    QObject::connect(anterior, &QPushButton::clicked, m_tela, [this] { Anda(-1); });
    QObject::connect(proximo, &QPushButton::clicked, m_tela, [this] { Anda(1); });
}

void TBarraOpcoes::Anda(int passo) const
{
    const int n = m_grade->rowCount();
    // With no rows, the vazia notice and semLinhas run only when vazia holds text.
    if (n == 0) {
        if (!m_passo.vazia.isEmpty()) {
            MsgAviso(m_passo.vazia);
            if (m_passo.semLinhas)
                m_passo.semLinhas();
        }
        return;
    }
    // Steps wrap around: with 5 rows, +1 from row 4 goes to row 0 and -1 from row 0 goes to row 4,
    // with a beep when bipa is set. With no current row (-1), stepping +1 lands on row 0.
    int l = m_grade->currentRow() + passo;
    if (l < 0 || l >= n) {
        if (m_passo.bipa)
            QApplication::beep();
        l = l < 0 ? n - 1 : 0;
    }
    if (m_passo.mostra)
        m_passo.mostra(l);
    else
        m_mostra(l);
}

bool TBarraOpcoes::TrataTecla(QKeyEvent* evento, const QWidget* foco, bool aberta,
                              const std::function<void()>& cancela) const
{
    // Tried in order, stopping at the first that handles the key: Enter on a field with a
    // registered action, then Enter on the grid, then Escape.
    return EnterNoCampo(evento, foco) || EnterNaGrade(evento, foco) || Esc(evento, aberta, cancela);
}

bool TBarraOpcoes::EnterNoCampo(QKeyEvent* evento, const QWidget* foco) const
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (!enter || FListaAberta(m_tela))
        return false;
    const auto saida = m_enter.constFind(foco);
    // Handled only when the field has an action and that action answers true; otherwise the key
    // goes on.
    return saida != m_enter.constEnd() && (*saida)();
}

bool TBarraOpcoes::EnterNaGrade(QKeyEvent* evento, const QWidget* foco) const
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (!enter || !m_grade || foco != m_grade)
        return false;
    m_mostra(m_grade->currentRow());
    return true;
}

bool TBarraOpcoes::Esc(QKeyEvent* evento, bool aberta, const std::function<void()>& cancela) const
{
    if (evento->key() != Qt::Key_Escape || FListaAberta(m_tela))
        return false;
    // With the panel open, Escape calls cancela; otherwise it closes the whole screen.
    if (aberta)
        cancela();
    else
        m_tela->close();
    return true;
}

void PPreencheLinhas(QTableWidget* grade, const QList<QStringList>& linhas)
{
    grade->setRowCount(0);
    // Rows are cleared first so no old item stays. Texts past the last column are dropped, and
    // short rows leave cells empty.
    grade->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas.at(r).size() && c < grade->columnCount(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(linhas.at(r).at(c)));
}

QList<QStringList> FTextosGrade(const QTableWidget* grade)
{
    QList<QStringList> linhas;
    for (int r = 0; r < grade->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < grade->columnCount(); ++c)
            l << (grade->item(r, c) ? grade->item(r, c)->text() : QString());
        linhas.append(l);
    }
    return linhas;
}

bool FClicaSeHabilitado(QPushButton* botao)
{
    if (botao->isEnabled())
        botao->click();
    return true;
}

QString FDestinoLista(QWidget* tela)
{
    const auto& impressao = ImpressaoRelatorioPosto();
    // Empty when no PerguntaDestino hook is installed.
    return impressao.PerguntaDestino ? impressao.PerguntaDestino(tela, tela->objectName()) : QString();
}

std::unique_ptr<TSaidaRelatorio> FAbreSaidaLista(QWidget* tela, const TCabecalhoLista& cabecalho)
{
    return FAbreSaidaLista(tela, cabecalho, FDestinoLista(tela));
}

std::unique_ptr<TSaidaRelatorio> FAbreSaidaLista(QWidget* tela, const TCabecalhoLista& cabecalho, const QString& destino)
{
    const auto& impressao = ImpressaoRelatorioPosto();
    // There is no output for an empty destination, for "C", without a CriaSaida hook, or when
    // creation or Inicia fails; "V" asks for a preview.
    if (destino.isEmpty() || destino == QLatin1String("C") || !impressao.CriaSaida)
        return nullptr;
    std::unique_ptr<TSaidaRelatorio> saida = impressao.CriaSaida(tela);
    if (!saida)
        return nullptr;
    saida->Preview = destino == QLatin1String("V");
    saida->PageWidth = cabecalho.largura;
    saida->Title1 = cabecalho.titulo1;
    saida->Title2 = cabecalho.titulo2;
    saida->ColHeader1 = cabecalho.colunas;
    saida->Left2 = LoginContext().NomeFilial;
    saida->Left3 = LoginContext().NomeSistema;
    if (!saida->Inicia(tela->objectName()))
        return nullptr;
    return saida;
}
