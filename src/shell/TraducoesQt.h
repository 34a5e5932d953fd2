#pragma once

#include <QString>

class QCoreApplication;

// Qt's own texts (file dialogs, standard buttons, context menus) in
// Portuguese: installs Qt's "qtbase_pt_BR" translation from the folder
// (Qt's translations folder when empty; Debian's qt6-translations-l10n puts
// them there). Answers whether it was found and installed; without it Qt's
// texts stay in English and nothing else changes.
bool FCarregaTraducoesQt(QCoreApplication& aplicacao, const QString& pasta = QString());
