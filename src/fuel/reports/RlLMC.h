#pragma once

#include "core/ui/RelatorioPosto.h"
#include "fuel/reports/RelatorioLmc.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TEditData;
class TEditNumerico;

// "Livro de Movimentação de Combustíveis - (LMC)": the daily sheet of each
// fuel of the branch: opening and closing dips per tank, receipts, litres
// sold per nozzle, book stock, gains or losses and the value of the sales.
class TFRlLMC : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlLMC(QWidget* pai = nullptr);

    TEditData* Data = nullptr;
    QLineEdit *CodProd = nullptr, *MostraProduto = nullptr;
    TEditNumerico* FolhaInicial = nullptr;
    QCheckBox* CkDescontos = nullptr;
    QButtonGroup* RgAcumula = nullptr;
    QList<QLineEdit*> Obs;

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool DataExit2();
    bool CodProdExit2();
    bool FolhaInicialExit2();
    TConsultasLmc Consultas() const;
    // What the book is asked for, read from the fields.
    TOpcoesLmc Opcoes() const;
};

extern QPointer<TFRlLMC> FRlLMC;
