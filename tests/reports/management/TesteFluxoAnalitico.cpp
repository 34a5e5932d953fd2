// The analytic cash flow driven from its filter screen: opening balances,
// documents and cheques day by day with the running balance, subtotals,
// day totals, report totals; the customer status checked at print time,
// the interruption, the close box refused during a build and the refusals.
#include "RelatorioPostoTeste.h"

#include "core/FuncoesFinanceiro.h"
#include "core/ui/GrupoRadio.h"
#include "printing/PrintFast.h"
#include "reports/management/cashflow/FRlFluAn.h"
#include "reports/management/cashflow/FRlFluSi.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// A line of the listing written column by column.
QString L(std::initializer_list<std::pair<int, QString>> partes)
{
    // Unlike the statement's helper, padding is measured from the real length of s, so a text that
    // runs past a column pushes every later one, and a column already passed gets no padding.
    QString s;
    for (const auto& [coluna, texto] : partes) {
        if (s.size() < coluna)
            s += QString(coluna - s.size(), QLatin1Char(' '));
        s += texto;
    }
    return s;
}

// Amounts are right-justified into 11 columns, so a figure placed at 110 ends at 121.
QString V(const char* t) { return QString::fromLatin1(t).rightJustified(11); }

} // namespace

// The fixture sets the movement date, a second branch, one customer and one supplier, a dollar
// quoted at 5 from 10 March, a cash balance of 1000, and the receivables, payables and cheques
// below; most tests print 10–11 March for branch 01 only.
class FluxoAnalitico : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("31/03/2026");
        ListagemDe(QStringLiteral("FRlFluAn"));
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')"));
        Executa(QStringLiteral("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'BONS')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODCLASCLI) values ('00000123', "
                               "'TRANSPORTES SILVA', '001')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000009', 'DISTRIBUIDORA SUL')"));
        // The wallet is marked to be considered, and every receivable below uses it.
        Executa(QStringLiteral("insert into CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) values ('001', 'CARTEIRA', "
                               "'S')"));
        Executa(QStringLiteral("insert into IDENMOE (CODMOEDA, DESCRICAO, MULTDIV) values ('02', 'DOLAR', 'M')"));
        // Currency 02 is quoted at 5 from 10 March, so R2's 100 becomes 500 on the 11th.
        Executa(QStringLiteral("insert into VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) values ('02', "
                               "'2026-03-10', 5)"));
        // The cash balance carries the same 31/03/2026 as the login's movement date and becomes
        // the 1.000,00 cash row.
        Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values ('01', '2026-03-31', 1000)"));
        // The fields are branch, type, document, due date, value, paid, currency and note. ANT-500
        // falls before the period and feeds the opening receivable of 500, R1 is open for 1200 −
        // 200 = 1000 on the 10th, R2 is 100 dollars on the 11th, and OUTRA belongs to branch 02.
        const QList<QVariantList> receber{
            {"01", "DM", "ANT-500", "2026-03-05", 500.0, 0.0, "01", "ANTERIOR"},
            {"01", "DM", "R1", "2026-03-10", 1200.0, 200.0, "01", "PRIMEIRA PARCELA"},
            {"01", "DM", "R2", "2026-03-11", 100.0, 0.0, "02", "EM DOLAR"},
            {"02", "DM", "OUTRA", "2026-03-10", 999.0, 0.0, "01", "OUTRA FILIAL"}};
        for (const QVariantList& r : receber)
            Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, "
                                   "VALORDOCTO, VALORPAGO, CODMOEDA, OBSERVACAO, CODCART, SITUACAO) values (:P1, :P2, "
                                   ":P3, '00000123', :P4, :P5, :P6, :P7, :P8, '001', '1')"),
                    r);
        // ANT-200, dated before the period, feeds the opening payable of 200; P1 is a payable of
        // 300 on the 10th.
        for (const QVariantList& p : QList<QVariantList>{{"ANT-200", "2026-03-01", 200.0}, {"P1", "2026-03-10", 300.0}})
            Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, "
                                   "VALORDOCTO, HISTORICO, SITUACAO) values ('01', 'NF', :P1, '000009', :P2, :P3, "
                                   "'COMPRA', '1')"),
                    p);
        // An unposted third-party cheque of 150 dated before the period, which forms the opening
        // cheque balance.
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_ENTRADA, "
                               "VLRCHEQUE, CODCLIENTE, LANCADO) values ('01', '001', '1234', '5678', '000111', "
                               "'2026-03-08', 150, '000123', 'N')"));
        // A cheque of 250 on the 10th; its branch ZZ is outside the 01 range, yet the expected
        // lines list it under payments.
        Executa(QStringLiteral("insert into PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, "
                               "DT_ENTRADA, VLRCHEQUE) values ('ZZ', '237', '0001', '99', '000777', '000009', "
                               "'2026-03-10', 250)"));
    }

    void Abre(TTelaTeste<TFRlFluAn>& t)
    {
        t.f = new TFRlFluAn;
        t.f->show();
    }
    // Every analytic test uses the same filters: branch 01 to 01, 10–11 March, and one button
    // picked by name in each option group.
    void Filtros(TTelaTeste<TFRlFluAn>& t)
    {
        t.Preenche("CodEmpresa1", QStringLiteral("01"));
        t.Preenche("CodEmpresa2", QStringLiteral("01"));
        t.Preenche("DataIni", QStringLiteral("10032026"));
        t.Preenche("DataFim", QStringLiteral("11032026"));
        for (const char* r : {"ConsSaldoAnt0", "ConsSaldoBan1", "ConsSaldoCxa0", "ConsPreData0", "ChPreData0",
                              "VisuCheques0"})
            t.Escolhe(r);
    }
};

