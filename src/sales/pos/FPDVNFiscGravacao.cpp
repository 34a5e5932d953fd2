// Sales screen: saving the sale: the checks run before it, the release
// passwords, the change panel and the save itself.
#include "sales/pos/FPDVNFisc.h"

#include <QScopeGuard>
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

// ---- Saving ----------------------------------------------------------------

void TFPDVNFisc::PConfereEstoquePedido(const QString& empresa, const QString& pedido)
{
    // Builds a TGravaVendaPdv for this one call over ConexaoVenda(), not over ConexaoTela() as
    // PGravaPedido does, and passes the stock check on to it.
    TGravaVendaPdv(ConexaoVenda()).PConfereEstoquePedido(empresa, pedido);
}

void TFPDVNFisc::DefineNovaVendaAoAtivar()
{
    // Only sets the flag and shows the saved sale's text. The text is cleared next, so it is shown
    // once, whether it is shown here or in PEncerraGravacao.
    NovaVendaAoAtivar = true;
    // The closing ended well: its save is told.
    m_painelGravacao->setText(m_textoGravacao);
    m_textoGravacao.clear();
}

// Copies the header fields, the sale and the screen state into one TVendaPdvGravacao, and
// TGravaVendaPdv::Grava writes it. Any failure comes back as an exception for PGravaEEncerra to
// report. On success the confirmation text, the warnings and the exchange results are kept in
// members, and PEncerraGravacao shows them. tipoEncerramento is 0 for the save-only button and 1
// otherwise. A value of 2 marks the closing form, which runs its own transaction.
QString TFPDVNFisc::PGravaPedido(bool faturandoAgora, int tipoEncerramento)
{
    TVendaPdv& v = *m_venda;
    // Leftovers from an earlier attempt that failed are cleared first, so a new failure never
    // shows old warnings or old text.
    m_avisosGravacao.clear();
    m_painelGravacao->clear();
    m_textoGravacao.clear();
    // The header is refreshed from the screen fields before it is copied into the save data.
    AtualizaCabecalho();
    TVendaPdvGravacao g;
    PPreencheCabecalhoGravacaoPdv(g, FCampos(), *m_par, faturandoAgora, tipoEncerramento);
    v.PreencheGravacao(g);
    g.PodeAlterarCliente = FPodeAlterarCliente();
    g.LotesCarregados = LotesVenda;
    // Prescription records go with the save only when CONTROLERECEITUARIO is set up. Otherwise the
    // field stays as the struct leaves it.
    if (Sim(m_par->Fat(QStringLiteral("CONTROLERECEITUARIO"))))
        g.Receituarios = ReceituariosVenda.get();
    if (UsaReceitas) {
        g.Receitas = ReceitasVenda.get();
        g.ReceitasExcluidas = ReceitasExcluidas.get();
        // The order status comes from the combo box only when optical prescriptions are in use.
        g.CodStatusPedido = MostraStatusPed->currentData().toString();
    }
    // F11 with FATURARPDVNOF11 on gives faturandoAgora true and tipo 1, so the invoicing data is
    // prepared. The save-only button gives faturandoAgora false, and the closing form (tipo 2) is
    // never invoiced here.
    if (faturandoAgora && tipoEncerramento != 2) {
        // Fast invoicing: settlement, receivables and cash in the same transaction.
        TDadosFaturamentoPdv f;
        f.TotalGeral = v.TotalGeral;
        f.TotalItens = v.TotalItens;
        f.VendaAoVendedor = FCPFVendIgualCli();
        // The exchange discount counts only when an exchange was entered; otherwise it is 0.
        f.DescontoTroca = TrocaInformada ? DadosTroca.Valor : 0;
        f.TaxaAumentoPreco = v.FTaxaAumentoPreco();
        PPreparaFaturamentoGravacao(ConexaoTela(), *m_par, g, f);
    }
    // g.Troca points at the member DadosTroca, which outlives the Grava call below.
    if (TrocaInformada && !DadosTroca.Vazia())
        g.Troca = &DadosTroca;
    g.TotalGeral = v.TotalGeral;
    if (v.VendaDeReserva)
        g.CodReserva = CodReservaImportada;
    if (FUtilizaControleEntrega())
        g.Entrega = [this, faturandoAgora](TConexao* conexao, const QString& pedido) {
            PGravaEntregaVenda(conexao, pedido, faturandoAgora);
        };
    // The quote fields are filled only for a sale from a quote that still has its code.
    if (v.VendaDeOrcamento && !CodOrcVenda.isEmpty()) {
        g.CodOrc = CodOrcVenda;
        g.CodEmpresaOrc = EmpresaOrcImportado;
        g.CodigoFeed = m_par->Cad(QStringLiteral("CODIGOFEED1"));
        g.IntegraOrcamento = LoginContext().UsarInteg && Sim(m_par->Int(QStringLiteral("IMPPDVNAOFISCAL")));
    }
    TGravaVendaPdv gravador(ConexaoTela());
    // The hook runs after each save step under the step's name with the prefix "Gravacao:", so a
    // step named X runs the hook "Gravacao:X".
    gravador.AposPasso = [](const QString& passo) { ExecutaGanchoPdv(QStringLiteral("Gravacao:") + passo, nullptr); };
    // The closing form writes inside its own transaction (tipo 2).
    const QString pedido = gravador.Grava(g, tipoEncerramento == 2);
    // The text is built now but shown only later, in PEncerraGravacao or DefineNovaVendaAoAtivar.
    m_textoGravacao = FTextoVendaGravada(g.Alteracao, pedido);
    m_avisosGravacao = gravador.Avisos;
    NumeroPedidoTroca = gravador.NumeroPedidoTroca;
    // PercTroca changes only when an exchange went into the save.
    if (g.Troca)
        PercTroca = gravador.PercTroca;
    return pedido;
}

