#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
class QRadioButton;

// "Relatório Gerencial": the fiscal-coupon items of one machine (ECF) on one
// day, totalled by product group, by subgroup and, on request, per fuel
// product and nozzle, in 40-column lines that are printed or saved as a
// text file.
class TFRelGerencial : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRelGerencial(QWidget* pai = nullptr);

    QLineEdit* Maquina = nullptr;
    TEditData* DataRel = nullptr; // "DataIni"
    QRadioButton *RbImprimir = nullptr, *RbArquivo = nullptr;
    QCheckBox* CkTotComb = nullptr;

    bool MaquinaExit2();
    bool DataRelExit2();
    // The report's lines (every one 40 characters) for the filters typed.
    QStringList FMontaLinhas();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    bool PCarregaDados() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    void PSalvaArquivo();
    QStringList m_linhas;
};
