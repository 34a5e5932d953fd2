/*
 * Holds the kits of a sale and the modal window that shows or edits one kit's components.
 * TColecaoKit finds and removes kits by code. FAlteraComponentes builds the window, Carrega fills
 * the grid from a component list, TrataTecla drives typing, validation, product search and row
 * insertion and deletion, and OK runs BtSalvarClick, which validates each row before Lista builds
 * a new list from the grid. Every cell write goes through DefineCelula, so alignment and
 * editability follow the column and the editable flag that Carrega sets first. Two free functions
 * convert between the component list and the sales screen's TComponenteKitPdv vector.
 */
#include "sales/pos/Kits.h"
#include "sales/pos/GravaVendaPdv.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/pesquisa/Pesquisas.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ConsultasTrocaPdv.h"
#include "sales/pos/RegrasComponentesKitPdv.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

// Linear search with an exact code comparison: returns the index of the first kit with that code,
// or -1 when none matches, which includes an empty collection.
int TColecaoKit::FLocalizaKit(const QString& codKit) const
{
    for (size_t i = 0; i < m_itens.size(); ++i)
        if (m_itens[i]->GetCodKit() == codKit)
            return int(i);
    return -1;
}

void TColecaoKit::PRemoveKit(const QString& codKit)
{
    // Only the first match is erased, and erasing destroys that kit because the vector owns it; an
    // unknown code leaves the collection unchanged.
    const int i = FLocalizaKit(codKit);
    if (i >= 0)
        m_itens.erase(m_itens.begin() + i);
}

namespace {

// The quantity and price cells as shown: through their mask;
// a cell that holds no number shows 0 under the quantity mask.
class TDelegadoMascaraKit : public QStyledItemDelegate
{
public:
    // mascara formats the cell's number; mascaraQuant is used only for the zero shown when the
    // cell has no usable number, so both columns fall back to a quantity-formatted zero.
    TDelegadoMascaraKit(QObject* pai, QString mascara, QString mascaraQuant)
        : QStyledItemDelegate(pai), m_mascara(std::move(mascara)), m_mascaraQuant(std::move(mascaraQuant))
    {
    }
    // Affects display only: the item keeps the text as typed, and Celula, the validations and
    // Lista all read that raw text.
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        try {
            // Blank text and text that FTextoParaValor rejects with EConversaoInvalida both end in
            // the zero below.
            const QString texto = valor.toString().trimmed();
            if (!texto.isEmpty())
                return FFormataValorMascara(m_mascara, FTextoParaValor(texto));
        } catch (const EConversaoInvalida&) {
        }
        return FFormataValorMascara(m_mascaraQuant, 0);
    }

private:
    QString m_mascara, m_mascaraQuant;
};

// Brazilian locale with up to 15 significant digits, then every '.' is removed so the comma is the
// only separator; e.g. 1234.5 becomes "1234,5".
QString TextoKits(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'g', 15).remove(QLatin1Char('.')); }

// The kit, its components (the grid keeps the cursor in its cells) and
// the keys' hints beside the buttons.
const TItemPagina kPaginaAlteraKit[] = {
    {TDefCampo(QStringLiteral("Kit"), QStringLiteral("CodKit")).SoLeitura(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("DescricaoKit")).SoLeitura(), {0, 2, 1, 4}},
    {TDefGrade(QStringLiteral("GridItens"), {QStringLiteral("Código"), QStringLiteral("Descrição Produto"),
                                             QStringLiteral("Quantidade"), QStringLiteral("Preço Unit.")})
         .Larguras({71, 361, 69, 71})
         .Linhas(1)
         .Editavel(),
     {1, 0, 1, 6}},
    {TDefRotulo(QStringLiteral("Label1"), QStringLiteral("[Delete] - Exclui o item")), {2, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("Label2"), QStringLiteral("[Insert] - Inclui linha no grid")), {2, 2}},
    {TDefBotao(QStringLiteral("OK"), QStringLiteral("BtSalvar")).SemFoco(), {2, 4}},
    {TDefBotao(QStringLiteral("Cancelar"), QStringLiteral("BtCancelar")).SemFoco(), {2, 5}},
};

} // namespace

