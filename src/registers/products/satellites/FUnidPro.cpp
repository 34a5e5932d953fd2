/*
 * Edits the extra units of the product form's product. The left grid lists every registered unit
 * and keeps its default operation and factor in item data; the right grid holds the product's
 * chosen units, with operation and factor editable. Units move across with the arrow buttons or
 * all at once. Ok checks the rows with FUnidadesParaGravar and writes them for CodigoProduto,
 * while Cancelar reloads the stored list and closes. The operation and factor columns and their
 * titles show only when UsaFator is set. m_preenchendo stays true while the code fills cells, so
 * cellChanged skips the cell checks.
 */
#include "registers/products/satellites/FUnidPro.h"
#include "registers/products/satellites/ConsultasUnidPro.h"
#include "registers/products/satellites/RegrasUnidPro.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "registers/products/FormProduto.h"
#include "registers/products/ParteDeclarada.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Item data roles on SgCadastradas items: the unit's own operation and its factor as text, which
// Adiciona copies into a new row.
constexpr int PapelOperacao = Qt::UserRole;
constexpr int PapelFator = Qt::UserRole + 1;

// The factor column: right-aligned, three decimals; a cell that is not a
// number is drawn as zero.
class TDelegateFator : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        bool ok = false;
        // FLeFatorUnidade accepts a comma or a point, so "2.5" or "2,5" is shown as "2,500" and
        // "abc" as "0,000"; the cell text itself is not changed.
        const double v = FLeFatorUnidade(valor.toString(), &ok);
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ok ? v : 0.0, 'f', 3);
    }
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Factors are right-aligned.
        opcao->displayAlignment = Qt::AlignRight | Qt::AlignTop;
    }
};

} // namespace

namespace unidpro {

// The window: the product, the registered units and the product's own with
// the buttons that pass units between them, and the buttons below.
const TItemPagina kUnidadesPro[] = {
    {TDefCampo(QString(), QStringLiteral("Produto")), {0, 0, 1, 3}},
    {TDefRotulo(QStringLiteral("LbCadastradas"), QStringLiteral("Unidades Cadastradas:")), {1, 0}},
    {TDefGrade(QStringLiteral("SgCadastradas"), {QString()}), {3, 0, 2, 1}},
    {TDefBotao(QStringLiteral(">"), QStringLiteral("BtMais")).Dica(QStringLiteral("Adiciona na lista a Unidade selecionada")),
     {3, 1}},
    {TDefBotao(QStringLiteral("<"), QStringLiteral("BtMenos")).Dica(QStringLiteral("Remove da lista a Unidade selecionada")),
     {4, 1}},
    {TDefRotulo(QStringLiteral("LbUnidadesProduto"), QStringLiteral("Unidades do produto:  ")), {1, 2}},
    {TDefGrade(QStringLiteral("SgUtilizar"), {QString(), QString(), QString()}).Larguras({57, 42, 57}).Editavel(),
     {3, 2, 2, 1}},
};
// The titles above the product's units (row 2 of the window).
const TItemPagina kTitulosUnidPro[] = {
    {TDefRotulo(QStringLiteral("LbUnidade"), QStringLiteral("Unidade"))},
    {TDefRotulo(QStringLiteral("LbOper"), QStringLiteral("Oper."))},
    {TDefRotulo(QStringLiteral("LbFator"), QStringLiteral("Fator Conv."))},
};
// The constructor places this row under both grids, at {5, 0, 1, 3}.
const TItemPagina kBotoesUnidPro[] = {
    {TDefBotao(QStringLiteral("&Inclui Todos"), QStringLiteral("BtIncluiTodos")).Dica(QStringLiteral("Utilizar todas Unidades"))},
    {TDefBotao(QStringLiteral("&Exclui Todos"), QStringLiteral("BtExcluiTodos"))
         .Dica(QStringLiteral("Remove todas Undidades da lista"))},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk"))},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar"))
         .Dica(QStringLiteral("Carrega a lista c/ as últimas unidades salvas"))},
};

} // namespace unidpro

