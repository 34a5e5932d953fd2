/*
 * Builds the customer-release form as a grid, reads one customer by code through TGravaLiBCad and
 * writes the release back through the same class. A code is typed or picked in CodClienteExit2,
 * which pads it, loads the name, block flag and references, and moves focus on. OK runs that check
 * again, packs the fields into a TLiberacaoCadastro and calls Grava, then clears the form for the
 * next customer. The user and date fields are shown read-only, come from the login context on each
 * show, and are stored with the record.
 */
#include "finance/LiBCad.h"

#include "core/Escritores.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "finance/GravaLiBCad.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/CadastroPadrao.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Set by the constructor; being a QPointer, it turns null once the form is destroyed.
QPointer<TFLiBCad> FLiBCad;

TFLiBCad::TFLiBCad(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FLibCad"));
    setWindowTitle(QStringLiteral("Liberação do Cadastro do Cliente"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    TCadastroPadrao::ForcaMaiusculas(CodCliente);
    g->addWidget(CodCliente, 0, 1);
    MostraCliente = new QLabel(this);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    g->addWidget(MostraCliente, 0, 2, 1, 2);
    CliBloqueado = new QCheckBox(QStringLiteral("Bloqueado"), this);
    CliBloqueado->setObjectName(QStringLiteral("CliBloqueado"));
    g->addWidget(CliBloqueado, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Referências\nBancárias"), this), 2, 0);
    RefBancarias = new QPlainTextEdit(this);
    RefBancarias->setObjectName(QStringLiteral("RefBancarias"));
    g->addWidget(RefBancarias, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Referências\nComerciais"), this), 3, 0);
    RefComerciais = new QPlainTextEdit(this);
    RefComerciais->setObjectName(QStringLiteral("RefComerciais"));
    g->addWidget(RefComerciais, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Usuário"), this), 4, 0);
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    g->addWidget(Usuario, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 4, 2);
    Data = new QLineEdit(this);
    Data->setObjectName(QStringLiteral("Data"));
    g->addWidget(Data, 4, 3);
    // These two only display session values, so they can neither be edited nor reached with Tab.
    for (QLineEdit* e : {Usuario, Data}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    auto* botoes = new QHBoxLayout;
    g->addLayout(botoes, 5, 0, 1, 4);
    BtOK = new QPushButton(QStringLiteral("&OK"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtOK, BtCancelar, BtSair})
        botoes->addWidget(b);
    connect(BtOK, &QPushButton::clicked, this, [this] { BtOKClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });
    FLiBCad = this;
}

void TFLiBCad::showEvent(QShowEvent* evento)
{
    TFrmChildBasico::showEvent(evento);
    // Refilled on every show, so a reopened form carries the current login user and movement date.
    Usuario->setText(LoginContext().Usuario);
    Data->setText(LoginContext().DataMovimento);
}

bool TFLiBCad::CodClienteExit2()
{
    // The focus is read first. When the check fires because the user is heading for Sair or
    // Cancelar, it passes at once, so leaving the form is never blocked by a bad code.
    QWidget* foco = focusWidget();
    if (foco == BtSair || foco == BtCancelar)
        return true;
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        // An empty code opens the customer search. A cancelled search leaves the code empty and
        // keeps focus in the field.
        codigo = FEscolheClientePesquisa(this).Codigo;
        if (codigo.isEmpty()) {
            CodCliente->setFocus();
            return false;
        }
    }
    // The padded code is written back, so the field shows the exact key that was looked up.
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    const TClienteLiberacao cliente = TGravaLiBCad(FLocalizaConexao(QStringLiteral("RoDuduriv"))).Le(codigo);
    if (!cliente.existe) {
        MsgAviso(QStringLiteral("Cliente não cadastrado !"));
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(cliente.nome);
    // When the check is run from OK, only the name is refreshed. The flag and references the user
    // has just edited are kept and not reloaded from the database.
    if (foco != BtOK) {
        CliBloqueado->setChecked(cliente.bloqueado);
        // Without a complement row the reference editors keep whatever text they already held.
        if (cliente.temComplemento) {
            RefComerciais->setPlainText(cliente.refComerciais);
            RefBancarias->setPlainText(cliente.refBancarias);
        }
        RefBancarias->setFocus();
    }
    return true;
}

void TFLiBCad::BtOKClick()
{
    // The customer is checked again before writing. The focus is then on BtOK, so the edited
    // values survive the check.
    if (!CodClienteExit2())
        return;
    const QString codigo = CodCliente->text();
    TLiberacaoCadastro liberacao;
    liberacao.codCliente = codigo;
    liberacao.bloqueado = CliBloqueado->isChecked();
    liberacao.refComerciais = RefComerciais->toPlainText();
    liberacao.refBancarias = RefBancarias->toPlainText();
    liberacao.usuario = Usuario->text();
    // A date text that does not match dd/MM/yyyy gives an invalid QDate.
    liberacao.data = QDate::fromString(Data->text(), QStringLiteral("dd/MM/yyyy"));
    // A failure from Grava arrives as std::exception. Its text is shown and the form keeps its
    // contents, so the user can try again.
    try {
        TGravaLiBCad(FLocalizaConexao(QStringLiteral("RoDuduriv"))).Grava(liberacao, LoginContext().UsarLog,
                                                                         LoginContext().UsarInteg);
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    // A successful write clears the form for the next customer.
    BtCancelarClick();
}

// Usuario and Data are left as they are, because they belong to the session and not to the
// customer.
void TFLiBCad::BtCancelarClick()
{
    CodCliente->clear();
    MostraCliente->clear();
    RefBancarias->clear();
    RefComerciais->clear();
    CliBloqueado->setChecked(false);
    CodCliente->setFocus();
}

bool TFLiBCad::TrataTecla(QKeyEvent* e)
{
    // Enter in the code field is consumed whether the check passes or fails. Every other key goes
    // to the base form.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == CodCliente) {
        CodClienteExit2(); // a found customer moves on to the references
        return true;
    }
    return TFrmChildBasico::TrataTecla(e);
}
