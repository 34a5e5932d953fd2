/*
 * Runs a modal carrier search. The typed name prefix, upper-cased as it is typed, fills a
 * three-column grid (code, name, plate) from FTransportadorasPorNome, and choosing a row copies it
 * into one static TResultadoPesqTransp. FPesquisa builds the form, resets the choice flag, runs it
 * modally and returns the code. done() wipes the result unless Escolhe set m_escolheu first. The
 * grid stays disabled until a search finds rows, and Escolhe refuses a disabled grid, so nothing
 * can be chosen after an empty search or a clear.
 */
#include "core/ui/Componentes.h"
#include "core/pesquisa/PesqTransp.h"

#include "core/Mensagens.h"
#include "core/pesquisa/ConsultasPesquisa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Tracks the open instance; being a QPointer, it turns null once FPesquisa deletes the form.
QPointer<TFPesqTransp> FPesqTransp;

TResultadoPesqTransp& ResultadoPesqTransp()
{
    // One result shared by every instance, living for the whole program.
    static TResultadoPesqTransp r;
    return r;
}

TFPesqTransp::TFPesqTransp(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    // Kept off so the form only goes away through FPesquisa's delete.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FPesqTransp"));
    setWindowTitle(QStringLiteral("Pesquisa de Transportadoras"));
    resize(560, 380);
    // A new form starts with no carrier left from an earlier search.
    ResultadoPesqTransp().Limpa();
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Digite parte do nome a ser pesquisado."), this));
    Texto = new QLineEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setMaxLength(50);
    // textEdited fires only for user edits, so the setText inside does not loop back. The cursor
    // is put back because setText moves it to the end.
    connect(Texto, &QLineEdit::textEdited, Texto, [this](const QString& t) {
        const int pos = Texto->cursorPosition();
        Texto->setText(t.toUpper());
        Texto->setCursorPosition(pos);
    });
    v->addWidget(Texto);
    GridPesquisa = new QTableWidget(0, 3, this);
    GridPesquisa->setObjectName(QStringLiteral("GridPesquisa"));
    GridPesquisa->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Placa")});
    GridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    GridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPesquisa->horizontalHeader()->setStretchLastSection(true);
    // Disabled until a search fills it.
    GridPesquisa->setEnabled(false);
    v->addWidget(GridPesquisa, 1);
    auto* b = new QHBoxLayout;
    auto botao = [this, b](const char* nome, const QString& texto) { return FCriaBotaoLinha(this, b, nome, texto); };
    btPesquisar = botao("btPesquisar", QStringLiteral("&Pesquisar"));
    btLimpar = botao("btLimpar", QStringLiteral("&Limpar"));
    BtSair = botao("BtSair", QStringLiteral("&Sair"));
    v->addLayout(b);
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btLimpar, &QPushButton::clicked, this, [this] { btLimparClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(GridPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    Texto->setFocus();
}

void TFPesqTransp::btPesquisarClick()
{
    // Each search replaces all rows.
    GridPesquisa->setRowCount(0);
    for (const QStringList& l : FTransportadorasPorNome(m_conexao, Texto->text())) {
        const int linha = GridPesquisa->rowCount();
        GridPesquisa->insertRow(linha);
        // One cell per returned value, placed under Código, Nome and Placa in that order.
        for (int coluna = 0; coluna < l.size(); ++coluna)
            GridPesquisa->setItem(linha, coluna, new QTableWidgetItem(l.at(coluna)));
    }
    // When nothing is found the user sees a message and the text is cleared for a new try.
    if (GridPesquisa->rowCount() == 0) {
        GridPesquisa->setEnabled(false);
        MsgAviso(QStringLiteral("Não existem transportadoras cadastradas com essas iniciais."));
        Texto->clear();
        Texto->setFocus();
        return;
    }
    GridPesquisa->setEnabled(true);
    // Selects row 0 in the name column, so Enter can choose it at once.
    GridPesquisa->setCurrentCell(0, 1);
    GridPesquisa->setFocus();
}

void TFPesqTransp::btLimparClick()
{
    GridPesquisa->setRowCount(0);
    GridPesquisa->setEnabled(false);
    Texto->clear();
    Texto->setFocus();
}

void TFPesqTransp::Escolhe()
{
    const int linha = GridPesquisa->currentRow();
    // A disabled grid means there is no search result to choose from.
    if (linha < 0 || !GridPesquisa->isEnabled())
        return;
    TResultadoPesqTransp& r = ResultadoPesqTransp();
    r.CodTranspt = GridPesquisa->item(linha, 0)->text();
    r.Nome = GridPesquisa->item(linha, 1)->text();
    r.Placa = GridPesquisa->item(linha, 2)->text();
    m_escolheu = true;
    accept();
}

void TFPesqTransp::done(int resultado)
{
    // Any way out other than a choice leaves no carrier.
    if (!m_escolheu)
        ResultadoPesqTransp().Limpa();
    TFrmBasico::done(resultado);
}

bool TFPesqTransp::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    // Escape works in two steps: the first press clears typed text, and a press on an empty box
    // closes.
    if (tecla == Qt::Key_Escape) {
        if (!Texto->text().isEmpty())
            btLimparClick();
        else
            reject();
        return true;
    }
    // What Enter does depends on the focused control; elsewhere it goes to the base form.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (controle == Texto) {
            btPesquisarClick();
            return true;
        }
        if (controle == GridPesquisa) {
            Escolhe();
            return true;
        }
    }
    return TFrmBasico::TrataTecla(evento);
}

QString TFPesqTransp::FPesquisa(TConexao* conexao)
{
    if (!FPesqTransp)
        FPesqTransp = new TFPesqTransp(nullptr, conexao);
    TFPesqTransp* f = FPesqTransp;
    // Reset on each showing, because done() uses it to decide whether to wipe the result.
    f->m_escolheu = false;
    f->Texto->clear();
    f->Texto->setFocus();
    f->ExecutaModal();
    // The result lives outside the form, so it still holds the choice after done() and is read
    // here before the form goes.
    const QString codigo = ResultadoPesqTransp().CodTranspt;
    // Deleting the form clears FPesqTransp, so the next call builds a fresh one, whose constructor
    // empties the result.
    delete f;
    return codigo;
}
