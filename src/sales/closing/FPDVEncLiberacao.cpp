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
// Delphi-like "%-Ns": left aligned, padded (never cut).
QString Esq(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' ')); }
QString Dir(const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); }
QString Num82(double v) { return QStringLiteral("        ") + Dir(QString::number(v, 'f', 2), 8); }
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
    AtribuiDeclarados(p.Declara(kLiberacaoReceber), lbSenhaLibRec, SenhaLibRec, LbSenhaRec);
    lbSenhaLibRec->hide();
    SenhaLibRec->hide();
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
    const QString cliente = m_dados.CodCliente.trimmed();
    // The customer's open receivables and what of them is overdue.
    const TCreditoClienteLiberacao credito =
        FCreditoClienteLiberacao(m_tela->ConexaoVenda(), cliente, LoginContext().DataMovimentoData());
    const double limite = credito.Limite, aberto = credito.Aberto, atraso = credito.Atraso;
    QStringList l;
    l << QStringLiteral("Pedido......: ") + Numero8(numero);
    l << QStringLiteral("Usuário.....: ") + LoginContext().Usuario;
    l << QString();
    l << QStringLiteral("Vendedor....: ") + Esq(m_dados.CodVendedor, 8) + QLatin1Char(' ') + Esq(m_dados.NomeVendedor, 50);
    l << QStringLiteral("Data Pedido.: ") + Esq(m_dados.DataPedido, 8) + QLatin1Char(' ');
    l << QStringLiteral("Cliente.....: ") + Esq(cliente, 8) + QLatin1Char(' ') + Esq(MostraCliente->text(), 50);
    l << QString() << QStringLiteral("Itens do Pedido:") << QString();
    const QString cabecalho = Esq(QStringLiteral("Código"), 6) + QStringLiteral("  ") + Esq(QStringLiteral("Descrição"), 30) +
                              QStringLiteral("  ") + Dir(QStringLiteral("Und"), 3) + QStringLiteral("  ") +
                              Dir(QStringLiteral("Grade"), 4) + QStringLiteral("  ") + Dir(QStringLiteral("Qtde"), 5) +
                              QStringLiteral("  ") + Dir(QStringLiteral("Preço"), 5) + QStringLiteral("  ") +
                              Dir(QStringLiteral("Tot.Prod."), 9) + QLatin1Char(' ') + Esq(QStringLiteral("Ref."), 20);
    l << cabecalho << QString(cabecalho.size(), QLatin1Char('-'));
    for (const TLinhaPedidoPdv& i : m_dados.Linhas) {
        if (i.CodProd.trimmed().isEmpty())
            continue;
        l << Esq(i.CodProd, 6) + QStringLiteral("  ") + Esq(i.Descricao.left(30), 30) + QStringLiteral("  ") +
                 Dir(i.Unidade, 2) + QStringLiteral("  ") + Dir(i.Grade.left(4), 5) + QStringLiteral("  ") + Dir(i.Qtde, 5) +
                 QStringLiteral("  ") + Dir(i.Preco, 5) + QStringLiteral("  ") + Dir(i.Total, 10) + QLatin1Char(' ') +
                 Esq(i.Referencia, 20);
    }
    l << QString();
    l << QStringLiteral("Desconto Vlr...:") + Num82(m_totais.Desconto);
    l << QStringLiteral("% Desconto.....:") + Num82(m_dados.DescontoPerc);
    l << QString();
    l << QStringLiteral("Prazo.......:           ") + Esq(CodPrazo->text().trimmed(), 3) + QLatin1Char(' ') +
             Esq(MostraPrazo->text(), 30);
    l << QStringLiteral("Vlr. receber.......:    ") + Esq(ValorRec->text(), 10);
    l << QStringLiteral("Limite de Crédito .:    ") + Esq(QString::number(limite), 10);
    l << QStringLiteral("Valor em Aberto....:    ") + Esq(QString::number(aberto), 10);
    l << QStringLiteral("Disponível.........:    ") + Esq(QString::number(limite - aberto), 10);
    l << QStringLiteral("Total em Atraso....:    ") + Esq(QString::number(atraso), 10);
    l << QString() << QStringLiteral("Proposta:") << QString();
    l << QStringLiteral("Vlr. Proposta......: ") + Dir(VlrProposta->text(), 10) + QLatin1Char(' ');
    l << QStringLiteral("Vlr. Pedido........: ") + Dir(VlrPedido->text(), 10) + QLatin1Char(' ');
    l << QStringLiteral("Vlr. Diferença.....: ") + Dir(VlrDiferencaP->text(), 10) + QLatin1Char(' ');
    l << QStringLiteral("Desconto ..........: ") + Dir(PercDescontoP->text(), 10) + QLatin1Char(' ');
    l << QString();
    return l.join(QLatin1Char('\n'));
}
