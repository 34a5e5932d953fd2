// The report window driven by keys and clicks over a stored layout: the
// parameters asked, the stored query handed its values, the band tree
// printed on 20-line pages to a file port.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "printing/PrintFast.h"
#include "reports/generator/FGRelRelatorio.h"
#include "reports/generator/expressao/Expressao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// The fixture opens the real report window over layout 7 and captures the listing in a file. Each
// test reads that file through Listagem, Corpo or Bytes and compares it with lines it builds
// itself.
class RelatorioLayout : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().Sistema = QStringLiteral("ZUZ");
        ListagemEmArquivo(QStringLiteral("FGRelRel"));
        // Saved settings without a line count and without margins.
        Executa(QStringLiteral("update RELATORP set TAMANHOFORM = 0 where OPCAOMENU = 'FGRelRel'"));
        // Every print dialog is counted and confirmed at once. A test can then tell whether the
        // window got as far as asking to print: telasImp stays 0 when a check stops the run
        // earlier.
        m_msgs.aoAbrirDialogo = [this](QDialog* d) {
            ++telasImp;
            d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
        };
        Layout();
        // Three movements fall in March 2026 (two of product 000001, one of 000002), and DOC4
        // falls in April. The March period therefore prints 1.5, 2.0 and 3.0 and leaves out 9.0.
        // Each entry holds product, document, quantity and date, reordered into the insert's
        // :P1..:P4 order.
        for (const QVariantList& m : QList<QVariantList>{{"000001", "DOC1", 1.5, "2026-03-02"},
                                                         {"000001", "DOC2", 2.0, "2026-03-02"},
                                                         {"000002", "DOC3", 3.0, "2026-03-04"},
                                                         {"000001", "DOC4", 9.0, "2026-04-04"}})
            Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                   "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '1', :P1, :P2, "
                                   "'0000', :P3, '01', :P4)"),
                    {m[1], m[0], m[3], m[2]});
    }

    // Every band belongs to layout 7 and keeps a bottom border of 2. imprime "N" stops the band
    // itself from printing while its children still print, as the main band below shows.
    void Banda(int banda, int pai, int tipo, int altura = 1, const char* imprime = "S", int bordaSup = 2)
    {
        Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS (CODLAYOUT, CODBANDA, CODBANDAPAI, TIPOBANDA, IMPRIME, "
                               "ALTURABANDA, BORDASUP, BORDAINF) values (7, :P1, :P2, :P3, :P4, :P5, :P6, 2)"),
                {banda, pai, tipo, QString::fromLatin1(imprime), altura, bordaSup});
    }
    void Campo(int banda, int campo, const char* abrev, const QString& texto, const char* operacao, const char* tipo,
               const char* mascara, int coluna, int largura, const char* alinhamento = "E")
    {
        Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS_CAMPOS (CODLAYOUT, CODBANDA, CODCAMPO, ABREVQUERY, CAMPO, "
                               "OPERACAO, TIPO, MASCARA, LINHA, COLUNA, ALTURA, LARGURA, ALINHAMENTO) values (7, :P1, :P2, "
                               ":P3, :P4, :P5, :P6, :P7, 1, :P8, 1, :P9, :P10)"),
                {banda, campo, QString::fromLatin1(abrev), texto, QString::fromLatin1(operacao), QString::fromLatin1(tipo),
                 QString::fromLatin1(mascara), coluna, largura, QString::fromLatin1(alinhamento)});
    }

    void Layout()
    {
        Executa(QStringLiteral("insert into GREL_LAYOUTS (CODLAYOUT, DESCRICAO, LINHASPAGINA, COLUNASPAGINA) "
                               "values (7, 'MOVIMENTO POR PRODUTO', 20, 40)"));
        Executa(QStringLiteral("insert into GREL_LAYOUTS (CODLAYOUT, DESCRICAO, LINHASPAGINA, COLUNASPAGINA, USUARIO) "
                               "values (8, 'DE OUTRO', 20, 40, 'JOAO')"));
        // Query 10 orders by CODPROD and SEQUENCIA, the same order Sequencias reads, so detail
        // lines can be matched by position.
        Executa(QStringLiteral("insert into GREL_QUERY (CODQUERY, QUERY) values (10, 'select CODPROD, SEQUENCIA, "
                               "QUANTIDADE from MVGERAL where CODEMPRESA = :EMP and DT_MOVIMENTO between :DI and :DF "
                               "order by CODPROD, SEQUENCIA')"));
        Executa(QStringLiteral("insert into GREL_LAYOUTS_QUERIES (CODLAYOUT, ABREVQUERY, CODQUERY) values (7, 'Q', 10)"));
        int seq = 0;
        // Each parameter gets sequence 1 to 3 and one filter row with the same code, naming the
        // parameter as both field and value. The printed result holds only March movements of
        // company 01, so the values reach :EMP, :DI and :DF. EMP has size 2, which turns a typed
        // "1" into "01".
        for (const QVariantList& p : QList<QVariantList>{{"EMP", "C", 2, "Empresa"}, {"DI", "D", 0, "Data inicial"},
                                                         {"DF", "D", 0, "Data final"}}) {
            Executa(QStringLiteral("insert into GREL_LAYOUTS_PARAM (CODLAYOUT, PARAMETRO, SEQUENCIA, TIPOPARAM, TAMANHO, "
                                   "DESCRICAO) values (7, :P1, :P2, :P3, :P4, :P5)"),
                    {p[0], ++seq, p[1], p[2], p[3]});
            Executa(QStringLiteral("insert into GREL_LAYOUTS_FILTROS (CODLAYOUT, ABREVQUERY, CODFILTRO, RAMO, TIPORELACAO, "
                                   "CAMPOTABELA, TIPOFILTRO, TIPOPARAM1, PARAMETRO1) values (7, 'Q', :P1, 0, 'Qy', :P2, 0, 2, "
                                   ":P3)"),
                    {seq, p[0], p[0]});
        }
        Banda(1, 0, 0);                       // report header
        Campo(1, 1, "*TEXTO", "MOVIMENTO", "", "T", "", 1, 20);
        Banda(2, 0, 1000, 0, "N");            // main band: groups by product
        // The main band groups on the formula Q.CODPROD, so the header, detail and footer bands
        // below print once per product.
        Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS_AGRUP (CODLAYOUT, CODBANDA, CODAGRUP, FORMULA) "
                               "values (7, 2, 1, 'Q.CODPROD')"));
        Banda(3, 2, 0);                       // group header
        Campo(3, 1, "Q", "CODPROD", "", "T", "", 1, 6);
        Banda(4, 2, 4);                       // detail
        // The "V" field keeps each record on its own detail line; without it, two records of one
        // product merge, as SemCampoVDuasLinhasDoMesmoProdutoViramUma checks.
        Campo(4, 1, "Q", "SEQUENCIA", "V", "N", "", 1, 8);
        Campo(4, 2, "Q", "QUANTIDADE", "", "N", "#,##0.000", 10, 10, "D");
        Banda(5, 2, 1);                       // group footer
        // The footer prints the group sum at column 10 and, at column 22, a total that runs across
        // groups: 3,500 after 000001, then 3,500 + 3,000 = 6,500 after 000002.
        Campo(5, 1, "Q", "QUANTIDADE", "S", "N", "#,##0.000", 10, 10, "D");
        Campo(5, 2, "Q", "QUANTIDADE", "A", "N", "#,##0.000", 22, 10, "D");
        Banda(6, 2, 2);                       // page header
        // PAGINA is the current page number; it is turned into text and prefixed, which gives
        // "Pág. 1" on the first page.
        Campo(6, 1, "*FORMULA", "'Pág. ' + TEXTO(PAGINA)", "", "T", "", 1, 20);
        Banda(7, 2, 3, 1, "S", 0);            // page footer under a rule
        Campo(7, 1, "*TEXTO", "fim da página", "", "T", "", 1, 20);
    }

    void Abre()
    {
        // The form is created on the heap and each test closes it at the end. The code field takes
        // the focus because the Preenche calls start typing there.
        t.f = new TFGRelRelatorio;
        t.f->show();
        t.Campo("CodLayout")->setFocus();
    }
    // Layout 7, company 01 and the period of March.
    void Preenche(const QString& empresa = QStringLiteral("1"))
    {
        t.Preenche(QStringLiteral("7"));
        t.Preenche(empresa);
        t.Preenche(QStringLiteral("01/03/2026"));
        t.Preenche(QStringLiteral("31/03/2026"));
    }
    // The inserts never set SEQUENCIA, so the test reads the stored values of the March movements
    // back instead of assuming them.
    QStringList Sequencias()
    {
        TQuery q;
        q.SetConnection(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select SEQUENCIA from MVGERAL where DT_MOVIMENTO < '2026-04-01' "
                                       "order by CODPROD, SEQUENCIA"));
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("SEQUENCIA")).AsString();
        return r;
    }
    // ConverteAcentos turns accented letters into the bytes the file port holds, and each line
    // ends in CRLF. The result therefore compares byte for byte with the listing.
    static QByteArray Bytes(const QStringList& linhas)
    {
        QByteArray r;
        for (const QString& l : linhas)
            r += TPrintFast::ConverteAcentos(l) + "\r\n";
        return r;
    }
    // The listing without the printer's start-up codes.
    QByteArray Corpo() const
    {
        QByteArray b = Listagem();
        // The search key is the page header's first word after that same conversion. With no page
        // header in the listing the whole file is returned, so an empty listing stays empty.
        const int i = b.indexOf("P\xa0g.");
        return i < 0 ? b : b.mid(i);
    }

    // Records the messages the window shows; tests compare Textos and clear registros between
    // runs.
    TGravadorMensagens m_msgs;
    TTelaTeste<TFGRelRelatorio> t;
    // Counts the print dialogs opened, through the hook set in SetUp.
    int telasImp = 0;
};

