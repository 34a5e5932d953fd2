/*
 * Asks for a search period of two dates. Both start at the login's movement date, or at today when
 * that date is not valid. Ok passes only when both dates are filled and ValidaPeriodoMask accepts
 * the pair; it then copies their texts into Inicio and Fim and accepts. Cancelar clears both and
 * rejects, so a caller reads an empty Inicio or Fim as a cancelled search. Enter walks from the
 * first date to the second and then to Ok.
 */
#include "stock/registers/FPesqAnaComb.h"
#include "stock/ComponentesEstoque.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

TFPesqAnaComb::TFPesqAnaComb(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesqAnaComb"));
    setWindowTitle(QStringLiteral("Pesquisa Análise Comb."));
    DataIni = Nomeia(new TEditData(this), "DataIni");
    DataFim = Nomeia(new TEditData(this), "DataFim");
    BtOk = Botao(this, "BtOk", QStringLiteral("Ok"));
    BtCancelar = Botao(this, "BtCancelar", QStringLiteral("Cancelar"));
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("Período para pesquisa:"), this));
    l->addWidget(DataIni);
    l->addWidget(new QLabel(QStringLiteral("a"), this));
    l->addWidget(DataFim);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtOk);
    b->addWidget(BtCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(l);
    v->addLayout(b);
    const QDate dia = LoginContext().DataMovimentoData();
    DataIni->SetData(dia.isValid() ? dia : QDate::currentDate());
    DataFim->SetData(dia.isValid() ? dia : QDate::currentDate());
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        Inicio.clear();
        Fim.clear();
        reject();
    });
    DataIni->setFocus();
}

void TFPesqAnaComb::BtOkClick()
{
    if (DataIni->Vazia()) {
        MsgAviso(QStringLiteral("A Data inicial não pode ficar em branco."), QStringLiteral("Data inicial"));
        DataIni->setFocus();
        return;
    }
    if (DataFim->Vazia()) {
        MsgAviso(QStringLiteral("A Data final não pode ficar em branco."), QStringLiteral("Data final"));
        DataFim->setFocus();
        return;
    }
    if (!ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                           QStringLiteral("Fim"), true))
        return;
    // The dates are stored as the texts typed in the fields, not as QDate values, so the caller
    // must convert them.
    Inicio = DataIni->text();
    Fim = DataFim->text();
    accept();
}

bool TFPesqAnaComb::TrataTecla(QKeyEvent* e)
{
    // Enter on either date is handled here and not passed on; every other key, and Enter anywhere
    // else, falls through to TFrmBasico.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == DataIni) {
        DataFim->setFocus();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == DataFim) {
        BtOk->setFocus();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
