#pragma once

#include <QString>
#include <QVariant>

// Text routines and fixed-width codes (codes are zero-filled: branch 2,
// salesperson 4, product 6, customer 8, ...). None of them raises. The ones
// on widgets (a grid search, the password prompt) are in core/ui/FuncoesTextoUi.h.

// Trims, keeps the rightmost n characters and left-fills with "0" to n.
QString ZeroEsquerda(const QString& texto, int n);

// Replaces every occurrence; an empty replacement deletes. While the result
// still holds the searched text it is applied again, unless the replacement
// itself holds the searched text (that would never end).
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& novo);

// True when parte occurs in texto (case-sensitive; an empty part is contained).
bool FContemTexto(const QString& parte, const QString& texto);

QString FDireita(const QString& texto, int n);
QString FEspacos(int n);
// Left-fills with blanks to n; never cuts.
QString FEspacosEsquerda(int n, const QString& texto);
QString FReplica(const QString& texto, int n);
// First n characters, trimmed, right-filled with blanks to n.
QString FAjustaEsquerda(const QString& texto, int n);
// Last n characters, left-filled with blanks to n.
QString FAjustaDireita(const QString& texto, int n);
// Right-fills with the character to n, then keeps the first n.
QString FCompletaDireita(const QString& texto, int n, QChar caractere);
// Left-fills with the character to n; a longer text keeps its rightmost n.
QString FCompletaEsquerda(const QString& texto, int n, QChar caractere);

// The one test and the one extractor of digits (ASCII 0-9): FSoDigitos
// asks whether a text holds digits only (an empty text too); FSoNumeros
// gives back only its digits, in order ("12.345-6" -> "123456").
bool FSoDigitos(const QString& texto);
QString FSoNumeros(const QString& texto);
// Trimmed, only digits and ",".
QString FSoNumerosVirgula(const QString& texto);
// 1-based position of the last occurrence; 0 when absent.
int FUltimaPosicao(const QString& texto, QChar caractere);
// Code (0-255) of the first character; 0 for an empty text.
int FCodigoAscii(const QString& texto);
// "0" ... "9"; "" outside 0-9.
QString FDigitoParaCaractere(int digito);
inline QVariant FIIf(bool condicao, const QVariant& a, const QVariant& b) { return condicao ? a : b; }

// "Atenção a Tabela X está sem o seguinte campo -> CAMPO" from a
// "field not found" database error.
QString FMsgCampoInexistente(const QString& erro);

// Name of this computer.
QString NomeComputador();

// A text as an SQL string literal: between single quotes, inner quotes
// doubled. Only for texts that cannot be bound (DDL, stored SQL fragments).
QString QuotedStr(const QString& texto);
