/*
 * Copies a built report's page width, page header, titles, column headers and right-hand lines
 * onto a report output, and puts the caller's branch and system names on the second and third
 * left-hand lines.
 */
#include "core/ui/CabecalhoRelatorioPosto.h"

#include "core/ConstrucaoRelatorio.h"

void PCopiaCabecalhoRelatorio(const TConstrucaoRelatorio& relatorio, TSaidaRelatorio& saida, const QString& nomeFilial,
                              const QString& nomeSistema)
{
    saida.PageWidth = relatorio.PageWidth;
    saida.PageHeader = relatorio.PageHeader;
    saida.Title1 = relatorio.Title1;
    saida.Title2 = relatorio.Title2;
    saida.Left2 = nomeFilial;
    saida.Left3 = nomeSistema;
    saida.ColHeader1 = relatorio.ColHeader1;
    saida.ColHeader2 = relatorio.ColHeader2;
    saida.Title3 = relatorio.Title3;
    saida.Right2 = relatorio.Right2;
    saida.Right3 = relatorio.Right3;
}
