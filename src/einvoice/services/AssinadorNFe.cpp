/*
 * Signs NF-e XML and transmits status and cancellation requests to the tax web services, driven by
 * the verb and argument list given to Executa. CertificadoDaSessao opens each PKCS#12 file once,
 * asking for its password, and caches it in a mutex-guarded map keyed by resolved path. Assina and
 * AssinaDocumento find the element by name and hand it to xmldsig. Transmite picks the service and
 * envelope layout from the request's versao attribute, then posts over HTTPS with the client
 * certificate. It waits in a local event loop and extracts the first element of the SOAP result.
 * The timeout and proxy set by DefineTempoLimite and DefineProxy are read at each transmission.
 */
#include "einvoice/services/AssinadorNFe.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "einvoice/bindings/XmlNode.h"
#include "einvoice/bindings/xmldsig/AssinaturaXml.h"

#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include "einvoice/services/NFeRotinas.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTimer>
#include <QUrl>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <map>
#include <mutex>

namespace {

// The NF-e namespace, used as the xmlns of the escaped cabecMsg in layouts other than 2.00.
const char* const NS_NFE = "http://www.portalfiscal.inf.br/nfe";

const xmlChar* X(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

void CarregaProvedores()
{
    // call_once loads the providers only once per process, even when several threads open
    // certificates. Loading "legacy" explicitly stops OpenSSL from loading "default" implicitly,
    // so "default" is loaded as well.
    static std::once_flag feito;
    std::call_once(feito, [] {
        // Arquivos A1 exportados do Windows vêm cifrados com RC2 ou 3DES.
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
    });
}

// g_mutex guards g_certificados; g_tempoLimite and g_proxy are plain values read by each
// Transmite.
QMutex g_mutex;
std::map<QString, std::shared_ptr<TCertificadoNFe>> g_certificados;
int g_tempoLimite = 60000;
QString g_proxy;


xmlNodePtr AchaElemento(xmlNodePtr no, const char* nome)
{
    // Depth-first, pre-order search over no and its following siblings for the first element whose
    // local name matches. Namespace prefixes are ignored, so "Fault" also finds soap12:Fault.
    for (xmlNodePtr c = no; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(c->name, X(nome)))
            return c;
        if (xmlNodePtr d = AchaElemento(c->children, nome))
            return d;
    }
    return nullptr;
}


QString ArquivoCertificado(const QString& nome)
{
    // Absolute paths are used as they are. A relative name such as "empresa.pfx" becomes
    // certificados/empresa.pfx inside the program folder.
    if (QFileInfo(nome).isAbsolute())
        return nome;
    return QDir(PastaPrograma()).filePath(QStringLiteral("certificados/") + nome);
}

QByteArray SemDeclaracao(QByteArray xml)
{
    xml = xml.trimmed();
    // Strips a leading XML declaration so the request can sit inside the envelope body. With no
    // closing "?>", the text is only trimmed.
    if (xml.startsWith("<?xml")) {
        const qsizetype f = xml.indexOf("?>");
        if (f >= 0)
            xml = xml.mid(f + 2).trimmed();
    }
    return xml;
}

QByteArray Escapa(const QByteArray& t)
{
    QByteArray r = t;
    // '&' is replaced first so the entities added for '<' and '>' are not escaped a second time.
    r.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    return r;
}

// Nome do serviço e da operação conforme o verbo e a versão do pedido.
void Servico(const QString& verbo, const QString& versao, QString& servico, QString& operacao)
{
    // Only the exact version "2.00" selects the names ending in 2; any other version, including an
    // empty one, gets the plain names. Every verb other than "status" gets the cancellation names.
    const bool v2 = versao == QLatin1String("2.00");
    if (verbo == QLatin1String("status")) {
        servico = v2 ? QStringLiteral("NfeStatusServico2") : QStringLiteral("NfeStatusServico");
        operacao = v2 ? QStringLiteral("nfeStatusServicoNF2") : QStringLiteral("nfeStatusServicoNF");
    } else {
        servico = v2 ? QStringLiteral("NfeCancelamento2") : QStringLiteral("NfeCancelamento");
        operacao = v2 ? QStringLiteral("nfeCancelamentoNF2") : QStringLiteral("nfeCancelamentoNF");
    }
}

QString VersaoDoPedido(const QByteArray& pedido)
{
    auto doc = nfexml::LeDocumentoMemoria(pedido, QStringLiteral("pedido"));
    // A root element without versao yields an empty string, which later selects the non-2.00
    // layout.
    xmlChar* v = xmlGetProp(xmlDocGetRootElement(doc->doc), X("versao"));
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return r;
}

// O primeiro elemento dentro de <operacao>Result, como documento UTF-8.
QByteArray RespostaDoEnvelope(const QByteArray& envelope, const QString& operacao)
{
    auto doc = nfexml::LeDocumentoMemoria(envelope, QStringLiteral("resposta"));
    xmlNodePtr raiz = xmlDocGetRootElement(doc->doc);
    // A Fault anywhere in the envelope turns into an exception carrying its whitespace-simplified
    // text.
    if (xmlNodePtr falha = AchaElemento(raiz, "Fault")) {
        xmlChar* t = xmlNodeGetContent(falha);
        const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(t)).simplified();
        xmlFree(t);
        throw Exception(QStringLiteral("Falha SOAP: %1").arg(texto));
    }
    // For example, operation nfeStatusServicoNF2 looks for the element nfeStatusServicoNF2Result.
    const QByteArray nomeResultado = (operacao + QStringLiteral("Result")).toUtf8();
    xmlNodePtr resultado = AchaElemento(raiz, nomeResultado.constData());
    if (!resultado)
        throw Exception(QStringLiteral("Resposta do serviço sem o elemento %1.").arg(QString::fromUtf8(nomeResultado)));
    xmlNodePtr primeiro = nullptr;
    for (xmlNodePtr c = resultado->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            primeiro = c;
            break;
        }
    if (!primeiro) {
        // Leiaute 1.10: a resposta vem escapada, como texto.
        xmlChar* t = xmlNodeGetContent(resultado);
        const QByteArray texto = QByteArray(reinterpret_cast<const char*>(t));
        xmlFree(t);
        auto interno = nfexml::LeDocumentoMemoria(SemDeclaracao(texto), QStringLiteral("resposta"));
        return interno->Texto();
    }
    // The element is copied into a new document so the answer stands alone. xmlReconciliateNs then
    // declares on the copy any namespaces it used from ancestors left behind in the envelope.
    xmlDocPtr novo = xmlNewDoc(X("1.0"));
    xmlNodePtr copia = xmlDocCopyNode(primeiro, novo, 1);
    xmlDocSetRootElement(novo, copia);
    xmlReconciliateNs(novo, copia);
    xmlChar* mem = nullptr;
    int tam = 0;
    // Serialized unindented, in UTF-8, with an XML declaration.
    xmlDocDumpFormatMemoryEnc(novo, &mem, &tam, "UTF-8", 0);
    QByteArray r(reinterpret_cast<const char*>(mem), tam);
    xmlFree(mem);
    xmlFreeDoc(novo);
    return r;
}

