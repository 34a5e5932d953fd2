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

namespace {

class MotorCancelaFatur : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().Usuario = QStringLiteral("ADMIN");
        Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51/55/56' where USUARIO = 'ADMIN'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000012', 'POSTO TESTE LTDA', 'S')"));
        Executa(QStringLiteral("delete from CDOPERC"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', 'VENDA', '9', "
                               "'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADESAIDA, GRADE) values ('000123', "
                               "'PRODUTO', 'P', 'UN', 0)"));
        Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', '2024-03-01', '2024-03-31')"));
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
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, "
                               "NUMDOCORIG, VALORDOCTO, SALDODOCTO, SITUACAO, NUMORD) values ('01', 'DP', '00000044-A', "
                               "'00000012', '2024-03-15', '2024-04-14', '5500000044', 20, 20, '1', '000000000501')"));
        Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, VALORMOV, "
                               "DT_MOVIMENTO) values ('01', 'DP', '00000044-A', '00000012', '01', '000000000501', 20, "
                               "'2024-03-15')"));
        Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, VALOR) values ('01', '55', "
                               "'00000044', '00000012', 20)"));
    }

    void Movimenta(const QString& tipoAgente, const QString& agente, const QString& tipoMov, const QString& doc, double qtd,
                   const QString& data)
    {
        GravaMovimentoTeste(ZeZidivud.get(), QStringLiteral("000123"), tipoAgente, agente, tipoMov, doc, qtd, data);
    }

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

TEST_F(MotorCancelaFatur, DesfazOFaturamentoSemTela)
{
    ASSERT_EQ(Retrato(), QStringLiteral("1|8|1|1|1|S"));
    TGravadorMensagens msgs;
    EXPECT_TRUE(Cancela()) << msgs.Textos().join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(Retrato(), QStringLiteral("0|10|0|0|0|N"));
}

TEST_F(MotorCancelaFatur, RecusaPelaMensagemENadaMuda)
{
    // A user whose order types do not include "55" may not cancel it.
    Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51' where USUARIO = 'ADMIN'"));
    const QString antes = Retrato();
    TGravadorMensagens msgs;
    EXPECT_FALSE(Cancela());
    EXPECT_FALSE(msgs.Textos().isEmpty());
    EXPECT_EQ(Retrato(), antes);
}

} // namespace
