/*
 * Builds and runs the picker of products that share a reference. The constructor lays out a
 * read-only twelve-column grid. Carrega fills it from TConsultasPesqReferencia and records in
 * Codigos, row by row, the product code each row stands for. PPesquisaReferencia creates the
 * dialog and loads it, then asks the same query class for a count to decide between showing the
 * picker and taking the first loaded row directly. It writes the chosen code back into the
 * caller's reference and deletes the dialog itself.
 */
#include "stock/FPesqReferencia.h"
#include "stock/ComponentesEstoque.h"
#include "stock/ConsultasPesqReferencia.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

TFPesqReferencia::TFPesqReferencia(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesqReferencia"));
    setWindowTitle(QStringLiteral(" Referencia "));
    DBGridRef = Nomeia(new QTableWidget(0, 12, this), "DBGridRef");
    DBGridRef->setHorizontalHeaderLabels({QStringLiteral("Referência"), QString(), QStringLiteral("Descrição"),
                                          QStringLiteral("Unid. Saida"), QStringLiteral("Preço"), QStringLiteral("Marca"),
                                          QStringLiteral("Fabricante"), QStringLiteral("Ref. Fabricante"),
                                          QStringLiteral("Cod. Prod"), QStringLiteral("Estoque"),
                                          QStringLiteral("Cod. Local"), QStringLiteral("GRADE")});
    // Widths in the same order as the twelve header labels. The loop indexes both by column, so
    // adding a column means growing the labels, this array and the bound 12 together.
    const int larguras[] = {100, 43, 230, 70, 70, 150, 150, 100, 70, 100, 70, 100};
    for (int c = 0; c < 12; ++c)
        DBGridRef->setColumnWidth(c, larguras[c]);
    DBGridRef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridRef->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridRef->verticalHeader()->hide();
    BtOk = Botao(this, "BtOk", QStringLiteral("&OK"));
    BtCancelar = Botao(this, "BtCancelar", QStringLiteral("Cancelar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Produtos com referencia repetida"), this));
    v->addWidget(DBGridRef, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(QStringLiteral("Esc = [ Sair ]"), this));
    b->addStretch();
    b->addWidget(BtOk);
    b->addWidget(BtCancelar);
    v->addLayout(b);
    resize(900, 300);
    // Ok, a double click on a row, and Enter on the grid (see TrataTecla) all accept. The caller
    // reads the grid's current row afterwards.
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridRef, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
}

int TFPesqReferencia::Carrega(TConexao* conexao, const QString& codEmpresa, const QString& referencia)
{
    // Prices get two decimals and stock three, in Brazilian format: 1234.5 as a price is shown as
    // "1.234,50".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The grid and Codigos are both cleared first. A second call therefore replaces the rows
    // rather than appending, and grid row r stays matched to Codigos[r].
    DBGridRef->setRowCount(0);
    Codigos.clear();
    for (const TProdutoReferencia& p : TConsultasPesqReferencia(conexao).Produtos(codEmpresa, referencia)) {
        const int r = DBGridRef->rowCount();
        DBGridRef->insertRow(r);
        // Column 1 stays blank to match its empty header label. The "Marca" column shows
        // CampoLivre1.
        const QStringList cel{p.Referencia,     QString(),       p.Descricao,
                              p.UnidadeSaida,   br.toString(p.Preco, 'f', 2),
                              p.CampoLivre1,    p.DescFabricante, p.RefFabricante,
                              p.CodProd,        br.toString(p.Estoque, 'f', 3),
                              p.CodLocal,       p.Grade};
        for (int c = 0; c < cel.size(); ++c)
            DBGridRef->setItem(r, c, new QTableWidgetItem(cel[c]));
        Codigos << p.CodProd;
    }
    // Selecting the first row lets Enter or Ok pick it right after the dialog opens.
    if (DBGridRef->rowCount() > 0)
        DBGridRef->setCurrentCell(0, 0);
    return DBGridRef->rowCount();
}

bool TFPesqReferencia::TrataTecla(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == DBGridRef) {
        accept();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

bool PPesquisaReferencia(TConexao* conexao, const QString& codEmpresa, QString& referencia, QString* descricao,
                         QWidget* pai)
{
    auto* d = new TFPesqReferencia(pai);
    // The dialog is deleted explicitly at the end, after its grid and Codigos have been read, so
    // closing must not destroy it.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Carrega(conexao, codEmpresa, referencia);
    // Whether to ask rests on this count, not on how many rows Carrega loaded.
    const int contador = TConsultasPesqReferencia(conexao).Quantos(codEmpresa, referencia);
    bool escolheu = false;
    int linha = 0;
    if (contador > 1) {
        // A cancel, or a grid with no current row, leaves escolheu false and the reference as
        // typed.
        escolheu = d->ExecutaModal() == QDialog::Accepted && d->DBGridRef->currentRow() >= 0;
        linha = d->DBGridRef->currentRow();
    } else {
        // With one counted product or none, the first loaded row is taken without asking. When
        // nothing was loaded, the reference is cleared so the caller sees an empty field.
        escolheu = !d->Codigos.isEmpty();
        if (!escolheu)
            referencia.clear();
    }
    if (escolheu) {
        // Row linha of the grid and of Codigos name the same product, because Carrega appends to
        // both in step. Column 2 holds the description.
        referencia = d->Codigos.value(linha);
        if (descricao)
            *descricao = d->DBGridRef->item(linha, 2)->text();
    }
    delete d;
    return escolheu;
}
