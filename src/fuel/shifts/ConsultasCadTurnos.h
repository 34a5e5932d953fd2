#pragma once

#include <QString>

class TConexao;

// Whether a shift code is used by openings, closings, dips or coupons.
bool FTurnoTemMovimentos(TConexao* conexao, const QString& codTurno);
