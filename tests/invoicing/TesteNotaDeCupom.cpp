// A new station's first invoices, on the rows a new database brings: the
// sale of the day (sold on coupon, operation 001) goes on an NF through the
// example operation for invoices of goods already sold on coupon, with its
// CFOP and the ICMS of its taxed item; the NF is confirmed, cancelled with
// its number given back and issued again under the same number.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "invoicing/cancellation/FCancFat.h"
#include "invoicing/orders/FNfVarPedPosto.h"

#include <QTableWidget>

namespace {

class NotaDeCupom : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        msgs = std::make_unique<TGravadorMensagens>();
        // A customer of the branch's own state, and a product taxed in full
        // at 18 %.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, ESTADO) values ('00000012', 'POSTO TESTE "
                               "LTDA', 'S', (select ESTADO from FILIAIS where CODEMPRESA = '01'))"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADESAIDA, ALIQICMSREG00, "
                               "BASEICMSREG00, CODTRIBUT00) values ('000123', 'OLEO LUBRIFICANTE', 'P', 'UN', 18, 100, "
                               "'000')"));
        Pedido(QStringLiteral("00000101"));
    }
    void TearDown() override
    {
        if (emissao.f)
            emissao.f->close();
        if (cancelamento.f)
            cancelamento.f->close();
        msgs.reset();
        CadastroTeste::TearDown();
    }
    // A coupon sale of two units at 50,00, with the ICMS the sale gave it.
    void Pedido(const QString& codigo)
    {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "FATURADO, DATAFATURA, TOTALPEDIDO, VLRACRESCIMO, DESCONTOVLR, DESCONTOTROCA) values ('01', "
                               "'55', :P1, '00000012', '2024-03-15', '001', 'S', '2024-03-15', 100, 0, 0, 0)"),
                {codigo});
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, DESCONTOVLR, ALIQIPI, ALIQICM, BASEICM, CODTRIBUT) values ('01', "
                               "'55', :P1, 1, '00000012', '000123', '0000', 2, 50, 0, 0, 18, 100, '000')"),
                {codigo});
    }
    QString Mensagens() const { return msgs->Textos().join(QStringLiteral(" | ")); }
    // "Emissão de Nota Fiscal": the operation, the customer, the orders
    // found all marked, the at-sight term, "&Fatura".
    void Emite(const QString& operacao)
    {
        emissao.f = new TFNfVarPedPosto;
        emissao.f->show();
        emissao.Campo("CodOper")->setFocus();
        emissao.Preenche(operacao);
        emissao.Campo("CodCliente")->setFocus();
        emissao.Preenche(QStringLiteral("12"));
        emissao.Clica("BtLocaliza");
        auto* grade = emissao.f->findChild<QTableWidget*>(QStringLiteral("GridPedidos"));
        ASSERT_GE(grade->rowCount(), 1) << Mensagens().toStdString();
        for (int i = 0; i < grade->rowCount(); ++i) {
            grade->setCurrentCell(i, 1);
            QTest::keyClick(grade, Qt::Key_Space);
        }
        QTest::keyClick(grade, Qt::Key_Escape);
        emissao.Preenche(QStringLiteral("000"));
        msgs->registros.clear();
        emissao.Clica("BtFatura");
    }
    // "Cancela Faturamento" of NF 1, series U, answering whether its number
    // is kept for reuse.
    void CancelaNota1(bool aproveitar)
    {
        cancelamento.f = new TFCancFat;
        cancelamento.f->show();
        cancelamento.Campo("NumNf")->setFocus();
        cancelamento.Preenche(QStringLiteral("1"));
        cancelamento.Campo("Serie")->selectAll();
        cancelamento.Preenche(QStringLiteral("U"));
        msgs->registros.clear();
        msgs->respostas = {aproveitar};
        cancelamento.Clica("BtOk");
    }
    QString Nota(const QString& colunas)
    {
        return Valor(QStringLiteral("select list(%1, ' ; ') from (select * from NFSAIDC order by NUMNF)").arg(colunas))
            .toString();
    }

    std::unique_ptr<TGravadorMensagens> msgs;
    TTelaTeste<TFNfVarPedPosto> emissao;
    TTelaTeste<TFCancFat> cancelamento;
};

