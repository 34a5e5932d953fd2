/*
 * Queues NF-e and NFS-e rows for synchronisation with a remote SOAP web service and sends them
 * from one background thread. AdicionaFila sets SINCEMISSAO or SINCCANCELAMENTO to 1 on COMPLNFE
 * or LOTENFSE. The thread, created once by InstanciaTransmissaoNFeWSKiv and woken by Inicia, reads
 * rows marked 1 or 3 and builds TLoginSinc and TDadosNFe through their validating setters.
 * TClienteDisponibilizaNFe sends them, after reading the service address from the WSDL and
 * building each SOAP envelope by hand. GravaSituacao writes each result back to its row. The
 * password rule, the movement date, the sender and a stop flag are shared globals;
 * EncerraTransmissaoNFeWSKiv, also hooked to aboutToQuit, sets the flag so a pending network wait
 * aborts before the thread is joined.
 */
#include "einvoice/services/SincronizacaoNFe.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "einvoice/bindings/XmlNode.h"
#include "einvoice/services/LogNFe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutexLocker>
#include "einvoice/services/NFeRotinas.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSettings>
#include <QTimer>
#include <QDir>
#include <QUrl>

#include "core/PastaPrograma.h"
#include "core/entidades/Parametros.h"

#include <libxml/tree.h>

#include <atomic>

namespace {

// Declared as NS1 on the operation element; it is also the prefix of the SOAPAction header, as
// "NS_INTF#operation".
const char* const NS_INTF = "urn:UDisponibilizaNFeIntf-IDisponibilizaNFe";
// Declared as NS2; the xsi:type of the login and note structures in FSincronizaNFe refers to it.
const char* const NS_CLASSES = "urn:ClassesDisponibilizaNFe";

// Set through DefineCalculoSenhaAcesso; while it is empty, CalculaSenhaAcesso uses its own
// formula.
TCalculoSenhaAcesso g_calculoSenha;
QMutex g_mutexSender;
// The single sender, guarded by g_mutexSender. InstanciaTransmissaoNFeWSKiv creates it, and
// EncerraTransmissaoNFeWSKiv takes it, stops it and deletes it.
TClassTransmissaoNFeWSKiv* g_sender = nullptr;
QMutex g_mutexData;
// The dd/MM/yyyy movement date that NFS-e sends use; NF-e sends read the thread's own
// m_dataMovimento instead. Inicia sets both.
QString g_dataMovimento;
// Pedido de fim do envio: a espera da rede termina logo.
std::atomic<bool> g_pararEnvio{false};

// Every validation, network and service failure in this file goes through here; EnviaDados catches
// it and records the message on the row.
[[noreturn]] void Falha(const QString& m)
{
    throw Exception(m);
}

QString Aparado(const QString& v)
{
    return v.trimmed();
}

// Escapes text for element content only. '&' is replaced first, so the entities added afterwards
// are not escaped again: "a<b&c" becomes "a&lt;b&amp;c".
QByteArray Esc(const QString& t)
{
    QByteArray r = t.toUtf8();
    r.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    return r;
}

// Local time with milliseconds and no zone; midnight gives "...T00:00:00.000". An invalid date
// gives an empty string.
QByteArray DataXsd(const QDateTime& d)
{
    return d.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")).toUtf8();
}

// The company's certificate configuration text, which Pede reads as proxy settings. It is empty
// when the NFECERT table is absent or the company has no row.
QString TextoCertificadoSincronizacaoNFe(TConexao* conexao, const QString& empresa)
{
    if (!FTabelaExiste(conexao, QStringLiteral("NFECERT")))
        return QString();
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(Entidades::ParaNfe::SqlTextoCertificadoPorCodEmpresa());
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TEXTOCERTIFICADO")).AsString();
}

// Blocks until the reply ends. A null body means GET, used for the WSDL; any other body is posted
// as SOAP with the quoted action. A SOAP fault is returned as data so that Chama can report its
// text.
QByteArray Pede(const QString& url, const QByteArray& corpo, const QByteArray& acao, const QString& proxy)
{
    QNetworkAccessManager rede;
    DefineProxyNFe(rede, proxy);
    QNetworkRequest req{QUrl(url)};
    req.setTransferTimeout(60000);
    // For https, the trusted roots are the system CAs plus the optional PEM file named under
    // NFE/CertificadosCA in the program's ini. VerifyPeer makes the handshake fail for a server
    // chain outside this list.
    if (url.startsWith(QLatin1String("https"), Qt::CaseInsensitive)) {
        // Conferido contra o sistema e os certificados do Dudorer.ini.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> lista = QSslConfiguration::systemCaCertificates();
        QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        const QString arquivo = ini.value(QStringLiteral("NFE/CertificadosCA")).toString();
        if (!arquivo.isEmpty())
            lista += QSslCertificate::fromPath(arquivo, QSsl::Pem);
        ssl.setCaCertificates(lista);
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        req.setSslConfiguration(ssl);
    }
    QNetworkReply* r = nullptr;
    if (corpo.isNull()) {
        r = rede.get(req);
    } else {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        req.setRawHeader("SOAPAction", "\"" + acao + "\"");
        r = rede.post(req, corpo);
    }
    // The timer polls the global stop flag every 50 ms and aborts the reply. The abort emits
    // finished, which ends the loop.
    QEventLoop espera;
    QObject::connect(r, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, r, [r] {
        if (g_pararEnvio.load())
            r->abort();
    });
    vigia.start(50);
    // Entered only if the reply has not already finished, because a finished signal that has
    // already been emitted would not end the loop. User input is not processed during the wait.
    if (!r->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    vigia.stop();
    // Checked after the wait, so a reply aborted at shutdown is reported as an interruption rather
    // than as a network error.
    if (g_pararEnvio.load())
        Falha(QStringLiteral("Envio interrompido pelo fim do programa."));
    // After an abort the reply may already be closed; in that case no data is read.
    const QByteArray dados = r->isOpen() ? r->readAll() : QByteArray();
    const auto erro = r->error();
    const QString texto = r->errorString();
    r->deleteLater();
    // A SOAP fault usually arrives with an HTTP error status. A body containing "Fault" is
    // therefore still returned, so that Chama can show the fault text.
    if (erro != QNetworkReply::NoError && !dados.contains("Fault"))
        Falha(QStringLiteral("Erro na comunicação com %1: %2").arg(url, texto));
    return dados;
}

// Depth-first, in document order, over no, its following siblings and all their descendants. Only
// the local name is compared, so prefixes such as wsdl: or SOAP-ENV: are ignored. With atributo
// set, the element must also carry that attribute with exactly valorSincronizacaoNFe; an element
// without it does not match, but its children are still searched.
xmlNodePtr Acha(xmlNodePtr no, const char* local, const char* atributo = nullptr, const char* valorSincronizacaoNFe = nullptr)
{
    for (xmlNodePtr c = no; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(local))) {
            if (!atributo)
                return c;
            xmlChar* v = xmlGetProp(c, reinterpret_cast<const xmlChar*>(atributo));
            const bool bate = v && xmlStrEqual(v, reinterpret_cast<const xmlChar*>(valorSincronizacaoNFe));
            xmlFree(v);
            if (bate)
                return c;
        }
        if (xmlNodePtr d = Acha(c->children, local, atributo, valorSincronizacaoNFe))
            return d;
    }
    return nullptr;
}

