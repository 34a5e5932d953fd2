// Product profitability driven from its filter screen: the weighted cost,
// the margin of the totals, the average and forecast summary, and the
// forecast period check.
#include "RelatorioPostoTeste.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/FRlLucratividade.h"

#include <QCheckBox>
#include <QRadioButton>

class Lucratividade : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // Group 001 is set as the fuel group, which the synthetic test and the Vendas check rely
        // on.
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        ListagemDe(QStringLiteral("FRlLucratividade"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'LUBRIFICANTES')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODGRUPO) values ('000001', "
                               "'GASOLINA', 'LT', '001')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODGRUPO) values ('000002', "
                               "'OLEO', 'UN', '002')"));
        // Two closings of GASOLINA: cost 2,00 x 10 and 4,00 x 30, sold for 200,00.
        const QList<QVariantList> linhas{
            {"01", "2026-03-01", "01", "000001", 10.0, 2.0, 80.0},
            {"01", "2026-03-01", "02", "000001", 30.0, 4.0, 120.0},
            // Cost 0: margin 0 whatever the sale.
            {"01", "2026-03-05", "01", "000002", 1.0, 0.0, 15.0},
            // Another branch.
            {"02", "2026-03-05", "01", "000002", 1.0, 1.0, 999.0},
        };
        // Columns: branch, closing date, shift, product, quantity, unit cost, item total.
        // GASOLINA: quantity 10+30 = 40, cost 2×10 + 4×30 = 140,00, sales 80+120 = 200,00, profit
        // 60,00, margin 60/140, shown as 0,43. The branch 02 row must never appear.
        for (const QVariantList& l : linhas)
            Executa(QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, "
                                   "PRECOCUSTO, TOTALITEM, FLAG) values (:P1, :P2, :P3, :P4, '0000', :P5, :P6, :P7, 'P')"),
                    l);
    }
    // 01/03 to 10/03 covers both closing dates and gives the ten days the average divides by.
    void Periodo(TTelaTeste<TFRlLucratividade>& t)
    {
        t.Preenche("DataIni", QStringLiteral("01032026"));
        t.Preenche("DataFim", QStringLiteral("10032026"));
    }
};

