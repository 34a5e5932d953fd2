// The realised cash flow driven from its filter screen: settlements of
// receivables and payables, reversed ones left out, equal movements counted
// once, the totals, the empty period, and the work rows of another
// connection left alone.
#include "RelatorioPostoTeste.h"

#include "printing/PrintFast.h"
#include "reports/management/cashflow/FRFluxoCai.h"

namespace {

// Builds one expected listing line by placing each text at its column: spaces pad up to the
// column, then the text follows. For {1,"01"},{6,"10/03/2026"}, one space comes before "01",
// making the size 3, and three more come before the date. A column the line has already passed
// gets no padding, so that text follows straight on.
QString L(std::initializer_list<std::pair<int, QString>> partes)
{
    QString s;
    for (const auto& [coluna, texto] : partes) {
        if (s.size() < coluna)
            s += QString(coluna - s.size(), QLatin1Char(' '));
        s += texto;
    }
    return s;
}

// Right-justifies an amount to 10 characters to match the printed amount columns. "500,00" becomes
// four spaces plus the digits. A longer text is not truncated.
QString V(const char* t) { return QString::fromLatin1(t).rightJustified(10); }

} // namespace

// Each test starts from the same ledger: one customer with receivable R1 and one supplier with
// payable P1, plus their movements in March 2026.
class FluxoRealizado : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // The listing is named before any printing so that Linhas and Texto read this report's
        // output.
        ListagemDe(QStringLiteral("FRFluxoCai"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000123', 'TRANSPORTES SILVA')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000009', 'DISTRIBUIDORA SUL')"));
        // Receivable R1 of 1000 has its observation "VENDA A PRAZO", which the report prints on
        // each R1 settlement line.
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, "
                               "OBSERVACAO) values ('01', 'DM', 'R1', '00000123', 1000, 'VENDA A PRAZO')"));
        Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO) values "
                               "('01', 'NF', 'P1', '000009', 300)"));
        // type, order, value, reversed
        const QList<QVariantList> recebimentos{{"04", "000001", 500.0, "N"},
                                               {"05", "000002", 200.0, QVariant()},
                                               {"05", "000003", 99.0, "S"},
                                               {"01", "000004", 1000.0, "N"}};
        // Of these four movements only the 500 and the 200 reach the received total of 700. A null
        // ESTORNADO counts as not reversed, the 99 marked 'S' is left out, and the type "01"
        // movement of 1000 is not a settlement.
        for (const QVariantList& m : recebimentos)
            Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD, "
                                   "VALORMOV, ESTORNADO, DT_MOVIMENTO) values ('01', 'DM', 'R1', '00000123', :P1, :P2, "
                                   ":P3, :P4, '2026-03-10')"),
                    m);
        // The single payment of 300 on 11/03 forms the whole paid column and carries its own
        // observation onto its line.
        Executa(QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                               "VALORMOV, ESTORNADO, DT_MOVIMENTO, OBSERVACAO) values ('01', 'NF', 'P1', '000009', "
                               "'000001', '4', 300, 'N', '2026-03-11', 'PAGO EM DINHEIRO')"));
    }
    // Sets the company range to 01..01 and types the period as bare ddMMyyyy digits, then prints.
    void Imprime(TTelaTeste<TFRFluxoCai>& t, const QString& ini, const QString& fim)
    {
        t.Preenche("codempresa", QStringLiteral("01"));
        t.Preenche("codempresaf", QStringLiteral("01"));
        t.Preenche("dtinicial", ini);
        t.Preenche("dtfinal", fim);
        t.Clica("btImprimir");
    }
};

TEST_F(FluxoRealizado, RecebidoPagoESaldo)
{
    // Another connection's work rows stay where they are.
    Executa(QStringLiteral("insert into FLUXOCX_REALIZADO (DATAFLUXO, CLIFOR, CODEMPRESA, CODIGO, VALOR) values "
                           "('2026-03-10', 'C', '01', '00000123', 12345)"));
    TTelaTeste<TFRFluxoCai> t;
    t.f = new TFRFluxoCai;
    t.f->show();
    Imprime(t, QStringLiteral("01032026"), QStringLiteral("31032026"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const std::string texto = Texto().toStdString();
    // Each movement prints as one line: company, date, document, type, order and name, with the
    // received amount in the column at 100 and the observation at 128.
    EXPECT_TRUE(l.contains(L({{1, QStringLiteral("01")}, {6, QStringLiteral("10/03/2026")}, {20, QStringLiteral("R1")},
                              {35, QStringLiteral("DM")}, {40, QStringLiteral("000001")},
                              {55, QStringLiteral("TRANSPORTES SILVA")}, {100, V("500,00")},
                              {128, QStringLiteral("VENDA A PRAZO")}})))
        << texto;
    // A payment prints its amount in the column at 115, not at 100.
    EXPECT_TRUE(l.contains(L({{1, QStringLiteral("01")}, {6, QStringLiteral("11/03/2026")}, {20, QStringLiteral("P1")},
                              {35, QStringLiteral("NF")}, {40, QStringLiteral("000001")},
                              {55, QStringLiteral("DISTRIBUIDORA SUL")}, {115, V("300,00")},
                              {128, QStringLiteral("PAGO EM DINHEIRO")}})))
        << texto;
    // Received 700 is 500 plus 200, and paid 300 is the one payment.
    EXPECT_TRUE(l.contains(L({{85, QStringLiteral("TOTAIS :")}, {100, V("700,00")}, {115, V("300,00")}}))) << texto;
    // The balance is received minus paid: 700 − 300 = 400.
    EXPECT_TRUE(l.contains(L({{85, QStringLiteral("SALDO:")}, {100, V("400,00")}}))) << texto;
    EXPECT_FALSE(Texto().contains(QStringLiteral("99,00")));
    EXPECT_FALSE(Texto().contains(QStringLiteral("12.345")));
    // Exactly one row remains: the foreign row survives, and this run leaves none of its own
    // behind.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FLUXOCX_REALIZADO")).toInt(), 1);
    // Printing clears the company field afterwards.
    EXPECT_TRUE(t.Campo("codempresa")->text().isEmpty());
    t.f->close();
}

TEST_F(FluxoRealizado, PeriodoSemMovimento)
{
    TTelaTeste<TFRFluxoCai> t;
    t.f = new TFRFluxoCai;
    t.f->show();
    // January 2025 holds no movement, so the listing carries the not-found message and a zero
    // balance.
    Imprime(t, QStringLiteral("01012025"), QStringLiteral("31012025"));
    const QStringList l = Linhas();
    // The message is compared after the printer's accent conversion, because that is the form in
    // which the listing stores it.
    EXPECT_TRUE(l.contains(L({{1, QString::fromLatin1(TPrintFast::ConverteAcentos(QStringLiteral("NÃO FOI ENCONTRADO "
                                                                                                  "REGISTRO")))}})))
        << Texto().toStdString();
    EXPECT_TRUE(l.contains(L({{85, QStringLiteral("SALDO:")}, {100, V("0,00")}})));
    t.f->close();
}

TEST_F(FluxoRealizado, FiltrosObrigatorios)
{
    TTelaTeste<TFRFluxoCai> t;
    t.f = new TFRFluxoCai;
    t.f->show();
    // Printing with every filter empty must stop at validation with one message and produce no
    // listing at all.
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Os códigos das empresas inicial e final além do período devem ser informados!")});
    EXPECT_TRUE(Listagem().isEmpty());
    t.f->close();
}
