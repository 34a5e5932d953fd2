// Lots of the purchase entry's items: the lot panel (grid, cell checks,
// keys), the lot total of the item check, and the LOTES rows written with
// the item and removed by its reversal.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "purchases/entry/FormularioDeclarado.h"
#include "purchases/entry/GradeLoteEntProd.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/entry/ConsignacaoEntProd.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

namespace {

// The column indexes come from TGradeLoteEntProd, so the grid and the lot checks address the same
// cells. ColQtdeEstoque is the sixth, unnamed column, hidden in PCriaPainelLote.
constexpr int ColLote = TGradeLoteEntProd::ColLote, ColQtde = TGradeLoteEntProd::ColQtde,
              ColFabricacao = TGradeLoteEntProd::ColFabricacao, ColValidade = TGradeLoteEntProd::ColValidade,
              ColFabricante = TGradeLoteEntProd::ColFabricante,
              ColQtdeEstoque = TGradeLoteEntProd::ColQtdeEstoque;

// An invalid or null date shows as an empty cell.
QString DataLoteTela(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The lot button is declared disabled; PHabilitaLote decides when it is enabled.
const TItemPagina kBotaoLoteEntProd[] = {{TDefBotao(QStringLiteral("&Lote"), QStringLiteral("btLote")).Desabilitado()}};

// The lots of the item: typed in the grid, with the totals below.
const TItemPagina kPainelLoteEntProd[] = {
    {TDefGrade(QStringLiteral("GridLote"), {QStringLiteral("Lote"), QStringLiteral("Qtde"), QStringLiteral("Fabricação"),
                                            QStringLiteral("Validade"), QStringLiteral("Fabricante"), QString()})
         .Editavel()
         .EsticaUltima(),
     {0, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("LbQuantItem")), {1, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("lbSubTotalLote")), {2, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("lbQtdeBaixada")), {3, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("lbGridLote"), QStringLiteral("Para sair da lista de Lote tecle <TAB>.")), {4, 0, 1, 2}},
    {TDefCaixa(QStringLiteral("Informar data de validade em dias (a partir da data de fabricação)"),
               QStringLiteral("ckInfDataV")),
     {5, 0, 1, 2}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("btOkLote")), {6, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("btCancelLote")), {6, 1}},
};

} // namespace

int TFEntProd::FCasasQuantidade() const
{
    // At least two places are used, so a DECIMAISQTDEENT of 0 or 1 gives 2 and a setting of 3
    // gives 3. This is the same rule FConfereGrade applies to grades.
    return std::max(2, static_cast<int>(TConsultasEntProd(Conexao()).NumeroParaFat("DECIMAISQTDEENT")));
}

void TFEntProd::PCriaPainelLote(QFormLayout* layout)
{
    // The lot button goes into the item form. The panel is a separate group box outside the tabs.
    ATRIBUI_DECLARADOS(FDeclaraFormulario(layout, TabItens, kBotaoLoteEntProd), btLote);
    connect(btLote, &QPushButton::clicked, this, [this] { btLoteClick(); });

    gbLote = new QGroupBox(QStringLiteral("  Lote  "), this);
    gbLote->setObjectName(QStringLiteral("gbLote"));
    TDeclaraPagina p(gbLote);
    ATRIBUI_DECLARADOS(p.Declara(kPainelLoteEntProd), GridLote, LbQuantItem, lbSubTotalLote, lbQtdeBaixada, lbGridLote,
                      ckInfDataV, btOkLote, btCancelLote);
    // Row 0 holds the grid, so stretching it gives the grid all the extra height of the panel.
    p.grade->setRowStretch(0, 1);
    GridLote->setColumnHidden(ColQtdeEstoque, true);
    GridLote->setSelectionMode(QAbstractItemView::SingleSelection);
    GridLote->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::EditKeyPressed);
    gbLote->hide();
    // The panel is inserted at index 1 of the main layout only when that layout is a QBoxLayout.
    // It stays hidden until btLoteClick.
    if (auto* principal = qobject_cast<QBoxLayout*>(this->layout()))
        principal->insertWidget(1, gbLote, 1);
    connect(btOkLote, &QPushButton::clicked, this, [this] { btOkLoteClick(); });
    connect(btCancelLote, &QPushButton::clicked, this, [this] { btCancelLoteClick(); });
}

