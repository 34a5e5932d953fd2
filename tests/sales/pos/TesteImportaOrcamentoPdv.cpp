// "&Orçamento" on the sales screen: a saved quote chosen in the quote import
// becomes the sale on screen, header and lines replayed as if keyed.
#include "PdvTeste.h"

#include "sales/pos/InfSenha.h"
#include "sales/pos/InterfacesPdv.h"

#include <QDialog>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace pdv;

class ImportaOrcamentoPdv : public PdvTeste
{
protected:
    // The base SetUp must run first: product 000123, used by the quote's first line, is not
    // inserted here, so it has to come from the base data.
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        // Stock of 10 for 000456 is the figure the stock test exceeds by asking 12 in the quote.
        Estoque(QStringLiteral("000456"), 10);
        // TOTALORCAMENTO 23 equals the net sum of the two lines below (18,00 + 5,00); the closing
        // test expects this stored value, not the 20,70 the screen shows after the 10 % header
        // discount.
        Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, CODVENDEDOR, DATAORCAMENTO, "
                               "TOTALORCAMENTO, OBSERVACAO, DESCONTOPERC) values ('01', '00000050', '00000012', '0007', "
                               "current_date, 23, 'ENTREGAR A TARDE', 10)"));
        // DESCONTOVLR 1 comes off each unit: 2 x (10,00 - 1,00) gives a line price of 9,00 and a
        // line total of 18,00, as the first test checks.
        Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                               "DESCONTOVLR, TIPOPRECO) values ('01', '00000050', 1, '000123', '0000', 2, 10, 1, '1')"));
        Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                               "DESCONTOVLR, TIPOPRECO) values ('01', '00000050', 2, '000456', '0000', 1, 5, 0, '1')"));
    }
    // Clicks BtImpOrc with a dialog hook that fills the quote dialog; "50" is enough to find quote
    // 00000050, as the tests that expect its lines show.
    void Importa(const QString& numero)
    {
        // The hook is handed every dialog that opens while the click runs; any dialog other than
        // FImpOrcam is left alone here, so the import's own messages are not touched.
        m_msgs.aoAbrirDialogo = [numero](QDialog* d) {
            if (d->objectName() != QLatin1String("FImpOrcam"))
                return;
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
            e->setFocus();
            // The number is typed and Return pressed before OK, so the field's own handling of
            // Return runs before the dialog is confirmed.
            QTest::keyClicks(e, numero);
            QTest::keyClick(e, Qt::Key_Return);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
            // If OK did not accept the dialog, for example because the quote was refused, BtSair
            // is clicked so the dialog does not stay open and the click on BtImpOrc can return.
            if (d->result() != QDialog::Accepted)
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
        };
        QTest::mouseClick(t.f->BtImpOrc, Qt::LeftButton);
        // Cleared so dialogs opened later in the test are not handled by this hook.
        m_msgs.aoAbrirDialogo = {};
    }
};

TEST_F(ImportaOrcamentoPdv, LinhasComOPrecoLiquidoDoOrcamento)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    // The import button is only checked after F2; the tests always press F2 before importing.
    ASSERT_TRUE(t.f->BtImpOrc->isEnabled());
    Importa(QStringLiteral("50"));
    // On failure the messages shown are joined with "|" into the output, so an unexpected message
    // is readable in the test log.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QStringLiteral("00000012"));
    EXPECT_EQ(t.f->Observacao->toPlainText(), QStringLiteral("ENTREGAR A TARDE"));
    // 10,00 less the line discount of 1,00.
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    EXPECT_EQ(Cel(0, ColQtde), QStringLiteral("2,000"));
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("9,00"));
    EXPECT_EQ(Cel(0, ColTotal), QStringLiteral("18,00"));
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    EXPECT_EQ(Cel(1, ColTotal), QStringLiteral("5,00"));
    // The quote's 10 % over 23,00.
    EXPECT_EQ(Total(), QStringLiteral("20,70"));
    // F11 saves the sale; the queries that follow read the stored rows, not the screen.
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Prices are compared as integer cents: 000123 is stored at 900, the net 9,00, not the quote's
    // 10,00, and 000456 at 500.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(PRECOUNIT * 100 as integer), ' ') from (select * "
                                   "from PEDIDOI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:900 000456:500"));
    // The header keeps the client and the quote's own 10 % as its percentage discount.
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE || ':' || cast(DESCONTOPERC as integer) from PEDIDOC")).toString(),
              QStringLiteral("00000012:10"));
}

