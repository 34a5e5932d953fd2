/*
 * Base of the registration screens: a button panel on top and a field panel below, each button
 * wired to a step. ExecutaOpcao sets the access level, lets Opcao refuse the option, then sends it
 * to the initial state, the list, the grid search or AbreOpcao. Ok runs AntesGravar inside a
 * transaction on the recording connection, and Confirma turns its exceptions into an alert. The
 * access-level function and the list executor are shared by every form.
 */
#include "core/ui/FrmCadastroBasico.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/Transacao.h"
#include "core/Mensagens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// Widgets whose "tag" property is 99 are left alone by HabilitaControles, together with everything
// inside them.
const char* const TFrmCadastroBasico::PropriedadeTag = "tag";
const QString TFrmCadastroBasico::MsgAbortarOperacao = QStringLiteral("Deseja realmente abortar esta operação?");

namespace {
// Function-local statics, built on first use, hold the access-level function and the list executor
// for all forms.
TFuncaoNivelAcesso& FuncaoNivel()
{
    static TFuncaoNivelAcesso f;
    return f;
}
TFrmCadastroBasico::TExecutorLista& ExecutorLista()
{
    static TFrmCadastroBasico::TExecutorLista e;
    return e;
}
}

TFuncaoNivelAcesso DefineFuncaoNivelAcesso(TFuncaoNivelAcesso funcao)
{
    // The previous function is returned so that the caller can put it back.
    TFuncaoNivelAcesso anterior = FuncaoNivel();
    FuncaoNivel() = std::move(funcao);
    return anterior;
}

QString FNivelAcessoCadastro(const QString& nomeForm)
{
    // With no function set, every screen gets level "3".
    return FuncaoNivel() ? FuncaoNivel()(nomeForm) : QStringLiteral("3");
}

void TFrmCadastroBasico::DefineExecutorLista(TExecutorLista executor) { ExecutorLista() = std::move(executor); }

TFrmCadastroBasico::TFrmCadastroBasico(QWidget* pai) : TFrmChildBasico(pai)
{
    auto* layout = new QVBoxLayout(this);
    m_botoes = new QWidget(this);
    m_botoes->setObjectName(QStringLiteral("PnBotoes"));
    auto* lb = new QHBoxLayout(m_botoes);
    lb->setContentsMargins(0, 0, 0, 0);
    m_campos = new QWidget(this);
    m_campos->setObjectName(QStringLiteral("PnCampos"));
    layout->addWidget(m_botoes);
    // The field panel takes the stretch, so the buttons keep their height.
    layout->addWidget(m_campos, 1);

    // Each button is connected here, once, to its step.
    auto liga = [this](QPushButton* b, std::function<void()> f) { connect(b, &QPushButton::clicked, this, f); };
    liga(CriaBotao("BtInc", QStringLiteral("Inclusão")), [this] { IniciaOpcao(TOpcao::Inclusao); });
    liga(CriaBotao("BtAlt", QStringLiteral("Alteração")), [this] { IniciaOpcao(TOpcao::Alteracao); });
    liga(CriaBotao("BtExc", QStringLiteral("Exclusão")), [this] { IniciaOpcao(TOpcao::Exclusao); });
    liga(CriaBotao("BtCons", QStringLiteral("Consulta")), [this] { IniciaOpcao(TOpcao::Consulta); });
    liga(CriaBotao("BtLista", QStringLiteral("Lista")), [this] { IniciaOpcao(TOpcao::Lista); });
    liga(CriaBotao("BtPesq", QStringLiteral("Pesquisa")), [this] { IniciaOpcao(TOpcao::Pesquisa); });
    liga(CriaBotao("BtAnterior", QStringLiteral("Anterior")), [this] { RegistroAnterior(); });
    liga(CriaBotao("BtProximo", QStringLiteral("Próximo")), [this] { ProximoRegistro(); });
    liga(CriaBotao("BtOk", QStringLiteral("Ok")), [this] { Confirma(); });
    liga(CriaBotao("BtCancelar", QStringLiteral("Cancelar")), [this] { Cancelar(); });
    liga(CriaBotao("BtVoltar", QStringLiteral("Voltar")), [this] { Voltar(); });
    liga(CriaBotao("BtSair", QStringLiteral("Sair")), [this] { close(); });
    // Added after the last button, so the buttons stay packed to the left.
    lb->addStretch(1);
}

QPushButton* TFrmCadastroBasico::CriaBotao(const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, m_botoes);
    b->setObjectName(QString::fromLatin1(nome));
    // Off, so that a focused button does not become the dialog's default.
    b->setAutoDefault(false);
    m_botoes->layout()->addWidget(b);
    return b;
}