TFUnidPro::TFUnidPro(QWidget* pai) : TFrmChildBasico(pai)
{
    using namespace unidpro;
    setObjectName(QStringLiteral("FUnidPro"));
    setWindowTitle(QStringLiteral("Cadastro de Unidades"));
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // UsaFator is read once here, so a change to the parameter shows only in a newly opened
    // window.
    UsaFator = TConsultasUnidPro(m_conexao).UsaFator();

    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kUnidadesPro), Produto, SgCadastradas, BtMais, BtMenos, SgUtilizar);
    Produto->setReadOnly(true);
    for (QTableWidget* g : {SgCadastradas, SgUtilizar}) {
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
    }
    SgUtilizar->setItemDelegateForColumn(ColFator, new TDelegateFator(SgUtilizar));
    // Typing any key starts an edit, as do a double click and the edit key.
    SgUtilizar->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                | QAbstractItemView::EditKeyPressed);
    SgUtilizar->setColumnHidden(ColOperacao, !UsaFator);
    SgUtilizar->setColumnHidden(ColFator, !UsaFator);
    // The titles sit in row 2 above the product's grid; only LbOper and LbFator are kept, because
    // they hide with UsaFator.
    ATRIBUI_DECLARADOS(FParteEm(p, {2, 2}).Declara(kTitulosUnidPro), LbOper, LbFator);
    LbOper->setVisible(UsaFator);
    LbFator->setVisible(UsaFator);
    ATRIBUI_DECLARADOS(FParteEm(p, {5, 0, 1, 3}).Declara(kBotoesUnidPro), BtIncluiTodos, BtExcluiTodos, BtOk, BtCancelar);

    // Checks operation and factor cells after the user edits them; the guard also stops
    // ValidaCelula's own correction from running the check again.
    connect(SgUtilizar, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (!m_preenchendo && c != ColUnidade)
            ValidaCelula(r, c);
    });
    connect(BtMais, &QPushButton::clicked, this, [this] { Adiciona(); });
    connect(BtMenos, &QPushButton::clicked, this, [this] { Remove(); });
    connect(BtIncluiTodos, &QPushButton::clicked, this, [this] { IncluiTodos(); });
    connect(BtExcluiTodos, &QPushButton::clicked, this, [this] { ExcluiTodos(); });
    // The window closes only when Grava succeeded; otherwise it stays open with the cursor on the
    // refused cell.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (Grava())
            close();
    });
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        // The stored list is reloaded before closing, dropping every change made in the grid.
        CarregaUnidadesProduto();
        close();
    });

    if (FCdProd())
        Produto->setText(FCdProd()->DescricaoProduto());
    // Each registered unit becomes one row; FTextoFatorUnidade turns a null factor into empty
    // text.
    for (const TUnidadeProduto& u : TConsultasUnidPro(m_conexao).Unidades()) {
        const int r = SgCadastradas->rowCount();
        SgCadastradas->insertRow(r);
        auto* item = new QTableWidgetItem(u.unidade);
        item->setData(PapelOperacao, u.multDivide);
        item->setData(PapelFator, FTextoFatorUnidade(u.fator));
        SgCadastradas->setItem(r, 0, item);
    }
    // The product's grid starts with the units already stored.
    CarregaUnidadesProduto();
}

// The code comes from the product form's CodigoUnidadesPendentes and is empty when no product form
// is open.
QString TFUnidPro::CodigoProduto() const { return FCdProd() ? FCdProd()->CodigoUnidadesPendentes() : QString(); }

void TFUnidPro::AcrescentaLinha(const QString& unidade, const QString& operacao, const QString& fator)
{
    // setItem emits cellChanged, so the flag keeps these fills from running ValidaCelula.
    m_preenchendo = true;
    const int r = SgUtilizar->rowCount();
    SgUtilizar->insertRow(r);
    auto* u = new QTableWidgetItem(unidade);
    u->setFlags(u->flags() & ~Qt::ItemIsEditable); // the unit is chosen, never typed
    SgUtilizar->setItem(r, ColUnidade, u);
    SgUtilizar->setItem(r, ColOperacao, new QTableWidgetItem(operacao));
    SgUtilizar->setItem(r, ColFator, new QTableWidgetItem(fator));
    m_preenchendo = false;
}

void TFUnidPro::CarregaUnidadesProduto()
{
    // Rows are cleared first, so a reload never doubles the list.
    SgUtilizar->setRowCount(0);
    for (const TLinhaUnidade& l : FUnidadesDoProduto(m_conexao, CodigoProduto()))
        AcrescentaLinha(l.unidade, l.operacao, l.fator);
}

