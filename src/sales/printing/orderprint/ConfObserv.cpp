/*
 * Implements the dialog that edits the two invoice observation texts. The memos are filled from
 * storage each time the window is shown, and Ok writes both through GravaObservacoesNf with the
 * process-wide save observer, closing only when the write succeeds. RegistraConfObserv makes the
 * window creatable by its class name.
 */
#include "sales/printing/orderprint/ConfObserv.h"
#include "sales/printing/orderprint/ObservacoesNf.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/FormRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// A function-local static holds the observer, so one observer serves every instance and stays set
// until replaced. Until DefineObservadorGravacao is called it holds no callable.
TFConfObserv::TObservadorGravacao& Observador()
{
    static TFConfObserv::TObservadorGravacao o;
    return o;
}

// Memos never wrap and always show both scrollbars, so each typed line keeps its own layout.
QPlainTextEdit* Memo(const char* nome, QWidget* pai)
{
    auto* m = new QPlainTextEdit(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the memo; Enter breaks the line.
    m->setTabChangesFocus(true);
    return m;
}

QGroupBox* Grupo(const QString& titulo, QPlainTextEdit* memo, QWidget* pai)
{
    auto* g = new QGroupBox(titulo, pai);
    // Both groups get the same fixed height inside the fixed 333×327 window.
    g->setFixedHeight(130);
    auto* l = new QVBoxLayout(g);
    l->addWidget(memo);
    return g;
}

} // namespace

TFConfObserv::TFConfObserv(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfObserv"));
    setWindowTitle(QStringLiteral("Configurar campos de observação da NF."));
    setFixedSize(333, 327);

    Observacao = Memo("Observacao", this);
    DadosAdic = Memo("DadosAdic", this);
    auto* dica = new QLabel(QStringLiteral("P/ sair dos campos de Obs. tecle <TAB>."), this);
    dica->setObjectName(QStringLiteral("lbDica"));
    btOk = new QPushButton(QStringLiteral("&Ok"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    // Neither button is auto-default, so Enter is not taken by a focused button as a click.
    btOk->setAutoDefault(false);
    btCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btOk);
    botoes->addWidget(btCancel);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Grupo(QStringLiteral("Observação"), Observacao, this));
    l->addWidget(Grupo(QStringLiteral("Dados Adicionais"), DadosAdic, this));
    l->addWidget(dica);
    l->addStretch();
    l->addLayout(botoes);

    connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the shared observer for every later save made by any instance.
void TFConfObserv::DefineObservadorGravacao(TObservadorGravacao observador) { Observador() = std::move(observador); }

TConexao* TFConfObserv::Conexao() const { return ConexaoPrincipal(); }

// The texts are read when the window opens. Being modal, it only becomes
// active again after its own message boxes, and reading then would throw
// away what the user typed.
void TFConfObserv::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    CarregaTextos();
}

void TFConfObserv::CarregaTextos()
{
    // Texts of the signed-in company code. The memos are overwritten, so anything typed before the
    // show is discarded.
    const TObservacoesNf textos = FLeObservacoesNf(Conexao(), LoginContext().CodEmpresa);
    Observacao->setPlainText(textos.Observacao);
    DadosAdic->setPlainText(textos.DadosAdic);
}

// Saves the memo texts untrimmed. On an exception the error is shown and the dialog stays open
// with the typed text, because only success reaches accept().
void TFConfObserv::btOkClick()
{
    const TObservacoesNf textos{Observacao->toPlainText(), DadosAdic->toPlainText()};
    try {
        GravaObservacoesNf(Conexao(), LoginContext().CodEmpresa, textos, Observador());
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao gravar os campos de observação da NF:\r") + QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

void RegistraConfObserv(FormRegistry& registro)
{
    // Registers a factory under kClasseConfObserv, so the window can be created from its class
    // name with a parent.
    registro.Registra(QString::fromLatin1(kClasseConfObserv), [](QWidget* pai) { return new TFConfObserv(pai); });
}
