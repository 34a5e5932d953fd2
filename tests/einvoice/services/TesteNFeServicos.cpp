/*
 * Tests the NFe service routines, including signing and SOAP calls to a local test server. The
 * helpers in the anonymous namespace read files and check an XML-DSig signature on their own,
 * using libxml2 canonicalization and OpenSSL SHA-1/RSA, so they do not rely on the signer being
 * tested. NFeAssinatura needs no database. NFeServicos builds on BaseTeste with a temporary
 * program folder, PARANFE and NFECERT rows, and a CA setting in Dudorer.ini. Every fixture closes
 * the signer session so that password prompts, answered by TGravadorMensagens, can be counted per
 * test. NFeEmail adds customer rows and swaps the e-mail sender for a recorder, restoring the
 * previous sender in TearDown.
 */
#include "ApoioServicos.h"
#include "BaseTeste.h"
#include "CaminhosNFe.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "einvoice/bindings/ValidadorXsd.h"
#include "einvoice/bindings/XmlNode.h"
#include "einvoice/bindings/retornos/Retornos.h"
#include "einvoice/services/AssinadorNFe.h"
#include "einvoice/services/NFeRotinas.h"
#include "registers/customers/EnviarEmail.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

using namespace apoioservicos;

namespace {

// A fixed 44-character access key shared by the signing, cancellation and notice tests.
const QString kChave = QStringLiteral("35110512345678000195550010000012341000012340");

// If the open fails, this records a non-fatal failure and returns empty bytes.
QByteArray Le(const QString& a)
{
    QFile f(a);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << a.toStdString();
    return f.readAll();
}

// The schema folder comes from the DUDORER_SCHEMAS_NFE build macro plus the PL_006v subfolder.
QString Esquemas()
{
    return QStringLiteral(DUDORER_SCHEMAS_NFE "/PL_006v");
}

// Conferência independente da assinatura: C14N do nó pelo XPath do padrão,
// SHA-1 e RSA do OpenSSL.
QByteArray C14N(xmlDocPtr doc, xmlXPathContextPtr ctx, const char* xpath)
{
    xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), ctx);
    xmlChar* saida = nullptr;
    // Inclusive C14N 1.0 without comments, over exactly the node set the XPath picked.
    const int n = xmlC14NDocDumpMemory(doc, r->nodesetval, XML_C14N_1_0, nullptr, 0, &saida);
    QByteArray t(reinterpret_cast<const char*>(saida), n);
    xmlFree(saida);
    xmlXPathFreeObject(r);
    return t;
}

// Returns the text of the first match only, or empty bytes when nothing matches.
QByteArray Texto(xmlXPathContextPtr ctx, const char* xpath)
{
    xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), ctx);
    QByteArray t;
    if (r && r->nodesetval && r->nodesetval->nodeNr > 0) {
        xmlChar* c = xmlNodeGetContent(r->nodesetval->nodeTab[0]);
        t = QByteArray(reinterpret_cast<const char*>(c));
        xmlFree(c);
    }
    xmlXPathFreeObject(r);
    return t;
}

// Returns 0 when evaluation fails or finds nothing.
int Conta(xmlXPathContextPtr ctx, const char* xpath)
{
    xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), ctx);
    const int n = (r && r->nodesetval) ? r->nodesetval->nodeNr : 0;
    xmlXPathFreeObject(r);
    return n;
}

// resumoOk is the digest check, assinaturaOk the RSA check over SignedInfo, and certificados the
// number of X509Certificate elements.
struct TConferencia
{
    bool resumoOk = false;
    bool assinaturaOk = false;
    int certificados = 0;
};

// Parses with network access off and binds prefixes n and ds. It compares the SHA-1 of the
// canonical infCanc, in base64, with DigestValue, then verifies SignatureValue over the canonical
// SignedInfo with the key of the first embedded certificate. Unparsable input returns all false
// and 0.
TConferencia ConfereAssinatura(const QByteArray& xml)
{
    TConferencia c;
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return c;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>("n"),
                       reinterpret_cast<const xmlChar*>("http://www.portalfiscal.inf.br/nfe"));
    xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>("ds"),
                       reinterpret_cast<const xmlChar*>("http://www.w3.org/2000/09/xmldsig#"));
    // The XPath picks every node, attribute and namespace node at or under infCanc, so inherited
    // namespace declarations enter the canonical text.
    const QByteArray inf = C14N(doc, ctx, "(//. | //@* | //namespace::*)[ancestor-or-self::n:infCanc]");
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(inf.constData(), size_t(inf.size()), md, &n, EVP_sha1(), nullptr);
    c.resumoOk = QByteArray(reinterpret_cast<const char*>(md), int(n)).toBase64() == Texto(ctx, "//ds:DigestValue");
    const QByteArray si = C14N(doc, ctx, "(//. | //@* | //namespace::*)[ancestor-or-self::ds:SignedInfo]");
    const QByteArray der = QByteArray::fromBase64(Texto(ctx, "//ds:X509Certificate"));
    const QByteArray ass = QByteArray::fromBase64(Texto(ctx, "//ds:SignatureValue"));
    c.certificados = Conta(ctx, "//ds:X509Certificate");
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i_X509 moves p forward. Empty or invalid DER skips verification and leaves assinaturaOk
    // false.
    if (X509* cert = d2i_X509(nullptr, &p, long(der.size()))) {
        EVP_PKEY* chave = X509_get_pubkey(cert);
        EVP_MD_CTX* m = EVP_MD_CTX_new();
        // Both OpenSSL calls must return 1. Any other result, including an error, counts as a
        // failed signature.
        c.assinaturaOk = EVP_DigestVerifyInit(m, nullptr, EVP_sha1(), nullptr, chave) == 1 &&
                         EVP_DigestVerify(m, reinterpret_cast<const unsigned char*>(ass.constData()), size_t(ass.size()),
                                          reinterpret_cast<const unsigned char*>(si.constData()), size_t(si.size())) == 1;
        EVP_MD_CTX_free(m);
        EVP_PKEY_free(chave);
        X509_free(cert);
    }
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return c;
}

} // namespace

