/*
 * Holds three dialogs for serial numbers. TFReservaSeriais lists the product's free serials and
 * lets the user mark up to the required quantity by hand, take the oldest ones automatically, or
 * type them one by one in reader mode; FSelecionaSeriais runs it and returns the marked numbers.
 * TFInfSeries takes the serials of one item, checking repeats, length and availability, and opens
 * the picker from an empty cell for the ones still missing. TFItensInfSeriais lists a kit's
 * components, opens TFInfSeries for the current one and checks that each component got as many
 * serials as its quantity. Grid cells are not edited in place; TrataTecla builds their text key by
 * key.
 */
#include "sales/pos/Series.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Campo.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/pos/Kits.h"

#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column 0 of the picker holds this text on marked rows and nothing on the others; Marcado
// compares it exactly.
const QString kMarca = QStringLiteral("\u2714");
const QString kVazio = QStringLiteral("O número de Série não pode ficar vazio.");

// A cell with no item reads as empty, so rows just added by setRowCount need no items.
QString Texto(QTableWidget* g, int r, int c)
{
    QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

// Items are created on first write with only the enabled and selectable flags. The cell cannot be
// edited in place, so typing must go through TrataTecla.
void Define(QTableWidget* g, int r, int c, const QString& t)
{
    QTableWidgetItem* i = g->item(r, c);
    if (!i) {
        i = new QTableWidgetItem;
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        g->setItem(r, c, i);
    }
    i->setText(t);
}

// Builds a read-only grid with bold headers, no row header, whole-row selection and the last
// column stretched.
QTableWidget* Grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    QFont f = g->horizontalHeader()->font();
    f.setBold(true);
    g->horizontalHeader()->setFont(f);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The picker: what is reserved over the serial numbers, the way they are
// chosen and the buttons beside it.
const TItemPagina kCabecalhoReservaSeriais[] = {
    {TDefRotulo(QStringLiteral("LbProduto")), {0, 0, 1, 4}},
    {TDefRotulo(QStringLiteral("LbPedido")), {0, 4}},
    {TDefRotulo(QStringLiteral("LbQuantidade")), {0, 5}},
};
// Captions are read as UTF-8 because some carry accented letters, such as "Séries".
TDefBotao BotaoSeries(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).SemFoco();
}
const TItemPagina kBotoesReservaSeriais[] = {
    {BotaoSeries("Processar", "BtProcessar"), {2, 1}},
    {BotaoSeries("Desmarcar", "BtDesmarcar"), {2, 2}},
    {BotaoSeries("&Ok", "BtOk"), {2, 4}},
    {BotaoSeries("Cancelar", "BtCancelar"), {2, 5}},
};
// The entry: the item, shown only, over the serial numbers typed.
const TItemPagina kCabecalhoInfSeries[] = {
    {TDefCampo(QString(), QStringLiteral("CodProd")).SoLeitura(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProd")).SoLeitura(), {0, 1, 1, 3}},
    {TDefCampo(QString(), QStringLiteral("Quantidade")).SoLeitura(), {0, 4}},
};
const TItemPagina kBotoesInfSeries[] = {
    {BotaoSeries("&Ok", "BtOk"), {2, 3}},
    {BotaoSeries("&Cancelar", "BtCancelar"), {2, 4}},
    {TDefRotulo(QString(), QStringLiteral("Para sair do Grid, pressione a tecla TAB")), {2, 0, 1, 2}},
};

// The items of the import over their serial numbers, the buttons under them.
const TItemPagina kItensInfSeriais[] = {
    {BotaoSeries("Séries", "BtSeries"), {4, 0}},
    {BotaoSeries("&Ok", "BtOk"), {4, 2}},
    {BotaoSeries("&Cancelar", "BtCancelar"), {4, 3}},
    {TDefRotulo(QStringLiteral("LbItens"), QStringLiteral("Itens da importação com Controle de Série")), {0, 0, 1, 4}},
    {TDefRotulo(QStringLiteral("LbSeriais"), QStringLiteral("Números de Série")), {2, 0, 1, 4}},
};

} // namespace

// ---------------------------------------------------------------- picker
TFReservaSeriais::TFReservaSeriais(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FReservaSeriais"));
    setWindowTitle(QStringLiteral("Seriais"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kCabecalhoReservaSeriais), LbProduto, LbPedido, LbQuantidade);
    Grid = Grade(this, "Grid", {QStringLiteral("Sel."), QStringLiteral("Número Serial"), QStringLiteral("Dt Entrada")});
    p.Em(Grid, {1, 0, 1, 6});
    QGroupBox* modos = CriaGrupoRadio(QStringLiteral("Modo"), QStringLiteral("Seleção"),
                                      {QStringLiteral("Manual"), QStringLiteral("Automático"), QStringLiteral("Leitor óptico")},
                                      this, Modo);
    // The radio ids follow the order of the list: 0 Manual, 1 Automático, 2 Leitor óptico.
    EscolheRadio(Modo, 0);
    p.Em(modos, {2, 0});
    ATRIBUI_DECLARADOS(p.Declara(kBotoesReservaSeriais), BtProcessar, BtDesmarcar, BtOk, BtCancelar);
    p.grade->setColumnStretch(3, 1);
    BtProcessar->setEnabled(false);
    // Any mode change drops the rows and their marks. Reader mode starts with a single empty row
    // to type into; the other modes reload the free serials. Processar is enabled only in
    // Automático.
    connect(Modo, &QButtonGroup::idClicked, this, [this](int id) {
        BtProcessar->setEnabled(id == 1);
        Grid->setRowCount(0);
        if (id == 2) {
            Grid->setRowCount(1);
            Grid->setCurrentCell(0, 1);
            Grid->setFocus();
        } else {
            Carrega();
        }
    });
    connect(BtProcessar, &QPushButton::clicked, this, &TFReservaSeriais::Processar);
    connect(BtDesmarcar, &QPushButton::clicked, this, [this] {
        for (int r = 0; r < Grid->rowCount(); ++r)
            Marca(r, false);
    });
    // A double-click toggles a mark only in Manual mode.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (Modo->checkedId() == 0)
            Marca(r, !Marcado(r));
    });
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 360);
}

