/*
 * Edits the supplier list of one product as a grid of supplier code, principal mark, name and
 * reference, above which the product is typed or taken from the open product form. VerificaProduto
 * resolves the product, possibly through a grid of products sharing a reference, and CarregaLista
 * fills the grid. Typed codes are checked through TRegrasCdPrFor as each cell is confirmed and
 * again on Ok, and Grava then writes the whole list. Reinicia returns everything to one empty row
 * and sets the buttons from the access rules. It runs on first show and on every activation of the
 * window among the main window's child windows. DefineCelula raises m_preenchendo so programmatic
 * fills are not taken as user edits.
 */
#include "registers/products/satellites/FCdPrFor.h"
#include "registers/products/satellites/ConsultasCdPrFor.h"
#include "registers/products/satellites/RegrasCdPrFor.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/ui/AtivacaoMdi.h"
#include "core/ui/BarraOpcoes.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "registers/products/FormProduto.h"
#include "registers/products/ParteDeclarada.h"

#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TFCdPrFor> FCdPrFor;

namespace prfor {

// The product above its suppliers.
const TItemPagina kProdutoPrFor[] = {
    {TDefCampo(QStringLiteral("Produto:"), QStringLiteral("CodProd")).Tamanho(20).Largura(110), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")).SoLeitura(), {0, 2}},
};
// The suppliers of the product, and in their place (one shown at a time)
// the products that share a typed reference (its titles come with them).
const TItemPagina kGradesPrFor[] = {
    {TDefGrade(QStringLiteral("GridFornecedor"),
               {QString(), QStringLiteral("Cód. Forn."), QStringLiteral("Descrição"), QStringLiteral("Referencia")})
         .Larguras({1, 80, 260})
         .Linhas(1)
         .Editavel()
         .EsticaUltima(),
     {1, 0}},
    {TDefGrade(QStringLiteral("GridRefRep"), QStringList(11, QString())), {1, 0}},
};
// Declared in this order and bound by name to BtInc, BtOk, BtCancelar and BtSair below.
const TItemPagina kBotoesPrFor[] = {
    {TDefBotao(QStringLiteral("&Inclusão"), QStringLiteral("BtInc"))},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk"))},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar"))},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair"))},
};

} // namespace prfor

TFCdPrFor::TFCdPrFor(QWidget* pai) : TFrmChildBasico(pai)
{
    using namespace prfor;
    setObjectName(QStringLiteral("FCdPrFor"));
    setWindowTitle(QStringLiteral("Cadastro de Produto - > Relação de Fornecedores"));
    // Every query, rule and the final write use this one connection held by the form.
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));

    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(FParteEm(p, {0, 0}, 2).Declara(kProdutoPrFor), CodProd, MostraProduto);
    ATRIBUI_DECLARADOS(p.Declara(kGradesPrFor), GridFornecedor, GridRefRep);
    for (QTableWidget* g : {GridFornecedor, GridRefRep})
        g->verticalHeader()->hide();
    // The grids' row takes all spare height, so the product line and the buttons keep their size.
    p.grade->setRowStretch(1, 1);
    GridFornecedor->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                    | QAbstractItemView::EditKeyPressed);
    GridFornecedor->setSelectionMode(QAbstractItemView::SingleSelection);
    // The repeated-references grid is shown only by MostraReferenciasRepetidas and hidden again
    // once a row is chosen.
    GridRefRep->hide();
    connect(GridFornecedor, &QTableWidget::cellChanged, this, [this](int r, int c) { CelulaAlterada(r, c); });
    // The cell to go to after a confirmed edit, once its editor has closed.
    connect(GridFornecedor->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // An x of -1 means no move is pending, for example after a fill done by code.
        if (m_moverPara.x() < 0)
            return;
        const QPoint destino = m_moverPara;
        // Cleared before moving, so a later editor close does not repeat the same jump.
        m_moverPara = QPoint(-1, -1);
        GridFornecedor->setCurrentCell(destino.x(), destino.y());
    });

    connect(GridRefRep, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { EscolheReferencia(r); });

    ATRIBUI_DECLARADOS(FParteEm(p, {2, 0}).Declara(kBotoesPrFor), BtInc, BtOk, BtCancelar, BtSair);
    Status = new QStatusBar(this);
    Status->setObjectName(QStringLiteral("StatusBar1"));
    p.Em(Status, {3, 0});
    resize(640, 360);

    connect(BtInc, &QPushButton::clicked, this, [this] { Inclusao(); });
    connect(BtOk, &QPushButton::clicked, this, [this] {
        // Reinicia runs only after a successful save, so a refused or failed save keeps the grid
        // as typed.
        if (Grava())
            Reinicia();
    });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { Reinicia(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    FCdPrFor = this;
}

TFCdPrFor::~TFCdPrFor() = default;

// Without an open product form the list is never read-only by this test; the access level in
// Reinicia may still make it so.
bool TFCdPrFor::SoConsulta() const { return FCdProd() && FCdProd()->FornecedoresSoConsulta(); }

QString TFCdPrFor::Nivel() const { return FNivelAcessoCadastro(objectName()); }

void TFCdPrFor::DefineCelula(int linha, int coluna, const QString& texto)
{
    // The previous flag is restored rather than cleared, so a call made inside another fill keeps
    // the outer fill's flag.
    const bool antes = m_preenchendo;
    m_preenchendo = true;
    QTableWidgetItem* i = GridFornecedor->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        // Items are created on first use, and the mark and name columns are made read-only so that
        // only the code and reference can be typed.
        if (coluna == ColMarca || coluna == ColNome)
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        GridFornecedor->setItem(linha, coluna, i);
    }
    i->setText(texto);
    m_preenchendo = antes;
}

