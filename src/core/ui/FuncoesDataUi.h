#pragma once

#include <QString>

class QLineEdit;

// Date checks on the mask edits of the screens ("99/99/9999"); the date
// routines themselves are in core/FuncoesData.h.

// Completes and checks the date of a mask edit. A disabled edit gives true.
// Blank: caption + " não pode ficar em branco!"; unreadable: caption +
// " inválida!  " and the edit is cleared. The edit then takes the focus.
bool ValidaDataMask(QLineEdit* edit, const QString& legenda);

// Checks a period: both edits completed; the named side ("Ini" or "Fim")
// must hold a date; with verificaOrdem the end may not come before the start.
bool ValidaPeriodoMask(QLineEdit* inicio, QLineEdit* fim, const QString& legendaInicio,
                       const QString& legendaFim, const QString& lado, bool verificaOrdem);