QList<QSslCertificate> CertificadosConfiaveis()
{
    // Trusted servers are the system CAs plus an optional PEM file named in Dudorer.ini under
    // NFE/CertificadosCA, reread on each transmission.
    QList<QSslCertificate> lista = QSslConfiguration::systemCaCertificates();
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString arquivo = ini.value(QStringLiteral("NFE/CertificadosCA")).toString();
    if (!arquivo.isEmpty())
        lista += QSslCertificate::fromPath(arquivo, QSsl::Pem);
    return lista;
}

} // namespace

// --- certificado ------------------------------------------------------------------

TCertificadoNFe::~TCertificadoNFe()
{
    // The key and certificate are owned by the object from the moment Abre assigns them.
    EVP_PKEY_free(m_chave);
    X509_free(m_cert);
}

QByteArray TCertificadoNFe::CertificadoDer() const
{
    unsigned char* der = nullptr;
    // With der null, i2d_X509 allocates the buffer, returns its length, and the copy is taken
    // before it is freed.
    const int n = i2d_X509(m_cert, &der);
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r;
}

QByteArray TCertificadoNFe::CertificadoPem() const
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, m_cert);
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    QByteArray r(p, n);
    BIO_free(b);
    return r;
}

QByteArray TCertificadoNFe::ChavePem() const
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(b, m_chave, nullptr, nullptr, 0, nullptr, nullptr);
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    QByteArray r(p, n);
    // The PEM private key is wiped from the BIO's buffer before it is freed; the returned copy
    // still holds it.
    OPENSSL_cleanse(p, size_t(n));
    BIO_free(b);
    return r;
}