// Pads esquerda with spaces so direita starts at the 1-based column coluna. For example, "12" with
// column 10 gets 7 spaces; text that already reaches the column gets none.
QString Linha(const QString& esquerda, const QString& direita, int coluna)
{
    QString r = esquerda;
    r += QString(std::max(0, coluna - 1 - int(r.size())), QLatin1Char(' '));
    return r + direita;
}

TEST_F(RelatorioLayout, ImprimeGruposERodapesEmPaginasDe20Linhas)
{
    Abre();
    Preenche();
    // The layout code shows padded to four digits and the company to two, and printing is enabled
    // once the layout and its parameters are loaded.
    EXPECT_EQ(t.Campo("CodLayout")->text(), QStringLiteral("0007"));
    EXPECT_EQ(t.Campo("EMP")->text(), QStringLiteral("01"));
    ASSERT_TRUE(t.Bt("btImprimir")->isEnabled());
    t.Clica("btImprimir");
    // No message and exactly one print dialog mean the run went all the way through.
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(telasImp, 1);
    const QStringList s = Sequencias();
    ASSERT_EQ(s.size(), 3);
    QStringList esperado{
        QStringLiteral("Pág. 1"),
        QStringLiteral("MOVIMENTO"),
        QStringLiteral("000001"),
        Linha(s[0], QStringLiteral("     1,500"), 10),
        Linha(s[1], QStringLiteral("     2,000"), 10),
        Linha(QString(), QStringLiteral("     3,500       3,500"), 10),
        QStringLiteral("000002"),
        Linha(s[2], QStringLiteral("     3,000"), 10),
        Linha(QString(), QStringLiteral("     3,000       6,500"), 10),
    };
    while (esperado.size() < 18)
        esperado << QString();
    esperado << QString(40, QLatin1Char('-')) << QStringLiteral("fim da página");
    EXPECT_EQ(Corpo(), Bytes(esperado)) << Listagem().toStdString();
    t.f->close();
}