// The sale operation refuses, and its message says which kind of operation
// to use; the example one issues the NF with CFOP 5929 and the item's ICMS.
TEST_F(NotaDeCupom, OperacaoDeExemploEmiteANota)
{
    Emite(QStringLiteral("1"));
    EXPECT_TRUE(Mensagens().contains(
        QStringLiteral("Para o sistema de Posto o tipo de operação não pode gerar contas a receber !\rUse um tipo de "
                       "operação que não gere contas a receber nem atualize o estoque")))
        << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFSAIDC")).toInt(), 0);
    emissao.f->close();
    emissao.f = nullptr;

    Emite(QStringLiteral("3"));
    EXPECT_EQ(Nota(QStringLiteral("NUMNF || '|' || CODOPER || '|' || trim(NOP) || '|' || cast(BASEICM * 100 as integer) "
                                  "|| '|' || cast(TOTALICM * 100 as integer) || '|' || cast(TOTALNF * 100 as integer)")),
              QStringLiteral("00000001|003|5929/6929|10000|1800|10000"))
        << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CFOP || '|' || CODTRIBUT || '|' || cast(ALIQICM as integer) || '|' || "
                                   "cast(BASEICM as integer) from NFSAIDI")).toString(),
              QStringLiteral("5929|000|18|100"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF where CODEMPRESA = '01'")).toString(), QStringLiteral("00000001"));
    // The issue is confirmed with its number.
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("Nota fiscal 00000001 emitida."))) << Mensagens().toStdString();
}

// An operation saved without a CFOP is refused before a number is drawn,
// naming the operation and where its CFOP is filled in.
TEST_F(NotaDeCupom, OperacaoSemCfopNaoEmite)
{
    for (const QVariant& nop : {QVariant(QStringLiteral("    /    ")), QVariant(QStringLiteral("    /6929")), QVariant()}) {
        SCOPED_TRACE(nop.toString().toStdString());
        Executa(QStringLiteral("update CDOPERC set NOP = :P1 where CODOPER = '003'"), {nop});
        Emite(QStringLiteral("3"));
        EXPECT_TRUE(msgs->Textos().contains(
            QStringLiteral("O tipo de operação 003 - NF DE CUPOM (EXEMPLO) não tem CFOP: a nota fiscal não pode ser "
                           "emitida sem ele.\rInforme o primeiro CFOP no campo \"CFOP\" da página \"Dados Iniciais\" em "
                           "Cadastros > Tipo de Operações.")))
            << Mensagens().toStdString();
        for (const char* t : {"NFSAIDC", "NFSAIDI", "NFEPEDI"})
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))).toInt(), 0) << t;
        EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF where CODEMPRESA = '01'")).toString(),
                  QStringLiteral("00000000"));
        EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("S"));
        emissao.f->close();
        emissao.f = nullptr;
    }
}

// Cancelling NF 1 and keeping its number: the NF goes, the cancellation is
// confirmed, and the next NF issued is number 1 again.
TEST_F(NotaDeCupom, NumeroAproveitadoVoltaNaProximaNota)
{
    Emite(QStringLiteral("3"));
    ASSERT_EQ(Nota(QStringLiteral("NUMNF")), QStringLiteral("00000001")) << Mensagens().toStdString();
    emissao.f->close();
    emissao.f = nullptr;

    CancelaNota1(true);
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral(
        "Deseja aproveitar o número desta Nota Fiscal para reemití-la futuramente?\rLembre-se, aproveitando este número a "
        "Nota Fiscal atual será excluída.")))
        << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFSAIDC")).toInt(), 0) << Mensagens().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF where CODEMPRESA = '01'")).toString(), QStringLiteral("00000000"));
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral(
        "O número 00000001 desta Nota Fiscal voltou para a emissão: a próxima Nota Fiscal emitida terá este número.")))
        << Mensagens().toStdString();
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("Nota fiscal 00000001 cancelada."))) << Mensagens().toStdString();
    cancelamento.f->close();
    cancelamento.f = nullptr;

    Emite(QStringLiteral("3"));
    EXPECT_EQ(Nota(QStringLiteral("NUMNF || '|' || CANCELADO")), QStringLiteral("00000001|N")) << Mensagens().toStdString();
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("Nota fiscal 00000001 emitida."))) << Mensagens().toStdString();
}

// Kept as a cancelled NF, the number stays used and the next NF is number 2;
// the cancellation is confirmed all the same.
TEST_F(NotaDeCupom, NotaCanceladaSemAproveitarONumero)
{
    Emite(QStringLiteral("3"));
    emissao.f->close();
    emissao.f = nullptr;
    CancelaNota1(false);
    EXPECT_EQ(Nota(QStringLiteral("NUMNF || '|' || CANCELADO")), QStringLiteral("00000001|S")) << Mensagens().toStdString();
    EXPECT_TRUE(msgs->Textos().contains(QStringLiteral("Nota fiscal 00000001 cancelada."))) << Mensagens().toStdString();
    cancelamento.f->close();
    cancelamento.f = nullptr;

    Emite(QStringLiteral("3"));
    EXPECT_EQ(Nota(QStringLiteral("NUMNF || '|' || CANCELADO")), QStringLiteral("00000001|S ; 00000002|N"))
        << Mensagens().toStdString();
}

} // namespace
