/*
 * Computes MD5 digests through OpenSSL's EVP interface and formats them as upper-case hexadecimal.
 * Bytes, text and files share that path. Any failing OpenSSL step or file read answers empty text
 * instead of a partial digest.
 */
#include "core/Md5.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace {

// Deleter for the unique_ptr, so every early return frees the context.
struct TLiberaContexto {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using TContexto = std::unique_ptr<EVP_MD_CTX, TLiberaContexto>;

QString Hex(const unsigned char* d, unsigned int n)
{
    // For MD5 n is 16, giving 32 hex digits.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(d), int(n)).toHex().toUpper());
}

} // namespace

QString FMd5Bytes(const QByteArray& dados)
{
    TContexto ctx(EVP_MD_CTX_new());
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1
        || EVP_DigestUpdate(ctx.get(), dados.constData(), size_t(dados.size())) != 1
        || EVP_DigestFinal_ex(ctx.get(), d, &n) != 1)
        return QString();
    return Hex(d, n);
}

QString FMd5Texto(const QString& texto)
{
    // Characters Latin-1 cannot hold lose their own bytes, so such texts can share a digest.
    return FMd5Bytes(texto.toLatin1());
}

QString FMd5Arquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    TContexto ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        return QString();
    QByteArray bloco;
    // Reads 64 KiB blocks until read answers empty, which happens both at end of file and on
    // error; the check below tells them apart. An empty file gives the digest of no bytes, not
    // empty text.
    while (!(bloco = f.read(1 << 16)).isEmpty())
        if (EVP_DigestUpdate(ctx.get(), bloco.constData(), size_t(bloco.size())) != 1)
            return QString();
    if (f.error() != QFileDevice::NoError)
        return QString();
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), d, &n) != 1)
        return QString();
    return Hex(d, n);
}
