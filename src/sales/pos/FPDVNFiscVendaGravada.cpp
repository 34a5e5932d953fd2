// Sales screen: a saved sale loaded for consultation, alteration or
// cancellation, and its goods exchange.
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

// ---- Loading, consultation and cancelling a saved sale ---------------------

bool TFPDVNFisc::CodPedidoExit2()
{
    // A disabled order field is never checked; leaving it is allowed at once. This is how the
    // field behaves after an alteration is loaded, since that path disables it below.
    if (!CodPedido->isEnabled())
        return true;
    using A = TVendaPdv::TAcaoPedido;
    // FChecaPedido judges the typed code within the logged-in company and returns the action to
    // take, the normalized code, the order key and any message. Only Novo, or the disabled field
    // above, returns true; every other outcome handles focus itself and returns false.
    const TVendaPdv::TPedidoChecado p = m_venda->FChecaPedido(CodPedido->text(), LoginContext().CodEmpresa);
    if (p.Acao == A::Branco) {
        MsgAviso(p.Mensagem);
        CodPedido->setFocus();
        return false;
    }
    // m_mostrando is held true only while the checked code replaces the typed one, the same guard
    // PMostraDados keeps around filling the fields.
    m_mostrando = true;
    CodPedido->setText(p.Codigo);
    m_mostrando = false;
    const QString& pedido = p.Pedido;
    switch (p.Acao) {
    case A::Novo:
        return true;
    // The three refusals share one message path. Only NaoCadastrado empties the field, and only
    // Recusado selects the text so it can be typed over.
    case A::NaoCadastrado:
    case A::JaCadastrado:
    case A::Recusado:
        Recusou({p.Mensagem, p.Informacao});
        if (p.Acao == A::NaoCadastrado)
            CodPedido->clear();
        CodPedido->setFocus();
        if (p.Acao == A::Recusado)
            CodPedido->selectAll();
        return false;
    // A sale already imported to the fiscal printer is not opened; the current option starts over
    // instead.
    case A::ImportadoEcf:
        MsgAviso(p.Mensagem);
        PExecutaOpcao();
        return false;
    // For a cancellation the sale is shown and its quote recognised first, so PExclui cancels
    // under the quote's rules while the user sees what is being cancelled.
    case A::Exclui:
        PReconheceOrcamento(PMostraDados(pedido));
        PExclui(pedido);
        return false;
    // Consulta, Lista and alteration fall through to the code below, which needs the sale loaded.
    default:
        break;
    }
    // Loading happens once here for all three remaining actions; the returned header drives the
    // quote rules and the locks that follow.
    const TPedidoGravadoPdv cab = PMostraDados(pedido);
    PReconheceOrcamento(cab);
    if (p.Acao == A::Consulta) {
        // The profitability of the sale, when the branch uses it.
        RentabilidadeDisponivel = FParametrosRentabilidadePdv(ConexaoTela()).Ativa;
        btRent->setText(QStringLiteral("&Rentabilidade"));
        btRent->setVisible(RentabilidadeDisponivel);
        btRent->setEnabled(RentabilidadeDisponivel);
        // Fields are locked but the grid stays enabled so the items can still be browsed. The list
        // button is disabled when pre-sales (USAPREVENDA) are in use.
        PCamposNaoEnabled();
        GridPDV->setEnabled(true);
        VendaCarregada = true;
        BtLista->setEnabled(!Sim(m_par->Ecf(QStringLiteral("USAPREVENDA"))));
        // PTestaPermissao runs before the invoiced check so that, for an invoiced sale, the
        // disabling of alteration and cancellation overrides what the permission level enabled.
        PTestaPermissao();
        if (p.Faturado) {
            BtAlt->setEnabled(false);
            BtExc->setEnabled(false);
            PFinalBotoesDesab();
        }
        GridPDV->setFocus();
        return false;
    }
    if (p.Acao == A::Lista) {
        // A failure of the printing hook is shown as a warning and not passed on, so the screen
        // stays in its current state.
        try {
            ExecutaGanchoPdv(QStringLiteral("Impressao"), this);
        } catch (const std::exception& e) {
            MsgAviso(QString::fromUtf8(e.what()));
        }
        return false;
    }
    // Alteration: the sale is keyed again; the header of a sale made from a
    // quote stays as the quote made it where the installation says so.
    m_venda->ItensSoConsulta = FItensFechadosNaAlteracaoPdv(*m_par, cab);
    if (FCabecalhoFechadoNaAlteracaoPdv(*m_par, cab) || m_venda->ItensSoConsulta) {
        PCamposNaoEnabled();
        GridPDV->setEnabled(true);
    } else {
        PCamposEnabled();
    }
    // The date can be edited only when INFDATAPDV is on and the items are not read-only.
    DataPedido->setEnabled(Sim(m_par->Fat(QStringLiteral("INFDATAPDV"))) && !m_venda->ItensSoConsulta);
    CodPedido->setEnabled(false);
    GridPDV->setFocus();
    PFinalBotoesHab();
    BtReceitas->setEnabled(true);
    return false;
}

