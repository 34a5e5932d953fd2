// The editing grids of the e-commerce screen driven by keys and clicks: the
// row editor, the characteristics grid with its pick dialog and the SKU grid.
#include "BaseTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/products/ecommerce/CaracteGrupo.h"
#include "registers/products/ecommerce/DadosProdutoECommerce.h"
#include "registers/products/ecommerce/DlgPesq.h"
#include "registers/products/ecommerce/GridCaracteGrupo.h"
#include "registers/products/ecommerce/GridSKU.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window holding one grid; keys go to the focused control, as a user's.
struct Janela {
    // Parent of g, so the grid is deleted along with the window.
    QWidget w;
    QTableWidget* g;
    // Shows and activates the window, then gives the grid focus, so that QTest key events reach
    // the grid as a user's would.
    Janela()
    {
        g = new QTableWidget(&w);
        g->setObjectName(QStringLiteral("Grid"));
        auto* l = new QVBoxLayout(&w);
        l->addWidget(g);
        w.resize(900, 300);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        g->setFocus();
    }
    // Falls back to the grid when no child of the window has focus.
    QWidget* Foco()
    {
        QWidget* f = w.focusWidget();
        return f ? f : g;
    }
    void Tecla(int k) { QTest::keyClick(Foco(), Qt::Key(k)); }
    // Sends one key press per character, so each keystroke goes through the focused editor's own
    // key handling.
    void Digita(const QString& t)
    {
        for (QChar c : t) {
            if (c.unicode() < 128) {
                QTest::keyClicks(Foco(), QString(c));
                continue;
            }
            // Letters beyond ASCII arrive as text with no key code.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Foco(), &press);
            QApplication::sendEvent(Foco(), &release);
        }
    }
    // Focuses the grid, then clicks the centre of the cell. The arguments are row then column
    // here, while the managers' Celula and DefineCelula take column then row.
    void Celula(int linha, int coluna)
    {
        g->setFocus();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, coluna)).center());
    }
    // Double-clicks the centre of the cell at this row and column.
    void DuploClique(int linha, int coluna)
    {
        const QPoint p = g->visualRect(g->model()->index(linha, coluna)).center();
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    }
};

// A plain row editor: a name, a price (right-aligned) and a check column.
class TGradeSimples : public TGerenciadorStringGrid
{
public:
    // Inicia is called from this constructor's body, after m_acrescenta is set, where virtual
    // calls reach this class's overrides.
    TGradeSimples(QTableWidget* g, bool acrescenta) : TGerenciadorStringGrid(g), m_acrescenta(acrescenta) { Inicia(); }
    // Only a non-empty price in column 2 is checked: it must be a number for mask "#0.00" and not
    // negative. An empty price and every other column pass.
    bool ValidaCelula(int c, int l) override
    {
        c = Col(c);
        if (c == 2 && !Celula(c, l).trimmed().isEmpty())
            return ValidaNumero(c, l, QStringLiteral("#0.00")) && ValidaNaoNegativa(c, l);
        return true;
    }

protected:
    void Configura() override
    {
        Titulos = {QString(), QStringLiteral("Nome"), QStringLiteral("Preço"), QStringLiteral("Ok")};
        ColunasOcultas = 1;
        PermiteExcluir = true;
        AcrescentaAoFim = m_acrescenta;
        // The price column is right-aligned, and column 3 holds a check mark.
        DefineAlinhamentoDireita(2, true);
        DefineTipoColuna(3, cgdCheck);
    }
    bool m_acrescenta;
};