// Opens the discount and freight dialog and applies its result. The focus goes back to the code
// column and the totals are recalculated whether the dialog was confirmed or not.
void TFPDVNFisc::BtDescontoClick()
{
    TVendaPdv& v = *m_venda;
    AtualizaCabecalho();
    // The dialog gets the total without the keyed discounts.
    const double total = FTotalSemDescontoPdv(v);
    const bool tabela = Sim(m_par->Pdv(QStringLiteral("USATABELAFRETE")));
    // Freight by neighbourhood is looked up only when no freight table is in use and the customer
    // field is on screen.
    if (!tabela && CodCliente2->isVisible())
        PFreteBairroClientePdv(ConexaoTela(), v, CodCliente2->text());
    TDescontoFrete dados = FDescontoFreteVendaPdv(v);
    // The dialog's data reaches the sale only when the dialog returns true.
    if (FCriaDescontoFrete(tabela, ConexaoTela())->PInformaDescontoFrete(dados, total))
        PAplicaDescontoFretePdv(v, dados);
    v.Coluna = ColCodigo;
    v.PCalculaTotalGeral();
    MostraLinhas();
}

void TFPDVNFisc::PMostraProdutosAgregados(const QString& codigo)
{
    TVendaPdv& v = *m_venda;
    // No aggregate list is shown without the form. For a quote sale, none is shown while items are
    // being imported or when ALTERAPDVIMP is on.
    if (!FormProdutosAgreg ||
        (v.VendaDeOrcamento && (Sim(m_par->Fat(QStringLiteral("ALTERAPDVIMP"))) || v.ImportandoItens)))
        return;
    // Picking a product in the list calls PIncluiProdutoAgregado with its code.
    FormProdutosAgreg->PMostraAgregados(codigo, [this](const QString& c) { PIncluiProdutoAgregado(c); });
}

void TFPDVNFisc::POcultaProdutosAgregados()
{
    if (FormProdutosAgreg)
        FormProdutosAgreg->hide();
}

void TFPDVNFisc::PIncluiProdutoAgregado(const QString& codigo)
{
    TVendaPdv& v = *m_venda;
    // A line that already holds a code is never overwritten. The focus goes to its ColGrade column
    // so the user can finish that line first.
    if (!v.Atual()[ColCodigo].trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("Favor finalizar a inclusão do item no PDV."));
        v.Coluna = ColGrade;
        MostraLinhas();
        GridPDV->setFocus();
        return;
    }
    v.Coluna = ColCodigo;
    // The picked code goes into the blank current line in the code column.
    v.Atual()[ColCodigo] = codigo;
    MostraLinhas();
    GridPDV->setFocus();
}