// --- pequenas rotinas ----------------------------------------------------------------

TEST(NFeRotinas, PequenasRotinas)
{
    // FCompletaZeros trims, then pads with zeros on the left or keeps the rightmost characters:
    // "1234567" at width 6 gives "234567". FAlinhaDireita pads with spaces the same way. FCodigoUF
    // is case sensitive and gives 0 for an unknown state.
    struct
    {
        QString obtido, esperado;
    } casos[] = {
        {FCompletaZeros(QStringLiteral(" 12 "), 4), QStringLiteral("0012")},
        {FCompletaZeros(QString(), 3), QStringLiteral("000")},
        {FCompletaZeros(QStringLiteral("ABCDE"), 3), QStringLiteral("CDE")},
        {FCompletaZeros(QStringLiteral("1234567"), 6), QStringLiteral("234567")},
        {FAlinhaDireita(QStringLiteral("AB"), 4), QStringLiteral("  AB")},
        {FAlinhaDireita(QStringLiteral("ABCDE"), 3), QStringLiteral("CDE")},
        {QString::number(FCodigoUF(QStringLiteral("SP"))), QStringLiteral("35")},
        {QString::number(FCodigoUF(QStringLiteral("DF"))), QStringLiteral("53")},
        {QString::number(FCodigoUF(QStringLiteral("sp"))), QStringLiteral("0")},
        {QString::number(FCodigoUF(QStringLiteral("XX"))), QStringLiteral("0")},
        {FSomenteNumeros(QStringLiteral("12.345.678/0001-95")), QStringLiteral("12345678000195")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
    // FTextoEntre leaves the result as it was when the closing marker is missing. FValorEntre also
    // trims, so " x " becomes "x".
    QString r = QStringLiteral("como estava");
    FTextoEntre(QStringLiteral("<a>"), QStringLiteral("</a>"), QStringLiteral("<a>x"), r);
    EXPECT_EQ(r, QStringLiteral("como estava"));
    FValorEntre(QStringLiteral("<a>"), QStringLiteral("</a>"), QStringLiteral("<a> x </a>"), r);
    EXPECT_EQ(r, QStringLiteral("x"));
    // FCancelamentoAceito is true only when cStat 101 is present.
    EXPECT_FALSE(FCancelamentoAceito(QStringLiteral("<retCancNFe/>")));
    EXPECT_TRUE(FCancelamentoAceito(QStringLiteral("<cStat>101</cStat>")));
    EXPECT_TRUE(FVersaoMSXML().startsWith(QLatin1String("libxml2 2.")));
}

// --- pedidos, assinatura e conferência --------------------------------------------------

class NFeAssinatura : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The certificates made by the support code must exist before anything else. Closing the
        // session makes the signer ask for the password again.
        ASSERT_TRUE(Certificados().ok) << Certificados().erro.toStdString();
        TAssinadorNFe::EncerraSessao();
        m_gravador = std::make_unique<TGravadorMensagens>();
    }
    void TearDown() override
    {
        m_gravador.reset();
        TAssinadorNFe::EncerraSessao();
    }
    QString Arquivo(const QString& nome) const { return QDir(m_pasta.path()).filePath(nome); }
    QTemporaryDir m_pasta;
    std::unique_ptr<TGravadorMensagens> m_gravador;
};

TEST_F(NFeAssinatura, PedidoDeCancelamentoEmUTF8AssinadoEConferido)
{
    const QString pedido = Arquivo(QStringLiteral("canc.xml"));
    // The justification holds accented letters and an ampersand, to check the UTF-8 output and the
    // escaping.
    GeraXMLCancNFe(QStringLiteral("2.00"), pedido, kChave, QStringLiteral("2"), QStringLiteral("135110000123456"),
                   QStringLiteral("Devolução & troca de mercadoria"));
    const QByteArray texto = Le(pedido);
    // The whole request is one line ending in CRLF.
    EXPECT_TRUE(texto.endsWith("\r\n"));
    EXPECT_EQ(texto.count('\n'), 1);
    EXPECT_TRUE(texto.contains("<xJust>Devolu\xC3\xA7\xC3\xA3o &amp; troca de mercadoria</xJust>")) << texto.constData();
    EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCanc Id=\"ID" + kChave.toUtf8()));

    // The recorder answers the password prompt. Executa signs infCanc in place, with input and
    // output the same file, using the PKCS#12 file.
    m_gravador->respostasTexto = {kSenha};
    const QByteArray saida =
        TAssinadorNFe::Executa({QStringLiteral("assina"), QStringLiteral("infCanc"), pedido, pedido, Certificados().p12});
    // Failures come back as output text starting with "Erro Fatal", not as exceptions.
    ASSERT_FALSE(saida.contains("Erro Fatal")) << saida.constData();
    ASSERT_EQ(m_gravador->pedidos.size(), 1);
    const QByteArray assinado = Le(pedido);
    // After the declaration, no line break may appear between tags.
    EXPECT_FALSE(assinado.mid(assinado.indexOf("?>") + 2).trimmed().contains('\n')) << "sem quebras entre as marcas";
    EXPECT_TRUE(assinado.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
    const auto v = nfexml::TValidadorXSD::ValidaTexto(Esquemas(), {QStringLiteral("cancNFe_v2.00.xsd")},
                                                      QLatin1String(nfexml::NS_NFE), assinado);
    EXPECT_TRUE(v.Valido) << v.Mensagem().toStdString();
    const auto c = ConfereAssinatura(assinado);
    EXPECT_TRUE(c.resumoOk);
    EXPECT_TRUE(c.assinaturaOk);
    EXPECT_EQ(c.certificados, 1);

    // A changed word in xJust breaks the infCanc digest but leaves SignedInfo untouched, so the
    // RSA check still passes.
    QByteArray adulterado = assinado;
    adulterado.replace("troca", "troco");
    const auto a = ConfereAssinatura(adulterado);
    EXPECT_FALSE(a.resumoOk);
    EXPECT_TRUE(a.assinaturaOk) << "a assinatura do SignedInfo não muda";

    // Um PKCS#12 com a cadeia ainda dá um só X509Certificate.
    GeraXMLCancNFe(QStringLiteral("2.00"), pedido, kChave, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("x"));
    m_gravador->respostasTexto = {kSenha};
    // A different PKCS#12 file prompts again in the same session, which makes the second recorded
    // prompt. The chain still yields one embedded certificate.
    TAssinadorNFe::Executa({QStringLiteral("assina"), QStringLiteral("infCanc"), pedido, pedido, Certificados().p12Cadeia});
    const auto cadeia = ConfereAssinatura(Le(pedido));
    EXPECT_EQ(cadeia.certificados, 1);
    EXPECT_TRUE(cadeia.assinaturaOk);
    EXPECT_EQ(m_gravador->pedidos.size(), 2);
    EXPECT_EQ(m_gravador->pedidos.at(1).titulo, QStringLiteral("Certificado Digital"));
}

