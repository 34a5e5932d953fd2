#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::Cliente {
bool Existe(TConexao* conexao, const QVariant& codCliente);
QVariant NomeValor(TConexao* conexao, const QVariant& codCliente);
QString Nome(TConexao* conexao, const QVariant& codCliente);
QString PrazoPgtoLiberado(TConexao* conexao, const QVariant& codCliente);
QString SqlCreditoDisponivel();
QString SqlExistePorCodCliente();
QString SqlLinhaPorCodCliente();
QString SqlLinhaPorCodClienteNomeado();
QString SqlLinhas();
QString SqlNomePorCodCliente();
QString SqlNomePorCodClienteCurto();
}
