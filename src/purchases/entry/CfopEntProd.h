#pragma once

#include <QString>
#include <QStringList>

class TConexao;

// CFOP checks of the purchase entry. The header holds up to four entry CFOPs
// in two "9999/9999" texts (NOP and NOP2); a blank CFOP is an empty string.

// The four header CFOPs: first and second of nop, third and fourth of nop2.
// An empty pair ("/", "    /    ") gives two blank CFOPs.
QStringList FCfopsCabecalho(const QString& nop, const QString& nop2);
// Whether a "9999/9999" text holds no CFOP at all (blank, or the bar alone).
bool FSemCfop(const QString& nop);
// Check of the first header text (the operation fills it when left empty);
// empty when it passes, else the message.
QString FValidaCfopCabecalho(TConexao* conexao, const QString& nop);
// Check of the second header text (third and fourth CFOPs) against the
// first; empty when it passes. `focaPrimeiro` when the first text is the one
// to correct, `limpa` when the second is emptied.
QString FValidaCfop2Cabecalho(TConexao* conexao, const QString& nop, const QString& nop2, bool& focaPrimeiro,
                              bool& limpa);
// Products of the stored invoice whose CFOP is none of the header's; empty
// when all agree (or the header holds no CFOP), else the message listing them.
QString FValidaCFOPItens(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                         const QString& numeroNf, const QStringList& cfops);
// Whether every CFOP that is not blank and does not begin with 8 or 9 begins
// with one of the allowed digits.
bool FCFOPsIniciamCom(const QStringList& cfops, const QString& permitidos);
// Whether the CFOP is allowed for the tax-situation code (CST_CFOP); a code
// without rows allows any CFOP.
bool FValidaCFOPCodTribut(TConexao* conexao, const QString& codTribut, const QString& cfop);
