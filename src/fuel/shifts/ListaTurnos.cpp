#include "fuel/shifts/ListaTurnos.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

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

    TQueryBdeDbExpress q(FLocalizaConexao(QStringLiteral("ZeZidivud")));
    q.SQL().SetText(QStringLiteral("select m.DTMOVIMENTO, m.HRABERTURA, m.DTTERMINO, m.HRTERMINO, m.NUMORD, m.CODTURNO, "
                                   "t.DESCRICAO from MVTURNO m left join TURNOS t on t.CODTURNO = m.CODTURNO "
                                   "where m.CODEMPRESA = :E and (m.STATUS = 'N' or m.STATUS is null) "
                                   "group by m.DTMOVIMENTO, m.HRABERTURA, m.DTTERMINO, m.HRTERMINO, m.NUMORD, m.CODTURNO, "
                                   "t.DESCRICAO order by m.DTMOVIMENTO, m.HRABERTURA"));
    q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const int r = GridTurnos->rowCount();
        GridTurnos->insertRow(r);
        auto data = [&](const char* c) {
            return q.FieldByName(QString::fromLatin1(c)).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        };
        auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const QStringList textos = {data("DTMOVIMENTO"), texto("HRABERTURA"), data("DTTERMINO"), texto("HRTERMINO"),
                                    texto("NUMORD"),     texto("CODTURNO"),   texto("DESCRICAO")};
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
