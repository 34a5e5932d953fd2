#pragma once

#include <QString>
#include <QStringList>

// The text with every character of code 128 or above outside tags written as
// a numeric character reference of its Unicode code point ("ç" gives
// "&#231;"); tags are copied unchanged.
QString TextoParaHtml(const QString& texto);

// A new empty file "~XXXXXX.html" in the system's temporary folder, kept
// until the caller removes it; throws Exception when it cannot be made.
QString FCriaHtmlTemporario();
// Writes the text, as TextoParaHtml gives it, between <html> lines into the
// file; answers the lines written.
QStringList FGravaHtmlTemporario(const QString& arquivo, const QString& texto);
