// One 50-item NF-e 2.00 built through the binding, its infNFe signed by the
// built-in signer (certificate opened once) and the document validated in
// memory against nfe_v2.00.xsd (compiled once), against the same document
// built, signed and validated with plain libxml2 and OpenSSL calls (checked
// first to give the same canonical signed NFe); building alone against the
// same tree made with plain libxml2 calls; then 1,000 such NF-e, each with
// its own number and key, in one batch (time and resident memory of the
// last 100 against the first 100). Ratios are of CPU time.
#include "RegistroBench.h"
#include "einvoice/bindings/ValidadorXsd.h"
#include "einvoice/bindings/XmlNode.h"
#include "einvoice/bindings/nfe200/Nfe200.h"
#include "einvoice/services/AssinadorNFe.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/c14n.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opened once in main by CriaCertificado and shared by both cycles. The baseline takes the raw key
// and certificate from it, and the built-in signer takes the whole object.
std::shared_ptr<TCertificadoNFe> g_cert;
// The schema folder serves both TValidadorXSD::ValidaTexto in Ciclo and the baseline parser
// compiled in main.
const QString kEsquemas = QStringLiteral(DUDORER_SCHEMAS_NFE "/PL_006v");

// The key is a fixed prefix, numero zero-padded to 9 digits, and a fixed suffix; numero 1000 puts
// "000001000" in the middle. Both builders call it, so their Ids match for the same number.
QString Chave(int numero)
{
    return QStringLiteral("3511051234567800019555001%1%2").arg(numero, 9, 10, QLatin1Char('0')).arg(QStringLiteral("1000012340"));
}

