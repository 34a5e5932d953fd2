/*
 * Creates the test certificates once per run by calling the openssl command line in a temporary
 * folder that lasts the whole run. It also runs a loopback HTTPS server that demands a client
 * certificate, collects each HTTP request by its Content-Length, and answers with a prepared SOAP
 * text. Certificados caches what Cria produced, TServidorTeste loads the server files listed
 * there, and Envelope builds the SOAP reply the tests assign to resposta.
 */
#include "ApoioServicos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace apoioservicos {

namespace {

// openssl runs inside pasta, so relative output names land there. A timeout after two minutes or a
// nonzero exit fills erro with the command line and standard error and returns false.
bool Roda(const QStringList& args, const QString& pasta, QString& erro)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        erro = QStringLiteral("openssl %1: %2").arg(args.join(QLatin1Char(' ')), QString::fromUtf8(p.readAllStandardError()));
        return false;
    }
    return true;
}

// Stops at the first failing step, leaving ok false and erro set; file paths are filled only after
// every step succeeds.
TCertificadosTeste Cria()
{
    // A static folder keeps the files alive after Cria returns, for every later test in the run.
    static QTemporaryDir dir;
    TCertificadosTeste c;
    c.pasta = dir.path();
    auto f = [&](const char* nome) { return QDir(c.pasta).filePath(QLatin1String(nome)); };
    {
        QFile ext(f("ext.cnf"));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1\n");
    }
    const QString dias = QStringLiteral("30");
    // The order matters: both authorities first, then one server request signed by each authority,
    // then the client request signed by the test authority and exported twice to PKCS#12, the
    // second time with the authority in the chain.
    const QList<QStringList> passos = {
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.crt", "-days", dias, "-subj", "/CN=AC Teste Dudorer"},
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "outra.key", "-out", "outra.crt", "-days", dias, "-subj", "/CN=AC Estranha"},
        {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj", "/CN=127.0.0.1"},
        {"x509", "-req", "-in", "srv.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-out", "srv.crt", "-days", dias, "-extfile", "ext.cnf"},
        {"x509", "-req", "-in", "srv.csr", "-CA", "outra.crt", "-CAkey", "outra.key", "-CAcreateserial", "-out", "estranho.crt", "-days", dias, "-extfile", "ext.cnf"},
        {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "cli.key", "-out", "cli.csr", "-subj", "/CN=AUTO POSTO DUDORER LTDA:12345678000195"},
        {"x509", "-req", "-in", "cli.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-out", "cli.crt", "-days", dias},
        {"pkcs12", "-export", "-legacy", "-inkey", "cli.key", "-in", "cli.crt", "-out", "cli.p12", "-passout", "pass:" + kSenha},
        {"pkcs12", "-export", "-legacy", "-inkey", "cli.key", "-in", "cli.crt", "-certfile", "ca.crt", "-out", "cadeia.p12", "-passout", "pass:" + kSenha},
    };
    for (const QStringList& p : passos)
        if (!Roda(p, c.pasta, c.erro))
            return c;
    c.ca = f("ca.crt");
    c.caChave = f("ca.key");
    c.servidor = f("srv.crt");
    c.servidorChave = f("srv.key");
    c.estranho = f("estranho.crt");
    // The strange certificate was issued from srv.csr, so its key is srv.key as well.
    c.estranhoChave = f("srv.key");
    c.cliente = f("cli.crt");
    c.p12 = f("cli.p12");
    c.p12Cadeia = f("cadeia.p12");
    c.ok = true;
    return c;
}

// An open failure is not checked; the result is then empty.
QByteArray LeArquivo(const QString& a)
{
    QFile f(a);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// The static local runs Cria once, on first use; every later call returns the same result,
// including a failed one.
const TCertificadosTeste& Certificados()
{
    static const TCertificadosTeste c = Cria();
    return c;
}

// confiavel chooses between the server certificate from the test authority and the one from the
// other authority; both use srv.key. VerifyPeer with only the test authority as CA requires a
// client certificate chained to it.
TServidorTeste::TServidorTeste(bool confiavel)
{
    const auto& c = Certificados();
    QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
    cfg.setLocalCertificate(QSslCertificate(LeArquivo(confiavel ? c.servidor : c.estranho), QSsl::Pem));
    cfg.setPrivateKey(QSslKey(LeArquivo(c.servidorChave), QSsl::Rsa, QSsl::Pem));
    cfg.setCaCertificates(QSslCertificate::fromPath(c.ca, QSsl::Pem));
    cfg.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_servidor.setSslConfiguration(cfg);
    // Counts handshakes as they start, including ones that later fail.
    QObject::connect(&m_servidor, &QSslServer::startedEncryptionHandshake, this, [this](QSslSocket*) { ++conexoes; });
    QObject::connect(&m_servidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Drains every pending connection each time the signal fires.
        while (auto* s = static_cast<QSslSocket*>(m_servidor.nextPendingConnection())) {
            // The buffer is shared by the copies of the lambda, so data accumulates across
            // readyRead calls on one socket.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(s, &QSslSocket::readyRead, this, [this, s, buffer] {
                buffer->append(s->readAll());
                // Nothing is parsed until the blank line ending the headers has arrived.
                const qsizetype fim = buffer->indexOf("\r\n\r\n");
                if (fim < 0)
                    return;
                const QByteArray cab = buffer->left(fim);
                qsizetype tamanho = 0;
                QByteArray tipo;
                for (const QByteArray& l : cab.split('\n')) {
                    const QByteArray linha = l.trimmed();
                    if (linha.toLower().startsWith("content-length:"))
                        tamanho = linha.mid(15).trimmed().toLongLong();
                    if (linha.toLower().startsWith("content-type:"))
                        tipo = linha.mid(13).trimmed();
                }
                // Waits for the whole body; for example, headers ending at fim = 100 with length
                // 42 need 100 + 4 + 42 = 146 bytes.
                if (buffer->size() < fim + 4 + tamanho)
                    return;
                // Clearing the buffer after recording lets a later request on the same socket
                // start fresh; any bytes past the body are dropped too.
                pedidos.append({cab, buffer->mid(fim + 4, tamanho), tipo, s->peerCertificate()});
                buffer->clear();
                // With no response set, the request is still recorded, but the connection stays
                // open with no answer.
                if (resposta.isEmpty())
                    return; // nunca responde
                // The reply announces Connection: close and is flushed before the socket
                // disconnects.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: " +
                         QByteArray::number(resposta.size()) + "\r\nConnection: close\r\n\r\n" + resposta);
                s->flush();
                s->disconnectFromHost();
            });
        }
    });
    // Listens on loopback at a port the system picks; Url reads that port back.
    m_servidor.listen(QHostAddress::LocalHost);
}

QString TServidorTeste::Url() const
{
    return QStringLiteral("https://127.0.0.1:%1/ws/servico.asmx").arg(m_servidor.serverPort());
}

// Wraps the document, inserted without escaping, in a SOAP 1.2 body element named operacao +
// "Result"; for example, "x" gives <xResult …>.
QByteArray Envelope(const QString& operacao, const QByteArray& documento)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><" + operacao.toUtf8() + "Result xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/x\">" + documento +
           "</" + operacao.toUtf8() + "Result></soap:Body></soap:Envelope>";
}

} // namespace apoioservicos
