// The fuelling-contract listing driven from its filter screen: the heading
// lines, each payment kind, vehicles and promotional prices, the customer of
// a contract who is no longer registered and the empty period.
#include "RelatorioPostoTeste.h"

#include "core/ui/Componentes.h"
#include "reports/management/station/FRlContratos.h"
#include "reports/management/station/RelatorioContratos.h"

#include <QApplication>
#include <QCheckBox>

// Fixture seeding one registered customer with its term, vehicle and promotional price, and three
// contracts, two of them for customers absent from CLIENTE.
class ListagemContratos : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        ListagemDe(QStringLiteral("FRLContratos"));
        // Only customer 00000005 is registered; the contract of 00000009 must still print, with
        // the code and an empty name.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000005', 'TRANSPORTES SILVA')"));
        // Term 030 is what contract 1 names, printed as "( 030 30 DIAS )".
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('030', '30 DIAS')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000001', 'OLEO DIESEL S10')"));
        // Customer, date, authorisation, plate, kind, fortnightly, due day, grace, term, weekday.
        const QList<QVariantList> contratos{
            {"00000005", "2026-03-10", "S", "N", 1, "N", 0, 0, "030", 0},
            {"00000009", "2026-03-12", "N", "S", 2, "N", 0, 0, "", 4},
            {"00000007", "2025-01-01", "N", "N", 0, "S", 10, 3, "", 0}};
        // Contract 1 is kind 1 with term 030; contract 2 is kind 2 with weekday 4, printed "QUARTA
        // - FEIRA"; contract 3 is dated 2025, before the March 2026 filter, so it must not be
        // listed.
        for (const QVariantList& c : contratos)
            Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE, DATAAUT, EXIGEAUT, PLACAOBRIGATORIA, TIPOPAGTO, "
                                   "PAGTOQUINZENAL, DIAVENC, CARENCIA, CODPRAZO, DIASEMANAL) values (:P1, :P2, :P3, :P4, "
                                   ":P5, :P6, :P7, :P8, :P9, :P10)"),
                    c);
        // The plate and vehicle appear in the block of customer 00000005 between two dashed rules.
        Executa(QStringLiteral("insert into CLIENTEPLACA (CODCLIENTE, PLACA, VEICULO) values ('00000005', 'ABC1234', "
                               "'CAMINHAO VOLVO')"));
        // The promotional price keeps three decimals in print, as "5,789".
        Executa(QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM) values ('00000005', "
                               "'000001', '0000', 5.789)"));
    }
};

TEST_F(ListagemContratos, TermosDoContratoVeiculosEPrecos)
{
    TTelaTeste<TFRlContratos> t;
    t.f = new TFRlContratos;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Preenche("DataIni", QStringLiteral("01032026"));
    t.Preenche("DataFim", QStringLiteral("31032026"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("CONTRATO DE ABASTECIMENTO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TODOS OS CLIENTE COM CONTRATO"))) << texto.toStdString();
    // The first customer block anchors the comparison.
    const int ini = int(l.indexOf(QStringLiteral("CLIENTE...........: 00000005  TRANSPORTES SILVA")));
    ASSERT_GE(ini, 0) << texto.toStdString();
    // Lines ini+2, ini+6 and ini+20 are copied from the output itself because of accented text;
    // ini+2 and ini+20 are checked after the comparison by prefix and suffix instead.
    const QStringList esperado{
        QStringLiteral("CLIENTE...........: 00000005  TRANSPORTES SILVA"),
        QStringLiteral("DATA CONTRATO.....: 10/03/2026"),
        l.value(ini + 2), // the printer's code page stands for "ÇÃ"
        QStringLiteral("EXIGE PLACA.......: NAO"),
        QStringLiteral("FORMA DE PAGAMENTO: PAGTO. A PRAZO ( 030 30 DIAS )"),
        QString(),
        l.value(ini + 6),
        QStringLiteral("PLACA      VEICULO"),
        QString(54, QLatin1Char('-')),
        QStringLiteral("ABC1234    CAMINHAO VOLVO"),
        QString(54, QLatin1Char('-')),
        QString(),
        QStringLiteral("PRECOS PROMOCIONAIS:"),
        QStringLiteral("PRODUTO                                  PRECO PROMOC."),
        QString(54, QLatin1Char('-')),
        QStringLiteral("000001 ") + QStringLiteral("OLEO DIESEL S10").leftJustified(30) + QString(6, QLatin1Char(' ')) +
            QStringLiteral("5,789").rightJustified(11),
        QString(54, QLatin1Char('-')),
        QString(),
        // A customer no longer registered: the code and an empty name.
        QStringLiteral("CLIENTE...........: 00000009"),
        QStringLiteral("DATA CONTRATO.....: 12/03/2026"),
        l.value(ini + 20),
        QStringLiteral("EXIGE PLACA.......: SIM"),
        QStringLiteral("FORMA DE PAGAMENTO: DIA FIXO SEMANAL ( QUARTA - FEIRA )"),
        QString()};
    // Compares the two blocks line by line, each ending in an empty line.
    EXPECT_EQ(l.mid(ini, esperado.size()), esperado) << texto.toStdString();
    // Contract 1 has EXIGEAUT 'S', contract 2 'N'; the text between the label and the value is not
    // checked.
    EXPECT_TRUE(l.value(ini + 2).startsWith(QStringLiteral("EXIGE AUTORIZA")) && l.value(ini + 2).endsWith(QStringLiteral(".: SIM")));
    EXPECT_TRUE(l.value(ini + 20).endsWith(QStringLiteral(".: NAO")));
    // Signed before the period: not listed.
    EXPECT_FALSE(texto.contains(QStringLiteral("00000007")));
    t.f->close();
}

