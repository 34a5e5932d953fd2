#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::NotaEntrada {
QString MenorNumOrd(TConexao* conexao, const QVariant& codTranspt, const QVariant& numeroConhec);
QString NumOrdPorCodEmpresaCodFornecNumeroNf(TConexao* conexao, const QVariant& codEmpresa, const QVariant& codFornec, const QVariant& numeroNf);
QString SqlCodProdPorCodEmpresaNumeroNfCodFornecOrdemCodProd();
QString SqlLinhaPorCodEmpresaCodFornecNumeroNf();
QString SqlLinhaPorCodEmpresaNumeroNfCodFornecOrdemCodProd();
}
