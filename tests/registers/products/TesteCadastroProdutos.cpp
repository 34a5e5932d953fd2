// The product register driven as a user: keys, typing and clicks against the
// template database, checking the rows written.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "registers/products/FCdProd.h"
#include "registers/products/FGradeBaixar.h"
#include "registers/products/FProProdu.h"
#include "registers/products/ecommerce/CadProdutoECom.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Helpers on top of TTelaTeste for the product register: main tabs, tax sub-pages, check boxes and
// fields left with Enter.
struct Tela : TTelaTeste<TFCdProd> {
    void Aba(int i)
    {
        // The tab is clicked on its rectangle in the tab bar, the way a user changes page, rather
        // than by setting the index.
        QTabBar* barra = f->PageProdutos->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    }
    // Clicks a page of the tax tab by its name.
    void SubAba(const char* nome)
    {
        QTabBar* barra = f->DadosTrib->tabBar();
        // The page is found by the object name of its widget, so its position among the tax
        // sub-pages does not matter.
        const int i = f->DadosTrib->indexOf(f->DadosTrib->findChild<QWidget*>(QString::fromLatin1(nome)));
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    }
    void Marca(const char* nome)
    {
        QCheckBox* m = f->findChild<QCheckBox*>(QString::fromLatin1(nome));
        // The click lands 5 pixels from the left at half height, on the box itself, as a user
        // ticks it.
        QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(5, m->height() / 2));
    }
    // Clicks into a field, types and leaves it with Enter.
    void Sai(const char* nome, const QString& texto)
    {
        // Enter is what runs a field's check in these tests, so most fields are filled through
        // this helper.
        Preenche(nome, texto);
        Enter();
    }
};

class CadastroProdutos : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The movement date of the session; the inclusion test expects DT_CADASTRO of a new
        // product to be this same date.
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        // Prices get two decimals and each price rule PRECOPRODUTO1 to 4 is '2'; the price-check
        // test changes rule 2 to '0' and '1' to see a refusal and a warning, and grade control and
        // per-branch prices start off.
        Executa(QStringLiteral("update PARAFAT set PRECOCUSTOINT = 'N', CALCPRECOVENDA = 'S', CALCTXLUCRO = 'S', "
                               "DECIMAISPRECOSPRODUTO = 2, PRECOPRODUTO1 = '2', PRECOPRODUTO2 = '2', "
                               "PRECOPRODUTO3 = '2', PRECOPRODUTO4 = '2', CONTROLEGRADE = 'N', PRECOPORFILIAL = 'N'"));
        // CODEMPRESAPROD empty is the plain numbering: in the code-mode test it gives 000124 after
        // the stored 000123.
        Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = '', CALCPVMEDIOCUSTO = 'N', DECIMAISPRECOCUSTO = 2"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('005', 'BEBIDAS')"));
        // "update or insert … matching" leaves exactly one row per code whether or not the
        // template has it; 000, 040 and 060 are the CSTs the tax cases use.
        for (const char* cst : {"000", "040", "060"})
            Executa(QStringLiteral("update or insert into CST (CODTRIBUT, DESCRICAO) values (:P1, 'CST') matching (CODTRIBUT)"), {QString::fromLatin1(cst)});
    }
    void TearDown() override
    {
        // Forms closed during the test are destroyed before the base TearDown runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The log and integration flags live in LoginContext and outlast a test, so each test that
        // turns them on is followed by this reset.
        LoginContext().UsarLog = false;
        LoginContext().UsarInteg = false;
        CadastroTeste::TearDown();
    }
    void Abre(Tela& t)
    {
        t.f = new TFCdProd;
        t.f->show();
        // Field checks run when the focus leaves a field: the window must be active.
        t.f->activateWindow();
        // A window that never becomes active stops the test here instead of letting the field
        // checks go silent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    }
    void Produto(const QString& cod, const QString& desc, const QString& extra = QString(),
                 const QString& valores = QString())
    {
        // extra and valores are raw SQL text added after CODTRIBUT00 and '040': with ", PRECO" and
        // ", 7" the insert gets "…, CODTRIBUT00, PRECO) values (…, '040', 7)". Every product is
        // type R, units UN, active, without grade.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, ATIVO, "
                               "GRADE, CODTRIBUT00%1) values (:P1, :P2, 'R', 'UN', 'UN', 'S', 0, '040'%2)")
                    .arg(extra, valores),
                {cod, desc});
    }
    int Conta(const QString& tabela, const QString& onde = QStringLiteral("1 = 1"))
    {
        // The default condition "1 = 1" counts every row of the table.
        return Valor(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where ") + onde).toInt();
    }
    // An inclusion with the fields every product needs.
    void IncluiMinimo(Tela& t, const QString& descricao, const QString& codigo = QString())
    {
        // F2 starts an inclusion with the focus on the first field; a given code is typed into
        // that field before the rest.
        t.Tecla(Qt::Key_F2);
        if (!codigo.isEmpty()) {
            t.Preenche(codigo);
        }
        t.Sai("TipoProd", QStringLiteral("T"));
        t.Sai("Descricao", descricao);
        t.Sai("UnidadeEnt", QStringLiteral("UN"));
        t.Sai("UnidadeSaida", QStringLiteral("UN"));
        t.Aba(1);
        // The tax code typed as "40" is completed to "040" when the field is left.
        t.Sai("CodTribut00", QStringLiteral("40"));
        // The first page is shown again, so a test can go on from there.
        t.Aba(0);
    }
};

} // namespace

TEST_F(CadastroProdutos, InclusaoNoModoFilialComContadorLogEIntegracao)
{
    // Branch 03 has its own counter at 41 in NPRODUTOS.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3')"));
    // With CODEMPRESAPROD 'S' the new code is the branch 03 followed by the counter plus one in
    // four digits: 41 becomes 42 and the code 030042.
    Executa(QStringLiteral("insert into NPRODUTOS (CODEMPRESA, NUMEROPRODUTOS) values ('03', 41)"));
    Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = 'S'"));
    // Three decimals on product prices, so the price below is shown as "12,600".
    Executa(QStringLiteral("update PARAFAT set DECIMAISPRECOSPRODUTO = 3"));
    LoginContext().CodEmpresa = QStringLiteral("03");
    // Log and integration are on, so the inclusion must also write a MOVLOG and an MVINTEG row.
    LoginContext().UsarLog = true;
    LoginContext().UsarInteg = true;
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    // F2 puts the focus on TipoProd; the code field is disabled because the code comes from the
    // counter.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("TipoProd"));
    EXPECT_FALSE(t.Campo("CodProd")->isEnabled());
    // The first letter is typed straight into the focused TipoProd.
    t.Preenche(QStringLiteral("T"));
    // The group "5" is completed to "005" and its name shown.
    t.Sai("CodGrupo", QStringLiteral("5"));
    EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("005"));
    EXPECT_EQ(t.Campo("MostraGrupo")->text(), QStringLiteral("BEBIDAS"));
    // Accents, "&" and the double space are refused in a description: one message, and the text is
    // left as "CAFE COM ACUCAR LEITE".
    t.Sai("Descricao", QStringLiteral("CAFÉ  COM AÇÚCAR & LEITE"));
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_TRUE(mensagens.registros[0].texto.startsWith(
        QStringLiteral("Não é permitido utilizar nenhum dos caracteres abaixo na descrição do produto:")));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("CAFE COM ACUCAR LEITE"));
    t.Sai("UnidadeEnt", QStringLiteral("UN"));
    t.Sai("UnidadeSaida", QStringLiteral("UN"));
    t.Aba(1);
    t.Sai("CodTribut00", QStringLiteral("40"));
    EXPECT_EQ(t.Campo("CodTribut00")->text(), QStringLiteral("040"));
    t.Aba(2);
    // Cost 10, Dvv 5 and margin 20 fit a price of 10 raised by 5% and then by 20%: 10 × 1.05 ×
    // 1.20 = 12.6.
    t.Sai("PrecoCusto", QStringLiteral("10"));
    t.Sai("Dvv", QStringLiteral("5"));
    t.Sai("Lucro", QStringLiteral("20"));
    EXPECT_EQ(t.Campo("Preco")->text(), QStringLiteral("12,600"));
    // Messages are cleared, so only what Ok raises is compared.
    mensagens.registros.clear();
    t.Clica("BtOk");
    // The message tells the code the counter gave.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Codigo do produto CAFE COM ACUCAR LEITE é 030042.")});

    // "RS0" is TIPOPROD, ATIVO and GRADE: the type typed as T is stored as R, the product active
    // and without grade.
    EXPECT_EQ(Valor(QStringLiteral("select TIPOPROD || ATIVO || GRADE from PRODUTO where CODPROD = '030042'")).toString(),
              QStringLiteral("RS0"));
    EXPECT_EQ(Valor(QStringLiteral("select DT_CADASTRO from PRODUTO where CODPROD = '030042'")).toDate(),
              QDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PRECO from PRODUTO where CODPROD = '030042'")).toDouble(), 12.6);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select LUCRO from PRODUTO where CODPROD = '030042'")).toDouble(), 20);
    EXPECT_EQ(Valor(QStringLiteral("select CODGRUPO from PRODUTO where CODPROD = '030042'")).toString(), QStringLiteral("005"));
    // One detail row, and one stock row only for branch 03, grade 0000, stock 0, with the cost 10
    // typed.
    EXPECT_EQ(Conta(QStringLiteral("PRODUTODETALHE"), QStringLiteral("CODPROD = '030042'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("COMPPROD")), 1);
    EXPECT_EQ(Conta(QStringLiteral("COMPPROD"), QStringLiteral("CODEMPRESA = '03' and CODPROD = '030042' and "
                                                              "CODGRADE = '0000' and ESTOQUE = 0 and PRECOCUSTO = 10")),
              1);
    // The counter of branch 03 keeps the last number used, 42.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPRODUTOS from NPRODUTOS where CODEMPRESA = '03'")).toInt(), 42);
    // Integration records an inclusion 'I' of PRODUTO keyed by the new code, and the log an
    // "Inclusão".
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG"), QStringLiteral("TABELA = 'PRODUTO' and ACAO = 'I' and CHAVE = '030042'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG"), QStringLiteral("NOMETAB = 'Produto' and CHAVE = '030042' and ACAO = 'Inclusão'")), 1);
    // A fresh inclusion follows.
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Inclusao);
    EXPECT_TRUE(t.Campo("Descricao")->text().isEmpty());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("TipoProd"));
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, ModosDeCodigo)
{
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3')"));
    struct Caso {
        const char* modo;
        const char* empresa;
        const char* esperado;
    } casos[] = {{"", "01", "000124"}, {"E", "03", "300042"}};
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from PRODUTO"));
        Executa(QStringLiteral("delete from NPRODUTOS"));
        Executa(QStringLiteral("insert into NPRODUTOS (CODEMPRESA, NUMEROPRODUTOS) values ('03', 41)"));
        // P00999 has a letter, and the plain numbering still gives 000124 after 000123.
        Produto(QStringLiteral("000123"), QStringLiteral("A"));
        Produto(QStringLiteral("P00999"), QStringLiteral("B"));
        // The mode under test goes into PARACAD for this case only.
        Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = :P1"), {QString::fromLatin1(c.modo)});
        // Branch 01 is renamed 00 for the case and given its code back at the end of the loop.
        Executa(QStringLiteral("update FILIAIS set CODEMPRESA = '00' where CODEMPRESA = '01'"));
        LoginContext().CodEmpresa = QString::fromLatin1(c.empresa);
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        IncluiMinimo(t, QStringLiteral("NOVO"));
        t.Clica("BtOk");
        // value(0) reads the first message, or an empty string when there is none, so a missing
        // message fails the comparison instead of the test.
        EXPECT_EQ(mensagens.Textos().value(0), QStringLiteral("Codigo do produto NOVO é %1.").arg(QString::fromLatin1(c.esperado)))
            << c.modo;
        // The code in the message is the one actually written.
        EXPECT_EQ(Conta(QStringLiteral("PRODUTO"), QStringLiteral("CODPROD = '%1'").arg(QString::fromLatin1(c.esperado))), 1);
        t.f->OpcaoProd.Cancela();
        t.f->close();
        // Branch 01 gets its code back before the next case.
        Executa(QStringLiteral("update FILIAIS set CODEMPRESA = '01' where CODEMPRESA = '00'"));
    }
}

TEST_F(CadastroProdutos, CodigoDigitadoJaCadastrado)
{
    // CODEMPRESAPROD 'M' has the code typed by the user.
    Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = 'M'"));
    Produto(QStringLiteral("000007"), QStringLiteral("SETE"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    // With manual codes F2 puts the focus on the code field.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    // "7" finds the stored 000007: the code is refused and the field emptied.
    t.Preenche(QStringLiteral("7"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código já cadastrado.")});
    EXPECT_TRUE(t.Campo("CodProd")->text().isEmpty());
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, CodigoTomadoNoContadorEPulado)
{
    // The code the counter gives was taken meanwhile (typed by hand): the
    // inclusion takes the next free code instead of failing on the key.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3')"));
    Executa(QStringLiteral("insert into NPRODUTOS (CODEMPRESA, NUMEROPRODUTOS) values ('03', 41)"));
    Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = 'S'"));
    // 030042, the code the counter gives next, is already taken.
    Produto(QStringLiteral("030042"), QStringLiteral("OUTRO TERMINAL"));
    LoginContext().CodEmpresa = QStringLiteral("03");
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    IncluiMinimo(t, QStringLiteral("NOVO"));
    t.Aba(2);
    t.Sai("Preco", QStringLiteral("3"));
    t.Clica("BtOk");
    // The inclusion takes the next free code, 030043, instead of failing on the key.
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from PRODUTO where DESCRICAO = 'NOVO'")).toString(),
              QStringLiteral("030043"));
    // The counter moves past the skipped code and keeps the one used, 43.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPRODUTOS from NPRODUTOS where CODEMPRESA = '03'")).toInt(), 43);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, FalhaNaGravacaoNaoDeixaNadaGravado)
{
    // The branch's counter has used up its four digits: the inclusion is
    // refused, nothing is written and the screen keeps what was typed.
    // (A code taken meanwhile no longer fails: it is passed over.)
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3')"));
    // The counter is at 9999, so the next number no longer fits the four digits of the code.
    Executa(QStringLiteral("insert into NPRODUTOS (CODEMPRESA, NUMEROPRODUTOS) values ('03', 9999)"));
    Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = 'S'"));
    // 030042 exists and must stay as it is after the refused inclusion.
    Produto(QStringLiteral("030042"), QStringLiteral("OUTRO TERMINAL"));
    LoginContext().CodEmpresa = QStringLiteral("03");
    LoginContext().UsarLog = true;
    LoginContext().UsarInteg = true;
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    IncluiMinimo(t, QStringLiteral("DUPLICADO"));
    t.Aba(2);
    t.Sai("Preco", QStringLiteral("3"));
    // The supplier field is left empty with Enter.
    t.Sai("edCodFornec", QString());
    t.Clica("BtOk");
    // The counter error is the only message; its text carries the branch and the four-digit limit.
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros[0].texto,
              QStringLiteral("Ocorreu um erro durante a inclusão no cadastro de produtos:\rNão há mais códigos de "
                             "produto livres na filial 03: o contador passou de 4 dígitos.\rMude a numeração dos "
                             "códigos de produto nos parâmetros."));
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = '030042'")).toString(),
              QStringLiteral("OUTRO TERMINAL"));
    EXPECT_EQ(Conta(QStringLiteral("PRODUTO")), 1);
    // None of the rows an inclusion writes is left in any of these tables.
    for (const char* tabela : {"PRODUTODETALHE", "COMPPROD", "PRECOFILIAL", "RELPRFO", "MVINTEG", "MOVLOG"})
        EXPECT_EQ(Conta(QString::fromLatin1(tabela)), 0) << tabela;
    // The counter is not moved by the refused inclusion.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPRODUTOS from NPRODUTOS where CODEMPRESA = '03'")).toInt(), 9999);
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("DUPLICADO"));
    // The screen keeps what was typed, including the price formatted with two decimals.
    EXPECT_EQ(t.Campo("Preco")->text(), QStringLiteral("3,00"));
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Inclusao);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, FamiliaNaoCadastradaOuObrigatoria)
{
    // Family 07 exists; the first case types "7" and must see it completed.
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO) values ('07', 'LENTES')"));
    struct Caso {
        const char* otica;
        const char* familia;
        const char* mensagem;
        const char* depois;
    } casos[] = {
        {"N", "7", "", "07"},
        {"N", "99", "Família não cadastrada.", ""},
        {"N", "'", "Família não cadastrada.", ""},
    };
    // "7" is completed to "07" with LENTES shown; "99" and a lone quote are refused and emptied.
    for (const Caso& c : casos) {
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F2);
        t.Sai("CodFamilia", QString::fromLatin1(c.familia));
        // The messages are joined with "|", so an empty expected text means no message at all.
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.familia;
        EXPECT_EQ(t.Campo("CodFamilia")->text(), QString::fromLatin1(c.depois));
        // Only the accepted family has a name to show.
        if (*c.depois)
            EXPECT_EQ(t.Campo("MostraFamilia")->text(), QStringLiteral("LENTES"));
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    // The optical configuration needs a family at the confirmation.
    Executa(QStringLiteral("update PARACAD set DADOSOFTALMOLOGICOSCLI = 'S', GRAVARRECEITAS = 'P'"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    IncluiMinimo(t, QStringLiteral("ARMACAO"));
    t.Clica("BtOk");
    // The empty family refuses Ok and nothing is written.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O campo família não pode ficar em branco.")});
    EXPECT_EQ(Conta(QStringLiteral("PRODUTO")), 0);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, ProdutoComGradeSemRelacoesNaoMudaNada)
{
    // The product is stored with PRECO 7 and then marked with grade, but has no PRODGRADE row
    // relating it to a grade.
    Produto(QStringLiteral("000010"), QStringLiteral("CAMISA"), QStringLiteral(", PRECO"), QStringLiteral(", 7"));
    Executa(QStringLiteral("update PRODUTO set GRADE = 1"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    // F3 is the alteration, and the code typed next opens the product.
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("10"));
    t.Aba(2);
    t.Sai("Preco", QStringLiteral("9"));
    // The stored grade kind is kept when grade control is off.
    {
        QListWidget* grade = t.f->findChild<QListWidget*>(QStringLiteral("Grade"));
        // The tick is set with the list's signals blocked, so the form does not react to it as it
        // would to a user's click.
        QSignalBlocker b(grade);
        grade->item(0)->setCheckState(Qt::Checked);
    }
    // The cost cannot be written to a product with grade and no relations, so the save is stopped.
    t.Clica("BtOk");
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros[0].texto,
              QStringLiteral("Impossível lançar o preço de custo para esse produto, pois o mesmo usa grade \re não "
                             "existem relações definidas entre produto e grade."));
    // The message comes with the title "Alerta".
    EXPECT_EQ(mensagens.registros[0].titulo, QStringLiteral("Alerta"));
    // The stored price stays 7; the 9 typed is not written.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PRECO from PRODUTO")).toDouble(), 7);
    EXPECT_EQ(Conta(QStringLiteral("COMPPROD")), 0);
    EXPECT_EQ(Conta(QStringLiteral("PRODUTODETALHE")), 0);
    // After the refusal the form is still in alteration.
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Alteracao);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, LogDeAlteracaoDePrecos)
{
    LoginContext().UsarLog = true;
    // PRECO2 is stored as 5, the starting value of the price change logged below.
    Produto(QStringLiteral("000020"), QStringLiteral("OLEO"), QStringLiteral(", PRECO2"), QStringLiteral(", 5"));
    struct Caso {
        const char* campo;
        const char* valor;
        const char* observacao;
    } casos[] = {{"Preco2", "5,50", "Houve Alteracao Preco.  - Preco2: 5 -> 5,50"}, {"Descricao", "OLEO 2", ""}};
    for (const Caso& c : casos) {
        // MOVLOG is emptied for each case, so the single alteration row read below is that case's
        // own.
        Executa(QStringLiteral("delete from MOVLOG"));
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("20"));
        // The price fields are on page 2.
        if (QString::fromLatin1(c.campo).startsWith(QLatin1String("Preco")))
            t.Aba(2);
        t.Sai(c.campo, QString::fromUtf8(c.valor));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList()) << c.campo;
        // coalesce turns a missing observation into "", so the description case compares with an
        // empty text.
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(OBSERVACAO, '') from MOVLOG where NOMETAB = 'Produto' and "
                                       "ACAO = 'Alteração'"))
                      .toString(),
                  QString::fromUtf8(c.observacao));
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    // Both alterations were written, one after the other.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PRECO2 from PRODUTO")).toDouble(), 5.5);
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from PRODUTO")).toString(), QStringLiteral("OLEO 2"));
}