// The bench-only builder: ide, emit, dest, 50 det with ICMS00, PIS and
// COFINS, totals, transport and three dup, in schema order.
nfe200::IXMLTNFe Monta(int numero)
{
    // Elements are set in schema order. MontaPuro must create the same elements in the same order,
    // or the canonical comparison in main fails.
    auto nfe = nfe200::NovaNFe();
    auto inf = nfe->Get_InfNFe();
    inf->Set_Versao(QStringLiteral("2.00"));
    inf->Set_Id(QStringLiteral("NFe") + Chave(numero));
    auto ide = inf->Get_Ide();
    // Setter/value pairs applied in array order. They cover the ide children that come before nNF.
    const std::pair<void (nfe200::TXMLIde::*)(const QString&), const char*> campos[] = {
        {&nfe200::TXMLIde::Set_CUF, "35"},      {&nfe200::TXMLIde::Set_CNF, "00001234"},
        {&nfe200::TXMLIde::Set_NatOp, "Venda"}, {&nfe200::TXMLIde::Set_IndPag, "0"},
        {&nfe200::TXMLIde::Set_Mod, "55"},      {&nfe200::TXMLIde::Set_Serie, "1"}};
    // Calls each pointed-to setter on the ide object with its value.
    for (const auto& [set, v] : campos)
        ((*ide).*set)(QString::fromLatin1(v));
    // nNF is the only ide field that varies, set from numero between serie and dEmi.
    ide->Set_NNF(QString::number(numero));
    ide->Set_DEmi(QStringLiteral("2011-05-02"));
    ide->Set_DSaiEnt(QStringLiteral("2011-05-02"));
    ide->Set_TpNF(QStringLiteral("1"));
    ide->Set_CMunFG(QStringLiteral("3550308"));
    ide->Set_TpImp(QStringLiteral("1"));
    ide->Set_TpEmis(QStringLiteral("1"));
    ide->Set_CDV(QStringLiteral("0"));
    ide->Set_TpAmb(QStringLiteral("2"));
    ide->Set_FinNFe(QStringLiteral("1"));
    ide->Set_ProcEmi(QStringLiteral("0"));
    ide->Set_VerProc(QStringLiteral("Dudorer 15.4"));
    auto em = inf->Get_Emit();
    em->Set_CNPJ(QStringLiteral("12345678000195"));
    em->Set_XNome(QStringLiteral("Auto Posto Dudorer Ltda"));
    auto ee = em->Get_EnderEmit();
    ee->Set_XLgr(QStringLiteral("Avenida Brasil"));
    ee->Set_Nro(QStringLiteral("1000"));
    ee->Set_XBairro(QStringLiteral("Centro"));
    ee->Set_CMun(QStringLiteral("3550308"));
    ee->Set_XMun(QStringLiteral("Sao Paulo"));
    ee->Set_UF(QStringLiteral("SP"));
    ee->Set_CEP(QStringLiteral("01001000"));
    // IE and CRT are set after enderEmit, matching the order in which MontaPuro appends them.
    em->Set_IE(QStringLiteral("111222333444"));
    em->Set_CRT(QStringLiteral("3"));
    auto de = inf->Get_Dest();
    de->Set_CNPJ(QStringLiteral("98765432000198"));
    de->Set_XNome(QStringLiteral("Cliente S.A."));
    auto ed = de->Get_EnderDest();
    ed->Set_XLgr(QStringLiteral("Rua das Flores"));
    ed->Set_Nro(QStringLiteral("25"));
    ed->Set_XBairro(QStringLiteral("Jardim"));
    ed->Set_CMun(QStringLiteral("3509502"));
    ed->Set_XMun(QStringLiteral("Campinas"));
    ed->Set_UF(QStringLiteral("SP"));
    de->Set_IE(QStringLiteral("ISENTO"));
    // Fifty identical items apart from nItem, cProd and xProd.
    for (int i = 1; i <= 50; ++i) {
        auto det = inf->Get_Det()->Add();
        det->Set_NItem(QString::number(i));
        auto p = det->Get_Prod();
        p->Set_CProd(QString::number(i));
        p->Set_CEAN(QString());
        p->Set_XProd(QStringLiteral("Produto %1").arg(i));
        p->Set_NCM(QStringLiteral("27101932"));
        p->Set_CFOP(QStringLiteral("5102"));
        p->Set_UCom(QStringLiteral("UN"));
        p->Set_QCom(QStringLiteral("1.0000"));
        p->Set_VUnCom(QStringLiteral("10.0000"));
        p->Set_VProd(QStringLiteral("10.00"));
        p->Set_CEANTrib(QString());
        p->Set_UTrib(QStringLiteral("UN"));
        p->Set_QTrib(QStringLiteral("1.0000"));
        p->Set_VUnTrib(QStringLiteral("10.0000"));
        p->Set_IndTot(QStringLiteral("1"));
        auto imp = det->Get_Imposto();
        auto icms = imp->Get_ICMS()->Get_ICMS00();
        icms->Set_Orig(QStringLiteral("0"));
        icms->Set_CST(QStringLiteral("00"));
        icms->Set_ModBC(QStringLiteral("3"));
        icms->Set_VBC(QStringLiteral("10.00"));
        icms->Set_PICMS(QStringLiteral("18.00"));
        icms->Set_VICMS(QStringLiteral("1.80"));
        auto pis = imp->Get_PIS()->Get_PISAliq();
        pis->Set_CST(QStringLiteral("01"));
        pis->Set_VBC(QStringLiteral("10.00"));
        pis->Set_PPIS(QStringLiteral("1.65"));
        pis->Set_VPIS(QStringLiteral("0.17"));
        auto cof = imp->Get_COFINS()->Get_COFINSAliq();
        cof->Set_CST(QStringLiteral("01"));
        cof->Set_VBC(QStringLiteral("10.00"));
        cof->Set_PCOFINS(QStringLiteral("7.60"));
        cof->Set_VCOFINS(QStringLiteral("0.76"));
    }
    auto t = inf->Get_Total()->Get_ICMSTot();
    // All 14 ICMSTot fields get the same "500.00". Member pointers are applied in list order,
    // which is the same name order MontaPuro uses.
    for (auto set : {&nfe200::TXMLICMSTot::Set_VBC, &nfe200::TXMLICMSTot::Set_VICMS, &nfe200::TXMLICMSTot::Set_VBCST,
                     &nfe200::TXMLICMSTot::Set_VST, &nfe200::TXMLICMSTot::Set_VProd, &nfe200::TXMLICMSTot::Set_VFrete,
                     &nfe200::TXMLICMSTot::Set_VSeg, &nfe200::TXMLICMSTot::Set_VDesc, &nfe200::TXMLICMSTot::Set_VII,
                     &nfe200::TXMLICMSTot::Set_VIPI, &nfe200::TXMLICMSTot::Set_VPIS,
                     &nfe200::TXMLICMSTot::Set_VCOFINS, &nfe200::TXMLICMSTot::Set_VOutro,
                     &nfe200::TXMLICMSTot::Set_VNF})
        ((*t).*set)(QStringLiteral("500.00"));
    inf->Get_Transp()->Set_ModFrete(QStringLiteral("0"));
    auto cobr = inf->Get_Cobr();
    // Three dup with the same due date and value, as in MontaPuro.
    for (int d = 1; d <= 3; ++d) {
        auto dup = cobr->Get_Dup()->Add();
        dup->Set_NDup(QString::number(d));
        dup->Set_DVenc(QStringLiteral("2011-06-10"));
        dup->Set_VDup(QStringLiteral("166.67"));
    }
    return nfe;
}

