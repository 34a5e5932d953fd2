// "Proposta": the customer proposes another value for the whole sale. The
// difference becomes a discount or a surcharge; a proposal whose profit is
// below PARAFAT.LucroMinimoProposta needs the proposal password
// (PARACAD.SenhaProposta, a salted hash) or an approved remote request of
// kind "07". A granted release is a flag; no password goes into a control.
#include "sales/closing/FPDVEnc.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/ParametrosPdv.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Pads the request number to eight digits with leading zeros, so request 42 shows as "00000042" in
// the release code the operator reads out to the manager.
QString Numero8FPDVEncProposta(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
} // namespace

namespace {
// Every value of the proposal page is a numeric field with two decimals that starts at zero. The
// label is read as UTF-8 and the control name as Latin-1.
TDefCampo ValorProposta(const char* rotulo, const char* nome)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Numerico(2).Zerado();
}
// The page in the order its controls are made; the release password shows
// only when a proposal below the limit asks it.
const TItemPagina kPaginaProposta[] = {
    {ValorProposta("Valor Pedido", "VlrPedido").SoLeitura(), {0, 0}},
    {ValorProposta("Valor Proposta", "VlrProposta"), {1, 0}},
    {ValorProposta("Valor Diferença", "VlrDiferencaP").SoLeitura(), {2, 0}},
    {ValorProposta("", "PercDescontoP").SoLeitura(), {3, 1}},
    {TDefRotulo(QStringLiteral("LDesconto"), QStringLiteral("Desconto(%)")), {3, 0}},
    {TDefRotulo(QStringLiteral("LucroPedido")), {0, 2}},
    {TDefRotulo(QStringLiteral("LucroP")), {1, 2}},
    {TDefRotulo(QStringLiteral("lbSenhaProposta"), QStringLiteral("Senha de liberação")), {4, 0}},
    {TDefCampo(QString(), QStringLiteral("SenhaProposta")).Senha().Maiusculas(), {4, 1}},
    {TDefBotao(QStringLiteral("L&iberação"), QStringLiteral("BtLibProposta")).Oculto(), {4, 2}},
    {TDefRotulo(QStringLiteral("LbSenhaProp")), {5, 0, 1, 3}},
    {TDefBotao(QStringLiteral("OK"), QStringLiteral("brPropotaOk")), {7, 1}},
    {TDefBotao(QStringLiteral("Cancelar"), QStringLiteral("btCancelarProposta")), {7, 2}},
    {TDefRotulo(QStringLiteral("LbAvisoProposta"), QStringLiteral("ATENÇÃO: Para aceitar a proposta clique OK\nPara "
                                                                  "não aceitar a proposta clique Cancelar")),
     {6, 0, 1, 3}},
};
} // namespace

// Binds the declared controls to the members in the order the page makes them. The password label
// and field start hidden, and the release button is declared hidden, so none of them shows until
// PGeraProposta finds the profit below the minimum.
void TFPDVEnc::MontaProposta()
{
    ATRIBUI_DECLARADOS(TDeclaraPagina(TabProposta).Declara(kPaginaProposta), VlrPedido, VlrProposta, VlrDiferencaP,
                      PercDescontoP, LDesconto, LucroPedido, LucroP, lbSenhaProposta, SenhaProposta, BtLibProposta,
                      LbSenhaProp, brPropotaOk, btCancelarProposta);
    lbSenhaProposta->hide();
    SenhaProposta->hide();
}

// Clears the request flag along with the values, so a fresh proposal can ask for a new release.
// m_numLiberacao and m_codSenhaLib are left as they are.
void TFPDVEnc::PLimpaProposta()
{
    m_propostaValor = m_propostaDiferenca = m_propostaPercentual = m_lucroProposta = 0;
    m_propostaAbaixo = false;
    m_libSolicitadaProposta = false;
    for (TEditNumerico* e : {VlrProposta, VlrPedido, VlrDiferencaP, PercDescontoP})
        e->SetValor(0);
    LucroP->clear();
    SenhaProposta->clear();
    LbSenhaProp->clear();
}

// Clears the closing first, then fills the order value from the sale's total. The order's profit
// is measured over TotalGeral.
void TFPDVEnc::BtPropostaClick()
{
    PLimpaEncerrameto();
    PLimpaProposta();
    MostraSenhaProposta(false);
    LbSenhaProp->clear();
    MostraPagina(TabProposta);
    VlrPedido->SetValor(m_totais.TotalVenda);
    LucroPedido->setText(m_totais.FTextoLucro(false, false, m_totais.TotalGeral));
    m_lucroProposta = 0;
    VlrProposta->setFocus();
}

bool TFPDVEnc::PGeraProposta()
{
    SenhaProposta->clear();
    const double proposta = VlrProposta->Valor(), pedido = VlrPedido->Valor();
    if (proposta <= 0)
        return FRecusa(VlrProposta, QStringLiteral("Valor da proposta não pode ser menor ou igual a 0(zero)!"), false);
    const TPropostaPdv p = FPropostaPdv(pedido, proposta);
    LDesconto->setText(p.Rotulo);
    VlrDiferencaP->SetValor(p.Diferenca);
    PercDescontoP->SetValor(p.Percentual);
    const QString lucro = m_totais.FTextoLucro(true, true, proposta);
    LucroP->setText(lucro);
    if (!lucro.isEmpty()) {
        // The margin over cost: a proposal of 150 on a cost of 120 gives (150/120 - 1) * 100 = 25.
        // With no cost the margin is 0, which asks for the password whenever the minimum is
        // positive. When the profit text is empty, m_lucroProposta keeps its last value.
        m_lucroProposta = m_estado.CustoTotal > 0 ? (proposta / m_estado.CustoTotal - 1) * 100 : 0;
        MostraSenhaProposta(false);
        // A missing or non-numeric minimum reads as 0. With a minimum of 10 and a margin of 8, the
        // password controls show; the answer to the question box is not used.
        if (m_par->Fat(QStringLiteral("LUCROMINIMOPROPOSTA")).toDouble() > m_lucroProposta) {
            MsgPergunta(QStringLiteral("O lucro da proposta é menor que o mínimo permitido!\rPara confimar esta operação é "
                                       "necessário que digite a senha de acesso."),
                        QStringLiteral("Atenção"));
            MostraSenhaProposta(true);
            SenhaProposta->clear();
            SenhaProposta->setFocus();
        }
    }
    return true;
}

