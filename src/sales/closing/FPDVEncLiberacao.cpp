// Release of the receivables page when the receivables exceed the
// customer's credit limit: the supervisor password typed in SenhaLibRec, or
// a request recorded in LIBERAPEDIDO ("L&iberação", kind "06") that the
// approving program outside the system marks "A". A granted release is a
// flag of the closing; no password is ever put into a control.
#include "sales/closing/FPDVEnc.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/closing/DadosFechamentoLiberacao.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/ParametrosPdv.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString Numero8(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
} // namespace

namespace {
// Below the receivables page's buttons; the password shows only when a
// release is asked.
const TItemPagina kLiberacaoReceber[] = {
    {TDefRotulo(QStringLiteral("lbSenhaLibRec"), QStringLiteral("Senha de liberação")), {6, 0}},
    {TDefCampo(QString(), QStringLiteral("SenhaLibRec")).Tamanho(8).Senha().Maiusculas(), {6, 1}},
    {TDefRotulo(QStringLiteral("LbSenhaRec")), {7, 0, 1, 5}},
};
} // namespace

void TFPDVEnc::MontaLiberacaoRec(TDeclaraPagina& p)
{
    ATRIBUI_DECLARADOS(p.Declara(kLiberacaoReceber), lbSenhaLibRec, SenhaLibRec, LbSenhaRec);
    lbSenhaLibRec->hide();
    SenhaLibRec->hide();
}

// The ways past the credit limit: the remote request, the manager's
// authority and the release password.
void TFPDVEnc::MostraLiberacaoRec(bool mostra)
{
    for (QWidget* w : {static_cast<QWidget*>(BtLiberacao), static_cast<QWidget*>(BtSenhaAlcada),
                       static_cast<QWidget*>(lbSenhaLibRec), static_cast<QWidget*>(SenhaLibRec)})
        w->setVisible(mostra);
}

void TFPDVEnc::PLimpaLiberacao()
{
    m_numLiberacao = -1;
    m_codSenhaLib.clear();
    m_libSolicitadaRec = false;
    m_liberacaoRecConcedida = false;
    SenhaLibRec->clear();
    LbSenhaRec->clear();
}

void TFPDVEnc::BtLibRecClick()
{
    if (m_libSolicitadaRec) {
        MsgInformacao(QStringLiteral("Já foi solicitado pedido de liberação"));
        return;
    }
    m_codSenhaLib = QStringLiteral("06");
    try {
        m_numLiberacao = FGravaRequisicaoLiberacao(m_tela->ConexaoVenda(), m_codSenhaLib,
                                                   [this](int numero) { return FMontaDadosRequis(numero); });
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    m_libSolicitadaRec = true;
    LbSenhaRec->setText(QStringLiteral("Código de liberação : ") + Numero8(m_numLiberacao) +
                        QStringLiteral("\nInforme ao gerente"));
    ChecaLibRemota();
    lbSenhaLibRec->show();
    SenhaLibRec->show();
    SenhaLibRec->setFocus();
}

bool TFPDVEnc::ChecaLibRemota()
{
    if (m_codSenhaLib.isEmpty() || !FRequisicaoAprovada(m_tela->ConexaoVenda(), m_numLiberacao, m_codSenhaLib))
        return false;
    // An approval is consumed.
    m_codSenhaLib.clear();
    m_liberacaoRecConcedida = true;
    return true;
}

bool TFPDVEnc::PSenhaLibRec()
{
    if (m_libSolicitadaRec)
        ChecaLibRemota();
    if (!m_liberacaoRecConcedida) {
        const QString guardada = m_par->Cad(QStringLiteral("SENHALIB")).trimmed();
        if (guardada.isEmpty() || !FVerificaSenha(SenhaLibRec->text().trimmed(), guardada)) {
            MsgInformacao(QStringLiteral("Senha inválida!"));
            SenhaLibRec->clear();
            SenhaLibRec->setFocus();
            return false;
        }
        m_liberacaoRecConcedida = true;
    }
    SenhaLibRec->clear();
    BtOkRec->click();
    return true;
}

QString TFPDVEnc::FMontaDadosRequis(int numero) const
{
    // The customer's open receivables and what of them is overdue.
    const TCreditoClienteLiberacao credito =
        FCreditoClienteLiberacao(m_tela->ConexaoVenda(), m_dados.CodCliente.trimmed(), LoginContext().DataMovimentoData());
    return FTextoRequisicaoFechamentoPdv(
        m_dados, {numero, LoginContext().Usuario, MostraCliente->text(), m_totais.Desconto, CodPrazo->text().trimmed(),
                  MostraPrazo->text(), ValorRec->text(), credito, VlrProposta->text(), VlrPedido->text(),
                  VlrDiferencaP->text(), PercDescontoP->text()});
}