TEST_F(CadastroProdutos, VerificacoesDosPrecos)
{
    Produto(QStringLiteral("000030"), QStringLiteral("GRAXA"));
    // The product has a stock row with cost 10, so the prices checked below have a cost to be
    // compared with.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO) values "
                           "('01', '000030', '0000', 0, 10)"));
    struct Caso {
        const char* regra2;
        QList<std::pair<const char*, const char*>> campos;
        const char* mensagem;
        const char* campoVazio;
    } casos[] = {
        {"1", {{"Preco2", "0"}}, "Atenção: Preço de venda 2 é zero.", ""},
        {"0", {{"Preco2", "0"}}, "Preço de venda 2 não pode ser zero.", "Preco2"},
        {"2", {{"Preco", "10"}, {"PrecoMaxVenda", "9,99"}},
         "O preço máximo de venda não pode ser inferior aos preços de venda do produto.", ""},
    };
    // Rule '1' for price 2 only warns about zero; '0' refuses it and empties the field; '2' leaves
    // price 2 alone, and a maximum price 9,99 under the price 10 is refused.
    for (const Caso& c : casos) {
        // The rule for price 2 is set before the form opens.
        Executa(QStringLiteral("update PARAFAT set PRECOPRODUTO2 = :P1"), {QString::fromLatin1(c.regra2)});
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("30"));
        t.Aba(2);
        for (const auto& [campo, valor] : c.campos)
            t.Sai(campo, QString::fromUtf8(valor));
        // Exactly the one expected message is raised when the fields are left.
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.regra2;
        // An empty campoVazio means no field has to be emptied.
        if (*c.campoVazio)
            EXPECT_TRUE(t.Campo(c.campoVazio)->text().isEmpty());
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

TEST_F(CadastroProdutos, MargemEPreco)
{
    // The product's stock row gives it a cost of 8.37.
    Produto(QStringLiteral("000040"), QStringLiteral("FILTRO"));
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO) values "
                           "('01', '000040', '0000', 0, 8.37)"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("40"));
    t.Aba(2);
    // A margin of 35 on the cost 8.37 gives 8.37 × 1.35 = 11.2995, shown rounded to "11,30".
    t.Sai("Lucro", QStringLiteral("35"));
    EXPECT_EQ(t.Campo("Preco")->text(), QStringLiteral("11,30"));
    // The cost is changed to 10 and left with Enter.
    t.Preenche("PrecoCusto", QStringLiteral("10"));
    t.Enter();
    t.Preenche("Preco", QStringLiteral("12"));
    // Leaving the price with Tab does not work out the margin again: it stays "35,00".
    t.Tecla(Qt::Key_Tab);
    EXPECT_EQ(t.Campo("Lucro")->text(), QStringLiteral("35,00"));
    t.Preenche("Preco", QStringLiteral("12"));
    // The same price left with Enter does: 12 over the cost 10 is a margin of "20,00".
    t.Enter();
    EXPECT_EQ(t.Campo("Lucro")->text(), QStringLiteral("20,00"));
    // Promotion above the price.
    t.Preenche("DataIniPromocao", QStringLiteral("01/03/2024"));
    // The promotion dates are filled so that the promotional price is the one that refuses Ok.
    t.Enter();
    t.Preenche("DataFimPromocao", QStringLiteral("31/03/2024"));
    t.Enter();
    t.Preenche("PrecoPromocional", QStringLiteral("13"));
    // The promotional price is left with Tab, so the check happens only at Ok.
    t.Tecla(Qt::Key_Tab);
    // 13 above the price 12 refuses the confirmation.
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().value(0), QStringLiteral("Preço promocional não pode ser maior do que o preço de venda."));
    // The product was stored without a price and none was written.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select coalesce(PRECO, 0) from PRODUTO")).toDouble(), 0);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, TipoDeProducaoInvalido)
{
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    // "X" is not one of T, P, S or I: the message names the valid letters and the field is
    // emptied.
    t.Preenche(QStringLiteral("X"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Indicador de produção inválido.\rSelecione (T)erceiros, "
                                                             "(P)rópria, (S)erviço ou (I)mportado.")});
    EXPECT_TRUE(t.Campo("TipoProd")->text().isEmpty());
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, ModoDeUmDigitoComFiliaisDeDoisDigitos)
{
    // Mode 'E' gives each branch a single digit, and the two branches added have two-digit codes.
    Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = 'E'"));
    // Branches 10 and 21 are both out of range for one digit.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('10', 'DEZ')"));
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('21', 'VINTE E UM')"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    // Opening the form warns once for each such branch, naming the code and the name.
    ASSERT_EQ(mensagens.registros.size(), 2);
    EXPECT_TRUE(mensagens.registros[0].texto.contains(QStringLiteral("\"10 DEZ\"")));
    EXPECT_TRUE(mensagens.registros[1].texto.contains(QStringLiteral("\"21 VINTE E UM\"")));
    // F2 refuses the inclusion with the code option wrong: the form stays idle and the inclusion
    // button enabled.
    t.Tecla(Qt::Key_F2);
    ASSERT_EQ(mensagens.registros.size(), 3);
    EXPECT_TRUE(mensagens.registros[2].texto.startsWith(QStringLiteral("Opção inválida para geração de código de produto.")));
    EXPECT_TRUE(t.f->OpcaoProd.Ociosa());
    EXPECT_TRUE(t.Bt("BtInc")->isEnabled());
    t.f->close();
}

TEST_F(CadastroProdutos, ExibicaoSomaEstoqueECustoDaUltimaGrade)
{
    // ALIQIPI 10 is part of the last-entry price shown below.
    Produto(QStringLiteral("000050"), QStringLiteral("CAMISETA"), QStringLiteral(", ALIQIPI"), QStringLiteral(", 10"));
    // The product is stored with type 'V'.
    Executa(QStringLiteral("update PRODUTO set TIPOPROD = 'V'"));
    // DADOSESTATISTICOSIPINFENT 'S' brings the entry data with its tax onto the consultation
    // screen.
    Executa(QStringLiteral("update PARACAD set DADOSESTATISTICOSIPINFENT = 'S'"));
    // Two grades of branch 01: stock 3 at cost 10 and stock 4 at cost 12.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO) values "
                           "('01', '000050', '0101', 3, 10)"));
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO) values "
                           "('01', '000050', '0102', 4, 12)"));
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, NUMORD) values "
                           "('01', '000001', '123', '2024-03-01', 1)"));
    // One entry invoice item: two units at 100 each, without a discount.
    Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, QUANTIDADE, PRECONF, DESCVLR) "
                           "values ('01', '000001', '123', '000050', 2, 100, 0)"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    // F5 is the consultation, and the code typed next loads the product.
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("50"));
    // The stock is the sum over the grades, 3 + 4 = 7, and the cost is that of the last grade, 12.
    EXPECT_EQ(t.Campo("Estoque")->text(), QStringLiteral("7,00"));
    EXPECT_EQ(t.Campo("PrecoCusto")->text(), QStringLiteral("12,00"));
    // The stored type 'V' is shown as "P".
    EXPECT_EQ(t.Campo("TipoProd")->text(), QStringLiteral("P"));
    // The entry price 100 and the product's 10% IPI fit the "110,00" shown.
    EXPECT_EQ(t.Campo("Pr_Ult_Ent1")->text(), QStringLiteral("110,00"));
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Consulta);
    t.f->close();
}

TEST_F(CadastroProdutos, PesquisaENavegacao)
{
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3')"));
    // The search shows code, description and stock.
    Executa(QStringLiteral("update or insert into CONFPESQUISA (TABELA, CAMPOS) values ('PRODUTO', "
                           "'CODPROD#DESCRICAO#ESTOQUE#') matching (TABELA)"));
    Produto(QStringLiteral("000011"), QStringLiteral("OLEO 20W50"));
    Produto(QStringLiteral("000010"), QStringLiteral("OLEO 20W50"));
    Produto(QStringLiteral("000012"), QStringLiteral("CAFE TORRADO"));
    // CAFE PROVISORIO is not among the rows found for "CAFE" below.
    Produto(QStringLiteral("P00001"), QStringLiteral("CAFE PROVISORIO"));
    // Branch 03 has stock 3 and 4 for 000012 and branch 01 has 9.
    for (const char* linha : {"'03', '000012', '0101', 3", "'03', '000012', '0102', 4", "'01', '000012', '0000', 9"})
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values (%1)")
                    .arg(QString::fromLatin1(linha)));
    // With the user in branch 03 the stock column below sums only that branch: 3 + 4 = 7.
    LoginContext().CodEmpresa = QStringLiteral("03");
    LoginContext().Usuario = QStringLiteral("JOAO");
    // Access level 3 leaves alteration and deletion available after a search.
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    // F8 puts the focus in the search text.
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EdtPesquisa"));
    t.Digita(QStringLiteral("CAFE"));
    t.Clica("BtLocalizar");
    TGradeDados* grade = t.f->GridProdutos;
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The grid's dataset holds the one product found, with the branch-03 stock 7.
    EXPECT_EQ(grade->DataSet()->FieldByName(QStringLiteral("ESTOQUE")).AsFloat(), 7.0);
    EXPECT_EQ(grade->DataSet()->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), QStringLiteral("000012"));

    t.Preenche("EdtPesquisa", QStringLiteral("XYZ"));
    t.Clica("BtLocalizar");
    // A text that matches nothing is refused and the search field emptied.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não existem produtos cadastrados com essas iniciais.")});
    EXPECT_TRUE(t.Campo("EdtPesquisa")->text().isEmpty());

    t.Preenche("EdtPesquisa", QStringLiteral("OLEO"));
    t.Clica("BtLocalizar");
    // The two OLEO products are found; 000011 was inserted first, but the second row is the one
    // that gives it below.
    ASSERT_EQ(grade->model()->rowCount(), 2);
    grade->setFocus();
    // Down and Enter choose the second row and put the form in the search state.
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Pesquisa);
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000011"));
    // Habilitados lists the enabled buttons: alteration, deletion and navigation, but not
    // inclusion.
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Anterior,Proximo,Sair"));
    mensagens.registros.clear();
    // Previous from 000011 goes to 000010, with its description.
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000010"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("OLEO 20W50"));
    t.Clica("BtCancelar");

    // A consultation by code, cancelling the search first.
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("10"));
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Consulta);
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000010"));
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Anterior,Proximo,Sair"));
    // Before 000010 nothing is found in this order, so Previous reports it; the streamed values
    // show the code and the order when it fails.
    t.Clica("BtAnterior");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Produto anterior não encontrado.")}) << t.Campo("CodProd")->text().toStdString() << t.f->OrdemNavegacao.toStdString();
    t.f->close();
}

TEST_F(CadastroProdutos, ConfiguracaoDaPesquisaSoParaAdministradores)
{
    // A user other than an administrator asks for the search configuration.
    LoginContext().Usuario = QStringLiteral("JOAO");
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F8);
    QAction* configurar = t.f->findChild<QAction*>(QStringLiteral("Pesquisa"));
    ASSERT_TRUE(configurar);
    // The configuration action is run directly, as the menu does.
    configurar->trigger();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa.")});
    t.f->close();
}

