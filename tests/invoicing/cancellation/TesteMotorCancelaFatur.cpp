// The invoicing undo without any screen: the engine checks, loads what the
// invoicing generated and undoes it in one transaction, asking the user only
// through the message service.
#include "BaseTeste.h"
#include "LivroEstoqueTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/cancellation/ServicosNFeCancelamento.h"
#include "invoicing/cancellation/TextosCancFat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Fixture with one order, 00000044 of type 55, already invoiced: its stock movement, a receivable
// with its movement, and an ENCEFAT row. Retrato shows all of these before and after the undo.
class MotorCancelaFatur : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().Usuario = QStringLiteral("ADMIN");
        // The order types the user may cancel, separated by slashes; 55 is among them here.
        Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51/55/56' where USUARIO = 'ADMIN'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000012', 'POSTO TESTE LTDA', 'S')"));
        // Only operation 001 remains, so the order's operation is the only one the engine can
        // find.
        Executa(QStringLiteral("delete from CDOPERC"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', 'VENDA', '9', "
                               "'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADESAIDA, GRADE) values ('000123', "
                               "'PRODUTO', 'P', 'UN', 0)"));
        // Cash period covering all of March, which holds both movement dates below.
        Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', '2024-03-01', '2024-03-31')"));
        // A supplier entry of 10 units, then the sale of 2 for order 00000044, leaves stock at 8,
        // the second value of Retrato.
        Movimenta(QStringLiteral("F"), QStringLiteral("000001"), QStringLiteral("01"), QStringLiteral("900"), 10,
                  QStringLiteral("01/03/2024"));
        Movimenta(QStringLiteral("C"), QStringLiteral("00000012"), QStringLiteral("55"), QStringLiteral("00000044"), 2,
                  QStringLiteral("15/03/2024"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "CODPRAZO, FATURADO, DATAFATURA, TOTALPEDIDO, VLRACRESCIMO, DESCONTOVLR) values ('01', '55', "
                               "'00000044', '00000012', '2024-03-15', '001', '030', 'S', '2024-03-15', 20, 0, 0)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000044', 1, '00000012', '000123', '0000', 2, "
                               "10)"));
        // NUMDOCORIG is the order type followed by the order code: "55" + "00000044" gives
        // "5500000044".
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, "
                               "NUMDOCORIG, VALORDOCTO, SALDODOCTO, SITUACAO, NUMORD) values ('01', 'DP', '00000044-A', "
                               "'00000012', '2024-03-15', '2024-04-14', '5500000044', 20, 20, '1', '000000000501')"));
        Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, "
                               "DT_MOVIMENTO) values ('01', 'DP', '00000044-A', '00000012', '01', '000000000501', 20, "
                               "'2024-03-15')"));
        Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, VALOR) values ('01', '55', "
                               "'00000044', '00000012', 20)"));
    }

    // Records a movement of product 000123 for the given agent type, agent, movement type,
    // document, quantity and date.
    void Movimenta(const QString& tipoAgente, const QString& agente, const QString& tipoMov, const QString& doc, double qtd,
                   const QString& data)
    {
        GravaMovimentoTeste(ZeZidivud.get(), QStringLiteral("000123"), tipoAgente, agente, tipoMov, doc, qtd, data);
    }

    // Six values joined by '|': the order's movements, stock, DOCUREC rows, MOVIREC rows, ENCEFAT
    // rows, and the order's FATURADO. Before the undo this is "1|8|1|1|1|S".
    QString Retrato()
    {
        QStringList r;
        for (const char* sql :
             {"select count(*) from MVGERAL where DOCUMENTO = '00000044'",
              "select ESTOQUE from COMPPROD where CODEMPRESA = '01' and CODPROD = '000123'", "select count(*) from DOCUREC",
              "select count(*) from MOVIREC", "select count(*) from ENCEFAT",
              "select FATURADO from PEDIDOC where CODPEDIDO = '00000044'"})
            r << Valor(QString::fromLatin1(sql)).toString();
        return r.join(QLatin1Char('|'));
    }

    // Runs the engine as a caller with no screen would: prepare first, and only if that succeeds
    // cancel. A refused preparation returns false without calling FCancelaFaturamento.
    bool Cancela()
    {
        TOpcoesCriacaoCancelaFatur criacao;
        criacao.Conexao = ZeZidivud.get();
        TCancelaFatur motor(criacao);
        if (!motor.FPreparaCancelamento(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000044"), QString(),
                                        QString()))
            return false;
        TOpcoesCancelaFaturamento o;
        o.CodEmpresa = QStringLiteral("01");
        o.TipoPedido = QStringLiteral("55");
        o.CodPedido = QStringLiteral("00000044");
        return motor.FCancelaFaturamento(o);
    }
};