void TFEntProd::PHabilitaLote()
{
    btLote->setEnabled(TLotesEntProd(Conexao()).FControlaLote(CodProd->text()));
}

void TFEntProd::PLimpaLotes()
{
    m_lotes.clear();
    m_mvLotesTmp.clear();
    btLote->setEnabled(false);
    if (gbLote->isVisible()) {
        gbLote->hide();
        PageControl->setEnabled(true);
    }
}

QString TFEntProd::FFormataQtdeLote(double v) const { return GradeLote().FormataQtde(v); }

// Built anew on every call from the decimals setting, the item quantity, the movement date and the
// validity-in-days box. Every check therefore sees the screen as it is at that moment.
TGradeLoteEntProd TFEntProd::GradeLote() const
{
    return TGradeLoteEntProd(FCasasQuantidade(), TGradeLoteEntProd::Quantidade(Quantidade->text()),
                             QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy")),
                             ckInfDataV->isChecked());
}

// Each row gives five cells, Lote through Fabricante. The hidden stock quantity is not part of
// them, and a cell without an item reads as an empty string.
QVector<QStringList> TFEntProd::LinhasLote() const
{
    QVector<QStringList> linhas;
    for (int l = 0; l < GridLote->rowCount(); ++l) {
        QStringList celulas;
        for (int c = ColLote; c <= ColFabricante; ++c)
            celulas << CelulaLote(l, c);
        linhas << celulas;
    }
    return linhas;
}

QString TFEntProd::CelulaLote(int linha, int coluna) const
{
    const QTableWidgetItem* i = GridLote->item(linha, coluna);
    return i ? i->text() : QString();
}

// Cell items are created on first use, and only the quantity column is right-aligned. The grid
// takes ownership of each item passed to setItem.
void TFEntProd::DefineCelulaLote(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* i = GridLote->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        if (coluna == ColQtde)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridLote->setItem(linha, coluna, i);
    }
    i->setText(texto);
}

// Every cell of the new row is created, up to the hidden column. The quantity starts as a
// formatted zero and the other cells start empty.
void TFEntProd::PAdicionaLinhaLote()
{
    const int l = GridLote->rowCount();
    GridLote->insertRow(l);
    for (int c = 0; c <= ColQtdeEstoque; ++c)
        DefineCelulaLote(l, c, c == ColQtde ? FFormataQtdeLote(0) : QString());
}

// Sums the grid's quantities and refreshes the total label; callers use the returned value or just
// the refreshed label.
double TFEntProd::FTotalLoteGrade()
{
    const double total = TGradeLoteEntProd::Total(LinhasLote());
    lbSubTotalLote->setText(QStringLiteral("Total Lote: ") + FFormataQtdeLote(total));
    return total;
}

