/*
 * A dialog that looks up the branch's entered invoices for a period, optionally for one supplier.
 * The constructor builds the page from kPesqEntProd and wires the buttons, and showEvent puts the
 * login's movement date in both dates on every show. Enter on the supplier or on a date runs that
 * field's check before the base key handling. Ok repeats all the checks, queries the invoices
 * through TConsultasPesqEntProd, clears the fields and hands the rows to AoEncontrar before
 * accepting. Escape and Cancelar both clear the fields first.
 */
#include "purchases/entry/PesqEntProd.h"
#include "purchases/entry/ConsultasPesqEntProd.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Queries use the connection named RoDuduriv when it is found, and the main connection otherwise.
TConexao* ConexaoPesqEntProd()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : TFrmBasico::ConexaoPrincipal();
}

// The supplier, the period and which date it is, and the buttons below.
const TItemPagina kPesqEntProd[] = {
    {TDefCampo(QStringLiteral("Fornecedor"), QStringLiteral("CodFornece")).Tamanho(6), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraFornecedor")).SoLeitura(), {0, 2, 1, 2}},
    {TDefCampo(QStringLiteral("Período para pesquisa:"), QStringLiteral("DataIni")).Data(), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("DataFim")).Data(), {1, 2}},
    {TDefCaixa(QStringLiteral("Data de Emissão"), QStringLiteral("CkDataEmissao")), {2, 0, 1, 3}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).Dica(QStringLiteral("Confirmar")), {3, 1}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")).Dica(QStringLiteral("Limpar")), {3, 2}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")).Dica(QStringLiteral("Cancelar")), {3, 3}},
};

} // namespace

TFPesqEntProd::TFPesqEntProd(QWidget* pai)
    : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesqEntProd"));
    // Whoever runs it frees it (the screen opener deletes it after the modal run).
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Pesquisa de Entradas"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kPesqEntProd), CodFornece, MostraFornecedor, DataIni, DataFim,
                      CkDataEmissao, BtOk, BtLimpar, BtCancelar);
    MostraFornecedor->setEnabled(false);
    DataIni->setToolTip(QStringLiteral("Data inicial para pesquisa"));
    DataFim->setToolTip(QStringLiteral("Data final para pesquisa"));
    // Emptying the code also empties the shown name; a typed code fills the name only once
    // CodForneceExit2 accepts it.
    connect(CodFornece, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFornecedor->clear();
    });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    // Cancel clears the fields before rejecting, so on the next show only the dates refilled by
    // showEvent are set.
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        BtLimparClick();
        reject();
    });
}

void TFPesqEntProd::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // This runs on every show, so a reused dialog also starts again from the movement date.
    DataIni->setText(LoginContext().DataMovimento);
    DataFim->setText(LoginContext().DataMovimento);
}

bool TFPesqEntProd::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    const int k = e->key();
    // Escape works in two steps: with both dates empty it closes; otherwise it clears all fields
    // and moves focus to the start date, overriding the focus BtLimparClick gave the code, so a
    // second Escape closes.
    if (k == Qt::Key_Escape) {
        if (DataIni->Vazia() && DataFim->Vazia()) {
            reject();
        } else {
            BtLimparClick();
            DataIni->setFocus();
        }
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Returning true consumes the key, so focus stays on the field whose check failed instead
        // of the base class moving on.
        if (c == CodFornece && !CodForneceExit2())
            return true;
        if (c == DataIni &&
            !ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data inicial"), QStringLiteral("data final"),
                               QStringLiteral("Ini"), false))
            return true;
        if (c == DataFim &&
            !ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("data inicial"), QStringLiteral("Data final"),
                               QStringLiteral("Fim"), false))
            return true;
    }
    return TFrmBasico::TrataTecla(e);
}

// An empty code with Enter as the last key opens the supplier search; a cancelled search puts
// focus back on the code and still returns true, so no supplier is allowed. A typed code is run
// through ZeroEsquerda to 6 places and looked up. An unknown code is cleared and returns false.
bool TFPesqEntProd::CodForneceExit2()
{
    // A disabled code field is not checked and always passes.
    if (!CodFornece->isEnabled())
        return true;
    QString cod = CodFornece->text().trimmed();
    bool escolhido = false;
    if (cod.isEmpty() && UltimaTecla == Tecla::Enter) {
        // The search result is shared, so it is cleared before the search and again at the end,
        // keeping a past choice out of the next lookup.
        ResultadoPesqFornece().Limpa();
        auto* pesquisa = new TFPesqFornece(this);
        ExecutaDialogo(pesquisa);
        pesquisa->deleteLater();
        if (ResultadoPesqFornece().Vazio()) {
            CodFornece->setFocus();
            return true;
        }
        CodFornece->setText(ResultadoPesqFornece().Codigo);
        MostraFornecedor->setText(ResultadoPesqFornece().Descricao);
        escolhido = true;
    }
    if (!escolhido && !cod.isEmpty()) {
        cod = ZeroEsquerda(cod, 6);
        QString nome;
        if (!TConsultasPesqEntProd(ConexaoPesqEntProd()).Fornecedor(cod, nome)) {
            MsgAviso(QStringLiteral("Fornecedor não cadastrado!"));
            CodFornece->clear();
            CodFornece->setFocus();
            return false;
        }
        CodFornece->setText(cod);
        MostraFornecedor->setText(nome);
    }
    // Resetting the last key keeps a later check from reopening the search because of an old
    // Enter.
    UltimaTecla = 0;
    ResultadoPesqFornece().Limpa();
    return true;
}

// An empty date is refilled with the movement date and Ok must be pressed again. Then the supplier
// and both ends of the period are checked, and the first failure stops before any query.
void TFPesqEntProd::BtOkClick()
{
    if (DataIni->Vazia()) {
        MsgInformacao(QStringLiteral("A Data inicial não pode ficar em branco."));
        DataIni->setText(LoginContext().DataMovimento);
        DataIni->setFocus();
        return;
    }
    if (DataFim->Vazia()) {
        MsgInformacao(QStringLiteral("A Data final não pode ficar em branco."));
        DataFim->setText(LoginContext().DataMovimento);
        DataFim->setFocus();
        return;
    }
    if (!CodForneceExit2() ||
        !ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                           QStringLiteral("Ini"), true) ||
        !ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                           QStringLiteral("Fim"), true))
        return;
    const QString codFornece = CodFornece->text().trimmed();
    // An empty supplier code is passed as it is, and CkDataEmissao is passed as the flag for which
    // date the period filters.
    const QVector<QVariantMap> notas = TConsultasPesqEntProd(ConexaoPesqEntProd())
                                           .Notas(LoginContext().CodEmpresa, CkDataEmissao->isChecked(),
                                                  DataIni->DataValor(), DataFim->DataValor(), codFornece);
    if (notas.isEmpty()) {
        MsgAviso(QStringLiteral("Não existem notas de entradas para este fornecedor neste período!"));
        BtLimparClick();
        return;
    }
    // The fields are cleared before the callback runs, and accept follows even when AoEncontrar is
    // not set.
    BtLimparClick();
    if (AoEncontrar)
        AoEncontrar(notas);
    accept();
}

// CkDataEmissao keeps its state; the shown name is cleared by the textChanged handler when the
// code changes to empty.
void TFPesqEntProd::BtLimparClick()
{
    CodFornece->clear();
    DataIni->clear();
    DataFim->clear();
    CodFornece->setFocus();
}
