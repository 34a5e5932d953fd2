/*
 * Keeps the physical strapping tables of tanks. Each table belongs to one tank geometry (capacity,
 * diameter and length) and holds a grid of heights in centimetres with the volume for each height.
 * The option buttons in kBotoes run PExecutaOpcao, which puts the form into one option's state.
 * Enter on the three fields runs their exit checks in a chain, and ComprimentoExit2 then opens the
 * grid for typing, or shows, deletes or prints the stored rows. BtOkClick checks every row and
 * saves them through TGravaTabelaMedicao. m_preenchendo mutes the grid's cellChanged handler while
 * the code writes cells itself, and m_mostrada marks a table already on screen so the next option
 * can act on it directly.
 */
#include "fuel/shifts/TabelaMedicao.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/RelatorioPosto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// Set as the last step of the constructor. Because it is a QPointer, it reads null once the form
// is destroyed.
QPointer<TFTabelaMedicao> FTabelaMedicao;

namespace {
// Builds the height label of row n, padded with zeros to three digits: 7 gives "007" and 12 gives
// "012". rightJustified does not truncate here, so 1000 stays "1000".
QString AlturaTabelaMedicao(int n) { return QString::number(n).rightJustified(3, QLatin1Char('0')); }
} // namespace

namespace {

// The tank's geometry, each label above its field.
const TItemPagina kGeometriaTabela[] = {
    {TDefCampo(QStringLiteral("Capacidade (L)"), QStringLiteral("Capacidade")).Numerico(0)},
    {TDefCampo(QStringLiteral("Diâmetro (M)"), QStringLiteral("Diametro")).Numerico(3)},
    {TDefCampo(QStringLiteral("Comprimento (M)"), QStringLiteral("Comprimento")).Numerico(3)},
};

} // namespace

// Each entry gives the member that receives the button, its object name, caption, key number and
// action. The five options all go through PExecutaOpcao with their own TOpcao. Anterior and
// Próximo have no action in this table; their stepping is set later by barra.Passo.
const TBotaoBarra<TFTabelaMedicao> TFTabelaMedicao::kBotoes[] = {
    {&TFTabelaMedicao::BtIncluir, "BtIncluir", "Incluir (F2)", 2, FIniciaOpcao(&TFTabelaMedicao::PExecutaOpcao, TOpcao::Inclusao)},
    {&TFTabelaMedicao::BtAlterar, "BtAlterar", "Alterar (F3)", 3, FIniciaOpcao(&TFTabelaMedicao::PExecutaOpcao, TOpcao::Alteracao)},
    {&TFTabelaMedicao::BtExcluir, "BtExcluir", "Excluir (F4)", 4, FIniciaOpcao(&TFTabelaMedicao::PExecutaOpcao, TOpcao::Exclusao)},
    {&TFTabelaMedicao::BtConsultar, "BtConsultar", "Consultar (F5)", 5, FIniciaOpcao(&TFTabelaMedicao::PExecutaOpcao, TOpcao::Consulta)},
    {&TFTabelaMedicao::BtImprimir, "BtImprimir", "Imprimir (F7)", 7, FIniciaOpcao(&TFTabelaMedicao::PExecutaOpcao, TOpcao::Lista)},
    {&TFTabelaMedicao::BtPesquisar, "BtPesquisar", "Pesquisar (F8)", 8, &TFTabelaMedicao::Pesquisa},
    {&TFTabelaMedicao::BtOk, "BtOk", "Ok (F9)", 9, &TFTabelaMedicao::BtOkClick},
    {&TFTabelaMedicao::BtCancelar, "BtCancelar", "Cancelar", 0, &TFTabelaMedicao::Cancela},
    {&TFTabelaMedicao::BtAnt, "BtAnt", "Anterior"},
    {&TFTabelaMedicao::BtProx, "BtProx", "Próximo"},
    {&TFTabelaMedicao::BtSair, "BtSair", "Sair", 0, &QWidget::close},
};