// The joined text of the node and all its descendants, decoded as UTF-8.
QString Conteudo(xmlNodePtr n)
{
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return r;
}

} // namespace

// --- tipos -----------------------------------------------------------------------------

void TLoginSinc::SetCNPJ(const QString& valorSincronizacaoNFe)
{
    // The CNPJ is trimmed and must have exactly 14 characters. CalculaSenhaAcesso depends on these
    // positions, but the characters are not checked to be digits here.
    const QString v = Aparado(valorSincronizacaoNFe);
    if (v.isEmpty())
        Falha(QStringLiteral("O CNPJ do emissor não pode ficar em branco!"));
    if (v.size() != 14)
        Falha(QStringLiteral("O CNPJ do emissor deve possuir 14 caracteres!"));
    m_cnpj = v;
}

void TLoginSinc::SetDataMov(const QDateTime& valorSincronizacaoNFe)
{
    // Catches a movement date that failed to parse in EnviaDados, so the row is marked as failed.
    if (!valorSincronizacaoNFe.isValid())
        Falha(QStringLiteral("A data de movimentação não pode ficar em branco!"));
    m_dataMov = valorSincronizacaoNFe;
}

void TLoginSinc::SetSenhaAcesso(const QString& valorSincronizacaoNFe)
{
    const QString v = Aparado(valorSincronizacaoNFe);
    if (v.isEmpty())
        Falha(QStringLiteral("A senha de acesso não pode ficar em branco!"));
    m_senha = v;
}

void TDadosNFe::SetCodEmpresa(const QString& valorSincronizacaoNFe)
{
    const QString v = Aparado(valorSincronizacaoNFe);
    if (v.isEmpty())
        Falha(QStringLiteral("O código da empresa da NF não pode ficar em branco!"));
    if (v.size() != 2)
        Falha(QStringLiteral("O código da empresa da NF deve possuir 2 caracteres!"));
    m_codEmpresa = v;
}

void TDadosNFe::SetNumNF(const QString& valorSincronizacaoNFe)
{
    const QString v = Aparado(valorSincronizacaoNFe);
    if (v.isEmpty())
        Falha(QStringLiteral("O número da NF não pode ficar em branco!"));
    if (v.size() != 8)
        Falha(QStringLiteral("O número da NF deve possuir 8 caracteres!"));
    m_numNF = v;
}

void TDadosNFe::SetSerie(const QString& valorSincronizacaoNFe)
{
    const QString v = Aparado(valorSincronizacaoNFe);
    if (v.isEmpty())
        Falha(QStringLiteral("A série da NF não pode ficar em branco!"));
    if (v.size() != 1)
        Falha(QStringLiteral("A série da NF deve possuir 1 caracter!"));
    m_serie = v;
}

void TDadosNFe::SetDataEmissao(const QDateTime& valorSincronizacaoNFe)
{
    if (!valorSincronizacaoNFe.isValid())
        Falha(QStringLiteral("A data de emissão não pode ficar em branco!"));
    m_dataEmissao = valorSincronizacaoNFe;
}

