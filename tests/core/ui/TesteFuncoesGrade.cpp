// Grid helpers: date widths, free-field titles, search decimals, report
// grids from VARCOREL, right-aligned cells, and the point-of-sale lookup.
#include "UiTeste.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/pesquisa/ConfigVendas.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/ui/Componentes.h"
#include "core/ui/FuncoesGrade.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Returns an empty string for a cell that has no item, so checks on cells that were never written
// compare against empty instead of dereferencing null.
QString Texto(const QTableWidget& g, int linha, int coluna)
{
    const QTableWidgetItem* it = g.item(linha, coluna);
    return it ? it->text() : QString();
}

void Escreve(QTableWidget& g, int linha, int coluna, const QString& texto)
{
    // The table takes ownership of the new item and drops whatever item the cell held before,
    // which is how the report tests overwrite cells between cases.
    g.setItem(linha, coluna, new QTableWidgetItem(texto));
}

QString Titulo(const TGradeDados& g, int coluna)
{
    // Reads the header through the model, so it reports the titles that SetColunas and
    // PTituloCamposLivres put there rather than the widget's own labels.
    return g.Modelo()->headerData(coluna, Qt::Horizontal).toString();
}

QString Mostrado(const TGradeDados& g, int linha, int coluna)
{
    // Uses the display role, so it sees the formatted text with its decimal comma (1.5 at 3
    // decimals reads "1,500"), not the raw double.
    return g.Modelo()->data(g.Modelo()->index(linha, coluna)).toString();
}

} // namespace

// ---- dataset grids --------------------------------------------------------

class UiGradeDados : public UiTeste
{
protected:
    // Builds a one-row, nine-field memory table whose field order the tests rely on by index: 0
    // NOME, 1 DATA, 2 HORA, 3 EMISSAO, 4 to 6 the three CAMPOLIVRE fields, 7 VALOR, 8 QTDE. Only
    // NOME, DATA, VALOR and QTDE get values; the others stay empty on the row.
    void SetUp() override
    {
        UiTeste::SetUp();
        dados.AddField(QStringLiteral("NOME"), TFieldType::String, 20);
        dados.AddField(QStringLiteral("DATA"), TFieldType::Date);
        dados.AddField(QStringLiteral("HORA"), TFieldType::Time);
        dados.AddField(QStringLiteral("EMISSAO"), TFieldType::DateTime);
        dados.AddField(QStringLiteral("CAMPOLIVRE1"), TFieldType::String, 20);
        dados.AddField(QStringLiteral("CAMPOLIVRE2"), TFieldType::String, 20);
        dados.AddField(QStringLiteral("CAMPOLIVRE10"), TFieldType::String, 20);
        dados.AddField(QStringLiteral("VALOR"), TFieldType::Float);
        dados.AddField(QStringLiteral("QTDE"), TFieldType::Integer);
        dados.Open();
        dados.Append();
        dados.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("ANA"));
        dados.FieldByName(QStringLiteral("DATA")).SetAsDate(QDate(2025, 3, 9));
        dados.FieldByName(QStringLiteral("VALOR")).SetAsFloat(1.5);
        dados.FieldByName(QStringLiteral("QTDE")).SetAsInteger(7);
        // The row is posted before the grid is bound, so the model already has row 0 when the
        // tests read it.
        dados.Post();
        grade.DefineDataSet(&dados);
    }
    TMemTable dados;
    TGradeDados grade;
};

