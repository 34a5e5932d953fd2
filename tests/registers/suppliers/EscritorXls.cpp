/*
 * Builds a one-sheet BIFF8 workbook in memory and wraps it in a minimal compound file laid out as
 * fixed 512-byte sectors: header, FAT in sector 0, directory in sector 1, workbook from sector 2.
 * LivroBiff gathers the text cells into a shared string table and writes the globals records, then
 * the sheet's cell records. Once the size of the globals is known, it patches the sheet's position
 * into the bound-sheet record. GravaXls pads the workbook to whole sectors, builds the FAT chain
 * and the directory, and writes the four parts in that order. It returns false when the string
 * table or the workbook does not fit, or when the file cannot be written.
 */
#include "EscritorXls.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <cstring>

namespace {

// Appends v as two little-endian bytes, whatever the host's byte order.
void Poe16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void Poe32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// The double's bit pattern is copied into an integer with memcpy so it can be put in little-endian
// order like the integers.
void PoeDouble(QByteArray& b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char c[8];
    qToLittleEndian(bits, c);
    b.append(c, 8);
}

// Every record is its 16-bit type, its 16-bit data length, then the data itself.
void Registro(QByteArray& fluxo, quint16 tipo, const QByteArray& dados)
{
    Poe16(fluxo, tipo);
    Poe16(fluxo, quint16(dados.size()));
    fluxo.append(dados);
}

QByteArray Bof(quint16 tipo)
{
    QByteArray d;
    Poe16(d, 0x0600); // BIFF8
    Poe16(d, tipo);   // 0x0005 globals, 0x0010 worksheet
    Poe16(d, 0x0DBB);
    Poe16(d, 0x07CC);
    Poe32(d, 0);
    Poe32(d, 0x00000006);
    return d;
}

// XLUnicodeString stored as UTF-16 (fHighByte = 1).
void PoeTexto16(QByteArray& b, const QString& s, bool tamanho8)
{
    // The length counts UTF-16 units, which is also how many 16-bit values the loop writes.
    // tamanho8 selects a one-byte length instead of two bytes.
    if (tamanho8)
        b.append(char(s.size()));
    else
        Poe16(b, quint16(s.size()));
    b.append(char(1));
    for (QChar ch : s)
        Poe16(b, ch.unicode());
}

QByteArray LivroBiff(const QVector<QVector<QVariant>>& linhas)
{
    // Shared strings.
    QStringList textos;
    QHash<QString, int> indice;
    int usos = 0;
    int colunas = 0;
    // usos counts every text cell, and textos holds each distinct text once. For example, cells
    // "A", "B", "A" give usos 3, two texts and indices 0, 1, 0. colunas ends as the longest row's
    // length.
    for (const auto& linha : linhas) {
        colunas = std::max(colunas, int(linha.size()));
        for (const QVariant& v : linha) {
            if (v.isValid() && v.typeId() == QMetaType::QString) {
                ++usos;
                if (!indice.contains(v.toString())) {
                    indice.insert(v.toString(), int(textos.size()));
                    textos << v.toString();
                }
            }
        }
    }
    QByteArray sst;
    Poe32(sst, quint32(usos));
    Poe32(sst, quint32(textos.size()));
    for (const QString& t : textos)
        PoeTexto16(sst, t, false);
    // Above 8224 bytes the table no longer fits one record. LivroBiff then returns an empty array,
    // which makes GravaXls fail.
    if (sst.size() > 8224)
        return {};

    QByteArray globais;
    Registro(globais, 0x0809, Bof(0x0005));
    {
        QByteArray d;
        Poe16(d, 1200); // UTF-16
        Registro(globais, 0x0042, d);
    }
    // posBoundSheet is where the bound-sheet record starts. Its first four data bytes hold the
    // sheet BOF's offset, written as 0 now and patched once the globals are complete.
    const int posBoundSheet = int(globais.size());
    QByteArray bs;
    Poe32(bs, 0); // sheet BOF position, patched below
    bs.append(char(0)); // visible
    bs.append(char(0)); // worksheet
    bs.append(char(5)); // name length, 8-bit characters
    bs.append(char(0));
    bs.append("Plan1", 5);
    Registro(globais, 0x0085, bs);
    Registro(globais, 0x00FC, sst);
    // Padding: the workbook stream must not be short enough for the
    // compound file's mini stream.
    while (globais.size() < 4200)
        Registro(globais, 0x00E1, QByteArray(2, '\0'));
    Registro(globais, 0x000A, {});

    QByteArray folha;
    Registro(folha, 0x0809, Bof(0x0010));
    {
        QByteArray d;
        Poe32(d, 0);
        Poe32(d, quint32(linhas.size()));
        Poe16(d, 0);
        Poe16(d, quint16(colunas));
        Poe16(d, 0);
        Registro(folha, 0x0200, d);
    }
    for (int r = 0; r < linhas.size(); ++r) {
        for (int c = 0; c < linhas[r].size(); ++c) {
            const QVariant& v = linhas[r][c];
            if (!v.isValid())
                continue;
            QByteArray d;
            Poe16(d, quint16(r));
            Poe16(d, quint16(c));
            Poe16(d, 15); // default cell format
            if (v.typeId() == QMetaType::QString) {
                Poe32(d, quint32(indice.value(v.toString())));
                Registro(folha, 0x00FD, d);
            } else {
                PoeDouble(d, v.toDouble());
                Registro(folha, 0x0203, d);
            }
        }
    }
    Registro(folha, 0x000A, {});

    QByteArray livro = globais + folha;
    // The +4 skips the record's type and length fields. The sheet's BOF directly follows the
    // globals, so its offset in livro equals globais.size().
    qToLittleEndian(quint32(globais.size()), livro.data() + posBoundSheet + 4);
    return livro;
}

} // namespace

