// Bulk change of contract promotional prices: the product and customer
// checks, the update by price or percentage, and the screen driven by keys.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "stock/registers/FAlteraPrecoProm.h"
#include "stock/registers/PrecoProm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// Product 000001 is in group 001 and 000002 is in group 002. Only customers 1 and 2 have a
// CLIENTEAUT row, and customer 1 starts with a promotional price of 4 for product 000001, grade
// 0000.
class PrecoProm : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Sets the group the login context reports to 001, the group of product 000001.
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODGRUPO) values ('000001', 'GASOLINA', "
                               "'P', '001')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODGRUPO) values ('000002', 'OLEO', 'P', "
                               "'002')"));
        for (const char* c : {"00000001", "00000002", "00000003"})
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values (:P1, :P2)"),
                    {QString::fromLatin1(c), QStringLiteral("CLIENTE ") + QString::fromLatin1(c)});
        Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE) values ('00000001')"));
        Executa(QStringLiteral("insert into CLIENTEAUT (CODCLIENTE) values ('00000002')"));
        Executa(QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM) values ('00000001', "
                               "'000001', '0000', 4)"));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Returns a null QVariant when the customer has no price row, which the cases compare against
    // QVariant().
    QVariant Preco(const char* cliente)
    {
        return Valor(QStringLiteral("select PRECOPROM from CLIENTEPROM where CODCLIENTE = :P1 and CODPROD = '000001' and "
                                    "CODGRADE = '0000'"),
                     {QString::fromLatin1(cliente)});
    }
    TTelaTeste<TFAlteraPrecoProm> t;
    TGravadorMensagens m_msgs;
};

