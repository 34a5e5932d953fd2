#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
class QLabel;
class TCodigoDescricao;
class TGrupoRadio;
struct TOpcoesVendasECFPer;

// "Vendas ECF por Período / Turno": the fiscal-printer coupon items of a
// period, by shift or hour window, per day and coupon with their totals,
// and the summaries by product group and by product.
class TFRlVendasECFPer : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlVendasECFPer(QWidget* pai = nullptr);
    TGrupoRadio* RGOpcaoFiltro = nullptr;
    QLineEdit *HoraIni = nullptr, *HoraFim = nullptr, *CodGrupo = nullptr;
    QComboBox* MostraGrupo = nullptr;
    QCheckBox *CkGrupos = nullptr, *CkProdutos = nullptr, *CkApenasResumo = nullptr;

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;
    bool HoraIniExit2();
    bool HoraFimExit2();
    bool ConfereHora(QLineEdit* campo, const QString& seVazia);
    bool CodGrupoExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool PorHoras() const;
    // What the report is asked for, read from the fields.
    TOpcoesVendasECFPer Opcoes() const;
    void MostraFiltro();
    TCodigoDescricao* m_grupo = nullptr;
    QWidget* m_turno = nullptr;
};
