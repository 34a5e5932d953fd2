/*
 * Tests NFS-e cancellation against a fake external program steered by environment variables: it
 * logs its arguments, copies the request it receives and answers with a prepared response file.
 * The fixture seeds a city, the branch data, NFS-e parameters, a certificate entry and a status-5
 * batch row, and writes a default confirmation response. Each test runs Cancela, then checks the
 * program's runs, the files passed to it, the LOTENFSE columns, and that temporary files and the
 * progress window are gone. A last test checks the progress window itself.
 */
#include "BaseTeste.h"
#include "CaminhosNFe.h"
#include "ProgramaFalsoNFe.h"
#include "core/Excecoes.h"
#include "core/db/Transacao.h"
#include "einvoice/services/CancelamentoNFSe.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Used both to wrap the prepared response and to build the expected request.
const char* const NS = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";

// A missing or unreadable file gives an empty array.
QByteArray Le(const QString& a)
{
    QFile f(a);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString LeTexto(const QString& a)
{
    return QString::fromUtf8(Le(a));
}

class CancelamentoNFSe : public BaseTeste
{
protected:
    // The environment variables point the fake program at files in this test's folder; SAIDA is
    // cleared so only a test that sets it gets a simulated error output.
    void SetUp() override
    {
        BaseTeste::SetUp();
        m_temp = QDir(PastaTemporaria()).filePath(QStringLiteral("tmp"));
        QDir().mkpath(m_temp);
        m_args = QDir(PastaTemporaria()).filePath(QStringLiteral("args.txt"));
        m_copia = QDir(PastaTemporaria()).filePath(QStringLiteral("copia.xml"));
        m_resposta = QDir(PastaTemporaria()).filePath(QStringLiteral("resposta.xml"));
        qputenv("PROGRAMA_FALSO_NFE_ARGS", m_args.toUtf8());
        qputenv("PROGRAMA_FALSO_NFE_COPIA", m_copia.toUtf8());
        qputenv("PROGRAMA_FALSO_NFE_RESPOSTA", m_resposta.toUtf8());
        qunsetenv("PROGRAMA_FALSO_NFE_SAIDA");
        Executa(QStringLiteral("INSERT INTO CIDADES (CODCIDADE, CODMUNICIPIO) VALUES ('00001', '3550308')"));
        Executa(QStringLiteral("UPDATE FILIAIS SET CGC = '12345678000195', INSCMUNICIPAL = '998877', CODCIDADE = '00001' "
                               "WHERE CODEMPRESA = '01'"));
        // ARQUIVOCERTIFICACAO holds the fake program's path, and the schema columns hold the text
        // of the test schema files. CERTIFICADOA3 'N' selects the two-run path checked in the
        // first test.
        Executa(QStringLiteral("INSERT INTO PARANFSE (CODEMPRESA, DIRETORIOTEMP, ARQUIVOCERTIFICACAO, EXIBIRJANELACERTIFICADO, "
                               "URLWSPRODUCAO, URLWSHOMOLOGACAO, XSD_SIGNATURE, XSD_NFSE, CERTIFICADOA3) VALUES ('01', :P1, "
                               ":P2, 'N', 'https://prefeitura/producao', 'https://prefeitura/homologacao', :P3, :P4, 'N')"),
                {m_temp, QStringLiteral(PROGRAMA_FALSO_NFE), LeTexto(QStringLiteral(DUDORER_DADOS_SERVICOS "/assinatura_teste.xsd")),
                 LeTexto(QStringLiteral(DUDORER_DADOS_SERVICOS "/nfse_teste.xsd"))});
        Executa(QStringLiteral("INSERT INTO NFECERT (CODEMPRESA, TEXTOCERTIFICADO) VALUES ('01', "
                               "'nomeCertificado=posto.pfx nomeCSP=')"));
        // Status 5 is the cancellable state the tests start from.
        Lote(QStringLiteral("01"), QStringLiteral("5"));
        Resposta(QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"1\"><Confirmacao Id=\"c1\"><Pedido>"
                                "<InfPedidoCancelamento Id=\"pedidocancelamento_123\"><IdentificacaoNfse><Numero>123</Numero>"
                                "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"
                                "</Pedido><DataHoraCancelamento>2011-05-02T10:00:00</DataHoraCancelamento></Confirmacao>"
                                "</NfseCancelamento></RetCancelamento>"));
    }
    // All four variables are cleared so none leaks into later tests.
    void TearDown() override
    {
        for (const char* v : {"PROGRAMA_FALSO_NFE_ARGS", "PROGRAMA_FALSO_NFE_COPIA", "PROGRAMA_FALSO_NFE_RESPOSTA",
                              "PROGRAMA_FALSO_NFE_SAIDA"})
            qunsetenv(v);
        BaseTeste::TearDown();
    }
    // NUMERONFSE '123' and the default NUMNF match what Cancela passes; the other columns are
    // fixed.
    void Lote(const QString& empresa, const QString& status, const QString& numNF = QStringLiteral("00001234"))
    {
        Executa(QStringLiteral("INSERT INTO LOTENFSE (CODEMPRESA, LOTE, NUMERORPS, SERIERPS, TIPORPS, CODCLIENTE, NUMNF, "
                               "SERIENF, NUMERONFSE, STATUS, TIPOAMBIENTE) VALUES (:P1, 7, '55', 'A', '1', '00000001', "
                               ":P2, '1', '123', :P3, '2')"),
                {empresa, numNF, status});
    }
    // m_textoResposta keeps the text without the XML declaration so tests can compare it with what
    // is stored in CANCELXML; Truncate makes a second call replace the first response.
    void Resposta(const QString& corpo)
    {
        m_textoResposta = QStringLiteral("<CancelarNfseResposta xmlns=\"%1\">%2</CancelarNfseResposta>")
                              .arg(QLatin1String(NS), corpo);
        QFile f(m_resposta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + m_textoResposta.toUtf8());
    }
    // Always asks to cancel NFS-e 123 for NF 00001234, series 1, and returns the Exception
    // message, or an empty string on success.
    QString Cancela()
    {
        try {
            TClassGeraXMLNFSe(ZeZidivud.get(), QStringLiteral("01"))
                .PGeraCancelamento(QStringLiteral("123"), QStringLiteral("00001234"), QStringLiteral("1"));
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }
    // One line per run of the fake program, fields separated by '|', as the expected lists below
    // show.
    QStringList Execucoes() const
    {
        return LeTexto(m_args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString Col(const QString& coluna, const QString& empresa = QStringLiteral("01"))
    {
        return Valor(QStringLiteral("SELECT %1 FROM LOTENFSE WHERE CODEMPRESA = :P1").arg(coluna), {empresa}).toString();
    }
    // Run after success and failure alike: the request and response files must be deleted and the
    // progress window closed.
    void ConfereLimpeza()
    {
        EXPECT_FALSE(QFile::exists(QDir(m_temp).filePath(QStringLiteral("temp_solicita_cancelamento_123.xml"))));
        EXPECT_FALSE(QFile::exists(QDir(m_temp).filePath(QStringLiteral("temp_resposta_sit_123.xml"))));
        EXPECT_EQ(ProgressoNFSe(), nullptr);
    }
    QString m_temp, m_args, m_copia, m_resposta, m_textoResposta;
};

} // namespace

TEST_F(CancelamentoNFSe, PedidoAssinadoTransmitidoERespostaGravada)
{
    EXPECT_EQ(Cancela(), QString());
    const QString ns = QLatin1String(NS);
    // The copy is what the fake program received: the namespace is repeated on inner elements, the
    // text ends with CRLF, and the CNPJ, municipal registration and city code come from the rows
    // seeded in SetUp.
    EXPECT_EQ(LeTexto(m_copia),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CancelarNfseEnvio xmlns=\"%1\"><Pedido xmlns=\"%1\">"
                             "<InfPedidoCancelamento xmlns=\"%1\" Id=\"pedidocancelamento_123\"><IdentificacaoNfse>"
                             "<Numero>123</Numero><Cnpj>12345678000195</Cnpj><InscricaoMunicipal>998877</InscricaoMunicipal>"
                             "<CodigoMunicipio>3550308</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento xmlns=\"%1\">"
                             "2</CodigoCancelamento></InfPedidoCancelamento></Pedido></CancelarNfseEnvio>\r\n")
                  .arg(ns));
    const QString pedido = QDir(m_temp).filePath(QStringLiteral("temp_solicita_cancelamento_123.xml"));
    const QString cabecalho = QDir(m_temp).filePath(QStringLiteral("cabecalho_envio.xml"));
    const QString retorno = QDir(m_temp).filePath(QStringLiteral("temp_resposta_sit_123.xml"));
    // Two runs: signing InfPedidoCancelamento in place (same input and output file), then sending
    // with the header file to the homologation URL.
    EXPECT_EQ(Execucoes(),
              (QStringList{QStringList{"assina", "InfPedidoCancelamento", pedido, pedido, "posto.pfx"}.join('|'),
                           QStringList{"cancela", "https://prefeitura/homologacao", cabecalho, pedido, retorno, "posto.pfx"}
                               .join('|')}));
    EXPECT_EQ(LeTexto(cabecalho), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cabecalho xmlns=\"%1\" "
                                                 "versao=\"1.00\"><versaoDados>1.00</versaoDados></cabecalho>\r\n")
                                      .arg(ns));
    // On success the status becomes 6, CANCELXML holds the response with an uppercase UTF-8
    // declaration, and SINCCANCELAMENTO becomes 1.
    EXPECT_EQ(Col(QStringLiteral("STATUS")), QStringLiteral("6"));
    EXPECT_EQ(Col(QStringLiteral("CANCELXML")), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + m_textoResposta);
    EXPECT_EQ(Col(QStringLiteral("SINCCANCELAMENTO")), QStringLiteral("1"));
    // Outside the A3 path, the NFS-e schema file is not left in the temporary folder.
    EXPECT_FALSE(QFile::exists(QDir(m_temp).filePath(QStringLiteral("temp_xsd_nfse.xsd"))));
    ConfereLimpeza();
}