TEST_F(CadastroProdutos, GravacaoGuardaOEspelhoFiscal)
{
    // PRECO 4.5 and ICMS rate 18 are among the stored fields the saved value below comes from.
    Produto(QStringLiteral("000123"), QStringLiteral("GASOLINA COMUM"), QStringLiteral(", PRECO, ALIQICMSREG00"),
            QStringLiteral(", 4.5, 18"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("123"));
    // Ok on an alteration with nothing changed still saves.
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The expected ESPELHOMERCSERV value is fixed for this product's stored fields.
    EXPECT_EQ(Valor(QStringLiteral("select ESPELHOMERCSERV from PRODUTODETALHE where CODPROD = '000123'")).toString(),
              QStringLiteral("919BCADFCE59F81B36C61ACFC4A41519"));
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, ExclusaoApagaTudoDoProdutoSemMovimento)
{
    LoginContext().UsarLog = true;
    LoginContext().UsarInteg = true;
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')"));
    Produto(QStringLiteral("000070"), QStringLiteral("KIT LIMPEZA"));
    Produto(QStringLiteral("000071"), QStringLiteral("PANO"));
    // One row in each table that refers to 000070; 000071 is a component of kit 000070.
    const QStringList linhas = {
        "insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000070', '000071', 2)",
        "insert into APLICACOES (CODAPLIC, APLICACAO) values ('1', 'BOMBA')",
        "insert into PRODAPLIC (CODPROD, CODAPLIC) values ('000070', '1')",
        "insert into PRECOFILIAL (CODEMPRESA, CODPROD, PRECO) values ('01', '000070', 5)",
        "insert into PRECOFILIAL (CODEMPRESA, CODPROD, PRECO) values ('02', '000070', 6)",
        "insert into TRIBUTACAOICMSEMPRESA (CODEMPRESA, CODPROD, ALIQICMS) values ('01', '000070', 18)",
        "insert into PRODUNID (CODPROD, UNIDADE) values ('000070', 'CX')",
        "insert into CLASTIPOSERVICO (CODTIPOSERVICO, DESCRICAO) values ('000001', 'GERAL')",
        "insert into TIPOSERVICOPRODUTO (CODPROD, CODTIPOSERVICO) values ('000070', '000001')",
        "insert into PRODUTODETALHE (CODPROD) values ('000070')",
        "insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values ('01', '000070', '0000', 0)",
        "insert into RELPRFO (CODPROD, CODFORNEC, PRINCIPAL) values ('000070', '000001', 'S')",
    };
    for (const QString& l : linhas)
        Executa(l);
    TGravadorMensagens mensagens;
    // The one confirmation of the deletion is answered yes.
    mensagens.respostas = {true};
    Tela t;
    Abre(t);
    // F4 is the deletion, and the code typed next deletes at once after the confirmation.
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("70"));
    // A product without movements gets only the confirmation.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma a exclusão deste produto?")});
    for (const char* tabela : {"PRODUTO", "KITPADRAO", "PRODAPLIC", "PRECOFILIAL", "TRIBUTACAOICMSEMPRESA", "PRODUNID",
                               "TIPOSERVICOPRODUTO", "PRODUTODETALHE", "COMPPROD", "RELPRFO"})
        EXPECT_EQ(Conta(QString::fromLatin1(tabela), QStringLiteral("CODPROD = '000070'")), 0) << tabela;
    EXPECT_EQ(Conta(QStringLiteral("PRODUTO"), QStringLiteral("CODPROD = '000071'")), 1);
    // The kit row goes with the kit, while the component 000071 stays as a product.
    EXPECT_EQ(Conta(QStringLiteral("KITPADRAO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG"), QStringLiteral("CHAVE = '000070' and ACAO = 'Exclusão'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG"), QStringLiteral("TABELA = 'PRODUTO' and CHAVE = '000070' and ACAO = 'E'")), 1);
    // Back to the deletion, asking the next code.
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Exclusao);
    // The deletion stays the option and the focus waits on the code for the next product.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    t.f->close();
}

TEST_F(CadastroProdutos, ProdutoMovimentadoEmOutraFilialSoEDesativado)
{
    LoginContext().UsarLog = true;
    Produto(QStringLiteral("000080"), QStringLiteral("ARLA"));
    // A movement in branch 02 is enough to keep the product from being deleted.
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('02', 'C', '1', '1', '000080', '0000', "
                           "'2024-03-01', 'EN', 1)"));
    TGravadorMensagens mensagens;
    // Both questions are answered yes: the deletion, then the deactivation.
    mensagens.respostas = {true, true};
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("80"));
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Confirma a exclusão deste produto?"),
                                               QStringLiteral("Existem movimentos para este produto .\r Deseja desativá-lo?")}));
    // The product is deactivated instead of deleted, and the log records "Desativou".
    EXPECT_EQ(Valor(QStringLiteral("select ATIVO from PRODUTO where CODPROD = '000080'")).toString(), QStringLiteral("N"));
    EXPECT_EQ(Conta(QStringLiteral("MOVLOG"), QStringLiteral("CHAVE = '000080' and ACAO = 'Desativou'")), 1);
    t.f->close();
}

// A product named on a quote, an invoice or a serial or lot record is moved
// too: the deletion offers the deactivation and, refused, leaves it alone.
TEST_F(CadastroProdutos, DocumentosDoProdutoImpedemAExclusao)
{
    // One kind of document per entry; each is inserted alone and must by itself stop the deletion.
    const char* const documentos[] = {
        "insert into ORCITEM (CODEMPRESA, CODORC, CODPROD, CODGRADE) values ('01', '00000001', '000081', '0000')",
        "insert into ORCITENSKIT (CODEMPRESA, CODORC, CODKIT, CODPROD) values ('01', '00000001', '000099', '000081')",
        "insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD) values ('01', '00000001', '1', 1, '000081')",
        "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE) values ('01', '1', '000001', "
        "'000081', '0000')",
        "insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE) values ('S1', '000081', "
        "'01', '55', '00000001', '0000000000')",
        "insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE) values ('01', 'EN', '1', '000081', 'L1')",
    };
    Produto(QStringLiteral("000081"), QStringLiteral("ARLA"));
    for (const char* documento : documentos) {
        const QString sql = QString::fromUtf8(documento);
        // The failing statement is shown with any failure of its case.
        SCOPED_TRACE(sql.toStdString());
        Executa(sql);
        TGravadorMensagens mensagens;
        // The deletion is confirmed and the deactivation refused.
        mensagens.respostas = {true, false};
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F4);
        t.Preenche(QStringLiteral("81"));
        EXPECT_EQ(mensagens.Textos(),
                  (QStringList{QStringLiteral("Confirma a exclusão deste produto?"),
                               QStringLiteral("Existem movimentos para este produto .\r Deseja desativá-lo?")}));
        // With the deactivation refused the product stays active.
        EXPECT_EQ(Valor(QStringLiteral("select ATIVO from PRODUTO where CODPROD = '000081'")).toString(),
                  QStringLiteral("S"));
        t.f->close();
        // The table is the third word of the insert ("insert into ORCITEM …" gives ORCITEM), so
        // the document row is removed before the next case.
        Executa(QStringLiteral("delete from %1").arg(sql.section(QLatin1Char(' '), 2, 2)));
    }
}