// The page declaration creates the widgets and ATRIBUI_DECLARADOS binds them to the members;
// m_conexao is set first because the masks for the delegates are read through it.
TFAlteraKit::TFAlteraKit(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FAlteraKit"));
    setWindowTitle(QStringLiteral("Componentes do Kit"));
    m_conexao = TFrmBasico::ConexaoPrincipal();
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kPaginaAlteraKit), CodKit, DescricaoKit, GridItens, Label1, Label2, BtSalvar, BtCancelar);
    p.grade->setColumnStretch(3, 1);
    GridItens->verticalHeader()->hide();
    // Qt's own editor never opens; all typing reaches the cells through TrataTecla, which appends
    // keys to the cell text.
    GridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridItens->verticalHeader()->setDefaultSectionSize(20);
    const TParametrosTrocaPdv mascaras = FParametrosTrocaPdv(m_conexao);
    GridItens->setItemDelegateForColumn(2, new TDelegadoMascaraKit(GridItens, mascaras.MascQuant, mascaras.MascQuant));
    // The price column uses the price mask, but its fallback zero is formatted with the quantity
    // mask.
    GridItens->setItemDelegateForColumn(3, new TDelegadoMascaraKit(GridItens, mascaras.MascPreco, mascaras.MascQuant));
    Label1->setStyleSheet(QStringLiteral("color: red"));
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    connect(BtSalvar, &QPushButton::clicked, this, &TFAlteraKit::BtSalvarClick);
    // Cancel rejects, so FAlteraComponentes hands back the list it was given.
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(600, 320);
}

QString TFAlteraKit::Celula(int linha, int coluna) const
{
    // A cell with no item reads as an empty string, so rows added by setRowCount and not yet
    // written count as blank.
    QTableWidgetItem* i = GridItens->item(linha, coluna);
    return i ? i->text() : QString();
}

// Creates the item on first write. Flags are rewritten on every write, so they reflect m_editavel
// as it is at the time of that write.
void TFAlteraKit::DefineCelula(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* i = GridItens->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        GridItens->setItem(linha, coluna, i);
    }
    i->setText(texto);
    if (coluna == 2 || coluna == 3)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the code and the quantity are typed, and only when editable.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The description and price columns are never editable; they are filled by FValidaLinhaKit and
    // Carrega.
    if (m_editavel && (coluna == 0 || coluna == 2))
        f |= Qt::ItemIsEditable;
    i->setFlags(f);
}

void TFAlteraKit::LimpaLinha(int linha)
{
    for (int c = 0; c < 4; ++c)
        DefineCelula(linha, c, QString());
}

// The price column is ignored, so a row holding only a price counts as empty.
bool TFAlteraKit::LinhaVazia(int linha) const
{
    return Celula(linha, 0).trimmed().isEmpty() && Celula(linha, 1).trimmed().isEmpty() &&
           Celula(linha, 2).trimmed().isEmpty();
}

// Appends one blank row and puts the cursor on its code cell.
void TFAlteraKit::NovaLinha()
{
    const int r = GridItens->rowCount();
    GridItens->setRowCount(r + 1);
    LimpaLinha(r);
    GridItens->setCurrentCell(r, 0);
}

QString TFAlteraKit::Descricao(const QString& codProd) { return FDescricaoProdutoPdv(m_conexao, codProd); }

double TFAlteraKit::FPrecoComponente(const QString& codProd)
{
    return TRegrasComponentesKitPdv(m_conexao).FPrecoKit(codProd);
}

