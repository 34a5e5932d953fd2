/*
 * Prepares a TPrintFast for a finance listing: its name, printer, page length, heading and, when
 * chosen, preview.
 */
#include "finance/ImpressaoFinance.h"

#include "core/Mensagens.h"
#include "printing/PrintFast.h"

void FPreparaListagemFinance(TPrintFast& pf, const QString& nome, TRespostaImpressao resposta)
{
    pf.setObjectName(nome);
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.Preview = resposta == TRespostaImpressao::Visualiza;
    pf.PageHeader = true;
}
