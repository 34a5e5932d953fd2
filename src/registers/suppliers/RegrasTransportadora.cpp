/*
 * Checks the two typed parts of a carrier's plate, and builds a carrier's listing lines from a
 * fixed table of columns, with the city's name filling the one slot that has no column.
 */
#include "registers/suppliers/RegrasTransportadora.h"

QString FErroPlacaTransportadora(const QString& letras, const QString& digitos, bool* naFinal)
{
    // Lengths are taken after trimming, so a blank part passes. *naFinal is false while the
    // letters are judged, and true from the digits on, even when both parts pass. Example: "ABCD"
    // with "12" gives the letters' message with *naFinal false.
    const int ini = int(letras.trimmed().size());
    const int fim = int(digitos.trimmed().size());
    *naFinal = false;
    if (ini > 0 && ini != 3)
        return QStringLiteral("A placa inicial deve conter 3 caracters!");
    *naFinal = true;
    if (fim > 0 && fim != 4)
        return QStringLiteral("A placa final deve conter 4 caracters!");
    return QString();
}

namespace {

// The listing's columns: the table's column (null: the city's name), where
// it starts and whether it ends the line.
struct TColunaListaTransportadora {
    const char* coluna;
    int posicao;
    bool fimLinha;
};

const TColunaListaTransportadora kColunasListaTransportadora[] = {
    {"CODTRANSPT", 0, false}, {"NOME", 6, false},     {"ENDERECO", 47, false}, {"BAIRRO", 95, false},
    {"ESTADO", 127, false},   {"CODCIDADE", 135, false}, {nullptr, 144, true},
    {"CEP", 0, false},        {"PESSOA_FJ", 9, false}, {"CGCCPF", 11, false},   {"INSCEST", 27, false},
    {"FONE", 44, false},      {"FAX", 61, false},      {"CONTATO", 78, false},  {"LOCALATUACAO", 111, true},
};

} // namespace

QList<TTextoTransportadora> FLinhasListaTransportadora(const std::function<QString(const char*)>& campo,
                                                       const QString& nomeCidade)
{
    QList<TTextoTransportadora> linhas;
    // The table's order is the output order, and the trailing empty text adds the blank line after
    // each carrier.
    for (const TColunaListaTransportadora& c : kColunasListaTransportadora)
        linhas.append({c.coluna ? campo(c.coluna) : nomeCidade, c.posicao, c.fimLinha});
    linhas.append({QString(), 0, true});
    return linhas;
}
