// The operations summary driven from its filter screen: the closings'
// receipts shared over the products (analytic), and the receipts beside the
// fuel products and the other groups with their sales, purchases and stocks
// (synthetic); another branch's closings left out.
#include "RelatorioPostoTeste.h"

#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/FRlResumoOper.h"

#include <QCheckBox>
#include <QRadioButton>

// Seeds branch 01 with one closing whose receipts total 10.000 plus 100 of own consumption,
// per-product closing totals for GASOLINA and OLEO, and ledger rows before and inside March for
// three products in two groups, plus a branch 02 closing that must stay out of every figure. Each
// test opens the filter screen, fills branch and dates through Periodo or by hand, presses
// BtImprimir and reads the printed lines back through Linhas or Listagem, while m_msgs collects
// the messages shown.
class ResumoOper : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        ListagemDe(QStringLiteral("FRlResumoOper"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LUBRIFICANTES')"));
        for (const char* p : {"('000001', 'GASOLINA', '001')", "('000002', 'OLEO', '002')", "('000003', 'GRAXA', '002')"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ") + QString::fromLatin1(p));
        // Counted receipts: 5000 + 1000 + 500 + 2000 + 1500 = 10000, shares 50, 10, 5, 20 and 15
        // %; the 100 of own consumption appears in none of the expected totals.
        Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, CODFECHAMENTO, DINHEIRO, CHEQUE, CHEQUEPRE, CARTAO, "
                               "PRAZO, CONSUMOPROPRIO, TICKETS, NOTAS, CTF, CARTAFRETE) values ('01', '2026-03-10', '01', 'F1', "
                               "5000, 1000, 500, 2000, 1500, 100, 0, 0, 0, 0)"));
        Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, CODFECHAMENTO, DINHEIRO) values ('02', "
                               "'2026-03-10', '01', 'F2', 1000)"));
        // Branch 01's totals 7575 and 2525 weight the analytic split 3 : 1; branch 02's 1000 must
        // be left out.
        const QList<QVariantList> produtos{{"01", "000001", 7575.0}, {"01", "000002", 2525.0}, {"02", "000001", 1000.0}};
        for (const QVariantList& p : produtos)
            Executa(QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, TOTALITEM) "
                                   "values (:P1, '2026-03-10', '01', :P2, '0000', :P3)"),
                    p);
        const QList<QVariantList> razao{
            {"F", "NF0", "000001", "2026-02-20", "01", 10000.0, 4.5, 0.0},
            {"F", "NF1", "000001", "2026-03-05", "01", 5000.0, 5.0, 0.0},
            {"C", "P1", "000001", "2026-03-10", "55", 1500.0, 0.0, 5.05},
            {"F", "NF0", "000002", "2026-02-20", "01", 40.0, 9.0, 0.0},
            {"C", "P2", "000002", "2026-03-10", "55", 10.0, 0.0, 12.0},
            {"F", "NF0", "000003", "2026-02-20", "01", 20.0, 7.0, 0.0},
            {"F", "NF2", "000003", "2026-03-12", "01", 5.0, 8.0, 0.0},
        };
        // Each row gives agent, document, product, date, type, quantity, entry and sale price;
        // February entries (10000 GASOLINA, 40 OLEO, 20 GRAXA) form the opening stocks, March rows
        // the period's purchases and sales.
        for (const QVariantList& r : razao)
            Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                   "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOENTRADA, PRECOVENDA) values ('01', :P1, "
                                   "'000009', :P2, :P3, '0000', :P4, :P5, :P6, :P7, :P8)"),
                    r);
        // Order P2 matches ledger exit P2: 10 units at 12 less 0.5 each give the 115,00 expected
        // for LUBRIFICANTES.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '55', 'P2', "
                               "'000009')"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', 'P2', '000009', 1, '000002', '0000', 10, "
                               "12, 0.5)"));
    }
    void Periodo(TTelaTeste<TFRlResumoOper>& t)
    {
        t.Preenche("CodEmpresaIni", QStringLiteral("01"));
        t.Preenche("DataIni", QStringLiteral("01032026"));
        t.Preenche("DataFim", QStringLiteral("31032026"));
    }
};

