#include "sales/pos/SenhaAlcada.h"

#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

TFSenhaAlcada::TFSenhaAlcada(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSenhaAlcada"));
    setWindowTitle(QStringLiteral("Senha Alçada"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* g = new QGridLayout(this);
    EdUsuario = new QLineEdit(this);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    EdUsuario->setMaxLength(10);
    EdSenha = new QLineEdit(this);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setEchoMode(QLineEdit::Password);
    g->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 0);
    g->addWidget(EdUsuario, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
    g->addWidget(EdSenha, 1, 1);
    auto* b = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton* x : {BtOk, BtCancelar}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    g->addLayout(b, 2, 0, 1, 2);
    for (QLineEdit* e : {EdUsuario, EdSenha})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            }
        });
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (!FUsuarioValido())
            return;
        Liberado = true;
        UsuarioAlcada = EdUsuario->text().trimmed();
        accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFSenhaAlcada::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (!EdUsuario->text().isEmpty() || !EdSenha->text().isEmpty()) {
            EdUsuario->clear();
            EdSenha->clear();
        } else {
            reject();
        }
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

bool TFSenhaAlcada::FUsuarioValido()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!c)
        c = ConexaoPrincipal();
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("Select Usuario, Senha, Gerente, LiberaTroca From CadUsua Where Usuario = :PUsuario"));
    q.Params().Items(0).SetValue(EdUsuario->text().trimmed());
    q.Open();
    auto recusa = [this](const QString& t, QLineEdit* campo) {
        MsgInformacao(t);
        campo->clear();
        campo->setFocus();
        return false;
    };
    if (q.IsEmpty())
        return recusa(QStringLiteral("Usuário não cadastrado!"), EdUsuario);
    if (!FVerificaSenha(EdSenha->text().trimmed(), q.FieldByName(QStringLiteral("SENHA")).AsString().trimmed()))
        return recusa(QStringLiteral("Senha inválida!"), EdSenha);
    const QString gerente = q.FieldByName(QStringLiteral("GERENTE")).AsString().trimmed();
    const QString troca = q.FieldByName(QStringLiteral("LIBERATROCA")).AsString().trimmed();
    GerenteAlcada = gerente;
    // Cancelling or deleting at the sales screen: any valid user signs.
    if (ModoAlcada == QLatin1String("C"))
        return true;
    if (ModoAlcada == QLatin1String("V")) {
        if (troca != QLatin1String("S") && gerente != QLatin1String("S")) {
            MsgInformacao(QStringLiteral("O usuário não é um gerente nem possui acesso de liberação de trocas!"));
            EdUsuario->setFocus();
            return false;
        }
        return true;
    }
    if (!SomenteGerentes && gerente != QLatin1String("S")) {
        MsgInformacao(QStringLiteral("O usuário não é um gerente!"));
        EdUsuario->setFocus();
        return false;
    }
    return true;
}

bool TFSenhaAlcada::FPedeAlcada(const QString& modo, QString* usuario, QString* gerente)
{
    TFSenhaAlcada d;
    d.ModoAlcada = modo;
    ExecutaDialogo(&d);
    if (usuario)
        *usuario = d.UsuarioAlcada;
    if (gerente)
        *gerente = d.GerenteAlcada;
    return d.Liberado;
}

TFSenhaGerente::TFSenhaGerente(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSenhaGerente"));
    setWindowTitle(QStringLiteral("Senha"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* g = new QGridLayout(this);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    g->addWidget(new QLabel(QStringLiteral("Informe a senha para liberação"), this), 0, 0, 1, 3);
    g->addWidget(Password, 1, 0, 1, 3);
    BtOk = new QPushButton(QStringLiteral("&OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    BtSenhaAlcada = new QPushButton(QStringLiteral("Senha &Alçada"), this);
    BtSenhaAlcada->setObjectName(QStringLiteral("BtSenhaAlcada"));
    BtSenhaAlcada->hide();
    g->addWidget(BtOk, 2, 0);
    g->addWidget(BtCancel, 2, 1);
    g->addWidget(BtSenhaAlcada, 2, 2);
    for (QPushButton* b : {BtOk, BtCancel, BtSenhaAlcada})
        b->setAutoDefault(false);
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (Tentativas < 3) {
            if (!SenhaEsperada.isEmpty() && FVerificaSenha(Password->text(), SenhaEsperada)) {
                accept();
                return;
            }
            MsgAviso(QStringLiteral("Senha Inválida!"));
            ++Tentativas;
            Password->clear();
            Password->setFocus();
            if (Tentativas < 3)
                return;
        }
        MsgAviso(QStringLiteral("Você não tem permissão para realizar esta operação!"));
        reject();
    });
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtSenhaAlcada, &QPushButton::clicked, this, [this] {
        TFSenhaAlcada d(this);
        d.SomenteGerentes = true;
        ExecutaDialogo(&d);
        if (d.Liberado) {
            UsuarioAlcada = d.UsuarioAlcada;
            accept();
        }
    });
}

bool TFSenhaGerente::FPedeSenha(const QString& senhaEsperada, bool alcada)
{
    TFSenhaGerente d;
    d.SenhaEsperada = senhaEsperada;
    d.BtSenhaAlcada->setVisible(alcada);
    return ExecutaDialogo(&d) == QDialog::Accepted;
}

TFSenhaLib::TFSenhaLib(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSenhaLib"));
    setWindowTitle(QStringLiteral("Liberação"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* g = new QGridLayout(this);
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    EdtSenha->setEchoMode(QLineEdit::Password);
    g->addWidget(new QLabel(QStringLiteral("Senha:"), this), 0, 0);
    g->addWidget(EdtSenha, 0, 1);
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    g->addWidget(BtOk, 1, 0);
    g->addWidget(BtCancelar, 1, 1);
    for (QPushButton* b : {BtOk, BtCancelar})
        b->setAutoDefault(false);
    connect(EdtSenha, &QLineEdit::textEdited, EdtSenha, [this](const QString& t) {
        if (t != t.toUpper())
            EdtSenha->setText(t.toUpper());
    });
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFSenhaLib::FPedeSenha(QString& senha)
{
    TFSenhaLib d;
    const bool ok = ExecutaDialogo(&d) == QDialog::Accepted;
    senha = d.EdtSenha->text();
    return ok;
}
