// The closing reports driven from their filter screens: services sold per
// day, the cash differences with and without the attendants, and the shift
// openings listing.
#include "RelatorioPostoTeste.h"
#include "ExemplosBase.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/FRlDifCaixa.h"
#include "reports/management/station/FRlMvDiario.h"
#include "reports/management/station/FRlMvTurnos.h"
#include "reports/management/station/FRlServicos.h"
#include "reports/management/station/FRlVendCombustiveis.h"

#include <QCheckBox>

#include <functional>

class RelatoriosFechamento : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // Branch 03 exists so that its rows can be told apart from branch 01's in the reports
        // below.
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, RAZAOSOCIAL) values ('03', 'FILIAL TRES')"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE')"));
        for (const char* v : {"('0001', 'ANA')", "('0002', 'BRUNO')", "('0003', 'CARLA')"})
            Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ") + QString::fromLatin1(v));
        // Products of kind S are the services; GASOLINA, of kind C, feeds the fuel reports.
        for (const char* p : {"('000010', 'LAVAGEM', 'S')", "('000011', 'TROCA DE OLEO', 'S')",
                              "('000001', 'GASOLINA', 'C')"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ") + QString::fromLatin1(p));
    }
};

TEST_F(RelatoriosFechamento, ServicosPorDiaComSomaETotalGeral)
{
    ListagemDe(QStringLiteral("FRlServicos"));
    // Each row holds branch, closing date, shift, product, quantity, discount, item total and
    // flag.
    const QList<QVariantList> linhas{
        // One service in two closings of the same day is one line.
        {"01", "2026-03-10", "01", "000010", 1.0, 0.5, 35.0, "S"},
        {"01", "2026-03-10", "02", "000010", 2.0, 0.0, 15.0, "S"},
        {"01", "2026-03-10", "01", "000011", 1.0, 1.25, 80.1, "S"},
        {"03", "2026-03-11", "01", "000011", 1.0, 0.0, 90.0, "S"},
        // Fuel and other kinds never appear.
        {"01", "2026-03-10", "01", "000001", 100.0, 0.0, 589.9, "*"},
        {"01", "2026-03-11", "01", "000001", 50.0, 0.0, 294.95, "P"},
    };
    for (const QVariantList& l : linhas)
        Executa(QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, VLRDESC, "
                               "TOTALITEM, FLAG) values (:P1, :P2, :P3, :P4, '0000', :P5, :P6, :P7, :P8)"),
                l);
    TTelaTeste<TFRlServicos> t;
    t.f = new TFRlServicos;
    t.f->show();
    // F6 starts the print.
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("VENDAS DE COMBUSTIVEIS POR LITROS E VALORES"))) << texto.toStdString();
    const int ini = int(l.indexOf(QStringLiteral(
        "DATA        PRODUTO                                     LITROS    DESCONTO  TOTAL ITEM")));
    ASSERT_GE(ini, 0) << texto.toStdString();
    // The rule above each sum spans the 49 columns of the numbers, after 37 spaces.
    const QString traco = QString(37, QLatin1Char(' ')) + QString(49, QLatin1Char('-'));
    // On 10/03, 000010 merges its two closings: 1 + 2 = 3 litres, 0,50 of discount and 35 + 15 =
    // 50,00. With 000011 the day sums to 4,000, 1,75 and 130,10. The branch 03 row still counts on
    // 11/03, so the grand total is 5,000, 1,75 and 220,10.
    const QStringList esperado{
        QString(86, QLatin1Char('-')),
        "10/03/2026  000010 LAVAGEM                               3,000        0,50       50,00",
        "            000011 TROCA DE OLEO                         1,000        1,25       80,10",
        traco,
        "                                     SOMA.......:        4,000        1,75      130,10",
        "",
        "11/03/2026  000011 TROCA DE OLEO                         1,000        0,00       90,00",
        traco,
        "                                     SOMA.......:        1,000        0,00       90,00",
        "",
        traco,
        "                                     TOTAL GERAL:        5,000        1,75      220,10",
    };
    // The block is compared line by line from just below the column heading.
    EXPECT_EQ(l.mid(ini + 1, esperado.size()), esperado) << texto.toStdString();
    // A detail line is as wide as the 86-dash rule.
    EXPECT_EQ(esperado[1].size(), 86);
    t.f->close();
}

