#pragma once

#include "core/ui/RelatorioPosto.h"

class TGrupoRadio;
struct TOpcoesVendCombustiveis;

// "Vendas de Combustíveis": the fuel sold in the stored shift closings of a
// range of branches, day by day (opening or closing day), by litres, values
// or both, with the day sums and the grand total.
class TFRlVendCombustiveis : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlVendCombustiveis(QWidget* pai = nullptr);
    TGrupoRadio *RgTipo = nullptr, *rdgTipoData = nullptr;
    void PImprime() override;

private:
    // What the report is asked for, read from the fields.
    TOpcoesVendCombustiveis Opcoes() const;
};
