// Sales screen: a reservation or a quote taken into the sale.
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

// ---- Quote import ----------------------------------------------------------

void TFPDVNFisc::PLimpaImportacoes()
{
    // Undoes every import at once: the sale's flags and codes and the screen's own copies, with
    // the imported total back to 0. The next quote or reservation is then taken as the first and
    // asks no "already imported" question, since PImportaReserva asks on CodReservaImportada and
    // PImportaOrcamento asks on CodOrcVenda.
    TVendaPdv& v = *m_venda;
    v.VendaDeOrcamento = false;
    v.VendaDeReserva = false;
    v.CodReservaImportada.clear();
    v.CodOrcReservado.clear();
    v.EmpresaOrcReservado.clear();
    CodOrcVenda.clear();
    CodOrcEmImportacao.clear();
    CodReservaEmImportacao.clear();
    CodReservaImportada.clear();
    TotalOrcamentoImportado = 0;
}

void TFPDVNFisc::BtImpResClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor whenever the method returns, by any path, including the early return on
    // a refusal just below.
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // A refusal stops here, before any code or window is touched.
    if (Recusou(FRecusaImportaReservaPdv(*m_par)))
        return;
    // A code left from an earlier choice must not be imported by a deferred call that is still
    // pending.
    CodReservaEmImportacao.clear();
    // The reservation window is built once and reused; later clicks only bring it back, so
    // AoFechar is set only once.
    if (!FrmImpReserva) {
        // A window of its own, gone with the screen.
        FrmImpReserva = new TFrmImpReserva(ConexaoTela(), this);
        FrmImpReserva->AoFechar = [this](const QString& codigo) {
            // Escape or "&Sair" with nothing chosen gives the button back.
            if (codigo.isEmpty() && !BtImpRes->isEnabled() && (m_venda->Opcao == TOpcao::Inclusao))
                BtImpRes->setEnabled(true);
            // An empty code also lands here and clears the pending one.
            CodReservaEmImportacao = codigo;
            // The import runs from the event loop after this callback returns, so the window
            // finishes closing first. The check inside skips it when the pending code was cleared
            // in between, as another click on the button does at its start.
            if (!codigo.isEmpty())
                QTimer::singleShot(0, this, [this] {
                    if (!CodReservaEmImportacao.isEmpty())
                        PImportaReserva();
                });
        };
    }
    // The window is not modal: this method returns at once, and the wait cursor is restored with
    // it.
    FrmImpReserva->show();
    FrmImpReserva->raise();
    FrmImpReserva->activateWindow();
}

void TFPDVNFisc::PImportaReserva()
{
    TVendaPdv& v = *m_venda;
    // The pending code is taken and cleared first, so a second queued call finds nothing to
    // import.
    QString codigo = CodReservaEmImportacao;
    CodReservaEmImportacao.clear();
    if (codigo.isEmpty())
        return;
    // A second reservation on the same sale: on yes, the lines and the seller are dropped and the
    // new code replaces the old one; on no, the code is emptied and the method stops just below.
    if (!CodReservaImportada.isEmpty()) {
        if (MsgPergunta(QStringLiteral("Este PDV já importou uma Reserva. Se você Importar Reserva duas vezes no mesmo PDV, a "
                                       "primeira importação será ignorada!\rConfirma a nova importação?"))) {
            v.LimpaLinhas();
            CodReservaImportada = codigo;
            CodVendedor->clear();
        } else {
            codigo.clear();
        }
    } else {
        CodReservaImportada = codigo;
    }
    if (codigo.isEmpty()) {
        CodReservaEmImportacao.clear();
        return;
    }
    // Nothing is loaded when the reservation is not found or is refused for having no client, yet
    // PBloqueiaImportada still runs at the end.
    TReservaPdv r;
    if (TReservasPdv(ConexaoTela()).FLocalizaReserva(LoginContext().CodEmpresa, codigo, r) &&
        !Recusou(FRecusaReservaSemClientePdv(r))) {
        const QString aviso = FAvisoVendedorReservaPdv(r, CodVendedor->text());
        if (!aviso.isEmpty())
            MsgAviso(aviso);
        // The header is cleared before the reservation's client, seller and commission are
        // written; the commission is looked up only when the reservation names a seller.
        PCamposLimpa();
        v.VendaDeReserva = true;
        CodReservaImportada = codigo;
        v.CodReservaImportada = codigo;
        // m_mostrando stays true only while these fields are written from the reservation.
        m_mostrando = true;
        CodCliente2->setText(r.CodCliente);
        CodVendedor->setText(r.CodVendedor);
        if (!r.CodVendedor.isEmpty())
            Comissao->setText(FComissaoVendedorPdv(ConexaoTela(), r.CodVendedor));
        m_mostrando = false;
        AtualizaCabecalho();
        Label15->hide();
        LbEstoqProd->hide();
        // The sale becomes a new one (Inclusao) before the reservation's items are loaded into it.
        v.Opcao = TOpcao::Inclusao;
        PCarregaItensReservaPdv(ConexaoTela(), v, r.Itens);
        // A quote open on the screen is now followed up as sold.
        PAtualizaSituacaoOrcAberto();
        m_painel[0]->setText(QStringLiteral("Inclusão"));
        m_painel[1]->setText(QStringLiteral("<DEL> Exclui um Item. <INS> Inclui um Item. <Espaço> Pesquisar Produto."));
        PCamposEnabled();
        PFinalBotoesHab();
        GridPDV->setEnabled(true);
        PCursorNaLinhaNovaPdv(v);
        MostraLinhas();
        // The payment term gets the focus only when it is visible and enabled.
        if (CodPrazo->isVisible() && CodPrazo->isEnabled())
            CodPrazo->setFocus();
    }
    PBloqueiaImportada();
    CodReservaEmImportacao.clear();
}