void TFrmCadastroBasico::DefineGradePesquisa(QAbstractItemView* grade)
{
    // May be null; the grid stays hidden until Pesquisa shows it.
    m_grade = grade;
    if (m_grade)
        m_grade->hide();
}

// F2 to F6 press Inclusão to Lista, F8 Pesquisa and F9 Ok. A mapped key counts as used even when
// its button is disabled or hidden, so it goes no further; other keys answer false.
bool TFrmCadastroBasico::TeclaFuncao(int n)
{
    const char* nome = nullptr;
    switch (n) {
    case 2: nome = "BtInc"; break;
    case 3: nome = "BtAlt"; break;
    case 4: nome = "BtExc"; break;
    case 5: nome = "BtCons"; break;
    case 6: nome = "BtLista"; break;
    case 8: nome = "BtPesq"; break;
    case 9: nome = "BtOk"; break;
    default: return false;
    }
    auto* b = m_botoes->findChild<QPushButton*>(QString::fromLatin1(nome));
    if (b && b->isEnabled() && b->isVisible())
        b->click();
    return true;
}

void TFrmCadastroBasico::ExecutaOpcao(TOpcao opcao)
{
    // Nenhuma keeps the level already set; any other option reads it again first. When Inicia
    // refuses, only a warning is shown and the screen stays as it was.
    if (opcao != TOpcao::Nenhuma)
        Opcao.DefineNivel(NivelAcesso());
    if (!Opcao.Inicia(opcao)) {
        MsgAviso(QStringLiteral("Usuário sem permissão para esta opção!"));
        return;
    }
    switch (opcao) {
    case TOpcao::Nenhuma: EstadoInicial(); break;
    case TOpcao::Lista: OpcaoLista(); break;
    case TOpcao::Pesquisa: OpcaoPesquisa(); break;
    default: AbreOpcao(); break;
    }
}

void TFrmCadastroBasico::IniciaOpcao(TOpcao opcao) { ExecutaOpcao(opcao); }

void TFrmCadastroBasico::Confirma()
{
    try {
        // The answer of Ok is dropped; only a thrown std::exception reaches the user, as an alert
        // with its text.
        Ok();
    } catch (const std::exception& e) {
        MsgAlerta(QString::fromUtf8(e.what()));
    }
}

void TFrmCadastroBasico::Cancelar()
{
    if (m_grade)
        m_grade->hide();
    // Going through ExecutaOpcao, Cancelar still depends on Opcao accepting Nenhuma.
    ExecutaOpcao(TOpcao::Nenhuma);
}

void TFrmCadastroBasico::Voltar() { Cancelar(); }

void TFrmCadastroBasico::EstadoInicial()
{
    ChaveDigitada = false;
    RegistroExibido = false;
    LimpaCampos();
    HabilitaCampos(false);
    // Every button, direct or nested in the panel, is enabled again.
    for (QAbstractButton* b : m_botoes->findChildren<QAbstractButton*>())
        b->setEnabled(true);
    if (ControleChave)
        ControleChave->setEnabled(false);
}

// The base options: clear and disable the fields and open the key control.
static void AbreChave(TFrmCadastroBasico& f)
{
    f.ChaveDigitada = false;
    f.RegistroExibido = false;
    f.LimpaCampos();
    f.HabilitaCampos(false);
    // With no key control, the fields are only cleared and disabled and the focus stays where it
    // was.
    if (f.ControleChave) {
        f.ControleChave->setEnabled(true);
        f.ControleChave->setFocus();
    }
}

void TFrmCadastroBasico::AbreOpcao()
{
    // Alteração and Exclusão act at once on a record on display.
    if (RegistroExibido && Opcao == TOpcao::Alteracao) {
        HabilitaCampos(true);
        if (ControleChave)
            ControleChave->setEnabled(false);
        FocaAposChave();
        return;
    }
    if (RegistroExibido && Opcao == TOpcao::Exclusao) {
        ExcluiRegistro();
        return;
    }
    // Any other case opens the key control: Inclusão, Consulta, and Alteração or Exclusão with no
    // record on display.
    AbreChave(*this);
}

void TFrmCadastroBasico::OpcaoPesquisa()
{
    // Without a grid, Pesquisa does nothing.
    if (m_grade) {
        m_grade->show();
        m_grade->setFocus();
    }
}

void TFrmCadastroBasico::SelecionaPesquisa()
{
    if (m_grade)
        m_grade->hide();
    // A choice in the grid enables the buttons that act on a record; a name with no button is
    // skipped.
    for (const char* nome : {"BtAlt", "BtExc", "BtAnterior", "BtProximo", "BtCancelar"})
        if (auto* b = m_botoes->findChild<QPushButton*>(QString::fromLatin1(nome)))
            b->setEnabled(true);
}

