/*
 * Sends a message over SMTP by building a multipart MIME text in memory and handing it to libcurl,
 * which is opened with dlopen on first use and called through function pointers. Envia builds the
 * message first, then fetches the API, sets the transfer options and returns a TResultadoEnvio
 * whose Etapa separates a failure to reach the server from a failure after the envelope began. The
 * debug callback makes that split by spotting the outgoing MAIL FROM line. ArgumentosCliente uses
 * the same recipient splitting to build the command line of an external mail client.
 */
#include "registers/customers/EnvioSmtp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <curl/curl.h>

#include <dlfcn.h>
#include <memory>
#include <type_traits>

namespace {

// libcurl, with its two dozen libraries (TLS, Kerberos, LDAP, SSH, …), is
// loaded on the first message rather than at every start of the program:
// loading it cost each start ~60–100 ms on a busy machine.
struct TApiCurlSmtp {
    // A non-empty erro marks the table unusable; Envia checks it before calling any pointer.
    QString erro;
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*init)() = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
};

const TApiCurlSmtp& ApiCurlSmtp()
{
    // Built once on first call; a failed load is stored too, so later sends get the same error
    // without another dlopen.
    static const TApiCurlSmtp api = [] {
        TApiCurlSmtp a;
        void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* e = dlerror();
            a.erro = QStringLiteral("Biblioteca de envio de e-mail (libcurl) não encontrada: %1")
                         .arg(QString::fromLocal8Bit(e ? e : "libcurl.so.4"));
            return a;
        }
        bool ok = true;
        // Every symbol is looked up even after one fails; ok ends false if any pointer is null.
        const auto f = [&](auto& destino, const char* nome) {
            destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(dlsym(h, nome));
            ok = ok && destino;
        };
        f(a.globalInit, "curl_global_init");
        f(a.init, "curl_easy_init");
        f(a.cleanup, "curl_easy_cleanup");
        f(a.setopt, "curl_easy_setopt");
        f(a.perform, "curl_easy_perform");
        f(a.strerror, "curl_easy_strerror");
        f(a.slistAppend, "curl_slist_append");
        f(a.slistFreeAll, "curl_slist_free_all");
        if (!ok)
            a.erro = QStringLiteral("Biblioteca de envio de e-mail (libcurl) incompleta.");
        else
            a.globalInit(CURL_GLOBAL_DEFAULT); // as before: a failure shows in curl_easy_init
        return a;
    }();
    return api;
}

struct TLeitura {
    QByteArray dados;
    qsizetype posicao = 0;
};

// libcurl's read callback: hands out at most tamanho*n bytes from the current position and returns
// 0 at the end, which ends the upload; e.g. 1000 bytes with a 600-byte buffer go out as 600, then
// 400, then 0.
size_t Le(char* destino, size_t tamanho, size_t n, void* usuario)
{
    auto* l = static_cast<TLeitura*>(usuario);
    const qsizetype resta = l->dados.size() - l->posicao;
    const qsizetype copia = qMin<qsizetype>(resta, qsizetype(tamanho * n));
    if (copia <= 0)
        return 0;
    memcpy(destino, l->dados.constData() + l->posicao, size_t(copia));
    l->posicao += copia;
    return size_t(copia);
}

// Notes whether the envelope began: errors after it are send errors.
int Depura(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* usuario)
{
    // Only lines sent to the server are looked at; the callback must return 0 for libcurl to carry
    // on.
    if (tipo == CURLINFO_HEADER_OUT) {
        const QByteArray linha(dados, qsizetype(tamanho));
        if (linha.startsWith("MAIL FROM"))
            *static_cast<bool*>(usuario) = true;
    }
    return 0;
}

// Only printable ASCII (32 to 126) counts, so a tab or line break forces the encoded form.
bool Ascii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    return true;
}