TEST_F(NFeAssinatura, SenhaErradaEArquivoAusenteSaoErrosFataisEPedeDeNovo)
{
    const QString pedido = Arquivo(QStringLiteral("canc.xml"));
    GeraXMLCancNFe(QStringLiteral("2.00"), pedido, kChave, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("x"));
    // A wrong password gives this exact two-line CRLF text. The next call prompts again and
    // succeeds. A third call with the same file reuses the opened certificate, so the count stays
    // at 2.
    m_gravador->respostasTexto = {QStringLiteral("errada")};
    const QStringList args = {QStringLiteral("assina"), QStringLiteral("infCanc"), pedido, pedido, Certificados().p12};
    EXPECT_EQ(TAssinadorNFe::Executa(args), QByteArray("Erro Fatal\r\nSenha do certificado digital incorreta.\r\n"));
    m_gravador->respostasTexto = {kSenha};
    EXPECT_FALSE(TAssinadorNFe::Executa(args).contains("Erro Fatal"));
    EXPECT_EQ(m_gravador->pedidos.size(), 2);
    // Aberto na sessão: não pede mais.
    EXPECT_FALSE(TAssinadorNFe::Executa(args).contains("Erro Fatal"));
    EXPECT_EQ(m_gravador->pedidos.size(), 2);

    // A missing certificate file is a fatal error naming the path.
    const QByteArray ausente = TAssinadorNFe::Executa(
        {QStringLiteral("assina"), QStringLiteral("infCanc"), pedido, pedido, QStringLiteral("/nao/existe.p12")});
    EXPECT_EQ(ausente, QByteArray("Erro Fatal\r\nArquivo do certificado digital /nao/existe.p12 não encontrado.\r\n"));
}

// --- situação do serviço e cancelamento, de ponta a ponta ------------------------------------

class NFeServicos : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        ASSERT_TRUE(Certificados().ok) << Certificados().erro.toStdString();
        DefinePastaPrograma(PastaTemporaria());
        LoginContext().CodEmpresa = QStringLiteral("01");
        TAssinadorNFe::EncerraSessao();
        TAssinadorNFe::DefineTempoLimite(60000);
        m_xml = QDir(PastaTemporaria()).filePath(QStringLiteral("xml"));
        QDir().mkpath(m_xml);
        {
            // The inner scope destroys QSettings, which writes the CA path to disk before the
            // tests run.
            QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("NFE/CertificadosCA"), Certificados().ca);
        }
        // State SP makes the header carry UF code 35.
        Executa(QStringLiteral("UPDATE FILIAIS SET ESTADO = 'SP' WHERE CODEMPRESA = '01'"));
        // Every case registers the addresses and schema files it uses.
        Executa(QStringLiteral("DELETE FROM PARANFEWS"));
        Executa(QStringLiteral("DELETE FROM PARANFEXSD"));
        // The environment is 2, matching the homologation text checked below. The xml and schema
        // folders are bound as :P1 and :P2.
        Executa(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, UFWS, VERSAOCABECXML, VERSAODADOSCABECXML, "
                               "VERSAOLAYOUT, DIRETORIOXML, DIRETORIOXSD, PORTALFISCAL) VALUES ('01', '2', 'SP', '1.02', "
                               "'2.00', '2.00', :P1, :P2, 'http://www.portalfiscal.inf.br/nfe')"),
                {m_xml, Esquemas()});
        // The certificate row names the PKCS#12 file; nomeCSP is empty.
        Executa(QStringLiteral("INSERT INTO NFECERT (CODEMPRESA, TEXTOCERTIFICADO) VALUES ('01', :P1)"),
                {QStringLiteral("nomeCertificado=%1 nomeCSP=").arg(Certificados().p12)});
        m_gravador = std::make_unique<TGravadorMensagens>();
    }
    void TearDown() override
    {
        m_gravador.reset();
        TAssinadorNFe::EncerraSessao();
        DefinePastaPrograma(QString());
        BaseTeste::TearDown();
    }
    // Registers a URL for SP, environment 2 and version 2.00. Type 1 is the default, which the
    // status query finds.
    void CadastraUrl(const QString& url, const QString& tipo = QStringLiteral("1"))
    {
        Executa(QStringLiteral("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, VERSAOXML, URLWS) VALUES ('SP', :P1, '2', "
                               "'2.00', :P2)"),
                {tipo, url});
    }
    // Builds a retConsStatServ reply with the given cStat and xMotivo.
    static QByteArray RetStatus(const char* cStat, const char* motivo)
    {
        return QByteArray("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP-2</verAplic><cStat>") +
               cStat + "</cStat><xMotivo>" + motivo +
               "</xMotivo><cUF>35</cUF><dhRecbto>2011-05-02T14:03:27</dhRecbto></retConsStatServ>";
    }
    // Lists every file under the temporary folder whose bytes contain the password; the test
    // expects none.
    QStringList ArquivosComSenha() const
    {
        QStringList r;
        QDirIterator it(PastaTemporaria(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString a = it.next();
            QFile f(a);
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(kSenha.toUtf8()))
                r << a;
        }
        return r;
    }
    QString m_xml;
    std::unique_ptr<TGravadorMensagens> m_gravador;
};

