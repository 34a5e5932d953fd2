// Cancelling the invoicing of an order of type "51" whose NF is an NF-e:
// the reason, the service status, the authority's cancellation through the
// built-in signing service against HTTPS stubs on 127.0.0.1, and what is
// stored (or not) for each answer.
#include "ApoioServicos.h"
#include "ExemplosBase.h"
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/QueryBdeDbExpress.h"
#include "einvoice/services/AssinadorNFe.h"
#include "einvoice/services/SincronizacaoNFe.h"
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/cancellation/FCancFat.h"

#include <QDir>
#include <QFile>
#include <QSettings>

using namespace apoioservicos;

namespace {

const QString kChave = QStringLiteral("35110512345678000195550010000012341000012340");

// Builds the body of a status-service reply. The given cStat is placed between fixed fields, and
// xMotivo always reads "Servico em Operacao". Only "107" is passed, in SetUp.
QByteArray RetStatus(const char* cStat)
{
    return QByteArray("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><tpAmb>2</tpAmb>"
                      "<verAplic>SP-2</verAplic><cStat>") +
           cStat + "</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF><dhRecbto>2011-05-02T14:03:27</dhRecbto>"
                   "</retConsStatServ>";
}

// Builds the body of a cancellation reply for kChave with the given cStat and xMotivo. The
// cancellation protocol is always 135110000123457. It differs from the authorization protocol
// 135110000123456 that SetUp stores, and the partial-failure test expects the former in its
// message.
QByteArray RetCanc(const char* cStat, const char* motivo)
{
    return QByteArray("<retCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCanc Id=\"ID1\">"
                      "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>") +
           cStat + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>35</cUF><chNFe>" + kChave.toUtf8() +
           "</chNFe><dhRecbto>2011-05-02T14:03:27</dhRecbto><nProt>135110000123457</nProt></infCanc></retCancNFe>";
}

// Fixture with one company '01' in SP, one invoiced order 51/00000051 and its NF-e 00000010 series
// 1. Two local stubs stand for the status and cancellation services. Every test drives the
// TFCancFat form and then inspects the recorded messages, the stub's requests and the database.
class CancelaFaturNFe : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Stops the test when the certificate set is unusable and prints its error, since every
        // later step signs or connects with it.
        ASSERT_TRUE(Certificados().ok) << Certificados().erro.toStdString();
        DefinePastaPrograma(PastaTemporaria());
        // Starts each test with no signing session open. The 60000 ms timeout then applies until a
        // test lowers it, as SemRespostaDaSefaz does with 500.
        TAssinadorNFe::EncerraSessao();
        TAssinadorNFe::DefineTempoLimite(60000);
        // Keeps the previous retry count that the call returns, so TearDown can put it back.
        m_tentativas = TCancelaFatur::DefineTentativasRetornoNFe(2);
        m_xml = QDir(PastaTemporaria()).filePath(QStringLiteral("xml"));
        QDir().mkpath(m_xml);
        {
            // The inner braces end the QSettings object here. Its destruction writes the CA path
            // to Dudorer.ini before anything reads it.
            QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("NFE/CertificadosCA"), Certificados().ca);
        }
        msgs = std::make_unique<TGravadorMensagens>();
        // Queues three kSenha answers for text prompts raised while the form runs.
        msgs->respostasTexto = {kSenha, kSenha, kSenha};
        // The movement date 15/03/2024 is the date later expected in NFSAIDC.DT_CANCELAMENTO.
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        Executa(QStringLiteral("UPDATE FILIAIS SET ESTADO = 'SP' WHERE CODEMPRESA = '01'"));
        // Emptied first so that the two rows inserted below are the only web-service entries.
        Executa(QStringLiteral("DELETE FROM PARANFEWS"));
        Executa(QStringLiteral("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, UFWS, VERSAOCABECXML, VERSAODADOSCABECXML, "
                               "VERSAOLAYOUT, VERSAOCANCXML, DIRETORIOXML, PORTALFISCAL) VALUES ('01', '2', 'SP', '1.02', "
                               "'2.00', '2.00', '2.00', :P1, 'http://www.portalfiscal.inf.br/nfe')"),
                {m_xml});
        // The certificate text points at the test's p12 file and leaves nomeCSP empty.
        Executa(QStringLiteral("INSERT INTO NFECERT (CODEMPRESA, TEXTOCERTIFICADO) VALUES ('01', :P1)"),
                {QStringLiteral("nomeCertificado=%1 nomeCSP=").arg(Certificados().p12)});
        // TIPOWS '1' is bound to the status stub and '4' to the cancellation stub. Both are for
        // SP, environment '2', XML version 2.00.
        for (const auto& [tipo, url] : {std::pair{"1", m_status.Url()}, std::pair{"4", m_sefaz.Url()}})
            Executa(QStringLiteral("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, VERSAOXML, URLWS) VALUES ('SP', :P1, '2', "
                                   "'2.00', :P2)"),
                    {QString::fromLatin1(tipo), url});
        // The status stub answers every test the same way. Each test sets the cancellation stub
        // itself.
        m_status.resposta = Envelope(QStringLiteral("nfeStatusServicoNF2"), RetStatus("107"));
        // Lets ADMIN cancel type 51, the order type used throughout.
        Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51/55/56' where USUARIO = 'ADMIN'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000012', 'POSTO TESTE LTDA', 'S')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('001', 'VENDA', '9')"));
        // The order is invoiced (FATURADO 'S') with total 100, the same as the NF's TOTALNF.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "FATURADO, DATAFATURA, TOTALPEDIDO) values ('01', '51', '00000051', '00000012', '2024-03-15', "
                               "'001', 'S', '2024-03-15', 100)"));
        Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, CODOPER, "
                               "CODCLIENTE, TOTALNF, CANCELADO) values ('01', '00000010', '1', '51', '00000051', "
                               "'2024-03-15', '001', '00000012', 100, 'N')"));
        // The NF-e is stored with status 'A', kChave and authorization protocol 135110000123456.
        // This row is what Complemento reads back.
        Executa(QStringLiteral("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, CHAVEACESSO, PROTOCOLO) values ('01', "
                               "'00000010', '1', 'A', :P1, '135110000123456')"),
                {kChave});
    }
    void TearDown() override
    {
        // Closes the form only when a test opened one. The loop test nulls the pointer after
        // closing its own form.
        if (tela.f)
            tela.f->close();
        EncerraTransmissaoNFeWSKiv();
        // Restores the retry count saved in SetUp, because the setting outlives the fixture.
        TCancelaFatur::DefineTentativasRetornoNFe(m_tentativas);
        msgs.reset();
        TAssinadorNFe::EncerraSessao();
        DefinePastaPrograma(QString());
        CadastroTeste::TearDown();
    }
    // Looks the order up and types the reason.
    void Prepara(const QString& motivo)
    {
        tela.f = new TFCancFat;
        tela.f->show();
        tela.Campo("TipoPedido")->setFocus();
        // Both entries start from the order-type field. The assert below shows the lookup
        // succeeded by checking that Motivo became editable, and otherwise prints every recorded
        // message.
        tela.Preenche(QStringLiteral("51"));
        tela.Preenche(QStringLiteral("51"));
        ASSERT_TRUE(tela.Campo("Motivo")->isEnabled()) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
        tela.Preenche("Motivo", motivo);
    }
    // Reads a column of the COMPLNFE row for NF 00000010 only. The column name goes into the SQL
    // as text, so callers pass fixed column names.
    QString Complemento(const char* coluna)
    {
        return Valor(QStringLiteral("select %1 from COMPLNFE where NUMNF = '00000010'").arg(QString::fromLatin1(coluna)))
            .toString();
    }
    // Substring match against every recorded message, so callers may check just a fragment of a
    // longer text.
    bool Houve(const QString& trecho) const
    {
        for (const QString& t : msgs->Textos())
            if (t.contains(trecho))
                return true;
        return false;
    }

    std::unique_ptr<TGravadorMensagens> msgs;
    TTelaTeste<TFCancFat> tela;
    TServidorTeste m_status, m_sefaz;
    QString m_xml;
    // Overwritten in every SetUp with the value returned by DefineTentativasRetornoNFe.
    int m_tentativas = 601;
};

