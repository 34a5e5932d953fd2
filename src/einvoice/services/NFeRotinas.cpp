/*
 * Carries out NF-e tasks for one company: reads its PARANFE parameters, builds request XML with
 * libxml2, runs the signer through TAssinadorNFe, validates files against XSD lists, checks
 * service status, finishes cancellations and e-mails notes. Most routines resolve paths under the
 * company's DIRETORIOXML column. The signer writes its answer file plus an "<answer>.txt"
 * transcript, and callers read one or the other to produce a message. ConsultaStatusServicoNFe
 * must refresh KIV_NFe.ini through GravaIniNFe before invoking the signer. Shared state is
 * g_diretorioXml and the replaceable e-mail sender g_enviador.
 */
#include "einvoice/services/NFeRotinas.h"
#include "registers/customers/EnviarEmail.h"

#include <QButtonGroup>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

#include "core/Catalogo.h"
#include "core/db/Dicionario.h"
#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Parametros.h"
#include "einvoice/bindings/ValidadorXsd.h"
#include "einvoice/bindings/XmlNode.h"
#include "einvoice/bindings/retornos/Retornos.h"
#include "einvoice/services/AssinadorNFe.h"
#include "einvoice/services/LogNFe.h"
#include "registers/suppliers/ImportaMunicipios.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QTimer>

#include <libxml/tree.h>
#include <libxml/xmlversion.h>

#include <map>

namespace {

QString g_diretorioXml; // a pasta XML lida por último em FValidarXML

// Lê colunas de PARANFE da empresa (nomes fixos do código, conferidos).
std::map<QString, QString> ParaNFe(TConexao* conexao, const QString& empresa, const QStringList& colunas)
{
    // Column names are spliced into the SQL text rather than bound, so each one must be an
    // uppercase identifier. A name containing a space, a semicolon or a lowercase letter throws
    // before any query runs.
    static const QRegularExpression nome(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    for (const QString& c : colunas)
        if (!nome.match(c).hasMatch())
            throw Exception(QStringLiteral("Coluna inválida de PARANFE: %1").arg(c));
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT %1 FROM PARANFE WHERE CODEMPRESA = :PEmpresa").arg(colunas.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
    std::map<QString, QString> r;
    // When the company has no row, every requested column maps to an empty string. Callers can
    // therefore use at() for any requested name without it throwing. Values are trimmed.
    for (const QString& c : colunas)
        r[c] = q.IsEmpty() ? QString() : q.FieldByName(c).AsString().trimmed();
    return r;
}

QString Junta(const QString& pasta, const QString& arquivo)
{
    // QDir::filePath would return an absolute name unchanged, so a leading '/' is concatenated
    // instead: "/dados" with "/x.xml" gives "/dados/x.xml".
    if (arquivo.startsWith(QLatin1Char('/')))
        return pasta + arquivo;
    return QDir(pasta).filePath(arquivo);
}

// Grava um documento numa linha: declaração, o elemento e CR LF, em UTF-8.
void GravaUmaLinha(xmlDocPtr doc, const QString& arquivo)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, xmlDocGetRootElement(doc), 0, 0);
    const QByteArray texto = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                             QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf)) +
                             "\r\n";
    // The buffer is freed before the file is opened, so the throw on a failed open leaves nothing
    // allocated. QFile closes itself when it goes out of scope.
    xmlBufferFree(buf);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    f.write(texto);
}

// Returns a pointer into b's storage, so b must outlive its use. At the xmlNewProp call the
// temporary QByteArray lives until the end of the full expression, and libxml2 copies the value.
const xmlChar* UNFeRotinas(const QByteArray& b)
{
    return reinterpret_cast<const xmlChar*>(b.constData());
}

void Elemento(xmlNodePtr pai, const char* nome, const QString& valor)
{
    const QByteArray u = valor.toUtf8();
    // Each child takes its parent's namespace, so every element ends up in the default namespace
    // set on the root by NovoPedido.
    xmlNodePtr n = xmlNewChild(pai, pai->ns, reinterpret_cast<const xmlChar*>(nome), nullptr);
    xmlAddChild(n, xmlNewText(UNFeRotinas(u))); // texto literal: o libxml2 escapa ao gravar
}

xmlDocPtr NovoPedido(const char* raiz, const QString& versao, xmlNodePtr& el)
{
    // The root gets a prefix-less namespace declaration for nfexml::NS_NFE and a versao attribute,
    // and el receives the root. The caller owns the returned document and must free it with
    // xmlFreeDoc.
    nfexml::InicializaXml();
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    el = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>(raiz), nullptr);
    xmlSetNs(el, xmlNewNs(el, reinterpret_cast<const xmlChar*>(nfexml::NS_NFE), nullptr));
    xmlDocSetRootElement(doc, el);
    xmlNewProp(el, reinterpret_cast<const xmlChar*>("versao"), UNFeRotinas(versao.toUtf8()));
    return doc;
}

QString TextoCertificadoNFeRotinas(TConexao* conexao, const QString& empresa)
{
    // If the NFECERT table is absent, returns empty, so the proxy setup and INI writing then see
    // no proxy keys.
    if (!FTabelaExiste(conexao, QStringLiteral("NFECERT")))
        return QString();
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(Entidades::ParaNfe::SqlTextoCertificadoPorCodEmpresa());
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TEXTOCERTIFICADO")).AsString();
}

