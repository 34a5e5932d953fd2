/*
 * Form for the services report over a range of branches and a period. It sets only titles and page
 * width. Opcoes copies both branch codes and both dates into the options that PImprime hands, with
 * the form, to TRelatorioServicos.
 */
#include "reports/management/station/FRlServicos.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/RelatorioServicos.h"

#include <QLineEdit>

TFRlServicos::TFRlServicos(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | EmpresaFim | Periodo)
{
    setObjectName(QStringLiteral("FRlServicos"));
    setWindowTitle(QStringLiteral("Serviços"));
    Title1 = QStringLiteral("VENDAS DE COMBUSTIVEIS POR LITROS E VALORES");
    PageWidth = 86;
}

TOpcoesServicos TFRlServicos::Opcoes() const
{
    TOpcoesServicos o;
    o.EmpresaIni = CodEmpresaIni->text();
    o.EmpresaFim = CodEmpresaFim->text();
    o.Inicio = DataIni->DataValor();
    o.Fim = DataFim->DataValor();
    return o;
}

void TFRlServicos::PImprime() { TRelatorioServicos(*this, Opcoes()).PImprime(); }
