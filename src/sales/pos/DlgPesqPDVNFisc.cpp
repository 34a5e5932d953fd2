/*
 * A filter dialog for the sale search: a period defaulting to the POS movement day, an
 * unbilled-only box, a customer with its name shown, and an optional second sale number. The
 * widgets come from the kFiltrosPesqPdv table. Each field has an exit check that runs on Enter,
 * and Ok reruns the date and customer checks before accepting.
 */
#include "sales/pos/DlgPesqPDVNFisc.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Campo.h"
#include "core/GravadorRegistro.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/pos/RegrasTelaPdv.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The period, the unbilled only, the customer and the second number.
const TItemPagina kFiltrosPesqPdv[] = {
    {TDefCampo(QStringLiteral("Período p/ pesquisa"), QStringLiteral("DataIni")).Data(), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("DataFim")).Data(), {0, 3}},
    {TDefCaixa(QStringLiteral("Somente não faturados"), QStringLiteral("ckSomenteNaoFaturados")), {1, 0, 1, 4}},
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("CodCliente")).Tamanho(8), {2, 0}},
    {TDefRotulo(QStringLiteral("MostraCliente")), {2, 2, 1, 2}},
    {TDefCampo(QStringLiteral("2º Nº Venda"), QStringLiteral("PedidoCliente")).Tamanho(8), {3, 0}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).ClicaComEnter(), {4, 2}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")).ClicaComEnter(), {4, 3}},
    {TDefRotulo(QString(), QStringLiteral("a")), {0, 2}},
};
} // namespace

// When the caller passes no value, the second-number setting is read from ParaFat. The label and
// its field are shown only when that setting is "S".
TFDlgPesqPDVNFisc::TFDlgPesqPDVNFisc(QWidget* pai, std::optional<bool> pedirSegundo) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("DlgPesqPDVNFisc"));
    setWindowTitle(QStringLiteral("Informar filtros"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kFiltrosPesqPdv), DataIni, DataFim, ckSomenteNaoFaturados, CodCliente, MostraCliente,
                      PedidoCliente, BtOk, BtCancelar);
    DataIni->SetData(FDiaMovimentoPdv());
    DataFim->SetData(FDiaMovimentoPdv());
    // This label comes from the declaration table under this name; it is hidden together with its
    // field.
    QLabel* rotulo2 = findChild<QLabel*>(QStringLiteral("LbPedidoCliente"));
    if (!pedirSegundo) {
        pedirSegundo = FParametroFat(ConexaoPrincipal(), QStringLiteral("PEDIRSEGNUMPDV")) == QLatin1String("S");
    }
    const bool segundo = *pedirSegundo;
    rotulo2->setVisible(segundo);
    PedidoCliente->setVisible(segundo);
    // The checks run in order and stop at the first failure, which has already shown its message
    // and moved focus.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (DataIniExit() && DataFimExit() && CodClienteExit())
            accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty date is accepted. Otherwise the text is first completed by CompletaData and then
// parsed; an invalid result is cleared and refocused.
static bool ChecaData(TEditData* campo)
{
    if (campo->Vazia())
        return true;
    campo->setText(CompletaData(campo->text()));
    if (!campo->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data Inválida!"));
        campo->clear();
        campo->setFocus();
        return false;
    }
    return true;
}

// The order check runs only when both dates are filled and the end date is valid.
bool TFDlgPesqPDVNFisc::DataIniExit()
{
    if (!ChecaData(DataIni))
        return false;
    if (!DataIni->Vazia() && !DataFim->Vazia() && DataFim->DataValor().isValid() && DataFim->DataValor() < DataIni->DataValor()) {
        MsgAviso(QStringLiteral("Data Inicial não pode ser maior que Data Final!"));
        DataIni->clear();
        DataIni->setFocus();
        return false;
    }
    return true;
}

// A filled end date requires a start date. Both failures clear and refocus the start date.
bool TFDlgPesqPDVNFisc::DataFimExit()
{
    if (DataFim->Vazia())
        return true;
    if (DataIni->Vazia()) {
        MsgAviso(QStringLiteral("Preencha a Data Inicial!"));
        DataIni->clear();
        DataIni->setFocus();
        return false;
    }
    if (!ChecaData(DataFim))
        return false;
    if (DataFim->DataValor() < DataIni->DataValor()) {
        MsgAviso(QStringLiteral("Data Final não pode ser menor que Dada Inicial!"));
        DataIni->clear();
        DataIni->setFocus();
        return false;
    }
    return true;
}

// An empty code clears the name and passes. Otherwise the code is normalised with ZeroEsquerda to
// width 8 and written back before the lookup, so the field and the query agree.
bool TFDlgPesqPDVNFisc::CodClienteExit()
{
    const QString t = CodCliente->text().trimmed();
    if (t.isEmpty()) {
        MostraCliente->clear();
        return true;
    }
    const QString cod = ZeroEsquerda(t, 8);
    CodCliente->setText(cod);
    QString nome;
    if (!FClienteCadastradoPdv(ConexaoPrincipal(), cod, nome)) {
        MsgAviso(QStringLiteral("Cliente não cadastrado!"));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(nome);
    return true;
}

// Enter on a field whose check fails is consumed. The second number is normalised to width 8 but
// never blocks. Escape always rejects.
bool TFDlgPesqPDVNFisc::TrataTecla(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* c = ControleDaTecla();
    if (enter && c == DataIni && !DataIniExit())
        return true;
    if (enter && c == DataFim && !DataFimExit())
        return true;
    if (enter && c == CodCliente && !CodClienteExit())
        return true;
    if (enter && c == PedidoCliente && !PedidoCliente->text().trimmed().isEmpty())
        PedidoCliente->setText(ZeroEsquerda(PedidoCliente->text().trimmed(), 8));
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
