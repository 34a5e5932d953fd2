/*
 * Builds and runs the window that pairs ticked division-1 and division-2 entries into composite
 * grades for one product. The field grid is declared from the defaut tables, and the screen places
 * its own lists and grids between them. The product either comes from the open product form, with
 * its code locked and its stored and chosen grades shown, or it is typed and checked by
 * AceitaProduto. Seleciona fills the selection grid with pairs, and the two Excluir buttons remove
 * rows from either grid. Ok hands every row back to the product form or writes them directly. Grid
 * signals are blocked whenever the code fills or removes rows, so ConfereCelula does not run on
 * those changes.
 */
#include "registers/products/grades/FDefAut.h"
#include "registers/products/grades/ConsultasDefAut.h"
#include "registers/products/grades/EntregaGrades.h"
#include "core/pesquisa/EscolhePesquisa.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "registers/products/FormProduto.h"
#include "registers/products/grades/GradeGrid.h"
#include "registers/products/grades/GravaGrades.h"
#include "registers/products/grades/RegrasProdGrade.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace defaut {

// The window's grid, in the order Tab visits it; the two lists, the two
// relation grids and the box around the second are made by the screen.
const TItemPagina kProdutoDefAut[] = {
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProd")).Tamanho(6), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")).SoLeitura(), {0, 2, 1, 2}},
    {TDefRotulo(QStringLiteral("LbGradeInicial"), QStringLiteral("Grade Inicial")), {1, 0}},
    {TDefRotulo(QStringLiteral("LbGradeFinal"), QStringLiteral("Grade Final")), {1, 2}},
};
// The tables are split where the screen places its own widgets: the lists take row 2 between the
// product rows and this block, and the selection grid takes row 5 before the Excluir button at row
// 6.
const TItemPagina kSelecaoDefAut[] = {
    {TDefBotao(QStringLiteral("Selecionar"), QStringLiteral("BtSelecionar"))
         .Dica(QStringLiteral("Cria a relação entre grade inicial e final")),
     {3, 0}},
    {TDefRotulo(QStringLiteral("LbGradeSelecionada"), QStringLiteral("Grade Selecionada")), {4, 0}},
};
const TItemPagina kExcluiSelecionadaDefAut[] = {
    {TDefBotao(QStringLiteral("Excluir"), QStringLiteral("BtExcGrade")), {6, 0}},
};
// Row 1 here is counted inside the "Relações já existentes" box, below its grid at row 0, not in
// the window's grid.
const TItemPagina kExcluiExistenteDefAut[] = {
    {TDefBotao(QStringLiteral("Excluir"), QStringLiteral("Btexc")).Dica(QStringLiteral("Exclui uma relação já existente.")),
     {1, 0}},
};
const TItemPagina kRodapeDefAut[] = {
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {8, 1}},
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOK")), {8, 2}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {8, 3}},
    {TDefRotulo(QStringLiteral("StatusBar")), {9, 0, 1, 4}},
};

// The texts of the list's checked items, in its order.
QStringList FTextosMarcados(const QListWidget* lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            textos << lista->item(i)->text();
    return textos;
}

} // namespace defaut

