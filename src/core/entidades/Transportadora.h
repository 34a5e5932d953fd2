#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::Transportadora {
QString CodEmFornece(TConexao* conexao, const QVariant& codTranspt);
QString CodTranspt(TConexao* conexao, const QVariant& codTranspt);
QVariant NomeValor(TConexao* conexao, const QVariant& codTranspt);
QString Nome(TConexao* conexao, const QVariant& codTranspt);
QString SqlCodTransptPorCodTranspt();
}
