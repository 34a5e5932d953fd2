#pragma once

// Release requests of the sales screen and the closing (LIBERAPEDIDO, kind
// "55"): the number from the generator, the request written in a short
// transaction of its own, and the answer the approving program left.

#include <QChar>
#include <QString>

#include <functional>

class TConexao;

// Records a release request in LIBERAPEDIDO (status "R") in a short
// transaction of its own; the number comes from a generator. dados builds
// the request text for the number drawn. Answers the number; raises with
// "Ocorreu um erro durante a gravação da requisição de autorização de venda:".
int FGravaRequisicaoLiberacao(TConexao* conexao, const QString& codSenha, const std::function<QString(int)>& dados);
// The same, dados taking the number in its eight digits. Refuses when the
// connection is inside another routine's transaction.
int FGravaRequisicaoLiberacao(TConexao* conexao, const QString& codSenha,
                              const std::function<QString(const QString& numero)>& dados);
// The next release request number (LIBERAPEDIDO.CODLIBERACAO) from the
// generator G_CODLIBERACAO, skipping numbers already used.
int FProximoCodLiberacao(TConexao* conexao);
// What the screen that asked shows of a request: its number, in 8 digits,
// for the manager.
QString FTextoCodigoLiberacaoPdv(int numero);
// Whether the request of this branch and kind was approved (status "A").
bool FRequisicaoAprovada(TConexao* conexao, int numero, const QString& codSenha);
// The first letter of the request's status; null when there is none.
QChar FStatusRequisicaoLiberacao(TConexao* conexao, int numero);
