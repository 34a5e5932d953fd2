// The stock by product group driven from its filter screen: the stock left
// after each day's last movement per product, the day, group and grand
// totals, the synthetic day-and-group lines, the price columns and the
// field checks.
#include "RelatorioPostoTeste.h"

#include "core/ui/Componentes.h"
#include "reports/management/stock/FRlEstGrup.h"

#include <QApplication>
#include <QCheckBox>

// Each test opens the same filter form on a fresh fixture, and the helpers below build the exact
// lines the report must print, so a change in a column width or label has to be mirrored in them.
class EstoqueGrupo : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        // The branch is set to 01 before the listing is chosen and the data inserted; the branch
        // 02 row further down shows that other branches stay out.
        LoginContext().CodEmpresa = QStringLiteral("01");
        ListagemDe(QStringLiteral("FRlEstGrup"));
        // Products 000001 and 000002 fall in group 001 and 000003 in group 002, so a group 001
        // filter must drop the oil line entirely.
        for (const char* g : {"('001', 'COMBUSTIVEIS')", "('002', 'LUBRIFICANTES')"})
            Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ") + QString::fromLatin1(g));
        for (const char* p : {"('000001', 'GASOLINA', '001')", "('000002', 'DIESEL', '001')", "('000003', 'OLEO 20W', '002')"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ") + QString::fromLatin1(p));
        // Branch, document, product, day, type, quantity, entry, cost, sale price; the ledger's
        // trigger keeps the stock before each movement, the opening ones dated before the period.
        const QList<QVariantList> razao{
            {"01", "AB1", "000001", "2026-03-01", "01", 100.0, 4.0, 4.0, 0.0},
            {"01", "AB2", "000002", "2026-03-01", "01", 100.0, 3.0, 3.0, 0.0},
            {"01", "AB3", "000003", "2026-03-01", "01", 5.0, 9.0, 9.0, 0.0},
            {"01", "NF1", "000001", "2026-03-10", "01", 50.0, 5.0, 4.0, 0.0},
            {"01", "CP1", "000001", "2026-03-10", "55", 30.0, 0.0, 4.0, 6.0},
            {"01", "CP2", "000002", "2026-03-10", "51", 20.0, 0.0, 3.0, 5.5},
            {"01", "CP3", "000001", "2026-03-11", "51", 20.0, 0.0, 4.0, 6.0},
            {"01", "AJ1", "000003", "2026-03-11", "50", 10.0, 0.0, 9.0, 0.0},
            // Another branch and another period never appear.
            {"02", "NF9", "000001", "2026-03-10", "01", 1.0, 7.0, 7.0, 0.0},
            {"01", "NF8", "000002", "2026-04-01", "01", 500.0, 3.0, 3.0, 0.0},
        };
        // Each row binds by position to :P1 through :P9, so the values must follow the column
        // list; agent, agent code and grade are the same for every movement. Traced for 10–11
        // March: gasoline 100 + 50 − 30 = 120 on the 10th and 120 − 20 = 100 on the 11th, diesel
        // 100 − 20 = 80 on the 10th with no movement on the 11th, and the oil 5 + 10 = 15 on the
        // 11th.
        for (const QVariantList& r : razao)
            Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                   "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOENTRADA, PRECOCUSTO, PRECOVENDA) values (:P1, "
                                   "'F', '000009', :P2, :P3, '0000', :P4, :P5, :P6, :P7, :P8, :P9)"),
                    r);
    }
    // The printer's code page stands for the "Ã" of the standard grade.
    static QStringList Normaliza(QStringList l)
    {
        // The dot in the pattern matches any single character, so whatever the code page puts for
        // the accented letter becomes a plain A; the list is taken by value, leaving the caller's
        // copy untouched.
        for (QString& s : l)
            s.replace(QRegularExpression(QStringLiteral("PADR.O")), QStringLiteral("PADRAO"));
        return l;
    }
    // The widths add up to the report's 90 columns: 12 for the day, 6 + 1 for the code, 30 for the
    // name, 7 for the grade code, 20 for the grade name, 2 of gap and a 12-wide number. An empty
    // day still yields 12 spaces, as on a second product of the same day.
    static QString Produto(const char* dia, const char* cod, const char* nome, const QString& numeros)
    {
        return QString::fromLatin1(dia).leftJustified(12) + QString::fromLatin1(cod) + QLatin1Char(' ') +
               QString::fromLatin1(nome).leftJustified(30) + QStringLiteral("  0000 ") +
               QStringLiteral("GRADE PADRAO").leftJustified(20) + QStringLiteral("  ") + numeros;
    }
    // rightJustified pads but does not truncate here, so a figure wider than the column would
    // lengthen the line and fail the comparison.
    static QString N(const char* v, int largura = 12) { return QString::fromLatin1(v).rightJustified(largura); }
    static QString Total(const char* rotulo, const QString& numeros)
    {
        // The 61 spaces plus the 17-character labels used below bring the number to column 78, as
        // in Produto, and the 29-character rule lines likewise end at column 90.
        return QString(61, QLatin1Char(' ')) + QString::fromLatin1(rotulo) + numeros;
    }
    void Abre(TTelaTeste<TFRlEstGrup>& t)
    {
        // The form is kept in t.f for the field helpers, and its window is activated before any
        // field is filled so keyboard focus and the later Enter land inside it.
        t.f = new TFRlEstGrup;
        t.f->show();
        QApplication::setActiveWindow(t.f);
    }
    // The click point is 6 pixels from the left edge at half the height instead of QTest's default
    // centre point, so it falls near the check indicator.
    static void Marca(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); }
};

