// Sales screen: the header fields left with Enter and the header
// completeness check.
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

// ---- Header checks ---------------------------------------------------------

void TFPDVNFisc::Recusa(QLineEdit* campo, const QString& mensagem, QComboBox* lista)
{
    // Checks the sales screen's header fields as the operator leaves each one and checks the
    // header as a whole. ChecaCampoCabecalho sends a widget to its own Exit2 check; most checks
    // pass a disabled or empty field and otherwise ask a lookup function, write the returned code
    // and name back through MostraChecagem, or clear the field with Recusa and return false.
    // Checks feed one another: a customer entered with Enter fills terms, carrier, salesman and
    // sale type and runs their checks, while terms and sale type recompute prices or totals
    // through m_venda and MostraLinhas. FValidaCabecalho gathers the header for FFaltaCabecalhoPdv
    // and sends focus to the missing field. The F7 panel edits CodCliente and MostraCliente4 and
    // copies them into CodCliente2 and MostraCliente2.
    MsgAviso(mensagem);
    // The message comes first, then the field and, when given, its name list are emptied.
    campo->clear();
    if (lista)
        lista->clear();
    // Focus moves only when the field can take it, so a hidden or locked field is cleared without
    // grabbing focus.
    if (campo->isVisible() && campo->isEnabled())
        campo->setFocus();
}

// The cheque's customer of the closing: the header shows it and the order
// is written for it.
void TFPDVNFisc::DefineClienteVenda(const QString& codCliente, const QString& nome)
{
    // The code and name are written as given; no customer check runs here.
    CodCliente2->setText(codCliente);
    MostraNome(MostraCliente2, nome);
}

void TFPDVNFisc::MostraNome(QComboBox* lista, const QString& nome)
{
    // An empty name leaves the list empty rather than holding a blank item.
    lista->clear();
    if (!nome.isEmpty())
        lista->addItem(nome);
}

bool TFPDVNFisc::MostraChecagem(QLineEdit* campo, QComboBox* lista, const TCampoChecadoPdv& checagem)
{
    // The returned code is always written back. The name is shown on success, and also on refusal
    // when LimpaNome is false; with LimpaNome true a refusal empties both the field and its list.
    campo->setText(checagem.Codigo);
    if (checagem || !checagem.LimpaNome)
        MostraNome(lista, checagem.Nome);
    if (checagem)
        return true;
    Recusa(campo, checagem.Recusa, checagem.LimpaNome ? lista : nullptr);
    return false;
}

bool TFPDVNFisc::FValidaCabecalho(bool semDescontoPrazo)
{
    // Snapshots each field's text, visibility and enabled state for the check below.
    const auto campo = [](QLineEdit* e) { return TCampoTelaPdv{e->text(), e->isVisible(), e->isEnabled()}; };
    TCabecalhoTelaPdv c;
    c.SegundoNumero = campo(PedidoCliente);
    c.TipoVenda = campo(CodTVenda);
    c.Vendedor = campo(CodVendedor);
    c.Cliente = campo(CodCliente2);
    c.Prazo = campo(CodPrazo);
    c.Transportadora = campo(CodTranspt);
    // The two parameters and a callback that runs the terms check are handed over, so the terms
    // are checked only when the rule asks for it.
    const TFaltaCabecalhoPdv falta =
        FFaltaCabecalhoPdv(Sim(m_par->Tlm(QStringLiteral("VALIDACABEC"))), Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV"))),
                           c, [&] { return CodPrazoExit2(semDescontoPrazo); });
    // A false result means no field is missing.
    if (!falta)
        return true;
    // A missing field with no message fails without showing anything more.
    if (falta.Mensagem.isEmpty())
        return false;
    MsgAviso(falta.Mensagem);
    using C = TCampoCabecalhoPdv;
    const QMap<C, QPair<QLineEdit*, QComboBox*>> campos = {
        {C::SegundoNumero, {PedidoCliente, nullptr}}, {C::TipoVenda, {CodTVenda, MostraTVenda}},
        {C::Vendedor, {CodVendedor, MostraVendedor}},  {C::Cliente, {CodCliente2, MostraCliente2}},
        {C::Prazo, {CodPrazo, MostraPrazo}},           {C::Transportadora, {CodTranspt, MostraTransportadora}}};
    // Looks up which field and name list belong to the missing part of the header.
    const auto [e, lista] = campos.value(falta.Campo);
    // The field and its list are re-enabled so the operator can fill it even if it had been
    // locked.
    e->setEnabled(true);
    if (lista)
        lista->setEnabled(true);
    if (e->isVisible())
        e->setFocus();
    return false;
}