// A sale imported from a quote or a reservation keeps its header when the
// branch does not let it be changed (PARAFAT.ALTERAPDVIMP): it goes to the closing.
void TFPDVNFisc::PBloqueiaImportada()
{
    // Sim is true only for exactly "S"; any other value, empty included, leaves the fields
    // editable.
    if (!Sim(m_par->Fat(QStringLiteral("ALTERAPDVIMP"))))
        return;
    PCamposNaoEnabled();
    // Focus moves to invoicing only when that button can take it.
    if (BtFaturar->isEnabled() && BtFaturar->isVisible())
        BtFaturar->setFocus();
}

void TFPDVNFisc::PAtualizaSituacaoOrcAberto()
{
    // Nothing to update when no quote was imported into this sale.
    if (CodOrcVenda.trimmed().isEmpty())
        return;
    // The quote's own company, else the login company when none was kept.
    const QString empresa =
        EmpresaOrcImportado.trimmed().isEmpty() ? LoginContext().CodEmpresa : EmpresaOrcImportado.trimmed();
    // The update runs inside a transaction, and Confirma is reached only when PAtualizaSituacaoOrc
    // returns normally. The last argument is true only with integration on and IMPPDVNAOFISCAL set
    // to "S".
    TTransacao transacao(ConexaoTela());
    TGravaVendaPdv(ConexaoTela())
        .PAtualizaSituacaoOrc(empresa, CodOrcVenda.trimmed(), m_par->Cad(QStringLiteral("CODIGOFEED1")),
                              LoginContext().UsarInteg && Sim(m_par->Int(QStringLiteral("IMPPDVNAOFISCAL"))));
    transacao.Confirma();
}

void TFPDVNFisc::BtImpOrcClick()
{
    TVendaPdv& v = *m_venda;
    const TRecusaImportaOrcamentoPdv recusa =
        FRecusaImportaOrcamentoPdv(*m_par, CodPedido->text(), DataPedido->DataValor().isValid());
    // When the refusal asks for the sale number, the focus goes there so it can be typed.
    if (Recusou(recusa)) {
        if (recusa.PedeNumero)
            CodPedido->setFocus();
        return;
    }
    // Both flags are raised before the choice; ImportandoItens is lowered again once the selection
    // and import return, whatever they did.
    v.VendaDeOrcamento = true;
    v.ImportandoItens = true;
    // The operation typed before is put back if the import left a visible operation field empty.
    const QString operacao = CodOper->text();
    PSelecionaImportaOrcamento();
    v.ImportandoItens = false;
    if (CodOper->isVisible() && CodOper->text().isEmpty())
        CodOper->setText(operacao);
}