void TDadosNFe::SetNumeroNFSe(const QString& valorSincronizacaoNFe)
{
    const QString v = Aparado(valorSincronizacaoNFe);
    // The NFS-e number is required, up to 15 characters, only for an NFS-e emission. TipoNFe and
    // TipoSincNFe must therefore be set before this setter runs, as chave(d) does in EnviaDados.
    if (TipoNFe == tpNFSe && TipoSincNFe != tsCANCELAMENTO) {
        if (v.isEmpty())
            Falha(QStringLiteral("O número da NFS-e não pode ficar em branco!"));
        if (v.size() > 15)
            Falha(QStringLiteral("O número da NFS-e não pode conter mais de 15 caracteres!"));
    }
    m_numeroNFSe = v;
}

void TDadosNFe::SetChave(const QString& valorSincronizacaoNFe)
{
    const QString v = Aparado(valorSincronizacaoNFe);
    // The key is checked only for emissions; a cancellation accepts an empty key or a longer one.
    if (TipoSincNFe != tsCANCELAMENTO) {
        if (v.isEmpty())
            Falha(QStringLiteral("A chave da %1 não pode ficar em branco!").arg(Tipo()));
        if (v.size() > 44)
            Falha(QStringLiteral("A chave da %1 não pode conter mais de 44 caracteres!").arg(Tipo()));
    }
    m_chave = v;
}

void TDadosNFe::SetXML(const QString& valorSincronizacaoNFe)
{
    const QString v = Aparado(valorSincronizacaoNFe);
    if (TipoSincNFe != tsCANCELAMENTO && v.isEmpty())
        Falha(QStringLiteral("O XML do tipo de sincronização da %1 não pode ficar em branco!").arg(Tipo()));
    m_xml = v;
}

void TDadosNFe::SetXML_CANCELAMENTO(const QString& valorSincronizacaoNFe)
{
    // Never required, not even for a cancellation; it is stored trimmed as it is.
    m_xmlCancelamento = Aparado(valorSincronizacaoNFe);
}

// Stores the three keys without the setters' length checks.
void TDadosNFe::DefineChaves(const QString& codEmpresa, const QString& numNF, const QString& serie)
{
    m_codEmpresa = codEmpresa.trimmed();
    m_numNF = numNF.trimmed();
    m_serie = serie.trimmed();
}

void TDadosNFe::Limpa()
{
    *this = TDadosNFe();
}

// Runs the setters again on a scratch copy, so a bad field throws the same message and this object
// stays unchanged. The three types are copied first because the setters depend on them. With
// somenteChaves, only company, number and series are checked.
void TDadosNFe::Valida(bool somenteChaves) const
{
    TDadosNFe copia;
    copia.TipoAmbiente = TipoAmbiente;
    copia.TipoNFe = TipoNFe;
    copia.TipoSincNFe = TipoSincNFe;
    copia.SetCodEmpresa(m_codEmpresa);
    copia.SetNumNF(m_numNF);
    copia.SetSerie(m_serie);
    if (somenteChaves)
        return;
    copia.SetDataEmissao(m_dataEmissao);
    copia.SetNumeroNFSe(m_numeroNFSe);
    copia.SetChave(m_chave);
    copia.SetXML(m_xml);
    copia.SetXML_CANCELAMENTO(m_xmlCancelamento);
}

// A regra do fabricante não é conhecida aqui: esta é trocável por
// DefineCalculoSenhaAcesso. Usa só os dígitos do CNPJ e o ano e o dia da
// data de movimento, e dá um número inteiro em decimal.
QString CalculaSenhaAcesso(const TLoginSinc& login)
{
    // A rule set through DefineCalculoSenhaAcesso takes precedence over the formula below.
    if (g_calculoSenha)
        return g_calculoSenha(login);
    const QString c = login.CNPJ();
    // The CNPJ positions are split into root (8), branch (4) and check digits (2); characters that
    // are not digits make toLongLong give 0. For "00000001000299" on day 15 of year Y, the result
    // is 1*Y + 2*15 + 99 = Y + 129.
    const qlonglong raiz = c.left(8).toLongLong();
    const qlonglong filial = c.mid(8, 4).toLongLong();
    const qlonglong dv = c.right(2).toLongLong();
    const QDate d = login.DataMov().date();
    return QString::number((raiz % 9973) * d.year() + filial * d.day() + dv);
}

TCalculoSenhaAcesso DefineCalculoSenhaAcesso(TCalculoSenhaAcesso calculo)
{
    // Returns the previous rule, so the caller can restore it; passing an empty function brings
    // back the formula.
    TCalculoSenhaAcesso anterior = std::move(g_calculoSenha);
    g_calculoSenha = std::move(calculo);
    return anterior;
}

// --- fila --------------------------------------------------------------------------------

