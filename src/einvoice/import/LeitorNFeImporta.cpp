/*
 * Reads an authorised NF-e (root nfeProc) with libxml2, refuses files that fail basic checks,
 * verifies the infNFe signature, the signing certificate and the authorisation protocol, and gives
 * field access by layout. FConfereBytesNFe must pass before a reader exists: both constructors
 * throw its message. Indexa then keeps pointers to the groups and to each det/prod/imposto and
 * dup, so every getter is a child lookup that yields empty text when a node or index is missing.
 * The setters edit prod in the in-memory tree only. FConfereAssinaturaNFe works on its own parse
 * of the bytes, kept apart from the reader's tree.
 */
#include "einvoice/import/LeitorNFeImporta.h"

#include <cstdio>

#include "einvoice/bindings/XmlNode.h"
#include "einvoice/bindings/xmldsig/AssinaturaXml.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlversion.h>

namespace {

// Casts C string literals to libxml's xmlChar for its comparison and creation calls.
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

bool EhDaNFe(const xmlNode* no)
{
    // Only element nodes in the NF-e namespace match: text, comments and same-named elements with
    // no or another namespace are skipped by every lookup.
    return no && no->type == XML_ELEMENT_NODE && no->ns && no->ns->href &&
           xmlStrEqual(no->ns->href, X(nfexml::NS_NFE));
}

// O primeiro filho elemento do namespace da NF-e com o nome dado.
xmlNode* Filho(const xmlNode* pai, const char* nome)
{
    // A null parent gives null, so chained lookups such as Filho(Filho(raiz, "NFe"), "infNFe")
    // need no check at each step.
    if (!pai)
        return nullptr;
    for (xmlNode* c = pai->children; c; c = c->next)
        if (EhDaNFe(c) && xmlStrEqual(c->name, X(nome)))
            return c;
    return nullptr;
}

QString TextoDe(const xmlNode* no)
{
    if (!no)
        return {};
    // xmlNodeGetContent returns the text of all descendants in a buffer the caller must free, so
    // it is copied into the QString first.
    xmlChar* t = xmlNodeGetContent(no);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return r;
}

QString Texto(const xmlNode* pai, const char* nome) { return TextoDe(Filho(pai, nome)); }

void GravaTextoNo(xmlNode* no, const QString& texto)
{
    if (!no)
        return;
    // Clearing the content first removes the old text children, so the new text replaces it rather
    // than being appended.
    xmlNodeSetContent(no, nullptr);
    const QByteArray u = texto.toUtf8();
    xmlNodeAddContentLen(no, X(u.constData()), int(u.size()));
}

QString FormataCnpjCpf(const QString& d)
{
    // Formats by length alone: "12345678000190" becomes "12.345.678/0001-90", "12345678909"
    // becomes "123.456.789-09", and any other length is returned unchanged.
    if (d.size() == 14)
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
               d.mid(8, 4) + QLatin1Char('-') + d.mid(12);
    if (d.size() == 11)
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9);
    return d;
}

QString SoDigitosNFe(const QString& texto)
{
    // Keeps characters QChar::isDigit accepts, so dots, slashes, dashes and blanks are dropped
    // before comparing.
    QString r;
    for (const QChar ch : texto)
        if (ch.isDigit())
            r += ch;
    return r;
}

} // namespace

