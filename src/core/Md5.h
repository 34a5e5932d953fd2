#pragma once

#include <QByteArray>
#include <QString>

// MD5 digests (RFC 1321) as 32 upper-case hexadecimal digits.

QString FMd5Bytes(const QByteArray& dados);
// Text digests use the program's 8-bit form of the text (Latin-1).
QString FMd5Texto(const QString& texto);
// Digest of a file's contents; "" when the file cannot be read.
QString FMd5Arquivo(const QString& caminho);
