#pragma once

#include <QString>

// Stored password form: "PBKDF2-SHA256$<iterations>$<salt base64>$<hash base64>".
// Nothing in it lets the password be recovered.
constexpr int kIteracoesSenha = 100000;
// Bounds of the iteration count, new or stored: a stored form outside them
// is refused without deriving anything from it.
constexpr int kIteracoesSenhaMin = 1000;
constexpr int kIteracoesSenhaMax = 1000000;

// Raises Exception when the crypto library fails (nothing is stored then).
QString FGeraHashSenha(const QString& senha, int iteracoes = kIteracoesSenha);
// The one routine that compares a typed password with a stored form. False
// for anything but a match, including a crypto library failure. An empty or
// unusable stored form (an unknown user: pass an empty text) costs the same
// derivation as a real one, so the answer time does not tell them apart.
bool FVerificaSenha(const QString& senhaDigitada, const QString& armazenada);
