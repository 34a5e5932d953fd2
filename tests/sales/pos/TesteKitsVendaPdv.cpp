// Kits in a sale: the kit's stock from its components and the component
// check "Validação de Componentes do Kit" at the line and at saving.
#include "PdvTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace pdv;

// Fixture for a kit in a sale. Kit 000010 at 30 is made of 2 × 000011 and 1 × 000012, with stocks
// 50, 10 and 3. The component check is on, operation 001 updates stock and saving writes stock
// movement.
class KitsVendaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Produto(QStringLiteral("000010"), QStringLiteral("KIT FERRAMENTAS"), 30);
        Produto(QStringLiteral("000011"), QStringLiteral("CHAVE"), 10);
        Produto(QStringLiteral("000012"), QStringLiteral("ALICATE"), 8);
        Estoque(QStringLiteral("000010"), 50);
        Estoque(QStringLiteral("000011"), 10);
        Estoque(QStringLiteral("000012"), 3);
        Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000010', '000011', 2)"));
        Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000010', '000012', 1)"));
        Executa(QStringLiteral("update PARAPDV set VALIDACOMPONENTESKIT = 'S', PRECOKIT = 0"));
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
    }
    // Types a code into edtCodProd and presses Enter the given number of times. It refocuses the
    // field before each scan.
    static void Escaneia(QDialog* d, const char* codigo, int vezes)
    {
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("edtCodProd"));
        for (int i = 0; i < vezes; ++i) {
            e->setFocus();
            QTest::keyClicks(e, QLatin1String(codigo));
            QTest::keyClick(e, Qt::Key_Return);
        }
    }
    static void Clica(QDialog* d, const char* botao)
    {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(botao)), Qt::LeftButton);
    }
    // The component grid as "code:quantity" per row, reading columns 0 and 2, joined with spaces.
    static QString Grade(QDialog* d)
    {
        auto* g = d->findChild<QTableWidget*>(QStringLiteral("grdComponentes"));
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->item(r, 0)->text() + QLatin1Char(':') + g->item(r, 2)->text();
        return l.join(QLatin1Char(' '));
    }
};

// With the check off, the kit's stock is the smallest number of kits its components can make:
// min(10/2, 3/1) = 3. The kit's own stock of 50 is ignored.
TEST_F(KitsVendaPdv, EstoqueDoKitPelosComponentes)
{
    Executa(QStringLiteral("update PARAPDV set VALIDACOMPONENTESKIT = 'N'"));
    Abre();
    Inclui();
    Digita(QStringLiteral("10"));
    // 10 chaves make 5 kits, 3 alicates make 3.
    EXPECT_EQ(t.f->LbEstoqProd->text(), QStringLiteral("3,000"));
}

