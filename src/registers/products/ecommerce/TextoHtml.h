#pragma once

#include <QString>

// The text with every character of code 128 or above outside tags written as
// a numeric character reference of its Unicode code point ("ç" gives
// "&#231;"); tags are copied unchanged.
QString TextoParaHtml(const QString& texto);