// Sets the buttons from the form's permission level. Level "3" allows alteration, cancellation and
// inclusion. Level "2" allows alteration and inclusion, so BtExc is off. Any other level leaves
// only consultation.
void TFPDVNFisc::PTestaPermissao()
{
    const QString nivel = NivelPermissaoForm(this);
    BtAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtExc->setEnabled(nivel == QLatin1String("3"));
    BtInc->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtCons->setEnabled(true);
}

void TFPDVNFisc::MostraOcCliente(bool mostra)
{
    NroOcCliente->setVisible(mostra);
    // The label is looked up by name; when no such child exists, only the field is toggled.
    if (auto* rotulo = findChild<QLabel*>(QStringLiteral("LbNroOcCliente")))
        rotulo->setVisible(mostra);
}

// A sale made from a quote is altered, cancelled and shown under the
// quote's rules; another sale forgets the quote of the one shown before.
void TFPDVNFisc::PReconheceOrcamento(const TPedidoGravadoPdv& cab)
{
    m_venda->VendaDeOrcamento = cab.DeOrcamento();
    CodOrcVenda = cab.DeOrcamento() ? cab.CodOrc : QString();
    EmpresaOrcImportado = cab.DeOrcamento() ? cab.CodEmpresaOrc : QString();
    // The quote's rate key is always cleared, even for a sale made from a quote, and the labels
    // are refreshed afterwards.
    m_chaveTaxaOrc.clear();
    AtualizaRotulos();
}

