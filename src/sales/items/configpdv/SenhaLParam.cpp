#include "sales/items/configpdv/SenhaLParam.h"

#include "core/Escritores.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/Transacao.h"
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

TConexao* Conexao()
{
    return TFrmBasico::ConexaoPrincipal();
}

void Maiusculas(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int p = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(p);
        }
    });
}

} // namespace

TSolicitaSenha FSolicitaSenhaParametro(TConexao* conexao)
{
    try {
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
    auto* grupo = new QGroupBox(this);
    auto* g = new QGridLayout(grupo);
    EdUsuario = new QLineEdit(grupo);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    EdUsuario->setMaxLength(10);
    Maiusculas(EdUsuario);
    EdSenha = new QLineEdit(grupo);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setMaxLength(8);
    EdSenha->setEchoMode(QLineEdit::Password);
    Maiusculas(EdSenha);
    g->addWidget(new QLabel(QStringLiteral("Usuário:"), grupo), 0, 0);
    g->addWidget(EdUsuario, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha:"), grupo), 1, 0);
    g->addWidget(EdSenha, 1, 1);
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton* b : {BtOk, BtCancelar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addLayout(botoes);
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
        GravaMovLog(Conexao(), QStringLiteral("PARAMETRO"), texto.left(20).trimmed(), QStringLiteral("A"), QString(),
                    m_usuario, LoginContext().Sistema);
        t.Confirma();
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Ocorreu um erro ao Gravar MovLog \r") + QString::fromUtf8(e.what()));
    }
}

bool TFSenhaLParam::FConfirmaSenhaParametro(const QString& texto, bool registrar)
{
    if (registrar) {
        const TSolicitaSenha s = FSolicitaSenhaParametro(Conexao());
        if (s == TSolicitaSenha::Falhou)
            return false;
        if (s == TSolicitaSenha::Nao)
            return true;
    }
    auto* d = new TFSenhaLParam;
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