TEST_F(UiGradeDados, ColunasDeDataTomamALarguraDaMascara)
{
    // Every column is widened to 300 first, so a column the adjuster leaves alone is recognisable
    // by keeping exactly 300.
    for (int c = 0; c < grade.Modelo()->columnCount(); ++c)
        grade.setColumnWidth(c, 300);
    PAjustaColunasData(grade);
    // The expected width is the advance of the date mask with one space on each side; the
    // assertion makes sure it differs from 300, so the two outcomes can be told apart.
    const int largura = grade.fontMetrics().horizontalAdvance(QStringLiteral(" 99/99/9999 "));
    ASSERT_LT(largura, 300);
    struct Caso {
        int coluna;
        int largura;
    } casos[] = {{0, 300}, {1, largura}, {2, largura}, {3, largura}, {4, 300}, {7, 300}}; // the last one stretches
    for (const Caso& c : casos)
        EXPECT_EQ(grade.columnWidth(c.coluna), c.largura) << c.coluna;
}

TEST_F(UiGradeDados, TitulosDosCamposLivresPorTipo)
{
    // Sets client titles 1, 2 and 10 and supplier titles 1 and 2. Client title 2 is only blanks,
    // and the expected lists show a blank title counts as none, so CAMPOLIVRE2 keeps its field
    // name for "Clie".
    Executa(QStringLiteral("update PARACAD set CAMPOLIVRECLIE1 = ?, CAMPOLIVRECLIE2 = ?, CAMPOLIVRECLIE10 = ?, "
                           "CAMPOLIVREFORN1 = ?, CAMPOLIVREFORN2 = ?"),
            {QStringLiteral("Placa"), QStringLiteral("  "), QStringLiteral("Frota"), QStringLiteral("Contato"),
             QStringLiteral("Banco")});
    // Each case passes a type suffix and lists all nine headers expected afterwards; no "Prod"
    // title is written here, so for that type every header stays the field name.
    struct Caso {
        const char* tipo;
        QStringList titulos;
    } casos[] = {
        {"Clie", {"NOME", "DATA", "HORA", "EMISSAO", "Placa", "CAMPOLIVRE2", "Frota", "VALOR", "QTDE"}},
        {"Forn", {"NOME", "DATA", "HORA", "EMISSAO", "Contato", "Banco", "CAMPOLIVRE10", "VALOR", "QTDE"}},
        {"Prod", {"NOME", "DATA", "HORA", "EMISSAO", "CAMPOLIVRE1", "CAMPOLIVRE2", "CAMPOLIVRE10", "VALOR", "QTDE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // A fresh grid per case keeps titles applied for one type from leaking into the next.
        TGradeDados g;
        g.DefineDataSet(&dados);
        // The value column was set to 3 decimals before: it keeps them.
        QVector<TDataSetModel::Coluna> colunas;
        // Each column gets its field name as both name and title; VALOR gets 3 decimals and every
        // other column -1.
        for (const QString& n : dados.FieldNames())
            colunas.append({n, n, n == QLatin1String("VALOR") ? 3 : -1});
        g.Modelo()->SetColunas(colunas);
        TSQLQuery paraCad;
        paraCad.SetConnection(ZeZidivud.get());
        paraCad.SQL().SetText(QStringLiteral("select * from PARACAD"));
        paraCad.Open();
        // The titles come from the current row of the open PARACAD query.
        PTituloCamposLivres(g, paraCad, QString::fromLatin1(c.tipo));
        QStringList titulos;
        for (int i = 0; i < g.Modelo()->columnCount(); ++i)
            titulos << Titulo(g, i);
        EXPECT_EQ(titulos, c.titulos);
        // VALOR still shows 1.5 as "1,500", so retitling keeps each column's decimals, and the
        // NOME data is untouched.
        EXPECT_EQ(Mostrado(g, 0, 7), QStringLiteral("1,500"));
        EXPECT_EQ(Mostrado(g, 0, 0), QStringLiteral("ANA"));
    }
}

TEST_F(UiGradeDados, DecimaisDaPesquisaPeloDataSetDeConfiguracao)
{
    // The search-table global is set to PRODUTO here and cleared at the end, so no other test sees
    // it.
    TabelaPesquisa() = QStringLiteral("PRODUTO");
    // Traced: a PRODUTO row with 3 shows 1.5 as "1,500"; with 0 it rounds to "2"; a row for
    // CLIENTE or a null DECIMAIS leaves it at "1,5". When abreAntes is false the query is still
    // closed, so the expectations need the call to find the PRODUTO row by itself.
    struct Caso {
        const char* nome;
        QString tabela;  // CONFPESQUISA row written (empty: none)
        QVariant decimais;
        bool abreAntes;  // the screen opened the configuration itself
        QString valor;   // VALOR as shown
    } casos[] = {
        {"três casas", QStringLiteral("PRODUTO"), 3, false, QStringLiteral("1,500")},
        {"zero casas", QStringLiteral("PRODUTO"), 0, false, QStringLiteral("2")},
        {"aberta pela tela", QStringLiteral("PRODUTO"), 1, true, QStringLiteral("1,5")},
        {"outra tabela", QStringLiteral("CLIENTE"), 4, false, QStringLiteral("1,5")},
        {"sem decimais", QStringLiteral("PRODUTO"), QVariant(), false, QStringLiteral("1,5")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The table is emptied each case so exactly one row exists; "sem decimais" writes that row
        // with a null DECIMAIS.
        Executa(QStringLiteral("delete from CONFPESQUISA"));
        Executa(QStringLiteral("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values (?, 'CODPROD#', ?)"),
                {c.tabela, c.decimais});
        TGradeDados g;
        g.DefineDataSet(&dados);
        TSQLQuery conf;
        conf.SetConnection(ZeZidivud.get());
        conf.SQL().SetText(QStringLiteral("Select * From ConfPesquisa Where Tabela = :Tabela"));
        // When the screen opens the query first, its parameter is the case's table, here PRODUTO
        // with 1 decimal, giving "1,5".
        if (c.abreAntes) {
            conf.ParamByName(QStringLiteral("Tabela")).SetAsString(c.tabela);
            conf.Open();
        }
        PAplicaDecimaisPesquisaDbx(conf, g);
        EXPECT_EQ(Mostrado(g, 0, 7), c.valor);
        EXPECT_EQ(Mostrado(g, 0, 8), QStringLiteral("7")); // integers never take decimals
        // Applying decimals changes only formatting; the model keeps one column per field.
        EXPECT_EQ(g.Modelo()->columnCount(), dados.FieldCount());
    }
    TabelaPesquisa().clear();
}

// ---- report grids from VARCOREL -------------------------------------------

class UiGradeRelatorio : public UiTeste
{
protected:
    // Writes four FRELTESTE rows with ORDPAD 0 to 3 plus one row for another form. ORDEM differs
    // from ORDPAD: VALOR 0, QTDE 1, DATA 2, OBS 3. PADRAO marks DATA and QTDE, SELECIONADO marks
    // QTDE and VALOR, and only VALOR has a null TAMANHO.
    void SetUp() override
    {
        UiTeste::SetUp();
        struct Linha {
            int ordPad;
            const char* campo;
            const char* descricao;
            QVariant ordem;
            const char* padrao;
            const char* selecionado;
            QVariant tamanho;
            const char* mascara;
            const char* calculado;
            const char* formula;
            const char* totalCol;
        } linhas[] = {
            {0, "DATA", "Data", 2, "S", "N", 10, "", "N", "", "N"},
            {1, "QTDE", "Quantidade", 1, "S", "S", 8, "###,##0.00", "N", "", "S"},
            {2, "VALOR", "Valor", 0, "N", "S", QVariant(), "##0.00", "S", "QTDE*PRECO", "S"},
            {3, "OBS", "Observação", 3, "N", "N", 30, "", "N", "", "N"},
        };
        // Every text goes in as Latin-1 except DESCRICAO, which is read as UTF-8 so "Observação"
        // keeps its accents.
        for (const Linha& l : linhas)
            Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                                   "SELECIONADO, TAMANHO, MASCARA, CALCULADO, FORMULA, TOTALCOL) values (?, 'MVGERAL', "
                                   "?, 'FRELTESTE', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {l.ordPad, QString::fromLatin1(l.campo), QString::fromUtf8(l.descricao), l.ordem,
                     QString::fromLatin1(l.padrao), QString::fromLatin1(l.selecionado), l.tamanho,
                     QString::fromLatin1(l.mascara), QString::fromLatin1(l.calculado), QString::fromLatin1(l.formula),
                     QString::fromLatin1(l.totalCol)});
        // Another report's row must never show.
        Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                               "SELECIONADO, TAMANHO) values (0, 'CLIENTE', 'NOME', 'FOUTRO', 'Nome', 0, 'S', 'S', 5)"));
    }
    // Filters on NOMEFORM and orders by ORDPAD, so rows arrive DATA, QTDE, VALOR, OBS; the column
    // order the tests expect follows ORDEM instead.
    void AbreTabela(const QString& nomeForm)
    {
        tabela.SetConnection(ZeZidivud.get());
        tabela.TableName = QStringLiteral("VARCOREL");
        tabela.SetWhere(QStringLiteral("NOMEFORM = :NomeForm"));
        tabela.ParamByName(QStringLiteral("NomeForm")).SetAsString(nomeForm);
        tabela.SetOrderBy(QStringLiteral("ORDPAD"));
        tabela.Open();
    }
    // The three widgets are the outputs: titulos holds the titles row and then data rows, totais
    // one totals row, and definicao one row describing each column.
    TTable tabela;
    QTableWidget titulos, totais, definicao;
};