void TFEntProd::btLoteClick()
{
    // A consignment item is handled by FLoteConsignacaoClick and this panel is not opened.
    if (FLoteConsignacaoClick())
        return;
    const double qtdItem = TGradeLoteEntProd::Quantidade(Quantidade->text());
    LbQuantItem->setText(QStringLiteral("Quantidade do Item: ") + FFormataQtdeLote(qtdItem));
    lbQtdeBaixada->setText(QStringLiteral("Qtde Baixada: ") + FFormataQtdeLote(0));
    lbQtdeBaixada->hide();
    lbGridLote->hide();
    TLotesEntProd lotes(Conexao());
    // Lots already saved are read from the database only when none are in memory and the item is
    // not being included. Otherwise the typed lots are shown again.
    if (m_lotes.isEmpty() && m_modelo.OperacaoItens != TOpcao::Inclusao)
        m_lotes = lotes.FLotesDoItem(m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf, CodProd->text());
    const TLotesEntProd::TConversao conv = lotes.FConversao(CodProd->text());
    GridLote->setRowCount(0);
    for (const TLoteEntrada& l : std::as_const(m_lotes)) {
        const int r = GridLote->rowCount();
        GridLote->insertRow(r);
        DefineCelulaLote(r, ColLote, l.CodLote);
        // The quantity shown is converted from stock units to entry units. The stock quantity is
        // kept with six places in the hidden column.
        DefineCelulaLote(r, ColQtde, FFormataQtdeLote(conv.ParaEntrada(l.Quantidade)));
        DefineCelulaLote(r, ColFabricacao, DataLoteTela(l.DtFabricacao));
        DefineCelulaLote(r, ColValidade, DataLoteTela(l.DtValidade));
        DefineCelulaLote(r, ColFabricante, FTextoFabricante(l.Fabricante));
        DefineCelulaLote(r, ColQtdeEstoque, QString::number(l.Quantidade, 'f', 6));
    }
    // The grid always has at least one row to type into.
    if (GridLote->rowCount() == 0)
        PAdicionaLinhaLote();
    FTotalLoteGrade();
    // While the panel is open, the tabs, the lot button and the item OK are disabled.
    // btCancelLoteClick, or btOkLoteClick through it, enables them again.
    PageControl->setEnabled(false);
    gbLote->show();
    btLote->setEnabled(false);
    BtOkItens->setEnabled(false);
    ckInfDataV->setFocus();
}

QString TFEntProd::FTextoFabricante(const QString& codigo) const
{
    // An empty code or an unknown manufacturer gives an empty string. Otherwise the result is
    // "code - description", the form FFabricanteLote recognises.
    if (codigo.trimmed().isEmpty())
        return {};
    bool existe = false;
    const QString descricao = TConsultasEntProd(Conexao()).DescricaoFabricante(codigo.trimmed(), existe);
    if (!existe)
        return {};
    return codigo.trimmed() + QStringLiteral(" - ") + descricao;
}

bool TFEntProd::FFormataLote(int coluna, int linha)
{
    // ConfereCelula returns a message, the text the cell should hold and whether the value is
    // accepted. Informacao chooses an information box over a warning.
    const TCelulaLoteEntProd r = GradeLote().ConfereCelula(LinhasLote(), linha, coluna);
    if (!r.Mensagem.isEmpty()) {
        if (r.Informacao)
            MsgInformacao(r.Mensagem);
        else
            MsgAviso(r.Mensagem);
    }
    // The cell is rewritten only when the checked text differs, and a rejected cell keeps the
    // cursor.
    if (r.Texto != CelulaLote(linha, coluna))
        DefineCelulaLote(linha, coluna, r.Texto);
    if (!r.Aceita)
        GridLote->setCurrentCell(linha, coluna);
    return r.Aceita;
}

bool TFEntProd::FFabricanteLote(int linha)
{
    const QString texto = CelulaLote(linha, ColFabricante).trimmed();
    // An empty cell opens the manufacturer search. A chosen entry fills the cell and the shared
    // result is cleared so the next search starts empty. The cell is accepted either way.
    if (texto.isEmpty()) {
        // An empty cell opens the manufacturer search; none chosen leaves it empty.
        (new TFFiltroFabr(this))->ExecutaModal();
        if (!ResultadoFiltroFabr().Vazio()) {
            DefineCelulaLote(linha, ColFabricante,
                             ResultadoFiltroFabr().Codigo + QStringLiteral(" - ") + ResultadoFiltroFabr().Descricao);
            ResultadoFiltroFabr().Limpa();
        }
        return true;
    }
    // A '-' at index 6 marks a cell already in "code - description" form. For example, "00012 - X"
    // has its five-digit code followed by " - ".
    if (texto.mid(6, 1) == QLatin1String("-"))
        return true;
    // A typed code is zero-padded to five digits, so "12" becomes "00012". An unknown code empties
    // the cell and keeps the cursor there.
    const QString codigo = ZeroEsquerda(texto, 5);
    const QString completo = FTextoFabricante(codigo);
    if (completo.isEmpty()) {
        MsgAviso(QStringLiteral("Fabricante não cadastrado."));
        DefineCelulaLote(linha, ColFabricante, QString());
        GridLote->setCurrentCell(linha, ColFabricante);
        return false;
    }
    DefineCelulaLote(linha, ColFabricante, completo);
    return true;
}