// Reads the sale's header and fills the screen from it. A header that was not found is returned as
// it is, and nothing on the screen changes.
TPedidoGravadoPdv TFPDVNFisc::PMostraDados(const QString& pedido)
{
    TVendaPdv& v = *m_venda;
    const TPedidoGravadoPdv cab = v.FLePedido(LoginContext().CodEmpresa, pedido);
    if (!cab.Encontrado)
        return cab;
    // The guard covers only the direct field writes. It is lowered before AtualizaCabecalho and
    // the customer name lookups run.
    m_mostrando = true;
    const TCamposVendaPdv campos = FCamposPedidoGravadoPdv(cab, pedido);
    MostraCampos(campos);
    DataVenPos->setText(campos.DataVenPos);
    Comissao2->setText(campos.Comissao2);
    CodProfissional->setText(campos.CodProfissional);
    // The customer's purchase order shows, with its label, only when the sale has one.
    NroOcCliente->setText(campos.NroOcCliente);
    MostraOcCliente(!campos.NroOcCliente.isEmpty());
    m_tipoVendaAnterior = cab.CodTVenda;
    // The customer's order number field shows when it already has text or when PEDIRSEGNUMPDV asks
    // for a second number.
    PedidoCliente->setVisible(!PedidoCliente->text().isEmpty() || Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV"))));
    m_mostrando = false;
    AtualizaCabecalho();
    MostraNome(MostraCliente2, FNomeClientePdv(ConexaoTela(), cab.CodCliente));
    MostraNome(MostraCliente3, cab.CodCliente2.isEmpty() ? QString() : FNomeClientePdv(ConexaoTela(), cab.CodCliente2));
    lbFaturado->setText(cab.TextoFaturado());
    // The observation of an invoiced sale may still be changed when consulted.
    const bool faturada = cab.Faturado.trimmed() == QLatin1String("S");
    btAlteraObs->setVisible(faturada);
    // Changing the observation also needs the alteration right at the form's level, while the
    // screen itself is in consultation or search.
    btAlteraObs->setEnabled(faturada && (v.Opcao == TOpcao::Consulta || v.Opcao == TOpcao::Pesquisa) &&
                            FOpcaoPermitida(TOpcao::Alteracao, NivelPermissaoForm(this)));
    const bool refatura = FPodeRefaturarPdv(*m_par, cab.NumCupom);
    BtRefaturar->setVisible(refatura);
    BtRefaturar->setEnabled(refatura);
    // Items, with the sale's own descriptions.
    if (ReceituariosVenda)
        ReceituariosVenda->Clear();
    v.PCarregaPedido(cab, LoginContext().CodEmpresa, pedido);
    if (UsaReceitas) {
        PNovasReceitas();
        TColReceitas::PCarregaReceitasPedido(ConexaoTela(), *ReceitasVenda, pedido, QStringLiteral("55"),
                                             LoginContext().CodEmpresa);
        const int st = MostraStatusPed->findData(cab.CodStatusPedido);
        MostraStatusPed->setCurrentIndex(st >= 0 ? st : MostraStatusPed->findData(QStringLiteral("01")));
    }
    MostraLinhas();
    // The exchange is loaded after the items, since its percentage is taken from the sale's total.
    PCarregaTroca(pedido);
    // The lots the sale took, kept for its products when altered.
    LotesVenda.clear();
    if (Sim(m_par->Fat(QStringLiteral("CONTROLELOTE"))))
        LotesVenda = TGravaVendaPdv::FCarregaLotes(ConexaoTela(), LoginContext().CodEmpresa, pedido);
    return cab;
}

// ---- Goods exchange ----------------------------------------------------------

bool TFPDVNFisc::FInformaTroca()
{
    AtualizaCabecalho();
    // Without the exchange operation type (TPOPTROCA), no exchange can be recorded and nothing
    // changes.
    if (m_par->Fat(QStringLiteral("TPOPTROCA")).trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O tipo de operação da troca não foi configurado (Tp. operação da troca)."));
        return false;
    }
    TVendaPdv& v = *m_venda;
    v.PCalculaTotalGeral();
    // The dialog edits a copy, so a cancelled dialog leaves DadosTroca, the flag and the values as
    // they were.
    TDadosTroca d = DadosTroca;
    if (!TFTrocaPdvVenda::FInformaTroca(ConexaoTela(), v.TotalGeral, d, this))
        return false;
    DadosTroca = d;
    TrocaInformada = !d.Vazia();
    ValorTroca = d.Valor;
    // The percentage is taken of the recomputed total. For example, a total of 200 with an
    // exchange of 50 gives 25. A total that rounds to zero at six decimals gives 0 instead of
    // dividing.
    PercTroca = std::round(v.TotalGeral * 1e6) != 0 ? ValorTroca * 100 / v.TotalGeral : 0;
    return true;
}

void TFPDVNFisc::PCarregaTroca(const QString& pedido)
{
    // The flag is reset first. Only a non-empty saved exchange sets the value, the percentage and
    // the flag again.
    TrocaInformada = false;
    DadosTroca = TGravaVendaPdv::FCarregaTroca(ConexaoTela(), LoginContext().CodEmpresa, pedido);
    if (DadosTroca.Vazia())
        return;
    ValorTroca = DadosTroca.Valor;
    PercTroca = std::round(m_venda->TotalGeral * 1e6) != 0 ? ValorTroca * 100 / m_venda->TotalGeral : 0;
    TrocaInformada = true;
}

void TFPDVNFisc::PExclui(const QString& pedido)
{
    // Declining unloads the sale and restarts the current option without cancelling anything.
    if (!MsgPergunta(QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?"))) {
        VendaCarregada = false;
        PExecutaOpcao();
        return;
    }
    // The IMPORTAPEDIDO setting of the fiscal printer is handed to Cancela as its third argument.
    const bool marcando = Sim(m_par->Ecf(QStringLiteral("IMPORTAPEDIDO")));
    try {
        TGravaVendaPdv gravador(ConexaoTela());
        gravador.AposPasso = [](const QString& passo) { ExecutaGanchoPdv(QStringLiteral("Gravacao:") + passo, nullptr); };
        // Under delivery control, each cancelled document also loses its delivery (type "55"), and
        // the delivery of its quote is rebuilt on the same connection. A failed removal throws,
        // and that error reaches the warning below.
        if (FUtilizaControleEntrega())
            gravador.AoExcluirVenda = [this](TConexao* conexao, const QString& numero) {
                if (!FExcluiEntregaDocumento(numero, QStringLiteral("55"), LoginContext().CodEmpresa, conexao))
                    throw Exception(QStringLiteral("Não foi possivel excluir a entrega."));
                PRemontaEntregaOrcamento(conexao, numero);
            };
        // Cancellation is audited only for a sale not made from a quote with USARLOG on, and
        // integrated only when the login uses integration and IMPPDVNAOFISCAL is on.
        gravador.AuditaCancelamento = !m_venda->VendaDeOrcamento && Sim(m_par->Cad(QStringLiteral("USARLOG")));
        gravador.IntegraCancelamento = LoginContext().UsarInteg && Sim(m_par->Int(QStringLiteral("IMPPDVNAOFISCAL")));
        gravador.Cancela(LoginContext().CodEmpresa, pedido, marcando);
    } catch (const std::exception& e) {
        // A failed cancellation is shown as a warning and not passed on; the screen below is
        // cleared either way.
        MsgAviso(QStringLiteral("Não conformidade ao cancelar o PDV:\r") + QString::fromUtf8(e.what()));
    }
    VendaCarregada = false;
    // Nothing of the cancelled sale stays on the screen, its quote neither.
    PLimpaImportacoes();
    PCamposLimpa();
    PExecutaOpcao();
    PCamposNaoEnabled();
    CodPedido->setEnabled(true);
    CodPedido->setFocus();
    lbFaturado->clear();
    lblTotalComTaxa->clear();
}

void TFPDVNFisc::btAlteraObsClick()
{
    // The user edits the observation first, and the result is then written straight to the saved
    // sale.
    PInformaObs();
    // right(8) keeps only the last eight characters, so a longer screen number loses its leading
    // digits.
    const QString pedido = ZeroEsquerda(CodPedido->text().trimmed(), 8).right(8);
    try {
        PGravaObservacaoVendaPdv(ConexaoTela(), LoginContext().CodEmpresa, pedido,
                                 ZeroEsquerda(CodCliente2->text().trimmed(), 8), Observacao->toPlainText());
    } catch (const std::exception& e) {
        // A failure is shown as an error and not passed on; the edited text stays on the screen.
        MsgErro(QStringLiteral("Ocorreu um erro ao salvar a alteração na observação.\rMotivo : ") +
                QString::fromUtf8(e.what()));
    }
}