TEST_F(RelatorioLayout, SemCampoVDuasLinhasDoMesmoProdutoViramUma)
{
    // Dropping the sequence field leaves only the quantity on the detail. Both 000001 records then
    // fold into one line showing 2,000, the later record, yet the footer still sums 1,500 + 2,000
    // = 3,500.
    Executa(QStringLiteral("delete from GREL_LAYOUTS_BANDAS_CAMPOS where CODLAYOUT = 7 and CODBANDA = 4 and CODCAMPO = 1"));
    Abre();
    Preenche();
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QStringList esperado{
        QStringLiteral("Pág. 1"),
        QStringLiteral("MOVIMENTO"),
        QStringLiteral("000001"),
        Linha(QString(), QStringLiteral("     2,000"), 10),
        Linha(QString(), QStringLiteral("     3,500       3,500"), 10),
        QStringLiteral("000002"),
        Linha(QString(), QStringLiteral("     3,000"), 10),
        Linha(QString(), QStringLiteral("     3,000       6,500"), 10),
    };
    while (esperado.size() < 18)
        esperado << QString();
    esperado << QString(40, QLatin1Char('-')) << QStringLiteral("fim da página");
    EXPECT_EQ(Corpo(), Bytes(esperado)) << Listagem().toStdString();
    t.f->close();
}

TEST_F(RelatorioLayout, BandaQueNaoCabeAbreNovaPaginaComRodapeECabecalho)
{
    // The detail takes 3 lines; four more records of product 000002.
    Executa(QStringLiteral("update GREL_LAYOUTS_BANDAS set ALTURABANDA = 3 where CODLAYOUT = 7 and CODBANDA = 4"));
    for (const char* doc : {"DOC5", "DOC6", "DOC7", "DOC8"})
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '1', :P1, '000002', '0000', "
                               "'2026-03-04', '01', 1)"),
                {QString::fromLatin1(doc)});
    Abre();
    Preenche();
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = QString::fromLatin1(Corpo()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(l.size(), 41) << Listagem().toStdString(); // 40 lines and the end
    EXPECT_EQ(l[0], QStringLiteral("P\u00a0g. 1"));
    // Page 1: header, report header, 000001 with two 3-line details and its
    // footer, 000002 with two details; the third would end past line 18.
    EXPECT_EQ(l[10], QStringLiteral("000002"));
    EXPECT_EQ(l[17], QString());
    EXPECT_EQ(l[18], QString(40, QLatin1Char('-')));
    EXPECT_EQ(l[19], QStringLiteral("fim da p\u00a0gina"));
    EXPECT_EQ(l[20], QStringLiteral("P\u00a0g. 2"));
    EXPECT_EQ(l[30], Linha(QString(), QStringLiteral("     7,000      10,500"), 10));
    EXPECT_EQ(l[38], QString(40, QLatin1Char('-')));
    EXPECT_EQ(l[39], QStringLiteral("fim da p\u00a0gina"));
    t.f->close();
}

