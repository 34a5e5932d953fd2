/*
 * Runs the background NF-e synchronization against a fake SOAP service on the loopback interface,
 * then checks what was sent and what was written to the database. TServicoFalso listens on a free
 * local port. It answers the description GET with a document that points back to its own port, and
 * answers each POST with true or false for either the activity check or the sync call, keeping
 * every sync body in arrival order. The fixture stores the service URL in PARANFE and seeds one
 * invoice. Each test queues entries with Fila, starts the transmission, and pumps events with
 * Espera until the service or the tables reach the expected state.
 */
#include "BaseTeste.h"
#include "core/Excecoes.h"
#include "core/PastaPrograma.h"
#include "einvoice/services/LogNFe.h"
#include "einvoice/services/SincronizacaoNFe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// O serviço do fabricante, falso, em 127.0.0.1: a descrição (GET) e as duas
// operações (POST), com respostas configuráveis.
class TServicoFalso : public QObject
{
public:
    TServicoFalso()
    {
        // With no port given, the server binds any free port on 127.0.0.1. It runs on the test
        // thread's event loop, so nothing is answered unless that thread processes events, which
        // is what Espera does.
        m_servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                // Each connection gets its own shared buffer, captured by its readyRead lambda.
                // Bytes arriving over several readyRead signals therefore pile up per socket until
                // a whole request is present.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] { Le(s, *buffer); });
            }
        });
    }
    // The port is read from the listening server. SetUp stores this URL in PARANFE, so the member
    // must be constructed and listening before SetUp runs.
    QString Wsdl() const { return QStringLiteral("http://127.0.0.1:%1/wsdl/IDisponibilizaNFe").arg(m_servidor.serverPort()); }

    // Value returned for FVerificaAtividade. False makes the service look out of activity, which
    // ends the pass with an error.
    bool ativo = true;
    // Value returned for FSincronizaNFe. False reports that the entry was refused.
    bool sincroniza = true;
    // Milliseconds to wait before answering a POST. GET replies are never delayed. A delay keeps a
    // pass busy so a second start can arrive while it runs.
    int atrasoMs = 0;
    QList<QByteArray> sincronizados; // corpos de FSincronizaNFe, em ordem
    // Counts every complete request, GET included. The test with synchronization switched off
    // expects it to stay 0.
    int pedidos = 0;

private:
    // Handles one HTTP request once it is complete. It returns early until both the blank line
    // ending the headers and the whole Content-Length body have arrived. It then clears the buffer
    // and builds the reply for the method and SOAP action.
    void Le(QTcpSocket* s, QByteArray& buffer)
    {
        buffer += s->readAll();
        // indexOf returns -1 until the header terminator has arrived, so a request split across
        // reads just waits for more data.
        const qsizetype fim = buffer.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        const QByteArray cab = buffer.left(fim);
        qsizetype tamanho = 0;
        QByteArray acao;
        // Header names are matched case-insensitively. 15 and 11 are the lengths of
        // "content-length:" and "soapaction:", so mid() keeps only the value.
        for (const QByteArray& l : cab.split('\n')) {
            const QByteArray linha = l.trimmed();
            if (linha.toLower().startsWith("content-length:"))
                tamanho = linha.mid(15).trimmed().toLongLong();
            if (linha.toLower().startsWith("soapaction:"))
                acao = linha.mid(11).trimmed();
        }
        // Example: if the terminator starts at 200 and Content-Length is 50, the buffer must hold
        // at least 200 + 4 + 50 = 254 bytes before the body is taken.
        if (buffer.size() < fim + 4 + tamanho)
            return;
        const QByteArray corpo = buffer.mid(fim + 4, tamanho);
        buffer.clear();
        ++pedidos;
        QByteArray resposta;
        // The description's soap:address points to /soap/IDisponibilizaNFe on this same port, so
        // the client sends its POSTs back to this server.
        if (cab.startsWith("GET")) {
            resposta = "<?xml version=\"1.0\"?><definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\"><service name=\"IDisponibilizaNFeservice\">"
                       "<port name=\"IDisponibilizaNFePort\" binding=\"IDisponibilizaNFebinding\"><soap:address location=\"http://127.0.0.1:" +
                       QByteArray::number(m_servidor.serverPort()) + "/soap/IDisponibilizaNFe\"/></port></service></definitions>";
        } else {
            // Only a SOAPAction containing "#FVerificaAtividade" counts as the activity check. Any
            // other POST is treated as a sync call and its body is recorded for the assertions.
            const bool verifica = acao.contains("#FVerificaAtividade");
            if (!verifica)
                sincronizados << corpo;
            const QByteArray op = verifica ? "FVerificaAtividade" : "FSincronizaNFe";
            const bool valor = verifica ? ativo : sincroniza;
            resposta = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<SOAP-ENV:Body><NS1:" + op + "Response xmlns:NS1=\"urn:UDisponibilizaNFeIntf-IDisponibilizaNFe\">"
                       "<return>" + (valor ? "true" : "false") + "</return></NS1:" + op + "Response></SOAP-ENV:Body>"
                       "</SOAP-ENV:Envelope>";
        }
        // The reply announces Connection: close, and the socket is disconnected right after
        // writing, so each request uses its own connection.
        const QByteArray http = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                                QByteArray::number(resposta.size()) + "\r\nConnection: close\r\n\r\n" + resposta;
        auto envia = [s, http] {
            s->write(http);
            s->flush();
            s->disconnectFromHost();
        };
        // A delayed reply is queued on a timer that uses the socket as its context. If the socket
        // is destroyed first, the reply is never sent.
        if (atrasoMs > 0 && !cab.startsWith("GET"))
            QTimer::singleShot(atrasoMs, s, envia);
        else
            envia();
    }
    QTcpServer m_servidor;
};