TEST_F(NFeServicos, SituacaoDoServicoDePontaAPonta)
{
    TServidorTeste servidor;
    CadastraUrl(servidor.Url());
    servidor.resposta = Envelope(QStringLiteral("nfeStatusServicoNF2"), RetStatus("107", "Servico em Operacao"));
    m_gravador->respostasTexto = {kSenha};
    QString mensagem = QStringLiteral("x");
    // The second argument becomes the suffix of the request and reply file names checked below.
    ConsultaStatusServicoNFe(ZeZidivud.get(), QStringLiteral("02052011140327"), QStringLiteral("01"), mensagem);
    // cStat 107 clears the message, as the 108 reply below shows by returning its xMotivo.
    EXPECT_EQ(mensagem, QString());
    ASSERT_EQ(servidor.pedidos.size(), 1);
    const auto& p = servidor.pedidos.first();
    // A SOAP 1.2 content type whose action names NfeStatusServico2.
    EXPECT_EQ(p.contentType, QByteArray("application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/"
                                        "nfe/wsdl/NfeStatusServico2/nfeStatusServicoNF2\""));
    EXPECT_TRUE(p.cabecalhos.startsWith("POST /ws/servico.asmx"));
    EXPECT_TRUE(p.corpo.contains("<cUF>35</cUF><versaoDados>2.00</versaoDados></nfeCabecMsg>")) << p.corpo.constData();
    const qsizetype i = p.corpo.indexOf("<consStatServ");
    const qsizetype f = p.corpo.indexOf("</consStatServ>");
    ASSERT_TRUE(i > 0 && f > i);
    // 15 is the length of "</consStatServ>", so the slice ends after the closing tag.
    const QByteArray cons = p.corpo.mid(i, f - i + 15);
    EXPECT_EQ(cons, QByteArray("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><tpAmb>2</tpAmb>"
                               "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"));
    const auto v = nfexml::TValidadorXSD::ValidaTexto(Esquemas(), {QStringLiteral("consStatServ_v2.00.xsd")},
                                                      QLatin1String(nfexml::NS_NFE), cons);
    EXPECT_TRUE(v.Valido) << v.Mensagem().toStdString();
    // The client certificate seen by the server must be the test client certificate.
    EXPECT_EQ(p.certificadoCliente.toPem(), Le(Certificados().cliente));

    // The request file is removed. The .txt log starts with the signer command line, including the
    // UF code and header version "35;1.02".
    EXPECT_FALSE(QFile::exists(QDir(m_xml).filePath(QStringLiteral("ConsSitWs02052011140327.xml"))));
    const QByteArray txt = Le(QDir(m_xml).filePath(QStringLiteral("RetSitWs02052011140327.xml.txt")));
    EXPECT_TRUE(txt.startsWith("assinador-nfe \"status\" \"" + servidor.Url().toUtf8() + "\" \"35;1.02\"")) << txt.constData();
    EXPECT_TRUE(txt.contains("Retorno gravado:"));

    servidor.resposta =
        Envelope(QStringLiteral("nfeStatusServicoNF2"), RetStatus("108", "Servico Paralisado Momentaneamente (curto prazo)"));
    ConsultaStatusServicoNFe(ZeZidivud.get(), QStringLiteral("02052011140328"), QStringLiteral("01"), mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Servico Paralisado Momentaneamente (curto prazo)"));
    // Two queries, one prompt.
    EXPECT_EQ(m_gravador->pedidos.size(), 1) << "a senha é pedida uma vez por sessão";
    EXPECT_TRUE(ArquivosComSenha().isEmpty()) << ArquivosComSenha().join(QLatin1Char(' ')).toStdString();

    // KIV_NFe.ini keeps the xml folder and an empty proxy password.
    const QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("KIV_NFe.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("NFE/pastaNFE")).toString(), m_xml);
    EXPECT_EQ(ini.value(QStringLiteral("NFE/proxySenha")).toString(), QString());
}

TEST_F(NFeServicos, SituacaoDoServicoErros)
{
    TServidorTeste servidor;
    servidor.resposta = Envelope(QStringLiteral("nfeStatusServicoNF2"), RetStatus("107", "ok"));
    m_gravador->respostasTexto = {kSenha, kSenha, kSenha};
    QString mensagem;

    // With no URL registered, the message reports it.
    ConsultaStatusServicoNFe(ZeZidivud.get(), QStringLiteral("1"), QStringLiteral("01"), mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("A URL para a consulta da situação do serviço na SEFAZ não foi cadastrada."));

    CadastraUrl(servidor.Url());
    // A missing environment is reported before any connection is made, so conexoes stays 0.
    Executa(QStringLiteral("UPDATE PARANFE SET TIPOAMBIENTE = NULL"));
    ConsultaStatusServicoNFe(ZeZidivud.get(), QStringLiteral("2"), QStringLiteral("01"), mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Falta informação do tipo de ambiente nos parametros da NFe."));
    EXPECT_EQ(servidor.conexoes, 0);
    Executa(QStringLiteral("UPDATE PARANFE SET TIPOAMBIENTE = '2'"));

    // Servidor fora da cadeia configurada: o motivo, na hora, sem resposta.
    TServidorTeste estranho(false);
    estranho.resposta = servidor.resposta;
    Executa(QStringLiteral("UPDATE PARANFEWS SET URLWS = :P1"), {estranho.Url()});
    ConsultaStatusServicoNFe(ZeZidivud.get(), QStringLiteral("3"), QStringLiteral("01"), mensagem);
    EXPECT_TRUE(mensagem.startsWith(QLatin1String("Erro de TLS"))) << mensagem.toStdString();
    // No reply file is written, and no request reaches the server that fails the chain check.
    EXPECT_FALSE(QFile::exists(QDir(m_xml).filePath(QStringLiteral("RetSitWs3.xml"))));
    EXPECT_TRUE(estranho.pedidos.isEmpty());

    // Servidor que nunca responde: o motivo ao fim do tempo-limite.
    TServidorTeste mudo;
    Executa(QStringLiteral("UPDATE PARANFEWS SET URLWS = :P1"), {mudo.Url()});
    // A 500 ms limit makes the silent server time out after it has received the request.
    TAssinadorNFe::DefineTempoLimite(500);
    ConsultaStatusServicoNFe(ZeZidivud.get(), QStringLiteral("4"), QStringLiteral("01"), mensagem);
    EXPECT_TRUE(mensagem.startsWith(QLatin1String("Tempo esgotado"))) << mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(m_xml).filePath(QStringLiteral("RetSitWs4.xml"))));
    EXPECT_EQ(mudo.pedidos.size(), 1);

    // Certificado A3 é recusado como erro fatal.
    Executa(QStringLiteral("UPDATE PARANFE SET CERTIFICADOA3 = 'S'"));
    // The A3 refusal message mentions A3.
    ConsultaStatusServicoNFe(ZeZidivud.get(), QStringLiteral("5"), QStringLiteral("01"), mensagem);
    EXPECT_TRUE(mensagem.contains(QLatin1String("A3"))) << mensagem.toStdString();
}

TEST_F(NFeServicos, CancelamentoTransmitidoERespostaLida)
{
    TServidorTeste servidor;
    m_gravador->respostasTexto = {kSenha};
    const QString pedido = QDir(m_xml).filePath(QStringLiteral("canc.xml"));
    const QString retorno = QDir(m_xml).filePath(QStringLiteral("retcanc.xml"));
    GeraXMLCancNFe(QStringLiteral("2.00"), pedido, kChave, QStringLiteral("2"), QStringLiteral("135110000123456"),
                   QStringLiteral("Devolução & troca de mercadoria"));
    ASSERT_FALSE(TAssinadorNFe::Executa({QStringLiteral("assina"), QStringLiteral("infCanc"), pedido, pedido,
                                         Certificados().p12})
                     .contains("Erro Fatal"));
    // The declaration is cut off, because the signed request is embedded in nfeDadosMsg without
    // it.
    QByteArray assinado = Le(pedido).trimmed();
    assinado = assinado.mid(assinado.indexOf("?>") + 2).trimmed();

    // Builds a retCancNFe reply with the given cStat and motive for kChave.
    auto ret = [](const char* cStat, const char* motivo) {
        return QByteArray("<retCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCanc Id=\"ID1\">"
                          "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>") +
               cStat + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>35</cUF><chNFe>" + kChave.toUtf8() +
               "</chNFe><dhRecbto>2011-05-02T14:03:27</dhRecbto><nProt>135110000123457</nProt></infCanc></retCancNFe>";
    };
    servidor.resposta = Envelope(QStringLiteral("nfeCancelamentoNF2"), ret("101", "Cancelamento de NF-e homologado"));
    // cancela takes the URL, UF code and header version, request path, reply path and PKCS#12
    // file.
    const QStringList args = {QStringLiteral("cancela"), servidor.Url(), QStringLiteral("35;1.02"), pedido, retorno,
                              Certificados().p12};
    ASSERT_FALSE(TAssinadorNFe::Executa(args).contains("Erro Fatal"));
    ASSERT_EQ(servidor.pedidos.size(), 1);
    EXPECT_TRUE(servidor.pedidos[0].contentType.endsWith(
        "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeCancelamento2/nfeCancelamentoNF2\""));
    EXPECT_TRUE(servidor.pedidos[0].corpo.contains(
        "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeCancelamento2\">" + assinado + "</nfeDadosMsg>"));
    // The reply is saved with a UTF-8 declaration and parses back to its nProt.
    EXPECT_TRUE(Le(retorno).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(retornos::LoadretCancNFe(retorno)->Get_InfCanc()->Get_NProt(), QStringLiteral("135110000123457"));
    QString motivo = QStringLiteral("x");
    // FMotivoRejeicaoCancNFe empties the motive for 101 and returns xMotivo for 218.
    FMotivoRejeicaoCancNFe(retorno, motivo);
    EXPECT_EQ(motivo, QString());

    servidor.resposta =
        Envelope(QStringLiteral("nfeCancelamentoNF2"), ret("218", "Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ"));
    ASSERT_FALSE(TAssinadorNFe::Executa(args).contains("Erro Fatal"));
    FMotivoRejeicaoCancNFe(retorno, motivo);
    EXPECT_EQ(motivo, QStringLiteral("Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ"));

    // Falha SOAP: erro fatal que a nomeia, sem arquivo de resposta.
    QFile::remove(retorno);
    servidor.resposta = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                        "<soap:Body><soap:Fault><soap:Reason><soap:Text>Servidor indisponivel</soap:Text></soap:Reason>"
                        "</soap:Fault></soap:Body></soap:Envelope>";
    // The SOAP fault reason is named in the fatal text, and no reply file is created.
    const QByteArray falha = TAssinadorNFe::Executa(args);
    EXPECT_TRUE(falha.startsWith("Erro Fatal\r\nFalha SOAP: Servidor indisponivel")) << falha.constData();
    EXPECT_FALSE(QFile::exists(retorno));
}

TEST_F(NFeServicos, AvisoDoCancelamento)
{
    Executa(QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, CANCELXML) VALUES ('01', '00001234', '1', :P1)"),
            {QStringLiteral("<retCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCanc>"
                            "<tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>"
                            "<chNFe>%1</chNFe><dhRecbto>2011-05-02T14:03:27</dhRecbto><nProt>135110000123457</nProt>"
                            "</infCanc></retCancNFe>")
                 .arg(kChave)});
    Executa(QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE) VALUES ('01', '00001235', '1')"));
    QString texto;
    // The series "1 " with a trailing space still finds the row. The notice formats dhRecbto as
    // dd/MM/yyyy hh:mm:ss.
    PTextoCancelamentoNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00001234"), QStringLiteral("1 "), texto);
    EXPECT_EQ(texto, QStringLiteral("      Cancelamento da Nota Fiscal Eletrônica\r\n\r\nData: 02/05/2011 14:03:27\r\n"
                                    "Protocolo: 135110000123457\r\nMensagem: Cancelamento de NF-e homologado\r\n"
                                    "Chave NF-e: %1\r\n")
                         .arg(kChave));
    // A row without CANCELXML gives the rejection text.
    PTextoCancelamentoNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00001235"), QStringLiteral("1"), texto);
    EXPECT_EQ(texto, QStringLiteral("Houve rejeição no cancelamento"));
}

TEST_F(NFeServicos, ParametrosLigadosEColunaConferida)
{
    QString valor, texto, url = QStringLiteral("x");
    FCampoParaNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("UFWS"), valor);
    EXPECT_EQ(valor, QStringLiteral("SP"));
    // A column name carrying SQL text throws Exception instead of being run.
    EXPECT_THROW(FCampoParaNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("UFWS FROM PARANFE --"), valor),
                 Exception);
    FDescricaoAmbienteNFe(ZeZidivud.get(), QStringLiteral("01"), texto);
    EXPECT_EQ(texto, QStringLiteral(" - NF-e em homologação"));
    CadastraUrl(QStringLiteral("https://exemplo/ws"));
    // "S'" reaches the query as a bound value, so it matches nothing and the URL comes back empty.
    URLWebServiceNFe(ZeZidivud.get(), QStringLiteral("S'"), QStringLiteral("1"), QStringLiteral("2"),
                     QStringLiteral("2.00"), url);
    EXPECT_EQ(url, QString());
    URLWebServiceNFe(ZeZidivud.get(), QStringLiteral("SP"), QStringLiteral("1"), QStringLiteral("2"),
                     QStringLiteral("2.00"), url);
    EXPECT_EQ(url, QStringLiteral("https://exemplo/ws"));
}

