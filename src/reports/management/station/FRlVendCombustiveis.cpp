/*
 * Form for the fuel-sales report over a range of branches and a period. The constructor declares
 * two radio filters, binds them to RgTipo and rdgTipoData by object name and sets their defaults.
 * Opcoes reads the branches, dates, date texts, the display type and the choice of opening or
 * closing day into the options for TRelatorioVendCombustiveis, which PImprime builds and runs.
 */
#include "reports/management/station/FRlVendCombustiveis.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/RelatorioVendCombustiveis.h"

#include <QLineEdit>

namespace {
// Rows of the filters, below the frame's own.
const TItemPagina kFiltrosVendCombustiveis[] = {
    {TDefRadio(QStringLiteral("  Exibir Vendas"), QStringLiteral("RgTipo"),
               {QStringLiteral("Por Litros"), QStringLiteral("Por Valores"), QStringLiteral("Por Litros e Valores")},
               {QStringLiteral("L"), QStringLiteral("V"), QStringLiteral("A")})
         .Colunas(3),
     {0, 1}},
    {TDefRadio(QStringLiteral("Filtrar por data "), QStringLiteral("rdgTipoData"),
               {QStringLiteral("Abertura"), QStringLiteral("Encerramento")}, {QStringLiteral("A"), QStringLiteral("E")})
         .Colunas(2),
     {1, 1}},
};
// These names must match the object names in kFiltrosVendCombustiveis, or the members stay null
// and the defaults set below dereference them.
const TMembroTela<TFRlVendCombustiveis> kMembrosVendCombustiveis[] = {
    {"RgTipo", &TFRlVendCombustiveis::RgTipo},
    {"rdgTipoData", &TFRlVendCombustiveis::rdgTipoData},
};
} // namespace

TFRlVendCombustiveis::TFRlVendCombustiveis(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | EmpresaFim | Periodo)
{
    // Its printer settings are kept under the name's first eight characters, "FRlVendC".
    setObjectName(QStringLiteral("FRlVendCombustiveis"));
    setWindowTitle(QStringLiteral("Vendas de Coumbustíveis"));
    PageWidth = 86;
    FDeclaraFiltrosPosto(PainelFiltros()).Declara(kFiltrosVendCombustiveis);
    FLigaMembros<TFRlVendCombustiveis>(this, kMembrosVendCombustiveis);
    // Defaults are sales by litres, filtered by closing day.
    RgTipo->DefineValor(QStringLiteral("L"));
    rdgTipoData->DefineValor(QStringLiteral("E"));
}

TOpcoesVendCombustiveis TFRlVendCombustiveis::Opcoes() const
{
    TOpcoesVendCombustiveis o;
    o.EmpresaIni = CodEmpresaIni->text();
    o.EmpresaFim = CodEmpresaFim->text();
    o.DataIni = DataIni->DataValor();
    o.DataFim = DataFim->DataValor();
    o.TextoIni = DataIni->text();
    o.TextoFim = DataFim->text();
    // The display type goes as the radio's raw value: "L", "V" or "A".
    o.Tipo = RgTipo->Valor();
    // Only "A" selects opening days; any other value, "E" included, gives false and so filters by
    // closing day.
    o.Abertura = rdgTipoData->Valor() == QLatin1String("A");
    return o;
}

void TFRlVendCombustiveis::PImprime() { TRelatorioVendCombustiveis(*this, Opcoes()).PImprime(); }