TEST_F(RelatoriosFechamento, ServicosSemDadosNoPeriodo)
{
    ListagemDe(QStringLiteral("FRlServicos"));
    TTelaTeste<TFRlServicos> t;
    t.f = new TFRlServicos;
    t.f->show();
    // Only the start date is set; the print finds no services and writes no listing.
    t.Preenche("DataIni", QStringLiteral("01012020"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há registro de dados para este relatório !")});
    EXPECT_TRUE(Listagem().isEmpty());
    t.f->close();
}

// Closing data shared by the three cash-difference tests, on top of the base data.
class DiferencaCaixa : public RelatoriosFechamento
{
protected:
    void SetUp() override
    {
        RelatoriosFechamento::SetUp();
        ListagemDe(QStringLiteral("FRlDifCaixa"));
        // Closing without services; closing with services (left out of its
        // line's difference, counted in the totals); another branch's.
        Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, CODFECHAMENTO, DTENCERRA, CODTURNO, TOTMOVIMENTO, TOTCAIXA, SUPRIMENTO, "
                               "SANGRIA) values ('01', 'F1', '2026-03-10', '01', 1000.10, 990.05, 50, 200)"));
        Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, CODFECHAMENTO, DTENCERRA, CODTURNO, TOTMOVIMENTO, TOTCAIXA, SUPRIMENTO, "
                               "SANGRIA, TOTMOVIMENTOSERV, TOTCAIXASERV) values ('01', 'F2', '2026-03-10', '02', 500, 510.5, 0, "
                               "100.25, 40, 30)"));
        Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, CODFECHAMENTO, DTENCERRA, CODTURNO, TOTMOVIMENTO, TOTCAIXA) values "
                               "('03', 'F3', '2026-03-10', '01', 7777, 1)"));
        // Attendant rows for both shifts of 10/03; they print only when the attendants option is
        // on.
        Executa(QStringLiteral("insert into FECHAMF (CODEMPRESA, DTENCERRA, CODTURNO, CODVENDEDOR, TIPOMOV, DINHEIRO, "
                               "CARTAO, CHEQUE, PREDATADO, TICKETS, PRAZO, TOTAL) values ('01', '2026-03-10', '01', "
                               "'0002', 'C', 600.5, 300, 0, 0, 0, 89.55, 990.05)"));
        Executa(QStringLiteral("insert into FECHAMF (CODEMPRESA, DTENCERRA, CODTURNO, CODVENDEDOR, TIPOMOV, DINHEIRO, "
                               "TOTAL) values ('01', '2026-03-10', '02', '0001', 'C', 510.5, 510.5)"));
    }
};

TEST_F(DiferencaCaixa, LinhasPorFechamentoETotais)
{
    TTelaTeste<TFRlDifCaixa> t;
    t.f = new TFRlDifCaixa;
    t.f->show();
    // This form has no CodEmpresaFim field.
    EXPECT_FALSE(t.f->findChild<QWidget*>(QStringLiteral("CodEmpresaFim")));
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("DIFERENCAS NO CAIXA"))) << texto.toStdString();
    // The column headings of every page.
    EXPECT_TRUE(texto.contains(QStringLiteral("DATA           TURNO"))) << texto.toStdString();
    // Each line's difference is cash less movement, with supply and withdrawal only shown: 990,05
    // − 1000,10 = −10,05. F2 shows 500 + 40 = 540,00 and 510,5 + 30 = 540,50 with its services
    // added, yet its difference, 510,5 − 500 = 10,50, leaves them out.
    const QStringList esperado{
        "10/03/2026     01 MANHA                                1000,10         990,05             50,00           200,00         -10,05",
        "10/03/2026     02 TARDE                                 540,00         540,50              0,00           100,25          10,50",
    };
    for (const QString& e : esperado)
        EXPECT_TRUE(l.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    // The summary block starts two lines below its heading.
    const int tot = int(l.indexOf(QStringLiteral("TOTALIZACAO")));
    ASSERT_GE(tot, 0);
    // The totals take the services in: 1000,10 + 540 = 1540,10 and 990,05 + 540,50 = 1530,55.
    // Withdrawals are 200 + 100,25 = 300,25. The difference is 1530,55 − 1540,10 = −9,55, which is
    // −10,05 + 10,50 plus the services' 30 − 40.
    EXPECT_EQ(l.mid(tot + 2, 6), (QStringList{"TOTAL DE MOVIMENTOS..:      1540,10",
                                              "TOTAL DE CAIXA.......:      1530,55",
                                              "TOTAL DE SUPRIMENTO..:        50,00",
                                              "TOTAL DE SANGRIA.....:       300,25", QString(35, QLatin1Char('-')),
                                              "DIFERENCA TOTAL......:        -9,55"}));
    // Without the attendants option there is no attendant block, and branch 03's closing never
    // appears.
    EXPECT_FALSE(texto.contains(QStringLiteral("FRENTISTA ")));
    EXPECT_FALSE(texto.contains(QStringLiteral("7777")));
    t.f->close();
}

