#pragma once

#include <QString>

class TConexao;

// Report key of a printer setting: the current branch code followed by the
// key when PARACAD.ConfigImpressoraPorFilial is "S", else the key itself.
QString FOpcaoMenuFilial(TConexao* conexao, const QString& chave);
