/*
 * Keeps the workstation's e-mail settings. It holds the address rules for sender and destination,
 * the cipher protecting the stored password, the reading and writing of the [Email] group of an
 * INI file, and the checks that refuse a field. Grava ciphers the password through
 * FCifraSenhaEmail and Le deciphers it through FDecifraSenhaEmail, both with the key from
 * ChaveEstacao. A file therefore reads back its password only on a station holding the same key
 * file. Recusado checks all the settings in a fixed order before saving, while FRecusaAoSair
 * applies the same kinds of rule to one field's typed text.
 */
#include "registers/customers/ConfiguracaoEmail.h"

#include "core/Excecoes.h"
#include "core/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <openssl/evp.h>
#include <openssl/rand.h>

// ---- Address rules ----------------------------------------------------------

bool FEmailValido(const QString& endereco)
{
    QString e;
    // Only the first 255 characters are checked, and only ASCII A to Z are lowered; accented
    // capitals stay as typed.
    for (QChar c : endereco.left(255))
        e += (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? c.toLower() : c;
    if (e.isEmpty())
        return true;
    const int arroba = int(e.indexOf(QLatin1Char('@')));
    const int ponto = int(e.indexOf(QLatin1Char('.')));
    // Both an @ and a dot are required, though the dot found is the first one anywhere, before or
    // after the @.
    if (arroba < 0 || ponto < 0)
        return false;
    if (arroba == 0 || arroba == e.size() - 1)
        return false;
    if (qAbs(arroba - ponto) <= 1)
        return false;
    static const QString proibidos = QStringLiteral("!#$%¨&*()+=§¬¢¹²³£´`çÇ,;:<>~^?/\\|[]{}ºªº");
    for (QChar c : e)
        if (proibidos.contains(c))
            return false;
    if (e.contains(QLatin1String("..")))
        return false;
    if (e.count(QLatin1Char('@')) > 1)
        return false;
    if (e.endsWith(QLatin1Char('.')) || e.startsWith(QLatin1Char('.')) || e.startsWith(QLatin1Char('_'))
        || e.startsWith(QLatin1Char('-')))
        return false;
    const int com = int(e.indexOf(QLatin1String("com")));
    if (com >= 0 && qAbs(arroba - com) <= 1)
        return false;
    // Only the first hyphen is tested against the @, so "a-@b.com" is refused.
    const int hifen = int(e.indexOf(QLatin1Char('-')));
    if (hifen >= 0 && qAbs(arroba - hifen) <= 1)
        return false;
    return true;
}

// ---- Password of the settings ----------------------------------------------

namespace senhaemail {

// Sizes in bytes: a 256-bit AES key, the 12-byte GCM nonce, and the 16-byte authentication tag.
constexpr int kChave = 32, kIv = 12, kEtiqueta = 16;

QByteArray ChaveEstacao()
{
    // The key file lives in the program folder, one per station.
    const QString arquivo = QDir(PastaPrograma()).filePath(QStringLiteral("ConfigMail.chave"));
    QFile f(arquivo);
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        // Only a file of exactly 32 bytes is taken as the key. Any other size falls through and
        // the file is overwritten with a new key. Passwords ciphered under the old key then
        // decipher to an empty string.
        if (k.size() == kChave)
            return k;
        f.close();
    }
    QByteArray k(kChave, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), kChave) != 1)
        throw Exception(QStringLiteral("Não foi possível gerar a chave das configurações de e-mail."));
    // Opening for writing creates the file when it did not exist. A failure to write throws before
    // the new key is returned, so the key is only used once it has been written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível gravar a chave %1: %2").arg(arquivo, f.errorString()));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(k);
    return k;
}

using TCtx = std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)>;

} // namespace senhaemail

using namespace senhaemail;

QString FCifraSenhaEmail(const QString& senha)
{
    // An empty password is stored empty rather than ciphered, and Decifra returns that empty value
    // unchanged because it lacks the prefix.
    if (senha.isEmpty())
        return QString();
    // A fresh random nonce is drawn for every call, so the same password gives a different stored
    // text each time.
    const QByteArray chave = ChaveEstacao();
    QByteArray iv(kIv, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kIv);
    const QByteArray claro = senha.toUtf8();
    // 16 bytes of headroom over the plain size. GCM output is as long as its input, and the buffer
    // is cut to n + fim afterwards.
    QByteArray cifrado(claro.size() + 16, '\0');
    TCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    QByteArray etiqueta(kEtiqueta, '\0');
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIv, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.constData()),
                              reinterpret_cast<const unsigned char*>(iv.constData())) != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()), &n,
                             reinterpret_cast<const unsigned char*>(claro.constData()), int(claro.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()) + n, &fim) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kEtiqueta, etiqueta.data()) != 1)
        throw Exception(QStringLiteral("Não foi possível cifrar a senha de e-mail."));
    cifrado.resize(n + fim);
    // Stored layout before base64: nonce (12), tag (16), ciphertext. A 5-byte password gives 33
    // bytes, which is 44 base64 characters after "ENC:".
    return QStringLiteral("ENC:") + QString::fromLatin1((iv + etiqueta + cifrado).toBase64());
}

