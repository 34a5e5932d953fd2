/*
 * Runs the discount release dialog. Ok releases when a manager has approved the written request,
 * when a user signed through the alçada dialog, or when the typed text matches the stored release
 * password; Cancelar and Esc refuse. DescontoLiberado carries the outcome, and FLiberaDesconto
 * reads it when the dialog finishes. Once Solicita Liberação has written a request, its answer is
 * read from the database again on each Ok, so an answer given later from another station is picked
 * up by pressing Ok again.
 */
#include "sales/pos/SenhasDesc.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/RequisicaoLiberacaoPdv.h"
#include "sales/pos/SenhaAlcada.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The password under its caption, the request's notice and the buttons;
// the caption comes last, shown only.
const TItemPagina kPaginaSenhasDesc[] = {
    {TDefCampo(QString(), QStringLiteral("Password")).Senha().Maiusculas(), {1, 0, 1, 4}},
    {TDefRotulo(QStringLiteral("LbSenha")), {2, 0, 1, 4}},
    {TDefBotao(QStringLiteral("&Senha Alçada"), QStringLiteral("BtSenhaAlcada")), {3, 0}},
    {TDefBotao(QStringLiteral("Solicita &Liberação"), QStringLiteral("BtLiberacao")), {3, 1}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {3, 2}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {3, 3}},
    {TDefRotulo(QString(), QStringLiteral("Entre com a Senha")), {0, 0, 1, 4}},
};
} // namespace

const TCliqueMembro<TFSenhasDesc> TFSenhasDesc::kCliques[] = {
    {&TFSenhasDesc::BtOk, &TFSenhasDesc::BtOkClick},
    {&TFSenhasDesc::BtLiberacao, &TFSenhasDesc::BtLiberacaoClick},
    {&TFSenhasDesc::BtSenhaAlcada, &TFSenhasDesc::BtSenhaAlcadaClick},
};

TFSenhasDesc::TFSenhasDesc(TConexao* conexao, std::function<QString(const QString&)> resumo, QWidget* pai)
    : TFrmBasico(pai), m_conexao(conexao), m_resumo(std::move(resumo))
{
    setObjectName(QStringLiteral("FSenhasDesc"));
    setWindowTitle(QStringLiteral("Senha"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kPaginaSenhasDesc), Password, LbSenha, BtSenhaAlcada, BtLiberacao, BtOk,
                      BtCancelar);
    // Ok, Liberação and Senha Alçada reach their handlers through kCliques. Cancelar is wired here
    // because it only clears the flag and rejects.
    FLigaCliques(this, kCliques);
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        DescontoLiberado = false;
        reject();
    });
}

bool TFSenhasDesc::FLiberaDesconto(TConexao* conexao, std::function<QString(const QString&)> resumo)
{
    auto* f = new TFSenhasDesc(conexao, std::move(resumo));
    bool liberado = false;
    // The flag is copied when the dialog finishes, so nothing reads f after ExecutaModal returns.
    QObject::connect(f, &QDialog::finished, f, [f, &liberado] { liberado = f->DescontoLiberado; });
    f->Password->setFocus();
    f->ExecutaModal();
    return liberado;
}

bool TFSenhasDesc::TrataTecla(QKeyEvent* e)
{
    // Esc goes through the Cancelar button, so the flag is cleared on the same path as a click.
    if (e->key() == Qt::Key_Escape) {
        BtCancelar->click();
        return true;
    }
    // Enter presses Ok only from the password field; anywhere else it falls to the base handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == Password) {
        BtOk->click();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

bool TFSenhasDesc::FSenhaConfere(const QString& texto)
{
    const QString guardada = FSenhaLiberacaoPdv(m_conexao);
    // An empty stored password never releases.
    return !guardada.isEmpty() && FVerificaSenha(texto, guardada);
}

QChar TFSenhasDesc::FRespostaRequisicao()
{
    // With no request written (number 0) the answer is a null QChar. It matches neither 'A' nor
    // 'N', so Ok falls through to the password.
    if (NumLiberacaoDesc <= 0)
        return QChar();
    return FStatusRequisicaoLiberacao(m_conexao, NumLiberacaoDesc);
}

void TFSenhasDesc::BtLiberacaoClick()
{
    // Only one request is allowed per dialog. A failed write leaves LiberacaoDescSolicitada false,
    // so the button can be pressed again.
    if (LiberacaoDescSolicitada) {
        MsgInformacao(QStringLiteral("Já foi solicitado uma senha de liberação."));
        return;
    }
    try {
        NumLiberacaoDesc = FGravaRequisicaoLiberacao(m_conexao, QStringLiteral("03"), m_resumo);
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    LiberacaoDescSolicitada = true;
    LbSenha->setText(FTextoCodigoLiberacaoPdv(NumLiberacaoDesc));
    if (FRespostaRequisicao() == QLatin1Char('A')) {
        MsgInformacao(QStringLiteral("Desconto liberado."));
        LiberacaoConcedida = true;
        DescontoLiberado = true;
        accept();
        return;
    }
    Password->setFocus();
}

void TFSenhasDesc::BtOkClick()
{
    // Tentativas grows only on a failed Ok, so the fourth press after three failures refuses and
    // closes. This check comes first, so not even an alçada signature releases then.
    if (Tentativas >= 3) {
        MsgAviso(QStringLiteral("Você não tem permissão para realizar esta operação!"));
        DescontoLiberado = false;
        reject();
        return;
    }
    // The manager's answer to the request releases without the password
    // ever reaching the field.
    const QChar resposta = FRespostaRequisicao();
    if (resposta == QLatin1Char('A')) {
        MsgInformacao(QStringLiteral("Desconto liberado."));
        LiberacaoConcedida = true;
        DescontoLiberado = true;
        accept();
        return;
    }
    // A refusal ('N') blocks the password but not an alçada signature, and the warning then says
    // "recusado" instead of "Senha inválida".
    const bool recusado = resposta == QLatin1Char('N');
    if (recusado)
        LiberacaoConcedida = false;
    if (m_liberadaPorAlcada || (!recusado && FSenhaConfere(Password->text()))) {
        DescontoLiberado = true;
        accept();
        return;
    }
    MsgAviso(recusado ? QStringLiteral("Desconto recusado!") : QStringLiteral("Senha inválida!"));
    ++Tentativas;
    Password->clear();
    Password->setFocus();
    DescontoLiberado = false;
}

void TFSenhasDesc::BtSenhaAlcadaClick()
{
    // Asks again while the signing user's Gerente is "N". Cancelling the alçada dialog leaves this
    // dialog open and unchanged.
    for (;;) {
        QString gerente;
        if (!TFSenhaAlcada::FPedeAlcada(QStringLiteral("V"), nullptr, &gerente))
            return;
        if (gerente == QLatin1String("N")) {
            MsgInformacao(QStringLiteral("Este usuário não é Gerente!"));
            continue;
        }
        // The flag makes Ok release, and the click sends it through the same attempt and answer
        // checks.
        m_liberadaPorAlcada = true;
        BtOk->click();
        return;
    }
}