TEST_F(EstoqueGrupo, AnaliticoComTotaisDoDiaDoGrupoEGeral)
{
    TTelaTeste<TFRlEstGrup> t;
    Abre(t);
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Preenche("DataFim", QStringLiteral("11032026"));
    // Only "1" is typed; the header expected below shows it completed to 001 once Enter leaves the
    // field.
    t.Preenche("CodGrupo", QStringLiteral("1"));
    t.Enter();
    t.Clica("BtImprimir");
    // An empty message list means the run raised no warning, such as the no-data one of the last
    // test.
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Normaliza(Linhas());
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE ESTOQUE POR GRUPO - ANALITICO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("GRUPO: 001-COMBUSTIVEIS"))) << texto.toStdString();
    // The exact group heading anchors the comparison, and the ASSERT stops the test when it is
    // missing instead of comparing from index −1.
    const int ini = int(l.indexOf(QStringLiteral("GRUPO..: 001 COMBUSTIVEIS")));
    ASSERT_GE(ini, 0) << texto.toStdString();
    const QString traco = QString(61, QLatin1Char(' ')) + QString(29, QLatin1Char('-'));
    const QString igual = QString(61, QLatin1Char(' ')) + QString(29, QLatin1Char('='));
    // Each day lists only the products that moved that day, with the stock after their last
    // movement: day 10 gives 120 + 80 = 200, day 11 only gasoline at 100, the group total 300 adds
    // the two day totals, and the grand total equals it because only group 001 is selected.
    const QStringList esperado{
        QStringLiteral("GRUPO..: 001 COMBUSTIVEIS"),
        QString(90, QLatin1Char('=')),
        Produto("10/03/2026", "000001", "GASOLINA", N("120,000")),
        Produto("", "000002", "DIESEL", N("80,000")),
        traco,
        Total("TOTAL DO DIA..:  ", N("200,000")),
        QString(),
        Produto("11/03/2026", "000001", "GASOLINA", N("100,000")),
        traco,
        Total("TOTAL DO DIA..:  ", N("100,000")),
        igual,
        Total("TOTAL DO GRUPO:  ", N("300,000")),
        QString(),
        igual,
        Total("TOTAL GERAL...:  ", N("300,000"))};
    EXPECT_EQ(l.mid(ini, esperado.size()), esperado) << texto.toStdString();
    // Group 002 is outside the filter, so the oil product never shows.
    EXPECT_FALSE(texto.contains(QStringLiteral("OLEO 20W")));
    // The filters are cleared after the run.
    EXPECT_TRUE(t.Campo("CodGrupo")->text().isEmpty());
    t.f->close();
}