// ---- Name panel (F7) ---------------------------------------------------------

void TFPDVNFisc::BtNomeClick()
{
    // The panel opens with the header's current customer code and name.
    PFinalBotoesDesab();
    CodCliente->setText(CodCliente2->text());
    MostraCliente4->setText(MostraCliente2->currentText());
    PanelCliente->show();
    CodCliente->setFocus();
}

// The panel's customer checked; a refusal clears the code (and the name
// when it says so) and keeps the focus there.
bool TFPDVNFisc::ChecaClientePainel(bool vendeBloqueado, bool avisa)
{
    // Raised for the whole check and lowered on both outcomes.
    m_checandoPainelCliente = true;
    const TClienteChecadoPdv checagem = FChecaClientePainelNomePdv(ConexaoTela(), CodCliente->text(), vendeBloqueado);
    // The code from the check is written before any refusal clears it.
    CodCliente->setText(checagem.Codigo);
    if (!checagem.Nome.isEmpty())
        MostraCliente4->setText(checagem.Nome);
    if (avisa && !checagem.Aviso.isEmpty())
        MsgInformacao(checagem.Aviso);
    // A refusal empties the code, empties the name only when LimpaNome asks for it, and leaves the
    // focus on the panel's code field.
    if (!checagem) {
        CodCliente->clear();
        if (checagem.LimpaNome)
            MostraCliente4->clear();
        MsgAviso(checagem.Recusa);
        CodCliente->setFocus();
    }
    m_checandoPainelCliente = false;
    return bool(checagem);
}

void TFPDVNFisc::CopiaClientePainel()
{
    CodCliente2->setText(CodCliente->text());
    MostraNome(MostraCliente2, MostraCliente4->text());
}

bool TFPDVNFisc::CodClienteExit()
{
    // An empty code leaves the panel without any check.
    if (CodCliente->text().trimmed().isEmpty())
        return true;
    // Blocked customers pass only when PERMITIRVENDACLIBLOQ allows them, and notices are shown.
    if (!ChecaClientePainel(Sim(m_par->Pdv(QStringLiteral("PERMITIRVENDACLIBLOQ"))), true))
        return false;
    const QString prazo = FClienteVendaPdv(ConexaoTela(), CodCliente->text()).CodPrazo;
    // The customer's terms are copied only when terms or customer can still be edited and the
    // customer has terms set.
    if ((CodPrazo->isEnabled() || CodCliente2->isEnabled()) && !prazo.isEmpty())
        CodPrazo->setText(prazo);
    CopiaClientePainel();
    return true;
}

void TFPDVNFisc::BtOkNomeClick()
{
    // The OK button accepts a blocked customer whatever the parameter says, and shows no notices.
    if (!ChecaClientePainel(true, false))
        return;
    CopiaClientePainel();
    FechaPainelCliente();
}

// The panel hidden: the keying goes back to the grid.
void TFPDVNFisc::FechaPainelCliente()
{
    // PanelCliente is hidden and the keying goes back to GridPDV through PEntraNaGrade.
    PanelCliente->hide();
    GridPDV->setEnabled(true);
    GridPDV->setFocus();
    PEntraNaGrade();
}

bool TFPDVNFisc::ChecaCampoCabecalho(QWidget* campo)
{
    // Widgets not listed here pass with true.
    if (campo == CodCliente)
        return CodClienteExit();
    if (campo == CodCliente2) {
        const bool ok = CodCliente2Exit2(true);
        // The reservations notice is shown for any filled code, whether or not the check passed.
        if (!CodCliente2->text().trimmed().isEmpty()) {
            const QString aviso = FAvisoReservasClientePdv(ConexaoTela(), CodCliente2->text(), MostraCliente2->currentText());
            if (!aviso.isEmpty())
                MsgInformacao(aviso);
        }
        return ok;
    }
    if (campo == CodPedido)
        return CodPedidoExit2();
    if (campo == CodVendedor)
        return CodVendedorExit2(true);
    if (campo == CodVendedor2)
        return CodVendedor2Exit2(true);
    if (campo == CodPrazo) {
        const bool ok = CodPrazoExit2();
        // With ALTERAPRECOPDV set to "N" and items already keyed, a new payment term recomputes
        // the item prices.
        if (ok && m_par->Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N") &&
            !m_venda->Linhas.first()[ColCodigo].isEmpty()) {
            AtualizaCabecalho();
            m_venda->PRecalculaPrecos(true);
            MostraLinhas();
        }
        return ok;
    }
    if (campo == CodTVenda)
        return CodTVendaExit2(true);
    if (campo == CodOper)
        return CodOperExit2();
    if (campo == CodTranspt)
        return CodTransptExit2();
    // The cast holds because campo is one of the two commission fields.
    if (campo == Comissao || campo == Comissao2)
        return COMISSAOExit2(static_cast<QLineEdit*>(campo));
    if (campo == CodProfissional)
        return CodProfissionalExit2();
    if (campo == PedidoCliente)
        return PedidoClienteExit2();
    if (campo == DataPedido)
        return DataPedidoExit2();
    if (campo == DataEntrega)
        return DataEntregaExit2();
    if (campo == DataVenPos)
        return DataVenPosExit2();
    return true;
}