void TClassDisponibilizaNFeWSKiv::AdicionaFila(const TDadosNFe& dados, bool transacaoPropria)
{
    try {
        // Only the keys are checked, because the queue flag is all that is written.
        dados.Valida(true);
        std::unique_ptr<TTransacao> transacao;
        // Without transacaoPropria, the update runs inside the caller's transaction and is left
        // for the caller to confirm.
        if (transacaoPropria)
            transacao = std::make_unique<TTransacao>(m_conexao);
        // 1 marks the row as queued for EnviaLinhas. Any type other than tsEMISSAO selects the
        // cancellation column. The column name comes only from these two literals.
        const QString coluna = dados.TipoSincNFe == tsEMISSAO ? QStringLiteral("SINCEMISSAO")
                                                              : QStringLiteral("SINCCANCELAMENTO");
        TQueryBdeDbExpress q(m_conexao);
        // NFS-e rows live in LOTENFSE, whose series column is SERIENF rather than SERIE.
        if (dados.TipoNFe == tpNFe)
            q.SQL().SetText(QStringLiteral("UPDATE COMPLNFE SET %1 = 1 WHERE CODEMPRESA = :PEmpresa AND NUMNF = :PNumNF "
                                           "AND SERIE = :PSerie").arg(coluna));
        else
            q.SQL().SetText(QStringLiteral("UPDATE LOTENFSE SET %1 = 1 WHERE CODEMPRESA = :PEmpresa AND NUMNF = :PNumNF "
                                           "AND SERIENF = :PSerie").arg(coluna));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(dados.CodEmpresa());
        q.ParamByName(QStringLiteral("PNumNF")).SetAsString(dados.NumNF());
        q.ParamByName(QStringLiteral("PSerie")).SetAsString(dados.Serie());
        q.ExecSQL();
        if (transacao)
            transacao->Confirma();
    } catch (const Exception& e) {
        // Any failure is rethrown with the note type prefixed, keeping the original message.
        throw Exception(QStringLiteral("Ao adicionar a %1 na fila de sincronização com o webservice da KIV Informática, "
                                       "o seguinte erro foi encontrado:\r\r%2")
                            .arg(dados.Tipo(), e.Message()));
    }
}

// --- cliente -----------------------------------------------------------------------------

TClienteDisponibilizaNFe::TClienteDisponibilizaNFe(const QString& urlWsdl, const QString& textoCertificado)
    : m_proxy(textoCertificado)
{
    // m_proxy keeps the certificate configuration text, which Pede passes to DefineProxyNFe. The
    // endpoint is the location of the address under port IDisponibilizaNFePort of service
    // IDisponibilizaNFeservice in the WSDL. The constructor throws if any of these is missing.
    nfexml::InicializaXml();
    const QByteArray wsdl = Pede(urlWsdl, QByteArray(), QByteArray(), m_proxy);
    auto doc = nfexml::LeDocumentoMemoria(wsdl, QStringLiteral("wsdl"));
    xmlNodePtr servico = Acha(xmlDocGetRootElement(doc->doc), "service", "name", "IDisponibilizaNFeservice");
    xmlNodePtr porto = servico ? Acha(servico->children, "port", "name", "IDisponibilizaNFePort") : nullptr;
    xmlNodePtr endereco = porto ? Acha(porto->children, "address") : nullptr;
    xmlChar* local = endereco ? xmlGetProp(endereco, reinterpret_cast<const xmlChar*>("location")) : nullptr;
    if (local) {
        m_endereco = QString::fromUtf8(reinterpret_cast<const char*>(local));
        xmlFree(local);
    }
    if (m_endereco.isEmpty())
        Falha(QStringLiteral("O serviço IDisponibilizaNFeservice não foi encontrado na descrição %1.").arg(urlWsdl));
}

QByteArray TClienteDisponibilizaNFe::Chama(const QString& operacao, const QByteArray& corpo)
{
    // An RPC/encoded envelope. corpo is inserted as raw bytes, so callers must escape their values
    // themselves, as FSincronizaNFe does with Esc.
    const QByteArray env =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
        "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><NS1:" +
        operacao.toUtf8() + " xmlns:NS1=\"" + NS_INTF + "\" xmlns:NS2=\"" + NS_CLASSES + "\">" + corpo + "</NS1:" +
        operacao.toUtf8() + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    const QByteArray resposta = Pede(m_endereco, env, QByteArray(NS_INTF) + "#" + operacao.toUtf8(), m_proxy);
    auto doc = nfexml::LeDocumentoMemoria(resposta, QStringLiteral("resposta"));
    xmlNodePtr raiz = xmlDocGetRootElement(doc->doc);
    // A Fault anywhere in the response is checked first, because a fault reply has no
    // operationResponse.
    if (xmlNodePtr f = Acha(raiz, "Fault"))
        Falha(QStringLiteral("Falha SOAP: %1").arg(Conteudo(f).simplified()));
    xmlNodePtr r = Acha(raiz, (operacao + QStringLiteral("Response")).toUtf8().constData());
    if (!r)
        Falha(QStringLiteral("Resposta sem %1Response.").arg(operacao));
    // The answer is the trimmed text of the first element child of the response, for example
    // "true"; an empty response element gives an empty array.
    for (xmlNodePtr c = r->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return Conteudo(c).trimmed().toUtf8();
    return QByteArray();
}

bool TClienteDisponibilizaNFe::FVerificaAtividade()
{
    // Only the exact text "true" counts as active; any other answer is false.
    return Chama(QStringLiteral("FVerificaAtividade"), QByteArray()) == "true";
}

bool TClienteDisponibilizaNFe::FSincronizaNFe(const TLoginSinc& login, const TDadosNFe& d)
{
    // The enum values are used as indices into these arrays, so each enum must stay 0 and 1 in
    // this order.
    static const char* ambientes[] = {"taHOMOLOGACAO", "taPRODUCAO"};
    static const char* tipos[] = {"tpNFe", "tpNFSe"};
    static const char* sinc[] = {"tsEMISSAO", "tsCANCELAMENTO"};
    auto s = [](const char* nome, const QString& v) {
        return "<" + QByteArray(nome) + " xsi:type=\"xsd:string\">" + Esc(v) + "</" + nome + ">";
    };
    // Every string goes through Esc, and dates go through DataXsd.
    const QByteArray corpo =
        "<VfLoginSinc xsi:type=\"NS2:TLoginSinc\">" + s("CNPJ", login.CNPJ()) +
        "<DataMov xsi:type=\"xsd:dateTime\">" + DataXsd(login.DataMov()) + "</DataMov>" +
        s("SenhaAcesso", login.SenhaAcesso()) + "</VfLoginSinc><VfDadosNFe xsi:type=\"NS2:TDadosNFe\">" +
        "<TipoAmbiente xsi:type=\"NS2:TTipoAmbienteNFe\">" + ambientes[d.TipoAmbiente] + "</TipoAmbiente>" +
        "<TipoNFe xsi:type=\"NS2:TTipoNFe\">" + tipos[d.TipoNFe] + "</TipoNFe>" +
        "<TipoSincNFe xsi:type=\"NS2:TTipoSincNFe\">" + sinc[d.TipoSincNFe] + "</TipoSincNFe>" +
        s("CodEmpresa", d.CodEmpresa()) + s("NumNF", d.NumNF()) + s("Serie", d.Serie()) +
        "<DataEmissao xsi:type=\"xsd:dateTime\">" + DataXsd(d.DataEmissao()) + "</DataEmissao>" +
        s("NumeroNFSe", d.NumeroNFSe()) + s("Chave", d.Chave()) + s("XML", d.XML()) +
        s("XML_CANCELAMENTO", d.XML_CANCELAMENTO()) + "</VfDadosNFe>";
    return Chama(QStringLiteral("FSincronizaNFe"), corpo) == "true";
}

// --- envio -------------------------------------------------------------------------------

void DefineDataMovimentoSinc(const QString& data)
{
    QMutexLocker trava(&g_mutexData);
    g_dataMovimento = data;
}

TClassTransmissaoNFeWSKiv* InstanciaTransmissaoNFeWSKiv()
{
    QMutexLocker trava(&g_mutexSender);
    // Clearing the stop flag lets a sender created after an earlier Encerra use the network again.
    if (!g_sender) {
        g_pararEnvio = false;
        g_sender = new TClassTransmissaoNFeWSKiv;
        // Fim do programa: o envio termina antes do log e do banco.
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             [] { EncerraTransmissaoNFeWSKiv(); });
    }
    return g_sender;
}