TEST_F(NFeServicos, ValidacaoPelosEsquemasCadastrados)
{
    Executa(QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) VALUES "
                           "(1, 'PCN', 1, 'procCancNFe_v2.00.xsd', '2.00')"));
    // The PCN schemas are registered in reverse ORDEM, with leiaute first at ORDEM 0.
    Executa(QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) VALUES "
                           "(2, 'PCN', 0, 'leiauteCancNFe_v2.00.xsd', '2.00')"));
    {
        QFile f(QDir(m_xml).filePath(QStringLiteral("ruim.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<procCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">\n"
                "<retCancNFe/></procCancNFe>\n");
    }
    QString erro;
    // The file name is taken relative to the xml folder.
    FValidarXML(ZeZidivud.get(), QStringLiteral("PCN"), QStringLiteral("/ruim.xml"), QStringLiteral("01"), erro);
    // The error gives the line and column, then CRLF and the text of the offending line.
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro na linha 3, coluna "))) << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QLatin1String("\r\n<retCancNFe/></procCancNFe>"))) << erro.toStdString();
    // No NFE schemas are registered, so loading fails.
    FValidarXML(ZeZidivud.get(), QStringLiteral("NFE"), QStringLiteral("/ruim.xml"), QStringLiteral("01"), erro);
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro ao carregar os XSD's: "))) << erro.toStdString();
}

namespace {
// The 101 reply for the same key as kChave, used in the stored rows and in the procCancNFe
// wrapper.
const QString kRetCanc101 = QStringLiteral(
    "<retCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCanc><tpAmb>2</tpAmb>"
    "<verAplic>SP</verAplic><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
    "<chNFe>35110512345678000195550010000012341000012340</chNFe><dhRecbto>2011-05-02T14:03:27</dhRecbto>"
    "<nProt>135110000123457</nProt></infCanc></retCancNFe>");
} // namespace

class NFeEmail : public NFeServicos
{
protected:
    void SetUp() override
    {
        NFeServicos::SetUp();
        // Stops when the base SetUp hit a fatal assertion.
        if (HasFatalFailure())
            return;
        // Each e-mail is recorded and accepted or refused through aceita. The previous sender is
        // kept for TearDown.
        m_anterior = DefineEnviadorEmailNFe([this](const TEmailNFe& e) {
            enviados << e;
            return aceita;
        });
        Executa(QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) VALUES "
                               "(1, 'PCN', 1, 'leiauteCancNFe_v2.00.xsd', '2.00')"));
        Executa(QStringLiteral("INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, VERSAOXML) VALUES "
                               "(2, 'PCN', 2, 'procCancNFe_v2.00.xsd', '2.00')"));
        Executa(QStringLiteral("INSERT INTO CLIENTE (CODCLIENTE, NOME, EMAIL, CONTATO) VALUES ('00000007', 'Cliente', "
                               "'cliente@exemplo.com', 'Joana')"));
        // Only the contact with ENVIAREMAILNFE 'S' should receive mail.
        Executa(QStringLiteral("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO, EMAIL, ENVIAREMAILNFE) VALUES "
                               "('00000007', 'Compras', 'compras@exemplo.com', 'S')"));
        Executa(QStringLiteral("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO, EMAIL, ENVIAREMAILNFE) VALUES "
                               "('00000007', 'Vendas', 'vendas@exemplo.com', 'N')"));
        // The invoice row links number 00001234 to customer 00000007, where the addresses come
        // from.
        Executa(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE) VALUES ('01', '00001234', '1', "
                               "'00000007')"));
    }
    void TearDown() override
    {
        DefineEnviadorEmailNFe(m_anterior);
        NFeServicos::TearDown();
    }
    // A cancelamento assinado de verdade, envolvido no procCancNFe.
    QString ProcCancAssinado()
    {
        // Signs a fresh request, strips its declaration, removes the file, and wraps it with
        // kRetCanc101.
        const QString pedido = QDir(m_xml).filePath(QStringLiteral("c.xml"));
        GeraXMLCancNFe(QStringLiteral("2.00"), pedido, kChave, QStringLiteral("2"), QStringLiteral("135110000123456"),
                       QStringLiteral("Devolução & troca de mercadoria"));
        m_gravador->respostasTexto = {kSenha};
        TAssinadorNFe::Executa({QStringLiteral("assina"), QStringLiteral("infCanc"), pedido, pedido, Certificados().p12});
        QByteArray canc = Le(pedido).trimmed();
        canc = canc.mid(canc.indexOf("?>") + 2).trimmed();
        QFile::remove(pedido);
        return QStringLiteral("<procCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">") +
               QString::fromUtf8(canc) + kRetCanc101 + QStringLiteral("</procCancNFe>");
    }
    // ENVIOEMAIL starts as 'X', so the tests can see it turn into S or N.
    void GravaComplNFe(const QString& assinado)
    {
        Executa(QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, CHAVEACESSO, CANCELXML, CANCELASSINADAXML, "
                               "ENVIOEMAIL) VALUES ('01', '00001234', '1', :P1, :P2, :P3, 'X')"),
                {kChave, kRetCanc101, assinado});
    }
    QString EnvioEmail()
    {
        return Valor(QStringLiteral("SELECT ENVIOEMAIL FROM COMPLNFE WHERE NUMNF = '00001234'")).toString();
    }
    QList<TEmailNFe> enviados;
    bool aceita = true;
    TEnviadorEmailNFe m_anterior;
};