TEST_F(RelatorioLayout, MuitosParametrosVaoParaAbas)
{
    // Nine text parameters, T4 to T12, raise the count to twelve. The window then spreads them
    // over tabs named "Filtros 1", "Filtros 2" and so on.
    for (int i = 4; i <= 12; ++i)
        Executa(QStringLiteral("insert into GREL_LAYOUTS_PARAM (CODLAYOUT, PARAMETRO, SEQUENCIA, TIPOPARAM, TAMANHO, "
                               "DESCRICAO) values (7, :P1, :P2, 'T', 5, :P3)"),
                {QStringLiteral("T%1").arg(i), i, QStringLiteral("Texto %1").arg(i)});
    Abre();
    t.Preenche(QStringLiteral("7"));
    auto* abas = t.f->findChild<QTabWidget*>(QStringLiteral("PaginasFiltros"));
    ASSERT_NE(abas, nullptr);
    ASSERT_GE(abas->count(), 2);
    for (int i = 0; i < abas->count(); ++i)
        EXPECT_EQ(abas->tabText(i), QStringLiteral("Filtros %1").arg(i + 1));
    // Every parameter is on some tab, in order, and the first takes the focus.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EMP"));
    EXPECT_NE(abas->widget(abas->count() - 1)->findChild<QLineEdit*>(QStringLiteral("T12")), nullptr);
    // Another layout without so many parameters has no tabs.
    t.Campo("CodLayout")->setFocus();
    // Selecting the code text lets the retyped 7 replace it, so the layout loads again with only
    // the three parameters left.
    t.Campo("CodLayout")->selectAll();
    Executa(QStringLiteral("delete from GREL_LAYOUTS_PARAM where PARAMETRO starting with 'T'"));
    t.Preenche(QStringLiteral("7"));
    EXPECT_EQ(t.f->findChild<QTabWidget*>(QStringLiteral("PaginasFiltros")), nullptr);
    EXPECT_NE(t.Campo("DF"), nullptr);
    t.f->close();
}

