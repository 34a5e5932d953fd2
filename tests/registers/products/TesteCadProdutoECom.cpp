// The e-commerce data screen driven as the product form opens it and as the
// user types: inclusion with the defaults, the field checks, the SKU page and
// the removal.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/products/ecommerce/CadProdutoECom.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Helpers on top of TTelaTeste for the e-commerce form: tab captions, typing into grid cells and
// clicking a cell as a user would.
struct Tela : TTelaTeste<TFCadProdutoECom> {
    QString Pagina(const char* nome) const
    {
        // The tab widget is found by object name, so one helper serves both the main tabs
        // ("PgPrincipal") and the e-commerce sub-pages ("PgECom").
        auto* abas = f->findChild<QTabWidget*>(QString::fromLatin1(nome));
        // The caption of the page now shown is returned, which lets a test check where a refusal
        // left the user.
        return abas->tabText(abas->currentIndex());
    }
    // In a grid the first key opens the cell's editor, which takes the rest.
    void DigitaNaGrade(const QString& texto)
    {
        // Foco() is asked again for every character: the first key goes to the grid and opens the
        // editor, and the following keys reach that editor instead of the grid.
        for (QChar c : texto)
            QTest::keyClicks(Foco(), QString(c));
    }
    QTableWidget* Grade(const char* nome) const { return f->findChild<QTableWidget*>(QString::fromLatin1(nome)); }
    void Celula(QTableWidget* g, int linha, int coluna)
    {
        // The grid takes the focus first, so the key presses typed after the click are delivered
        // to it.
        g->setFocus();
        // The point clicked is the centre of the cell's rectangle in viewport coordinates, the
        // same place a user clicks to select that cell.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(linha, coluna)).center());
    }
};

class CadProdutoECom : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'VESTUARIO')"));
        Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00001', 'MALHARIA')"));
        // Product 000001 is stored with group 001 and maker 00001 from the two rows above, PRECO
        // 10 and PRECO2 12; the inclusion test checks that these two prices are replaced.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFFABRICANTE, CODGRUPO, CODFABRIC, PRECO, "
                               "PRECO2, ATIVO, UNIDADESAIDA) values ('000001', 'CAMISA', 'CAMISA-M', '001', '00001', "
                               "10, 12, 'S', 'UN')"));
    }
    void TearDown() override
    {
        // The form is deleted only while FCadProdutoECom still points to one, so a form the test
        // already got rid of is not deleted a second time.
        if (FCadProdutoECom)
            delete FCadProdutoECom.data();
        CadastroTeste::TearDown();
    }
    void Parametros(bool paiFilho)
    {
        // One PARAECOM row turns e-commerce on; paiFilho becomes PRODPAIFILHO 'S' or 'N', and the
        // SKU test passes true to get the SKU grid.
        Executa(QStringLiteral("insert into PARAECOM (PRODPAIFILHO, UTILIZAECOM) values (:P1, 'S')"),
                {paiFilho ? QStringLiteral("S") : QStringLiteral("N")});
    }
};

