#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TEditData;
class TEditNumerico;
class TConexao;

// The book's sheets are numbered on from one print to the next: the sheet
// the next book starts at (the one after the branch's last printed sheet,
// or 1), and the record of the last printed sheet.
int FProximaFolhaLmc(TConexao* conexao, const QString& codEmpresa);
void PGravaUltimaFolhaLmc(TConexao* conexao, const QString& codEmpresa, int folha);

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
};

extern QPointer<TFRlLMC> FRlLMC;