bool TFReservaSeriais::Marcado(int linha) const { return Texto(Grid, linha, 0) == kMarca; }

int TFReservaSeriais::Marcados() const
{
    int n = 0;
    for (int r = 0; r < Grid->rowCount(); ++r)
        n += Marcado(r) ? 1 : 0;
    return n;
}

// Rows out of range are ignored, which covers a currentRow of -1. Marking a new row when
// m_quantidade rows are already marked is refused silently, while unmarking always passes. For
// example, with quantity 2 and rows 0 and 1 marked, marking row 3 does nothing.
void TFReservaSeriais::Marca(int linha, bool marcado)
{
    if (linha < 0 || linha >= Grid->rowCount())
        return;
    if (marcado && !Marcado(linha) && Marcados() >= m_quantidade)
        return;
    Define(Grid, linha, 0, marcado ? kMarca : QString());
    if (QTableWidgetItem* i = Grid->item(linha, 0))
        i->setTextAlignment(Qt::AlignCenter);
}

// Reads the free serials again from the database. Every row starts unmarked and the cursor goes to
// the first number.
void TFReservaSeriais::Carrega()
{
    m_livres = FSeriaisLivres(TFrmBasico::ConexaoPrincipal(), m_empresa, m_prod, m_tipo, m_pedido);
    Grid->setRowCount(int(m_livres.size()));
    for (int r = 0; r < m_livres.size(); ++r) {
        Define(Grid, r, 0, QString());
        Define(Grid, r, 1, m_livres[r].NumSerie);
        Define(Grid, r, 2, m_livres[r].Entrada.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 1);
}

// Clears all marks, then marks from the top until the quantity is reached. The list is ordered by
// entry date, so quantity 3 over 5 rows marks the three oldest, rows 0 to 2.
void TFReservaSeriais::Processar()
{
    for (int r = 0; r < Grid->rowCount(); ++r)
        Marca(r, false);
    for (int r = 0; r < Grid->rowCount() && Marcados() < m_quantidade; ++r)
        Marca(r, true);
}

// The typed number must be among the free serials, which are read afresh each time. An unknown
// number clears the cell, and a repeat of an earlier row clears the whole row. A good number gets
// its entry date and its mark; then a new empty row opens, unless the quantity is reached, in
// which case focus moves to Ok.
void TFReservaSeriais::LeSerial(int linha)
{
    const QString serial = Texto(Grid, linha, 1).trimmed();
    if (serial.isEmpty()) {
        MsgAviso(QStringLiteral("Número serial não pode ficar em branco."));
        return;
    }
    m_livres = FSeriaisLivres(TFrmBasico::ConexaoPrincipal(), m_empresa, m_prod, m_tipo, m_pedido);
    auto achado = std::find_if(m_livres.cbegin(), m_livres.cend(), [&](const TSerialLivre& s) { return s.NumSerie == serial; });
    if (achado == m_livres.cend()) {
        MsgAviso(QStringLiteral("Serial não cadastrado!"));
        Define(Grid, linha, 1, QString());
        return;
    }
    for (int r = 0; r < linha; ++r)
        if (Texto(Grid, r, 1).trimmed() == serial) {
            MsgAviso(QStringLiteral("Número serial %1 já foi informado!").arg(serial));
            for (int c = 0; c < 3; ++c)
                Define(Grid, linha, c, QString());
            return;
        }
    Define(Grid, linha, 2, achado->Entrada.toString(QStringLiteral("dd/MM/yyyy")));
    Marca(linha, true);
    if (Marcados() >= m_quantidade) {
        BtOk->setFocus();
        return;
    }
    Grid->setRowCount(linha + 2);
    Grid->setCurrentCell(linha + 1, 1);
}

// Space toggles a mark in Manual mode. In reader mode the number is built key by key, up to 20
// characters, and Enter reads it. The chop removes at most one character, so Backspace on an empty
// cell changes nothing.
bool TFReservaSeriais::TrataTecla(QKeyEvent* evento)
{
    if (ControleDaTecla() == Grid) {
        const int r = Grid->currentRow();
        if (Modo->checkedId() == 0 && evento->key() == Qt::Key_Space) {
            Marca(r, !Marcado(r));
            return true;
        }
        if (Modo->checkedId() == 2 && r >= 0) {
            if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
                LeSerial(r);
                return true;
            }
            if (evento->key() == Qt::Key_Backspace) {
                Define(Grid, r, 1, Texto(Grid, r, 1).chopped(qMin<qsizetype>(1, Texto(Grid, r, 1).size())));
                return true;
            }
            const QString t = evento->text();
            if (!t.isEmpty() && t.at(0).isPrint()) {
                if (Texto(Grid, r, 1).size() < 20)
                    Define(Grid, r, 1, Texto(Grid, r, 1) + t);
                return true;
            }
        }
    }
    return TFrmBasico::TrataTecla(evento);
}