void TFrmCadastroBasico::OpcaoLista()
{
    // A shared executor, when set, takes the place of ImprimeRelatorio; either way the screen then
    // returns to its initial state.
    if (ExecutorLista())
        ExecutorLista()(*this);
    else
        ImprimeRelatorio();
    Cancelar();
}

void TFrmCadastroBasico::FocaAposChave()
{
    // The first enabled field after the key control.
    for (QWidget* w : m_campos->findChildren<QWidget*>()) {
        if (w != ControleChave && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            return;
        }
    }
}

void TFrmCadastroBasico::LimpaCampos()
{
    for (QLineEdit* e : m_campos->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            e->clear();
    for (QCheckBox* c : m_campos->findChildren<QCheckBox*>())
        c->setChecked(false);
    for (QComboBox* c : m_campos->findChildren<QComboBox*>())
        c->setCurrentIndex(c->isEditable() ? -1 : 0);
    for (QPlainTextEdit* m : m_campos->findChildren<QPlainTextEdit*>())
        m->clear();
    for (QTextEdit* m : m_campos->findChildren<QTextEdit*>())
        m->clear();
}

void TFrmCadastroBasico::HabilitaCampos(bool habilita) { HabilitaControles(habilita, m_campos); }

// Walks the direct children: a data control, or one marked "campoCadastro", is switched as a
// whole; any other widget is searched inside. A group box holding two edits therefore keeps its
// own state while both edits change.
void TFrmCadastroBasico::HabilitaControles(bool habilita, QWidget* raiz)
{
    for (QObject* o : raiz->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->property(PropriedadeTag).toInt() == 99)
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
            || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)
            || w->property("campoCadastro").toBool())
            w->setEnabled(habilita);
        else
            HabilitaControles(habilita, w);
    }
}

bool TFrmCadastroBasico::Ok()
{
    // A refusal answers false without a message from this routine.
    if (!PodeConfirmar())
        return false;
    TConexao* c = ConexaoGravacao ? ConexaoGravacao : static_cast<TConexao*>(ConexaoPrincipal());
    // Without ConexaoGravacao and without a main connection nothing is written.
    if (!c)
        throw Exception(QStringLiteral("Conexão com o banco de dados não configurada"));
    try {
        TTransacao transacao(c);
        // AntesGravar runs between the opening of the transaction and its confirmation, so an
        // exception it throws skips Confirma.
        AntesGravar();
        transacao.Confirma();
    } catch (const std::exception& e) {
        // Any std::exception is thrown again as Exception with the same text.
        throw Exception(QString::fromUtf8(e.what()));
    }
    return true;
}

QStringList TFrmCadastroBasico::FotoCampos() const
{
    // Builds entries of the form "name=value" in object-tree order: a checked box named ChA gives
    // "ChA=1", a combo gives its index, not its text.
    QStringList foto;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The editor of a grid cell belongs to the grid.
            if (!qobject_cast<QAbstractItemView*>(e->parentWidget() ? e->parentWidget()->parentWidget() : nullptr))
                foto << e->objectName() + QLatin1Char('=') + e->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            foto << c->objectName() + QLatin1Char('=') + QString::number(c->currentIndex());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            foto << w->objectName() + QLatin1Char('=') + QString::number(static_cast<QAbstractButton*>(w)->isChecked());
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            foto << m->objectName() + QLatin1Char('=') + m->toPlainText();
        } else if (auto* m = qobject_cast<QTextEdit*>(w)) {
            foto << m->objectName() + QLatin1Char('=') + m->toPlainText();
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            // One entry per cell, row by row, an empty cell giving "name=".
            for (int r = 0; r < t->rowCount(); ++r)
                for (int k = 0; k < t->columnCount(); ++k)
                    foto << t->objectName() + QLatin1Char('=') + (t->item(r, k) ? t->item(r, k)->text() : QString());
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            // Only each item's check state is recorded, not its text.
            for (int i = 0; i < l->count(); ++i)
                foto << l->objectName() + QLatin1Char('=') + QString::number(l->item(i)->checkState());
        }
    }
    return foto;
}

bool TFrmCadastroBasico::PerguntaAbortar(TOpcao opcao)
{
    // Only Inclusão and Alteração with changed fields ask; every other case lets the option be
    // dropped at once.
    if ((opcao != TOpcao::Inclusao && opcao != TOpcao::Alteracao) || !CamposAlterados())
        return true;
    return MsgPergunta(MsgAbortarOperacao, QStringLiteral("Confirmação"), false);
}