// A rule error shows its message, blanks the current row (row 0 when there is none) and returns
// empty; an unknown product without an error shows "not found" and returns empty but leaves the
// row as typed.
QString TFAlteraKit::FValidaProdutoKit(const QString& texto)
{
    const TRegrasComponentesKitPdv::TComponenteDigitado c = TRegrasComponentesKitPdv(m_conexao).FComponenteDigitado(texto);
    if (!c.Erro.isEmpty()) {
        MsgAviso(c.Erro);
        LimpaLinha(GridItens->currentRow() < 0 ? 0 : GridItens->currentRow());
        return QString();
    }
    if (c.CodProd.isEmpty())
        MsgAviso(QStringLiteral("Produto não encontrado."));
    return c.CodProd;
}

bool TFAlteraKit::FValidaLinhaKit(int linha)
{
    // An empty code counts as valid, so blank rows pass saving.
    if (Celula(linha, 0).trimmed().isEmpty())
        return true;
    // The cursor goes to this row first because FValidaProdutoKit clears the current row on an
    // error.
    GridItens->setCurrentCell(linha, 0);
    const QString prod = FValidaProdutoKit(Celula(linha, 0));
    if (prod.isEmpty()) {
        GridItens->setCurrentCell(linha, 0);
        return false;
    }
    // A kit may not list its own product as a component; the row is cleared.
    if (prod == CodKit->text().trimmed()) {
        MsgAviso(QStringLiteral("Produto não pode ser o mesmo produto do kit."));
        LimpaLinha(linha);
        GridItens->setCurrentCell(linha, 0);
        return false;
    }
    // Codes are compared after padding to 6 digits with zeros, so "12" and "000012" count as
    // duplicates; rows with an empty code are skipped. The typed text is compared, not prod.
    const QString cod = ZeroEsquerda(Celula(linha, 0).trimmed(), 6);
    for (int r = 0; r < GridItens->rowCount(); ++r)
        if (r != linha && ZeroEsquerda(Celula(r, 0).trimmed(), 6) == cod && !Celula(r, 0).trimmed().isEmpty()) {
            DefineCelula(linha, 0, QString());
            MsgAviso(QStringLiteral("Produto já informado para essa listagem."));
            GridItens->setCurrentCell(linha, 0);
            GridItens->setFocus();
            return false;
        }
    // The typed code is replaced by the code the rules returned, and the description and price are
    // filled in; the price from FPrecoComponente overwrites any earlier price.
    DefineCelula(linha, 0, prod);
    DefineCelula(linha, 1, Descricao(prod));
    DefineCelula(linha, 3, TextoKits(FPrecoComponente(prod)));
    return true;
}

bool TFAlteraKit::FValidaQuantidadeKit(int linha)
{
    if (Celula(linha, 0).isEmpty())
        return true;
    double qt = 0;
    try {
        // A conversion failure shows the exception's text and leaves the cursor on the quantity.
        qt = FTextoParaValor(Celula(linha, 2));
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        GridItens->setCurrentCell(linha, 2);
        return false;
    }
    // An empty or zero quantity is refused and the cell is cleared.
    if (Celula(linha, 2).trimmed().isEmpty() || qt == 0) {
        MsgInformacao(QStringLiteral("Atenção! Valor não permitido.\rA quantidade deve ser maior que zero!"));
        GridItens->setCurrentCell(linha, 2);
        DefineCelula(linha, 2, QString());
        GridItens->setFocus();
        return false;
    }
    if (!FValidaLinhaKit(linha))
        return true;
    // FValidaFracionado decides whether this quantity is allowed for the product; a refusal clears
    // the quantity.
    if (!FValidaFracionado(m_conexao, Celula(linha, 0), Celula(linha, 2))) {
        GridItens->setCurrentCell(linha, 2);
        DefineCelula(linha, 2, QString());
        GridItens->setFocus();
        return false;
    }
    return true;
}

