#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::Fornecedor {
QString CodCliente(TConexao* conexao, const QVariant& codFornec);
QString CodFornec(TConexao* conexao, const QVariant& codFornec);
QVariant CodFornecPorCgcCpfValor(TConexao* conexao, const QVariant& cgcCpf);
QString CodFornecPorCgcCpf(TConexao* conexao, const QVariant& cgcCpf);
bool Existe(TConexao* conexao, const QVariant& codFornec);
QString Nome(TConexao* conexao, const QVariant& codFornec);
QString SqlCodFornecNomeOrdemNome();
QString SqlExistePorCodFornec();
QString SqlLinhaPorCodFornec();
QString SqlLinhaPorCodFornecNomeado();
QString SqlMaiorCodFornecPorCodFornec();
QString SqlNomeAtivoPorCodFornec();
QString SqlNomePorCodFornec();
QString SqlNomePorCodFornecCurto();
QString SqlNomePorCodFornecNomeado();
QString SqlPrimeiroCodFornecPorCgcCpf();
}