QString LinhaDeComando(const QStringList& argumentos)
{
    // Used only for the first line of the transcript. Each argument is wrapped in double quotes
    // without escaping, e.g. {"status","u"} gives: assinador-nfe "status" "u".
    QString r = QStringLiteral("assinador-nfe");
    for (const QString& a : argumentos)
        r += QStringLiteral(" \"") + a + QLatin1Char('"');
    return r;
}

} // namespace

// --- pequenas rotinas ---------------------------------------------------------------

QString FCompletaZeros(const QString& texto, int n)
{
    return ZeroEsquerda(texto, n);
}

QString FAlinhaDireita(const QString& texto, int n)
{
    return FAjustaDireita(texto, n);
}

QString FSomenteNumeros(const QString& texto)
{
    return FSoNumeros(texto);
}

// Tries codes 11 through 53, asking TImportaMunicipios for each code's abbreviation, and returns
// the first code that matches. An empty or unmatched uf gives 0.
int FCodigoUF(const QString& uf)
{
    for (int codigo = 11; codigo <= 53; ++codigo)
        if (!uf.isEmpty() && TImportaMunicipios::FSiglaEstado(codigo) == uf)
            return codigo;
    return 0;
}

// Finds the first inicio, then the first fim after it. If either is missing, resultado is left
// untouched. Example: "<a><cStat>101</cStat>" with "<cStat>" and "</cStat>" yields "101".
void FTextoEntre(const QString& inicio, const QString& fim, const QString& texto, QString& resultado)
{
    const int i = texto.indexOf(inicio);
    if (i < 0)
        return;
    const int f = texto.indexOf(fim, i + inicio.size());
    if (f < 0)
        return;
    resultado = texto.mid(i + inicio.size(), f - i - inicio.size());
}

// Starts from the caller's current value, so when the markers are absent the old value comes back,
// only trimmed.
void FValorEntre(const QString& inicio, const QString& fim, const QString& texto, QString& resultado)
{
    QString r = resultado;
    FTextoEntre(inicio, fim, texto, r);
    resultado = r.trimmed();
}

// Starts from an empty string, so missing markers give "".
QString ValorEntre(const QString& inicio, const QString& fim, const QString& texto)
{
    QString r;
    FTextoEntre(inicio, fim, texto, r);
    return r.trimmed();
}

// Each value ends where the next key's name begins, so the text must list proxyURL, proxyUsuario,
// proxySenha and serieCertificado in that order. An empty URL switches the proxy off.
// fromUserInput turns a bare "proxy.local" into an http URL without a port, which then defaults to
// 8080.
void DefineProxyNFe(QNetworkAccessManager& rede, const QString& proxy)
{
    const QString proxyUrl = ValorEntre(QStringLiteral("proxyURL="), QStringLiteral("proxyUsuario"), proxy);
    if (proxyUrl.isEmpty()) {
        rede.setProxy(QNetworkProxy::NoProxy);
        return;
    }
    const QUrl p = QUrl::fromUserInput(proxyUrl);
    rede.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, p.host(), quint16(p.port(8080)),
                                ValorEntre(QStringLiteral("proxyUsuario="), QStringLiteral("proxySenha"), proxy),
                                ValorEntre(QStringLiteral("proxySenha="), QStringLiteral("serieCertificado"), proxy)));
}

// Only an exact "101" in the first cStat counts as accepted. No cStat tag gives an empty string
// and therefore false.
bool FCancelamentoAceito(const QString& xml)
{
    QString cStat;
    FTextoEntre(QStringLiteral("<cStat>"), QStringLiteral("</cStat>"), xml, cStat);
    return cStat == QLatin1String("101");
}

// Reports the libxml2 version from the headers it was built with; the text feeds the version log
// line in FValidarXML.
QString FVersaoMSXML()
{
    return QStringLiteral("libxml2 %1").arg(QString::fromLatin1(LIBXML_DOTTED_VERSION));
}

// --- parâmetros -----------------------------------------------------------------------

void URLWebServiceNFe(TConexao* conexao, const QString& estado, const QString& tipoWs, const QString& ambiente,
                      const QString& versaoXml, QString& url)
{
    // All four keys must match. With no row, url is set to empty; otherwise it takes the URLWS of
    // the current row after Open.
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE UFWS = :PUf AND TIPOWS = :PTipo "
                                   "AND TIPOAMB = :PAmbiente AND VERSAOXML = :PVersao"));
    q.ParamByName(QStringLiteral("PUf")).SetAsString(estado);
    q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoWs);
    q.ParamByName(QStringLiteral("PAmbiente")).SetAsString(ambiente);
    q.ParamByName(QStringLiteral("PVersao")).SetAsString(versaoXml);
    q.Open();
    url = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("URLWS")).AsString().trimmed();
}

void FCampoParaNFe(TConexao* conexao, const QString& empresa, const QString& coluna, QString& valor)
{
    // The column is first looked up in the RDB$RELATION_FIELDS system table, so an unknown name
    // raises a readable message instead of an SQL error. Trimming and uppercasing make the name
    // match both the catalog and ParaNFe's pattern.
    const QString nome = coluna.trimmed().toUpper();
    TQueryBdeDbExpress c(conexao);
    c.SQL().SetText(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARANFE' "
                                   "AND TRIM(RDB$FIELD_NAME) = :PColuna"));
    c.ParamByName(QStringLiteral("PColuna")).SetAsString(nome);
    c.Open();
    if (c.FieldByName(QStringLiteral("N")).AsInteger() == 0)
        throw Exception(QStringLiteral("A coluna %1 não existe nos parâmetros da NF-e.").arg(coluna));
    valor = ParaNFe(conexao, empresa, {nome})[nome];
}

