#pragma once

#include "core/ui/RelatorioPosto.h"
#include "fuel/reports/ConsultasLmc.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TEditData;
class TEditNumerico;
class TConexao;
class TSaidaRelatorio;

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
    // A notice for each tank with no dip on the day.
    void AvisaSemMedicao(const TDadosLmc& dados);
    // One sheet (the tanks from `inicio`, up to nine): stocks and receipts,
    // sales, notes and the closing dips.
    void ImprimeEstoques(TSaidaRelatorio& saida, const QString& descricao, const TDadosLmc& d, size_t inicio, int folha);
    void ImprimeVendas(TSaidaRelatorio& saida, const TDadosLmc& d);
    void ImprimeConciliacao(TSaidaRelatorio& saida, const TDadosLmc& d, size_t inicio);
};

extern QPointer<TFRlLMC> FRlLMC;
