#pragma once

// Montagem da nota de entrada a partir de uma NF-e de fornecedor já ligada
// aos produtos próprios: o cabeçalho com os totais do documento e, por item,
// as alíquotas, bases, CST e substituição tributária tiradas dos grupos de
// ICMS e IPI. Cada item parte de campos limpos: o que o documento não traz é
// 0 ou vazio.

#include "purchases/entry/EntradaNFeImportada.h"

class TClassNFeImportaXML;
class TConexao;
struct TCabecalhoImportadoNFe;

// O item i do documento (leiaute qualquer) como item da entrada.
// tipoControleSubst é PARAFAT.TIPOCONTROLESUBST ("2": o ST vem do rateio,
// não do documento); icmSubstit é o vST da nota; substribProduto é
// PRODUTO.SUBSTRIB do item.
TItemEntProd FItemImportadoNFe(TClassNFeImportaXML& leitor, int i, const QString& tipoFiscMapa,
                               const QString& tipoControleSubst, double icmSubstit, bool substribProduto);

// The two-digit CST that stands for a Simples Nacional CSOSN: 201 gives 10,
// 202 and 203 give 30, 500 gives 60, the others 90.
QString FCstDoCsosn(const QString& csosn);

// A nota inteira: o cabeçalho dado (operação, datas, fornecedor) completado
// com o documento, e os itens na ordem do documento.
TNotaImportadaEntProd FMontaNotaImportada(TConexao* conexao, TClassNFeImportaXML& leitor,
                                          const TCabecalhoEntProd& cabecalho, const TCabecalhoImportadoNFe& importado);

// Antes da transação da entrada: os números de série de cada item cujo
// produto tem CONTROLESERIE "S", no diálogo de séries das entradas. O item
// confirmado leva as séries (e a quantidade que o diálogo deixou); o item
// deixado sem confirmar sai da nota. Devolve quantos itens saíram.
int PPedeSeriesImportadas(TConexao* conexao, TNotaImportadaEntProd& nota, const QString& nomeFornec);