// ---------------------------------------------------------------- baseline

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// The same document with plain libxml2 calls: the same elements, values and
// order as the binding's.
xmlDocPtr MontaPuro(int numero)
{
    // The root NFe declares the NF-e namespace as default. Every element created through el or elq
    // is put in that namespace.
    xmlDocPtr doc = xmlNewDoc(X("1.0"));
    xmlNodePtr nfe = xmlNewDocNode(doc, nullptr, X("NFe"), nullptr);
    xmlNsPtr ns = xmlNewNs(nfe, X("http://www.portalfiscal.inf.br/nfe"), nullptr);
    xmlSetNs(nfe, ns);
    xmlDocSetRootElement(doc, nfe);
    // A nullptr text makes an element with no content. A non-null text is escaped by
    // xmlNewTextChild.
    auto el = [&](xmlNodePtr pai, const char* nome, const char* texto = nullptr) {
        return xmlNewTextChild(pai, ns, X(nome), texto ? X(texto) : nullptr);
    };
    // The temporary UTF-8 QByteArray lives until the end of the full expression, which covers the
    // xmlNewTextChild call.
    auto elq = [&](xmlNodePtr pai, const char* nome, const QString& texto) {
        return xmlNewTextChild(pai, ns, X(nome), X(texto.toUtf8().constData()));
    };
    xmlNodePtr inf = el(nfe, "infNFe");
    xmlNewProp(inf, X("versao"), X("2.00"));
    // Uses the same Chave as Monta, so the Id that Reference points to is identical on both sides.
    xmlNewProp(inf, X("Id"), X(("NFe" + Chave(numero)).toUtf8().constData()));
    xmlNodePtr ide = el(inf, "ide");
    // ide fields are split around nNF, which depends on numero, to keep the order Monta uses.
    const char* const ideCampos[][2] = {{"cUF", "35"}, {"cNF", "00001234"}, {"natOp", "Venda"}, {"indPag", "0"},
                                        {"mod", "55"}, {"serie", "1"}};
    for (const auto& c : ideCampos)
        el(ide, c[0], c[1]);
    elq(ide, "nNF", QString::number(numero));
    const char* const ideResto[][2] = {{"dEmi", "2011-05-02"}, {"dSaiEnt", "2011-05-02"}, {"tpNF", "1"},
                                       {"cMunFG", "3550308"},  {"tpImp", "1"},           {"tpEmis", "1"},
                                       {"cDV", "0"},           {"tpAmb", "2"},           {"finNFe", "1"},
                                       {"procEmi", "0"},       {"verProc", "Dudorer 15.4"}};
    for (const auto& c : ideResto)
        el(ide, c[0], c[1]);
    xmlNodePtr em = el(inf, "emit");
    el(em, "CNPJ", "12345678000195");
    el(em, "xNome", "Auto Posto Dudorer Ltda");
    xmlNodePtr ee = el(em, "enderEmit");
    const char* const enderEmit[][2] = {{"xLgr", "Avenida Brasil"}, {"nro", "1000"},   {"xBairro", "Centro"},
                                        {"cMun", "3550308"},        {"xMun", "Sao Paulo"}, {"UF", "SP"},
                                        {"CEP", "01001000"}};
    for (const auto& c : enderEmit)
        el(ee, c[0], c[1]);
    el(em, "IE", "111222333444");
    el(em, "CRT", "3");
    xmlNodePtr de = el(inf, "dest");
    el(de, "CNPJ", "98765432000198");
    el(de, "xNome", "Cliente S.A.");
    xmlNodePtr ed = el(de, "enderDest");
    const char* const enderDest[][2] = {{"xLgr", "Rua das Flores"}, {"nro", "25"},        {"xBairro", "Jardim"},
                                        {"cMun", "3509502"},        {"xMun", "Campinas"}, {"UF", "SP"}};
    for (const auto& c : enderDest)
        el(ed, c[0], c[1]);
    el(de, "IE", "ISENTO");
    for (int i = 1; i <= 50; ++i) {
        // nItem is an attribute of det, not a child element.
        xmlNodePtr det = el(inf, "det");
        const QByteArray n = QByteArray::number(i);
        xmlNewProp(det, X("nItem"), X(n.constData()));
        xmlNodePtr p = el(det, "prod");
        el(p, "cProd", n.constData());
        // An empty string gives an empty cEAN element. main's comparison of canonical forms checks
        // this equals the binding's output for an empty QString.
        el(p, "cEAN", "");
        elq(p, "xProd", QStringLiteral("Produto %1").arg(i));
        const char* const prod[][2] = {{"NCM", "27101932"}, {"CFOP", "5102"},       {"uCom", "UN"},
                                       {"qCom", "1.0000"},  {"vUnCom", "10.0000"},  {"vProd", "10.00"},
                                       {"cEANTrib", ""},    {"uTrib", "UN"},        {"qTrib", "1.0000"},
                                       {"vUnTrib", "10.0000"}, {"indTot", "1"}};
        for (const auto& c : prod)
            el(p, c[0], c[1]);
        xmlNodePtr imp = el(det, "imposto");
        // Nested el calls build ICMS and then ICMS00 inside it; PIS and COFINS below follow the
        // same pattern.
        xmlNodePtr i00 = el(el(imp, "ICMS"), "ICMS00");
        const char* const icms[][2] = {{"orig", "0"},   {"CST", "00"},    {"modBC", "3"},
                                       {"vBC", "10.00"}, {"pICMS", "18.00"}, {"vICMS", "1.80"}};
        for (const auto& c : icms)
            el(i00, c[0], c[1]);
        xmlNodePtr pa = el(el(imp, "PIS"), "PISAliq");
        const char* const pis[][2] = {{"CST", "01"}, {"vBC", "10.00"}, {"pPIS", "1.65"}, {"vPIS", "0.17"}};
        for (const auto& c : pis)
            el(pa, c[0], c[1]);
        xmlNodePtr ca = el(el(imp, "COFINS"), "COFINSAliq");
        const char* const cofins[][2] = {{"CST", "01"}, {"vBC", "10.00"}, {"pCOFINS", "7.60"}, {"vCOFINS", "0.76"}};
        for (const auto& c : cofins)
            el(ca, c[0], c[1]);
    }
    // total and ICMSTot are created in one nested call. The 14 names follow the order of the
    // setter list in Monta.
    xmlNodePtr t = el(el(inf, "total"), "ICMSTot");
    for (const char* c : {"vBC", "vICMS", "vBCST", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS",
                          "vCOFINS", "vOutro", "vNF"})
        el(t, c, "500.00");
    el(el(inf, "transp"), "modFrete", "0");
    xmlNodePtr cobr = el(inf, "cobr");
    for (int d = 1; d <= 3; ++d) {
        xmlNodePtr dup = el(cobr, "dup");
        el(dup, "nDup", QByteArray::number(d).constData());
        el(dup, "dVenc", "2011-06-10");
        el(dup, "vDup", "166.67");
    }
    return doc;
}