bool GravaXls(const QString& arquivo, const QVector<QVector<QVariant>>& linhas)
{
    QByteArray livro = LivroBiff(linhas);
    if (livro.isEmpty())
        return false;
    // tamanhoLivro keeps the unpadded size for the directory entry. Sectors round up: 5000 bytes
    // give (5000 + 511) / 512 = 10 sectors, padded with zeros to 5120 bytes.
    const quint32 tamanhoLivro = quint32(livro.size());
    const int setoresLivro = int((livro.size() + 511) / 512);
    // The single FAT sector holds 512 / 4 = 128 entries. Two go to the FAT and the directory,
    // leaving 126 for the workbook.
    if (setoresLivro > 126)
        return false;
    livro.append(QByteArray(setoresLivro * 512 - livro.size(), '\0'));

    constexpr quint32 Livre = 0xFFFFFFFF, Fim = 0xFFFFFFFE, SetorFat = 0xFFFFFFFD;
    // Header: sector 0 is the FAT, sector 1 the directory, 2.. the workbook.
    QByteArray cab;
    cab.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    cab.append(QByteArray(16, '\0'));
    Poe16(cab, 0x003E);
    Poe16(cab, 0x0003);
    Poe16(cab, 0xFFFE);
    Poe16(cab, 9);
    Poe16(cab, 6);
    cab.append(QByteArray(6, '\0'));
    Poe32(cab, 0);    // directory sectors (version 3)
    Poe32(cab, 1);    // FAT sectors
    Poe32(cab, 1);    // first directory sector
    Poe32(cab, 0);    // transaction signature
    Poe32(cab, 4096); // mini stream cutoff
    Poe32(cab, Fim);  // first mini FAT sector
    Poe32(cab, 0);
    Poe32(cab, Fim); // first DIFAT sector
    Poe32(cab, 0);
    Poe32(cab, 0); // DIFAT[0]: the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        Poe32(cab, Livre);

    QByteArray fat;
    Poe32(fat, SetorFat);
    Poe32(fat, Fim);
    // FAT entry n describes sector n. Entry 0 marks the FAT, and entry 1 ends the directory's
    // one-sector chain. Workbook sector 2 + i points to 3 + i until the last sector ends the
    // chain; e.g. 3 sectors give 3, 4, Fim for sectors 2 to 4.
    for (int i = 0; i < setoresLivro; ++i)
        Poe32(fat, i + 1 < setoresLivro ? quint32(3 + i) : Fim);
    while (fat.size() < 512)
        Poe32(fat, Livre);

    // Each entry is 128 bytes: the UTF-16 name padded to 64 bytes, then its byte length including
    // the terminator ("Workbook" gives 18). Type, colour, sibling and child links follow, then the
    // start sector and size. Four entries fill the 512-byte directory sector.
    auto entrada = [](const QString& nome, quint8 tipo, quint32 filho, quint32 inicio, quint32 tamanho) {
        QByteArray e;
        for (QChar ch : nome)
            Poe16(e, ch.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        Poe16(e, quint16(nome.isEmpty() ? 0 : (nome.size() + 1) * 2));
        e.append(char(tipo));
        e.append(char(1)); // black
        Poe32(e, 0xFFFFFFFF);
        Poe32(e, 0xFFFFFFFF);
        Poe32(e, filho);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        Poe32(e, inicio);
        Poe32(e, tamanho);
        Poe32(e, 0);
        return e;
    };
    // The root's child 1 is the Workbook entry. The root starts at Fim with size 0, since no mini
    // stream is used, and the two empty entries fill out the sector.
    QByteArray dir = entrada(QStringLiteral("Root Entry"), 5, 1, Fim, 0)
                   + entrada(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, tamanhoLivro);
    QByteArray vazia = entrada(QString(), 0, 0xFFFFFFFF, 0, 0);
    dir += vazia + vazia;

    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(cab);
    f.write(fat);
    f.write(dir);
    f.write(livro);
    // Parts are written in sector order, header first, so each one lands where the header and FAT
    // place it. The result reports any write error.
    return f.error() == QFile::NoError;
}