void IniciaTransmissaoNFeWSKiv(TConexao* conexao, const QString& codEmpresa, const QString& dataMovimento)
{
    IniciaLog(QStringLiteral("NFe"));
    LogAtual().Info(nullptr, QStringLiteral("Inicia Transmissao"));
    InstanciaTransmissaoNFeWSKiv()->Inicia(conexao, codEmpresa, dataMovimento);
}

void EncerraTransmissaoNFeWSKiv()
{
    // The pointer is taken under the mutex, but the thread is joined outside it, so the wait does
    // not hold g_mutexSender.
    TClassTransmissaoNFeWSKiv* s = nullptr;
    {
        QMutexLocker trava(&g_mutexSender);
        s = g_sender;
        g_sender = nullptr;
    }
    if (s) {
        s->Encerra();
        // Deleted only after Encerra has waited for run to return.
        delete s;
    }
}

void TClassTransmissaoNFeWSKiv::Inicia(TConexao* conexao, const QString& codEmpresa, const QString& dataMovimento)
{
    {
        QMutexLocker trava(&m_trava);
        // The credentials are copied because run opens its own connection in the worker thread.
        m_banco = conexao->Banco();
        m_usuario = conexao->Usuario();
        m_senha = conexao->Db().password();
        m_codEmpresa = codEmpresa;
        m_dataMovimento = dataMovimento;
        // While a pass is running, repeated calls merge into a single further pass.
        m_pendente = true;
        m_acorda.wakeAll();
    }
    DefineDataMovimentoSinc(dataMovimento);
    // The thread is started only once. After run returns (sync disabled, no address or an error),
    // later calls only update the stored fields.
    if (!isRunning() && !isFinished())
        start(QThread::LowPriority);
}

void TClassTransmissaoNFeWSKiv::Encerra()
{
    {
        QMutexLocker trava(&m_trava);
        // m_parar ends the wait loop, and g_pararEnvio makes Pede abort the current request. wait
        // then joins the thread.
        m_parar = true;
        g_pararEnvio = true;
        m_acorda.wakeAll();
    }
    wait();
}

