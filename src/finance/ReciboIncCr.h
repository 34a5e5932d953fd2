#pragma once

// The one-band receipt of a customer credit drawn on a printer's page: its
// lines boxed one under the other, then a signature line with the footer.

#include <QString>
#include <QStringList>

class QPainter;

void FPintaReciboCredito(QPainter& pintor, const QStringList& linhas, const QString& rodape);