bool TFPDVNFisc::FLiberaSenha(const QString& tipoLiberacao)
{
    // A thin wrapper, so the sale logic can ask this form for a release.
    return FInfSenha(tipoLiberacao);
}

bool TFPDVNFisc::FLePesoBalanca(int tipoBalanca, int porta, double& peso, QString& motivo)
{
    // Forwards to the global FLePesoBalanca. The weight and the failure reason come back through
    // the references.
    return ::FLePesoBalanca(tipoBalanca, porta, peso, motivo);
}

bool TFPDVNFisc::FChecaSenhaCancel(const QString& mensagem)
{
    // The kind of password needed depends on the sale, the parameters and whether CodPedido can be
    // edited.
    switch (FSenhaCancelPdv(*m_venda, *m_par, CodPedido->isEnabled())) {
    case TSenhaCancelPdv::Nenhuma: return true;
    case TSenhaCancelPdv::Alcada: return FSenhaAlcadaCancel();
    // This case leaves the switch and asks for the release password below.
    case TSenhaCancelPdv::Liberacao: break;
    }
    return FConfereSenhaLiberacao(mensagem);
}

bool TFPDVNFisc::FConfereSenhaLiberacao(const QString& mensagem)
{
    QString senha;
    // Cancelling the prompt refuses without a message.
    if (!PerguntaValor(QStringLiteral("Senha"), mensagem, senha, true))
        return false;
    const QString guardada = FSenhaLiberacaoPdv(ConexaoTela());
    // An empty stored password never releases.
    if (guardada.isEmpty() || !FVerificaSenha(senha.trimmed().toUpper(), guardada)) {
        MsgAviso(QStringLiteral("Senha inválida."));
        return false;
    }
    return true;
}

bool TFPDVNFisc::FSenhaAlcadaCancel()
{
    QString usuario;
    // "C" asks for a cancellation approval. The approving user comes back in usuario and is
    // recorded next.
    if (!TFSenhaAlcada::FPedeAlcada(QStringLiteral("C"), &usuario))
        return false;
    PRegistraLiberacaoCancel(usuario);
    return true;
}

void TFPDVNFisc::PRegistraLiberacaoCancel(const QString& usuario)
{
    // Best effort, in a transaction of its own: a failure never stops the deletion.
    TGravaVendaPdv::PRegistraLiberacaoCancelamento(ConexaoTela(), usuario, LoginContext().Sistema,
                                                   FObsLiberacaoCancelPdv(FCampos()));
}

// Stores in DescontoLiberado whether the keyed discount may stand, and returns the same value.
bool TFPDVNFisc::FTrataDesconto()
{
    TVendaPdv& v = *m_venda;
    // For a quote sale with ALTERAPDVIMP on, the discount is accepted with no check and no
    // recalculation.
    if (Sim(m_par->Fat(QStringLiteral("ALTERAPDVIMP"))) && v.VendaDeOrcamento) {
        DescontoLiberado = true;
        return true;
    }
    if (FDescontoAcimaDoMaximoPdv(v, *m_par)) {
        MsgAviso(QStringLiteral("O percentual de desconto informado é superior ao percentual máximo de desconto permitido,"
                                "\rdigite a senha de liberação para aceitar o desconto concedido."));
        AtualizaCabecalho();
        // The release dialog builds its request text from a request number n and the order date.
        DescontoLiberado = TFSenhasDesc::FLiberaDesconto(
            ConexaoTela(), [this](const QString& n) { return m_venda->FTextoRequisicaoDesconto(n, DataPedido->text()); });
    } else {
        DescontoLiberado = true;
    }
    // FDesconto left the items total there: the sale total again.
    v.PCalculaTotalGeral();
    return DescontoLiberado;
}


bool TFPDVNFisc::FFaturaNoF11(QPushButton* botao) const
{
    // Only the main save button invoices, and only when FATURARPDVNOF11 is set.
    return botao == BtGravar && Sim(m_par->Fat(QStringLiteral("FATURARPDVNOF11")));
}

