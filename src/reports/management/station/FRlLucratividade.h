#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/station/RelatorioLucratividade.h"

class QCheckBox;
class TCodigoDescricao;
class TGrupoRadio;

// "Lucratividade de Produtos": cost, sale, profit and margin of the products
// sold at the shift closings of one branch, day by day or summed, with the
// average per day and a forecast on request.
class TFRlLucratividade : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlLucratividade(QWidget* pai = nullptr);
    QLineEdit *CodProd = nullptr, *MostraProduto = nullptr, *CodGrupo = nullptr;
    QComboBox* MostraGrupo = nullptr;
    TGrupoRadio *RgImprime = nullptr, *RgTipo = nullptr;
    QCheckBox *CkAgrupa = nullptr, *CkImprimeMedia = nullptr;
    TEditData *DataIniPrev = nullptr, *DataFimPrev = nullptr;

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

    bool CodProdExit2();
    bool CodGrupoExit2();
    bool DataIniPrevExit2();
    bool DataFimPrevExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // What the report is asked for, read from the fields.
    TOpcoesLucratividade Opcoes() const;
    TCodigoDescricao* m_grupo = nullptr;
};