TEST_F(CadastroProdutos, AlteracaoComPrecoPorFilialFornecedorECustoDeTodasAsFiliais)
{
    LoginContext().UsarInteg = true;
    // PRECOPORFILIAL sends the price to PRECOFILIAL; PRECOCUSTOINT sends the cost to every branch.
    Executa(QStringLiteral("update PARAFAT set PRECOPORFILIAL = 'S', PRECOCUSTOINT = 'S'"));
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000001', 'DISTRIBUIDORA', 'S')"));
    // PRODUTO.PRECO is 3 and must stay 3 with prices per branch.
    Produto(QStringLiteral("000090"), QStringLiteral("ADITIVO"), QStringLiteral(", PRECO"), QStringLiteral(", 3"));
    // Only branch 01 has a stock row; branch 02 gets one when the cost is saved.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO, PRECOMEDIO) "
                           "values ('01', '000090', '0000', 2, 5, 4)"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("90"));
    t.Aba(2);
    // The cost 7 and the price 9 are left with Enter on the prices page.
    t.Sai("PrecoCusto", QStringLiteral("7"));
    t.Sai("Preco", QStringLiteral("9"));
    // The supplier typed as "1" is completed to "000001" and its name shown.
    t.Sai("edCodFornec", QStringLiteral("1"));
    EXPECT_EQ(t.Campo("edCodFornec")->text(), QStringLiteral("000001"));
    EXPECT_EQ(t.Campo("edMostraFornec")->text(), QStringLiteral("DISTRIBUIDORA"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The price goes to the branch-01 row of PRECOFILIAL while PRODUTO keeps 3.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PRECO from PRECOFILIAL where CODEMPRESA = '01' and CODPROD = '000090'")).toDouble(), 9);
    // The promotion start left empty is stored as the value the test expects in DATAINIPROMO
    // rather than as a null.
    EXPECT_EQ(Valor(QStringLiteral("select DATAINIPROMO from PRECOFILIAL")).toDate(), QDate(1899, 12, 30));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PRECO from PRODUTO")).toDouble(), 3);
    // The cost 7 is in two stock rows: the existing one of branch 01 and a new one of branch 02.
    EXPECT_EQ(Conta(QStringLiteral("COMPPROD"), QStringLiteral("PRECOCUSTO = 7")), 2);
    EXPECT_EQ(Conta(QStringLiteral("RELPRFO"), QStringLiteral("CODPROD = '000090' and CODFORNEC = '000001' and PRINCIPAL = 'S'")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select PRINCIPALFORNEC from PRODUTO")).toString(), QStringLiteral("000001"));
    // Integration keys are the key fields joined with ';' and ending in ';': product, supplier and
    // principal flag here.
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG"), QStringLiteral("TABELA = 'RELPRFO' and ACAO = 'I' and CHAVE = '000090;000001;S;'")), 1);
    // The new branch-02 stock row is sent to integration as an inclusion.
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG"), QStringLiteral("TABELA = 'COMPPROD' and ACAO = 'I' and CHAVE = '000090;02;0000;'")), 1);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, UnidadesDeProdutoMovimentadoNaoMudam)
{
    Produto(QStringLiteral("000091"), QStringLiteral("ETANOL"));
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '1', '1', '000091', '0000', "
                           "'2024-03-01', 'EN', 1)"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("91"));
    // A product with movements keeps its units: both unit fields are disabled while the
    // description stays editable.
    EXPECT_FALSE(t.Campo("UnidadeEnt")->isEnabled());
    EXPECT_FALSE(t.Campo("UnidadeSaida")->isEnabled());
    EXPECT_TRUE(t.Campo("Descricao")->isEnabled());
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

// A one-letter unit typed on the first page and Ok pressed on another: the
// refusal brings the first page back with the unit as typed and focused.
TEST_F(CadastroProdutos, UnidadeRecusadaNoOkMostraAPaginaEGuardaODigitado)
{
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    t.Sai("TipoProd", QStringLiteral("T"));
    t.Sai("Descricao", QStringLiteral("GASOLINA COMUM"));
    // The one-letter unit is typed without Enter, so it is first judged at Ok.
    t.Preenche("UnidadeEnt", QStringLiteral("L"));
    t.Aba(1);
    t.Sai("CodTribut00", QStringLiteral("40"));
    // The messages up to here are dropped, so only the refusal of Ok is compared.
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Unidade de entrada não pode ter menos de 2 caracteres.")});
    // The refusal brings back the first page, the one with the unit.
    EXPECT_EQ(t.f->PageProdutos->currentWidget(), t.f->DadosIniciais);
    EXPECT_EQ(t.Campo("UnidadeEnt")->text(), QStringLiteral("L"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("UnidadeEnt"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("GASOLINA COMUM"));
    EXPECT_EQ(Conta(QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO = 'GASOLINA COMUM'")), 0);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

// Units locked by the product's movements are not checked again by Ok: a
// fuel stored with "L" is altered and saved.
TEST_F(CadastroProdutos, AlteracaoNaoVerificaUnidadesTravadas)
{
    Produto(QStringLiteral("000092"), QStringLiteral("GASOLINA"));
    // The stored units have one letter, which a typed unit may not have.
    Executa(QStringLiteral("update PRODUTO set UNIDADEENT = 'L', UNIDADESAIDA = 'L' where CODPROD = '000092'"));
    // A movement locks both unit fields.
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '1', '1', '000092', '0000', "
                           "'2024-03-01', 'EN', 1)"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("92"));
    // The locked state must hold before Ok for the test to mean anything.
    ASSERT_FALSE(t.Campo("UnidadeEnt")->isEnabled());
    t.Preenche("Descricao", QStringLiteral("GASOLINA ADITIVADA"));
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // "GASOLINA ADITIVADALL": the new description saved with both stored units "L" kept.
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO || UNIDADEENT || UNIDADESAIDA from PRODUTO where CODPROD = '000092'"))
                  .toString(),
              QStringLiteral("GASOLINA ADITIVADALL"));
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, OutrosCamposRecusados)
{
    // REPETIRREF 'N' refuses a reference another product already has.
    Executa(QStringLiteral("update PARAFAT set REPETIRREF = 'N'"));
    // Product 000060 holds the reference 789.
    Produto(QStringLiteral("000060"), QStringLiteral("VELA"), QStringLiteral(", REFERENCIA"), QStringLiteral(", '789'"));
    Executa(QStringLiteral("insert into LOCPROD (CODLOCAL, DESCRICAO) values ('00000005', 'PRATELEIRA')"));
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensagem;
        const char* depois;
    } casos[] = {
        {"Referencia", "789", "Referência já informada.", ""},
        {"Garantia", "12a", "Digite apenas números.", ""},
        {"CodLocal", "5", "", "00000005"},
        {"CodLocal", "6", "Localização não cadastrada.", ""},
    };
    // A typed reference in use and letters in the guarantee are refused and emptied; a known
    // location "5" is completed to "00000005", an unknown one refused.
    for (const Caso& c : casos) {
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F2);
        // The guarantee field is on page 3.
        if (QByteArray(c.campo) == "Garantia")
            t.Aba(3);
        t.Sai(c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.campo;
        // The field keeps the completed code or is left empty after a refusal.
        EXPECT_EQ(t.Campo(c.campo)->text(), QString::fromUtf8(c.depois)) << c.campo;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

TEST_F(CadastroProdutos, AplicacoesMarcadasSaoGravadas)
{
    for (const char* a : {"'1', 'BOMBA'", "'2', 'FILTRO'", "'3', 'MOTOR'"})
        Executa(QStringLiteral("insert into APLICACOES (CODAPLIC, APLICACAO) values (%1)").arg(QString::fromLatin1(a)));
    Produto(QStringLiteral("000061"), QStringLiteral("JUNTA"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("61"));
    t.Aba(4);
    QListWidget* lista = t.f->findChild<QListWidget*>(QStringLiteral("ListaAplic"));
    ASSERT_EQ(lista->count(), 3);
    // The list shows each application with a leading space.
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral(" BOMBA"));
    for (int i : {0, 1}) {
        // Only the first two applications, BOMBA and FILTRO, are ticked.
        const QRect r = lista->visualItemRect(lista->item(i));
        // The click lands 8 pixels into the item, on its check box.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    }
    ASSERT_EQ(lista->item(0)->checkState(), Qt::Checked);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Exactly the two ticked applications are written, and no row for MOTOR.
    EXPECT_EQ(Conta(QStringLiteral("PRODAPLIC"), QStringLiteral("CODPROD = '000061' and CODAPLIC in ('1', '2')")), 2);
    EXPECT_EQ(Conta(QStringLiteral("PRODAPLIC")), 2);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, VerificacoesTributarias)
{
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('6102', 'VENDA FORA')"));
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('5102', 'VENDA')"));
    // Classification 001 is the one typed in the CSOSN case.
    Executa(QStringLiteral("insert into CLASFISC (CODCLASFIS, CODIGONCM) values ('001', '27101259')"));
    struct Caso {
        const char* nome;
        const char* preparo; // SQL run before opening the screen ("" none)
        QList<std::pair<const char*, const char*>> campos; // tax page fields left with Enter
        const char* marca;                                  // check box clicked ("" none)
        const char* mensagem;
        const char* consulta; // value stored afterwards ("" not checked)
        const char* esperado;
    } casos[] = {
        {"cst060", "", {{"CodTribut00", "060"}}, "", "Produto com código de CST 060 deve ser marcado como substituição tributária.", "", ""},
        {"cst000", "", {{"CodTribut00", "000"}}, "", "Para o código de CST 000 a alíquota de Icms deve ser maior que zero.", "", ""},
        {"cst000st", "", {{"CodTribut00", "000"}, {"AliqIcmsReg00", "18"}, {"BaseIcmsReg00", "100"}}, "SubsTrib",
         "Código de CST 000 não compatível com substituição tributária.", "", ""},
        // What the sales screen reads for the home state: rate, base and CST.
        {"cst000Gravado", "", {{"CodTribut00", "0"}, {"AliqIcmsReg00", "18"}, {"BaseIcmsReg00", "100"}}, "", "",
         "select CODTRIBUT00 || ':' || cast(ALIQICMSREG00 * 100 as integer) || ':' || cast(BASEICMSREG00 * 100 as integer) "
         "|| ':' || SUBSTRIB from PRODUTO", "000:1800:10000:N"},
        {"pis01", "", {{"CstPis", "1"}, {"CstCofins", "50"}}, "", "Favor preencher a alíquota do PIS.", "", ""},
        {"pis50", "", {{"CstPis", "50"}, {"CstCofins", "50"}}, "", "",
         "select PIS_CST || COFINS_CST from PRODUTODETALHE", "5050"},
        {"csosn", "", {{"CodCsosn", "101"}}, "", "", "select CODCSOSN from PRODUTODETALHE", "0101"},
        {"csosnBranco", "update or insert into PARANFE (CODEMPRESA, TIPOAMBIENTE, CODREGTRIBUT) values ('01', '2', '1') matching (CODEMPRESA)",
         {{"CodClasFis", "1"}}, "", "O campo CSOSN não pode ficar em branco.", "", ""},
        {"classificacao", "update or insert into PARANFE (CODEMPRESA, TIPOAMBIENTE, CODREGTRIBUT) values ('01', '2', '3') matching (CODEMPRESA)",
         {}, "", "O campo classificação fiscal não pode ficar em branco.", "", ""},
        {"cfop", "update PARANF set IMPORTACFOPORCPDV = 'S'", {{"CFOPForaUF", "6102"}, {"CFOPDentroUF", "6102"}}, "",
         // once when the field is left with Enter, again at the confirmation
         "CFOP para dentro do estado, o campo deve começar com 5.|CFOP para dentro do estado, o campo deve começar com 5.",
         "", ""},
        {"tipos", "update PARACAD set ICMSPORREGIAO = 'S'", {}, "*", "", "select TIPODIVERSOS from PRODUTO", "123456"},
        {"icmsEmpresa",
         "insert into TRIBUTACAOICMSEMPRESA (CODEMPRESA, CODPROD, ALIQICMS) values ('01', '000095', 12); "
         "update PARACAD set TRIBUTACAOICMSEMPRESA = 'S'",
         {{"AliqIcmsReg00", "17"}}, "", "", "select count(*) || cast(max(ALIQICMS) as integer) from TRIBUTACAOICMSEMPRESA", "112"},
    };
    // Each case starts from product 000095 with TIPODIVERSOS '35', no detail row, no per-company
    // rate and no NF-e parameters.
    for (const Caso& c : casos) {
        // The detail row goes first, before the product it belongs to.
        Executa(QStringLiteral("delete from PRODUTODETALHE"));
        Executa(QStringLiteral("delete from PRODUTO"));
        Executa(QStringLiteral("delete from TRIBUTACAOICMSEMPRESA"));
        Executa(QStringLiteral("delete from PARANFE"));
        Executa(QStringLiteral("update PARANF set IMPORTACFOPORCPDV = 'N'"));
        Executa(QStringLiteral("update PARACAD set TRIBUTACAOICMSEMPRESA = 'N'"));
        // TIPODIVERSOS '35' ticks boxes 2 and 4: each digit n ticks box n-1.
        Produto(QStringLiteral("000095"), QStringLiteral("DIESEL"), QStringLiteral(", TIPODIVERSOS"), QStringLiteral(", '35'"));
        // preparo can hold several statements joined by "; "; an empty one runs nothing.
        for (const QString& sql : QString::fromUtf8(c.preparo).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            Executa(sql);
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("95"));
        t.Aba(1);
        // The boxes from the stored '35' are checked in every case before its own steps.
        EXPECT_EQ(t.f->TipoDiversos[2]->isChecked() && t.f->TipoDiversos[4]->isChecked()
                      && !t.f->TipoDiversos[0]->isChecked(),
                  true)
            << c.nome;
        // Each field is left with Enter in the order given, so its own check runs before Ok.
        for (const auto& [campo, valor] : c.campos) {
            if (QByteArray(campo).startsWith("CFOP")) {
                // a valid out-of-state CFOP moves on to the supplier page: come back to the tax tab
                t.Aba(1);
                t.SubAba("Outros");
            }
            t.Sai(campo, QString::fromUtf8(valor));
        }
        // "*" ticks every box not yet ticked; the stored "35" with all six ticked is saved as
        // "123456".
        if (QByteArray(c.marca) == "*") {
            for (QCheckBox* m : t.f->TipoDiversos)
                if (!m->isChecked())
                    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(5, m->height() / 2));
        } else if (*c.marca) {
            // Any other non-empty marca is the object name of the one box to click.
            QCheckBox* m = t.f->findChild<QCheckBox*>(QString::fromLatin1(c.marca));
            QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(5, m->height() / 2));
        }
        t.Clica("BtOk");
        // With "CST 000" typed as "0" the saved "000:1800:10000:N" is the code, rate 18 and base
        // 100 each times 100, and no substitution.
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.nome;
        // Cases without a query check only the messages.
        if (*c.consulta)
            EXPECT_EQ(Valor(QString::fromLatin1(c.consulta)).toString(), QString::fromLatin1(c.esperado)) << c.nome;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

// Enter at the end of the substitution page and on the out-of-state CFOP moves on to the
// default CFOPs or to the supplier data.
TEST_F(CadastroProdutos, FocoAposSubstituicaoECfop)
{
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('6102', 'VENDA FORA')"));
    struct Caso {
        const char* nome;
        const char* preparo;  // SQL run before opening the screen ("" none)
        const char* subAba;   // page of the tax tab
        const char* marca;    // check box clicked first ("" none)
        const char* campo;    // field left with Enter
        const char* valor;    // typed into it (nullptr: a check box, only Enter)
        const char* pagina;   // page of the screen afterwards
        const char* foco;     // focused control afterwards
    } casos[] = {
        {"cfopFora", "update PARANF set IMPORTACFOPORCPDV = 'S'", "Outros", "", "CFOPForaUF", "6102", "Precos", "CodFabric"},
        {"margemZero", "update PARACAD set SUBSTRIBSAIDA = 'S', ICMSPORREGIAO = 'S'; update PARAFAT set USARICMLUCROPRODUTO = 'S'",
         "SubstTribut", "", "PercIcmMargemLucro", "0", "Precos", "CodFabric"},
        {"margemZeroCfop",
         "update PARACAD set SUBSTRIBSAIDA = 'S', ICMSPORREGIAO = 'S'; update PARAFAT set USARICMLUCROPRODUTO = 'S'; "
         "update PARANF set IMPORTACFOPORCPDV = 'S'",
         "SubstTribut", "", "PercIcmMargemLucro", "0", "Outros", "CFOPDentroUF"},
        {"margemSemSaida", "update PARACAD set SUBSTRIBSAIDA = 'N', ICMSPORREGIAO = 'S'; update PARAFAT set USARICMLUCROPRODUTO = 'S'",
         "SubstTribut", "", "PercIcmMargemLucro", "0", "SubstTribut", "*"},
        {"foraDesmarcado", "update PARACAD set SUBSTRIBSAIDA = 'S'", "SubstTribut", "", "SubsTribSaidaPFFora", nullptr,
         "Precos", "CodFabric"},
        {"foraMarcado", "update PARACAD set SUBSTRIBSAIDA = 'S'", "SubstTribut", "SubsTribSaidaPFFora", "SubsTribSaidaPFFora",
         nullptr, "SubstTribut", "PercBaseSubsTribSaidaPFFora"},
        {"icmsForaSemMargem", "update PARACAD set SUBSTRIBSAIDA = 'S'; update PARAFAT set USARICMLUCROPRODUTO = 'N'",
         "SubstTribut", "SubsTribSaidaPFFora", "PercIcmsSubsTribSaidaPFFora", "17", "Precos", "CodFabric"},
    };
    // The same product serves every case; the loop resets only the parameters.
    Produto(QStringLiteral("000097"), QStringLiteral("ARLA"));
    for (const Caso& c : casos) {
        // The three parameters the cases change are put back before each one.
        Executa(QStringLiteral("update PARANF set IMPORTACFOPORCPDV = 'N'"));
        Executa(QStringLiteral("update PARACAD set SUBSTRIBSAIDA = 'N', ICMSPORREGIAO = 'N'"));
        Executa(QStringLiteral("update PARAFAT set USARICMLUCROPRODUTO = 'N'"));
        // preparo is split on "; " as in the tax test.
        for (const QString& sql : QString::fromUtf8(c.preparo).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            Executa(sql);
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("97"));
        t.Aba(1);
        t.SubAba(c.subAba);
        // An empty marca clicks no box first.
        if (*c.marca)
            t.Marca(c.marca);
        // A null valor means the field is a check box: it is focused and Enter pressed, nothing
        // typed.
        if (c.valor)
            t.Sai(c.campo, QString::fromUtf8(c.valor));
        else {
            // The control is focused directly, since a click would tick or untick the box.
            t.f->findChild<QWidget*>(QString::fromLatin1(c.campo))->setFocus();
            t.Enter();
        }
        EXPECT_EQ(mensagens.Textos(), QStringList()) << c.nome;
        // "Precos" is the name of a main page; every other expected page is a page of the tax tab.
        const QString pagina = QByteArray(c.pagina) == "Precos" ? t.f->PageProdutos->currentWidget()->objectName()
                                                                : t.f->DadosTrib->currentWidget()->objectName();
        EXPECT_EQ(pagina, QString::fromLatin1(c.pagina)) << c.nome;
        if (QByteArray(c.foco) == "*") // no jump: Enter just goes on to the next field
            EXPECT_NE(t.FocoNome(), QStringLiteral("CodFabric")) << c.nome;
        else
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco)) << c.nome;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

TEST_F(CadastroProdutos, IvaAcimaDeCemVoltaAZero)
{
    Produto(QStringLiteral("000096"), QStringLiteral("GLP"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("96"));
    t.Aba(1);
    // 100,01 is over the 100% limit.
    t.Preenche("PercIVA", QStringLiteral("100,01"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Percentual de IVA não pode ser maior que 100%")});
    // The refused percentage goes back to zero.
    EXPECT_EQ(t.f->PercIVA->Valor(), 0.0);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

namespace {
// Ticks a grade kind as the user does, clicking its box.
void MarcaGrade(Tela& t, int linha)
{
    // The grade-kind list of the form: row 0 common, row 1 special, row 2 composite, as the grade
    // tests use it.
    QListWidget* lista = t.f->findChild<QListWidget*>(QStringLiteral("Grade"));
    const QRect r = lista->visualItemRect(lista->item(linha));
    // The click lands 8 pixels into the item, on its check box.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
}
// The grade dialog as a user who picks 0101 and 0102 with their bar codes.
void EscolheGrades(QDialog* dialogo)
{
    // ListaGrades is shared state read by the register; the tests that use it clear it afterwards.
    ListaGrades() = {QStringLiteral("0101"), QStringLiteral("0102")};
    *FCdProd()->BarrasPorGrade() = {QStringLiteral("0101=7891"), QStringLiteral("0102=7892")};
    *FCdProd()->PrecosPorGrade() = {QStringLiteral("0101=10,50"), QStringLiteral("0102=")};
    // The pairs are "grade=value": "0102=" has no price and is saved as 0, and "10,50" as 1050
    // hundredths.
    dialogo->accept();
}
}

TEST_F(CadastroProdutos, GradesComunsGravamRelacoesELinhasDeEstoque)
{
    // With grade control on, the grade kinds can be ticked.
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S'"));
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL 2')"));
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3')"));
    LoginContext().UsarInteg = true;
    // PRECOCUSTOINT 'S' writes a stock row for every branch; 'N' only for the user's branch.
    for (const char* integrado : {"S", "N"}) {
        Executa(QStringLiteral("update PARAFAT set PRECOCUSTOINT = :P1"), {QString::fromLatin1(integrado)});
        // Grade and stock rows and integration records are emptied so each pass counts only its
        // own.
        Executa(QStringLiteral("delete from PRODGRADE"));
        Executa(QStringLiteral("delete from COMPPROD"));
        Executa(QStringLiteral("delete from MVINTEG"));
        TGravadorMensagens mensagens;
        // The grade dialog answers with grades 0101 and 0102.
        mensagens.aoAbrirDialogo = EscolheGrades;
        Tela t;
        Abre(t);
        IncluiMinimo(t, QStringLiteral("CAMISA POLO"));
        // Row 0 is the common grade; ticking it enables the grade button.
        MarcaGrade(t, 0);
        ASSERT_TRUE(t.Bt("btGrade")->isEnabled());
        // The button opens the grade dialog, answered by EscolheGrades.
        t.Clica("btGrade");
        t.Sai("EstMinimo", QStringLiteral("2"));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Codigo do produto CAMISA POLO é 000001.")}) << integrado;
        EXPECT_EQ(Valor(QStringLiteral("select GRADE from PRODUTO where CODPROD = '000001'")).toInt(), 1);
        // "0101:7891:1050;0102:7892:0": each grade with its bar code and its price in hundredths,
        // 10,50 and none.
        EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || ':' || CODBARRA || ':' || cast(PRECOGRADE * 100 as integer), "
                                       "';') from (select * from PRODGRADE order by CODGRADE)"))
                      .toString(),
                  QStringLiteral("0101:7891:1050;0102:7892:0"));
        // Integrated cost: 2 grades × 3 branches (01, 02, 03) = 6 rows; otherwise 2 grades in one
        // branch.
        const int linhas = QByteArray(integrado) == "S" ? 6 : 2;
        EXPECT_EQ(Conta(QStringLiteral("COMPPROD"), QStringLiteral("CODGRADE in ('0101', '0102')")), linhas) << integrado;
        // The minimum stock 2 is written only in the rows of the user's branch 01.
        EXPECT_EQ(Conta(QStringLiteral("COMPPROD"), QStringLiteral("ESTMINIMO = 2")), 2) << integrado;
        EXPECT_EQ(Conta(QStringLiteral("COMPPROD"), QStringLiteral("ESTMINIMO = 2 and CODEMPRESA = '01'")), 2);
        // Each grade is sent to integration once.
        EXPECT_EQ(Conta(QStringLiteral("MVINTEG"), QStringLiteral("TABELA = 'PRODGRADE' and ACAO = 'I'")), 2);
        t.f->OpcaoProd.Cancela();
        t.f->close();
        // The product is removed so the next pass is given the code 000001 again.
        Executa(QStringLiteral("delete from PRODUTODETALHE"));
        Executa(QStringLiteral("delete from PRODUTO"));
    }
}

TEST_F(CadastroProdutos, TipoDeGradeRecusado)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S'"));
    // CALCA has grade kind 1 with grade 0101; MEIA has no grade.
    Produto(QStringLiteral("000101"), QStringLiteral("CALCA"));
    Executa(QStringLiteral("update PRODUTO set GRADE = 1 where CODPROD = '000101'"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000101', '0101')"));
    Produto(QStringLiteral("000102"), QStringLiteral("MEIA"));
    // Each product gets one movement: CALCA in its grade 0101, MEIA in grade 0000.
    for (const auto& [produto, grade] : {std::pair{"000101", "0101"}, std::pair{"000102", "0000"}})
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '1', '1', :P1, :P2, '2024-03-01', "
                               "'EN', 1)"),
                {QString::fromLatin1(produto), QString::fromLatin1(grade)});
    struct Caso {
        const char* codigo; // "" a new service product
        int linha;
        const char* mensagem;
        int marcado; // kind ticked afterwards
    } casos[] = {
        {"101", 0, "Atenção!\rExiste movimentações para as grades deste produto.\rTipo de grade do produto não pode ser alterado.", 1},
        {"102", 0, "Existe movimentações para este produto.\rNão é possivel incluir grades.", 0},
        {"", 1, "Este produto é um serviço e não poderá controlar grade.", 0},
    };
    // A moved product with grade keeps its kind, 1; a moved one without grade cannot get one; a
    // new service cannot have grade.
    for (const Caso& c : casos) {
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        // An empty code starts an inclusion typed as service "S".
        if (*c.codigo) {
            t.Tecla(Qt::Key_F3);
            t.Preenche(QString::fromLatin1(c.codigo));
        } else {
            t.Tecla(Qt::Key_F2);
            t.Preenche(QStringLiteral("S"));
        }
        MarcaGrade(t, c.linha);
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo;
        // TipoGradeMarcado gives the ticked row plus one, or 0 when none is ticked.
        EXPECT_EQ(t.f->TipoGradeMarcado(), c.marcado) << c.codigo;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

TEST_F(CadastroProdutos, TrocaDeGradeComumParaCompostaPergunta)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S'"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = EscolheGrades;
    // The one question is answered no.
    mensagens.respostas = {false};
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    // The common grade is ticked and its grades chosen in the dialog.
    MarcaGrade(t, 0);
    t.Clica("btGrade");
    // Ticking the composite row makes the kind 3 before the grade button is pressed.
    MarcaGrade(t, 2);
    EXPECT_EQ(t.f->TipoGradeMarcado(), 3);
    t.Clica("btGrade");
    // Moving from common to composite asks first whether the common grade may be deleted.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("A grade comum será excluída, pois foi alterada de\rgrade "
                                                             "comum para grade composta.\rDeseja continuar?")});
    // With the answer no, no kind is left ticked and the two grades chosen stay in ListaGrades.
    EXPECT_EQ(t.f->TipoGradeMarcado(), 0);
    EXPECT_EQ(ListaGrades().size(), 2);
    t.f->OpcaoProd.Cancela();
    t.f->close();
    // The shared list is emptied so the next test starts without grades.
    ListaGrades().clear();
}

TEST_F(CadastroProdutos, GradeEspecialTemUmaLinhaDeEstoque)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S'"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = EscolheGrades;
    Tela t;
    Abre(t);
    IncluiMinimo(t, QStringLiteral("TINTA"));
    // Row 1 is the special grade.
    MarcaGrade(t, 1);
    t.Clica("btGrade");
    t.Clica("BtOk");
    // The special kind is stored as GRADE 2.
    EXPECT_EQ(Valor(QStringLiteral("select GRADE from PRODUTO")).toInt(), 2);
    EXPECT_EQ(Conta(QStringLiteral("PRODGRADE")), 2);
    // Both grades are related to the product, but the special grade keeps a single stock row,
    // grade 0000.
    EXPECT_EQ(Conta(QStringLiteral("COMPPROD")), 1);
    EXPECT_EQ(Conta(QStringLiteral("COMPPROD"), QStringLiteral("CODGRADE = '0000'")), 1);
    t.f->OpcaoProd.Cancela();
    t.f->close();
    ListaGrades().clear();
}

// The selection form open over the register, as the user sees it.
static TFProProdu* JanelaSelecao()
{
    // Only a visible selection form counts, so one that was closed but not yet deleted is not
    // returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TFProProdu*>(w); s && s->isVisible())
            return s;
    // No visible selection form is open.
    return nullptr;
}

TEST_F(CadastroProdutos, SelecaoEListagemAbremSemEsperarEMostramOEscolhido)
{
    Produto(QStringLiteral("000120"), QStringLiteral("GRAXA AZUL"));
    Produto(QStringLiteral("000121"), QStringLiteral("ARLA 32"));
    Tela t;
    Abre(t);
    // F6 (listing) shows the form and returns at once: the register stays usable.
    t.Tecla(Qt::Key_F6);
    // F6 opens the selection form for a listing.
    TFProProdu* selecao = JanelaSelecao();
    ASSERT_NE(selecao, nullptr);
    EXPECT_EQ(selecao->windowTitle(), QStringLiteral("Seleção de Produtos"));
    // The form is not modal, so the register stays usable behind it.
    EXPECT_FALSE(selecao->isModal());
    // Tag 0 is the listing; F7 below makes it 1 on the same form.
    EXPECT_EQ(selecao->Tag, 0);
    EXPECT_TRUE(t.f->isEnabled());
    // F7 over it uses the same form, now for a selection.
    t.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    // F7 over an open selection uses the same form rather than opening another.
    t.Tecla(Qt::Key_F7);
    EXPECT_EQ(JanelaSelecao(), selecao);
    EXPECT_EQ(selecao->Tag, 1);
    // A product picked there is shown by the register.
    ASSERT_TRUE(QTest::qWaitForWindowActive(selecao));
    auto* texto = selecao->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
    ASSERT_NE(texto, nullptr);
    QTest::keyClicks(texto, QStringLiteral("ARLA"));
    // Enter on "ARLA" chooses the matching product and hands it to the register.
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000121"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("ARLA 32"));
    // The chosen product puts the register in the search state.
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Pesquisa);
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Anterior,Proximo,Sair"));
    // Closing the register closes a selection left open.
    t.Clica("BtCancelar");
    // The selection is opened again before closing the register.
    t.Tecla(Qt::Key_F6);
    ASSERT_NE(JanelaSelecao(), nullptr);
    t.f->close();
    // Deleting the closed windows here lets the next check see whether the selection went with the
    // register.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(JanelaSelecao(), nullptr);
}

TEST_F(CadastroProdutos, ServicoComAtividadeDeNfse)
{
    // The branch has NFS-e parameters, so a service shows the NFS-e activity group.
    Executa(QStringLiteral("insert into PARANFSE (CODEMPRESA, TIPOAMBIENTE) values ('01', '2')"));
    // Two activities, each with its own service-list item: 4520001 with 14.01 and 4520002 with
    // 14.02.
    Executa(QStringLiteral("insert into LISTASERVICOSNFSE (CODIGOATIVIDADE, DESCRICAOATIVIDADE, CODIGOLISTASERVICO, "
                           "DESCRICAOLISTASERVICO) values ('4520001', 'SERVICOS DE LAVAGEM', '14.01', 'LAVAGEM')"));
    Executa(QStringLiteral("insert into LISTASERVICOSNFSE (CODIGOATIVIDADE, DESCRICAOATIVIDADE, CODIGOLISTASERVICO, "
                           "DESCRICAOLISTASERVICO) values ('4520002', 'SERVICOS DE OFICINA', '14.02', 'REPARO')"));
    Produto(QStringLiteral("000200"), QStringLiteral("LAVAGEM SIMPLES"));
    Executa(QStringLiteral("update PRODUTO set TIPOPROD = 'S'"));
    // The service is stored with the first pair.
    Executa(QStringLiteral("insert into PRODUTODETALHE (CODPROD, CODIGOATIVIDADE, CODIGOLISTASERVICO) values "
                           "('000200', '4520001', '14.01')"));
    TGravadorMensagens mensagens;
    // Captured by reference, so changing it before the second click changes how that dialog
    // closes.
    int respostaDialogo = QDialog::Rejected;
    mensagens.aoAbrirDialogo = [&respostaDialogo](QDialog* d) {
        auto* grade = d->findChild<QAbstractItemView*>(QStringLiteral("DBGAtividadeNFSe"));
        grade->setFocus();
        // Down moves to the second activity before the dialog is closed.
        QTest::keyClick(grade, Qt::Key_Down);
        // Only an accepted dialog replaces the codes.
        if (respostaDialogo == QDialog::Accepted)
            d->accept();
        else
            d->reject();
    };
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("200"));
    ASSERT_FALSE(t.f->GroupBoxAtividadeNfse->isHidden());
    // The stored activity is shown when the service opens.
    EXPECT_EQ(t.Campo("CodigoAtividadeNFSe")->text(), QStringLiteral("4520001"));
    // A cancelled pick keeps both codes.
    t.Clica("BtPesqAtividadeNFSe");
    EXPECT_EQ(t.Campo("CodigoAtividadeNFSe")->text(), QStringLiteral("4520001"));
    EXPECT_EQ(t.Campo("CodigoListaServicoNFSe")->text(), QStringLiteral("14.01"));
    // A chosen pair replaces them.
    respostaDialogo = QDialog::Accepted;
    // Accepted this time, the second pair replaces both codes.
    t.Clica("BtPesqAtividadeNFSe");
    EXPECT_EQ(t.Campo("CodigoAtividadeNFSe")->text(), QStringLiteral("4520002"));
    EXPECT_EQ(t.Campo("CodigoListaServicoNFSe")->text(), QStringLiteral("14.02"));
    // A service item of another activity.
    t.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    // The item 14.01 belongs to the other activity and is refused.
    t.Sai("CodigoListaServicoNFSe", QStringLiteral("14.01"));
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Código de lista de serviços não cadastrado para a atividade informada.")});
    t.Sai("CodigoListaServicoNFSe", QStringLiteral("14.02"));
    t.Clica("BtOk");
    // The pair chosen in the dialog is the one saved.
    EXPECT_EQ(Valor(QStringLiteral("select CODIGOATIVIDADE || '/' || CODIGOLISTASERVICO from PRODUTODETALHE")).toString(),
              QStringLiteral("4520002/14.02"));
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, ServicoSemTipoNumaFilialComNfe)
{
    // NF-e parameters for the branch.
    Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('01', '2')"));
    Executa(QStringLiteral("insert into CLASFISC (CODCLASFIS, CODIGONCM) values ('001', '00000000')"));
    // Classification 001 with NCM 00000000 is the one of the product below.
    Produto(QStringLiteral("000201"), QStringLiteral("MAO DE OBRA"), QStringLiteral(", CODCLASFIS"), QStringLiteral(", '001'"));
    Executa(QStringLiteral("update PRODUTO set TIPOPROD = 'S'"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("201"));
    // A service of a branch with NF-e and no service type refuses Ok.
    t.Clica("BtOk");
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros[0].texto, QStringLiteral("O campo Tipo Serviço não pode ficar em branco."));
    EXPECT_EQ(mensagens.registros[0].titulo, QStringLiteral("Alerta"));
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, CopiaParaOBancoFiscal)
{
    // The copy of a database file is only possible with the embedded database.
    if (ModoServidor())
        GTEST_SKIP() << "cópia de arquivo só no modo embutido";
    // The fiscal database is a copy of the test template in the temporary folder.
    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("fiscal.fdb"));
    ASSERT_TRUE(CopiaBaseDeTeste(CaminhoTemplate(), arquivo));
    // The owner gets read and write rights on the copied file.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // The connection exists only in this block; destroying it at the end of the block takes it
        // away from the form.
        auto fiscal = std::make_unique<TSQLConnection>(QStringLiteral("roZizavivAvedod"));
        fiscal->Configura(arquivo, UsuarioBanco(), SenhaBanco());
        fiscal->Open();
        TGravadorMensagens mensagens;
        mensagens.respostas = {true};
        Tela t;
        Abre(t);
        // With the connection open, the export button shows.
        EXPECT_TRUE(t.Bt("btExportar")->isVisibleTo(t.f));
        IncluiMinimo(t, QStringLiteral("OLEO 15W40"));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Codigo do produto OLEO 15W40 é 000001.")});
        // The product saved in the main database is also in the fiscal copy.
        EXPECT_EQ(FPrimeiroTexto(fiscal.get(), QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = '000001'")),
                  QStringLiteral("OLEO 15W40"));
        t.f->OpcaoProd.Cancela();
        t.f->close();
        // Deleting the product deletes its fiscal copy.
        Tela e;
        Abre(e);
        e.Tecla(Qt::Key_F4);
        e.Preenche(QStringLiteral("1"));
        // Deleting the product in the register removes it from the fiscal copy too.
        EXPECT_TRUE(FPrimeiroTexto(fiscal.get(), QStringLiteral("select count(*) from PRODUTO")) == QStringLiteral("0"));
        e.f->close();
    }
    {
        // A fiscal database that cannot be reached: a warning, and the main save stays.
        auto fiscal = std::make_unique<TSQLConnection>(QStringLiteral("roZizavivAvedod"));
        // The file does not exist and the connection is never opened.
        fiscal->Configura(QDir(PastaTemporaria()).filePath(QStringLiteral("sumiu.fdb")), UsuarioBanco(), SenhaBanco());
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        IncluiMinimo(t, QStringLiteral("OLEO 20W50"));
        t.Clica("BtOk");
        // Two messages: the copy error first, then the code of the product saved.
        ASSERT_EQ(mensagens.registros.size(), 2);
        // The copy error names the secondary database and puts the reason after "\r".
        EXPECT_TRUE(mensagens.registros[0].texto.startsWith(
            QStringLiteral("Ocorreu um erro durante a cópia do produto para o banco de dados secundário:\r")));
        // The failed copy does not undo the main save.
        EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = '000001'")).toString(),
                  QStringLiteral("OLEO 20W50"));
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    // Without the connection nothing is copied and nothing is said.
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    // With both connections gone, the export button is hidden and nothing is copied.
    EXPECT_FALSE(t.Bt("btExportar")->isVisibleTo(t.f));
    t.f->close();
}

TEST_F(CadastroProdutos, DisciplinasDeEstoque)
{
    // Serial and lot control are on for the whole test.
    Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S', CONTROLELOTE = 'S'"));
    Produto(QStringLiteral("000300"), QStringLiteral("KIT TROCA"));
    Produto(QStringLiteral("000301"), QStringLiteral("FILTRO"));
    Produto(QStringLiteral("000302"), QStringLiteral("OLEO GRANEL"), QStringLiteral(", FRACIONADO"), QStringLiteral(", 'N'"));
    // OLEO 1L consumes OLEO GRANEL, and OLEO GRANEL is not sold in fractions.
    Produto(QStringLiteral("000303"), QStringLiteral("OLEO 1L"), QStringLiteral(", CODPRODBAIXA"), QStringLiteral(", '000302'"));
    Produto(QStringLiteral("000304"), QStringLiteral("ARLA GRANEL"));
    // FILTRO is a component of the kit.
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000300', '000301', 1)"));
    // Serial on a kit component.
    {
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("301"));
        // Serial control on a kit component is refused and set back to "N".
        t.Sai("ControleSerie", QStringLiteral("S"));
        EXPECT_EQ(mensagens.Textos(),
                  QStringList{QStringLiteral("Este produto e um kit ou componente de um kit e não poderá controlar série.")});
        EXPECT_EQ(t.Campo("ControleSerie")->text(), QStringLiteral("N"));
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    // Serial and batch both "S" at Ok: the serial check clears serial.
    {
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("304"));
        // Serial and lot are both set to "S" without Enter, so they are first judged together at
        // Ok.
        t.Preenche("ControleSerie", QStringLiteral("S"));
        t.Preenche("ControleLote", QStringLiteral("S"));
        // The serial check empties the serial field because the product already uses lots.
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(),
                  QStringList{QStringLiteral("O Produto ARLA GRANEL não poderá utilizar \"Controle de Série\" pois o mesmo "
                                             "já utiliza \"Controle de Lote\".")});
        EXPECT_TRUE(t.Campo("ControleSerie")->text().isEmpty());
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    // Factor 0,5 towards a product that is not sold in fractions; a product
    // that consumes another cannot be consumed.
    struct CasoBaixa {
        const char* baixa;
        const char* fator;
        const char* mensagem;
    } baixas[] = {
        {"302", "0,5", "O produto a baixar não pode ser fracionado."},
        {"303", "", "O Produto 000303 - OLEO 1L não poderá ser utilizado como \"Produto Baixar\" pois o mesmo baixa o "
                    "produto 000302 - OLEO GRANEL."},
    };
    // A factor 0,5 towards OLEO GRANEL is refused because that product is not fractioned; OLEO 1L
    // is refused because it consumes OLEO GRANEL.
    for (const CasoBaixa& c : baixas) {
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("301"));
        // The product to consume is left with Enter, then the factor when one is given.
        t.Sai("CodProdBaixa", QString::fromLatin1(c.baixa));
        if (*c.fator)
            t.Sai("FatorConvBaixa", QString::fromUtf8(c.fator));
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.baixa;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

TEST_F(CadastroProdutos, TipoDeGradeSemGradesPerguntaAntesDeGravar)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S'"));
    // The shared grade list starts empty, so the grade dialog returns no grades.
    ListaGrades().clear();
    TGravadorMensagens mensagens;
    // The question about a product without grades is answered no.
    mensagens.respostas = {false};
    Tela t;
    Abre(t);
    IncluiMinimo(t, QStringLiteral("BONE"));
    MarcaGrade(t, 0);
    t.Clica("btGrade"); // the dialog is closed without grades
    t.Clica("BtOk");
    // The question comes before the message with the product's code.
    ASSERT_GE(mensagens.registros.size(), 2);
    EXPECT_EQ(mensagens.registros[0].texto,
              QStringLiteral("O produto BONE não possui grade cadastrada.\rCaso não seja cadastrado uma grade para o produto, "
                             "o mesmo será salvo como produto sem grade.\rDeseja cadastrar uma grade?"));
    EXPECT_EQ(mensagens.registros[1].texto, QStringLiteral("Codigo do produto BONE é 000001."));
    // Answering no saves the product without grade, kind 0.
    EXPECT_EQ(Valor(QStringLiteral("select GRADE from PRODUTO")).toInt(), 0);
    // Without grade the product gets the single stock row 0000.
    EXPECT_EQ(Conta(QStringLiteral("COMPPROD"), QStringLiteral("CODGRADE = '0000'")), 1);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, EscapeNaInclusaoPerguntaENaoPerdeODigitado)
{
    Produto(QStringLiteral("000400"), QStringLiteral("CERA"));
    TGravadorMensagens mensagens;
    // The question about leaving the inclusion is answered no.
    mensagens.respostas = {false};
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    t.Sai("Descricao", QStringLiteral("CERA LIQUIDA"));
    // Escape during an inclusion asks first.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja realmente abortar esta operação?")});
    EXPECT_EQ(mensagens.registros[0].titulo, QStringLiteral("Confirmação"));
    // With the answer no the inclusion and its typed description stay.
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Inclusao);
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("CERA LIQUIDA"));
    // A product chosen (state "P") goes back to idle without a question.
    t.f->OpcaoProd.Cancela();
    // F7 opens the selection form over the idle register; it is closed without a choice.
    t.Tecla(Qt::Key_F7);
    ASSERT_NE(JanelaSelecao(), nullptr);
    JanelaSelecao()->close();
    t.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    mensagens.registros.clear();
    // A product is set to be shown, as a selection does, before Cancelar.
    t.f->CodProdMostrar = QStringLiteral("000400");
    t.Clica("BtCancelar");
    // A consultation of 000400 starts after the cancellation.
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("400"));
    EXPECT_EQ(t.f->OpcaoProd, TOpcao::Consulta);
    // Escape in a consultation asks nothing: the form goes idle and empties the fields.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_TRUE(t.f->OpcaoProd.Ociosa());
    EXPECT_TRUE(t.Campo("Descricao")->text().isEmpty());
    t.f->close();
}