TEST_F(DiferencaCaixa, FrentistasDeUmTurno)
{
    TTelaTeste<TFRlDifCaixa> t;
    t.f = new TFRlDifCaixa;
    t.f->show();
    // CkFrentistas adds each attendant's payment lines under the closings.
    t.f->CkFrentistas->click();
    // Typed as "1", the shift here still selects the register's "01", unlike the openings listing
    // below.
    t.Preenche("CodTurno", QStringLiteral("1"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_FALSE(texto.contains(QStringLiteral("02 TARDE"))) << texto.toStdString();
    // Attendant 0002's line shows each payment column of its FECHAMF row, ending with the 990,05
    // total.
    EXPECT_TRUE(l.contains(QStringLiteral("0002 BRUNO                       C        600,50      300,00        0,00        "
                                          "0,00        0,00        0,00       89,55      990,05")))
        << texto.toStdString();
    // With only shift 01 selected, the total difference is F1's alone.
    EXPECT_TRUE(l.contains(QStringLiteral("DIFERENCA TOTAL......:       -10,05"))) << texto.toStdString();
    // The filter is cleared after the print.
    EXPECT_EQ(t.Campo("CodTurno")->text(), QString());
    t.f->close();
}

TEST_F(DiferencaCaixa, SemFechamentos)
{
    TTelaTeste<TFRlDifCaixa> t;
    t.f = new TFRlDifCaixa;
    t.f->show();
    // An end date before every closing leaves nothing to list.
    t.Preenche("DataFim", QStringLiteral("01012020"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há registro de dados para este relatório ")});
    EXPECT_TRUE(Listagem().isEmpty());
    t.f->close();
}

TEST_F(RelatoriosFechamento, TurnosAbertosEEncerrados)
{
    ListagemDe(QStringLiteral("FRlMvTurnos"));
    const QList<QVariantList> linhas{
        // Opening 2 starts at the same date and hour as opening 1: NUMORD orders them.
        {"C3", "2026-03-10", "06:00:00", "01", "0003", "2", "N", QVariant(), "2026-03-10"},
        {"C1", "2026-03-10", "06:00:00", "01", "0001", "1", "N", QVariant(), "2026-03-10"},
        {"C2", "2026-03-10", "06:00:00", "01", "0002", "1", "N", QVariant(), "2026-03-10"},
        {"C4", "2026-03-10", "06:00:00", "01", "0001", "2", QVariant(), QVariant(), "2026-03-10"},
        {"C5", "2026-03-09", "14:00:00", "02", "0002", "3", "S", "2026-03-09", "2026-03-09"},
    };
    // Rows sharing a NUMORD make one opening. C4, with no status, is still listed as open; C5 is
    // already closed.
    for (const QVariantList& l : linhas)
        Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, CONTROLE, DTMOVIMENTO, HRABERTURA, CODTURNO, CODVENDEDOR, "
                               "NUMORD, STATUS, DTFECHAMENTO, DTTERMINO, HRTERMINO) values ('01', :P1, :P2, :P3, :P4, "
                               ":P5, :P6, :P7, :P8, :P9, '14:00:00')"),
                l);
    TTelaTeste<TFRlMvTurnos> t;
    t.f = new TFRlMvTurnos;
    t.f->show();
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QStringList l = Linhas();
    QString texto = l.join(QLatin1Char('\n'));
    // Both openings print the same heading and differ only in their attendants.
    const QString bloco = QStringLiteral("10/03/2026  10/03/2026  06:00:00   14:00:00   MANHA");
    // Each block ends with an 86-dash rule, the FRENTISTAS heading and a 36-character rule of "=".
    const QString fim = QString(86, QLatin1Char('-')) + QStringLiteral("\nFRENTISTAS\n") + QString(36, QLatin1Char('='));
    // Opening 1 lists attendants 0001 and 0002. Opening 2 lists 0001 and 0003 in code order,
    // although C3 was inserted before C4. Two blank lines separate the blocks.
    EXPECT_TRUE(texto.contains(bloco + QLatin1Char('\n') + fim + QStringLiteral("\n0001  ANA\n0002  BRUNO\n\n\n") + bloco +
                               QLatin1Char('\n') + fim + QStringLiteral("\n0001  ANA\n0003  CARLA\n")))
        << texto.toStdString();
    // Closed openings stay out by default.
    EXPECT_FALSE(texto.contains(QStringLiteral("09/03/2026")));

    // With closed openings included, C5 appears with its closing date at the end of its line.
    t.f->CkTurnosFechados->click();
    t.Clica("BtImprimir");
    texto = Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("09/03/2026  09/03/2026  14:00:00   14:00:00   TARDE                  09/03/2026\n")))
        << texto.toStdString();
    t.f->close();
}

