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
#include "core/ui/Componentes.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/ParametrosPdv.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
QString Numero8FPDVEncProposta(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
} // namespace

void TFPDVEnc::MontaProposta()
{
    auto* g = new QGridLayout(TabProposta);
    auto numero = [this](const char* nome, bool editavel) {
        auto* e = new TEditNumerico(TabProposta, 2);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetValor(0);
        e->setReadOnly(!editavel);
        if (!editavel)
            e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    auto rotulo = [this](const char* nome, const QString& t = QString()) {
        auto* l = new QLabel(t, TabProposta);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    VlrPedido = numero("VlrPedido", false);
    VlrProposta = numero("VlrProposta", true);
    VlrDiferencaP = numero("VlrDiferencaP", false);
    PercDescontoP = numero("PercDescontoP", false);
    LDesconto = rotulo("LDesconto", QStringLiteral("Desconto(%)"));
    LucroPedido = rotulo("LucroPedido");
    LucroP = rotulo("LucroP");
    lbSenhaProposta = rotulo("lbSenhaProposta", QStringLiteral("Senha de liberação"));
    SenhaProposta = new QLineEdit(TabProposta);
    SenhaProposta->setObjectName(QStringLiteral("SenhaProposta"));
    SenhaProposta->setEchoMode(QLineEdit::Password);
    connect(SenhaProposta, &QLineEdit::textEdited, SenhaProposta, [this](const QString& t) {
        if (t != t.toUpper())
            SenhaProposta->setText(t.toUpper());
    });
    BtLibProposta = Botao(TabProposta, "BtLibProposta", QStringLiteral("L&iberação"));
    LbSenhaProp = rotulo("LbSenhaProp");
    brPropotaOk = Botao(TabProposta, "brPropotaOk", QStringLiteral("OK"));
    btCancelarProposta = Botao(TabProposta, "btCancelarProposta", QStringLiteral("Cancelar"));
    int r = 0;
    auto linha = [&](QWidget* l, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        if (extra)
            g->addWidget(extra, r, 2);
        ++r;
    };
    linha(new QLabel(QStringLiteral("Valor Pedido"), TabProposta), VlrPedido, LucroPedido);
    linha(new QLabel(QStringLiteral("Valor Proposta"), TabProposta), VlrProposta, LucroP);
    linha(new QLabel(QStringLiteral("Valor Diferença"), TabProposta), VlrDiferencaP);
    linha(LDesconto, PercDescontoP);
    linha(lbSenhaProposta, SenhaProposta, BtLibProposta);
    g->addWidget(LbSenhaProp, r++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("ATENÇÃO: Para aceitar a proposta clique OK\nPara não aceitar a proposta clique "
                                           "Cancelar"),
                            TabProposta),
                 r++, 0, 1, 3);
    g->addWidget(brPropotaOk, r, 1);
    g->addWidget(btCancelarProposta, r, 2);
    for (QWidget* w : {static_cast<QWidget*>(lbSenhaProposta), static_cast<QWidget*>(SenhaProposta),
                       static_cast<QWidget*>(BtLibProposta)})
        w->hide();
    connect(brPropotaOk, &QPushButton::clicked, this, [this] { BrPropotaOkClick(); });
    connect(btCancelarProposta, &QPushButton::clicked, this, [this] { BtCancelarPropostaClick(); });
    connect(BtLibProposta, &QPushButton::clicked, this, [this] { BtLibPropostaClick(); });
}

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

void TFPDVEnc::BtPropostaClick()
{
    PLimpaEncerrameto();
    PLimpaProposta();
    for (QWidget* w : {static_cast<QWidget*>(lbSenhaProposta), static_cast<QWidget*>(SenhaProposta),
                       static_cast<QWidget*>(BtLibProposta)})
        w->hide();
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
    if (proposta <= 0) {
        MsgAviso(QStringLiteral("Valor da proposta não pode ser menor ou igual a 0(zero)!"));
        VlrProposta->setFocus();
        return false;
    }
    const double diferenca = pedido > proposta ? pedido - proposta : proposta - pedido;
    LDesconto->setText(pedido > proposta ? QStringLiteral("Desconto(%)") : QStringLiteral("Acréscimo(%)"));
    VlrDiferencaP->SetValor(ArredondaCasas(2, diferenca));
    PercDescontoP->SetValor(pedido != 0 ? ArredondaCasas(2, diferenca * 100 / pedido) : 0);
    const QString lucro = m_totais.FTextoLucro(true, true, proposta);
    LucroP->setText(lucro);
    if (!lucro.isEmpty()) {
        m_lucroProposta = m_estado.CustoTotal > 0 ? (proposta / m_estado.CustoTotal - 1) * 100 : 0;
        for (QWidget* w : {static_cast<QWidget*>(lbSenhaProposta), static_cast<QWidget*>(SenhaProposta),
                           static_cast<QWidget*>(BtLibProposta)})
            w->hide();
        if (m_par->Fat(QStringLiteral("LUCROMINIMOPROPOSTA")).toDouble() > m_lucroProposta) {
            MsgPergunta(QStringLiteral("O lucro da proposta é menor que o mínimo permitido!\rPara confimar esta operação é "
                                       "necessário que digite a senha de acesso."),
                        QStringLiteral("Atenção"));
            for (QWidget* w : {static_cast<QWidget*>(lbSenhaProposta), static_cast<QWidget*>(SenhaProposta),
                               static_cast<QWidget*>(BtLibProposta)})
                w->show();
            SenhaProposta->clear();
            SenhaProposta->setFocus();
        }
    }
    return true;
}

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
    if (digitada.isEmpty() && !PGeraProposta())
        return;
    if (liberadaRemota) {
        m_codSenhaLib.clear();
    } else if (m_par->Fat(QStringLiteral("LUCROMINIMOPROPOSTA")).toDouble() > m_lucroProposta) {
        for (QWidget* w : {static_cast<QWidget*>(lbSenhaProposta), static_cast<QWidget*>(SenhaProposta),
                           static_cast<QWidget*>(BtLibProposta)})
            w->show();
        const QString guardada = m_par->Cad(QStringLiteral("SENHAPROPOSTA")).trimmed();
        if (digitada.isEmpty()) {
            MsgAviso(QStringLiteral("É necessário informar a senha de acesso para concluir a proposta!"));
            SenhaProposta->clear();
            SenhaProposta->setFocus();
            return;
        }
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
    m_propostaAbaixo = proposta < pedido;
    if (proposta < pedido) {
        m_totais.Desconto += m_propostaDiferenca;
        m_totais.TotalVenda = proposta;
    } else if (proposta > pedido) {
        m_totais.Acrescimo += m_propostaDiferenca;
        m_totais.TotalVenda = proposta;
    }
    Lucro->setText(LucroP->text());
    SenhaProposta->clear();
    for (QWidget* w : {static_cast<QWidget*>(lbSenhaProposta), static_cast<QWidget*>(SenhaProposta),
                       static_cast<QWidget*>(BtLibProposta)})
        w->hide();
    PageEnc->setTabVisible(PageEnc->indexOf(TabProposta), false);
    PValorTroco();
    VoltaEncerra();
}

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