TEST_F(CancelaFaturNFe, MotivoCurtoNaoChegaASefaz)
{
    Prepara(QStringLiteral("Motivo curto 14"));
    tela.Preenche("Motivo", QStringLiteral("Motivo curto14"));
    tela.Clica("BtOk");
    EXPECT_TRUE(Houve(QStringLiteral("O motivo de cancelamento deverá ter no mínimo 15 caracteres.")));
    EXPECT_EQ(m_sefaz.pedidos.size(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(), QStringLiteral("N"));
}

TEST_F(CancelaFaturNFe, CancelamentoHomologadoGravaODocumentoDeDistribuicao)
{
    m_sefaz.resposta = Envelope(QStringLiteral("nfeCancelamentoNF2"), RetCanc("101", "Cancelamento de NF-e homologado"));
    // Fills the complemented-NF and contingency fields, so the test can show that a homologated
    // cancellation clears them.
    Executa(QStringLiteral("update COMPLNFE set NUMNFORIGCOMPL = '00000009', MOTIVOENTRCONTING = 'SEM CONEXAO COM A SEFAZ'"));
    Prepara(QStringLiteral("Erro de digitacao no pedido"));
    tela.Clica("BtOk");
    // Exactly one request must reach the cancellation stub before the stored results are worth
    // checking.
    ASSERT_EQ(m_sefaz.pedidos.size(), 1) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // The complemented NF and the contingency reason are emptied.
    EXPECT_EQ(Complemento("NUMNFORIGCOMPL"), QString());
    EXPECT_EQ(Complemento("MOTIVOENTRCONTING"), QString());
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(), QStringLiteral("S"))
        << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select DT_CANCELAMENTO from NFSAIDC")).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("N"));
    // CANCELXML holds the authority's reply with cStat 101, and MOTIVOCANC holds the typed reason
    // unchanged.
    EXPECT_TRUE(Complemento("CANCELXML").contains(QStringLiteral("<cStat>101</cStat>")));
    EXPECT_EQ(Complemento("MOTIVOCANC"), QStringLiteral("Erro de digitacao no pedido"));
    EXPECT_EQ(Complemento("SINCCANCELAMENTO"), QStringLiteral("1"));
    // The distribution document is split on CRLF. The four lines are the XML declaration plus the
    // procCancNFe opening tag, the signed cancNFe, the retCancNFe reply and the closing tag. The
    // trailing CRLF produces a fifth, empty piece.
    const QStringList linhas = Complemento("CANCELASSINADAXML").split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 5) << Complemento("CANCELASSINADAXML").toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procCancNFe "
                                        "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("<cancNFe"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("<retCancNFe")));
    EXPECT_EQ(linhas[3], QStringLiteral("</procCancNFe>"));
    EXPECT_EQ(linhas[4], QString());
}