// Atende os eventos do servidor falso enquanto a condição não vale (com um
// limite largo só para não travar a execução dos testes).
bool Espera(const std::function<bool()>& condicao)
{
    // Polls for up to 60 seconds. Each round runs pending events for at most 20 ms and then sleeps
    // 5 ms. On timeout it returns false, so ASSERT_TRUE fails instead of hanging the run.
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

class Sincronizacao : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The program folder is pointed at a temporary folder, and the log is closed both here and
        // in TearDown.
        DefinePastaPrograma(PastaTemporaria());
        EncerraLog();
        // The CNPJ 12345678000195 set here is asserted verbatim in the first sync body.
        Executa(QStringLiteral("UPDATE FILIAIS SET CGC = '12345678000195' WHERE CODEMPRESA = '01'"));
        // Parameters for company 01: environment '2', the fake service URL bound to :P1, and 'S'
        // to switch synchronization on. One test later sets the flag to 'N' and the URL to NULL.
        Executa(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, URLWSRUREVADERARIDI, SINCRONIZANFEKIV) "
                               "VALUES ('01', '2', :P1, 'S')"),
                {m_servico.Wsdl()});
        NotaFiscal(QStringLiteral("00001234"));
    }
    void TearDown() override
    {
        // The transmission is stopped before the log is closed and the folder is reset.
        EncerraTransmissaoNFeWSKiv();
        EncerraLog();
        DefinePastaPrograma(QString());
        BaseTeste::TearDown();
    }
    // Inserts the NFSAIDC header and its COMPLNFE row for company 01, series 1. The emission date
    // is 2011-05-02 and the XML columns hold placeholders. Every call reuses the same access key.
    void NotaFiscal(const QString& numNF)
    {
        Executa(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO) VALUES ('01', :P1, '1', "
                               "'2011-05-02 10:00:00')"),
                {numNF});
        Executa(QStringLiteral("INSERT INTO COMPLNFE (CODEMPRESA, NUMNF, SERIE, CHAVEACESSO, PROTNFEASSINADAXML, "
                               "CANCELASSINADAXML) VALUES ('01', :P1, '1', '35110512345678000195550010000012341000012340', "
                               "'<nfeProc/>', '<procCancNFe/>')"),
                {numNF});
    }
    // Builds a TDadosNFe keyed by company 01, the given number and series 1, and queues it with
    // AdicionaFila. The tests expect queueing to set SINCEMISSAO to 1. A number that is not 8
    // characters throws Exception.
    void Fila(TTipoNFe tipo, TTipoSincNFe sinc, const QString& numNF)
    {
        TDadosNFe d;
        d.TipoNFe = tipo;
        d.TipoSincNFe = sinc;
        d.DefineChaves(QStringLiteral("01"), numNF, QStringLiteral("1"));
        TClassDisponibilizaNFeWSKiv(ZeZidivud.get()).AdicionaFila(d, true);
    }
    // Inserts one LOTENFSE row. The lot number fills LOTE and, as text, NUMERORPS, and the given
    // STATUS decides whether the lot is sent.
    void Lote(const QString& status, const QString& numNF, int lote)
    {
        Executa(QStringLiteral("INSERT INTO LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, CODCLIENTE, NUMNF, "
                               "SERIENF, NUMERONFSE, CODIGOVERIFICACAO, STATUS, NFSEGERADA) VALUES ('01', :P1, :P2, 'A', "
                               "'1', '00000001', :P3, '1', '123', 'ABC', :P4, '<Nfse/>')"),
                {lote, QString::number(lote), numNF, status});
    }
    QString Col(const QString& sql)
    {
        return Valor(sql).toString();
    }
    // Being a member, the fake service is listening before SetUp runs, so Wsdl() already has the
    // real port.
    TServicoFalso m_servico;
};

} // namespace