TEST_F(ListagemContratos, FormasDePagamento)
{
    // Each case gives kind, fortnightly flag, whether the term is registered and weekday, with the
    // line expected.
    const struct {
        int tipo;
        const char* quinzenal;
        bool cadastrado;
        int semana;
        const char* linha;
    } casos[] = {
        {0, "S", true, 0, "FORMA DE PAGAMENTO: DIA FIXO QUINZENAL ( DIA DE VENCIMENTO: 10 / CARÊNCIA: 3 )"},
        {0, "N", true, 0, "FORMA DE PAGAMENTO: DIA FIXO NO MES ( DIA DE VENCIMENTO: 10 / CARÊNCIA: 3 )"},
        {1, "N", false, 0, "FORMA DE PAGAMENTO: PAGTO. A PRAZO ( FORMA DE PAGTO. NAO CADASTRADA )"},
        {2, "N", true, 1, "FORMA DE PAGAMENTO: DIA FIXO SEMANAL ( DOMINGO )"},
        {2, "N", true, 7, "FORMA DE PAGAMENTO: DIA FIXO SEMANAL ( SABADO )"},
        {2, "N", true, 8, ""},
        {3, "N", true, 0, ""}};
    // Due day 10, grace 3 and term 030 "30 DIAS" are fixed; kind 0 prints due day and grace,
    // fortnightly or monthly by the flag; kind 1 unregistered replaces code and description; kind
    // 2 maps 1 to DOMINGO and 7 to SABADO, while weekday 8 and kind 3 give an empty line.
    for (const auto& c : casos)
        EXPECT_EQ(TRelatorioContratos::FFormaPagamento(c.tipo, QString::fromLatin1(c.quinzenal), 10, 3, QStringLiteral("030"),
                                                 QStringLiteral("30 DIAS"), c.cadastrado, c.semana),
                  QString::fromUtf8(c.linha))
            << c.tipo << " " << c.semana;
}

TEST_F(ListagemContratos, PeriodoSemContratoEClienteDesconhecido)
{
    TTelaTeste<TFRlContratos> t;
    t.f = new TFRlContratos;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    // An unknown customer is caught only when printing, not on leaving the field.
    t.Preenche("CodCliente", QStringLiteral("77"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cliente não cadastrado")});
    m_msgs.registros.clear();
    // The period 2024 holds none of the seeded contracts, so a message is shown and nothing is
    // listed.
    t.Preenche("DataIni", QStringLiteral("01012024"));
    t.Preenche("DataFim", QStringLiteral("31122024"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há registro de dados para este relatório !")});
    EXPECT_TRUE(Listagem().isEmpty());
    t.f->close();
}