// The openings listing and the daily movement look a company (and the
// openings listing a shift) up just as typed: "1" is not the register's "01".
TEST_F(RelatoriosFechamento, CodigosProcuradosComoDigitados)
{
    // One opening of branch 01 and shift 01, so the correctly typed codes have something to find.
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, CONTROLE, DTMOVIMENTO, HRABERTURA, CODTURNO, CODVENDEDOR, "
                           "NUMORD, STATUS) values ('01', 'C1', '2026-03-10', '06:00:00', '01', '0001', '1', 'N')"));
    struct Caso {
        const char* descricao;
        std::function<QWidget*()> cria;
        const char* campo;
        const char* mensagem;
    };
    ListagemDe(QStringLiteral("FRlMvTurnos"));
    ListagemDe(QStringLiteral("FRlMvDiario"));
    const Caso casos[] = {
        {"empresa das aberturas", [] { return new TFRlMvTurnos; }, "CodEmpresaIni", "Empresa não cadastrada !"},
        {"turno das aberturas", [] { return new TFRlMvTurnos; }, "CodTurno", "Turno não cadastrado !"},
        {"empresa do movimento diario", [] { return new TFRlMvDiario; }, "CodEmpresaIni", "Empresa não cadastrada !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        m_msgs.registros.clear();
        // The previous listing is deleted so that the emptiness check sees only this case.
        QFile::remove(ArquivoListagem());
        // TTelaTeste over QWidget lets one loop drive both form types.
        TTelaTeste<QWidget> t;
        t.f = c.cria();
        t.f->show();
        // A one-digit code never matches the two-digit register key in these forms.
        t.Preenche(c.campo, QStringLiteral("1"));
        t.Clica("BtImprimir");
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(Listagem().isEmpty());
        // The refused code is also cleared from its field.
        EXPECT_EQ(t.Campo(c.campo)->text(), QString());
        t.f->close();
    }
    // Typed as the register holds it, the opening is listed.
    m_msgs.registros.clear();
    TTelaTeste<TFRlMvTurnos> t;
    t.f = new TFRlMvTurnos;
    t.f->show();
    t.Preenche("CodEmpresaIni", QStringLiteral("01"));
    t.Preenche("CodTurno", QStringLiteral("01"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_TRUE(Texto().contains(QStringLiteral("0001  ANA"))) << Texto().toStdString();
    t.f->close();
}

// Fuel sold per day of opening or of closing, by litres or by litres and
// values; only the closings' fuel rows count.
TEST_F(RelatoriosFechamento, VendasDeCombustiveisPorAberturaOuEncerramento)
{
    ListagemDe(QStringLiteral("FRlVendCombustiveis"));
    // F1 of branch 01 closes on 01/03 but opened on 28/02; F2 of branch 03 opens and closes on
    // 01/03.
    Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, CODFECHAMENTO, DTENCERRA, CODTURNO, DTABERTURA) values "
                           "('01', 'F1', '2026-03-01', '02', '2026-02-28')"));
    Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, CODFECHAMENTO, DTENCERRA, CODTURNO, DTABERTURA) values "
                           "('03', 'F2', '2026-03-01', '01', '2026-03-01')"));
    // By closing date, both fuel rows fall on 01/03. By opening date, the branch 01 row moves to
    // 28/02 through F1's opening date. The LAVAGEM row is never counted.
    const QList<QVariantList> linhas{
        {"01", "02", "000001", 100.5, 1.0, 589.95, "*"},
        {"03", "01", "000001", 20.0, 0.0, 117.98, "*"},
        {"01", "02", "000010", 1.0, 0.0, 35.0, "S"},
    };
    for (const QVariantList& l : linhas)
        Executa(QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, VLRDESC, "
                               "TOTALITEM, FLAG) values (:P1, '2026-03-01', :P2, :P3, '0000', :P4, :P5, :P6, :P7)"),
                l);
    TTelaTeste<TFRlVendCombustiveis> t;
    t.f = new TFRlVendCombustiveis;
    t.f->show();
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QString texto = Texto();
    const QString traco = QString(60, QLatin1Char(' ')) + QString(26, QLatin1Char('-'));
    EXPECT_TRUE(texto.contains(QStringLiteral("VENDAS DE COMBUSTIVEIS POR LITROS")));
    // With no dates typed, the default period printed runs from 01/01/1950 to 31/12/2999.
    EXPECT_TRUE(texto.contains(QStringLiteral("Periodo de Encerramento..: 01/01/1950 a 31/12/2999")));
    // By litres, both branches add into one line: 100,5 + 20 = 120,500.
    EXPECT_TRUE(texto.contains(
        QStringLiteral("01/03/2026  000001 GASOLINA                                                    120,500\n") + traco +
        QLatin1Char('\n') + QString(61, QLatin1Char(' ')) + QStringLiteral("SOMA.......:      120,500\n\n") + traco +
        QLatin1Char('\n') + QString(61, QLatin1Char(' ')) + QStringLiteral("TOTAL GERAL:      120,500")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("LAVAGEM")));

    // RgTipo2 adds the discount and value columns, and rdgTipoData0 dates the rows by opening.
    t.Escolhe("RgTipo2");
    t.Escolhe("rdgTipoData0");
    t.Clica("BtImprimir");
    texto = Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Periodo de Abertura..: 01/01/1950 a 31/12/2999"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "28/02/2026  000001 GASOLINA                            100,500        1,00      589,95")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "01/03/2026  000001 GASOLINA                             20,000        0,00      117,98")))
        << texto.toStdString();
    // The totals: 120,500 litres, 1,00 of discount and 589,95 + 117,98 = 707,93.
    EXPECT_TRUE(texto.contains(QString(37, QLatin1Char(' ')) +
                               QStringLiteral("TOTAL GERAL:      120,500        1,00      707,93")))
        << texto.toStdString();
    t.f->close();
}