TEST(GerenciadorStringGrid, NumerosLinhasMarcasECancelamento)
{
    TGravadorMensagens mensagens;
    Janela j;
    TGradeSimples m(j.g, true);
    m.ImagensMarca = TGerenciadorStringGrid::ImagensMarcaPadrao();
    // The test expects grid column 4 to be hidden.
    EXPECT_TRUE(j.g->isColumnHidden(4));

    struct Caso {
        const char* digitado;
        const char* gravado;
    } numeros[] = {{"1.234,5", "1234,50"}, {"1.5", "1,50"}, {"1.234", "1,23"}, {"12", "12,00"}};
    for (const Caso& c : numeros) {
        j.Celula(0, 2);
        j.Digita(QString::fromUtf8(c.digitado));
        j.Tecla(Qt::Key_Return);
        EXPECT_EQ(m.Celula(2, 0), QString::fromUtf8(c.gravado)) << c.digitado;
        EXPECT_EQ(j.g->currentColumn(), 3) << c.digitado;
    }
    j.Celula(0, 2);
    j.Digita(QStringLiteral("abc"));
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("\"abc\" não é um valor numérico válido.")});
    // A refused value keeps the cursor on the price column.
    EXPECT_EQ(j.g->currentColumn(), 2);
    mensagens.registros.clear();
    // Puts back a valid price so that later Enter presses in this row are not refused.
    m.DefineCelula(2, 0, QStringLiteral("1,00"));

    // A check cell: "Y" and "T" count as ticked; Space and a double click toggle.
    for (const char* t : {"Y", "t", "*", "S"}) {
        // Lower-case "t", "*" and "S" also count as ticked in these cases.
        m.DefineCelula(3, 0, QString::fromLatin1(t));
        EXPECT_TRUE(m.CelulaMarcada(3, 0)) << t;
    }
    j.Celula(0, 3);
    j.Tecla(Qt::Key_Space);
    // Space on a ticked cell writes "N", and the double click below writes "S" back.
    EXPECT_EQ(m.Celula(3, 0), QStringLiteral("N"));
    j.DuploClique(0, 3);
    EXPECT_EQ(m.Celula(3, 0), QStringLiteral("S"));

    // Enter past the last column of the last, filled row appends a row.
    m.DefineCelula(1, 0, QStringLiteral("A"));
    j.Celula(0, 3);
    j.Tecla(Qt::Key_Return);
    // The new row's cursor starts at column 1, next to the hidden column 0.
    EXPECT_EQ(j.g->rowCount(), 2);
    EXPECT_EQ(j.g->currentRow(), 1);
    EXPECT_EQ(j.g->currentColumn(), 1);
    // ... but not past an empty one.
    j.Celula(1, 3);
    // Blanking the check cell of the new row leaves it empty, so Enter on it adds no row.
    m.DefineCelula(3, 1, QString());
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(j.g->rowCount(), 2);

    // Typing in two cells of a row, then Cancelar brings both back.
    m.DefineCelula(1, 1, QStringLiteral("B"));
    m.DefineCelula(2, 1, QStringLiteral("2,00"));
    j.Celula(0, 1);
    j.Celula(1, 1);
    j.Digita(QStringLiteral("X"));
    j.Tecla(Qt::Key_Return);
    j.Digita(QStringLiteral("9"));
    j.Tecla(Qt::Key_Tab);
    EXPECT_EQ(m.Celula(1, 1), QStringLiteral("X"));
    // After Tab the price holds "9" as typed, not "9,00".
    EXPECT_EQ(m.Celula(2, 1), QStringLiteral("9"));
    EXPECT_TRUE(m.EditandoLinha());
    m.CancelaLinha();
    EXPECT_EQ(m.Celula(1, 1), QStringLiteral("B"));
    EXPECT_EQ(m.Celula(2, 1), QStringLiteral("2,00"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // Delete asks, and removes the row on Yes.
    mensagens.respostas = {true};
    j.Celula(0, 1);
    // The question is asked, and Yes removes row 0, so the former row 1 with "B" becomes row 0.
    j.Tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma a exclusão desta linha?")});
    EXPECT_EQ(j.g->rowCount(), 1);
    EXPECT_EQ(m.Celula(1, 0), QStringLiteral("B"));
    // The only row is blanked and kept; an empty single row asks nothing.
    mensagens.registros.clear();
    mensagens.respostas = {true};
    j.Tecla(Qt::Key_Delete);
    EXPECT_EQ(j.g->rowCount(), 1);
    EXPECT_EQ(m.Celula(1, 0), QString());
    // This Delete on the blanked single row asks nothing, so the list still holds a single
    // question.
    j.Tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma a exclusão desta linha?")});
}

// With AcrescentaAoFim off, Enter past the last column of a filled last row adds no row.
TEST(GerenciadorStringGrid, SemAcrescentarAoFim)
{
    TGravadorMensagens mensagens;
    Janela j;
    TGradeSimples m(j.g, false);
    m.DefineCelula(1, 0, QStringLiteral("A"));
    j.Celula(0, 3);
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(j.g->rowCount(), 1);
}

// ---- characteristics -------------------------------------------------

class GridCaracteristicas : public BaseTeste
{
protected:
    // Group 001 has two active characteristics: COR, which is mandatory and has three values, and
    // ESTILO, with one value. VOLTAGEM belongs to group 002 and is not offered for this product.
    void SetUp() override
    {
        BaseTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000001', 'CAMISA', '001')"));
        Executa(QStringLiteral("insert into ECOM_CARACTGRUPO (CODCARACTEGRUPO, CODGRUPO, NOMECARACTE, OBRIGATORIO, "
                               "ATIVO) values ('00001', '001', 'COR', 'S', 'S')"));
        Executa(QStringLiteral("insert into ECOM_CARACTGRUPO (CODCARACTEGRUPO, CODGRUPO, NOMECARACTE, OBRIGATORIO, "
                               "ATIVO) values ('00002', '001', 'ESTILO', 'N', 'S')"));
        Executa(QStringLiteral("insert into ECOM_CARACTGRUPO (CODCARACTEGRUPO, CODGRUPO, NOMECARACTE, OBRIGATORIO, "
                               "ATIVO) values ('00003', '002', 'VOLTAGEM', 'S', 'S')"));
        int n = 0;
        for (const char* v : {"AZUL", "VERDE", "D'ÁGUA"})
            Executa(QStringLiteral("insert into ECOM_VALCARCTGRUPO (CODVALORCARCTGRUPO, CODCARACTEGRUPO, DESCRICAO) "
                                   "values (:P1, '00001', :P2)"),
                    {QString::number(++n), QString::fromUtf8(v)});
        Executa(QStringLiteral("insert into ECOM_VALCARCTGRUPO (CODVALORCARCTGRUPO, CODCARACTEGRUPO, DESCRICAO) "
                               "values ('9', '00002', 'CASUAL')"));
        dm.AtribuiConexao(ZeZidivud.get());
    }
    // Returns the product's saved rows as one string, sorted by characteristic and code. Each row
    // reads characteristic/code/description/active, and rows are joined with ';'.
    QString Dados()
    {
        return Valor(QStringLiteral("select list(L, ';') from (select CODCARACTEGRUPO || '/' || CODDADOCARACTEGRUPO "
                                    "|| '/' || DESCRICAO || '/' || ATIVO as L from ECOM_DADOSCARACTGRUPO "
                                    "order by CODCARACTEGRUPO, CODDADOCARACTEGRUPO)"))
            .toString();
    }
    TDmEComCaracteGrupo dm;
};

TEST_F(GridCaracteristicas, ValoresMarcasEGravacao)
{
    TGravadorMensagens mensagens;
    Janela j;
    TGerenciadorGridCaracteGrupo m(j.g);
    m.Dados = &dm;
    m.CodProd = QStringLiteral("000001");
    m.CodGrupo = QStringLiteral("001");
    TListaEComDadoCaracteGrupo lista;
    dm.ListaPorProduto(m.CodProd, lista, false);
    // The product has no stored data yet, so one row is shown per active characteristic of its
    // group.
    m.MostraCaracteristicas(lista);
    ASSERT_EQ(j.g->rowCount(), 2);
    EXPECT_EQ(m.Celula(2, 0), QStringLiteral("COR"));
    EXPECT_TRUE(m.CelulaMarcada(1, 0));
    EXPECT_TRUE(m.CelulaMarcada(4, 0));
    // Both mandatory rows must be filled before saving.
    EXPECT_FALSE(m.ValidaGrade());
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Valor não pode ficar em branco.")});
    mensagens.registros.clear();

    // Unticking "Ativo" of a mandatory characteristic is refused.
    j.Celula(0, 4);
    j.Tecla(Qt::Key_Space);
    // The refused untick is undone, so column 4 stays ticked.
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("Características obrigatórias não podem ser desativadas.")});
    EXPECT_TRUE(m.CelulaMarcada(4, 0));
    mensagens.registros.clear();

    // A value not allowed is refused; one allowed is upper-cased.
    j.Celula(0, 3);
    j.Digita(QStringLiteral("roxo"));
    // Typing opens the value list, and Enter with a value that is not in it is refused.
    ASSERT_TRUE(m.ListaAberta());
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Valor inválido para esta característica.")});
    mensagens.registros.clear();
    j.Celula(0, 3);
    j.Digita(QStringLiteral("azul"));
    QComboBox* lista1 = j.w.findChild<QComboBox*>(QStringLiteral("GridLista"));
    ASSERT_TRUE(lista1);
    // The list holds exactly COR's three allowed values.
    EXPECT_EQ(lista1->count(), 3);
    j.Tecla(Qt::Key_Return);
    // The accepted value is stored upper-cased, and the cursor moves on to column 4.
    EXPECT_EQ(m.Celula(3, 0), QStringLiteral("AZUL"));
    EXPECT_EQ(j.g->currentColumn(), 4);
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // A second value of the same characteristic through the pick dialog.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        auto* dp = static_cast<TFDlgPesq*>(d);
        EXPECT_EQ(dp->windowTitle(), QString::fromUtf8("Tipo da Característica a Incluir"));
        // The group's two active characteristics; the first is COR.
        EXPECT_EQ(dp->Grade()->model()->rowCount(), 2);
        // Enter picks the current row of the dialog, which is COR.
        QTest::keyClick(dp->Grade(), Qt::Key_Return);
    };
    j.Celula(1, 3);
    // Enter on row 1's value cell brings up the pick dialog. The name and hidden code of the
    // picked characteristic then fill the row.
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(m.Celula(2, 1), QStringLiteral("COR"));
    EXPECT_EQ(m.CelulaOculta(0, 1), QStringLiteral("00001"));
    j.Celula(1, 3);
    j.Digita(QString::fromUtf8("d'água"));
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(m.Celula(3, 1), QString::fromUtf8("D'ÁGUA"));
    // The same value twice is refused with both rows.
    m.DefineCelula(3, 1, QStringLiteral("AZUL"));
    EXPECT_FALSE(m.ValidaLinha(1));
    // Message row numbers start at 1.
    EXPECT_EQ(mensagens.Textos().value(0), QString::fromUtf8("A característica da linha 2 é exatamente igual à da linha 1."));
    m.DefineCelula(3, 1, QString::fromUtf8("D'ÁGUA"));
    mensagens.registros.clear();

    ASSERT_TRUE(m.ValidaGrade());
    m.ColetaCaracteristicas(lista);
    dm.GravaDados(m.CodProd, lista);
    // Codes 00000001 and 00000002 are given in order on saving, both rows active. The ESTILO row,
    // left without a value, is not saved.
    EXPECT_EQ(Dados(), QString::fromUtf8("00001/00000001/AZUL/S;00001/00000002/D'ÁGUA/S"));

    // A row removed from the grid is deleted on saving.
    dm.ListaPorProduto(m.CodProd, lista, false);
    m.MostraCaracteristicas(lista);
    ASSERT_EQ(j.g->rowCount(), 3);
    // The order of the reloaded rows is not assumed; the AZUL row is found by its value.
    const int linhaAzul = m.Celula(3, 0) == QLatin1String("AZUL") ? 0 : 1;
    mensagens.respostas = {true};
    j.Celula(linhaAzul, 2);
    j.Tecla(Qt::Key_Delete);
    // The deleted row is no longer in the collected list, so GravaDados deletes it from the table.
    m.ColetaCaracteristicas(lista);
    dm.GravaDados(m.CodProd, lista);
    EXPECT_EQ(Dados(), QString::fromUtf8("00001/00000002/D'ÁGUA/S"));
}

