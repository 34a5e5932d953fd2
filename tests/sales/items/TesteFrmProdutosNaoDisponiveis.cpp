// The register of requests for unavailable products driven as the
// salesperson drives it, with the rows left in SOL_PROD_IND_C and _I.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "sales/items/solicitacoes/FrmProdutosNaoDisponiveis.h"
#include "sales/items/solicitacoes/PesqSolProdNaoDisp.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTableWidget>

namespace {

// Drives the request form held in f. Campo empties a field with select-all and Backspace, types
// the text, and ends with Return, which triggers the check the form runs on leaving the field.
struct Tela : TTelaTeste<TfrmProdutosNaoDisponiveis> {
    void Campo(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Enters one item through the include and save-item buttons. When no price is given the price
    // field is left as the form filled it, which is why 000124 is saved at its product price of 2.
    void Item(const QString& produto, const QString& qtde, const QString& preco = QString())
    {
        QTest::mouseClick(f->BtIncItem, Qt::LeftButton);
        Campo(f->CodProd, produto);
        Campo(f->QtdSolicitada, qtde);
        if (!preco.isEmpty())
            Campo(f->PrecoAtual, preco);
        QTest::mouseClick(f->BtSalvarItem, Qt::LeftButton);
    }
};

// Enter typed in a field of a screen whose fields are checked as they are left.
template <class F>
struct TelaFiltros : TTelaTeste<F> {
    // The same field entry as Tela::Campo, written for any form type, for screens that have no
    // item entry.
    void Campo(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

} // namespace

class ProdutosNaoDisponiveis : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        // The new request's date field is expected to show this date, stored as 2026-03-10.
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        // Customer 00000000 is the walk-in customer whose name can be typed. Customer 00000005 has
        // a phone split into '031' and '99998888', which the form shows joined.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, FONE) values ('00000000', 'CONSUMIDOR', '')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, FONE, PREFIXCELULAR, CELULAR) values "
                               "('00000005', 'CARLOS', '3133334444', '031', '99998888')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRECO, UNIDADESAIDA, GRADE) values "
                               "('000123', 'CADERNO', 10, 'UN', 0)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRECO, UNIDADESAIDA, GRADE) values "
                               "('000124', 'LAPIS', 2, 'UN', 0)"));
        // Requests 1 to 7 exist on branch 01. A new request therefore gets number 8, even when it
        // is made on branch 02.
        for (int n = 1; n <= 7; ++n)
            Executa(QStringLiteral("insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, OBSERVACAO, "
                                   "COD_CLIENTE, NOME_CLIENTE, TEL_CLIENTE, STATUS) values (:P1, '2026-03-01', '01', '0000', "
                                   "'', '00000005', 'CARLOS', '', 'I')"),
                    {n});
    }
    // Lists items as "request:code/grade=quantity@price", with quantity and price cast to integers
    // and the entries sorted.
    QString Itens()
    {
        return Valor(QStringLiteral("select list(C, ';') from (select NUM_SOLICITACAO || ':' || trim(CODPROD) || '/' || CODGRADE || "
                                    "'=' || cast(QTDE_SOL as integer) || '@' || cast(PRECO_ATUAL as integer) as C from "
                                    "SOL_PROD_IND_I order by 1)"))
            .toString();
    }
};

TEST_F(ProdutosNaoDisponiveis, InclusaoAlteracaoEOutraFilial)
{
    LoginContext().CodEmpresa = QStringLiteral("02");
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TfrmProdutosNaoDisponiveis;
    t.f->show();
    // F2 starts an inclusion, filling the date with the movement date.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->MaskData->text(), QStringLiteral("10/03/2026"));
    // "0" stands for the walk-in customer, whose name field stays enabled for typing.
    t.Campo(t.f->CodCliente, QStringLiteral("0"));
    EXPECT_TRUE(t.f->MostraCliente->isEnabled()); // the walk-in customer's name is typed
    t.Campo(t.f->MostraCliente, QStringLiteral("MARIA"));
    t.Item(QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("10"));
    t.Item(QStringLiteral("124"), QStringLiteral("1"));
    // Refusals: the same product and grade again, a negative quantity.
    t.Item(QStringLiteral("123"), QStringLiteral("5"));
    QTest::mouseClick(t.f->BtCanItem, Qt::LeftButton);
    t.Item(QStringLiteral("124"), QStringLiteral("-1"));
    QTest::mouseClick(t.f->BtCanItem, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Produto já solicitado."),
                                               QStringLiteral("Quantidade deve ser maior ou igual a 0.")}));
    EXPECT_EQ(t.f->GridItens->rowCount(), 2);
    // Clica finds the button by its object name.
    t.Clica("BtOk");
    // The header on branch 02 gets number 8, status I, seller 0000, the walk-in code and the typed
    // name MARIA.
    EXPECT_EQ(Valor(QStringLiteral("select NUM_SOLICITACAO || '|' || CODEMPRESA || '|' || STATUS || '|' || CODVENDEDOR || '|' || "
                                   "COD_CLIENTE || '|' || NOME_CLIENTE || '|' || cast(DATA as date) from SOL_PROD_IND_C "
                                   "where CODEMPRESA = '02'")).toString(),
              QStringLiteral("8|02|I|0000|00000000|MARIA|2026-03-10"));
    EXPECT_EQ(Itens(), QStringLiteral("8:000123/0000=2@10;8:000124/0000=1@2"));
    // Saving leaves the screen ready for the next request.
    EXPECT_EQ(t.f->Operacao, TOpcao::Inclusao);
    EXPECT_EQ(t.f->GridItens->rowCount(), 0);

    // Alteration: one item removed leaves one item row.
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F3);
    t.Campo(t.f->EdtSolicitacao, QStringLiteral("8"));
    ASSERT_EQ(t.f->GridItens->rowCount(), 2);
    // Row 0 is 000123, the item removed here.
    t.f->GridItens->setCurrentCell(0, 0);
    QTest::mouseClick(t.f->BtExItem, Qt::LeftButton);
    t.Clica("BtOk");
    EXPECT_EQ(Itens(), QStringLiteral("8:000124/0000=1@2"));
    EXPECT_EQ(t.f->Operacao, TOpcao::Alteracao);
    t.f->close();
    // Delivers pending deferred deletions before the next form is created.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Number 8 is not a request of branch 01.
    LoginContext().CodEmpresa = QStringLiteral("01");
    TGravadorMensagens outra;
    Tela u;
    u.f = new TfrmProdutosNaoDisponiveis;
    u.f->show();
    u.Tecla(Qt::Key_F5);
    u.Campo(u.f->EdtSolicitacao, QStringLiteral("8"));
    EXPECT_EQ(outra.Textos(), QStringList{QStringLiteral("Solicitação não cadastrada.")});
    u.f->close();
}