// C14N visibility callback. A node is visible when it or one of its ancestors is raiz; namespace
// and attribute nodes are judged by their parent pai. The canonical output is thus raiz's subtree.
int VisivelPuro(void* raiz, xmlNodePtr no, xmlNodePtr pai)
{
    for (xmlNodePtr n = (no->type == XML_NAMESPACE_DECL || no->type == XML_ATTRIBUTE_NODE) ? pai : no; n; n = n->parent)
        if (n == raiz)
            return 1;
    return 0;
}

// C14N 1.0 of the element's subtree into a string.
std::string CanonizaPuro(xmlDocPtr doc, xmlNodePtr el)
{
    // In-memory output buffer with no encoder, so the bytes stay UTF-8.
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    // Inclusive C14N 1.0 with no inclusive-prefix list, and the 0 drops comments.
    xmlC14NExecute(doc, VisivelPuro, el, XML_C14N_1_0, nullptr, 0, buf);
    // The content is copied out before xmlOutputBufferClose, which frees the buffer.
    std::string r(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)), xmlOutputBufferGetSize(buf));
    xmlOutputBufferClose(buf);
    return r;
}

std::string Base64(const unsigned char* d, size_t n)
{
    // EVP_EncodeBlock writes 4 characters per started 3-byte group plus a NUL. n = 20 reserves
    // 4*7+1 = 29 bytes; the returned 28 trims the string to its length without the NUL.
    std::string r(4 * ((n + 2) / 3) + 1, '\0');
    r.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(r.data()), d, int(n))));
    return r;
}

