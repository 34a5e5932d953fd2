#include "finance/ImpressaoFinance.h"

#include "core/Mensagens.h"
#include "printing/PrintFast.h"

TRespostaImpressao FPerguntaImpressaoFinance(QWidget* tela, TConexao* conexao, const QString& relatorio)
{
    TTelaImp pergunta(tela, conexao);
    pergunta.setObjectName(QStringLiteral("TelaImp"));
    pergunta.NomeRelatorio = relatorio;
    ExecutaDialogo(&pergunta);
    return FRespostaImpressao();
}

void FPreparaListagemFinance(TPrintFast& pf, const QString& nome, TRespostaImpressao resposta)
{
    pf.setObjectName(nome);
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.Preview = resposta == TRespostaImpressao::Visualiza;
    pf.PageHeader = true;
}