void FEstadoEmpresa(TConexao* conexao, const QString& empresa, QString& estado)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :PEmpresa"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
    estado = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed();
}

void FDescricaoAmbienteNFe(TConexao* conexao, const QString& empresa, QString& texto)
{
    // Only "1" means produção; any other value, including empty, gives homologação.
    const QString tipo = ParaNFe(conexao, empresa, {QStringLiteral("TIPOAMBIENTE")})[QStringLiteral("TIPOAMBIENTE")];
    texto = QStringLiteral(" - NF-e em ") + (tipo == QLatin1String("1") ? QStringLiteral("produção")
                                                                         : QStringLiteral("homologação"));
}

// --- arquivos e serviço ----------------------------------------------------------------

bool FAguardaArquivo(const QString& arquivo)
{
    // O serviço interno grava a resposta antes de voltar: o arquivo existe
    // agora ou não existirá.
    return QFileInfo::exists(arquivo);
}

void PApagaArquivo(const QString& arquivo)
{
    // A file that doesn't exist is a no-op, and the result of remove is ignored.
    if (QFileInfo::exists(arquivo))
        QFile::remove(arquivo);
}

// The output is saved as arquivo + ".txt", with the quoted command line first, for
// FErroFatalAssinador to read later. The output is either the signer's own or the fixed A3 text.
// If the transcript can't be opened, nothing is saved and no error is raised. The proxy is set
// again from NFECERT before every run.
void PExecutaAssinador(const QStringList& argumentos, const QString& arquivo, const QString& empresa,
                       bool foraDaTela, TConexao* conexao)
{
    QByteArray saida;
    if (foraDaTela) {
        // Certificado A3 (cartão ou token): o serviço interno não o atende.
        saida = QByteArrayLiteral("Erro Fatal\r\nCertificado digital A3 (cartão ou token) não é aceito pelo "
                                  "serviço de assinatura.\r\n");
    } else {
        TAssinadorNFe::DefineProxy(TextoCertificadoNFeRotinas(conexao, empresa));
        saida = TAssinadorNFe::Executa(argumentos);
    }
    QFile f(arquivo + QStringLiteral(".txt"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(LinhaDeComando(argumentos).toUtf8() + "\r\n");
        f.write(saida);
    }
}

// texto is cleared first, so an empty result means there is no transcript or no fatal line. When a
// fatal line is found, the line after it comes back prefixed with '-': lines [cmd, "Erro Fatal",
// "Certificado..."] give "-Certificado...". If "Erro Fatal" is the last line, value(i+1) is empty
// and the result is just "-".
void FErroFatalAssinador(const QString& arquivo, QString& texto)
{
    texto.clear();
    QFile f(arquivo + QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(QLatin1String("Erro Fatal"))) {
            texto = QStringLiteral("-") + linhas.value(i + 1);
            return;
        }
}

// --- pedidos ----------------------------------------------------------------------------

void GeraXMLCancNFe(const QString& versao, const QString& arquivo, const QString& chave, const QString& ambiente,
                    const QString& protocolo, const QString& justificativa)
{
    xmlNodePtr raiz = nullptr;
    xmlDocPtr doc = NovoPedido("cancNFe", versao, raiz);
    xmlNodePtr inf = xmlNewChild(raiz, raiz->ns, reinterpret_cast<const xmlChar*>("infCanc"), nullptr);
    // Id is "ID" followed by the access key. The children appear in the order of the Elemento
    // calls.
    xmlNewProp(inf, reinterpret_cast<const xmlChar*>("Id"), UNFeRotinas((QStringLiteral("ID") + chave).toUtf8()));
    Elemento(inf, "tpAmb", ambiente);
    Elemento(inf, "xServ", QStringLiteral("CANCELAR"));
    Elemento(inf, "chNFe", chave);
    Elemento(inf, "nProt", protocolo);
    Elemento(inf, "xJust", justificativa);
    // If writing fails, the document is freed and then the exception is rethrown, so neither path
    // leaks it.
    try {
        GravaUmaLinha(doc, arquivo);
    } catch (...) {
        xmlFreeDoc(doc);
        throw;
    }
    xmlFreeDoc(doc);
}

void GeraXMLConsStatServ(const QString& estado, const QString& arquivo, const QString& versao,
                         const QString& ambiente)
{
    xmlNodePtr raiz = nullptr;
    xmlDocPtr doc = NovoPedido("consStatServ", versao, raiz);
    Elemento(raiz, "tpAmb", ambiente);
    // cUF comes from FCodigoUF, so an unknown estado writes "0".
    Elemento(raiz, "cUF", QString::number(FCodigoUF(estado)));
    Elemento(raiz, "xServ", QStringLiteral("STATUS"));
    try {
        GravaUmaLinha(doc, arquivo);
    } catch (...) {
        xmlFreeDoc(doc);
        throw;
    }
    xmlFreeDoc(doc);
    FAguardaArquivo(arquivo);
}

// --- validação --------------------------------------------------------------------------

void FValidarXML(TConexao* conexao, const QString& tipoXsd, const QString& arquivo, const QString& empresa,
                 QString& erro)
{
    // IniciaLog does nothing after the first call. An empty erro on return means the file passed
    // validation. A failure to list the schemas is reported through erro, while a failure in
    // ParaNFe above the try still throws.
    IniciaLog(QStringLiteral("NFe"));
    TLog& log = LogAtual();
    const auto p = ParaNFe(conexao, empresa,
                           {QStringLiteral("DIRETORIOXSD"), QStringLiteral("DIRETORIOXML"),
                            QStringLiteral("PORTALFISCAL"), QStringLiteral("VERSAOLAYOUT")});
    const QString dirXsd = p.at(QStringLiteral("DIRETORIOXSD"));
    const QString dirXml = p.at(QStringLiteral("DIRETORIOXML"));
    erro.clear();
    g_diretorioXml = dirXml;
    log.Info(nullptr, QStringLiteral("FValidarXML NomeArquivo: %1").arg(arquivo));
    log.Info(nullptr, QStringLiteral("MSXML2.XMLSchemaCache Versao: %1").arg(FVersaoMSXML()));
    QStringList arquivos;
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("SELECT NOMEARQUIVO FROM PARANFEXSD WHERE TIPOARQUIVO = :PTipo "
                                       "AND VERSAOXML = :PVersao ORDER BY ORDEM"));
        q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoXsd);
        q.ParamByName(QStringLiteral("PVersao")).SetAsString(p.at(QStringLiteral("VERSAOLAYOUT")));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            arquivos << q.FieldByName(QStringLiteral("NOMEARQUIVO")).AsString().trimmed();
        // An empty schema list is turned into an exception so that the same catch reports it in
        // erro.
        if (arquivos.isEmpty())
            throw Exception(QStringLiteral("nenhum esquema cadastrado para o tipo %1").arg(tipoXsd));
    } catch (const Exception& e) {
        erro = QStringLiteral("Erro ao carregar os XSD's: %1").arg(e.Message());
        log.Erro(nullptr, erro);
        log.Info(nullptr, QStringLiteral("Fim FValidarXML [%1]").arg(erro));
        return;
    }
    log.Info(nullptr, QStringLiteral("FValidarXML Incluido XSDs Tipo: %1").arg(tipoXsd));
    try {
        // Sem entidades externas nem rede: só arquivos da pasta dos esquemas.
        const auto r = nfexml::TValidadorXSD::ValidaArquivo(dirXsd, arquivos, p.at(QStringLiteral("PORTALFISCAL")),
                                                            Junta(dirXml, arquivo));
        if (!r.Valido)
            erro = QStringLiteral("Erro na linha %1, coluna %2: %3\r\n%4")
                       .arg(r.Linha)
                       .arg(r.Coluna)
                       .arg(r.Motivo, r.TextoLinha);
    } catch (const Exception& e) {
        erro = QStringLiteral("Erro ao carregar o XML. %1").arg(e.Message());
        log.Erro(nullptr, QStringLiteral("FValidarXML %1").arg(erro));
    }
    log.Info(nullptr, QStringLiteral("Fim FValidarXML [%1]").arg(erro));
}

