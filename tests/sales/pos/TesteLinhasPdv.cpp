// Line checks while keying: stock, cost, refusals and the grid's own rules.
#include "PdvTeste.h"

#include "core/db/Conexao.h"
#include "core/ui/Componentes.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/VendaPdv.h"

using namespace pdv;

class LinhasPdv : public PdvTeste
{
};

// Keys 2 of 000123 on each of two lines against a stock of 3: the first line passes, but the
// second is checked against 2 + 2 = 4 and refused. So the stock check counts every line of the
// same product and grade, not only the line being keyed.
TEST_F(LinhasPdv, EstoqueSomaAsLinhasDoMesmoProdutoEGrade)
{
    // Repeats must be allowed here, because with ACEITARPRODUTOSREPETIDOS off the second 000123
    // would be refused as a repeat before its quantity reached the stock check.
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUEPDV = 'S', ACEITARPRODUTOSREPETIDOS = 'S'"));
    Executa(QStringLiteral("update COMPPROD set ESTOQUE = 3 where CODPROD = '000123'"));
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("2"));
    // Rows count from zero, so Linha() at 1 means the accepted quantity moved the cursor down to a
    // new second row.
    EXPECT_EQ(Linha(), 1);
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("2"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Estoque insuficiente.")});
    EXPECT_EQ(Linha(), 1);
    EXPECT_EQ(Coluna(), ColQtde);
    // 20,00 is the first line's 2 × 10,00 alone, so the refused quantity adds nothing to the
    // total.
    EXPECT_EQ(Total(), QStringLiteral("20,00"));
}