TEST_F(ImportaOrcamentoPdv, TipoDeVendaDePrecoMedioRecusado)
{
    // A sale type with USARPRECO 7; the quote names it as '7', and the refusal below shows that
    // code reaches type 0007.
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0007', 'MEDIO', 7)"));
    Executa(QStringLiteral("update ORCCABE set CODTIPOVENDA = '7'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Importa(QStringLiteral("50"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este tipo de venda está configurado para utilizar preço médio e o PDV "
                                                          "não trata.\rNão será permitido importar o orçamento.")});
    // The refusal leaves the grid empty and the save button disabled.
    EXPECT_EQ(Cel(0, ColCodigo), QString());
    EXPECT_FALSE(t.f->BtGravar->isEnabled());
}

namespace {
// Stands in for the closing form: keeps what the sales screen handed over.
class TFechamentoOrcFalso : public QDialog, public IFechamentoPdv
{
public:
    // Static so the data survives the fake form, which the screen builds through the factory;
    // being static it also survives between tests, so each test that reads it resets it first.
    static inline TDadosFechamentoPdv Recebidos;
    // Only records what it is handed; the screen pointer is ignored.
    void PreparaFechamento(ITelaVendaPdv*, const TDadosFechamentoPdv& dados) override { Recebidos = dados; }
    void FormActivate() override {}
};
} // namespace

TEST_F(ImportaOrcamentoPdv, FechamentoRecebeOOrcamentoImportado)
{
    TFechamentoOrcFalso::Recebidos = {};
    // Registering a factory under kClasseFechamentoPdv makes the closing that the screen builds on
    // F12 be this fake.
    m_registro->Registra(QString::fromLatin1(kClasseFechamentoPdv), [](QWidget*) { return new TFechamentoOrcFalso; });
    Abre();
    t.Tecla(Qt::Key_F2);
    Importa(QStringLiteral("50"));
    // The hook accepts the fake closing form so F12 runs to its end without a real form.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (dynamic_cast<TFechamentoOrcFalso*>(d))
            d->accept();
    };
    t.Tecla(Qt::Key_F12);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const TDadosFechamentoPdv& d = TFechamentoOrcFalso::Recebidos;
    EXPECT_EQ(d.CodOrcamento, QStringLiteral("00000050"));
    EXPECT_EQ(d.EmpresaOrcamento, QStringLiteral("01"));
    // 2300 cents is the quote's stored TOTALORCAMENTO of 23,00, not the 20,70 total of the sale.
    EXPECT_EQ(qRound64(d.TotalOrcamento * 100), 2300);
}