QString FConfereCertificadoEmitente(const xmldsig::TDadosCertificado& certificado, const _xmlNode* emitente)
{
    // An empty return means the certificate is accepted; any other text is the refusal shown to
    // the user.
    const QString cnpj = SoDigitosNFe(Texto(emitente, "CNPJ"));
    const QString cpf = SoDigitosNFe(Texto(emitente, "CPF"));
    const QString recusa = QStringLiteral("O certificado digital que assinou a NF-e não é do emitente: a nota não será "
                                          "importada.\n");
    // A CNPJ takes precedence: when the issuer has one, its CPF is never looked at. Example:
    // certificate 12345678000190 and issuer 12345678000270 share 12345678 and pass.
    if (!cnpj.isEmpty()) {
        // Any branch of the issuer may sign: the same CNPJ root (8 digits).
        if (certificado.Cnpj.isEmpty())
            return recusa + QStringLiteral("O certificado (%1) não traz CNPJ; o CNPJ do emitente é %2.")
                                .arg(certificado.Nome, FormataCnpjCpf(cnpj));
        if (certificado.Cnpj.left(8) != cnpj.left(8))
            return recusa + QStringLiteral("O certificado é do CNPJ %1 e o emitente da NF-e é o CNPJ %2.")
                                .arg(FormataCnpjCpf(certificado.Cnpj), FormataCnpjCpf(cnpj));
        return {};
    }
    if (!cpf.isEmpty()) {
        if (certificado.Cpf.isEmpty())
            return recusa + QStringLiteral("O certificado (%1) não traz CPF; o CPF do emitente é %2.")
                                .arg(certificado.Nome, FormataCnpjCpf(cpf));
        // A CPF must match in all its digits, with no root rule.
        if (certificado.Cpf != cpf)
            return recusa + QStringLiteral("O certificado é do CPF %1 e o emitente da NF-e é o CPF %2.")
                                .arg(FormataCnpjCpf(certificado.Cpf), FormataCnpjCpf(cpf));
        return {};
    }
    return recusa + QStringLiteral("A NF-e não traz o CNPJ nem o CPF do emitente.");
}

QString FAvisoValidadeCertificado(const xmldsig::TDadosCertificado& certificado, const QDate& emissao)
{
    // Missing or invalid dates give no warning instead of a refusal.
    if (!emissao.isValid() || !certificado.ValidoDe.isValid() || !certificado.ValidoAte.isValid())
        return {};
    // By the day, as the validity is printed on the certificate.
    if (emissao >= certificado.ValidoDe.date() && emissao <= certificado.ValidoAte.date())
        return {};
    const QString f = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Atenção: o certificado digital que assinou a NF-e não era válido na data de emissão "
                          "(%1). Validade do certificado: de %2 a %3.")
        .arg(emissao.toString(f), certificado.ValidoDe.date().toString(f), certificado.ValidoAte.date().toString(f));
}

QString FConfereBytesNFe(const QByteArray& bytes, std::shared_ptr<nfexml::TDocumentoXML>* documento)
{
    // Checks run in order (empty, size, encoding, parse, DTD, root) and the first failure's
    // message is returned.
    if (bytes.isEmpty())
        return QStringLiteral("Arquivo vazio.");
    if (bytes.size() > TAMANHO_MAXIMO_NFE_IMPORTADA)
        return QStringLiteral("Arquivo maior que %1 bytes.").arg(TAMANHO_MAXIMO_NFE_IMPORTADA);
    {
        // Only the error flag matters; the decoded text is discarded. Stateless decoding of the
        // whole buffer also counts an incomplete sequence at the end as an error.
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString s = dec.decode(bytes);
        if (dec.hasError())
            return QStringLiteral("O arquivo não está em UTF-8.");
    }
    std::shared_ptr<nfexml::TDocumentoXML> doc;
    try {
        doc = nfexml::LeDocumentoMemoria(bytes);
    } catch (const Exception& e) {
        // Parser errors are returned as the refusal text rather than thrown.
        return e.Message();
    }
    // An NF-e never has a DTD. The parser neither expands entities nor
    // fetches external subsets, and a document that declares one is refused
    // here (the words in a comment or CDATA are only text).
    if (doc->doc->intSubset || doc->doc->extSubset)
        return QStringLiteral("O arquivo tem declaração de tipo de documento (DOCTYPE).");
    const xmlNode* raiz = xmlDocGetRootElement(doc->doc);
    if (!EhDaNFe(raiz) || !xmlStrEqual(raiz->name, X("nfeProc")))
        return QStringLiteral("O elemento raiz não é nfeProc no namespace da NF-e.");
    // The parsed document is handed back only when every check passed; with a null pointer the
    // call only validates.
    if (documento)
        *documento = doc;
    return {};
}

