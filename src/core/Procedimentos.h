#pragma once

#include <QString>

class TConexao;

// Number generators kept by the database. Each runs its procedure on the
// connection (inside its transaction when one is active) and answers the
// number it hands out.

// Generic: runs a procedure without inputs that returns NUM.
int FExecutaNumerador(TConexao* conexao, const QString& procedimento);

// Next posting number (order and cash entry), PGERANUMORD.
int FProximoNumOrd(TConexao* conexao);
// The same zero-filled to 12 digits, as postings store it.
QString FProximoNumOrdTexto(TConexao* conexao);
// Next pump-reading control number, P_CONTROLEENCERRANTE.
int FProximoControleEncerrante(TConexao* conexao);
// Next shift posting number, PNUMORDTURNO.
int FProximoNumOrdTurno(TConexao* conexao);
// Next shift control number, PCONTROLETURNO.
int FProximoControleTurno(TConexao* conexao);
// Next order number, GETCODPEDIDO.
int FProximoCodPedido(TConexao* conexao);
// The next accounting entry number (generator G_NLANCCTB) is FProximoLancContabil
// of FuncoesContabil.h.
