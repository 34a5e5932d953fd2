/*
 * Shows a sale's profitability in a single shared window. GlobalGridRen holds that window.
 * Instancia creates it on demand, and closeEvent and the destructor clear it so the next call
 * builds a new one. Callers fill it with PPreenche. showEvent then writes the title row, colours
 * each data row from its operating-profitability cell against PercRentDesejado, colours the four
 * margin totals from edPercentOp, and hides the document-issue column. The delegate paints data
 * cells with the colours that PColoreLinhas put on the items.
 */
#include "sales/printing/profitability/GridRen.h"

#include "core/FuncoesNumero.h"
#include "core/ui/Componentes.h"
#include "core/ui/FuncoesGrade.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString MascaraGridRen = QStringLiteral("###,##0.00");

// A QPointer becomes null by itself when the window is destroyed, so a deleted window is never
// handed out even if neither hook cleared it.
QPointer<TFGridRen>& GlobalGridRen()
{
    static QPointer<TFGridRen> janela;
    return janela;
}

// Uses the same mask as the grid cells, trimmed of the padding the formatter may add.
QString NumeroGridRen(double v) { return FFormataValorMascara(MascaraGridRen, v).trimmed(); }

// A grid number read back: thousands separators removed, empty as 0.
double LeNumero(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Data cells in the row's colours, bold; columns 1 to 14 right-aligned.
class TDelegateRentabilidade : public QStyledItemDelegate
{
public:
    explicit TDelegateRentabilidade(QTableWidget* grade) : QStyledItemDelegate(grade), m_grade(grade) {}
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const QTableWidgetItem* item = m_grade->item(indice.row(), indice.column());
        // Row 0 holds the titles and keeps the default look. Cells without an item have no colours
        // to use.
        if (indice.row() == 0 || !item) {
            QStyledItemDelegate::paint(pintor, opcao, indice);
            return;
        }
        // save/restore keeps this cell's brush, pen and bold font from leaking into the next cell
        // the view paints.
        pintor->save();
        pintor->setBrush(item->background());
        pintor->setPen(item->foreground().color());
        QFont f = opcao.font;
        f.setBold(true);
        pintor->setFont(f);
        if (indice.column() == 0) {
            // Column 0 is filled and drawn here, with a 2-pixel left and 3-pixel top inset. Every
            // other column is handed to PAlinhaDireitaCelula.
            pintor->fillRect(opcao.rect, item->background());
            pintor->drawText(opcao.rect.adjusted(2, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, item->text());
        } else {
            PAlinhaDireitaCelula(*m_grade, *pintor, indice.column(), indice.row(), opcao.rect, indice.column());
        }
        pintor->restore();
    }

private:
    QTableWidget* m_grade;
};

TEditNumerico* Total(QWidget* pai, const char* nome, const QColor& fundo = Qt::white, bool negrito = false)
{
    // Builds a read-only total that never takes focus, right-aligned, with the given background
    // colour and optionally bold.
    auto* e = new TEditNumerico(pai, 2);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, fundo);
    e->setPalette(p);
    if (negrito) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    return e;
}

// Title row text in grid column order; the array is sized by NumColunas, so a new column needs a
// title here and a width in the constructor. The strings are decoded as UTF-8 because of the
// accents.
const char* const Titulos[TFGridRen::NumColunas] = {
    "Produto",           "Vlr. Liq. (R$)",   "Custo Compra (R$)",   "Custo Oper. (R$)",      "Custo Total Aquis.",
    "R$ Comissão",       "R$ Custos Dir. Venda", "R$ Desc. Financ.", "R$ Emis. Doc.",         "R$ Outros",
    "Custo Final",       "Mrg. Cont. Brt (R$)", "Mrg. Cont. Oper. (R$)", "Rtb. Bruta (%)",   "Rtb. Oper.(%)"};

} // namespace