// --- situação do serviço ------------------------------------------------------------------

void ConsultaStatusServicoNFe(TConexao* conexao, const QString& sufixo, const QString& empresa, QString& mensagem)
{
    // An empty mensagem on return means the service answered cStat 107; otherwise mensagem holds
    // the reason. Both the request and the answer files are named after sufixo in DIRETORIOXML.
    // The request file is deleted on every exit once it may have been written.
    const auto p = ParaNFe(conexao, empresa,
                           {QStringLiteral("DIRETORIOXML"), QStringLiteral("TIPOAMBIENTE"), QStringLiteral("UFWS"),
                            QStringLiteral("VERSAOCABECXML"), QStringLiteral("VERSAODADOSCABECXML"),
                            QStringLiteral("CERTIFICADOA3"), QStringLiteral("VERSAOLAYOUT"),
                            QStringLiteral("VERSAOENVILOTEXML"), QStringLiteral("VERSAOPROCLOTEXML")});
    mensagem.clear();
    const QString ambiente = p.at(QStringLiteral("TIPOAMBIENTE"));
    if (ambiente.isEmpty()) {
        mensagem = QStringLiteral("Falta informação do tipo de ambiente nos parametros da NFe.");
        return;
    }
    const QString dirXml = p.at(QStringLiteral("DIRETORIOXML"));
    const QString envio = QDir(dirXml).filePath(QStringLiteral("ConsSitWs%1.xml").arg(sufixo));
    const QString retorno = QDir(dirXml).filePath(QStringLiteral("RetSitWs%1.xml").arg(sufixo));
    QString estado;
    FEstadoEmpresa(conexao, empresa, estado);
    // The header is "cUF;VERSAOCABECXML", e.g. code 35 with version "2.00" gives "35;2.00".
    const QString cabecalho = QStringLiteral("%1;%2").arg(FCodigoUF(estado)).arg(p.at(QStringLiteral("VERSAOCABECXML")));
    try {
        GeraXMLConsStatServ(estado, envio, p.at(QStringLiteral("VERSAODADOSCABECXML")), ambiente);
        QString url;
        URLWebServiceNFe(conexao, p.at(QStringLiteral("UFWS")), QStringLiteral("1"), ambiente,
                         p.at(QStringLiteral("VERSAOLAYOUT")), url);
        if (url.isEmpty()) {
            mensagem = QStringLiteral("A URL para a consulta da situação do serviço na SEFAZ não foi cadastrada.");
            PApagaArquivo(envio);
            return;
        }
        // Any earlier answer file is removed first, so a leftover from a previous run can't be
        // read as this run's reply.
        PApagaArquivo(retorno);
        QString certificado;
        FNomeCertificadoNFe(conexao, empresa, certificado);
        // Rewrites KIV_NFe.ini before the signer runs. It passes the logged-in company code and
        // empty estado, ambiente and lote, not this function's empresa.
        GravaIniNFe(conexao, QString(), QString(), QString(), LoginContext().CodEmpresa,
                    p.at(QStringLiteral("VERSAODADOSCABECXML")), p.at(QStringLiteral("VERSAOENVILOTEXML")),
                    p.at(QStringLiteral("VERSAOPROCLOTEXML")));
        // The signer gets, in order, "status", url, the header, the request path, the answer path
        // and the certificate name. CERTIFICADOA3 "S" produces the fixed A3 error instead of
        // running it.
        PExecutaAssinador({QStringLiteral("status"), url, cabecalho, envio, retorno, certificado}, retorno, empresa,
                          p.at(QStringLiteral("CERTIFICADOA3")) == QLatin1String("S"), conexao);
        if (FAguardaArquivo(retorno)) {
            if (!QFileInfo::exists(retorno)) {
                mensagem = QStringLiteral("Arquivo de retorno %1 não encontrado no diretório.").arg(retorno);
            } else {
                auto r = retornos::LoadretConsStatServ(retorno);
                // Any cStat other than "107" puts the service's XMotivo in mensagem.
                if (r->Get_CStat() != QLatin1String("107"))
                    mensagem = r->Get_XMotivo();
            }
        } else {
            QString fatal;
            FErroFatalAssinador(retorno, fatal);
            // A leading '-' means the transcript held a fatal line, whose text is shown without
            // the dash; otherwise the missing-file message is used.
            if (fatal.startsWith(QLatin1Char('-')))
                mensagem = fatal.mid(1);
            else
                mensagem = QStringLiteral("Arquivo de retorno %1 não encontrado no diretório.").arg(retorno);
        }
    } catch (...) {
        PApagaArquivo(envio);
        throw;
    }
    PApagaArquivo(envio);
}

