/*
 * Splits an item's quantity across the grades of its product without touching the database.
 * FLancaGrade reads the company's parameters (quantity decimals, purchase-order tolerance and
 * blocking, the flag for grades missing from the order) and the product's grade type, then either
 * disables the grid for a product without grades or builds the screen through PMontaTela, whose
 * composite-grade selection leads to PMontaGrade. Quantities are typed in column 2 and checked on
 * Enter by FConfereLinha. Ok demands the typed total match the quantity to launch, re-checks every
 * row and builds the result that FLancaGrade returns once the modal run ends.
 */
#include "core/ui/Componentes.h"
#include "purchases/dialogs/LancaGrade.h"
#include "purchases/dialogs/ConsultasLancaGrade.h"
#include "purchases/dialogs/RegrasLancaGrade.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// Brazilian format: comma decimals and dot thousands, used both to show and to parse quantities.
const QLocale kBrLancaGrade(QLocale::Portuguese, QLocale::Brazil);

// A cell of the grid: typed in or shown only, numbers to the right.
QTableWidgetItem* CelulaLancaGrade(const QString& texto, bool editavel, bool numero)
{
    // Shown-only cells lose the editable flag; column 2 is the only typed one.
    auto* c = new QTableWidgetItem(texto);
    if (!editavel)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    if (numero)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

TDefRotulo RotuloLancaGrade(const char* nome) { return TDefRotulo(QString::fromLatin1(nome)); }

// The product, the grades with their stock and quantities, the totals and the buttons.
const TItemPagina kLancaGrade[] = {
    {RotuloLancaGrade("lbProduto"), {0, 0, 1, 3}},
    {TDefGrade(QStringLiteral("GridGrade"), {QStringLiteral("Grade"), QStringLiteral("Estoque"), QStringLiteral("Qtde")})
         .Editavel()
         .EsticaUltima(),
     {1, 0, 1, 3}},
    {RotuloLancaGrade("lbLancar"), {2, 0, 1, 3}},
    {RotuloLancaGrade("lbLancado"), {3, 0, 1, 3}},
    {RotuloLancaGrade("lbEstoque"), {4, 0, 1, 3}},
    {RotuloLancaGrade("lbObs"), {5, 0, 1, 3}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {6, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {6, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {6, 2}},
};

} // namespace

TFLancaGrade::TFLancaGrade(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    // Not deleted on close: FLancaGrade returns m_resultado after the modal run.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FLancaGrade"));
    setWindowTitle(QStringLiteral("Lançar estoque das grades"));
    resize(520, 480);
    TDeclaraPagina p = TDeclaraPagina::Parte(this);
    ATRIBUI_DECLARADOS(p.Declara(kLancaGrade), lbProduto, GridGrade, lbLancar, lbLancado, lbEstoque, lbObs, BtOk,
                      BtLimpar, BtSair);
    // Row 1 holds the grid, which takes the spare height.
    p.grade->setRowStretch(1, 1);
    GridGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing, so typing on a quantity cell replaces its text.
    GridGrade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    // The composite-grade selection step is built before the status bar, which goes last in the
    // vertical layout; with any other layout the bar is left out of it.
    PCriaSelecao();
    m_barra = new QStatusBar(this);
    m_barra->setObjectName(QStringLiteral("BarraStatus"));
    m_barra->setSizeGripEnabled(false);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->addWidget(m_barra);
}

TConsultasLancaGrade TFLancaGrade::Consultas() const
{
    // The company comes from the login context on each call.
    return TConsultasLancaGrade(m_conexao, LoginContext().CodEmpresa);
}

QString TFLancaGrade::Formata(double valor) const { return kBrLancaGrade.toString(valor, 'f', m_casas); }

// Column 2 is parsed after dropping the dots: "1.234,50" becomes "1234,50", read as 1234.5. An
// empty or unparsable cell gives NaN, which callers test with isnan.
double TFLancaGrade::Valor(int linha) const
{
    const QTableWidgetItem* i = GridGrade->item(linha, 2);
    QString t = i ? i->text().trimmed() : QString();
    t.remove(QLatin1Char('.'));
    bool ok = false;
    const double v = kBrLancaGrade.toDouble(t, &ok);
    return ok ? v : std::nan("");
}

// The first four characters of column 0 are the grade code, the part before " - description".
QString TFLancaGrade::Grade(int linha) const { return GridGrade->item(linha, 0)->text().left(4); }

TRegrasLancaGrade TFLancaGrade::Regras() const
{
    // Built afresh on each call from the current product, order, invoice, grade type and item
    // operation.
    return TRegrasLancaGrade(Consultas(), {m_produto, m_oc, m_nf, m_tipoGrade, m_prodNaoCadOc,
                                           m_operacaoItem == TOpcao::Alteracao});
}

bool TFLancaGrade::FQuantidadeOC(const QString& grade, double& quantidade) const
{
    return Regras().QuantidadeOc(grade, quantidade);
}

void TFLancaGrade::PMontaGrade(const QStringList& lista)
{
    // Rows come from the rules for the given list, replacing any earlier grid.
    GridGrade->setRowCount(0);
    double estoque = 0;
    for (const TLinhaLancaGrade& g : Regras().Linhas(lista)) {
        const int l = GridGrade->rowCount();
        GridGrade->insertRow(l);
        // Composite grades are shown through FDescricaoComposta; the others show "grade -
        // description".
        GridGrade->setItem(l, 0, CelulaLancaGrade(m_tipoGrade == 3 ? FDescricaoComposta(g.Grade)
                                                                   : g.Grade + QStringLiteral(" - ") + g.Descricao,
                                                  false, false));
        QTableWidgetItem* celulaEstoque = CelulaLancaGrade(Formata(g.Estoque), false, true);
        // Negative stock in red, the rest in blue.
        celulaEstoque->setForeground(g.Estoque < 0 ? QColor(Qt::red) : QColor(Qt::blue));
        GridGrade->setItem(l, 1, celulaEstoque);
        GridGrade->setItem(l, 2, CelulaLancaGrade(Formata(g.Quantidade), true, true));
        estoque += g.Estoque;
    }
    lbEstoque->setText(QStringLiteral("Total estoque............................ ") + Formata(estoque));
    PTotalizaLancado();
    if (GridGrade->rowCount() > 0)
        GridGrade->setCurrentCell(0, 2);
}

void TFLancaGrade::PTotalizaLancado()
{
    double total = 0;
    // Rows that do not parse add nothing to the typed total.
    for (int l = 0; l < GridGrade->rowCount(); ++l)
        if (!std::isnan(Valor(l)))
            total += Valor(l);
    lbLancado->setText(QStringLiteral("Total lançado............................ ") + Formata(total));
}

bool TFLancaGrade::FConfereLinha(int linha)
{
    QTableWidgetItem* celula = GridGrade->item(linha, 2);
    // Checks in order: parse, reformat, not negative, fraction rule, purchase order. Each refusal
    // except the last resets the cell to zero; e.g. "abc" warns and shows "0,00".
    const double d = Valor(linha);
    if (std::isnan(d)) {
        MsgAviso(QStringLiteral("Valor inválido!"));
        celula->setText(Formata(0));
        return false;
    }
    celula->setText(Formata(d));
    if (d < 0) {
        MsgAviso(QStringLiteral("Valor inválido!\rQtde não pode ser menor que 0 (zero)."));
        celula->setText(Formata(0));
        return false;
    }
    if (!FValidaFracionado(m_conexao, m_produto, Formata(d))) {
        celula->setText(Formata(0));
        return false;
    }
    double q = 0;
    // Without a purchase order, or at zero, the row is accepted here.
    if (m_oc.isEmpty() || d <= 0)
        return true;
    // A grade absent from the order is accepted; the warning appears only when the missing-grade
    // flag is 1.
    if (!FQuantidadeOC(Grade(linha), q)) {
        if (m_prodNaoCadOc == 1)
            MsgAviso(QStringLiteral("Grade não consta na O.C."));
        return true;
    }
    const TConferenciaGradeOc conferencia =
        TRegrasLancaGrade::ConfereOc(d, q, ArredondaCasas(m_casas, q), m_bloqueia, m_tolerancia);
    if (!conferencia.Aviso.isEmpty())
        MsgAviso(conferencia.Aviso);
    if (conferencia.Mostra)
        celula->setText(Formata(*conferencia.Mostra));
    return conferencia.Aceita;
}

void TFLancaGrade::BtOkClick()
{
    PTotalizaLancado();
    double total = 0;
    for (int l = 0; l < GridGrade->rowCount(); ++l)
        if (!std::isnan(Valor(l)))
            total += Valor(l);
    // Only with a quantity to launch: both sides are rounded to the quantity decimals, e.g. 10 to
    // launch against rows of 4 and 5 is refused.
    if (m_quantidade > 0 && ArredondaCasas(m_casas, total) != ArredondaCasas(m_casas, m_quantidade)) {
        MsgAviso(QStringLiteral("Atenção!\rO total lançado tem que ser igual ao total a lançar."));
        GridGrade->setFocus();
        return;
    }
    // Every row goes through the checks of its confirmation again, the
    // purchase order's limits included.
    for (int l = 0; l < GridGrade->rowCount(); ++l)
        if (!FConfereLinha(l)) {
            GridGrade->setCurrentCell(l, 2);
            GridGrade->setFocus();
            return;
        }
    // Replaces the list preset by FLancaGrade with what the grid holds now.
    m_resultado = TResultadoGrade();
    for (int l = 0; l < GridGrade->rowCount(); ++l) {
        const QString g = Grade(l);
        // Rows without a grade code are skipped.
        if (g.trimmed().isEmpty())
            continue;
        // A grade kept by GradeGravadaOc or with a quantity goes as "GGGG#quantity" in the shown
        // format; a zero one goes to Excluir.
        if (Regras().GradeGravadaOc(g) || Valor(l) > 0)
            m_resultado.Grades << g + QLatin1Char('#') + GridGrade->item(l, 2)->text();
        else
            m_resultado.Excluir << g;
    }
    // Only Ok sets Confirmado; Sair and Escape leave it false.
    m_resultado.Confirmado = true;
    accept();
}

void TFLancaGrade::BtLimparClick()
{
    // Only the typed quantities go back to zero; stock is untouched.
    for (int l = 0; l < GridGrade->rowCount(); ++l)
        GridGrade->item(l, 2)->setText(Formata(0));
    PTotalizaLancado();
}

bool TFLancaGrade::TrataTecla(QKeyEvent* evento)
{
    // The composite selection step gets each key first.
    if (TrataTeclaSelecao(evento))
        return true;
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    // An open cell editor is a child of the grid, so keys typed in it count as on the grid.
    const bool naGrade = controle == GridGrade || (controle && GridGrade->isAncestorOf(controle));
    if (naGrade && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        if (controle != GridGrade)
            GridGrade->setFocus(); // ends the cell's editing
        const int linha = GridGrade->currentRow();
        if (linha < 0)
            return true;
        // A refused row keeps the cursor on its quantity.
        if (!FConfereLinha(linha)) {
            GridGrade->setCurrentCell(linha, 2);
            return true;
        }
        PTotalizaLancado();
        // Moves down the quantity column; from the last row the focus goes to Ok.
        if (linha + 1 < GridGrade->rowCount())
            GridGrade->setCurrentCell(linha + 1, 2);
        else
            BtOk->setFocus();
        return true;
    }
    // Escape inside a cell editor is left unhandled here so the base handler does not act on it.
    if (naGrade && tecla == Qt::Key_Escape && controle != GridGrade)
        return false;
    return TFrmBasico::TrataTecla(evento);
}

TResultadoGrade TFLancaGrade::FLancaGrade(const QString& codProd, const QString& numeroOc, double quantidade,
                                          const QString& numeroNf, TOpcao operacaoItem,
                                          const QStringList& lista)
{
    m_produto = codProd;
    m_oc = numeroOc.trimmed();
    m_quantidade = quantidade;
    m_nf = numeroNf;
    m_operacaoItem = operacaoItem;
    const TConsultasLancaGrade consultas = Consultas();
    // At least two decimals, whatever the parameter says.
    m_casas = std::max(2, consultas.DecimaisQtdeEnt());
    m_prodNaoCadOc = consultas.ProdNaoCadOc();
    m_tolerancia = consultas.PercTolQtdeOc();
    m_bloqueia = consultas.BloqueiaEntQuantMaiorOc();
    const QString descricao = consultas.DescricaoProduto(codProd);
    const int tipoGrade = consultas.TipoGrade(codProd);
    lbProduto->setText(codProd + QStringLiteral(" - ") + descricao);
    // Grades starts as the given list, so a dialog closed without Ok hands it back unconfirmed.
    m_resultado = TResultadoGrade();
    m_resultado.Grades = lista;
    // With nothing to launch the label is hidden and Ok skips the total check.
    lbLancar->setVisible(quantidade > 0);
    lbLancar->setText(QStringLiteral("Total a lançar............................ ") + Formata(quantidade));
    // Type 0 or less is a product without grades: grid, Ok and Limpar are disabled and only Sair
    // is left.
    if (tipoGrade <= 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{GridGrade, BtOk, BtLimpar})
            w->setEnabled(false);
        lbObs->setText(QStringLiteral("Produto sem grade"));
        lbObs->setStyleSheet(QStringLiteral("color: red"));
    } else {
        m_tipoGrade = tipoGrade;
        PMontaTela(lista);
    }
    ExecutaModal();
    // The result holds what Ok built, or the preset list when closed otherwise.
    return m_resultado;
}
