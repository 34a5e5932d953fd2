#pragma once

#include <QString>

class TConexao;

// The auxiliary sales file the fiscal-printer program imports: written
// after a sale is saved, before it is printed, when FILIAIS.GeraArqECF of
// the signed-on branch is "S". Name: folder CaminhoTXTECF, branch + "_" +
// order + ".txt"; Windows-1252 bytes, CR LF after every line. Answers false
// (after telling the user) when the folder does not exist or a value does
// not fit its 9-character field; then nothing is written.
bool PGravaArquivoECF(TConexao* conexao, const QString& empresa, const QString& cliente, const QString& tipoPedido,
                      const QString& pedido);

// A numeric field of 9 characters: decimals fixed, separators removed,
// zero-filled on the left. ok false when the value needs more than 9.
QString FCampoNumericoECF(double valor, int decimais, bool* ok = nullptr);
