/*
 * Lets the user pick an existing customer, by typed code or through the customer search, and has
 * the supplier form copy that customer's data. The constructor builds the code field, a disabled
 * name field and the two buttons. CodClienteExit2 does the lookup and is run both by Ok and by
 * Enter in the code field. Only a code that passes that check reaches TFCdForne::CopiaCliente, and
 * the dialog is then accepted.
 */
#include "registers/suppliers/ImportCliente.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/CadastroPadrao.h"
#include "registers/suppliers/ConsultasFornecedor.h"
#include "registers/suppliers/FCdForne.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFImportCliente::TFImportCliente(TFCdForne* fornecedor) : TFrmBasico(fornecedor), m_fornecedor(fornecedor)
{
    setObjectName(QStringLiteral("FImportCliente"));
    setWindowTitle(QStringLiteral("Importar Clientes"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Código :"), this), 0, 0);
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    TCadastroPadrao::ForcaMaiusculas(CodCliente);
    g->addWidget(CodCliente, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Cliente :"), this), 1, 0);
    MostraCliente = new QLineEdit(this);
    MostraCliente->setObjectName(QStringLiteral("MostraCliente"));
    MostraCliente->setEnabled(false);
    g->addWidget(MostraCliente, 1, 1, 1, 2);
    BtOk = new QPushButton(QStringLiteral("O&k"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    g->addWidget(BtOk, 2, 1);
    g->addWidget(BtCancelar, 2, 2);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { reject(); });
    // Emptying the code also clears the shown name, so a stale customer name never stays next to a
    // blank code.
    connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraCliente->clear();
    });
}

// Answers true only when the field ends up holding a customer that was found. With an empty field
// it opens the customer search instead. With a non-empty field it pads the code and looks it up.
bool TFImportCliente::CodClienteExit2()
{
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        if (!FPesqCliente) {
            // The shared search result is cleared before the dialog and again after reading it.
            // This keeps an earlier search from filling the field and keeps this one from leaking
            // into the next.
            ResultadoPesqCliente().Limpa();
            auto* pesquisa = new TFPesqCliente(this);
            pesquisa->setAttribute(Qt::WA_DeleteOnClose);
            ExecutaDialogo(pesquisa);
            CodCliente->setText(ResultadoPesqCliente().Codigo);
            MostraCliente->setText(ResultadoPesqCliente().Descricao);
            ResultadoPesqCliente().Limpa();
        }
        return !CodCliente->text().isEmpty();
    }
    // The code is written back padded to 8 characters, so the field shows the same form that is
    // looked up.
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    const TClienteFornecedor cliente =
        TConsultasFornecedor(FLocalizaConexao(QStringLiteral("RoDuduriv"))).FCliente(codigo);
    if (!cliente.Encontrado) {
        MsgAviso(QStringLiteral("Cliente não cadastrado !"));
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(cliente.Nome);
    return true;
}

void TFImportCliente::BtOkClick()
{
    // An unknown code copies nothing: the typed supplier stays as it is.
    if (CodCliente->text().trimmed().isEmpty() || !CodClienteExit2())
        return;
    m_fornecedor->CopiaCliente(CodCliente->text());
    accept();
}

bool TFImportCliente::TrataTecla(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == CodCliente) {
        // A failed check consumes the key, so the base handler does not act on Enter and focus
        // stays on the code.
        if (!CodClienteExit2())
            return true;
    }
    return TFrmBasico::TrataTecla(e);
}