bool TFPDVNFisc::COMISSAOExit2(QLineEdit* campo)
{
    if (!campo->isEnabled())
        return true;
    // The second flag tells the rule apart for the second salesman's commission.
    const QString recusa = FRecusaComissaoPdv(TVendaPdv::LeNumero(campo->text()), campo == Comissao2);
    if (recusa.isEmpty())
        return true;
    Recusa(campo, recusa);
    return false;
}

bool TFPDVNFisc::CodCliente2Exit2(bool enter)
{
    // enter true means the operator left the field, so the customer's defaults are applied; with
    // false the customer is only validated.
    if (!CodCliente2->isEnabled())
        return true;
    if (CodCliente2->text().trimmed().isEmpty())
        return true;
    const QDate mov = FDiaMovimentoPdv();
    const TClienteChecadoPdv checagem =
        FChecaClienteVendaPdvCab(ConexaoTela(), CodCliente2->text(), mov, Sim(m_par->Pdv(QStringLiteral("PERMITIRVENDACLIBLOQ"))));
    const QString cod = checagem.Codigo;
    // A code with no registration is accepted as typed back, with no name and no defaults.
    if (checagem.SemCadastro) {
        CodCliente2->setText(cod);
        return true;
    }
    if (!MostraChecagem(CodCliente2, MostraCliente2, checagem))
        return false;
    if (!checagem.Aviso.isEmpty())
        MsgInformacao(checagem.Aviso);
    const TClienteVendaPdv& cli = checagem.Cliente;
    if (enter) {
        const QString prazo = cli.CodPrazo;
        // Terms and sale type come from the customer only when FClienteDefinePrazoETipo allows it;
        // a carrier is filled only into an empty, editable field.
        if (!prazo.isEmpty() && m_venda->FClienteDefinePrazoETipo())
            CodPrazo->setText(prazo);
        const QString transp = cli.CodTranspt;
        if (CodTranspt->isEnabled() && CodTranspt->text().trimmed().isEmpty() && !transp.isEmpty())
            CodTranspt->setText(transp);
        const QString vend = cli.CodVendedor;
        // A salesman the user cannot change gives way to the customer's own.
        if (!Sim(m_par->Fat(QStringLiteral("INFCODBARRASVEND"))) && !CodVendedor->isEnabled() && !vend.isEmpty() &&
            vend != CodVendedor->text().trimmed()) {
            CodVendedor->clear();
            MostraVendedor->setCurrentIndex(-1);
        }
        // An empty salesman field takes the customer's salesman. If FRecusaVendedorDoClientePdv
        // refuses it, the whole sale is cancelled, not just this field.
        if (CodVendedor->text().trimmed().isEmpty() && !vend.isEmpty()) {
            CodVendedor->setText(vend);
            const QString recusa = FRecusaVendedorDoClientePdv(ConexaoTela(), vend, cod,
                                                               Sim(m_par->Pdv(QStringLiteral("FILTRARVENDEDOREMP"))),
                                                               LoginContext().CodEmpresa);
            if (!recusa.isEmpty()) {
                MsgAviso(recusa);
                BtCancelarClick();
                return false;
            }
            // With enter false, CodVendedorExit2 checks the salesman even if the field is
            // disabled, and does not fill the commission.
            CodVendedorExit2(false);
        }
        const QString tipo = cli.CodTVenda;
        if (!tipo.isEmpty() && m_venda->FClienteDefinePrazoETipo()) {
            CodTVenda->setText(tipo);
            // CodTVendaExit2 returns at once on a disabled field, so it is enabled for the check.
            // Afterwards it stays locked when BLOQTPVENDACLIENTE is set, or gets back its earlier
            // state; the name list follows it.
            const bool bloqueia = Sim(m_par->Pdv(QStringLiteral("BLOQTPVENDACLIENTE")));
            const bool habilitado = CodTVenda->isEnabled();
            if (bloqueia)
                CodTVenda->setEnabled(true);
            CodTVendaExit2(false);
            CodTVenda->setEnabled(bloqueia ? false : habilitado);
            MostraTVenda->setEnabled(CodTVenda->isEnabled());
        }
        if (Sim(m_par->Fat(QStringLiteral("EXIBEINFCADCLIENTE"))))
            PExibeInfCadastraisCliente();
        if (Sim(m_par->Pdv(QStringLiteral("MOSTRAOBSCLIENTE"))) && !cli.Observacao.isEmpty())
            MsgInformacao(cli.Observacao, QStringLiteral("Observações Sobre o Cliente"));
    }
    // A generic customer has no professional: that field is disabled and emptied. Otherwise it
    // depends on MOSTRAPROFISSIONAL.
    const bool generico = FClienteGenericoPdv(cod, m_par->Fat(QStringLiteral("CLIENTEAV")));
    CodProfissional->setEnabled(!generico && Sim(m_par->Pdv(QStringLiteral("MOSTRAPROFISSIONAL"))));
    if (generico)
        CodProfissional->clear();
    AtualizaCabecalho();
    return true;
}

