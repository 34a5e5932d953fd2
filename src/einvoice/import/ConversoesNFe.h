#pragma once

// Conversões da importação de NF-e que não tocam o banco nem a tela: números
// e datas do documento, CFOP de entrada, a conferência dos totais e os
// valores exatos da grade.

#include <QString>

// ---- Conversões dos textos do documento (sem banco)
// Número da NF-e ("1234.56") como double; vazio ou inválido dá 0.
double FNumeroNFe(const QString& texto);
// "yyyy-mm-dd" como "dd/mm/yyyy"; vazio quando não é uma data.
QString FDataNFe(const QString& texto);
// CFOP de entrada de um CFOP de saída: o primeiro dígito menos 4 e os outros
// três (5102 dá 1102). Vazio quando o texto está vazio.
QString FCfopEntrada(const QString& cfop);
// Os textos tirados de ".", "-" e "/".
QString FSoDigitosNFe(QString texto);

// ---- Valores decimais exatos (textos com vírgula decimal ou ponto)
// O texto do documento mostrado no formato brasileiro, com as casas do
// documento e ao menos minCasas.
QString FFormataDecimalNFe(const QString& texto, int minCasas);
// Se a x b = c x d exatamente (textos do documento ou da grade sem pontos de
// milhar, vírgula ou ponto decimal).
bool FProdutosIguais(const QString& a, const QString& b, const QString& c, const QString& d);