std::shared_ptr<TCertificadoNFe> TCertificadoNFe::Abre(const QString& arquivo, const QString& senha)
{
    // Providers must be loaded before parsing, so files encrypted with legacy ciphers can be
    // decoded.
    CarregaProvedores();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Arquivo do certificado digital %1 não encontrado.").arg(arquivo));
    const QByteArray dados = f.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(dados.size()));
    if (!p12)
        throw Exception(QStringLiteral("O arquivo %1 não é um certificado digital A1 (PKCS#12).").arg(arquivo));
    QByteArray s = senha.toUtf8();
    // Checking the MAC first separates a wrong password from other parse failures.
    if (!PKCS12_verify_mac(p12, s.constData(), int(s.size()))) {
        PKCS12_free(p12);
        ERR_clear_error();
        throw Exception(QStringLiteral("Senha do certificado digital incorreta."));
    }
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    const int ok = PKCS12_parse(p12, s.constData(), &chave, &cert, &cadeia);
    // The password bytes are wiped as soon as parsing is done, whatever its result.
    OPENSSL_cleanse(s.data(), size_t(s.size()));
    PKCS12_free(p12);
    // Any chain certificates in the file are freed right away.
    sk_X509_pop_free(cadeia, X509_free); // só o certificado do titular é usado
    if (!ok || !chave || !cert) {
        EVP_PKEY_free(chave);
        X509_free(cert);
        throw Exception(QStringLiteral("Não foi possível abrir o certificado digital: %1").arg(xmldsig::ErroOpenSsl()));
    }
    // Ownership passes to the object before the expiry check, so throwing for an expired
    // certificate frees the key and certificate through the shared_ptr.
    auto c = std::make_shared<TCertificadoNFe>();
    c->m_chave = chave;
    c->m_cert = cert;
    // A negative result means notAfter lies before the current time.
    if (X509_cmp_current_time(X509_get0_notAfter(cert)) < 0)
        throw Exception(QStringLiteral("Certificado digital vencido."));
    return c;
}

// --- sessão -----------------------------------------------------------------------

std::shared_ptr<TCertificadoNFe> TAssinadorNFe::CertificadoDaSessao(const QString& nome)
{
    const QString arquivo = ArquivoCertificado(nome);
    {
        QMutexLocker trava(&g_mutex);
        auto it = g_certificados.find(arquivo);
        if (it != g_certificados.end())
            return it->second;
    }
    if (!QFileInfo::exists(arquivo))
        throw Exception(QStringLiteral("Arquivo do certificado digital %1 não encontrado.").arg(arquivo));
    QString senha;
    // Cancelling the prompt ends the verb with an exception, and no certificate is cached.
    if (!PerguntaValor(QStringLiteral("Certificado Digital"), QStringLiteral("Senha do certificado digital:"), senha,
                       true))
        throw Exception(QStringLiteral("Senha do certificado digital não informada."));
    auto c = TCertificadoNFe::Abre(arquivo, senha);
    // After opening, the password text is overwritten with spaces.
    senha.fill(QLatin1Char(' '));
    QMutexLocker trava(&g_mutex);
    g_certificados[arquivo] = c;
    return c;
}

void TAssinadorNFe::EncerraSessao()
{
    QMutexLocker trava(&g_mutex);
    // Clearing drops only the map's references; a certificate still held by a caller lives until
    // that caller releases it.
    g_certificados.clear();
}

void TAssinadorNFe::DefineTempoLimite(int ms)
{
    // In milliseconds; it is applied through setTransferTimeout to every later request.
    g_tempoLimite = ms;
}

void TAssinadorNFe::DefineProxy(const QString& textoCertificado)
{
    g_proxy = textoCertificado;
}

