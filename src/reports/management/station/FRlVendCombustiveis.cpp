#include "reports/management/station/FRlVendCombustiveis.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/RelatorioVendCombustiveis.h"

#include <QLineEdit>

TFRlVendCombustiveis::TFRlVendCombustiveis(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | EmpresaFim | Periodo)
{
    // Its printer settings are kept under the name's first eight characters, "FRlVendC".
    setObjectName(QStringLiteral("FRlVendCombustiveis"));
    setWindowTitle(QStringLiteral("Vendas de Coumbustíveis"));
    PageWidth = 86;
    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QStringLiteral("  Exibir Vendas"),
                             {QStringLiteral("Por Litros"), QStringLiteral("Por Valores"),
                              QStringLiteral("Por Litros e Valores")},
                             {QStringLiteral("L"), QStringLiteral("V"), QStringLiteral("A")}, this, 3);
    RgTipo->DefineValor(QStringLiteral("L"));
    Coloca(QString(), RgTipo);
    rdgTipoData = new TGrupoRadio(QStringLiteral("rdgTipoData"), QStringLiteral("Filtrar por data "),
                                  {QStringLiteral("Abertura"), QStringLiteral("Encerramento")},
                                  {QStringLiteral("A"), QStringLiteral("E")}, this, 2);
    rdgTipoData->DefineValor(QStringLiteral("E"));
    Coloca(QString(), rdgTipoData);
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
    o.Tipo = RgTipo->Valor();
    o.Abertura = rdgTipoData->Valor() == QLatin1String("A");
    return o;
}

void TFRlVendCombustiveis::PImprime() { TRelatorioVendCombustiveis(*this, Opcoes()).PImprime(); }
