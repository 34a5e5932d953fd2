// The purchases of a period driven from their filter screen: the unit
// discount applied to the quantity, two suppliers' invoices of one number
// kept apart, an item counted once however many ledger rows it left, the
// quantity mask from the entry decimals, the empty run and the lookups.
#include "RelatorioPostoTeste.h"

#include "core/FuncoesTexto.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/purchases/FRlComprasPer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <tuple>
#include <QRadioButton>

class ComprasPer : public RelatorioPostoTeste
{
protected:
    void SetUp() override
    {
        RelatorioPostoTeste::SetUp();
        LoginContext().CodEmpresa = QStringLiteral("01");
        ListagemDe(QStringLiteral("FRlComprasPer"));
        // Three decimals for entry quantities and two for values, which is why the expected lines
        // show "10,000" and "5,00".
        Executa(QStringLiteral("update PARAFAT set DECIMAISQTDEENT = 3, DECIMAISVLRENT = 2"));
        // Two suppliers; the second sorts first by name, which the list test relies on.
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000001', 'DISTRIBUIDORA UM')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000002', 'ATACADO DOIS')"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'LUBRIFICANTES')"));
        // The entry unit, UN or PC, closes each detail line.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADEENT) values ('000010', "
                               "'OLEO MOTOR 1L', '001', 'UN')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADEENT) values ('000020', "
                               "'FILTRO AR', '001', 'PC')"));
    }
    // Writes an entry invoice header of company 01; the items below join to it by supplier and
    // number.
    void Nota(const QString& fornec, const QString& numero, const QString& data)
    {
        Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA) values ('01', :P1, "
                               ":P2, :P3)"),
                {fornec, numero, data});
    }
    // Writes an invoice item with grade '0000' and ICMS 18; the bound values follow the column
    // order, number before supplier.
    void Item(const QString& fornec, const QString& numero, const QString& prod, double qtde, double preco,
              double desc)
    {
        Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE, "
                               "PRECONF, DESCVLR, ALIQICM) values ('01', :P1, :P2, :P3, '0000', :P4, :P5, :P6, 18)"),
                {numero, fornec, prod, qtde, preco, desc});
    }
    // Writes a ledger row of agent type 'F' whose document is the invoice number.
    void Razao(const QString& fornec, const QString& numero, const QString& prod, const QString& data,
               const QString& tipo)
    {
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                               "CODGRADE, DT_MOVIMENTO, TIPOMOV) values ('01', 'F', :P1, :P2, :P3, '0000', :P4, :P5)"),
                {fornec, numero, prod, data, tipo});
    }
    // Picks the second option of the layout group, the one the first test sees headed "SINTETICO".
    void Sintetico(TTelaTeste<TFRlComprasPer>& t)
    {
        QTest::mouseClick(t.f->RgTipo->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
    }
    // The detail line of a product, the start of the line up to its description.
    static QString Linha(const QStringList& l, const QString& inicio)
    {
        for (const QString& s : l)
            if (s.contains(inicio))
                return s;
        return {};
    }
};

TEST_F(ComprasPer, DescontoUnitarioVezesQuantidadeEmAmbosOsLayouts)
{
    Nota(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("2026-03-10"));
    Item(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000010"), 10, 5.0, 0.20);
    // One ledger row for the oil item.
    Razao(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000010"), QStringLiteral("2026-03-10"),
          QStringLiteral("01"));
    // Quantity under the entry decimals, unit price, discount, total, ICMS, unit.
    const QString numeros = QStringLiteral("    10,000        5,00         2,00        48,00  18,00  UN");
    struct Caso {
        bool sintetico;
        QString prefixo;
    };
    // Runs the default analytical layout, then the synthetic one.
    for (const Caso& c : {Caso{false, QString(27, QLatin1Char(' '))}, Caso{true, QString()}}) {
        SCOPED_TRACE(c.sintetico ? "sintetico" : "analitico");
        // Removes the previous run's file so Linhas reads only this run's listing.
        QFile::remove(ArquivoListagem());
        TTelaTeste<TFRlComprasPer> t;
        t.f = new TFRlComprasPer;
        t.f->show();
        if (c.sintetico)
            Sintetico(t);
        t.Clica("BtImprimir");
        EXPECT_EQ(m_msgs.Textos(), QStringList());
        const QStringList l = Linhas();
        const QString texto = l.join(QLatin1Char('\n'));
        const QString detalhe = Linha(l, QStringLiteral("000010 OLEO MOTOR 1L"));
        // The description is padded to 27 columns ("OLEO MOTOR 1L" is 13 characters plus 14
        // spaces) and the grade text to 22 ("GRADE PADRAO" is 12 plus 10), the same widths the
        // grouping test uses.
        EXPECT_TRUE(detalhe.endsWith(QStringLiteral("000010 OLEO MOTOR 1L") + QString(14, QLatin1Char(' ')) +
                                     QStringLiteral("GRADE PADRAO") + QString(10, QLatin1Char(' ')) + numeros))
            << texto.toStdString();
        // The grand total carries quantity, discount and total, with no unit price.
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL...........................................:     "
                                                  "10,000                     2,00        48,00")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.sintetico ? QStringLiteral(") - SINTETICO") : QStringLiteral(") - ANALITICO")));
        // Only the analytical layout prints the entry date and the invoice number ahead of the
        // product.
        if (!c.sintetico)
            EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2026   0000123       000010 OLEO MOTOR 1L")))
                << texto.toStdString();
        t.f->close();
    }
}