bool TFReservaSeriais::FSelecionaSeriais(QStringList& escolhidos, const QString& codEmpresa, const QString& tipoMov,
                                         const QString& numPedido, const QString& codProd, int quantidade, QWidget* pai)
{
    // The refusal is checked before the dialog is built, so with no quantity or no free serial the
    // picker never opens.
    const QString recusa =
        FRecusaEscolhaSeriaisPdv(TFrmBasico::ConexaoPrincipal(), codEmpresa, codProd, tipoMov, numPedido, quantidade);
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        return false;
    }
    auto* d = new TFReservaSeriais(pai);
    // With WA_DeleteOnClose off the dialog outlives its closing, so its marks can still be read
    // after ExecutaModal returns; it is deleted at the end.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->m_empresa = codEmpresa;
    d->m_tipo = tipoMov;
    d->m_pedido = numPedido;
    d->m_prod = codProd;
    d->m_quantidade = quantidade;
    d->LbProduto->setText(codProd + QStringLiteral(" - ") + FDescricaoProdutoPdv(TFrmBasico::ConexaoPrincipal(), codProd));
    d->LbPedido->setText(numPedido);
    d->LbQuantidade->setText(QString::number(quantidade));
    // Earlier choices are marked again after the reload. Marca caps the marks at the quantity, so
    // when more were chosen before than are asked for now, the lower rows win. For example,
    // quantity 1 with earlier picks on rows 0 and 3 marks row 3.
    d->Carrega();
    // Serials already chosen start marked, from the bottom up.
    for (int r = d->Grid->rowCount() - 1; r >= 0; --r)
        if (escolhidos.contains(Texto(d->Grid, r, 1)))
            d->Marca(r, true);
    d->Grid->setFocus();
    bool ok = d->ExecutaModal() == QDialog::Accepted;
    // On acceptance escolhidos is replaced by the marked numbers in grid order; on cancel it is
    // left as it came.
    if (ok) {
        escolhidos.clear();
        for (int r = 0; r < d->Grid->rowCount(); ++r)
            if (d->Marcado(r))
                escolhidos << Texto(d->Grid, r, 1).trimmed();
    }
    delete d;
    return ok;
}