TFTabelaMedicao::TFTabelaMedicao(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FTabelaMedicao"));
    setWindowTitle(QStringLiteral("Tabela para Medição Física de Tanques"));
    // If no connection is found under the first name, the second named connection is looked up
    // instead.
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!m_conexao)
        m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* principal = new QVBoxLayout(this);
    auto* cab = new QWidget(this);
    principal->addWidget(cab);
    TDeclaraPagina p(cab);
    p.rotuloAcima = true;
    // After this line, Capacidade, Diametro and Comprimento point to the numeric edits built from
    // kGeometriaTabela.
    ATRIBUI_DECLARADOS(p.Declara(kGeometriaTabela), Capacidade, Diametro, Comprimento);
    principal->addWidget(new QLabel(QStringLiteral("Medição"), this));
    // Column 0 holds the height, which the code fills and locks against editing. Column 1 holds
    // the volume the user types. The grid starts with a single row.
    GridTabela = new QTableWidget(1, 2, this);
    GridTabela->setObjectName(QStringLiteral("GridTabela"));
    GridTabela->setHorizontalHeaderLabels({QStringLiteral("Alt.(CM)"), QStringLiteral("Volume")});
    GridTabela->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    principal->addWidget(GridTabela, 1);
    // Reacts only to user edits in the volume column, because cells the code writes are bracketed
    // by m_preenchendo. A volume accepted on the last row appends the next height, so typing down
    // the grid grows it one row at a time.
    connect(GridTabela, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (m_preenchendo || coluna != 1)
            return;
        if (FMontaGridTabela(linha) && linha == GridTabela->rowCount() - 1)
            NovaLinha();
    });
    m_barra = std::make_unique<TBarraOpcoes>(this);
    TBarraOpcoes& barra = *m_barra;
    barra.Botoes(this, std::span(kBotoes));
    principal->addLayout(barra.Linha());
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    principal->addWidget(Status);
    // The search panel goes above everything else and stays hidden until Pesquisa opens it.
    // Picking one of its rows loads that geometry through MostraGeometria.
    principal->insertWidget(0,
                            barra.PainelPesquisa(PPesq, GridPesq, "GridPesq",
                                                 {QStringLiteral("Capacidade"), QStringLiteral("Diâmetro"),
                                                  QStringLiteral("Comprimento")},
                                                 [this](int linha) { MostraGeometria(linha); }),
                            1);
    // The geometries of the search, wrapping from the first to the last.
    barra.Passo(BtAnt, BtProx, {});
    // Starts the form idle: fields and grid locked, only the option buttons enabled. The Enter
    // chains below are wired after this.
    Cancela();
    // Enter on a field runs its exit.
    m_barra->EnterSegue(Capacidade, [this] { return CapacidadeExit2(); }, Diametro);
    m_barra->EnterSegue(Diametro, [this] { return DiametroExit2(); }, Comprimento);
    // Comprimento has no next field. ComprimentoExit2 moves the focus itself, either to the grid
    // or back to Capacidade.
    m_barra->EnterToma(Comprimento, [this] { ComprimentoExit2(); });
    FTabelaMedicao = this;
}

// ---------------------------------------------------------------- states

void TFTabelaMedicao::PLimpaCampos()
{
    // Clearing the cells happens under m_preenchendo so the cellChanged handler does not check the
    // emptied cells. The grid is left with one empty row.
    m_preenchendo = true;
    for (TEditNumerico* e : {Capacidade, Diametro, Comprimento})
        e->SetValor(0);
    GridTabela->clearContents();
    GridTabela->setRowCount(1);
    m_preenchendo = false;
}

// Locks or unlocks only the three geometry fields; the grid is enabled separately by each caller.
void TFTabelaMedicao::PHabilitaCampos(bool habilita)
{
    for (TEditNumerico* e : {Capacidade, Diametro, Comprimento})
        e->setEnabled(habilita);
}

// Returns to the idle state: the running option is dropped, any shown table is forgotten, and the
// search panel closes. The six option buttons come on, while Ok, Cancelar and the step buttons go
// off.
void TFTabelaMedicao::Cancela()
{
    Opcao.Cancela();
    m_mostrada = false;
    Status->clear();
    PLimpaCampos();
    PHabilitaCampos(false);
    GridTabela->setEnabled(false);
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtConsultar, BtImprimir, BtPesquisar})
        b->setEnabled(true);
    for (QPushButton* b : {BtOk, BtCancelar, BtAnt, BtProx})
        b->setEnabled(false);
    PPesq->hide();
}

