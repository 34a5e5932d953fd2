#include "core/Senhas.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int kIteracoes = 100000;
constexpr int kTamanhoHash = 32;

QByteArray Deriva(const QString& senha, const QByteArray& sal, int iteracoes)
{
    const QByteArray s = senha.toUtf8();
    QByteArray saida(kTamanhoHash, '\0');
    PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                      int(sal.size()), iteracoes, EVP_sha256(), kTamanhoHash,
                      reinterpret_cast<unsigned char*>(saida.data()));
    return saida;
}

} // namespace

QString FGeraHashSenha(const QString& senha)
{
    QByteArray sal(16, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), int(sal.size()));
    return QStringLiteral("PBKDF2-SHA256$%1$%2$%3")
        .arg(kIteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(Deriva(senha, sal, kIteracoes).toBase64()));
}

bool FVerificaSenha(const QString& senhaDigitada, const QString& armazenada)
{
    const QStringList partes = armazenada.trimmed().split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != QLatin1String("PBKDF2-SHA256"))
        return false;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes <= 0)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    if (esperado.size() != kTamanhoHash)
        return false;
    const QByteArray calculado = Deriva(senhaDigitada, sal, iteracoes);
    return CRYPTO_memcmp(calculado.constData(), esperado.constData(), kTamanhoHash) == 0;
}
