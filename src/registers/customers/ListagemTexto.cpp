/*
 * Helpers for a customer text listing: ask where the listing goes, start the printer from the
 * report's stored settings, and write the header the listings share. The destination is read back
 * from the global print options after the dialog closes.
 */
#include "registers/customers/ListagemTexto.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

QString FDestinoListagem(QWidget* tela, TConexao* conexao, const QString& nomeRelatorio)
{
    TTelaImp dialogo(tela, conexao);
    dialogo.setObjectName(QStringLiteral("TelaImp"));
    dialogo.NomeRelatorio = nomeRelatorio;
    // The option is set to "C" before the dialog runs, so the caller reads a cancel unless the
    // dialog sets another option.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&dialogo);
    return OpcoesImpressao().OpcaoImpressao;
}

bool FIniciaListagem(TPrintFast& impressora, TConexao* conexao, const QString& nomeRelatorio)
{
    // relatorP and rlPadrao are local and live only for the configuration call, whose result is
    // returned as it is.
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    return ConfiguraPrintFast(impressora, nomeRelatorio, relatorP, rlPadrao);
}

void FCabecalhoListagem(TPrintFast& impressora, const QString& titulo)
{
    // The branch and system names are read from the login context each time the header is built.
    impressora.HeaderData.Title1 = titulo;
    impressora.HeaderData.Left2 = LoginContext().NomeFilial;
    impressora.HeaderData.Left3 = LoginContext().NomeSistema;
}
