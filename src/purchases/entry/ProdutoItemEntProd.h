#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;
class TDataSet;
class TQueryBdeDbExpress;

// The product typed in the item panel of the purchase entry, as it is found
// by the search keys of PARAPESQ, and what the panel shows of it.

// Finds the product by the keys (the product code alone when none is
// configured); a product already found (`encontrado`) keeps its code. On
// success `produto` holds its row(s) and `chave` names the key.
bool FLocalizaProdutoEntProd(TConexao* conexao, QString& texto, const QString& encontrado,
                             TQueryBdeDbExpress& produto, QString& chave);
// The "2º Código": the key found by (reference or maker's reference), or,
// found by its code, the other configured key.
QString FSegundoCodigoEntProd(TConexao* conexao, TDataSet& produto, const QString& chave);

// The products sharing a typed reference, for the user to pick one:
// titles, and per product reference, supplier's free field, description,
// exit unit, price, product's free field, maker, maker's reference, code,
// stock of the default grade and location.
struct TReferenciasEntProd {
    enum { ColPreco = 4, ColCodProd = 8, ColEstoque = 9 };
    QStringList Titulos;
    QList<QStringList> Linhas;
};
// Only for a product found by a reference with PARAPESQ.GRIDREFREP "S"
// and two or more rows; inactive and blocked products are left out. False
// when there is no list to show; `produto` is left on its first row.
bool FReferenciasEntProd(TConexao* conexao, const QString& codEmpresa, TQueryBdeDbExpress& produto,
                         const QString& chave, TReferenciasEntProd& referencias);

// The notice of a product that lowers another one's stock; empty when it lowers its own.
QString FAvisoBaixaEntProd(TDataSet& produto);
