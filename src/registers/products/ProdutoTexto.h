#pragma once

#include <QString>

// Trims the text and turns every run of blanks into one blank.
QString FLimpaEspacos(const QString& texto);
// Trims the text, replaces each accented letter (and the euro sign) by its
// plain letter and drops the characters a product description may not hold.
// "AÇÃO & CIA" becomes "ACAO  CIA".
QString FRemoveAcentos(const QString& texto);
// The warning shown when a description lost characters.
QString FMensagemCaracteresDescricao();

// The calculated bar code of a product: "7", the code left-filled with zeros
// to 11 digits and the EAN-13 check digit ("000123" gives "7000000001239").
QString FReferencia(const QString& codProd);