TEST_F(CadProdutoECom, InclusaoComPadroesVerificacoesEGravacao)
{
    // The template has no e-commerce data for 000001, so the form must open in inclusion with
    // defaults taken from the product.
    Parametros(false);
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    Tela t;
    // The code is passed short, as "1"; the form shows it padded to the stored "000001".
    t.f = TFCadProdutoECom::AbreProduto(QStringLiteral("1"));
    ASSERT_TRUE(t.f);
    t.f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(t.f));
    // With no ECOM_PRODUTO row for the product the option starts as inclusion, letter "I".
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QStringLiteral("I"));
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000001"));
    // The code field is disabled because the product was given by the caller, so the focus lands
    // on the first field the user can edit, RefFabricante.
    EXPECT_FALSE(t.Campo("CodProd")->isEnabled());
    EXPECT_EQ(t.Campo("TituloProd")->text(), QStringLiteral("CAMISA"));
    EXPECT_EQ(t.Lista("MostraTipoProdWeb")->currentText(), QStringLiteral("Produto"));
    EXPECT_EQ(t.Lista("MostraPresente")->currentText(), QString::fromUtf8("Não"));
    EXPECT_EQ(t.Campo("MostraGrupo")->text(), QStringLiteral("VESTUARIO"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("RefFabricante"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // The prices: "Preço Por" above "Preço Cheio" is refused and cleared.
    t.Preenche("PrecoCheio", QStringLiteral("10"));
    // "Preço Por" 12 against "Preço Cheio" 10 must be refused when it is left with the Enter
    // below.
    t.Preenche("PrecoPor", QStringLiteral("12"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("\"Preço Por\" não pode ser superior ao \"Preço Cheio\".")});
    // The refused value is emptied and the focus stays in "Preço Por", so the user types a new
    // value at once.
    EXPECT_EQ(t.Campo("PrecoPor")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PrecoPor"));
    // The recorded messages are cleared, so the next comparison sees only what the following steps
    // raise.
    mensagens.registros.clear();
    t.Digita(QStringLiteral("9"));
    t.Enter();
    // "Preço Por" 9 is accepted, and Enter moves on to "Preço Cheio".
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PrecoCheio"));
    // Leaving a valid "Preço Cheio" with Enter goes to the presentation data.
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("TituloProd"));
    // The presentation-data sub-page is shown when the focus moves on to TituloProd.
    EXPECT_EQ(t.Pagina("PgECom"), QString::fromUtf8("Dados Apresentação"));

    // A negative package height, caught again by Ok from another page.
    t.Preenche("PesoProd", QStringLiteral("0,3"));
    t.Preenche("AlturaEmbalagemProd", QStringLiteral("-1"));
    // The first main page is shown before Ok to check that the refusal switches back to the
    // e-commerce page and to the sub-page that holds the field.
    t.f->findChild<QTabWidget*>(QStringLiteral("PgPrincipal"))->setCurrentIndex(0);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("Altura da embalagem não pode ser inferior a zero.")});
    EXPECT_EQ(t.Pagina("PgPrincipal"), QStringLiteral("E-Commerce"));
    EXPECT_EQ(t.Pagina("PgECom"), QString::fromUtf8("Dados Apresentação"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("AlturaEmbalagemProd"));
    // While the height is refused nothing is written: the e-commerce table still has no row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ECOM_PRODUTO")).toInt(), 0);
    mensagens.registros.clear();

    // Modelo is typed in lower case with an apostrophe; the saved row below holds it in upper case
    // with the apostrophe kept.
    t.Preenche("Modelo", QStringLiteral("gola d'agua"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("Dados de e-commerce do produto 000001 incluídos com sucesso.")});
    // "122/CAMISA/GOLA D'AGUA/0.30" is TIPOPRODWEB 1 and PRESENTE 2 for the defaults "Produto" and
    // "Não", then STATUSINTEGRACAO 2, the title, the upper-cased model and the weight "0,3" stored
    // as 0.30.
    EXPECT_EQ(Valor(QStringLiteral("select TIPOPRODWEB || PRESENTE || STATUSINTEGRACAO || '/' || TITULOPROD || '/' || "
                                   "MODELO || '/' || cast(PESOPROD as numeric(9, 2)) from ECOM_PRODUTO where CODPROD = '000001'"))
                  .toString(),
              QStringLiteral("122/CAMISA/GOLA D'AGUA/0.30"));
    // The product's own prices change too: "Preço Por" 9 goes to PRECO and "Preço Cheio" 10 to
    // PRECO2, so the stored 10 and 12 become "9.00/10.00", and FLAG_REPLICACAO_ECOM stays empty.
    EXPECT_EQ(Valor(QStringLiteral("select cast(PRECO as numeric(9, 2)) || '/' || cast(PRECO2 as numeric(9, 2)) || '/' || coalesce(FLAG_REPLICACAO_ECOM, '') from "
                                   "PRODUTO where CODPROD = '000001'"))
                  .toString(),
              QStringLiteral("9.00/10.00/"));
    // The option starts again on an empty screen.
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QStringLiteral("I"));
    // After a successful inclusion the code field is enabled again and empty, ready for another
    // product.
    EXPECT_TRUE(t.Campo("CodProd")->isEnabled());
    EXPECT_EQ(t.Campo("CodProd")->text(), QString());

    // Inclusão of a product that has data turns into Alteração.
    mensagens.registros.clear();
    // Code "1" is typed again for the product just saved; Enter finds its data.
    t.Preenche("CodProd", QStringLiteral("1"));
    t.Enter();
    // An inclusion on a product that already has data is not refused: the user is told and the
    // option turns into an alteration.
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(
                                      "Este produto já possui dados de E-Commerce. Será feita uma alteração.")});
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QStringLiteral("A"));
    // The alteration loads the stored data, so Modelo shows the upper-cased value saved above.
    EXPECT_EQ(t.Campo("Modelo")->text(), QStringLiteral("GOLA D'AGUA"));

    // While a product is being edited the product form cannot open another.
    mensagens.registros.clear();
    // While this form holds a product, AbreProduto does not open another one and only records the
    // refusal.
    TFCadProdutoECom::AbreProduto(QStringLiteral("000001"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Já há um produto aberto no momento.")});

    // Removal: the data go, the product stays.
    mensagens.registros.clear();
    // The one confirmation that follows is answered yes.
    mensagens.respostas = {true};
    // Cancelar leaves the alteration, so Exc can start a deletion on an idle form.
    t.Clica("BtCancelar");
    t.Clica("BtExc");
    // The code is typed short, as before; Enter asks the confirmation answered above.
    t.Preenche("CodProd", QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Deseja excluir os dados de E-Commerce deste produto?")});
    // Both counts together show that the deletion removes only the e-commerce data and leaves the
    // product row in place.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ECOM_PRODUTO")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODUTO")).toInt(), 1);
}

TEST_F(CadProdutoECom, NovoSkuPelaGrade)
{
    // PRODPAIFILHO 'S' shows the SKU grid, with the product itself as its root.
    Parametros(true);
    NivelDeAcesso(QStringLiteral("3"));
    // The update below needs a PARACAD row to change, so one is inserted when the table is empty.
    if (Valor(QStringLiteral("select count(*) from PARACAD")).toInt() == 0)
        Executa(QStringLiteral("insert into PARACAD (CODEMPRESAPROD) values ('S')"));
    Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = 'S'"));
    // The root already has e-commerce data with size M, so the form opens it in alteration with
    // its SKU row filled.
    Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD, TAMANHOSKU, TIPOPRODWEB, PRESENTE, "
                           "STATUSINTEGRACAO, PESOPROD) values ('000001', 'CAMISA BONITA', 'M', '1', '2', '1', 1)"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = TFCadProdutoECom::AbreProduto(QStringLiteral("000001"));
    t.f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(t.f));
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QStringLiteral("A"));
    QTableWidget* g = t.Grade("GridSKU");
    ASSERT_TRUE(g);
    // Row 0 is the root product and row 1 is where a new SKU is typed.
    ASSERT_EQ(g->rowCount(), 2);
    // Column 2 holds the SKU's product code.
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("000001"));

    // The header and the product's own row stay in step.
    t.Preenche("RefFabricante", QStringLiteral("CAMISA-X"));
    // Column 4 of the root's row follows the header's RefFabricante as soon as it is typed.
    EXPECT_EQ(g->item(0, 4)->text(), QStringLiteral("CAMISA-X"));
    t.f->findChild<QCheckBox*>(QStringLiteral("Desativado"))->click();
    // Ticking "Desativado" shows 'N' in column 16 of the root's row; the second click and the
    // re-typed reference put both back as stored.
    EXPECT_EQ(g->item(0, 16)->text(), QStringLiteral("N"));
    t.f->findChild<QCheckBox*>(QStringLiteral("Desativado"))->click();
    t.Preenche("RefFabricante", QStringLiteral("CAMISA-M"));

    // A new row: reference and size typed in the grid.
    t.f->findChild<QTabWidget*>(QStringLiteral("PgPrincipal"))->setCurrentIndex(1);
    t.f->findChild<QTabWidget*>(QStringLiteral("PgECom"))->setCurrentIndex(3);
    // Row 1, column 4 is the reference of the new SKU.
    t.Celula(g, 1, 4);
    // The reference is typed in lower case; it is saved in upper case as "CAMISA-P".
    t.DigitaNaGrade(QStringLiteral("camisa-p"));
    t.Enter();
    t.Enter(); // the root's price
    t.DigitaNaGrade(QStringLiteral("p"));
    t.Enter();
    // A row not yet saved shows "*" in place of a code, and the size typed as "p" is shown as "P"
    // in column 6.
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("*"));
    EXPECT_EQ(g->item(1, 6)->text(), QStringLiteral("P"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // A failure in the middle of the save (a reference too long for the new
    // product) leaves nothing behind: no product, no counter, the root as it was.
    t.Celula(g, 1, 4);
    // This reference is too long for the product it would become, so the save fails after part of
    // its work has begun.
    t.DigitaNaGrade(QStringLiteral("camisa-p-de-mangas-compridas"));
    t.Enter();
    t.Preenche("Modelo", QStringLiteral("NOVO"));
    t.Clica("BtOk");
    // One alert is the only message, and the checks that follow show that nothing of that save
    // remains.
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Alerta);
    // Only the root product exists: the new SKU's product row was not kept.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PRODUTO")).toInt(), 1);
    // No NPRODUTOS counter row remains from the code that was taken for the new SKU.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NPRODUTOS")).toInt(), 0);
    // The "NOVO" typed into Modelo was not written to the root's e-commerce row, which still has
    // no model.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(MODELO, '') from ECOM_PRODUTO")).toString(), QString());
    mensagens.registros.clear();
    t.Celula(g, 1, 4);
    // With a reference that fits, the same save goes through.
    t.DigitaNaGrade(QStringLiteral("camisa-p"));
    t.Enter();
    t.Clica("BtOk");
    // The message is split with "\r": the root updated, then each new SKU with its code and
    // reference; here the new SKU is 010001.
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("Dados de e-commerce do produto 000001 atualizados com sucesso.\r"
                                            "SKU's atualizados: 000001 (CAMISA-M)\rSKU's incluídos: 010001 (CAMISA-P)")});
    // The new product points to the root as CODPRODPAI and takes its price 10, active 'S' and
    // description CAMISA, with its own reference.
    EXPECT_EQ(Valor(QStringLiteral("select CODPRODPAI || '/' || REFFABRICANTE || '/' || cast(PRECO as numeric(9, 2)) || '/' || ATIVO || '/' "
                                   "|| DESCRICAO from PRODUTO where CODPROD = '010001'"))
                  .toString(),
              QStringLiteral("000001/CAMISA-P/10.00/S/CAMISA"));
    // Each SKU keeps its own size: P for the new one here, M for the root below.
    EXPECT_EQ(Valor(QStringLiteral("select TAMANHOSKU from ECOM_PRODUTO where CODPROD = '010001'")).toString(),
              QStringLiteral("P"));
    EXPECT_EQ(Valor(QStringLiteral("select TAMANHOSKU from ECOM_PRODUTO where CODPROD = '000001'")).toString(),
              QStringLiteral("M"));
}

