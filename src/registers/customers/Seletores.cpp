/*
 * Two selection dialogs for the customer register. The status dialog fills a checkable list from
 * the connection's statuses and checks those whose codes appear in the current text. On Ok it
 * returns the checked codes quoted and comma-joined. The product group dialog loads the groups
 * into a three-column grid once, when it is built. Selecionar seeds the chosen codes from the
 * current text, Alterna toggles one code on Space or double click, and Pinta redraws the marks
 * from Selecionados. Ok returns the codes joined by "/" in the order they were chosen.
 * SelecionarGruposProduto creates, runs and deletes one group dialog.
 */
#include "registers/customers/Seletores.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "registers/customers/ConsultasSeletores.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Creates a button owned by pai and placed in l. Auto-default is off, so a button that takes the
// focus does not take Enter away from the one later made default.
QPushButton* Botao(QWidget* pai, QLayout* l, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

} // namespace

TFSeleStatus::TFSeleStatus(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FSeleStatus"));
    setWindowTitle(QStringLiteral("Seleção de Status"));
    auto* l = new QVBoxLayout(this);
    ListStatus = new QListWidget(this);
    ListStatus->setObjectName(QStringLiteral("ListStatus"));
    l->addWidget(ListStatus);
    auto* botoes = new QHBoxLayout;
    l->addLayout(botoes);
    BtMarca = Botao(this, botoes, "BtMarca", QStringLiteral("&Marca Todos"));
    BtDesmarca = Botao(this, botoes, "BtDesmarca", QStringLiteral("&Desmarca Todos"));
    BtOk = Botao(this, botoes, "BtOk", QStringLiteral("&Ok"));
    BtCancela = Botao(this, botoes, "BtCancela", QStringLiteral("&Cancela"));
    BtOk->setDefault(true);
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancela, &QPushButton::clicked, this, &QDialog::reject);
    // Marca walks every list item and sets all of them checked or all of them unchecked.
    connect(BtMarca, &QPushButton::clicked, this, [this] { Marca(true); });
    connect(BtDesmarca, &QPushButton::clicked, this, [this] { Marca(false); });
}

void TFSeleStatus::Marca(bool marcado)
{
    for (int i = 0; i < ListStatus->count(); ++i)
        ListStatus->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TFSeleStatus::SelecionarStatus(TConexao* conexao, const QString& atual, QString& resultado)
{
    // resultado starts as atual, so any close other than Ok leaves the caller's value unchanged;
    // only an empty status list clears it.
    resultado = atual;
    ListStatus->clear();
    const QList<QPair<QString, QString>> status = TConsultasSeletores(conexao).Status();
    if (status.isEmpty()) {
        MsgAviso(QStringLiteral("Não existem status a selecionar !"));
        resultado.clear();
        return;
    }
    for (const auto& [codigo, descricao] : status) {
        auto* item = new QListWidgetItem(codigo + QStringLiteral(" - ") + descricao, ListStatus);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A status is checked when the first three characters of its code occur anywhere in atual.
        // For example, "'001','004'" checks 001 and 004.
        item->setCheckState(!atual.isEmpty() && atual.contains(codigo.left(3)) ? Qt::Checked : Qt::Unchecked);
    }
    if (ListStatus->count() > 0)
        ListStatus->setCurrentRow(0);
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return;
    QStringList marcados;
    for (int i = 0; i < ListStatus->count(); ++i)
        if (ListStatus->item(i)->checkState() == Qt::Checked)
            marcados << QLatin1Char('\'') + ListStatus->item(i)->text().left(3) + QLatin1Char('\'');
    // Two checked items give "'001','004'"; with none checked the result is empty.
    resultado = marcados.join(QLatin1Char(','));
}

TFDlgListaGruProd::TFDlgListaGruProd(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("DlgListaGruProd"));
    setWindowTitle(QStringLiteral("Seleção de Grupos de Produto"));
    auto* l = new QVBoxLayout(this);
    GridGrupos = new QTableWidget(this);
    GridGrupos->setObjectName(QStringLiteral("GridGrupos"));
    GridGrupos->setColumnCount(3);
    GridGrupos->setHorizontalHeaderLabels({QStringLiteral("Selec."), QStringLiteral("Código"), QStringLiteral("Descrição")});
    GridGrupos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridGrupos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridGrupos->setSelectionMode(QAbstractItemView::SingleSelection);
    GridGrupos->verticalHeader()->hide();
    // The filter sees key presses before the grid does, so Space and Enter can be handled by
    // eventFilter.
    GridGrupos->installEventFilter(this);
    l->addWidget(GridGrupos);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    l->addLayout(botoes);
    BtOk = Botao(this, botoes, "BtOk", QStringLiteral("&Ok"));
    BtCancela = Botao(this, botoes, "BtCancela", QStringLiteral("&Cancela"));
    BtOk->setDefault(true);
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridGrupos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { Alterna(linha); });

    const QList<QPair<QString, QString>> grupos =
        TConsultasSeletores(FLocalizaConexao(QStringLiteral("ZeZidivud"))).GruposProduto();
    for (const auto& [codigo, descricao] : grupos) {
        const int linha = GridGrupos->rowCount();
        GridGrupos->insertRow(linha);
        // Column 0 gets an empty item so that Pinta can set its mark and background. Pinta and
        // Alterna read the items of every row without a null check, so each row must carry all
        // three.
        GridGrupos->setItem(linha, 0, new QTableWidgetItem);
        GridGrupos->setItem(linha, 1, new QTableWidgetItem(codigo));
        GridGrupos->setItem(linha, 2, new QTableWidgetItem(descricao));
    }
    if (GridGrupos->rowCount() > 0)
        GridGrupos->setCurrentCell(0, 1);
}

