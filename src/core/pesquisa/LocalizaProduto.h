#pragma once

#include <QString>

class TDataSet;
class TQuery;

// The code of Enter as the screens keep it (Tecla::Enter of
// core/ui/FrmBasico.h), the key a lookup takes unless told otherwise.
inline constexpr int kTeclaEnterLocaliza = 13;

// Looks a product up by the keys configured in PARAPESQ (Chave1, Chave2,
// Chave3, in that order): "Código Produto" (the text zero-filled to 6, only
// when it has at most 6 characters and the last key is Enter), "Referência"
// and "Referência Fabricante" (the first 20 characters). The text is
// upper-cased in place. With somenteAtivos only products whose Ativo is not
// 'N'. When no key finds it and PARAFAT.ControleGrade is "S", the text is
// looked up as PRODGRADE.CodBarra and replaced by that product's code (key
// "Cód.Barra Grade"). On success the query holds the product's row(s)
// ("Select * From Produto ..."), chaveEncontrada names the key, a code found
// as "Código Produto" is returned zero-filled. No message is shown.
bool LocalizaProdutoPorChave(QString& texto, TQuery& produto, TDataSet& paraPesq, bool somenteAtivos = false,
                             QString* chaveEncontrada = nullptr, int ultimaTecla = kTeclaEnterLocaliza);

// The same over the dbExpress layer: the product's CodProd is in the current
// row of the result dataset when it answers true.
bool FLocalizaCodProdutoPorChave(QString& texto, TQuery& resultado, TDataSet& paraPesq, QString& chaveEncontrada,
                                 int ultimaTecla);

// The point-of-sale product lookup: the same keys of PARAPESQ on the
// FMontaSelectProduto statement of the branch-price flag ("S": the branch's
// prices), active products only. An empty code fails at
// once; the code is not upper-cased and there is no bar-code fallback. A
// "Código Produto" match (only with tecla Enter and at most 6 characters)
// replaces the code by its 6-character form. On success the query rests on
// the product(s) found and chaveEncontrada names the key matched.
bool FLocalizaProdutoPdv(QString& codigo, TQuery& produto, TDataSet& paraPesq, const QString& precoPorFilial,
                         QString& chaveEncontrada, int tecla = kTeclaEnterLocaliza);
