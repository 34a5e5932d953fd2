#pragma once

#include <QString>

// Stored password form: "PBKDF2-SHA256$<iterations>$<salt base64>$<hash base64>".
// Nothing in it lets the password be recovered.
QString FGeraHashSenha(const QString& senha);
// The one routine that compares a typed password with a stored form.
bool FVerificaSenha(const QString& senhaDigitada, const QString& armazenada);
