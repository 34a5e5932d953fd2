#pragma once

#include "core/ui/RelatorioPosto.h"
#include "reports/management/purchases/RelatorioComprasPer.h"

class QCheckBox;
class QComboBox;
class TCodigoDescricao;
class TGrupoRadio;

// "Compras por Período": the purchase invoices entered for one branch in a
// period, optionally of one supplier and one product group, item by item
// grouped by entry day and invoice (analytic) or summed per product
// (synthetic).
class TFRlComprasPer : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlComprasPer(QWidget* pai = nullptr);

    // The group and the supplier: a code typed or picked in its list.
    QLineEdit *CodGrupo = nullptr, *CodFornec = nullptr;
    QComboBox *MostraGrupo = nullptr, *MostraFornec = nullptr;
    QCheckBox *CkAgrupGrade = nullptr, *CKTotMvGeral = nullptr;
    TGrupoRadio* RgTipo = nullptr;
    // Masks of quantities and unit values, from the entry decimals.
    QString MascaraQtde, MascaraValor;

    bool CodGrupoExit2();
    bool CodFornecExit2();
    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TCodigoDescricao *m_grupo = nullptr, *m_fornec = nullptr;
    // What the report is asked for, read from the fields.
    TOpcoesComprasPer Opcoes() const;
};
