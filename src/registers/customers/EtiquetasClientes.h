#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class TConexao;

// One printed row of the customer text-label layout (TABETQ, Arquivo "1").
struct TCampoEtqCliente {
    QString Nome, Campo, Tabela, TabelaChave, CampoChave, Rotulo;
    int Tamanho = 0, Linha = 0, Coluna = 0;
};

// The layout: labels across (Qtde), label width in characters (Largura),
// label height in lines (Altura), the printed rows in key order.
struct TLayoutEtqCliente {
    int Qtde = 1, Largura = 0, Altura = 0;
    QList<TCampoEtqCliente> Campos;
};

TLayoutEtqCliente LeLayoutEtqCliente(TConexao* conexao);

// A value of another table for a lookup row: the column campo of the row of
// tabela whose column chave holds valor.
using TBuscaEtiqueta = std::function<QString(const QString& tabela, const QString& chave, const QVariant& valor,
                                             const QString& campo)>;
// The same through the database, table and column names checked against the
// catalogue, the value bound.
TBuscaEtiqueta FBuscaEtiquetaBanco(TConexao* conexao);

// The print lines of the labels (one record per label, in order): bands of
// Qtde labels across, each band the first row's Linha blank lines then
// Altura lines, label k of a band starting at (k - 1) x Largura.
QStringList MontaEtiquetasClientes(const TLayoutEtqCliente& layout, const QList<QVariantMap>& registros,
                                   const TBuscaEtiqueta& busca);