// Product 000200 takes its stock from 000201 with a factor of 6, so 2 boxes need 2 × 6 = 12 units
// of 000201. The cases sit on both sides of that need and also cover 000201 having no stock row at
// all.
TEST_F(LinhasPdv, ProdutoQueBaixaOutroProduto)
{
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUEPDV = 'S'"));
    Produto(QStringLiteral("000200"), QStringLiteral("CAIXA COM 6"), 50);
    Produto(QStringLiteral("000201"), QStringLiteral("UNIDADE"), 9);
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000201', FATORCONVBAIXA = 6, MULTDIVBAIXA = 'M' "
                           "where CODPROD = '000200'"));
    struct Caso {
        const char* nome;
        double estoque; // < 0: no COMPPROD row of the stock product
        const char* mensagem;
    };
    const Caso casos[] = {{"sem linha de estoque", -1, "Não há estoque para este produto."},
                          {"11 para 12 necessários", 11, "Estoque insuficiente."},
                          {"12 bastam", 12, nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Deleting first lets a negative estoque leave 000201 with no COMPPROD row, and keeps one
        // case's row from reaching the next.
        Executa(QStringLiteral("delete from COMPPROD where CODPROD = '000201'"));
        if (c.estoque >= 0)
            Estoque(QStringLiteral("000201"), c.estoque);
        m_msgs.registros.clear();
        Abre();
        Inclui();
        Digita(QStringLiteral("200"));
        Digita(QStringLiteral("2"));
        if (c.mensagem) {
            EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(Coluna(), ColQtde);
            // A refused quantity leaves the grid at one row, while an accepted one appends the
            // empty next row, giving two.
            EXPECT_EQ(t.f->GridPDV->rowCount(), 1);
        } else {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(t.f->GridPDV->rowCount(), 2);
        }
        // Closing the form and sending the pending deferred deletes destroys this case's screen
        // before the next Abre builds a new one, and t.f is reset so the fixture no longer points
        // at it.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// With BLVDPRCUS on, a price of 10,00 against a cost of 10,01 stops for a release password. A cost
// of 10,004 lets the same price pass, so a fraction of a cent over the price is not taken as below
// cost.
TEST_F(LinhasPdv, PrecoAbaixoDoCustoPedeLiberacao)
{
    Executa(QStringLiteral("update PARAFAT set BLVDPRCUS = 'S', ALTERAPRECOPDV = 'S', USUARIOALTPRECO = 'ADMIN/'"));
    struct Caso {
        double custo;
        bool fecha;
    };
    for (const Caso& c : {Caso{10.01, false}, Caso{10.004, true}}) {
        SCOPED_TRACE(c.custo);
        Executa(QStringLiteral("update COMPPROD set PRECOCUSTO = :P1 where CODPROD = '000123'"), {c.custo});
        m_msgs.registros.clear();
        Abre();
        Inclui();
        Digita(QStringLiteral("123"));
        // An empty quantity keeps the line's default and moves on; the assertion relies on the
        // cursor then reaching the price column.
        Digita(QStringLiteral(""));
        ASSERT_EQ(Coluna(), ColPreco);
        Digita(QStringLiteral("10,00"));
        if (c.fecha) {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(t.f->GridPDV->rowCount(), 2);
        } else {
            ASSERT_FALSE(m_msgs.Textos().isEmpty());
            EXPECT_EQ(m_msgs.Textos().first(),
                      QStringLiteral("O preço está inferior ao preço de custo!\rO preço de custo é R$ 10,01\rFavor informar a "
                                     "senha de liberação para aceitar a venda com este preço."));
            // Without the release form the price never passes.
            EXPECT_EQ(t.f->GridPDV->rowCount(), 1);
            EXPECT_EQ(Total(), QStringLiteral("0,00"));
        }
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// The release requests asked while keying describe the sale on screen: type,
// salesperson, date, customer, the items with their cost and the order value.
TEST_F(LinhasPdv, PedidoDeLiberacaoDescreveAVendaDaTela)
{
    Executa(QStringLiteral("update PARAFAT set BLVDPRCUS = 'S', ALTERAPRECOPDV = 'S', USUARIOALTPRECO = 'ADMIN/', INFVEND = "
                           "'S', PEDEVENDINICIOPDV = 'N'"));
    struct Caso {
        const char* tipo;
        double custo;
        const char* preco;
        QList<bool> respostas;
        const char* linhaItem;
    };
    // Case 01 is a price below cost with no question answered. Case 09 keys a zero price over a
    // zero cost, consumes the queued yes, and still leads to a release request of type 09.
    const Caso casos[] = {
        {"01", 10.01, "10,00", {},
         "000123  PARAFUSO SEXTAVADO              UN   0000  1,000  10,00       10,00 REF000123            10,01"},
        {"09", 0, "0", {true},
         "000123  PARAFUSO SEXTAVADO              UN   0000  1,000   0,00        0,00 REF000123             0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Emptying LIBERAPEDIDO lets the single-value selects below read only this case's request.
        Executa(QStringLiteral("delete from LIBERAPEDIDO"));
        Executa(QStringLiteral("update COMPPROD set PRECOCUSTO = :P1 where CODPROD = '000123'"), {c.custo});
        m_msgs.registros.clear();
        m_msgs.respostas = c.respostas;
        Abre();
        Inclui();
        Campo("CodVendedor", QStringLiteral("0007"));
        QTest::keyClick(t.Campo("CodVendedor"), Qt::Key_Return);
        Grade();
        // When the password form opens, the hook clicks its release button and then rejects the
        // form, so the request is stored without being granted; any other dialog is left alone.
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (auto* i = qobject_cast<TFInfSenha*>(d)) {
                QTest::mouseClick(i->BtLiberacao, Qt::LeftButton);
                i->reject();
            }
        };
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral(""));
        ASSERT_EQ(Coluna(), ColPreco) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        Digita(QString::fromLatin1(c.preco));
        m_msgs.aoAbrirDialogo = nullptr;
        // The expected value joins the case's type and R, for example 01R for the below-cost case.
        EXPECT_EQ(Valor(QStringLiteral("select CODSENHA || STATUS from LIBERAPEDIDO")).toString(),
                  QString::fromLatin1(c.tipo) + QLatin1Char('R'));
        const QString dados = Valor(QStringLiteral("select DADOS from LIBERAPEDIDO")).toString();
        const QStringList linhas = dados.split(QLatin1Char('\n'));
        // The salesperson line in DADOS is padded with spaces to 73 characters, so the comparison
        // pads it the same way.
        EXPECT_TRUE(linhas.contains(QStringLiteral("Vendedor....: 0007     JOAO").leftJustified(73, QLatin1Char(' '))))
            << dados.toStdString();
        // The date is taken from the form's own field, followed by one space, so the test does not
        // depend on the day it runs.
        EXPECT_TRUE(linhas.contains(QStringLiteral("Data Pedido.: ") + t.f->DataPedido->text() + QLatin1Char(' ')))
            << dados.toStdString();
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(c.linhaItem))) << dados.toStdString();
        EXPECT_TRUE(dados.contains(QStringLiteral("Valor Pedido...: "))) << dados.toStdString();
        EXPECT_TRUE(dados.contains(QStringLiteral("% Desconto.....:"))) << dados.toStdString();
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// Each case makes 000123 unsellable in one way, or keys a code holding a single quote. Each
// expects exactly one message, emptied code and description cells, and the cursor back in the code
// column.
TEST_F(LinhasPdv, RecusasDoProduto)
{
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* codigo;
        const char* mensagem;
        bool codigoLimpo;
        bool descricaoLimpa;
    };
    const Caso casos[] = {
        {"desativado", "update PRODUTO set ATIVO = 'N'", "123", "Produto desativado.", true, true},
        {"bloqueado", "update PRODUTO set PRODBLOQUEADO = 'S'", "123", "Produto 000123 bloqueado para venda.", true, true},
        {"combustível", "update PRODUTO set CODGRUPO = '001'", "123",
         "Para esta operação só podem ser lançado produtos que não sejam do grupo de combustíveis.", true, true},
        {"série", "update PRODUTO set CONTROLESERIE = 'S'", "123",
         "Produto usa controle de série, não é permitida a venda no PDV.\rUtilize a Digitação e Emissão de Nota Fiscal.",
         true, true},
        {"código com aspa", "", "7891'X", "Código não cadastrado.", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores every flag the cases touch before applying this case's change, so only one
        // refusal reason is active at a time.
        Executa(QStringLiteral("update PRODUTO set ATIVO = 'S', PRODBLOQUEADO = 'N', CODGRUPO = null, CONTROLESERIE = 'N'"));
        if (*c.preparo)
            Executa(QString::fromLatin1(c.preparo));
        // The fuel group is set to 001 on every pass so that the combustível case's CODGRUPO 001
        // matches it.
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        m_msgs.registros.clear();
        Abre();
        Inclui();
        Digita(QString::fromLatin1(c.codigo));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(Cel(0, ColCodigo).isEmpty(), c.codigoLimpo) << Cel(0, ColCodigo).toStdString();
        EXPECT_EQ(Cel(0, ColDescricao).isEmpty(), c.descricaoLimpa);
        EXPECT_EQ(Coluna(), ColCodigo);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// With repeats off, keying 000123 on the second row after it was accepted on the first is refused,
// and the second row's code is emptied.
TEST_F(LinhasPdv, ProdutoRepetidoNaMesmaGradeRecusado)
{
    Executa(QStringLiteral("update PARAFAT set ACEITARPRODUTOSREPETIDOS = 'N'"));
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral(""));
    Digita(QStringLiteral("123"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Produto já registrado para esta grade neste PDV.")});
    EXPECT_TRUE(Cel(1, ColCodigo).isEmpty());
    EXPECT_EQ(Total(), QStringLiteral("10,00"));
}

// 000124 must be sold in multiples of 6, so 10 is refused and 12 accepted. Then one unit of
// 000123, with 6 in stock and a minimum of 5, brings it down to the minimum, and the resulting
// warning does not stop the line.
TEST_F(LinhasPdv, MultiploRecusaEEstoqueMinimoAvisa)
{
    Executa(QStringLiteral("update PARAPDV set AVISAESTOQUEMINIMO = 'S', VALIDARMULTIPLOS = 'S'"));
    // With no where clause, every COMPPROD row gets stock 6 and minimum 5.
    Executa(QStringLiteral("update COMPPROD set ESTOQUE = 6, ESTMINIMO = 5"));
    Produto(QStringLiteral("000124"), QStringLiteral("PORCA"), 2);
    Executa(QStringLiteral("update PRODUTO set MULTIPLO = 6 where CODPROD = '000124'"));
    Abre();
    Inclui();
    Digita(QStringLiteral("124"));
    Digita(QStringLiteral("10"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Quantidade informada não é múltiplo de 6,000.")});
    EXPECT_EQ(Coluna(), ColQtde);
    Digita(QStringLiteral("12"));
    EXPECT_EQ(Linha(), 1);
    m_msgs.registros.clear();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("1"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O produto \"000123\" atingiu o estoque mínimo.\rEstoque mínimo: 5,000.")});
    // 34,00 is 12 × 2,00 for 000124 plus 1 × 10,00 for 000123, so the warned line was kept.
    EXPECT_EQ(Total(), QStringLiteral("34,00"));
}

// Generic S codes are padded to six characters. A line keyed by description alone takes the lowest
// free generic code, and a code freed by deleting its line is handed out again.
TEST_F(LinhasPdv, CodigosGenericosEExclusaoDeLinhas)
{
    for (const char* c : {"S00001", "S00002", "S00012"})
        Produto(QString::fromLatin1(c), QStringLiteral("AVULSO"), 5);
    Abre();
    Inclui();
    // S12 becomes S00012 and goes to the description.
    Digita(QStringLiteral("S12"));
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("S00012"));
    EXPECT_EQ(Coluna(), ColDescricao);
    // Delete on a line holding only a code clears it, leaving the single empty row.
    TeclaGrade(Qt::Key_Delete);
    EXPECT_EQ(t.f->GridPDV->rowCount(), 1);
    EXPECT_TRUE(Cel(0, ColCodigo).isEmpty());
    // A description without a code takes the first free generic code.
    auto descricao = [this](const QString& texto) {
        Grade();
        TeclaGrade(Qt::Key_Right);
        Digita(texto);
        Digita(QStringLiteral("1"));
        Digita(QStringLiteral("5"));
    };
    descricao(QStringLiteral("tinta azul"));
    descricao(QStringLiteral("tinta verde"));
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("S00001"));
    EXPECT_EQ(Cel(0, ColDescricao), QStringLiteral("TINTA AZUL"));
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("S00002"));
    EXPECT_EQ(Total(), QStringLiteral("10,00"));
    t.f->GridPDV->setCurrentCell(0, ColCodigo);
    // Deleting the first line moves S00002 up to row 0 and leaves a total of 5,00.
    TeclaGrade(Qt::Key_Delete);
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("S00002"));
    EXPECT_EQ(Total(), QStringLiteral("5,00"));
    descricao(QStringLiteral("tinta rosa"));
    // S00001 is free again after its line was deleted, so the next description takes it on the new
    // second row.
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("S00001"));
    EXPECT_TRUE(m_msgs.Textos().filter(QStringLiteral("Código")).isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// Customer 00000012 has a special price of 0,50 for 000125, so that line gets price type 5.
// Deleting the middle line must move 000125 up with both its price and its type, leaving 10,00 +
// 0,50 = 10,50.
TEST_F(LinhasPdv, ExclusaoDoMeioLevaATerceiraLinhaComSeuTipoDePreco)
{
    Produto(QStringLiteral("000124"), QStringLiteral("PORCA"), 2);
    Produto(QStringLiteral("000125"), QStringLiteral("ARRUELA"), 1);
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
    // The special price window runs from yesterday to tomorrow, so it holds whatever day the test
    // runs.
    Executa(QStringLiteral("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, CODGRADE, "
                           "PRECO) values ('000125', '00000012', current_date - 1, current_date + 1, '0000', 0.5)"));
    Abre();
    // F2 starts an inclusion directly, so the customer can be filled in before the grid is keyed.
    t.Tecla(Qt::Key_F2);
    Campo("CodCliente2", QStringLiteral("00000012"));
    Grade();
    for (const char* c : {"123", "124", "125"}) {
        Digita(QString::fromLatin1(c));
        Digita(QStringLiteral(""));
    }
    ASSERT_EQ(t.f->Venda().Linhas[2].TipoPreco, QStringLiteral("5"));
    t.f->GridPDV->setCurrentCell(1, ColQtde);
    TeclaGrade(Qt::Key_Delete);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000125"));
    EXPECT_EQ(Cel(1, ColPreco), QStringLiteral("0,50"));
    EXPECT_EQ(t.f->Venda().Linhas[1].TipoPreco, QStringLiteral("5"));
    // Three rows remain: the two items and the empty row for the next one.
    EXPECT_EQ(t.f->GridPDV->rowCount(), 3);
    EXPECT_EQ(Total(), QStringLiteral("10,50"));
}

// Keying five lines with the item-limit warning on raises the continue question once. Cancelling
// then returns the screen to idle, and in consult mode a letter typed in the grid is refused with
// a message.
TEST_F(LinhasPdv, LetraNaConsultaEMaximoDeItens)
{
    Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, TAMANHO) values (1, 'Qtd. De Itens', 3)"));
    Executa(QStringLiteral("update PARAFAT set AVISAQTEITENSPDV = 'S', ACEITARPRODUTOSREPETIDOS = 'S'"));
    Abre();
    Inclui();
    for (int i = 0; i < 5; ++i) {
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral(""));
    }
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A quantidade máxima de itens foi atingida.\rDeseja continuar?")});
    // Six rows are the five accepted lines plus the empty row, and 50,00 is 5 × 10,00.
    EXPECT_EQ(t.f->GridPDV->rowCount(), 6);
    EXPECT_EQ(Total(), QStringLiteral("50,00"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    // On failure, the message shows grid focus and the focused widget, to tell why the cancel
    // button is off.
    ASSERT_TRUE(t.f->BtCancelar->isEnabled()) << t.f->GridPDV->hasFocus() << " " << t.FocoNome().toStdString() << " " << QApplication::focusWidget();
    t.Clica("BtCancelar");
    EXPECT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    EXPECT_TRUE(t.f->BtCons->isEnabled());
    t.Tecla(Qt::Key_F5);
    EXPECT_EQ(t.f->Painel(0), QStringLiteral("Consulta"));
    t.f->GridPDV->setFocus();
    TeclaGrade(Qt::Key_A);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não é possível realizar alterações no modo de consulta.\rÉ possível "
                                                          "somente a visualização dos registros.")});
}

// While another transaction is open on RoDuduriv, keying 000124 must create its COMPPROD row for
// grade 0000 without ending that transaction. After the rollback the VENDEND row is gone but the
// stock row stays, so the stock row was written apart from it.
TEST_F(LinhasPdv, LinhaDeEstoqueCriadaSemEncerrarATransacaoAlheia)
{
    Produto(QStringLiteral("000124"), QStringLiteral("PORCA"), 2);
    Abre();
    Inclui();
    RoDuduriv->StartTransaction();
    QSqlQuery q(RoDuduriv->Db());
    ASSERT_TRUE(q.exec(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0099', 'ALHEIO')")));
    Digita(QStringLiteral("124"));
    EXPECT_EQ(Cel(0, ColDescricao), QStringLiteral("PORCA"));
    EXPECT_TRUE(RoDuduriv->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD where CODPROD = '000124' and CODGRADE = '0000'")).toInt(), 1);
    RoDuduriv->Rollback();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from VENDEND where CODVENDEDOR = '0099'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD where CODPROD = '000124'")).toInt(), 1);
}
