/*
 * Builds the manager-confirmation dialog and the static entry point that decides whether to show
 * it. With registrar, FConfirmaSenhaParametro first reads the PARACAD switch through
 * FSolicitaSenhaParametro. It then runs the dialog modally. Ok runs FValidaUsuario against cadusua
 * and, when the property Texto is set, writes the MOVLOG row before accepting. FValidaUsuario
 * stores the confirmed user in m_usuario, which PGravaMovLog reads, so validation must come before
 * logging. Read errors are shown in a message box and end as a refusal.
 */
#include "sales/items/configpdv/SenhaLParam.h"

#include "core/Escritores.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FormRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every query and log write of the dialog uses the main connection of TFrmBasico, not one passed
// in.
TConexao* Conexao()
{
    return TFrmBasico::ConexaoPrincipal();
}

// The manager's user and password, then Ok and Cancelar, which the
// keyboard never reaches.
const TItemPagina kSenhaAlcada[] = {
    {TDefCampo(QStringLiteral("Usuário:"), QStringLiteral("EdUsuario")).Tamanho(10).Maiusculas(), {0, 0}},
    {TDefCampo(QStringLiteral("Senha:"), QStringLiteral("EdSenha")).Tamanho(8).Senha().Maiusculas(), {1, 0}},
};
const TItemPagina kBotoesSenhaAlcada[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).SemFoco(), {0, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")).SemFoco(), {0, 2}},
};

} // namespace

TSolicitaSenha FSolicitaSenhaParametro(TConexao* conexao)
{
    try {
        // Any std::exception from the read becomes Falhou after the error box, so callers can tell
        // a failed read from a switch that is off.
        return TConsultasSenhaLParam(conexao).FSolicitaSenha() ? TSolicitaSenha::Sim : TSolicitaSenha::Nao;
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro ao buscar o parametro \"solicitasenhaalcadaparametros,\"\r") +
                QString::fromUtf8(e.what()) +
                QStringLiteral("\rVerifique se a Tabela \"paracad\" está gravada corretamente,\rCaso contrario, entre em "
                               "contato com o suporte Técnico!"));
        return TSolicitaSenha::Falhou;
    }
}

TFSenhaLParam::TFSenhaLParam(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSenhaLParam"));
    setWindowTitle(QStringLiteral("Senha de Alçada"));
    TDeclaraPagina campos = TDeclaraPagina::Parte(this);
    ATRIBUI_DECLARADOS(campos.Grupo(QString(), QString(), {0, 0}).Declara(kSenhaAlcada), EdUsuario, EdSenha);
    TDeclaraPagina botoes = TDeclaraPagina::Parte(this);
    // Stretching the empty column 0 pushes Ok and Cancelar, at columns 1 and 2, to the right.
    botoes.grade->setColumnStretch(0, 1);
    ATRIBUI_DECLARADOS(botoes.Declara(kBotoesSenhaAlcada), BtOk, BtCancelar);
    // Ok accepts only after FValidaUsuario passes. The audit row is written only when Texto was
    // set, which FConfirmaSenhaParametro does only with registrar.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (!FValidaUsuario())
            return;
        const QString texto = property("Texto").toString();
        if (!texto.isEmpty())
            PGravaMovLog(texto);
        accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    EdUsuario->setFocus();
}

// Escape on a form with text only clears both fields and goes back to the user, so a second
// Escape, now on empty fields, cancels. Typing a user and pressing Escape twice therefore closes
// the dialog. Returning true keeps the key from the base handling.
bool TFSenhaLParam::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        if (EdUsuario->text().isEmpty() && EdSenha->text().isEmpty()) {
            BtCancelar->click();
        } else {
            EdUsuario->clear();
            EdSenha->clear();
            EdUsuario->setFocus();
        }
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

TConsultasSenhaLParam TFSenhaLParam::Consultas(TConexao* conexao) { return TConsultasSenhaLParam(conexao); }

bool TFSenhaLParam::FValidaUsuario()
{
    QString senha, gerente;
    bool achou = false;
    try {
        // The user name is trimmed for the lookup, and the same trimmed text is what m_usuario
        // keeps on success.
        achou = Consultas(Conexao()).FUsuario(EdUsuario->text().trimmed(), senha, gerente);
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro ao abrir a Tabela \"cadusua\",\r") + QString::fromUtf8(e.what()));
        return false;
    }
    // The hash is derived even for an unknown user, so the answer time does
    // not tell the two apart.
    const bool confere = FVerificaSenha(EdSenha->text().trimmed(), achou ? senha : QString());
    if (!achou) {
        MsgInformacao(QStringLiteral("Usuário não cadastrado!"));
        EdUsuario->clear();
        EdSenha->clear();
        EdUsuario->setFocus();
        return false;
    }
    if (!confere) {
        MsgInformacao(QStringLiteral("Senha inválida!"));
        EdSenha->clear();
        EdSenha->setFocus();
        return false;
    }
    // A user who is not a manager keeps both fields filled, so only the user field needs retyping.
    if (gerente != QLatin1String("S")) {
        MsgInformacao(QStringLiteral("Usuário não é gerente!"));
        EdUsuario->setFocus();
        return false;
    }
    m_usuario = EdUsuario->text().trimmed();
    return true;
}

void TFSenhaLParam::PGravaMovLog(const QString& texto)
{
    try {
        TTransacao t(Conexao());
        // Only the first 20 characters of the caller's text, then trimmed, go to the MOVLOG row,
        // so a 25-character form name keeps its first 20.
        GravaMovLog(Conexao(), QStringLiteral("PARAMETRO"), texto.left(20).trimmed(), QStringLiteral("A"), QString(),
                    m_usuario, LoginContext().Sistema);
        // Confirma is reached only when GravaMovLog returns without throwing.
        t.Confirma();
    } catch (const std::exception& e) {
        // A failed log write is only reported: the Ok handler still calls accept afterwards.
        MsgErro(QStringLiteral("Ocorreu um erro ao Gravar MovLog \r") + QString::fromUtf8(e.what()));
    }
}

bool TFSenhaLParam::FConfirmaSenhaParametro(const QString& texto, bool registrar)
{
    if (registrar) {
        // Without registrar the switch is not read and the dialog always opens.
        const TSolicitaSenha s = FSolicitaSenhaParametro(Conexao());
        if (s == TSolicitaSenha::Falhou)
            return false;
        if (s == TSolicitaSenha::Nao)
            return true;
    }
    auto* d = new TFSenhaLParam;
    // With auto-deletion off, closing does not free the dialog, so the delete below is its only
    // release.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    if (registrar)
        d->setProperty("Texto", texto);
    const bool ok = d->ExecutaModal() == QDialog::Accepted;
    delete d;
    return ok;
}

void RegistraSenhaLParam(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFSenhaLParam"), [](QWidget* pai) { return new TFSenhaLParam(pai); });
}
