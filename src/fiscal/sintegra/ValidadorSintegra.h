#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

// Checks a Sintegra file against the record layouts on its own: bytes and
// line ends, widths, field forms, dates, code sets, the frame of records
// 10, 11 and 90 and the links between records. Every problem names the
// line, the record type, the field and the reason.
class TValidadorSintegra
{
public:
    QStringList Valida(const QByteArray& arquivo);
    // Reads the file a line at a time (a month's file is not held whole).
    QStringList Valida(QIODevice& arquivo);
    QStringList ValidaArquivo(const QString& caminho);
};
