// The customer's accounting account per branch: the field of the current
// branch and the list of every branch ("F12 - Incluir Cta. nas Filiais").
#include "registers/customers/Cliente.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraMembros.h"
#include "registers/customers/GradesCliente.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A cell that has no item reads as an empty string.
QString Celula(const QTableWidget* g, int l, int c)
{
    const QTableWidgetItem* it = g->item(l, c);
    return it ? it->text().trimmed() : QString();
}

// A cell that has no item gets one before its text is set.
void Escreve(QTableWidget* g, int l, int c, const QString& texto)
{
    if (!g->item(l, c))
        g->setItem(l, c, new QTableWidgetItem);
    g->item(l, c)->setText(texto);
}

} // namespace

// Each grid row gives one pair: the first two characters of the branch cell and the account in
// column 1. Rows with an empty account are included.
TContasFiliais TFCadClie::ContasTela() const
{
    TContasFiliais r;
    for (int l = 0; l < GridContas->rowCount(); ++l)
        r.append({Celula(GridContas, l, 0).left(2), Celula(GridContas, l, 1)});
    return r;
}

QString TFCadClie::DescricaoConta(const QString& conta) const
{
    // A new query object is made on each call. TeclaContas treats an empty result as an account
    // that is not registered.
    return TConsultasSatelitesCliente(Conexao()).DescricaoConta(conta);
}

namespace {

// The list of the accounts by branch: the grid, the pick list below it (made
// apart), and the buttons.
const TItemMembro<TFCadClie> kListaContas[] = {
    {{TDefGrade("GridContas", {"Filial", "Conta", "Descrição"}).Editavel(), {0, 0, 1, 2}}, &TFCadClie::GridContas},
    {{TDefBotao("Limpar Lista", "BtLimparContas"), {2, 0}}, &TFCadClie::BtLimparContas},
    {{TDefBotao("Fechar Lista de Contas", "BtFecharContas"), {2, 1}}, &TFCadClie::BtFecharContas},
};

} // namespace

void TFCadClie::CriaContas()
{
    // Tag 99 is set on this button and on the group box below.
    btListarContas = TDeclaraPagina::CriaBotao(TDefBotao("F12 - Incluir Cta. nas Filiais", "btListarContas"), Complet);
    btListarContas->setProperty(PropriedadeTag, 99);
    ParConta->layout()->addWidget(btListarContas);

    gbContas = new QGroupBox(QStringLiteral("Lista de Contas p/ Filiais"), PainelCampos());
    gbContas->setObjectName(QStringLiteral("gbContas"));
    gbContas->setProperty(PropriedadeTag, 99);
    TDeclaraPagina contas(gbContas);
    // The grid is declared first, the pick list is placed at row 1, and the buttons go to row 2.
    // This stacks grid, list and buttons in that order.
    DeclaraMembros(this, contas, std::span(kListaContas).first(1));
    GridContas->verticalHeader()->hide();
    ListaContas = new QListWidget(gbContas);
    ListaContas->setObjectName(QStringLiteral("ListaContas"));
    ListaContas->hide();
    contas.Em(ListaContas, {1, 0, 1, 2});
    DeclaraMembros(this, contas, std::span(kListaContas).subspan(1));
    gbContas->hide();
    static_cast<QVBoxLayout*>(PainelCampos()->layout())->addWidget(gbContas);
    // Clears the account and description columns but keeps the branch column.
    connect(BtLimparContas, &QPushButton::clicked, this, [this] {
        for (int l = 0; l < GridContas->rowCount(); ++l) {
            Escreve(GridContas, l, 1, QString());
            Escreve(GridContas, l, 2, QString());
        }
        GridContas->setCurrentCell(0, 1);
        GridContas->setFocus();
    });
    // The account code comes from the item's UserRole, not its display text. The list is hidden
    // even when nothing was picked. qMax keeps row 0 when there is no current row.
    auto escolhe = [this] {
        const int l = GridContas->currentRow();
        if (l >= 0 && ListaContas->currentItem()) {
            const QString conta = ListaContas->currentItem()->data(Qt::UserRole).toString();
            Escreve(GridContas, l, 1, conta);
            Escreve(GridContas, l, 2, DescricaoConta(conta));
        }
        ListaContas->hide();
        GridContas->setCurrentCell(qMax(0, l), 1);
        GridContas->setFocus();
    };
    // A double-click on the grid, while the list can be edited, opens the pick list.
    connect(GridContas, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao)
            return;
        ListaContas->show();
        ListaContas->setCurrentRow(0);
        ListaContas->setFocus();
    });
    // A double-click and an activation both pick the item. TeclaContas emits itemActivated for
    // Enter.
    connect(ListaContas, &QListWidget::itemDoubleClicked, this, escolhe);
    connect(ListaContas, &QListWidget::itemActivated, this, escolhe);
}

// The branches in the grid, each with the customer's account there.
void TFCadClie::PMostraContas()
{
    // The grid is rebuilt from scratch. LinhasContas also fills contaAtual through its reference
    // parameter.
    GridContas->clearContents();
    GridContas->setRowCount(0);
    QString contaAtual;
    const QList<QStringList> linhas = TConsultasSatelitesCliente(Conexao()).LinhasContas(
        CodCliente->text().trimmed(), LoginContext().CodEmpresa, contaAtual);
    for (const QStringList& linha : linhas) {
        const int l = GridContas->rowCount();
        GridContas->insertRow(l);
        // Each row from LinhasContas is read at indexes 0 to 2, so each row must carry at least
        // three strings.
        for (int c = 0; c < 3; ++c)
            Escreve(GridContas, l, c, linha.at(c));
        // Only the account column stays editable. The branch and description columns are locked.
        GridContas->item(l, 0)->setFlags(GridContas->item(l, 0)->flags() & ~Qt::ItemIsEditable);
        GridContas->item(l, 2)->setFlags(GridContas->item(l, 2)->flags() & ~Qt::ItemIsEditable);
    }
    ParConta->SetCodigo(contaAtual);
    btListarContas->show();
    btListarContas->setEnabled(true);
}