bool TFDlgListaGruProd::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == GridGrupos && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Space) {
            Alterna(GridGrupos->currentRow());
            // Returning true consumes the key, so the grid does not also act on it. Enter accepts
            // the dialog directly.
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFDlgListaGruProd::Alterna(int linha)
{
    // currentRow() is -1 when there is no current cell, so that case is ignored here.
    if (linha < 0 || linha >= GridGrupos->rowCount())
        return;
    const QString codigo = GridGrupos->item(linha, 1)->text();
    // removeAll followed by a later append puts a re-chosen code at the end. Choosing 07, then 03,
    // gives "07/03".
    if (Selecionados.contains(codigo))
        Selecionados.removeAll(codigo);
    else
        Selecionados << codigo;
    Pinta();
}

void TFDlgListaGruProd::Pinta()
{
    // Rows whose code is in Selecionados get a check mark and the palette's tooltip background;
    // all other rows go back to the default brush.
    const QBrush dica = palette().brush(QPalette::ToolTipBase);
    for (int i = 0; i < GridGrupos->rowCount(); ++i) {
        const bool marcado = Selecionados.contains(GridGrupos->item(i, 1)->text());
        GridGrupos->item(i, 0)->setText(marcado ? QStringLiteral("✔") : QString());
        for (int c = 0; c < 3; ++c)
            GridGrupos->item(i, c)->setBackground(marcado ? dica : QBrush());
    }
}

void TFDlgListaGruProd::Selecionar(const QString& atual, QString& resultado)
{
    resultado = atual;
    Selecionados.clear();
    // "07/03/01" becomes three lines after the replace, and the split gives 07, 03 and 01. Blank
    // pieces are skipped, so an empty atual selects nothing. Codes not present in the grid stay in
    // Selecionados and are returned on Ok, even though no row shows them.
    for (const QString& c : QString(atual).replace(QLatin1Char('/'), QLatin1Char('\n')).trimmed().split(QLatin1Char('\n')))
        if (!c.trimmed().isEmpty())
            Selecionados << c.trimmed();
    Pinta();
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return;
    resultado = Selecionados.join(QLatin1Char('/'));
}

QString SelecionarGruposProduto(const QString& atual)
{
    // The dialog has no parent and is deleted right after Selecionar returns.
    auto* dlg = new TFDlgListaGruProd;
    QString resultado;
    dlg->Selecionar(atual, resultado);
    delete dlg;
    return resultado;
}
