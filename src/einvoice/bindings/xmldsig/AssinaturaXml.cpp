/*
 * Signs and checks enveloped XML signatures over libxml2 trees with OpenSSL, and reads holder data
 * from an X.509 certificate. AssinaElemento canonicalizes the element that carries the Id, hashes
 * it and builds a Signature sibling with SignedInfo. It then signs the canonical SignedInfo with
 * the key and embeds the certificate. ConfereAssinatura copies the signed element's parent into a
 * new document and checks the signature structure and algorithms. It recomputes the digest,
 * verifies SignatureValue with the embedded certificate's key and returns a result that is either
 * valid or carries a reason.
 */
#include "einvoice/bindings/xmldsig/AssinaturaXml.h"

#include "core/Excecoes.h"

#include <libxml/c14n.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDate>
#include <QTime>

#include <ctime>
#include <memory>

namespace xmldsig {

namespace {

// Algorithm identifiers. These include the ones written when signing, and are the only ones
// accepted when checking.
const char* const NS_DSIG = "http://www.w3.org/2000/09/xmldsig#";
const char* const ALG_C14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
const char* const ALG_ENVELOPADA = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
const char* const ALG_RSA_SHA1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
const char* const ALG_RSA_SHA256 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
const char* const ALG_SHA1 = "http://www.w3.org/2000/09/xmldsig#sha1";
const char* const ALG_SHA256 = "http://www.w3.org/2001/04/xmlenc#sha256";

const xmlChar* XmlCh(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// Visibility callback for canonicalization: a node is kept when it is the root passed as data or
// lies below it. Namespace and attribute nodes are judged by their parent element. This narrows
// the whole-document canonicalization to a single subtree.
int NoVisivel(void* raiz, xmlNodePtr no, xmlNodePtr pai)
{
    xmlNodePtr n = (no->type == XML_NAMESPACE_DECL || no->type == XML_ATTRIBUTE_NODE) ? pai : no;
    for (; n; n = n->parent)
        if (n == raiz)
            return 1;
    return 0;
}

// The new child takes the parent's namespace, so every element built under Signature stays in the
// dsig namespace. The optional text is added as a separate text node.
xmlNodePtr Filho(xmlNodePtr pai, const char* nome, const char* texto = nullptr)
{
    xmlNodePtr n = xmlNewChild(pai, pai->ns, XmlCh(nome), nullptr);
    if (texto)
        xmlAddChild(n, xmlNewText(XmlCh(texto)));
    return n;
}

// True only for an element with this local name in the dsig namespace, whatever its prefix.
bool EhDsig(const xmlNode* no, const char* nome)
{
    return no && no->type == XML_ELEMENT_NODE && no->ns && xmlStrEqual(no->ns->href, XmlCh(NS_DSIG)) &&
           xmlStrEqual(no->name, XmlCh(nome));
}

// The only dsig child of that name; null when there is none or more than one.
xmlNodePtr FilhoDsig(xmlNodePtr pai, const char* nome)
{
    xmlNodePtr achado = nullptr;
    if (!pai)
        return nullptr;
    for (xmlNodePtr c = pai->children; c; c = c->next)
        if (EhDsig(c, nome)) {
            // A second match returns null, so callers treat duplicates the same as a missing
            // child.
            if (achado)
                return nullptr;
            achado = c;
        }
    return achado;
}

// The attribute value as bytes. It is empty when the node is null or the attribute is absent.
QByteArray Atributo(xmlNodePtr no, const char* nome)
{
    if (!no)
        return {};
    xmlChar* v = xmlGetProp(no, XmlCh(nome));
    const QByteArray r = v ? QByteArray(reinterpret_cast<const char*>(v)) : QByteArray();
    xmlFree(v);
    return r;
}

// The text of the node and its descendants with spaces, newlines, carriage returns and tabs
// removed. This lets base64 that is split across lines compare and decode as one string. A null
// node gives an empty result.
QByteArray TextoSemEspacos(xmlNodePtr no)
{
    if (!no)
        return {};
    xmlChar* t = xmlNodeGetContent(no);
    QByteArray r(reinterpret_cast<const char*>(t));
    xmlFree(t);
    r.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
    return r;
}

// Deleter that frees the checking copy of the document on every return path.
struct TDocLivre
{
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// Marks the result invalid with a reason and keeps the fields already filled, such as Id or
// Resumo.
TConferenciaAssinatura Recusa(TConferenciaAssinatura c, const QString& motivo)
{
    c.Valida = false;
    c.Motivo = motivo;
    return c;
}

// Keeps only the ASCII digits: "12.345.678/0001-90" gives "12345678000190".
QString SoDigitos(const QString& texto)
{
    QString r;
    for (const QChar ch : texto)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            r += ch;
    return r;
}

// Converts any ASN.1 string type to UTF-8. The result is empty for a null string or a failed
// conversion, and the OpenSSL buffer is freed after copying.
QString TextoAsn1(const ASN1_STRING* s)
{
    if (!s)
        return {};
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, s);
    if (n < 0)
        return {};
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
    OPENSSL_free(utf8);
    return r;
}

// tm counts years from 1900 and months from 0, which explains the adjustments. The date is built
// in UTC, and a null or unreadable time gives an invalid QDateTime.
QDateTime DataAsn1(const ASN1_TIME* t)
{
    struct tm tm = {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

// The text of an otherName value that is a string (PrintableString, UTF8,
// IA5, OCTET STRING...); empty for any other type.
QString TextoOutroNome(const ASN1_TYPE* v)
{
    if (!v)
        return {};
    switch (v->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_T61STRING:
    case V_ASN1_VISIBLESTRING:
        // Bytes are read as Latin-1, one character per byte, with no UTF-8 decoding.
        return QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(v->value.asn1_string)),
                                   ASN1_STRING_length(v->value.asn1_string));
    default:
        return {};
    }
}

} // namespace

// Fills the validity dates, the common name and, when found, a 14-digit CNPJ or an 11-digit CPF. A
// null certificate gives an empty result.
TDadosCertificado DadosCertificado(X509* certificado)
{
    TDadosCertificado d;
    if (!certificado)
        return d;
    d.ValidoDe = DataAsn1(X509_get0_notBefore(certificado));
    d.ValidoAte = DataAsn1(X509_get0_notAfter(certificado));
    X509_NAME* sujeito = X509_get_subject_name(certificado);
    // Only the first common-name entry of the subject is used.
    const int i = X509_NAME_get_index_by_NID(sujeito, NID_commonName, -1);
    if (i >= 0)
        d.Nome = TextoAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(sujeito, i)));
    // ICP-Brasil: the holder's documents in the subject alternative name.
    if (auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificado, NID_subject_alt_name, nullptr, nullptr))) {
        for (int n = 0; n < sk_GENERAL_NAME_num(nomes); ++n) {
            const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, n);
            if (g->type != GEN_OTHERNAME || !g->d.otherName)
                continue;
            // The otherName type OID is written in dotted numeric form (flag 1) and compared as
            // text below.
            char oid[80] = {0};
            OBJ_obj2txt(oid, sizeof oid, g->d.otherName->type_id, 1);
            const QString texto = TextoOutroNome(g->d.otherName->value);
            if (qstrcmp(oid, "2.16.76.1.3.3") == 0) {
                // The value is taken only when exactly 14 digits remain after stripping.
                const QString cnpj = SoDigitos(texto);
                if (cnpj.size() == 14)
                    d.Cnpj = cnpj;
            } else if (qstrcmp(oid, "2.16.76.1.3.1") == 0) {
                // Birth date (ddmmyyyy), then the CPF.
                const QString cpf = texto.mid(8, 11);
                // The 11 characters after the first 8 are taken only when all of them are digits.
                // A value that is too short gives fewer characters and is skipped.
                if (cpf.size() == 11 && SoDigitos(cpf) == cpf)
                    d.Cpf = cpf;
            }
        }
        // The decoded name list is owned here and freed after the loop.
        GENERAL_NAMES_free(nomes);
    }
    // Else the common name "HOLDER NAME:document".
    const qsizetype doisPontos = d.Nome.lastIndexOf(QLatin1Char(':'));
    if (doisPontos >= 0 && d.Cnpj.isEmpty() && d.Cpf.isEmpty()) {
        const QString documento = d.Nome.mid(doisPontos + 1).trimmed();
        if (SoDigitos(documento) == documento && documento.size() == 14)
            d.Cnpj = documento;
        else if (SoDigitos(documento) == documento && documento.size() == 11)
            d.Cpf = documento;
    }
    return d;
}