QString FConfereAssinaturaNFe(const QByteArray& bytes, QString* aviso)
{
    // Cleared first so a refusal never leaves a previous warning behind.
    if (aviso)
        aviso->clear();
    // The signature covers infNFe as it stands in the file, blanks between
    // elements included: the document is read again without dropping them.
    std::shared_ptr<nfexml::TDocumentoXML> documento;
    try {
        documento = nfexml::LeDocumentoMemoria(bytes, QString(), false);
    } catch (const Exception& e) {
        return e.Message();
    }
    const xmlNode* raiz = xmlDocGetRootElement(documento->doc);
    // infNFe sits under NFe directly below the root; the root name is not checked again here.
    xmlNode* infNFe = Filho(Filho(raiz, "NFe"), "infNFe");
    if (!infNFe)
        return QStringLiteral("O arquivo não tem o grupo infNFe.");
    const xmldsig::TConferenciaAssinatura a = xmldsig::ConfereAssinatura(infNFe);
    if (!a.Valida)
        return QStringLiteral("A assinatura digital da NF-e não confere: a nota não será importada.\n") + a.Motivo;
    // A missing emit group gives empty CNPJ and CPF and so the "neither CNPJ nor CPF" refusal.
    const QString recusaCertificado = FConfereCertificadoEmitente(a.Certificado, Filho(infNFe, "emit"));
    if (!recusaCertificado.isEmpty())
        return recusaCertificado;
    if (aviso) {
        const xmlNode* ide = Filho(infNFe, "ide");
        // dEmi holds a date; dhEmi holds a date-time whose first ten characters are the date, and
        // an empty or malformed value makes an invalid QDate and so no warning.
        QString emissao = Texto(ide, "dEmi").trimmed();
        if (emissao.isEmpty())
            emissao = Texto(ide, "dhEmi").trimmed().left(10);
        *aviso = FAvisoValidadeCertificado(a.Certificado, QDate::fromString(emissao, Qt::ISODate));
    }
    const QString recusaProtocolo =
        QStringLiteral("O protocolo de autorização não é o desta NF-e: a nota não será importada.\n");
    // The authorisation protocol must be this invoice's: its access key is
    // the Id without the "NFe" prefix and its digVal the signature's digest.
    const xmlNode* infProt = Filho(Filho(raiz, "protNFe"), "infProt");
    if (!infProt)
        return recusaProtocolo + QStringLiteral("O arquivo não tem o protocolo de autorização (protNFe).");
    // An Id "NFeX" yields the key "X"; an Id without that prefix is compared as it is.
    const QString chave = a.Id.startsWith(QLatin1String("NFe")) ? a.Id.mid(3) : a.Id;
    const QString chNFe = Texto(infProt, "chNFe").trimmed();
    if (chNFe != chave)
        return recusaProtocolo +
               QStringLiteral("A chave de acesso do protocolo (%1) não é a da NF-e (%2).").arg(chNFe, chave);
    QString digVal = Texto(infProt, "digVal");
    // All whitespace, line breaks included, is removed before the exact comparison with the
    // signature's digest.
    digVal.remove(QRegularExpression(QStringLiteral("\\s")));
    if (digVal != a.Resumo)
        return recusaProtocolo +
               QStringLiteral("O resumo (digVal) do protocolo não é o da assinatura da NF-e.");
    return {};
}

TClassNFeImportaXML::~TClassNFeImportaXML() = default;

// Returns the libxml2 version the program was built against, as a dotted string.
QString TClassNFeImportaXML::VersaoMSXML() { return QString::fromLatin1(LIBXML_DOTTED_VERSION); }

// An exact string comparison: any other value, empty included, counts as not 2.00 and gets the
// 1.10 reader in CriaLeitorNFe.
bool TClassNFeImportaXML::EhVersao200() const { return m_versao == QLatin1String("2.00"); }

// ---------------------------------------------------------------- leiaute 1.10