TEST_F(Lucratividade, AnaliticoComCustoPonderadoEMedia)
{
    TTelaTeste<TFRlLucratividade> t;
    t.f = new TFRlLucratividade;
    t.f->show();
    Periodo(t);
    // The forecast dates stay disabled until the average box is checked.
    EXPECT_FALSE(t.f->DataIniPrev->isEnabled());
    // click() toggles the box and emits its signals as a user click does.
    t.f->CkImprimeMedia->click();
    // 1 to 30 April gives the 30 forecast days.
    t.Preenche("DataIniPrev", QStringLiteral("01042026"));
    t.Preenche("DataFimPrev", QStringLiteral("30042026"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    const QString gas = QStringLiteral("000001  GASOLINA                         GRADE PADRAO      LT          40,000      140,00      "
                                       "200,00       60,00      0,43");
    EXPECT_TRUE(l.contains(gas)) << texto.toStdString();
    // OLEO: 1 unit at cost 0,00 sold for 15,00, so profit 15,00 and margin 0,00. The totals add up
    // to 41 units and 215,00, with profit 75,00.
    EXPECT_TRUE(l.contains(QStringLiteral("000002  OLEO                             GRADE PADRAO      UN           1,000        "
                                          "0,00       15,00       15,00      0,00")))
        << texto.toStdString();
    // The analytic print heads each closing date with VENDA DO DIA and a 24-dash rule, with
    // GASOLINA's line directly below.
    EXPECT_TRUE(texto.contains(QStringLiteral("VENDA DO DIA: 01/03/2026\n------------------------\n") + gas));
    // The margin of the totals: 75,00 over 140,00.
    EXPECT_TRUE(l.contains(QString(52, QLatin1Char(' ')) +
                           QStringLiteral("TOTALIZACAO:       41,000      140,00      215,00       75,00      0,54")))
        << texto.toStdString();
    // Average of 10 days and 30 days of forecast.
    EXPECT_TRUE(texto.contains(QStringLiteral("RESUMO DE MEDIAS"))) << texto.toStdString();
    // The summary repeats GASOLINA's line without its last 10 characters (the margin column) and
    // adds margin 0,43, 30 forecast days, 200,00 / 10 days = 20,00 a day and 20,00 × 30 = 600,00.
    EXPECT_TRUE(l.contains(gas.left(gas.size() - 10) + QStringLiteral("    0,43          30     20,00        600,00")))
        << texto.toStdString();
    // The branch 02 row would bring its 999,00 into the text.
    EXPECT_FALSE(texto.contains(QStringLiteral("999")));
    // The boxes are unchecked after the print.
    EXPECT_FALSE(t.f->CkImprimeMedia->isChecked());
    // Unchecking the box after the print also disables the forecast dates again.
    EXPECT_FALSE(t.f->DataIniPrev->isEnabled());
    t.f->close();
}

TEST_F(Lucratividade, SinteticoSoCombustiveis)
{
    TTelaTeste<TFRlLucratividade> t;
    t.f = new TFRlLucratividade;
    t.f->show();
    Periodo(t);
    // With RgImprime0 and RgTipo1 picked, only GASOLINA of the fuel group is listed, in wider
    // columns, with no per-day VENDA DO DIA headers.
    t.Escolhe("RgImprime0");
    t.Escolhe("RgTipo1");
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(l.contains(QStringLiteral("000001  GASOLINA                         GRADE PADRAO      LT          40,000        "
                                          "140,00        200,00         60,00     0,43")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("OLEO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("VENDA DO DIA")));
    t.f->close();
}

TEST_F(Lucratividade, ChecagensDosFiltros)
{
    // Each case prepares the screen through its own function and names the single message
    // expected.
    struct Caso {
        const char* descricao;
        std::function<void(TTelaTeste<TFRlLucratividade>&)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"previsao invertida",
         [](TTelaTeste<TFRlLucratividade>& t) {
             t.f->CkImprimeMedia->click();
             t.Preenche("DataIniPrev", QStringLiteral("30042026"));
             t.Preenche("DataFimPrev", QStringLiteral("01042026"));
         },
         "A Data Final não pode ser menor que a Data Inicial!"},
        {"grupo de combustiveis em Vendas",
         [](TTelaTeste<TFRlLucratividade>& t) {
             t.Escolhe("RgImprime1");
             // Code 1 is the fuel group 001 set in SetUp.
             t.Preenche("CodGrupo", QStringLiteral("1"));
         },
         "O grupo não pode ser o grupo de combustíveis quando se escolhe a opção de impressão \"Vendas\" !"},
        // The branch is looked up as typed.
        {"filial sem zeros", [](TTelaTeste<TFRlLucratividade>& t) { t.Preenche("CodEmpresaIni", QStringLiteral("1")); },
         "Empresa não cadastrada !"},
        {"produto inexistente", [](TTelaTeste<TFRlLucratividade>& t) { t.Preenche("CodProd", QStringLiteral("77")); },
         "Produto não cadastrado !"},
        {"sem vendas", [](TTelaTeste<TFRlLucratividade>& t) { t.Preenche("DataFim", QStringLiteral("01012020")); },
         "Não há registros no período digitado!"},
    };
    // Every case starts from a new screen and an empty message record.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        m_msgs.registros.clear();
        TTelaTeste<TFRlLucratividade> t;
        t.f = new TFRlLucratividade;
        t.f->show();
        c.prepara(t);
        t.Clica("BtImprimir");
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // A refused filter prints nothing at all.
        EXPECT_TRUE(Listagem().isEmpty());
        t.f->close();
    }
}