// Rewrites the NFE group of KIV_NFe.ini in the program folder on every call. It stores lote,
// ambiente, folders, portal, three service URLs, three versions, proxy address and user, and the
// NFE schema list. sync() flushes everything to disk before the caller launches the signer.
void GravaIniNFe(TConexao* conexao, const QString& estado, const QString& ambiente, const QString& lote,
                 const QString& empresa, const QString& versaoStatus, const QString& versaoEnvia,
                 const QString& versaoResultado)
{
    const auto p = ParaNFe(conexao, empresa,
                           {QStringLiteral("DIRETORIOXSD"), QStringLiteral("DIRETORIOXML"),
                            QStringLiteral("PORTALFISCAL"), QStringLiteral("VERSAOLAYOUT")});
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("KIV_NFe.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("NFE"));
    ini.setValue(QStringLiteral("NumeroLote"), lote);
    ini.setValue(QStringLiteral("TipoAmbiente"), ambiente);
    ini.setValue(QStringLiteral("pastaNFE"), p.at(QStringLiteral("DIRETORIOXML")));
    ini.setValue(QStringLiteral("pastaXSD"), p.at(QStringLiteral("DIRETORIOXSD")));
    ini.setValue(QStringLiteral("PortalFiscal"), p.at(QStringLiteral("PORTALFISCAL")));
    const QString versao = p.at(QStringLiteral("VERSAOLAYOUT"));
    QString url;
    // url is reused, but each call overwrites it, empty when no row exists, so a missing service
    // type stores an empty key rather than the previous URL.
    URLWebServiceNFe(conexao, estado, QStringLiteral("1"), ambiente, versao, url);
    ini.setValue(QStringLiteral("StatusURL"), url);
    URLWebServiceNFe(conexao, estado, QStringLiteral("2"), ambiente, versao, url);
    ini.setValue(QStringLiteral("EnviaURL"), url);
    URLWebServiceNFe(conexao, estado, QStringLiteral("3"), ambiente, versao, url);
    ini.setValue(QStringLiteral("ResultadoURL"), url);
    ini.setValue(QStringLiteral("StatusVersaoXML"), versaoStatus);
    ini.setValue(QStringLiteral("EnviaVersaoXML"), versaoEnvia);
    ini.setValue(QStringLiteral("ResultadoVersaoXML"), versaoResultado);
    const QString texto = TextoCertificadoNFeRotinas(conexao, empresa);
    QString proxyUrl, proxyUsuario;
    // The locals start empty, so a missing key in the certificate text writes an empty value.
    FValorEntre(QStringLiteral("proxyURL="), QStringLiteral("proxyUsuario"), texto, proxyUrl);
    FValorEntre(QStringLiteral("proxyUsuario="), QStringLiteral("proxySenha"), texto, proxyUsuario);
    ini.setValue(QStringLiteral("proxyURL"), proxyUrl);
    ini.setValue(QStringLiteral("proxyUsuario"), proxyUsuario);
    // A senha do proxy não vai para um arquivo legível por todos: o serviço
    // interno a lê de NfeCert quando roda.
    ini.setValue(QStringLiteral("proxySenha"), QString());
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT NOMEARQUIVO FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE' "
                                   "AND VERSAOXML = :PVersao ORDER BY ORDEM"));
    q.ParamByName(QStringLiteral("PVersao")).SetAsString(versao);
    q.Open();
    QStringList arquivos;
    for (q.First(); !q.Eof(); q.Next())
        arquivos << q.FieldByName(QStringLiteral("NOMEARQUIVO")).AsString().trimmed();
    // Schema file names are stored in ORDEM order, separated by ';'.
    ini.setValue(QStringLiteral("arquivosXSD.NFe"), arquivos.join(QLatin1Char(';')));
    ini.endGroup();
    ini.sync();
}

