// The plain readers behind the closing's pages, where the screen tests do
// not reach them: the customer's credit a release request describes and the
// reader's configuration of a bank written again.
#include "CadastroTeste.h"

#include "sales/closing/ChequesPdv.h"
#include "sales/closing/DadosFechamentoLiberacao.h"

#include <QDate>

class DadosFechamentoPdv : public CadastroTeste
{
};

TEST_F(DadosFechamentoPdv, CreditoDoClienteNoPedidoDeLiberacao)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, LIMITECREDITO) values ('00000042', 'MARIA', 'S', "
                           "1000)"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000043', 'JOSE', 'S')"));
    struct Documento {
        const char *codigo, *cliente, *situacao, *vencimento;
        double valor, pago;
    };
    // Movement date 25/01/2011: due before it is overdue, due on it is not.
    const Documento documentos[] = {
        {"1-A", "00000042", "1", "2011-01-10", 100, 20}, // open, overdue: 80
        {"1-B", "00000042", "3", "2011-02-10", 50, 0},   // open, not due
        {"1-C", "00000042", "5", "2011-01-25", 30, 0},   // open, due on the movement date
        {"1-D", "00000042", "2", "2011-01-10", 999, 0},  // settled: left out
        {"1-E", "00000043", "1", "2011-01-10", 500, 0},  // another customer
    };
    for (const Documento& d : documentos)
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, VALORPAGO, "
                               "SALDODOCTO, SITUACAO, DT_VENCIMENTO) values ('01', 'DP', :P1, :P2, :P3, :P4, :P5, :P6, "
                               ":P7)"),
                {QString::fromLatin1(d.codigo), QString::fromLatin1(d.cliente), d.valor, d.pago, d.valor - d.pago,
                 QString::fromLatin1(d.situacao), QDate::fromString(QString::fromLatin1(d.vencimento), Qt::ISODate)});
    const TCreditoClienteLiberacao c =
        FCreditoClienteLiberacao(ZeZidivud.get(), QStringLiteral("00000042"), QDate(2011, 1, 25));
    EXPECT_EQ(qRound64(c.Limite * 100), 100000);
    EXPECT_EQ(qRound64(c.Aberto * 100), 16000);
    EXPECT_EQ(qRound64(c.Atraso * 100), 8000);
    const TCreditoClienteLiberacao semNada =
        FCreditoClienteLiberacao(ZeZidivud.get(), QStringLiteral("00000099"), QDate(2011, 1, 25));
    EXPECT_EQ(semNada.Limite, 0);
    EXPECT_EQ(semNada.Aberto, 0);
    EXPECT_EQ(semNada.Atraso, 0);
}

TEST_F(DadosFechamentoPdv, ConfiguracaoDaLeitoraGravadaDeNovoNoMesmoBanco)
{
    const TChequesPdv cheques(ZeZidivud.get());
    EXPECT_FALSE(cheques.FConfLeitor(QStringLiteral("0237")).Encontrada);
    cheques.PGravaConfLeitor(QStringLiteral("0237"), 13, 22);
    cheques.PGravaConfLeitor(QStringLiteral("0237"), 10, 23);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONFLEITOR")).toInt(), 1);
    const TConfLeitor c = cheques.FConfLeitor(QStringLiteral("0237"));
    EXPECT_TRUE(c.Encontrada);
    EXPECT_EQ(c.InicioConta, 23);
    EXPECT_EQ(c.NumDigConta, 10);
    EXPECT_FALSE(cheques.FConfLeitor(QStringLiteral("0001")).Encontrada);
}