QString FDecifraSenhaEmail(const QString& guardada)
{
    // Text without the prefix is returned as it stands.
    if (!guardada.startsWith(QLatin1String("ENC:")))
        return guardada;
    const QByteArray dados = QByteArray::fromBase64(guardada.mid(4).toLatin1());
    // Fewer than 28 decoded bytes cannot hold the nonce and tag, so the value is treated as
    // unreadable.
    if (dados.size() < kIv + kEtiqueta)
        return QString();
    const QByteArray chave = ChaveEstacao();
    const QByteArray iv = dados.left(kIv), etiqueta = dados.mid(kIv, kEtiqueta), cifrado = dados.mid(kIv + kEtiqueta);
    QByteArray claro(cifrado.size() + 16, '\0');
    TCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    QByteArray tag = etiqueta;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIv, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.constData()),
                              reinterpret_cast<const unsigned char*>(iv.constData())) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()), &n,
                             reinterpret_cast<const unsigned char*>(cifrado.constData()), int(cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kEtiqueta, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()) + n, &fim) != 1)
        return QString(); // another station's key, or a damaged value: typed again
    claro.resize(n + fim);
    return QString::fromUtf8(claro);
}

// ---- The settings ---------------------------------------------------------------

bool TConfiguracaoEmail::Le(const QString& arquivo, TConfiguracaoEmail& c)
{
    if (!QFile::exists(arquivo))
        return false;
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Email"));
    bool ok = false;
    // OpcaoEnvio must parse as an integer and equal 1 to select the mail client. Anything else,
    // including text or 2, gives 0.
    const int opcao = ini.value(QStringLiteral("OpcaoEnvio"), QStringLiteral("0")).toString().trimmed().toInt(&ok);
    c.Opcao = ok && opcao == 1 ? 1 : 0;
    // Each key missing from the file keeps the value c already holds, which for a new struct is
    // its default.
    c.NomeEmpresa = ini.value(QStringLiteral("NomeEmpresa"), c.NomeEmpresa).toString();
    c.De = ini.value(QStringLiteral("De"), c.De).toString();
    c.Servidor = ini.value(QStringLiteral("Servidor_smtp"), c.Servidor).toString();
    // A missing Autenticado counts as "S", and any value other than "S" means no authentication.
    c.Autenticado = ini.value(QStringLiteral("Autenticado"), QStringLiteral("S")).toString() == QLatin1String("S");
    c.Usuario = ini.value(QStringLiteral("Usuario"), c.Usuario).toString();
    c.Senha = FDecifraSenhaEmail(ini.value(QStringLiteral("Senha"), c.Senha).toString());
    // With the mail client, the server and login read from the file are discarded.
    if (c.Opcao == 1) {
        c.Servidor.clear();
        c.Usuario.clear();
        c.Senha.clear();
    }
    // True whenever the file exists, even if it has no [Email] group.
    return true;
}

void TConfiguracaoEmail::Grava(const QString& arquivo) const
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Email"));
    ini.setValue(QStringLiteral("OpcaoEnvio"), QString::number(Opcao));
    ini.setValue(QStringLiteral("NomeEmpresa"), NomeEmpresa.trimmed());
    ini.setValue(QStringLiteral("De"), De.trimmed());
    ini.setValue(QStringLiteral("Servidor_smtp"), Servidor.trimmed());
    ini.setValue(QStringLiteral("Autenticado"), Autenticado ? QStringLiteral("S") : QStringLiteral("N"));
    ini.setValue(QStringLiteral("Usuario"), Usuario.trimmed());
    // Values are trimmed before writing, and the trimmed password is the one ciphered.
    ini.setValue(QStringLiteral("Senha"), FCifraSenhaEmail(Senha.trimmed()));
    ini.endGroup();
    // sync forces the write so status reflects it; without it, a write error would surface only
    // when the object is destroyed.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw Exception(QStringLiteral("não foi possível gravar ") + arquivo);
}