// Enveloped XML-DSig of infNFe as the NF-e asks (C14N 1.0, SHA-1,
// RSA-SHA1, the certificate in KeyInfo), with libxml2 and OpenSSL alone.
void AssinaPuro(xmlDocPtr doc, EVP_PKEY* chave, X509* cert)
{
    xmlNodePtr nfe = xmlDocGetRootElement(doc);
    // Takes infNFe to be the root's first child. MontaPuro creates it first and adds no whitespace
    // nodes.
    xmlNodePtr inf = nfe->children;
    // xmlGetProp returns an allocated copy. It is freed once the Reference URI has been built from
    // it.
    xmlChar* id = xmlGetProp(inf, X("Id"));
    // infNFe is digested before Signature exists. Signature is then appended to NFe beside infNFe,
    // not inside it, so this digest stays valid after the signature is added.
    const std::string canonico = CanonizaPuro(doc, inf);
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(canonico.data(), canonico.size(), resumo, &n, EVP_sha1(), nullptr);
    xmlNodePtr sig = xmlNewDocNode(doc, nullptr, X("Signature"), nullptr);
    xmlNsPtr ns = xmlNewNs(sig, X("http://www.w3.org/2000/09/xmldsig#"), nullptr);
    xmlSetNs(sig, ns);
    // Signature becomes the last child of NFe, after infNFe.
    xmlAddChild(nfe, sig);
    auto el = [&](xmlNodePtr pai, const char* nome, const char* texto = nullptr) {
        return xmlNewTextChild(pai, ns, X(nome), texto ? X(texto) : nullptr);
    };
    const char* const c14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
    xmlNodePtr si = el(sig, "SignedInfo");
    xmlNewProp(el(si, "CanonicalizationMethod"), X("Algorithm"), X(c14n));
    xmlNewProp(el(si, "SignatureMethod"), X("Algorithm"), X("http://www.w3.org/2000/09/xmldsig#rsa-sha1"));
    xmlNodePtr ref = el(si, "Reference");
    xmlNewProp(ref, X("URI"), X(("#" + std::string(reinterpret_cast<const char*>(id))).c_str()));
    xmlFree(id);
    xmlNodePtr trs = el(ref, "Transforms");
    xmlNewProp(el(trs, "Transform"), X("Algorithm"), X("http://www.w3.org/2000/09/xmldsig#enveloped-signature"));
    xmlNewProp(el(trs, "Transform"), X("Algorithm"), X(c14n));
    xmlNewProp(el(ref, "DigestMethod"), X("Algorithm"), X("http://www.w3.org/2000/09/xmldsig#sha1"));
    el(ref, "DigestValue", Base64(resumo, n).c_str());
    // SignedInfo is canonicalised only after DigestValue is in place, since the signature covers
    // its full content.
    const std::string siCanonico = CanonizaPuro(doc, si);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t tam = 0;
    // Two-call pattern: the first EVP_DigestSign, with a null output, stores the maximum signature
    // length in tam. The second call writes the signature and sets tam to its actual length.
    EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
    EVP_DigestSign(ctx, nullptr, &tam, reinterpret_cast<const unsigned char*>(siCanonico.data()), siCanonico.size());
    std::vector<unsigned char> assinatura(tam);
    EVP_DigestSign(ctx, assinatura.data(), &tam, reinterpret_cast<const unsigned char*>(siCanonico.data()),
                   siCanonico.size());
    EVP_MD_CTX_free(ctx);
    el(sig, "SignatureValue", Base64(assinatura.data(), tam).c_str());
    unsigned char* der = nullptr;
    // i2d_X509 allocates the DER bytes into der and returns their length; der is released with
    // OPENSSL_free after encoding.
    const int tamDer = i2d_X509(cert, &der);
    el(el(el(sig, "KeyInfo"), "X509Data"), "X509Certificate", Base64(der, size_t(tamDer)).c_str());
    OPENSSL_free(der);
}

