#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
class TCodigoDescricao;
class TGrupoRadio;
struct TOpcoesEstGrup;

// "Relatório de Estoque por Grupo": for the signed-in branch and a period,
// the stock each product and grade of every group had after the last
// movement of each day it moved, with the day's entry, cost and sale prices
// on request; analytic (product lines) or synthetic (one line per day and
// group).
class TFRlEstGrup : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlEstGrup(QWidget* pai = nullptr);
    QLineEdit* CodGrupo = nullptr;
    QComboBox* MostraGrupo = nullptr;
    TGrupoRadio* RgTipo = nullptr;
    QCheckBox *CkPrecoEntrada = nullptr, *CkPrecoCusto = nullptr, *CkPrecoVenda = nullptr;

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;
    bool CodGrupoExit2();

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TCodigoDescricao* m_grupo = nullptr;
    // What the report is asked for, read from the fields.
    TOpcoesEstGrup Opcoes() const;
};