// The updates go through the caller's transaction, so rolling it back restores status 5, a null
// CANCELXML and SINCCANCELAMENTO 0.
TEST_F(CancelamentoNFSe, TudoDesfeitoQuandoQuemChamaVolta)
{
    {
        TTransacao transacao(ZeZidivud.get());
        EXPECT_EQ(Cancela(), QString());
        transacao.Cancela();
    }
    EXPECT_EQ(Col(QStringLiteral("STATUS")), QStringLiteral("5"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT CANCELXML FROM LOTENFSE")).isNull());
    EXPECT_EQ(Col(QStringLiteral("SINCCANCELAMENTO")), QStringLiteral("0"));
}

TEST_F(CancelamentoNFSe, MensagensDeRetornoEErroSimplificado)
{
    Resposta(QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota já cancelada</Mensagem>"
                            "</MensagemRetorno><MensagemRetorno><Codigo>E12</Codigo><Mensagem>Número inválido</Mensagem>"
                            "</MensagemRetorno></ListaMensagemRetorno>"));
    // Each message becomes "code - text" followed by \r, and the status stays 5.
    EXPECT_EQ(Cancela(), QStringLiteral("E79 - Nota já cancelada\rE12 - Número inválido\r"));
    EXPECT_EQ(Col(QStringLiteral("STATUS")), QStringLiteral("5"));
    ConfereLimpeza();

    // With SAIDA set, the fake program prints this text; the "Erro Simplificado: " prefix is
    // replaced by the cancellation error message.
    qputenv("PROGRAMA_FALSO_NFE_SAIDA", "Erro Simplificado: Certificado vencido");
    EXPECT_EQ(Cancela(), QStringLiteral("Erro ao solicitar cancelamento de NFS-e: Certificado vencido"));
    ConfereLimpeza();
}

TEST_F(CancelamentoNFSe, SoCancelaNotaDaPropriaFilialEmSituacaoQuePermite)
{
    // In status 6 or 1 the call neither fails nor runs the program.
    for (const char* status : {"6", "1"}) {
        Executa(QStringLiteral("UPDATE LOTENFSE SET STATUS = :P1 WHERE CODEMPRESA = '01'"), {QString::fromLatin1(status)});
        EXPECT_EQ(Cancela(), QString());
        EXPECT_TRUE(Execucoes().isEmpty());
    }
    // Outra filial com o mesmo número de NFS-e, cancelável, não decide nada.
    Executa(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'Outra')"));
    // Branch 01 is now in status 1, so nothing runs, and the other branch's status-5 row with the
    // same numbers is left unchanged.
    Lote(QStringLiteral("02"), QStringLiteral("5"));
    EXPECT_EQ(Cancela(), QString());
    EXPECT_TRUE(Execucoes().isEmpty());
    EXPECT_EQ(Col(QStringLiteral("STATUS"), QStringLiteral("02")), QStringLiteral("5"));

    // Forcing cancellation of an unknown NFS-e number throws instead of passing silently.
    try {
        TClassProcessaNFSe(ZeZidivud.get(), QStringLiteral("01"))
            .PForcaCancelamento(QStringLiteral("999"), QStringLiteral("00001234"), QStringLiteral("1"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("NFS-e não encontrada ao forçar cancelamento"));
    }
}

TEST_F(CancelamentoNFSe, CertificadoA3CancelaNumaExecucaoEDeixaOsEsquemas)
{
    // With an A3 certificate, one "cancelamentocompleto" run does everything, and both schema
    // files stay in the temporary folder.
    Executa(QStringLiteral("UPDATE PARANFSE SET CERTIFICADOA3 = 'S'"));
    EXPECT_EQ(Cancela(), QString());
    const QStringList exec = Execucoes();
    ASSERT_EQ(exec.size(), 1);
    EXPECT_TRUE(exec.first().startsWith(QLatin1String("cancelamentocompleto|https://prefeitura/homologacao|")));
    EXPECT_TRUE(QFile::exists(QDir(m_temp).filePath(QStringLiteral("temp_xsd_nfse.xsd"))));
    EXPECT_TRUE(QFile::exists(QDir(m_temp).filePath(QStringLiteral("temp_xsd_signature.xsd"))));
    EXPECT_EQ(Col(QStringLiteral("STATUS")), QStringLiteral("6"));
    ConfereLimpeza();
}

// The progress window is created once, reused when shown again, updated through
// PMensagemProgressoNFSe, and set back to null when closed.
TEST(ProgressoNFSe, JanelaSemBordaNoTopoComMensagemEBarraCheia)
{
    PMostraProgressoNFSe();
    TFrmProgressoNFSE* j = ProgressoNFSe();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Nota Fiscal de Serviço Eletrônica"));
    EXPECT_EQ(j->size(), QSize(327, 176));
    EXPECT_TRUE(j->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(j->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* rotulo = j->findChild<QLabel*>(QStringLiteral("LbMensagem"));
    auto* barra = j->findChild<QProgressBar*>(QStringLiteral("Progresso"));
    ASSERT_TRUE(rotulo && barra);
    EXPECT_TRUE(rotulo->font().bold());
    EXPECT_TRUE(rotulo->wordWrap());
    // The bar is shown full rather than counting progress.
    EXPECT_EQ(barra->value(), barra->maximum());
    PMostraProgressoNFSe();
    EXPECT_EQ(ProgressoNFSe(), j) << "mostrar de novo usa a mesma janela";
    PMensagemProgressoNFSe(QStringLiteral("Assinando o XML"));
    EXPECT_EQ(rotulo->text(), QStringLiteral("Assinando o XML"));
    PFechaProgressoNFSe();
    EXPECT_EQ(ProgressoNFSe(), nullptr);
}