// Two main bands, each on its own page; the report footer sums what both
// walked; operations over texts and numbers; a quoted text; a line break in
// a one-line field; a top band of an unknown type never prints.
TEST_F(RelatorioLayout, DuasBandasPrincipaisERodapeDoRelatorio)
{
    // Layout 20 has 10-line pages and neither a page header nor a page footer, so each main band's
    // page is just its own lines padded to 10.
    Executa(QStringLiteral("insert into GREL_LAYOUTS (CODLAYOUT, DESCRICAO, LINHASPAGINA, COLUNASPAGINA) "
                           "values (20, 'OPERACOES', 10, 40)"));
    Executa(QStringLiteral("insert into GREL_QUERY (CODQUERY, QUERY) values (20, 'select DOCUMENTO, QUANTIDADE from MVGERAL "
                           "where DT_MOVIMENTO < ''2026-04-01'' order by DOCUMENTO')"));
    Executa(QStringLiteral("insert into GREL_LAYOUTS_QUERIES (CODLAYOUT, ABREVQUERY, CODQUERY) values (20, 'Q', 20)"));
    auto banda = [&](int codigo, int tipo, int altura) {
        Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS (CODLAYOUT, CODBANDA, CODBANDAPAI, TIPOBANDA, IMPRIME, "
                               "ALTURABANDA, BORDASUP, BORDAINF) values (20, :P1, 0, :P2, 'S', :P3, 2, 2)"),
                {codigo, tipo, altura});
    };
    auto campo = [&](int b, int c, const char* abrev, const QString& texto, const char* op, const char* tipo,
                     const char* mascara, int linha, int coluna, int largura, const char* alinha) {
        Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS_CAMPOS (CODLAYOUT, CODBANDA, CODCAMPO, ABREVQUERY, CAMPO, "
                               "OPERACAO, TIPO, MASCARA, LINHA, COLUNA, ALTURA, LARGURA, ALINHAMENTO) values (20, :P1, :P2, "
                               ":P3, :P4, :P5, :P6, :P7, :P8, :P9, 1, :P10, :P11)"),
                {b, c, QString::fromLatin1(abrev), texto, QString::fromLatin1(op), QString::fromLatin1(tipo),
                 QString::fromLatin1(mascara), linha, coluna, largura, QString::fromLatin1(alinha)});
    };
    banda(1, 1000, 1);
    campo(1, 1, "Q", QStringLiteral("DOCUMENTO"), "", "T", "", 1, 1, 10, "E");
    banda(2, 1001, 1);
    campo(2, 1, "*TEXTO", QStringLiteral("SEGUNDA"), "", "T", "", 1, 1, 10, "E");
    // Band type 2000 must never print: "NUNCA" appears nowhere in the expected lines.
    banda(3, 2000, 1);
    campo(3, 1, "*TEXTO", QStringLiteral("NUNCA"), "", "T", "", 1, 1, 10, "E");
    banda(4, 1, 2); // report footer
    // The footer covers every row both main bands walked, three March rows each. The two text
    // operations give DOC1 and DOC3 and the count gives 6. The sum is 2 × (1.5 + 2.0 + 3.0) = 13,
    // and 13 / 6 = 2.1666 prints as 2,17 with mask 0.00.
    campo(4, 1, "Q", QStringLiteral("DOCUMENTO"), "N", "T", "", 1, 1, 6, "E");
    campo(4, 2, "Q", QStringLiteral("DOCUMENTO"), "X", "T", "", 1, 8, 6, "E");
    campo(4, 3, "Q", QStringLiteral("QUANTIDADE"), "C", "N", "", 1, 15, 3, "D");
    campo(4, 4, "Q", QStringLiteral("QUANTIDADE"), "S", "N", "", 1, 19, 5, "E");
    campo(4, 5, "Q", QStringLiteral("QUANTIDADE"), "M", "N", "0.00", 1, 25, 6, "D");
    // The apostrophe prints as typed. Of "A\r\nB" in a one-line field only "A" prints, at column
    // 20, 8 spaces after the 11-character text.
    campo(4, 6, "*TEXTO", QStringLiteral("copo d'água"), "", "T", "", 2, 1, 12, "E");
    campo(4, 7, "*TEXTO", QStringLiteral("A\r\nB"), "", "T", "", 2, 20, 5, "E");
    Abre();
    t.Preenche(QStringLiteral("20"));
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QStringList esperado{QStringLiteral("DOC1"), QStringLiteral("DOC2"), QStringLiteral("DOC3")};
    while (esperado.size() < 10)
        esperado << QString();
    esperado << QStringLiteral("SEGUNDA") << QStringLiteral("SEGUNDA") << QStringLiteral("SEGUNDA")
             << QStringLiteral("DOC1   DOC3     6 13      2,17") << QStringLiteral("copo d'água        A");
    while (esperado.size() < 20)
        esperado << QString();
    QByteArray b = Listagem();
    // Cutting at the first DOC1 skips the printer's start-up codes, since this layout has no page
    // header for Corpo to find.
    b = b.mid(b.indexOf("DOC1"));
    EXPECT_EQ(b, Bytes(esperado)) << Listagem().toStdString();
    t.f->close();
}

TEST_F(RelatorioLayout, FiltroDoLayoutEscondeLinhasDaConsulta)
{
    // The filter value here is the constant 2. 1.5 disappears while 2.0 and 3.0 stay, so product
    // 000001 sums to 2,000 and the running total after 000002 is 2 + 3 = 5.
    Executa(QStringLiteral("insert into GREL_LAYOUTS_FILTROS (CODLAYOUT, ABREVQUERY, CODFILTRO, RAMO, TIPORELACAO, "
                           "CAMPOTABELA, TIPOFILTRO, TIPOPARAM1, PARAMETRO1) values (7, 'Q', 10, 0, '', 'QUANTIDADE', 5, 0, "
                           "'2')"));
    Abre();
    Preenche();
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QByteArray corpo = Corpo();
    EXPECT_FALSE(corpo.contains("1,500"));
    // Matching the footer together with the following "000002" line checks that the footer sits
    // directly before the next group's header.
    EXPECT_TRUE(corpo.contains(Bytes({Linha(QString(), QStringLiteral("     2,000       2,000"), 10),
                                      QStringLiteral("000002")})))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(Bytes({Linha(QString(), QStringLiteral("     3,000       5,000"), 10)})));
    t.f->close();
}