// Returns the text of the oldest queued OpenSSL error, then clears the whole queue so that later
// checks start empty. It returns empty text when nothing is queued.
QString ErroOpenSsl()
{
    char buf[256] = {0};
    const unsigned long e = ERR_get_error();
    if (e)
        ERR_error_string_n(e, buf, sizeof buf);
    ERR_clear_error();
    return QString::fromLatin1(buf);
}

// Canonical XML 1.0 without comments of the subtree under el, with NoVisivel taking el as its
// data. The output buffer is released before a libxml2 failure is thrown.
QByteArray Canoniza(xmlDocPtr doc, xmlNodePtr el)
{
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    const int r = xmlC14NExecute(doc, NoVisivel, el, XML_C14N_1_0, nullptr, 0, buf);
    QByteArray texto;
    if (r >= 0)
        texto = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)),
                           qsizetype(xmlOutputBufferGetSize(buf)));
    xmlOutputBufferClose(buf);
    if (r < 0)
        throw Exception(QStringLiteral("Falha na canonicalização do XML."));
    return texto;
}

void AssinaElemento(xmlDocPtr d, xmlNodePtr el, EVP_PKEY* chave, X509* certificado)
{
    // The Id attribute is required because it becomes the Reference URI "#Id".
    xmlAttrPtr atributoId = xmlHasProp(el, XmlCh("Id"));
    xmlChar* idValor = atributoId ? xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(atributoId)) : nullptr;
    const QByteArray id = idValor ? QByteArray(reinterpret_cast<const char*>(idValor)) : QByteArray();
    xmlFree(idValor);
    if (id.isEmpty())
        throw Exception(QStringLiteral("O elemento %1 não tem o atributo Id.")
                            .arg(QString::fromUtf8(reinterpret_cast<const char*>(el->name))));
    // No DTD declares the Id: register it for the "#Id" reference.
    if (!xmlGetID(d, XmlCh(id.constData())))
        xmlAddID(nullptr, d, XmlCh(id.constData()), atributoId);

    // Digest of the element (the signature stays outside it, as a sibling).
    const QByteArray canonico = Canoniza(d, el);
    // The element is always hashed with SHA-1, which matches the DigestMethod written below.
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamResumo = 0;
    EVP_Digest(canonico.constData(), size_t(canonico.size()), resumo, &tamResumo, EVP_sha1(), nullptr);

    // Signature gets its own default dsig namespace declaration and goes in as the last child of
    // the element's parent. The signed element therefore stays unchanged and its digest holds.
    xmlNodePtr sig = xmlNewDocNode(d, nullptr, XmlCh("Signature"), nullptr);
    xmlSetNs(sig, xmlNewNs(sig, XmlCh(NS_DSIG), nullptr));
    xmlAddChild(el->parent, sig);
    // Filho places SignedInfo and everything under it in the dsig namespace of its parent.
    xmlNodePtr si = Filho(sig, "SignedInfo");
    xmlNewProp(Filho(si, "CanonicalizationMethod"), XmlCh("Algorithm"), XmlCh(ALG_C14N));
    xmlNewProp(Filho(si, "SignatureMethod"), XmlCh("Algorithm"), XmlCh(ALG_RSA_SHA1));
    xmlNodePtr ref = Filho(si, "Reference");
    // An Id of "NFe1" gives the URI "#NFe1".
    xmlNewProp(ref, XmlCh("URI"), XmlCh(("#" + id).constData()));
    xmlNodePtr trs = Filho(ref, "Transforms");
    // Transforms are written in this order: enveloped signature, then C14N.
    xmlNewProp(Filho(trs, "Transform"), XmlCh("Algorithm"), XmlCh(ALG_ENVELOPADA));
    xmlNewProp(Filho(trs, "Transform"), XmlCh("Algorithm"), XmlCh(ALG_C14N));
    xmlNewProp(Filho(ref, "DigestMethod"), XmlCh("Algorithm"), XmlCh(ALG_SHA1));
    const QByteArray resumo64 = QByteArray(reinterpret_cast<const char*>(resumo), qsizetype(tamResumo)).toBase64();
    Filho(ref, "DigestValue", resumo64.constData());

    // SignedInfo is canonicalized only after DigestValue is in place, because the signature covers
    // it.
    const QByteArray siCanonico = Canoniza(d, si);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t tamAss = 0;
    QByteArray assinatura;
    // The first EVP_DigestSign call, with a null buffer, only reports the maximum signature size.
    bool ok = EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave) == 1 &&
              EVP_DigestSign(ctx, nullptr, &tamAss, reinterpret_cast<const unsigned char*>(siCanonico.constData()),
                             size_t(siCanonico.size())) == 1;
    if (ok) {
        assinatura.resize(qsizetype(tamAss));
        ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(assinatura.data()), &tamAss,
                            reinterpret_cast<const unsigned char*>(siCanonico.constData()),
                            size_t(siCanonico.size())) == 1;
        // The second call writes the signature and may report a smaller final size, which explains
        // the second resize.
        assinatura.resize(qsizetype(tamAss));
    }
    EVP_MD_CTX_free(ctx);
    if (!ok)
        throw Exception(QStringLiteral("Falha ao assinar o XML: %1").arg(ErroOpenSsl()));
    Filho(sig, "SignatureValue", assinatura.toBase64().constData());
    unsigned char* der = nullptr;
    // The DER form of the certificate. A failed encoding gives an empty X509Certificate.
    const int n = i2d_X509(certificado, &der);
    const QByteArray certDer(reinterpret_cast<const char*>(der), n > 0 ? n : 0);
    OPENSSL_free(der);
    // KeyInfo/X509Data/X509Certificate carries the base64 DER, so the checker below verifies with
    // no other input.
    xmlNodePtr x509 = Filho(Filho(sig, "KeyInfo"), "X509Data");
    Filho(x509, "X509Certificate", certDer.toBase64().constData());
}