// The emission of 00001234 is queued before its cancellation, and both NFS-e lots get SINCEMISSAO
// 1. Exactly three sync calls are expected: NF-e emission, then cancellation, then the NFS-e of
// lot 1.
TEST_F(Sincronizacao, EnviaEmissaoAntesDoCancelamentoEConfirma)
{
    Fila(tpNFe, tsEMISSAO, QStringLiteral("00001234"));
    Fila(tpNFe, tsCANCELAMENTO, QStringLiteral("00001234"));
    Lote(QStringLiteral("5"), QStringLiteral("00001234"), 1);
    NotaFiscal(QStringLiteral("00009999"));
    Lote(QStringLiteral("4"), QStringLiteral("00009999"), 2);
    Executa(QStringLiteral("UPDATE LOTENFSE SET SINCEMISSAO = 1"));
    IniciaTransmissaoNFeWSKiv(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("02/05/2011"));
    // The bodies can arrive before the rows are updated, so a second wait runs until both the
    // cancellation and lot 1 read 2.
    ASSERT_TRUE(Espera([&] { return m_servico.sincronizados.size() >= 3; }));
    ASSERT_TRUE(Espera([&] {
        return Col(QStringLiteral("SELECT SINCCANCELAMENTO FROM COMPLNFE")) == QLatin1String("2") &&
               Col(QStringLiteral("SELECT SINCEMISSAO FROM LOTENFSE WHERE LOTE = 1")) == QLatin1String("2");
    }));
    ASSERT_EQ(m_servico.sincronizados.size(), 3);
    EXPECT_TRUE(m_servico.sincronizados[0].contains("tsEMISSAO") && m_servico.sincronizados[0].contains("tpNFe"));
    EXPECT_TRUE(m_servico.sincronizados[1].contains("tsCANCELAMENTO"));
    EXPECT_TRUE(m_servico.sincronizados[2].contains("tpNFSe"));
    EXPECT_TRUE(m_servico.sincronizados[0].contains("<CNPJ xsi:type=\"xsd:string\">12345678000195</CNPJ>"));
    EXPECT_TRUE(m_servico.sincronizados[0].contains("<NumNF xsi:type=\"xsd:string\">00001234</NumNF>"));
    // The movement date is sent with a zero time, although NFSAIDC stores 10:00.
    EXPECT_TRUE(m_servico.sincronizados[0].contains("<DataMov xsi:type=\"xsd:dateTime\">2011-05-02T00:00:00"));
    EXPECT_EQ(Col(QStringLiteral("SELECT SINCEMISSAO FROM COMPLNFE")), QStringLiteral("2"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT SINCERRO FROM COMPLNFE")).isNull());
    // O lote com STATUS 4 nunca é enviado.
    EXPECT_EQ(Col(QStringLiteral("SELECT SINCEMISSAO FROM LOTENFSE WHERE LOTE = 2")), QStringLiteral("1"));
}

// Each case stops the previous transmission, resets the entry, sets the service replies, and
// queues again. Both the inactive service and the refused sync must leave SINCEMISSAO at 3, with
// the message cut to 100 characters in SINCERRO.
TEST_F(Sincronizacao, ServicoInativoOuQueRecusaDaFalha)
{
    struct
    {
        bool ativo, sincroniza;
        QString erro;
    } casos[] = {
        {false, true, QStringLiteral("O webservice de sincronização de NF-e da KIV Informática não está em atividade!")},
        {true, false, QStringLiteral("Processado nota com Erro: Codigo Empresa: 01 NF: 00001234 Serie: 1")},
    };
    for (const auto& c : casos) {
        EncerraTransmissaoNFeWSKiv();
        Executa(QStringLiteral("UPDATE COMPLNFE SET SINCEMISSAO = 0, SINCERRO = NULL"));
        m_servico.ativo = c.ativo;
        m_servico.sincroniza = c.sincroniza;
        Fila(tpNFe, tsEMISSAO, QStringLiteral("00001234"));
        IniciaTransmissaoNFeWSKiv(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("02/05/2011"));
        ASSERT_TRUE(Espera([&] { return Col(QStringLiteral("SELECT SINCEMISSAO FROM COMPLNFE")) == QLatin1String("3"); }));
        EXPECT_EQ(Col(QStringLiteral("SELECT SINCERRO FROM COMPLNFE")), c.erro.left(100));
    }
}

// A 4-character number is refused with an Exception, and COMPLNFE is left untouched (COALESCE
// covers a null column). A valid entry is then queued and the transmission started under two
// settings: sync switched off, and sync on with no URL.
TEST_F(Sincronizacao, FilaRecusaNumeroCurtoEDesligadaNaoEnvia)
{
    try {
        Fila(tpNFe, tsEMISSAO, QStringLiteral("1234"));
        ADD_FAILURE() << "devia recusar";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ao adicionar a NF-e na fila de sincronização com o webservice da KIV "
                                              "Informática, o seguinte erro foi encontrado:\r\rO número da NF deve possuir "
                                              "8 caracteres!"));
    }
    EXPECT_EQ(Col(QStringLiteral("SELECT COALESCE(SINCEMISSAO, 0) FROM COMPLNFE")), QStringLiteral("0"));

    Fila(tpNFe, tsEMISSAO, QStringLiteral("00001234"));
    for (const char* sql : {"UPDATE PARANFE SET SINCRONIZANFEKIV = 'N'",
                            "UPDATE PARANFE SET SINCRONIZANFEKIV = 'S', URLWSRUREVADERARIDI = NULL"}) {
        Executa(QString::fromLatin1(sql));
        IniciaTransmissaoNFeWSKiv(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("02/05/2011"));
        auto* s = InstanciaTransmissaoNFeWSKiv();
        // Waits until the thread has at least started, so stopping it and checking the counters
        // does not happen before it ran.
        ASSERT_TRUE(Espera([&] { return s->isFinished() || s->isRunning(); }));
        EncerraTransmissaoNFeWSKiv();
        // pedidos is never reset, so the second round also shows that neither run reached the
        // service. The entry stays pending at 1.
        EXPECT_EQ(m_servico.pedidos, 0);
        EXPECT_EQ(Col(QStringLiteral("SELECT SINCEMISSAO FROM COMPLNFE")), QStringLiteral("1"));
    }
}

