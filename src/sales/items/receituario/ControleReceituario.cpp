/*
 * Shows the products of a sale that need a prescription in a grid, each row with an edit for its
 * number, and copies the typed numbers back into the caller's list. FInformaReceituarios fills the
 * grid from the list, runs the dialog, and on confirmation rebuilds the list from the rows that
 * have a number. An Enter inside a number edit is caught by eventFilter and handed to
 * EnterNoNumero. That moves focus to the next row and, when CbRepete is checked, copies the number
 * into the later empty rows. Limpar empties every edit, OK accepts, and Sair or Escape rejects.
 */
#include "sales/items/receituario/ControleReceituario.h"

#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Every footer button clicks on Enter, so Enter on a focused OK confirms the dialog.
TDefBotao BotaoReceituario(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromLatin1(texto), QString::fromLatin1(nome)).ClicaComEnter();
}
// Below the products: the repetition of the number and the buttons.
const TItemPagina kRodapeReceituario[] = {
    {TDefCaixa(QStringLiteral("Repetir número do receituário ao confirmar"), QStringLiteral("CbRepete")), {0, 0, 1, 3}},
    {BotaoReceituario("&Limpar", "BtLimpar"), {1, 0}},
    {BotaoReceituario("&OK", "BtOK"), {1, 1}},
    {BotaoReceituario("&Sair", "BtSair"), {1, 2}},
};
} // namespace

TFControleReceituario::TFControleReceituario(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FControleReceituario"));
    setWindowTitle(QStringLiteral("Controle de Receituário"));
    // The window is not deleted when it closes, so FInformaReceituarios can still read the grid's
    // edits after the dialog returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    GridProdutos = new QTableWidget(0, 3, this);
    GridProdutos->setObjectName(QStringLiteral("GridProdutos"));
    GridProdutos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição Produto"),
                                             QStringLiteral("Receituário")});
    GridProdutos->verticalHeader()->hide();
    GridProdutos->verticalHeader()->setDefaultSectionSize(18);
    GridProdutos->setColumnWidth(0, 90);
    GridProdutos->setColumnWidth(1, 311);
    GridProdutos->setColumnWidth(2, 119);
    // Code and description cells are fixed text. The only thing the user can type into is the
    // QLineEdit placed as the cell widget of column 2.
    GridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(GridProdutos);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kRodapeReceituario), CbRepete, BtLimpar, BtOK, BtSair);
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        for (int r = 0; r < GridProdutos->rowCount(); ++r)
            Numero(r)->clear();
    });
    connect(BtOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    resize(560, 320);
}

QLineEdit* TFControleReceituario::Numero(int linha) const
{
    // Gives null for a row without a widget in column 2. Every row built by FInformaReceituarios
    // has one, and the other methods call this without checking.
    return qobject_cast<QLineEdit*>(GridProdutos->cellWidget(linha, 2));
}

bool TFControleReceituario::FInformaReceituarios(TListaReceituarios& lista)
{
    // With no controlled products there is nothing to ask, so the dialog never opens and the
    // answer counts as complete.
    if (lista.Count() == 0)
        return true;
    GridProdutos->setRowCount(lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
        const TProdutoReceituario& p = lista.GetItem(i);
        GridProdutos->setItem(i, 0, new QTableWidgetItem(p.CodProd));
        GridProdutos->setItem(i, 1, new QTableWidgetItem(p.Descricao));
        // Each edit starts with the number the entry already holds, so reopening the dialog shows
        // what was typed before.
        auto* numero = new QLineEdit(p.Receituario, GridProdutos);
        numero->setObjectName(QStringLiteral("Receituario%1").arg(i + 1));
        numero->setMaxLength(10);
        // Allows zero to ten digits, so a row may be left blank. Blank rows are dropped from the
        // list when the dialog is confirmed.
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), numero));
        // This routes the edit's keys through eventFilter, where an Enter is turned into a move to
        // the next row.
        numero->installEventFilter(this);
        GridProdutos->setCellWidget(i, 2, numero);
    }
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return false;
    // The new list is built apart, and lista is only cleared after a confirmation. Example: three
    // rows with row 2 blank leave lista with two entries, and the method answers false.
    TListaReceituarios nova;
    bool todas = true;
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        const QString numero = Numero(r)->text();
        if (numero.trimmed().isEmpty()) {
            todas = false;
            continue;
        }
        nova.Add(GridProdutos->item(r, 0)->text(), GridProdutos->item(r, 1)->text(), numero);
    }
    lista.Clear();
    for (int i = 0; i < nova.Count(); ++i)
        lista.Add(nova.GetItem(i).CodProd, nova.GetItem(i).Descricao, nova.GetItem(i).Receituario);
    return todas;
}

void TFControleReceituario::EnterNoNumero(int linha)
{
    const int ultima = GridProdutos->rowCount() - 1;
    // On the last row, or past it, Enter hands focus to OK instead of moving down.
    if (linha >= ultima) {
        BtOK->setFocus();
        return;
    }
    // Example: four rows, Enter on row 0 holding "123", and row 2 already holding "555". Rows 1
    // and 3 get "123", and row 2 keeps its own number.
    if (CbRepete->isChecked()) {
        const QString numero = Numero(linha)->text();
        for (int r = linha + 1; r <= ultima; ++r)
            if (Numero(r)->text().trimmed().isEmpty())
                Numero(r)->setText(numero);
    }
    GridProdutos->setCurrentCell(linha + 1, 2);
    Numero(linha + 1)->setFocus();
}

bool TFControleReceituario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Finds which row's edit received the key by comparing it against every row's edit. An
        // Enter in any other object falls through to the base filter.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            for (int r = 0; r < GridProdutos->rowCount(); ++r)
                if (Numero(r) == objeto) {
                    EnterNoNumero(r);
                    return true;
                }
    }
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TFControleReceituario::TrataTecla(QKeyEvent* evento)
{
    // Escape behaves like Sair, so the dialog is rejected and the list is left unchanged.
    if (evento->key() == Qt::Key_Escape) {
        BtSair->click();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
