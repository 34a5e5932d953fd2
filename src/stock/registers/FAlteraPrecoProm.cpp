/*
 * Builds the window that updates customers' promotional prices for fuel products. The user fills a
 * product grid with codes and a price or percentage, and a customer grid with codes, either typed
 * in or loaded whole through the "all" boxes. Each code cell is checked by FValidaProdutoProm or
 * FValidaClienteProm against the other rows, and price cells by FValidaValorProm. Atualizar then
 * rechecks every price and hands both lists to PAtualizaPrecosProm with the chosen kind and form.
 * m_substitui, shared by both grids, decides whether a typed key replaces or extends a cell.
 */
#include "stock/registers/FAlteraPrecoProm.h"
#include "stock/RegrasMovEnSai.h"
#include "stock/registers/ConsultasAlteraPrecoProm.h"
#include "stock/ComponentesEstoque.h"
#include "stock/registers/PrecoProm.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Nomeia;

namespace {

// Below the two kinds of update: the products and the customers side by
// side, each grid with its "all" box and its clearing button; the progress
// of each (shown while it runs) and the buttons at the bottom. Made in the
// order Tab visits them; Enter on a button presses it.
const TItemPagina kPaginaAlteraPrecoProm[] = {
    {TDefGrade(QStringLiteral("GridProdutos"), {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço(R$)")})
         .Larguras({55, 210, 73}),
     {2, 0, 1, 2}},
    {TDefGrade(QStringLiteral("GridClientes"), {QStringLiteral("Código"), QStringLiteral("Nome")}).Larguras({67, 293}), {2, 2, 1, 2}},
    {TDefBotao(QStringLiteral("-"), QStringLiteral("BtLimpaProdutos")).ClicaComEnter().Dica(QStringLiteral("  Limpar Listagem de Produtos")),
     {3, 1}},
    {TDefBotao(QStringLiteral("-"), QStringLiteral("BtLimpaClientes")).ClicaComEnter().Dica(QStringLiteral("  Limpar Listagem de Clientes")),
     {3, 3}},
    {TDefCaixa(QStringLiteral("Atualizar Todos Produtos"), QStringLiteral("CkTodosProdutos")), {3, 0}},
    {TDefCaixa(QStringLiteral("Atualizar Todos Clientes"), QStringLiteral("CkTodosClientes")), {3, 2}},
    {TDefBotao(QStringLiteral("&Atualizar"), QStringLiteral("BtAtualizar")).ClicaComEnter(), {5, 1}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")).ClicaComEnter(), {5, 2}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).ClicaComEnter(), {5, 3}},
    {TDefRotulo(QStringLiteral("RotuloProdutos"), QStringLiteral("Produtos:")).Oculto(), {4, 0}},
    {TDefRotulo(QStringLiteral("RotuloClientes"), QStringLiteral("Clientes:")).Oculto(), {4, 2}},
    {TDefRotulo(QStringLiteral("LbEscolhaProdutos"), QStringLiteral("Escolha os proudos que terão seus preços atualizados")),
     {1, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("LbEscolhaClientes"), QStringLiteral("Escolha os clientes que terão seus contratos atualizados")),
     {1, 2, 1, 2}},
};

// Returns an empty string when the cell has no item.
QString Cel(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }

} // namespace

TFAlteraPrecoProm::TFAlteraPrecoProm(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FAlteraPrecoProm"));
    setWindowTitle(QStringLiteral("Alteração de Preços Promocionais dos Contratos de Abastecimentos dos Clientes"));
    // m_tipo and m_forma are filled by CriaGrupoRadio with the two options of each group. The
    // later checkedId tests read id 1 as the second option.
    TipoAtualizacao = CriaGrupoRadio(QStringLiteral("TipoAtualizacao"), QStringLiteral(" Tipo de Atualização do Preço  "),
                                     {QStringLiteral("Por preço"), QStringLiteral("Por porcentagem")}, this, m_tipo);
    FormaAtualizacao = CriaGrupoRadio(QStringLiteral("FormaAtualizacao"),
                                      QStringLiteral(" Forma de Atualização do Clientes  "),
                                      {QStringLiteral("Somente Alteração"), QStringLiteral("Inclusão e Alteração")}, this,
                                      m_forma);
    EscolheRadio(m_tipo, 0);
    EscolheRadio(m_forma, 0);
    TDeclaraPagina p(this);
    p.Em(TipoAtualizacao, {0, 0, 1, 2});
    p.Em(FormaAtualizacao, {0, 2, 1, 2});
    ATRIBUI_DECLARADOS(p.Declara(kPaginaAlteraPrecoProm), GridProdutos, GridClientes, BtLimpaProdutos, BtLimpaClientes,
                      CkTodosProdutos, CkTodosClientes, BtAtualizar, BtLimpar, BtSair);
    for (QTableWidget* g : {GridProdutos, GridClientes})
        g->verticalHeader()->hide();
    BarraProdutos = Nomeia(new QProgressBar(this), "BarraProdutos");
    BarraClientes = Nomeia(new QProgressBar(this), "BarraClientes");
    p.Em(BarraProdutos, {4, 1});
    p.Em(BarraClientes, {4, 3});
    BarraProdutos->hide();
    BarraClientes->hide();
    p.grade->setRowStretch(2, 1);
    resize(750, 298);
    // Only the column 2 header changes with the price type. Values already typed stay as they are
    // and are rechecked under the new type at Atualizar.
    connect(m_tipo, &QButtonGroup::idClicked, this, [this](int id) {
        GridProdutos->setHorizontalHeaderItem(2, new QTableWidgetItem(id == 0 ? QStringLiteral("Preço(R$)")
                                                                              : QStringLiteral("Perc.(%)")));
    });
    // Each clear button empties its own grid down to one blank row and unticks that grid's "all"
    // box.
    for (const auto& [botao, grade, todos] : {std::tuple{BtLimpaProdutos, GridProdutos, CkTodosProdutos},
                                              std::tuple{BtLimpaClientes, GridClientes, CkTodosClientes}})
        connect(botao, &QPushButton::clicked, this, [this, g = grade, ck = todos] {
            LimpaGrade(g);
            ck->setChecked(false);
        });
    connect(CkTodosProdutos, &QCheckBox::clicked, this, [this] { Todos(true); });
    connect(CkTodosClientes, &QCheckBox::clicked, this, [this] { Todos(false); });
    connect(BtAtualizar, &QPushButton::clicked, this, [this] { BtAtualizarClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    BtLimparClick();
}

// Anything but the percentage option, including no option checked, counts as by price.
bool TFAlteraPrecoProm::PorPreco() const { return m_tipo->checkedId() != 1; }

void TFAlteraPrecoProm::NovaLinha(QTableWidget* g)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < g->columnCount(); ++c)
        g->setItem(r, c, new QTableWidgetItem);
    // Only the product grid has a third column, the price, which is right-aligned.
    if (g == GridProdutos)
        g->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The grid is emptied and left with one blank row, with the cursor on that row's code cell.
void TFAlteraPrecoProm::LimpaGrade(QTableWidget* g)
{
    g->setRowCount(0);
    NovaLinha(g);
    g->setCurrentCell(0, 0);
}

void TFAlteraPrecoProm::BtLimparClick()
{
    LimpaGrade(GridProdutos);
    LimpaGrade(GridClientes);
    CkTodosProdutos->setChecked(false);
    CkTodosClientes->setChecked(false);
    GridProdutos->setFocus();
    GridProdutos->setCurrentCell(0, 0);
    m_substitui = true;
}

// Collects the trimmed codes of non-blank rows, skipping row exceto. Passing -1 skips none. The
// validators receive this list to refuse a code already present on another row.
QStringList TFAlteraPrecoProm::Codigos(QTableWidget* g, int exceto) const
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        if (i != exceto && !Cel(g, i, 0).trimmed().isEmpty())
            r << Cel(g, i, 0).trimmed();
    return r;
}

bool TFAlteraPrecoProm::ValidaCelula(QTableWidget* g, int r, int c)
{
    const auto recusa = [&](const QString& msg, bool limpaLinha) {
        MsgInformacao(msg);
        if (limpaLinha)
            for (int i = 0; i < g->columnCount(); ++i)
                g->item(r, i)->setText(QString());
        g->setFocus();
        g->setCurrentCell(r, limpaLinha ? 0 : c);
        return false;
    };
    QString texto = Cel(g, r, c);
    // FValidaValorProm may reformat texto, and the result is written back even when it is refused.
    // A refused price leaves the rest of the row as it is.
    if (g == GridProdutos && c == 2) {
        const QString msg = FValidaValorProm(texto, PorPreco());
        g->item(r, 2)->setText(texto);
        return msg.isEmpty() ? true : recusa(msg, false);
    }
    // The description and name columns are filled by validation and are never checked themselves.
    if (c != 0)
        return true;
    if (texto.trimmed().isEmpty()) {
        // A blank code opens the search; nothing chosen leaves the row empty.
        texto = (g == GridProdutos ? FEscolheProdutoPesquisa(this) : FEscolheClientePesquisa(this)).Codigo.trimmed();
        if (texto.isEmpty()) {
            for (int i = 0; i < g->columnCount(); ++i)
                g->item(r, i)->setText(QString());
            g->setFocus();
            g->setCurrentCell(r, 0);
            return false;
        }
    }
    QString nome;
    // The product check also receives the login's fuel group. A refused code clears the whole row
    // and returns the cursor to its code cell.
    const QString msg = g == GridProdutos
                            ? FValidaProdutoProm(ConexaoPrincipal(), texto, LoginContext().GrupoCombustivel, Codigos(g, r), nome)
                            : FValidaClienteProm(ConexaoPrincipal(), texto, Codigos(g, r), nome);
    if (!msg.isEmpty())
        return recusa(msg, true);
    g->item(r, 0)->setText(texto);
    g->item(r, 1)->setText(nome);
    return true;
}

void TFAlteraPrecoProm::EnterGrade(QTableWidget* g)
{
    const int r = g->currentRow(), c = g->currentColumn();
    if (r < 0 || !ValidaCelula(g, r, c))
        return;
    m_substitui = true;
    // The products' last column is the price. The customers' grid has no column after the code, so
    // Enter on a customer code goes straight to the next row.
    const int ultima = g == GridProdutos ? 2 : 0;
    if (c < ultima) {
        // From either the code or the description column, a product row jumps straight to the
        // price column.
        g->setCurrentCell(r, g == GridProdutos ? 2 : c + 1);
        return;
    }
    // A row whose code is blank does not move on, so the user cannot step past it.
    if (Cel(g, r, 0).trimmed().isEmpty())
        return;
    // A blank row is added only when Enter is pressed on the last row.
    if (r == g->rowCount() - 1)
        NovaLinha(g);
    g->setCurrentCell(r + 1, 0);
}

void TFAlteraPrecoProm::Todos(bool produtos)
{
    QTableWidget* const g = produtos ? GridProdutos : GridClientes;
    LimpaGrade(g);
    // The grid was already cleared above, so unticking the box leaves one blank row.
    if (!(produtos ? CkTodosProdutos : CkTodosClientes)->isChecked())
        return;
    const TConsultasAlteraPrecoProm consultas(ConexaoPrincipal());
    const auto linhas = produtos ? consultas.ProdutosDoGrupo(LoginContext().GrupoCombustivel) : consultas.ClientesAutorizados();
    if (linhas.isEmpty()) {
        MsgInformacao(produtos ? QStringLiteral("Não há produtos do grupo ") + LoginContext().GrupoCombustivel +
                                     QStringLiteral(" cadastrados no sistema!")
                               : QStringLiteral("Não ativos cadastrados no sistema!"));
        return;
    }
    // Removes the blank row left by LimpaGrade so that the loaded list starts at row 0.
    g->setRowCount(0);
    for (const auto& [codigo, texto] : linhas) {
        NovaLinha(g);
        g->item(g->rowCount() - 1, 0)->setText(codigo);
        g->item(g->rowCount() - 1, 1)->setText(texto);
    }
    // The trailing blank row is added only when at least two rows were loaded, so a single result
    // leaves the grid without one.
    if (g->rowCount() >= 2)
        NovaLinha(g);
}

void TFAlteraPrecoProm::Habilita(bool sim)
{
    // Every input is disabled during a run, because the progress callback calls processEvents and
    // would otherwise accept clicks.
    for (QWidget* w : {static_cast<QWidget*>(TipoAtualizacao), static_cast<QWidget*>(FormaAtualizacao),
                       static_cast<QWidget*>(GridProdutos), static_cast<QWidget*>(GridClientes),
                       static_cast<QWidget*>(CkTodosProdutos), static_cast<QWidget*>(CkTodosClientes),
                       static_cast<QWidget*>(BtAtualizar), static_cast<QWidget*>(BtLimpar), static_cast<QWidget*>(BtSair),
                       static_cast<QWidget*>(BtLimpaProdutos), static_cast<QWidget*>(BtLimpaClientes)})
        w->setEnabled(sim);
    // The labels are looked up by name under the window and skipped if not found. They and the
    // bars are shown only while the inputs are disabled.
    for (QWidget* w : {BarraProdutos->parentWidget()->findChild<QLabel*>(QStringLiteral("RotuloProdutos")),
                       BarraProdutos->parentWidget()->findChild<QLabel*>(QStringLiteral("RotuloClientes"))})
        if (w)
            w->setVisible(!sim);
    BarraProdutos->setVisible(!sim);
    BarraClientes->setVisible(!sim);
}

void TFAlteraPrecoProm::BtAtualizarClick()
{
    for (auto [g, ck, msg] : {std::tuple{GridProdutos, CkTodosProdutos, "Nenhum produto foi selecionado!"},
                              std::tuple{GridClientes, CkTodosClientes, "Nenhum cliente foi selecionado!"}}) {
        // Each side needs either its "all" box ticked or at least one typed code. Products are
        // checked first, so focus goes to the first grid that fails.
        if (!ck->isChecked() && Codigos(g, -1).isEmpty()) {
            MsgInformacao(QString::fromUtf8(msg));
            g->setFocus();
            return;
        }
    }
    // A trailing blank row is dropped so that it neither reaches validation nor stays in the grid.
    for (QTableWidget* g : {GridProdutos, GridClientes})
        if (g->rowCount() > 1 && Cel(g, g->rowCount() - 1, 0).trimmed().isEmpty())
            g->removeRow(g->rowCount() - 1);
    QList<QPair<QString, QString>> produtos;
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        if (Cel(GridProdutos, r, 0).trimmed().isEmpty())
            continue;
        // Each product's price is validated again under the current type. The first refusal stops
        // before anything is written.
        if (!ValidaCelula(GridProdutos, r, 2))
            return;
        produtos.append({Cel(GridProdutos, r, 0).trimmed(), Cel(GridProdutos, r, 2)});
    }
    // Customer codes are taken as they stand in the grid; they are not revalidated here.
    const QStringList clientes = Codigos(GridClientes, -1);
    Habilita(false);
    BarraProdutos->setRange(0, produtos.size());
    BarraClientes->setRange(0, clientes.size());
    bool ok = false;
    try {
        // The fifth argument is true when "Inclusão e Alteração" is chosen. The callback receives
        // the counts of products and customers done so far.
        PAtualizaPrecosProm(ConexaoPrincipal(), produtos, clientes, PorPreco(), m_forma->checkedId() == 1,
                            [this](int p, int c) {
                                BarraProdutos->setValue(p);
                                BarraClientes->setValue(c);
                                QApplication::processEvents();
                            });
        ok = true;
    } catch (const std::exception& e) {
        // Rolled back whole: nothing changed.
        MsgErro(QString::fromUtf8(e.what()));
    }
    Habilita(true);
    if (ok) {
        MsgInformacao(QStringLiteral("Operação concluída!"));
        BtLimparClick();
    }
}

bool TFAlteraPrecoProm::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        // Only the first row of each grid is consulted. If either has a code, Escape clears both
        // grids; otherwise it closes the window.
        if (!Cel(GridProdutos, 0, 0).trimmed().isEmpty() || !Cel(GridClientes, 0, 0).trimmed().isEmpty())
            BtLimparClick();
        else
            close();
        return true;
    }
    auto* g = qobject_cast<QTableWidget*>(foco);
    if (g != GridProdutos && g != GridClientes)
        return TFrmChildBasico::TrataTecla(e);
    const int r = g->currentRow(), c = g->currentColumn();
    if (r < 0)
        return false;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        EnterGrade(g);
        return true;
    }
    if (k == Qt::Key_Insert) {
        // Insert adds a row only when the last row has a code, then goes to the last row's code
        // cell.
        if (!Cel(g, g->rowCount() - 1, 0).trimmed().isEmpty())
            NovaLinha(g);
        g->setCurrentCell(g->rowCount() - 1, 0);
        return true;
    }
    if (k == Qt::Key_Delete) {
        const QString cod = Cel(g, r, 0).trimmed();
        // Delete does nothing on the trailing blank row.
        if (r == g->rowCount() - 1 && cod.isEmpty())
            return true;
        const QString pergunta = g == GridProdutos ? QStringLiteral("Deseja excluir o produto ") + cod + QStringLiteral("?")
                                                   : QStringLiteral("Deseja excluir o cliente ") + cod + QStringLiteral("?");
        // If the user confirms, the row is removed, unless it is the grid's only row, which is
        // blanked instead so the grid never has zero rows.
        if (MsgPergunta(pergunta)) {
            if (g->rowCount() > 1)
                g->removeRow(r);
            else
                for (int i = 0; i < g->columnCount(); ++i)
                    g->item(0, i)->setText(QString());
        }
        return true;
    }
    if (c == 1)
        return false; // names and descriptions are not typed
    auto* item = g->item(r, c);
    // Backspace takes the last character; a character goes after the text,
    // or replaces it when the cell was just entered.
    const QString t = e->text();
    if (const bool apaga = k == Qt::Key_Backspace; apaga || (!t.isEmpty() && t.at(0).isPrint())) {
        item->setText(FTextoAposTeclaMovEnSai(item->text(), t, apaga, apaga || !m_substitui));
        m_substitui = false;
        return true;
    }
    // Any other key re-arms replacement and is left to the grid.
    m_substitui = true;
    return false;
}
