/*
 * A modal dialog asks for a date period and leaves it in two static strings that can still be read
 * after the dialog is gone. Pergunta creates the dialog, runs it, and reports whether both strings
 * were set. OK stores the fields' texts only after both dates have been completed and checked;
 * Cancel, and Escape on empty fields, clear the strings. The constructor clears them too, so a
 * period from an earlier dialog never carries over.
 */
#include "fuel/shifts/DigitaData.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// QPointer resets to null when the dialog is deleted on close.
QPointer<TFDigitaData> FDigitaData;

namespace {

// The period, each label left of its date, and the buttons below.
const TItemPagina kPeriodoDigitaData[] = {
    {TDefCampo(QStringLiteral("Período de "), QStringLiteral("DataIni")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral(" a "), QStringLiteral("DataFim")).Data(), {0, 2}},
};
const TItemPagina kBotoesDigitaData[] = {
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOK")), {0, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {0, 1}},
};

} // namespace

QString& TFDigitaData::PeriodoIni()
{
    // A function-local static is shared by every instance and outlives the dialog, which is what
    // lets Pergunta read it after deletion.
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
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kPeriodoDigitaData), DataIni, DataFim);
    QPushButton *ok = nullptr, *cancelar = nullptr;
    AtribuiDeclarados(TDeclaraPagina::Parte(this).Declara(kBotoesDigitaData), {"BtOK", "BtCancelar"}, ok, cancelar);
    connect(ok, &QPushButton::clicked, this, [this] {
        // DataFimExit2 checks the start date first, so one call validates both dates.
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
    // Enter on a date checks it and moves on.
    m_barra = std::make_unique<TBarraOpcoes>(this);
    m_barra->EnterSegue(DataIni, [this] { return DataIniExit2(); }, DataFim);
    m_barra->EnterSegue(DataFim, [this] { return DataFimExit2(); }, ok);
    FDigitaData = this;
}

bool TFDigitaData::DataIniExit2()
{
    // A blank start becomes 01/01/1950 and a blank end becomes 31/12/2099, so an empty field
    // leaves that side of the period open.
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
    // An end date before the start date is cleared and refused, so OK stores nothing.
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
    // Enter is given to the option bar first, so a field's check runs before focus moves on.
    if (m_barra->EnterNoCampo(evento, focusWidget()))
        return true;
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
    // The dialog deletes itself once it closes, so the result is read from the statics and not
    // from d.
    d->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(d);
    // Both strings must be non-empty; a cancelled dialog leaves both of them cleared.
    return !PeriodoIni().isEmpty() && !PeriodoFim().isEmpty();
}