TEST_F(NFeEmail, FimDoCancelamentoGravaValidaEEnviaAoCliente)
{
    GravaComplNFe(ProcCancAssinado());
    QString erro = QStringLiteral("x");
    PFinalizaCancelamentoNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00001234"), QStringLiteral("1"),
                             false, QString(), erro);
    EXPECT_EQ(erro, QString());
    EXPECT_TRUE(QFile::exists(QDir(m_xml).filePath(QStringLiteral("NFECANCEL_00001234.xml"))));
    ASSERT_EQ(enviados.size(), 1);
    const TEmailNFe& e = enviados.first();
    // The customer address and the flagged contact's address, joined by ';'.
    EXPECT_EQ(e.destinatarios, QStringLiteral("cliente@exemplo.com;compras@exemplo.com"));
    EXPECT_EQ(e.assunto, QStringLiteral("Cancelamento Nota Fiscal Eletrônica - Número: 00001234"));
    EXPECT_EQ(e.anexo, QDir(m_xml).filePath(QStringLiteral("NFECANCEL_00001234.xml")));
    const QStringList linhas = e.mensagem.split(QStringLiteral("\r\n"));
    // The greeting uses the customer's CONTATO field.
    EXPECT_EQ(linhas.value(0), QStringLiteral("Sr(a) Joana"));
    EXPECT_TRUE(linhas.value(3).startsWith(QStringLiteral("Atendendo a solicitação da Secretaria da Fazenda")));
    // The homologation line follows from environment 2.
    EXPECT_EQ(linhas.value(5), QStringLiteral("Nota Fiscal Eletrônica em fase de homologação."));
    EXPECT_EQ(EnvioEmail(), QStringLiteral("S"));

    // O e-mail do complemento da NF tem a vez; o servidor que recusa dá "N".
    Executa(QStringLiteral("INSERT INTO COMPLNF (CODEMPRESA, NUMNF, SERIE, NOME, EMAIL) VALUES ('01', '00001234', '1', "
                           "'Pedro', 'pedro@exemplo.com')"));
    // A refusing sender sets the flag to N.
    aceita = false;
    PFinalizaCancelamentoNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00001234"), QStringLiteral("1"),
                             false, QString(), erro);
    ASSERT_EQ(enviados.size(), 2);
    EXPECT_EQ(enviados[1].destinatarios, QStringLiteral("pedro@exemplo.com"));
    EXPECT_EQ(EnvioEmail(), QStringLiteral("N"));
}