// ---- SKU ---------------------------------------------------------------

TEST(GridSKU, RegrasDaFamilia)
{
    TGravadorMensagens mensagens;
    Janela j;
    TGerenciadorGridSKU m(j.g);
    TListaInformacaoSKU lista;
    // Sets up a root and one stored child. MostraSKUs adds a third, blank row for a new entry.
    TInformacaoSKU& raiz = lista.Adiciona();
    raiz.CodProd = QStringLiteral("000001");
    raiz.RefFabricante = QStringLiteral("CAMISA");
    raiz.PrecoPor = 10;
    raiz.Tamanho = QStringLiteral("M");
    raiz.Cor = QStringLiteral("AZUL");
    TInformacaoSKU& filho = lista.Adiciona();
    filho.TemPai = true;
    filho.CodProd = QStringLiteral("010001");
    filho.CodProdPai = QStringLiteral("000001");
    filho.RefFabricante = QStringLiteral("CAMISA-G");
    filho.PrecoPor = 12;
    filho.Tamanho = QStringLiteral("G");
    filho.Cor = QStringLiteral("AZUL");
    m.CodProd = QStringLiteral("000001");
    m.MostraSKUs(lista);
    ASSERT_EQ(j.g->rowCount(), 3);
    EXPECT_EQ(m.Celula(1, 0), QStringLiteral("Pai"));
    EXPECT_EQ(m.Celula(1, 1), QStringLiteral("Filho"));
    // Prices are shown with two decimals and a comma.
    EXPECT_EQ(m.Celula(5, 1), QStringLiteral("12,00"));
    EXPECT_EQ(m.ReferenciaProduto(), QStringLiteral("CAMISA"));

    // A new row: its reference makes it a child of the root with the root's
    // price; the cursor visits only the root's attributes.
    j.Celula(2, 4);
    j.Digita(QStringLiteral("camisa-p"));
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(m.Celula(4, 2), QStringLiteral("CAMISA-P"));
    EXPECT_EQ(m.Celula(1, 2), QStringLiteral("Filho"));
    // A new child's code is "*", and its parent is the root's code.
    EXPECT_EQ(m.Celula(2, 2), QStringLiteral("*"));
    EXPECT_EQ(m.Celula(3, 2), QStringLiteral("000001"));
    EXPECT_EQ(m.Celula(5, 2), QStringLiteral("10,00"));
    EXPECT_TRUE(m.CelulaMarcada(16, 2));
    EXPECT_EQ(j.g->currentColumn(), 5);
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(j.g->currentColumn(), 6);
    j.Digita(QStringLiteral("p"));
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(j.g->currentColumn(), 7);
    j.Tecla(Qt::Key_Return); // a blank colour takes the root's
    EXPECT_EQ(m.Celula(7, 2), QStringLiteral("AZUL"));
    // After size and colour the cursor skips columns 8 to 15, which the root leaves blank, and
    // lands on the check in column 16.
    EXPECT_EQ(j.g->currentColumn(), 16);
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // An attribute the root does not use is refused.
    j.Celula(2, 8);
    j.Digita(QStringLiteral("220"));
    j.Tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("O valor de Voltagem não está preenchido no produto pai, não podendo, "
                                            "portanto, ser usado nos filhos.")});
    mensagens.registros.clear();
    // Clears the refused value so that the row checks below do not fail on it.
    m.DefineCelula(8, 2, QString());

    // A child equal to the root, six attributes, a repeated reference.
    m.DefineCelula(6, 2, QStringLiteral("M"));
    // Size M and colour AZUL now equal the root's attributes, so the row is refused.
    EXPECT_FALSE(m.ValidaLinha(2));
    m.DefineCelula(6, 2, QStringLiteral("P"));
    // Filling columns 6 to 11 puts six attributes on the root, one over the limit of five.
    for (int c = 6; c <= 11; ++c)
        m.DefineCelula(c, 0, QStringLiteral("X%1").arg(c));
    EXPECT_FALSE(m.ValidaLinha(0));
    // References are compared ignoring case, so "Camisa-g" matches the "CAMISA-G" of the stored
    // child. The messages call these rows 3 and 2.
    m.DefineCelula(4, 2, QStringLiteral("Camisa-g"));
    EXPECT_FALSE(m.ValidaCelula(4, 2));
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QString::fromUtf8("As características de SKU da linha 3 linha são exatamente iguais às da "
                                             "linha 1."),
                           QString::fromUtf8("Não é permitido preencher mais de 5 características de SKU por linha. "
                                             "Foram preenchidas 6."),
                           QString::fromUtf8("A referência da linha 3 está igual à da linha 2.")}));
    mensagens.registros.clear();
    m.DefineCelula(4, 2, QStringLiteral("CAMISA-P"));

    // A stored member cannot be deleted; a new row can.
    j.Celula(1, 4);
    // Row 1 is the stored child, so deleting it is refused and the row count stays 3.
    j.Tecla(Qt::Key_Delete);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("Não é possível excluir um SKU já gravado. Experimente desativá-lo.")});
    EXPECT_EQ(j.g->rowCount(), 3);

    // The grid rows into the reloaded list.
    m.DefineCelula(6, 0, QStringLiteral("M"));
    m.DefineCelula(7, 0, QStringLiteral("AZUL"));
    for (int c = 8; c <= 11; ++c)
        m.DefineCelula(c, 0, QString());
    // The product price replaces the root's PrecoPor, so 10 becomes 11.
    m.DefinePrecoProduto(11);
    m.ColetaSKUs(lista);
    // Rows are collected in grid order: root, stored child, then the new row.
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Items(0).PrecoPor, 11.0);
    EXPECT_EQ(lista.Items(2).CodProd, QStringLiteral("*"));
    EXPECT_EQ(lista.Items(2).CodProdPai, QStringLiteral("000001"));
    EXPECT_EQ(lista.Items(2).Tamanho, QStringLiteral("P"));
    EXPECT_TRUE(lista.Items(2).TemPai);
    mensagens.registros.clear();
    mensagens.respostas = {true};
    j.Celula(2, 4);
    j.Tecla(Qt::Key_Delete);
    // A new row can be removed after the usual question.
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Confirma a exclusão desta linha?")});
    EXPECT_EQ(j.g->rowCount(), 2);
}

} // namespace