// The undo removes the movement, brings stock back from 8 to 10, removes the receivable, its
// movement and the ENCEFAT row, and marks the order not invoiced.
TEST_F(MotorCancelaFatur, DesfazOFaturamentoSemTela)
{
    ASSERT_EQ(Retrato(), QStringLiteral("1|8|1|1|1|S"));
    // Declared before the call so that, on failure, the messages it collected are printed.
    TGravadorMensagens msgs;
    EXPECT_TRUE(Cancela()) << msgs.Textos().join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(Retrato(), QStringLiteral("0|10|0|0|0|N"));
}

TEST_F(MotorCancelaFatur, RecusaPelaMensagemENadaMuda)
{
    // A user whose order types do not include "55" may not cancel it.
    Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51' where USUARIO = 'ADMIN'"));
    // Everything must match this snapshot afterwards, so a refusal leaves nothing partly undone.
    const QString antes = Retrato();
    TGravadorMensagens msgs;
    EXPECT_FALSE(Cancela());
    EXPECT_FALSE(msgs.Textos().isEmpty());
    EXPECT_EQ(Retrato(), antes);
}

// The NF-e side of the undo through the registered e-invoice services: a
// stand-in plays the signing service (it leaves the authority's reply where
// the engine waits for it) and records what the engine asked.
class ServicosNFeFalsos : public IServicosNFeCancelamento
{
public:
    // Every call made to the fake, in order, as a short text; the tests compare the whole list.
    QStringList pedidos;
    // Returned by MotivoRejeicao; it is empty unless a test sets it, and the rejection test sets
    // it to make the engine stop.
    QString rejeicao;

    // 35 for SP, the state SetUp gives the branch; any other state gives 0.
    int CodigoUF(const QString& uf) override { return uf == QLatin1String("SP") ? 35 : 0; }
    // Records key, protocol and justification, and writes a placeholder request to the file the
    // engine named.
    void GeraPedidoCancelamento(const QString&, const QString& arquivo, const QString& chave, const QString&,
                                const QString& protocolo, const QString& justificativa) override
    {
        pedidos << QStringLiteral("pedido %1 %2 %3").arg(chave, protocolo, justificativa);
        Grava(arquivo, "<cancNFe/>");
    }
    // The first argument is the action. "cancela" writes a reply holding cStat 101 for the engine
    // to read, and any other action (such as "assina") writes a signed placeholder.
    void ExecutaAssinador(const QStringList& argumentos, const QString& arquivo, const QString&, bool,
                          TConexao*) override
    {
        pedidos << argumentos.first();
        Grava(arquivo, argumentos.first() == QLatin1String("cancela") ? "<retCancNFe><cStat>101</cStat></retCancNFe>"
                                                                       : "<cancNFe assinada=\"S\"/>");
    }
    QString MotivoRejeicao(const QString&) override { return rejeicao; }
    void EnfileiraCancelamentoNFe(TConexao*, const QString& empresa, const QString& numNF,
                                  const QString& serie) override
    {
        pedidos << QStringLiteral("fila %1 %2 %3").arg(empresa, numNF, serie);
    }
    void IniciaSincronizacao(TConexao*, const QString&, const QString&) override { pedidos << QStringLiteral("envio"); }
    // Records the number and returns an empty string.
    QString FinalizaCancelamentoNFe(TConexao*, const QString&, const QString& numNF, const QString&) override
    {
        pedidos << QStringLiteral("fim ") + numNF;
        return {};
    }
    // The NF-e test's expected call list holds neither NFS-e entry, so either one appearing fails
    // it.
    void CancelaNFSe(TConexao*, const QString&, const QString&, const QString&, const QString&) override
    {
        pedidos << QStringLiteral("nfse");
    }
    void ForcaCancelamentoNFSe(TConexao*, const QString&, const QString&, const QString&, const QString&) override
    {
        pedidos << QStringLiteral("nfse forçada");
    }

private:
    // Writes only if the file opens; otherwise nothing is written and no error is raised.
    static void Grava(const QString& arquivo, const char* texto)
    {
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write(texto);
    }
};

