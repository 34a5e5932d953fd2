/*
 * Dialog listing the branch's open shift openings, read through TConsultasFechamento. The chosen
 * line is stored in a static TEscolha, which the caller reads after the dialog closes. It is reset
 * on each construction, so an empty CodTurno means nothing was chosen.
 */
#include "fuel/shifts/ListaTurnos.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "fuel/shifts/ConsultasFechamento.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// QPointer, so it turns null once the dialog is destroyed.
QPointer<TFListaTurnos> FListaTurnos;

namespace {

// The open shifts, and the buttons below them.
const TItemPagina kListaTurnos[] = {
    {TDefGrade(QStringLiteral("GridTurnos"), {QStringLiteral("Dt. Início"), QStringLiteral("Hr. Início"),
                                              QStringLiteral("Dt. Término"), QStringLiteral("Hr. Término"),
                                              QStringLiteral("Num. Ord."), QStringLiteral("Turno"), QStringLiteral("Descrição")}),
     {0, 0, 1, 2}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {1, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {1, 1}},
};

} // namespace

TFListaTurnos::TEscolha& TFListaTurnos::Escolha()
{
    // A function-local static: the choice outlives the dialog and is shared by every instance.
    static TEscolha e;
    return e;
}

TFListaTurnos::TFListaTurnos(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FListaTurnos"));
    setWindowTitle(QStringLiteral("Listagem de Turnos em Aberto..."));
    // Clears the previous choice, so a cancelled dialog leaves an empty code behind.
    Escolha() = TEscolha();
    TDeclaraPagina p = TDeclaraPagina::Parte(this);
    QPushButton *ok = nullptr, *cancelar = nullptr;
    AtribuiDeclarados(p.Declara(kListaTurnos), {"GridTurnos", "BtOk", "BtCancelar"}, GridTurnos, ok, cancelar);
    connect(ok, &QPushButton::clicked, this, [this] { Escolhe(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(GridTurnos, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });

    const QList<QStringList> linhas =
        TConsultasFechamento(FLocalizaConexao(QStringLiteral("ZeZidivud"))).FTurnosEmAberto(LoginContext().CodEmpresa);
    PPreencheLinhas(GridTurnos, linhas);
    // Preselects the first line, so Ok or Enter without a click takes it.
    if (GridTurnos->rowCount() > 0)
        GridTurnos->setCurrentCell(0, 0);
    FListaTurnos = this;
}

void TFListaTurnos::Escolhe()
{
    const int r = GridTurnos->currentRow();
    // No current row (an empty list) acts as Cancel.
    if (r < 0) {
        reject();
        return;
    }
    // Grid columns: 5 is the shift code, 0 the start date, 2 the end date. A date text not in
    // dd/MM/yyyy gives an invalid QDate.
    Escolha().CodTurno = GridTurnos->item(r, 5)->text();
    Escolha().DtMovimento = QDate::fromString(GridTurnos->item(r, 0)->text(), QStringLiteral("dd/MM/yyyy"));
    Escolha().DtTermino = QDate::fromString(GridTurnos->item(r, 2)->text(), QStringLiteral("dd/MM/yyyy"));
    accept();
}

bool TFListaTurnos::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Escolhe();
        return true;
    }
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
