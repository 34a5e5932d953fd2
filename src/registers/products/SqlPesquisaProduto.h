#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The statement of the product search grid, built from the configured column
// list (CONFPESQUISA.CAMPOS of "PRODUTO") as lists of columns, joins, grouping
// and ordering. Every value is a parameter: PDESCRICAO (the description
// prefix, matched with STARTING WITH so the description index is used),
// PDATAMOV (promotion marker), PEMPRESA (the branch of the stock and price
// joins) and PPREFIXO (the branch prefix of the codes in code modes 1 and 3).
struct TPesquisaProduto {
    QString campos;             // CONFPESQUISA.CAMPOS, any case, "#"-separated
    QStringList colunasProduto; // PRODUTO's columns in table order, blobs left out
    int ordem = 1;              // 0 Código ... 5 Ref.Fabricante, 6 free field 1
    int modoCodigo = 0;         // 0..3 (PARACAD.CodEmpresaProd)
    QString codEmpresa;         // current branch
    bool precoPorFilial = false;
    QDate dataMovimento;
};

struct TSqlPesquisa {
    QString sql;
    QVariantMap parametros; // name (without ':') -> value, except PDESCRICAO
};

TSqlPesquisa FMontaSqlPesquisaProduto(const TPesquisaProduto& p);

class TConexao;
class TQuery;
// Opens the search on the query, over the connection: the statement built
// for `p` with its parameters and the description prefix `texto`.
void FAbrePesquisaProduto(TQuery& consulta, TConexao* conexao, const TPesquisaProduto& p, const QString& texto);