// The checks of the key, in the order the sale's rules give; false: one
// refused (told) and the sale stays on screen.
bool TFPDVNFisc::FPassaChecagens(TTeclaGravacaoPdv tecla)
{
    TVendaPdv& v = *m_venda;
    AtualizaCabecalho();
    // A blank line under the cursor is no line being keyed: once it is
    // compacted away the cursor lands on a line finished before, which the
    // save must not finish (and ask its releases for) again.
    v.NenhumaLinhaEmDigitacao = v.Atual()[pdv::ColCodigo].trimmed().isEmpty();
    // The guard resets the flag on every return, the early refusals included, so it cannot leak
    // into later grid edits.
    const auto fim = qScopeGuard([&v] { v.NenhumaLinhaEmDigitacao = false; });
    v.PCompactaGrid();
    MostraLinhas();
    TTelaGravacaoPdv tela;
    // kCamposGravacaoPdv pairs each screen field with a flag in TTelaGravacaoPdv. The sale picks
    // its checks from those flags without touching the widgets.
    for (const auto& k : kCamposGravacaoPdv)
        tela.*k.visivel = (this->*k.campo)->isVisible();
    tela.SoGrava = BtSoGrava->isVisible();
    tela.OrcamentoManual = !CodOrcValidacaoManual.isEmpty();
    // The checks run in the sale's order, and the first refusal stops the rest.
    for (TChecagemGravacaoPdv c : v.FChecagensGravacao(tecla, tela))
        if (!FPassaChecagem(c)) {
            MostraLinhas();
            return false;
        }
    return true;
}

// Runs one check: it adjusts a field, calls the matching exit handler, or shows a refusal. Returns
// false when the check refuses.
bool TFPDVNFisc::FPassaChecagem(TChecagemGravacaoPdv checagem)
{
    TVendaPdv& v = *m_venda;
    // passa returns true when Recusou reports no refusal. Its second argument marks the message as
    // information rather than a warning.
    const auto passa = [this](const QString& mensagem, bool informacao = false) {
        return !Recusou({mensagem, informacao});
    };
    using C = TChecagemGravacaoPdv;
    switch (checagem) {
    case C::ProdutosRepetidos: return !v.FExistemProdutosRepetidos();
    case C::ReceitasOftalmicas: return FValidaReceitasOftalmicas();
    case C::TerminaLinha: return v.FTerminaLinhaGravacao();
    case C::CompletaPrazo:
        // A keyed term is padded to three digits, so "7" becomes "007".
        if (!CodPrazo->text().trimmed().isEmpty())
            CodPrazo->setText(FCompletaEsquerda(CodPrazo->text().trimmed(), 3, QLatin1Char('0')));
        return true;
    case C::ClienteGenerico:
        if (CodCliente2->text().trimmed().isEmpty())
            CodCliente2->setText(QStringLiteral("00000000"));
        AtualizaCabecalho();
        return true;
    case C::Comissao: return COMISSAOExit2(Comissao);
    case C::Comissao2: return COMISSAOExit2(Comissao2);
    case C::Cliente: return CodCliente2Exit2(false);
    case C::Vendedor: return CodVendedorExit2(false);
    case C::Vendedor2: return CodVendedor2Exit2(false);
    case C::Operacao: return CodOperExit2();
    case C::Transportadora: return CodTransptExit2();
    case C::TipoVenda: return CodTVendaExit2(true);
    case C::NumeroPedido: return CodPedidoExit2();
    case C::AtrasoCliente: AtualizaCabecalho(); return FChecaAtrasoCliente();
    case C::LimiteCredito: return FChecaLimiteCredito();
    case C::CabecalhoGravacao: return FValidaCabecalho(false);
    case C::CabecalhoFechamento: return FValidaCabecalho(true);
    case C::VendedorInformado:
        if (!CodVendedorExit2(false))
            return false;
        if (passa(TVendaPdv::FRecusaVendedorVazio(CodVendedor->text())))
            return true;
        // The focus moves to the seller field only when it can take it.
        if (CodVendedor->isVisible() && CodVendedor->isEnabled())
            CodVendedor->setFocus();
        return false;
    case C::DataEntrega: return passa(TVendaPdv::FRecusaDataEntrega(DataEntrega->text()));
    case C::Produtos: return passa(v.FRecusaSemProdutos());
    // This case asks for the prescription records but ignores the answer. The Receituarios case
    // refuses when none were given.
    case C::InformaReceituarios: FInformaReceituarios(); return true;
    case C::Receituarios:
        return FInformaReceituarios() ||
               passa(QStringLiteral("Existem produtos que requerem receituário e o mesmo não foi informado.\rO pedido "
                                     "não poderá ser faturado."));
    // A refusal here is shown as information.
    case C::OperacaoComEstoque: return passa(v.FRecusaOperacaoSemEstoque(), true);
    case C::Multiplos: return passa(v.FRecusaMultiplos());
    case C::AvisoCredito: PExibeInfCadastraisCliente(); return true;
    case C::GradeGravacao: return v.FValidaGrid(false, true);
    case C::GradeFechamento: AtualizaCabecalho(); return v.FValidaGrid(true, false);
    case C::OrcamentoManual: {
        AtualizaCabecalho();
        const TDivergenciaOrcamentoPdv d = v.FConfereOrcamentoDigitado(EmpresaOrcImportado, CodOrcValidacaoManual);
        // A divergence that is not a warning is shown as information.
        return passa(d.Mensagem, !d.Aviso);
    }
    case C::PrecosFechamento: v.PRecalculaPrecos(false); return v.FConfEstPreco();
    case C::PrecosGravacao:
        v.PRecalculaPrecos(false);
        // The buttons are disabled before the stock and price check. If the check refuses, the
        // code after the switch enables them again.
        PFinalBotoesDesab();
        if (v.FConfEstPreco())
            return true;
        break;
    case C::Desconto:
        if (FTrataDesconto())
            return true;
        break;
    }
    // Only PrecosGravacao and Desconto reach this point, on a refusal. Every other case returns
    // from inside the switch.
    GridPDV->setFocus();
    PFinalBotoesHab();
    return false;
}