TEST_F(PrecoProm, ConferenciasDeProdutoClienteEValor)
{
    QString cod = QStringLiteral("2"), nome;
    // Code "2" is product 000002 in group 002, so it is refused for group 001. The fourth argument
    // lists codes already entered, which makes 000001 a duplicate.
    EXPECT_EQ(FValidaProdutoProm(ZeZidivud.get(), cod, QStringLiteral("001"), {}, nome),
              QStringLiteral("Nesta operação só serão aceitos produtos do grupo 001 !"));
    cod = QStringLiteral("1");
    EXPECT_EQ(FValidaProdutoProm(ZeZidivud.get(), cod, QStringLiteral("001"), {QStringLiteral("000001")}, nome),
              QStringLiteral("O código 000001 já exite na lista!"));
    cod = QStringLiteral("3");
    // Customer 3 has no CLIENTEAUT row.
    EXPECT_EQ(FValidaClienteProm(ZeZidivud.get(), cod, {}, nome),
              QStringLiteral("Cliente não possui contrato de abastecimento!"));
    cod = QStringLiteral("2");
    EXPECT_EQ(FValidaClienteProm(ZeZidivud.get(), cod, {}, nome), QString());
    // An accepted customer code is padded in place to eight digits.
    EXPECT_EQ(cod, QStringLiteral("00000002"));
    struct Caso {
        const char* texto;
        bool porPreco;
        const char* fica;
        const char* mensagem;
    };
    // By price, a blank or zero entry is refused, and "0" is rewritten to "1,000". By percentage,
    // a blank is accepted and kept blank, "-10" is accepted as "-10,000", and "x" is refused and
    // rewritten to "1,000".
    const Caso casos[] = {
        {"5,199", true, "5,199", ""},
        {"", true, "", "O Preço Promocional deve ser maior que 0!"},
        {"0", true, "1,000", "O Preço Promocional deve ser maior que 0!"},
        {"-10", false, "-10,000", ""},
        {"", false, "", ""},
        {"x", false, "1,000", "Valor Inválido!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QString texto = QString::fromLatin1(c.texto);
        EXPECT_EQ(FValidaValorProm(texto, c.porPreco), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(texto, QString::fromLatin1(c.fica));
    }
}

TEST_F(PrecoProm, AtualizacaoPorPrecoEPorPercentual)
{
    struct Caso {
        const char* nome;
        const char* valor;
        bool porPreco, incluir;
        QVariant cliente1, cliente2;
    };
    // The cases run in order on the same rows, each starting from the last price: 4 plus 10% is
    // 4.4, and 4.4 less 10% is 3.96. A blank percentage keeps 3.96. By price without inclusion
    // only customer 1 changes, to 5.199, and with inclusion customer 2 gets a row too, so both
    // read 5.5.
    const QList<Caso> casos = {
        {"mais 10%", "10", false, true, 4.4, QVariant()},
        {"menos 10%", "-10", false, false, 3.96, QVariant()},
        {"percentual em branco não muda", "", false, true, 3.96, QVariant()},
        {"somente alteração", "5,199", true, false, 5.199, QVariant()},
        {"inclusão e alteração", "5,5", true, true, 5.5, 5.5},
    };
    const QStringList clientes{QStringLiteral("00000001"), QStringLiteral("00000002")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each product entry pairs the code with the typed value. incluir decides whether a
        // customer without a price row gets one.
        PAtualizaPrecosProm(ZeZidivud.get(), {{QStringLiteral("000001"), QString::fromLatin1(c.valor)}}, clientes,
                            c.porPreco, c.incluir);
        EXPECT_EQ(Preco("00000001"), c.cliente1);
        EXPECT_EQ(Preco("00000002"), c.cliente2);
    }
}

TEST_F(PrecoProm, TelaPorPercentual)
{
    t.f = new TFAlteraPrecoProm;
    t.f->show();
    // TipoAtualizacao1 switches to percentage, and column 2's header changes to match.
    QTest::mouseClick(t.f->findChild<QRadioButton*>(QStringLiteral("TipoAtualizacao1")), Qt::LeftButton);
    EXPECT_EQ(t.f->GridProdutos->horizontalHeaderItem(2)->text(), QStringLiteral("Perc.(%)"));
    t.f->GridProdutos->setFocus();
    t.f->GridProdutos->setCurrentCell(0, 0);
    // Product 2 is refused by the group check. The recorded messages are then cleared, so the next
    // check sees only new ones.
    t.Digita(QStringLiteral("2"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Nesta operação só serão aceitos produtos do grupo 001 !")});
    m_msgs.registros.clear();
    t.Digita(QStringLiteral("1"));
    t.Enter();
    // The accepted code fills the description, and the next typed value goes to the value column.
    EXPECT_EQ(t.f->GridProdutos->item(0, 1)->text(), QStringLiteral("GASOLINA"));
    t.Digita(QStringLiteral("10"));
    t.Enter();
    // The percentage is shown with three decimals and a decimal comma.
    EXPECT_EQ(t.f->GridProdutos->item(0, 2)->text(), QStringLiteral("10,000"));
    t.f->GridClientes->setFocus();
    t.f->GridClientes->setCurrentCell(0, 0);
    t.Digita(QStringLiteral("3"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cliente não possui contrato de abastecimento!")});
    m_msgs.registros.clear();
    t.Digita(QStringLiteral("1"));
    t.Enter();
    t.Clica("BtAtualizar");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Operação concluída!")});
    // Customer 1's price of 4 plus 10% gives 4.4.
    EXPECT_EQ(Preco("00000001"), QVariant(4.4));
    // A successful update empties the product grid.
    EXPECT_TRUE(t.f->GridProdutos->item(0, 0)->text().isEmpty());
}

// Enter on a blank code opens the search: the product or customer chosen
// there fills the row after the same checks as a typed code; a search left
// without a choice keeps the row empty with the cursor on its code.
TEST_F(PrecoProm, CodigoEmBrancoAbreAPesquisa)
{
    // An empty busca makes the dialog handler press Escape. Otherwise it types busca into
    // EdPesquisa and presses Return.
    QString busca;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (busca.isEmpty()) {
            QTest::keyClick(d, Qt::Key_Escape);
            return;
        }
        auto* ed = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
        // A failing ASSERT_TRUE here leaves only the lambda, not the test.
        ASSERT_TRUE(ed);
        QTest::keyClicks(ed, busca);
        QTest::keyClick(ed, Qt::Key_Return);
    };
    t.f = new TFAlteraPrecoProm;
    t.f->show();
    t.f->GridProdutos->setFocus();
    t.f->GridProdutos->setCurrentCell(0, 0);
    busca = QStringLiteral("GASOL");
    t.Enter();
    // m_msgs.dialogos records the name of each dialog opened.
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FPesqProduto")});
    EXPECT_EQ(t.f->GridProdutos->item(0, 0)->text(), QStringLiteral("000001"));
    EXPECT_EQ(t.f->GridProdutos->item(0, 1)->text(), QStringLiteral("GASOLINA"));
    // After the product is chosen, the cursor skips to the value column.
    EXPECT_EQ(t.f->GridProdutos->currentColumn(), 2);
    t.Digita(QStringLiteral("5"));
    t.Enter();

    t.f->GridClientes->setFocus();
    t.f->GridClientes->setCurrentCell(0, 0);
    // Leaving the search without a choice must leave no message, an empty code and the cursor on
    // row 0, column 0.
    busca.clear();
    t.Enter();
    EXPECT_EQ(m_msgs.dialogos.last(), QStringLiteral("FPesqCliente"));
    EXPECT_TRUE(t.f->GridClientes->item(0, 0)->text().isEmpty());
    EXPECT_EQ(t.f->GridClientes->currentRow(), 0);
    EXPECT_EQ(t.f->GridClientes->currentColumn(), 0);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    // A customer without a fuelling contract is refused even when chosen.
    busca = QStringLiteral("CLIENTE 00000003");
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cliente não possui contrato de abastecimento!")});
    EXPECT_TRUE(t.f->GridClientes->item(0, 0)->text().isEmpty());
    m_msgs.registros.clear();
    busca = QStringLiteral("CLIENTE 00000002");
    t.Enter();
    EXPECT_EQ(t.f->GridClientes->item(0, 0)->text(), QStringLiteral("00000002"));
    EXPECT_EQ(t.f->GridClientes->item(0, 1)->text(), QStringLiteral("CLIENTE 00000002"));
    // With FormaAtualizacao1 selected, customer 2 is given a new price row of 5. Customer 1 is not
    // in the grid, so it keeps 4.
    QTest::mouseClick(t.f->findChild<QRadioButton*>(QStringLiteral("FormaAtualizacao1")), Qt::LeftButton);
    t.Clica("BtAtualizar");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Operação concluída!")});
    EXPECT_EQ(Preco("00000002"), QVariant(5.0));
    EXPECT_EQ(Preco("00000001"), QVariant(4.0));
}
