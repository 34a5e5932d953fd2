// "&Lista de Vendas" on the sales screen: a sales list picked in the import
// form replaces the lines keyed so far, each item keyed through the grid's
// own rules, and the sale is saved with them.
#include "PdvTeste.h"

#include "sales/items/listaescolar/ImportaListaEscolar.h"
#include "sales/pos/VendaPdv.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace pdv;

// List 1 holds 2 of 000123 and 3 of 000456, and 000789 is there to be keyed before the import.
// Grade control is off.
class ListaVendasPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        Produto(QStringLiteral("000789"), QStringLiteral("ARRUELA"), 1);
        Estoque(QStringLiteral("000789"), 10);
        Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'N'"));
        Executa(QStringLiteral("insert into LISTAESCOLARC (IDLISTA, IDESCOLA, IDTURMA, IDTIPOLISTA) values (1, 1, 1, 1)"));
        Item(1, "000123", 2);
        Item(2, "000456", 3);
    }
    // Adds one item to list 1 with the default grade 0000.
    void Item(int item, const char* produto, double qtde)
    {
        Executa(QStringLiteral("insert into LISTAESCOLARI (IDLISTA, IDITEM, CODPRODUTO, CODGRADE, QUANTIDADE) values "
                               "(1, :P1, :P2, '0000', :P3)"),
                {item, QString::fromLatin1(produto), qtde});
    }
    // Clicks the button; the form gets list 1 and "&Importar" (or "&Sair").
    void ImportaLista(bool importa = true)
    {
        // Counts openings of the import form. The hook captures it by reference and is removed
        // before the count is checked, so the click must open the form exactly once.
        int aberturas = 0;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFImportaListaEscolar*>(d);
            if (!f)
                return;
            ++aberturas;
            // The form is shown and made active so that the typed list number reaches CodLista.
            f->show();
            QApplication::setActiveWindow(f);
            f->CodLista->setFocus();
            QTest::keyClicks(f->CodLista, QStringLiteral("1"));
            QTest::keyClick(f->CodLista, Qt::Key_Return);
            QTest::mouseClick(importa ? f->BtImportar : f->BtSair, Qt::LeftButton);
        };
        QPushButton* b = t.Bt("BtImportaListaEscolar");
        ASSERT_TRUE(b->isVisible());
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        m_msgs.aoAbrirDialogo = nullptr;
        EXPECT_EQ(aberturas, 1);
    }
    // Renders each row as code/quantity/price/total, joined by spaces and including empty rows, so
    // a leftover empty row would show up in the comparison.
    QString Linhas() const
    {
        QStringList r;
        for (int l = 0; l < t.f->GridPDV->rowCount(); ++l)
            r << Cel(l, ColCodigo) + QLatin1Char('/') + Cel(l, ColQtde) + QLatin1Char('/') + Cel(l, ColPreco) +
                     QLatin1Char('/') + Cel(l, ColTotal);
        return r.join(QLatin1Char(' '));
    }
};

// The keyed 000789 line is dropped, and the list items take the sale's own prices: 2 × 10,00 + 3 ×
// 5,00 = 35,00.
TEST_F(ListaVendasPdv, ItensDaListaSubstituemOsDigitadosEGravam)
{
    Abre();
    // Outside a sale the button waits.
    EXPECT_FALSE(t.Bt("BtImportaListaEscolar")->isEnabled());
    Inclui();
    Digita(QStringLiteral("789"));
    Digita(QStringLiteral("4"));
    ASSERT_EQ(Total(), QStringLiteral("4,00"));
    ImportaLista();
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The sale's own prices, the list's quantities, no empty line left.
    EXPECT_EQ(Linhas(), QStringLiteral("000123/2,000/10,00/20,00 000456/3,000/5,00/15,00"));
    EXPECT_EQ(Cel(0, ColGrade), QString::fromUtf8(GradePadrao));
    EXPECT_EQ(Total(), QStringLiteral("35,00"));
    EXPECT_EQ(Coluna(), int(ColCodigo));

    // F11 saves, and PEDIDOI then holds the two list items with their unit prices in cents, 1000
    // and 500.
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer) || ':' || "
                                   "cast(PRECOUNIT * 100 as integer), ' ') from (select * from PEDIDOI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:2:1000 000456:3:500"));
}

TEST_F(ListaVendasPdv, FormularioFechadoSemImportarDeixaAVendaComoEstava)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("789"));
    Digita(QStringLiteral("4"));
    const QString antes = Linhas();
    ImportaLista(false);
    EXPECT_EQ(Linhas(), antes);
    EXPECT_EQ(Total(), QStringLiteral("4,00"));
}

TEST_F(ListaVendasPdv, SemListaGravadaOBotaoNaoAparece)
{
    // The list header in LISTAESCOLARC remains, so the hidden button follows from the list having
    // no items.
    Executa(QStringLiteral("delete from LISTAESCOLARI"));
    Abre();
    Inclui();
    EXPECT_FALSE(t.Bt("BtImportaListaEscolar")->isVisible());
    EXPECT_FALSE(t.Bt("BtImportaListaEscolar")->isEnabled());
}
