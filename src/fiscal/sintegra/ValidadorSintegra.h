#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringList>
#include <functional>

// The document a line of the file belongs to, as the line's own fields give
// it (texts trimmed; the date as yyyymmdd, empty where the record has none).
struct TDocumentoSintegra {
    QString registro, cnpj, data, serie, numero;
};

// Checks a Sintegra file against the record layouts on its own: bytes and
// line ends, widths, field forms, dates, code sets, the frame of records
// 10, 11 and 90 and the links between records. Every problem names the
// line, the record type, the field and the reason.
class TValidadorSintegra
{
public:
    // Names the document of a line at fault (number, series, date and
    // participant): its answer ends the problem's text, in brackets. Unset,
    // a problem names only the line, the record and the field.
    std::function<QString(const TDocumentoSintegra&)> NomeiaDocumento;

    QStringList Valida(const QByteArray& arquivo);
    // Reads the file a line at a time (a month's file is not held whole).
    QStringList Valida(QIODevice& arquivo);
    QStringList ValidaArquivo(const QString& caminho);
};