bool TFEntProd::TrataTeclaLote(QKeyEvent* e)
{
    // Keys are handled only while the panel is open and focus is on the grid or on an editor
    // inside it. Returning true means the key was consumed.
    if (!gbLote->isVisible())
        return false;
    QWidget* c = ControleDaTecla();
    const bool naGrade = c == GridLote || (c && GridLote->isAncestorOf(c));
    if (!naGrade)
        return false;
    const int tecla = e->key();
    if (c != GridLote && (tecla == Qt::Key_Escape))
        return false; // closes the cell editor
    const int linha = GridLote->currentRow();
    // Enter checks the current cell, with the manufacturer column checked against the register. An
    // accepted cell moves right up to Fabricante.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        const int coluna = GridLote->currentColumn();
        if (linha < 0)
            return true;
        // A cell being edited is checked with the text typed; the editor
        // then holds the checked text, which its closing writes back.
        auto* editor = c != GridLote ? qobject_cast<QLineEdit*>(c) : nullptr;
        if (editor)
            DefineCelulaLote(linha, coluna, editor->text());
        const bool aceita = coluna == ColFabricante ? FFabricanteLote(linha) : FFormataLote(coluna, linha);
        if (editor)
            editor->setText(CelulaLote(linha, coluna));
        GridLote->setFocus();
        if (!aceita)
            return true;
        if (coluna < ColFabricante) {
            GridLote->setCurrentCell(linha, coluna + 1);
            return true;
        }
        // After the last column the total is refreshed and a new row may be added. The cursor goes
        // to the first cell of the last row, and the panel's OK is focused when the lots are
        // complete.
        FTotalLoteGrade();
        const TGradeLoteEntProd grade = GradeLote();
        const bool completa = grade.Completa(LinhasLote());
        if (grade.PedeNovaLinha(LinhasLote()))
            PAdicionaLinhaLote();
        GridLote->setCurrentCell(GridLote->rowCount() - 1, ColLote);
        if (completa)
            btOkLote->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Insert && c == GridLote) {
        // Insert adds a row only when the last one is complete; otherwise it just moves to it.
        if (TGradeLoteEntProd::LinhaCompleta(LinhasLote().constLast()))
            PAdicionaLinhaLote();
        GridLote->setCurrentCell(GridLote->rowCount() - 1, ColLote);
        return true;
    }
    if (tecla == Qt::Key_Delete && c == GridLote && linha >= 0) {
        const QString lote = CelulaLote(linha, ColLote).trimmed();
        // A lot with movements cannot be deleted.
        if (TGradeLoteEntProd::LoteMovimentado(m_lotes, lote)) {
            MsgAviso(QStringLiteral("Atenção!\rEste lote possui movimentações. Ele não pode ser excluido."));
            return true;
        }
        // An empty last row is ignored rather than deleted. After a deletion an empty row is added
        // if none remain, so the grid is never left empty.
        if (lote.isEmpty() && linha == GridLote->rowCount() - 1)
            return true;
        if (!MsgPergunta(QStringLiteral("Deseja excluir o lote '") + lote + QStringLiteral("'do produto '") +
                         CodProd->text().trimmed() + QStringLiteral("'?")))
            return true;
        GridLote->removeRow(linha);
        if (GridLote->rowCount() == 0)
            PAdicionaLinhaLote();
        FTotalLoteGrade();
        return true;
    }
    return false;
}

