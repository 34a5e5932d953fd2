#pragma once

#include <QString>

class QWidget;
class TConexao;
class TPrintFast;

// A text listing of a screen, in two steps: where it goes (the print
// dialog, TTelaImp, under the report's name: "V" preview, "I" the printer,
// "C" cancelled), and, once the printer is set for the listing, its output
// started from the report's saved settings (false when it could not start;
// the warning was shown).
QString FDestinoListagem(QWidget* tela, TConexao* conexao, const QString& nomeRelatorio);
bool FIniciaListagem(TPrintFast& impressora, TConexao* conexao, const QString& nomeRelatorio);
// The header the listings of the customers share: the title, then the
// branch and the system below it on the left.
void FCabecalhoListagem(TPrintFast& impressora, const QString& titulo);
