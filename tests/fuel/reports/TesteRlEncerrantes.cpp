// The cash-closing report of one shift with fuel rows only: the shares of
// the litres, the unit values and the sales totals.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "fuel/reports/RlEncerrantes.h"
#include "printing/RegistroPrinting.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

using TelaFech = TTelaTeste<TFRlEncerrantes>;

// Fixture for one closed cash shift: branch 01, shift 01 on 2026-03-10, with two fuel products,
// each on its own tank and nozzle. One FECHAMC header goes in, plus one FECHAMI row per nozzle and
// one FECHAMP row per product. Shift 02 is registered but has no closing, so the report must leave
// it out.
class FechamentoDeCaixa : public CadastroTeste
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because every Executa below writes to the database it
        // prepares.
        CadastroTeste::SetUp();
        FormRegistry registro;
        // The printing forms and the fuel report forms are registered before any report screen is
        // built in the tests.
        registerPrintingForms(registro);
        registerFuelReportsForms(registro);
        // Both products below get CODGRUPO '001', the same code set here as the fuel group. This
        // is why the report counts them as fuel and VENDAS.PRODUTOS prints 0,00.
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        // Sends the FRlEncer listing to a file. Each test reads that file back with Listagem()
        // after printing.
        ListagemEmArquivo(QStringLiteral("FRlEncer"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
        // Shift 02 exists only so the test can check that a shift with no FECHAMC row prints no
        // section.
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE')"));
        for (const char* p : {"000010|GASOLINA", "000020|DIESEL"}) {
            // Each entry is split on '|' into code and description, so "000010|GASOLINA" gives
            // c[0] = 000010 and c[1] = GASOLINA.
            const QStringList c = QString::fromLatin1(p).split(QLatin1Char('|'));
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values (:P1, :P2, '001')"), {c[0], c[1]});
        }
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                               "('01', '01/01', 'T1', 2, '000010')"));
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                               "('01', '02/02', 'T2', 2, '000020')"));
        // Nozzle 01/01 draws from tank 01/01 (GASOLINA) and nozzle 01/02 from tank 02/02 (DIESEL),
        // which is how each nozzle reading reaches a product.
        Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO) values ('01', '01/01', '01/01', 'B')"));
        Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO) values ('01', '01/02', '02/02', 'B')"));
        // The closing header holds 46613.2 as cash, as box total and as movement total. That is
        // the two product totals added: 34633.2 + 11980.
        Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, NUMORD, CODFECHAMENTO, DINHEIRO, TOTCAIXA, "
                               "TOTMOVIMENTO) values ('01', '2026-03-10', '01', '0000000001', '0000000001', 46613.2, 46613.2, 46613.2)"));
        // The output is FINAL - INICIAL - AFERICAO: 6880 - 1000 - 0 = 5880 litres at 5.89.
        Executa(QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO, INICIAL, FINAL, AFERICAO, SAIDA, "
                               "PRECOBOMBA, VLRDESC) values ('01', '2026-03-10', '01', '01/01', 1000, 6880, 0, 5880, 5.89, 0)"));
        // DIESEL gives 2500 - 500 = 2000 litres at 5.99. Its VLRDESC of 20 is the only discount,
        // and it shows as DESCONTOS 20,00.
        Executa(QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO, INICIAL, FINAL, AFERICAO, SAIDA, "
                               "PRECOBOMBA, VLRDESC) values ('01', '2026-03-10', '01', '01/02', 500, 2500, 0, 2000, 5.99, 20)"));
        // TOTALITEM is 5880 × 5.89 = 34633.2.
        Executa(QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                               "VLRDESC, TOTALITEM, FLAG) values ('01', '2026-03-10', '01', '000010', '0101', 5880, 5.89, 0, 34633.2, '*')"));
        // TOTALITEM is 2000 × 5.99 = 11980, kept before the 20 of discount. VENDAS.COMBUSTIVEL
        // prints 46.633,20, which is 46613.2 + 20, while VENDAS.GERAL prints 46.613,20.
        Executa(QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                               "VLRDESC, TOTALITEM, FLAG) values ('01', '2026-03-10', '01', '000020', '0202', 2000, 5.99, 20, 11980, '*')"));
    }
};

