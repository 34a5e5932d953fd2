#pragma once

#include "core/ui/RelatorioPosto.h"

class QCheckBox;
class TCodigoDescricao;
class TGrupoRadio;
struct TLinhaEstGrup;
struct TTotaisEstGrup;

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
    QString FNumeros(const TTotaisEstGrup& t) const;
    // Each prints its lines and adds them to the grand total; false when
    // the user stopped it.
    bool PImprimeAnalitico(TSaidaRelatorio& s, QList<TLinhaEstGrup>& linhas, TTotaisEstGrup& totalGeral);
    bool PImprimeSintetico(TSaidaRelatorio& s, QList<TLinhaEstGrup>& linhas, TTotaisEstGrup& totalGeral);
};