TEST_F(RelatorioLayout, FonteDeCodigo5000EhUmAgrupamento)
{
    // Layout 9 names 5000 as its query code, and the printed columns PROD and TOTAL are group
    // 5000's field names, not columns of a stored query.
    Executa(QStringLiteral("insert into GREL_LAYOUTS (CODLAYOUT, DESCRICAO, LINHASPAGINA, COLUNASPAGINA) "
                           "values (9, 'TOTAIS', 10, 30)"));
    Executa(QStringLiteral("insert into GREL_LAYOUTS_PARAM (CODLAYOUT, PARAMETRO, SEQUENCIA, TIPOPARAM, TAMANHO, "
                           "DESCRICAO) values (9, 'EMP', 1, 'C', 2, 'Empresa')"));
    Executa(QStringLiteral("insert into GREL_LAYOUTS_QUERIES (CODLAYOUT, ABREVQUERY, CODQUERY) values (9, 'G', 5000)"));
    // The layout filter hands EMP to the group's EMPG, and the group filter hands EMPG to :EMP of
    // main query 11. The expected rows need company 01, which is the typed "1" after padding.
    Executa(QStringLiteral("insert into GREL_LAYOUTS_FILTROS (CODLAYOUT, ABREVQUERY, CODFILTRO, RAMO, TIPORELACAO, "
                           "CAMPOTABELA, TIPOFILTRO, TIPOPARAM1, PARAMETRO1) values (9, 'G', 1, 0, 'Qy', 'EMPG', 0, 2, 'EMP')"));
    Executa(QStringLiteral("insert into GREL_QUERY (CODQUERY, QUERY) values (11, 'select CODPROD, QUANTIDADE from MVGERAL "
                           "where CODEMPRESA = :EMP order by CODPROD')"));
    Executa(QStringLiteral("insert into GREL_AGRUP (CODAGRUP, QUERYPRINCIPAL) values (5000, 11)"));
    Executa(QStringLiteral("insert into GREL_AGRUP_PARAM (CODAGRUP, PARAMETRO, TIPOPARAM) values (5000, 'EMPG', 'C')"));
    Executa(QStringLiteral("insert into GREL_AGRUP_FILTROS (CODAGRUP, ABREVQUERY, CODFILTRO, RAMO, TIPORELACAO, CAMPOTABELA, "
                           "PARAMETRO1) values (5000, 'PRINCIPAL', 1, 0, 'Qy', 'EMP', 'EMPG')"));
    Executa(QStringLiteral("insert into GREL_AGRUP_CAMPOS (CODAGRUP, ORDEMCAMPO, ABREVQUERY, CAMPO, OPERACAO, TIPO, TAMANHO, "
                           "NOMECAMPO) values (5000, 1, 'PRINCIPAL', 'CODPROD', 'V', 'T', 6, 'PROD')"));
    // TOTAL sums per product with no date limit, so DOC4 counts: 1.5 + 2.0 + 9.0 = 12.5 for 000001
    // and 3.0 for 000002.
    Executa(QStringLiteral("insert into GREL_AGRUP_CAMPOS (CODAGRUP, ORDEMCAMPO, ABREVQUERY, CAMPO, OPERACAO, TIPO, TAMANHO, "
                           "NOMECAMPO) values (5000, 2, 'PRINCIPAL', 'QUANTIDADE', 'S', 'N', 0, 'TOTAL')"));
    Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS (CODLAYOUT, CODBANDA, CODBANDAPAI, TIPOBANDA, IMPRIME, "
                           "ALTURABANDA, BORDASUP, BORDAINF) values (9, 1, 0, 1000, 'S', 1, 2, 2)"));
    for (const QVariantList& c : QList<QVariantList>{{1, "PROD", "", 1, 6}, {2, "TOTAL", "0.0", 8, 6}})
        Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS_CAMPOS (CODLAYOUT, CODBANDA, CODCAMPO, ABREVQUERY, CAMPO, "
                               "OPERACAO, TIPO, MASCARA, LINHA, COLUNA, ALTURA, LARGURA) values (9, 1, :P1, 'G', :P2, '', "
                               "'N', :P3, 1, :P4, 1, :P5)"),
                c);
    // The loop inserts every field as numeric, so the product code is switched to text here.
    Executa(QStringLiteral("update GREL_LAYOUTS_BANDAS_CAMPOS set TIPO = 'T' where CODLAYOUT = 9 and CODCAMPO = 1"));
    Abre();
    t.Preenche(QStringLiteral("9"));
    t.Preenche(QStringLiteral("1"));
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    QStringList esperado{QStringLiteral("000001 12,5"), QStringLiteral("000002 3,0")};
    while (esperado.size() < 10)
        esperado << QString();
    QByteArray b = Listagem();
    b = b.mid(b.indexOf("000001"));
    EXPECT_EQ(b, Bytes(esperado)) << Listagem().toStdString();
    t.f->close();
}