bool TFPDVNFisc::CodVendedorExit2(bool enter)
{
    // A disabled field is skipped only when left with Enter; a call with enter false still checks
    // it.
    if (!CodVendedor->isEnabled() && enter)
        return true;
    if (CodVendedor->text().trimmed().isEmpty())
        return true;
    if (!SaiVendedor(CodVendedor, MostraVendedor, enter ? Comissao : nullptr))
        return false;
    const QString cod = CodVendedor->text();
    TQueryBdeDbExpress t(ConexaoTela());
    const QDateTime agora = QDateTime::currentDateTime();
    // The login's movement date is used when set, else today; the salesman must have an open shift
    // at that date and the current time, or is cleared.
    const QDate mov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : agora.date();
    if (!FBuscaTurnoAberto(t, cod, mov.toString(QStringLiteral("dd/MM/yyyy")), agora.time().toString(QStringLiteral("HH:mm:ss")))) {
        CodVendedor->clear();
        MostraVendedor->clear();
        if (CodVendedor->isEnabled())
            CodVendedor->setFocus();
        return false;
    }
    return true;
}

bool TFPDVNFisc::CodVendedor2Exit2(bool enter)
{
    if (!CodVendedor2->isEnabled())
        return true;
    if (CodVendedor2->text().trimmed().isEmpty())
        return true;
    return SaiVendedor(CodVendedor2, MostraVendedor2, enter ? Comissao2 : nullptr);
}

bool TFPDVNFisc::SaiVendedor(QLineEdit* campo, QComboBox* lista, QLineEdit* comissao)
{
    // FILTRARVENDEDOREMP limits the salesman to the login's company.
    const TVendedorChecadoPdv vend = FChecaVendedorPdv(
        ConexaoTela(), campo->text(), Sim(m_par->Pdv(QStringLiteral("FILTRARVENDEDOREMP"))), LoginContext().CodEmpresa);
    if (!MostraChecagem(campo, lista, vend))
        return false;
    if (comissao)
        comissao->setText(vend.Comissao);
    return true;
}

bool TFPDVNFisc::CodPrazoExit2(bool semDescontoPrazo)
{
    if (!CodPrazo->isEnabled())
        return true;
    QString cod = CodPrazo->text().trimmed();
    if (cod.isEmpty())
        return true;
    // The code is passed through ZeroEsquerda with width 3 and written back before the lookup.
    cod = ZeroEsquerda(cod, 3);
    CodPrazo->setText(cod);
    // The sale type goes into the check only when its field is shown.
    const TPrazoVendaPdv p = FChecaPrazoVendaPdv(ConexaoTela(), cod, CodTVenda->isVisible() ? CodTVenda->text().trimmed() : QString(),
                                                 CodCliente2->text().trimmed(), semDescontoPrazo);
    if (!p.Recusa.isEmpty()) {
        Recusa(CodPrazo, p.Recusa, MostraPrazo);
        return false;
    }
    MostraNome(MostraPrazo, p.Nome);
    // A term that sets a discount replaces the sale's percentage; totals are then recomputed and
    // redrawn.
    if (p.DefineDesconto)
        m_venda->DescontoPerc = p.DescontoPerc;
    AtualizaCabecalho();
    m_venda->PCalculaTotalGeral();
    MostraLinhas();
    return true;
}