// Checks the enveloped signature that sits beside elemento under its parent. Failures return
// Valida false with a reason, and Id, Resumo and Certificado are filled as far as the check got.
TConferenciaAssinatura ConfereAssinatura(xmlNodePtr elemento)
{
    TConferenciaAssinatura c;
    if (!elemento || !elemento->parent || elemento->parent->type != XML_ELEMENT_NODE)
        return Recusa(c, QStringLiteral("O elemento assinado não foi encontrado."));
    const QByteArray id = Atributo(elemento, "Id");
    c.Id = QString::fromUtf8(id);
    if (id.isEmpty())
        return Recusa(c, QStringLiteral("O elemento assinado não tem o atributo Id."));
    // FilhoDsig is null both for no Signature and for several of them, and this loop tells the two
    // cases apart for the message.
    if (!FilhoDsig(elemento->parent, "Signature")) {
        for (xmlNodePtr n = elemento->parent->children; n; n = n->next)
            if (EhDsig(n, "Signature"))
                return Recusa(c, QStringLiteral("O documento tem mais de uma assinatura."));
        return Recusa(c, QStringLiteral("O documento não tem assinatura digital."));
    }

    // The element's parent as a document of its own, as the issuer signed it.
    std::unique_ptr<xmlDoc, TDocLivre> doc(xmlNewDoc(XmlCh("1.0")));
    // A deep copy of the parent, so the caller's tree is left untouched. The copy is freed with
    // doc.
    xmlNodePtr raiz = xmlDocCopyNode(elemento->parent, doc.get(), 1);
    if (!raiz)
        return Recusa(c, QStringLiteral("Não foi possível ler a assinatura digital."));
    xmlDocSetRootElement(doc.get(), raiz);
    xmlNodePtr alvo = nullptr;
    // The signed element is found again in the copy by name and Id, taking the first match.
    for (xmlNodePtr n = raiz->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, elemento->name) && Atributo(n, "Id") == id) {
            alvo = n;
            break;
        }
    xmlNodePtr sig = FilhoDsig(raiz, "Signature");
    xmlNodePtr si = FilhoDsig(sig, "SignedInfo");
    xmlNodePtr ref = FilhoDsig(si, "Reference");
    // SignedInfo and Reference must each occur exactly once in the dsig namespace.
    if (!alvo || !si || !ref)
        return Recusa(c, QStringLiteral("A assinatura digital está incompleta (SignedInfo/Reference)."));
    // Only C14N 1.0 without comments is accepted, which is also how SignedInfo is canonicalized
    // below.
    if (Atributo(FilhoDsig(si, "CanonicalizationMethod"), "Algorithm") != ALG_C14N)
        return Recusa(c, QStringLiteral("Método de canonicalização da assinatura não aceito."));
    // The URI must be exactly "#" followed by the element's Id.
    if (Atributo(ref, "URI") != "#" + id)
        return Recusa(c, QStringLiteral("A assinatura digital não se refere ao elemento %1.").arg(c.Id));
    // Transforms is optional. When present, every element child must be a dsig Transform with the
    // enveloped or C14N algorithm, in any order and number.
    if (xmlNodePtr trs = FilhoDsig(ref, "Transforms"))
        for (xmlNodePtr t = trs->children; t; t = t->next) {
            if (t->type != XML_ELEMENT_NODE)
                continue;
            const QByteArray alg = Atributo(t, "Algorithm");
            if (!EhDsig(t, "Transform") || (alg != ALG_ENVELOPADA && alg != ALG_C14N))
                return Recusa(c, QStringLiteral("Transformação da assinatura não aceita."));
        }
    const QByteArray algResumo = Atributo(FilhoDsig(ref, "DigestMethod"), "Algorithm");
    // The digest and the signature each accept SHA-1 or SHA-256, independently of each other.
    const EVP_MD* mdResumo = algResumo == ALG_SHA1 ? EVP_sha1() : algResumo == ALG_SHA256 ? EVP_sha256() : nullptr;
    const QByteArray algAssinatura = Atributo(FilhoDsig(si, "SignatureMethod"), "Algorithm");
    const EVP_MD* mdAssinatura = algAssinatura == ALG_RSA_SHA1     ? EVP_sha1()
                                 : algAssinatura == ALG_RSA_SHA256 ? EVP_sha256()
                                                                   : nullptr;
    if (!mdResumo || !mdAssinatura)
        return Recusa(c, QStringLiteral("Algoritmo da assinatura digital não aceito."));
    // The stored DigestValue is recorded in the result even when the check fails later.
    const QByteArray resumoDoc = TextoSemEspacos(FilhoDsig(ref, "DigestValue"));
    c.Resumo = QString::fromLatin1(resumoDoc);

    // The element's digest: no signature lies inside it (the enveloped
    // transform removes nothing).
    QByteArray canonico;
    try {
        canonico = Canoniza(doc.get(), alvo);
    } catch (const Exception& e) {
        return Recusa(c, e.Message());
    }
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamResumo = 0;
    EVP_Digest(canonico.constData(), size_t(canonico.size()), resumo, &tamResumo, mdResumo, nullptr);
    const QByteArray resumo64 = QByteArray(reinterpret_cast<const char*>(resumo), qsizetype(tamResumo)).toBase64();
    // Both sides are compared as base64 text. toBase64 emits no line breaks, which matches the
    // stripped stored value.
    if (resumo64 != resumoDoc)
        return Recusa(c, QStringLiteral("O resumo (DigestValue) não confere: o conteúdo foi alterado depois de "
                                        "assinado."));

    // Any missing level of KeyInfo/X509Data/X509Certificate gives empty text and so no key.
    const QByteArray certificado64 = TextoSemEspacos(FilhoDsig(FilhoDsig(FilhoDsig(sig, "KeyInfo"), "X509Data"),
                                                               "X509Certificate"));
    const QByteArray der = QByteArray::fromBase64(certificado64);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i_X509 advances p. Empty or malformed DER yields null, and the check is refused.
    X509* cert = der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, long(der.size()));
    EVP_PKEY* chave = cert ? X509_get_pubkey(cert) : nullptr;
    if (!chave) {
        X509_free(cert);
        // Clears the errors left by failed parsing so that they do not surface in a later
        // ErroOpenSsl.
        ERR_clear_error();
        return Recusa(c, QStringLiteral("A assinatura digital não traz um certificado legível."));
    }
    QByteArray siCanonico;
    try {
        // The copy's SignedInfo, canonicalized the same way the signer does.
        siCanonico = Canoniza(doc.get(), si);
    } catch (const Exception& e) {
        EVP_PKEY_free(chave);
        X509_free(cert);
        return Recusa(c, e.Message());
    }
    const QByteArray valor = QByteArray::fromBase64(TextoSemEspacos(FilhoDsig(sig, "SignatureValue")));
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // An empty SignatureValue fails without calling OpenSSL. Otherwise the canonical SignedInfo is
    // verified with the SignatureMethod hash and the certificate's public key.
    const bool ok =
        !valor.isEmpty() && EVP_DigestVerifyInit(ctx, nullptr, mdAssinatura, nullptr, chave) == 1 &&
        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(valor.constData()), size_t(valor.size()),
                         reinterpret_cast<const unsigned char*>(siCanonico.constData()), size_t(siCanonico.size())) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(chave);
    // Certificate data is filled only for a valid signature. DadosCertificado copies what it
    // reads, so cert can be freed right after.
    if (ok)
        c.Certificado = DadosCertificado(cert);
    X509_free(cert);
    // Clears any error that verification queued.
    ERR_clear_error();
    if (!ok)
        return Recusa(c, QStringLiteral("O valor da assinatura (SignatureValue) não confere com o certificado do "
                                        "emitente."));
    c.Valida = true;
    return c;
}

} // namespace xmldsig
