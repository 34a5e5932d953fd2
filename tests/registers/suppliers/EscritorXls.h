#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// Writes a one-sheet .xls workbook (BIFF8 inside an OLE2 compound file) for
// the tests: each cell is a text (shared string) or a number; an invalid
// QVariant leaves the cell out. Small sheets only (the string table and the
// workbook stream must fit one record and one FAT sector).
bool GravaXls(const QString& arquivo, const QVector<QVector<QVariant>>& linhas);