// The release password of a proposal below the least profit, and its request.
void TFPDVEnc::MostraSenhaProposta(bool mostra)
{
    for (QWidget* w : {static_cast<QWidget*>(lbSenhaProposta), static_cast<QWidget*>(SenhaProposta),
                       static_cast<QWidget*>(BtLibProposta)})
        w->setVisible(mostra);
}

// Only one request is allowed per proposal. m_codSenhaLib and m_numLiberacao are the same members
// the receivables release uses, and here they take kind "07". If recording fails, the flag stays
// false so the operator can try again.
void TFPDVEnc::BtLibPropostaClick()
{
    if (m_libSolicitadaProposta) {
        MsgInformacao(QStringLiteral("Já foi solicitado pedido de liberação."));
        return;
    }
    SenhaProposta->clear();
    m_codSenhaLib = QStringLiteral("07");
    try {
        m_numLiberacao = FGravaRequisicaoLiberacao(m_tela->ConexaoVenda(), m_codSenhaLib,
                                                   [this](int numero) { return FMontaDadosRequis(numero); });
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    m_libSolicitadaProposta = true;
    LbSenhaProp->setText(QStringLiteral("Código de liberação : ") + Numero8FPDVEncProposta(m_numLiberacao) +
                         QStringLiteral("\nInforme ao gerente"));
    brPropotaOk->setFocus();
}

// The steps run in this order: the value check, then the remote approval, then the password.
void TFPDVEnc::BrPropotaOkClick()
{
    if (VlrProposta->Valor() <= 0) {
        MsgAviso(QStringLiteral("Valor da proposta não pode ser menor ou igual a 0(zero)!"));
        VlrProposta->setFocus();
        return;
    }
    // A remote request of this closing approved for the proposal.
    const bool liberadaRemota =
        m_libSolicitadaProposta && FRequisicaoAprovada(m_tela->ConexaoVenda(), m_numLiberacao, QStringLiteral("07"));
    const QString digitada = SenhaProposta->text().trimmed();
    // With no typed password, the proposal is generated again, which refreshes the margin and may
    // bring up the password controls. With a typed password, the margin from the last generation
    // is the one compared.
    if (digitada.isEmpty() && !PGeraProposta())
        return;
    if (liberadaRemota) {
        // An approved request is spent, so it cannot release a later proposal.
        m_codSenhaLib.clear();
    } else if (m_par->Fat(QStringLiteral("LUCROMINIMOPROPOSTA")).toDouble() > m_lucroProposta) {
        MostraSenhaProposta(true);
        const QString guardada = m_par->Cad(QStringLiteral("SENHAPROPOSTA")).trimmed();
        if (digitada.isEmpty()) {
            MsgAviso(QStringLiteral("É necessário informar a senha de acesso para concluir a proposta!"));
            SenhaProposta->clear();
            SenhaProposta->setFocus();
            return;
        }
        // An empty stored password refuses every typed one.
        if (guardada.isEmpty() || !FVerificaSenha(digitada, guardada)) {
            MsgPergunta(QStringLiteral("Senha inválida!"), QStringLiteral("Atenção"));
            SenhaProposta->clear();
            SenhaProposta->setFocus();
            return;
        }
    }
    const double proposta = VlrProposta->Valor(), pedido = VlrPedido->Valor();
    m_propostaValor = proposta;
    m_propostaDiferenca = VlrDiferencaP->Valor();
    m_propostaPercentual = PercDescontoP->Valor();
    // A proposal of 90 on an order of 100 counts as below the order.
    m_propostaAbaixo = proposta < pedido;
    m_totais.AplicaProposta(pedido, proposta, m_propostaDiferenca);
    Lucro->setText(LucroP->text());
    SenhaProposta->clear();
    MostraSenhaProposta(false);
    // Once accepted, the proposal tab is hidden and control returns to the closing.
    PageEnc->setTabVisible(PageEnc->indexOf(TabProposta), false);
    PValorTroco();
    VoltaEncerra();
}

// Restores the order's profit text and the remaining total, then zeroes the proposal. The request
// flag is cleared on the next open, by PLimpaProposta.
void TFPDVEnc::BtCancelarPropostaClick()
{
    Lucro->setText(LucroPedido->text());
    m_totais.RecalculaRestante();
    m_propostaValor = m_propostaDiferenca = m_propostaPercentual = 0;
    m_propostaAbaixo = false;
    for (TEditNumerico* e : {VlrProposta, VlrPedido, VlrDiferencaP, PercDescontoP})
        e->SetValor(0);
    LucroP->clear();
    PageEnc->setTabVisible(PageEnc->indexOf(TabProposta), false);
    VoltaEncerra();
}