void TClassTransmissaoNFeWSKiv::run()
{
    LogAtual().Info(nullptr, QStringLiteral("Execucao do envio."));
    try {
        TSQLConnection conexao(QStringLiteral("ZeZidivudSinc"));
        {
            QMutexLocker trava(&m_trava);
            conexao.Configura(m_banco, m_usuario, m_senha);
        }
        conexao.Open();
        LogAtual().Info(nullptr, QStringLiteral("Leitura dados basicos."));
        {
            TQueryBdeDbExpress q(&conexao);
            // PARANFE is read once per thread; m_url and m_ligado stay fixed for the thread's
            // lifetime. Sync is on only when SINCRONIZANFEKIV is exactly "S".
            q.SQL().SetText(QStringLiteral("SELECT CODEMPRESA, URLWSRUREVADERARIDI, SINCRONIZANFEKIV FROM PARANFE "
                                           "WHERE CODEMPRESA = :PEmpresa"));
            // The lock guards only the read of m_codEmpresa and is released before Open, so Inicia
            // is not blocked by the query.
            QMutexLocker trava(&m_trava);
            q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_codEmpresa);
            trava.unlock();
            q.Open();
            m_url = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("URLWSRUREVADERARIDI")).AsString().trimmed();
            m_ligado = !q.IsEmpty() && q.FieldByName(QStringLiteral("SINCRONIZANFEKIV")).AsString() == QLatin1String("S");
        }
        // Sem endereço a sincronização está desligada: nada a fazer.
        if (m_ligado && !m_url.isEmpty()) {
            for (;;) {
                {
                    QMutexLocker trava(&m_trava);
                    // m_pendente is cleared before Passa, so an Inicia call during a pass triggers
                    // one more pass.
                    while (!m_pendente && !m_parar)
                        m_acorda.wait(&m_trava);
                    if (m_parar)
                        break;
                    m_pendente = false;
                }
                Passa(&conexao);
            }
        }
        conexao.Close();
    } catch (const Exception& e) {
        LogAtual().Erro(nullptr, QStringLiteral("Ao transmitir a fila de notas eletrônicas para o webservice da KIV "
                                                "Informática, o seguinte erro foi encontrado:\r\r%1")
                                     .arg(e.Message()));
    }
}

void TClassTransmissaoNFeWSKiv::Passa(TConexao* conexao)
{
    // NF-e rows are sent before NFS-e rows.
    EnviaLinhas(conexao, false);
    EnviaLinhas(conexao, true);
}

void TClassTransmissaoNFeWSKiv::EnviaLinhas(TConexao* conexao, bool nfse)
{
    TQueryBdeDbExpress q(conexao);
    // The query has no company filter, so the thread sends queued rows of every company. It
    // selects state 1 (queued) or 3 (failed), so failed rows are tried again on every pass. NFS-e
    // rows are selected only with STATUS 5 or 6, and a missing TIPOAMBIENTE counts as '2'.
    if (!nfse)
        q.SQL().SetText(QStringLiteral(
            "SELECT C.CODEMPRESA, C.NUMNF, C.SERIE, N.DT_EMISSAO, C.CHAVEACESSO, C.PROTNFEASSINADAXML, "
            "C.CANCELASSINADAXML, COALESCE(C.SINCEMISSAO, 0) AS SINCEMISSAO, "
            "COALESCE(C.SINCCANCELAMENTO, 0) AS SINCCANCELAMENTO, COALESCE(C.TIPOAMBIENTE, '2') AS TIPOAMBIENTE, F.CGC "
            "FROM COMPLNFE C JOIN FILIAIS F ON F.CODEMPRESA = C.CODEMPRESA "
            "JOIN NFSAIDC N ON N.CODEMPRESA = C.CODEMPRESA AND N.NUMNF = C.NUMNF AND N.SERIE = C.SERIE "
            "WHERE COALESCE(C.SINCEMISSAO, 0) IN (1, 3) OR COALESCE(C.SINCCANCELAMENTO, 0) IN (1, 3)"));
    else
        q.SQL().SetText(QStringLiteral(
            "SELECT L.CODEMPRESA, L.NUMNF, L.SERIENF AS SERIE, N.DT_EMISSAO, L.NUMERONFSE, L.CODIGOVERIFICACAO, "
            "L.NFSEGERADA, L.CANCELXML, COALESCE(L.SINCEMISSAO, 0) AS SINCEMISSAO, "
            "COALESCE(L.SINCCANCELAMENTO, 0) AS SINCCANCELAMENTO, COALESCE(L.TIPOAMBIENTE, '2') AS TIPOAMBIENTE, F.CGC "
            "FROM LOTENFSE L JOIN FILIAIS F ON F.CODEMPRESA = L.CODEMPRESA "
            "JOIN NFSAIDC N ON N.CODEMPRESA = L.CODEMPRESA AND N.NUMNF = L.NUMNF AND N.SERIE = L.SERIENF "
            "WHERE L.STATUS IN ('5', '6') AND (COALESCE(L.SINCEMISSAO, 0) IN (1, 3) OR "
            "COALESCE(L.SINCCANCELAMENTO, 0) IN (1, 3))"));
    q.Open();
    QList<QVariantMap> linhas;
    const QStringList colunas = nfse ? QStringList{"CODEMPRESA", "NUMNF", "SERIE", "DT_EMISSAO", "NUMERONFSE",
                                                   "CODIGOVERIFICACAO", "NFSEGERADA", "CANCELXML", "SINCEMISSAO",
                                                   "SINCCANCELAMENTO", "TIPOAMBIENTE", "CGC"}
                                     : QStringList{"CODEMPRESA", "NUMNF", "SERIE", "DT_EMISSAO", "CHAVEACESSO",
                                                   "PROTNFEASSINADAXML", "CANCELASSINADAXML", "SINCEMISSAO",
                                                   "SINCCANCELAMENTO", "TIPOAMBIENTE", "CGC"};
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap l;
        for (const QString& c : colunas)
            l[c] = c == QLatin1String("DT_EMISSAO") ? QVariant(q.FieldByName(c).AsDateTime())
                                                    : QVariant(q.FieldByName(c).AsString());
        linhas << l;
    }
    // The rows are copied to memory and the query is closed before any row is sent; each send then
    // runs its own queries and transaction on the same connection.
    q.Close();
    LogAtual().Info(nullptr, linhas.isEmpty() ? (nfse ? QStringLiteral("Nenhuma NFS-e foi selecionada.")
                                                      : QStringLiteral("Nenhuma NF-e foi selecionada."))
                                              : (nfse ? QStringLiteral("Selecionada NFS-e")
                                                      : QStringLiteral("Selecionada NF-e")));
    for (const QVariantMap& l : std::as_const(linhas)) {
        {
            // The stop flag is checked between rows; a row already being sent runs until Pede
            // aborts or finishes.
            QMutexLocker trava(&m_trava);
            if (m_parar)
                return;
        }
        LogAtual().Info(nullptr, QStringLiteral("%1: Codigo Empresa: %2 NF: %3 Serie: %4")
                                     .arg(nfse ? QStringLiteral("PEnvia NFSe") : QStringLiteral("PEnviaNFe"),
                                          l[QStringLiteral("CODEMPRESA")].toString(), l[QStringLiteral("NUMNF")].toString(),
                                          l[QStringLiteral("SERIE")].toString()));
        const int emissao = l[QStringLiteral("SINCEMISSAO")].toInt();
        const int cancelamento = l[QStringLiteral("SINCCANCELAMENTO")].toInt();
        // One row can need both an emission and a cancellation; the emission is sent first.
        if (emissao == 1 || emissao == 3)
            EnviaDados(conexao, nfse, l, tsEMISSAO);
        if (cancelamento == 1 || cancelamento == 3)
            EnviaDados(conexao, nfse, l, tsCANCELAMENTO);
    }
}