// --- assinatura -------------------------------------------------------------------

void TAssinadorNFe::Assina(const QString& elemento, const QString& entrada, const QString& saida,
                           const TCertificadoNFe& certificado)
{
    auto doc = nfexml::LeDocumento(entrada);
    AssinaDocumento(*doc, elemento, certificado);
    doc->Salva(saida);
}

void TAssinadorNFe::AssinaDocumento(nfexml::TDocumentoXML& documento, const QString& elemento,
                                    const TCertificadoNFe& certificado)
{
    xmlDocPtr d = documento.doc;
    // The document is in memory, so this label stands in for a file name in the error message.
    const QString entrada = QStringLiteral("(documento)");
    const QByteArray nome = elemento.toUtf8();
    // The element is found by its name, as the first match in document order from the root.
    xmlNodePtr el = AchaElemento(xmlDocGetRootElement(d), nome.constData());
    if (!el)
        throw Exception(QStringLiteral("Elemento %1 não encontrado no arquivo %2.").arg(elemento, entrada));
    xmldsig::AssinaElemento(d, el, certificado.Chave(), certificado.Certificado());
}

// --- transmissão ------------------------------------------------------------------

QByteArray TAssinadorNFe::Transmite(const QString& verbo, const QString& url, const QString& cabecalho,
                                    const QByteArray& pedido, const TCertificadoNFe& certificado)
{
    // The request's versao attribute decides both the service names and how the header and body
    // are written.
    const QString versao = VersaoDoPedido(pedido);
    QString servico, operacao;
    Servico(verbo, versao, servico, operacao);
    const QByteArray ns = ("http://www.portalfiscal.inf.br/nfe/wsdl/" + servico).toUtf8();
    // The header text is split on ';': field 0 is cUF, and field 1 is the cabecMsg version used
    // outside 2.00. Missing fields become empty.
    const QStringList campos = cabecalho.split(QLatin1Char(';'));
    const QByteArray cUF = Escapa(campos.value(0).trimmed().toUtf8());
    const QByteArray corpo = SemDeclaracao(pedido);
    QByteArray cab, dados;
    // Version 2.00 embeds the request as XML. Other versions send both the cabecMsg and the
    // request as escaped text inside nfeCabecMsg and nfeDadosMsg.
    if (versao == QLatin1String("2.00")) {
        cab = "<nfeCabecMsg xmlns=\"" + ns + "\"><cUF>" + cUF + "</cUF><versaoDados>" + Escapa(versao.toUtf8()) +
              "</versaoDados></nfeCabecMsg>";
        dados = "<nfeDadosMsg xmlns=\"" + ns + "\">" + corpo + "</nfeDadosMsg>";
    } else {
        const QByteArray cabecMsg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cabecMsg xmlns=\"" + QByteArray(NS_NFE) +
                                    "\" versao=\"" + Escapa(campos.value(1).trimmed().toUtf8()) +
                                    "\"><versaoDados>" + Escapa(versao.toUtf8()) + "</versaoDados></cabecMsg>";
        cab = "<nfeCabecMsg xmlns=\"" + ns + "\">" + Escapa(cabecMsg) + "</nfeCabecMsg>";
        dados = "<nfeDadosMsg xmlns=\"" + ns + "\">" + Escapa(corpo) + "</nfeDadosMsg>";
    }
    const QByteArray envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Header>" +
        cab + "</soap12:Header><soap12:Body>" + dados + "</soap12:Body></soap12:Envelope>";

    QNetworkRequest req{QUrl(url)};
    // SOAP 1.2 carries the action in the Content-Type. For example:
    // action=".../wsdl/NfeStatusServico2/nfeStatusServicoNF2".
    req.setHeader(QNetworkRequest::ContentTypeHeader,
                  QByteArray("application/soap+xml; charset=utf-8; action=\"" + ns + "/" + operacao.toUtf8() + "\""));
    req.setTransferTimeout(g_tempoLimite);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(QSslCertificate(certificado.CertificadoPem(), QSsl::Pem));
    // The private key is loaded as an RSA key from its PEM text.
    ssl.setPrivateKey(QSslKey(certificado.ChavePem(), QSsl::Rsa, QSsl::Pem));
    ssl.setCaCertificates(CertificadosConfiaveis());
    // The server must verify against the list from CertificadosConfiaveis, which replaces the
    // default CA list.
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    req.setSslConfiguration(ssl);

    QNetworkAccessManager rede;
    DefineProxyNFe(rede, g_proxy);
    QNetworkReply* resp = rede.post(req, envelope);
    QString erroTls;
    // TLS errors are only collected, never ignored, so the handshake fails and their text takes
    // priority over the generic network error.
    QObject::connect(resp, &QNetworkReply::sslErrors, resp, [&](const QList<QSslError>& erros) {
        for (const QSslError& e : erros)
            erroTls += (erroTls.isEmpty() ? QString() : QStringLiteral("; ")) + e.errorString();
    });
    QEventLoop espera;
    QObject::connect(resp, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // The isFinished check avoids waiting on a signal that was already emitted. User input is
    // excluded so the interface cannot start other actions during the wait.
    if (!resp->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    // The body is read before deleteLater, while the reply is still open.
    const QByteArray corpoResposta = resp->isOpen() ? resp->readAll() : QByteArray();
    const auto erro = resp->error();
    const QString textoErro = resp->errorString();
    const int http = resp->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    resp->deleteLater();
    // The order of checks matters. TLS errors come first, then cancellation or timeout, then an
    // HTTP error whose body holds a Fault, which RespostaDoEnvelope turns into a "Falha SOAP"
    // exception. Any other error is reported with the HTTP status, which is 0 when no HTTP answer
    // arrived.
    if (!erroTls.isEmpty())
        throw Exception(QStringLiteral("Erro de TLS na comunicação com %1: %2").arg(url, erroTls));
    if (erro == QNetworkReply::OperationCanceledError || erro == QNetworkReply::TimeoutError)
        throw Exception(QStringLiteral("Tempo esgotado na comunicação com %1.").arg(url));
    if (erro != QNetworkReply::NoError && corpoResposta.contains("Fault"))
        return RespostaDoEnvelope(corpoResposta, operacao); // a falha SOAP vem com HTTP 500
    if (erro != QNetworkReply::NoError)
        throw Exception(QStringLiteral("Erro na comunicação com %1 (HTTP %2): %3").arg(url).arg(http).arg(textoErro));
    return RespostaDoEnvelope(corpoResposta, operacao);
}

// --- verbos -----------------------------------------------------------------------

QByteArray TAssinadorNFe::Executa(const QStringList& a)
{
    // The arguments are: for assina, the element, input, output and certificate; for status and
    // cancela, the URL, header, request file, response file and certificate.
    const QString verbo = a.value(0);
    try {
        if (verbo == QLatin1String("assina")) {
            if (a.size() < 5)
                throw Exception(QStringLiteral("Argumentos insuficientes para assinar."));
            auto cert = CertificadoDaSessao(a[4]);
            Assina(a[1], a[2], a[3], *cert);
            return QByteArrayLiteral("Arquivo assinado: ") + a[3].toUtf8() + "\r\n";
        }
        if (verbo == QLatin1String("status") || verbo == QLatin1String("cancela")) {
            if (a.size() < 6)
                throw Exception(QStringLiteral("Argumentos insuficientes para %1.").arg(verbo));
            QFile f(a[3]);
            if (!f.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Arquivo de envio %1 não encontrado.").arg(a[3]));
            const QByteArray pedido = f.readAll();
            auto cert = CertificadoDaSessao(a[5]);
            const QByteArray resposta = Transmite(verbo, a[1], a[2], pedido, *cert);
            QFile r(a[4]);
            // The response file is opened only after a successful transmission, so a failure
            // leaves no response file written.
            if (!r.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(a[4]));
            r.write(resposta);
            return QByteArrayLiteral("Retorno gravado: ") + a[4].toUtf8() + "\r\n";
        }
        throw Exception(QStringLiteral("Comando desconhecido: %1").arg(verbo));
    } catch (const Exception& e) {
        return QByteArrayLiteral("Erro Fatal\r\n") + e.Message().toUtf8() + "\r\n";
    }
}