TEST_F(ResumoOper, AnaliticoRepartePelosProdutosDosFechamentos)
{
    TTelaTeste<TFRlResumoOper> t;
    t.f = new TFRlResumoOper;
    t.f->show();
    Periodo(t);
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE RESUMO DE OPERACOES ANAL"))) << texto.toStdString();
    // The seven columns, 10 characters each, 2 blanks apart.
    const auto colunas = [](const QStringList& v) {
        QStringList r;
        for (const QString& x : v)
            r << x.rightJustified(10);
        return r.join(QStringLiteral("  "));
    };
    // With the 3 : 1 weight each receipt splits 75 % / 25 %, e.g. DINHEIRO 5000 gives 3750 and
    // 1250, A PRAZO 1500 gives 1125 and 375; TOTAL GERAL restores the closing's figures.
    const QList<QPair<QString, QStringList>> casos{
        {QStringLiteral("GASOLINA").leftJustified(38),
         {"3.750,00", "750,00", "375,00", "1.500,00", "0,00", "0,00", "1.125,00"}},
        {QStringLiteral("OLEO").leftJustified(38), {"1.250,00", "250,00", "125,00", "500,00", "0,00", "0,00", "375,00"}},
        {QStringLiteral("TOTAL GERAL........................:  "),
         {"5.000,00", "1.000,00", "500,00", "2.000,00", "0,00", "0,00", "1.500,00"}}};
    // Each expected row must be a whole line: label padded to 38 characters, then the seven
    // columns.
    for (const auto& [inicio, valores] : casos)
        EXPECT_TRUE(l.contains(inicio + colunas(valores))) << inicio.toStdString() << "\n" << texto.toStdString();
    // Ordered by description: GASOLINA before OLEO.
    EXPECT_LT(texto.indexOf(QStringLiteral("GASOLINA")), texto.indexOf(QStringLiteral("OLEO")));
    t.f->close();
}

TEST_F(ResumoOper, SinteticoComCombustiveisEGrupos)
{
    TTelaTeste<TFRlResumoOper> t;
    t.f = new TFRlResumoOper;
    t.f->show();
    // CkTotTurnos is enabled only in the synthetic layout, chosen through RGTpRel1.
    EXPECT_FALSE(t.f->CkTotTurnos->isEnabled());
    Periodo(t);
    QTest::mouseClick(t.f->findChild<QRadioButton*>(QStringLiteral("RGTpRel1")), Qt::LeftButton);
    EXPECT_TRUE(t.f->CkTotTurnos->isEnabled());
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE RESUMO DE OPERACOES SINT"))) << texto.toStdString();
    // GASOLINA sold 1500 for 7575, 98,50 % of 7690 (7575 + 115); bought 5000 at 5 = 25000; stock
    // 10000 at the start, 10000 + 5000 − 1500 = 13500 at the end. LUBRIFICANTES bought GRAXA's 5
    // at 8; stocks 40 + 20 = 60 and 30 + 25 = 55. DIFERENCA is 10000 − 7690 = 2310.
    const QStringList esperados{
        QStringLiteral("DINHEIRO......:   5.000,00    50,00"),
        QStringLiteral("CHEQUES.......:   1.000,00    10,00"),
        QStringLiteral("PREDATADOS....:     500,00     5,00"),
        QStringLiteral("ES.......:   2.000,00    20,00"),
        QStringLiteral("A PRAZO.......:   1.500,00    15,00"),
        // The branch's closings only: 7.575,00 and not 8.575,00.
        QStringLiteral(" | ") + QStringLiteral("GASOLINA").leftJustified(26) +
            QStringLiteral("    1.500,000     7.575,00    98,50 |     5.000,000     25.000,00 |  10.000,000   13.500,000"),
        // Both products of the group: the sums of their own stocks.
        QStringLiteral(" | ") + QStringLiteral("LUBRIFICANTES").leftJustified(26) +
            QStringLiteral("       10,000       115,00     1,50 |         5,000         40,00 |      60,000       55,000"),
        QStringLiteral("TOTAL RECEBIDO:  10.000,00   100.00  | TOTALIZACAO..............:  "),
        QStringLiteral("DIFERENCA (TOTAL RECEBIDO - TOTAL VENDIDO):      2310,00"),
    };
    for (const QString& e : esperados)
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    // After the run the analytic layout is chosen again.
    EXPECT_FALSE(t.f->CkTotTurnos->isEnabled());
    t.f->close();
}

TEST_F(ResumoOper, DataFinalAntesDaInicialNaoImprime)
{
    TTelaTeste<TFRlResumoOper> t;
    t.f = new TFRlResumoOper;
    t.f->show();
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Preenche("DataFim", QStringLiteral("01032026"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A data final não pode ser inferior a data inicial !")});
    // Stripping the mask's slashes, blanks and underscores shows the refused final date was
    // cleared.
    EXPECT_TRUE(t.Campo("DataFim")->text().remove(QRegularExpression(QStringLiteral("[/ _]"))).isEmpty());
    EXPECT_TRUE(Listagem().isEmpty());
    t.f->close();
}
