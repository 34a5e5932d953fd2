/*
 * Wraps a libxml2 tree in TXMLNode objects whose classes come from the member tables of
 * BindingMacros.h. TDocumentoXML owns the xmlDoc, the root wrapper and the nodes removed from the
 * tree; each node keeps a raw pointer to its document and reaches its shared owner through
 * shared_from_this. A node lists its element children lazily in FazFilhos and creates each wrapper
 * on first access; CriaNoPara picks its class from per-node registrations, then the class table,
 * else plain TXMLNode. Typed members read and write text through IndiceMembro, which appends a
 * missing element. Repeated members are TXMLNodeCollection objects made in AfterConstruction that
 * filter the owner's children by tag and class, rescanning when the owner's version counter
 * changes.
 */
#include "einvoice/bindings/XmlNode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace nfexml {

namespace {

// X and Q convert between char or QString and xmlChar; Q maps a null pointer to a null QString.
const xmlChar* X(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

QString Q(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

// Null and empty both mean "no namespace" and match each other; otherwise the comparison ignores
// case. E.g. (nullptr, "") is true and ("", "urn:a") is false.
bool NsIgual(const char* a, const char* b)
{
    const bool va = !a || !*a;
    const bool vb = !b || !*b;
    if (va || vb)
        return va == vb;
    return strcasecmp(a, b) == 0;
}

// Href of the node's namespace, or null when the node or its namespace is missing.
const char* HrefDe(const xmlNode* no)
{
    return (no && no->ns && no->ns->href) ? reinterpret_cast<const char*>(no->ns->href) : nullptr;
}

// Nome qualificado ou local igual ao nome pedido.
bool NomeBate(const xmlNode* el, const char* nome)
{
    // E.g. an element nfe:det matches "det" and "nfe:det", but not "x:det".
    const char* local = reinterpret_cast<const char*>(el->name);
    if (std::strcmp(local, nome) == 0)
        return true;
    if (el->ns && el->ns->prefix) {
        const char* pre = reinterpret_cast<const char*>(el->ns->prefix);
        const size_t lp = std::strlen(pre);
        return std::strncmp(nome, pre, lp) == 0 && nome[lp] == ':' && std::strcmp(nome + lp + 1, local) == 0;
    }
    return false;
}

// --- carregador de entidades externas --------------------------------------

QMutex g_mutexPastas;
// Canonical folders whose files the loader may read. Guarded by g_mutexPastas and only appended
// to, by RegistraPastaEsquemas.
QStringList g_pastas;
// The loader libxml2 had before ours, saved once; it opens the files CarregadorRestrito allows.
xmlExternalEntityLoader g_carregadorPadrao = nullptr;

// Process-wide entity loader: a null URL, any other "://" scheme and paths that don't resolve all
// return null, so libxml2 fails to load them. file: URLs become local paths, and plain paths are
// used as given. canonicalFilePath resolves symlinks and "..", and the result must lie strictly
// under a registered folder, e.g. "/s/x.xsd" under "/s" but not "/sx/a.xsd".
xmlParserInputPtr CarregadorRestrito(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
    if (!url)
        return nullptr;
    QString caminho = QString::fromUtf8(url);
    if (caminho.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        caminho = QUrl(caminho).toLocalFile();
    else if (caminho.contains(QLatin1String("://")))
        return nullptr; // nada de rede
    const QString canonico = QFileInfo(caminho).canonicalFilePath();
    if (canonico.isEmpty())
        return nullptr;
    bool permitido = false;
    {
        QMutexLocker trava(&g_mutexPastas);
        for (const QString& pasta : std::as_const(g_pastas))
            if (canonico.startsWith(pasta + QLatin1Char('/'))) {
                permitido = true;
                break;
            }
    }
    if (!permitido)
        return nullptr;
    // O endereço como pedido: os "include" relativos se resolvem sobre ele,
    // e um arquivo incluído por dois caminhos iguais é lido uma vez só.
    return g_carregadorPadrao(url, id, ctxt);
}

// Swallows libxml2's generic messages instead of letting them print.
void SemMensagem(void*, const char*, ...) {}

// Runs once through InicializaXml. The existing loader is saved before it is replaced, so
// CarregadorRestrito can delegate to it.
void InicializaUmaVez()
{
    xmlInitParser();
    g_carregadorPadrao = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(CarregadorRestrito);
    xmlSetGenericErrorFunc(nullptr, SemMensagem);
}

// Descarta os textos só de brancos entre elementos.
void TiraBrancos(xmlNode* el)
{
    // Whitespace text is dropped only when the element has an element child, so a text-only
    // element such as <x> </x> keeps its value. Recurses into every child element.
    bool temElemento = false;
    for (xmlNode* c = el->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            temElemento = true;
            break;
        }
    xmlNode* c = el->children;
    while (c) {
        // The next sibling is taken before the current node may be freed.
        xmlNode* prox = c->next;
        if (c->type == XML_ELEMENT_NODE)
            TiraBrancos(c);
        else if (temElemento && c->type == XML_TEXT_NODE && xmlIsBlankNode(c)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = prox;
    }
}

} // namespace

// call_once makes the setup happen a single time even when threads race. The readers,
// NovoDocumento, RegistraPastaEsquemas and the validator call this before using libxml2.
void InicializaXml()
{
    static std::once_flag feito;
    std::call_once(feito, InicializaUmaVez);
}

// A folder that doesn't exist is ignored, and a folder already registered is not added twice.
void RegistraPastaEsquemas(const QString& pasta)
{
    InicializaXml();
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    if (canonica.isEmpty())
        return;
    QMutexLocker trava(&g_mutexPastas);
    if (!g_pastas.contains(canonica))
        g_pastas.append(canonica);
}

// --- documento ---------------------------------------------------------------

std::atomic<int> TDocumentoXML::s_vivos{0};

// Live document count, read through Vivos.
TDocumentoXML::TDocumentoXML()
{
    ++s_vivos;
}

// The wrappers go first, the root tree and then the detached ones, while their xmlNodes still
// exist. Next come the detached xmlNodes, which the doc no longer holds, and finally the doc.
TDocumentoXML::~TDocumentoXML()
{
    raiz.reset();
    soltos.clear();
    for (xmlNode* n : nosSoltos)
        xmlFreeNode(n);
    if (doc)
        xmlFreeDoc(doc);
    --s_vivos;
}

int TDocumentoXML::Vivos()
{
    return s_vivos.load();
}

// Serialises the whole document in UTF-8, with the XML declaration; formatado asks libxml2 to
// indent. The buffer libxml2 allocates is copied, then freed.
QByteArray TDocumentoXML::Texto(bool formatado) const
{
    xmlChar* mem = nullptr;
    int tam = 0;
    xmlDocDumpFormatMemoryEnc(doc, &mem, &tam, "UTF-8", formatado ? 1 : 0);
    QByteArray r(reinterpret_cast<const char*>(mem), tam);
    xmlFree(mem);
    return r;
}

// Any existing file is truncated before the serialised document is written.
void TDocumentoXML::Salva(const QString& arquivo) const
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EXMLErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    f.write(Texto());
}

// Parses the bytes with XML_PARSE_NONET; a nonempty nome becomes the document URL for relative
// references and messages. On failure or a missing root, the doc and context are freed and
// EXMLErro reports the context's last error, or "documento vazio" when none was recorded. The
// result owns d but has no root wrapper yet; LigaRaiz adds it.
std::shared_ptr<TDocumentoXML> LeDocumentoMemoria(const QByteArray& xml, const QString& nome, bool tiraBrancos)
{
    InicializaXml();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw EXMLErro(QStringLiteral("Sem memória para ler o XML."));
    const QByteArray url = QFile::encodeName(nome);
    xmlDocPtr d = xmlCtxtReadMemory(ctxt, xml.constData(), int(xml.size()), nome.isEmpty() ? nullptr : url.constData(),
                                    nullptr, XML_PARSE_NONET);
    if (!d || !xmlDocGetRootElement(d)) {
        QString msg = QStringLiteral("documento vazio");
        int linha = 0, coluna = 0;
        if (const xmlError* e = xmlCtxtGetLastError(ctxt); e && e->message) {
            msg = QString::fromUtf8(e->message).trimmed();
            linha = e->line;
            coluna = e->int2;
        }
        if (d)
            xmlFreeDoc(d);
        xmlFreeParserCtxt(ctxt);
        throw EXMLErro(QStringLiteral("Erro ao ler o XML%1 (linha %2, coluna %3): %4")
                           .arg(nome.isEmpty() ? QString() : QStringLiteral(" ") + nome)
                           .arg(linha)
                           .arg(coluna)
                           .arg(msg));
    }
    xmlFreeParserCtxt(ctxt);
    if (tiraBrancos)
        TiraBrancos(xmlDocGetRootElement(d));
    auto doc = std::make_shared<TDocumentoXML>();
    doc->doc = d;
    return doc;
}

// Reads the whole file and parses it with the file name as its URL.
std::shared_ptr<TDocumentoXML> LeDocumento(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EXMLErro(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo));
    return LeDocumentoMemoria(f.readAll(), arquivo);
}

// The class is used only when the root matches the given name (local or prefixed) and namespace;
// otherwise the root gets a plain TXMLNode. The document owns the wrapper, and the returned
// IXMLNode is built from the document pointer and that wrapper.
IXMLNode LigaRaiz(const std::shared_ptr<TDocumentoXML>& doc, const char* nome, const char* ns,
                  const TDefClasse* classe)
{
    xmlNode* el = xmlDocGetRootElement(doc->doc);
    std::unique_ptr<TXMLNode> no;
    if (classe && NomeBate(el, nome) && NsIgual(HrefDe(el), ns))
        no.reset(classe->criar());
    else
        no = std::make_unique<TXMLNode>();
    TXMLNode* p = no.get();
    doc->raiz = std::move(no);
    p->Inicia(doc.get(), nullptr, el);
    return IXMLNode(doc, p);
}

// A nonempty ns becomes an unprefixed default namespace declared on the new root; the root is then
// bound as in LigaRaiz.
IXMLNode NovoDocumento(const char* nome, const char* ns, const TDefClasse* classe)
{
    InicializaXml();
    auto doc = std::make_shared<TDocumentoXML>();
    doc->doc = xmlNewDoc(X("1.0"));
    xmlNode* el = xmlNewDocNode(doc->doc, nullptr, X(nome), nullptr);
    if (ns && *ns)
        xmlSetNs(el, xmlNewNs(el, X(ns), nullptr));
    xmlDocSetRootElement(doc->doc, el);
    return LigaRaiz(doc, nome, ns, classe);
}

// --- nó ----------------------------------------------------------------------

TXMLNode::~TXMLNode() = default;

// Thrown, e.g. by ListaPorTag, when a node has no list for the requested tag.
void TXMLNode::ErroInterface()
{
    throw EXMLErro(QStringLiteral("Interface not supported"));
}

// Both return the owning document through shared_from_this, so holding the result keeps the whole
// tree alive.
std::shared_ptr<void> TXMLNode::DocumentoVivo() const
{
    return m_doc->shared_from_this();
}

std::shared_ptr<TDocumentoXML> TXMLNode::Documento() const
{
    return m_doc->shared_from_this();
}

// AfterConstruction reads the document and element, so all three fields are set before it runs.
void TXMLNode::Inicia(TDocumentoXML* doc, TXMLNode* pai, xmlNode* no)
{
    m_doc = doc;
    m_pai = pai;
    m_no = no;
    AfterConstruction();
}

// Creates a list object for each Lista member of the class table, pointing it at this node's
// element with the member's item class, tag and namespace; the lists live as long as the node.
// Other members are resolved on demand.
void TXMLNode::AfterConstruction()
{
    const TDefClasse* d = Definicao();
    if (!d)
        return;
    // Os filhos complexos e repetidos da tabela valem como registrados (em
    // CriaNoPara), sem cópia por nó; RegistraFilho só guarda os avulsos.
    for (int i = 0; i < d->quantos; ++i) {
        const TDefMembro& m = d->membros[i];
        if (m.tipo != TTipoMembro::Lista)
            continue;
        std::unique_ptr<TXMLNodeCollection> lista(static_cast<TXMLNodeCollection*>(m.classe->criar()));
        lista->m_doc = m_doc;
        lista->m_pai = this;
        lista->m_no = m_no;
        lista->IniciaLista(this, m.classeItem, m.nome, m.ns);
        m_listas.push_back(std::move(lista));
    }
}

// Adds a class for children with this tag and namespace, or replaces the class of an existing
// entry. Either way every cached child wrapper is destroyed and the version is bumped, so lists
// rescan and wrappers are recreated with the new class.
void TXMLNode::RegistraFilho(const char* tag, const TDefClasse* classe, const char* ns)
{
    for (TRegistro& r : m_registros)
        if (std::strcmp(r.tag, tag) == 0 && NsIgual(r.ns, ns)) {
            r.classe = classe;
            m_filhosFeitos = false;
            m_filhos.clear();
            m_nosFilhos.clear();
            ++m_versao;
            return;
        }
    m_registros.push_back({tag, classe, ns});
    m_filhosFeitos = false;
    m_filhos.clear();
    m_nosFilhos.clear();
    ++m_versao;
}

// A matching registration wins, then a matching Filho or Lista table member, where a Lista uses
// its item class; otherwise a plain TXMLNode. A null namespace on either side means this node's
// own.
std::unique_ptr<TXMLNode> TXMLNode::CriaNoPara(xmlNode* el)
{
    const char* proprio = HrefDe(m_no);
    auto cria = [&](const TDefClasse* classe) {
        std::unique_ptr<TXMLNode> no(classe->criar());
        no->Inicia(m_doc, this, el);
        return no;
    };
    // Um registro avulso substitui o da tabela com a mesma tag e namespace.
    for (const TRegistro& r : m_registros)
        if (NomeBate(el, r.tag) && NsIgual(HrefDe(el), r.ns ? r.ns : proprio))
            return cria(r.classe);
    if (const TDefClasse* d = Definicao())
        for (int i = 0; i < d->quantos; ++i) {
            const TDefMembro& m = d->membros[i];
            if ((m.tipo == TTipoMembro::Filho || m.tipo == TTipoMembro::Lista) && NomeBate(el, m.nome) &&
                NsIgual(HrefDe(el), m.ns ? m.ns : proprio))
                return cria(m.tipo == TTipoMembro::Filho ? m.classe : m.classeItem);
        }
    auto no = std::make_unique<TXMLNode>();
    no->Inicia(m_doc, this, el);
    return no;
}

// Lists the element children once, skipping text and comments, and leaves one empty wrapper slot
// per element. It is redone only after RegistraFilho resets m_filhosFeitos. AnexaElemento,
// SoltaFilho and IndiceMembro keep both vectors in step themselves; libxml2 changes made elsewhere
// are not seen.
void TXMLNode::FazFilhos()
{
    if (m_filhosFeitos)
        return;
    m_filhos.clear();
    m_nosFilhos.clear();
    for (xmlNode* c = m_no->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            m_nosFilhos.push_back(c);
    m_filhos.resize(m_nosFilhos.size());
    m_filhosFeitos = true;
    ++m_versao;
}

size_t TXMLNode::QuantosFilhos()
{
    FazFilhos();
    return m_nosFilhos.size();
}

// i is not range-checked; callers pass an index below QuantosFilhos. The wrapper is created on
// first access, then cached.
TXMLNode* TXMLNode::Filho(size_t i)
{
    FazFilhos();
    std::unique_ptr<TXMLNode>& f = m_filhos[i];
    if (!f)
        f = CriaNoPara(m_nosFilhos[i]);
    return f.get();
}

// With no ns, or this node's own, the element shares this node's namespace and prefix. Otherwise
// it reuses an in-scope declaration of ns, or declares ns as the default on itself.
xmlNode* TXMLNode::NovoElemento(const char* nome, const char* ns)
{
    xmlNode* el = nullptr;
    if (!ns || NsIgual(ns, HrefDe(m_no))) {
        el = xmlNewDocNode(m_no->doc, m_no->ns, X(nome), nullptr);
    } else {
        xmlNs* existente = xmlSearchNsByHref(m_no->doc, m_no, X(ns));
        el = xmlNewDocNode(m_no->doc, existente, X(nome), nullptr);
        if (!existente)
            xmlSetNs(el, xmlNewNs(el, X(ns), nullptr));
    }
    return el;
}

// The element and its wrapper are inserted at matching positions. With antesDe, the position
// counts the element siblings before novo, capped at the known count; e.g. children a, b, c with
// antesDe = c give pos 2.
TXMLNode* TXMLNode::AnexaElemento(xmlNode* novo, xmlNode* antesDe)
{
    FazFilhos();
    // Posto no fim, fica depois de todos os conhecidos.
    size_t pos = m_nosFilhos.size();
    if (antesDe) {
        xmlAddPrevSibling(antesDe, novo);
        pos = 0;
        for (xmlNode* c = m_no->children; c && c != novo; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                ++pos;
        pos = std::min(pos, m_nosFilhos.size());
    } else {
        xmlAddChild(m_no, novo);
    }
    m_nosFilhos.insert(m_nosFilhos.begin() + std::ptrdiff_t(pos), novo);
    auto it = m_filhos.insert(m_filhos.begin() + std::ptrdiff_t(pos), CriaNoPara(novo));
    ++m_versao;
    return it->get();
}

// The node leaves the tree without being freed: the xmlNode and its wrapper move to the document,
// which frees them on destruction, so pointers to the wrapper stay valid. A wrapper not found
// among this node's children is ignored.
void TXMLNode::SoltaFilho(TXMLNode* filho)
{
    auto it = std::find_if(m_filhos.begin(), m_filhos.end(), [&](const auto& p) { return p.get() == filho; });
    if (it == m_filhos.end())
        return;
    xmlNode* n = filho->m_no;
    xmlUnlinkNode(n);
    m_doc->nosSoltos.push_back(n);
    m_doc->soltos.push_back(std::move(*it));
    m_nosFilhos.erase(m_nosFilhos.begin() + (it - m_filhos.begin()));
    m_filhos.erase(it);
    ++m_versao;
}

// Returns the first child with this name and namespace, where a null ns means this node's own.
// When none exists an empty element is appended, so reading a member also creates it; e.g. LeTexto
// on an absent xNome adds <xNome/> and returns an empty text.
size_t TXMLNode::IndiceMembro(const char* nome, const char* ns)
{
    FazFilhos();
    const char* esperado = ns ? ns : HrefDe(m_no);
    for (size_t i = 0; i < m_nosFilhos.size(); ++i)
        if (NomeBate(m_nosFilhos[i], nome) && NsIgual(HrefDe(m_nosFilhos[i]), esperado))
            return i;
    // Um membro que falta vai para o fim, sem objeto até ser pedido.
    xmlNode* novo = NovoElemento(nome, ns);
    xmlAddChild(m_no, novo);
    m_nosFilhos.push_back(novo);
    m_filhos.emplace_back();
    ++m_versao;
    return m_nosFilhos.size() - 1;
}

TXMLNode* TXMLNode::Membro(const char* nome, const char* ns)
{
    return Filho(IndiceMembro(nome, ns));
}

// Matches the lists made in AfterConstruction by exact tag; when none matches, ErroInterface
// throws.
TXMLNodeCollection* TXMLNode::ListaPorTag(const char* tag) const
{
    for (const auto& l : m_listas)
        if (std::strcmp(l->Tag(), tag) == 0)
            return l.get();
    ErroInterface();
}

// Gives e.g. "nfe:det" when the namespace has a prefix, otherwise only the local name.
QString TXMLNode::NodeName() const
{
    if (m_no->ns && m_no->ns->prefix)
        return Q(m_no->ns->prefix) + QLatin1Char(':') + Q(m_no->name);
    return Q(m_no->name);
}

QString TXMLNode::LocalName() const
{
    return Q(m_no->name);
}

QString TXMLNode::NamespaceURI() const
{
    return m_no->ns ? Q(m_no->ns->href) : QString();
}

QString TXMLNode::Prefix() const
{
    return (m_no->ns && m_no->ns->prefix) ? Q(m_no->ns->prefix) : QString();
}

namespace {
[[noreturn]] void ErroTexto()
{
    throw EXMLErro(QStringLiteral("Element does not contain a single text node"));
}

// No child gives a null QString, and a single text or CDATA child gives its content. Anything else
// throws: element children, several nodes or a lone comment.
QString TextoDe(const xmlNode* no)
{
    xmlNode* c = no->children;
    if (!c)
        return QString();
    if (c->next || (c->type != XML_TEXT_NODE && c->type != XML_CDATA_SECTION_NODE))
        ErroTexto();
    return Q(c->content);
}

// O texto em UTF-8 para `usa`: um texto curto só de ASCII vai sem cópia
// para o heap.
template <class F>
void ComUtf8(QStringView texto, F usa)
{
    // The stack buffer is used only when the text fits in 256 units and every unit is below 0x80,
    // where each UTF-16 unit is already its UTF-8 byte; e.g. "12,50". Longer or non-ASCII text
    // goes through toUtf8.
    char curto[256];
    if (texto.size() <= qsizetype(sizeof curto)) {
        bool ascii = true;
        for (qsizetype i = 0; i < texto.size() && ascii; ++i) {
            const char16_t u = texto[i].unicode();
            ascii = u < 0x80;
            curto[i] = char(u);
        }
        if (ascii) {
            usa(curto, int(texto.size()));
            return;
        }
    }
    const QByteArray u = texto.toUtf8();
    usa(u.constData(), int(u.size()));
}

// Follows the same single-child rule as TextoDe: an empty element gets a new text node, while an
// existing text or CDATA child has its content replaced.
void GravaTextoEm(xmlNode* no, const QString& texto)
{
    xmlNode* c = no->children;
    if (c && (c->next || (c->type != XML_TEXT_NODE && c->type != XML_CDATA_SECTION_NODE)))
        ErroTexto();
    ComUtf8(texto, [&](const char* u, int n) {
        if (!c)
            xmlAddChild(no, xmlNewDocTextLen(no->doc, X(u), n));
        else // no nó de texto o conteúdo é guardado literalmente ("&" não é entidade)
            xmlNodeSetContentLen(c, X(u), n);
    });
}
} // namespace

QString TXMLNode::Text() const
{
    return TextoDe(m_no);
}

void TXMLNode::SetText(const QString& texto)
{
    GravaTextoEm(m_no, texto);
}

// Serialises only this element and its subtree, without indentation or XML declaration.
QString TXMLNode::XML() const
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, m_no->doc, m_no, 0, 0);
    QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

IXMLNode TXMLNode::ParentNode() const
{
    return m_pai ? Ref(m_pai) : IXMLNode();
}

// Counts every child node, including text and comments, unlike QuantosFilhos, which counts only
// elements.
int TXMLNode::ChildNodeCount() const
{
    int n = 0;
    for (xmlNode* c = m_no->children; c; c = c->next)
        ++n;
    return n;
}

// Creates any child wrapper not made yet.
std::vector<IXMLNode> TXMLNode::ChildElements()
{
    std::vector<IXMLNode> r;
    const size_t n = QuantosFilhos();
    r.reserve(n);
    for (size_t i = 0; i < n; ++i)
        r.push_back(Ref(Filho(i)));
    return r;
}

// Compares only the attribute's local name; its namespace is ignored.
bool TXMLNode::HasAttribute(const char* nome) const
{
    for (xmlAttr* a = m_no->properties; a; a = a->next)
        if (std::strcmp(reinterpret_cast<const char*>(a->name), nome) == 0)
            return true;
    return false;
}

QString TXMLNode::LeTexto(const char* nome, const char* ns)
{
    return TextoDe(m_nosFilhos[IndiceMembro(nome, ns)]);
}

void TXMLNode::GravaTexto(const char* nome, const QString& valor, const char* ns)
{
    GravaTextoEm(m_nosFilhos[IndiceMembro(nome, ns)], valor);
}

// When the attribute is absent, adds it with an empty value and returns a null QString, so reading
// an attribute also puts it in the output.
QString TXMLNode::LeAtributo(const char* nome)
{
    for (xmlAttr* a = m_no->properties; a; a = a->next)
        if (std::strcmp(reinterpret_cast<const char*>(a->name), nome) == 0) {
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
            QString r = Q(v);
            xmlFree(v);
            return r;
        }
    xmlNewProp(m_no, X(nome), X(""));
    return QString();
}

// The attribute's text children are replaced by a single new text node; an absent attribute is
// created with the value.
void TXMLNode::GravaAtributo(const char* nome, const QString& valor)
{
    const QByteArray u = valor.toUtf8();
    for (xmlAttr* a = m_no->properties; a; a = a->next)
        if (std::strcmp(reinterpret_cast<const char*>(a->name), nome) == 0) {
            xmlFreeNodeList(a->children);
            a->children = nullptr;
            a->last = nullptr;
            xmlNode* t = xmlNewDocText(m_no->doc, X(u.constData()));
            a->children = t;
            a->last = t;
            t->parent = reinterpret_cast<xmlNode*>(a);
            return;
        }
    xmlNewProp(m_no, X(nome), X(u.constData()));
}

// --- coleção -------------------------------------------------------------------

void TXMLNodeCollection::IniciaLista(TXMLNode* dono, const TDefClasse* item, const char* tag, const char* ns)
{
    m_dono = dono;
    m_item = item;
    m_tag = tag;
    m_nsItem = ns;
}

// Runs the table setup only for classes flagged colecaoPropria. Such a collection is its own
// owner, with its item class registered for the item tag in its own namespace.
void TXMLNodeCollection::AfterConstruction()
{
    const TDefClasse* d = Definicao();
    if (!d || !d->colecaoPropria)
        return; // lista comum: quem a cria dá o item e a tag
    TXMLNode::AfterConstruction();
    if (d->item)
        RegistraFilho(d->tagItem, d->item);
    IniciaLista(this, d->item, d->tagItem, nullptr);
}

// Keeps children whose local name equals the tag and whose wrapper class is the item class.
// QuantosFilhos runs first because FazFilhos may bump the version; the list is rebuilt only when
// the owner's version differs from the one last seen.
const std::vector<TXMLNode*>& TXMLNodeCollection::Itens()
{
    const size_t n = m_dono->QuantosFilhos();
    if (m_versaoItens != m_dono->VersaoFilhos()) {
        m_itens.clear();
        for (size_t i = 0; i < n; ++i)
            if (std::strcmp(reinterpret_cast<const char*>(m_dono->NoFilho(i)->name), m_tag) == 0) {
                TXMLNode* f = m_dono->Filho(i);
                if (f->Definicao() == m_item)
                    m_itens.push_back(f);
            }
        m_versaoItens = m_dono->VersaoFilhos();
    }
    return m_itens;
}

int TXMLNodeCollection::Count()
{
    return int(Itens().size());
}

// The index counts items only, not all children; an index out of range throws EXMLErro.
TXMLNode* TXMLNodeCollection::ItemNo(int indice)
{
    const auto& itens = Itens();
    if (indice < 0 || indice >= int(itens.size()))
        throw EXMLErro(QStringLiteral("List index out of bounds (%1)").arg(indice));
    return itens[size_t(indice)];
}

IXMLNode TXMLNodeCollection::Nodes(int indice)
{
    return Ref(ItemNo(indice));
}

TXMLNode* TXMLNodeCollection::AddNo()
{
    return InsertNo(-1);
}

// posicao counts every child node of the owner, including text and comments, not only items. A
// negative or past-the-end position appends at the end.
TXMLNode* TXMLNodeCollection::InsertNo(int posicao)
{
    xmlNode* antes = nullptr;
    if (posicao >= 0) {
        int i = 0;
        for (xmlNode* c = m_dono->NoLibxml()->children; c; c = c->next, ++i)
            if (i == posicao) {
                antes = c;
                break;
            }
    }
    // O novo elemento, com a tag do item, no namespace (e prefixo) do dono.
    xmlNode* pai = m_dono->NoLibxml();
    xmlNode* el = nullptr;
    if (!m_nsItem || NsIgual(m_nsItem, HrefDe(pai)))
        el = xmlNewDocNode(pai->doc, pai->ns, reinterpret_cast<const xmlChar*>(m_tag), nullptr);
    else {
        xmlNs* ns = xmlSearchNsByHref(pai->doc, pai, reinterpret_cast<const xmlChar*>(m_nsItem));
        el = xmlNewDocNode(pai->doc, ns, reinterpret_cast<const xmlChar*>(m_tag), nullptr);
        if (!ns)
            xmlSetNs(el, xmlNewNs(el, reinterpret_cast<const xmlChar*>(m_nsItem), nullptr));
    }
    return m_dono->AnexaElemento(el, antes);
}

// Each Delete bumps the owner's version, so Itens rescans before the next Count.
void TXMLNodeCollection::Clear()
{
    while (Count() > 0)
        Delete(0);
}

void TXMLNodeCollection::Delete(int indice)
{
    m_dono->SoltaFilho(ItemNo(indice));
}

// Returns the index the item had, or -1 when the node is not an item of this list.
int TXMLNodeCollection::Remove(const IXMLNode& no)
{
    const auto& itens = Itens();
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i] == no.get()) {
            m_dono->SoltaFilho(itens[i]);
            return int(i);
        }
    return -1;
}

} // namespace nfexml
