// The arithmetic of the closing page: totals and change caption, what
// becomes of an overpayment, the profit text and the wrapping of the
// observation.
#include "sales/closing/TotaisFechamentoPdv.h"

#include <gtest/gtest.h>

namespace {
// Rounds to whole cents so that sums of doubles compare exactly.
qint64 C(double v) { return qRound64(v * 100); }
} // namespace

TEST(TotaisFechamentoPdv, ValorTrocoERotulo)
{
    struct Caso {
        const char* nome;
        double geral, desconto, acrescimo, pago, dinheiro;
        bool cheque;
        const char* geraCredChq;
        double venda, troco, restante;
        const char* rotulo;
    };
    // TotalVenda is TotalGeral less discount plus surcharge, not below zero, so a discount of 120
    // on 100 leaves 0 with 20 over. Troco is what is paid above it, TotalRestante what is missing:
    // 110 − 60 = 50. The caption reads Crédito for a discount beyond the order. It also reads
    // Crédito for a cheque overpayment when GeraCredChq is S and the cash does not cover the 50;
    // cash of 80 does, so the caption stays Troco.
    const Caso casos[] = {
        {"dinheiro com troco", 100, 0, 0, 150, 150, false, "N", 100, 50, 0, "Troco"},
        {"falta pagar", 100, 0, 10, 60, 60, false, "N", 110, 0, 50, "Troco"},
        {"desconto maior que o pedido", 100, 120, 0, 0, 0, false, "N", 0, 20, 0, "Crédito"},
        {"cheque maior, crédito permitido", 100, 0, 0, 150, 0, true, "S", 100, 50, 0, "Crédito"},
        {"cheque maior, crédito recusado", 100, 0, 0, 150, 0, true, "N", 100, 50, 0, "Troco"},
        {"cheque com troco do dinheiro", 100, 0, 0, 150, 80, true, "S", 100, 50, 0, "Troco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEstadoFechamentoPdv e;
        TParametrosTotaisPdv p;
        p.GeraCredChq = QString::fromLatin1(c.geraCredChq);
        TTotaisFechamentoPdv t(e, p);
        t.TotalGeral = c.geral;
        t.Desconto = c.desconto;
        t.Acrescimo = c.acrescimo;
        t.ValorPago = c.pago;
        e.VlrDinheiro = c.dinheiro;
        e.ChequeInformado = c.cheque;
        t.PValorTroco();
        EXPECT_EQ(C(t.TotalVenda), C(c.venda));
        EXPECT_EQ(C(t.Troco), C(c.troco));
        EXPECT_EQ(C(t.TotalRestante), C(c.restante));
        EXPECT_EQ(t.LabelTroco, QString::fromUtf8(c.rotulo));
    }
}

TEST(TotaisFechamentoPdv, EntradaEAcrescimo)
{
    TEstadoFechamentoPdv e;
    TParametrosTotaisPdv p;
    TTotaisFechamentoPdv t(e, p);
    t.TotalGeral = 100;
    t.Acrescimo = 10;
    t.PValorTroco();
    // The surcharge counts once: 110 paid is enough, 109.99 is not.
    t.EntradaEnter(109.99);
    EXPECT_FALSE(t.AcrescimoExit2());
    EXPECT_TRUE(t.EntradaExit2(0.01).isEmpty());
    // EntradaEnter accumulates the cash, so after the 0.01 the cash is 110.00.
    t.EntradaEnter(0.01);
    EXPECT_TRUE(t.AcrescimoExit2());
    EXPECT_EQ(C(e.VlrDinheiro), 11000);
    // A further amount is refused only once the paid total reaches 120.
    EXPECT_TRUE(t.EntradaExit2(5).isEmpty());
    t.EntradaEnter(10);
    EXPECT_EQ(t.EntradaExit2(5), QStringLiteral("Valor pago já esta igual ou maior que o valor da venda!"));
    // The minus key takes back no more than the cash typed.
    t.EntradaMenos(500);
    // 500 is more than the 120 of cash, so the whole request is ignored, not clipped. The 20 then
    // comes off both the paid total and the cash.
    EXPECT_EQ(C(t.ValorPago), 12000);
    t.EntradaMenos(20);
    EXPECT_EQ(C(t.ValorPago), 10000);
    EXPECT_EQ(C(e.VlrDinheiro), 10000);
    EXPECT_EQ(t.PMostraTotalComAcrescimo(), QStringLiteral("Com Acréscimo: 110,00"));
}

TEST(TotaisFechamentoPdv, AcrescimoDigitadoEMotivoSemRentabilidade)
{
    TEstadoFechamentoPdv e;
    TParametrosTotaisPdv p;
    TTotaisFechamentoPdv t(e, p);
    t.TotalGeral = 100;
    e.AjustePrazo = 3;
    // Typing a surcharge drops the term's adjustment.
    EXPECT_EQ(t.AcrescimoDigitado(10), QStringLiteral("Com Acréscimo: 110,00"));
    EXPECT_EQ(C(t.Acrescimo), 1000);
    EXPECT_EQ(C(e.AjustePrazo), 0);
    // A zero surcharge gives no caption.
    EXPECT_TRUE(t.AcrescimoDigitado(0).isEmpty());

    struct Caso {
        const char* nome;
        double desconto, troco, pago;
        const char* motivo;
    };
    // A reason appears for an exchange above the order that leaves change, and for nothing paid.
    // With a payment, or with the same discount and no change, the text is empty.
    const Caso casos[] = {
        {"troca maior que o pedido", 120, 20, 50,
         "Não e possível calcular a rentabilidade, pois o valor da troca\r é maior que o pedido de origem."},
        {"nada pago", 0, 0, 0, "Não é possível calcular a rentabilidade.\rFavor informar as formas de pagto."},
        {"pago", 0, 0, 100, ""},
        {"troca maior sem troco", 120, 0, 10, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Desconto = c.desconto;
        t.Troco = c.troco;
        t.ValorPago = c.pago;
        EXPECT_EQ(t.FMotivoSemRentabilidade(), QString::fromUtf8(c.motivo));
    }
}

TEST(TotaisFechamentoPdv, DestinoDoTroco)
{
    struct Caso {
        const char* nome;
        bool cheque, troca, convenio, deposito, consumidor;
        double dinheiro;
        const char* geraCredChq;
        const char* geraLanTroco;
        const char* trocoTroca;
        bool lanc, credito;
    };
    // With 50 of change, cash of 120 covers it and neither output is set. A cheque without credit
    // gives a cash entry when GeraLanTroco is S and ContaCxTroco is among ContasDebito. With
    // credit allowed, a client gets credit but the consumer gets the entry. An exchange follows
    // TrocoTrocaGeraCredito; an agreement gives the entry and a deposit the credit.
    const Caso casos[] = {
        {"troco coberto pelo dinheiro", true, false, false, false, true, 120, "N", "S", "N", false, false},
        {"cheque, sem crédito, conta válida", true, false, false, false, true, 0, "N", "S", "N", true, false},
        {"cheque, sem crédito, sem conta", true, false, false, false, true, 0, "N", "N", "N", false, false},
        {"cheque, crédito, cliente", true, false, false, false, false, 0, "S", "S", "N", false, true},
        {"cheque, crédito, consumidor", true, false, false, false, true, 0, "S", "S", "N", true, false},
        {"troca que gera crédito", false, true, false, false, false, 0, "N", "S", "S", false, true},
        {"troca sem crédito", false, true, false, false, false, 0, "N", "S", "N", true, false},
        {"convênio", false, false, true, false, false, 0, "N", "S", "N", true, false},
        {"depósito", false, false, false, true, false, 0, "N", "S", "N", false, true},
        {"nenhum", false, false, false, false, false, 0, "N", "S", "N", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEstadoFechamentoPdv e;
        e.ChequeInformado = c.cheque;
        e.ConvenioInformado = c.convenio;
        e.DepositoInformado = c.deposito;
        e.VlrDinheiro = c.dinheiro;
        TParametrosTotaisPdv p;
        p.GeraCredChq = QString::fromLatin1(c.geraCredChq);
        p.GeraLanTroco = QString::fromLatin1(c.geraLanTroco);
        p.TrocoTrocaGeraCredito = QString::fromLatin1(c.trocoTroca);
        p.ContaCxTroco = QStringLiteral("2020001");
        p.ContasDebito = {QStringLiteral("2020001")};
        TTotaisFechamentoPdv t(e, p);
        t.TrocaInformada = c.troca;
        t.Troco = 50;
        // Both outputs start true, so each case shows that the method writes false where it
        // produces nothing.
        bool lanc = true, credito = true;
        t.PVerificaTroco(c.consumidor, lanc, credito);
        EXPECT_EQ(lanc, c.lanc);
        EXPECT_EQ(credito, c.credito);
    }
}

TEST(TotaisFechamentoPdv, TextoDoLucro)
{
    struct Caso {
        const char* nome;
        int exibir;
        const char* codificacao;
        double custo;
        const char* texto;
    };
    // A cost of 80 against 100 gives 25 % in mode 1 and 20 in mode 3. Mode 2 writes 25,00 with
    // each digit replaced by the character at its position in CodificacaoLucro and the comma by
    // the eleventh, giving CF*AA. An eleventh character that is a comma stays a comma, and a table
    // of ten drops the comma. Mode 0 and a zero cost give no text.
    const Caso casos[] = {
        {"desligado", 0, "", 80, ""},
        {"sem custo", 1, "", 0, ""},
        {"percentual", 1, "", 80, "25,00"},
        {"valor", 3, "", 80, "20,00"},
        {"codificado", 2, "ABCDEFGHIJ*-", 80, "CF*AA"},
        {"vírgula igual a si mesma", 2, "ABCDEFGHIJ,-", 80, "CF,AA"},
        {"codificação curta", 2, "ABCDEFGHIJ", 80, "CFAA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEstadoFechamentoPdv e;
        e.CustoTotal = c.custo;
        TParametrosTotaisPdv p;
        p.ExibirLucro = c.exibir;
        p.CodificacaoLucro = QString::fromLatin1(c.codificacao);
        p.NaoInsereFrete = true;
        TTotaisFechamentoPdv t(e, p);
        EXPECT_EQ(t.FTextoLucro(false, false, 100), QString::fromUtf8(c.texto));
    }
}

TEST(TotaisFechamentoPdv, QuebraDaObservacao)
{
    // Seventy characters of words split by blanks: each of the three lines breaks in two, making
    // six lines, none above 60.
    const QString setenta = QStringLiteral("palavra ").repeated(9).left(70);
    EXPECT_EQ(FQuebraLinhas(setenta + QLatin1Char('\n') + setenta + QLatin1Char('\n') + setenta).split(QLatin1Char('\n')).size(), 6);
    for (const QString& l : FQuebraLinhas(setenta).split(QLatin1Char('\n')))
        EXPECT_LE(l.size(), 60);
    // Without a blank, hyphen or tab the line stays whole.
    EXPECT_EQ(FQuebraLinhas(QString(70, QLatin1Char('x'))), QString(70, QLatin1Char('x')));
    // Trailing blanks are removed.
    EXPECT_EQ(FQuebraLinhas(QStringLiteral("curta   ")), QStringLiteral("curta"));
}

TEST(TotaisFechamentoPdv, ConferenciaDosValores)
{
    TEstadoFechamentoPdv e;
    TParametrosTotaisPdv p;
    TTotaisFechamentoPdv t(e, p);
    t.TotalRestante = 40;
    double v = 0;
    // Zero is refused for receivables but accepted for financing.
    EXPECT_EQ(t.FConfereValorReceber(v), QStringLiteral("Valor a Receber não pode ser menor ou igual a 0."));
    v = 50;
    // Besides refusing, the check lowers v to the 40 remaining.
    EXPECT_EQ(t.FConfereValorReceber(v), QStringLiteral("Valor a Receber não pode ser maior que o valor restante (40,00)."));
    EXPECT_EQ(C(v), 4000);
    v = 50;
    EXPECT_EQ(t.FConfereValorConvenio(v), QStringLiteral("Valor para convênio não pode ser maior que o valor restante (40,00)."));
    v = 0;
    EXPECT_TRUE(t.FConfereValorFinanciar(v).isEmpty());
    v = 40;
    EXPECT_TRUE(t.FConfereValorReceber(v).isEmpty());
}

#include "sales/closing/CreditosPdv.h"

TEST(TotaisFechamentoPdv, CreditosUsados)
{
    auto credito = [](double v, double usado = 0) {
        TCreditoCliente c;
        c.ValorMovimento = v;
        c.ValorAproveitado = usado;
        return c;
    };
    struct Caso {
        const char* nome;
        QVector<TCreditoCliente> creditos;
        double devido, aplicado, saldo;
        QVector<double> usados;
    };
    // Credits are used in order, each up to its balance of ValorMovimento less ValorAproveitado:
    // 30, then 30 of the 50, for 60 owed. In the last case the second credit has 30 left, so of
    // 100 owed only 60 is applied and the balance is 60.
    const Caso casos[] = {
        {"dois créditos, parte do segundo", {credito(30), credito(50)}, 60, 60, 80, {30, 30}},
        {"um crédito maior", {credito(100)}, 40, 40, 100, {40}},
        {"créditos menores que o devido", {credito(30), credito(50, 20)}, 100, 60, 60, {30, 30}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(qRound64(TCreditosPdv::FValorAplicado(c.creditos, c.devido) * 100), qRound64(c.aplicado * 100));
        EXPECT_EQ(qRound64(TCreditosPdv::FSaldoTotal(c.creditos) * 100), qRound64(c.saldo * 100));
        EXPECT_EQ(TCreditosPdv::FValoresUsados(c.creditos, c.devido), c.usados);
    }
}

namespace {
// Every cheque shares bank 001, agency 1234 and account 55, so only the number tells them apart.
DadosChequePdv Cheque(const char* emissao, const char* entrada, const char* numero, double valor)
{
    DadosChequePdv ch;
    ch.Dt_Emissao = QString::fromLatin1(emissao);
    ch.Dt_Entrada = QString::fromLatin1(entrada);
    ch.CodBanco = QStringLiteral("001");
    ch.CodAgen = QStringLiteral("1234");
    ch.Conta = QStringLiteral("55");
    ch.NumCheque = QString::fromLatin1(numero);
    ch.Valor = valor;
    return ch;
}
} // namespace

// Cheques given, overwritten and weighed against the limit and a cash-only
// sale type.
TEST(TotaisFechamentoPdv, ChequesDoEncerramento)
{
    TEstadoFechamentoPdv e;
    TParametrosTotaisPdv p;
    TTotaisFechamentoPdv t(e, p);
    t.TotalGeral = 300;
    const QDate mov(2011, 1, 25);
    // The first cheque, entered on the day it is issued, goes to VlrCheque. The other two have
    // later entry dates and go to VlrChPredatado: 120 + 30 = 150. The 250 paid does not cover 300,
    // and 150 of it is on term.
    t.IncluiCheque(Cheque("25/01/2011", "25/01/2011", "10", 100), true);
    t.IncluiCheque(Cheque("25/01/2011", "25/02/2011", "11", 120), false);
    t.IncluiCheque(Cheque("25/01/2011", "25/03/2011", "12", 30), false);
    EXPECT_TRUE(e.ChequeInformado);
    EXPECT_EQ(e.QtdeCheques(), 3);
    EXPECT_EQ(C(e.VlrCheque), C(100));
    EXPECT_EQ(C(e.VlrChPredatado), C(150));
    EXPECT_EQ(C(t.ValorPago), C(250));
    EXPECT_FALSE(t.FPagamentoCobreVenda());
    EXPECT_EQ(C(t.FValorAPrazo()), C(150));

    struct Caso {
        const char *banco, *agencia, *conta, *numero;
        int indice;
    };
    // A match needs bank, agency, account and number all equal and returns the index; any
    // difference gives -1.
    for (const Caso& c : {Caso{"001", "1234", "55", "11", 1}, Caso{"001", "1234", "55", "13", -1},
                          Caso{"002", "1234", "55", "11", -1}, Caso{"001", "1234", "56", "10", -1}})
        EXPECT_EQ(e.FChequeInformado(QString::fromLatin1(c.banco), QString::fromLatin1(c.agencia), QString::fromLatin1(c.conta),
                                     QString::fromLatin1(c.numero)),
                  c.indice)
            << c.numero;
    // The post-dated ones and the new cheque take the limit; the receivables
    // only when asked.
    e.VlrReceber = 40;
    // The 150 post-dated plus the new 10 is 160; when receivables are asked for, 40 more makes
    // 200.
    EXPECT_EQ(C(e.FUsadoLimiteCheque(10, false, mov)), C(160));
    EXPECT_EQ(C(e.FUsadoLimiteCheque(10, true, mov)), C(200));
    // Post-dated cheques remain, so the cheques are not all at sight.
    EXPECT_FALSE(e.FChequesAVista());
    e.VlrReceber = 0;

    // The second cheque overwritten: out of the payment, no longer found.
    t.RetiraCheque(1);
    EXPECT_TRUE(e.ArrayCh[1].Removido());
    EXPECT_EQ(C(e.VlrChPredatado), C(30));
    // Removing takes 120 off the post-dated sum and off the paid total, and the entry stays in
    // ArrayCh marked as removed.
    EXPECT_EQ(C(t.ValorPago), C(130));
    EXPECT_EQ(e.FChequeInformado(QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("55"), QStringLiteral("11")), -1);
    EXPECT_EQ(C(e.FUsadoLimiteCheque(0, false, mov)), C(30));
    // The post-dated 30 still there keeps the payment from being at sight.
    EXPECT_FALSE(t.FPagoAVista());
    t.RetiraCheque(2);
    EXPECT_TRUE(e.FChequesAVista());
    // At sight: cheques, cash and receivables add up to what was paid.
    EXPECT_TRUE(t.FPagoAVista());
    e.VlrDinheiro = 200;
    t.ValorPago += 200;
    EXPECT_TRUE(t.FPagoAVista());
    EXPECT_TRUE(t.FPagamentoCobreVenda());
    // One cent paid beyond cash, cheques and receivables is enough to make it no longer at sight.
    t.ValorPago += 0.01;
    EXPECT_FALSE(t.FPagoAVista());
}

TEST(TotaisFechamentoPdv, PagamentoComDescontoCobreAVenda)
{
    struct Caso {
        double geral, pago, desconto;
        bool cobre;
    };
    // Payment plus discount covers the 100 when it rounds to 100.00: 89.996 + 10 is 99.996 and
    // covers, while 89.994 + 10 is 99.994 and does not.
    for (const Caso& c : {Caso{100, 100, 0, true}, Caso{100, 99.99, 0, false}, Caso{100, 90, 10, true},
                          Caso{100, 89.996, 10, true}, Caso{100, 89.994, 10, false}, Caso{100, 89.98, 10, false}}) {
        TEstadoFechamentoPdv e;
        TParametrosTotaisPdv p;
        TTotaisFechamentoPdv t(e, p);
        t.TotalGeral = c.geral;
        t.ValorPago = c.pago;
        t.Desconto = c.desconto;
        EXPECT_EQ(t.FPagamentoCobreVenda(), c.cobre) << c.pago << " " << c.desconto;
    }
}

TEST(TotaisFechamentoPdv, EntregaEMensagemDoLimite)
{
    const QDate mov(2011, 1, 25);
    EXPECT_EQ(FRecusaDataEntregaPdv(QDate(), mov), QStringLiteral("Data inválida!"));
    EXPECT_EQ(FRecusaDataEntregaPdv(QDate(2011, 1, 24), mov),
              QStringLiteral("Data de entrega não pode ser menor que a data de movimento!"));
    EXPECT_TRUE(FRecusaDataEntregaPdv(mov, mov).isEmpty());
    struct Hora {
        const char* texto;
        bool vazia, valida;
    };
    // An empty mask, blank or of underscores, counts as both empty and valid. 24:10 is out of
    // range, and a half-typed 8_:3_ is neither empty nor valid.
    for (const Hora& h : {Hora{"", true, true}, Hora{"__:__", true, true}, Hora{"  :  ", true, true},
                          Hora{"08:30", false, true}, Hora{"24:10", false, false}, Hora{"8_:3_", false, false}}) {
        EXPECT_EQ(FHoraEntregaVaziaPdv(QString::fromLatin1(h.texto)), h.vazia) << h.texto;
        EXPECT_EQ(FHoraEntregaValidaPdv(QString::fromLatin1(h.texto)), h.valida) << h.texto;
    }
    // This message writes amounts with a point, unlike the comma captions, and ends each line with
    // a carriage return.
    EXPECT_EQ(FMsgLimiteChequePdv(QStringLiteral("00000012"), QStringLiteral("MARIA"), 500, 80.5),
              QStringLiteral("O valor deste cheque ultrapassou o limite de crédito do cliente \"00000012 - MARIA\".\r"
                             "Seu limite total é de R$ 500.00\rSeu limite disponivel é de R$ 80.50\r"));
}

// The receivables typed: the limit they take and the payment they replace.
TEST(TotaisFechamentoPdv, ReceberNoEncerramento)
{
    TEstadoFechamentoPdv e;
    TParametrosTotaisPdv p;
    TTotaisFechamentoPdv t(e, p);
    t.TotalVenda = 200;
    t.Acrescimo = 5;
    t.ValorPago = 50;
    // 200 plus the surcharge of 5, less the 50 paid, is 155.
    EXPECT_EQ(C(t.FRestanteComAcrescimo()), C(155));
    t.InformaReceber(80);
    EXPECT_TRUE(e.ReceberInformado);
    EXPECT_EQ(C(t.ValorPago), C(130));
    EXPECT_EQ(C(e.VlrReceber), C(80));
    // Typed again: the new amount replaces the previous one.
    struct Caso {
        double valor;
        const char* prazo;
        double usado;
    };
    // With term 000, only the 20 above the 80 already typed takes the limit; with 030 or no term,
    // the whole amount counts.
    for (const Caso& c : {Caso{100, "000", 20}, Caso{100, "030", 100}, Caso{60, "", 60}})
        EXPECT_EQ(C(t.FUsadoLimiteReceber(c.valor, QString::fromLatin1(c.prazo))), C(c.usado)) << c.prazo;
    t.InformaReceber(100);
    // 130 − 80 + 100 is 150 paid, leaving 205 − 150 = 55.
    EXPECT_EQ(C(t.ValorPago), C(150));
    EXPECT_EQ(C(e.VlrReceber), C(100));
    EXPECT_EQ(C(t.FRestanteComAcrescimo()), C(55));
    // The receivables text differs from the cheque one: there is no blank before the quote, and a
    // period follows each amount.
    EXPECT_EQ(FMsgLimiteReceberPdv(QStringLiteral("00000012"), QStringLiteral("MARIA"), 500, 80.5),
              QStringLiteral("O valor deste documento ultrapassou o limite de crédito do cliente\"00000012 - MARIA\".\r"
                             "Seu limite total é de R$ 500.00.\rSeu limite disponível é de R$ 80.50.\r"));
}

// The sale handed over: the exchange taken back is discount, not sale.
TEST(TotaisFechamentoPdv, VendaRecebidaDaTela)
{
    struct Caso {
        double venda, desconto, troca;
        double geral, totalVenda, descontoTotal;
        bool trocaInformada;
    };
    // TotalGeral is sale plus discount: 90 + 10 = 100. An exchange of 30 comes off the sale,
    // leaving 60, joins the discount, making 40, and sets TrocaInformada.
    for (const Caso& c : {Caso{90, 10, 0, 100, 90, 10, false}, Caso{90, 10, 30, 100, 60, 40, true},
                          Caso{50, 0, 0, 50, 50, 0, false}}) {
        TEstadoFechamentoPdv e;
        TParametrosTotaisPdv p;
        TTotaisFechamentoPdv t(e, p);
        t.Recebe(c.venda, c.desconto, c.troca);
        EXPECT_EQ(C(t.TotalGeral), C(c.geral));
        EXPECT_EQ(C(t.TotalVenda), C(c.totalVenda));
        EXPECT_EQ(C(t.Desconto), C(c.descontoTotal));
        EXPECT_EQ(t.TrocaInformada, c.trocaInformada);
    }
}

TEST(TotaisFechamentoPdv, ChequesSomadosAVistaEPredatadosSemOsRemovidos)
{
    TEstadoFechamentoPdv e;
    auto cheque = [](const char* emissao, const char* entrada, double valor) {
        DadosChequePdv ch;
        ch.Dt_Emissao = QString::fromLatin1(emissao);
        ch.Dt_Entrada = QString::fromLatin1(entrada);
        ch.Valor = valor;
        return ch;
    };
    e.ArrayCh[0] = cheque("10/02/2011", "10/02/2011", 50);
    e.ArrayCh[1] = cheque("10/02/2011", "24/02/2011", 30);
    e.ArrayCh[2] = cheque("99/99/9999", "10/02/2011", 1000);
    e.ArrayCh[3] = cheque("10/02/2011", "10/02/2011", 20);
    // An entry after the first empty one is not in the closing.
    e.ArrayCh[5] = cheque("10/02/2011", "10/03/2011", 500);
    double vista = 1, pre = 2;
    // The sums add to the values passed in, 1 and 2. A cheque entered on its emission day counts
    // at sight and a later one as post-dated, while the entry with emission 99/99/9999 is in
    // neither sum.
    e.FSomaCheques(vista, pre);
    EXPECT_EQ(C(vista), C(1 + 50 + 20));
    EXPECT_EQ(C(pre), C(2 + 30));
}

// The confirmation's checks of the payment and the delivery, the first
// refusal with the field it sends the user back to.
TEST(TotaisFechamentoPdv, RecusaDoEncerramento)
{
    using C = TRecusaEncerramentoPdv::TCampo;
    const QDate mov(2011, 1, 25);
    struct Caso {
        const char* nome;
        bool soAVista;
        double pago, dinheiro;
        bool entregaDigitada;
        QDate entrega;
        const char* hora;
        const char* mensagem;
        C campo;
        bool limpa;
    };
    // The message and field are those of the first refusal found. A cash-only type refuses when
    // the cash does not make up the payment, naming no field, and underpayment sends the user to
    // Entrada. An untyped delivery date is not checked, and a date before the movement is the case
    // that asks for the field to be cleared. The hour is checked even when no delivery date is
    // typed.
    const Caso casos[] = {
        {"tudo certo", true, 100, 100, true, mov, "08:30", "", C::Nenhum, false},
        {"só à vista pago a prazo", true, 100, 0, false, QDate(), "", "O tipo de venda usado só permite vendas à vista!",
         C::Nenhum, false},
        {"a prazo permitido", false, 100, 0, false, QDate(), "", "", C::Nenhum, false},
        {"pago a menos", false, 90, 90, false, QDate(), "", "Valor pago é inferior ao valor da venda.", C::Entrada, false},
        {"entrega antes do movimento", false, 100, 100, true, QDate(2011, 1, 24), "",
         "Data de entrega não pode ser menor que a data de movimento!", C::DataEntrega, true},
        {"entrega que não é data", false, 100, 100, true, QDate(), "", "Data inválida!", C::DataEntrega, false},
        {"sem entrega digitada", false, 100, 100, false, QDate(), "", "", C::Nenhum, false},
        {"hora inválida", false, 100, 100, false, QDate(), "24:10", "Hora inválida!", C::HoraEntrega, false},
    };
    for (const Caso& c : casos) {
        TEstadoFechamentoPdv e;
        e.VlrDinheiro = c.dinheiro;
        TParametrosTotaisPdv p;
        TTotaisFechamentoPdv t(e, p);
        t.TotalGeral = 100;
        t.ValorPago = c.pago;
        const TRecusaEncerramentoPdv r =
            t.FRecusaEncerramento(c.soAVista, c.entregaDigitada, c.entrega, mov, QString::fromLatin1(c.hora));
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(r.Campo, c.campo) << c.nome;
        EXPECT_EQ(r.LimpaCampo, c.limpa) << c.nome;
    }
}