void TFCdPrFor::EsvaziaLinha(int linha)
{
    // Clears all four grid columns through DefineCelula, so no cellChanged check fires.
    for (int c = 0; c < 4; ++c)
        DefineCelula(linha, c, QString());
}

void TFCdPrFor::AcrescentaLinha()
{
    // The new last row is filled with empty items at once, so later reads and the read-only flags
    // apply to it.
    const int n = GridFornecedor->rowCount();
    GridFornecedor->setRowCount(n + 1);
    EsvaziaLinha(n);
}

void TFCdPrFor::HabilitaEdicao(bool habilita)
{
    CodProd->setEnabled(habilita);
    GridFornecedor->setEnabled(habilita);
    BtInc->setEnabled(habilita);
    BtOk->setEnabled(habilita);
}

void TFCdPrFor::Reinicia()
{
    // Cancels any open option before the grid is rebuilt as a single empty row.
    Opcao.Cancela();
    GridRefRep->hide();
    GridFornecedor->show();
    GridFornecedor->setRowCount(1);
    EsvaziaLinha(0);
    CodProd->clear();
    MostraProduto->clear();
    // Editing is first enabled from the product form's read-only state, then narrowed by the
    // access rules for this user's level.
    const bool consulta = SoConsulta();
    CodProd->setEnabled(!consulta);
    GridFornecedor->setEnabled(!consulta);
    BtOk->setEnabled(!consulta);
    const TRegrasCdPrFor::TAcesso acesso = TRegrasCdPrFor::Acesso(Nivel(), consulta);
    BtInc->setEnabled(acesso.Inclui);
    if (acesso.LimpaStatus)
        Status->clearMessage();
    // When opened from the product form, its product is loaded at once and the code field is
    // locked.
    if (FCdProd()) {
        CodProd->setText(FCdProd()->CodigoProduto());
        VerificaProduto();
        CodProd->setEnabled(false);
    }
    if (acesso.SoLeitura) {
        // Without a product form such a user types a product and sees its
        // list; nothing can be added or saved.
        BtInc->setEnabled(false);
        BtOk->setEnabled(false);
        GridFornecedor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    if (acesso.FocoInclui && BtInc->isEnabled())
        BtInc->setFocus();
    // Runs after the BtInc focus, so an editable product code takes focus over the button.
    if (CodProd->isEnabled())
        CodProd->setFocus();
}

bool TFCdPrFor::VerificaProduto()
{
    // Leaving through Cancelar or Sair must not be blocked by a product check.
    if (BtCancelar->hasFocus() || BtSair->hasFocus())
        return true;
    QString texto = CodProd->text().trimmed();
    // With an empty code, Ok is refused, but any other path opens the product search; an abandoned
    // search leaves the text empty for the rules to refuse.
    if (texto.isEmpty()) {
        if (BtOk->hasFocus()) {
            MsgAviso(QStringLiteral("Código do Produto não pode ficar em branco !"));
            return false;
        }
        texto = FEscolheProdutoPesquisa(this).Codigo;
    }
    // When other products share the reference, their grid is shown instead, and the product is
    // chosen there through EscolheReferencia.
    if (!texto.isEmpty() && MostraReferenciasRepetidas(texto))
        return false;
    const TRegrasCdPrFor::TProduto produto = Regras().Produto(texto);
    if (!produto.Erro.isEmpty()) {
        MsgAviso(produto.Erro);
        // The rules decide whether the typed code is cleared or left for correction.
        if (produto.Limpa) {
            CodProd->clear();
            CodProd->setFocus();
        }
        return false;
    }
    CodProd->setText(produto.Codigo);
    MostraProduto->setText(produto.Descricao);
    CarregaLista();
    if (SoConsulta())
        HabilitaEdicao(false);
    return true;
}

// Both are built anew on each call from the form's connection and the logged company.
TConsultasCdPrFor TFCdPrFor::Consultas() const { return TConsultasCdPrFor(m_conexao, LoginContext().CodEmpresa); }
TRegrasCdPrFor TFCdPrFor::Regras() const { return TRegrasCdPrFor(m_conexao, LoginContext().CodEmpresa); }

bool TFCdPrFor::MostraReferenciasRepetidas(const QString& texto)
{
    const TConsultasCdPrFor consultas = Consultas();
    // The repeated-references list is shown only when the queries allow it.
    if (!consultas.ListaReferenciasRepetidas())
        return false;
    const QList<QStringList> linhas = consultas.ReferenciasRepetidas(texto);
    if (linhas.isEmpty())
        return false;
    // The titles come with the query, which is why GridRefRep is declared with eleven empty ones.
    GridRefRep->setHorizontalHeaderLabels(consultas.TitulosReferenciasRepetidas());
    PPreencheLinhas(GridRefRep, linhas);
    GridFornecedor->hide();
    GridRefRep->show();
    GridRefRep->setFocus();
    GridRefRep->setCurrentCell(0, 0);
    return true;
}

void TFCdPrFor::EscolheReferencia(int linha)
{
    if (linha < 0 || linha >= GridRefRep->rowCount())
        return;
    // Column 8 of the chosen row is read as the product code and column 2 as its description.
    CodProd->setText(GridRefRep->item(linha, 8)->text());
    MostraProduto->setText(GridRefRep->item(linha, 2)->text());
    GridRefRep->hide();
    GridFornecedor->show();
    CarregaLista();
    if (SoConsulta())
        HabilitaEdicao(false);
    GridFornecedor->setFocus();
}

void TFCdPrFor::CarregaLista()
{
    // One grid row per stored relation, copying columns ColMarca through ColReferencia. A product
    // with two suppliers gives two rows, and one with none gives a single empty row.
    GridFornecedor->setRowCount(0);
    for (const QStringList& linha : Consultas().Relacao(CodProd->text())) {
        AcrescentaLinha();
        for (int c = ColMarca; c <= ColReferencia; ++c)
            DefineCelula(GridFornecedor->rowCount() - 1, c, linha.at(c));
    }
    // The grid always keeps at least one row to type into.
    if (GridFornecedor->rowCount() == 0)
        AcrescentaLinha();
    GridFornecedor->setCurrentCell(0, ColCodigo);
}

void TFCdPrFor::Inclusao()
{
    // Nothing can be related without products, so the form returns to its starting state.
    if (!Consultas().TemProdutos()) {
        MsgAviso(QStringLiteral("Não existem produtos cadastrados !"));
        Reinicia();
        return;
    }
    Opcao.Inicia(TOpcao::Inclusao);
    // A trailing empty row is reused. If the last row has a code, a new one is added, so three
    // filled rows become four.
    const int ultima = GridFornecedor->rowCount() - 1;
    if (!Celula(ultima, ColCodigo).trimmed().isEmpty())
        AcrescentaLinha();
    GridFornecedor->setCurrentCell(GridFornecedor->rowCount() - 1, ColCodigo);
    if (CodProd->text().trimmed().isEmpty())
        CodProd->setFocus();
    else
        GridFornecedor->setFocus();
    // A read-only list never enables Ok, even in Inclusão.
    if (!SoConsulta())
        BtOk->setEnabled(true);
    Status->showMessage(QStringLiteral("Inclusão de Fornecedores"));
}

bool TFCdPrFor::FValidaFornecedor(int linha)
{
    // A row without a code is accepted here; Grava removes such rows before writing.
    if (Celula(linha, ColCodigo).trimmed().isEmpty())
        return true;
    // The codes of all other rows are passed so that the rules can refuse a supplier already in
    // the list.
    QStringList outras;
    for (int r = 0; r < GridFornecedor->rowCount(); ++r)
        if (r != linha)
            outras << Celula(r, ColCodigo);
    const TRegrasCdPrFor::TFornecedor f = Regras().Fornecedor(CodProd->text(), Celula(linha, ColCodigo), outras);
    // The code returned by the rules replaces the typed one even when an error follows.
    DefineCelula(linha, ColCodigo, f.Codigo);
    if (!f.Erro.isEmpty()) {
        MsgAviso(f.Erro);
        EsvaziaLinha(linha);
        // While an editor is open, the cell move is left to the closeEditor handler instead.
        if (!Editando())
            GridFornecedor->setCurrentCell(linha, ColCodigo);
        return false;
    }
    // "S" marks the principal supplier and "." any other. A filled mark also tells Grava that the
    // row is already checked.
    DefineCelula(linha, ColMarca, f.Principal ? QStringLiteral("S") : QStringLiteral("."));
    DefineCelula(linha, ColNome, f.Nome);
    return true;
}

void TFCdPrFor::CelulaAlterada(int linha, int coluna)
{
    // Fills done by code and edits outside the code column are ignored.
    if (m_preenchendo || coluna != ColCodigo)
        return;
    // A supplier code typed by the user is checked as it is confirmed.
    if (FValidaFornecedor(linha) && !Celula(linha, ColCodigo).isEmpty())
        m_moverPara = QPoint(linha, ColReferencia);
    else
        m_moverPara = QPoint(linha, ColCodigo);
}

void TFCdPrFor::ExcluiLinha(int linha)
{
    // A row without a code has nothing stored to remove.
    if (linha < 0 || Celula(linha, ColCodigo).trimmed().isEmpty())
        return;
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do item ?")))
        return;
    // The principal supplier is refused only after the user has confirmed the deletion.
    if (Celula(linha, ColMarca) == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Principal fornecedor não pode ser excluído !"));
        return;
    }
    GridFornecedor->removeRow(linha);
    // Removing the last row leaves one empty row, as everywhere else in the grid.
    if (GridFornecedor->rowCount() == 0)
        AcrescentaLinha();
}

void TFCdPrFor::RemoveLinhasVazias()
{
    // Runs bottom-up so indices stay valid, and never drops the last row. With rows "A", "", ""
    // the third, then the second are removed. With two empty rows only the second goes.
    for (int r = GridFornecedor->rowCount() - 1; r >= 0; --r)
        if (GridFornecedor->rowCount() > 1 && Celula(r, ColCodigo).trimmed().isEmpty())
            GridFornecedor->removeRow(r);
}

bool TFCdPrFor::Grava()
{
    if (CodProd->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código do Produto não pode ficar em branco !"));
        CodProd->setFocus();
        return false;
    }
    // Every row is checked before anything is written.
    for (int r = 0; r < GridFornecedor->rowCount(); ++r)
        if (Celula(r, ColMarca).isEmpty() && !FValidaFornecedor(r))
            return false;
    // Runs only after every row has passed, so a refusal above leaves the blank rows in place.
    RemoveLinhasVazias();
    try {
        FGravaRelacaoFornecedores(m_conexao, CodProd->text(), FFornecedoresDasLinhas(FTextosGrade(GridFornecedor)));
    } catch (const std::exception& e) {
        // Rolled back whole: the stored list stays and the grid keeps what was typed.
        MsgErro(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool TFCdPrFor::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    // The key's target widget, which may be the grid's cell editor rather than the grid itself.
    QWidget* foco = ControleDaTecla();
    const bool naGrade = foco && (foco == GridFornecedor || GridFornecedor->isAncestorOf(foco));
    // F2 acts as Inclusão only while that button is enabled.
    if (k == Qt::Key_F2)
        return FClicaSeHabilitado(BtInc);
    if (k == Qt::Key_Escape) {
        // The rules choose between closing and resetting, from the option state, the focus, the
        // row count and the product code.
        if (TRegrasCdPrFor::FechaNoEsc(Opcao.Ociosa(), naGrade, GridFornecedor->rowCount(), CodProd->text()))
            close();
        else
            Reinicia();
        return true;
    }
    // Enter on the product code resolves it, then moves to the last row's code when the grid is
    // editable.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco == CodProd) {
        if (VerificaProduto() && GridFornecedor->isEnabled()) {
            GridFornecedor->setFocus();
            GridFornecedor->setCurrentCell(GridFornecedor->rowCount() - 1, ColCodigo);
        }
        return true;
    }
    // Enter on the repeated-references grid picks its current row.
    if (GridRefRep->isVisible() && ControleDaTecla() == GridRefRep
        && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        EscolheReferencia(GridRefRep->currentRow());
        return true;
    }
    // Other keys reach the editor; Enter is consumed after the editor has committed, so
    // cellChanged has already run.
    if (Editando())
        // A cell being edited: Enter confirms it (the grid checks the code).
        return k == Qt::Key_Return || k == Qt::Key_Enter;
    if (naGrade) {
        const int r = GridFornecedor->currentRow();
        const int c = GridFornecedor->currentColumn();
        if (k == Qt::Key_Delete) {
            ExcluiLinha(r);
            return true;
        }
        // A filled last row must pass the supplier check before another row is added.
        if (k == Qt::Key_Insert) {
            const int ultima = GridFornecedor->rowCount() - 1;
            if (!Celula(ultima, ColCodigo).trimmed().isEmpty() && !FValidaFornecedor(ultima))
                return true;
            AcrescentaLinha();
            GridFornecedor->setCurrentCell(GridFornecedor->rowCount() - 1, ColCodigo);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (c == ColCodigo) {
                if (Celula(r, ColCodigo).trimmed().isEmpty()) {
                    // Ok is enabled here only outside read-only mode and except at access level
                    // "1".
                    if (!SoConsulta() && Nivel() != QLatin1String("1"))
                        BtOk->setEnabled(true);
                    Status->showMessage(QStringLiteral("Inclusão de Fornecedores"));
                    // An empty code cell opens the supplier search; an abandoned search is refused
                    // as not registered.
                    const QString codigo = FEscolhePesquisa<TFPesqFornece>(this, ResultadoPesqFornece()).Codigo;
                    const QString recusa = codigo.isEmpty() ? QStringLiteral("Fornecedor não cadastrado !")
                                                            : Regras().FornecedorEscolhido(codigo);
                    if (!recusa.isEmpty()) {
                        MsgAviso(recusa);
                        DefineCelula(r, ColCodigo, QString());
                        return true;
                    }
                    DefineCelula(r, ColCodigo, codigo);
                }
                if (FValidaFornecedor(r))
                    GridFornecedor->setCurrentCell(r, ColReferencia);
            } else if (c == ColNome) {
                GridFornecedor->setCurrentCell(r, ColReferencia);
            } else if (c == ColReferencia) {
                // Enter on a reference moves to a new row, or to the trailing empty row if one
                // exists.
                if (!Celula(GridFornecedor->rowCount() - 1, ColCodigo).trimmed().isEmpty())
                    AcrescentaLinha();
                GridFornecedor->setCurrentCell(GridFornecedor->rowCount() - 1, ColCodigo);
            }
            return true;
        }
        // Typing a printable key on the read-only mark column moves to the code column, and
        // returning false lets the grid handle the key there.
        if (c == ColMarca && !e->text().isEmpty() && e->text().at(0).isPrint())
            GridFornecedor->setCurrentCell(r, ColCodigo);
        return false;
    }
    // Keys outside the grid fall back to the base form's handling.
    return TFrmChildBasico::TrataTecla(e);
}

void TFCdPrFor::showEvent(QShowEvent* e)
{
    TFrmChildBasico::showEvent(e);
    LigaAtivacaoMdi();
    // Only the first show resets the form; later shows rely on activation.
    if (!m_mostrado) {
        m_mostrado = true;
        Reinicia();
    }
}

bool TFCdPrFor::event(QEvent* e)
{
    // A new parent may be the MDI subwindow, so the activation hook is tried again.
    if (e->type() == QEvent::ParentChange)
        LigaAtivacaoMdi();
    return TFrmChildBasico::event(e);
}

// Every activation among the main window's child windows reloads the list.
void TFCdPrFor::LigaAtivacaoMdi()
{
    // Retried until FLigaAtivacaoMdi reports success, after which it is never attached again.
    if (!m_ativacaoLigada)
        m_ativacaoLigada = FLigaAtivacaoMdi(this, [this] {
            // Activations before the first show are ignored, since showEvent performs that first
            // reset.
            if (m_mostrado)
                Reinicia();
        });
}