bool TFPDVNFisc::CodTVendaExit2(bool confirma)
{
    TVendaPdv& v = *m_venda;
    if (!CodTVenda->isEnabled())
        return true;
    QString cod = CodTVenda->text().trimmed();
    // An empty code skips the lookup but still goes through the price decision below with an empty
    // type.
    if (!cod.isEmpty()) {
        const QString usuario = LoginContext().Usuario;
        const TTipoVendaChecadoPdv tipo = FChecaTipoVendaPdv(ConexaoTela(), cod, usuario, FUsuarioInterno(usuario));
        if (!MostraChecagem(CodTVenda, MostraTVenda, tipo))
            return false;
        cod = tipo.Codigo;
        // The type's price index switches PrecoPadrao under the m_mostrando guard, and only when
        // that list is shown and enabled.
        if (tipo.IndicePreco >= 0 && PrecoPadrao->isVisible() && PrecoPadrao->isEnabled()) {
            m_mostrando = true;
            PrecoPadrao->setCurrentIndex(tipo.IndicePreco);
            m_mostrando = false;
        }
    }
    AtualizaCabecalho();
    using P = TVendaPdv::TPrecosTipoVenda;
    // FPrecosAoMudarTipoVenda compares the new type with m_tipoVendaAnterior and the confirma flag
    // to choose between asking, recomputing or keeping prices.
    switch (v.FPrecosAoMudarTipoVenda(cod, m_tipoVendaAnterior, confirma)) {
    case P::Pergunta:
        // Declining restores the previous type and returns false, leaving m_tipoVendaAnterior
        // unchanged.
        if (!MsgPergunta(QStringLiteral("Ao alterar o Tipo de Venda, o preço dos itens será alterado. Deseja continuar?"))) {
            CodTVenda->setText(m_tipoVendaAnterior);
            AtualizaCabecalho();
            return false;
        }
        [[fallthrough]];
    case P::Recalcula:
        v.PRecalculaPrecos(true);
        break;
    case P::Mantem:
        break;
    }
    if (!cod.isEmpty())
        v.PCalculaTotalGeral();
    // Remembered so the next change is compared with this type.
    m_tipoVendaAnterior = cod;
    MostraLinhas();
    return true;
}

bool TFPDVNFisc::FCPFVendIgualCli()
{
    // Answers true only when BtSoGrava is shown and both codes are filled, and then only from the
    // document lookup.
    if (!BtSoGrava->isVisible())
        return false;
    const QString vendedor = CodVendedor->text().trimmed();
    const QString cliente = CodCliente2->text().trimmed();
    if (vendedor.isEmpty() || cliente.isEmpty())
        return false;
    return FVendedorMesmoDocumentoClientePdv(ConexaoTela(), vendedor, cliente);
}

QString TFPDVNFisc::FCodOper()
{
    // A shown field wins; otherwise CODOPERPRONTAENTRE applies when salesman and customer share a
    // document, and TPOPPAD in every other case.
    if (CodOper->isVisible())
        return CodOper->text();
    if (FCPFVendIgualCli())
        return m_par->Tlm(QStringLiteral("CODOPERPRONTAENTRE"));
    return m_par->Fat(QStringLiteral("TPOPPAD"));
}

bool TFPDVNFisc::CodOperExit2()
{
    if (!CodOper->isEnabled())
        return true;
    if (CodOper->text().trimmed().isEmpty())
        return true;
    if (!MostraChecagem(CodOper, MostraOper, FChecaOperacaoPdv(ConexaoTela(), CodOper->text())))
        return false;
    const QString usuario = LoginContext().Usuario;
    // The operation must exist and also be allowed for the user; TPOPPAD is passed as the
    // fallback.
    const TCampoChecadoPdv permitida = FChecaOperacaoUsuarioPdv(ConexaoTela(), CodOper->text(), usuario,
                                                                FUsuarioInterno(usuario), m_par->Fat(QStringLiteral("TPOPPAD")));
    if (permitida)
        return true;
    // With LimpaNome the operation is simply refused; otherwise the field is set to the returned
    // code and its description, and false still keeps the operator on the field.
    if (permitida.LimpaNome) {
        Recusa(CodOper, permitida.Recusa, MostraOper);
        return false;
    }
    // Back to the standard operation.
    MsgAviso(permitida.Recusa);
    CodOper->setText(permitida.Codigo);
    MostraNome(MostraOper, FOperacaoVendaPdv(ConexaoTela(), permitida.Codigo).Descricao);
    if (CodOper->isVisible() && CodOper->isEnabled())
        CodOper->setFocus();
    return false;
}