TEST_F(CadProdutoECom, PesquisaEListagem)
{
    Parametros(false);
    NivelDeAcesso(QStringLiteral("3"));
    // 000002 carries a reference and a price of 25.5 to be found in the listing; 000003, BERMUDA,
    // must not match the filter "camisa".
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFFABRICANTE, CODGRUPO, CODFABRIC, PRECO, PRECO2, "
                           "ATIVO) values ('000002', 'CAMISA POLO', 'POLO-G', '001', '00001', 25.5, 30, 'S')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, ATIVO) values ('000003', 'BERMUDA', 'S')"));
    // The three products are given e-commerce rows, so the search and the listing see all of them
    // before the filter applies.
    for (const char* cod : {"000001", "000002", "000003"})
        Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD, MODELO, TIPOPRODWEB, PRESENTE) values "
                               "(:P1, 'TITULO', 'MOD', '1', '2')"),
                {QString::fromLatin1(cod)});
    // The name given is cut to eight characters, "FCadProd", for ListagemEmArquivo.
    ListagemEmArquivo(QStringLiteral("FCadProdutoECom").left(8));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCadProdutoECom;
    t.f->show();

    // Pesquisa: the filter, then the grid; Próximo wraps round the listing.
    mensagens.respostasTexto = {QStringLiteral("camisa")};
    // The filter typed in lower case finds the two CAMISA products, so the match does not depend
    // on case.
    t.Clica("BtPesq");
    auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("GridPesquisa"));
    ASSERT_TRUE(grade->isVisible());
    ASSERT_EQ(grade->model()->rowCount(), 2);
    grade->setFocus();
    // Down and Enter choose the second row, 000002, which the form loads as a consultation, letter
    // "C".
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000002"));
    EXPECT_EQ(t.Campo("RefFabricante")->text(), QStringLiteral("POLO-G"));
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QStringLiteral("C"));
    // Next from 000002, the last of the two found, wraps round to 000001, and Previous returns to
    // 000002.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000001"));
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000002"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // Lista: the same filter on a 160-column page.
    t.Clica("BtCancelar");
    mensagens.respostasTexto = {QStringLiteral("CAMISA")};
    // Every dialog opened while listing is printed at once by its BtImprimir button.
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    t.Clica("BtLista");
    // The listing text written to the file is read back as Latin-1.
    const QString saida = QString::fromLatin1(Listagem());
    EXPECT_TRUE(saida.contains(QStringLiteral("CARACTERISTICAS DE PRODUTOS PARA E-COMMERCE")));
    // The listing is split into lines so the one of product 000002 can be read by column.
    const QStringList linhas = saida.split(QLatin1Char('\n'));
    QString polo;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("000002")))
            polo = l;
    // Fixed columns: the reference starts at position 20, the description at 42, and the price
    // fills ten positions at 88 with a decimal comma, so 25.5 is printed "25,50".
    EXPECT_EQ(polo.mid(20, 6), QStringLiteral("POLO-G"));
    EXPECT_EQ(polo.mid(42, 11), QStringLiteral("CAMISA POLO"));
    EXPECT_EQ(polo.mid(88, 10).trimmed(), QStringLiteral("25,50"));
    // BERMUDA, outside the filter, is absent from the listing.
    EXPECT_FALSE(saida.contains(QStringLiteral("BERMUDA")));
    // An empty listing is refused.
    mensagens.registros.clear();
    // The filter "NADA" matches none of the three products.
    mensagens.respostasTexto = {QStringLiteral("NADA")};
    t.Clica("BtPesq");
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Não há dados para serem listados.")});
    t.f->close();
}