QPair<QColor, QColor> FCorRentabilidade(double valor, double alvo)
{
    // Zero is neither negative nor positive, so it falls through to green. With alvo 10: -1 gives
    // red, 8 gives yellow, 0 and 12 give green. With alvo at or below 0, every non-negative value
    // is green.
    if (valor < 0)
        return {Qt::red, Qt::white};
    if (valor > 0 && valor < alvo)
        return {Qt::yellow, Qt::black};
    return {Qt::green, Qt::white};
}

TFGridRen::TFGridRen(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FGridRen"));
    setWindowTitle(QStringLiteral("Rentabilidade do Orçamento"));
    setFixedSize(1006, 387);
    // Starts with the title row plus one empty row; PPreenche resets the row count.
    Grid = new QTableWidget(2, NumColunas, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(17);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setItemDelegate(new TDelegateRentabilidade(Grid));
    // These widths add up to 1957 pixels, more than the fixed 1006-pixel window, so the grid
    // scrolls sideways.
    static const int larguras[NumColunas] = {348, 114, 131, 121, 138, 94, 100, 129, 109, 82, 111, 118, 138, 119, 105};
    for (int c = 0; c < NumColunas; ++c)
        Grid->setColumnWidth(c, larguras[c]);

    edTotVenda = Total(this, "edTotVenda", Qt::blue);
    edTotCusto = Total(this, "edTotCusto", Qt::red);
    edCustoAquisicao = Total(this, "edCustoAquisicao");
    edCustoVenda = Total(this, "edCustoVenda");
    edMargemBrt = Total(this, "edMargemBrt", Qt::white, true);
    edMargemOp = Total(this, "edMargemOp", Qt::white, true);
    edPercentBruto = Total(this, "edPercentBruto", Qt::white, true);
    edPercentOp = Total(this, "edPercentOp", Qt::white, true);
    // Each field gets its own column in the group, with its label above it.
    auto grupo = [this](const QString& titulo, const QList<QPair<QString, TEditNumerico*>>& campos) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QGridLayout(g);
        int c = 0;
        for (const auto& [rotulo, e] : campos) {
            l->addWidget(new QLabel(rotulo, g), 0, c);
            l->addWidget(e, 1, c++);
        }
        return g;
    };
    auto* totais = new QHBoxLayout;
    totais->addWidget(grupo(QStringLiteral("Faturamento"), {{QStringLiteral("Venda (R$)"), edTotVenda},
                                                            {QStringLiteral("Custo (R$)"), edTotCusto}}));
    totais->addWidget(grupo(QStringLiteral("Custos"), {{QStringLiteral("Aquisição (%)"), edCustoAquisicao},
                                                       {QStringLiteral("Venda (%)"), edCustoVenda}}));
    totais->addWidget(grupo(QStringLiteral("Rentabilidade"),
                            {{QStringLiteral("Mrg. Bruta(R$)"), edMargemBrt}, {QStringLiteral("Mrg. Oper.(R$)"), edMargemOp},
                             {QStringLiteral("Rtb. Bruta(%)"), edPercentBruto}, {QStringLiteral("Rtb. Oper.(%)"), edPercentOp}}));
    BtVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    BtVoltar->setObjectName(QStringLiteral("BtVoltar"));
    BtVoltar->setAutoDefault(false);
    BarraStatus = new QStatusBar(this);
    BarraStatus->setSizeGripEnabled(false);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Grid, 1);
    v->addLayout(totais);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BtVoltar);
    v->addLayout(baixo);
    v->addWidget(BarraStatus);
    // Closing goes through closeEvent, which forgets the window and schedules its deletion.
    connect(BtVoltar, &QPushButton::clicked, this, [this] { close(); });
    // Centred on the main window.
    if (QWidget* principal = pai ? pai->window() : nullptr)
        move(principal->geometry().center() - rect().center());
}

TFGridRen::~TFGridRen()
{
    // Only clears the slot if it still holds this window, so a newer window is never forgotten.
    if (GlobalGridRen() == this)
        GlobalGridRen() = nullptr;
}