bool TFPDVNFisc::CodProfissionalExit2()
{
    if (!CodProfissional->isEnabled() || CodProfissional->text().trimmed().isEmpty())
        return true;
    return MostraChecagem(CodProfissional, MostraProfissional,
                          FChecaProfissionalPdv(ConexaoTela(), CodProfissional->text(), CodCliente2->text()));
}

bool TFPDVNFisc::PedidoClienteExit2()
{
    // A filled, editable number is passed through ZeroEsquerda with width 8.
    if (PedidoCliente->isEnabled() && !PedidoCliente->text().trimmed().isEmpty())
        PedidoCliente->setText(ZeroEsquerda(PedidoCliente->text().trimmed(), 8));
    // An empty number, when both parameters demand it, triggers the full header check.
    if (PedidoCliente->text().trimmed().isEmpty() && Sim(m_par->Tlm(QStringLiteral("VALIDACABEC"))) &&
        Sim(m_par->Fat(QStringLiteral("PEDIRSEGNUMPDV"))))
        return FValidaCabecalho(false);
    if (BtSoGrava->isHidden() || PedidoCliente->isHidden() || PedidoCliente->text().trimmed().isEmpty())
        return true;
    const TRecusaTelaPdv recusa =
        FRecusaPedidoRelacionadoPdv(ConexaoTela(), LoginContext().CodEmpresa, PedidoCliente->text(), CodVendedor->text());
    // Recusou decides on the refusal; a refused number is cleared and keeps the focus.
    if (!Recusou(recusa))
        return true;
    PedidoCliente->clear();
    PedidoCliente->setFocus();
    return false;
}

bool TFPDVNFisc::DataPedidoExit2()
{
    if (!DataPedido->isEnabled())
        return true;
    // The order date is required whenever it is editable.
    if (DataPedido->Vazia()) {
        MsgAviso(QStringLiteral("Data do PDV não pode ficar em branco."));
        DataPedido->setFocus();
        return false;
    }
    return ValidaDataMask(DataPedido, QStringLiteral("Data do PDV"));
}

bool TFPDVNFisc::DataEntregaExit2()
{
    // Slashes are removed so an empty mask counts as no delivery date; otherwise both dates must
    // be valid and the delivery must not come before the order.
    if (DataEntrega->isHidden() || DataEntrega->text().remove(QLatin1Char('/')).trimmed().isEmpty())
        return true;
    if (!ValidaDataMask(DataEntrega, QStringLiteral("Data de Entrega")) || !DataPedidoExit2())
        return false;
    const QString recusa = FRecusaEntregaAntesDoPedidoPdv(FTextoParaData(DataEntrega->text()), DataPedido->DataValor());
    if (recusa.isEmpty())
        return true;
    Recusa(DataEntrega, recusa);
    return false;
}

bool TFPDVNFisc::DataVenPosExit2()
{
    if (!DataVenPos->isEnabled())
        return true;
    // The typed date is completed first and then checked against the movement day; the message is
    // only informative, and only Recusa clears the field.
    DataVenPos->setText(CompletaData(DataVenPos->text()));
    const TDataContratoPdv d = FChecaDataContratoPdv(DataVenPos->text(), FDiaMovimentoPdv());
    if (!d.Mensagem.isEmpty())
        MsgInformacao(d.Mensagem);
    if (!d.Recusa)
        return true;
    DataVenPos->clear();
    DataVenPos->setFocus();
    return false;
}

bool TFPDVNFisc::CodTransptExit2()
{
    // Carrier left empty or locked passes; otherwise its code and name come from the lookup.
    if (!CodTranspt->isEnabled() || CodTranspt->text().trimmed().isEmpty())
        return true;
    return MostraChecagem(CodTranspt, MostraTransportadora, FChecaTransportadoraPdv(ConexaoTela(), CodTranspt->text()));
}
