#pragma once

// Look-ups by key that many screens and writers share; each statement lives
// here once. Values are bound as parameters; a missing row gives an empty
// value (or false).

#include <QString>
#include <QVariant>

class TConexao;

namespace Entidades::TipoOperacao {
QString AtualEst(TConexao* conexao, const QVariant& codOper);
bool Existe(TConexao* conexao, const QVariant& codOper);
QString GeraCtb(TConexao* conexao, const QVariant& codOper);
QString GeraRec(TConexao* conexao, const QVariant& codOper);
QString SqlCampoPorCodOper();
QString SqlExistePorCodOper();
QString SqlGeraCtbPorCodOper();
QString SqlGeraRecPorCodOper();
QString SqlTpOperacaoPorCodOper();
}
