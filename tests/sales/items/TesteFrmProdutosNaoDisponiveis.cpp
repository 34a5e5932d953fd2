// The register of requests for unavailable products driven as the
// salesperson drives it, with the rows left in SOL_PROD_IND_C and _I.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "sales/items/solicitacoes/FrmProdutosNaoDisponiveis.h"

#include <QCoreApplication>
#include <QTableWidget>

namespace {

struct Tela : TTelaTeste<TfrmProdutosNaoDisponiveis> {
    void Campo(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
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

} // namespace

class ProdutosNaoDisponiveis : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, FONE) values ('00000000', 'CONSUMIDOR', '')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, FONE, PREFIXCELULAR, CELULAR) values "
                               "('00000005', 'CARLOS', '3133334444', '031', '99998888')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRECO, UNIDADESAIDA, GRADE) values "
                               "('000123', 'CADERNO', 10, 'UN', 0)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRECO, UNIDADESAIDA, GRADE) values "
                               "('000124', 'LAPIS', 2, 'UN', 0)"));
        for (int n = 1; n <= 7; ++n)
            Executa(QStringLiteral("insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, OBSERVACAO, "
                                   "COD_CLIENTE, NOME_CLIENTE, TEL_CLIENTE, STATUS) values (:P1, '2026-03-01', '01', '0000', "
                                   "'', '00000005', 'CARLOS', '', 'I')"),
                    {n});
    }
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
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.f->MaskData->text(), QStringLiteral("10/03/2026"));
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
    t.Clica("BtOk");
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
    t.f->GridItens->setCurrentCell(0, 0);
    QTest::mouseClick(t.f->BtExItem, Qt::LeftButton);
    t.Clica("BtOk");
    EXPECT_EQ(Itens(), QStringLiteral("8:000124/0000=1@2"));
    EXPECT_EQ(t.f->Operacao, TOpcao::Alteracao);
    t.f->close();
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
    t.Clica("BtOk");
    t.Campo(t.f->CodCliente, QStringLiteral("5"));
    t.Clica("BtOk");
    t.Campo(t.f->CodVendedor, QStringLiteral("77"));
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Cliente é obrigatório."),
                                               QStringLiteral("Informe um produto antes de salvar."),
                                               QStringLiteral("Vendedor não cadastrado.")}));
    EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("CARLOS"));
    EXPECT_FALSE(t.f->MostraCliente->isEnabled());
    EXPECT_EQ(t.f->celular->text(), QStringLiteral("03199998888"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from SOL_PROD_IND_C")).toInt(), 7);
    t.f->close();
}
