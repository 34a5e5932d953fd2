#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::Filial {
QString CodEmpresa(TConexao* conexao, const QVariant& codEmpresa);
QString Estado(TConexao* conexao, const QVariant& codEmpresa);
bool Existe(TConexao* conexao, const QVariant& codEmpresa);
QString MaiorCodEmpresa(TConexao* conexao);
QString MenorCodEmpresa(TConexao* conexao);
QString SqlAliqIcmEstado();
QString SqlCodEmpresa();
QString SqlCodEmpresaNomeEmpresaOrdemCodEmpresa();
QString SqlCodEmpresaNomeEmpresaOrdemNomeEmpresa();
QString SqlCodEmpresaOrdemCodEmpresa();
QString SqlCodEmpresaPorCodEmpresa();
QString SqlCodigoMostraOrdemCodEmpresa();
QString SqlCodigoMostraOrdemNomeEmpresa();
QString SqlExistePorCodEmpresa();
QString SqlLinhaPorCodEmpresa();
QString SqlLinhaPorCodEmpresaNomeado();
QString SqlMaiorCodEmpresa();
QString SqlMenorCodEmpresa();
QString SqlPrimeiroCodEmpresaOrdemCodEmpresa();
}