TEST_F(ComprasPer, MesmoNumeroDeDoisFornecedoresImprimeCadaItemUmaVez)
{
    Nota(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("2026-03-10"));
    // Two invoices share number 0000123 on the same day, each with one item of its own.
    Nota(QStringLiteral("000002"), QStringLiteral("0000123"), QStringLiteral("2026-03-10"));
    Item(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000010"), 2, 5.0, 0);
    Item(QStringLiteral("000002"), QStringLiteral("0000123"), QStringLiteral("000020"), 3, 4.0, 0);
    TTelaTeste<TFRlComprasPer> t;
    t.f = new TFRlComprasPer;
    t.f->show();
    t.Clica("BtImprimir");
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    // Each product prints once, not once under each invoice that shares the number.
    EXPECT_EQ(l.filter(QStringLiteral("000010 OLEO MOTOR")).size(), 1) << texto.toStdString();
    EXPECT_EQ(l.filter(QStringLiteral("000020 FILTRO AR")).size(), 1) << texto.toStdString();
    // Each supplier's invoice closes with its own block, the day with one.
    EXPECT_EQ(l.filter(QStringLiteral("TOTAL DA COMPRA")).size(), 2) << texto.toStdString();
    EXPECT_EQ(l.filter(QStringLiteral("TOTAL DO DIA")).size(), 1);
    // Totals: quantity 2 + 3 = 5,000, and value 2 × 5,00 + 3 × 4,00 = 22,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL...........................................:      "
                                              "5,000                     0,00        22,00")))
        << texto.toStdString();
    t.f->close();
}

TEST_F(ComprasPer, SinteticoComMovimentoDeEntradaContaOItemUmaVez)
{
    Nota(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("2026-03-10"));
    Item(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000010"), 4, 5.0, 0);
    // The filter item has no ledger row, so it is left out when only moved items are asked for.
    Item(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000020"), 1, 3.0, 0);
    // Two ledger rows of the oil; none of the filter.
    Razao(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000010"), QStringLiteral("2026-03-10"),
          QStringLiteral("01"));
    // A second ledger row for the same oil item; if each ledger row counted, the oil would show
    // 8,000 and 40,00.
    Razao(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000010"), QStringLiteral("2026-03-11"),
          QStringLiteral("01"));
    struct Caso {
        bool soMovimentados;
        bool temFiltro;
        QString total;
    };
    // Moved items only gives the oil alone, 4 × 5,00 = 20,00; all items gives 4 + 1 = 5,000 and
    // 20,00 + 3,00 = 23,00.
    for (const Caso& c : {Caso{true, false, QStringLiteral("4,000                     0,00        20,00")},
                          Caso{false, true, QStringLiteral("5,000                     0,00        23,00")}}) {
        SCOPED_TRACE(c.soMovimentados);
        QFile::remove(ArquivoListagem());
        TTelaTeste<TFRlComprasPer> t;
        t.f = new TFRlComprasPer;
        t.f->show();
        Sintetico(t);
        // The box is clicked only when its state differs from the case, near its left edge and
        // halfway down.
        if (t.f->CKTotMvGeral->isChecked() != c.soMovimentados)
            QTest::mouseClick(t.f->CKTotMvGeral, Qt::LeftButton, {}, QPoint(5, t.f->CKTotMvGeral->height() / 2));
        t.Clica("BtImprimir");
        const QStringList l = Linhas();
        const QString texto = l.join(QLatin1Char('\n'));
        EXPECT_EQ(l.filter(QStringLiteral("000010 OLEO MOTOR")).size(), 1) << texto.toStdString();
        EXPECT_EQ(l.filter(QStringLiteral("000020 FILTRO AR")).size(), c.temFiltro ? 1 : 0) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL...........................................:      ") +
                                   c.total))
            << texto.toStdString();
        // The box keeps its state after the run.
        EXPECT_EQ(t.f->CKTotMvGeral->isChecked(), c.soMovimentados);
        t.f->close();
    }
}