TEST_F(NFeEmail, XmlQuebradoAindaEnviaEClienteSemEnderecoAvisa)
{
    // A procCancNFe that fails schema validation still gets its error reported, and the e-mail is
    // still sent.
    GravaComplNFe(QStringLiteral("<procCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><x/></procCancNFe>"));
    QString erro;
    PFinalizaCancelamentoNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00001234"), QStringLiteral("1"),
                             false, QString(), erro);
    EXPECT_TRUE(erro.startsWith(QLatin1String("Erro ao validar XML de envio de cancelamento. Motivo: Erro na linha ")))
        << erro.toStdString();
    EXPECT_EQ(enviados.size(), 1);

    // With no address, nothing is sent, a message is shown, and the flag stays X.
    Executa(QStringLiteral("UPDATE CLIENTE SET EMAIL = NULL"));
    Executa(QStringLiteral("UPDATE CLIENTECONTATOS SET ENVIAREMAILNFE = 'N'"));
    Executa(QStringLiteral("UPDATE COMPLNFE SET ENVIOEMAIL = 'X'"));
    EnviaEmailNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00001234"), QStringLiteral("1"), QString(), true,
                  false);
    EXPECT_EQ(enviados.size(), 1);
    EXPECT_TRUE(m_gravador->Textos().contains(
        QStringLiteral("E-mail não pode ser enviado pois o campo não foi informado no cadastro do cliente.")))
        << m_gravador->Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(EnvioEmail(), QStringLiteral("X"));
}

