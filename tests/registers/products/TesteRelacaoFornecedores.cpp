// The product-supplier relation driven by keys and clicks: the list loaded,
// suppliers typed, refused and removed, the whole list written in one
// transaction, and the read-only modes.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/products/FormProduto.h"
#include "registers/products/satellites/FCdPrFor.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

// Helpers over the supplier grid. Linha joins the first four cells with "|", reading a missing
// item as empty, so a blank row reads "|||". Linhas joins all rows with ";".
struct TelaRelacaoFornecedores : TTelaTeste<TFCdPrFor> {
    QTableWidget* Grade() const { return f->GridFornecedor; }
    QString Linha(int r) const
    {
        QStringList c;
        for (int i = 0; i < 4; ++i)
            c << (Grade()->item(r, i) ? Grade()->item(r, i)->text() : QString());
        return c.join(QLatin1Char('|'));
    }
    QString Linhas() const
    {
        QStringList r;
        for (int i = 0; i < Grade()->rowCount(); ++i)
            r << Linha(i);
        return r.join(QLatin1Char(';'));
    }
    // Types in a cell as the user does: the first key opens the editor.
    void DigitaCelula(int linha, int coluna, const QString& texto)
    {
        // Focus and the current cell must be set first so that the keys reach the grid's editor on
        // that cell. An empty text only presses Enter, which the tests use to open the supplier
        // search.
        Grade()->setFocus();
        Grade()->setCurrentCell(linha, coluna);
        for (const QChar ch : texto)
            Digita(QString(ch));
        Enter();
        // The grid confirms the cell once the key has been handled.
        QCoreApplication::processEvents();
    }
};

// A product form in a fixed state for the read-only case. Its code and description match the
// product made in SetUp. The supplier screen is read-only while opcao stays Consulta, its default.
class TFormProdutoFalsoRelacaoFornecedores : public TFormProduto
{
public:
    TOpcao opcao = TOpcao::Consulta;
    QString CodigoProduto() const override { return QStringLiteral("000001"); }
    QString DescricaoProduto() const override { return QStringLiteral("GASOLINA"); }
    QString GrupoProduto() const override { return QStringLiteral("001"); }
    QString SubGrupoProduto() const override { return QString(); }
    TOpcao OpcaoProduto() const override { return opcao; }
    bool EditandoProduto() const override { return false; }
    bool FornecedoresSoConsulta() const override { return opcao == TOpcao::Consulta; }
};

} // namespace