TEST_F(CadastroProdutos, NivelUmSoConsultaEPesquisa)
{
    // Access level 1 may only consult and search.
    NivelDeAcesso(QStringLiteral("1"));
    Tela t;
    Abre(t);
    // Inclusion, alteration and deletion are disabled; consultation, search and exit stay enabled.
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Cons,Pesq,Sair"));
    t.f->close();
}

TEST_F(CadastroProdutos, RelacaoDeGradesComOProdutoABaixar)
{
    // Grade control on; the optical parameters bring the family.
    Executa(QStringLiteral("update PARAFAT set CONTROLEGRADE = 'S'"));
    Executa(QStringLiteral("update PARACAD set GRAVARRECEITAS = 'P', DADOSOFTALMOLOGICOSCLI = 'S'"));
    Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO) values ('01', 'LENTES')"));
    Produto(QStringLiteral("000501"), QStringLiteral("LENTE PRONTA"), QStringLiteral(", CODFAMILIA"), QStringLiteral(", '01'"));
    Produto(QStringLiteral("000502"), QStringLiteral("BLOCO"), QStringLiteral(", CODFAMILIA"), QStringLiteral(", '01'"));
    // Both products have the common grade with 0101 and 0102.
    Executa(QStringLiteral("update PRODUTO set GRADE = 1"));
    for (const char* linha : {"'000501', '0101'", "'000501', '0102'", "'000502', '0101'", "'000502', '0102'"})
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values (%1)").arg(QString::fromLatin1(linha)));
    TGravadorMensagens mensagens;
    // The grade dialog pairs each grade of the product with a grade of the product to consume.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        auto* f = qobject_cast<TFGradeBaixar*>(d);
        ASSERT_NE(f, nullptr);
        // The dialog is shown so its lists have the geometry the clicks below need.
        d->show();
        for (int linha : {0, 1}) {
            // Item 0 is clicked both times, and both 0101 and 0102 end up paired, so the first
            // grade paired is no longer the first item.
            const QRect r = f->ListaGradesProduto->visualItemRect(f->ListaGradesProduto->item(0));
            QTest::mouseClick(f->ListaGradesProduto->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
            const QRect b = f->ListaGradesBaixar->visualItemRect(f->ListaGradesBaixar->item(linha));
            QTest::mouseClick(f->ListaGradesBaixar->viewport(), Qt::LeftButton, {}, QPoint(b.left() + 8, b.center().y()));
            // Each pair is added with the include button before the next one.
            QTest::mouseClick(f->btIncluiItem, Qt::LeftButton);
        }
        // The pairs are confirmed with the dialog's Ok.
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
    };
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("501"));
    // The product to consume is typed short and shown with its description.
    t.Sai("CodProdBaixa", QStringLiteral("502"));
    EXPECT_EQ(t.Campo("MostraProdutoBaixa")->text(), QStringLiteral("BLOCO"));
    // The factor and the operation "M" complete the data to consume.
    t.Sai("FatorConvBaixa", QStringLiteral("1"));
    t.Sai("MultDivBaixa", QStringLiteral("M"));
    // The button for the grade pairs needs the product to consume and both products with grade.
    ASSERT_TRUE(t.Bt("btGradeBaixar")->isEnabled());
    t.Clica("btGradeBaixar");
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Each grade of 000501 is saved with the grade consumed: "0101>0101;0102>0102".
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || '>' || CODGRADEBAIXAR, ';') from (select * from PRODGRADE "
                                   "where CODPROD = '000501' order by CODGRADE)"))
                  .toString(),
              QStringLiteral("0101>0101;0102>0102"));
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, PesquisaNoModoFilialSoMostraAsDaFilial)
{
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3')"));
    // In branch mode the codes carry the branch, 03 or 01.
    Executa(QStringLiteral("update PARACAD set CODEMPRESAPROD = 'S'"));
    Produto(QStringLiteral("030001"), QStringLiteral("CAFE EXTRA"));
    Produto(QStringLiteral("010001"), QStringLiteral("CAFE FORTE"));
    // The user is in branch 03.
    LoginContext().CodEmpresa = QStringLiteral("03");
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F8);
    t.Digita(QStringLiteral("CAFE"));
    t.Clica("BtLocalizar");
    // Only the product of branch 03, 030001, is found.
    ASSERT_EQ(t.f->GridProdutos->model()->rowCount(), 1);
    EXPECT_EQ(t.f->GridProdutos->DataSet()->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
              QStringLiteral("030001"));
    t.f->close();
}