// Compiled once in main and reused by every CicloPuro. It stays nullptr until then.
xmlSchemaPtr g_esquemaPuro = nullptr;

// Built, signed and validated with the schema compiled once by plain libxml2.
bool CicloPuro(int numero, std::string* assinatura = nullptr)
{
    // Each document gets a fresh validation context, freed right after use, while the compiled
    // schema is shared.
    xmlDocPtr doc = MontaPuro(numero);
    AssinaPuro(doc, g_cert->Chave(), g_cert->Certificado());
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(g_esquemaPuro);
    const bool valido = xmlSchemaValidateDoc(v, doc) == 0;
    xmlSchemaFreeValidCtxt(v);
    // When requested, the whole signed root is canonicalised after signing, for main's byte
    // comparison with the binding's output.
    if (assinatura)
        *assinatura = CanonizaPuro(doc, xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return valido;
}

// The same number produces the same document on both sides. The canonical form uses the baseline's
// CanonizaPuro too, so both are compared through one canonicaliser.
bool Ciclo(int numero, std::string* assinado = nullptr)
{
    auto nfe = Monta(numero);
    auto doc = nfe->Documento();
    // Signs the infNFe element with the shared certificate.
    TAssinadorNFe::AssinaDocumento(*doc, QStringLiteral("infNFe"), *g_cert);
    if (assinado)
        *assinado = CanonizaPuro(doc->doc, xmlDocGetRootElement(doc->doc));
    // Validates the serialised text, not the tree, against nfe_v2.00.xsd in kEsquemas under the
    // NF-e namespace.
    return nfexml::TValidadorXSD::ValidaTexto(kEsquemas, {QStringLiteral("nfe_v2.00.xsd")},
                                              QLatin1String(nfexml::NS_NFE), doc->Texto())
        .Valido;
}

void BM_Ciclo(benchmark::State& s)
{
    // n grows each iteration, so every signed document carries its own number and key.
    int n = 1;
    for (auto _ : s)
        if (!Ciclo(n++))
            s.SkipWithError("NF-e inválida");
}

void BM_CicloPuro(benchmark::State& s)
{
    int n = 1;
    for (auto _ : s)
        if (!CicloPuro(n++))
            s.SkipWithError("NF-e inválida");
}

// The number is fixed at 1, since building alone does not depend on a distinct key.
void BM_MontaBinding(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(Monta(1)->Documento());
}

// The tree is freed inside the loop, so its release counts in the measured time just as the
// binding's document is released each pass.
void BM_MontaLibxml2(benchmark::State& s)
{
    for (auto _ : s) {
        xmlDocPtr d = MontaPuro(1);
        benchmark::DoNotOptimize(d);
        xmlFreeDoc(d);
    }
}

// statm's second field is resident pages. It is multiplied by 4 for KB with 4 KB pages, and 0 is
// returned when the file cannot be read.
long RssKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> c = f.readAll().split(' ');
    return c.size() > 1 ? c[1].toLong() * 4 : 0;
}

