#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::CondicaoPagamento {
QVariant AumentoPreco1(TConexao* conexao, const QVariant& codPrazo);
QString CodPrazo(TConexao* conexao, const QVariant& codPrazo);
QVariant DescricaoValor(TConexao* conexao, const QVariant& codPrazo);
QString Descricao(TConexao* conexao, const QVariant& codPrazo);
bool Existe(TConexao* conexao, const QVariant& codPrazo);
QString SqlCodPrazoDescricaoOrdemDescricao();
QString SqlCodPrazoPorCodPrazo();
QString SqlDescricaoPorCodPrazo();
QString SqlLinhaPorCodPrazo();
QString SqlLinhaPorCodPrazoCurto();
QString SqlLinhaPorCodPrazoNomeado();
}
