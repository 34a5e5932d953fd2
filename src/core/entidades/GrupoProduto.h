#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::GrupoProduto {
QString Descricao(TConexao* conexao, const QVariant& codGrupo);
bool Existe(TConexao* conexao, const QVariant& codGrupo);
QString SqlCodGrupoDescricaoOrdemCodGrupo();
QString SqlCodGrupoDescricaoOrdemDescricao();
QString SqlDescricaoPorCodGrupo();
QString SqlExistePorCodGrupo();
}
