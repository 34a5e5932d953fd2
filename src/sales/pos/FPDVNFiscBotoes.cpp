// Sales screen: the cash drawer, the sale search (F8), the optical
// prescriptions, the unavailable products and the controlled products.
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/FPDVNFiscInterno.h"
#include "sales/pos/ArquivoECF.h"
#include "sales/pos/CabecalhoVendaPdv.h"
#include "sales/pos/CamposVendaPdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/DlgPesqPDVNFisc.h"
#include "sales/pos/PedeVenPdv.h"
#include "sales/pos/DescontoFretePdv.h"
#include "sales/pos/FaturamentoAutomaticoPdv.h"
#include "sales/pos/FocoTelaPdv.h"
#include "sales/pos/VisiveisTelaPdv.h"
#include "sales/pos/ImpOrcam.h"
#include "sales/pos/ImpressaoVendaPdv.h"
#include "sales/pos/Kits.h"
#include "sales/pos/LimiteVendaPdv.h"
#include "sales/pos/ProdutosAgreg.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/SenhasDesc.h"
#include "sales/pos/ValidaComponentesKit.h"
#include "sales/pos/GravaVendaPdv.h"
#include "core/db/LeiturasAgrupadas.h"
#include "core/db/Transacao.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/RefaturamentoPdv.h"

#include "core/Excecoes.h"
#include "printing/PrintFast.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Senhas.h"
#include "core/ui/Dialogos.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasTurnos.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/FuncoesData.h"
#include "core/db/DataSetModel.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/FuncoesGrade.h"
#include "core/db/MemTable.h"
#include "optics/records/Receitas.h"
#include "optics/screen/FormReceitas.h"
#include "sales/items/balanca/Balanca.h"
#include "sales/items/receituario/ControleReceituario.h"
#include "sales/pos/ListaVendasPdv.h"
#include "sales/pos/ReceitasVendaPdv.h"
#include "sales/pos/RegrasTelaPdv.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QFrame>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include "sales/pos/TrocaPdv.h"
#include "sales/pos/ImpReserva.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/printing/profitability/GridRen.h"
#include "sales/printing/profitability/Rentabilidade.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendedorTelaPdv.h"
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace pdv;

// ---- Cash drawer -------------------------------------------------------------

void TFPDVNFisc::AbreGavetaClick()
{
    // Runs the sales screen's side buttons: the cash drawer, the F8 sale search, the optical
    // prescriptions, the window for requesting unavailable products and the controlled-product
    // registers. The search puts the screen in Pesquisa mode, reads its filters from a modal
    // dialog and lays the results in DBGrid1 over the item grid GridPDV. EscolhePesquisa then
    // switches to Consulta and loads the chosen order through CodPedidoExit2, while BtVoltarClick
    // puts GridPDV back. Prescriptions are kept in ReceitasVenda and ReceitasExcluidas, which
    // PNovasReceitas resets, BtReceitasClick edits, PRetiraReceitasProduto trims and
    // FValidaReceitasOftalmicas checks.
    const QString falha = TImpressaoVendaPdv::FAbreGaveta(ConexaoTela());
    // An empty result means the drawer call reported no failure, so nothing is shown; any other
    // text is the message for the operator.
    if (!falha.isEmpty())
        MsgAviso(falha);
}

// ---- Search (F8) -------------------------------------------------------------

