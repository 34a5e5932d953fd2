#pragma once

// Types shared by the plain readers behind the closing's pages.

#include <QList>
#include <QPair>
#include <QString>

// Key and text of each choice of a list, in the order shown.
using TOpcoesLista = QList<QPair<QString, QString>>;