// A test certificate: RSA key and self-signed certificate in a PKCS#12.
std::shared_ptr<TCertificadoNFe> CriaCertificado(const QString& arquivo)
{
    // Generates a 2048-bit RSA key and builds a certificate with serial number 1.
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid from now for 30L * 24 * 3600 = 2,592,000 seconds, that is, 30 days.
    X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
    X509_set_pubkey(cert, chave);
    X509_NAME* nome = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Bench"), -1, -1, 0);
    // Issuer equals subject, and the certificate is signed with its own key, so it is self-signed.
    X509_set_issuer_name(cert, nome);
    X509_sign(cert, chave, EVP_sha256());
    // Packs key and certificate into a PKCS#12 under the same password later given to
    // TCertificadoNFe::Abre.
    PKCS12* p12 = PKCS12_create("bench", nullptr, chave, cert, nullptr, 0, 0, 0, 0, 0);
    unsigned char* der = nullptr;
    const int n = i2d_PKCS12(p12, &der);
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(reinterpret_cast<const char*>(der), n);
    f.close();
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(chave);
    // The file is written to disk and the OpenSSL objects are freed first. Abre then reopens the
    // certificate from that file.
    return TCertificadoNFe::Abre(arquivo, QStringLiteral("bench"));
}

} // namespace

