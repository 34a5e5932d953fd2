// The plain readers behind the closing's pages, where the screen tests do
// not reach them: the customer's credit a release request describes and the
// reader's configuration of a bank written again.
#include "CadastroTeste.h"

#include "sales/closing/ChequesPdv.h"
#include "sales/closing/DadosFechamentoLiberacao.h"
#include "sales/closing/DadosFechamentoOrcamento.h"
#include "sales/pos/ParametrosPdv.h"

#include <QDate>

// Fixture with no members of its own. The tests work over CadastroTeste's database through
// ZeZidivud and RoDuduriv.
class DadosFechamentoPdv : public CadastroTeste
{
};

// Credit read for a release request. The limit comes from CLIENTE. The open amount sums the
// balances of the customer's unsettled documents, and the overdue part takes only the documents
// due before the date passed in.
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
    // SALDODOCTO is written as value less paid, so 1-A carries 80. Open = 80 + 50 + 30 = 160,00
    // and overdue = 80,00. 1-D (situation 2) and 1-E (another customer) add nothing, and 1-C, due
    // on the date itself, is not overdue.
    for (const Documento& d : documentos)
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, VALORPAGO, "
                               "SALDODOCTO, SITUACAO, DT_VENCIMENTO) values ('01', 'DP', :P1, :P2, :P3, :P4, :P5, :P6, "
                               ":P7)"),
                {QString::fromLatin1(d.codigo), QString::fromLatin1(d.cliente), d.valor, d.pago, d.valor - d.pago,
                 QString::fromLatin1(d.situacao), QDate::fromString(QString::fromLatin1(d.vencimento), Qt::ISODate)});
    const TCreditoClienteLiberacao c =
        FCreditoClienteLiberacao(ZeZidivud.get(), QStringLiteral("00000042"), QDate(2011, 1, 25));
    // Amounts are compared as whole cents through qRound64, so float noise in the sums cannot fail
    // the test.
    EXPECT_EQ(qRound64(c.Limite * 100), 100000);
    EXPECT_EQ(qRound64(c.Aberto * 100), 16000);
    EXPECT_EQ(qRound64(c.Atraso * 100), 8000);
    // A customer with no CLIENTE row and no documents gives 0 for all three amounts, not an error.
    const TCreditoClienteLiberacao semNada =
        FCreditoClienteLiberacao(ZeZidivud.get(), QStringLiteral("00000099"), QDate(2011, 1, 25));
    EXPECT_EQ(semNada.Limite, 0);
    EXPECT_EQ(semNada.Aberto, 0);
    EXPECT_EQ(semNada.Atraso, 0);
}

// The reader configuration of bank 0237 is saved twice. The second save replaces the first instead
// of adding a row.
TEST_F(DadosFechamentoPdv, ConfiguracaoDaLeitoraGravadaDeNovoNoMesmoBanco)
{
    const TChequesPdv cheques(ZeZidivud.get());
    EXPECT_FALSE(cheques.FConfLeitor(QStringLiteral("0237")).Encontrada);
    cheques.PGravaConfLeitor(QStringLiteral("0237"), 13, 22);
    cheques.PGravaConfLeitor(QStringLiteral("0237"), 10, 23);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONFLEITOR")).toInt(), 1);
    const TConfLeitor c = cheques.FConfLeitor(QStringLiteral("0237"));
    EXPECT_TRUE(c.Encontrada);
    // The second save passed 10 and 23, and the read gives NumDigConta 10 and InicioConta 23. So
    // the second argument is the digit count and the third is the start position.
    EXPECT_EQ(c.InicioConta, 23);
    EXPECT_EQ(c.NumDigConta, 10);
    // Another bank stays not found, so the configuration is kept per bank.
    EXPECT_FALSE(cheques.FConfLeitor(QStringLiteral("0001")).Encontrada);
}

// A quote made for post-dated cheques, agreements or receivables refuses
// the other payment kinds, each with its warning.
TEST_F(DadosFechamentoPdv, FormasRecusadasPeloOrcamento)
{
    // Forms 04, 05 and 06 become the quote forms for post-dated cheques, agreements and
    // receivables. The cases below use exactly these codes.
    Executa(QStringLiteral("update PARACAD set FORMAPGTOCHPRE = '04', FORMAPGTOCONV = '05', FORMAPGTORECEB = '06'"));
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    const QString chPre = QStringLiteral("Este orçamento foi feito para pagamento com cheque pré.\r");
    const QString conv = QStringLiteral("Este orçamento foi feito para gerar convênios.\r");
    const QString receb = QStringLiteral("Este orçamento foi feito para gerar contas a receber.\r");
    struct Caso {
        const char* forma;
        char tipo;
        QString recusa;
    };
    // The char is the payment kind the cashier tries; by the messages, D is cash, C cheque, R
    // receivables and V agreement. An empty form, form 01, a kind that matches the quote's form
    // and the unknown kind X all give an empty string. Only a mismatch gets a warning, whose first
    // sentence names the quote's form. Form 05 with C has wording of its own.
    const Caso casos[] = {
        {"", 'D', {}},
        {"01", 'D', {}},
        {"04", 'C', {}},
        {"04", 'D', chPre + QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F8 e informe os "
                                           "dados do cheque, e depois tecle F12.")},
        {"04", 'R', chPre + QStringLiteral("Você não poderá gerar contas a receber.")},
        {"04", 'V', chPre + QStringLiteral("Você não poderá usar convênios!")},
        {"05", 'V', {}},
        {"05", 'C', QStringLiteral("Este orçamento foi feito para pagamento com convênios.\rVocê não poderá usar cheque.")},
        {"05", 'D', conv + QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F6 e informe os "
                                          "dados do conveniado, e depois tecle F12.")},
        {"05", 'R', conv + QStringLiteral("Você não poderá gerar contas a receber.")},
        {"06", 'R', {}},
        {"06", 'C', receb + QStringLiteral("Você não poderá usar cheque.")},
        {"06", 'V', receb + QStringLiteral("Você não poderá usar convênios!")},
        {"06", 'D', receb + QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F9 e informe os "
                                           "dados do contas a receber, e depois tecle F12.")},
        {"06", 'X', {}},
    };
    for (const Caso& c : casos) {
        // The trace joins form and kind, so a failing case shows which pair it was.
        SCOPED_TRACE(std::string(c.forma) + " " + c.tipo);
        EXPECT_EQ(FRecusaFormaOrcamentoPdv(par, QString::fromLatin1(c.forma), c.tipo), c.recusa);
    }
    // A form the parameters leave empty names no quote.
    Executa(QStringLiteral("update PARACAD set FORMAPGTOCHPRE = null"));
    // Abre is called again so that the parameters reread the null just written.
    par.Abre();
    EXPECT_TRUE(FRecusaFormaOrcamentoPdv(par, QString(), 'D').isEmpty());
}