TFDefAut::TFDefAut(QWidget* pai) : TFrmBasico(pai)
{
    using namespace defaut;
    setObjectName(QStringLiteral("FDefAut"));
    setWindowTitle(QStringLiteral("Definição Automatica para Grade Composta"));
    setAttribute(Qt::WA_DeleteOnClose);

    TDeclaraPagina p(this);
    // The quoted names pick out the declared widgets and are paired, in order, with the members
    // that follow.
    AtribuiDeclarados(p.Declara(kProdutoDefAut), {"CodProd", "MostraProduto"}, m_codProd, m_mostraProduto);
    // Both lists span two columns of row 2: the initial one from column 0, the final one from
    // column 2.
    for (auto [lista, nome, coluna] : {std::tuple{&m_listaInicial, "ListaInicial", 0}, {&m_listaFinal, "ListaFinal", 2}}) {
        *lista = new QListWidget(this);
        (*lista)->setObjectName(QString::fromLatin1(nome));
        p.Em(*lista, {2, coluna, 1, 2});
    }
    AtribuiDeclarados(p.Declara(kSelecaoDefAut), {"BtSelecionar"}, m_btSelecionar);
    m_gridSelec = new TGradeGrid(this);
    m_gridSelec->setObjectName(QStringLiteral("GridSelec"));
    p.Em(m_gridSelec, {5, 0, 1, 4});
    AtribuiDeclarados(p.Declara(kExcluiSelecionadaDefAut), {"BtExcGrade"}, m_btExcGrade);
    // The existing-relations grid and its button are placed in the box's own grid, not in the
    // window's.
    TDeclaraPagina existentes = p.Grupo(QStringLiteral("Relações já existentes"), QString(), {7, 0, 1, 4});
    m_gridDuplicado = new TGradeGrid(existentes.pagina);
    m_gridDuplicado->setObjectName(QStringLiteral("GridDuplicado"));
    existentes.Em(m_gridDuplicado, {0, 0});
    AtribuiDeclarados(existentes.Declara(kExcluiExistenteDefAut), {"Btexc"}, m_btexc);
    AtribuiDeclarados(p.Declara(kRodapeDefAut), {"BtLimpar", "BtOK", "BtSair", "StatusBar"}, m_btLimpar, m_btOk, m_btSair, m_status);

    connect(m_btSelecionar, &QPushButton::clicked, this, &TFDefAut::Seleciona);
    connect(m_btexc, &QPushButton::clicked, this, &TFDefAut::ExcluiExistente);
    connect(m_btExcGrade, &QPushButton::clicked, this, &TFDefAut::ExcluiSelecionada);
    connect(m_btLimpar, &QPushButton::clicked, this, &TFDefAut::Limpa);
    connect(m_btOk, &QPushButton::clicked, this, &TFDefAut::Ok);
    connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
    // A click in either grid enables the selection's Excluir; ExcluiSelecionada disables it again
    // once the selection grid has no grade rows.
    connect(m_gridSelec, &QTableWidget::cellClicked, this, [this] { m_btExcGrade->setEnabled(true); });
    connect(m_gridDuplicado, &QTableWidget::cellClicked, this, [this] { m_btExcGrade->setEnabled(true); });
    for (TGradeGrid* g : {m_gridSelec, m_gridDuplicado})
        connect(g, &QTableWidget::cellChanged, g, &TGradeGrid::ConfereCelula);

    // The division lists do not depend on the product, so they are loaded once here; Limpa only
    // unticks them.
    CarregaListas();
    // From the product form, the product is fixed and its grades show at once. Alone, editing
    // stays off until AceitaProduto accepts a code.
    if (TFormProduto* form = FCdProd()) {
        m_codProd->setText(form->CodigoProduto());
        m_mostraProduto->setText(form->DescricaoProduto());
        m_codProd->setEnabled(false);
        MostraExistentes(true);
    } else {
        HabilitaEdicao(false);
        m_btexc->setEnabled(false);
        m_codProd->setFocus();
    }
}

TConexao* TFDefAut::Conexao() const { return ConexaoPrincipal(); }

// Only the first six characters count, the length AceitaProduto normalizes the code to.
QString TFDefAut::CodigoProduto() const { return m_codProd->text().trimmed().left(6); }

void TFDefAut::HabilitaEdicao(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_listaInicial, m_listaFinal, m_gridSelec, m_btSelecionar})
        w->setEnabled(sim);
}

