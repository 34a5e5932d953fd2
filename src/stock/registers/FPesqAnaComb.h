#pragma once

#include "core/ui/FrmBasico.h"

class QPushButton;
class TEditData;

// "Pesquisa Análise Comb.": the period of the receipts searched. Inicio and
// Fim hold the two dates after Ok; both are empty after Cancelar.
class TFPesqAnaComb : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesqAnaComb(QWidget* pai = nullptr);

    TEditData *DataIni, *DataFim;
    QPushButton *BtOk, *BtCancelar;
    QString Inicio, Fim;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void BtOkClick();
};