TEST_F(EstoqueGrupo, SinteticoEPrecoDeEntrada)
{
    TTelaTeste<TFRlEstGrup> t;
    Abre(t);
    // Synthetic: one line per day and group; type "50" is an entry (5 + 10).
    t.Escolhe("RgTipo1");
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Preenche("DataFim", QStringLiteral("11032026"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QStringList l = Normaliza(Linhas());
    QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE ESTOQUE POR GRUPO - SINTETICO"))) << texto.toStdString();
    // No group was typed, so every group is listed and the header says so.
    EXPECT_TRUE(texto.contains(QStringLiteral("TODOS OS GRUPOS"))) << texto.toStdString();
    // The same 12 + 3 + 1 + 30 layout as the product lines, with 32 blanks in place of the grade
    // columns, so the quantity still ends at column 90.
    const auto grupo = [](const char* dia, const char* g, const char* nome, const char* v) {
        return QString::fromLatin1(dia).leftJustified(12) + QString::fromLatin1(g) + QLatin1Char(' ') +
               QString::fromLatin1(nome).leftJustified(30) + QString(32, QLatin1Char(' ')) + N(v);
    };
    int ini = int(l.indexOf(grupo("10/03/2026", "001", "COMBUSTIVEIS", "200,000")));
    ASSERT_GE(ini, 0) << texto.toStdString();
    // Traced: group 001 shows 200 on the 10th and 100 on the 11th (diesel did not move that day),
    // then on the same 11th, with a blank day column, group 002 shows the oil's 15; the grand
    // total is 200 + 100 + 15 = 315, and this layout prints no day or group totals.
    const QStringList sintetico{grupo("10/03/2026", "001", "COMBUSTIVEIS", "200,000"), QString(),
                                grupo("11/03/2026", "001", "COMBUSTIVEIS", "100,000"),
                                grupo("", "002", "LUBRIFICANTES", "15,000"), QString(),
                                QString(61, QLatin1Char(' ')) + QString(29, QLatin1Char('=')),
                                Total("TOTAL GERAL...:  ", N("315,000"))};
    EXPECT_EQ(l.mid(ini, sintetico.size()), sintetico) << texto.toStdString();

    // The choice of layout stays; the entry price adds a column of 15.
    t.Escolhe("RgTipo0");
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Preenche("DataFim", QStringLiteral("11032026"));
    t.Preenche("CodGrupo", QStringLiteral("001"));
    t.Enter();
    Marca(t.f->CkPrecoEntrada);
    // The ASSERT makes sure the click toggled the box, so a missing price column below cannot come
    // from a missed click.
    ASSERT_TRUE(t.f->CkPrecoEntrada->isChecked());
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    l = Normaliza(Linhas());
    texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("ESTOQUE  PRECO ENTRADA"))) << texto.toStdString();
    ini = int(l.indexOf(QStringLiteral("GRUPO..: 001 COMBUSTIVEIS")));
    ASSERT_GE(ini, 0) << texto.toStdString();
    // With the entry price every rule widens to 90 + 2 + 13 = 105. Gasoline on the 10th shows
    // 5,000, NF1's entry price that day, while diesel and gasoline on the 11th show 0,000, so the
    // day's price total is 5,000.
    const QStringList comPreco{
        QStringLiteral("GRUPO..: 001 COMBUSTIVEIS"),
        QString(105, QLatin1Char('=')),
        Produto("10/03/2026", "000001", "GASOLINA", N("120,000") + QStringLiteral("  ") + N("5,000", 13)),
        Produto("", "000002", "DIESEL", N("80,000") + QStringLiteral("  ") + N("0,000", 13)),
        QString(61, QLatin1Char(' ')) + QString(44, QLatin1Char('-')),
        Total("TOTAL DO DIA..:  ", N("200,000") + QStringLiteral("  ") + N("5,000", 13)),
        QString(),
        Produto("11/03/2026", "000001", "GASOLINA", N("100,000") + QStringLiteral("  ") + N("0,000", 13))};
    EXPECT_EQ(l.mid(ini, comPreco.size()), comPreco) << texto.toStdString();
    // Like the filters, the check box is cleared after a run.
    EXPECT_FALSE(t.f->CkPrecoEntrada->isChecked());
    t.f->close();
}

TEST_F(EstoqueGrupo, ChecagensEPeriodoSemMovimento)
{
    TTelaTeste<TFRlEstGrup> t;
    Abre(t);
    // Group 9 is not in GRUPROD, so Enter must refuse it, keep focus on the field and empty it.
    t.Preenche("CodGrupo", QStringLiteral("9"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Grupo não cadastrado !")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodGrupo"));
    EXPECT_TRUE(t.Campo("CodGrupo")->text().isEmpty());
    // The recorded messages are cleared so the next check sees only the print's own message.
    m_msgs.registros.clear();
    // January 2025 has no movement at all, so printing reports no data and produces no grand
    // total.
    t.Preenche("DataIni", QStringLiteral("01012025"));
    t.Preenche("DataFim", QStringLiteral("31012025"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não há registro de dados para este relatório !")});
    EXPECT_FALSE(Texto().contains(QStringLiteral("TOTAL GERAL")));
    t.f->close();
}