void TClassTransmissaoNFeWSKiv::EnviaDados(TConexao* conexao, bool nfse, const QVariantMap& l, TTipoSincNFe tipo)
{
    // A linha onde o resultado fica, como foi lida, seja qual for a falha.
    TDadosNFe alvo;
    alvo.TipoNFe = nfse ? tpNFSe : tpNFe;
    alvo.TipoSincNFe = tipo;
    // Sets the types that the setters and GravaSituacao depend on.
    auto chave = [&](TDadosNFe& d) {
        d.TipoNFe = alvo.TipoNFe;
        d.TipoSincNFe = tipo;
    };
    struct TChave
    {
        QString empresa, numNF, serie;
    } linha{l[QStringLiteral("CODEMPRESA")].toString(), l[QStringLiteral("NUMNF")].toString(),
            l[QStringLiteral("SERIE")].toString()};
    try {
        TLoginSinc login;
        login.SetCNPJ(l[QStringLiteral("CGC")].toString());
        QString data;
        // NFS-e sends take the global date and NF-e sends take the thread's copy. Both are
        // expected as dd/MM/yyyy; any other text gives an invalid date, so SetDataMov throws.
        if (nfse) {
            QMutexLocker trava(&g_mutexData);
            data = g_dataMovimento;
        } else {
            QMutexLocker trava(&m_trava);
            data = m_dataMovimento;
        }
        login.SetDataMov(QDateTime(QDate::fromString(data, QStringLiteral("dd/MM/yyyy")), QTime(0, 0)));
        login.SetSenhaAcesso(CalculaSenhaAcesso(login));
        TDadosNFe d;
        chave(d);
        // Only "1" means production; any other value is sent as homologação.
        d.TipoAmbiente = l[QStringLiteral("TIPOAMBIENTE")].toString() == QLatin1String("1") ? taPRODUCAO : taHOMOLOGACAO;
        d.SetCodEmpresa(linha.empresa);
        d.SetNumNF(linha.numNF);
        d.SetSerie(linha.serie);
        d.SetDataEmissao(l[QStringLiteral("DT_EMISSAO")].toDateTime());
        if (nfse) {
            d.SetNumeroNFSe(l[QStringLiteral("NUMERONFSE")].toString());
            d.SetChave(l[QStringLiteral("CODIGOVERIFICACAO")].toString());
            d.SetXML(l[QStringLiteral("NFSEGERADA")].toString());
            d.SetXML_CANCELAMENTO(l[QStringLiteral("CANCELXML")].toString());
        } else {
            d.SetChave(l[QStringLiteral("CHAVEACESSO")].toString());
            d.SetXML(l[QStringLiteral("PROTNFEASSINADAXML")].toString());
            d.SetXML_CANCELAMENTO(l[QStringLiteral("CANCELASSINADAXML")].toString());
        }
        LogAtual().Info(nullptr, QStringLiteral("%1: Codigo Empresa: %2 NF: %3 Serie: %4")
                                     .arg(nfse ? QStringLiteral("PEnviaDados NFSe") : QStringLiteral("PEnviaDados "),
                                          linha.empresa, linha.numNF, linha.serie));
        Transmite(conexao, login, d);
    } catch (const Exception& e) {
        // Any exception (validation, network, SOAP fault or a false answer) marks the row as
        // failed with its message.
        TDadosNFe falhou;
        chave(falhou);
        GravaSituacao(conexao, falhou, linha.empresa, linha.numNF, linha.serie, TSituacaoSinc::Falhou, e.Message());
        return;
    }
    TDadosNFe ok;
    chave(ok);
    // GravaSituacao runs outside the try, so its own failure leaves EnviaDados and ends the
    // thread's run.
    GravaSituacao(conexao, ok, linha.empresa, linha.numNF, linha.serie, TSituacaoSinc::Enviado, QString());
}