TEST_F(UiGradeRelatorio, MontaColunasEscolhidasOuPadrao)
{
    // Widths traced: TAMANHO 8 gives 64 and 10 gives 80, eight pixels per unit, and VALOR's null
    // size gives 0. "escolhidas" takes SELECIONADO rows in ORDEM (Valor 0, Quantidade 1), "padrão"
    // takes PADRAO rows (Quantidade 1, Data 2), and a form with no rows returns false and leaves
    // no columns.
    struct Caso {
        const char* nome;
        QString nomeForm;
        bool selecionados;
        bool resultado;
        QStringList titulos;
        QList<int> larguras;
    } casos[] = {
        {"escolhidas", QStringLiteral("FRELTESTE"), true, true, {"Valor", "Quantidade"}, {0, 64}},
        {"padrão", QStringLiteral("FRELTESTE"), false, true, {"Quantidade", "Data"}, {64, 80}},
        {"sem colunas", QStringLiteral("FNENHUM"), true, false, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Closed first because AbreTabela sets the parameter and reopens.
        tabela.Close();
        AbreTabela(c.nomeForm);
        // The title grid starts at 5 columns, 7 rows and one written cell, so the checks prove it
        // is rebuilt to n columns and 2 rows with row 1 empty.
        titulos.setColumnCount(5); // leftovers of an earlier run
        titulos.setRowCount(7);
        Escreve(titulos, 3, 1, QStringLiteral("velho"));
        EXPECT_EQ(FMontaGridsVarCorel(titulos, totais, definicao, c.selecionados, tabela), c.resultado);
        const int n = int(c.titulos.size());
        ASSERT_EQ(titulos.columnCount(), n);
        EXPECT_EQ(titulos.rowCount(), 2);
        EXPECT_EQ(totais.columnCount(), n);
        EXPECT_EQ(totais.rowCount(), 1);
        EXPECT_EQ(definicao.rowCount(), n);
        // Column 2 of each definition row holds the column's position and column 9 its title.
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(Texto(titulos, 0, i), c.titulos[i]);
            EXPECT_TRUE(Texto(titulos, 1, i).isEmpty());
            EXPECT_EQ(Texto(totais, 0, i), QStringLiteral("0"));
            EXPECT_EQ(Texto(definicao, i, 2), QString::number(i));
            EXPECT_EQ(Texto(definicao, i, 9), c.titulos[i]);
            EXPECT_EQ(titulos.columnWidth(i), c.larguras[i]);
            EXPECT_EQ(totais.columnWidth(i), c.larguras[i]);
        }
    }
    // One definition row in full: the chosen "Valor", without a size.
    AbreTabela(QStringLiteral("FRELTESTE"));
    // Definition row 0 is Valor: table, field, position 0, width 0, CALCULADO "S", formula,
    // TOTALCOL "S", "0", mask, title, and an empty size from the null TAMANHO. Row 1 has the same
    // layout for Quantidade, with width 64 and size "8".
    ASSERT_TRUE(FMontaGridsVarCorel(titulos, totais, definicao, true, tabela));
    QStringList linha;
    for (int k = 0; k < definicao.columnCount(); ++k)
        linha << Texto(definicao, 0, k);
    EXPECT_EQ(linha, (QStringList{"MVGERAL", "VALOR", "0", "0", "S", "QTDE*PRECO", "S", "0", "##0.00", "Valor", ""}));
    linha.clear();
    for (int k = 0; k < definicao.columnCount(); ++k)
        linha << Texto(definicao, 1, k);
    EXPECT_EQ(linha, (QStringList{"MVGERAL", "QTDE", "1", "64", "N", "", "S", "0", "###,##0.00", "Quantidade", "8"}));
    EXPECT_FALSE(tabela.Eof()); // the component is left usable
}