int main(int argc, char** argv)
{
    // Called before any binding, signer or validator call.
    nfexml::InicializaXml();
    // dir lives until main returns, so the PKCS#12 file stays on disk while the certificate is in
    // use.
    QTemporaryDir dir;
    g_cert = CriaCertificado(dir.filePath(QStringLiteral("bench.p12")));
    // The baseline must sign the very same document: the canonical signed
    // NFe of both (digest and signature value included) is compared.
    std::string programa, puro;
    // The binding's cycle must validate first. Only after it do the schemas become readable for
    // the baseline parse below.
    if (!Ciclo(1, &programa)) {
        std::fprintf(stderr, "a NF-e montada não valida\n");
        return 1;
    }
    // The program's loader reads schemas only from folders it has compiled
    // from: the baseline compiles the same file after it.
    {
        // The baseline compiles the same schema file once, outside any timing.
        xmlSchemaParserCtxtPtr p =
            xmlSchemaNewParserCtxt((kEsquemas + QStringLiteral("/nfe_v2.00.xsd")).toUtf8().constData());
        g_esquemaPuro = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
    }
    if (!g_esquemaPuro || !CicloPuro(1, &puro)) {
        std::fprintf(stderr, "a NF-e da linha de base não valida\n");
        return 1;
    }
    // RSA PKCS#1 v1.5 signing is deterministic. Equal canonical bytes therefore mean both paths
    // signed the very same document with the same key.
    if (programa != puro) {
        std::fprintf(stderr, "a linha de base não assina o mesmo documento que o programa\n");
        return 1;
    }
    std::printf("Linha de base conferida: o mesmo NFe assinado (%zu bytes canônicos)\n", puro.size());
    // Initialize runs after the checks, so a failed check exits before any benchmark is
    // registered.
    benchmark::Initialize(&argc, argv);
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    // None of these calls UseRealTime, so the reported figures are CPU time. Each benchmark runs 5
    // repetitions in milliseconds.
    for (auto [nome, f] :
         {std::pair{"NFe/MontaAssinaValida50", &BM_Ciclo}, std::pair{"NFe/PuroMontaAssinaValida50", &BM_CicloPuro},
          std::pair{"NFe/MontaBinding50", &BM_MontaBinding}, std::pair{"NFe/MontaLibxml2_50", &BM_MontaLibxml2}})
        benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark::RunSpecifiedBenchmarks(&registro);
    // CPU-time ratio of a to b, or 0 when b's time is not positive. razaoRelogio does the same
    // with wall-clock times.
    auto razao = [&](const char* a, const char* b) {
        const double pb = registro.TempoCpu(b);
        return pb > 0 ? registro.TempoCpu(a) / pb : 0.0;
    };
    auto razaoRelogio = [&](const char* a, const char* b) {
        const double pb = registro.Tempo(b);
        return pb > 0 ? registro.Tempo(a) / pb : 0.0;
    };
    // For example, 6 ms of CPU for the binding against 2 ms for libxml2 gives 3.00x, which still
    // passes Meta(montagem <= 3.0).
    const double montagem = razao("NFe/MontaBinding50", "NFe/MontaLibxml2_50");
    std::printf("por documento: %.2f ms de CPU (meta 20 ms, %s); montar, assinar e validar contra libxml2 + OpenSSL "
                "puros: %.2fx em CPU, %.2fx no relógio\n",
                registro.TempoCpu("NFe/MontaAssinaValida50"), Meta(registro.TempoCpu("NFe/MontaAssinaValida50") <= 20),
                razao("NFe/MontaAssinaValida50", "NFe/PuroMontaAssinaValida50"),
                razaoRelogio("NFe/MontaAssinaValida50", "NFe/PuroMontaAssinaValida50"));
    std::printf("montagem contra libxml2 puro: %.2fx em CPU (%.3f ms / %.3f ms; meta 3x, %s), %.2fx no relógio\n",
                montagem, registro.TempoCpu("NFe/MontaBinding50"), registro.TempoCpu("NFe/MontaLibxml2_50"),
                Meta(montagem <= 3.0), razaoRelogio("NFe/MontaBinding50", "NFe/MontaLibxml2_50"));

    using Relogio = std::chrono::steady_clock;
    // Snapshot of the schema-compilation count. The difference printed after the batch counts
    // compilations during it, and zero means earlier compiled schemas were reused.
    const int compilados = nfexml::TValidadorXSD::EsquemasCompilados();
    const auto inicio = Relogio::now();
    double primeiros = 0, ultimos = 0;
    long rss100 = 0;
    int invalidas = 0;
    // Each document in the batch gets its own number, 1000 + i.
    for (int i = 0; i < 1000; ++i) {
        const auto t0 = Relogio::now();
        if (!Ciclo(1000 + i))
            ++invalidas;
        const double ms = std::chrono::duration<double, std::milli>(Relogio::now() - t0).count();
        if (i < 100)
            primeiros += ms;
        if (i >= 900)
            ultimos += ms;
        // Memory is sampled after the hundredth document, so the printed growth covers the last
        // 900.
        if (i == 99)
            rss100 = RssKb();
    }
    // Wall-clock time of the whole batch, including the per-document timing and the memory sample.
    const double total = std::chrono::duration<double>(Relogio::now() - inicio).count();
    std::printf("lote de 1000: %.1f s (meta 20 s); últimos 100 contra primeiros 100: %.2fx (meta 1,2x); memória: "
                "%+ld KB (meta 20 MB); inválidas: %d; esquemas recompilados: %d; documentos vivos: %d\n",
                total, ultimos / primeiros, RssKb() - rss100, invalidas,
                nfexml::TValidadorXSD::EsquemasCompilados() - compilados, nfexml::TDocumentoXML::Vivos());
    benchmark::Shutdown();
    return 0;
}
