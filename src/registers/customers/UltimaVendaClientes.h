#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexao;

// A customer's last sale: the latest order marked invoiced ('S') of an
// operation that counts in the sales map (CDOPERC.MAPAVENDA 'S').

// The codes of the operations that count in the sales map.
QStringList FOperacoesMapaVenda(TConexao* conexao);

// The last sale's date as an expression of a statement over CLIENTE: the
// customer is the column `colunaCliente`, the operations (from
// FOperacoesMapaVenda) are bound as the parameters named in `Parametros`,
// in the order they appear. Without operations the date is always null.
struct TSqlUltimaVenda {
    QString Expressao;
    QList<QPair<QString, QVariant>> Parametros;
};
TSqlUltimaVenda FSqlUltimaVenda(const QString& colunaCliente, const QStringList& operacoes);