// A 300 ms reply delay keeps the first pass waiting after its body arrives. The second start
// happens during that pass and must lead to another pass that picks up 00001235.
TEST_F(Sincronizacao, InicioDuranteUmaPassadaRodaOutraDepois)
{
    NotaFiscal(QStringLiteral("00001235"));
    m_servico.atrasoMs = 300;
    Fila(tpNFe, tsEMISSAO, QStringLiteral("00001234"));
    IniciaTransmissaoNFeWSKiv(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("02/05/2011"));
    ASSERT_TRUE(Espera([&] { return m_servico.sincronizados.size() >= 1; }));
    Fila(tpNFe, tsEMISSAO, QStringLiteral("00001235"));
    IniciaTransmissaoNFeWSKiv(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("02/05/2011"));
    ASSERT_TRUE(Espera([&] {
        return Col(QStringLiteral("SELECT SINCEMISSAO FROM COMPLNFE WHERE NUMNF = '00001235'")) == QLatin1String("2");
    }));
    EXPECT_EQ(Col(QStringLiteral("SELECT SINCEMISSAO FROM COMPLNFE WHERE NUMNF = '00001234'")), QStringLiteral("2"));
    // Encerrar durante uma passada termina limpo.
    Executa(QStringLiteral("UPDATE COMPLNFE SET SINCEMISSAO = 1"));
    IniciaTransmissaoNFeWSKiv(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("02/05/2011"));
    // Snapshot of the bodies already received, so the wait below reacts only to a body from this
    // new pass.
    const int antes = m_servico.sincronizados.size();
    ASSERT_TRUE(Espera([&] { return m_servico.sincronizados.size() > antes; }));
    EncerraTransmissaoNFeWSKiv();
    const QString situacao = Col(QStringLiteral("SELECT SINCEMISSAO FROM COMPLNFE WHERE NUMNF = '00001234'"));
    EXPECT_TRUE(situacao == QLatin1String("1") || situacao == QLatin1String("2") || situacao == QLatin1String("3"));
}