void TFPDVNFisc::BtGravarClick(QPushButton* botao)
{
    TVendaPdv& v = *m_venda;
    // Nothing happens when the current option does not allow saving.
    if (!v.Opcao.Grava())
        return;
    // The button is remembered so that a release granted later can click the same button again and
    // restart this whole path.
    BotaoGravacao = botao;
    // Every kit line is confirmed again at this save, once.
    v.KitsConferidos.clear();
    // The save-only button runs the F10 checks; any other button runs the F11 checks.
    if (!FPassaChecagens(botao == BtSoGrava ? TTeclaGravacaoPdv::F10 : TTeclaGravacaoPdv::F11))
        return;
    // When INFTROCO is on for a new sale, the save stops here. BtOkTrocoClick does the rest,
    // calling PGravaEEncerra with reabilita false.
    if (Opcao() == TOpcao::Inclusao && Sim(m_par->Fat(QStringLiteral("INFTROCO")))) {
        // The sale is written from the change panel's Ok.
        m_botaoTroco = botao;
        PInfTroco();
        return;
    }
    // The observations are asked for before the transaction check, so they are asked even when
    // that check then stops the save.
    if (Opcao() == TOpcao::Inclusao && Sim(m_par->Fat(QStringLiteral("INFOBSERV"))))
        PInformaObs();
    TConexao* c = ConexaoTela();
    if (c->InTransaction()) {
        // Ended after the warning, so that the next save does not find it.
        MsgAviso(QStringLiteral("Atenção: Foi detectada uma falha no controle de transação no início da gravação."));
        try {
            // A failed rollback is ignored. The buttons come back either way.
            c->Rollback();
        } catch (const std::exception&) {
        }
        PFinalBotoesHab();
        return;
    }
    PGravaEEncerra(botao, v.Opcao == TOpcao::Alteracao ? QStringLiteral("Não conformidade durante a alteração do pedido:\r")
                                                        : QStringLiteral("Não conformidade durante a inclusão do pedido:\r"));
}