TEST_F(CadProdutoECom, CaracteristicasDoGrupoEExclusaoRemota)
{
    Parametros(false);
    NivelDeAcesso(QStringLiteral("3"));
    // FMostraBotaoECommerce follows PARAECOM.UTILIZAECOM: true here with 'S', false at the end
    // after it is set to 'N'.
    EXPECT_TRUE(TFCadProdutoECom::FMostraBotaoECommerce(ZeZidivud.get()));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'CALCADOS')"));
    // Each group has one mandatory characteristic: COR for group 001, the product's group, and
    // NUMERO for group 002.
    Executa(QStringLiteral("insert into ECOM_CARACTGRUPO (CODCARACTEGRUPO, CODGRUPO, NOMECARACTE, OBRIGATORIO, ATIVO) "
                           "values ('00001', '001', 'COR', 'S', 'S')"));
    Executa(QStringLiteral("insert into ECOM_CARACTGRUPO (CODCARACTEGRUPO, CODGRUPO, NOMECARACTE, OBRIGATORIO, ATIVO) "
                           "values ('00002', '002', 'NUMERO', 'S', 'S')"));
    // AZUL is the one value listed for COR.
    Executa(QStringLiteral("insert into ECOM_VALCARCTGRUPO (CODVALORCARCTGRUPO, CODCARACTEGRUPO, DESCRICAO) values "
                           "('1', '00001', 'AZUL')"));
    Executa(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD, TIPOPRODWEB, PRESENTE, PESOPROD) values "
                           "('000001', 'CAMISA', '1', '2', 1)"));
    // A synchronisation row for the product is needed for the remote deletion checked at the end.
    Executa(QStringLiteral("insert into ECOM_SINCRONIZACAO (TABELA, CHAVE) values ('PRODUTO', '000001')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = TFCadProdutoECom::AbreProduto(QStringLiteral("000001"));
    t.f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(t.f));
    QTableWidget* g = t.Grade("GridCaracteGrupo");
    // The grid has two rows, and row 0 holds COR, the characteristic of the product's group.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("COR"));

    // The value from the list; Escape with the list open only closes it.
    t.f->findChild<QTabWidget*>(QStringLiteral("PgPrincipal"))->setCurrentIndex(1);
    // Page 1 of the main tabs and sub-page 2 hold the characteristics grid.
    t.f->findChild<QTabWidget*>(QStringLiteral("PgECom"))->setCurrentIndex(2);
    // Column 3 of row 0 is the value of COR.
    t.Celula(g, 0, 3);
    t.DigitaNaGrade(QStringLiteral("az"));
    // Typing "az" leaves the value list open; this Escape only closes it, without closing the form
    // or leaving the alteration.
    t.Tecla(Qt::Key_Escape);
    EXPECT_TRUE(t.f->isVisible());
    // Nothing was chosen, so the cell stays empty.
    EXPECT_EQ(g->item(0, 3)->text(), QString());
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QStringLiteral("A"));
    t.Celula(g, 0, 3);
    // With the full value typed, Enter takes it from the list as stored, "AZUL".
    t.DigitaNaGrade(QStringLiteral("azul"));
    t.Enter();
    EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("AZUL"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // Another group lists its own mandatory characteristics, which must be filled.
    t.Preenche("CodGrupo", QStringLiteral("2"));
    // Leaving the group field with Enter reloads the grid for group 002: its name is shown and row
    // 0 becomes NUMERO.
    t.Enter();
    EXPECT_EQ(t.Campo("MostraGrupo")->text(), QStringLiteral("CALCADOS"));
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("NUMERO"));
    t.Clica("BtOk");
    // NUMERO is mandatory and has no value, so Ok is refused on its page, and the product keeps
    // group 001 in the database.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Valor não pode ficar em branco.")});
    EXPECT_EQ(t.Pagina("PgECom"), QString::fromUtf8("Características Grupo"));
    EXPECT_EQ(Valor(QStringLiteral("select CODGRUPO from PRODUTO where CODPROD = '000001'")).toString(),
              QStringLiteral("001"));

    // "Excluir Produto no E-Commerce": deactivated and marked for the web shop.
    mensagens.registros.clear();
    // The confirmation of the remote deletion is answered yes.
    mensagens.respostas = {true};
    t.Clica("btExcluiNoECommerce");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("Deseja excluir este produto do sistema de E-Commerce?")});
    // "NS" is the product's ATIVO 'N' followed by EXCLUSAO_REMOTA 'S' on its synchronisation row.
    EXPECT_EQ(Valor(QStringLiteral("select P.ATIVO || S.EXCLUSAO_REMOTA from PRODUTO P, ECOM_SINCRONIZACAO S where "
                                   "P.CODPROD = '000001' and S.CHAVE = P.CODPROD"))
                  .toString(),
              QStringLiteral("NS"));
    // After the remote deletion the form has no option: the letter is empty.
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QString());

    Executa(QStringLiteral("update PARAECOM set UTILIZAECOM = 'N'"));
    EXPECT_FALSE(TFCadProdutoECom::FMostraBotaoECommerce(ZeZidivud.get()));
}