void TFPDVNFisc::BtPesqClick()
{
    TVendaPdv& v = *m_venda;
    // The mode is set and applied before the dialog opens, so the screen is already in search mode
    // while the filters are typed.
    v.Opcao = TOpcao::Pesquisa;
    PExecutaOpcao();
    // The screen already holds ParaFat: the dialog need not read it again.
    auto* dlg = new TFDlgPesqPDVNFisc(this, Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV"))));
    // The filters are read after it closes: kept until then.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    // The result is kept and every filter is copied out before the dialog is deleted below;
    // nothing may read the dialog's widgets after that delete.
    const int r = dlg->ExecutaModal();
    TFiltroPesquisaVendasPdv filtro;
    filtro.CodEmpresa = LoginContext().CodEmpresa;
    // An empty date field is passed as a null QDate rather than a parsed value; the same holds for
    // DataFim.
    filtro.DataIni = dlg->DataIni->Vazia() ? QDate() : dlg->DataIni->DataValor();
    filtro.DataFim = dlg->DataFim->Vazia() ? QDate() : dlg->DataFim->DataValor();
    filtro.CodCliente = dlg->CodCliente->text();
    filtro.PedidoCliente = dlg->PedidoCliente->text();
    filtro.NaoFaturados = dlg->ckSomenteNaoFaturados->isChecked();
    // Needed because WA_DeleteOnClose was switched off above, so closing the dialog did not free
    // it.
    delete dlg;
    // On cancel, btRent is hidden and disabled and the item grid comes back, leaving the screen as
    // it was before the search.
    if (r != QDialog::Accepted) {
        btRent->hide();
        btRent->setEnabled(false);
        BtVoltarClick();
        return;
    }
    DBGrid1->setRowCount(0);
    QVector<QStringList> linhas;
    try {
        // Totals are formatted with the sale's own FmtPreco, so the result rows show prices the
        // same way the screen does.
        linhas = FPesquisaVendasPdv(ConexaoTela(), filtro, [&v](double total) { return v.FmtPreco(total); });
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Atenção: Ocorreu o seguinte erro ao efetuar a pesquisa:\r") + QString::fromUtf8(e.what()) +
                 QStringLiteral("\rA pesquisa será cancelada."));
        BtVoltarClick();
        return;
    }
    // No rows found also returns to the item grid, after the message.
    if (linhas.isEmpty()) {
        MsgAviso(QStringLiteral("Não existem PDVs cadastrados."));
        BtVoltarClick();
        return;
    }
    // Repainting is held off while the rows are filled, so the grid is drawn once and not after
    // each row.
    DBGrid1->setUpdatesEnabled(false);
    PPreencheLinhas(DBGrid1, linhas);
    DBGrid1->setUpdatesEnabled(true);
    PHabilitaOpcao();
    GridPDV->hide();
    // The result grid takes the whole form's rectangle, covering the hidden GridPDV until
    // BtVoltarClick.
    DBGrid1->setGeometry(rect());
    DBGrid1->show();
    DBGrid1->raise();
    m_painel[1]->setText(QStringLiteral("Pressione <ENTER> ou Clique 2 vezes para consultar esta venda"));
    BtVoltar->show();
    BtVoltar->setEnabled(true);
    BtVoltar->raise();
    // The first row is selected and focused, so Enter at once picks the first sale found.
    DBGrid1->setCurrentCell(0, 0);
    DBGrid1->setFocus();
}

void TFPDVNFisc::BtVoltarClick()
{
    // Undoes what BtPesqClick shows, and is also the exit of each of its failure paths;
    // PHabilitaOpcao runs again so the buttons fit the restored view.
    m_painel[1]->clear();
    DBGrid1->hide();
    GridPDV->show();
    BtVoltar->hide();
    PHabilitaOpcao();
}

void TFPDVNFisc::EscolhePesquisa()
{
    const int r = DBGrid1->currentRow();
    // -1 when the grid has no rows or nothing is selected.
    if (r < 0)
        return;
    // Column 2 holds the order number; it is read before BtVoltarClick hides the result grid.
    const QString numero = DBGrid1->item(r, 2)->text();
    BtVoltarClick();
    m_venda->Opcao = TOpcao::Consulta;
    PExecutaOpcao();
    CodPedido->setEnabled(true);
    // m_mostrando is raised only while the number is written, the same guard used around
    // PrecoPadrao in CodTVendaExit2; the order is then loaded by calling CodPedidoExit2 directly.
    m_mostrando = true;
    CodPedido->setText(numero);
    m_mostrando = false;
    CodPedidoExit2();
}

// ---- Optical prescriptions -------------------------------------------------

void TFPDVNFisc::PNovasReceitas()
{
    if (!UsaReceitas)
        return;
    // Starts the new sale with an empty collection and no pending exclusions.
    ReceitasVenda = std::make_unique<TColReceitas>();
    ReceitasExcluidas.reset();
    // Picks the status item whose data is "01"; when no item has it, the combo keeps its current
    // choice.
    const int st = MostraStatusPed->findData(QStringLiteral("01"));
    if (st >= 0)
        MostraStatusPed->setCurrentIndex(st);
}