TEST_F(CancelaFaturNFe, RecusaDaSefazNaoGravaNada)
{
    // cStat 218 is a rejection. The xMotivo text must reach the user inside the error message,
    // whose parts are separated by \r.
    m_sefaz.resposta =
        Envelope(QStringLiteral("nfeCancelamentoNF2"), RetCanc("218", "Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ"));
    Prepara(QStringLiteral("Erro de digitacao no pedido"));
    tela.Clica("BtOk");
    EXPECT_TRUE(Houve(QStringLiteral("Ocorreu um erro durante o cancelamento de faturamento:\rRejeicao: NF-e ja esta "
                                     "cancelada na base de dados da SEFAZ\rA operação será cancelada.")))
        << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(), QStringLiteral("N"));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("S"));
    // After a refusal, nothing from the reply is stored and the NF and order keep their flags.
    EXPECT_TRUE(Complemento("CANCELXML").isEmpty());
}

// A step of the undo that refuses: the authority is never asked, and the
// NF, the order and its cash stay as they were.
TEST_F(CancelaFaturNFe, RecusaDoEstornoAntesDaSefaz)
{
    // Before the loop, then again for each case after the fixture is rebuilt.
    m_sefaz.resposta = Envelope(QStringLiteral("nfeCancelamentoNF2"), RetCanc("101", "Cancelamento de NF-e homologado"));
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"nota vinculada a uma entrada",
         [this] {
             // An entry NF that points back at NF 00000010 through NUMNFSAIDA blocks the
             // cancellation.
             Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, NUMERONF, SERIE, CODFORNEC, NUMNFSAIDA) values ('01', "
                                    "'0000777', '1', '000001', '00000010')"));
         },
         QStringLiteral("A nota fiscal não pode ser cancelada, pois está vinculada a nota fiscal de entrada 0000777.")},
        {"caixa de periodo fechado para o estorno",
         [this] {
             // The cash period covers only April 2024, while the cancellation date is 15 March
             // 2024. The movement below is tied to the order through NUMDOCORIG '51' + '00000051',
             // so its reversal falls outside the period.
             Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', '2024-04-01', "
                                    "'2024-04-30')"));
             Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV, "
                                    "NUMDOCORIG, CODEMPRESADESPESA) values ('01', '1010002', 'C', '2024-03-14', 'VENDA', "
                                    "'000000000777', 100, '5100000051', '01')"));
         },
         QStringLiteral("A data do movimento está fora do período de lançamento do caixa, não é possível fazer o movimento de "
                        "estorno!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case reruns the fixture's teardown and setup, so rows added by the previous case do
        // not leak into the next one.
        TearDown();
        SetUp();
        m_sefaz.resposta = Envelope(QStringLiteral("nfeCancelamentoNF2"), RetCanc("101", "Cancelamento de NF-e homologado"));
        c.prepara();
        Prepara(QStringLiteral("Erro de digitacao no pedido"));
        tela.Clica("BtOk");
        EXPECT_TRUE(Houve(c.mensagem)) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(m_sefaz.pedidos.size(), 0);
        EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(), QStringLiteral("N"));
        EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("S"));
        EXPECT_TRUE(Complemento("CANCELXML").isEmpty());
        // SINCCANCELAMENTO may be empty or '0', but never the '1' set after an accepted
        // cancellation.
        EXPECT_TRUE(Complemento("SINCCANCELAMENTO").isEmpty() || Complemento("SINCCANCELAMENTO") == QStringLiteral("0"));
        // A refused reversal must leave no debit ('D') movement behind.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVIMEN where DC = 'D'")).toInt(), 0);
        // The form is closed and the pointer nulled, so the next case's Prepara builds a new form
        // and TearDown does not close this one again.
        tela.f->close();
        tela.f = nullptr;
    }
}