TConfiguracaoEmail::TCampo TConfiguracaoEmail::Recusado(QString& texto) const
{
    // Stores the message in texto and returns the field, so each refusal is a single return.
    auto recusa = [&texto](TCampo campo, const QString& t) {
        texto = t;
        return campo;
    };
    if (NomeEmpresa.trimmed().isEmpty())
        return recusa(TCampo::NomeEmpresa, QStringLiteral("Nome do remetente não pode ficar em branco. "));
    if (De.trimmed().isEmpty())
        return recusa(TCampo::De, QStringLiteral("E-mail não pode ficar em branco. "));
    if (!FEmailValido(De.trimmed()))
        return recusa(TCampo::De, QStringLiteral("E-mail de envio inválido."));
    // Cleared once the sender passes, so every later return of Nenhum leaves texto empty.
    texto.clear();
    // With the mail client (Opcao 1) the server and login are not checked at all.
    if (Opcao == 1)
        return TCampo::Nenhum;
    if (Servidor.trimmed().isEmpty())
        return recusa(TCampo::Servidor, QStringLiteral("Servidor SMTP não pode ficar em branco. "));
    // Measured on the untrimmed text: "abc" is refused, while "smtp" passes.
    if (Servidor.size() <= 3)
        return recusa(TCampo::Servidor, QStringLiteral("Servidor SMTP Inválido. É necessário um para enviar e-mails."));
    // Without authentication, user and password may stay blank.
    if (!Autenticado)
        return TCampo::Nenhum;
    if (Usuario.trimmed().isEmpty())
        return recusa(TCampo::Usuario, QStringLiteral("Usuário não pode ficar em branco."));
    if (Senha.trimmed().isEmpty())
        return recusa(TCampo::Senha, QStringLiteral("Senha não pode ficar em branco."));
    return TCampo::Nenhum;
}

QString TConfiguracaoEmail::FRecusaAoSair(TCampo campo, const QString& texto)
{
    const QString t = texto.trimmed();
    switch (campo) {
    case TCampo::NomeEmpresa:
        return t.isEmpty() ? QStringLiteral("Nome do remetente não pode ficar em branco. ") : QString();
    case TCampo::De:
    // The destination shares the sender's rules, and only the invalid-address message differs.
    case TCampo::Para:
        if (t.isEmpty())
            return QStringLiteral("E-mail não pode ficar em branco.");
        if (!FEmailValido(t))
            return campo == TCampo::De ? QStringLiteral("E-mail de envio inválido.") : QStringLiteral("E-mail de destino inválido.");
        return QString();
    case TCampo::Servidor:
        if (t.isEmpty())
            return QStringLiteral("Servidor SMTP não pode ficar em branco. ");
        // The length is taken from texto, not t, so surrounding spaces count toward the 3
        // characters.
        if (texto.size() <= 3)
            return QStringLiteral("Servidor SMTP inválido. É necessário um para enviar e-mails. ");
        return QString();
    case TCampo::Usuario:
        return t.isEmpty() ? QStringLiteral("Usuário não pode ficar em branco. ") : QString();
    case TCampo::Senha:
        return t.isEmpty() ? QStringLiteral("Senha não pode ficar em branco. ") : QString();
    // Nenhum, and any other value, is never refused.
    default:
        return QString();
    }
}

bool TConfiguracaoEmail::Vazia() const
{
    // True only when all five text fields are blank after trimming; Opcao and Autenticado do not
    // matter.
    return NomeEmpresa.trimmed().isEmpty() && De.trimmed().isEmpty() && Servidor.trimmed().isEmpty()
        && Usuario.trimmed().isEmpty() && Senha.trimmed().isEmpty();
}

bool TConfiguracaoEmail::PermiteEnvio(bool arquivoExiste) const
{
    // Without authentication the login is not needed. For example, with Autenticado false, a
    // sender typed and the file present, sending is allowed.
    const bool completa = !Autenticado || (!Usuario.trimmed().isEmpty() && !Senha.trimmed().isEmpty());
    // Sending is blocked only when all three of sender name, address and server are blank; any one
    // of them typed is enough.
    const bool vazias = NomeEmpresa.trimmed().isEmpty() && De.trimmed().isEmpty() && Servidor.trimmed().isEmpty();
    return arquivoExiste && !vazias && completa;
}

QStringList TConfiguracaoEmail::FAnexosEnvio(bool usaNFe, const QStringList& anexos, const QString& anexoMostrado)
{
    QStringList r;
    // When the station issues invoices and files were given, those files are used and the shown
    // file is ignored. Otherwise the shown file is used if it is not blank, and the list is empty
    // when it is.
    if (usaNFe && !anexos.isEmpty()) {
        for (const QString& a : anexos)
            r << a.trimmed();
    } else if (!anexoMostrado.trimmed().isEmpty()) {
        r << anexoMostrado.trimmed();
    }
    return r;
}