TEST_F(FechamentoDeCaixa, TurnoSoComCombustivel)
{
    TGravadorMensagens mensagens;
    // Any dialog opened during the test, such as the print question, is answered by clicking its
    // BtImprimir button, so printing runs without a user.
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    // Dates are typed as ddMMyyyy digits. March 2026 covers the closing of the 10th.
    t.Preenche("DataIni", QStringLiteral("01032026"));
    t.Preenche("DataFim", QStringLiteral("31032026"));
    t.Clica("BtImprimir");
    // An empty list means no message box came up while printing.
    EXPECT_EQ(mensagens.Textos(), QStringList());
    const QByteArray saida = Listagem();
    // On failure, the assertion shows the missing piece and the whole listing.
    auto contem = [&](const QByteArray& trecho) { EXPECT_TRUE(saida.contains(trecho)) << trecho.toStdString() << "\n" << saida.toStdString(); };
    contem("ENCERRANTES - TURNO: 01  MANHA");
    // The description is padded to 45 columns, then quantity, share and unit price follow in
    // Brazilian format (dot for thousands, comma for decimals). The share is 5880 / 7880 = 74.619
    // %.
    contem(QByteArray("GASOLINA").leftJustified(45) + "      5.880,000" + "    " + "         74,619 %" + "        " + "          5,890");
    // 2000 / 7880 = 25.381 %, so the two shares add up to 100 %.
    contem(QByteArray("DIESEL").leftJustified(45) + "      2.000,000" + "    " + "         25,381 %" + "        " + "          5,990");
    // The litres total is 5880 + 2000 = 7880.
    contem(QByteArray("TOTALIZACAO:").leftJustified(45) + "      7.880,000");
    contem("DESCONTOS..........R$:           20,00");
    contem("VENDAS.PRODUTOS....R$:            0,00");
    contem("VENDAS.COMBUSTIVEL.R$:       46.633,20");
    contem("VENDAS.GERAL.......R$:       46.613,20");
    // Shift 02 is in TURNOS but has no closing rows.
    EXPECT_FALSE(saida.contains("TURNO: 02")) << "a shift without closings prints nothing";
    t.f->close();
}

// The summary by group: "Sintético" prints one total per group.
TEST_F(FechamentoDeCaixa, ResumoSinteticoPorGrupo)
{
    // Group 002 has no products in the shift, so its line must still print, with 0,00.
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LUBRIFICANTES')"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    // Grouping stays disabled until the group summary option is switched on.
    EXPECT_FALSE(t.f->findChild<QWidget*>(QStringLiteral("Agrupar"))->isEnabled());
    t.f->CkGrupos->click();
    EXPECT_TRUE(t.f->findChild<QWidget*>(QStringLiteral("Agrupar"))->isEnabled());
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    // Only the company is filled here; the closing of the 10th is still found.
    t.Clica("BtImprimir");
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("RESUMO POR GRUPO")) << saida.toStdString();
    // The fuel group's total is 46.613,20, which is the sum of both FECHAMP totals.
    EXPECT_TRUE(saida.contains(QByteArray("GRUPO ") + QByteArray("COMBUSTIVEIS").leftJustified(35) + "  " + "     46.613,20"))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QByteArray("GRUPO ") + QByteArray("LUBRIFICANTES").leftJustified(35) + "  " + "          0,00"));
    t.f->close();
}

