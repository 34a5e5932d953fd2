#pragma once

#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"

#include <QPointer>

#include <memory>

class TEditData;

// "Digite um período": asks the first and last day of a period before a
// screen searches its records by date. After OK both texts of the result
// are filled ("dd/mm/yyyy"); after a cancellation both are empty.
class TFDigitaData : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFDigitaData(QWidget* pai = nullptr);

    TEditData *DataIni = nullptr, *DataFim = nullptr;
    bool DataIniExit2();
    bool DataFimExit2();

    // The period chosen by the last use.
    static QString& PeriodoIni();
    static QString& PeriodoFim();
    // Shows the dialog modally; true when both dates were given.
    static bool Pergunta(QWidget* pai);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // Enter on the dates.
    std::unique_ptr<TBarraOpcoes> m_barra;
};

extern QPointer<TFDigitaData> FDigitaData;