void TFDefAut::CarregaListas()
{
    // Division 1 feeds the initial list and division 2 the final one; each item gets a check box
    // that starts unticked.
    for (auto [lista, divisao] : {std::pair{m_listaInicial, 1}, std::pair{m_listaFinal, 2}}) {
        lista->clear();
        for (const QString& texto : TConsultasDefAut(Conexao()).Divisoes(divisao)) {
            auto* item = new QListWidgetItem(texto, lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

QString TFDefAut::DescricaoPar(const QString& grade) const
{
    return TConsultasDefAut(Conexao()).DescricaoPar(grade);
}

void TFDefAut::MostraExistentes(bool comSelecionadas)
{
    const QSignalBlocker b1(m_gridSelec);
    const QSignalBlocker b2(m_gridDuplicado);
    m_gridSelec->Limpa();
    m_gridDuplicado->Limpa();
    const QString codigo = CodigoProduto();
    // The form's chosen grades are merged only when the caller asks (the constructor does); after
    // AceitaProduto only stored grades are shown.
    TFormProduto* form = comSelecionadas ? FCdProd() : nullptr;
    // When the form changed the kind of grade, the stored grades are not loaded, so the existing
    // grid stays empty and Btexc disabled.
    const bool alterado = form && form->TipoGradeAlterado();
    QStringList existentes;
    if (!alterado)
        for (const TLinhaGrade& l : TConsultasDefAut(Conexao()).LinhasDoProduto(codigo)) {
            existentes << l.grade;
            m_gridDuplicado->AdicionaLinha(l.grade, l.descricao, l.codBarra, l.preco);
        }
    m_btexc->setVisible(true);
    m_btexc->setEnabled(!existentes.isEmpty());
    if (form) {
        // Chosen grades that are already stored are skipped, so no grade sits in both grids. The
        // others take bar code and price from the form's lists; for example, the entry "0102=7890"
        // gives bar code 7890 to grade 0102.
        for (const QString& g : GradesSelecionadas())
            if (!existentes.contains(g))
                m_gridSelec->AdicionaLinha(g, DescricaoPar(g), FValorDaGrade(form->BarrasPorGrade(), g),
                                           FPrecoMostradoGrade(FValorDaGrade(form->PrecosPorGrade(), g), g));
    }
    HabilitaEdicao(true);
    m_listaInicial->setFocus();
}

bool TFDefAut::AceitaProduto()
{
    QString texto = m_codProd->text().trimmed();
    if (texto.isEmpty()) {
        // An empty field opens the product search; cancelling it leaves the code empty, which is
        // refused.
        texto = FEscolheProdutoPesquisa(this).Codigo;
        if (texto.isEmpty()) {
            MsgAviso(QStringLiteral("Código não pode ficar em branco!"));
            m_codProd->setFocus();
            return false;
        }
    }
    // The code is normalized to six characters before the lookup and written back into the field
    // once the product is found.
    texto = ZeroEsquerda(texto, 6);
    const auto produto = TConsultasDefAut(Conexao()).Produto(texto);
    if (!produto) {
        MsgAviso(QStringLiteral("Código não cadastrado!"));
        m_codProd->clear();
        m_codProd->setFocus();
        return false;
    }
    m_codProd->setText(texto);
    m_mostraProduto->setText(produto->descricao);
    // Only kind 3 products are accepted; the code is kept in the field so it can be corrected.
    if (produto->grade != 3) {
        MsgInformacao(QStringLiteral("As relações só podem ser feitas para produtos com grade composta!"),
                      QStringLiteral("Alerta"));
        m_codProd->setFocus();
        return false;
    }
    MostraExistentes(false);
    return true;
}

void TFDefAut::Seleciona()
{
    // The selection grid is rebuilt on each press, so pairs from an earlier press that are not
    // ticked now are dropped.
    const QSignalBlocker bloqueio(m_gridSelec);
    m_gridSelec->Limpa();
    // FParesCompostos checks each pair against the existing grid through this lambda; a pair
    // returned with a warning is shown as a message instead of becoming a row.
    const auto existente = [this](const QString& g) { return m_gridDuplicado->ContemGrade(g); };
    for (const TParComposto& par :
         FParesCompostos(defaut::FTextosMarcados(m_listaInicial), defaut::FTextosMarcados(m_listaFinal), existente))
        if (par.aviso.isEmpty())
            m_gridSelec->AdicionaLinha(par.grade, par.descricao);
        else
            MsgAviso(par.aviso);
}

void TFDefAut::ExcluiExistente()
{
    // Only a selected row with a grade code can go, and not when the grade has movement; the
    // removal here touches the grid only.
    const int linha = m_gridDuplicado->currentRow();
    if (linha < 0)
        return;
    const QString grade = m_gridDuplicado->Texto(linha, 0).trimmed();
    if (grade.isEmpty())
        return;
    if (FGradeComMovimento(Conexao(), CodigoProduto(), grade)) {
        MsgInformacao(QStringLiteral("Atenção!\rExite movimentação para esta grade ") + grade
                      + QStringLiteral("\rdo produto ") + CodigoProduto()
                      + QStringLiteral(".\rEsta grade não pode ser excluida da lista de grades deste produto."));
        return;
    }
    const QSignalBlocker bloqueio(m_gridDuplicado);
    m_gridDuplicado->RemoveLinha(linha);
}

void TFDefAut::ExcluiSelecionada()
{
    // With no grade row left, the press just disables the button.
    if (m_gridSelec->LinhasComGrade().isEmpty()) {
        m_btExcGrade->setEnabled(false);
        return;
    }
    const QSignalBlocker bloqueio(m_gridSelec);
    m_gridSelec->RemoveLinha(m_gridSelec->currentRow());
}

void TFDefAut::Ok()
{
    // With the product form open, the rows go back to it; otherwise they are written straight
    // away.
    if (FCdProd())
        OkFormulario();
    else
        OkSozinho();
}

void TFDefAut::OkFormulario()
{
    TFormProduto* form = FCdProd();
    // The existing rows are handed back as they are, and only the new ones go through the price
    // check.
    QList<TLinhaGrade> linhas = m_gridDuplicado->Linhas();
    // Every new price is checked before any list is touched.
    QList<TLinhaGrade> novas = m_gridSelec->Linhas();
    if (const QString falha = FVerificaPrecosGrade(novas); !falha.isEmpty()) {
        MsgInformacao(falha);
        return;
    }
    linhas += novas;
    FEntregaGradesAoForm(*form, linhas);
    const QString codigo = CodigoProduto();
    // FExcluiGradesNaoEscolhidas only asks when the handed-over rows left no grade chosen and the
    // product has stored grades.
    switch (FExcluiGradesNaoEscolhidas(Conexao(), codigo,
                                       QStringLiteral("Atenção!\rVocê está excluindo todas as grades do produto ")
                                           + codigo + QStringLiteral("\rConfirmar esta ação?"))) {
    case TExclusaoGrades::Nenhuma: break;
    case TExclusaoGrades::Excluidas: form->DesmarcaTipoGrade(false); break;
    // A declined or failed deletion keeps the window open; after a deletion the form gets
    // DesmarcaTipoGrade(false).
    default: return;
    }
    close();
}

void TFDefAut::OkSozinho()
{
    // Alone, at least one new pair is required. New and existing rows are then price-checked and
    // written together, and the screen clears for another product.
    QList<TLinhaGrade> novas = m_gridSelec->Linhas();
    if (novas.isEmpty()) {
        MsgInformacao(QStringLiteral("Nenhuma Grade foi selecionada!"), QStringLiteral("Informação"));
        return;
    }
    QList<TLinhaGrade> linhas = novas + m_gridDuplicado->Linhas();
    if (const QString falha = FVerificaPrecosGrade(linhas); !falha.isEmpty()) {
        MsgInformacao(falha);
        return;
    }
    try {
        PGravaGradesProduto(Conexao(), CodigoProduto(), linhas, true);
    } catch (const std::exception& erro) {
        MsgErro(QString::fromUtf8(erro.what()));
        return;
    }
    Limpa();
}

void TFDefAut::Limpa()
{
    // Only the ticks are undone; the list items stay loaded.
    for (QListWidget* lista : {m_listaInicial, m_listaFinal})
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(Qt::Unchecked);
    {
        const QSignalBlocker b1(m_gridSelec);
        const QSignalBlocker b2(m_gridDuplicado);
        m_gridSelec->Limpa();
        m_gridDuplicado->Limpa();
    }
    // With the product form open the product stays and only the grids empty; alone, the code and
    // editing are reset too.
    if (FCdProd()) {
        m_listaInicial->setFocus();
        return;
    }
    m_codProd->clear();
    m_mostraProduto->clear();
    HabilitaEdicao(false);
    m_codProd->setFocus();
}

bool TFDefAut::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    // Enter in the code field runs AceitaProduto and is consumed whether or not the code is
    // accepted.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco == m_codProd) {
        AceitaProduto();
        return true;
    }
    // Enter and Up on a list, on a grid or on a grid's cell editor (whose grandparent is the
    // table) are returned unhandled and left to that control.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up)
        && (qobject_cast<QTableWidget*>(foco) || qobject_cast<QListWidget*>(foco)
            || (foco && qobject_cast<QTableWidget*>(foco->parentWidget() ? foco->parentWidget()->parentWidget() : nullptr))))
        return false;
    // Escape first clears a screen that has a code typed; a second Escape, with the field empty,
    // closes the window.
    if (k == Qt::Key_Escape) {
        if (!m_codProd->text().trimmed().isEmpty()) {
            Limpa();
            return true;
        }
        close();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

// Every function key is returned unhandled.
bool TFDefAut::TeclaFuncao(int) { return false; }
