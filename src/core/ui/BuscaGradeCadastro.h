#pragma once

// The search typed over a register's grid: each letter typed joins the
// text typed so far, and the grid goes to the row that text reaches in the
// search column.
#include <QString>
#include <functional>

// Adds `digitado` to `texto` and answers the row it reaches among `linhas`
// rows whose search column reads `textoDaLinha(row)`:
// - porPrefixo: the first row beginning with the text (upper case); none,
//   the first row, and the text starts anew;
// - otherwise: the first row at or after the text in the grid's order
//   (upper case compared); none, the first row.
int FLinhaBuscaCadastro(QString& texto, const QString& digitado, bool porPrefixo, int linhas,
                        const std::function<QString(int)>& textoDaLinha);
