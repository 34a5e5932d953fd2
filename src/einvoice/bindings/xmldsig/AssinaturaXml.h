#pragma once

// Enveloped XML signature (XML-DSig) of NF-e documents with libxml2 and
// OpenSSL: the same canonicalisation (inclusive C14N 1.0, no comments) signs
// the documents the system issues and checks the ones it receives.

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct _xmlDoc;
struct _xmlNode;
struct evp_pkey_st;
struct x509_st;

namespace xmldsig {

// The text of OpenSSL's oldest pending error (empty when none); the error
// queue is left empty.
QString ErroOpenSsl();

// C14N 1.0 (inclusive, without comments) of the element and its subtree.
// Raises Exception when libxml2 cannot canonicalise it.
QByteArray Canoniza(_xmlDoc* doc, _xmlNode* elemento);

// Signs the element (reference "#Id", SHA-1, RSA-SHA1, C14N 1.0) and appends
// the Signature, with the certificate, as the last child of the element's
// parent. Raises Exception when the element has no Id or the key fails.
void AssinaElemento(_xmlDoc* doc, _xmlNode* elemento, evp_pkey_st* chave, x509_st* certificado);

// The holder and validity of a signing certificate.
struct TDadosCertificado
{
    // The holder's CNPJ (14 digits) of an ICP-Brasil e-CNPJ certificate:
    // subjectAltName otherName 2.16.76.1.3.3, else the digits after ":" in
    // the subject's CN. Empty when the certificate names none.
    QString Cnpj;
    // The holder's CPF (11 digits) of an e-CPF certificate: otherName
    // 2.16.76.1.3.1 (birth date, then the CPF), else the CN after ":".
    QString Cpf;
    // The subject's common name.
    QString Nome;
    // notBefore and notAfter, in UTC.
    QDateTime ValidoDe;
    QDateTime ValidoAte;
};

// Reads holder and validity of the certificate.
TDadosCertificado DadosCertificado(x509_st* certificado);

// Outcome of a signature check.
struct TConferenciaAssinatura
{
    bool Valida = false;
    // Why it was refused, in Portuguese (empty when valid).
    QString Motivo;
    // The reference's DigestValue as the document holds it.
    QString Resumo;
    // The Id of the signed element.
    QString Id;
    // The KeyInfo certificate, when the signature verified with it.
    TDadosCertificado Certificado;
};

// Checks the signature (the Signature child of the element's parent) of the
// signed element: the reference points at the element's Id, the digest of
// the canonicalised element matches DigestValue, and SignatureValue verifies
// with the public key of the KeyInfo certificate. The element is taken as it
// stands in its tree, every text node kept: the tree must be parsed without
// dropping the blanks between elements, or a file whose layout was changed
// after signing would still verify. The element's parent is the root of the
// signed document (namespace declarations from outside it take no part in
// the digest). Whose certificate it is, its validity dates and chain are the
// caller's to judge (Certificado).
TConferenciaAssinatura ConfereAssinatura(_xmlNode* elemento);

} // namespace xmldsig
