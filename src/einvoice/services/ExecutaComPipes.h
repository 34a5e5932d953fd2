#pragma once

// Roda um programa de console com uma lista de argumentos (sem shell),
// entrega-lhe a entrada, colhe a saída e a saída de erro (separadas, lidas
// conforme chegam) e espera o fim até o tempo-limite; passado este, o
// programa é morto e a resposta é false, com os textos lidos até ali.
// "exibir" e "foraDaTela" não têm sentido para um programa de console no
// Linux: ficam na assinatura e são ignorados.

#include <QByteArray>
#include <QString>
#include <QStringList>

bool ExecutaComPipes(const QString& programa, const QStringList& argumentos, QByteArray& saida, QByteArray& erro,
                     const QByteArray& entrada, const QString& exibir, bool foraDaTela, int tempoLimiteMs);