void TFPDVNFisc::PSelecionaImportaOrcamento()
{
    // The choice window returns the chosen quote and its company; an empty code means nothing was
    // chosen.
    const TOrcamentoSelecionado r = TFImpOrcam::PSelecionaOrcamento(0, this);
    CodOrcEmImportacao = r.CodOrc.trimmed();
    // An empty company falls back to the login company, so EmpresaOrcImportado is never left empty
    // here.
    EmpresaOrcImportado = r.CodEmpresa.trimmed().isEmpty() ? LoginContext().CodEmpresa : r.CodEmpresa.trimmed();
    // Nothing chosen: the quote flag raised by BtImpOrcClick is dropped.
    if (CodOrcEmImportacao.isEmpty()) {
        m_venda->VendaDeOrcamento = false;
        return;
    }
    PImportaOrcamento();
}

void TFPDVNFisc::PImportaOrcamento()
{
    TVendaPdv& v = *m_venda;
    QString escolhido = CodOrcEmImportacao;
    // A second quote on the same sale: on yes, the fields are cleared but the sale number typed is
    // kept; on no, the choice is emptied and the method stops.
    if (!CodOrcVenda.isEmpty() && !escolhido.isEmpty()) {
        if (MsgPergunta(QStringLiteral("Este PDV já importou um orçamento. Se você Importar Orçamento duas vezes no mesmo PDV, "
                                       "a primeira importação será ignorada!\rConfirma a nova importação?"))) {
            const QString numero = CodPedido->text();
            PCamposLimpa();
            CodPedido->setText(numero);
            CodOrcVenda = escolhido;
        } else {
            escolhido.clear();
        }
    } else {
        CodOrcVenda = escolhido;
    }
    if (escolhido.isEmpty())
        return;
    // The sale records the quote and its company before the header is read.
    v.CodOrcReservado = escolhido;
    v.EmpresaOrcReservado = EmpresaOrcImportado;
    // Warns and forgets the quote, for a refusal found after the choice was made.
    auto esquece = [this, &v](const QString& texto) {
        MsgAviso(texto);
        CodOrcEmImportacao.clear();
        CodOrcVenda.clear();
        v.VendaDeOrcamento = false;
    };
    const TCabecalhoOrcamentoPdv cab = FCabecalhoOrcamentoPdv(ConexaoTela(), EmpresaOrcImportado, escolhido);
    // When the header is not found, nothing is loaded, but the lock, the total and the exchange
    // steps below still run.
    if (cab.Encontrado) {
        const TChecagemImportacaoOrcamentoPdv checagem =
            FChecaImportacaoOrcamentoPdv(ConexaoTela(), *m_par, cab, EmpresaOrcImportado, CodTVenda->isVisible());
        if (checagem.Recusa) {
            esquece(checagem.Mensagem);
            return;
        }
        // A quote without a client gets only the warning: no header and no items are taken.
        if (checagem.SemCliente) {
            MsgAviso(checagem.Mensagem);
        } else {
            for (const QString& aviso : FAvisosCabecalhoOrcamentoPdv(cab, CodVendedor->text(), CodPrazo->text()))
                MsgAviso(aviso);
            // The header comes from the quote.
            QString numero = CodPedido->text();
            // With NUMPDVIGUALORC "S", the sale number is the quote code filled out by
            // FCompletaEsquerda to 10 with '0'; otherwise the number already typed is kept.
            if (Sim(m_par->Fat(QStringLiteral("NUMPDVIGUALORC"))))
                numero = FCompletaEsquerda(escolhido, 10, QLatin1Char('0'));
            PCamposLimpa();
            // The movement day is the fallback for the delivery date below.
            const QDate mov = FDiaMovimentoPdv();
            m_mostrando = true;
            v.VendaDeOrcamento = true;
            MostraCampos(FCamposOrcamentoPdv(ConexaoTela(), cab, numero, Sim(m_par->Tlm(QStringLiteral("USAVENDEDOR2"))), mov));
            // The quote's sale type is the one its prices were made with.
            m_tipoVendaAnterior = cab.TipoVenda;
            m_mostrando = false;
            AtualizaCabecalho();
            PFreteDoOrcamentoPdv(v, cab);
            // The header is already on screen when the sale type is refused; the typing is then
            // cancelled.
            if (Recusou(FRecusaTipoVendaOrcamentoPdv(ConexaoTela(), cab.TipoVenda))) {
                PCancelaDigitacao(false);
                return;
            }
            if (DataEntrega->isVisible())
                DataEntrega->setText((cab.DataEntrega.isValid() ? cab.DataEntrega : mov).toString(QStringLiteral("dd/MM/yyyy")));
            // The price raise rate is read after the quote's header and sale type are in place,
            // and before any item is replayed.
            const double taxa = v.FTaxaAumentoPreco();
            Label15->hide();
            LbEstoqProd->hide();
            // With GRIDMANUALIMPORC "S", the items are not replayed: the quote is kept in
            // CodOrcValidacaoManual, and the method leaves before the lock, total and exchange
            // steps.
            if (Sim(m_par->Fat(QStringLiteral("GRIDMANUALIMPORC")))) {
                CodOrcValidacaoManual = escolhido;
                CodOrcEmImportacao.clear();
                GridPDV->setFocus();
                // The grid may already hold the focus: the save buttons come back here.
                PEntraNaGrade();
                return;
            }
            // The quote's gifts are loaded before its items are replayed.
            PCarregaBrindesOrcamentoPdv(ConexaoTela(), v, EmpresaOrcImportado, escolhido);
            PReplayItensOrcamento(escolhido, taxa, cab);
        }
    }
    PBloqueiaImportada();
    TotalOrcamentoImportado = cab.Total;
    // A linked exchange quote becomes the sale's exchange.
    if (!cab.OrcVendaTroca.isEmpty())
        PCarregaTrocaOrcamento(cab.OrcVendaTroca);
}