// The authority accepted the first NF-e and the undo failed after it (the
// second NF-e of the order has no protocol): the first stays recorded as
// cancelled with the authority's reply, the order is still invoiced, and the
// user is told what remains.
TEST_F(CancelaFaturNFe, AceitaPelaSefazEFalhaDepoisRegistraSoANota)
{
    m_sefaz.resposta = Envelope(QStringLiteral("nfeCancelamentoNF2"), RetCanc("101", "Cancelamento de NF-e homologado"));
    // A second NF-e of the same order with the same key but an empty protocol. The failure on it
    // must come after the authority has accepted NF 00000010.
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, CODOPER, "
                           "CODCLIENTE, TOTALNF, CANCELADO) values ('01', '00000011', '1', '51', '00000051', '2024-03-15', "
                           "'001', '00000012', 100, 'N')"));
    Executa(QStringLiteral("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, CHAVEACESSO, PROTOCOLO) values ('01', "
                           "'00000011', '1', 'A', :P1, '')"),
            {kChave});
    Prepara(QStringLiteral("Erro de digitacao no pedido"));
    tela.Clica("BtOk");
    // The stub must have been asked exactly once, which means the second NF-e never produced a
    // request.
    ASSERT_EQ(m_sefaz.pedidos.size(), 1) << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Houve(QStringLiteral("Chave de acesso ou número do protocolo não encontrado.")))
        << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // The message must name the accepted NF-e together with the cancellation protocol from
    // RetCanc, and say that the order stays invoiced.
    EXPECT_TRUE(Houve(QStringLiteral("NF-e 00000010 série 1 (protocolo de cancelamento 135110000123457)")))
        << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Houve(QStringLiteral("O pedido 51/00000051 continua faturado")));
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC where NUMNF = '00000010'")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select DT_CANCELAMENTO from NFSAIDC where NUMNF = '00000010'")).toDate(),
              QDate(2024, 3, 15));
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC where NUMNF = '00000011'")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(Complemento("CANCELXML").contains(QStringLiteral("<cStat>101</cStat>")));
    // The authorization protocol is kept, and the cancellation protocol lives only in CANCELXML
    // and in the message.
    EXPECT_EQ(Complemento("PROTOCOLO"), QStringLiteral("135110000123456"));
    EXPECT_EQ(Complemento("SINCCANCELAMENTO"), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("S"));
}

TEST_F(CancelaFaturNFe, SemRespostaDaSefaz)
{
    // An empty reply leaves the cancellation request unanswered, with a 500 ms timeout and the two
    // retries set in SetUp.
    m_sefaz.resposta.clear();
    TAssinadorNFe::DefineTempoLimite(500);
    Prepara(QStringLiteral("Erro de digitacao no pedido"));
    tela.Clica("BtOk");
    EXPECT_TRUE(Houve(QStringLiteral("Foi aguardado 3 minutos, mas sem retorno do arquivo de cancelamento pela Sefaz, tente "
                                     "novamente dentro de alguns minutos.")))
        << msgs->Textos().join(QStringLiteral(" | ")).toStdString();
    // Without an answer the NF must stay uncancelled.
    EXPECT_EQ(Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(), QStringLiteral("N"));
}

} // namespace