// One product on one day: the opening stock is the book stock left by the
// previous day, however many receipts the day holds.
TEST_F(RelatoriosFechamento, MovimentoDiarioDeUmProduto)
{
    ListagemDe(QStringLiteral("FRlMvDiario"));
    LoginContext().GrupoCombustivel = QStringLiteral("001");
    // Gasoline joins the login's fuel group, the group this report lists.
    Executa(QStringLiteral("update PRODUTO set CODGRUPO = '001' where CODPROD = '000001'"));
    // The sample operation rows are taken out, so 001, with ATUALEST 'S', is the only operation
    // the receipts can use.
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, ATUALEST) values ('001', 'S')"));
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, CODPROD) values ('01', '01', '000001')"));
    // The same tank code in another branch must not double the rows.
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, CODPROD) values ('03', '01', '000001')"));
    Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE) values ('01', '01', '01')"));
    // Nozzle 01 of tank 01 read from 1000 to 4600 on 10/03. Of those 3600 litres, AFERICAO takes
    // 20, leaving the 3580 of SAIDA at a pump price of 5,899.
    Executa(QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO, INICIAL, FINAL, AFERICAO, "
                           "SAIDA, PRECOBOMBA) values ('01', '2026-03-10', '01', '01', 1000, 4600, 20, 3580, 5.899)"));
    // ANT, dated the day before, is the only book row behind the opening stock; N1, N2 and S1 fall
    // on the report day.
    const QList<QVariantList> razao{
        {"ANT", "2026-03-09", "01", 12500.0}, {"N1", "2026-03-10", "01", 5000.0},
        {"N2", "2026-03-10", "01", 3000.0},   {"S1", "2026-03-10", "96", 3580.0}};
    for (const QVariantList& r : razao)
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'F', '1', :P1, '000001', '0000', :P2, "
                               ":P3, :P4)"),
                r);
    // Four receipts of 2000 litres each, 8000 in all, on the report day.
    for (const char* nota : {"1", "2", "3", "4"}) {
        Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, CODOPER) values ('01', "
                               "'000001', :P1, '2026-03-10', '001')"),
                {QString::fromLatin1(nota)});
        Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE) values ('01', "
                               ":P1, '000001', '000001', 2000)"),
                {QString::fromLatin1(nota)});
    }
    // Two cash accounts with one movement each, for the cash section of the report.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO) values ('1', 'VENDAS')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO) values ('2', 'DESPESAS')"));
    Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, NUMORD, CONTACX, DC, DT_MOVIMENTO, VALORMOV) values ('01', "
                           "'1', '1', 'C', '2026-03-10', 1000)"));
    Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, NUMORD, CONTACX, DC, DT_MOVIMENTO, VALORMOV) values ('01', "
                           "'2', '2', 'D', '2026-03-10', 250.5)"));

    TTelaTeste<TFRlMvDiario> t;
    t.f = new TFRlMvDiario;
    t.f->show();
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("DATA: 10/03/2026"))) << texto.toStdString();
    const QString vazia = QStringLiteral("|        |                         |       0,000 | ");
    // Receipts go three to a line, so note 4 starts a second line followed by two empty slots.
    EXPECT_TRUE(l.contains(QStringLiteral("   |4       |GASOLINA                 |    2000,000 | ") + vazia + vazia.trimmed()))
        << texto.toStdString();
    // Two receipt lines, one nozzle line (not one per branch), stock and sales.
    EXPECT_EQ(l.filter(QStringLiteral("GASOLINA")).size(), 2 + 1 + 1 + 1) << texto.toStdString();
    // The stock line shows 12500 opening, 8000 received, 3580 out and 20 of AFERICAO, leaving
    // 12500 + 8000 − 3580 − 20 = 16900. The value is 3580 × 5,899 = 21118,42.
    EXPECT_TRUE(l.contains(QStringLiteral("   | GASOLINA                        |      12500,000 |       8000,000 |       "
                                          "3580,000 |         20,000 |      16900,000 |       3580,000 |      21118,420 |")))
        << texto.toStdString();
    // The sales line repeats the litres, the pump price and their product.
    EXPECT_TRUE(l.contains(QStringLiteral("   | GASOLINA                        |       3580,000 |          5,899 |      "
                                          "21118,420 |")))
        << texto.toStdString();
    // Debits of the cash accounts show as negative values.
    EXPECT_TRUE(l.contains(QStringLiteral("   | DESPESAS                        | (-) |       -250,500 |"))) << texto.toStdString();
    // The cash balance is 1000 in credit less 250,50 in debit.
    EXPECT_TRUE(l.contains(QString(43, QLatin1Char(' ')) + QStringLiteral("|        749,500 |"))) << texto.toStdString();
    t.f->close();
}
