#include "fuel/shifts/DigitaData.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFDigitaData> FDigitaData;

QString& TFDigitaData::PeriodoIni()
{
    static QString v;
    return v;
}

QString& TFDigitaData::PeriodoFim()
{
    static QString v;
    return v;
}

TFDigitaData::TFDigitaData(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FDigitaData"));
    setWindowTitle(QStringLiteral("Digite um período"));
    PeriodoIni().clear();
    PeriodoFim().clear();
    auto* l = new QVBoxLayout(this);
    auto* datas = new QHBoxLayout;
    datas->addWidget(new QLabel(QStringLiteral("Período de "), this));
    DataIni = new TEditData(this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    datas->addWidget(DataIni);
    datas->addWidget(new QLabel(QStringLiteral(" a "), this));
    DataFim = new TEditData(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    datas->addWidget(DataFim);
    l->addLayout(datas);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("BtOK"));
    ok->setAutoDefault(false);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtCancelar"));
    cancelar->setAutoDefault(false);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    l->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!DataFimExit2())
            return;
        PeriodoIni() = DataIni->text();
        PeriodoFim() = DataFim->text();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        PeriodoIni().clear();
        PeriodoFim().clear();
        reject();
    });
    FDigitaData = this;
}

bool TFDigitaData::DataIniExit2()
{
    if (DataIni->Vazia())
        DataIni->setText(QStringLiteral("01/01/1950"));
    DataIni->setText(CompletaData(DataIni->text()));
    return ValidaDataMask(DataIni, QStringLiteral("Data Inicial"));
}

bool TFDigitaData::DataFimExit2()
{
    if (!DataIniExit2())
        return false;
    if (DataFim->Vazia())
        DataFim->setText(QStringLiteral("31/12/2099"));
    DataFim->setText(CompletaData(DataFim->text()));
    if (!ValidaDataMask(DataFim, QStringLiteral("Data Final")))
        return false;
    if (DataFim->DataValor() < DataIni->DataValor()) {
        MsgAviso(QStringLiteral("A Data Final não pode ser menor que a Data Inicial!"));
        DataFim->clear();
        DataFim->setFocus();
        return false;
    }
    return true;
}

bool TFDigitaData::TrataTecla(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && focusWidget() == DataIni) {
        if (DataIniExit2())
            DataFim->setFocus();
        return true;
    }
    if (enter && focusWidget() == DataFim) {
        if (DataFimExit2())
            findChild<QPushButton*>(QStringLiteral("BtOK"))->setFocus();
        return true;
    }
    if (evento->key() == Qt::Key_Escape) {
        // Typed dates are cleared first; empty fields close with no period.
        if (DataIni->Vazia() && DataFim->Vazia()) {
            PeriodoIni().clear();
            PeriodoFim().clear();
            reject();
        } else {
            DataIni->clear();
            DataFim->clear();
            DataIni->setFocus();
        }
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

bool TFDigitaData::Pergunta(QWidget* pai)
{
    auto* d = new TFDigitaData(pai);
    d->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(d);
    return !PeriodoIni().isEmpty() && !PeriodoFim().isEmpty();
}