TClassNFeImportaXMLv110::TClassNFeImportaXMLv110(const TClassNFeImportaXML& validado)
{
    m_bytes = validado.Bytes();
    m_doc = validado.Documento();
    m_versao = validado.Versao();
    // Parses the bytes again only when the given reader had no document, so a copy from a reader
    // with a document skips those checks.
    if (!m_doc) {
        const QString erro = FConfereBytesNFe(m_bytes, &m_doc);
        if (!erro.isEmpty())
            throw Exception(erro);
    }
    Indexa();
}

TClassNFeImportaXMLv110::TClassNFeImportaXMLv110(const QByteArray& bytes)
{
    m_bytes = bytes;
    const QString erro = FConfereBytesNFe(m_bytes, &m_doc);
    if (!erro.isEmpty())
        throw Exception(erro);
    // The version is the root's versao attribute; a missing attribute leaves it empty.
    xmlChar* v = xmlGetProp(xmlDocGetRootElement(m_doc->doc), X("versao"));
    m_versao = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    Indexa();
}

void TClassNFeImportaXMLv110::Indexa()
{
    // The stored pointers live inside m_doc and stay valid only while it does; a missing group
    // leaves a null pointer whose getters return empty text.
    xmlNode* raiz = xmlDocGetRootElement(m_doc->doc);
    m_infNFe = Filho(Filho(raiz, "NFe"), "infNFe");
    m_ide = Filho(m_infNFe, "ide");
    m_emit = Filho(m_infNFe, "emit");
    m_ender = Filho(m_emit, "enderEmit");
    m_transp = Filho(m_infNFe, "transp");
    m_transporta = Filho(m_transp, "transporta");
    m_icmsTot = Filho(Filho(m_infNFe, "total"), "ICMSTot");
    // The det elements are taken in document order, so m_det, m_prod and m_imposto keep one entry
    // per item at the same index, null where a det lacks prod or imposto.
    if (m_infNFe)
        for (xmlNode* c = m_infNFe->children; c; c = c->next)
            if (EhDaNFe(c) && xmlStrEqual(c->name, X("det"))) {
                m_det.push_back(c);
                m_prod.push_back(Filho(c, "prod"));
                m_imposto.push_back(Filho(c, "imposto"));
            }
    // Duplicates are read only under cobr; without it the count is zero.
    if (xmlNode* cobr = Filho(m_infNFe, "cobr"))
        for (xmlNode* c = cobr->children; c; c = c->next)
            if (EhDaNFe(c) && xmlStrEqual(c->name, X("dup")))
                m_dup.push_back(c);
}

_xmlNode* TClassNFeImportaXMLv110::Prod(int i) const
{
    // An out-of-range index gives null, hence empty text for reads and no change for writes.
    return i >= 0 && size_t(i) < m_prod.size() ? m_prod[size_t(i)] : nullptr;
}

QString TClassNFeImportaXMLv110::ProdTexto(int i, const char* nome) const { return Texto(Prod(i), nome); }

void TClassNFeImportaXMLv110::GravaProd(int i, const char* nome, const QString& texto)
{
    xmlNode* p = Prod(i);
    if (!p)
        return;
    xmlNode* no = Filho(p, nome);
    // A missing element is appended as the last child of prod, in prod's namespace, so later
    // lookups through Filho find it.
    if (!no)
        no = xmlNewChild(p, p->ns, X(nome), nullptr);
    // Only the tree changes: m_bytes keeps the file as it was read.
    GravaTextoNo(no, texto);
}

