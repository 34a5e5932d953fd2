/*
 * Builds nfeProc XML text for supplier-invoice import tests from plain value structs, then signs
 * it for real. TNFeTeste and TItemNFeTeste hold every variable field as the exact text that goes
 * into the XML, so totals, taxes and dates are whatever the test writes. GeraNFeTeste assembles
 * the infNFe as a string and signs a closed copy of it with the process-wide test key from
 * ChaveTesteNFe. It then appends the Signature and a protocol carrying the fixed access key and
 * the new digest. AssinaDeNovoNFe re-signs an existing file with another key, and NFeTresItens
 * supplies a ready three-item invoice.
 */
#pragma once

// Generator of supplier NF-e files (nfeProc, layout 2.00 or 1.10) for the
// import tests: issuer, carrier, items with their ICMS and IPI groups, totals
// and duplicates as the test gives them. The invoice is really signed
// (XML-DSig, with a test key and certificate made once per process) and its
// protocol carries its access key and digVal.

#include "einvoice/bindings/XmlNode.h"
#include "einvoice/bindings/xmldsig/AssinaturaXml.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

// RSA key and self-signed certificate of a test holder.
struct TChaveTesteNFe {
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
};

// A new key and self-signed certificate: subject CN nomeCn ("HOLDER:CNPJ"),
// with cnpjAltName the ICP-Brasil otherName 2.16.76.1.3.3 too, valid from
// de to ate ("yyyyMMddhhmmssZ"). Kept for the whole process.
inline TChaveTesteNFe NovaChaveTesteNFe(const char* nomeCn, const char* cnpjAltName = nullptr,
                                       const char* de = "20000101000000Z", const char* ate = "20491231235959Z")
{
    TChaveTesteNFe r;
    // A fresh 2048-bit RSA key pair, generated on every call.
    r.chave = EVP_RSA_gen(2048);
    r.certificado = X509_new();
    // Version field 2 means X.509 v3, the version that allows the subjectAltName extension added
    // below.
    X509_set_version(r.certificado, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(r.certificado), 1);
    ASN1_TIME_set_string_X509(X509_getm_notBefore(r.certificado), de);
    ASN1_TIME_set_string_X509(X509_getm_notAfter(r.certificado), ate);
    X509_set_pubkey(r.certificado, r.chave);
    X509_NAME* nome = X509_get_subject_name(r.certificado);
    // Length -1 makes OpenSSL take the C string up to its terminator, read as UTF-8.
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(nomeCn), -1, -1, 0);
    // Issuer set to the subject's own name, which with the signature below makes the certificate
    // self-signed.
    X509_set_issuer_name(r.certificado, nome);
    if (cnpjAltName) {
        X509V3_CTX ctx;
        // Both issuer and subject are this certificate, with no request or CRL, which is all the
        // subjectAltName conversion needs.
        X509V3_set_ctx(&ctx, r.certificado, r.certificado, nullptr, nullptr, 0);
        // For example, cnpjAltName "11222333000181" gives
        // "otherName:2.16.76.1.3.3;PRINTABLESTRING:11222333000181".
        const QByteArray valor = QByteArray("otherName:2.16.76.1.3.3;PRINTABLESTRING:") + cnpjAltName;
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, valor.constData());
        X509_add_ext(r.certificado, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signed last with SHA-256, because the signature covers every field and extension set above.
    X509_sign(r.certificado, r.chave, EVP_sha256());
    return r;
}

// The test issuer (CNPJ 11222333000181), valid on every test date.
inline const TChaveTesteNFe& ChaveTesteNFe()
{
    // A function-local static is built once, on first use and with thread-safe initialisation, so
    // every test in the process signs with the same key.
    static const TChaveTesteNFe c = NovaChaveTesteNFe("EMITENTE DE TESTE:11222333000181");
    return c;
}