QString TFAlteraKit::FCodigoPesquisado()
{
    // The shared search result is cleared before and after, so a choice left by an earlier search
    // is not read here and this one is not read by later code.
    ResultadoPesqProduto().Limpa();
    auto* pesquisa = new TFPesqProduto(this);
    pesquisa->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(pesquisa);
    const QString codigo = ResultadoPesqProduto().Codigo.trimmed();
    ResultadoPesqProduto().Limpa();
    return codigo;
}

// Stops at the first row that fails, leaving that check's message and cursor on it; the dialog is
// accepted only when every row passes.
void TFAlteraKit::BtSalvarClick()
{
    for (int r = 0; r < GridItens->rowCount(); ++r) {
        if (!FValidaLinhaKit(r) || !FValidaQuantidadeKit(r))
            return;
    }
    accept();
}

bool TFAlteraKit::TrataTecla(QKeyEvent* evento)
{
    // Only keys pressed while the grid has the focus are handled here; everything else goes to the
    // base class.
    if (ControleDaTecla() != GridItens)
        return TFrmBasico::TrataTecla(evento);
    const int r = GridItens->currentRow(), c = GridItens->currentColumn();
    switch (evento->key()) {
    // Enter validates the cell it leaves and then moves: columns 0 to 2 go one cell right; from
    // column 3 a blank row returns to its code, otherwise the next row's code, or, on the last row
    // of an editable grid, a new row (e.g. Enter at row 2, column 3 of a 3-row grid adds row 3).
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (r < 0)
            return true;
        if (c == 2 && !FValidaQuantidadeKit(r))
            return true;
        if (c == 0) {
            // An empty code opens the product search, unless the grid is read-only or the search
            // window is already visible; an empty choice leaves the cursor where it is.
            if (Celula(r, 0).trimmed().isEmpty()) {
                // An empty code asks the product search for one.
                if (!m_editavel || (FPesqProduto && FPesqProduto->isVisible()))
                    return true;
                const QString codigo = FCodigoPesquisado();
                if (codigo.isEmpty())
                    return true;
                DefineCelula(r, 0, codigo);
            }
            if (!FValidaLinhaKit(r))
                return true;
        }
        if (c < 3) {
            GridItens->setCurrentCell(r, c + 1);
        } else if (LinhaVazia(r)) {
            GridItens->setCurrentCell(r, 0);
        } else if (r + 1 < GridItens->rowCount()) {
            GridItens->setCurrentCell(r + 1, 0);
        } else if (m_editavel) {
            NovaLinha();
        }
        return true;
    case Qt::Key_Insert:
        // A row is added only when the last row is not blank, so Insert never stacks blank rows at
        // the end.
        if (m_editavel && !LinhaVazia(GridItens->rowCount() - 1))
            NovaLinha();
        return true;
    case Qt::Key_Delete:
        if (!m_editavel)
            return true;
        // A single blank row has nothing to delete. After confirmation, a sole row is cleared
        // rather than removed, so the grid always keeps at least one row; otherwise the current
        // row goes, or the last one when no row is current.
        if (GridItens->rowCount() < 2 && LinhaVazia(0))
            return true;
        if (!MsgPergunta(QStringLiteral("Confirma exclusão da linha?")))
            return true;
        if (GridItens->rowCount() == 1)
            LimpaLinha(0);
        else
            GridItens->removeRow(r < 0 ? GridItens->rowCount() - 1 : r);
        GridItens->setCurrentCell(GridItens->rowCount() - 1, 0);
        return true;
    case Qt::Key_Backspace:
        // Removes the last character of a code or quantity cell; qMin keeps an empty cell empty.
        if (m_editavel && r >= 0 && (c == 0 || c == 2))
            DefineCelula(r, c, Celula(r, c).chopped(qMin<qsizetype>(1, Celula(r, c).size())));
        return true;
    default:
        break;
    }
    // Typing goes into the code and quantity cells (the quantity takes
    // digits and the comma only).
    const QString t = evento->text();
    // While editable, printable keys without Ctrl are consumed: the code cell takes any character,
    // the quantity cell only digits and the comma, and other columns ignore them.
    if (m_editavel && r >= 0 && !t.isEmpty() && t.at(0).isPrint() && !(evento->modifiers() & Qt::ControlModifier)) {
        if (c == 0 || (c == 2 && (t.at(0).isDigit() || t.at(0) == QLatin1Char(','))))
            DefineCelula(r, c, Celula(r, c) + t);
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

void TFAlteraKit::Carrega(const QString& codKit, TComponentesKit* componentes, bool editavel)
{
    // Set before any cell is written, because DefineCelula reads it for the flags.
    m_editavel = editavel;
    CodKit->setText(codKit);
    DescricaoKit->setText(Descricao(codKit));
    GridItens->setRowCount(0);
    const int n = componentes ? componentes->Count() : 0;
    // At least one row, even for a null or empty list, so the grid always opens with a row for the
    // cursor.
    GridItens->setRowCount(qMax(1, n));
    LimpaLinha(0);
    for (int i = 0; i < n; ++i) {
        const TComponenteKit* k = componentes->GetItem(i);
        DefineCelula(i, 0, k->GetCodProd());
        DefineCelula(i, 1, Descricao(k->GetCodProd()));
        DefineCelula(i, 2, TextoKits(k->GetQuantidade()));
        DefineCelula(i, 3, TextoKits(k->GetPreco()));
    }
    // In read-only mode the hints are hidden and OK is disabled; Cancel still closes.
    Label1->setVisible(editavel);
    Label2->setVisible(editavel);
    BtSalvar->setEnabled(editavel);
    GridItens->setCurrentCell(0, 0);
    GridItens->setFocus();
}

// Rows with a blank code are skipped; quantity and price are parsed from the raw cell text, and no
// serials are set on the new components.
std::unique_ptr<TComponentesKit> TFAlteraKit::Lista() const
{
    auto l = std::make_unique<TComponentesKit>();
    for (int r = 0; r < GridItens->rowCount(); ++r) {
        if (Celula(r, 0).trimmed().isEmpty())
            continue;
        auto c = std::make_unique<TComponenteKit>();
        c->SetCodProd(Celula(r, 0));
        c->SetQuantidade(FTextoParaValor(Celula(r, 2)));
        c->SetPreco(FTextoParaValor(Celula(r, 3)));
        l->Add(std::move(c));
    }
    return l;
}

TComponentesKit* TFAlteraKit::FAlteraComponentes(const QString& codKit, TComponentesKit* componentes, bool editavel,
                                                 QWidget* pai)
{
    auto* d = new TFAlteraKit(pai);
    // Delete-on-close is turned off because Lista is read after ExecutaModal returns; the dialog
    // is deleted explicitly afterwards.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Carrega(codKit, componentes, editavel);
    TComponentesKit* r = componentes;
    if (d->ExecutaModal() == QDialog::Accepted)
        r = d->Lista().release();
    delete d;
    return r;
}

void PPreencheComponentesKit(TComponentesKit& lista, const QVector<TComponenteKitPdv>& componentes)
{
    // Appends to the list without clearing it, copying code, quantity and price in order.
    for (const TComponenteKitPdv& c : componentes) {
        auto k = std::make_unique<TComponenteKit>();
        k->SetCodProd(c.CodProd);
        k->SetQuantidade(c.Quantidade);
        k->SetPreco(c.Preco);
        lista.Add(std::move(k));
    }
}

// Copies code, quantity and price of each component in order; serials are not carried over.
QVector<TComponenteKitPdv> FComponentesKitPdv(const TComponentesKit& lista)
{
    QVector<TComponenteKitPdv> r;
    for (int i = 0; i < lista.Count(); ++i) {
        TComponenteKitPdv c;
        c.CodProd = lista.GetItem(i)->GetCodProd();
        c.Quantidade = lista.GetItem(i)->GetQuantidade();
        c.Preco = lista.GetItem(i)->GetPreco();
        r << c;
    }
    return r;
}
