// Importing a sales list: the price table of the sale, the product refresh
// with promotion prices, inactive products, duplicates and the items handed
// back, driven through the list code, the grid keys and the buttons.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "sales/items/listaescolar/ImportaListaEscolar.h"

#include <QApplication>
#include <QTableWidget>

namespace {

class ImportaListaEscolar : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        // Turns the grade control off and sets the masks that make the grid show values such as
        // "8,00" and "1.002,00".
        Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'N', MASCQUANT = '#,##0.00', MASCPRECO = '#,##0.00'"));
        // Products are searched by product code only, until a test changes the keys.
        Executa(QStringLiteral("update PARAPESQ set CHAVE1 = 'Código Produto', CHAVE2 = '', CHAVE3 = ''"));
        // 000123 has promotion price 8 from 01/03 to 31/03. 000124 has no promotion, and 000125 is
        // inactive.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRECO, PRECO2, PRECOPROMO, DATAINIPROMO, "
                               "DATAFIMPROMO, GRADE, ATIVO) values ('000123', 'CADERNO', 'UN', 10, 12, 8, '2026-03-01', "
                               "'2026-03-31', 0, 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRECO, PRECO2, GRADE, ATIVO) values "
                               "('000124', 'LAPIS', 'UN', 2, 3, 0, 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRECO, PRECO2, GRADE, ATIVO) values "
                               "('000125', 'ESTOJO', 'UN', 5, 6, 0, 'N')"));
        // List 1 has three lines, with 000124 on two of them.
        Executa(QStringLiteral("insert into LISTAESCOLARC (IDLISTA, IDESCOLA, IDTURMA, IDTIPOLISTA) values (1, 1, 1, 1)"));
        Item(1, 1, "000123", 2);
        Item(1, 2, "000124", 1000);
        Item(1, 3, "000124", 1000); // repeated line: shown once
    }
    // Adds one line to a list, always with grade '0000'.
    void Item(int lista, int item, const char* produto, double qtde)
    {
        Executa(QStringLiteral("insert into LISTAESCOLARI (IDLISTA, IDITEM, CODPRODUTO, CODGRADE, QUANTIDADE) values "
                               "(:P1, :P2, :P3, '0000', :P4)"),
                {lista, item, QString::fromLatin1(produto), qtde});
    }
    // Runs the import with the price table; passos act in the form.
    std::unique_ptr<TListaEscolar> Importa(TGravadorMensagens& mensagens, int tabela,
                                           const std::function<void(TFImportaListaEscolar&)>& passos)
    {
        // The hook keeps a reference to passos. It is cleared before Importa returns, so it never
        // outlives that reference.
        mensagens.aoAbrirDialogo = [&passos](QDialog* d) {
            auto* f = qobject_cast<TFImportaListaEscolar*>(d);
            ASSERT_NE(f, nullptr);
            f->show();
            // Makes the form the active window so key clicks reach its widgets.
            QApplication::setActiveWindow(f);
            passos(*f);
        };
        TFImportaListaEscolar f;
        auto r = f.FImportaLista(tabela);
        mensagens.aoAbrirDialogo = nullptr;
        return r;
    }
    // Types the list code and presses Return, which loads the list's products into the grid.
    static void Lista(TFImportaListaEscolar& f, const QString& codigo)
    {
        f.CodLista->setFocus();
        QTest::keyClicks(f.CodLista, codigo);
        QTest::keyClick(f.CodLista, Qt::Key_Return);
    }
    // Joins one column's text across all rows, with an empty entry for a row that has no cell
    // there.
    static QString Coluna(TFImportaListaEscolar& f, int coluna)
    {
        QStringList r;
        for (int l = 0; l < f.GridProdutos->rowCount(); ++l)
            r << (f.GridProdutos->item(l, coluna) ? f.GridProdutos->item(l, coluna)->text() : QString());
        return r.join(QLatin1Char(';'));
    }
};

} // namespace

