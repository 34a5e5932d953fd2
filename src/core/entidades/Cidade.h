#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::Cidade {
QString Cidade(TConexao* conexao, const QVariant& codCidade);
QString CodCidadePorCodmunicipio(TConexao* conexao, const QVariant& codmunicipio);
bool Existe(TConexao* conexao, const QVariant& codCidade);
bool ExistePorCodCidadeEstado(TConexao* conexao, const QVariant& codCidade, const QVariant& estado);
QString SqlCidadePorCodCidade();
QString SqlCodCidadeCidadeOrdemCidade();
QString SqlCodCidadeCidadePorEstadoOrdemCidade();
QString SqlCodCidadeCidadePorEstadoOrdemCidadeNomeado();
QString SqlCodCidadePorCidadeEstado();
QString SqlCodCidadePorCodCidade();
QString SqlLinhas();
QString SqlPrimeiroCodCidadePorCodMunicipio();
// The address of a postal code: at most two rows, so that a caller can tell
// one street from several.
QString SqlPrimeiros2RuaBairro1CidadeUfPorCep();
}