// --- cancelamento ---------------------------------------------------------------------------

void PTextoCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF, const QString& serie,
                           QString& texto)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT CANCELXML FROM COMPLNFE WHERE CODEMPRESA = :PEmpresa AND NUMNF = :PNumNF "
                                   "AND SERIE = :PSerie"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PNumNF")).SetAsString(numNF);
    q.ParamByName(QStringLiteral("PSerie")).SetAsString(serie.trimmed());
    q.Open();
    const QString xml = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CANCELXML")).AsString();
    // A missing row or empty CANCELXML is reported as a rejection without touching the disk.
    if (xml.trimmed().isEmpty()) {
        texto = QStringLiteral("Houve rejeição no cancelamento");
        return;
    }
    const QString dirXml = ParaNFe(conexao, empresa, {QStringLiteral("DIRETORIOXML")})[QStringLiteral("DIRETORIOXML")];
    const QString arquivo = QDir(dirXml).filePath(
        QStringLiteral("Cancelamento%1.xml").arg(QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyhhmmss"))));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
        f.write(xml.toUtf8() + "\r\n");
    }
    auto r = retornos::LoadretCancNFe(arquivo);
    auto inf = r->Get_InfCanc();
    const QString dh = inf->Get_DhRecbto();
    // Reorders the receipt timestamp by fixed offsets: "AAAA-MM-DDThh:mm:ss" becomes "DD/MM/AAAA
    // hh:mm:ss". A shorter string yields empty pieces.
    const QString data = dh.mid(8, 2) + QLatin1Char('/') + dh.mid(5, 2) + QLatin1Char('/') + dh.mid(0, 4) +
                         QLatin1Char(' ') + dh.mid(11, 8);
    texto = QStringLiteral("      Cancelamento da Nota Fiscal Eletrônica\r\n\r\n") + QStringLiteral("Data: ") + data +
            QStringLiteral("\r\nProtocolo: ") + inf->Get_NProt() + QStringLiteral("\r\nMensagem: ") +
            inf->Get_XMotivo() + QStringLiteral("\r\nChave NF-e: ") + inf->Get_ChNFe() + QStringLiteral("\r\n");
}

void FMotivoRejeicaoCancNFe(const QString& arquivo, QString& motivo)
{
    motivo.clear();
    auto r = retornos::LoadretCancNFe(arquivo);
    auto inf = r->Get_InfCanc();
    // motivo stays empty when cStat is "101".
    if (inf->Get_CStat() != QLatin1String("101"))
        motivo = inf->Get_XMotivo();
}

// --- fim do cancelamento e e-mail ---------------------------------------------------------

namespace {
// The e-mail form sends it: created for this message, shown first when it
// must send by SMTP and no server is set, released afterwards.
bool FEnviaEmailNFe(const TEmailNFe& email)
{
    std::unique_ptr<TfEnviarEmail> f(new TfEnviarEmail);
    f->setAttribute(Qt::WA_DeleteOnClose, false); // released here, whatever happens
    if (f->openvio->checkedId() == 0 && f->edtSMTP->text().trimmed().isEmpty())
        f->exec();
    f->mmMensagem->setLineWrapMode(QPlainTextEdit::NoWrap);
    f->edtPara->setText(email.destinatarios.trimmed());
    f->edtAssunto->setText(email.assunto.trimmed());
    f->mmMensagem->setPlainText(email.mensagem.trimmed());
    f->lblAnexo->setText(email.anexo.trimmed());
    f->Anexos = email.anexos;
    // Sending goes through the form's own button handler, and the outcome is read from its Enviado
    // flag. close() does not delete the form, because WA_DeleteOnClose is off, so unique_ptr frees
    // it.
    f->btEnviarClick();
    const bool enviado = f->Enviado;
    f->close();
    return enviado;
}

// The default sender. DefineEnviadorEmailNFe can swap it, and EnviaEmailNFe calls whatever is
// current.
TEnviadorEmailNFe g_enviador = FEnviaEmailNFe;

// Values are bound by position to :P1, :P2, ... as strings, so the SQL must name its parameters
// that way. With no row the result is empty, and the value is not trimmed.
QString CampoNFeRotinas(TConexao* conexao, const QString& sql, const QVariantList& valores, const QString& coluna)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetAsString(valores[i].toString());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(coluna).AsString();
}

// Returns every row's value, trimmed, in query order; no rows give an empty list.
QStringList ColunaNFeRotinas(TConexao* conexao, const QString& sql, const QVariantList& valores, const QString& coluna)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetAsString(valores[i].toString());
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(coluna).AsString().trimmed();
    return r;
}
} // namespace

