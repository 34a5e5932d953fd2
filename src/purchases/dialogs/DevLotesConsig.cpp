/*
 * Lets the user choose how much to return from each consigned lot of one item. The grid gets one
 * row per lot, with cells from m_regras.Celulas, and only the "Quant. Baixar" column can be
 * edited. Enter in that column checks the row through m_regras.ConfereLinha against every typed
 * quantity, then moves to the next row or to Ok. Ok checks the total through ConfereTotal and
 * writes m_regras.Linhas into the caller's list that FExecuta points m_saida at. Escape first
 * clears the typed quantities and closes the window on a second press; F12 and F2 click Ok and
 * Limpar.
 */
#include "purchases/dialogs/DevLotesConsig.h"

#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The product, its lots and the buttons.
const TItemPagina kDevLotesConsig[] = {
    {TDefRotulo(QStringLiteral("LProduto")), {0, 0, 1, 3}},
    {TDefGrade(QStringLiteral("GridLotes"), {QStringLiteral("Lote"), QStringLiteral("Fabricação"),
                                             QStringLiteral("Validade"), QStringLiteral("Documento"),
                                             QStringLiteral("Quant. Consig"), QStringLiteral("Quant. Baixar")})
         .Editavel()
         .EsticaUltima(),
     {1, 0, 1, 3}},
    {TDefBotao(QStringLiteral("&Ok - F12"), QStringLiteral("BtOkConsig")), {2, 0}},
    {TDefBotao(QStringLiteral("&Limpar - F2"), QStringLiteral("btLimpar")), {2, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSairConsig")), {2, 2}},
};

} // namespace

// escolhidos only prefills the cells; the rules keep just the item and its lots.
TFDevLotesConsig::TFDevLotesConsig(const TItem& item, const QList<TLoteConsignado>& lotes,
                                   const QList<TMvLoteTmp>& escolhidos, QWidget* pai)
    : TFrmBasico(pai), m_regras(item, lotes)
{
    setObjectName(QStringLiteral("FDevLotesConsig"));
    setWindowTitle(QStringLiteral("Devolução de Lotes na Consignação"));
    resize(569, 235);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kDevLotesConsig), LProduto, GridLotes, BtOkConsig, btLimpar, BtSairConsig);
    // Row 1, the grid, takes all extra height.
    p.grade->setRowStretch(1, 1);
    LProduto->setText(QStringLiteral("Produto ") + item.CodProd + QStringLiteral(" - ") + item.Descricao);
    GridLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    GridLotes->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    GridLotes->setRowCount(int(lotes.size()));
    for (int l = 0; l < lotes.size(); ++l) {
        // Row l of the grid is lot l, the index that ConfereLinha and Linhas also rely on.
        const QStringList textos = m_regras.Celulas(l, escolhidos);
        for (int c = 0; c < textos.size(); ++c) {
            auto* i = new QTableWidgetItem(textos[c]);
            // Only the quantity to return is typed.
            if (c != ColBaixar)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            // The quantity columns, from ColConsig on, are right-aligned.
            if (c >= ColConsig)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridLotes->setItem(l, c, i);
        }
    }
    connect(BtOkConsig, &QPushButton::clicked, this, &TFDevLotesConsig::BtOkConsigClick);
    connect(btLimpar, &QPushButton::clicked, this, &TFDevLotesConsig::btLimparClick);
    connect(BtSairConsig, &QPushButton::clicked, this, &QDialog::reject);
    // With no lots, no cell is made current.
    if (!lotes.isEmpty()) {
        GridLotes->setFocus();
        GridLotes->setCurrentCell(0, ColBaixar);
    }
}

QString TFDevLotesConsig::Celula(int linha, int coluna) const
{
    const QTableWidgetItem* i = GridLotes->item(linha, coluna);
    // A missing item reads as empty text.
    return i ? i->text() : QString();
}

// One entry per grid row, in row order, so each position matches its lot.
QStringList TFDevLotesConsig::Digitadas() const
{
    QStringList digitadas;
    for (int l = 0; l < GridLotes->rowCount(); ++l)
        digitadas << Celula(l, ColBaixar);
    return digitadas;
}

bool TFDevLotesConsig::FConfereLinha(int linha)
{
    QString mostra;
    // The row is judged against all typed quantities, not only its own. A non-empty mostra
    // replaces the typed text, e.g. to reformat it.
    if (const QString erro = m_regras.ConfereLinha(Digitadas(), linha, mostra); !erro.isEmpty()) {
        MsgInformacao(erro);
        return false;
    }
    if (!mostra.isEmpty())
        GridLotes->item(linha, ColBaixar)->setText(mostra);
    return true;
}

bool TFDevLotesConsig::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    const bool naGrade = c == GridLotes || (c && GridLotes->isAncestorOf(c));
    const int tecla = e->key();
    if (tecla == Qt::Key_Escape) {
        if (naGrade && c != GridLotes)
            return false; // closes the cell editor
        // Only the first row's quantity decides whether Escape clears or closes.
        if (!Celula(0, ColBaixar).trimmed().isEmpty())
            btLimparClick();
        else
            reject();
        return true;
    }
    // Enter outside the quantity column is swallowed. An open editor's text is put into the cell
    // before the check so ConfereLinha sees it, and afterwards the editor gets the cell's text,
    // which may have been rewritten.
    if (naGrade && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        const int linha = GridLotes->currentRow();
        if (linha < 0 || GridLotes->currentColumn() != ColBaixar)
            return true;
        // A cell being edited is checked with the text typed.
        auto* editor = c != GridLotes ? qobject_cast<QLineEdit*>(c) : nullptr;
        if (editor)
            GridLotes->item(linha, ColBaixar)->setText(editor->text());
        const bool aceita = FConfereLinha(linha);
        if (editor)
            editor->setText(Celula(linha, ColBaixar));
        GridLotes->setFocus();
        if (!aceita)
            return true;
        if (linha + 1 < GridLotes->rowCount())
            GridLotes->setCurrentCell(linha + 1, ColBaixar);
        else
            BtOkConsig->setFocus();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

bool TFDevLotesConsig::TeclaFuncao(int numero)
{
    if (numero == 12) {
        // click() runs the same slots as the buttons.
        BtOkConsig->click();
        return true;
    }
    if (numero == 2) {
        btLimpar->click();
        return true;
    }
    return TFrmBasico::TeclaFuncao(numero);
}

void TFDevLotesConsig::btLimparClick()
{
    // Each quantity cell is emptied; the lots stay.
    for (int l = 0; l < GridLotes->rowCount(); ++l)
        GridLotes->item(l, ColBaixar)->setText(QString());
    if (GridLotes->rowCount() > 0) {
        GridLotes->setFocus();
        GridLotes->setCurrentCell(0, ColBaixar);
    }
}

void TFDevLotesConsig::BtOkConsigClick()
{
    const QStringList digitadas = Digitadas();
    // A refused total keeps the window open and m_saida untouched.
    if (const QString erro = m_regras.ConfereTotal(digitadas); !erro.isEmpty()) {
        MsgInformacao(erro);
        return;
    }
    if (m_saida)
        *m_saida = m_regras.Linhas(digitadas);
    accept();
}

bool TFDevLotesConsig::FExecuta(QList<TMvLoteTmp>& escolhidos)
{
    // m_saida must be set before the modal loop, because Ok writes through it.
    m_saida = &escolhidos;
    return ExecutaModal() == QDialog::Accepted;
}
