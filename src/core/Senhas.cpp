/*
 * Makes and checks salted PBKDF2-HMAC-SHA256 password forms with OpenSSL. FGeraHashSenha draws a
 * random 16-byte salt, derives 32 bytes and joins prefix, count, salt and hash with '$'.
 * FVerificaSenha parses that form and routes every unusable form through Recusa, which runs one
 * derivation with the process's own salt before answering false.
 */
#include "core/Senhas.h"

#include "core/Excecoes.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int kTamanhoHash = 32;
constexpr int kTamanhoSal = 16;
constexpr const char* kPrefixo = "PBKDF2-SHA256";

// Derives the hash; false when the library fails (the result is then unusable).
bool Deriva(const QString& senha, const QByteArray& sal, int iteracoes, QByteArray& saida)
{
    const QByteArray s = senha.toUtf8();
    // The output buffer is sized before derivation, so a failed call leaves it zeroed rather than
    // short.
    saida = QByteArray(kTamanhoHash, '\0');
    return PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                             int(sal.size()), iteracoes, EVP_sha256(), kTamanhoHash,
                             reinterpret_cast<unsigned char*>(saida.data()))
        == 1;
}

// Salt of the stand-in hash checked for unknown users and unusable stored
// forms, so that every failed sign-on costs one full derivation.
const QByteArray& SalFicticio()
{
    // The salt is drawn once per process on first use and reused by every refusal.
    static const QByteArray sal = [] {
        QByteArray s(kTamanhoSal, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(s.data()), int(s.size())) != 1)
            s = QByteArray("dudorer-ficticio");
        return s;
    }();
    return sal;
}

// Always answers false; the derivation only spends the same time as a real check.
bool Recusa(const QString& senhaDigitada)
{
    QByteArray descartado;
    Deriva(senhaDigitada, SalFicticio(), kIteracoesSenha, descartado);
    return false;
}

} // namespace

QString FGeraHashSenha(const QString& senha, int iteracoes)
{
    if (iteracoes < kIteracoesSenhaMin || iteracoes > kIteracoesSenhaMax)
        throw Exception(QStringLiteral("Número de iterações inválido para a senha."));
    QByteArray sal(kTamanhoSal, '\0');
    QByteArray hash;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), int(sal.size())) != 1
        || !Deriva(senha, sal, iteracoes, hash))
        throw Exception(QStringLiteral("Não foi possível gerar a senha: falha na biblioteca de criptografia."));
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kPrefixo))
        .arg(iteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool FVerificaSenha(const QString& senhaDigitada, const QString& armazenada)
{
    const QStringList partes = armazenada.trimmed().split(QLatin1Char('$'));
    // Both the field count and the prefix must match exactly; an empty stored text splits into one
    // part and is refused.
    if (partes.size() != 4 || partes[0] != QLatin1String(kPrefixo))
        return Recusa(senhaDigitada);
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    // A stored count out of bounds is refused before any work is done on it.
    if (!ok || iteracoes < kIteracoesSenhaMin || iteracoes > kIteracoesSenhaMax)
        return Recusa(senhaDigitada);
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    // An undecodable salt or a hash that is not 32 bytes is refused.
    if (sal.isEmpty() || esperado.size() != kTamanhoHash)
        return Recusa(senhaDigitada);
    QByteArray calculado;
    // A library failure here answers false directly.
    if (!Deriva(senhaDigitada, sal, iteracoes, calculado))
        return false;
    // CRYPTO_memcmp compares all 32 bytes without stopping at the first difference.
    return CRYPTO_memcmp(calculado.constData(), esperado.constData(), kTamanhoHash) == 0;
}