// Has two paths. If a table is on screen and the option is not an inclusion, the option acts on
// that table. Otherwise the fields are cleared and a geometry is asked for.
void TFTabelaMedicao::PExecutaOpcao(TOpcao opcao)
{
    Opcao.Inicia(opcao);
    // The listing's own word: "Listagem".
    Status->setText(QLatin1Char(' ') + (opcao == TOpcao::Lista ? QStringLiteral("Listagem") : Opcao.Titulo()));
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtConsultar, BtImprimir, BtPesquisar, BtOk, BtAnt, BtProx})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    if (m_mostrada && opcao != TOpcao::Inclusao) {
        // The table on the screen is acted upon as it stands.
        m_mostrada = false;
        PMostraDados();
        if (!ExcluiOuImprime()) {
            // Both alteration and consultation reach this point. The reloaded grid opens with Ok
            // on, and the geometry stays locked.
            PHabilitaCampos(false);
            BtOk->setEnabled(true);
            GridTabela->setEnabled(true);
            GridTabela->setFocus();
            GridTabela->setCurrentCell(0, 0);
        }
        return;
    }
    // Inclusion, or no table on screen: a fresh geometry is typed, and the grid stays locked until
    // ComprimentoExit2 accepts it.
    m_mostrada = false;
    PLimpaCampos();
    PHabilitaCampos(true);
    GridTabela->setEnabled(false);
    Capacidade->setFocus();
}

// The table shown, in exclusion or listing: deleted after the question, or
// printed, and the option starts again; false in the other options.
bool TFTabelaMedicao::ExcluiOuImprime()
{
    // Returning true tells the caller the option is finished and it must not open the grid.
    if (Opcao != TOpcao::Exclusao && Opcao != TOpcao::Lista)
        return false;
    // A declined question ends the option through Cancela rather than restarting it.
    if (Opcao == TOpcao::Exclusao && !MsgPergunta(QStringLiteral("Deseja excluir esta tabela de medição física!"))) {
        Cancela();
        return true;
    }
    if (Opcao == TOpcao::Exclusao)
        PExcluiTabela();
    else
        PImprime();
    // The same option starts again with empty fields, because every caller has cleared m_mostrada
    // beforehand. This happens even after PExcluiTabela has shown an error.
    PExecutaOpcao(Opcao);
    return true;
}

// ---------------------------------------------------------------- checks

QVariantList TFTabelaMedicao::Geometria() const
{
    // Each measure is rounded to 3 places before it reaches the queries, capacity included, so
    // stored and typed geometries are compared at the same precision.
    return {ArredondaCasas(3, Capacidade->Valor()), ArredondaCasas(3, Diametro->Valor()), ArredondaCasas(3, Comprimento->Valor())};
}

bool TFTabelaMedicao::GeometriaExiste() const
{
    return TConsultasTabelaMedicao(m_conexao).FGeometriaExiste(Geometria());
}

// A measure of the tank must be above zero: refused, it goes back to zero
// and keeps the cursor.
bool TFTabelaMedicao::MedidaPositiva(TEditNumerico* campo, const QString& mensagem)
{
    // A locked field passes without checking. Once a geometry is accepted the fields are locked,
    // so the chain re-run by BtOkClick does not check them again. Zero and negative values are
    // both refused.
    if (!campo->isEnabled() || campo->Valor() > 0)
        return true;
    MsgInformacao(mensagem);
    campo->SetValor(0);
    campo->setFocus();
    return false;
}

bool TFTabelaMedicao::CapacidadeExit2()
{
    return MedidaPositiva(Capacidade, QStringLiteral("A capacidade do tanque tem que ser maior que 0 !"));
}

bool TFTabelaMedicao::DiametroExit2()
{
    // Capacity is checked first, so pressing Enter on a later field cannot leave an earlier one at
    // zero.
    return CapacidadeExit2() && MedidaPositiva(Diametro, QStringLiteral("O diâmetro do tanque tem que ser maior que 0 !"));
}