TEST_F(CadProdutoECom, SemDadosEmConsulta)
{
    Parametros(false);
    // Access level 1, with a product that has no e-commerce data: the form opens only to say so
    // and has no option.
    NivelDeAcesso(QStringLiteral("1"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = TFCadProdutoECom::AbreProduto(QStringLiteral("000001"));
    // The product exists but has no e-commerce row, so only this message is recorded.
    EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8("Este produto não possui dados de E-Commerce.")});
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QString());
    // A code that does not exist fails back to the caller.
    EXPECT_THROW(TFCadProdutoECom::AbreProduto(QStringLiteral("000009")), std::exception);
}

} // namespace

// Every size and limit of a stored product is shown in its field and saved
// back in its own column; a limit below zero is refused where it is typed.
TEST_F(CadProdutoECom, MedidasELimitesVoltamNasSuasColunas)
{
    Parametros(false);
    NivelDeAcesso(QStringLiteral("3"));
    // Every measure is stored with its own number from 1 to 8, so a value read from or written to
    // the wrong column is caught.
    Executa(QStringLiteral(
        "insert into ECOM_PRODUTO (CODPROD, TITULOPROD, MODELO, URLVIDEO, PESOPROD, ALTURAPROD, LARGURAPROD, "
        "PROFUNDIDADEPROD, PESOEMBALAGEMPROD, ALTURAEMBALAGEMPROD, LARGURAEMBALAGEMPROD, PROFUNDIDADEEMBALAGEMPROD, "
        "TIPOPRODWEB, PRESENTE, DIASENTREGAPROD, QTDEMAXPORVENDA) values ('000001', 'CAMISA', 'POLO', "
        "'http://v', 1, 2, 3, 4, 5, 6, 7, 8, '3', '1', 9, 10)"));
    // Each field name with the text it must show: the measures with a decimal comma and two
    // places, the codes and counts as stored.
    const char* campos[][2] = {{"TituloProd", "CAMISA"},     {"Modelo", "POLO"},           {"URLVideo", "http://v"},
                               {"PesoProd", "1,00"},         {"AlturaProd", "2,00"},       {"LarguraProd", "3,00"},
                               {"ProfundidadeProd", "4,00"}, {"PesoEmbalagemProd", "5,00"}, {"AlturaEmbalagemProd", "6,00"},
                               {"LarguraEmbalagemProd", "7,00"}, {"ProfundidadeEmbalagemProd", "8,00"},
                               {"TipoProdWeb", "3"},         {"Presente", "1"},            {"DiasEntregaProd", "9"},
                               {"QtdeMaxPorVenda", "10"}};
    TGravadorMensagens mensagens;
    Tela t;
    // The product has e-commerce data, so the form opens it in alteration.
    t.f = TFCadProdutoECom::AbreProduto(QStringLiteral("1"));
    ASSERT_TRUE(t.f);
    EXPECT_EQ(FLetraOpcao(t.f->Opcao), QStringLiteral("A"));
    for (const auto& [nome, texto] : campos)
        EXPECT_EQ(t.Campo(nome)->text(), QString::fromUtf8(texto)) << nome;
    // The stored codes are shown by name: TIPOPRODWEB '3' as "Produto Grátis" and PRESENTE '1' as
    // "Sim".
    EXPECT_EQ(t.Lista("MostraTipoProdWeb")->currentText(), QString::fromUtf8("Produto Grátis"));
    EXPECT_EQ(t.Lista("MostraPresente")->currentText(), QStringLiteral("Sim"));

    mensagens.registros.clear();
    // A negative quantity left with Enter is refused at once and the focus stays in the field.
    t.Preenche("QtdeMaxPorVenda", QStringLiteral("-3"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("Quantidade máxima para venda por pedido não pode ser inferior a zero.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("QtdeMaxPorVenda"));
    t.Preenche("QtdeMaxPorVenda", QStringLiteral("12"));
    // The package width is given a fraction, so a value rounded to a whole number on saving would
    // be caught.
    t.Preenche("LarguraEmbalagemProd", QStringLiteral("7,5"));
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QString::fromUtf8("Dados de e-commerce do produto 000001 atualizados com sucesso.")});
    // The weight and the first five measures read 1 to 6 as whole numbers, "123456", then the
    // width "7.5", the depth "8", TIPOPRODWEB and PRESENTE "31", 9 days and the quantity now 12.
    EXPECT_EQ(Valor(QStringLiteral(
                        "select TITULOPROD || '/' || MODELO || '/' || cast(URLVIDEO as varchar(20)) || '/' || "
                        "cast(PESOPROD as integer) || cast(ALTURAPROD as integer) || cast(LARGURAPROD as integer) || "
                        "cast(PROFUNDIDADEPROD as integer) || cast(PESOEMBALAGEMPROD as integer) || "
                        "cast(ALTURAEMBALAGEMPROD as integer) || '/' || cast(LARGURAEMBALAGEMPROD as numeric(9, 1)) || '/' "
                        "|| cast(PROFUNDIDADEEMBALAGEMPROD as integer) || '/' || TIPOPRODWEB || PRESENTE || '/' || "
                        "DIASENTREGAPROD || '/' || QTDEMAXPORVENDA from ECOM_PRODUTO where CODPROD = '000001'"))
                  .toString(),
              QStringLiteral("CAMISA/POLO/http://v/123456/7.5/8/31/9/12"));
}
