#pragma once

#include <QString>

// Reversible code of three decimal digits a character, written from the last
// character to the first. It hides nothing: anyone with the stored text gets
// the value back. Use it ONLY for values that are not secret and must be read
// back, such as the fiscal printer's serial number kept in PDVFISC. User
// passwords are never stored this way: they are salted hashes made and
// checked through core/Senhas.h.

// The stored form of the text; characters above code 999 become "?".
QString FCodificaSenha(const QString& texto);

// Reads N groups of three digits, from the last group to the first, each
// giving the character of that code. Groups missing from a short text, or
// that are not three digits, give nothing.
QString FDecodificaSenha(const QString& codificado, int n);