TEST_F(ImportaListaEscolar, TabelaDePrecoEPromocao)
{
    struct Caso {
        const char* movimento;
        const char* precoAoCarregar;
        const char* precoAposEnter;
    } casos[] = {{"31/03/2026", "8,00;3,00", "8,00"}, {"01/04/2026", "12,00;3,00", "10,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.movimento);
        LoginContext().DataMovimento = QString::fromLatin1(c.movimento);
        TGravadorMensagens mensagens;
        QString carregado, aposEnter, totais;
        Importa(mensagens, 2, [&](TFImportaListaEscolar& f) {
            Lista(f, QStringLiteral("1"));
            carregado = Coluna(f, TFImportaListaEscolar::ColPreco);
            totais = f.TotalItens->text();
            f.GridProdutos->setCurrentCell(0, TFImportaListaEscolar::ColCodigo);
            QTest::keyClick(f.GridProdutos, Qt::Key_Return);
            aposEnter = f.GridProdutos->item(0, TFImportaListaEscolar::ColPreco)->text();
            QTest::mouseClick(f.BtSair, Qt::LeftButton);
        });
        // Preco2, or the promotion inside its period; Enter takes the sale price.
        EXPECT_EQ(carregado, QString::fromLatin1(c.precoAoCarregar));
        EXPECT_EQ(aposEnter, QString::fromLatin1(c.precoAposEnter));
        // The total of 1.002,00 is 2 + 1000, so the repeated 000124 line counts once.
        EXPECT_EQ(totais, QStringLiteral("1.002,00"));
        EXPECT_EQ(mensagens.Textos(), QStringList());
    }
}

TEST_F(ImportaListaEscolar, ImportaItensERecusas)
{
    TGravadorMensagens mensagens;
    // Table 1 on 10/03 gives 000123 the promotion price 8.
    auto lista = Importa(mensagens, 1, [&](TFImportaListaEscolar& f) {
        Lista(f, QStringLiteral("1"));
        QTest::mouseClick(f.BtImportar, Qt::LeftButton);
    });
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 2);
    EXPECT_EQ(lista->GetItem(0).GetCodProd(), QStringLiteral("000123"));
    EXPECT_EQ(lista->GetItem(0).GetCodGrade(), QStringLiteral("0000"));
    EXPECT_EQ(lista->GetItem(0).GetQuantidade(), 2);
    EXPECT_EQ(lista->GetItem(0).Preco(), 8); // in promotion on 10/03
    EXPECT_EQ(lista->GetItem(1).GetQuantidade(), 1000);

    // An inactive product loads without code and is not imported; the same
    // product on two rows stops the import.
    Item(1, 4, "000125", 1);
    Item(1, 5, "000123", 3);
    TGravadorMensagens outra;
    QStringList depoisDeExcluir;
    auto segunda = Importa(outra, 1, [&](TFImportaListaEscolar& f) {
        Lista(f, QStringLiteral("1"));
        QTest::mouseClick(f.BtImportar, Qt::LeftButton);
        // The user deletes the duplicate line and imports.
        outra.respostas = {true};
        // The row with quantity 3,00 is the duplicate 000123 line.
        for (int l = 0; l < f.GridProdutos->rowCount(); ++l)
            if (f.GridProdutos->item(l, TFImportaListaEscolar::ColQuantidade)->text() == QLatin1String("3,00"))
                f.GridProdutos->setCurrentCell(l, TFImportaListaEscolar::ColCodigo);
        f.GridProdutos->setFocus();
        QTest::keyClick(f.GridProdutos, Qt::Key_Delete);
        depoisDeExcluir << Coluna(f, TFImportaListaEscolar::ColCodigo);
        QTest::mouseClick(f.BtImportar, Qt::LeftButton);
    });
    EXPECT_EQ(outra.Textos(), (QStringList{QStringLiteral("Atenção! Produto não encontrado."),
                                           QStringLiteral("O produto código 000123 foi informado mais de uma vez."),
                                           QStringLiteral("Confirma exclusão do item?")}));
    ASSERT_TRUE(segunda);
    EXPECT_EQ(segunda->Count(), 2);
    // Rows are ordered by description, and the inactive row has no code. Two items are imported,
    // because the inactive row is left out.
    EXPECT_EQ(depoisDeExcluir, QStringList{QStringLiteral("000123;;000124")}); // by description: CADERNO, ESTOJO, LAPIS
}

TEST(ListaEscolar, ColunaDePrecoPorTabela)
{
    // Indexes 0 to 8 map to a price column. Indexes 0, 1, 4 and 8 map to PRODUTO.Preco, 6 to the
    // cost price and 7 to the average price.
    const char* const esperadas[] = {"PRODUTO.Preco", "PRODUTO.Preco", "PRODUTO.Preco2", "PRODUTO.Preco3", "PRODUTO.Preco",
                                     "PRODUTO.Preco4", "COMPPROD.PrecoCusto", "COMPPROD.PrecoMedio", "PRODUTO.Preco"};
    for (int t = 0; t <= 8; ++t)
        EXPECT_EQ(FColunaPreco(t), QString::fromLatin1(esperadas[t])) << t;
}

