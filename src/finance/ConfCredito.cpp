/*
 * Builds the credit settings dialog: a checkbox for printing the credit after inclusion and two
 * cash-account code boxes, one restricted to debit accounts for write-off inclusion and one to
 * credit accounts for write-off exclusion. The constructor lays out the widgets, loads the stored
 * settings through TConsultasConfCredito and validates both accounts at once. ValidaConta is the
 * single check behind both F-validators, used on load, on Enter in a code box and on Ok. BtOkClick
 * requires both accounts or neither, writes the three values in one Grava call, and closes the
 * dialog only if that succeeds.
 */
#include "finance/ConfCredito.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/AbreLista.h"
#include "core/ui/Componentes.h"
#include "core/ui/ListasBancarias.h"
#include "finance/ConsultasConfCredito.h"
#include "core/ui/InicioDaMascara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Passes the code box text through FSoNumeros, so the checks compare the bare account rather than
// the masked text; an empty result is treated everywhere as "no account entered".
QString Digitos(const QLineEdit* e) { return FSoNumeros(e->text()); }
}

TFConfCredito::TFConfCredito(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfCredito"));
    setWindowTitle(QStringLiteral("Configurações"));
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Configurações:"), this);
    auto* lg = new QGridLayout(g);
    chkImpCredito = new QCheckBox(QStringLiteral("Imprimir crédito após inclusão"), g);
    chkImpCredito->setObjectName(QStringLiteral("chkImpCredito"));
    lg->addWidget(chkImpCredito, 0, 0, 1, 2);
    // Builds one account box: its label goes on row linha and the box on row linha + 1, so the
    // calls with 1 and 3 fill rows 1 to 4 below the checkbox on row 0. The dc value ("D" or "C")
    // is bound into the list query so each list offers only accounts of that side.
    auto conta = [&](int linha, const QString& rotulo, const char* codigo, const char* lista, const QString& dc) {
        auto* caixa = new TCodigoDescricao(g);
        caixa->Codigo()->setObjectName(QString::fromLatin1(codigo));
        caixa->Codigo()->setInputMask(QStringLiteral("00.00.000;_"));
        // The filter is parented to the code edit, so it is destroyed together with it.
        caixa->Codigo()->installEventFilter(new TInicioDaMascara(caixa->Codigo()));
        caixa->Codigo()->setFixedWidth(90);
        caixa->Lista()->setObjectName(QString::fromLatin1(lista));
        caixa->Lista()->setMinimumWidth(220);
        PCarregaListaCodigo(caixa, c, TConsultasConfCredito::SqlListaContas(), {dc});
        lg->addWidget(new QLabel(rotulo, g), linha, 0, 1, 2);
        lg->addWidget(caixa, linha + 1, 0, 1, 2);
        return caixa;
    };
    ContaIncluiBaixaCredito = conta(1, QStringLiteral("Conta Caixa para inclusão de Baixa de Crédito"),
                                    "ContaIncluiBaixaCredito", "MostraContaIncluiBaixaCredito", QStringLiteral("D"));
    ContaExcluiBaixaCredito = conta(3, QStringLiteral("Conta Caixa para exclusão de Baixa de Crédito"),
                                    "ContaExcluiBaixaCredito", "MostraContaExcluiBaixaCredito", QStringLiteral("C"));
    l->addWidget(g);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setAutoDefault(false);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->setAutoDefault(false);
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    l->addLayout(botoes);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    // Cancel closes without writing anything.
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // The stored settings are read only once, here; Ok replaces them through Grava.
    const TConfiguracaoCredito config = TConsultasConfCredito(c).Le();
    chkImpCredito->setChecked(config.imprimeCredito);
    ContaIncluiBaixaCredito->SetCodigo(config.contaInclusao);
    ContaExcluiBaixaCredito->SetCodigo(config.contaExclusao);
    // A stored account that is no longer valid is reported and cleared now.
    FValidaContaInclusao();
    FValidaContaExclusao();
}

bool TFConfCredito::ValidaConta(TCodigoDescricao* caixa, const QString& dc, const QString& mensagem)
{
    // A blank account passes here; the rule that both accounts must be filled or both blank is
    // enforced only in BtOkClick.
    const QString conta = Digitos(caixa->Codigo());
    if (conta.isEmpty())
        return true;
    // On a failed check the box is cleared and focused. Called from the constructor, this means an
    // invalid stored account shows up empty, and the next Ok saves it blank unless it is
    // re-entered.
    if (!TConsultasConfCredito(FLocalizaConexao(QStringLiteral("ZeZidivud"))).ContaAnaliticaDe(conta, dc)) {
        MsgInformacao(mensagem);
        caixa->SetCodigo(QString());
        caixa->Codigo()->setFocus();
        return false;
    }
    return true;
}

bool TFConfCredito::FValidaContaInclusao()
{
    return ValidaConta(ContaIncluiBaixaCredito, QStringLiteral("D"),
                       QStringLiteral("A conta de Inclusão de baixa de credito é inválida! \r"
                                      "Conta Caixa deve ser Analítica de Débito."));
}

bool TFConfCredito::FValidaContaExclusao()
{
    return ValidaConta(ContaExcluiBaixaCredito, QStringLiteral("C"),
                       QStringLiteral("A Conta Caixa para exclusão é inválida! \r"
                                      "Conta Caixa deve ser Analítica de Crédito."));
}

void TFConfCredito::BtOkClick()
{
    // Short-circuit order: the exclusion account is not checked while the inclusion one fails, so
    // only one message appears at a time.
    if (!FValidaContaInclusao() || !FValidaContaExclusao())
        return;
    const QString inclui = Digitos(ContaIncluiBaixaCredito->Codigo());
    const QString exclui = Digitos(ContaExcluiBaixaCredito->Codigo());
    // Example: an inclusion account with a blank exclusion gives true != false, so the warning is
    // shown and nothing is written.
    if (inclui.isEmpty() != exclui.isEmpty()) {
        MsgAviso(QStringLiteral("Não é possivel informar apenas uma Conta Caixa"));
        return;
    }
    try {
        TConsultasConfCredito(FLocalizaConexao(QStringLiteral("ZeZidivud"))).Grava({chkImpCredito->isChecked(), inclui, exclui});
    } catch (const std::exception& e) {
        // The dialog stays open after a failed write, so the user can correct the values and
        // retry.
        MsgErro(QStringLiteral("Ocorreu um erro durante a gravação das configurações:\r") + QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

bool TFConfCredito::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    // Returning true consumes the key, so the base handler does not receive it; an invalid code
    // therefore keeps focus in its cleared box.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter on a list whose code is blank drops it down on its first account.
        for (TCodigoDescricao* caixa : {ContaIncluiBaixaCredito, ContaExcluiBaixaCredito})
            if (foco == caixa->Lista() && FAbreListaComEnter(caixa->Lista(), Digitos(caixa->Codigo()).isEmpty(), 1))
                return true;
        if (foco == ContaIncluiBaixaCredito->Codigo() && !FValidaContaInclusao())
            return true;
        if (foco == ContaExcluiBaixaCredito->Codigo() && !FValidaContaExclusao())
            return true;
    }
    // With a list dropped down, Escape is left to the base handler instead of closing the dialog.
    if (k == Qt::Key_Escape && !FListaAberta(this)) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
