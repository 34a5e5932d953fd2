// The fuel sales charts driven from their filters: the slots of the interval,
// one line per attendant or per product, the product list's checks and the
// attendant choice.
#include "RelatorioPostoTeste.h"

#include "reports/management/station/GraficoVendas.h"

#include <QChart>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QLineEdit>
#include <QSpinBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QImage>
#include <QTemporaryDir>
#include <QLineSeries>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace {
// The chart's X of a time of day (date-times from 30/12/1899).
double X(int h, int m) { return double(QDateTime(QDate(1899, 12, 30), QTime(h, m)).toMSecsSinceEpoch()); }

// Assumes every series of the chart is a QLineSeries and that the index exists.
QList<QPointF> Pontos(QChart* c, int serie) { return static_cast<QLineSeries*>(c->series().at(serie))->points(); }

// Reads every column of a grid row. A cell with no item gives an empty string, so the row compares
// column by column with the expected list.
QStringList Linha(QTableWidget* g, int linha)
{
    QStringList r;
    for (int j = 0; j < g->columnCount(); ++j)
        r << (g->item(linha, j) ? g->item(linha, j)->text() : QString());
    return r;
}
} // namespace

// Fixture: three products, two attendants and ten single-item coupons, nine of them in March 2026
// and one on 01/04.
class GraficoVendas : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        // GASOLINA and DIESEL share group 001 and OLEO is in group 002. The tests show OLEO's sale
        // never reaches the peak grids, and the product list refuses it as not a fuel.
        for (const QVariantList& p : QList<QVariantList>{{"000001", "GASOLINA", "001"},
                                                          {"000002", "DIESEL", "001"},
                                                          {"000003", "OLEO", "002"}})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values (:P1, :P2, :P3)"), p);
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0001', 'JOAO')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0002', 'MARIA')"));
        // Coupon, date, attendant, product, time, litres.
        const QList<QVariantList> vendas{
            {"000001", "2026-03-10", "0001", "000001", "08:05:00", 10.0},
            {"000002", "2026-03-10", "0001", "000001", "08:35:00", 20.0},
            {"000003", "2026-03-10", "0001", "000001", "08:36:00", 5.0},
            {"000004", "2026-03-10", "0001", "000001", "09:10:00", 7.0},
            {"000005", "2026-03-10", "0001", "000002", "10:00:00", 3.0},
            {"000006", "2026-03-10", "0002", "000001", "00:10:00", 4.0},
            {"000007", "2026-03-10", "0002", "000001", "02:00:00", 6.0},
            {"000008", "2026-03-11", "0002", "000001", "07:00:00", 8.0},
            {"000009", "2026-03-10", "0002", "000003", "08:00:00", 1.0},
            {"000010", "2026-04-01", "0001", "000001", "08:00:00", 9.0}};
        // The item counter runs across all coupons, so every VENDPDV row gets a distinct ITEM from
        // 1 to 10.
        int item = 0;
        for (const QVariantList& v : vendas) {
            // ENCERRA gives the coupon its date and attendant. VENDPDV gives the product, time and
            // litres of its single item.
            Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODVENDEDOR) "
                                   "values ('01', '0001', :P1, :P2, :P3)"),
                    {v[0], v[1], v[2]});
            Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, HORAMOV, QUANTIDADE) "
                                   "values ('01', '0001', :P1, :P2, :P3, '0000', :P4, :P5)"),
                    {v[0], ++item, v[3], v[4], v[5]});
        }
    }
    // Types the period and the interval as the user does.
    template <class T> void Filtra(TTelaTeste<T>& t, const QString& intervalo)
    {
        // Enter follows each field so that field's own check runs as it would when the user leaves
        // it. "0030" is read as a 30-minute interval.
        t.Preenche("Intervalo", intervalo);
        t.Enter();
        t.Preenche("DataIni", QStringLiteral("10/03/2026"));
        t.Enter();
        t.Preenche("DataFim", QStringLiteral("11/03/2026"));
        t.Enter();
    }
};