bool TFTabelaMedicao::ComprimentoExit2()
{
    if (!DiametroExit2())
        return false;
    // The fields are locked once a geometry is accepted. The chain run again from BtOkClick
    // therefore ends here with true, without querying existence again.
    if (!Comprimento->isEnabled())
        return true;
    if (!MedidaPositiva(Comprimento, QStringLiteral("O comprimento do tanque tem que ser maior que 0 !")))
        return false;
    // A new table must not be there yet; any other must.
    if (const bool existe = GeometriaExiste(); existe == (Opcao == TOpcao::Inclusao)) {
        MsgInformacao(existe ? QStringLiteral("Já existe uma tabela cadastrada com estes dados !")
                             : QStringLiteral("Não existe tabela cadastrada com estes dados !"));
        Capacidade->setFocus();
        return false;
    }
    // For an inclusion, the grid opens with the locked height "001" and the cursor on its volume
    // cell.
    if (Opcao == TOpcao::Inclusao) {
        BtOk->setEnabled(true);
        PHabilitaCampos(false);
        GridTabela->setEnabled(true);
        m_preenchendo = true;
        GridTabela->setItem(0, 0, new QTableWidgetItem(AlturaTabelaMedicao(1)));
        GridTabela->item(0, 0)->setFlags(GridTabela->item(0, 0)->flags() & ~Qt::ItemIsEditable);
        m_preenchendo = false;
        GridTabela->setFocus();
        GridTabela->setCurrentCell(0, 1);
        return true;
    }
    // For any other option, the stored rows are loaded and the geometry is locked before the
    // option's own step.
    PMostraDados();
    PHabilitaCampos(false);
    if (ExcluiOuImprime())
        return false;
    // Consultation shows the rows read-only and sets m_mostrada, so Alterar, Excluir or Imprimir
    // then act on this table without asking for the geometry again. It returns false so Enter does
    // not go on.
    if (Opcao == TOpcao::Consulta) {
        GridTabela->setEnabled(false);
        m_mostrada = true;
        for (QPushButton* b : {BtAlterar, BtExcluir, BtImprimir})
            b->setEnabled(true);
        return false;
    }
    GridTabela->setEnabled(true);
    BtOk->setEnabled(true);
    GridTabela->setFocus();
    GridTabela->setCurrentCell(0, 0);
    return true;
}