// Three kits need 6 of 000011 and 3 of 000012. The first opening scans 7, is refused on Ok and
// stays open, then drops that row and rescans 6. The second opening happens at saving.
TEST_F(KitsVendaPdv, ComponentesConferidosNaLinhaENaGravacao)
{
    QStringList vistos;
    int aberturas = 0;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (d->objectName() != QLatin1String("FValidaComponentesKit"))
            return;
        // The short code "11" is listed as 000011. Product 000456 exists, so the rejection is "not
        // part of the kit" rather than "not found".
        if (++aberturas == 1) {
            vistos << d->windowTitle() << d->findChild<QLineEdit*>(QStringLiteral("edtQuantidade"))->text()
                   << d->findChild<QLineEdit*>(QStringLiteral("edtDescKit"))->text();
            Escaneia(d, "11", 7);
            Escaneia(d, "000012", 3);
            Escaneia(d, "456", 1); // not a component
            vistos << Grade(d);
            Clica(d, "btnOk");
            vistos << (d->isVisible() ? QStringLiteral("aberto") : QStringLiteral("fechado"));
            // The wrong row removed and scanned again.
            auto* g = d->findChild<QTableWidget*>(QStringLiteral("grdComponentes"));
            g->setFocus();
            g->setCurrentCell(0, 0);
            // Deleting row 0 removes 000011. Scanning it again appends it after 000012, hence
            // "000012:3 000011:6".
            QTest::keyClick(g, Qt::Key_Delete);
            Escaneia(d, "11", 6);
            vistos << Grade(d);
            Clica(d, "btnOk");
            return;
        }
        // At saving the scanned components are still there.
        vistos << Grade(d);
        Clica(d, "btnOk");
    };
    Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
    Abre();
    Inclui();
    Digita(QStringLiteral("10"));
    Digita(QStringLiteral("3"));
    // Three kits at 30 each make 90.
    EXPECT_EQ(Cel(0, ColTotal), QStringLiteral("90,00"));
    t.Tecla(Qt::Key_F11);
    // Drop the hook so later dialogs run without it.
    m_msgs.aoAbrirDialogo = {};
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Validação de Componentes do Kit"), QStringLiteral("3"),
                                   QStringLiteral("KIT FERRAMENTAS"), QStringLiteral("000011:7 000012:3"),
                                   QStringLiteral("aberto"), QStringLiteral("000012:3 000011:6"),
                                   QStringLiteral("000012:3 000011:6")}));
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Este produto não faz parte do Kit!"),
                                            QStringLiteral("O componente '000011' está com a quantidade inválida!"),
                                            QStringLiteral("Deseja remover o componente selecionado?")}));
    // The Firebird list() aggregate joins the rows. Both the sale's kit components and the stock
    // movement must hold the 6 and 3 validated.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                   "PEDIDOIKIT order by CODPROD)"))
                  .toString(),
              QStringLiteral("000011:6 000012:3"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                   "MVGERAL order by CODPROD)"))
                  .toString(),
              QStringLiteral("000011:6 000012:3"));
}

// Leaving the check with Escape asks for confirmation. The line then stays in the quantity column,
// incomplete, so the total remains 0,00.
TEST_F(KitsVendaPdv, SairSemValidarDeixaALinhaNaQuantidade)
{
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (d->objectName() != QLatin1String("FValidaComponentesKit"))
            return;
        Escaneia(d, "11", 2);
        QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("edtCodProd")), Qt::Key_Escape);
    };
    Abre();
    Inclui();
    Digita(QStringLiteral("10"));
    Digita(QStringLiteral("3"));
    m_msgs.aoAbrirDialogo = {};
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Os componentes não serão validados.\rTem certeza que deseja sair?")});
    EXPECT_EQ(Coluna(), int(ColQtde));
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}

// With editing on and the check off, typing the kit opens FAlteraKit. There, 000013 is added at 1
// per kit.
TEST_F(KitsVendaPdv, ComponentesAlteradosNaVendaSaoOsGravados)
{
    Executa(QStringLiteral("update PARAPDV set VALIDACOMPONENTESKIT = 'N', ALTERACOMPONENTESKIT = 'S'"));
    Produto(QStringLiteral("000013"), QStringLiteral("MARTELO"), 15);
    Estoque(QStringLiteral("000013"), 20);
    int aberturas = 0;
    m_msgs.aoAbrirDialogo = [&aberturas](QDialog* d) {
        if (d->objectName() != QLatin1String("FAlteraKit"))
            return;
        ++aberturas;
        auto* g = d->findChild<QTableWidget*>(QStringLiteral("GridItens"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Insert);
        // "13" picks the product, the second Enter moves to the quantity, and "1" is typed there.
        QTest::keyClicks(g, QStringLiteral("13"));
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClicks(g, QStringLiteral("1"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSalvar")), Qt::LeftButton);
    };
    Abre();
    Inclui();
    Digita(QStringLiteral("10"));
    m_msgs.aoAbrirDialogo = {};
    // The editor may open more than once. The test needs at least one opening.
    EXPECT_GE(aberturas, 1);
    Digita(QStringLiteral("2"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Two kits multiply each component per kit: 2×2 of 000011, 2×1 of 000012 and 2×1 of the added
    // 000013. Both tables must show these amounts.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                   "PEDIDOIKIT order by CODPROD)"))
                  .toString(),
              QStringLiteral("000011:4 000012:2 000013:2"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                   "MVGERAL order by CODPROD)"))
                  .toString(),
              QStringLiteral("000011:4 000012:2 000013:2"));
}