class RelacaoFornecedores : public CadastroTeste
{
protected:
    // The search key 'Código Produto' makes the "1" typed on the screen find product 000001. The
    // product's principal supplier, 000010, is also its only related supplier ('S', reference
    // GC-1). Supplier 000012 is left free to add.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) values "
                               "('000001', 'GASOLINA', '000010')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000010', 'DISTRIBUIDORA')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000012', 'REFINARIA')"));
        Executa(QStringLiteral("insert into RELPRFO values ('000001', '000010', 'S', 'GC-1')"));
    }
    void TearDown() override
    {
        // Clears the registered product form so that a form set by a test does not remain
        // registered after that test's local object is destroyed.
        DefineFCdProd(nullptr);
        CadastroTeste::TearDown();
    }
    QString Relacao()
    {
        // Firebird's list() aggregates the rows as code/supplier/principal/reference, ordered by
        // supplier and joined by ";". The coalesce means a null reference ends a row with "/".
        return Valor(QStringLiteral("select list(L, ';') from (select CODPROD || '/' || CODFORNEC || '/' || "
                                    "PRINCIPAL || '/' || coalesce(CODPRODFORNEC, '') as L from RELPRFO "
                                    "order by CODFORNEC)"))
            .toString();
    }
    void Abre(TelaRelacaoFornecedores& t)
    {
        t.f = new TFCdPrFor;
        t.f->show();
        t.f->activateWindow();
    }
    void Fecha(TelaRelacaoFornecedores& t)
    {
        // Processes the deferred deletions so that a window deleted on close is gone before the
        // test ends.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The single yes answers the delete confirmation. Typing "1" fills the code to 000001 and loads
// the one relation row. A new row typed with "12" is filled from the supplier register with
// principal ".". Typing "12" again on the next row is refused as a duplicate and the row is
// cleared. Deleting the principal is confirmed and then still refused. Ok writes both rows and
// shows no further message.
TEST_F(RelacaoFornecedores, IncluiRecusaRepetidoPreservaPrincipalEGrava)
{
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaRelacaoFornecedores t;
    Abre(t);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000001"));
    EXPECT_EQ(t.Campo("MostraProduto")->text(), QStringLiteral("GASOLINA"));
    EXPECT_EQ(t.Linhas(), QStringLiteral("S|000010|DISTRIBUIDORA|GC-1"));

    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->findChild<QStatusBar*>()->currentMessage(), QStringLiteral("Inclusão de Fornecedores"));
    t.DigitaCelula(1, TFCdPrFor::ColCodigo, QStringLiteral("12"));
    EXPECT_EQ(t.Linha(1), QStringLiteral(".|000012|REFINARIA|"));
    t.DigitaCelula(1, TFCdPrFor::ColReferencia, QStringLiteral("R-9"));
    t.Tecla(Qt::Key_F2);
    t.DigitaCelula(2, TFCdPrFor::ColCodigo, QStringLiteral("12"));
    EXPECT_EQ(t.Linha(2), QStringLiteral("|||"));

    t.Grade()->setFocus();
    t.Grade()->setCurrentCell(0, TFCdPrFor::ColCodigo);
    t.Tecla(Qt::Key_Delete);
    EXPECT_EQ(t.Linha(0), QStringLiteral("S|000010|DISTRIBUIDORA|GC-1"));
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Fornecedor já cadastrado para este produto !"),
                           QStringLiteral("Confirma exclusão do item ?"),
                           QStringLiteral("Principal fornecedor não pode ser excluído !")}));

    t.Clica("BtOk");
    EXPECT_EQ(Relacao(), QStringLiteral("000001/000010/S/GC-1;000001/000012/./R-9"));
    EXPECT_EQ(mensagens.Textos().size(), 3);
    Fecha(t);
}

// The database is back to the single original row, so the first insert was undone as well. The
// grid still holds the typed row, so nothing the user entered is lost.
TEST_F(RelacaoFornecedores, FalhaNaGravacaoDesfazTudoEMantemAGrade)
{
    TGravadorMensagens mensagens;
    TelaRelacaoFornecedores t;
    Abre(t);
    t.Preenche(QStringLiteral("1"));
    t.Tecla(Qt::Key_F2);
    t.DigitaCelula(1, TFCdPrFor::ColCodigo, QStringLiteral("12"));
    // A reference longer than the column makes the second insert fail.
    t.DigitaCelula(1, TFCdPrFor::ColReferencia, QStringLiteral("REFERENCIA-LONGA-DEMAIS-25"));
    t.Clica("BtOk");
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    EXPECT_EQ(Relacao(), QStringLiteral("000001/000010/S/GC-1"));
    EXPECT_EQ(t.Linhas(),
              QStringLiteral("S|000010|DISTRIBUIDORA|GC-1;.|000012|REFINARIA|REFERENCIA-LONGA-DEMAIS-25"));
    Fecha(t);
}

// Two ways into read-only mode: a product form in consultation at level 3, whose code loads the
// grid without typing, or level 1 from the menu with the code typed. In both, the buttons are
// disabled and F2, typing and Ok change neither grid nor table, without a message.
TEST_F(RelacaoFornecedores, SomenteConsulta)
{
    struct Caso {
        const char* nome;
        bool comForm;
        const char* nivel;
    };
    for (const Caso& c : {Caso{"tela de produtos em consulta", true, "3"}, Caso{"nivel 1 pelo menu", false, "1"}}) {
        SCOPED_TRACE(c.nome);
        TFormProdutoFalsoRelacaoFornecedores form;
        DefineFCdProd(c.comForm ? &form : nullptr);
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        TGravadorMensagens mensagens;
        TelaRelacaoFornecedores t;
        Abre(t);
        if (!c.comForm)
            t.Preenche(QStringLiteral("1"));
        EXPECT_EQ(t.Linhas(), QStringLiteral("S|000010|DISTRIBUIDORA|GC-1"));
        EXPECT_FALSE(t.Bt("BtInc")->isEnabled());
        EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
        t.Tecla(Qt::Key_F2);
        t.DigitaCelula(0, TFCdPrFor::ColReferencia, QStringLiteral("X"));
        t.Clica("BtOk");
        EXPECT_EQ(t.Linha(0), QStringLiteral("S|000010|DISTRIBUIDORA|GC-1"));
        EXPECT_EQ(Relacao(), QStringLiteral("000001/000010/S/GC-1"));
        EXPECT_EQ(mensagens.Textos(), QStringList());
        Fecha(t);
        DefineFCdProd(nullptr);
    }
}