void TClassNFeImportaXMLv110::PSetProdCProd(int i, const QString& t) { GravaProd(i, "cProd", t); }
void TClassNFeImportaXMLv110::PSetProdVUnCom(int i, const QString& t) { GravaProd(i, "vUnCom", t); }
void TClassNFeImportaXMLv110::PSetProdQCom(int i, const QString& t) { GravaProd(i, "qCom", t); }
QString TClassNFeImportaXMLv110::FEmitCNPJ() { return Texto(m_emit, "CNPJ"); }
QString TClassNFeImportaXMLv110::FEmitCPF() { return Texto(m_emit, "CPF"); }
QString TClassNFeImportaXMLv110::FEmitCMun() { return Texto(m_ender, "cMun"); }
QString TClassNFeImportaXMLv110::FEmitXMun() { return Texto(m_ender, "xMun"); }
QString TClassNFeImportaXMLv110::FEmitUF() { return Texto(m_ender, "UF"); }
QString TClassNFeImportaXMLv110::FEmitXNome() { return Texto(m_emit, "xNome"); }
QString TClassNFeImportaXMLv110::FEmitXFant() { return Texto(m_emit, "xFant"); }
QString TClassNFeImportaXMLv110::FEmitXLgr() { return Texto(m_ender, "xLgr"); }
QString TClassNFeImportaXMLv110::FEmitNro() { return Texto(m_ender, "nro"); }
QString TClassNFeImportaXMLv110::FEmitXBairro() { return Texto(m_ender, "xBairro"); }
QString TClassNFeImportaXMLv110::FEmitCEP() { return Texto(m_ender, "CEP"); }
QString TClassNFeImportaXMLv110::FEmitFone() { return Texto(m_ender, "fone"); }
QString TClassNFeImportaXMLv110::FEmitIE() { return Texto(m_emit, "IE"); }
QString TClassNFeImportaXMLv110::FTranspCNPJ() { return Texto(m_transporta, "CNPJ"); }
QString TClassNFeImportaXMLv110::FTranspCPF() { return Texto(m_transporta, "CPF"); }
QString TClassNFeImportaXMLv110::FTranspModFrete() { return Texto(m_transp, "modFrete"); }
QString TClassNFeImportaXMLv110::FTranspXMun() { return Texto(m_transporta, "xMun"); }
QString TClassNFeImportaXMLv110::FTranspUF() { return Texto(m_transporta, "UF"); }
QString TClassNFeImportaXMLv110::FTranspXNome() { return Texto(m_transporta, "xNome"); }
QString TClassNFeImportaXMLv110::FTranspXEnder() { return Texto(m_transporta, "xEnder"); }
QString TClassNFeImportaXMLv110::FTranspIE() { return Texto(m_transporta, "IE"); }
QString TClassNFeImportaXMLv110::FIdeNNF() { return Texto(m_ide, "nNF"); }
QString TClassNFeImportaXMLv110::FIdeDEmi() { return Texto(m_ide, "dEmi"); }
QString TClassNFeImportaXMLv110::FIdeSerie() { return Texto(m_ide, "serie"); }
QString TClassNFeImportaXMLv110::FIdeMod() { return Texto(m_ide, "mod"); }
QString TClassNFeImportaXMLv110::FTotVNF() { return Texto(m_icmsTot, "vNF"); }
QString TClassNFeImportaXMLv110::FTotVBC() { return Texto(m_icmsTot, "vBC"); }
QString TClassNFeImportaXMLv110::FTotVICMS() { return Texto(m_icmsTot, "vICMS"); }
QString TClassNFeImportaXMLv110::FTotVST() { return Texto(m_icmsTot, "vST"); }
QString TClassNFeImportaXMLv110::FTotVFrete() { return Texto(m_icmsTot, "vFrete"); }
QString TClassNFeImportaXMLv110::FTotVDesc() { return Texto(m_icmsTot, "vDesc"); }
QString TClassNFeImportaXMLv110::FTotVIPI() { return Texto(m_icmsTot, "vIPI"); }
QString TClassNFeImportaXMLv110::FTotVOutro() { return Texto(m_icmsTot, "vOutro"); }
// The item count is the number of det elements, including any that lack prod.
int TClassNFeImportaXMLv110::FQtdeItens() { return int(m_det.size()); }
QString TClassNFeImportaXMLv110::FProdVUnCom(int i) { return ProdTexto(i, "vUnCom"); }
QString TClassNFeImportaXMLv110::FProdVProd(int i) { return ProdTexto(i, "vProd"); }
QString TClassNFeImportaXMLv110::FProdQCom(int i) { return ProdTexto(i, "qCom"); }
QString TClassNFeImportaXMLv110::FProdCProd(int i) { return ProdTexto(i, "cProd"); }
QString TClassNFeImportaXMLv110::FProdUCom(int i) { return ProdTexto(i, "uCom"); }
QString TClassNFeImportaXMLv110::FProdXProd(int i) { return ProdTexto(i, "xProd"); }
QString TClassNFeImportaXMLv110::FProdCFOP(int i) { return ProdTexto(i, "CFOP"); }