void TFUnidPro::Adiciona()
{
    const int r = SgCadastradas->currentRow();
    // With no unit selected on the left, nothing is added.
    if (r < 0)
        return;
    const QTableWidgetItem* item = SgCadastradas->item(r, 0);
    // A unit already in the product's list, compared by its text, is refused.
    for (int i = 0; i < SgUtilizar->rowCount(); ++i)
        if (FTextoCelulaGrade(SgUtilizar, i, ColUnidade) == item->text()) {
            MsgInformacao(QStringLiteral("Esta unidade já está na lista !"));
            return;
        }
    // The new row takes the unit's defaults kept in the item data roles.
    AcrescentaLinha(item->text(), item->data(PapelOperacao).toString(), item->data(PapelFator).toString());
}

void TFUnidPro::Remove()
{
    const int r = SgUtilizar->currentRow();
    if (r >= 0)
        SgUtilizar->removeRow(r);
}

void TFUnidPro::IncluiTodos()
{
    // Replaces the whole list, leaving operation and factor empty; FUnidadesParaGravar later
    // stores empty values as null.
    SgUtilizar->setRowCount(0);
    for (int r = 0; r < SgCadastradas->rowCount(); ++r)
        AcrescentaLinha(FTextoCelulaGrade(SgCadastradas, r, 0), QString(), QString());
}

void TFUnidPro::ExcluiTodos() { SgUtilizar->setRowCount(0); }

bool TFUnidPro::ValidaCelula(int linha, int coluna)
{
    // The unit column cannot be typed, so only operation and factor are checked.
    if (coluna != ColOperacao && coluna != ColFator)
        return true;
    const QString texto = FTextoCelulaGrade(SgUtilizar, linha, coluna);
    const TCelulaUnidade v = coluna == ColOperacao ? FVerificaOperacaoUnidade(texto) : FVerificaFatorUnidade(texto);
    if (!v.mensagem.isEmpty())
        MsgInformacao(v.mensagem);
    // A replacement is written under the guard: an uppercased operation, an empty one for an
    // invalid letter, or "1" for a bad factor.
    if (v.texto) {
        m_preenchendo = true;
        SgUtilizar->item(linha, coluna)->setText(*v.texto);
        m_preenchendo = false;
    }
    // Only a message counts as refusal, so a lowercase "d" corrected to "D" still passes.
    return v.mensagem.isEmpty();
}

bool TFUnidPro::Grava()
{
    QList<TLinhaUnidade> linhas;
    for (int r = 0; r < SgUtilizar->rowCount(); ++r)
        linhas << TLinhaUnidade{FTextoCelulaGrade(SgUtilizar, r, ColUnidade), FTextoCelulaGrade(SgUtilizar, r, ColOperacao),
                                FTextoCelulaGrade(SgUtilizar, r, ColFator)};
    const TUnidadesParaGravar v = FUnidadesParaGravar(linhas);
    if (!v.mensagem.isEmpty()) {
        MsgInformacao(v.mensagem);
        // The cursor is put on the refused cell, in the operation column when naOperacao is set,
        // otherwise in the factor column.
        SgUtilizar->setCurrentCell(v.linha, v.naOperacao ? ColOperacao : ColFator);
        return false;
    }
    try {
        // A failed write shows the exception's text and returns false, keeping the window open.
        FGravaUnidadesProduto(m_conexao, CodigoProduto(), v.unidades);
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool TFUnidPro::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    // Other keys return false and are left to the cell editor.
    if (Editando())
        // A cell being edited: Enter confirms it (the grid checks the cell).
        return k == Qt::Key_Return || k == Qt::Key_Enter;
    if (k == Qt::Key_Escape) {
        close();
        return true;
    }
    // Enter moves one cell right, then to the first cell of the next row, and stays put on the
    // last row's last cell; with UsaFator off the last column is ColUnidade, so Enter simply goes
    // down the rows.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && ControleDaTecla() == SgUtilizar) {
        const int r = SgUtilizar->currentRow();
        const int c = SgUtilizar->currentColumn();
        // A refused cell keeps the cursor where it is.
        if (r < 0 || (c != ColUnidade && !ValidaCelula(r, c)))
            return true;
        const int ultima = UsaFator ? ColFator : ColUnidade;
        if (c < ultima)
            SgUtilizar->setCurrentCell(r, c + 1);
        else if (r + 1 < SgUtilizar->rowCount())
            SgUtilizar->setCurrentCell(r + 1, ColUnidade);
        return true;
    }
    // Any other key gets the base window's handling.
    return TFrmChildBasico::TrataTecla(e);
}