void TFCadClie::AbreListaContas()
{
    // The grid is reloaded only when it is empty or when inserting. Otherwise the rows already in
    // it, and their edits, are kept.
    if (GridContas->rowCount() == 0 || Opcao == TOpcao::Inclusao) {
        const TContasFiliais antes = Opcao == TOpcao::Inclusao ? TContasFiliais() : ContasTela();
        const QString conta = CtCtBred->text().trimmed();
        PMostraContas();
        for (int l = 0; l < GridContas->rowCount(); ++l) {
            const QString filial = Celula(GridContas, l, 0).left(2);
            for (const auto& [f, c] : antes)
                if (f == filial && !c.isEmpty())
                    Escreve(GridContas, l, 1, c);
            // When inserting, the row of the logged-in branch takes the account typed in the
            // field, along with its description.
            if (Opcao == TOpcao::Inclusao && filial == LoginContext().CodEmpresa && !conta.isEmpty()) {
                Escreve(GridContas, l, 1, conta);
                Escreve(GridContas, l, 2, DescricaoConta(conta));
            }
        }
        ParConta->SetCodigo(conta);
    }
    const bool edita = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    // Cells can be edited only during an insert or a change. Otherwise they are read-only.
    GridContas->setEditTriggers(edita ? QAbstractItemView::EditTriggers(QAbstractItemView::AnyKeyPressed
                                                                         | QAbstractItemView::EditKeyPressed
                                                                         | QAbstractItemView::SelectedClicked)
                                      : QAbstractItemView::NoEditTriggers);
    BtLimparContas->setEnabled(edita);
    ListaContas->clear();
    // The pick list is refilled on every open. Each item shows three fields and keeps the first,
    // the account code, in UserRole.
    for (const QStringList& c : TConsultasSatelitesCliente(Conexao()).ContasContabeis()) {
        auto* it = new QListWidgetItem(c.at(0) + QStringLiteral("  ") + c.at(1) + QStringLiteral("  ") + c.at(2), ListaContas);
        it->setData(Qt::UserRole, c.at(0));
    }
    gbContas->show();
    btListarContas->hide();
    GridContas->setCurrentCell(0, 1);
    GridContas->setFocus();
}

void TFCadClie::FechaListaContas()
{
    gbContas->hide();
    ListaContas->hide();
    btListarContas->show();
    // The account of the logged-in branch is copied to ParConta. If several rows match, the last
    // one wins.
    for (int l = 0; l < GridContas->rowCount(); ++l)
        if (Celula(GridContas, l, 0).left(2) == LoginContext().CodEmpresa)
            ParConta->SetCodigo(Celula(GridContas, l, 1));
    if (CtCtBred->isEnabled())
        CtCtBred->setFocus();
}

bool TFCadClie::TeclaContas(QKeyEvent* e)
{
    const bool edita = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    // Escape always counts as handled. With the pick list open, it clears the current row's
    // account and description and closes only the list. Otherwise it closes the whole panel.
    if (e->key() == Qt::Key_Escape) {
        if (ListaContas->isVisible()) {
            const int l = GridContas->currentRow();
            if (l >= 0) {
                Escreve(GridContas, l, 1, QString());
                Escreve(GridContas, l, 2, QString());
            }
            ListaContas->hide();
            GridContas->setFocus();
        } else {
            FechaListaContas();
        }
        return true;
    }
    // Enter is handled only during an insert or a change. Any other key is passed on.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || !edita)
        return false;
    // Enter in the pick list is routed through itemActivated, which runs the same pick as a
    // double-click.
    if (ListaContas->isVisible() && (ControleDaTecla() == ListaContas)) {
        Q_EMIT ListaContas->itemActivated(ListaContas->currentItem());
        return true;
    }
    // The open editor is committed first, so the cell read below holds what was just typed.
    FConfirmaCelula(GridContas, ControleDaTecla());
    const int l = GridContas->currentRow();
    if (l < 0)
        return true;
    const QString conta = Celula(GridContas, l, 1);
    // A typed account is checked against the register. An unknown one is cleared with an alert. A
    // known one gets its description and moves to the next row, or to the close button after the
    // last row.
    if (GridContas->currentColumn() == 1 && !conta.isEmpty()) {
        const QString d = DescricaoConta(conta);
        if (d.isEmpty()) {
            MsgAlerta(QStringLiteral("Conta não cadastrada."));
            Escreve(GridContas, l, 1, QString());
            Escreve(GridContas, l, 2, QString());
            return true;
        }
        Escreve(GridContas, l, 2, d);
        if (l + 1 < GridContas->rowCount())
            GridContas->setCurrentCell(l + 1, 1);
        else
            gbContas->findChild<QPushButton*>(QStringLiteral("BtFecharContas"))->setFocus();
        return true;
    }
    // Enter in any other column, or on an empty account, opens the pick list.
    ListaContas->show();
    ListaContas->setCurrentRow(0);
    ListaContas->setFocus();
    return true;
}