TEST_F(CadastroProdutos, OutrosSegmentosESubstituicaoNaSaida)
{
    Executa(QStringLiteral("insert into TABMENS (CODMENSAGEM, DESCRICAO) values ('001', 'ISENTO')"));
    Executa(QStringLiteral("insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('002', 'POSTOS')"));
    struct Caso {
        const char* nome;
        const char* preparo; // SQL run before opening the screen ("" none)
        QList<std::pair<const char*, const char*>> campos; // "Pagina" clicks that tax page; "*Nome" clicks a box or button
        const char* mensagem;
        const char* consulta; // value stored afterwards ("" not checked)
        const char* esperado;
        const char* foco; // field focused after the refusal ("" not checked)
    } casos[] = {
        {"regioes", "",
         {{"AliqIcmsReg01", "12"}, {"BaseIcmsReg01", "100"}, {"CodTribut01", "0"}, {"Mensagem01", "1"},
          {"AliqIcmsReg03", "7"}, {"CodTribut03", "40"}, {"MensagemDiversos", "1"}, {"SubstTribut", ""},
          {"*SubsTribSaidaReg1", ""}, {"PercBaseSubsTribSaidaReg1", "30"}, {"PercIcmsSubsTribSaidaReg1", "17"},
          {"SegmSubTrib", "2"}},
         "",
         "select cast(ALIQICMSREG01 as integer) || '/' || cast(BASEICMSREG01 as integer) || '/' || CODTRIBUT01 || '/' "
         "|| MENSAGEM01 || '/' || cast(ALIQICMSREG03 as integer) || '/' || CODTRIBUT03 || '/' || MENSAGEMDIVERSOS || '/' "
         "|| SUBSTRIBSAIDAR1 || '/' || cast(PERCBASESUBSTRIBSAIDAR1 as integer) || '/' "
         "|| cast(PERCICMSSUBSTRIBSAIDAR1 as integer) || '/' || CODSEGMENTOSUBTRIBSAIDA || '/' || SUBSTRIBSAIDA from PRODUTO",
         "12/100/000/001/7/040/001/S/30/17/002/N", ""},
        {"segmentoAusente", "", {{"SubstTribut", ""}, {"SegmSubTrib", "9"}},
         "Segmento não cadastrado.|Segmento não cadastrado.", "", "", "SegmSubTrib"},
        {"mensagemAusente", "", {{"Mensagem02", "7"}}, "Mensagem não cadastrada.|Mensagem não cadastrada.", "", "", "Mensagem02"},
        {"cst000Regiao02", "", {{"CodTribut02", "000"}, {"BaseIcmsReg02", "100"}},
         "Para o código de CST 000 a alíquota de Icms deve ser maior que zero.", "", "", "AliqIcmsReg02"},
        {"cst000Diversos2", "", {{"*BtOutrasTribut", ""}, {"CodTributDiversos2", "000"}, {"AliqIcmsDiversos2", "12"}, {"*SbVoltar", ""}},
         "Para o código de CST 000 a Base Icms deve ser maior que zero.", "", "", "BaseIcmsDiversos2"},
        {"diversos2", "",
         {{"*BtOutrasTribut", ""}, {"SegmentoIcmDiversos", "2"}, {"AliqIcmsDiversos2", "4"}, {"BaseIcmsDiversos2", "100"},
          {"CodTributDiversos2", "0"}, {"MensagemDiversos2", "1"}},
         "",
         "select SEGMENTOICMDIVERSOS || '/' || cast(ALIQICMSDIVERSOS2 as integer) || '/' || CODTRIBUTDIVERSOS2 || '/' "
         "|| MENSAGEMDIVERSOS2 from PRODUTO",
         "002/4/000/001", ""},
        {"desmarcaSaida",
         "update PRODUTO set SUBSTRIBSAIDAR2 = 'S', PERCBASESUBSTRIBSAIDAR2 = 40, PERCICMSSUBSTRIBSAIDAR2 = 12",
         {{"SubstTribut", ""}, {"*SubsTribSaidaReg2", ""}}, "",
         "select SUBSTRIBSAIDAR2 || cast(PERCBASESUBSTRIBSAIDAR2 as integer) || cast(PERCICMSSUBSTRIBSAIDAR2 as integer) from PRODUTO",
         "N00", ""},
    };
    // Each case starts from a fresh DIESEL with ICMS per region and substitution on the output.
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from PRODUTODETALHE"));
        Executa(QStringLiteral("delete from PRODUTO"));
        // Both parameters are set again for every case.
        Executa(QStringLiteral("update PARACAD set ICMSPORREGIAO = 'S', SUBSTRIBSAIDA = 'S'"));
        Produto(QStringLiteral("000095"), QStringLiteral("DIESEL"));
        // Here preparo is a single statement and is run as given.
        if (*c.preparo)
            Executa(QString::fromLatin1(c.preparo));
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("95"));
        t.Aba(1);
        for (const auto& [campo, valor] : c.campos) {
            const QByteArray nome(campo);
            // These names are tax pages, clicked by their object names.
            if (nome == "SubstTribut" || nome == "DadosPrinc")
                t.SubAba(campo);
            else if (nome.startsWith('*')) {
                QWidget* w = t.f->findChild<QWidget*>(QString::fromLatin1(nome.mid(1)));
                // A check box is ticked with Marca; any other control named with '*' is clicked as
                // a button.
                if (qobject_cast<QCheckBox*>(w))
                    t.Marca(nome.mid(1).constData());
                else
                    QTest::mouseClick(static_cast<QPushButton*>(w), Qt::LeftButton);
            } else
                t.Sai(campo, QString::fromUtf8(valor));
        }
        t.Clica("BtOk");
        // Refusals raised when a field is left and again at Ok appear twice, joined by "|".
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.nome;
        if (*c.consulta)
            EXPECT_EQ(Valor(QString::fromLatin1(c.consulta)).toString(), QString::fromLatin1(c.esperado)) << c.nome;
        // An empty foco means the focus is not checked.
        if (*c.foco)
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco)) << c.nome;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

TEST_F(CadastroProdutos, SegmentosSoComIcmsPorRegiaoEBotoesDaAbaTributaria)
{
    QStringList abertas;
    // The screen opener is replaced for the test: each class asked for is recorded and nothing
    // opens; the previous opener comes back at the end.
    const TAbridorTelas anterior = DefineAbridorTelas([&](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    // Without ICMS per region only the branch's own region can be edited.
    Executa(QStringLiteral("update PARACAD set ICMSPORREGIAO = 'N', SUBSTRIBSAIDA = 'N'"));
    Produto(QStringLiteral("000095"), QStringLiteral("DIESEL"));
    {
        // Consultation: the buttons are off.
        Tela c;
        Abre(c);
        c.Tecla(Qt::Key_F5);
        c.Preenche(QStringLiteral("95"));
        c.Aba(1);
        // In a consultation the button that adds a message is disabled.
        EXPECT_FALSE(c.f->findChild<QPushButton*>(QStringLiteral("BtIncluiMensagem00"))->isEnabled());
        c.f->OpcaoProd.Cancela();
        c.f->close();
    }
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("95"));
    t.Aba(1);
    // The fields of the other regions, and the button for the other taxes, are disabled.
    for (const char* nome : {"AliqIcmsReg01", "CodTribut02", "MensagemDiversos", "AliqIcmsReg03", "ChbME", "BtOutrasTribut"})
        EXPECT_FALSE(t.f->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled()) << nome;
    EXPECT_TRUE(t.f->AliqIcmsReg00->isEnabled());
    // The captions of the branch's own region name it.
    const QString regiao = Valor(QStringLiteral("select REGIAO00 from PARAFAT")).toString().trimmed();
    // The captions end with the branch's region read from PARAFAT.REGIAO00.
    for (const auto& [rotulo, texto] : {std::pair{"LbCodTribut00", "Cód. Tribut. "}, {"LbAliqIcmsReg00", "Aliq. Icms "},
                                        {"LbBaseIcmsReg00", "Base Icms "}, {"LbMensagem00", "Mensagem "}})
        EXPECT_EQ(t.f->findChild<QLabel*>(QString::fromLatin1(rotulo))->text(), QString::fromUtf8(texto) + regiao);
    // Each button asks the opener for its register screen.
    for (const char* botao : {"BtIncluiClassificacao", "BtIncluiMensagem00"})
        QTest::mouseClick(t.f->findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
    t.SubAba("SubstTribut");
    // Without substitution on the output its box is disabled, and its caption also ends with the
    // region.
    EXPECT_FALSE(t.f->findChild<QWidget*>(QStringLiteral("SubsTribSaida"))->isEnabled());
    EXPECT_EQ(t.f->findChild<QCheckBox*>(QStringLiteral("SubsTribSaida"))->text(),
              QStringLiteral("Icms Subs. Tribut. Saída ") + Valor(QStringLiteral("select REGIAO00 from PARAFAT")).toString().trimmed());
    QTest::mouseClick(t.f->findChild<QPushButton*>(QStringLiteral("BtIncluiSegmSubTrib")), Qt::LeftButton);
    // The three screens asked for, in the order of the clicks.
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("TFCdClasFi"), QStringLiteral("TFCdMenTb"), QStringLiteral("TCdSegm")}));
    // The previous opener is put back before the form closes.
    DefineAbridorTelas(anterior);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, BotoesDeECommerceEFornecedor)
{
    QStringList abertas;
    const TAbridorTelas anterior = DefineAbridorTelas([&](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    Produto(QStringLiteral("000095"), QStringLiteral("DIESEL"));
    {
        // Without e-commerce the button stays hidden.
        Tela t;
        Abre(t);
        // Without e-commerce parameters the button stays hidden.
        EXPECT_FALSE(t.f->btDadosECommerce->isVisible());
        t.f->close();
    }
    Executa(QStringLiteral("delete from PARAECOM"));
    // E-commerce on, without parent and child products.
    Executa(QStringLiteral("insert into PARAECOM (PRODPAIFILHO, UTILIZAECOM) values ('N', 'S')"));
    Tela t;
    Abre(t);
    ASSERT_TRUE(t.f->btDadosECommerce->isVisible());
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("95"));
    t.Clica("btDadosECommerce");
    // The button opens the e-commerce form with the product loaded.
    ASSERT_TRUE(FCadProdutoECom);
    EXPECT_EQ(FCadProdutoECom->findChild<QLineEdit*>(QStringLiteral("CodProd"))->text(), QStringLiteral("000095"));
    FCadProdutoECom->close();
    t.f->activateWindow();
    // The supplier button is on page 2.
    t.Aba(2);
    // The new-supplier button asks the opener for the supplier register.
    QTest::mouseClick(t.f->findChild<QPushButton*>(QStringLiteral("btIncluiFornece")), Qt::LeftButton);
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFCdForne")});
    DefineAbridorTelas(anterior);
    t.f->OpcaoProd.Cancela();
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CadastroProdutos, MovimentosSeriesUnidadesELotesDeEntrega)
{
    // Inserts one movement of the given product in branch 01, grade 0000.
    auto movimento = [this](const char* produto) {
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '1', '1', :P1, '0000', "
                               "'2024-03-01', 'EN', 1)"),
                {QString::fromLatin1(produto)});
    };
    struct Caso {
        const char* nome;
        std::function<void()> preparo;
        QList<std::pair<const char*, const char*>> campos; // fields left with Enter
        const char* mensagem;
        const char* consulta;
        const char* esperado;
    } casos[] = {
        {"serieComRegistros",
         [this] {
             // Serial control on, the product stored without it, and a serial record for it
             // already present.
             Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S'"));
             Executa(QStringLiteral("update PRODUTO set CONTROLESERIE = 'N' where CODPROD = '000095'"));
             Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE) "
                                    "values ('01', 'EN', '1', '1', '000095', 'ABC123')"));
         },
         {{"ControleSerie", "S"}},
         "Não será possível modificar o controle de série\r   deste produto, pois ja existe movimentação\r"
         "                 de série para ele.|"
         "Não será possível modificar o controle de série\r   deste produto, pois ja existe movimentação\r"
         "                 de série para ele.",
         "select CONTROLESERIE from PRODUTO where CODPROD = '000095'", "N"},
        {"baixaMovimentada",
         [&] {
             // DIESEL consumes GLP, and GLP has a movement.
             Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000096', FATORCONVBAIXA = 1, MULTDIVBAIXA = 'M' "
                                    "where CODPROD = '000095'"));
             // The movement of the consumed product brings the warning when it is changed.
             movimento("000096");
         },
         {{"CodProdBaixa", ""}},
         "O produto a baixar 000096 - GLP já possui movimentações pelo produto principal.\rA alteração deste poderá causar "
         "inconsistência de estoque.",
         "select coalesce(CODPRODBAIXA, '') from PRODUTO where CODPROD = '000095'", ""},
        {"principalMovimentado", [&] { movimento("000095"); },
         {{"CodProdBaixa", "96"}, {"FatorConvBaixa", "1"}, {"MultDivBaixa", "M"}},
         "O produto principal já possui movimentações.\rAlterando este para baixar em outro produto poderá causar "
         "inconsistência de estoque.",
         "select CODPRODBAIXA from PRODUTO where CODPROD = '000095'", "000096"},
        {"limiteDeEntrega", [this] { Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = 'S'")); },
         {{"LimIniLoteEntrega", "10"}, {"LimFimLoteEntrega", "5"}, {"LimFimLoteEntrega", "20"}},
         "Limite final para o lote de entrega inválido.",
         "select cast(LIMINILOTEENTREGA as integer) || '/' || cast(LIMFIMLOTEENTREGA as integer) from PRODUTO "
         "where CODPROD = '000095'",
         "10/20"},
    };
    // Each case starts from DIESEL and GLP without movements, serials or delivery control.
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from CONTSER"));
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from PRODUTO"));
        Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'N', UTILIZACONTROLEENTREGA = 'N'"));
        Produto(QStringLiteral("000095"), QStringLiteral("DIESEL"));
        Produto(QStringLiteral("000096"), QStringLiteral("GLP"));
        // Each case's own setup runs after the reset.
        c.preparo();
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("95"));
        for (const auto& [campo, valor] : c.campos)
            t.Sai(campo, QString::fromUtf8(valor));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.nome;
        // The stored value is trimmed: the serial stays "N", the consumed product is removed
        // despite the warning or set to 000096, and the limits end as 10 and 20.
        EXPECT_EQ(Valor(QString::fromLatin1(c.consulta)).toString().trimmed(), QString::fromLatin1(c.esperado)) << c.nome;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