void TFPDVNFisc::BtReceitasClick()
{
    TVendaPdv& v = *m_venda;
    AtualizaCabecalho();
    // The customer is demanded and checked only when its field is shown; CodCliente2Exit2(false)
    // validates without pulling in the customer's default terms, carrier or salesman.
    if (CodCliente2->isVisible()) {
        if (CodCliente2->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Informe o cliente antes de informar as receitas."));
            CodCliente2->setFocus();
            return;
        }
        if (!CodCliente2Exit2(false))
            return;
    }
    // A first line with no product code is taken as a sale with no items.
    if (v.Linhas.isEmpty() || v.Linhas.first()[ColCodigo].trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Informe os itens do pedido antes de informar as receitas."));
        if (GridPDV->isEnabled())
            GridPDV->setFocus();
        return;
    }
    if (!ReceitasVenda)
        ReceitasVenda = std::make_unique<TColReceitas>();
    TMemTable kbmProdutos;
    PMontaProdutosReceitasPdv(kbmProdutos, v.Linhas);
    // The order number comes from ZeroEsquerda with width 8 and is then cut to its last 8
    // characters, so a longer code keeps only its rightmost 8.
    const QString pedido = ZeroEsquerda(CodPedido->text().trimmed(), 8).right(8);
    TFormReceitas form(this);
    form.NivelAcesso = NivelPermissaoForm(nullptr);
    *ReceitasVenda = form.FEditaReceitasPedido(ConexaoTela(), *ReceitasVenda, pedido, CodVendedor->text().trimmed(),
                                               CodCliente2->text().trimmed(), kbmProdutos, pedido,
                                               LoginContext().CodEmpresa, QStringLiteral("55"), v.Opcao);
    if (!ReceitasExcluidas)
        ReceitasExcluidas = std::make_unique<TColReceitas>();
    // Deleted prescriptions gather over repeated edits; one already listed with the same Codigo
    // and CodEmpresa is not added twice.
    for (const PReceita& r : form.ListaExcluidas.Itens())
        if (!ReceitasExcluidas->FLocalizaReceita(r->Codigo, r->CodEmpresa))
            ReceitasExcluidas->Add(r);
}

void TFPDVNFisc::PRetiraReceitasProduto(const QString& codProd, const QString& grade)
{
    // Does nothing when prescriptions are off, none were entered yet or no product code is given.
    if (!UsaReceitas || !ReceitasVenda || codProd.isEmpty())
        return;
    TColReceitas::PRetiraProdutoReceitas(*ReceitasVenda, codProd, grade, ReceitasExcluidas);
}

bool TFPDVNFisc::FValidaReceitasOftalmicas()
{
    // With the feature off or no prescriptions entered, the sale passes this check.
    if (!UsaReceitas || !ReceitasVenda)
        return true;
    const QString recusa = FRecusaReceitasOftalmicasPdv(ConexaoTela(), m_venda->Linhas, *ReceitasVenda);
    if (!recusa.isEmpty())
        MsgAviso(recusa);
    return recusa.isEmpty();
}

// ---- Unavailable products --------------------------------------------------

// One register of requests for the whole program: a later click brings the
// same window forward, and a closed one is created anew.
void TFPDVNFisc::BtnProdIndispClick()
{
    // A QPointer turns null when its widget is destroyed, so a closed window is created again on
    // the next click, while an open one is only shown and raised.
    static QPointer<QWidget> solicitacoes;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!solicitacoes)
        solicitacoes = AbreTela(QStringLiteral("TfrmProdutosNaoDisponiveis"));
    // Checked again because AbreTela may give back no widget.
    if (solicitacoes) {
        solicitacoes->show();
        solicitacoes->raise();
        solicitacoes->activateWindow();
    }
    QApplication::restoreOverrideCursor();
}

// ---- Controlled products ---------------------------------------------------

bool TFPDVNFisc::FInformaReceituarios()
{
    // When the parameter is off there are no registers to fill and the sale goes on.
    if (!Sim(m_par->Fat(QStringLiteral("CONTROLERECEITUARIO"))))
        return true;
    if (!ReceituariosVenda)
        ReceituariosVenda = std::make_unique<TListaReceituarios>();
    // The register list is rebuilt from the current sale lines; the flag tells whether an existing
    // order is being changed, and the order number is cut to 8 characters as in BtReceitasClick.
    PAtualizaListaReceituarios(ConexaoTela(), *ReceituariosVenda, FItensReceituarioPdv(m_venda->Linhas),
                               m_venda->Opcao == TOpcao::Alteracao, LoginContext().CodEmpresa, QStringLiteral("55"),
                               ZeroEsquerda(CodPedido->text().trimmed(), 8).right(8));
    TFControleReceituario dialogo;
    // The dialog's answer decides whether the sale may continue.
    return dialogo.FInformaReceituarios(*ReceituariosVenda);
}
