#include "fuel/shifts/ListaTurnos.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "fuel/shifts/ConsultasFechamento.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TFListaTurnos> FListaTurnos;

TFListaTurnos::TEscolha& TFListaTurnos::Escolha()
{
    static TEscolha e;
    return e;
}

TFListaTurnos::TFListaTurnos(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FListaTurnos"));
    setWindowTitle(QStringLiteral("Listagem de Turnos em Aberto..."));
    Escolha() = TEscolha();
    auto* l = new QVBoxLayout(this);
    GridTurnos = new QTableWidget(0, 7, this);
    GridTurnos->setObjectName(QStringLiteral("GridTurnos"));
    GridTurnos->setHorizontalHeaderLabels({QStringLiteral("Dt. Início"), QStringLiteral("Hr. Início"),
                                           QStringLiteral("Dt. Término"), QStringLiteral("Hr. Término"),
                                           QStringLiteral("Num. Ord."), QStringLiteral("Turno"), QStringLiteral("Descrição")});
    GridTurnos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTurnos->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(GridTurnos);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BtOk"));
    ok->setAutoDefault(false);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtCancelar"));
    cancelar->setAutoDefault(false);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    l->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { Escolhe(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(GridTurnos, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });

    const QList<QStringList> linhas =
        TConsultasFechamento(FLocalizaConexao(QStringLiteral("ZeZidivud"))).FTurnosEmAberto(LoginContext().CodEmpresa);
    for (const QStringList& textos : linhas) {
        const int r = GridTurnos->rowCount();
        GridTurnos->insertRow(r);
        for (int c = 0; c < 7; ++c)
            GridTurnos->setItem(r, c, new QTableWidgetItem(textos.at(c)));
    }
    if (GridTurnos->rowCount() > 0)
        GridTurnos->setCurrentCell(0, 0);
    FListaTurnos = this;
}

void TFListaTurnos::Escolhe()
{
    const int r = GridTurnos->currentRow();
    if (r < 0) {
        reject();
        return;
    }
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