void TFPDVNFisc::PCarregaTrocaOrcamento(const QString& orcTroca)
{
    // The goods of the linked exchange quote become the sale's exchange.
    TVendaPdv& v = *m_venda;
    // No lines in the exchange quote: the sale's exchange stays as it was.
    TDadosTroca d = v.FTrocaDoOrcamento(EmpresaOrcImportado, orcTroca);
    if (d.Linhas.isEmpty())
        return;
    // The original order code is carried over from the exchange already on the sale.
    d.CodPedidoOriginal = DadosTroca.CodPedidoOriginal;
    // The header is refreshed before its client is read.
    AtualizaCabecalho();
    const QString cliente = v.Cab.CodCliente.trimmed();
    // The client is the header's, else the screen's, else "00000000".
    d.CodCliente = !cliente.isEmpty() ? cliente
                   : !CodCliente2->text().trimmed().isEmpty() ? CodCliente2->text().trimmed()
                                                              : QStringLiteral("00000000");
    d.CodVendedor = CodVendedor->text().trimmed();
    d.DataPedido = DataPedido->DataValor();
    DadosTroca = d;
    ValorTroca = d.Valor;
    // No sale total (every line refused): no percentage.
    PercTroca = std::round(v.TotalGeral * 1e6) != 0 ? ValorTroca * 100 / v.TotalGeral : 0;
    TrocaInformada = true;
}

void TFPDVNFisc::PReplayItensOrcamento(const QString& orcamento, double taxa, const TCabecalhoOrcamentoPdv& cab)
{
    TVendaPdv& v = *m_venda;
    // Earlier prescriptions are cleared before the quote's lines come in.
    if (ReceituariosVenda)
        ReceituariosVenda->Clear();
    const TVendaPdv::TReplayOrcamento recusas =
        v.FReplayItensOrcamento(EmpresaOrcImportado, orcamento, taxa, MarcaLinhaOrcamento);
    // The quote's promotional, value and percentage discounts go on only after all lines are in.
    v.PAplicaDescontosOrcamento(cab.DescPromocao, cab.DescontoValor, cab.DescontoPerc);
    PCursorNaLinhaNovaPdv(v);
    MostraLinhas();
    GridPDV->setEnabled(true);
    GridPDV->setFocus();
    // The grid may already hold the focus: the save buttons come back here.
    PEntraNaGrade();
    // An empty message means no line was refused. Otherwise the user is warned after the lines are
    // shown, and the typing is cancelled.
    const QString recusa = FRecusaReplayOrcamentoPdv(recusas.RecusadosForma, recusas.RecusadosEstoque);
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        PCancelaDigitacao(false);
    }
}