namespace detalheGeradorNFe {
inline xmlNode* Filho(xmlNode* pai, const char* nome)
{
    // Matches only element children by local name, and a null parent yields null, so chained
    // lookups through a missing level end in null instead of crashing.
    for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome)))
            return c;
    return nullptr;
}
inline QByteArray TextoNo(xmlNode* no)
{
    // xmlNodeGetContent allocates the text, so it is copied into the QByteArray before being
    // freed.
    xmlChar* t = xmlNodeGetContent(no);
    const QByteArray r(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return r;
}
} // namespace detalheGeradorNFe

// Signs the infNFe of an nfeProc (text, read with its blanks) with the test
// key and returns the Signature element as text; digVal receives the digest.
inline QByteArray AssinaturaTesteNFe(const QByteArray& nfeProc, QByteArray& digVal)
{
    using namespace detalheGeradorNFe;
    auto doc = nfexml::LeDocumentoMemoria(nfeProc, QString(), false);
    xmlNode* nfe = Filho(xmlDocGetRootElement(doc->doc), "NFe");
    xmlNode* inf = Filho(nfe, "infNFe");
    xmldsig::AssinaElemento(doc->doc, inf, ChaveTesteNFe().chave, ChaveTesteNFe().certificado);
    // The Signature is taken as the NFe's last child, which is where this code expects
    // AssinaElemento to append it.
    xmlNode* sig = nfe->last;
    // The digest read here sits at Signature/SignedInfo/Reference/DigestValue.
    digVal = TextoNo(Filho(Filho(Filho(sig, "SignedInfo"), "Reference"), "DigestValue"));
    xmlBufferPtr buf = xmlBufferCreate();
    // Level and format 0 add no indentation or line breaks, so the element comes out exactly as
    // signed.
    xmlNodeDump(buf, doc->doc, sig, 0, 0);
    const QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

// An nfeProc file signed again with another key and certificate, as one who
// edits an authorised invoice would do: the old Signature goes, infNFe is
// signed as it stands and the protocol's digVal takes the new digest.
inline QByteArray AssinaDeNovoNFe(const QByteArray& nfeProc, const TChaveTesteNFe& chave)
{
    using namespace detalheGeradorNFe;
    auto doc = nfexml::LeDocumentoMemoria(nfeProc, QString(), false);
    xmlNode* raiz = xmlDocGetRootElement(doc->doc);
    xmlNode* nfe = Filho(raiz, "NFe");
    // The old Signature is removed first, so that after signing the NFe's last child is the new
    // one.
    if (xmlNode* antiga = Filho(nfe, "Signature")) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
    xmldsig::AssinaElemento(doc->doc, Filho(nfe, "infNFe"), chave.chave, chave.certificado);
    const QByteArray digest = TextoNo(Filho(Filho(Filho(nfe->last, "SignedInfo"), "Reference"), "DigestValue"));
    // Each missing level makes the chain null, so a file without protNFe is re-signed without
    // touching any digVal.
    if (xmlNode* digVal = Filho(Filho(Filho(raiz, "protNFe"), "infProt"), "digVal"))
        xmlNodeSetContent(digVal, reinterpret_cast<const xmlChar*>(digest.constData()));
    return doc->Texto();
}

// The fields are aggregate-initialised in order (cProd, xProd, CFOP, uCom, qCom, vUnCom, vProd,
// icms, ipiTrib), and every value is inserted into the XML verbatim, with no escaping.
struct TItemNFeTeste {
    QString cProd;
    QString xProd;
    QString CFOP = QStringLiteral("5102");
    QString uCom = QStringLiteral("UN");
    QString qCom;   // como no XML ("10.0000")
    QString vUnCom; // "10.00"
    QString vProd;  // "100.00"
    // Grupo de ICMS inteiro, ex.: "<ICMS00><orig>0</orig>...</ICMS00>".
    QString icms;
    // Grupo IPITrib sem cEnq (vazio: sem IPI).
    QString ipiTrib;
};

struct TDupNFeTeste {
    QString nDup, dVenc, vDup;
};

// The defaults give an issuer CNPJ that matches the test key's CN. The totals start at "0.00" and
// are never worked out from the items, so the test must set them consistently.
struct TNFeTeste {
    QString versao = QStringLiteral("2.00");
    QString nNF = QStringLiteral("4321");
    QString dEmi = QStringLiteral("2025-03-01");
    QString hSaiEnt = QStringLiteral("10:15:00");
    QString emitCNPJ = QStringLiteral("11222333000181");
    // When this is non-empty it replaces the CNPJ inside emit.
    QString emitCPF; // no lugar do CNPJ quando dado
    QString emitNome = QStringLiteral("Distribuidora Paulista Ltda");
    QString cMun = QStringLiteral("3550308");
    QString xMun = QStringLiteral("Sao Paulo");
    QString transpCNPJ = QStringLiteral("44555666000181");
    QString modFrete = QStringLiteral("0");
    QList<TItemNFeTeste> itens;
    QString vBC = QStringLiteral("0.00"), vICMS = QStringLiteral("0.00"), vBCST = QStringLiteral("0.00"),
            vST = QStringLiteral("0.00"), vProd = QStringLiteral("0.00"), vFrete = QStringLiteral("0.00"),
            vIPI = QStringLiteral("0.00"), vNF = QStringLiteral("0.00");
    QList<TDupNFeTeste> dups;
    // Texto posto logo depois de <infNFe ...> (para documentos estragados).
    QString extraIde;
};

// For example, ("100.00", "18.00", "18.00") yields an ICMS00 group with orig 0, CST 00, modBC 3,
// vBC 100.00, pICMS 18.00 and vICMS 18.00. The three values are not checked against each other.
inline QString IcmsTeste00(const char* vBC, const char* pICMS, const char* vICMS, const char* orig = "0")
{
    return QStringLiteral("<ICMS00><orig>%1</orig><CST>00</CST><modBC>3</modBC><vBC>%2</vBC><pICMS>%3</pICMS>"
                          "<vICMS>%4</vICMS></ICMS00>")
        .arg(QString::fromLatin1(orig), QString::fromLatin1(vBC), QString::fromLatin1(pICMS), QString::fromLatin1(vICMS));
}

// CST is fixed at 50, and GeraNFeTeste wraps this group in IPI with cEnq 999.
inline QString IpiTeste(const char* vBC, const char* pIPI, const char* vIPI)
{
    return QStringLiteral("<IPITrib><CST>50</CST><vBC>%1</vBC><pIPI>%2</pIPI><vIPI>%3</vIPI></IPITrib>")
        .arg(QString::fromLatin1(vBC), QString::fromLatin1(pIPI), QString::fromLatin1(vIPI));
}

inline QByteArray GeraNFeTeste(const TNFeTeste& n)
{
    // Any version other than exactly "2.00" gets the 1.10 layout, with a 9-digit cNF and no
    // hSaiEnt, indTot or CRT.
    const bool v2 = n.versao == QLatin1String("2.00");
    // The access key stays the same whatever nNF, dEmi or issuer is given, and it is used both in
    // infNFe's Id and in the protocol's chNFe.
    const QString chave = QStringLiteral("35250311222333000181550010000043211000043210");
    QString x;
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    x += QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"%1\">\n").arg(n.versao);
    x += QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n");
    x += QStringLiteral("<infNFe versao=\"%1\" Id=\"NFe%2\">\n").arg(n.versao, chave);
    // %3 appears twice, so dSaiEnt always equals dEmi.
    x += QStringLiteral("<ide><cUF>35</cUF><cNF>%1</cNF><natOp>Venda</natOp><indPag>1</indPag><mod>55</mod>"
                        "<serie>1</serie><nNF>%2</nNF><dEmi>%3</dEmi><dSaiEnt>%3</dSaiEnt>")
             .arg(v2 ? QStringLiteral("00004321") : QStringLiteral("000043210"), n.nNF, n.dEmi);
    if (v2)
        x += QStringLiteral("<hSaiEnt>%1</hSaiEnt>").arg(n.hSaiEnt);
    x += QStringLiteral("<tpNF>1</tpNF><cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>0</cDV>"
                        "<tpAmb>2</tpAmb><finNFe>1</finNFe><procEmi>0</procEmi><verProc>Teste 1.0</verProc></ide>\n");
    // extraIde goes in verbatim right after the closing ide tag.
    x += n.extraIde;
    x += QStringLiteral("<emit>");
    x += n.emitCPF.isEmpty() ? QStringLiteral("<CNPJ>%1</CNPJ>").arg(n.emitCNPJ)
                             : QStringLiteral("<CPF>%1</CPF>").arg(n.emitCPF);
    x += QStringLiteral("<xNome>%1</xNome><xFant>Paulista</xFant><enderEmit><xLgr>Rua das Flores</xLgr><nro>100</nro>"
                        "<xBairro>Centro</xBairro><cMun>%2</cMun><xMun>%3</xMun><UF>SP</UF><CEP>01001000</CEP>"
                        "<cPais>1058</cPais><xPais>BRASIL</xPais><fone>1133334444</fone></enderEmit>"
                        "<IE>110042490114</IE>")
             .arg(n.emitNome, n.cMun, n.xMun);
    if (v2)
        x += QStringLiteral("<CRT>3</CRT>");
    x += QStringLiteral("</emit>\n");
    x += QStringLiteral("<dest><CNPJ>98765432000198</CNPJ><xNome>Auto Posto Teste</xNome><enderDest><xLgr>Av Brasil"
                        "</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3509502</cMun><xMun>Campinas</xMun><UF>SP"
                        "</UF></enderDest><IE>ISENTO</IE></dest>\n");
    // nItem counts from 1, and %5 to %7 repeat, so the taxable unit, quantity and unit price copy
    // the commercial ones.
    for (int i = 0; i < n.itens.size(); ++i) {
        const TItemNFeTeste& it = n.itens[i];
        x += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN></cEAN><xProd>%3</xProd><NCM>27101932</NCM>"
                            "<CFOP>%4</CFOP><uCom>%5</uCom><qCom>%6</qCom><vUnCom>%7</vUnCom><vProd>%8</vProd>"
                            "<cEANTrib></cEANTrib><uTrib>%5</uTrib><qTrib>%6</qTrib><vUnTrib>%7</vUnTrib>")
                 .arg(QString::number(i + 1), it.cProd, it.xProd, it.CFOP, it.uCom, it.qCom, it.vUnCom, it.vProd);
        if (v2)
            x += QStringLiteral("<indTot>1</indTot>");
        x += QStringLiteral("</prod><imposto><ICMS>%1</ICMS>").arg(it.icms);
        if (!it.ipiTrib.isEmpty())
            x += QStringLiteral("<IPI><cEnq>999</cEnq>%1</IPI>").arg(it.ipiTrib);
        x += QStringLiteral("<PIS><PISNT><CST>04</CST></PISNT></PIS><COFINS><COFINSNT><CST>04</CST></COFINSNT></COFINS>"
                            "</imposto></det>\n");
    }
    x += QStringLiteral("<total><ICMSTot><vBC>%1</vBC><vICMS>%2</vICMS><vBCST>%3</vBCST><vST>%4</vST><vProd>%5</vProd>"
                        "<vFrete>%6</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>%7</vIPI>"
                        "<vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>%8</vNF></ICMSTot></total>\n")
             .arg(n.vBC, n.vICMS, n.vBCST, n.vST, n.vProd, n.vFrete, n.vIPI, n.vNF);
    x += QStringLiteral("<transp><modFrete>%1</modFrete>").arg(n.modFrete);
    // An empty transpCNPJ leaves transp holding only modFrete.
    if (!n.transpCNPJ.isEmpty())
        x += QStringLiteral("<transporta><CNPJ>%1</CNPJ><xNome>Transportes Rapidos Ltda</xNome><IE>110042490114</IE>"
                            "<xEnder>Rua da Carga, 50</xEnder><xMun>Jundiai</xMun><UF>SP</UF></transporta>")
                 .arg(n.transpCNPJ);
    x += QStringLiteral("</transp>\n");
    // cobr is written only when there is at least one duplicate.
    if (!n.dups.isEmpty()) {
        x += QStringLiteral("<cobr>");
        for (const TDupNFeTeste& d : n.dups)
            x += QStringLiteral("<dup><nDup>%1</nDup><dVenc>%2</dVenc><vDup>%3</vDup></dup>").arg(d.nDup, d.dVenc, d.vDup);
        x += QStringLiteral("</cobr>\n");
    }
    x += QStringLiteral("</infNFe>\n");
    // The protocol keeps its %1 to %3 placeholders until the digest is known.
    const QString protocolo =
        QStringLiteral("<protNFe versao=\"%1\"><infProt Id=\"ID135250000123456\"><tpAmb>2</tpAmb><verAplic>SP_NFE"
                       "</verAplic><chNFe>%2</chNFe><dhRecbto>2025-03-01T10:00:00</dhRecbto><nProt>135250000123456"
                       "</nProt><digVal>%3</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                       "</infProt></protNFe>\n");
    QByteArray digVal;
    // The closing tags are added only to this copy so that it parses. The infNFe text signed is
    // the same as the text emitted below, because the Signature and protocol land outside it.
    const QByteArray assinatura = AssinaturaTesteNFe(
        (x + QStringLiteral("</NFe>\n</nfeProc>\n")).toUtf8(), digVal);
    x += QString::fromUtf8(assinatura) + QStringLiteral("\n");
    x += QStringLiteral("</NFe>\n");
    // digVal is base64 ASCII, so reading it as Latin-1 is exact.
    x += protocolo.arg(n.versao, chave, QString::fromLatin1(digVal));
    x += QStringLiteral("</nfeProc>\n");
    return x.toUtf8();
}

