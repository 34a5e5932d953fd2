/*
 * Opens the print dialog for report nome over pai, first resetting the shared print option to "C",
 * and returns whatever option the dialog left there.
 */
#include "sales/printing/closing/PerguntaImpressao.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "printing/TelaImp.h"

QString FPerguntaImpressao(QWidget* pai, TConexao* conexao, const QString& nome)
{
    TTelaImp tela(pai, conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = nome;
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    return OpcoesImpressao().OpcaoImpressao;
}