// With a 30-minute interval, the first slot of a day opens at 00:00. A sale beyond the open slot
// starts a new slot at its own time. So JOAO's 08:05 opens a slot that takes 08:35 (10+20=30, 2
// sales), and 08:36 starts another. MARIA's 00:10 falls in the 00:00 slot. The 01/04 coupon is
// outside the period.
TEST_F(GraficoVendas, FrentistasFaixasDoIntervaloEUmaLinhaPorFrentista)
{
    TTelaTeste<TFVendFrent> t;
    t.f = new TFVendFrent;
    t.f->show();
    Filtra(t, QStringLiteral("0030"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QTableWidget* g = t.f->GradeResultado;
    const QList<QStringList> esperado{
        {"0001 - JOAO", "000001 - GASOLINA", "10/03/2026", "08:05:00", "30.000", "2", "08:35:00"},
        {"0001 - JOAO", "000001 - GASOLINA", "10/03/2026", "08:36:00", "5.000", "1", "08:36:00"},
        {"0001 - JOAO", "000001 - GASOLINA", "10/03/2026", "09:10:00", "7.000", "1", "09:10:00"},
        {"0001 - JOAO", "000002 - DIESEL", "10/03/2026", "10:00:00", "3.000", "1", "10:00:00"},
        {"0002 - MARIA", "000001 - GASOLINA", "10/03/2026", "00:00:00", "4.000", "1", "00:10:00"},
        {"0002 - MARIA", "000001 - GASOLINA", "10/03/2026", "02:00:00", "6.000", "1", "02:00:00"},
        {"0002 - MARIA", "000001 - GASOLINA", "11/03/2026", "07:00:00", "8.000", "1", "07:00:00"}};
    ASSERT_EQ(g->rowCount(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(Linha(g, i), esperado[i]) << i;
    // Column 6 holds each slot's last sale time. This screen hides it, while the peak-hour screen
    // shows it.
    EXPECT_TRUE(g->isColumnHidden(6));
    // One line per attendant, both fuels on it, opening at (00:00, 0).
    QChart* c = t.f->Chart();
    ASSERT_EQ(c->series().size(), 2);
    EXPECT_EQ(c->series()[0]->name(), QStringLiteral(" - JOAO"));
    EXPECT_EQ(c->series()[1]->name(), QStringLiteral(" - MARIA"));
    // Each line starts at (00:00, 0). Each slot is then plotted at its last sale time with its
    // total, so JOAO's first slot sits at 08:35 with 30. Diesel's 10:00 shares JOAO's line because
    // lines here are per attendant.
    EXPECT_EQ(Pontos(c, 0), (QList<QPointF>{{X(0, 0), 0}, {X(8, 35), 30}, {X(8, 36), 5}, {X(9, 10), 7}, {X(10, 0), 3}}));
    // MARIA's 07:00 on 11/03 is placed by time of day only, so it falls after 02:00 on the same
    // axis.
    EXPECT_EQ(Pontos(c, 1), (QList<QPointF>{{X(0, 0), 0}, {X(0, 10), 4}, {X(2, 0), 6}, {X(7, 0), 8}}));
    EXPECT_EQ(c->title(), QStringLiteral("Horário de Pico - Período de 10/03/2026 a 11/03/2026"));
    // The filters are locked and the chart is shown.
    EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
    EXPECT_TRUE(t.Bt("BtNovaConsulta")->isEnabled());
    EXPECT_FALSE(t.Campo("Intervalo")->isEnabled());
    EXPECT_EQ(t.f->Paginas->currentIndex(), 1);
    // The printed result: a block per attendant, the product at its change.
    ListagemDe(QStringLiteral("FVendFrent"));
    t.Clica("BtImprime");
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("DE PICO - PER")) && texto.contains(QStringLiteral("ODO DE 10/03/2026 A 11/03/2026"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("VENDEDOR...: 0002 - MARIA"))) << texto.toStdString();
    // A printed slot line: product padded to 60, date, 15 spaces, slot start, 7 spaces, litres
    // right-aligned in 10 with a decimal comma, 10 spaces, then the sale count right-aligned in
    // 12.
    const QString linha1 = QStringLiteral("000001 - GASOLINA").leftJustified(60) + QStringLiteral("10/03/2026") +
                           QString(15, QLatin1Char(' ')) + QStringLiteral("08:05:00") + QString(7, QLatin1Char(' ')) +
                           QStringLiteral("    30,000") + QString(10, QLatin1Char(' ')) + QStringLiteral("           2");
    EXPECT_TRUE(l.contains(linha1)) << texto.toStdString();
    // 30+5+7+3+4+6+8 = 63 litres.
    EXPECT_TRUE(l.contains(QStringLiteral("QUANTIDADE TOTAL.......: 63,000"))) << texto.toStdString();
    // The grand count is 2+1+1+1+1+1+1 = 8 sales, printed on exactly one line.
    EXPECT_TRUE(l.filter(QStringLiteral(" DE VENDAS TOTAL.....: 8")).size() == 1) << texto.toStdString();
    // Nova Consulta opens the filters again with the defaults.
    t.Clica("BtNovaConsulta");
    // The typed interval 00:30 stays, while the dates clear and the result tab hides.
    EXPECT_EQ(t.Campo("Intervalo")->text(), QStringLiteral("00:30"));
    EXPECT_TRUE(t.Campo("DataIni")->text().trimmed().remove(QLatin1Char('/')).isEmpty());
    EXPECT_FALSE(t.f->Paginas->isTabVisible(1));
    EXPECT_TRUE(t.Bt("BtOk")->isEnabled());
    t.f->close();
}

// Only the checked attendant is charted. RbVendas plots the number of sales instead of litres.
TEST_F(GraficoVendas, FrentistaMarcadoEContagemDeVendas)
{
    TTelaTeste<TFVendFrent> t;
    t.f = new TFVendFrent;
    t.f->show();
    QListWidget* l = t.f->ListaFrentistas;
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->item(1)->text(), QStringLiteral("0002 - MARIA"));
    l->item(1)->setCheckState(Qt::Checked);
    t.Escolhe("RbVendas");
    Filtra(t, QStringLiteral("0100"));
    t.Clica("BtOk");
    QChart* c = t.f->Chart();
    ASSERT_EQ(c->series().size(), 1);
    EXPECT_EQ(c->series()[0]->name(), QStringLiteral(" - MARIA"));
    // At a one-hour interval, MARIA's three gasoline sales each fill a slot of 1. Her OLEO sale is
    // not counted.
    EXPECT_EQ(Pontos(c, 0), (QList<QPointF>{{X(0, 0), 0}, {X(0, 10), 1}, {X(2, 0), 1}, {X(7, 0), 1}}));
    const auto eixos = c->axes(Qt::Vertical);
    ASSERT_EQ(eixos.size(), 1);
    EXPECT_EQ(eixos[0]->titleText(), QStringLiteral("Numero de Vendas"));
    t.f->close();
}

// The peak-hour screen draws one line per product, adding all attendants together.
TEST_F(GraficoVendas, PicoPorProdutoHorarioEData)
{
    TTelaTeste<TFHorPico> t;
    t.f = new TFHorPico;
    t.f->show();
    Filtra(t, QStringLiteral("0100"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QChart* c = t.f->Chart();
    ASSERT_EQ(c->series().size(), 2);
    EXPECT_EQ(c->series()[0]->name(), QStringLiteral("000001 - GASOLINA"));
    EXPECT_EQ(c->series()[1]->name(), QStringLiteral("000002 - DIESEL"));
    // Gasoline on 10/03: slots 00:00 (00:10), 02:00, 08:05 (to 09:05), 09:10; on 11/03: 07:00.
    EXPECT_EQ(Pontos(c, 0), (QList<QPointF>{{X(0, 0), 0},
                                             {X(0, 10), 4},
                                             {X(2, 0), 6},
                                             {X(8, 36), 35},
                                             {X(9, 10), 7},
                                             {X(7, 0), 8}}));
    EXPECT_FALSE(t.f->GradeResultado->isColumnHidden(6));
    // By date the interval is off and every point sits on its day.
    t.Escolhe("RbData");
    EXPECT_FALSE(t.Campo("Intervalo")->isEnabled());
    const double d10 = double(QDateTime(QDate(2026, 3, 10), QTime(0, 0)).toMSecsSinceEpoch());
    const double d11 = double(QDateTime(QDate(2026, 3, 11), QTime(0, 0)).toMSecsSinceEpoch());
    EXPECT_EQ(Pontos(c, 1), (QList<QPointF>{{d10, 0}, {d10, 3}}));
    EXPECT_EQ(Pontos(c, 0).last(), QPointF(d11, 8));
    // The chart saved as a bitmap under the chosen name.
    QTemporaryDir pasta;
    // The queued answer is the file name asked for on saving. The chart is written to that name
    // with ".bmp" added.
    m_msgs.respostasTexto = {pasta.filePath(QStringLiteral("pico"))};
    t.Clica("BtSalvar");
    const QImage imagem(pasta.filePath(QStringLiteral("pico.bmp")), "BMP");
    EXPECT_FALSE(imagem.isNull());
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // Escape starts a new query while there is a result, then closes.
    t.Tecla(Qt::Key_Escape);
    EXPECT_TRUE(t.Bt("BtOk")->isEnabled());
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_TRUE(t.Campo("DataIni")->isEnabled());
    t.f->close();
}

TEST_F(GraficoVendas, ListaDeProdutosRecusaOutrosGruposERepetidos)
{
    TTelaTeste<TFHorPico> t;
    t.f = new TFHorPico;
    t.f->show();
    QTableWidget* g = t.f->GradeProdutos;
    // Types a code into the last row of the product grid and confirms with Return on whatever
    // widget holds focus, which is the cell's editor once typing opens it.
    const auto digita = [&](const QString& codigo) {
        g->setFocus();
        g->setCurrentCell(g->rowCount() - 1, 0);
        QTest::keyClicks(g, codigo);
        QTest::keyClick(t.f->focusWidget(), Qt::Key_Return);
    };
    struct Caso {
        const char* codigo;
        QString mensagem;
        int linhas;
    };
    // "2" is padded to 000002 and accepted. OLEO's group is refused, a repeat is refused, and an
    // unknown code is refused. The grid keeps 2 rows throughout, the listed product and the entry
    // row, so a refused code leaves no row.
    const Caso casos[] = {
        {"2", QString(), 2},
        {"3", QStringLiteral("Horário de pico é só para produtos do grupo de combustíveis !"), 2},
        {"2", QStringLiteral("Produto já existe na lista !"), 2},
        {"77", QStringLiteral("Código não cadastrado !"), 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Messages are cleared per case so each expectation sees only its own message.
        m_msgs.registros.clear();
        digita(QString::fromLatin1(c.codigo));
        EXPECT_EQ(m_msgs.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(g->rowCount(), c.linhas);
    }
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("000002"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("DIESEL"));
    // Only the listed product is charted.
    Filtra(t, QStringLiteral("0100"));
    t.Clica("BtOk");
    ASSERT_EQ(t.f->Chart()->series().size(), 1);
    EXPECT_EQ(t.f->Chart()->series()[0]->name(), QStringLiteral("000002 - DIESEL"));
    t.f->close();
}

TEST_F(GraficoVendas, FiltrosRecusadosESemMovimento)
{
    TTelaTeste<TFVendFrent> t;
    t.f = new TFVendFrent;
    t.f->show();
    // A blank interval goes back to its default; a period without coupons.
    t.Preenche("Intervalo", QString());
    t.Enter();
    EXPECT_EQ(t.Campo("Intervalo")->text(), QStringLiteral("00:10"));
    t.Preenche("Intervalo", QStringLiteral("9977"));
    t.Enter();
    t.Preenche("DataIni", QStringLiteral("10/03/2026"));
    t.Preenche("DataFim", QStringLiteral("01/03/2026"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("O intervalo não pode ficar em branco!"),
                                            QStringLiteral("Intervalo iválido!"), QStringLiteral("Intervalo iválido!")}));
    m_msgs.registros.clear();
    t.Preenche("Intervalo", QStringLiteral("0030"));
    t.Clica("BtOk");
    // With a valid interval, an end date before the start date is refused.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A data final não pode ser menor que a inicial!")});
    m_msgs.registros.clear();
    t.Preenche("DataIni", QStringLiteral("01/01/2020"));
    t.Preenche("DataFim", QStringLiteral("31/12/2020"));
    t.Clica("BtOk");
    // A period without coupons reports no movement, keeps OK enabled and shows no result page.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há registros de movimentos!")});
    EXPECT_TRUE(t.Bt("BtOk")->isEnabled());
    EXPECT_FALSE(t.f->Paginas->isTabVisible(2));
    // Empty dates take every coupon.
    m_msgs.registros.clear();
    t.Preenche("DataIni", QString());
    t.Preenche("DataFim", QString());
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // Empty dates fill the end date as 31/12/2999. Every coupon then counts, so the 01/04 sale
    // adds an eighth row to the seven.
    EXPECT_EQ(t.Campo("DataFim")->text(), QStringLiteral("31/12/2999"));
    EXPECT_EQ(t.f->GradeResultado->rowCount(), 8);
    t.f->close();
}

// "V": the text report in its preview, then the chart on a landscape page
// in a print preview; nothing goes to a printer.
TEST_F(GraficoVendas, VisualizarMostraOGraficoEmPaisagem)
{
    TTelaTeste<TFVendFrent> t;
    t.f = new TFVendFrent;
    t.f->show();
    Filtra(t, QStringLiteral("0030"));
    t.Clica("BtOk");
    ASSERT_GT(t.f->GradeResultado->rowCount(), 0);
    QStringList abertos;
    bool paisagem = false;
    // Called for each dialog opened. The dialog holding BtVisualizar is answered with that button.
    // A print preview has its page orientation recorded. Every other dialog is rejected, so
    // nothing prints.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        abertos << d->objectName();
        if (auto* v = d->findChild<QPushButton*>(QStringLiteral("BtVisualizar"))) {
            v->click();
            return;
        }
        if (auto* p = qobject_cast<QPrintPreviewDialog*>(d))
            paisagem = p->printer()->pageLayout().orientation() == QPageLayout::Landscape;
        d->reject();
    };
    t.Clica("BtImprime");
    ASSERT_FALSE(abertos.isEmpty());
    EXPECT_EQ(abertos.last(), QStringLiteral("Visualizar"));
    EXPECT_TRUE(paisagem);
    t.f->close();
}

// Only what the branch really sold is charted: a cancelled coupon, a
// cancelled item and another branch's coupon (with the same PDV and coupon
// number as one of ours) leave the slots as they were.
TEST_F(GraficoVendas, SoVendasValidasDaFilial)
{
    // Cancelled coupon 000011 with 100 litres at 08:06.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODVENDEDOR, CANCELADO) "
                           "values ('01', '0001', '000011', '2026-03-10', '0001', 'S')"));
    Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, HORAMOV, QUANTIDADE) "
                           "values ('01', '0001', '000011', '1', '000001', '0000', '08:06:00', 100)"));
    // A cancelled item of 200 litres inside our own coupon 000001.
    Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, HORAMOV, QUANTIDADE, "
                           "CANCELADO) values ('01', '0001', '000001', '99', '000001', '0000', '08:06:00', 200, 'S')"));
    // Branch 02 reuses PDV 0001 and coupon 000001. Its 300 litres must not join our coupon of the
    // same number.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, CODVENDEDOR) "
                           "values ('02', '0001', '000001', '2026-03-10', '0001')"));
    Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, HORAMOV, QUANTIDADE) "
                           "values ('02', '0001', '000001', '1', '000001', '0000', '08:06:00', 300)"));
    TTelaTeste<TFVendFrent> t;
    t.f = new TFVendFrent;
    t.f->show();
    Filtra(t, QStringLiteral("0030"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QTableWidget* g = t.f->GradeResultado;
    // With all three ignored, the rows, the first slot's 30 and the total of 63 stay exactly as in
    // the base data.
    ASSERT_EQ(g->rowCount(), 7);
    EXPECT_EQ(Linha(g, 0), (QStringList{"0001 - JOAO", "000001 - GASOLINA", "10/03/2026", "08:05:00", "30.000", "2", "08:35:00"}));
    double total = 0;
    for (int i = 0; i < g->rowCount(); ++i)
        total += g->item(i, 4)->text().toDouble();
    EXPECT_DOUBLE_EQ(total, 63);
    t.f->close();
}

// "Nº Pontos" cuts the chart into pages that the page buttons walk.
TEST_F(GraficoVendas, PontosPorPaginaEBotoesDePagina)
{
    TTelaTeste<TFVendFrent> t;
    t.f = new TFVendFrent;
    t.f->show();
    // Fifty points a page by default. The zoom stays off until 3D is on.
    EXPECT_EQ(t.f->EdPontos->text(), QStringLiteral("50"));
    EXPECT_FALSE(t.f->EdZoom->isEnabled());
    Filtra(t, QStringLiteral("0030"));
    t.Clica("BtOk");
    // Points at 00:00 00:10 02:00 07:00 08:35 08:36 09:10 10:00: one page.
    EXPECT_EQ(t.f->EdPagina->text(), QStringLiteral("1"));
    EXPECT_FALSE(t.Bt("BtProxima")->isEnabled());
    auto faixa = [&] {
        auto* eixo = static_cast<QDateTimeAxis*>(t.f->Chart()->axes(Qt::Horizontal).first());
        return std::make_pair(double(eixo->min().toMSecsSinceEpoch()), double(eixo->max().toMSecsSinceEpoch()));
    };
    t.f->EdPontos->setFocus();
    t.f->EdPontos->selectAll();
    QTest::keyClicks(t.f->EdPontos, QStringLiteral("3"));
    QTest::keyClick(t.f->EdPontos, Qt::Key_Return);
    EXPECT_EQ(t.f->EdPagina->text(), QStringLiteral("1"));
    // The 8 points at 3 a page split into [00:00 00:10 02:00], [07:00 08:35 08:36] and [09:10
    // 10:00], which makes 3 pages. The axis spans the first to the last point of the page.
    EXPECT_EQ(faixa(), std::make_pair(X(0, 0), X(2, 0)));
    EXPECT_FALSE(t.Bt("BtPrimeira")->isEnabled());
    EXPECT_FALSE(t.Bt("BtAnterior")->isEnabled());
    EXPECT_TRUE(t.Bt("BtProxima")->isEnabled());
    t.Clica("BtProxima");
    EXPECT_EQ(t.f->EdPagina->text(), QStringLiteral("2"));
    EXPECT_EQ(faixa(), std::make_pair(X(7, 0), X(8, 36)));
    t.Clica("BtUltima");
    EXPECT_EQ(t.f->EdPagina->text(), QStringLiteral("3"));
    EXPECT_EQ(faixa(), std::make_pair(X(9, 10), X(10, 0)));
    EXPECT_FALSE(t.Bt("BtProxima")->isEnabled());
    EXPECT_TRUE(t.Bt("BtAnterior")->isEnabled());
    t.Clica("BtPrimeira");
    EXPECT_EQ(t.f->EdPagina->text(), QStringLiteral("1"));
    // Text that is no number counts as one point a page.
    t.f->EdPontos->setFocus();
    t.f->EdPontos->selectAll();
    QTest::keyClicks(t.f->EdPontos, QStringLiteral("x"));
    QTest::keyClick(t.f->EdPontos, Qt::Key_Return);
    t.Clica("BtUltima");
    // One point a page turns the 8 points into 8 pages.
    EXPECT_EQ(t.f->EdPagina->text(), QStringLiteral("8"));
    // 3D on: the zoom is enabled and narrows the page around its centre.
    t.f->EdPontos->setFocus();
    t.f->EdPontos->selectAll();
    QTest::keyClicks(t.f->EdPontos, QStringLiteral("3"));
    QTest::keyClick(t.f->EdPontos, Qt::Key_Return);
    t.Clica("BtPrimeira");
    // The click lands near the left edge so it hits the check box's indicator.
    QTest::mouseClick(t.f->Cb3D, Qt::LeftButton, {}, QPoint(5, t.f->Cb3D->height() / 2));
    EXPECT_TRUE(t.f->EdZoom->isEnabled());
    t.f->EdZoom->setFocus();
    t.f->EdZoom->selectAll();
    QTest::keyClicks(t.f->EdZoom, QStringLiteral("200"));
    QTest::keyClick(t.f->EdZoom, Qt::Key_Return);
    // On page 1 (00:00–02:00), zoom 200 halves the span around its centre 01:00, giving
    // 00:30–01:30.
    EXPECT_EQ(faixa(), std::make_pair(X(0, 30), X(1, 30)));
    t.f->close();
}

TEST(PaginasGrafico, PaginasEPontos)
{
    // Text that is no number yields the given fallback. A value above 1000 is capped at 1000.
    EXPECT_EQ(TPaginasGrafico::FLePontos(QStringLiteral("abc"), 1), 1);
    EXPECT_EQ(TPaginasGrafico::FLePontos(QStringLiteral("abc"), 4), 4);
    EXPECT_EQ(TPaginasGrafico::FLePontos(QStringLiteral("5000"), 1), 1000);
    TPaginasGrafico p;
    p.Define(0, 10);
    EXPECT_EQ(p.Paginas(), 1);
    // Zero points still make one page, and its first index is −1.
    EXPECT_EQ(p.Primeiro(), -1);
    p.Define(25, 10);
    // Going to page 9 of 3 stops at page 3, which holds points 20 to 24 of 25.
    p.Vai(9);
    EXPECT_EQ(p.Pagina(), 3);
    EXPECT_EQ(std::make_pair(p.Primeiro(), p.Ultimo()), std::make_pair(20, 24));
    // Redefining with 30 a page leaves one page, so the position returns to 1 and cannot advance.
    p.Define(25, 30);
    EXPECT_EQ(p.Pagina(), 1);
    EXPECT_FALSE(p.PodeAvancar());
}
