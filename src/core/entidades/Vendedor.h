#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::Vendedor {
bool Existe(TConexao* conexao, const QVariant& codVendedor);
QString Nome(TConexao* conexao, const QVariant& codVendedor);
QString SqlCodVendedorNome();
QString SqlExistePorCodVendedor();
QString SqlMudaPrecoPdvPorCodVendedor();
QString SqlNomePorCodVendedor();
}