// ---------------------------------------------------------------- entry
TFInfSeries::TFInfSeries(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FInfSeries"));
    // The caller fills the item's fields, calls FInformaSeries and frees it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Controle de Série"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kCabecalhoInfSeries), CodProd, MostraProd, Quantidade);
    Grid = Grade(this, "Grid", {QStringLiteral("Séries")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setRowCount(1);
    p.Em(Grid, {1, 0, 1, 5});
    ATRIBUI_DECLARADOS(p.Declara(kBotoesInfSeries), BtOk, BtCancelar);
    p.grade->setColumnStretch(1, 1);
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (FValidaSeries())
            accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// An unparsable quantity counts as 0, and the int conversion drops any fraction, so 3.9 gives 3.
int TFInfSeries::Requeridos() const
{
    double q = 0;
    try {
        q = FTextoParaValor(Quantidade->text());
    } catch (...) {
    }
    return int(q);
}

QString TFInfSeries::Celula(int linha) const { return Texto(Grid, linha, 0); }
void TFInfSeries::DefineCelula(int linha, const QString& texto) { Define(Grid, linha, 0, texto); }

// Counts the cells that still have text after trimming; empty rows in between do not count.
int TFInfSeries::Preenchidos() const
{
    int n = 0;
    for (int r = 0; r < Grid->rowCount(); ++r)
        n += Celula(r).trimmed().isEmpty() ? 0 : 1;
    return n;
}

// Compares the row with every other row. On a repeat, the later of the two rows is cleared and
// made current: rows 1 and 4 holding the same number clear row 4, even when row 1 is the one
// checked. Numbers longer than 20 characters are cleared as well, so false always means a row was
// emptied.
bool TFInfSeries::FSerialValido(int linha)
{
    const QString serial = Celula(linha).trimmed();
    for (int r = 0; r < Grid->rowCount(); ++r) {
        if (r == linha || Celula(r).trimmed() != serial)
            continue;
        MsgInformacao(QStringLiteral("O Serial %1 já foi informado para o Produto.").arg(serial));
        const int depois = qMax(r, linha);
        DefineCelula(depois, QString());
        Grid->setCurrentCell(depois, 0);
        return false;
    }
    if (serial.size() > 20) {
        MsgInformacao(QStringLiteral("O Serial informado é Inválido. O tamanho máximo do Serial deve ser 20."));
        DefineCelula(linha, QString());
        Grid->setFocus();
        return false;
    }
    return true;
}

// Availability is checked for the login's company, the item's code, the fixed type "51" and the
// order given to FInformaSeries.
bool TFInfSeries::FDisponivel(const QString& serial)
{
    return FSerialDisponivelPdv(TFrmBasico::ConexaoPrincipal(), LoginContext().CodEmpresa, CodProd->text().trimmed(),
                                QStringLiteral("51"), m_pedido, serial);
}

// A row is added only while there are fewer rows than the quantity. With quantity 3 and 3 rows,
// Enter stays on the last row.
void TFInfSeries::AvancaLinha()
{
    if (Grid->rowCount() < Requeridos()) {
        Grid->setRowCount(Grid->rowCount() + 1);
        DefineCelula(Grid->rowCount() - 1, QString());
        Grid->setCurrentCell(Grid->rowCount() - 1, 0);
    }
}

// Rows are checked from the top and made current one by one. An empty cell stops the check, and so
// does an unavailable number, which is cleared. A repeated or too long number is cleared and
// skipped, so the count at the end refuses.
bool TFInfSeries::FValidaSeries()
{
    for (int r = 0; r < Grid->rowCount(); ++r) {
        Grid->setCurrentCell(r, 0);
        if (Celula(r).trimmed().isEmpty()) {
            MsgInformacao(kVazio);
            Grid->setFocus();
            return false;
        }
        if (!FSerialValido(r))
            continue;
        if (!FDisponivel(Celula(r).trimmed())) {
            MsgAviso(QStringLiteral("O Serial %1 não está disponível para este Produto.").arg(Celula(r).trimmed()));
            DefineCelula(r, QString());
            return false;
        }
    }
    // For example, quantity 4 with 3 filled cells shows totals 4 and 3 and puts the cursor on the
    // last row.
    if (Preenchidos() < Requeridos()) {
        MsgInformacao(QStringLiteral("Não foram informados todos os Seriais para o Produto %1\rTotal de Seriais: %2\rTotal "
                                     "informado: %3")
                          .arg(MostraProd->text())
                          .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Requeridos()))
                          .arg(Preenchidos()));
        Grid->setCurrentCell(Grid->rowCount() - 1, 0);
        return false;
    }
    return true;
}

bool TFInfSeries::TrataTecla(QKeyEvent* evento)
{
    if (ControleDaTecla() != Grid)
        return TFrmBasico::TrataTecla(evento);
    // With no current row, the keys act on row 0.
    const int r = Grid->currentRow() < 0 ? 0 : Grid->currentRow();
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter on a filled cell checks it. FSerialValido clears a repeated or too long number; an
        // unavailable one is cleared here. Otherwise the next row opens.
        const QString serial = Celula(r).trimmed();
        if (!serial.isEmpty()) {
            if (FSerialValido(r) && !FDisponivel(serial)) {
                MsgAviso(QStringLiteral("O Serial %1 não está disponível para este Produto.").arg(serial));
                DefineCelula(r, QString());
                return true;
            }
            AvancaLinha();
            return true;
        }
        QStringList escolhidos;
        // Enter on an empty cell opens the picker for the serials still missing; quantity 5 with 2
        // filled asks for 3. Cancelling or choosing none shows the empty-cell notice.
        const int faltam = Requeridos() - Preenchidos();
        if (!TFReservaSeriais::FSelecionaSeriais(escolhidos, LoginContext().CodEmpresa, QStringLiteral("51"), m_pedido,
                                                 CodProd->text().trimmed(), faltam, this) ||
            escolhidos.isEmpty()) {
            MsgInformacao(kVazio);
            return true;
        }
        // Chosen numbers are written from the current row down, and the grid grows as needed. A
        // number that repeats one already present is cleared, and the next number reuses its row.
        int linha = r;
        for (const QString& s : escolhidos) {
            if (linha >= Grid->rowCount())
                Grid->setRowCount(linha + 1);
            DefineCelula(linha, s);
            if (FSerialValido(linha))
                ++linha;
            else
                DefineCelula(linha, QString());
        }
        // Rows past the last one written are dropped, keeping at least one.
        Grid->setRowCount(qMax(1, linha));
        // If serials are still missing, one empty row is added unless the last row is already
        // empty. Writing the last cell onto itself makes sure that row has an item.
        if (Preenchidos() < Requeridos()) {
            Grid->setRowCount(Grid->rowCount() + (Celula(Grid->rowCount() - 1).isEmpty() ? 0 : 1));
            DefineCelula(Grid->rowCount() - 1, Celula(Grid->rowCount() - 1));
        }
        Grid->setCurrentCell(Grid->rowCount() - 1, 0);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Moving off an empty cell is refused. Otherwise false is returned, so the key is not
        // taken here.
        if (Celula(r).trimmed().isEmpty()) {
            MsgInformacao(kVazio);
            return true;
        }
        return false;
    case Qt::Key_Backspace:
        DefineCelula(r, Celula(r).chopped(qMin<qsizetype>(1, Celula(r).size())));
        return true;
    default:
        break;
    }
    const QString t = evento->text();
    // Printable keys are appended to the cell; keys held with Ctrl go to the base handling.
    if (!t.isEmpty() && t.at(0).isPrint() && !(evento->modifiers() & Qt::ControlModifier)) {
        DefineCelula(r, Celula(r) + t);
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

// Fills the grid from series, always with at least one row and an item in row 0. Cancelling
// returns series itself. Accepting returns a new TColSerial built here from every row's trimmed
// text, so the caller must tell it apart from series and take it over.
TColSerial* TFInfSeries::FInformaSeries(TColSerial* series, const QString& numPedido)
{
    m_pedido = numPedido;
    const int n = series ? series->Count() : 0;
    Grid->setRowCount(qMax(1, n));
    DefineCelula(0, QString());
    for (int i = 0; i < n; ++i)
        DefineCelula(i, series->GetItem(i)->GetNumSerie());
    Grid->setCurrentCell(0, 0);
    Grid->setFocus();
    if (ExecutaModal() != QDialog::Accepted)
        return series;
    auto* nova = new TColSerial;
    for (int r = 0; r < Grid->rowCount(); ++r)
        nova->Add(Celula(r).trimmed());
    return nova;
}

// ---------------------------------------------------------------- items

TFItensInfSeriais::TFItensInfSeriais(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FItensInfSeriais"));
    setWindowTitle(QStringLiteral("Controle de Série"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    GridItens = Grade(this, "GridItens", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade")});
    GridSeriais = Grade(this, "GridSeriais", {QStringLiteral("Seriais")});
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kItensInfSeriais), BtSeries, BtOk, BtCancelar);
    p.Em(GridItens, {1, 0, 1, 4});
    p.Em(GridSeriais, {3, 0, 1, 4});
    p.grade->setColumnStretch(1, 1);
    // The serials list follows the current item.
    connect(GridItens, &QTableWidget::currentCellChanged, this, [this] { MostraSeriais(); });
    // Opens the entry for the current item. The quantity is shown in the pt-BR locale, so its '.'
    // group separators are removed first. An empty list is passed in, so getting &vazia back means
    // the entry was cancelled. An accepted list is kept alive by the caller's listas and set on
    // the first component with the same code.
    connect(BtSeries, &QPushButton::clicked, this, [this] {
        const int r = GridItens->currentRow();
        if (r < 0)
            return;
        TFInfSeries d(this);
        d.CodProd->setText(Texto(GridItens, r, 0));
        d.MostraProd->setText(Texto(GridItens, r, 1));
        d.Quantidade->setText(Texto(GridItens, r, 2).remove(QLatin1Char('.')));
        TColSerial vazia;
        TColSerial* lista = d.FInformaSeries(&vazia, m_pedido);
        if (lista == &vazia || lista->Count() == 0) {
            if (lista != &vazia)
                delete lista;
            return;
        }
        m_listas->emplace_back(lista);
        for (int i = 0; i < m_itens->Count(); ++i)
            if (m_itens->GetItem(i)->GetCodProd() == Texto(GridItens, r, 0)) {
                m_itens->GetItem(i)->SetSeriais(lista);
                break;
            }
        MostraSeriais();
    });
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (Confere())
            accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows, sorted, the serials of the first component that has the current item's code and a list.
void TFItensInfSeriais::MostraSeriais()
{
    GridSeriais->setRowCount(0);
    const int r = GridItens->currentRow();
    if (r < 0)
        return;
    QStringList seriais;
    for (int i = 0; i < m_itens->Count(); ++i)
        if (m_itens->GetItem(i)->GetCodProd() == Texto(GridItens, r, 0) && m_itens->GetItem(i)->GetSeriais()) {
            TColSerial* l = m_itens->GetItem(i)->GetSeriais();
            for (int k = 0; k < l->Count(); ++k)
                seriais << l->GetItem(k)->GetNumSerie();
            break;
        }
    seriais.sort();
    GridSeriais->setRowCount(int(seriais.size()));
    for (int k = 0; k < seriais.size(); ++k)
        Define(GridSeriais, k, 0, seriais[k]);
}

// Each component whose code is in the grid must have a list holding exactly its quantity of
// serials; a missing list counts as 0. For example, quantity 2 with 1 serial shows 2,000 and 1,000
// and refuses.
bool TFItensInfSeriais::Confere()
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < GridItens->rowCount(); ++r) {
        const QString cod = Texto(GridItens, r, 0);
        for (int i = 0; i < m_itens->Count(); ++i) {
            TComponenteKit* k = m_itens->GetItem(i);
            if (k->GetCodProd() != cod)
                continue;
            const int informados = k->GetSeriais() ? k->GetSeriais()->Count() : 0;
            if (!k->GetSeriais() || informados != k->GetQuantidade()) {
                MsgInformacao(QStringLiteral("Não foram informados todos os Seriais para o Produto %1.\rTotal de Seriais "
                                             "solicitados: %2\rTotal de Seriais informados: %3")
                                  .arg(cod, br.toString(k->GetQuantidade(), 'f', 3), br.toString(double(informados), 'f', 3)));
                return false;
            }
        }
    }
    return true;
}

// Fills one row per component with its code, description and quantity to three decimals. Lists
// made during the dialog live in listas. On cancel each component's list is set to null, though
// listas still holds the lists. itens is returned either way.
TComponentesKit* TFItensInfSeriais::FInformaSeriais(TComponentesKit* itens, const QString& numPedido,
                                                    std::vector<std::unique_ptr<TColSerial>>& listas, QWidget* pai)
{
    TFItensInfSeriais d(pai);
    d.m_listas = &listas;
    d.m_itens = itens;
    d.m_pedido = numPedido;
    d.GridItens->setRowCount(itens->Count());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < itens->Count(); ++i) {
        TComponenteKit* k = itens->GetItem(i);
        Define(d.GridItens, i, 0, k->GetCodProd());
        Define(d.GridItens, i, 1, FDescricaoProdutoPdv(TFrmBasico::ConexaoPrincipal(), k->GetCodProd()));
        Define(d.GridItens, i, 2, br.toString(k->GetQuantidade(), 'f', 3));
        d.GridItens->item(i, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (itens->Count() > 0)
        d.GridItens->setCurrentCell(0, 0);
    const bool ok = d.ExecutaModal() == QDialog::Accepted;
    if (!ok)
        for (int i = 0; i < itens->Count(); ++i)
            itens->GetItem(i)->SetSeriais(nullptr);
    return itens;
}