TEST_F(ProdutosNaoDisponiveis, CabecalhoObrigatorioEClienteDoCadastro)
{
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TfrmProdutosNaoDisponiveis;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    // OK with no customer gives the first message. After customer 5 is set, OK gives the second,
    // because there are no items.
    t.Clica("BtOk");
    t.Campo(t.f->CodCliente, QStringLiteral("5"));
    t.Clica("BtOk");
    t.Campo(t.f->CodVendedor, QStringLiteral("77"));
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Cliente é obrigatório."),
                                               QStringLiteral("Informe um produto antes de salvar."),
                                               QStringLiteral("Vendedor não cadastrado.")}));
    // A registered customer's name comes from the register and its field is disabled. The phone is
    // shown as the prefix joined to the number.
    EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("CARLOS"));
    EXPECT_FALSE(t.f->MostraCliente->isEnabled());
    EXPECT_EQ(t.f->celular->text(), QStringLiteral("03199998888"));
    // The count stays at seven, so no refused attempt saved a header.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from SOL_PROD_IND_C")).toInt(), 7);
    t.f->close();
}

// The report's filters checked as Enter leaves each: the salesperson and the
// branches must be registered, the second branch not below the first.
TEST_F(ProdutosNaoDisponiveis, FiltrosDoRelatorioChecadosAoSairDeCadaCampo)
{
    // Branches 07 and 09 exist, and 08 does not.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('07', 'FILIAL 7')"));
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('09', 'FILIAL 9')"));
    TGravadorMensagens mensagens;
    TelaFiltros<TRlSolProd> t;
    t.f = new TRlSolProd;
    t.f->show();
    // An unknown seller is reported and the field is cleared.
    t.Campo(t.f->CodVendedor, QStringLiteral("77"));
    EXPECT_TRUE(t.f->CodVendedor->text().isEmpty());
    // "9" is padded to "09" and the branch name is shown in the combo.
    t.Campo(t.f->CodEmpresa1, QStringLiteral("9"));
    EXPECT_EQ(t.f->CodEmpresa1->text(), QStringLiteral("09"));
    EXPECT_EQ(t.f->MostraEmpresa1->currentText(), QStringLiteral("FILIAL 9"));
    // 8 is refused as unregistered. 7 exists but is below 09, so it is refused with the order
    // message, though the combo still shows FILIAL 7.
    t.Campo(t.f->CodEmpresa2, QStringLiteral("8"));
    t.Campo(t.f->CodEmpresa2, QStringLiteral("7"));
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Vendedor não cadastrado."), QStringLiteral("Filial não cadastrada."),
                                               QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira.")}));
    EXPECT_EQ(t.f->MostraEmpresa2->currentText(), QStringLiteral("FILIAL 7"));
    t.f->close();
}

// The search's customer is checked as Enter leaves it; Esc closes the search.
TEST_F(ProdutosNaoDisponiveis, FiltrosDaPesquisaChecadosAoSairDeCadaCampo)
{
    TGravadorMensagens mensagens;
    TelaFiltros<TfrmPesqSolProdNaoDisp> t;
    t.f = new TfrmPesqSolProdNaoDisp;
    t.f->show();
    // "5" is padded to the eight-digit code 00000005.
    t.Campo(t.f->CodCliente, QStringLiteral("5"));
    EXPECT_EQ(t.f->CodCliente->text(), QStringLiteral("00000005"));
    EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("CARLOS"));
    // An unknown customer is reported and the field is cleared.
    t.Campo(t.f->CodCliente, QStringLiteral("6"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente não cadastrado.")});
    EXPECT_TRUE(t.f->CodCliente->text().isEmpty());
    // The QPointer becomes null if the form is deleted when Escape closes it. The check and the
    // later delete then work either way.
    const QPointer<TfrmPesqSolProdNaoDisp> janela = t.f;
    QTest::keyClick(t.f->CodCliente, Qt::Key_Escape);
    EXPECT_TRUE(!janela || !janela->isVisible());
    delete janela.data();
}