// A nota do caminho principal: três itens (ICMS00 com IPI, ICMS40 CST 41 e
// ICMS20 com redução), vNF 260,00 e duas duplicatas.
inline TNFeTeste NFeTresItens()
{
    // Item totals are 10×10 = 100, 2×25 = 50 and 1×100 = 100, so vProd is 250. The ICMS is 18% of
    // 100 = 18 plus 18% of the reduced base 66.67 = 12, so vBC is 166.67 and vICMS 30. IPI adds
    // 10, making vNF 260, split into two duplicates of 130.
    TNFeTeste n;
    n.itens = {
        {QStringLiteral("A-10"), QStringLiteral("Oleo 1L"), QStringLiteral("5102"), QStringLiteral("UN"),
         QStringLiteral("10.0000"), QStringLiteral("10.0000"), QStringLiteral("100.00"), IcmsTeste00("100.00", "18.00", "18.00"),
         IpiTeste("100.00", "10.00", "10.00")},
        {QStringLiteral("B-20"), QStringLiteral("Filtro"), QStringLiteral("5102"), QStringLiteral("UN"),
         QStringLiteral("2.0000"), QStringLiteral("25.0000"), QStringLiteral("50.00"),
         QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"), QString()},
        {QStringLiteral("C-30"), QStringLiteral("Aditivo"), QStringLiteral("5102"), QStringLiteral("UN"),
         QStringLiteral("1.0000"), QStringLiteral("100.0000"), QStringLiteral("100.00"),
         QStringLiteral("<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>66.67</vBC>"
                        "<pICMS>18.00</pICMS><vICMS>12.00</vICMS></ICMS20>"),
         QString()}};
    n.vBC = QStringLiteral("166.67");
    n.vICMS = QStringLiteral("30.00");
    n.vProd = QStringLiteral("250.00");
    n.vIPI = QStringLiteral("10.00");
    n.vNF = QStringLiteral("260.00");
    n.dups = {{QStringLiteral("001"), QStringLiteral("2025-04-01"), QStringLiteral("130.00")},
              {QStringLiteral("002"), QStringLiteral("2025-05-01"), QStringLiteral("130.00")}};
    return n;
}