TEST_F(FluxoAnalitico, SaldosIniciaisDiasSubtotaisETotais)
{
    TTelaTeste<TFRlFluAn> t;
    Abre(t);
    Filtros(t);
    t.Clica("BtImp");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const std::string texto = Texto().toStdString();
    const QString traco = QStringLiteral("-");
    // Receipts print at 110, payments at 124, their net at 136 and the running balance at 149.
    // Traced: opening 500 − 200 = 300, the cheque brings it to 450 and cash to 1450; R1 adds 1000
    // (2450), P1 takes 300 (2150) and the cheque 250 (1900); the day totals 1000 in, 550 out, 450
    // net; R2's converted 500 opens the 11th at 2400. Each dashed label ends at column 109, for
    // example 35 + 74.
    const QStringList esperadas{
        L({{0, QStringLiteral("SALDO ANTERIOR (PAGAR E RECEBER) >>>>>>")}, {110, V("500,00")}, {124, V("200,00")},
           {136, V("300,00")}, {149, V("300,00")}}),
        L({{0, QStringLiteral("SALDO ANTERIOR (CH. PRE A RECEBER) >>>>")}, {110, V("150,00")}, {136, V("150,00")},
           {149, V("450,00")}}),
        L({{0, QStringLiteral("SALDO DO CAIXA >>>>>>>>>>>>>>>>>>>>>>>>")}, {136, V("1.000,00")}, {149, V("1.450,00")}}),
        L({{0, QStringLiteral("SALDO ACUMULADO ") + traco.repeated(131)}, {149, V("1.450,00")}}),
        QString(),
        L({{0, QStringLiteral("10/03/2026")}, {11, QStringLiteral("TRANSPORTES SILVA")},
           {44, QStringLiteral("PRIMEIRA PARCELA")}, {85, QStringLiteral("01")}, {89, QStringLiteral("DM")},
           {93, QStringLiteral("R1")}, {110, V("1.000,00")}, {149, V("2.450,00")}}),
        L({{0, QStringLiteral("10/03/2026")}, {11, QStringLiteral("DISTRIBUIDORA SUL")}, {44, QStringLiteral("COMPRA")},
           {85, QStringLiteral("01")}, {89, QStringLiteral("NF")}, {93, QStringLiteral("P1")}, {124, V("300,00")},
           {149, V("2.150,00")}}),
        L({{0, QStringLiteral("SUBTOTAL DOCUMENTOS DIA 10/03/2026 ") + traco.repeated(74)}, {110, V("1.000,00")},
           {124, V("300,00")}, {136, V("700,00")}, {149, V("2.150,00")}}),
        QString(),
        L({{0, QStringLiteral("10/03/2026")}, {11, QStringLiteral("DISTRIBUIDORA SUL")}, {85, QStringLiteral("ZZ")},
           {93, QStringLiteral("000777000199")}, {124, V("250,00")}, {149, V("1.900,00")}}),
        L({{0, QStringLiteral("SUBTOTAL CHEQUES DIA 10/03/2026 ") + traco.repeated(77)}, {110, V("0,00")},
           {124, V("250,00")}, {136, V("-250,00")}, {149, V("1.900,00")}}),
        QString(),
        L({{0, QStringLiteral("TOTAL DIA 10/03/2026 ") + traco.repeated(88)}, {110, V("1.000,00")},
           {124, V("550,00")}, {136, V("450,00")}, {149, V("1.900,00")}}),
        QString(),
        L({{0, QStringLiteral("11/03/2026")}, {11, QStringLiteral("TRANSPORTES SILVA")},
           {44, QStringLiteral("EM DOLAR")}, {85, QStringLiteral("01")}, {89, QStringLiteral("DM")},
           {93, QStringLiteral("R2")}, {110, V("500,00")}, {149, V("2.400,00")}}),
    };
    // The first opening row anchors the block, and the ASSERT stops the test before comparing from
    // a missing index.
    const int inicio = int(l.indexOf(esperadas.first()));
    ASSERT_GE(inicio, 0) << texto;
    EXPECT_EQ(l.mid(inicio, esperadas.size()), esperadas) << texto;
    // The report totals carry no label at the start of the line: 1000 + 500 = 1500 received, 550
    // paid, 950 net.
    EXPECT_TRUE(l.contains(L({{110, V("1.500,00")}, {124, V("550,00")}, {136, V("950,00")}}))) << texto;
    EXPECT_TRUE(l.contains(QStringLiteral("*** OBSERVACAO IMPORTANTE *** TITULOS DESCONTADOS/NEGOCIADOS NAO APARECEM "
                                          "NESTE RELATORIO")));
    // Branch 02's document stays out because of the 01 to 01 range.
    EXPECT_FALSE(Texto().contains(QStringLiteral("OUTRA FILIAL")));
    // The filters are emptied for the next report.
    EXPECT_TRUE(t.Campo("CodEmpresa1")->text().isEmpty());
    t.f->close();
}

