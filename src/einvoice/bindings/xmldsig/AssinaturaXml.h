#pragma once

// Enveloped XML signature (XML-DSig) of NF-e documents with libxml2 and
// OpenSSL: the same canonicalisation (inclusive C14N 1.0, no comments) signs
// the documents the system issues and checks the ones it receives.

#include <QByteArray>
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
};

// Checks the signature (the Signature child of the element's parent) of the
// signed element: the reference points at the element's Id, the digest of
// the canonicalised element matches DigestValue, and SignatureValue verifies
// with the public key of the KeyInfo certificate. The document is checked as
// the issuer signed it: the element's parent as the root of a document of
// its own (namespace declarations from outside it take no part in the
// digest). The certificate's validity dates and chain are not checked.
TConferenciaAssinatura ConfereAssinatura(_xmlNode* elemento);

} // namespace xmldsig