// With the search key on the reference and repeated references shown in a list, "abc" matches both
// active products with reference ABC. The list shows description, price with a comma decimal, and
// code. Down and Enter pick 000002, which closes the list and loads that product's own supplier
// row.
TEST_F(RelacaoFornecedores, ReferenciaRepetidaEscolhidaNaLista)
{
    Executa(QStringLiteral("update PARAPESQ set CHAVE1 = 'Referência', GRIDREFREP = 'S'"));
    Executa(QStringLiteral("update PRODUTO set REFERENCIA = 'ABC' where CODPROD = '000001'"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA, PRECO) values "
                           "('000002', 'ETANOL', 'ABC', 1.5)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA, ATIVO) values "
                           "('000003', 'INATIVO', 'ABC', 'N')"));
    Executa(QStringLiteral("insert into RELPRFO values ('000002', '000012', '.', 'E-1')"));
    TGravadorMensagens mensagens;
    TelaRelacaoFornecedores t;
    Abre(t);
    t.Preenche(QStringLiteral("abc"));
    auto* lista = t.f->GridRefRep;
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->rowCount(), 2) << "the inactive product is left out";
    EXPECT_EQ(lista->item(1, 2)->text(), QStringLiteral("ETANOL"));
    EXPECT_EQ(lista->item(1, 4)->text(), QStringLiteral("1,50"));
    EXPECT_EQ(lista->item(1, 8)->text(), QStringLiteral("000002"));
    t.Tecla(Qt::Key_Down);
    t.Enter();
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000002"));
    EXPECT_EQ(t.Campo("MostraProduto")->text(), QStringLiteral("ETANOL"));
    EXPECT_EQ(t.Linhas(), QStringLiteral(".|000012|REFINARIA|E-1"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    Fecha(t);
}

// Enter on an empty code opens the supplier search; a deactivated supplier
// picked there is refused and its code cleared, an active one fills the row.
TEST_F(RelacaoFornecedores, FornecedorDesativadoEscolhidoNaPesquisaERecusado)
{
    // The dialog callback types the current value of procura into the search field and presses
    // Return. procura is captured by reference, so changing it before the second search changes
    // what is typed. The ASSERT_NE only leaves the callback.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000014', 'POSTO FECHADO', 'N')"));
    TGravadorMensagens mensagens;
    QString procura = QStringLiteral("POSTO");
    mensagens.aoAbrirDialogo = [&procura](QDialog* d) {
        auto* texto = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
        ASSERT_NE(texto, nullptr);
        QTest::keyClicks(texto, procura);
        QTest::keyClick(texto, Qt::Key_Return);
    };
    TelaRelacaoFornecedores t;
    Abre(t);
    t.Preenche(QStringLiteral("1"));
    t.Tecla(Qt::Key_F2);
    t.DigitaCelula(1, TFCdPrFor::ColCodigo, QString());
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Fornecedor está desativado !")});
    EXPECT_EQ(t.Linha(1), QStringLiteral("|||"));
    procura = QStringLiteral("REFIN");
    t.DigitaCelula(1, TFCdPrFor::ColCodigo, QString());
    EXPECT_EQ(t.Linha(1), QStringLiteral(".|000012|REFINARIA|"));
    EXPECT_EQ(mensagens.Textos().size(), 1);
    Fecha(t);
}