TFGridRen* TFGridRen::Instancia(QWidget* pai)
{
    // pai is used only when a new window is created; an existing window keeps its parent.
    if (!GlobalGridRen())
        GlobalGridRen() = new TFGridRen(pai);
    return GlobalGridRen();
}

TFGridRen* TFGridRen::Existente() { return GlobalGridRen(); }

void TFGridRen::PPreenche(const QVector<TRentabilidadeLinha>& linhas, const TRentabilidadeTotais& t)
{
    // clearContents also removes the title items. Row 0 is rewritten only in showEvent, and the
    // rows are coloured only there too, so the window must be shown after filling.
    Grid->clearContents();
    Grid->setRowCount(int(linhas.size()) + 1);
    for (int r = 0; r < linhas.size(); ++r) {
        // FCelulasRentabilidade yields the name plus 14 values, one per column, so r + 1 skips the
        // title row.
        const QStringList celulas = FCelulasRentabilidade(linhas[r]);
        for (int c = 0; c < NumColunas; ++c)
            Grid->setItem(r + 1, c, new QTableWidgetItem(celulas[c]));
    }
    edTotVenda->SetValor(t.TotalVenda);
    edTotCusto->SetValor(t.TotalCustoFinal);
    // The first value is acquisition cost as a percentage of sales; the second is every other cost
    // as a percentage of sales.
    const auto [aquisicao, venda] = FPartesCustoRentabilidade(t);
    edCustoAquisicao->setText(NumeroGridRen(aquisicao));
    edCustoVenda->setText(NumeroGridRen(venda));
    edMargemBrt->SetValor(t.TotalMargemBruta);
    edMargemOp->SetValor(t.TotalMargemOperacional);
    edPercentBruto->SetValor(t.PercRentBrutaVenda);
    edPercentOp->SetValor(t.PercRentOperVenda);
}

void TFGridRen::PColoreLinhas()
{
    // Row 0 is skipped. Each row's colour comes from the text of column 14, read back as a number.
    // A missing item counts as 0, which is green.
    for (int r = 1; r < Grid->rowCount(); ++r) {
        const QTableWidgetItem* rent = Grid->item(r, ColRentOper);
        const auto [fundo, texto] = FCorRentabilidade(LeNumero(rent ? rent->text() : QString()), PercRentDesejado);
        for (int c = 0; c < NumColunas; ++c) {
            QTableWidgetItem* i = Grid->item(r, c);
            // Empty cells get an item so that the whole row carries the background.
            if (!i)
                Grid->setItem(r, c, i = new QTableWidgetItem);
            i->setBackground(fundo);
            i->setForeground(texto);
            QFont f = i->font();
            f.setBold(true);
            i->setFont(f);
        }
    }
}

void TFGridRen::showEvent(QShowEvent* evento)
{
    // The title items are rebuilt on every show because PPreenche clears them.
    for (int c = 0; c < NumColunas; ++c)
        Grid->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(Titulos[c])));
    PColoreLinhas();
    // The totals take their colour from the whole sale's operating percentage, not from any single
    // row.
    const auto [fundo, texto] = FCorRentabilidade(edPercentOp->Valor(), PercRentDesejado);
    for (TEditNumerico* e : {edMargemBrt, edMargemOp, edPercentBruto, edPercentOp}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, fundo);
        p.setColor(QPalette::Text, texto);
        e->setPalette(p);
    }
    // Column 8 is still filled by PPreenche; it is only hidden, and this is repeated on each show.
    Grid->setColumnHidden(ColEmissaoDoc, true);
    TFrmBasico::showEvent(evento);
}

void TFGridRen::closeEvent(QCloseEvent* evento)
{
    // The next use creates a new window.
    if (GlobalGridRen() == this)
        GlobalGridRen() = nullptr;
    // deleteLater removes the window once control returns to the event loop. By then the slot is
    // already null, so the destructor's check does nothing.
    deleteLater();
    TFrmBasico::closeEvent(evento);
}