// FRecusaVolumeTabela receives the cell text. It returns a non-empty message on refusal, and gives
// back in celula the text that replaces the cell's. The cell is created when missing so later
// reads of column 1 find an item. On refusal the cursor goes back to the cell and the method
// returns false.
bool TFTabelaMedicao::FMontaGridTabela(int linha)
{
    QTableWidgetItem* i = GridTabela->item(linha, 1);
    double valor = 0;
    QString celula;
    const QString mensagem = FRecusaVolumeTabela(i ? i->text() : QString(), valor, celula);
    m_preenchendo = true;
    if (!i) {
        i = new QTableWidgetItem;
        GridTabela->setItem(linha, 1, i);
    }
    i->setText(celula);
    m_preenchendo = false;
    if (!mensagem.isEmpty()) {
        MsgInformacao(mensagem);
        GridTabela->setCurrentCell(linha, 1);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- grid rows

void TFTabelaMedicao::NovaLinha()
{
    // Appends a row only after a last row whose height is filled. The next height is that height
    // plus one: "012" gives "013".
    const int ultima = GridTabela->rowCount() - 1;
    const QTableWidgetItem* altura = GridTabela->item(ultima, 0);
    if (!altura || altura->text().isEmpty())
        return;
    m_preenchendo = true;
    GridTabela->insertRow(ultima + 1);
    auto* nova = new QTableWidgetItem(AlturaTabelaMedicao(altura->text().toInt() + 1));
    nova->setFlags(nova->flags() & ~Qt::ItemIsEditable);
    GridTabela->setItem(ultima + 1, 0, nova);
    m_preenchendo = false;
    // Setting the cursor is deferred to the event loop, so it runs after the edit or key that
    // triggered the append has been handled.
    QTimer::singleShot(0, GridTabela, [g = GridTabela] { g->setCurrentCell(g->rowCount() - 1, 1); });
}

// Nothing happens when the grid has no first height or the user declines. With a single row, the
// contents are cleared (height included) instead of removing the row.
void TFTabelaMedicao::ExcluiLinha()
{
    const QTableWidgetItem* primeira = GridTabela->item(0, 0);
    if (!primeira || primeira->text().isEmpty() || !MsgPergunta(QStringLiteral("Deseja excluir este item?")))
        return;
    const int r = GridTabela->currentRow();
    if (r < 0)
        return;
    m_preenchendo = true;
    if (GridTabela->rowCount() == 1) {
        GridTabela->clearContents();
    } else {
        // The rows below move up one place, renumbered.
        GridTabela->removeRow(r);
        // Renumbering from the removed index keeps the heights contiguous. Deleting the "003" row
        // out of 001…005 turns the old "004" and "005" into "003" and "004".
        for (int i = r; i < GridTabela->rowCount(); ++i)
            GridTabela->item(i, 0)->setText(AlturaTabelaMedicao(i + 1));
    }
    m_preenchendo = false;
}

// Replaces the grid with the stored rows of the current Geometria and locks their heights.
void TFTabelaMedicao::PMostraDados()
{
    m_preenchendo = true;
    PPreencheLinhas(GridTabela, TConsultasTabelaMedicao(m_conexao).FLinhasAlturas(Geometria()));
    for (int r = 0; r < GridTabela->rowCount(); ++r)
        GridTabela->item(r, 0)->setFlags(GridTabela->item(r, 0)->flags() & ~Qt::ItemIsEditable);
    // Keeps at least one row, because NovaLinha and BtOkClick read rowCount() - 1.
    GridTabela->setRowCount(qMax(GridTabela->rowCount(), 1));
    m_preenchendo = false;
}

void TFTabelaMedicao::PExcluiTabela()
{
    try {
        TTransacao t(m_conexao);
        TGravaTabelaMedicao(m_conexao).ExcluiGeometria(Geometria());
        // The deletion is committed only here. An exception skips Confirma, and its text is shown
        // instead.
        t.Confirma();
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
}

void TFTabelaMedicao::BtOkClick()
{
    // A grid whose only row has no height means nothing was typed.
    if (GridTabela->rowCount() == 1 && (!GridTabela->item(0, 0) || GridTabela->item(0, 0)->text().isEmpty())) {
        MsgInformacao(QStringLiteral("Nenhuma litragem foi digitada!"));
        return;
    }
    const int ultima = GridTabela->rowCount() - 1;
    // Drops the trailing row left with an empty volume, which is typically the one NovaLinha added
    // ahead. It is only dropped when other rows remain.
    if (ultima > 0 && (!GridTabela->item(ultima, 1) || GridTabela->item(ultima, 1)->text().trimmed().isEmpty())) {
        m_preenchendo = true;
        GridTabela->removeRow(ultima);
        m_preenchendo = false;
    }
    // Runs the geometry chain again. With the fields locked, this reduces to the positive checks
    // passing.
    if (!ComprimentoExit2())
        return;
    // Each row is checked in order, and the first refused row stops the save with the cursor on
    // it.
    for (int r = 0; r < GridTabela->rowCount(); ++r)
        if (!FMontaGridTabela(r))
            return;
    // The geometry's rows are replaced whole, or not at all.
    try {
        QList<QPair<QString, double>> alturas;
        for (int r = 0; r < GridTabela->rowCount(); ++r)
            alturas.append({GridTabela->item(r, 0)->text(), FTextoParaValor(GridTabela->item(r, 1)->text())});
        TGravaTabelaMedicao(m_conexao).GravaTabela(Geometria(), alturas);
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    // After a successful save, the same option starts again with empty fields.
    PExecutaOpcao(Opcao);
}

// ---------------------------------------------------------------- search

void TFTabelaMedicao::Pesquisa()
{
    const QList<QStringList> linhas = TConsultasTabelaMedicao(m_conexao).FLinhasGeometrias();
    // With no stored tables, the form keeps its current state and only a message is shown.
    if (linhas.isEmpty()) {
        MsgInformacao(QStringLiteral("Não há tabelas cadastradas!"));
        return;
    }
    // Cancela runs first so the search starts from the idle state. The option buttons are then
    // disabled while the list is open.
    Cancela();
    Status->setText(QStringLiteral(" Pesquisa"));
    m_barra->PreencheGrade(linhas);
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtConsultar, BtImprimir, BtPesquisar})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    m_barra->AbreGrade(PPesq);
}

void TFTabelaMedicao::MostraGeometria(int linha)
{
    // Indexes outside the search grid are ignored.
    if (linha < 0 || linha >= GridPesq->rowCount())
        return;
    GridPesq->setCurrentCell(linha, 0);
    PPesq->hide();
    // The search grid's columns are read as capacity, diameter and length, in that order.
    Capacidade->SetValor(FTextoParaValor(GridPesq->item(linha, 0)->text()));
    Diametro->SetValor(FTextoParaValor(GridPesq->item(linha, 1)->text()));
    Comprimento->SetValor(FTextoParaValor(GridPesq->item(linha, 2)->text()));
    PMostraDados();
    // The loaded table counts as shown, so Alterar, Excluir and Imprimir act on it directly.
    m_mostrada = true;
    for (QPushButton* b : {BtAnt, BtProx, BtAlterar, BtExcluir, BtImprimir, BtCancelar})
        b->setEnabled(true);
    BtProx->setFocus();
}

// ---------------------------------------------------------------- printout

void TFTabelaMedicao::PImprime()
{
    const std::unique_ptr<TSaidaRelatorio> saida = FAbreSaidaLista(this, {119, QStringLiteral("TABELA DE MEDICAO FISICA")});
    // Nothing is printed when no output is opened.
    if (!saida)
        return;
    // Four pairs side by side.
    QList<QPair<double, double>> alturas;
    // Rows without a height go as (0, 0), and a missing volume as 0. Heights are parsed as
    // numbers, so "007" becomes 7.
    for (int k = 0; k < GridTabela->rowCount(); ++k)
        if (GridTabela->item(k, 0))
            alturas.append({GridTabela->item(k, 0)->text().toDouble(),
                            GridTabela->item(k, 1) ? FTextoParaValor(GridTabela->item(k, 1)->text()) : 0});
        else
            alturas.append({0, 0});
    // The geometry is passed as the edits' displayed text, not as the rounded values.
    for (const QString& l : FRelatorioTabelaMedicao(Capacidade->text(), Diametro->text(), Comprimento->text(), alturas))
        saida->Coluna(l, 0, true);
    saida->Finaliza();
}

// ---------------------------------------------------------------- keys

bool TFTabelaMedicao::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    QWidget* w = focusWidget();
    // Insert and Delete on the grid add and remove rows here, before the option bar sees the key.
    if (w == GridTabela && evento->key() == Qt::Key_Insert) {
        NovaLinha();
        return true;
    }
    if (w == GridTabela && evento->key() == Qt::Key_Delete) {
        ExcluiLinha();
        return true;
    }
    // Enter in the grid checks the current row's volume. On the last row it also appends the next
    // height, the same as the cellChanged handler does.
    if (enter && w == GridTabela) {
        const int r = GridTabela->currentRow();
        if (r >= 0 && FMontaGridTabela(r) && r == GridTabela->rowCount() - 1)
            NovaLinha();
        return true;
    }
    // The bar is told whether anything is active (an option running, a table shown or the search
    // open), and receives Cancela as its cancel action.
    if (m_barra->TrataTecla(evento, w, !Opcao.Ociosa() || m_mostrada || PPesq->isVisible(), [this] { Cancela(); }))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFTabelaMedicao::TeclaFuncao(int numero)
{
    // The bar's function keys (those listed in kBotoes) take precedence over the base form's.
    return m_barra->TeclaFuncao(numero) || TFrmChildBasico::TeclaFuncao(numero);
}