// The grade of a product as the grid writes it: the grade's description,
// the two sub-grades of a composed grade, or nothing for a grade the product
// does not have; the product found by the reference when the search keys
// put it first.
TEST_F(ImportaListaEscolar, GradeDescritaEProdutoPelaReferencia)
{
    // Grade 0102 has the description AZUL P, and its sub-grades 01 and 02 have descriptions of
    // division types 1 and 2.
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0102', 'AZUL P')"));
    Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ('01', 'AZUL', 1)"));
    Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ('02', 'P', 2)"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000123', '0102')"));
    const TConsultasImportaListaEscolar consultas(ZeZidivud.get());
    struct Caso {
        const char* grade;
        int tipo;
        std::optional<QString> esperada;
    } casos[] = {{"0102", 1, QStringLiteral("0102 - AZUL P")},
                 {"0102", 3, QStringLiteral("0102 - AZUL P")},
                 {"0201", 1, std::nullopt}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Type 1 and type 3 give the same text here. Grade 0201 is not in PRODGRADE for the
        // product, so it gives nothing.
        EXPECT_EQ(consultas.FGradeDescrita(QStringLiteral("000123"), QString::fromLatin1(c.grade), c.tipo), c.esperada);
    }
    Executa(QStringLiteral("update SUBGRADE set DESCSUBGRADE = 'VERDE' where CODSUBGRADE = '01'"));
    // Renaming sub-grade 01 changes the type 3 text, so type 3 builds its text from the sub-grade
    // descriptions.
    EXPECT_EQ(consultas.FGradeDescrita(QStringLiteral("000123"), QStringLiteral("0102"), 3), QStringLiteral("0102 - VERDE P"));
    EXPECT_EQ(consultas.FTipoGrade(QStringLiteral("000124")), 0);
    // A product with GRADE 0 gives type 0, and an unknown product gives nothing.
    EXPECT_EQ(consultas.FTipoGrade(QStringLiteral("999999")), std::nullopt);

    Executa(QStringLiteral("update PRODUTO set REFERENCIA = '77' where CODPROD = '000124'"));
    // With the reference as the first key, "77" finds 000124. "123" still finds CADERNO through
    // the second key.
    Executa(QStringLiteral("update PARAPESQ set CHAVE1 = 'Referência', CHAVE2 = 'Código Produto', CHAVE3 = ''"));
    const auto lapis = consultas.FProduto(QStringLiteral("77"));
    ASSERT_TRUE(lapis);
    EXPECT_EQ(lapis->CodProd, QStringLiteral("000124"));
    EXPECT_EQ(consultas.FProduto(QStringLiteral("123"))->Descricao, QStringLiteral("CADERNO"));
    EXPECT_FALSE(consultas.FProduto(QStringLiteral("125"))); // inactive
}

TEST(ListaEscolar, PrecoDoDiaELinhaRepetida)
{
    // The promotion applies on both ends of its period. A promotion price of 0 leaves the regular
    // price.
    const TPrecoListaEscolar p{10, 8, QDate(2026, 3, 1), QDate(2026, 3, 31)};
    EXPECT_EQ(p.PrecoVenda(QDate(2026, 2, 28)), 10);
    EXPECT_EQ(p.PrecoVenda(QDate(2026, 3, 1)), 8);
    EXPECT_EQ(p.PrecoVenda(QDate(2026, 3, 31)), 8);
    EXPECT_EQ(p.PrecoVenda(QDate(2026, 4, 1)), 10);
    EXPECT_EQ((TPrecoListaEscolar{10, 0, QDate(2026, 3, 1), QDate(2026, 3, 31)}.PrecoVenda(QDate(2026, 3, 2))), 10);
    // FLinhaRepetida gives the other row with the same key, or -1. Empty keys never match each
    // other.
    const QStringList chaves{QStringLiteral("000123"), QString(), QStringLiteral("000124"), QString(), QStringLiteral("000123")};
    EXPECT_EQ(FLinhaRepetida(chaves, 0), 4);
    EXPECT_EQ(FLinhaRepetida(chaves, 4), 0);
    EXPECT_EQ(FLinhaRepetida(chaves, 2), -1);
    EXPECT_EQ(FLinhaRepetida(chaves, 1), -1);
}