// The ticket detail takes the coupons of this branch's openings only, and
// the forecourt sales list the other products of the shift's coupon orders.
TEST_F(FechamentoDeCaixa, TicketsDaFilialEAcrescimos)
{
    // Openings of branches 01 and 02 with different CONTROLE values, so each branch's coupons can
    // be told apart by control number.
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, CODTURNO, CODVENDEDOR, NUMORD, CONTROLE, STATUS) "
                           "values ('01', '2026-03-10', '06:00:00', '01', '0001', '1', '000000000000001', 'S')"));
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, CODTURNO, CODVENDEDOR, NUMORD, CONTROLE, STATUS) "
                           "values ('02', '2026-03-10', '06:00:00', '01', '0009', '2', '000000000000002', 'S')"));
    // Branch 01's ticket coupon of 40 is the only amount expected in the ticket total. Coupon
    // '123' prints as 000123.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, VLRTICKET) values ('01', '001', '123', '000000000000001', 40)"));
    // Branch 02's coupon 777 with 99 must not appear in the listing or in the total.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, VLRTICKET) values ('02', '001', '777', '000000000000002', 99)"));
    // A card coupon and the receivable made for it.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, VLRCARTAO) values ('01', '0001', '000124', "
                           "'000000000000001', 100)"));
    // Sets CA as the card document type for branch 01. The receivable inserted below uses that
    // type, and its CODDOCTO CA0001 is printed on the card coupon's line.
    Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, TPDOCCARTAO) values ('01', 'CA') matching (CODEMPRESA)"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'REDE CARTOES', 'S')"));
    // Receivable of 100 for customer 00000042, the same value as the card coupon 000124. The
    // listing prints it as customer "00000042 - REDE CARTOES" with document CA0001.
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO) values "
                           "('01', 'CA', 'CA0001', '00000042', '5601000124', 100)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000050', 'OLEO', '002')"));
    // Coupon order of type 56 for shift 01 on the 10th. Its only item is OLEO, of group 002, so it
    // counts as a non-fuel product: 2 × 30 = 60, the TOTALRATEADO stored on the item.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TURNO, DATAPEDIDO) values ('01', "
                           "'56', '00100123', '99999999', '01', '2026-03-10')"));
    // The unit price agrees with the share the order's totalling keeps.
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', '56', '00100123', '99999999', 1, '000050', "
                           "'0000', 2, 30, 60)"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    // Both options are switched on before printing, so the payment-detail and forecourt-sales
    // sections asked for below are produced.
    t.f->CkDetalharFormasPagto->click();
    t.f->CkAcrescimos->click();
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    t.Clica("BtImprimir");
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("RECEBIMENTOS EM TICKET")) << saida.toStdString();
    // The card coupon line: coupon padded to 12, customer to 70, document to 40, value
    // right-aligned in 15.
    EXPECT_TRUE(saida.contains(QByteArray("000124").leftJustified(12) + QByteArray("00000042 - REDE CARTOES").leftJustified(70) + "       "
                               + QByteArray("CA0001").leftJustified(40) + "      " + QByteArray("100,000").rightJustified(15)))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains("000123")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("000777")) << "another branch's coupon";
    // The ticket total is 40,000: only branch 01's ticket coupon counts, and the card coupon's 100
    // is not added.
    EXPECT_TRUE(saida.contains(QByteArray("TOTAL...............................................:") + QByteArray("40,000").rightJustified(15)))
        << saida.toStdString();
    // The forecourt line for OLEO shows quantity 2,000 and total 60,000.
    EXPECT_TRUE(saida.contains(QByteArray("000050 OLEO").leftJustified(101) + "   " + QByteArray("2,000").rightJustified(15) + QByteArray(16, ' ')
                               + QByteArray("60,000").rightJustified(15)))
        << saida.toStdString();
    t.f->close();
}

// Credit sales of the shift: the coupon orders paid on account, fuel first;
// a walk-in customer prints as "CLIENTE AVULSO".
TEST_F(FechamentoDeCaixa, VendasAPrazoDoTurno)
{
    // Order 01000125 carries the digits of PDV 0001 and coupon 000125, matching the coupon
    // inserted below. In the same way, order 12000101 pairs with PDV 0012, coupon 000101 in the
    // next test.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TURNO, DATAPEDIDO) values "
                           "('01', '56', '01000125', '99999999', '01', '2026-03-10')"));
    // 10 litres × 5.89 = 58.9, the same amount the coupon leaves on account.
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', '56', '01000125', '99999999', 1, '000010', "
                           "'0000', 10, 5.89, 58.9)"));
    // The coupon has no CONTROLE and is paid wholly on account (VLRRECEBER 58.9), with plate and
    // odometer filled.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, VLRRECEBER, PLACA, KM) values ('01', '0001', '000125', 58.9, "
                           "'ABC1234', 1500)"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    // The credit-sales section prints only with this option checked.
    t.f->ChkVendaPrazos->click();
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    t.Clica("BtImprimir");
    const QByteArray saida = Listagem();
    // Order, then customer padded to 39, then product padded to 27. Customer 99999999 prints as
    // CLIENTE AVULSO.
    EXPECT_TRUE(saida.contains(QByteArray("01000125 ") + QByteArray("99999999 CLIENTE AVULSO").leftJustified(39) + "  "
                               + QByteArray("000010 GASOLINA").leftJustified(27)))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QByteArray("TOTAL GERAL  ........................................:  ") + QByteArray("58,900").rightJustified(15)))
        << saida.toStdString();
    t.f->close();
}

