#pragma once

#include <QString>
#include <QtGlobal>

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

// Generators named at run time (per branch). A generator name goes into
// statement text (it cannot be a parameter): only a plain identifier of up
// to 31 characters is accepted; PValidaNomeGenerator raises Exception
// ("Nome de generator inválido: ...") otherwise.
bool FNomeGeneratorValido(const QString& nome);
void PValidaNomeGenerator(const QString& nome);
// Draws incremento from the generator and answers its new value.
qint64 FGenId(TConexao* conexao, const QString& nome, qint64 incremento);

// The point-of-sale generator of a branch: GENPDV + branch code.
QString FNomeGenPDV(const QString& codEmpresa);
// The next free point-of-sale (type "55") order number of the branch, drawn
// from GENPDV + branch and skipping numbers that already stand in PEDIDOC
// for the branch. Every number answered is a value the generator itself
// gave, so two stations never receive the same one. Runs in the caller's
// transaction; a missing generator raises the database's error.
int FProximoCodPedidoGenPDV(TConexao* conexao, const QString& codEmpresa);
// The next accounting entry number (generator G_NLANCCTB) is FProximoLancContabil
// of FuncoesContabil.h.