// Fixture with NF 00000010, series 1, of order 51/00000051, authorized with key and protocol. The
// engine's e-invoice services are swapped for the fake and restored afterwards.
class MotorCancelaFaturNFe : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // The temporary folder becomes DIRETORIOXML below, where the request and reply files are
        // written.
        ASSERT_TRUE(m_pasta.isValid());
        // The services and the retry count in place before are kept so TearDown can put them back
        // for the next tests.
        m_anteriores = DefineServicosNFeCancelamento(m_servicos);
        // Only two tries at reading the reply, so a missing reply fails quickly.
        m_tentativas = TCancelaFatur::DefineTentativasRetornoNFe(2);
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().Usuario = QStringLiteral("ADMIN");
        // SP makes the fake's CodigoUF return 35.
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE, UFWS, VERSAOCABECXML, VERSAOLAYOUT, "
                               "VERSAOCANCXML, DIRETORIOXML, PORTALFISCAL) values ('01', '2', 'SP', '1.02', '2.00', "
                               "'2.00', :P1, 'http://www.portalfiscal.inf.br/nfe')"),
                {m_pasta.path()});
        Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51/55/56' where USUARIO = 'ADMIN'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000012', 'POSTO TESTE LTDA', 'S')"));
        Executa(QStringLiteral("delete from CDOPERC"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('001', 'VENDA', '9')"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "FATURADO, DATAFATURA, TOTALPEDIDO) values ('01', '51', '00000051', '00000012', '2024-03-15', "
                               "'001', 'S', '2024-03-15', 100)"));
        Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, CODOPER, "
                               "CODCLIENTE, TOTALNF, CANCELADO) values ('01', '00000010', '1', '51', '00000051', "
                               "'2024-03-15', '001', '00000012', 100, 'N')"));
        // Status "A" with both key and protocol, the combination the reason test expects to have
        // no reason.
        Executa(QStringLiteral("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, CHAVEACESSO, PROTOCOLO) values ('01', "
                               "'00000010', '1', 'A', '35110512345678000195550010000012341000012340', "
                               "'135110000123456')"));
    }
    void TearDown() override
    {
        TCancelaFatur::DefineTentativasRetornoNFe(m_tentativas);
        DefineServicosNFeCancelamento(m_anteriores);
        BaseTeste::TearDown();
    }

    // The two empty strings sit between the order code and the justification, which ends up in the
    // request and in MOTIVOCANC.
    bool Cancela()
    {
        TOpcoesCriacaoCancelaFatur criacao;
        criacao.Conexao = ZeZidivud.get();
        TCancelaFatur motor(criacao);
        if (!motor.FPreparaCancelamento(QStringLiteral("01"), QStringLiteral("51"), QStringLiteral("00000051"), QString(),
                                        QString()))
            return false;
        return motor.FCancelaFaturamento(FOpcoesCancFat({QStringLiteral("01"), QStringLiteral("51"),
                                                         QStringLiteral("00000051"), QString(), QString(),
                                                         QStringLiteral("Erro de digitacao no pedido")},
                                                        false));
    }
    // CANCELADO of the NF, FATURADO of the order and the cancel reason, joined by '|'.
    QString Situacao()
    {
        return QStringList{Valor(QStringLiteral("select CANCELADO from NFSAIDC")).toString(),
                           Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(),
                           Valor(QStringLiteral("select MOTIVOCANC from COMPLNFE")).toString()}
            .join(QLatin1Char('|'));
    }

    QTemporaryDir m_pasta;
    std::shared_ptr<ServicosNFeFalsos> m_servicos = std::make_shared<ServicosNFeFalsos>();
    std::shared_ptr<IServicosNFeCancelamento> m_anteriores;
    // Overwritten in SetUp with the count in force before it.
    int m_tentativas = 601;
};

// The engine builds the request, signs it, sends it, queues the cancellation, starts the sync and
// finishes, in that order. The NF ends cancelled, the order not invoiced, and the reply with cStat
// 101 is kept in CANCELXML.
TEST_F(MotorCancelaFaturNFe, CancelaANFePelosServicosRegistrados)
{
    TGravadorMensagens msgs;
    ASSERT_TRUE(Cancela()) << msgs.Textos().join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(Situacao(), QStringLiteral("S|N|Erro de digitacao no pedido"));
    EXPECT_TRUE(Valor(QStringLiteral("select CANCELXML from COMPLNFE")).toString().contains(QStringLiteral("<cStat>101")));
    EXPECT_EQ(m_servicos->pedidos,
              QStringList({QStringLiteral("pedido 35110512345678000195550010000012341000012340 135110000123456 Erro de "
                                          "digitacao no pedido"),
                           QStringLiteral("assina"), QStringLiteral("cancela"), QStringLiteral("fila 01 00000010 1"),
                           QStringLiteral("envio"), QStringLiteral("fim 00000010")}));
}

// With a reason from MotivoRejeicao the engine fails and shows that reason. The NF stays
// uncancelled, the order invoiced and MOTIVOCANC empty, and nothing is queued.
TEST_F(MotorCancelaFaturNFe, RecusaDaAutoridadeNadaMuda)
{
    m_servicos->rejeicao = QStringLiteral("Rejeicao: NF-e ja esta cancelada");
    TGravadorMensagens msgs;
    EXPECT_FALSE(Cancela());
    EXPECT_TRUE(msgs.Textos().join(QStringLiteral(" || ")).contains(QStringLiteral("Rejeicao: NF-e ja esta cancelada")))
        << msgs.Textos().join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(Situacao(), QStringLiteral("N|S|"));
    EXPECT_FALSE(m_servicos->pedidos.contains(QStringLiteral("fila 01 00000010 1")));
}

} // namespace
