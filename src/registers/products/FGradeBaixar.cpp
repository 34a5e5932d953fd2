/*
 * A modal dialog that relates each grade of a product to a grade of the product it consumes.
 * Relacionar takes the current relations and the two products, fills the read-only header and
 * calls Carrega. Carrega fills two checkable lists and the relation grid, removing from the
 * product list every grade already related. The user checks product grades and one consumption
 * grade: ">>" turns them into grid rows, and "<<" returns rows marked with "*". Ok accepts only
 * when no product grade is left, and the accepted grid becomes the returned relation; Sair returns
 * the input unchanged.
 */
#include "registers/products/FGradeBaixar.h"
#include "registers/products/ParteDeclarada.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/ConsultasGradeBaixar.h"

#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace gradebaixar {

// The product and the product it consumes, over their grade lists (made by
// the screen in row 3).
const TItemPagina kProdutosGradeBaixar[] = {
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProd")), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")), {0, 2}},
    {TDefCampo(QStringLiteral("Produto Baixar"), QStringLiteral("CodProdBaixar")), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProdutoBaixar")), {1, 2}},
    {TDefRotulo(QStringLiteral("LbGrade"), QStringLiteral("Grade")), {2, 0}},
    {TDefRotulo(QStringLiteral("LbGradeBaixar"), QStringLiteral("Grade Baixar")), {2, 2}},
};
// Placed by the constructor in a sub-part at row 4, between the lists and the grid.
const TItemPagina kRelacionaGradeBaixar[] = {
    {TDefBotao(QStringLiteral(">>"), QStringLiteral("btIncluiItem"))
         .Dica(QStringLiteral("Cria a relação entre grade inicial e final"))},
    {TDefBotao(QStringLiteral("<<"), QStringLiteral("btRetornaItem"))
         .Dica(QStringLiteral("Desfaz a relação entre as grades selecionadas"))},
};
// The relations; the hidden last column marks the lines to undo.
const TItemPagina kRelacaoGradeBaixar[] = {
    {TDefGrade(QStringLiteral("GridRelacao"), {QStringLiteral("Cód. Prod."), QStringLiteral(" Grade"),
                                               QStringLiteral(" Baixar"), QStringLiteral(" Grade a Baixar"), QString()}),
     {5, 0, 1, 3}},
};
// Placed in a sub-part at row 6, below the grid.
const TItemPagina kBotoesGradeBaixar[] = {
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOk")), {0, 1}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {0, 2}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 3}},
};

} // namespace gradebaixar