TEnviadorEmailNFe DefineEnviadorEmailNFe(TEnviadorEmailNFe enviador)
{
    // Returns the previous sender so the caller can restore it. An empty sender makes
    // EnviaEmailNFe record "N" without sending.
    TEnviadorEmailNFe anterior = std::move(g_enviador);
    g_enviador = std::move(enviador);
    return anterior;
}

void PGravaArquivoCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF,
                                  const QString& serie, const QString& pasta, QString& arquivo)
{
    QString destino = pasta;
    if (destino.isEmpty())
        destino = ParaNFe(conexao, empresa, {QStringLiteral("DIRETORIOXML")})[QStringLiteral("DIRETORIOXML")];
    // An empty pasta falls back to DIRETORIOXML. numNF goes into the file name untrimmed, while
    // the query uses the trimmed value. If no row exists, the file holds only CRLF.
    arquivo = QDir(destino).filePath(QStringLiteral("NFECANCEL_%1.xml").arg(numNF));
    const QString xml = CampoNFeRotinas(conexao,
                              QStringLiteral("SELECT CANCELASSINADAXML FROM COMPLNFE WHERE CODEMPRESA = :P1 AND "
                                             "NUMNF = :P2 AND SERIE = :P3"),
                              {empresa, numNF.trimmed(), serie.trimmed()}, QStringLiteral("CANCELASSINADAXML"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    f.write(xml.toUtf8() + "\r\n");
}

void PFinalizaCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF, const QString& serie,
                              bool paraEmpresa, const QString& pasta, QString& erro)
{
    erro.clear();
    const QString cancel = CampoNFeRotinas(conexao,
                                 QStringLiteral("SELECT CANCELXML FROM COMPLNFE WHERE CODEMPRESA = :P1 AND NUMNF = :P2 "
                                                "AND SERIE = :P3"),
                                 {empresa, numNF, serie}, QStringLiteral("CANCELXML"));
    // Nothing happens unless the stored cancellation answer has cStat 101.
    if (!FCancelamentoAceito(cancel))
        return;
    QString arquivo;
    PGravaArquivoCancelamentoNFe(conexao, empresa, numNF, serie, pasta, arquivo);
    if (!paraEmpresa) {
        QString falha;
        // Passes the last 23 characters of the path, which FValidarXML resolves against
        // DIRETORIOXML. For a nine-character numNF this is exactly the file name: 10 + 9 + 4 = 23.
        FValidarXML(conexao, QStringLiteral("PCN"), arquivo.right(23), empresa, falha);
        if (!falha.isEmpty())
            erro = QStringLiteral("Erro ao validar XML de envio de cancelamento. Motivo: ") + falha;
    }
    // The e-mail is sent even when validation set erro.
    EnviaEmailNFe(conexao, empresa, numNF, serie, arquivo, true, paraEmpresa);
}

void EnviaEmailNFe(TConexao* conexao, const QString& empresa, const QString& numNF, const QString& serie,
                   const QString& anexo, bool cancelamento, bool paraEmpresa)
{
    TQueryBdeDbExpress filial(conexao);
    filial.SQL().SetText(QStringLiteral("SELECT NOMEEMPRESA, ESTADO, EMAIL FROM FILIAIS WHERE CODEMPRESA = :P1"));
    filial.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    filial.Open();
    const QString nomeEmpresa = filial.IsEmpty() ? QString() : filial.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed();
    const QString estado = filial.IsEmpty() ? QString() : filial.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed();
    const QString emailFilial = filial.IsEmpty() ? QString() : filial.FieldByName(QStringLiteral("EMAIL")).AsString().trimmed();
    const QVariantList chaveNF = {empresa, numNF, serie};
    const QString codCliente =
        CampoNFeRotinas(conexao, QStringLiteral("SELECT CODCLIENTE FROM NFSAIDC WHERE CODEMPRESA = :P1 AND NUMNF = :P2 AND SERIE = :P3"),
              chaveNF, QStringLiteral("CODCLIENTE")).trimmed();
    const QString chave =
        CampoNFeRotinas(conexao, QStringLiteral("SELECT CHAVEACESSO FROM COMPLNFE WHERE CODEMPRESA = :P1 AND NUMNF = :P2 AND SERIE = :P3"),
              chaveNF, QStringLiteral("CHAVEACESSO")).trimmed();

    QString destinatarios, contato;
    // For the company, its FILIAIS e-mail is joined with every FILIAISEMAIL address using ';'.
    // This branch has no empty check.
    if (paraEmpresa) {
        destinatarios = emailFilial;
        for (const QString& e : ColunaNFeRotinas(conexao, QStringLiteral("SELECT EMAIL FROM FILIAISEMAIL WHERE CODEMPRESA = :P1"),
                                       {empresa}, QStringLiteral("EMAIL")))
            destinatarios += QLatin1Char(';') + e;
    } else {
        TQueryBdeDbExpress c(conexao);
        c.SQL().SetText(QStringLiteral("SELECT NOME, EMAIL FROM COMPLNF WHERE CODEMPRESA = :P1 AND NUMNF = :P2 AND SERIE = :P3"));
        c.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
        c.ParamByName(QStringLiteral("P2")).SetAsString(numNF);
        c.ParamByName(QStringLiteral("P3")).SetAsString(serie);
        c.Open();
        // The note's own COMPLNF e-mail and name win when the e-mail is filled. Otherwise the
        // customer's e-mail and contact are used, and addresses of contacts flagged ENVIAREMAILNFE
        // = 'S' are appended.
        if (!c.IsEmpty() && !c.FieldByName(QStringLiteral("EMAIL")).AsString().trimmed().isEmpty()) {
            destinatarios = c.FieldByName(QStringLiteral("EMAIL")).AsString().trimmed();
            contato = c.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        } else {
            destinatarios = CampoNFeRotinas(conexao, QStringLiteral("SELECT EMAIL FROM CLIENTE WHERE CODCLIENTE = :P1"), {codCliente},
                                  QStringLiteral("EMAIL")).trimmed();
            contato = CampoNFeRotinas(conexao, QStringLiteral("SELECT CONTATO FROM CLIENTE WHERE CODCLIENTE = :P1"), {codCliente},
                            QStringLiteral("CONTATO")).trimmed();
            for (const QString& e :
                 ColunaNFeRotinas(conexao, QStringLiteral("SELECT EMAIL FROM CLIENTECONTATOS WHERE CODCLIENTE = :P1 AND ENVIAREMAILNFE = 'S'"),
                        {codCliente}, QStringLiteral("EMAIL")))
                destinatarios += QLatin1Char(';') + e;
        }
        // With no address, the user is warned and the function returns before sending or updating
        // ENVIOEMAIL.
        if (destinatarios.isEmpty()) {
            MsgAviso(QStringLiteral("E-mail não pode ser enviado pois o campo não foi informado no cadastro do cliente."));
            return;
        }
    }
    const auto p = ParaNFe(conexao, empresa,
                           {QStringLiteral("DIRETORIOXML"), QStringLiteral("ENVIOPDF"), QStringLiteral("TIPOAMBIENTE"),
                            QStringLiteral("VERSAOLAYOUT")});
    QString url;
    // The URL for service type "C" appears in the body as the lookup link, and that sentence is
    // omitted when no URL is registered.
    URLWebServiceNFe(conexao, estado, QStringLiteral("C"), p.at(QStringLiteral("TIPOAMBIENTE")),
                     p.at(QStringLiteral("VERSAOLAYOUT")), url);
    const QString pdf = QDir(p.at(QStringLiteral("DIRETORIOXML"))).filePath(numNF + QStringLiteral(".pdf"));
    TEmailNFe email;
    email.anexo = anexo;
    // With ENVIOPDF "S" on a normal note, the attachment list holds the given file (if any) plus
    // "<numNF>.pdf", and the single anexo is cleared. Cancellations keep only anexo.
    if (p.at(QStringLiteral("ENVIOPDF")) == QLatin1String("S") && !cancelamento) {
        if (!anexo.isEmpty())
            email.anexos << anexo;
        email.anexos << pdf;
        email.anexo.clear();
    }
    QStringList corpo;
    // Lines are joined with CRLF, and empty strings become blank lines. The homologation notice is
    // added only when TIPOAMBIENTE is "2".
    corpo << QStringLiteral("Sr(a) ") + contato << QString() << QString()
          << QStringLiteral("Atendendo a solicitação da Secretaria da Fazenda, estamos lhe enviando este e-mail referente "
                            "a nota fiscal eletrônica de número %1.")
                 .arg(numNF)
          << QString();
    if (p.at(QStringLiteral("TIPOAMBIENTE")) == QLatin1String("2"))
        corpo << QStringLiteral("Nota Fiscal Eletrônica em fase de homologação.");
    corpo << QString();
    if (!url.isEmpty())
        corpo << QStringLiteral("Para consultar a Nota Fiscal Eletrônica, copie a chave de acesso %1, e clique no link ao "
                                "lado %2")
                     .arg(chave, url);
    corpo << QString() << QString() << QStringLiteral("Atenciosamente, ") << QString() << nomeEmpresa;
    email.mensagem = corpo.join(QStringLiteral("\r\n"));
    email.assunto = (cancelamento ? QStringLiteral("Cancelamento Nota Fiscal Eletrônica - Número: ")
                                  : QStringLiteral("Nota Fiscal Eletrônica - Número: ")) +
                    numNF;
    email.destinatarios = destinatarios.trimmed();
    email.assunto = email.assunto.trimmed();
    email.anexo = email.anexo.trimmed();
    // With no sender installed, the note is recorded as not sent.
    const bool enviado = g_enviador ? g_enviador(email) : false;
    try {
        // Termina só a transação que ela mesma abriu.
        TTransacao transacao(conexao);
        TQueryBdeDbExpress u(conexao);
        u.SQL().SetText(QStringLiteral("UPDATE COMPLNFE SET ENVIOEMAIL = :P4 WHERE CODEMPRESA = :P1 AND NUMNF = :P2 AND SERIE = :P3"));
        u.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
        u.ParamByName(QStringLiteral("P2")).SetAsString(numNF);
        u.ParamByName(QStringLiteral("P3")).SetAsString(serie);
        // Stores "S" or "N" according to the sender's result.
        u.ParamByName(QStringLiteral("P4")).SetAsString(enviado ? QStringLiteral("S") : QStringLiteral("N"));
        u.ExecSQL();
        transacao.Confirma();
    } catch (const Exception& e) {
        // The PDF is deleted before the error is rethrown with the "Erro ao gravar status" prefix,
        // just as it is on success.
        PApagaArquivo(pdf);
        throw Exception(QStringLiteral("Erro ao gravar status. Motivo: %1").arg(e.Message()));
    }
    PApagaArquivo(pdf);
}