// The steps run in order, and any failure returns with the panel still open. First each row's
// manufacturer is checked. Then an empty trailing row is dropped when other rows exist, and the
// Lote to Validade cells of every row are checked. Finally the total is compared with the item's
// quantity.
void TFEntProd::btOkLoteClick()
{
    const bool obrigaFabricante =
        TConsultasEntProd(Conexao()).ParaTlm("OBRIGAFABRICANTELOTE") == QLatin1String("S");
    for (int l = 0; l < GridLote->rowCount(); ++l) {
        const auto fabricante = TGradeLoteEntProd::FabricanteDaLinha(LinhasLote().at(l), obrigaFabricante);
        if (fabricante == TGradeLoteEntProd::TFabricante::Falta) {
            MsgAviso(QStringLiteral("Fabricante não foi informado, favor verificar."));
            GridLote->setCurrentCell(l, ColFabricante);
            GridLote->setFocus();
            return;
        }
        if (fabricante == TGradeLoteEntProd::TFabricante::Informado && !FFabricanteLote(l)) {
            GridLote->setFocus();
            return;
        }
    }
    // An empty last line is dropped.
    const int ultima = GridLote->rowCount() - 1;
    if (GridLote->rowCount() > 1 && CelulaLote(ultima, ColLote).trimmed().isEmpty())
        GridLote->removeRow(ultima);
    for (int l = 0; l < GridLote->rowCount(); ++l)
        for (int c = ColLote; c <= ColValidade; ++c)
            if (!FFormataLote(c, l)) {
                GridLote->setFocus();
                return;
            }
    FTotalLoteGrade();
    if (!GradeLote().FechaComItem(LinhasLote())) {
        MsgAviso(QStringLiteral("A quantidade lançada em lotes está diferente da quantidade lançada no produto."));
        GridLote->setCurrentCell(0, ColLote);
        GridLote->setFocus();
        return;
    }
    const TLotesEntProd::TConversao conv = TLotesEntProd(Conexao()).FConversao(CodProd->text());
    // The new lot list is built with the unit conversion and the previous m_lotes. The stock
    // quantities are written back into the hidden column before m_lotes is replaced.
    const QList<TLoteEntrada> novos = TGradeLoteEntProd::Lotes(LinhasLote(), conv, m_lotes);
    for (int l = 0; l < novos.size(); ++l)
        DefineCelulaLote(l, ColQtdeEstoque, QString::number(novos[l].Quantidade, 'f', 6));
    m_lotes = novos;
    // Closing goes through btCancelLoteClick, which restores the tabs and the buttons.
    btCancelLoteClick();
    Quantidade->setEnabled(true);
    if (BtOkItens->isEnabled())
        BtOkItens->setFocus();
}

void TFEntProd::btCancelLoteClick()
{
    // Cancelling leaves m_lotes as it was. The quantity and the item OK are enabled again only
    // while an item is being included or changed.
    if (m_modelo.OperacaoItens == TOpcao::Inclusao || m_modelo.OperacaoItens == TOpcao::Alteracao) {
        Quantidade->setEnabled(true);
        BtOkItens->setEnabled(true);
    }
    gbLote->hide();
    PageControl->setEnabled(true);
    btLote->setEnabled(true);
    btLote->setFocus();
}

bool TFEntProd::FVerificaQtdeLote()
{
    if (!btLote->isEnabled())
        return true;
    // The item quantity is converted to stock units before it is compared with the lots, which
    // m_lotes holds in stock units. A disabled lot button means there is nothing to compare.
    const double item = TLotesEntProd(Conexao()).FConversao(CodProd->text())
                            .ParaEstoque(TGradeLoteEntProd::Quantidade(Quantidade->text()));
    if (TGradeLoteEntProd::LotesFechamComItem(m_lotes, item))
        return true;
    MsgAviso(QStringLiteral("O total de lote não confere com a quantidade digitada."));
    return false;
}

bool TFEntProd::FNotaSemLotesBaixados()
{
    // An empty message means no lot of this invoice has been moved, and the check passes.
    const QString erro = TLotesEntProd(Conexao()).FMensagemLotesBaixados(
        LoginContext().CodEmpresa, CodFornec->text(), NumeroNf->text().trimmed().toUpper());
    if (erro.isEmpty())
        return true;
    MsgInformacao(erro);
    return false;
}

void TFEntProd::PExcluiLotesNota()
{
    // Lot rows are removed by company, supplier and the upper-cased invoice number, with the
    // product argument passed as an empty string.
    TLotesEntProd(Conexao()).PExcluiLotes(LoginContext().CodEmpresa, CodFornec->text(), QString(),
                                          NumeroNf->text().trimmed().toUpper());
}