// A quote that lists a product twice in one grade comes in as two lines
// (the import does not check the grade of a line again); the save refuses
// them unless the parameters accept repeated products, with the cursor on
// the second one.
TEST_F(ImportaOrcamentoPdv, ProdutosRepetidosConferidosNaGravacao)
{
    // Product 000123 gets a grade 0001 with stock, and both its quote lines, ORDEM 1 (qty 2) and
    // the new ORDEM 3 (qty 1), use that grade, so rows 0 and 2 of the grid hold the same product
    // and grade.
    Executa(QStringLiteral("update PRODUTO set GRADE = 1 where CODPROD = '000123'"));
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000123', '0001')"));
    Estoque(QStringLiteral("000123"), 100, 0, QStringLiteral("0001"));
    Executa(QStringLiteral("update ORCITEM set CODGRADE = '0001' where CODPROD = '000123'"));
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR, TIPOPRECO) values ('01', '00000050', 3, '000123', '0001', 1, 10, 0, '1')"));
    // Each pass sets the parameter before the screen is opened, then imports again from scratch;
    // "N" runs first, so the refusal is checked before any sale exists.
    for (const char* aceita : {"N", "S"}) {
        SCOPED_TRACE(aceita);
        // The value is bound to :P1 from the parameter list.
        Executa(QStringLiteral("update PARAFAT set ACEITARPRODUTOSREPETIDOS = :P1"), {QString::fromLatin1(aceita)});
        m_msgs.registros.clear();
        Abre();
        t.Tecla(Qt::Key_F2);
        Importa(QStringLiteral("50"));
        // ASSERT so a pass whose import failed stops there, printing the messages instead of
        // checking the save.
        ASSERT_EQ(Cel(2, ColCodigo), QStringLiteral("000123")) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        m_msgs.registros.clear();
        t.Tecla(Qt::Key_F11);
        if (QLatin1String(aceita) == QLatin1String("N")) {
            EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Existem produtos com códigos repetidos.\rVerifique os "
                                                                  "produtos informados.")});
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
            // The cursor goes to row 2, the second 000123, in the code column.
            EXPECT_EQ(Linha(), 2);
            EXPECT_EQ(Coluna(), ColCodigo);
            // F12 hands the sale to the closing only after the same check.
            m_msgs.registros.clear();
            bool fechamentoAberto = false;
            // Any dialog at all marks the flag and is rejected, so an attempt to open the closing
            // form would be caught and not block.
            m_msgs.aoAbrirDialogo = [&](QDialog* d) {
                fechamentoAberto = true;
                d->reject();
            };
            t.Tecla(Qt::Key_F12);
            m_msgs.aoAbrirDialogo = {};
            EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Existem produtos com códigos repetidos.\rVerifique os "
                                                                  "produtos informados.")});
            EXPECT_FALSE(fechamentoAberto);
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
            EXPECT_EQ(Linha(), 2);
        } else {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            // 3 is the quote's 2 plus 1 of 000123, saved once repeats are accepted.
            EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from PEDIDOI where CODPROD = '000123'")).toInt(),
                      3);
        }
        // Closing alone leaves objects scheduled with deleteLater alive; sending the
        // DeferredDelete events runs those deletions now, before the pointer is cleared and the
        // next pass opens the screen again.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

TEST_F(ImportaOrcamentoPdv, OrcamentoComReservaDeOutraFilialRecusado)
{
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')"));
    // The reserve flag and branch 02 are set on the header, and the items are moved too, so the
    // quote is whole in branch 02.
    Executa(QStringLiteral("update ORCCABE set CODEMPRESA = '02', GERARESERVA = 'S'"));
    Executa(QStringLiteral("update ORCITEM set CODEMPRESA = '02'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (d->objectName() != QLatin1String("FImpOrcam"))
            return;
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdEmpresa"));
        e->setFocus();
        // selectAll so the typed 02 replaces whatever the branch field held instead of being
        // appended to it.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("02"));
        QTest::keyClick(e, Qt::Key_Return);
        auto* o = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
        o->setFocus();
        QTest::keyClicks(o, QStringLiteral("50"));
        QTest::keyClick(o, Qt::Key_Return);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        if (d->result() != QDialog::Accepted)
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
    };
    QTest::mouseClick(t.f->BtImpOrc, Qt::LeftButton);
    m_msgs.aoAbrirDialogo = {};
    // Only the last message is checked; value() returns an empty string when the list is empty, so
    // no message at all fails the comparison instead of reading out of range.
    EXPECT_EQ(m_msgs.Textos().value(m_msgs.Textos().size() - 1),
              QStringLiteral("Este orçamento gerou reserva e origina-se de outra filial, não será possível importar este "
                             "orçamento.\rO PDV só importará um orçamento que gerou reserva na mesma filial em que o orçamento "
                             "foi criado."));
    // Neither the lines nor the client of the refused quote reach the screen.
    EXPECT_EQ(Cel(0, ColCodigo), QString());
    EXPECT_EQ(t.Campo("CodCliente2")->text(), QString());
}

TEST_F(ImportaOrcamentoPdv, OrcamentoDeTrocaViraATrocaDaVenda)
{
    // Quote 50 names 00000051 as its exchange quote.
    Executa(QStringLiteral("update ORCCABE set ORCVENDATROCA = '00000051'"));
    // Exchange quote 51 has a 10 % discount and one line of 2 x 5,00.
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, DESCONTOPERC) values ('01', "
                           "'00000051', '00000012', current_date, 10)"));
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR, TIPOPRECO) values ('01', '00000051', 1, '000456', '0000', 2, 5, 0, '1')"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Importa(QStringLiteral("50"));
    // ASSERTs stop the test before Linhas[0] is read if the exchange did not come in.
    ASSERT_TRUE(t.f->TrocaInformada);
    ASSERT_EQ(t.f->DadosTroca.Linhas.size(), 1);
    EXPECT_EQ(t.f->DadosTroca.Linhas[0].CodProd, QStringLiteral("000456"));
    // 2 x 5,00 less the exchange quote's 10 %.
    EXPECT_EQ(qRound64(t.f->DadosTroca.Linhas[0].PrecoUnit * 100), 450);
    // 900 cents = 2 x 4,50, the exchange's value after its 10 %.
    EXPECT_EQ(qRound64(t.f->ValorTroca * 100), 900);
    EXPECT_EQ(t.f->DadosTroca.CodCliente, QStringLiteral("00000012"));
    EXPECT_EQ(t.f->DadosTroca.Posicao(1001), QStringLiteral("1"));
    // 9,00 of a sale of 20,70.
    EXPECT_EQ(qRound64(t.f->PercTroca * 100), qRound64(900.0 * 100 / 20.70));
}