TEST_F(RelatorioLayout, CodigosEDatasDosParametros)
{
    // CLI has size 6, so "123" is padded to "000123", the same way "1" becomes "01" for EMP.
    Executa(QStringLiteral("insert into GREL_LAYOUTS_PARAM (CODLAYOUT, PARAMETRO, SEQUENCIA, TIPOPARAM, TAMANHO, "
                           "DESCRICAO) values (7, 'CLI', 4, 'C', 6, 'Cliente')"));
    Abre();
    t.Preenche(QStringLiteral("7"));
    t.Preenche(QStringLiteral("1"));
    t.Enter(); // empty date: today
    t.Preenche(QStringLiteral("31/03/2026"));
    t.Preenche(QStringLiteral("123"));
    EXPECT_EQ(t.Campo("EMP")->text(), QStringLiteral("01"));
    EXPECT_EQ(t.Campo("DI")->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(t.Campo("CLI")->text(), QStringLiteral("000123"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    t.f->close();
}

TEST_F(RelatorioLayout, CodigoForaDaListaParaAntesDaTelaDeImpressao)
{
    // EMP now checks its value against FILIAIS by CODEMPRESA, and NOMEEMPRESA fills its pick list.
    Executa(QStringLiteral("update GREL_LAYOUTS_PARAM set TABELALOOKUP = 'FILIAIS', CHAVELOOKUP = 'CODEMPRESA', "
                           "CAMPOLISTAGEM = 'NOMEEMPRESA' where CODLAYOUT = 7 and PARAMETRO = 'EMP'"));
    Abre();
    t.Preenche(QStringLiteral("7"));
    t.Campo("EMP")->setFocus();
    t.Digita(QStringLiteral("99"));
    // The unknown code stops the run before the print dialog, so telasImp stays 0 and the code is
    // cleared.
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Código não encontrado!")});
    EXPECT_EQ(telasImp, 0);
    EXPECT_EQ(t.Campo("EMP")->text(), QString());
    // Choosing the branch in the pick list fills the code; the empty dates
    // become today, a day without movement.
    m_msgs.registros.clear();
    t.Lista("Lookup-EMP")->setFocus();
    // Key Down in the pick list moves to the first branch and copies its code into EMP.
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("EMP")->text(), QStringLiteral("01"));
    t.Clica("btImprimir");
    // This time the dialog is confirmed before the no-data message appears, so the empty result is
    // only found after printing is requested.
    EXPECT_EQ(telasImp, 1);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não existem dados para impressão!")});
    t.f->close();
}

TEST_F(RelatorioLayout, MensagensDoCodigoDoLayoutEDoPeriodoVazio)
{
    struct Caso {
        const char* codigo;
        const char* mensagem;
    };
    // A code with a letter and a code with no layout give different messages. Either way the code
    // is cleared and printing stays disabled.
    for (const Caso& c : {Caso{"7A", "Código de Layout inválido!"}, Caso{"99", "Layout não encontrado!"}}) {
        Abre();
        t.Preenche(QString::fromLatin1(c.codigo));
        EXPECT_EQ(m_msgs.Textos().value(0), QString::fromUtf8(c.mensagem)) << c.codigo;
        EXPECT_EQ(t.Campo("CodLayout")->text(), QString()) << c.codigo;
        EXPECT_FALSE(t.Bt("btImprimir")->isEnabled());
        m_msgs.registros.clear();
        t.f->close();
        // Pending deferred deletes are processed before the next Abre, so a form scheduled for
        // deletion goes away before a new one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Abre();
    t.Preenche(QStringLiteral("7"));
    t.Preenche(QStringLiteral("1"));
    // January 2020 has no movement, so the run stops with the no-data message.
    t.Preenche(QStringLiteral("01/01/2020"));
    t.Preenche(QStringLiteral("31/01/2020"));
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não existem dados para impressão!")});
    t.f->close();
}

TEST_F(RelatorioLayout, EscolherNaListaPreencheOCodigo)
{
    Abre();
    t.Campo("Usuario")->setFocus();
    t.Enter(); // confirms ADMIN: layout 8 (of JOAO) leaves the list
    t.Enter(); // an empty code moves on to the list
    ASSERT_EQ(t.FocoNome(), QStringLiteral("MostraLayout"));
    EXPECT_EQ(t.Lista("MostraLayout")->count(), 1);
    // Key Down selects the single listed layout, fills the code as 0007 and builds its parameter
    // fields.
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("CodLayout")->text(), QStringLiteral("0007"));
    EXPECT_TRUE(t.Bt("btImprimir")->isEnabled());
    EXPECT_NE(t.Campo("EMP"), nullptr);
    t.f->close();
}

// Enter on a blank layout code, and on a parameter code with a pick list
// and nothing typed, opens the list with its first row highlighted; a
// code already typed keeps the list closed.
TEST_F(RelatorioLayout, EnterSemCodigoAbreALista)
{
    Executa(QStringLiteral("update GREL_LAYOUTS_PARAM set TABELALOOKUP = 'FILIAIS', CHAVELOOKUP = 'CODEMPRESA', "
                           "CAMPOLISTAGEM = 'NOMEEMPRESA' where CODLAYOUT = 7 and PARAMETRO = 'EMP'"));
    Abre();
    t.Enter();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("MostraLayout"));
    QComboBox* layouts = t.Lista("MostraLayout");
    EXPECT_TRUE(layouts->view()->isVisible());
    // Row 0 of the layout list is highlighted, while the code stays blank until a row is actually
    // chosen.
    EXPECT_EQ(layouts->view()->currentIndex().row(), 0);
    EXPECT_EQ(t.Campo("CodLayout")->text(), QString());
    layouts->hidePopup();
    // The layout typed: Enter on its blank company code opens the branches.
    t.Campo("CodLayout")->setFocus();
    t.Preenche(QStringLiteral("7"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("EMP"));
    t.Enter();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("Lookup-EMP"));
    QComboBox* filiais = t.Lista("Lookup-EMP");
    EXPECT_TRUE(filiais->view()->isVisible());
    // The branch list opens with row 1 highlighted, unlike the layout list's row 0.
    EXPECT_EQ(filiais->view()->currentIndex().row(), 1);
    EXPECT_EQ(t.Campo("EMP")->text(), QString());
    filiais->hidePopup();
    // With a code typed the list stays closed.
    t.Campo("EMP")->setFocus();
    t.Preenche(QStringLiteral("1"));
    // After the typed code, focus still moves on to the pick list, but its popup stays hidden.
    ASSERT_EQ(t.FocoNome(), QStringLiteral("Lookup-EMP"));
    EXPECT_FALSE(filiais->view()->isVisible());
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    t.f->close();
}

TEST_F(RelatorioLayout, ConsultaQueNaoEhSelectNaoRoda)
{
    // The stored query becomes a delete with the same :EMP parameter, and the run must refuse it.
    Executa(QStringLiteral("update GREL_QUERY set QUERY = 'delete from MVGERAL where CODEMPRESA = :EMP' where CODQUERY = 10"));
    Abre();
    Preenche();
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A consulta do relatório só pode ler dados (select).")});
    // All four movements remain and no transaction is left open, so the delete never ran.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL")).toInt(), 4);
    EXPECT_FALSE(RoDuduriv->InTransaction());
    t.f->close();
}

TEST_F(RelatorioLayout, LayoutDeOutroUsuarioNaoApareceNaLista)
{
    Abre();
    t.Campo("Usuario")->setFocus();
    t.Campo("Usuario")->selectAll();
    // The user name is upper-cased as typed. MARIA still sees layout 7, which was stored without a
    // user, and not layout 8.
    t.Preenche(QStringLiteral("maria"));
    EXPECT_EQ(t.Campo("Usuario")->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(t.Lista("MostraLayout")->count(), 1);
    t.Campo("CodLayout")->setFocus();
    t.Preenche(QStringLiteral("8"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Layout não encontrado!")});
    t.f->close();
}

TEST_F(RelatorioLayout, ErroNoTerceiroRegistroNaoImprimeNadaEAJanelaSegue)
{
    // The quantity field becomes a formula dividing by QUANTIDADE - 3. In query order the March
    // quantities are 1.5, 2.0 and 3.0, so the third record divides by zero.
    Executa(QStringLiteral("update GREL_LAYOUTS_BANDAS_CAMPOS set ABREVQUERY = '*FORMULA', "
                           "CAMPO = '1 / (Q.QUANTIDADE - 3)' where CODLAYOUT = 7 and CODBANDA = 4 and CODCAMPO = 2"));
    Abre();
    Preenche();
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Divisão por zero")});
    // Nothing reaches the listing and no override cursor is left set, so a failure mid-run leaves
    // neither a partial page nor a busy cursor.
    EXPECT_EQ(Corpo(), QByteArray());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The next run works.
    Executa(QStringLiteral("update GREL_LAYOUTS_BANDAS_CAMPOS set ABREVQUERY = 'Q', CAMPO = 'NADA' "
                           "where CODLAYOUT = 7 and CODBANDA = 4 and CODCAMPO = 2"));
    m_msgs.registros.clear();
    t.Clica("btImprimir");
    // An unknown column is reported with the expression, then the parser's message after a \r.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Erro ao interpretar a expressão Q.NADA:\r"
                                                          "Identificador desconhecido Q.NADA")});
    Executa(QStringLiteral("update GREL_LAYOUTS_BANDAS_CAMPOS set CAMPO = 'QUANTIDADE' "
                           "where CODLAYOUT = 7 and CODBANDA = 4 and CODCAMPO = 2"));
    m_msgs.registros.clear();
    t.Clica("btImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // With a valid column the same window prints again, starting with the page header and the
    // report header.
    EXPECT_TRUE(Corpo().startsWith("P\xa0g. 1\r\nMOVIMENTO\r\n")) << Listagem().toStdString();
    t.f->close();
}

} // namespace