// Every branch numbers its own coupons: coupon 0012/000101 of another
// branch, sold on account there, neither lists this branch's credit sale of
// the same number twice nor turns this branch's cash sale into a credit one.
TEST_F(FechamentoDeCaixa, VendasAPrazoSoDoCupomDaFilial)
{
    // One round of the table: the amount on account of branch 01's coupon, how many times the
    // order line must appear, and the total expected.
    struct Caso {
        const char* nome;
        const char* receberAqui; // this branch's coupon: amount on account
        int vezes;               // lines of order 12000101 in the list
        const char* total;
    };
    // Round one: on account in both branches, so listed exactly once, total 30. Round two: cash
    // here, on account elsewhere, so not listed, total 0.
    const Caso casos[] = {
        {"a prazo nas duas filiais", "30", 1, "30,000"},
        {"à vista aqui, a prazo na outra", "0", 0, "0,000"},
    };
    // Branch 01's order 12000101 for 5 × 6 = 30 of GASOLINA, shared by both rounds.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TURNO, DATAPEDIDO) values "
                           "('01', '56', '12000101', '99999999', '01', '2026-03-10')"));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', '56', '12000101', '99999999', 1, '000010', "
                           "'0000', 5, 6, 30)"));
    // The other branch's coupon with the same PDV and number is inserted once and stays on account
    // in both rounds.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, VLRRECEBER) values ('02', '0012', '000101', 30)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Branch 01's coupon is removed before each round, so the rounds do not pile up coupons.
        Executa(QStringLiteral("delete from ENCERRA where CODEMPRESA = '01'"));
        // Cash and amount on account always add up to 30. Round one gives cash 0 and account 30;
        // round two gives cash 30 and account 0.
        Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, VLRDINHEIRO, VLRRECEBER) values ('01', '0012', "
                               "'000101', :P1, :P2)"),
                {30 - QString::fromLatin1(c.receberAqui).toDouble(), QString::fromLatin1(c.receberAqui).toDouble()});
        TGravadorMensagens mensagens;
        mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
        TelaFech t;
        t.f = new TFRlEncerrantes;
        t.f->show();
        t.f->ChkVendaPrazos->click();
        t.Preenche("CodEmpresaIni", QStringLiteral("01"));
        t.Clica("BtImprimir");
        const QByteArray saida = Listagem();
        // The count must be exact: a duplicated line would give 2 in round one, and a line from
        // the other branch would give 1 in round two.
        EXPECT_EQ(saida.count(QByteArray("12000101 ") + QByteArray("99999999 CLIENTE AVULSO").leftJustified(39)), c.vezes)
            << saida.toStdString();
        EXPECT_TRUE(saida.contains(QByteArray("TOTAL GERAL  ........................................:  ")
                                   + QByteArray(c.total).rightJustified(15)))
            << saida.toStdString();
        t.f->close();
    }
}