// The save of the sale on screen and its end; a failure is told and the save
// buttons come back (from the change panel they stay disabled: falhaGravacao
// without the re-enabling).
void TFPDVNFisc::PGravaEEncerra(QPushButton* botao, const QString& falhaGravacao, bool reabilita)
{
    // The items total is overwritten with the sale total before the save, so the invoicing data
    // reads TotalItens equal to TotalGeral.
    m_venda->TotalItens = m_venda->TotalGeral;
    QString pedido;
    try {
        // Only 0 or 1 is passed from here, never the closing form's 2.
        pedido = PGravaPedido(FFaturaNoF11(botao), botao == BtSoGrava ? 0 : 1);
    } catch (const std::exception& e) {
        // A formatted sale error shows its own message. Any other exception is shown as the given
        // prefix followed by what().
        const auto* formatado = dynamic_cast<const TErroFormatadoPdv*>(&e);
        MsgAviso(formatado ? formatado->Message() : falhaGravacao + QString::fromUtf8(e.what()));
        if (reabilita)
            PReabilitaAposErroGravacao();
        MostraLinhas();
        return;
    }
    PEncerraGravacao(pedido, botao);
}

void TFPDVNFisc::PInfTroco()
{
    TVendaPdv& v = *m_venda;
    // A sale from a quote adds the quote's service fee.
    const double total =
        v.TotalGeral + (v.VendaDeOrcamento ? FTaxaServicoOrcamentoPdv(ConexaoTela(), EmpresaOrcImportado, CodOrcVenda) : 0);
    // The total is kept in m_totalTroco because ValorPagoExit checks the paid amount against it.
    m_totalTroco = total;
    TotalPedido->setText(FFormataValorMascara(QStringLiteral("0.00"), total).trimmed());
    ValorPago->clear();
    // Clearing the Escape mark makes the exit check run again on this new panel.
    ValorPago->setProperty(kSaidaPorEscape, false);
    Troco->clear();
    PanelGravar->move(176, 104);
    PanelGravar->show();
    PanelGravar->raise();
    ValorPago->setFocus();
}

void TFPDVNFisc::ValorPagoExit()
{
    // Left with Escape: no check. Nothing typed is nothing paid.
    if (!PanelGravar->isVisible() || ValorPago->property(kSaidaPorEscape).toBool())
        return;
    const double pago = TVendaPdv::LeNumero(ValorPago->text());
    // The paid amount is compared using the sale's price decimals. With a total of 50.00 and 60
    // paid, the change field shows 10.00.
    if (!FValorPagoCobrePdv(pago, m_totalTroco, m_venda->DecimaisPreco)) {
        MsgAviso(QStringLiteral("Valor pago deverá ser maior ou igual ao valor total do pedido."));
        ValorPago->clear();
        ValorPago->setFocus();
        return;
    }
    Troco->setText(FFormataValorMascara(QStringLiteral("0.00"), pago - m_totalTroco).trimmed());
}

void TFPDVNFisc::BtOkTrocoClick()
{
    PanelGravar->hide();
    // The observations are asked for here, since BtGravarClick returned before asking.
    if (Sim(m_par->Fat(QStringLiteral("INFOBSERV"))))
        PInformaObs();
    PGravaEEncerra(m_botaoTroco, QStringLiteral("Não conformidade durante a gravação do pedido:\r"), false);
}


void TFPDVNFisc::PExibeInfCadastraisCliente()
{
    const QString cliente = CodCliente2->text().trimmed();
    // Without a customer nothing is looked up.
    if (cliente.isEmpty())
        return;
    const QDate mov = FDiaMovimentoPdv();
    // The summary is taken for the logged company and the movement day, and shown only when
    // Mostrar() says so.
    const TResumoCreditoCliente r = FResumoCreditoCliente(ConexaoTela(), LoginContext().CodEmpresa, cliente, mov);
    if (r.Mostrar())
        MsgInformacao(r.Texto());
}

void TFPDVNFisc::POcultaLiberacao()
{
    SenhaLib->clear();
    for (QWidget* w : {static_cast<QWidget*>(SenhaLib), static_cast<QWidget*>(BtLiberacao),
                       static_cast<QWidget*>(BtSenhaAlcada)})
        w->hide();
    LbSenha->clear();
}

void TFPDVNFisc::PMostraLiberacao()
{
    for (QWidget* w : {static_cast<QWidget*>(SenhaLib), static_cast<QWidget*>(BtLiberacao),
                       static_cast<QWidget*>(BtSenhaAlcada)})
        w->show();
    LbSenha->setText(QStringLiteral("Senha"));
}