TEST_F(ComprasPer, FiltrosVaziosEDesconhecidos)
{
    // One invoice exists, so an empty listing in the cases below comes from the filters.
    Nota(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("2026-03-10"));
    Item(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000010"), 1, 5.0, 0);
    struct Caso {
        const char* campo;
        QString valor;
        QString mensagem;
    };
    // An unknown supplier, an unknown group and a period without purchases; the empty message
    // marks the last case.
    const QList<Caso> casos{
        {"CodFornec", QStringLiteral("77"), QStringLiteral("Fornecedor não cadastrado!")},
        {"CodGrupo", QStringLiteral("9"), QStringLiteral("Grupo não cadastrado!")},
        {"DataIni", QStringLiteral("01/01/2025"), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        m_msgs.registros.clear();
        QFile::remove(ArquivoListagem());
        TTelaTeste<TFRlComprasPer> t;
        t.f = new TFRlComprasPer;
        t.f->show();
        if (c.mensagem.isEmpty()) {
            // A period without purchases.
            t.Preenche("DataIni", c.valor);
            t.Preenche("DataFim", QStringLiteral("31/01/2025"));
            t.Clica("BtImprimir");
            // The no-data notice is the only message expected.
            EXPECT_EQ(m_msgs.Textos(),
                      QStringList{QStringLiteral("Não há registro de dados para este relatório!")});
            // After the notice the start date is cleared; only the mask's separators may remain.
            EXPECT_TRUE(t.Campo("DataIni")->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty());
        } else {
            t.Preenche(c.campo, c.valor);
            t.Enter();
            EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
            // An unknown code is erased from its field.
            EXPECT_TRUE(t.Campo(c.campo)->text().isEmpty());
        }
        // None of the three cases writes a listing.
        EXPECT_TRUE(Listagem().isEmpty());
        t.f->close();
    }
    // Known codes are completed and named.
    TTelaTeste<TFRlComprasPer> t;
    t.f = new TFRlComprasPer;
    t.f->show();
    // Typed codes are padded with leading zeros: "1" becomes "001", and supplier "2" finds 000002.
    t.Preenche("CodGrupo", QStringLiteral("1"));
    t.Enter();
    t.Preenche("CodFornec", QStringLiteral("2"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("001"));
    EXPECT_EQ(t.f->MostraGrupo->currentText(), QStringLiteral("LUBRIFICANTES"));
    EXPECT_EQ(t.f->MostraFornec->currentText(), QStringLiteral("ATACADO DOIS"));
    t.f->close();
}

// The group and the supplier are picked from their lists too: groups in
// code order, suppliers in name order; a row chosen puts its code in the
// field, and the report names it.
TEST_F(ComprasPer, GrupoEFornecedorEscolhidosNasListas)
{
    Nota(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("2026-03-10"));
    Item(QStringLiteral("000001"), QStringLiteral("0000123"), QStringLiteral("000010"), 1, 5.0, 0);
    // ADITIVOS has code 002, so it comes after LUBRIFICANTES in code order but before it by name.
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'ADITIVOS')"));
    TTelaTeste<TFRlComprasPer> t;
    t.f = new TFRlComprasPer;
    t.f->show();
    QComboBox* grupos = t.f->MostraGrupo;
    QComboBox* fornecedores = t.f->MostraFornec;
    ASSERT_TRUE(grupos && fornecedores);
    const int lubrificantes = grupos->findText(QStringLiteral("LUBRIFICANTES"));
    ASSERT_GE(lubrificantes, 0);
    EXPECT_GT(grupos->findText(QStringLiteral("ADITIVOS")), lubrificantes);
    const int atacado = fornecedores->findText(QStringLiteral("ATACADO DOIS"));
    ASSERT_GE(atacado, 0);
    // Suppliers go by name: ATACADO DOIS (000002) before DISTRIBUIDORA UM (000001).
    EXPECT_GT(fornecedores->findText(QStringLiteral("DISTRIBUIDORA UM")), atacado);
    // The supplier chosen with the keyboard in its list.
    fornecedores->setFocus();
    // Typing in the list selects the matching row, whose code fills the supplier field.
    QTest::keyClicks(fornecedores, QStringLiteral("DIST"));
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000001"));
    // A group typed selects its row.
    t.Preenche("CodGrupo", QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(grupos->currentText(), QStringLiteral("LUBRIFICANTES"));
    // The period covers the invoice of 10/03/2026.
    t.Preenche("DataIni", QStringLiteral("01/03/2026"));
    t.Preenche("DataFim", QStringLiteral("31/03/2026"));
    t.Clica("BtImprimir");
    // The heading shows each filter as its code, a hyphen and its name.
    EXPECT_TRUE(Listagem().contains("GRUPO: 001-LUBRIFICANTES")) << Listagem().constData();
    EXPECT_TRUE(Listagem().contains("FORNECEDOR: 000001-DISTRIBUIDORA UM")) << Listagem().constData();
    t.f->close();
}

TEST_F(ComprasPer, AgruparGradeSomaAsGradesDoProdutoNaNota)
{
    // Two grades of the filter item, each printed as code and description in the grade column.
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')"));
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0002', 'VERDE')"));
    Nota(QStringLiteral("000001"), QStringLiteral("0000200"), QStringLiteral("2026-03-12"));
    // Item values: grade 0001 is 2 × 4,00 = 8,00, and grade 0002 is 3 × 6,00 = 18,00.
    for (const auto& [grade, qtde, preco] : {std::tuple{"0001", 2.0, 4.0}, std::tuple{"0002", 3.0, 6.0}})
        Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE, "
                               "PRECONF, DESCVLR, ALIQICM) values ('01', '0000200', '000001', '000020', :P1, :P2, :P3, "
                               "0, 18)"),
                {QString::fromLatin1(grade), qtde, preco});
    struct Caso {
        bool agrupa;
        QStringList linhas;
    };
    // Code and description in 34 columns, the grade text in 22, then the numbers.
    const auto detalhe = [](const QString& grade, const QString& numeros) {
        // "FILTRO AR" is 9 characters, padded to 27 so the grade text starts where the oil's does.
        return QStringLiteral("000020 ") + FAjustaEsquerda(QStringLiteral("FILTRO AR"), 27) + FAjustaEsquerda(grade, 22) +
               numeros;
    };
    // Grouped, the two grades become one line of 5,000 and 26,00 with the grade column blank; its
    // price of 5,00 equals the mean of 4,00 and 6,00, not 26,00 / 5 = 5,20.
    const QList<Caso> casos{
        {false,
         {detalhe(QStringLiteral("0001 AZUL"), QStringLiteral("     2,000        4,00         0,00         8,00  18,00  PC")),
          detalhe(QStringLiteral("0002 VERDE"),
                  QStringLiteral("     3,000        6,00         0,00        18,00  18,00  PC"))}},
        {true, {detalhe(QString(), QStringLiteral("     5,000        5,00         0,00        26,00  18,00  PC"))}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agrupa);
        QFile::remove(ArquivoListagem());
        TTelaTeste<TFRlComprasPer> t;
        t.f = new TFRlComprasPer;
        t.f->show();
        if (c.agrupa)
            QTest::mouseClick(t.f->CkAgrupGrade, Qt::LeftButton, {}, QPoint(5, t.f->CkAgrupGrade->height() / 2));
        t.Clica("BtImprimir");
        const QStringList l = Linhas();
        const QString texto = l.join(QLatin1Char('\n'));
        for (const QString& esperada : c.linhas)
            EXPECT_TRUE(Linha(l, esperada).endsWith(esperada)) << texto.toStdString();
        // The number of product lines must match: two apart, one grouped.
        EXPECT_EQ(l.filter(QStringLiteral("000020 FILTRO AR")).size(), c.linhas.size()) << texto.toStdString();
        // The box is cleared after the run.
        EXPECT_FALSE(t.f->CkAgrupGrade->isChecked());
        t.f->close();
    }
}