TEST_F(UiGradeRelatorio, FormataComAMascaraDaColunaEApagaTotaisZero)
{
    AbreTabela(QStringLiteral("FRELTESTE"));
    // The columns are Valor with mask "##0.00" and Quantidade with "###,##0.00". Numbers are
    // reformatted and left-padded to the mask length: "-3" becomes " -3,00" (6 characters) and
    // "1500" becomes "  1.500,00" (10 characters), while "1234,5" becomes "1234,50" without being
    // cut. "abc" is left as is, and a total of "0" is blanked.
    struct Caso {
        const char* nome;
        int linhas;        // rows of the title grid after filling
        bool sobraVazia;   // the last row is the blank spare
        int linhasDepois;
    } casos[] = {
        {"com a linha de sobra", 4, true, 3},
        {"sem sobra", 4, false, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rebuilding the grids each case resets the totals row to "0" before the title grid is
        // resized.
        ASSERT_TRUE(FMontaGridsVarCorel(titulos, totais, definicao, true, tabela)); // Valor, Quantidade
        // Four rows: titles, two data rows, and a last row that is either blank or holds "7"; only
        // a blank last row is removed, so 4 becomes 3.
        titulos.setRowCount(c.linhas);
        Escreve(titulos, 1, 0, QStringLiteral("1234,5"));
        Escreve(titulos, 1, 1, QStringLiteral("1500"));
        Escreve(titulos, 2, 0, QStringLiteral("-3"));
        Escreve(titulos, 2, 1, QStringLiteral("abc"));
        if (!c.sobraVazia)
            Escreve(titulos, c.linhas - 1, 0, QStringLiteral("7"));
        Escreve(totais, 0, 0, QStringLiteral("1231,5"));
        // column 1's total stays "0"
        PFormataGridRelatorio(titulos, totais, definicao);
        EXPECT_EQ(titulos.rowCount(), c.linhasDepois);
        EXPECT_EQ(Texto(titulos, 0, 0), QStringLiteral("Valor")); // titles untouched
        EXPECT_EQ(Texto(titulos, 1, 0), QStringLiteral("1234,50"));
        EXPECT_EQ(Texto(titulos, 1, 1), QStringLiteral("  1.500,00"));
        EXPECT_EQ(Texto(titulos, 2, 0), QStringLiteral(" -3,00"));
        EXPECT_EQ(Texto(titulos, 2, 1), QStringLiteral("abc"));
        EXPECT_EQ(Texto(totais, 0, 0), QStringLiteral("1231,50"));
        EXPECT_EQ(Texto(totais, 0, 1), QString());
    }
}

// ---- right-aligned cells ---------------------------------------------------

TEST(UiGradeDesenho, AlinhaADireitaSoNaColunaEscolhidaForaDoTitulo)
{
    // Every cell holds "88", so any cell that is drawn leaves visible text.
    QTableWidget grade(3, 3);
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c)
            grade.setItem(l, c, new QTableWidgetItem(QStringLiteral("88")));
    const QRect celula(0, 0, 120, 24);
    // Only column 1 outside the title row 0 is drawn; row 0 and columns 0 and 2 return false and
    // leave the image white.
    struct Caso {
        int coluna, linha;
        bool desenha;
    } casos[] = {{1, 1, true}, {1, 2, true}, {1, 0, false}, {0, 1, false}, {2, 2, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.coluna << "," << c.linha);
        QImage img(celula.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setBrush(QColor(Qt::red));
        p.setPen(Qt::black);
        // When it draws, the call fills the cell with the painter's brush and writes the item's
        // text in the pen colour.
        EXPECT_EQ(PAlinhaDireitaCelula(grade, p, c.coluna, c.linha, celula, 1), c.desenha);
        p.end();
        if (!c.desenha) {
            EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
            continue;
        }
        EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::red)); // filled with the brush
        // Every pixel that is not red belongs to the text, so the scan gives its rightmost column
        // and its top and bottom rows.
        int direita = -1, topo = img.height(), base = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != QColor(Qt::red)) {
                    direita = std::max(direita, x);
                    topo = std::min(topo, y);
                    base = std::max(base, y);
                }
        ASSERT_GE(direita, 0) << "no text drawn";
        // For the 120-wide cell right() is 119, so the text must end between x 111 and 116, a few
        // pixels in from the edge.
        EXPECT_LE(direita, celula.right() - 3);
        EXPECT_GE(direita, celula.right() - 8);
        // The text's vertical middle must lie within 3 pixels of the cell centre, y 11 for a
        // 24-high cell at the top.
        EXPECT_NEAR((topo + base) / 2.0, celula.center().y(), 3.0);
    }
    // Installing on column 2 sets the delegate on that column only; column 1 gets none.
    PInstalaAlinhaDireita(grade, 2);
    EXPECT_NE(qobject_cast<TDelegateAlinhaDireita*>(grade.itemDelegateForColumn(2)), nullptr);
    EXPECT_EQ(qobject_cast<TDelegateAlinhaDireita*>(grade.itemDelegateForColumn(1)), nullptr);
}

