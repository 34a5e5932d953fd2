/*
 * Compiles the XSD files of a folder into one libxml2 schema, caches it, and validates XML bytes
 * or a file against it. Compila builds an in-memory wrapper schema that includes each file with no
 * targetNamespace or the requested one, and imports the others. It parses that wrapper with errors
 * routed to ColetaErro and stores the result in a mutex-guarded map keyed by folder, namespace and
 * file list; the map is never emptied here. ValidaTexto streams the document through a validation
 * context, keeps the first error's position and message, translates it to Portuguese and attaches
 * the text of the failing line. ValidaArquivo only reads the file and delegates to ValidaTexto.
 */
#include "einvoice/bindings/ValidadorXsd.h"

#include "einvoice/bindings/XmlNode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QUrl>

#include <libxml/xmlschemas.h>
#include <libxml/xmlerror.h>

#include <map>

namespace nfexml {

namespace {

// Cache value: the compiled schema, shared by every validation that uses the same key.
struct TEsquema
{
    xmlSchemaPtr esquema = nullptr;
};

// Guards g_cache. Compila holds it for the whole compilation, so two threads asking for the same
// key compile it only once.
QMutex g_mutex;
std::map<QString, TEsquema> g_cache;

// Error sink filled by ColetaErro: the first error-level message with its line and column, plus
// every error-level message in todas.
struct TColetaErros
{
    bool temErro = false;
    int linha = 0;
    int coluna = 0;
    QString mensagem;
    QStringList todas;
};

// Structured error callback used for both schema parsing and validation. Null errors and anything
// below XML_ERR_ERROR, such as warnings, are ignored. Only the first error sets temErro, linha,
// coluna and mensagem; later ones are only appended to todas. libxml2 reports the column in int2.
void ColetaErro(void* dado, xmlErrorPtr erro)
{
    auto* c = static_cast<TColetaErros*>(dado);
    if (!erro || erro->level < XML_ERR_ERROR)
        return;
    const QString msg = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
    c->todas << msg;
    if (c->temErro)
        return;
    c->temErro = true;
    c->linha = erro->line;
    c->coluna = erro->int2;
    c->mensagem = msg;
}

// Reads at most the first 8192 bytes of a schema file and returns its first targetNamespace value,
// e.g. urn:a for targetNamespace="urn:a". Returns empty when the file can't be opened or no such
// attribute appears in that prefix.
QString NamespaceAlvo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray inicio = f.read(8192);
    static const QRegularExpression re(QStringLiteral("targetNamespace\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto m = re.match(QString::fromUtf8(inicio));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Escapes the characters that would break a double-quoted attribute of the wrapper schema. '&'
// goes first so the entities added by the later replacements are not escaped again.
QString Escapa(QString s)
{
    return s.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

// Returns the cached schema for this folder, namespace and file list, compiling it on first use.
// Throws EXMLErro when the folder doesn't resolve, a listed file is missing or libxml2 rejects the
// schema.
xmlSchemaPtr Compila(const QString& pasta, const QStringList& arquivos, const QString& ns)
{
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    if (canonica.isEmpty())
        throw EXMLErro(QStringLiteral("A pasta dos esquemas %1 não existe.").arg(pasta));
    // The key joins the canonical folder, namespace and file names with '|', e.g.
    // "/x|urn:a|a.xsd|b.xsd". The same files in another order therefore get their own cache entry.
    const QString chave = canonica + QLatin1Char('|') + ns + QLatin1Char('|') + arquivos.join(QLatin1Char('|'));
    QMutexLocker trava(&g_mutex);
    auto it = g_cache.find(chave);
    if (it != g_cache.end())
        return it->second.esquema;

    // Lets the restricted entity loader read files under this folder, so the includes and imports
    // below can be loaded.
    RegistraPastaEsquemas(canonica);
    // Wrapper schema in the requested target namespace; each listed file becomes an include or an
    // import inside it.
    QString texto = QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"%1\" "
                                   "elementFormDefault=\"qualified\">")
                        .arg(Escapa(ns));
    for (const QString& a : arquivos) {
        const QString caminho = QDir(canonica).filePath(a.trimmed());
        if (!QFileInfo::exists(caminho))
            throw EXMLErro(QStringLiteral("O arquivo de esquema %1 não foi encontrado.").arg(caminho));
        // Endereço file:// codificado: pastas com espaços funcionam, e um
        // arquivo que outro também inclui resolve ao mesmo endereço.
        const QString url = QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded);
        const QString alvo = NamespaceAlvo(caminho);
        // XSD include needs a matching or absent target namespace, so a file declaring another
        // namespace is imported under that namespace instead.
        if (alvo.isEmpty() || alvo == ns)
            texto += QStringLiteral("<xs:include schemaLocation=\"%1\"/>").arg(Escapa(url));
        else
            texto += QStringLiteral("<xs:import namespace=\"%1\" schemaLocation=\"%2\"/>").arg(Escapa(alvo), Escapa(url));
    }
    texto += QStringLiteral("</xs:schema>");
    const QByteArray u = texto.toUtf8();

    TColetaErros erros;
    // The wrapper is parsed from memory. Every schemaLocation is an absolute file URL, so no base
    // URL is needed.
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewMemParserCtxt(u.constData(), int(u.size()));
    xmlSchemaSetParserStructuredErrors(pctxt, ColetaErro, &erros);
    xmlSchemaPtr esquema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    if (!esquema)
        throw EXMLErro(QStringLiteral("Não foi possível compilar os esquemas %1 da pasta %2: %3")
                           .arg(arquivos.join(QStringLiteral(", ")), pasta, erros.mensagem));
    // Only successful compilations are cached, so a set that failed is compiled again on the next
    // call.
    g_cache[chave].esquema = esquema;
    return esquema;
}

} // namespace

// For an invalid result, e.g. Linha 3, Coluna 7 gives "Erro na linha 3, coluna 7: " followed by
// Motivo.
QString TResultadoValidacao::Mensagem() const
{
    if (Valido)
        return QString();
    return QStringLiteral("Erro na linha %1, coluna %2: %3").arg(Linha).arg(Coluna).arg(Motivo);
}

// Removes {namespace} parts from qualified names, then translates by plain, case-sensitive
// substring replacement in table order. "Expected is one of" comes before "Expected is" so the
// shorter entry doesn't split the longer phrase. Phrases not in the table stay in English.
QString TraduzMensagemEsquema(const QString& mensagem)
{
    static const std::pair<const char*, const char*> frases[] = {
        {"This element is not expected.", "Este elemento não era esperado."},
        {"Missing child element(s).", "Falta(m) elemento(s) filho(s)."},
        {"Expected is one of", "Era esperado um de"},
        {"Expected is", "Era esperado"},
        {"is not a valid value of the atomic type", "não é um valor válido do tipo"},
        {"is not a valid value of the local atomic type", "não é um valor válido do tipo local"},
        {"is not accepted by the pattern", "não é aceito pelo padrão"},
        {"is not an element of the set", "não é um elemento do conjunto"},
        {"The attribute", "O atributo"},
        {"is required but missing.", "é obrigatório e está ausente."},
        {"is not allowed.", "não é permitido."},
        {"The value", "O valor"},
        {"has a length of", "tem comprimento"},
        {"this differs from the allowed length of", "diferente do comprimento permitido de"},
        {"this exceeds the allowed maximum length of", "acima do comprimento máximo permitido de"},
        {"this underruns the allowed minimum length of", "abaixo do comprimento mínimo permitido de"},
        {"No matching global declaration available for the validation root.",
         "Nenhuma declaração global corresponde ao elemento raiz."},
        {"Element content is not allowed, because the content type is a simple type definition.",
         "Conteúdo de elemento não é permitido: o tipo é simples."},
        {"Character content other than whitespace is not allowed because the content type is 'element-only'.",
         "Texto não é permitido: o elemento só aceita elementos."},
        {"Attribute", "Atributo"},
        {"Element", "Elemento"},
    };
    // Turns e.g. "Element '{urn:a}x'" into "Element 'x'" before translation.
    static const QRegularExpression ns(QStringLiteral("\\{[^}]*\\}"));
    QString r = mensagem;
    r.remove(ns);
    for (const auto& [en, pt] : frases)
        r.replace(QString::fromUtf8(en), QString::fromUtf8(pt));
    return r;
}

// Valid only when the validator returns 0 and no error-level message was collected. A nonzero
// return with no collected message gets the generic "Documento XML inválido." reason.
TResultadoValidacao TValidadorXSD::ValidaTexto(const QString& pasta, const QStringList& arquivos, const QString& ns,
                                               const QByteArray& xml)
{
    InicializaXml();
    xmlSchemaPtr esquema = Compila(pasta, arquivos, ns);
    TColetaErros erros;
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(esquema);
    xmlSchemaSetValidStructuredErrors(vctxt, ColetaErro, &erros);
    // XML_CHAR_ENCODING_NONE leaves libxml2 to detect the encoding from the bytes and the XML
    // declaration.
    xmlParserInputBufferPtr entrada = xmlParserInputBufferCreateMem(xml.constData(), int(xml.size()),
                                                                    XML_CHAR_ENCODING_NONE);
    const int ret = xmlSchemaValidateStream(vctxt, entrada, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
    xmlSchemaFreeValidCtxt(vctxt);

    TResultadoValidacao r;
    if (ret == 0 && !erros.temErro)
        return r;
    r.Valido = false;
    r.Linha = erros.linha;
    r.Coluna = erros.coluna;
    r.Motivo = erros.temErro ? TraduzMensagemEsquema(erros.mensagem)
                             : QStringLiteral("Documento XML inválido.");
    const QList<QByteArray> linhas = xml.split('\n');
    if (r.Linha >= 1 && r.Linha <= linhas.size()) {
        QByteArray l = linhas.at(r.Linha - 1);
        if (l.endsWith('\r'))
            l.chop(1);
        r.TextoLinha = QString::fromUtf8(l);
    }
    return r;
}

// The whole file is read into memory. An unopenable file throws before any schema is compiled.
TResultadoValidacao TValidadorXSD::ValidaArquivo(const QString& pasta, const QStringList& arquivos, const QString& ns,
                                                 const QString& arquivoXml)
{
    QFile f(arquivoXml);
    if (!f.open(QIODevice::ReadOnly))
        throw EXMLErro(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivoXml));
    return ValidaTexto(pasta, arquivos, ns, f.readAll());
}

// One entry per distinct folder/namespace/file-list key that compiled successfully.
int TValidadorXSD::EsquemasCompilados()
{
    QMutexLocker trava(&g_mutex);
    return int(g_cache.size());
}

} // namespace nfexml