// Base64 cut into 76-character CRLF lines; e.g. 100 bytes give 136 characters, as a line of 76 and
// one of 60.
QByteArray Base64Linhas(const QByteArray& dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray r;
    for (qsizetype i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

} // namespace

QByteArray TEnvioSmtp::PalavraCodificada(const QString& texto)
{
    if (Ascii(texto))
        return texto.toUtf8();
    // The whole text goes into one encoded word, with no splitting however long it is.
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

QStringList TEnvioSmtp::Destinatarios(const QString& para)
{
    QStringList r;
    // Both ';' and ',' separate addresses and blank entries are dropped, so "a; ,b" gives "a" and
    // "b".
    for (const QString& a : para.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            r << a.trimmed();
    return r;
}

bool TEnvioSmtp::MontaMensagem(const TMensagemEmail& m, QByteArray& t, QString& erro)
{
    // A fresh UUID per message gives a boundary that base64 content cannot contain, since '='
    // never appears at the start of a base64 line.
    const QByteArray fronteira = "=_" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    t.clear();
    t += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    t += "From: " + PalavraCodificada(m.NomeRemetente) + " <" + m.De.toUtf8() + ">\r\n";
    // Recipients go into the header as typed, without encoding, joined by ", ".
    t += "To: " + Destinatarios(m.Para).join(QStringLiteral(", ")).toUtf8() + "\r\n";
    t += "Subject: " + PalavraCodificada(m.Assunto) + "\r\n";
    t += "MIME-Version: 1.0\r\n";
    t += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
    t += "--" + fronteira + "\r\n";
    t += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    t += Base64Linhas(m.Corpo.toUtf8());
    // Each attachment is read whole into memory; the first file that cannot be opened stops the
    // build and nothing is sent.
    for (const QString& caminho : m.Anexos) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            erro = QStringLiteral("Não foi possível ler o anexo %1: %2").arg(caminho, f.errorString());
            return false;
        }
        const QByteArray nome = PalavraCodificada(QFileInfo(caminho).fileName());
        t += "--" + fronteira + "\r\n";
        t += "Content-Type: application/octet-stream; name=\"" + nome + "\"\r\n";
        t += "Content-Transfer-Encoding: base64\r\n";
        t += "Content-Disposition: attachment; filename=\"" + nome + "\"\r\n\r\n";
        t += Base64Linhas(f.readAll());
    }
    t += "--" + fronteira + "--\r\n";
    return true;
}

TResultadoEnvio TEnvioSmtp::Envia(const TMensagemEmail& m) const
{
    TResultadoEnvio r;
    TLeitura leitura;
    QString erro;
    // The message is built before libcurl is loaded, so an attachment error is reported as a
    // send-stage error without touching the library.
    if (!MontaMensagem(m, leitura.dados, erro)) {
        r.Etapa = TResultadoEnvio::Envio;
        r.Motivo = erro;
        return r;
    }
    const TApiCurlSmtp& api = ApiCurlSmtp();
    if (!api.erro.isEmpty()) {
        r.Etapa = TResultadoEnvio::Conexao;
        r.Motivo = api.erro;
        return r;
    }
    // The handle is cleaned up on every return path by the unique_ptr's deleter.
    std::unique_ptr<CURL, void (*)(CURL*)> curl(api.init(), api.cleanup);
    if (!curl) {
        r.Etapa = TResultadoEnvio::Conexao;
        r.Motivo = QStringLiteral("Falha ao iniciar o cliente de e-mail.");
        return r;
    }
    QString servidor = m.Servidor.trimmed();
    if (!servidor.contains(QLatin1Char(':')))
        servidor += QStringLiteral(":25");
    const QByteArray url = "smtp://" + servidor.toUtf8();
    const QByteArray de = "<" + m.De.trimmed().toUtf8() + ">";
    const QByteArray usuario = m.Usuario.toUtf8(), senha = m.Senha.toUtf8();
    curl_slist* rcpt = nullptr;
    for (const QString& d : Destinatarios(m.Para))
        rcpt = api.slistAppend(rcpt, ("<" + d.toUtf8() + ">").constData());
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> guardaRcpt(rcpt, api.slistFreeAll);
    char textoErro[CURL_ERROR_SIZE] = {};
    bool envelope = false;
    CURL* c = curl.get();
    api.setopt(c, CURLOPT_URL, url.constData());
    api.setopt(c, CURLOPT_MAIL_FROM, de.constData());
    api.setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    // STARTTLS is used when the server offers it; otherwise the session goes on unencrypted.
    api.setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (m.Autenticado) {
        api.setopt(c, CURLOPT_USERNAME, usuario.constData());
        api.setopt(c, CURLOPT_PASSWORD, senha.constData());
        // Forces the LOGIN mechanism rather than letting libcurl pick one.
        api.setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    api.setopt(c, CURLOPT_READFUNCTION, Le);
    api.setopt(c, CURLOPT_READDATA, &leitura);
    api.setopt(c, CURLOPT_UPLOAD, 1L);
    api.setopt(c, CURLOPT_CONNECTTIMEOUT, long(TempoConexaoSeg));
    api.setopt(c, CURLOPT_TIMEOUT, long(TempoTotalSeg));
    // Keeps libcurl from using signals for its time-outs.
    api.setopt(c, CURLOPT_NOSIGNAL, 1L);
    api.setopt(c, CURLOPT_ERRORBUFFER, textoErro);
    // Verbose mode is what makes libcurl call the debug function, so Depura depends on this line.
    api.setopt(c, CURLOPT_VERBOSE, 1L);
    api.setopt(c, CURLOPT_DEBUGFUNCTION, Depura);
    api.setopt(c, CURLOPT_DEBUGDATA, &envelope);
    const CURLcode res = api.perform(c);
    if (res != CURLE_OK) {
        // The envelope flag picks the stage, and libcurl's own error text wins over the generic
        // text for the code.
        r.Etapa = envelope ? TResultadoEnvio::Envio : TResultadoEnvio::Conexao;
        r.Motivo = QString::fromUtf8(*textoErro ? textoErro : api.strerror(res));
    }
    return r;
}

QString TResultadoEnvio::Aviso() const
{
    // The two warnings differ by stage: the connection text asks to review the settings, the other
    // to check the destination; Motivo is appended to either.
    if (Etapa == Conexao)
        return QStringLiteral("Não foi possível conectar ao servidor de e-mail.\rReveja suas configurações.\r\nMotivo:") + Motivo;
    return QStringLiteral("Não foi possível enviar o e-mail ao destinatário.\rVerifique o e-mail de destino.\r\nMotivo:")
           + Motivo;
}

QStringList TEnvioSmtp::ArgumentosCliente(const QString& assunto, const QString& corpo, const QStringList& anexos,
                                          const QString& para)
{
    // Subject and body come first, then one --attach per trimmed path, then each recipient as a
    // plain argument.
    QStringList argumentos{QStringLiteral("--subject"), assunto, QStringLiteral("--body"), corpo};
    for (const QString& a : anexos)
        argumentos << QStringLiteral("--attach") << a.trimmed();
    return argumentos << Destinatarios(para);
}