// ---- point-of-sale product lookup -----------------------------------------

class UiGradeProdutoPdv : public UiTeste
{
};

// Three products: 000123 active with reference REF1, 000124 inactive whose reference is "123" and
// whose maker reference is REF1, and 000125 active with the lowercase reference "abc". 000123 also
// has a grid barcode, and grid control is on.
TEST_F(UiGradeProdutoPdv, ChavesDoParaPesqSoAtivos)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA, REFFABRICANTE, ATIVO) "
                           "values ('000123', 'FILTRO', 'REF1', 'FAB9', 'S')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA, REFFABRICANTE, ATIVO) "
                           "values ('000124', 'VELA', '123', 'REF1', 'N')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA, REFFABRICANTE, ATIVO) "
                           "values ('000125', 'OLEO', 'abc', 'XYZ', 'S')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA) values ('000123', '0001', '789123')"));
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S'"));
    const QString cod = QStringLiteral("Código Produto"), ref = QStringLiteral("Referência"),
                  fab = QStringLiteral("Referência Fabricante");
    struct Caso {
        const char* nome;
        QStringList chaves;
        QString codigo;
        int tecla;
        bool achou;
        QString codigoFinal, chave, codprod;
    };
    // Traced: "123" with Enter is padded to "000123" and found as a code; without Enter the code
    // key is skipped, and the reference "123" belongs only to the inactive 000124, so nothing is
    // found. Inactive matches are passed over and the next key is tried. Text is not uppercased,
    // seven digits are not a code, and the grid barcode is not searched.
    const std::vector<Caso> casos = {
        {"código com enter", {cod, ref, fab}, "123", Tecla::Enter, true, "000123", cod, "000123"},
        {"sem enter a referência é de inativo", {cod, ref, fab}, "123", 0, false, "123", "", ""},
        {"inativo pulado, depois código", {ref, cod}, "123", Tecla::Enter, true, "000123", cod, "000123"},
        {"fabricante inativo, depois referência", {fab, ref}, "REF1", Tecla::Enter, true, "REF1", ref, "000123"},
        {"sem maiúsculas", {ref}, "abc", Tecla::Enter, true, "abc", ref, "000125"},
        {"minúsculas não mudam", {ref}, "ref1", Tecla::Enter, false, "ref1", "", ""},
        {"mais de 6 não é código", {cod}, "0000123", Tecla::Enter, false, "0000123", "", ""},
        {"sem código de barras da grade", {cod, ref, fab}, "789123", Tecla::Enter, false, "789123", "", ""},
        {"vazio", {cod, ref, fab}, "", Tecla::Enter, false, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1, CHAVE2, CHAVE3) values (?, ?, ?)"),
                {c.chaves.value(0), c.chaves.value(1), c.chaves.value(2)});
        TSQLQuery paraPesq;
        paraPesq.SetConnection(ZeZidivud.get());
        paraPesq.SQL().SetText(QStringLiteral("select * from PARAPESQ"));
        paraPesq.Open();
        TSQLQuery produto;
        produto.SetConnection(ZeZidivud.get());
        QString codigo = c.codigo;
        QString chave = QStringLiteral("lixo");
        // chave starts as "lixo", so the checks prove it is set to the matching key's name or
        // emptied on failure; codigo keeps what was typed unless the code key padded it.
        EXPECT_EQ(FLocalizaProdutoPdv(codigo, produto, paraPesq, QStringLiteral("N"), chave, c.tecla), c.achou);
        EXPECT_EQ(codigo, c.codigoFinal);
        EXPECT_EQ(chave, c.chave);
        // The product query is left open only when a product was found.
        EXPECT_EQ(produto.Active(), c.achou);
        if (c.achou)
            EXPECT_EQ(produto.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), c.codprod);
    }

    // The product row carries the prices of the branch with the flag "S".
    Executa(QStringLiteral("update PRODUTO set PRECO = 1 where CODPROD = '000125'"));
    // The product's own price is 1 and branch "01" has 9.5; with the flag "S" the row carries 9.5,
    // with "N" the product's 1.0.
    Executa(QStringLiteral("insert into PRECOFILIAL (CODPROD, CODEMPRESA, PRECO) values ('000125', '01', 9.5)"));
    LoginContext().CodEmpresa = QStringLiteral("01");
    Executa(QStringLiteral("delete from PARAPESQ"));
    // Only the reference key is configured, so "abc" finds 000125 in both runs.
    Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values (?)"), {ref});
    struct Preco {
        const char* flag;
        double preco;
    } precos[] = {{"S", 9.5}, {"N", 1.0}};
    for (const Preco& p : precos) {
        SCOPED_TRACE(p.flag);
        TSQLQuery paraPesq;
        paraPesq.SetConnection(ZeZidivud.get());
        paraPesq.SQL().SetText(QStringLiteral("select * from PARAPESQ"));
        paraPesq.Open();
        TSQLQuery produto;
        produto.SetConnection(ZeZidivud.get());
        QString codigo = QStringLiteral("abc"), chave;
        ASSERT_TRUE(FLocalizaProdutoPdv(codigo, produto, paraPesq, QString::fromLatin1(p.flag), chave));
        EXPECT_DOUBLE_EQ(produto.FieldByName(QStringLiteral("PRECO")).AsFloat(), p.preco);
    }
}