TEST_F(ImportaOrcamentoPdv, KitComOsComponentesDoOrcamento)
{
    Produto(QStringLiteral("000010"), QStringLiteral("KIT FERRAMENTAS"), 30);
    Produto(QStringLiteral("000011"), QStringLiteral("CHAVE"), 10);
    Produto(QStringLiteral("000012"), QStringLiteral("ALICATE"), 8);
    Estoque(QStringLiteral("000010"), 50);
    Estoque(QStringLiteral("000011"), 10);
    Estoque(QStringLiteral("000012"), 10);
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000010', '000011', 2)"));
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000010', '000012', 1)"));
    // Kit parameters are set before the screen opens so the import reads them.
    Executa(QStringLiteral("update PARAPDV set VALIDACOMPONENTESKIT = 'N', PRECOKIT = 0"));
    // The quote is reduced to one line, 2 kits at 30,00, with no header discount.
    Executa(QStringLiteral("delete from ORCITEM"));
    Executa(QStringLiteral("update ORCCABE set DESCONTOPERC = 0"));
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                           "DESCONTOVLR, TIPOPRECO) values ('01', '00000050', 1, '000010', '0000', 2, 30, 0, '1')"));
    // The quote kept one chave per kit (2 for the 2 kits) and 3 alicates per kit.
    Executa(QStringLiteral("insert into ORCITENSKIT (CODEMPRESA, CODORC, CODKIT, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT) "
                           "values ('01', '00000050', '000010', '000011', '0000', 2, 10)"));
    Executa(QStringLiteral("insert into ORCITENSKIT (CODEMPRESA, CODORC, CODKIT, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT) "
                           "values ('01', '00000050', '000010', '000012', '0000', 6, 8)"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Importa(QStringLiteral("50"));
    ASSERT_EQ(Cel(0, ColCodigo), QStringLiteral("000010"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The saved components carry ORCITENSKIT's quantities, 2 and 6, not figures from KITPADRAO's 2
    // and 1 per kit.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                   "PEDIDOIKIT order by CODPROD)"))
                  .toString(),
              QStringLiteral("000011:2 000012:6"));
}

// With the quote's items keyed by hand (PARAFAT.GridManualImpOrc "S") the
// hand-over to the closing form compares the keyed sale with the quote
// first: a product missing, keyed twice, or at another quantity or price,
// and a product the quote does not have, keep the closing form closed.
TEST_F(ImportaOrcamentoPdv, DigitacaoManualConferidaComOOrcamentoNoF12)
{
    // Repeated products are accepted so the "duas vezes" case gets past the general repeat check,
    // which under "N" refuses at F12 as the previous test shows, and reaches the quote's own
    // comparison message.
    Executa(QStringLiteral("update PARAFAT set GRIDMANUALIMPORC = 'S', ALTERAPRECOPDV = 'S', USUARIOALTPRECO = 'ADMIN/', "
                           "ACEITARPRODUTOSREPETIDOS = 'S'"));
    Produto(QStringLiteral("000789"), QStringLiteral("ARRUELA"), 1);
    Estoque(QStringLiteral("000789"), 10);
    // Codes are typed short; the messages show them as six digits.
    struct Linha {
        const char* codigo;
        const char* qtde;
        const char* preco;
    };
    struct Caso {
        const char* nome;
        QVector<Linha> linhas;
        QString mensagem;
    };
    // Each case differs from "conforme" in one point; "conforme" keys 000123 at 10,00, the quote's
    // PRECOUNIT before its 1,00 line discount, so the keyed price is compared with that stored
    // price.
    const Caso casos[] = {
        {"faltando", {{"123", "2", "10,00"}}, QStringLiteral("O produto 000456 não se encontra neste PDV.")},
        {"duas vezes", {{"123", "1", "10,00"}, {"123", "1", "10,00"}, {"456", "1", "5,00"}},
         QStringLiteral("O produto 000123 não pode ser informado mais de uma vez.")},
        {"quantidade", {{"123", "3", "10,00"}, {"456", "1", "5,00"}},
         QStringLiteral("A quantidade digitada para o produto 000123 no PDV, e a informada no orçamento são diferentes.")},
        {"preço", {{"123", "2", "10,00"}, {"456", "1", "4,00"}},
         QStringLiteral("O preço digitado para o produto 000456 no PDV, e o informado no orçamento são diferentes.")},
        {"fora do orçamento", {{"123", "2", "10,00"}, {"456", "1", "5,00"}, {"789", "1", "1,00"}},
         QStringLiteral("O produto 000789 não se encontra no orçamento que esta sendo importado.")},
        {"conforme", {{"123", "2", "10,00"}, {"456", "1", "5,00"}}, QString()},
    };
    TFechamentoOrcFalso::Recebidos = {};
    m_registro->Registra(QString::fromLatin1(kClasseFechamentoPdv), [](QWidget*) { return new TFechamentoOrcFalso; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Abre();
        t.Tecla(Qt::Key_F2);
        Importa(QStringLiteral("50"));
        // With manual keying the import brings no lines into the grid.
        ASSERT_EQ(Cel(0, ColCodigo), QString());
        Grade();
        for (const Linha& l : c.linhas) {
            Digita(QLatin1String(l.codigo));
            Digita(QLatin1String(l.qtde));
            // After the quantity the cursor must be in the price column, otherwise the price would
            // be typed into the wrong cell.
            ASSERT_EQ(Coluna(), ColPreco);
            Digita(QLatin1String(l.preco));
        }
        m_msgs.registros.clear();
        bool abriu = false;
        m_msgs.aoAbrirDialogo = [&abriu](QDialog* d) {
            if (dynamic_cast<TFechamentoOrcFalso*>(d)) {
                abriu = true;
                d->accept();
            }
        };
        t.Tecla(Qt::Key_F12);
        m_msgs.aoAbrirDialogo = {};
        // An empty expected message means an empty list, so "conforme" must raise no message at
        // all.
        EXPECT_EQ(m_msgs.Textos(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        // The closing form opens exactly when the comparison raises no message.
        EXPECT_EQ(abriu, c.mensagem.isEmpty());
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// The change panel of a sale from a quote shows the quote's service fee
// with the sale's total.
TEST_F(ImportaOrcamentoPdv, PainelDeTrocoSomaATaxaDeServicoDoOrcamento)
{
    // With INFTROCO "S", F11 shows PanelGravar instead of storing the sale, which is why PEDIDOC
    // is still empty below.
    Executa(QStringLiteral("update PARAFAT set INFTROCO = 'S'"));
    Executa(QStringLiteral("update ORCCABE set TAXASERVICO = 2"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Importa(QStringLiteral("50"));
    ASSERT_EQ(Total(), QStringLiteral("20,70"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(t.f->PanelGravar->isVisible());
    // 22,70 = the 20,70 sale total plus the quote's TAXASERVICO of 2.
    EXPECT_EQ(t.f->TotalPedido->text(), QStringLiteral("22,70"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
}

// A quote whose promotion gave 000456 away for 000123 (its value taken off
// as the promotional discount).
class BrindesOrcamentoPdv : public ImportaOrcamentoPdv
{
protected:
    void SetUp() override
    {
        ImportaOrcamentoPdv::SetUp();
        // DESCPROMOCAO 5 is the gift's value, 1 x 5,00.
        Executa(QStringLiteral("update ORCCABE set DESCONTOPERC = 10, DESCONTOVALOR = 5, DESCPROMOCAO = 5, CODTIPOVENDA = "
                               "'1'"));
        // Promotion 1 is on 000123 with a quantity of 2, the quantity the quote's first line has.
        Executa(QStringLiteral("insert into PROMOCAO (CODPROMOCAO, CODPROD, QUANTIDADE, CODEMPRESA) values (1, '000123', 2, "
                               "'01')"));
        Executa(QStringLiteral("insert into ORCITEMPROMOCAO (CODEMPRESA, CODORC, CODPROD, CODPROMOCAO, QUANTIDADE, "
                               "PRECOUNIT) values ('01', '00000050', '000456', 1, 1, 5)"));
        // Sale type 0001 carries the 10 % that the expected 16,20 takes off.
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, DESCPERC) values ('0001', 'BALCAO', "
                               "1, 10)"));
        // SetUp opens the screen and imports, so each test here starts with the gift sale on
        // screen.
        Abre();
        t.Tecla(Qt::Key_F2);
        Importa(QStringLiteral("50"));
    }
    // Deletes a grid row with the confirmation answered yes; the messages are cleared first so
    // only the ones from this deletion are read.
    void Exclui(int linha)
    {
        QTableWidget* g = t.f->GridPDV;
        m_msgs.registros.clear();
        // The single true answers "Confirma exclusão do item?".
        m_msgs.respostas = {true};
        // Clicking the centre of the row's code cell selects that row before Delete is pressed in
        // the grid.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, ColCodigo)).center());
        TeclaGrade(Qt::Key_Delete);
    }
};

// The gift line cannot be deleted on its own; the promotional discount is
// not taken again as a percentage and the sale keeps no percentage of its own.
TEST_F(BrindesOrcamentoPdv, BrindeFicaEDescontoPromocionalEmValor)
{
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    // 23,00 of lines less the gift's 5,00 and the sale type's 10 % of the rest.
    EXPECT_EQ(Total(), QStringLiteral("16,20"));
    Exclui(1);
    // The confirmation is asked and answered yes, and only then is the gift's deletion refused.
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Confirma exclusão do item?"),
                                            QStringLiteral("Itens brinde não podem ser retirados do pedido.")}));
    EXPECT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    EXPECT_EQ(Total(), QStringLiteral("16,20"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // 680 cents = 23,00 - 16,20: the 5,00 gift plus the 1,80 of 10 % on 18,00, stored as value
    // with a percentage of 0.
    EXPECT_EQ(Valor(QStringLiteral("select cast(DESCONTOPERC as integer) || ':' || cast(DESCONTOVLR * 100 as integer) from "
                                   "PEDIDOC"))
                  .toString(),
              QStringLiteral("0:680"));
}

// Deleting the product that earned the gift takes the gift and its value
// off the sale.
TEST_F(BrindesOrcamentoPdv, ProdutoDaPromocaoLevaOBrinde)
{
    ASSERT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    Exclui(0);
    // Only the confirmation appears; with the product gone, row 0 is empty and the total 0,00, so
    // the gift line went with it.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    EXPECT_EQ(Cel(0, ColCodigo), QString());
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}

// The quote's prices stand through the save: the sale type the quote brought
// is checked again by F11 without re-pricing the lines at the table price,
// so the sale is stored at the total the screen showed. Changing the sale
// type after the import still re-prices every line.
TEST_F(BrindesOrcamentoPdv, GravadaPeloTotalMostrado)
{
    // The net 9,00 from the quote and the 16,20 total are the starting point the save must keep.
    ASSERT_EQ(Cel(0, ColPreco), QStringLiteral("9,00"));
    ASSERT_EQ(Total(), QStringLiteral("16,20"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(PRECOUNIT * 100 as integer), ' ') from (select * "
                                   "from PEDIDOI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:900 000456:500"));
    // 1620 cents is the 16,20 the screen showed.
    EXPECT_EQ(Valor(QStringLiteral("select cast(TOTALPEDIDO * 100 as integer) from PEDIDOC")).toInt(), 1620);
}

TEST_F(BrindesOrcamentoPdv, OutroTipoDeVendaRecalculaOsPrecos)
{
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, DESCPERC) values ('0002', 'ATACADO', 1, "
                           "0)"));
    ASSERT_EQ(Cel(0, ColPreco), QStringLiteral("9,00"));
    // Type 2 reaches ATACADO (0002), whose DESCPERC is 0; row 0 goes to 10,00 and its total to 2 x
    // 10,00 = 20,00.
    t.Preenche("CodTVenda", QStringLiteral("2"));
    t.Enter();
    EXPECT_EQ(Cel(0, ColPreco), QStringLiteral("10,00"));
    EXPECT_EQ(Cel(0, ColTotal), QStringLiteral("20,00"));
}

// Another branch's quote of the same number with a gift: its gift is that
// quote's, not this one's (the gifts are read by branch and quote), so the
// line of 000456 here is an ordinary line that can be deleted.
TEST_F(ImportaOrcamentoPdv, BrindeDoOrcamentoDeMesmoNumeroEmOutraFilialNaoEntra)
{
    // The promotion and the gift are stored under branch 02 with the same quote number 00000050.
    Executa(QStringLiteral("insert into PROMOCAO (CODPROMOCAO, CODPROD, QUANTIDADE, CODEMPRESA) values (1, '000123', 2, '02')"));
    Executa(QStringLiteral("insert into ORCITEMPROMOCAO (CODEMPRESA, CODORC, CODPROD, CODPROMOCAO, QUANTIDADE, PRECOUNIT) "
                           "values ('02', '00000050', '000456', 1, 1, 5)"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Importa(QStringLiteral("50"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Cel(1, ColCodigo), QStringLiteral("000456"));
    // 20,70 is the plain quote's total, so no gift value was taken off.
    EXPECT_EQ(Total(), QStringLiteral("20,70"));
    QTableWidget* g = t.f->GridPDV;
    // The single true answers the deletion question yes.
    m_msgs.respostas = {true};
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, ColCodigo)).center());
    TeclaGrade(Qt::Key_Delete);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    // Row 1 no longer holds 000456 after the deletion.
    EXPECT_NE(Cel(1, ColCodigo), QStringLiteral("000456"));
}

// A quote's line whose stock does not cover the quantity is left out of the
// sale with the quote's own words; the other lines come in.
TEST_F(ImportaOrcamentoPdv, LinhaSemEstoqueParaOOrcamentoFicaDeFora)
{
    // The stock check is on for the PDV, and the quote asks 12 of 000456 against a stock of 10.
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUEPDV = 'S', BLOQIMPORCINV = 'N'"));
    Executa(QStringLiteral("update PARATLM set PDVIMPORTAFORMAPAGORC = 'N'"));
    Executa(QStringLiteral("update ORCITEM set QUANTIDADE = 12 where CODPROD = '000456'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Importa(QStringLiteral("50"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O Produto 000456 não poderá entrar na venda.\rSeu estoque não é "
                                                          "suficiente para cobrir a demanda do orçamento.")});
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    // Row 1 is wholly empty, quantity included, so no partial line was left.
    EXPECT_EQ(Cel(1, ColCodigo), QString());
    EXPECT_EQ(Cel(1, ColQtde), QString());
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Only 000123 is saved.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD) from PEDIDOI")).toString(), QStringLiteral("000123"));
}

// A quote's line priced below the branch cost stays out of the sale with the
// words that say so, and no release is asked for it, whether or not the
// price is confirmed in the grid; the rest of the quote is saved.
TEST_F(ImportaOrcamentoPdv, LinhaAbaixoDoCustoFicaDeFora)
{
    // The cost of 6,00 is set below, above the 5,00 the quote charges for 000456.
    const QString fora = QStringLiteral("O preço do produto 000456, R$ 5,00, está inferior ao preço de custo!\r"
                                        "O preço de custo é R$ 6,00.\rO mesmo não irá fazer parte da venda.");
    struct Caso {
        const char* alteraPreco;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"N", {fora}},
        // The price confirmed in the grid warns first, without the release.
        {"S",
         {QStringLiteral("O preço do produto, R$ 000456, está inferior ao preço de custo!\rO preço de custo é R$ 6,00."), fora}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alteraPreco);
        // Earlier pedidos are deleted so each pass's list shows only its own save.
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("update PARAFAT set BLVDPRCUS = 'S', ALTERAPRECOPDV = :P1, USUARIOALTPRECO = 'ADMIN/'"),
                {QLatin1String(c.alteraPreco)});
        Executa(QStringLiteral("update PARATLM set PDVIMPORTAFORMAPAGORC = 'N'"));
        Executa(QStringLiteral("update COMPPROD set PRECOCUSTO = 6 where CODPROD = '000456'"));
        QStringList pedidas;
        // The callback records every release type asked and refuses it; the list must stay empty.
        DefineLiberacaoSenha([&pedidas](const QString& tipo) {
            pedidas << tipo;
            return false;
        });
        m_msgs.registros.clear();
        Abre();
        t.Tecla(Qt::Key_F2);
        Importa(QStringLiteral("50"));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_TRUE(pedidas.isEmpty()) << pedidas.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
        EXPECT_EQ(Cel(1, ColCodigo), QString());
        m_msgs.registros.clear();
        t.Tecla(Qt::Key_F11);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD) from PEDIDOI")).toString(), QStringLiteral("000123"));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
        // Cleared because the callback holds a reference to pedidas, which ends with this pass.
        DefineLiberacaoSenha(nullptr);
    }
}

// The save review lets a quote's own items keep the quote's price below the
// cash price; a line keyed into the sale beside them is held to it.
TEST_F(ImportaOrcamentoPdv, ItemDoOrcamentoPassaPeloPrecoAVista)
{
    // The cash price check is on for the save review.
    Executa(QStringLiteral("update PARAFAT set BLVDPRVISTA = 'S'"));
    Executa(QStringLiteral("update PARATLM set PRECOAVISTAPADRAO = '2'"));
    Produto(QStringLiteral("000789"), QStringLiteral("ARRUELA"), 3, 1);
    Estoque(QStringLiteral("000789"), 10);
    Abre();
    t.Tecla(Qt::Key_F2);
    Importa(QStringLiteral("50"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    Grade();
    Digita(QStringLiteral("789"));
    Digita(QStringLiteral(""));
    ASSERT_EQ(Cel(2, ColCodigo), QStringLiteral("000789"));
    // Both cash prices went up after the lines were keyed.
    Executa(QStringLiteral("update PRODUTO set PRECO2 = 6 where CODPROD in ('000456', '000789')"));
    // Both prices are now below 6,00, but only 000789, the line keyed by hand, is named; 000456
    // from the quote passes at its 5,00.
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O preço do produto, \"000789\", está inferior ao preço de venda!\r"
                                                          "O Preço de Venda é R$ 6,00.")});
    // The refusal stores no sale header.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
}