bool TFPDVNFisc::FSenhaLiberacaoInformada()
{
    // A manager's approval of this sale's request releases it.
    if (!LiberacaoConcedida && NumLiberacao > 0)
        ChecaLibRemota();
    if (LiberacaoConcedida)
        return true;
    // An empty field never releases, even when no password is set up; the
    // stored password is a salted hash.
    const QString senha = SenhaLib->text();
    const QString guardada = m_par->Cad(QStringLiteral("SENHALIB")).trimmed();
    // Both the typed and the stored value must be non-empty before the password is checked.
    return !senha.isEmpty() && !guardada.isEmpty() && FVerificaSenha(senha, guardada);
}

void TFPDVNFisc::BtLiberacaoClick()
{
    // The type is "06" when the credit limit was exceeded and "02" otherwise. It is set even when
    // a request already exists and the method returns next.
    TipoLiberacao = LimiteCreditoExcedido == QLatin1String("S") ? QStringLiteral("06") : QStringLiteral("02");
    // Each sale makes at most one request. PEncerraGravacao sets NumLiberacao back to -1.
    if (NumLiberacao > 0) {
        MsgInformacao(QStringLiteral("Já foi solicitado uma senha de liberação."));
        return;
    }
    AtualizaCabecalho();
    try {
        // If the request fails to save, the message is shown and nothing is left pending.
        NumLiberacao = FGravaRequisicaoLiberacao(
            ConexaoTela(), TipoLiberacao,
            [this](const QString& n) { return m_venda->FTextoRequisicaoVenda(n, DataPedido->text()); });
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    LiberacaoPendente = true;
    LbSenha->setText(FTextoCodigoLiberacaoPdv(NumLiberacao));
    // The request is checked at once, in case it was approved right away.
    ChecaLibRemota();
    SenhaLib->setFocus();
}

bool TFPDVNFisc::SenhaLibExit2()
{
    // The right password (or the manager's approval) restarts the save.
    if (!FSenhaLiberacaoInformada()) {
        MsgAviso(QStringLiteral("Senha inválida."));
        SenhaLib->clear();
        SenhaLib->setFocus();
        return false;
    }
    (BotaoGravacao ? BotaoGravacao.data() : BtGravar)->click();
    return true;
}

bool TFPDVNFisc::FValidaSenhaAlcada()
{
    // A manager signs with his own user: the sale is released and saved.
    for (;;) {
        QString usuario, gerente;
        if (!TFSenhaAlcada::FPedeAlcada(QStringLiteral("V"), &usuario, &gerente))
            return false;
        if (gerente.trimmed() != QLatin1String("N"))
            break;
        SenhaLib->clear();
        MsgInformacao(QStringLiteral("Este usuário não é Gerente."));
    }
    LiberacaoConcedida = true;
    (BotaoGravacao ? BotaoGravacao.data() : BtGravar)->click();
    return true;
}

bool TFPDVNFisc::ChecaLibRemota()
{
    if (NumLiberacao <= 0)
        return false;
    const bool aprovada =
        FLiberacaoRemotaAprovadaPdv(ConexaoTela(), QStringLiteral("%1").arg(NumLiberacao, 8, 10, QLatin1Char('0')));
    if (!aprovada)
        return false;
    // The approval sets the release flag; no password reaches a field.
    LiberacaoConcedida = true;
    // A message is shown only for types "02" and "03". Any other type, such as "06", is granted
    // without a message.
    if (TipoLiberacao == QLatin1String("02"))
        MsgInformacao(QStringLiteral("Venda liberada."));
    else if (TipoLiberacao == QLatin1String("03"))
        MsgInformacao(QStringLiteral("Desconto liberado."));
    return true;
}




// Overdue documents of the customer of a sale bought on credit: a warning, a
// refusal or the manager's release, as set up.
bool TFPDVNFisc::FChecaAtrasoCliente()
{
    // The sale calls back into FSenhaLiberacaoInformada when it checks, so a release granted
    // earlier is seen.
    const TVendaPdv::TAtrasoChecado r = m_venda->FChecaAtrasoCliente(
        CodCliente2->text().trimmed(), CodPrazo->text().trimmed(), [this] { return FSenhaLiberacaoInformada(); });
    // The release fields appear before the message and get the focus after it.
    if (r.PedeLiberacao)
        PMostraLiberacao();
    if (!r.Mensagem.isEmpty())
        MsgInformacao(r.Mensagem);
    if (r.PedeLiberacao)
        SenhaLib->setFocus();
    return r.Passa;
}

// Credit limit of a new sale bought on credit (a term with days).
bool TFPDVNFisc::FChecaLimiteCredito()
{
    using A = TVendaPdv::TAcaoLimiteCredito;
    const TVendaPdv::TLimiteChecado r = m_venda->FChecaLimiteCredito(
        CodCliente2->text().trimmed(), CodPrazo->text().trimmed(), [this] { return FSenhaLiberacaoInformada(); });
    switch (r.Acao) {
    case A::Passa: return true;
    case A::RecusaCliente: CodCliente2->setFocus(); return false;
    case A::PedeLiberacao:
        PMostraLiberacao();
        // This mark makes BtLiberacaoClick request type "06".
        LimiteCreditoExcedido = QStringLiteral("S");
        MsgAviso(r.Mensagem);
        SenhaLib->setFocus();
        return false;
    case A::Desiste:
        if (r.Informacao)
            MsgInformacao(r.Mensagem);
        else
            MsgAviso(r.Mensagem);
        // The total is zeroed before the cancel is clicked, so the cancelled sale carries no
        // total.
        m_venda->TotalGeral = 0;
        BtCancelar->click();
        return false;
    }
    return true;
}

void TFPDVNFisc::PInformaObs()
{
    // Only a confirmed edit replaces the text as typed.
    QString texto = Observacao->toPlainText();
    if (TFDlgMemo::FEditaTexto(QStringLiteral("Observações"), texto, 3, 60)) {
        Observacao->setPlainText(texto);
        return;
    }
    // Cancelled: the earlier text, without trailing blanks and line breaks.
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    Observacao->setPlainText(texto);
}

void TFPDVNFisc::PEncerraGravacao(const QString& pedido, QPushButton* botao)
{
    // Whether to print is decided from the button before any state is reset.
    const bool imprime = FImprimeAposGravarPdv(*m_par, botao == BtSoGrava, botao == btTroca);
    // The print comes after the commit; a failed print never loses the sale.
    m_mostrando = true;
    // The order number is padded to ten digits, so "123" becomes "0000000123".
    CodPedido->setText(FCompletaEsquerda(pedido, 10, QLatin1Char('0')));
    m_mostrando = false;
    m_painelGravacao->setText(m_textoGravacao);
    m_textoGravacao.clear();
    // Each warning collected by the writer is shown in its own message, then the list is cleared.
    for (const QString& aviso : std::as_const(m_avisosGravacao))
        MsgAviso(aviso);
    m_avisosGravacao.clear();
    try {
        // A blank customer is sent as the generic "00000000", and the sale goes to
        // PGravaArquivoECF with the type "55".
        PGravaArquivoECF(ConexaoTela(), LoginContext().CodEmpresa, m_venda->Cab.CodCliente.trimmed().isEmpty()
                                                                       ? QStringLiteral("00000000")
                                                                       : m_venda->Cab.CodCliente.trimmed(),
                         QStringLiteral("55"), pedido);
        if (imprime)
            ExecutaGanchoPdv(QStringLiteral("Impressao"), this);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("O pedido %1 foi gravado, mas a impressão falhou:\r%2\rUse F6 para imprimi-lo novamente.")
                     .arg(pedido, QString::fromUtf8(e.what())));
    }
    // A release granted for this sale never carries over to the next one.
    POcultaLiberacao();
    LimiteCreditoExcedido.clear();
    // A release (or its request) belongs to the sale it was given for.
    LiberacaoConcedida = false;
    LiberacaoPendente = false;
    // The value -1 makes every NumLiberacao > 0 check fail until a new request is made.
    NumLiberacao = -1;
    // The prescriptions are reset and the sale is closed, and only then does the focus go back to
    // the screen.
    PNovasReceitas();
    PEncerrar();
    AplicaFocoPdv(true);
    // When the grid kept the focus through the save it gets no new focus event:
    // the next sale is keyed there at once, so its buttons come back here.
    if (GridPDV->hasFocus())
        PEntraNaGrade();
}