// Without a sender of its own the e-mail form sends, with the settings of
// ConfigMail.ini: here through the user's mail client (a fake program that
// writes its arguments), then the same client failing.
TEST_F(NFeEmail, OFormularioDeEmailEnviaPeloClienteDeEmail)
{
    // Restoring the previous sender makes the form path run.
    DefineEnviadorEmailNFe(m_anterior);
    {
        QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("ConfigMail.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Email/OpcaoEnvio"), QStringLiteral("1"));
        ini.setValue(QStringLiteral("Email/De"), QStringLiteral("posto@empresa.net"));
        ini.sync();
    }
    const QString saida = QDir(PastaTemporaria()).filePath(QStringLiteral("argumentos.txt"));
    // The helper program writes its arguments, one per line, to this file; the second line holds
    // the subject.
    qputenv("PROGRAMA_FALSO_SAIDA", saida.toLocal8Bit());
    const QString programaAnterior = TfEnviarEmail::ProgramaClienteEmail();
    TfEnviarEmail::ProgramaClienteEmail() = QStringLiteral(PROGRAMA_FALSO);
    Executa(QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, ENVIOEMAIL) VALUES ('01', '00001234', '1', 'X')"));
    EnviaEmailNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00001234"), QStringLiteral("1"),
                  QStringLiteral("/tmp/NFECANCEL_00001234.xml"), true, false);
    EXPECT_EQ(EnvioEmail(), QStringLiteral("S"));
    QFile a(saida);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QStringList argumentos = QString::fromUtf8(a.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(argumentos.value(1), QStringLiteral("Cancelamento Nota Fiscal Eletrônica - Número: 00001234"));
    EXPECT_TRUE(argumentos.contains(QStringLiteral("/tmp/NFECANCEL_00001234.xml")));
    EXPECT_TRUE(argumentos.contains(QStringLiteral("cliente@exemplo.com")));
    EXPECT_TRUE(argumentos.contains(QStringLiteral("compras@exemplo.com")));
    // The contact flagged N must not receive mail.
    EXPECT_FALSE(argumentos.contains(QStringLiteral("vendas@exemplo.com")));

    // The mail client failing raises to the caller; the flag stays as it was.
    qputenv("PROGRAMA_FALSO_CODIGO", "3");
    Executa(QStringLiteral("UPDATE COMPLNFE SET ENVIOEMAIL = 'X'"));
    EXPECT_THROW(EnviaEmailNFe(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00001234"), QStringLiteral("1"),
                               QString(), true, false),
                 std::exception);
    EXPECT_EQ(EnvioEmail(), QStringLiteral("X"));
    qunsetenv("PROGRAMA_FALSO_CODIGO");
    qunsetenv("PROGRAMA_FALSO_SAIDA");
    // Restores the environment and the mail client path for later tests.
    TfEnviarEmail::ProgramaClienteEmail() = programaAnterior;
}

TEST_F(NFeServicos, Leiaute110MandaMensagensEscapadasELeRespostaEscapada)
{
    TServidorTeste servidor;
    // Version 1.07 replaces 2.00 in the reply.
    const QByteArray ret = RetStatus("107", "Servico em Operacao").replace("versao=\"2.00\"", "versao=\"1.07\"");
    QByteArray escapada = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + ret;
    // The reply, declaration included, is XML-escaped inside the envelope.
    escapada.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    servidor.resposta = Envelope(QStringLiteral("nfeStatusServicoNF"), escapada);
    m_gravador->respostasTexto = {kSenha};
    const QString pedido = QDir(m_xml).filePath(QStringLiteral("cons.xml"));
    const QString retorno = QDir(m_xml).filePath(QStringLiteral("ret.xml"));
    GeraXMLConsStatServ(QStringLiteral("SP"), pedido, QStringLiteral("1.07"), QStringLiteral("2"));
    // A status request built by GeraXMLConsStatServ for version 1.07.
    const QByteArray saida = TAssinadorNFe::Executa(
        {QStringLiteral("status"), servidor.Url(), QStringLiteral("35;1.02"), pedido, retorno, Certificados().p12});
    ASSERT_FALSE(saida.contains("Erro Fatal")) << saida.constData();
    ASSERT_EQ(servidor.pedidos.size(), 1);
    const auto& p = servidor.pedidos.first();
    EXPECT_TRUE(p.contentType.endsWith("action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico/nfeStatusServicoNF\""));
    // The cabecMsg header and the request travel escaped inside the SOAP body.
    EXPECT_TRUE(p.corpo.contains("&lt;cabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.02\"&gt;"
                                 "&lt;versaoDados&gt;1.07&lt;/versaoDados&gt;&lt;/cabecMsg&gt;"))
        << p.corpo.constData();
    EXPECT_TRUE(p.corpo.contains("&lt;consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.07\"&gt;"));
    // The reply file is saved unescaped and parses as retConsStatServ version 1.07.
    auto r = retornos::LoadretConsStatServ(retorno);
    EXPECT_EQ(r->Get_Versao(), QStringLiteral("1.07"));
    EXPECT_EQ(r->Get_CStat(), QStringLiteral("107"));
    EXPECT_TRUE(Le(retorno).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}