// Cheques of the shift: the coupon's cash cheques and the one received in a
// payment exchange, the coupon's two post-dated ones in their own section
// (both summed), and the change cheque without due date under CTF.
TEST_F(FechamentoDeCaixa, ChequesAVistaPreDatadosETroco)
{
    // One control number ties the opening, the coupon, the payment exchange and the change cheque
    // together.
    const QString c1 = QStringLiteral("000000000000001");
    LoginContext().CodEmpresa = QStringLiteral("01");
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, CODTURNO, CODVENDEDOR, NUMORD, CONTROLE, STATUS) "
                           "values ('01', '2026-03-10', '06:00:00', '01', '0001', '1', :P1, 'S')"),
            {c1});
    // The coupon holds 50 in cash cheques (30 + 20, cheques 000001 and 000002) and 80.5 post-dated
    // (40.25 + 40.25, cheques 000003 and 000004).
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, PLACA, VLRCHEQUE, VLRCHPREDATADO) values "
                           "('01', '0001', '000200', :P1, 'ABC1234', 50, 80.5)"),
            {c1});
    // A payment exchange of 25.1 under order 0000000555, settled by cheque 000005, whose
    // NUMDOCORIG is that order.
    Executa(QStringLiteral("insert into MVLANCTROCPGTO (CODEMPRESA, CONTROLE, NUMORD, VLRTROCA, VLRCHEQUE) values "
                           "('01', :P1, '0000000555', 25.1, 25.1)"),
            {c1});
    // Columns: cheque number, bank name, drawer, entry date, value, origin document. The
    // post-dated ones enter in April and May, after issue on 2026-03-10.
    const char* cheques[][6] = {{"000001", "BANCO A", "JOSE", "2026-03-10", "30", "5601000200"},
                                {"000002", "BANCO B", "MARIA", "2026-03-10", "20", "5601000200"},
                                {"000003", "BANCO C", "PEDRO", "2026-04-10", "40.25", "5601000200"},
                                {"000004", "BANCO C", "PEDRO", "2026-05-10", "40.25", "5601000200"},
                                {"000005", "BANCO D", "RITA", "2026-03-10", "25.1", "0000000555"}};
    for (const auto& c : cheques)
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NOMEBANCO, SACADO, DT_EMISSAO, "
                               "DT_ENTRADA, VLRCHEQUE, NUMDOCORIG) values ('01', '001', '1', '2', :P1, :P2, :P3, '2026-03-10', :P4, "
                               ":P5, :P6)"),
                {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]), QString::fromLatin1(c[3]),
                 QString::fromLatin1(c[4]).toDouble(), QString::fromLatin1(c[5])});
    // A change cheque of 15.3 with no due date, which prints as "/  /" in the CTF section.
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, VLRCHEQUE, CONTROLE) values "
                           "('01', '237', '0001', '998877', '000900', 15.3, :P1)"),
            {c1});
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaFech t;
    t.f = new TFRlEncerrantes;
    t.f->show();
    QTest::mouseClick(t.f->CkDetalharFormasPagto, Qt::LeftButton);
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    t.Clica("BtImprimir");
    const QByteArray saida = Listagem();
    const std::string texto = saida.toStdString();
    auto n15 = [](const char* v) { return QByteArray(v).rightJustified(15); };
    auto b = [](int n) { return QByteArray(n, ' '); };
    // The cash section total is 30 + 20 + 25.1 = 75,100, so the exchange cheque counts in it. The
    // post-dated total is 40.25 + 40.25 = 80,500.
    const QByteArray esperadas[] = {
        "CHEQUE(s) RECEBIDO(s)",
        QByteArray("ABC1234").leftJustified(15) + b(5) + QByteArray("000001").leftJustified(20) + b(8) + n15("30,000") + b(13)
            + QByteArray("BANCO A").leftJustified(30) + b(5) + "JOSE",
        QByteArray("ABC1234").leftJustified(15) + b(5) + QByteArray("000002").leftJustified(20) + b(8) + n15("20,000"),
        "O(S) CHEQUE(S) ABAIXO FORAM RECEBIDO(S) EM TROCA DE PAGTO.",
        b(20) + QByteArray("000005").leftJustified(20) + b(8) + n15("25,100") + b(13) + QByteArray("BANCO D").leftJustified(30) + b(5)
            + "RITA",
        b(20) + "TOTAL (R$) ..............:  " + n15("75,100"),
        "CHEQUE(S) PRE-DATADO",
        QByteArray("ABC1234").leftJustified(8) + b(12) + QByteArray("000003").leftJustified(10) + b(12) + n15("40,250") + b(16)
            + QByteArray("BANCO C").leftJustified(23) + b(9) + "PEDRO",
        QByteArray("000004").leftJustified(10) + b(12) + n15("40,250"),
        b(20) + "TOTAL (R$) .........: " + n15("80,500"),
        "CHEQUE TROCO EMITIDO(s)",
        QByteArray("237").leftJustified(40) + b(3) + QByteArray("0001").leftJustified(20) + b(6) + QByteArray("998877").leftJustified(15)
            + b(5) + QByteArray("000900").leftJustified(24) + b(3) + QByteArray("/  /").leftJustified(10) + b(9) + n15("15,300"),
        "TOTAL (R$) ==> " + n15("15,300"),
    };
    // Each expected piece must be found at or after where the previous one began, which checks the
    // section order. A missing piece fails EXPECT_GE with -1 and leaves the start point unchanged.
    qsizetype depois = 0;
    for (const QByteArray& e : esperadas) {
        const qsizetype i = saida.indexOf(e, depois);
        EXPECT_GE(i, depois) << e.toStdString() << "\n" << texto;
        if (i >= 0)
            depois = i;
    }
    // A cheque at sight never among the post-dated ones, nor these among the cash cheques.
    EXPECT_EQ(saida.count("JOSE"), 1) << texto;
    EXPECT_EQ(saida.count("PEDRO"), 2) << texto;
    EXPECT_EQ(saida.count("O(S) CHEQUE(S) ABAIXO FORAM RECEBIDO(S) EM TROCA DE PAGTO."), 1) << texto;
    t.f->close();
}
