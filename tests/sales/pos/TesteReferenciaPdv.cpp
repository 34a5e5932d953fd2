// The reference chooser: a reference typed in Código that several products
// share opens the list; Enter picks one into the line, Escape gives up.
#include "PdvTeste.h"

#include <QTableWidget>

using namespace pdv;

// Fixture where three products share the reference TINTA-ABC, one of them blocked, so typing that
// reference in Código should open a chooser listing two rows.
class ReferenciaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // The search keys and GRIDREFREP 'S' set here are the setting under which a shared
        // reference opens the grid instead of filling the line at once.
        Executa(QStringLiteral("update PARAPESQ set CHAVE1 = 'Referência', CHAVE2 = 'Código Produto', GRIDREFREP = 'S'"));
        // The free-field labels Cor and Tamanho set here come back as the second and sixth column
        // headers checked below.
        Executa(QStringLiteral("update PARACAD set CAMPOLIVREFORN1 = 'Cor', CAMPOLIVREPROD1 = 'Tamanho'"));
        Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00001', 'ACME')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                               "PRECO, CODFABRIC) values ('000701', 'TINTA AZUL', 'LT', 'TINTA-ABC', 'S', 0, 'P', 30, '00001')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                               "PRECO) values ('000702', 'TINTA VERDE', 'LT', 'TINTA-ABC', 'S', 0, 'P', 1234.5)"));
        // Blocked products are not offered.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                               "PRECO, PRODBLOQUEADO) values ('000703', 'TINTA ROXA', 'LT', 'TINTA-ABC', 'S', 0, 'P', 9, 'S')"));
        // Stock is given to 000702 alone, so its row shows 7 while the row of 000701 shows 0.
        Estoque(QStringLiteral("000702"), 7);
    }
    // Looks the chooser grid up by object name on every call, so each assertion sees the grid's
    // state at that moment.
    QTableWidget* Lista() { return t.f->findChild<QTableWidget*>(QStringLiteral("GridProdRef")); }
};

TEST_F(ReferenciaPdv, EscolheUmDosProdutosDaReferencia)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("TINTA-ABC"));
    ASSERT_TRUE(Lista()->isVisible());
    // Two rows, not three, because the blocked 000703 is left out; row 0 is 000701 with fabricator
    // ACME and row 1 is 000702.
    ASSERT_EQ(Lista()->rowCount(), 2);
    QStringList linha, cab;
    // Reads the eleven columns of row 1 with their headers and joins each with '|', so a single
    // mismatch prints the whole row.
    for (int c = 0; c < 11; ++c) {
        linha << Lista()->item(1, c)->text();
        cab << Lista()->horizontalHeaderItem(c)->text();
    }
    EXPECT_EQ(cab.join(QLatin1Char('|')),
              QStringLiteral("Referência|Cor|Descrição|Unid. Saida|Preco|Tamanho|Fabricante|Ref. Fabricante|Cod. Prod|Estoque|"
                             "Cod. Local"));
    // The price 1234.5 is shown as 1.234,50. Cor, Tamanho, fabricator, its reference and location
    // are empty because 000702 was saved without them.
    EXPECT_EQ(linha.join(QLatin1Char('|')), QStringLiteral("TINTA-ABC||TINTA VERDE|LT|1.234,50||||000702|7|"));
    EXPECT_EQ(Lista()->item(0, 6)->text(), QStringLiteral("ACME"));
    EXPECT_EQ(Lista()->item(0, 9)->text(), QStringLiteral("0"));
    // Down moves the selection from row 0 to row 1, so Return picks TINTA VERDE and not the first
    // product.
    QTest::keyClick(Lista(), Qt::Key_Down);
    QTest::keyClick(Lista(), Qt::Key_Return);
    EXPECT_FALSE(Lista()->isVisible());
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000702"));
    EXPECT_EQ(Cel(0, ColDescricao), QStringLiteral("TINTA VERDE"));
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("1.234,50"));
    // After the pick the cursor waits in the quantity column.
    EXPECT_EQ(Coluna(), int(ColQtde));
    // Confirming the quantity with nothing typed gives a total equal to the unit price, so one
    // unit is counted.
    Digita(QString());
    EXPECT_EQ(Total(), QStringLiteral("1.234,50"));
}

TEST_F(ReferenciaPdv, EscapeDesisteDaReferencia)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("TINTA-ABC"));
    ASSERT_TRUE(Lista()->isVisible());
    // Escape closes the list without a choice.
    QTest::keyClick(Lista(), Qt::Key_Escape);
    EXPECT_FALSE(Lista()->isVisible());
    // The line stays empty, the cursor is back on Código and no message was shown.
    EXPECT_EQ(Cel(0, ColCodigo), QString());
    EXPECT_EQ(Coluna(), int(ColCodigo));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}