// The status is typed as "1" without Enter; printing must complete it to 001 and accept class 001,
// the customer's class, so R1 still prints.
TEST_F(FluxoAnalitico, StatusDigitadoSemEnterEhCompletadoAoImprimir)
{
    TTelaTeste<TFRlFluAn> t;
    Abre(t);
    Filtros(t);
    t.Preenche("CodClasCli", QStringLiteral("1"));
    t.Clica("BtImp");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_TRUE(Texto().contains(QStringLiteral("PRIMEIRA PARCELA"))) << Texto().toStdString();
    t.f->close();
}

TEST_F(FluxoAnalitico, EscapeInterrompeAImpressao)
{
    TTelaTeste<TFRlFluAn> t;
    Abre(t);
    Filtros(t);
    // The hook runs when the print dialog opens. The Escape is only posted, so it is handled once
    // events are processed while the report is being built after the dialog's print button is
    // pressed.
    m_msgs.aoAbrirDialogo = [&t](QDialog* d) {
        QCoreApplication::postEvent(t.f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
    };
    t.Clica("BtImp");
    const QStringList l = Linhas();
    const int i = int(l.indexOf(QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****")));
    // ASSERT_GE(i, 1) also makes sure l[i - 1] exists; the interruption line must follow a blank
    // line, and no day total or closing notice may be printed.
    ASSERT_GE(i, 1) << Texto().toStdString();
    EXPECT_EQ(l[i - 1], QString());
    EXPECT_FALSE(Texto().contains(QStringLiteral("TOTAL DIA")));
    EXPECT_FALSE(Texto().contains(QStringLiteral("OBSERVACAO IMPORTANTE")));
    // The form can be closed afterwards.
    t.f->close();
    EXPECT_FALSE(t.f->isVisible());
}

TEST_F(FluxoAnalitico, FecharDuranteAConstrucaoEhRecusado)
{
    TTelaTeste<TFRlFluAn> t;
    Abre(t);
    Filtros(t);
    m_msgs.aoAbrirDialogo = [&t](QDialog* d) {
        // The close is queued, so it arrives while the report is being built; the form must refuse
        // it, stay visible and still finish the listing down to its closing notice.
        QMetaObject::invokeMethod(t.f, "close", Qt::QueuedConnection);
        d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
    };
    t.Clica("BtImp");
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_TRUE(Texto().contains(QStringLiteral("OBSERVACAO IMPORTANTE"))) << Texto().toStdString();
    // Once the build is over, the same close succeeds.
    t.f->close();
    EXPECT_FALSE(t.f->isVisible());
}

TEST_F(FluxoAnalitico, Recusas)
{
    struct Caso {
        const char* nome;
        QList<std::pair<const char*, QString>> campos; // the last one is left with Enter
        QString mensagem;
        // These fields must hold no digit after the refusal.
        QStringList vazios;
    };
    // Traced: company 7 is unknown; 01 as the second and then 2 as the first gives 02 > 01 and
    // empties both; 02 and then 1 as the second empties only the second; status 9 is unknown; a
    // start of 10/03 after an end of 01/03 empties only the start date.
    const QList<Caso> casos{
        {"empresa desconhecida", {{"CodEmpresa1", QStringLiteral("7")}}, QStringLiteral("Empresa não cadastrada!"),
         {QStringLiteral("CodEmpresa1")}},
        {"primeira depois da segunda", {{"CodEmpresa2", QStringLiteral("01")}, {"CodEmpresa1", QStringLiteral("2")}},
         QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira!"),
         {QStringLiteral("CodEmpresa1"), QStringLiteral("CodEmpresa2")}},
        {"segunda antes da primeira", {{"CodEmpresa1", QStringLiteral("02")}, {"CodEmpresa2", QStringLiteral("1")}},
         QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira!"), {QStringLiteral("CodEmpresa2")}},
        {"status desconhecido", {{"CodClasCli", QStringLiteral("9")}}, QStringLiteral("Status não cadastrado!"),
         {QStringLiteral("CodClasCli")}},
        {"datas invertidas", {{"DataFim", QStringLiteral("01032026")}, {"DataIni", QStringLiteral("10032026")}},
         QStringLiteral("A data inicial não pode ser maior que a final!"), {QStringLiteral("DataIni")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaTeste<TFRlFluAn> t;
        Abre(t);
        // Cleared before typing, so only the message from the final Enter counts.
        m_msgs.registros.clear();
        for (const auto& [campo, texto] : c.campos)
            t.Preenche(campo, texto);
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        // The check looks for the absence of digits rather than an empty text, so separators or
        // spaces left in the field still pass.
        for (const QString& v : c.vazios)
            EXPECT_FALSE(t.Campo(v.toLatin1().constData())->text().contains(QRegularExpression(QStringLiteral("\\d"))))
                << v.toStdString();
        t.f->close();
    }
}

// The synthetic cash flow over the same data: one line per day.
class FluxoSintetico : public FluxoAnalitico
{
protected:
    void SetUp() override
    {
        // The data is the same; only the listing read back switches to the synthetic form's.
        FluxoAnalitico::SetUp();
        ListagemDe(QStringLiteral("FRlFluSi"));
    }
    // Types the same branch and period, picks the given buttons by name, prints, requires no
    // message and closes the form before the caller reads the lines.
    void Imprime(const QStringList& opcoes)
    {
        TTelaTeste<TFRlFluSi> t;
        t.f = new TFRlFluSi;
        t.f->show();
        t.Preenche("CodEmpresa1", QStringLiteral("01"));
        t.Preenche("CodEmpresa2", QStringLiteral("01"));
        t.Preenche("DataIni", QStringLiteral("10032026"));
        t.Preenche("DataFim", QStringLiteral("11032026"));
        for (const QString& r : opcoes)
            t.Escolhe(r.toLatin1().constData());
        t.Clica("BtImp");
        EXPECT_EQ(m_msgs.Textos(), QStringList());
        t.f->close();
    }
};

TEST_F(FluxoSintetico, UmaLinhaPorDia)
{
    // Columns start at 16, 31, 46, 61, 76 and 91, each 10 wide. With these choices no opening
    // balance enters: the 10th takes 1000 in and 300 of payables and the 250 cheque out, giving
    // net and running 450, and the 11th adds 500 to reach 950. The total line leaves the net
    // column blank and shows only the running 950.
    Imprime({QStringLiteral("ConsSaldoAnt1"), QStringLiteral("ConsSaldoBan1"), QStringLiteral("ConsSaldoCxa1"),
             QStringLiteral("ConsSaldoEst1")});
    const QStringList l = Linhas();
    const auto V10 = [](const char* t) { return QString::fromLatin1(t).rightJustified(10); };
    EXPECT_TRUE(l.contains(L({{0, QStringLiteral("10/03/2026")}, {16, V10("1.000,00")}, {31, V10("0,00")},
                              {46, V10("300,00")}, {61, V10("250,00")}, {76, V10("450,00")}, {91, V10("450,00")}})))
        << Texto().toStdString();
    EXPECT_TRUE(l.contains(L({{0, QStringLiteral("11/03/2026")}, {16, V10("500,00")}, {31, V10("0,00")},
                              {46, V10("0,00")}, {61, V10("0,00")}, {76, V10("500,00")}, {91, V10("950,00")}})))
        << Texto().toStdString();
    EXPECT_TRUE(l.contains(L({{16, V10("1.500,00")}, {31, V10("0,00")}, {46, V10("300,00")}, {61, V10("250,00")},
                              {91, V10("950,00")}})))
        << Texto().toStdString();
}

TEST_F(FluxoSintetico, EstoqueSoDasFiliaisDaFaixa)
{
    // One product is stocked in both branches: branch 01 holds 10 at a cost of 2, branch 02 holds
    // 5 at a cost of 3.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('P1', 'OLEO')"));
    for (const QVariantList& c : QList<QVariantList>{{"01", 10.0, 2.0}, {"02", 5.0, 3.0}})
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO) values (:P1, "
                               "'P1', '', :P2, :P3)"),
                c);
    // Only branch 01 is in the range, so the stock line shows 10 × 2 = 20 rather than 20 + 15, and
    // with no other opening balance the running column shows the same 20.
    Imprime({QStringLiteral("ConsSaldoAnt1"), QStringLiteral("ConsSaldoBan1"), QStringLiteral("ConsSaldoCxa1"),
             QStringLiteral("ConsSaldoEst0"), QStringLiteral("ConsPreco0")});
    const QStringList l = Linhas();
    const auto V10 = [](const char* t) { return QString::fromLatin1(t).rightJustified(10); };
    const int i = int(l.indexOf(QStringLiteral("SALDO DO ESTOQUE")));
    ASSERT_GE(i, 0) << Texto().toStdString();
    // The cost label follows the stock heading, with its accent converted the way the printer
    // converts it.
    EXPECT_EQ(l[i + 1], L({{0, QString::fromLatin1(TPrintFast::ConverteAcentos(QStringLiteral("(PREÇO DE CUSTO)")))},
                           {76, V10("20,00")},
                           {91, V10("20,00")}}));
}

TEST_F(FluxoAnalitico, PlanilhaComNumerosEDatas)
{
    QStringList abertos;
    // The class-wide folder and opener are saved and replaced by a temporary folder and a
    // recorder, so no spreadsheet program starts; they are restored right after the click, before
    // any ASSERT can end the test early.
    const QString pastaAntes = TFRlFluAn::PastaPlanilhas();
    const auto abridorAntes = TFRlFluAn::AbridorPlanilhas();
    TFRlFluAn::PastaPlanilhas() = PastaTemporaria();
    TFRlFluAn::AbridorPlanilhas() = [&abertos](const QString& arquivo) {
        abertos << arquivo;
        return true;
    };
    TTelaTeste<TFRlFluAn> t;
    Abre(t);
    Filtros(t);
    t.Clica("SBExcel");
    TFRlFluAn::PastaPlanilhas() = pastaAntes;
    TFRlFluAn::AbridorPlanilhas() = abridorAntes;
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_TRUE(m_msgs.dialogos.isEmpty()) << "no destination question";
    // Exactly one file must have been handed to the opener.
    ASSERT_EQ(abertos.size(), 1);
    QProcess unzip;
    // unzip -p writes one member of the workbook archive to standard output; the first sheet's XML
    // is read whole, with a 10 second limit.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), abertos.at(0), QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(10000) && unzip.exitCode() == 0);
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    const auto celula = [&xml](const QString& ref) {
        // The quote after the reference keeps A1 from matching A10. A cell without a <v> element
        // returns "texto", and a missing cell returns an empty string.
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*>(?:<v>([^<]*)</v>)?").arg(ref));
        const auto m = re.match(xml);
        return m.hasMatch() ? (m.captured(1).isEmpty() ? QStringLiteral("texto") : m.captured(1)) : QString();
    };
    // Opening rows 8 to 11, an empty row, then R1 with its amount as a number.
    for (const char* ref : {"A8", "A9", "A10", "A11", "A13"})
        EXPECT_FALSE(celula(QString::fromLatin1(ref)).isEmpty()) << ref;
    // Row 12 is the blank row between the opening rows and the first day.
    EXPECT_TRUE(celula(QStringLiteral("A12")).isEmpty());
    // Column J holds the running balance as plain numbers: 300 after the first opening row, 1450
    // after the cash row and 2450 after R1, whose amount is in G.
    EXPECT_EQ(celula(QStringLiteral("J8")), QStringLiteral("300"));
    EXPECT_EQ(celula(QStringLiteral("J10")), QStringLiteral("1450"));
    EXPECT_EQ(celula(QStringLiteral("G13")), QStringLiteral("1000"));
    EXPECT_EQ(celula(QStringLiteral("J13")), QStringLiteral("2450"));
    // The due date is a real date (a serial day number).
    EXPECT_EQ(celula(QStringLiteral("A13")), QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 10))));
    // The sheet's opening texts, the cheque row with its own six arrows.
    QProcess textos;
    textos.start(QStringLiteral("unzip"), {QStringLiteral("-p"), abertos.at(0), QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(textos.waitForFinished(10000) && textos.exitCode() == 0);
    // Only &gt; is unescaped, which is enough for the arrows; each expected text ends with the <
    // that opens the closing tag, so the run of arrows must stop exactly there.
    const QString compartilhados = QString::fromUtf8(textos.readAllStandardOutput()).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    for (const char* abertura : {"SALDO ANTERIOR (PAGAR E RECEBER) >>>>>><", "SALDO ANTERIOR (CH. PRE A RECEBER) >>>>>><",
                                 "SALDO DO CAIXA >>>>>>>>>>>>>>>>>>>>>>>><"})
        EXPECT_TRUE(compartilhados.contains(QString::fromLatin1(abertura))) << abertura << "\n" << compartilhados.toStdString();
    // Exporting clears the filters, just as printing does.
    EXPECT_TRUE(t.Campo("CodEmpresa1")->text().isEmpty());
    t.f->close();
}

TEST_F(FluxoAnalitico, EscapeDuranteACargaNaoPerguntaONemImprime)
{
    TTelaTeste<TFRlFluAn> t;
    Abre(t);
    Filtros(t);
    // The Escape posted before the click is handled while the data loads, before the print dialog:
    // no dialog opens, nothing is printed, the form stays open and the filters are still cleared.
    QCoreApplication::postEvent(t.f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    t.Clica("BtImp");
    EXPECT_TRUE(m_msgs.dialogos.isEmpty());
    EXPECT_TRUE(Listagem().isEmpty());
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_TRUE(t.Campo("CodEmpresa1")->text().isEmpty());
    t.f->close();
}

// The cash flow converts each amount as the system's conversion does: the
// latest quote not after the day (its own, at any hour, included), 1 before
// the first quote or when it rounds to 0, multiplied or divided as the
// currency says.
TEST_F(FluxoAnalitico, ConversaoDeMoedaComoADoSistema)
{
    // Currency 03 divides, 04's tiny quote rounds to 0 and so counts as 1, 05 gets no quote, and
    // 06 only gets a quote here with no currency row.
    Executa(QStringLiteral("insert into IDENMOE (CODMOEDA, DESCRICAO, MULTDIV) values ('03', 'EURO', 'D')"));
    Executa(QStringLiteral("insert into IDENMOE (CODMOEDA, DESCRICAO, MULTDIV) values ('04', 'CENTAVO', 'M')"));
    Executa(QStringLiteral("insert into IDENMOE (CODMOEDA, DESCRICAO, MULTDIV) values ('05', 'SEM COTACAO', 'M')"));
    // The times of day on 12 March and 7 March check that a quote counts from its own day,
    // whatever the hour.
    const QList<QVariantList> cotacoes{{"02", "2026-03-05 00:00:00", 4.0},  {"02", "2026-03-12 18:45:00", 6.0},
                                       {"03", "2026-03-01 00:00:00", 2.0},  {"03", "2026-03-07 12:30:00", 8.0},
                                       {"04", "2026-03-01 00:00:00", 0.00004}, {"06", "2026-03-02 00:00:00", 3.0}};
    for (const QVariantList& c : cotacoes)
        Executa(QStringLiteral("insert into VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) values (:P1, :P2, :P3)"), c);
    TConversorMoeda conversor(ZeZidivud.get());
    // Each currency is compared, for every day from 27 February to 14 March, with 10 times the
    // system's conversion of one unit, covering days before, on and after each quote; " 02" goes
    // to the converter with its space but is trimmed for the system function, so the converter
    // must treat it as 02.
    for (const char* moeda : {"01", "02", "03", "04", "05", "06", " 02"})
        for (QDate dia(2026, 2, 27); dia <= QDate(2026, 3, 14); dia = dia.addDays(1)) {
            const QString m = QString::fromLatin1(moeda);
            const double esperado =
                10 * FConverteMoeda(ZeZidivud.get(), m.trimmed(), QStringLiteral("01"),
                                    dia.toString(QStringLiteral("dd/MM/yyyy")), 1.0);
            EXPECT_DOUBLE_EQ(conversor.Converte(m, dia, 10), esperado) << moeda << " " << qPrintable(dia.toString());
        }
    // A few of them by hand.
    EXPECT_DOUBLE_EQ(conversor.Converte(QStringLiteral("02"), QDate(2026, 3, 4), 10), 10);
    // On the 11th the latest quote for 02 is the fixture's 5 from the 10th, giving 50.
    EXPECT_DOUBLE_EQ(conversor.Converte(QStringLiteral("02"), QDate(2026, 3, 11), 10), 50);
    // The 18:45 quote of the 12th already applies that day, giving 60.
    EXPECT_DOUBLE_EQ(conversor.Converte(QStringLiteral("02"), QDate(2026, 3, 12), 10), 60);
    // Currency 03 divides, and its 12:30 quote of 8 applies on the 7th: 16 / 8 = 2.
    EXPECT_DOUBLE_EQ(conversor.Converte(QStringLiteral("03"), QDate(2026, 3, 7), 16), 2);
    // The quote for 04 rounds to 0, so 1 is used, giving 10.
    EXPECT_DOUBLE_EQ(conversor.Converte(QStringLiteral("04"), QDate(2026, 3, 7), 10), 10);
}