TEST_F(CadastroProdutos, ProdutoABaixarPelaPesquisaEUnidadesQueOBloqueiam)
{
    Produto(QStringLiteral("000095"), QStringLiteral("DIESEL"));
    Produto(QStringLiteral("000096"), QStringLiteral("GLP"));
    Produto(QStringLiteral("000097"), QStringLiteral("ARLA"));
    for (const char* u : {"CX", "FD"})
        Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE) values ('000097', :P1)"), {QString::fromLatin1(u)});
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        // The user picks GLP in the product search.
        ResultadoPesqProduto().Codigo = QStringLiteral("000096");
        // The search dialog is given GLP as its result and closed with accept.
        ResultadoPesqProduto().Descricao = QStringLiteral("GLP");
        d->accept();
    };
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("95"));
    // The button opens the product search and fills the product to consume from its result.
    QTest::mouseClick(t.f->btProdBaixa, Qt::LeftButton);
    // The chosen code and description are shown, and the factor is enabled.
    EXPECT_EQ(t.f->CodProdBaixa->text(), QStringLiteral("000096"));
    EXPECT_EQ(t.f->MostraProdutoBaixa->text(), QStringLiteral("GLP"));
    EXPECT_TRUE(t.f->FatorConvBaixa->isEnabled());
    t.Sai("FatorConvBaixa", QStringLiteral("2"));
    t.Sai("MultDivBaixa", QStringLiteral("D"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{});
    // "0000962D": the product 000096, factor 2 and operation "D".
    EXPECT_EQ(Valor(QStringLiteral("select CODPRODBAIXA || cast(FATORCONVBAIXA as integer) || MULTDIVBAIXA from PRODUTO "
                                   "where CODPROD = '000095'"))
                  .toString(),
              QStringLiteral("0000962D"));
    t.f->OpcaoProd.Cancela();
    t.f->close();
    // A product with several sale units cannot consume another one.
    Tela u;
    Abre(u);
    u.Tecla(Qt::Key_F3);
    u.Preenche(QStringLiteral("97"));
    // ARLA has two more units, CX and FD, so the fields for a product to consume are disabled.
    EXPECT_FALSE(u.f->CodProdBaixa->isEnabled());
    EXPECT_FALSE(u.f->btProdBaixa->isEnabled());
    u.f->OpcaoProd.Cancela();
    u.f->close();
}

TEST_F(CadastroProdutos, FarmaciaPopularContaCaixaEVolume)
{
    // Popular pharmacy and the cash account for each product are on.
    Executa(QStringLiteral("update PARACAD set CONTROLAFARMACIAPOPULAR = 'S', PEDIRCONTACXAPROD = 'S'"));
    // Account 1010001 is a credit and 2010001 a debit; only the credit is accepted.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010001', 'VENDAS', 'C')"));
    // Volume 001 exists; "9" does not.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2010001', 'COMPRAS', 'D')"));
    Executa(QStringLiteral("insert into VOLUMES (CODVOLUME, DESCRICAO) values ('001', 'CAIXA')"));
    struct Caso {
        const char* nome;
        QList<std::pair<const char*, const char*>> campos; // fields left with Enter; "*" clicks Farmácia Popular
        const char* mensagem;
        const char* esperado; // FARMACIAPOPULAR/CONTACXA/CODVOLUME stored ("" nothing saved)
    } casos[] = {
        {"gravaTudo", {{"Referencia", "7891234567895"}, {"*", ""}, {"ContaCxa", "1010001"}, {"CodVolume", "1"}}, "",
         "S/1010001/001"},
        {"semCodigoDeBarras", {{"*", ""}},
         "O Código de Barras do produto não foi informado.\rPara o produto utilizar \"Farmácia Popular\" deverá ter o "
         "Código de Barras cadastrado.|O Código de Barras do produto não foi informado.\rPara o produto utilizar "
         "\"Farmácia Popular\" deverá ter o Código de Barras cadastrado.",
         ""},
        {"contaDeDebito", {{"ContaCxa", "2010001"}}, "Conta inexistente.", "N//"},
        {"volumeAusente", {{"CodVolume", "9"}}, "Volume não cadastrado.", "N//"},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from PRODUTODETALHE"));
        Executa(QStringLiteral("delete from PRODUTO"));
        Produto(QStringLiteral("000095"), QStringLiteral("DIESEL"));
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("95"));
        for (const auto& [campo, valor] : c.campos) {
            // "*" ticks "Farmácia Popular" on the personal-data page.
            if (QByteArray(campo) == "*") {
                t.Aba(t.f->PageProdutos->indexOf(t.f->CamposPessoais));
                t.Marca("UsaFarmaciaPopular");
                continue;
            }
            // The reference is on page 0; the other fields are on the personal-data page.
            t.Aba(QByteArray(campo) == "Referencia" ? 0 : t.f->PageProdutos->indexOf(t.f->CamposPessoais));
            t.Sai(campo, QString::fromUtf8(valor));
        }
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem)) << c.nome;
        // An empty esperado means nothing may be saved: FARMACIAPOPULAR must stay empty.
        if (*c.esperado)
            EXPECT_EQ(Valor(QStringLiteral("select coalesce(FARMACIAPOPULAR, '') || '/' || coalesce(CONTACXA, '') || '/' || "
                                           "coalesce(CODVOLUME, '') from PRODUTO"))
                          .toString(),
                      QString::fromLatin1(c.esperado))
                << c.nome;
        else
            EXPECT_EQ(Valor(QStringLiteral("select coalesce(FARMACIAPOPULAR, '') from PRODUTO")).toString(), QString()) << c.nome;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}