void TClassTransmissaoNFeWSKiv::Transmite(TConexao* conexao, const TLoginSinc& login, const TDadosNFe& d)
{
    TLog& log = LogAtual();
    if (m_url.isEmpty()) {
        log.Info(nullptr, QStringLiteral("O endereço do WebService da KIV Informática não está configurado!"));
        Falha(QStringLiteral("O endereço do WebService da KIV Informática não está configurado!"));
    }
    log.Info(nullptr, QStringLiteral("Transmite: Codigo Empresa: %1 NF: %2 Serie: %3").arg(d.CodEmpresa(), d.NumNF(), d.Serie()));
    const QString texto = TextoCertificadoSincronizacaoNFe(conexao, d.CodEmpresa());
    log.Info(nullptr, QStringLiteral("Proxy: %1").arg(ValorEntre(QStringLiteral("proxyURL="), QStringLiteral("proxyUsuario="), texto)));
    // A new client is built for each note, so the WSDL is fetched before every send.
    TClienteDisponibilizaNFe cliente(m_url, texto);
    log.Info(nullptr, QStringLiteral("Transmite nota: Codigo Empresa: %1 NF: %2 Serie: %3 Url: %4")
                          .arg(d.CodEmpresa(), d.NumNF(), d.Serie(), m_url));
    if (!cliente.FVerificaAtividade()) {
        const QString m = QStringLiteral("O webservice de sincronização de NF-e da KIV Informática não está em atividade!");
        log.Info(nullptr, m);
        Falha(m);
    }
    const QString qual = d.TipoSincNFe == tsCANCELAMENTO ? QStringLiteral("cancelamento") : QString();
    log.Info(nullptr, QStringLiteral("Enviando nota %1: Codigo Empresa: %2 NF: %3 Serie: %4")
                          .arg(qual, d.CodEmpresa(), d.NumNF(), d.Serie()));
    // Returns normally only when the service answers "true"; every other outcome throws so that
    // EnviaDados records a failure.
    if (cliente.FSincronizaNFe(login, d)) {
        log.Info(nullptr, QStringLiteral("Processado nota %1: Codigo Empresa: %2 NF: %3 Serie: %4")
                              .arg(qual, d.CodEmpresa(), d.NumNF(), d.Serie()));
        return;
    }
    // O serviço diz que falhou: a linha fica como falha (3) e volta na próxima vez.
    const QString m = QStringLiteral("Processado nota com Erro: Codigo Empresa: %1 NF: %2 Serie: %3")
                          .arg(d.CodEmpresa(), d.NumNF(), d.Serie());
    log.Info(nullptr, QStringLiteral("Processado nota %1 com Erro: Codigo Empresa: %2 NF: %3 Serie: %4")
                          .arg(qual, d.CodEmpresa(), d.NumNF(), d.Serie()));
    Falha(m);
}

void TClassTransmissaoNFeWSKiv::ConfirmaSincronizacao(TConexao* conexao, const TDadosNFe& d, TSituacaoSinc situacao,
                                                      const QString& mensagem)
{
    // Uses the note's own keys, unlike EnviaDados, which passes the keys read from the row.
    GravaSituacao(conexao, d, d.CodEmpresa(), d.NumNF(), d.Serie(), situacao, mensagem);
}

// Grava o resultado na linha lida (a chave como veio do banco, mesmo que
// não passe nas regras do documento).
void TClassTransmissaoNFeWSKiv::GravaSituacao(TConexao* conexao, const TDadosNFe& d, const QString& empresa,
                                              const QString& numNF, const QString& serie, TSituacaoSinc situacao,
                                              const QString& mensagem)
{
    try {
        // Each result is confirmed in its own transaction, so the rows already recorded stay
        // written if a later row fails.
        TTransacao transacao(conexao);
        TQueryBdeDbExpress u(conexao);
        const QString coluna = d.TipoSincNFe == tsEMISSAO ? QStringLiteral("SINCEMISSAO") : QStringLiteral("SINCCANCELAMENTO");
        u.SQL().SetText(d.TipoNFe == tpNFSe
                            ? QStringLiteral("UPDATE LOTENFSE SET %1 = :PSit, SINCERRO = :PErro WHERE CODEMPRESA = :PEmpresa "
                                             "AND NUMNF = :PNumNF AND SERIENF = :PSerie").arg(coluna)
                            : QStringLiteral("UPDATE COMPLNFE SET %1 = :PSit, SINCERRO = :PErro WHERE CODEMPRESA = :PEmpresa "
                                             "AND NUMNF = :PNumNF AND SERIE = :PSerie").arg(coluna));
        u.ParamByName(QStringLiteral("PSit")).SetAsInteger(int(situacao));
        // An empty message clears SINCERRO to NULL; any other message is cut to its first 100
        // characters.
        if (mensagem.isEmpty())
            u.ParamByName(QStringLiteral("PErro")).Clear();
        else
            u.ParamByName(QStringLiteral("PErro")).SetAsString(mensagem.left(100));
        u.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
        u.ParamByName(QStringLiteral("PNumNF")).SetAsString(numNF);
        u.ParamByName(QStringLiteral("PSerie")).SetAsString(serie);
        u.ExecSQL();
        transacao.Confirma();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ao confirmar a sincronização de %1 com o webservice da KIV Informática, o seguinte "
                                       "erro foi encontrado:\r\r%2")
                            .arg(d.Tipo(), e.Message()));
    }
}