// Lays out the header in rows 0 to 2, the two grade lists in row 3, the relate buttons in row 4,
// the grid in row 5 and the Ok/Limpar/Sair buttons in row 6. The grid's column 4 holds the undo
// mark and is hidden.
TFGradeBaixar::TFGradeBaixar(QWidget* pai) : TFrmBasico(pai)
{
    using namespace gradebaixar;
    setObjectName(QStringLiteral("FGradeBaixar"));
    setWindowTitle(QStringLiteral("Cadastro Relação Grade X Grade Baixar"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kProdutosGradeBaixar), CodProd, MostraProduto, CodProdBaixar, MostraProdutoBaixar);
    for (QLineEdit* e : {CodProd, MostraProduto, CodProdBaixar, MostraProdutoBaixar})
        e->setReadOnly(true);
    for (auto [lista, nome, lugar] : {std::tuple{&ListaGradesProduto, "ListaGradesProduto", TLugar{3, 0, 1, 2}},
                                      {&ListaGradesBaixar, "ListaGradesBaixar", TLugar{3, 2}}}) {
        *lista = new QListWidget(this);
        (*lista)->setObjectName(QString::fromLatin1(nome));
        p.Em(*lista, lugar);
    }
    ATRIBUI_DECLARADOS(FParteEm(p, {4, 0, 1, 3}).Declara(kRelacionaGradeBaixar), btIncluiItem, btRetornaItem);
    ATRIBUI_DECLARADOS(p.Declara(kRelacaoGradeBaixar), GridRelacao);
    GridRelacao->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridRelacao->setColumnHidden(4, true);
    GridRelacao->setToolTip(QStringLiteral("Duplo clique para marcar/desmarcar"));
    ATRIBUI_DECLARADOS(FParteEm(p, {6, 0, 1, 3}, 0).Declara(kBotoesGradeBaixar), BtOk, BtLimpar, BtSair);

    // Makes the consumption list single-choice: checking an item unchecks all others. Unchecking
    // is ignored. Signals are blocked during the loop so this handler does not run again for each
    // unchecked item.
    connect(ListaGradesBaixar, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() != Qt::Checked)
            return;
        const QSignalBlocker b(ListaGradesBaixar);
        for (int i = 0; i < ListaGradesBaixar->count(); ++i)
            if (ListaGradesBaixar->item(i) != item)
                ListaGradesBaixar->item(i)->setCheckState(Qt::Unchecked);
    });
    // Toggles "*" in hidden column 4. A missing cell counts as unmarked, so the first double-click
    // marks the row.
    connect(GridRelacao, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        auto* marca = GridRelacao->item(linha, 4);
        const bool marcado = marca && marca->text() == QLatin1String("*");
        GridRelacao->setItem(linha, 4, new QTableWidgetItem(marcado ? QString() : QStringLiteral("*")));
    });
    connect(btIncluiItem, &QPushButton::clicked, this, [this] { IncluiItem(); });
    connect(btRetornaItem, &QPushButton::clicked, this, [this] { RetornaItem(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { Ok(); });
    // Limpar reloads from m_relacao, dropping every change made since the dialog opened.
    connect(BtLimpar, &QPushButton::clicked, this, [this] { Carrega(); });
    // Rejecting leaves accepted unemitted, so Relacionar returns its input relation.
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
}

// A relation row: product, grade, product to consume, grade to consume.
void TFGradeBaixar::AcrescentaRelacao(const QStringList& colunas)
{
    // Appends one cell per given column. Four columns leave column 4 empty, so a new row starts
    // unmarked.
    const int linha = GridRelacao->rowCount();
    GridRelacao->insertRow(linha);
    for (int c = 0; c < colunas.size(); ++c)
        GridRelacao->setItem(linha, c, new QTableWidgetItem(colunas.at(c)));
}

// A grade offered in a list, to be checked.
void TFGradeBaixar::AcrescentaMarcavel(QListWidget* lista, const QString& texto)
{
    // The item is added to the list by its constructor, checkable and starting unchecked.
    auto* item = new QListWidgetItem(texto, lista);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
}

void TFGradeBaixar::Carrega()
{
    // Each list is filled with its signals blocked, so the single-choice handler does not fire
    // while loading.
    auto enche = [](QListWidget* lista, const QStringList& itens) {
        const QSignalBlocker b(lista);
        lista->clear();
        for (const QString& t : itens)
            AcrescentaMarcavel(lista, t);
    };
    const TConsultasGradeBaixar consultas(m_conexao);
    enche(ListaGradesProduto, consultas.ItensGrades(CodProd->text(), m_tipoGrade, m_gradesProduto));
    enche(ListaGradesBaixar, consultas.ItensGrades(CodProdBaixar->text(), m_tipoBaixar, {}));
    GridRelacao->setRowCount(0);
    // Each related grade (column 1) is removed from the product list by exact text, so a grade is
    // in the list or in the grid, not both.
    for (const QStringList& linha : consultas.LinhasRelacao(m_relacao, m_tipoGrade, CodProdBaixar->text(), m_tipoBaixar)) {
        AcrescentaRelacao(linha);
        const auto achados = ListaGradesProduto->findItems(linha.at(1), Qt::MatchExactly);
        for (QListWidgetItem* i : achados)
            delete i;
    }
    ListaGradesProduto->setFocus();
}

// Stores the inputs that Carrega uses and looks up the consumption product's grade kind from
// codBaixar. The returned list starts as a copy of the input. Only on accept is it rebuilt from
// the grid's texts, after ExecutaModal ends.
QList<TRelacaoGradeBaixar> TFGradeBaixar::Relacionar(TConexao* conexao, const QList<TRelacaoGradeBaixar>& relacao,
                                                     int tipoGrade, const QStringList& gradesProduto,
                                                     const QString& codBaixar, const QString& codProd)
{
    m_conexao = conexao;
    m_relacao = relacao;
    m_tipoGrade = tipoGrade;
    m_gradesProduto = gradesProduto;
    m_tipoBaixar = TConsultasGradeBaixar(conexao).TipoGrade(codBaixar);
    const TConsultasCdProd produtos(conexao, QString());
    CodProd->setText(codProd);
    MostraProduto->setText(produtos.DescricaoProduto(codProd));
    CodProdBaixar->setText(codBaixar);
    MostraProdutoBaixar->setText(produtos.DescricaoProduto(codBaixar));
    Carrega();
    QList<TRelacaoGradeBaixar> resultado = relacao;
    connect(this, &QDialog::accepted, this, [&] { resultado = FRelacaoDasLinhas(FTextosGrade(GridRelacao)); });
    ExecutaModal();
    return resultado;
}

// Needs at least one checked product grade and one consumption grade. The loop keeps the last
// checked consumption grade, and kind 2 replaces any choice with the standard grade, so that check
// then always passes. Each checked product grade becomes a grid row and leaves the list.
void TFGradeBaixar::IncluiItem()
{
    QList<QListWidgetItem*> marcados;
    for (int i = 0; i < ListaGradesProduto->count(); ++i)
        if (ListaGradesProduto->item(i)->checkState() == Qt::Checked)
            marcados << ListaGradesProduto->item(i);
    if (marcados.isEmpty()) {
        MsgAviso(QStringLiteral("Informe a grade do produto."));
        ListaGradesProduto->setFocus();
        return;
    }
    QString baixar;
    for (int i = 0; i < ListaGradesBaixar->count(); ++i)
        if (ListaGradesBaixar->item(i)->checkState() == Qt::Checked)
            baixar = ListaGradesBaixar->item(i)->text();
    // A consumption product of the kind "especial" moves its one stock row.
    if (m_tipoBaixar == 2)
        baixar = QStringLiteral("0000 - GRADE PADRÃO");
    if (baixar.isEmpty()) {
        MsgAviso(QStringLiteral("Informe a grade a baixar."));
        ListaGradesBaixar->setFocus();
        return;
    }
    for (QListWidgetItem* item : marcados) {
        AcrescentaRelacao({CodProd->text(), item->text(), CodProdBaixar->text(), baixar});
        // Deleting a QListWidgetItem also removes it from its list.
        delete item;
    }
}

void TFGradeBaixar::RetornaItem()
{
    bool algum = false;
    // Walks bottom-up, so removing a row does not shift rows not yet visited.
    for (int i = GridRelacao->rowCount() - 1; i >= 0; --i) {
        if (!GridRelacao->item(i, 4) || GridRelacao->item(i, 4)->text() != QLatin1String("*"))
            continue;
        algum = true;
        // The returned grade goes back to the product list unchecked, ready to be related again.
        AcrescentaMarcavel(ListaGradesProduto, GridRelacao->item(i, 1)->text());
        GridRelacao->removeRow(i);
    }
    if (!algum) {
        MsgAviso(QStringLiteral("Nenhum item selecionado."));
        GridRelacao->setFocus();
    }
}

void TFGradeBaixar::Ok()
{
    // Every product grade must be related first, that is, the product list must be empty.
    if (ListaGradesProduto->count() > 0) {
        MsgAviso(QStringLiteral("Existem grades não relacionadas com as grades a baixar.\rConclua a relação entre as grades."));
        return;
    }
    accept();
}