TEST_F(CadastroProdutos, CopiaDeOutroProdutoEFoto)
{
    QStringList abertas;
    const TAbridorTelas anterior = DefineAbridorTelas([&](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    // The product copied from has a location and a weight that the copy must take.
    Produto(QStringLiteral("000070"), QStringLiteral("OLEO 20W50"), QStringLiteral(", CODLOCAL, PESO"),
            QStringLiteral(", '00000005', 1.5"));
    Executa(QStringLiteral("insert into LOCPROD (CODLOCAL, DESCRICAO) values ('00000005', 'PRATELEIRA A')"));
    // One search-key row, as in the picker test, for the code lookup in the picker.
    Executa(QStringLiteral("delete from PARAPESQ"));
    Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        // The user types the code to copy from and confirms.
        auto* campo = d->findChild<QLineEdit*>(QStringLiteral("edCodProd"));
        // The focus goes to the code field before the keys are typed.
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("000070"));
        QTest::keyClick(campo, Qt::Key_Return);
        // The full code typed is kept as it is.
        EXPECT_EQ(campo->text(), QStringLiteral("000070"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F2);
    // The copy button is enabled during an inclusion.
    ASSERT_TRUE(t.f->BtRepetir->isEnabled());
    t.Clica("BtRepetir");
    // Only the picker is opened; the messages are shown when it fails.
    EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FBuscaProduto")}) << mensagens.Textos().join(u'|').toStdString();
    EXPECT_EQ(t.f->Descricao->text(), QStringLiteral("OLEO 20W50"));
    // The copy takes the data but not the code, which the new inclusion still has to get.
    EXPECT_EQ(t.f->CodProd->text(), QString());
    EXPECT_EQ(t.f->MostraLocalizacao->text(), QStringLiteral("PRATELEIRA A"));
    // After the copy the focus is on TipoProd.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("TipoProd"));
    t.Sai("Descricao", QStringLiteral("OLEO 15W40"));
    t.Clica("BtOk");
    // A new product with the same location and weight and another code.
    EXPECT_EQ(Conta(QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO = 'OLEO 15W40' and CODLOCAL = '00000005' and "
                                                              "PESO = 1.5 and CODPROD <> '000070'")),
              1);
    // The hook is removed so no later dialog is driven by it.
    mensagens.aoAbrirDialogo = nullptr;
    // The photo of a product on display.
    t.Tecla(Qt::Key_Escape);
    t.f->OpcaoProd.Cancela();
    t.f->close();
    Tela c;
    Abre(c);
    c.Tecla(Qt::Key_F5);
    c.Preenche(QStringLiteral("70"));
    // The photo button is enabled in a consultation.
    ASSERT_TRUE(c.f->BtIncluirFoto->isEnabled());
    c.Clica("BtIncluirFoto");
    // The photo button asks the opener for the photo screen.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFProdFot")});
    DefineAbridorTelas(anterior);
    c.f->OpcaoProd.Cancela();
    c.f->close();
}

TEST_F(CadastroProdutos, DicasDosCamposNaBarraENoPonteiro)
{
    // Without fraction control its box is disabled and its tip tells where to enable it.
    Executa(QStringLiteral("update PARAFAT set CONTROLAPRODUTOFRACIONADO = 'N'"));
    Produto(QStringLiteral("000061"), QStringLiteral("JUNTA"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    EXPECT_EQ(t.Campo("Referencia")->toolTip(), QStringLiteral("Pressione CTRL+R para referência calculada"));
    // The fraction box has no tip until a product is loaded.
    EXPECT_EQ(t.f->Fracionado->toolTip(), QString());
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("61"));
    EXPECT_FALSE(t.f->Fracionado->isEnabled());
    // The tip tells which local parameter turns it on.
    EXPECT_EQ(t.f->Fracionado->toolTip(),
              QStringLiteral("Para habilitar marque a opção \"Controla Venda de Produto Fracionado\" \rno Cadastro de "
                             "Parâmetros Locais."));
    struct Caso {
        const char* campo;
        const char* dica;
    };
    const Caso casos[] = {
        {"CodGrupo", "Clique no botão ao lado ou aperte F2 para incluir um Grupo."},
        {"CodSubGrupo", "Clique no botão ao lado ou aperte F2 para incluir um Sub-grupo."},
        {"CodFabric", "Clique no botão ao lado ou aperte F2 para incluir um Fabricante."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // The page with the control is shown first, so the focus can reach it.
        ClicaPaginaDoControle(t.Campo(c.campo));
        t.Campo(c.campo)->setFocus();
        // The hint of the focused field shows in Painel1.
        EXPECT_EQ(t.f->Painel1->text(), QString::fromUtf8(c.dica));
        ClicaPaginaDoControle(t.Campo("Descricao"));
        t.Campo("Descricao")->setFocus();
        // A field without a hint empties Painel1.
        EXPECT_EQ(t.f->Painel1->text(), QString());
    }
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, LocalizacaoComF2EAplicacoesPeloTeclado)
{
    QStringList abertas;
    // The opener is replaced as before, recording the screens asked for.
    const TAbridorTelas anterior = DefineAbridorTelas([&](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    for (const char* a : {"'1', 'BOMBA'", "'2', 'FILTRO'"})
        Executa(QStringLiteral("insert into APLICACOES (CODAPLIC, APLICACAO) values (%1)").arg(QString::fromLatin1(a)));
    Executa(QStringLiteral("insert into LOCPROD (CODLOCAL, DESCRICAO) values ('00000005', 'PRATELEIRA A')"));
    Produto(QStringLiteral("000061"), QStringLiteral("JUNTA"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("61"));
    t.Campo("CodLocal")->setFocus();
    // The hint of the location is shown when it takes the focus.
    EXPECT_EQ(t.f->Painel1->text(), QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir uma Localização."));
    // F2 on the location field asks for the location register.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TCdLocProd")});
    // Location "5" is completed, its name shown, and the hint cleared on leaving.
    t.Sai("CodLocal", QStringLiteral("5"));
    EXPECT_EQ(t.f->MostraLocalizacao->text(), QStringLiteral("PRATELEIRA A"));
    EXPECT_EQ(t.f->Painel1->text(), QString());
    t.Aba(4);
    QListWidget* lista = t.f->ListaAplic;
    lista->setFocus();
    // The list takes the focus on its first row.
    lista->setCurrentRow(0);
    // Enter in the list goes to the next row.
    t.Enter();
    EXPECT_EQ(lista->currentRow(), 1);
    // Key_Clear goes back to the first row.
    t.Tecla(Qt::Key_Clear);
    EXPECT_EQ(lista->currentRow(), 0);
    t.Enter();
    t.Enter();
    // Enter on the last row moves to Ok.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOk"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{});
    EXPECT_EQ(Valor(QStringLiteral("select CODLOCAL from PRODUTO where CODPROD = '000061'")).toString(),
              QStringLiteral("00000005"));
    DefineAbridorTelas(anterior);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

TEST_F(CadastroProdutos, ProdutoRelacionadoAoServico)
{
    // Group 001 is the group the related product gets.
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'MERCADORIAS')"));
    struct Caso {
        const char* nome;
        const char* ativo; // PARACAD.GERAPRODUTORELACIONADO
        bool resposta;
        const char* esperado; // code/type/group/related of every product
    } casos[] = {
        {"gera", "S", true, "000001/S/005/|000002/R/001/000001"},
        {"recusa", "S", false, "000001/S/005/"},
        {"semAjuste", "N", true, "000001/S/005/"},
    };
    for (const Caso& c : casos) {
        Executa(QStringLiteral("delete from PRODUTODETALHE"));
        Executa(QStringLiteral("delete from PRODUTO"));
        // GERAPRODUTORELACIONADO 'S' asks about the related product; 'N' does not.
        Executa(QStringLiteral("update PARACAD set GERAPRODUTORELACIONADO = :P1"), {QString::fromLatin1(c.ativo)});
        TGravadorMensagens mensagens;
        // The one question is answered as the case says.
        mensagens.respostas = {c.resposta};
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F2);
        t.Sai("TipoProd", QStringLiteral("S"));
        t.Sai("CodGrupo", QStringLiteral("5"));
        t.Sai("Descricao", QStringLiteral("LAVAGEM"));
        t.Sai("UnidadeEnt", QStringLiteral("UN"));
        t.Sai("UnidadeSaida", QStringLiteral("UN"));
        t.Aba(1);
        t.Sai("CodTribut00", QStringLiteral("40"));
        t.Sai("AliqISS", QStringLiteral("5"));
        t.Clica("BtOk");
        QStringList produtos;
        // Each product is read with its detail row, to show its related product.
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select P.CODPROD, P.TIPOPROD, P.CODGRUPO, D.CODPRODRELACIONADO from PRODUTO P "
                                       "left join PRODUTODETALHE D on D.CODPROD = P.CODPROD order by P.CODPROD"));
        q.Open();
        // Each line is code, type, group and related product joined with "/"; lines are joined
        // with "|".
        for (; !q.Eof(); q.Next())
            produtos << QStringList{q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                                    q.FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed(),
                                    q.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed(),
                                    q.FieldByName(QStringLiteral("CODPRODRELACIONADO")).AsString().trimmed()}
                            .join(QLatin1Char('/'));
        // On yes, a second product 000002 of type R and group 001 relates to the service 000001.
        EXPECT_EQ(produtos.join(QLatin1Char('|')), QString::fromLatin1(c.esperado)) << c.nome << " "
                                                                                  << mensagens.Textos().join(u'|').toStdString();
        // The question is asked only with the parameter on.
        EXPECT_EQ(mensagens.Textos().contains(QStringLiteral("Deseja gerar um produto relacionado a este serviço?")),
                  *c.ativo == 'S')
            << c.nome;
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
}
// The main supplier is the supplier picker frame: a CNPJ finds the code, a
// deactivated supplier is refused and the field emptied.
TEST_F(CadastroProdutos, FornecedorPrincipalPeloQuadroDeFornecedor)
{
    // A supplier with a CNPJ, found by it.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF) values ('000007', 'ATACADO', 'S', "
                           "'12345678000195')"));
    // An inactive supplier.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000008', 'FECHADO', 'N')"));
    Produto(QStringLiteral("000082"), QStringLiteral("ESTOPA"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("82"));
    t.Aba(2);
    ASSERT_TRUE(t.f->findChild<QWidget*>(QStringLiteral("FreFornecedor")));
    // A CNPJ typed in the code field is replaced by the supplier's code 000007.
    t.Sai("edCodFornec", QStringLiteral("12345678000195"));
    EXPECT_EQ(t.Campo("edCodFornec")->text(), QStringLiteral("000007"));
    EXPECT_EQ(t.Campo("edMostraFornec")->text(), QStringLiteral("ATACADO"));
    // The inactive supplier is refused, the field emptied and the focus kept in it.
    t.Sai("edCodFornec", QStringLiteral("8"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Fornecedor desativado!")});
    EXPECT_EQ(t.Campo("edCodFornec")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("edCodFornec"));
    t.f->OpcaoProd.Cancela();
    t.f->close();
}



// "Cód. Tribut." left empty with Enter opens the look-up of the tax-situation
// codes: a choice fills the field, leaving it without one keeps the refusal.
TEST_F(CadastroProdutos, CodigoTributarioVazioAbreALocalizacao)
{
    // The descriptions are set so that "ISE" finds 040 by description.
    Executa(QStringLiteral("update CST set DESCRICAO = 'ISENTA' where CODTRIBUT = '040'"));
    Executa(QStringLiteral("update CST set DESCRICAO = 'COBRADO POR ST' where CODTRIBUT = '060'"));
    struct Caso {
        const char* nome;
        const char* digitado; // in the look-up; null leaves it with Escape
        const char* campo;
        QStringList mensagens;
    } casos[] = {
        {"escolhido pelo codigo", "06", "060", {}},
        {"escolhido pela descricao", "ISE", "040", {}},
        {"sem escolha", nullptr, "", {QStringLiteral("Código tributário não pode ficar em branco.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        // The case is captured by reference so the hook reads its typed text.
        mensagens.aoAbrirDialogo = [&c](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Localiza Código Tributário"));
            auto* texto = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
            ASSERT_NE(texto, nullptr);
            // A null text leaves the search with Escape.
            if (!c.digitado) {
                QTest::keyClick(texto, Qt::Key_Escape);
                return;
            }
            // By description when the text is not a number (the dialog keeps
            // the last order chosen, so it is chosen every time).
            auto* ordem = d->findChild<QComboBox*>(QStringLiteral("CbOrdem"));
            // The order is chosen by the first character: a digit picks "Código", any other
            // "Descrição".
            ordem->setCurrentIndex(ordem->findText(QString::fromLatin1(c.digitado).at(0).isDigit()
                                                       ? QStringLiteral("Código")
                                                       : QStringLiteral("Descrição")));
            // The text typed and Enter choose the first match.
            QTest::keyClicks(texto, QString::fromLatin1(c.digitado));
            QTest::keyClick(texto, Qt::Key_Return);
        };
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F2);
        t.Sai("TipoProd", QStringLiteral("T"));
        t.Sai("Descricao", QStringLiteral("ARLA"));
        t.Aba(1);
        // The empty tax code is left with Enter, which opens the search.
        t.Sai("CodTribut00", QString());
        // The search is the only dialog opened.
        EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FPesqCst")});
        EXPECT_EQ(t.Campo("CodTribut00")->text(), QString::fromLatin1(c.campo));
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        t.f->OpcaoProd.Cancela();
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}


// Two products saved one after the other in the same session of the form:
// each gets its stock row in the signed-on branch only, never a row of a
// branch code that does not exist.
TEST_F(CadastroProdutos, DoisProdutosNaMesmaSessaoSoTemLinhasDeFiliaisReais)
{
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    IncluiMinimo(t, QStringLiteral("OLEO LUBRIFICANTE"));
    t.Clica("BtOk");
    // After the first save the form is in a new inclusion.
    ASSERT_EQ(t.f->OpcaoProd, TOpcao::Inclusao);
    // The fresh inclusion that follows the first save.
    t.Sai("TipoProd", QStringLiteral("T"));
    // The second product is typed in the same inclusion the first save left open.
    t.Sai("Descricao", QStringLiteral("ADITIVO RADIADOR"));
    t.Sai("UnidadeEnt", QStringLiteral("UN"));
    t.Sai("UnidadeSaida", QStringLiteral("UN"));
    t.Aba(1);
    t.Sai("CodTribut00", QStringLiteral("40"));
    t.Aba(0);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Codigo do produto OLEO LUBRIFICANTE é 000001."),
                                               QStringLiteral("Codigo do produto ADITIVO RADIADOR é 000002.")}));
    // Each product has one stock row, for branch 01, grade 0000.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODPROD) || ':' || trim(CODEMPRESA) || ':' || trim(CODGRADE), ' ') "
                                   "from (select * from COMPPROD order by CODPROD, CODEMPRESA)"))
                  .toString(),
              QStringLiteral("000001:01:0000 000002:01:0000"));
    // No stock row has a branch code absent from FILIAIS.
    EXPECT_EQ(Conta(QStringLiteral("COMPPROD"), QStringLiteral("CODEMPRESA not in (select CODEMPRESA from FILIAIS)")), 0);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

// Enter on an empty main supplier opens the supplier search, as the picker
// does on its own; the supplier chosen there is the product's.
TEST_F(CadastroProdutos, FornecedorVazioComEnterAbreAPesquisaDeFornecedores)
{
    // The supplier found by "distr".
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000009', 'DISTRIBUIDORA', 'S')"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    IncluiMinimo(t, QStringLiteral("FILTRO DE OLEO"));
    t.Aba(2);
    t.Sai("Preco", QStringLiteral("3"));
    // The search dialog types "distr" and presses Enter on its focused control, or on the text
    // field when none has the focus.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        auto* ed = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
        ASSERT_NE(ed, nullptr);
        QTest::keyClicks(ed, QStringLiteral("distr"));
        // Enter goes to the control that has the focus, as a user's key does.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : ed, Qt::Key_Return);
    };
    // An empty supplier field left with Enter opens the search.
    t.Sai("edCodFornec", QString());
    // The hook is removed so no later dialog is answered by it.
    mensagens.aoAbrirDialogo = nullptr;
    EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FPesqFornece")});
    // The supplier chosen is completed and its name shown.
    EXPECT_EQ(t.Campo("edCodFornec")->text(), QStringLiteral("000009"));
    EXPECT_EQ(t.Campo("edMostraFornec")->text(), QStringLiteral("DISTRIBUIDORA"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Codigo do produto FILTRO DE OLEO é 000001.")});
    EXPECT_EQ(Valor(QStringLiteral("select PRINCIPALFORNEC from PRODUTO where DESCRICAO = 'FILTRO DE OLEO'")).toString(),
              QStringLiteral("000009"));
}

// Off the popular-pharmacy programme an altered product leaves it; the
// operating cost typed (a percentage) is stored with the profitability on,
// and its field is out of sight with the profitability off.
// The price and cost in the second currency: shown, converted and written
// only where that currency is used; elsewhere the stored values stay.
TEST_F(CadastroProdutos, PrecoECustoNaSegundaMoeda)
{
    // Currency 02 is the second currency.
    Executa(QStringLiteral("update PARACAD set CODMOEDADOLAR = '02'"));
    // The name of the second currency is trimmed when it is put into the captions.
    Executa(QStringLiteral("update PARAFAT set NOMESEGUNDAMOEDA = ' EURO '"));
    // A rate of 5 for currency 02.
    Executa(QStringLiteral("insert into VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) values ('02', '2000-01-01', 5)"));
    // The product is stored with price 10 and cost 7 in the second currency.
    Produto(QStringLiteral("000096"), QStringLiteral("ARLA"), QStringLiteral(", PRECODOLAR, CUSTODOLAR"),
            QStringLiteral(", 10, 7"));
    TGravadorMensagens mensagens;
    {
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("96"));
        t.Aba(t.f->PageProdutos->indexOf(t.f->Precos));
        // With the second currency in use, its fields are shown.
        ASSERT_FALSE(t.Campo("PrecoDolar")->isHidden());
        EXPECT_EQ(t.f->findChild<QLabel*>(QStringLiteral("lbLPrecoDolar"))->text(), QStringLiteral("Preço EURO"));
        EXPECT_EQ(t.f->findChild<QLabel*>(QStringLiteral("lblCustoDolar"))->text(), QStringLiteral("Custo EURO"));
        EXPECT_EQ(t.f->PrecoDolar->Valor(), 10.0);
        EXPECT_EQ(t.f->CustoDolar->Valor(), 7.0);
        // The price 10 at the rate 5 is shown as "50,00".
        EXPECT_EQ(t.f->LDolarReal->text(), QStringLiteral("Preço Dolar Conv. Real 50,00"));
        t.Sai("PrecoDolar", QStringLiteral("12"));
        // The price 12 typed gives 12 × 5 = "60,00".
        EXPECT_EQ(t.f->LDolarReal->text(), QStringLiteral("Preço Dolar Conv. Real 60,00"));
        t.Sai("CustoDolar", QStringLiteral("8"));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList());
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PRECODOLAR from PRODUTO where CODPROD = '000096'")).toDouble(), 12.0);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select CUSTODOLAR from PRODUTO where CODPROD = '000096'")).toDouble(), 8.0);
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    // Currency '01' as the dollar code hides the second-currency fields.
    Executa(QStringLiteral("update PARACAD set CODMOEDADOLAR = '01'"));
    Tela t;
    Abre(t);
    EXPECT_TRUE(t.Campo("PrecoDolar")->isHidden());
    EXPECT_TRUE(t.f->LDolarReal->isHidden());
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("96"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Saved with the fields hidden, the stored price 12 stays.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PRECODOLAR from PRODUTO where CODPROD = '000096'")).toDouble(), 12.0);
    t.f->OpcaoProd.Cancela();
    t.f->close();
}

// Where the state fiscal file is sent: the item codes are shown and written,
// and a changed description marks the product to be sent again.
TEST_F(CadastroProdutos, ItensDoArquivoFiscalEDescricaoMudada)
{
    // Sending the fiscal file shows the item fields.
    Executa(QStringLiteral("update PARACAD set ENVIAARQFISCINTERNET = 'S'"));
    // The product has item 01 and is marked as sent.
    Produto(QStringLiteral("000097"), QStringLiteral("GRAXA"), QStringLiteral(", ITEMPORTARIA790, ENVIADO"),
            QStringLiteral(", '01', 'S'"));
    TGravadorMensagens mensagens;
    // Opens the product, changes one field with Enter, saves and closes.
    auto altera = [&](const char* campo, const QString& texto) {
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("97"));
        EXPECT_EQ(t.Campo("ItemPortaria790")->text(), QStringLiteral("01"));
        // The field's page is shown first.
        ClicaPaginaDoControle(t.Campo(campo));
        t.Sai(campo, texto);
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList());
        t.f->OpcaoProd.Cancela();
        t.f->close();
    };
    auto linha = [this] {
        return Valor(QStringLiteral("select ITEMPORTARIA790 || '|' || coalesce(ITEMPORTARIAFORAUF, '') || '|' || ENVIADO "
                                    "from PRODUTO where CODPROD = '000097'"))
            .toString();
    };
    altera("ItemPortariaForaUF", QStringLiteral("02"));
    // An item change keeps the product marked as sent.
    EXPECT_EQ(linha(), QStringLiteral("01|02|S"));
    altera("Descricao", QStringLiteral("GRAXA AZUL"));
    // A changed description marks it to be sent again.
    EXPECT_EQ(linha(), QStringLiteral("01|02|N"));

    Executa(QStringLiteral("update PARACAD set ENVIAARQFISCINTERNET = 'N'"));
    Tela t;
    Abre(t);
    // Without sending, the item fields are hidden.
    EXPECT_TRUE(t.Campo("ItemPortaria790")->isHidden());
    t.f->close();
}

// The delivery kind (with delivery control) and the pharmaceutical list,
// shown as stored and written as chosen.
TEST_F(CadastroProdutos, TipoDeEntregaETipoDeLista)
{
    // Delivery control shows the delivery kind.
    Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = 'S'"));
    // The product is stored with delivery kind 'E' and list '2'.
    Produto(QStringLiteral("000098"), QStringLiteral("BOTIJAO"), QStringLiteral(", TIPOENTREGA, TIPOLISTA"),
            QStringLiteral(", 'E', '2'"));
    TGravadorMensagens mensagens;
    {
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("98"));
        ASSERT_FALSE(t.f->RgTipoEntrega->isHidden());
        // The stored kind 'E' is shown.
        EXPECT_EQ(t.f->RgTipoEntrega->Valor(), QStringLiteral("E"));
        // List '2' is shown as index 2.
        EXPECT_EQ(t.f->rgTipoLista->ItemIndex(), 2);
        // The first option of each group is chosen: delivery kind 0 and list 1.
        t.Escolhe("RgTipoEntrega0");
        t.Escolhe("rgTipoLista1");
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList());
        // Saved as "R1".
        EXPECT_EQ(Valor(QStringLiteral("select TIPOENTREGA || TIPOLISTA from PRODUTO where CODPROD = '000098'")).toString(),
                  QStringLiteral("R1"));
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    // With NF-e, a product of a list without its maximum price is told, not refused.
    Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('01', '2')"));
    {
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("98"));
        t.Aba(t.f->PageProdutos->indexOf(t.f->Precos));
        mensagens.registros.clear();
        // With NF-e, a maximum price of zero on a product of a list is only told.
        t.Sai("PrecoMaxVenda", QStringLiteral("0"));
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O preço máximo de venda não foi informado.")});
        // The focus moves on: the zero is not refused.
        EXPECT_NE(t.FocoNome(), QStringLiteral("PrecoMaxVenda"));
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = 'N'"));
    Tela t;
    Abre(t);
    // Without delivery control the delivery kind is hidden.
    EXPECT_TRUE(t.f->RgTipoEntrega->isHidden());
    t.f->close();
}

TEST_F(CadastroProdutos, FarmaciaPopularForaDoProgramaECustoOperacional)
{
    // Popular pharmacy is off.
    Executa(QStringLiteral("update PARACAD set CONTROLAFARMACIAPOPULAR = 'N'"));
    // One profitability row, turned on.
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE) values ('S')"));
    // The product is stored in the popular pharmacy with operating cost 2.
    Produto(QStringLiteral("000095"), QStringLiteral("DIESEL"), QStringLiteral(", FARMACIAPOPULAR, CUSTOOPERC"),
            QStringLiteral(", 'S', 2"));
    TGravadorMensagens mensagens;
    {
        Tela t;
        Abre(t);
        t.Tecla(Qt::Key_F3);
        t.Preenche(QStringLiteral("95"));
        t.Aba(t.f->PageProdutos->indexOf(t.f->Precos));
        QLineEdit* custo = t.Campo("CustoOperc");
        ASSERT_NE(custo, nullptr);
        ASSERT_FALSE(custo->isHidden());
        // The stored operating cost is shown.
        EXPECT_EQ(t.f->CustoOperc->Valor(), 2.0);
        t.Sai("CustoOperc", QStringLiteral("5"));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList());
        // Off the programme, the altered product leaves it: FARMACIAPOPULAR is saved as 'N'.
        EXPECT_EQ(Valor(QStringLiteral("select FARMACIAPOPULAR from PRODUTO where CODPROD = '000095'")).toString(),
                  QStringLiteral("N"));
        // The operating cost typed, 5, is stored as typed.
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select CUSTOOPERC from PRODUTO where CODPROD = '000095'")).toDouble(), 5.0);
        t.f->OpcaoProd.Cancela();
        t.f->close();
    }
    Executa(QStringLiteral("update PARARENTABILIDADE set ATIVARENTABILIDADE = 'N'"));
    Tela t;
    Abre(t);
    // With profitability off, the operating-cost field is hidden.
    EXPECT_TRUE(t.Campo("CustoOperc")->isHidden());
    t.f->close();
}