QString TClassNFeImportaXMLv110::FIPIVIPI(int i)
{
    if (i < 0 || size_t(i) >= m_imposto.size())
        return {};
    // Only the IPITrib group is read; an item whose IPI sits in another group yields empty text.
    return Texto(Filho(Filho(m_imposto[size_t(i)], "IPI"), "IPITrib"), "vIPI");
}

QString TClassNFeImportaXMLv110::FIPIPIPI(int i)
{
    if (i < 0 || size_t(i) >= m_imposto.size())
        return {};
    return Texto(Filho(Filho(m_imposto[size_t(i)], "IPI"), "IPITrib"), "pIPI");
}

QString TClassNFeImportaXMLv110::FICMS(int i, int grupo, const char* campo)
{
    if (i < 0 || size_t(i) >= m_imposto.size())
        return {};
    char nome[16];
    // The group is padded to two digits: 0 gives "ICMS00" and 40 gives "ICMS40".
    std::snprintf(nome, sizeof nome, "ICMS%02d", grupo);
    return Texto(Filho(Filho(m_imposto[size_t(i)], "ICMS"), nome), campo);
}

QString TClassNFeImportaXMLv110::FProdVDesc(int i) { return ProdTexto(i, "vDesc"); }
QString TClassNFeImportaXMLv110::FTotVSeg() { return Texto(m_icmsTot, "vSeg"); }
QString TClassNFeImportaXMLv110::FTotVII() { return Texto(m_icmsTot, "vII"); }
// vServ is read from ISSQNtot, not from ICMSTot like the other totals.
QString TClassNFeImportaXMLv110::FTotVServ() { return Texto(Filho(Filho(m_infNFe, "total"), "ISSQNtot"), "vServ"); }

QString TClassNFeImportaXMLv110::FICMSSN(int i, const char* campo)
{
    if (i < 0 || size_t(i) >= m_imposto.size())
        return {};
    const xmlNode* icms = Filho(m_imposto[size_t(i)], "ICMS");
    if (!icms)
        return {};
    for (const xmlNode* c = icms->children; c; c = c->next)
        if (EhDaNFe(c) && xmlStrncmp(c->name, X("ICMSSN"), 6) == 0)
            return Texto(c, campo);
    return {};
}

int TClassNFeImportaXMLv110::FQtdeDuplicatas() { return int(m_dup.size()); }

QString TClassNFeImportaXMLv110::FDupDVenc(int i)
{
    // An out-of-range index yields empty text, as in the other duplicate getters.
    return i >= 0 && size_t(i) < m_dup.size() ? Texto(m_dup[size_t(i)], "dVenc") : QString();
}

QString TClassNFeImportaXMLv110::FDupVDup(int i)
{
    return i >= 0 && size_t(i) < m_dup.size() ? Texto(m_dup[size_t(i)], "vDup") : QString();
}

QString TClassNFeImportaXMLv110::FDupNDup(int i)
{
    return i >= 0 && size_t(i) < m_dup.size() ? Texto(m_dup[size_t(i)], "nDup") : QString();
}

// ---------------------------------------------------------------- leiaute 2.00

QString TClassNFeImportaXMLv200::FIdeHSaiEnt() { return Texto(m_ide, "hSaiEnt"); }

// The 2.00 getters use the nodes indexed by the 1.10 reader.
QString TClassNFeImportaXMLv200::FProdIndTot(int i) { return ProdTexto(i, "indTot"); }

std::unique_ptr<TClassNFeImportaXML> CriaLeitorNFe(const TClassNFeImportaXML& validado)
{
    // The layout is chosen only from the version string of the reader passed in.
    if (validado.EhVersao200())
        return std::make_unique<TClassNFeImportaXMLv200>(validado);
    return std::make_unique<TClassNFeImportaXMLv110>(validado);
}
