// Purchase orders typed on the purchase entry: the header filled from the
// order, the complete import after the freight window, the partial import
// through the order's list, and the deliveries the database moves.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "sales/pos/RegistroSalesPos.h"
#include "purchases/entry/FEntProd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Cost formula that SetUp writes into PARAFAT.FORMULAPC, which the cost checks depend on. The
// expected 9,12 for 000101 of order 000123 matches (120 − 6) × 1,05 − 114 × 12 % = 106,02 per box,
// which is 8,835 per unit over 12 units, plus its freight share 60 × 1.197,00 / 2.100,00 = 34,20
// spread over 120 units, which is 0,285. For 000202 the figures are 21 − 21 × 18 % = 17,22, plus
// 60 × 903 / 2.100 / 43 = 0,60, giving 17,82.
const char* kFormulaOc = "(MF_PRECONF - MF_DESCVLR) * (1 + MF_ALIQIPI / 100) + (MF_FRETENF + MF_FRETECONHEC + "
                         "MF_ENCARGOS - MF_DESCVLRNF) * MF_PERCRATEIO / MF_QTDUNIDSAIDA - (MF_PRECONF - MF_DESCVLR) * "
                         "MF_ALIQICM / 100 * MF_BASEICM / 100";

} // namespace

// Each test starts from the base data of CadastroTeste plus the rows SetUp adds. It opens one
// TFEntProd through Abre, and m_msgs records every message and dialog. The helpers read OCITENS
// and OCCABEC back, so a test checks both the form and the delivered quantities and closing flag
// the database moves when invoice items are written.
class EntProdOrdemCompra : public CadastroTeste
{
protected:
    // Adds one supplier, two products, one buyer and four orders. Every order has supplier 000012,
    // buyer 001, CIF and 60,00 of freight, so the orders differ only in their lines and in
    // FECHADO.
    void SetUp() override
    {
        // The statements below update rows of FILIAIS, PARAFAT, PARACAD and PARANF that must
        // already exist, so the base setup has to run first.
        CadastroTeste::SetUp();
        // The header later shows this movement date as the freight bill date (Dt_ConhecFrete in
        // the FOB test).
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        // Branch, supplier and carriers are all placed in SP, and SP gets an ICMS rate of 18, so
        // every purchase here stays within one state.
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        // Operation 101 is the first value every test types after F2. Its NOP '1102/' matches the
        // CFOP row inserted below. GERAPAGAR is 'N' here and is set to 'S' only by the two tests
        // on stock paid by the order.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP, BAIXAORC) values ('101', 'COMPRA OC', '9', 'S', 'N', '2', '1102/', 'S')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        // Supplier of every order. Its state SP matches the branch, so the order's header can be
        // taken as it is.
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
        // 000101 is bought in boxes (CX) and stocked in units (UN) with a factor of 12 multiplied.
        // So 10 boxes become 120 units in MVGERAL, which EstoquePagoPelaOrdem checks.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                               "MULTDIVIDE, FATORCONVERSAO) values ('000101', 'OLEO 1L', 'P', 'CX', 'UN', 'M', 12)"));
        // 000202 has the same unit in and out, so its invoice quantity and its stock movement
        // match one to one.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
        // The long formula is bound as a parameter rather than spliced into the SQL. The sale
        // price formula only copies the cost. Two decimals for quantities and values give grid and
        // header texts such as "10,00" and "2.100,00". Grade control is off, matching the '0000'
        // grade of every order line.
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = :P1, FORMULAPV = 'MF_PRECOCUSTO', DECIMAISQTDEENT = 2, "
                               "DECIMAISVLRENT = 2, CONTROLEGRADE = 'N'"),
                {QString::fromLatin1(kFormulaOc)});
        // Costs keep four decimals. The cost checks compare within 1e-9, so they pass only while
        // the stored cost is exactly 9,12 or 17,82.
        Executa(QStringLiteral("update PARACAD set DECIMAISPRECOCUSTO = 4"));
        // With this setting the expected IPI of 000101 is 5 % of the discounted (120 − 6) × 10 =
        // 1.140,00, which is 57,00. The invoice then totals 2.043,00 + 57,00 = 2.100,00.
        Executa(QStringLiteral("update PARANF set CONSIDERADESCONTOIPI = 'S'"));
        // Buyer of every order. Its name JOANA is what the order search shows in its buyer column.
        Executa(QStringLiteral("insert into COMPRADOR (CODCOMPRADOR, NOME) values ('001', 'JOANA')"));
        // Order 000123: branch 01 only. Order 000124: branch 02 holds 000202 too.
        Ordem("000123", "N");
        // The arguments after the product are quantity, unit price, discount, IPI rate and ICMS
        // rate: 10 boxes at 120,00 less 6,00 each, with 5 % IPI and 12 % ICMS. The order list
        // shows the net 114,00.
        Linha("000123", "01", "000101", 10, 120, 6, 5, 12);
        // 43 × 21,00 = 903,00 with no discount or IPI and 18 % ICMS. With the line above, the
        // order holds 1.140,00 + 903,00 = 2.043,00 of goods, the ICMS base the header shows.
        Linha("000123", "01", "000202", 43, 21, 0, 0, 18);
        // Order 000124 repeats 000123 for branch 01 and adds a 000202 line for branch 02.
        // Importing it on branch 01 must leave that extra line undelivered and the order open.
        Ordem("000124", "N");
        Linha("000124", "01", "000101", 10, 120, 6, 5, 12);
        Linha("000124", "01", "000202", 43, 21, 0, 0, 18);
        Linha("000124", "02", "000202", 20, 21, 0, 0, 18);
        // A closed order: typing it is refused, and the open-order search leaves it out.
        Ordem("000125", "S");
        Linha("000125", "01", "000202", 5, 21, 0, 0, 18);
        // Its only line is for branch 02. Typed on branch 01 it is refused for having no products
        // for this company, yet the search still lists it.
        Ordem("000126", "N");
        Linha("000126", "02", "000202", 5, 21, 0, 0, 18);
    }
    // Closes the form and then delivers pending deferred deletions, so widgets released with
    // deleteLater are destroyed before the registry and the base fixture are torn down.
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // m_registro is a fixture member that is destroyed with the fixture, so the global
        // registry pointer a test may set to it is reset here first.
        DefineRegistroTelas(nullptr);
        CadastroTeste::TearDown();
    }
    // The header uses a fixed buyer, supplier, issue date, CIF and freight of 60. `fechado` goes
    // straight to FECHADO. Numbers are stored with six digits while the tests type "123", which
    // the form pads, as the NumeroOc assertions show.
    void Ordem(const char* numero, const char* fechado)
    {
        Executa(QStringLiteral("insert into OCCABEC (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, CIFFOB, VLRFRETE, "
                               "FECHADO) values (:P1, '001', '000012', '2025-02-20', 'C', 60, :P2)"),
                {QString::fromLatin1(numero), QString::fromLatin1(fechado)});
    }
    // Each line starts with QUANTENTREGUE 0, so Entregue reads only what the invoice written in
    // the test added. A product may appear once per branch of an order, as in 000124.
    void Linha(const char* numero, const char* empresa, const char* prod, double q, double preco, double desc,
               double ipi, double icms)
    {
        Executa(QStringLiteral("insert into OCITENS (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, "
                               "QUANTIDADE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS, QUANTENTREGUE) values (:P1, :P2, :P3, "
                               "'A', '0000', '2025-03-20', :P4, :P5, :P6, :P7, :P8, 0)"),
                {QString::fromLatin1(numero), QString::fromLatin1(empresa), QString::fromLatin1(prod), q, preco, desc,
                 ipi, icms});
    }
    // Reads a single value as a double. It is used for costs, compared with a tolerance, and for
    // quantities, compared exactly.
    double Num(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toDouble(); }
    // Delivered quantity of one order line, keyed by order, branch and product. The import and the
    // item saves raise it through the database.
    double Entregue(const char* numero, const char* empresa, const char* prod)
    {
        return Num(QStringLiteral("select QUANTENTREGUE from OCITENS where NUMEROOC = :P1 and CODEMPRESA = :P2 and "
                                  "CODITEM = :P3"),
                   {QString::fromLatin1(numero), QString::fromLatin1(empresa), QString::fromLatin1(prod)});
    }
    // coalesce turns a null FECHADO into an empty string, so "still open" is checked as anything
    // other than 'S'.
    QString Fechado(const char* numero)
    {
        return Valor(QStringLiteral("select coalesce(FECHADO, '') from OCCABEC where NUMEROOC = :P1"),
                     {QString::fromLatin1(numero)})
            .toString();
    }
    // Creates, shows and activates the entry form so the key presses sent through t reach its
    // focused widget.
    void Abre()
    {
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
    }
    // Inclusion: operation, invoice number and then the order typed.
    void DigitaOrdem(const QString& ordem)
    {
        Abre();
        // F2 starts an inclusion. The two fills that follow answer the operation field and the
        // invoice number field in turn, and the order field must then hold focus.
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("101"));
        t.Preenche(QStringLiteral("4711"));
        ASSERT_EQ(t.FocoNome(), QStringLiteral("NumeroOc"));
        // Typing the order runs its checks. With IMPORTAROC 'C' this also opens the freight window
        // and runs the whole import, so tests assert on the database right after this call.
        t.Preenche(ordem);
    }
    // All recorded message texts joined with '|', used as failure output and as step traces.
    QString Sem() { return m_msgs.Textos().join(QLatin1Char('|')); }
    // Drives the form: key presses, fills, clicks and the name of the focused widget.
    TTelaTeste<TFEntProd> t;
    // Records shown messages and opened dialogs, and hands out queued answers from respostas and
    // respostasTexto. aoAbrirDialogo runs inside each modal dialog while it is open.
    TGravadorMensagens m_msgs;
    // Form registry that only the manager-release test fills and installs.
    FormRegistry m_registro;
};

TEST_F(EntProdOrdemCompra, ImportacaoCompletaGravaItensComCustoEFechaOrdem)
{
    // 'C' imports the whole order as soon as it is typed, after the freight window is confirmed.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'C'"));
    QString freteProposto;
    // Runs inside the modal freight window. The proposed freight is read before the Ok click,
    // because the click closes the dialog.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        freteProposto = d->findChild<QLineEdit*>(QStringLiteral("FreteConhecOC"))->text();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOKImpOC")), Qt::LeftButton);
    };
    DigitaOrdem(QStringLiteral("123"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FConhecOC")});
    // The freight proposed is the order header's VLRFRETE of 60.
    EXPECT_EQ(freteProposto, QStringLiteral("60,00"));
    EXPECT_EQ(t.f->NumeroOc->text(), QStringLiteral("000123"));
    EXPECT_EQ(t.f->CodFornec->text(), QStringLiteral("000012"));
    EXPECT_EQ(t.f->TotalNf->text(), QStringLiteral("2.100,00"));
    // 5 % of the discounted 1.140,00 for 000101; 000202 carries no IPI.
    EXPECT_EQ(t.f->TotalIPI->text(), QStringLiteral("57,00"));
    EXPECT_EQ(t.f->BaseIcmNota->text(), QStringLiteral("2.043,00"));
    // 1.140,00 × 12 % = 136,80 plus 903,00 × 18 % = 162,54.
    EXPECT_EQ(t.f->TotalIcm->text(), QStringLiteral("299,34"));
    // After the import the form moves to page 1, the page where the other tests begin typing or
    // listing items.
    EXPECT_EQ(t.f->PageControl->currentIndex(), 1);

    // The saved header links the invoice to the order and keeps the freight of 60 confirmed in the
    // window.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROOC || '|' || cast(FRETECONHEC as integer) from NFENTRC where "
                                   "NUMERONF = '4711'"))
                  .toString(),
              QStringLiteral("000123|60"));
    // list() aggregates a subquery ordered by product, so the string compares in a fixed order.
    // QUANTIDADEOC carries each order line's quantity onto the invoice item.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || TIPOFISC || ':' || cast(BASEICM as integer) || ':' || "
                                   "cast(QUANTIDADEOC as integer), ',') from (select * from NFENTRI where NUMERONF = "
                                   "'4711' order by CODPROD)"))
                  .toString(),
              QStringLiteral("000101:2:100:10,000202:2:100:43"));
    // Cost per stock unit; the arithmetic behind 9,12 and 17,82 is traced at kFormulaOc.
    EXPECT_NEAR(Num(QStringLiteral("select PRECOCUSTO from MVGERAL where CODPROD = '000101' and DOCUMENTO = '4711'")),
                9.12, 1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select PRECOCUSTO from MVGERAL where CODPROD = '000202' and DOCUMENTO = '4711'")),
                17.82, 1e-9);
    // The triggers moved the deliveries and closed the order.
    EXPECT_EQ(Entregue("000123", "01", "000101"), 10);
    // Both lines of 000123 are now fully delivered (10 of 10 and 43 of 43), and only then is the
    // order expected to close.
    EXPECT_EQ(Entregue("000123", "01", "000202"), 43);
    EXPECT_EQ(Fechado("000123"), QStringLiteral("S"));
}

TEST_F(EntProdOrdemCompra, OrdemDeDuasFiliaisFicaAbertaParaAOutra)
{
    // Same complete import as the first test, on the order that also has a branch 02 line.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'C'"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOKImpOC")), Qt::LeftButton);
    };
    DigitaOrdem(QStringLiteral("124"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // Only branch 01's two lines are imported; the branch 02 line of 000202 stays out.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '4711'")).toInt(), 2);
    EXPECT_EQ(Entregue("000124", "01", "000202"), 43);
    // The branch 02 line keeps its zero delivery even though it holds the same product as the
    // delivered branch 01 line.
    EXPECT_EQ(Entregue("000124", "02", "000202"), 0);
    EXPECT_NE(Fechado("000124"), QStringLiteral("S"));
    // The database procedure reports the order as not closed for branch 02, so it can still be
    // received there.
    EXPECT_EQ(Valor(QStringLiteral("select VFECHADO from CONFEREOCFECHADAPOREMPRESA('02', '000124')")).toString(),
              QStringLiteral("N"));
}

TEST_F(EntProdOrdemCompra, JanelaDoFreteCanceladaNaoGravaNada)
{
    // The handler below cancels the freight window instead of confirming it.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'C'"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtCancelarImpOC")), Qt::LeftButton);
    };
    DigitaOrdem(QStringLiteral("123"));
    // Cancelling writes neither the header nor any items.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI")).toInt(), 0);
    // The order field is emptied, and the order keeps its delivery at zero.
    EXPECT_EQ(t.f->NumeroOc->text(), QString());
    EXPECT_EQ(Entregue("000123", "01", "000101"), 0);
}

TEST_F(EntProdOrdemCompra, OrdensRecusadas)
{
    const struct {
        const char* ordem;
        QString mensagem;
    } casos[] = {
        {"999", QStringLiteral("Nº da OC não cadastrado.")},
        {"125", QStringLiteral("Esta OC já foi fechada e não pode gerar NF.")},
        {"126", QStringLiteral("Esta Ordem de Compras não tem produtos para esta empresa.")},
    };
    // The inclusion is opened by hand rather than through DigitaOrdem, because the loop types each
    // order itself into the already focused field.
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("101"));
    t.Preenche(QStringLiteral("4711"));
    for (const auto& c : casos) {
        // Cleared per case, so each case sees only its own message.
        m_msgs.registros.clear();
        t.f->NumeroOc->setFocus();
        t.Preenche(QString::fromLatin1(c.ordem));
        // Each refusal shows exactly one message, empties the field and keeps focus on it, so the
        // next case can be typed straight away.
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem}) << c.ordem;
        EXPECT_EQ(t.f->NumeroOc->text(), QString()) << c.ordem;
        EXPECT_EQ(t.FocoNome(), QStringLiteral("NumeroOc")) << c.ordem;
    }
    // Without conference the order is refused when the purchasing settings ask for it.
    Executa(QStringLiteral("insert into PARACMP (CONFERENCIAOC) values (1)"));
    // Focus is still on the order field after the last refusal. 000123 is valid in every other
    // way, so the refusal below comes from the conference setting alone.
    m_msgs.registros.clear();
    t.Preenche(QStringLiteral("123"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("OC ainda não conferida.")});
    // The refused order leaves no header behind.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
}

TEST_F(EntProdOrdemCompra, ImportacaoParcialComToleranciaNaQuantidade)
{
    // 'P' fills only the header from the order. Items are then chosen from the order's list, with
    // a 10 % quantity tolerance.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P', PERCTOLQTDEOC = 10"));
    DigitaOrdem(QStringLiteral("123"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(t.f->CodFornec->text(), QStringLiteral("000012"));
    EXPECT_EQ(t.f->TotalNf->text(), QStringLiteral("2.100,00"));
    // In this mode the order's freight of 60 goes into the header's freight field instead of a
    // window.
    EXPECT_EQ(t.f->FreteConhec->text(), QStringLiteral("60,00"));
    // Saves the header with NUMEROOC; no items are written yet.
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROOC from NFENTRC where NUMERONF = '4711'")).toString(),
              QStringLiteral("000123"));
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);

    // F11 opens the list of the order's items for this branch.
    t.Tecla(Qt::Key_F11);
    ASSERT_TRUE(t.f->GBPesquisaOCItens->isVisible());
    QTableWidget* g = t.f->GridOcItens;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("000101"));
    EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("10,00"));
    // Column 4 shows the net unit price, 120,00 − 6,00 = 114,00.
    EXPECT_EQ(g->item(0, 4)->text(), QStringLiteral("114,00"));
    // Balance 10 with a 10% tolerance: 8,99 and 11,01 asked again, 11
    // accepted; unmarked and marked again, 9 accepted.
    m_msgs.respostasTexto = {QStringLiteral("8,99"), QStringLiteral("11,01"), QStringLiteral("11")};
    // Space on a row asks for its quantity, and the queued answers are used in order. 8,99 falls
    // below and 11,01 above the 9,00 to 11,00 range (10 ± 10 %), so each brings the range message
    // and the question again. 11 is accepted and the row is marked "*".
    g->setCurrentCell(0, 0);
    t.Tecla(Qt::Key_Space);
    const QString faixa =
        QStringLiteral("Quantidade informada inválida.\rO saldo disponível para importação está entre 9,00 e 11,00.");
    EXPECT_EQ(m_msgs.Textos(), QStringList({faixa, faixa}));
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("*"));
    // Space on a marked row unmarks it without asking anything.
    t.Tecla(Qt::Key_Space);
    EXPECT_EQ(g->item(0, 0)->text(), QString());
    m_msgs.registros.clear();
    m_msgs.respostasTexto = {QStringLiteral("9")};
    // 9 lies inside the range, so the row is marked with no message.
    t.Tecla(Qt::Key_Space);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // Enter imports the marked rows and closes the list.
    t.Enter();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_FALSE(t.f->GBPesquisaOCItens->isVisible());
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) || '|' || cast(QUANTIDADEOC as integer) from "
                                   "NFENTRI where NUMERONF = '4711' and CODPROD = '000101'"))
                  .toString(),
              QStringLiteral("9|10"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '4711'")).toInt(), 1);
    // The delivery rises by 9, leaving a balance of 1 on the order.
    EXPECT_EQ(Entregue("000123", "01", "000101"), 9);

    // The list again: the product on the invoice cannot be marked twice; a
    // cancelled quantity leaves the row unmarked; "Importar Todos" takes the
    // rest with its whole balance.
    t.Tecla(Qt::Key_F11);
    ASSERT_TRUE(t.f->GBPesquisaOCItens->isVisible());
    // Column 5 now shows the 9,00 already delivered.
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("9,00"));
    m_msgs.registros.clear();
    g->setCurrentCell(0, 0);
    t.Tecla(Qt::Key_Space);
    // 000101 is already on this invoice, so it cannot be marked again even though 1 remains on the
    // order.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Produto já cadastrado nessa Nota Fiscal.")});
    EXPECT_EQ(g->item(0, 0)->text(), QString());
    m_msgs.registros.clear();
    g->setCurrentCell(1, 0);
    // nullopt answers the quantity question as cancelled.
    m_msgs.respostasTexto = {std::nullopt};
    t.Tecla(Qt::Key_Space);
    EXPECT_EQ(g->item(1, 0)->text(), QString());
    t.Clica("BtImpTodos");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(Entregue("000123", "01", "000202"), 43);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '4711'")).toInt(), 2);
    // 000101 is delivered 9 of 10, so the order stays open.
    EXPECT_NE(Fechado("000123"), QStringLiteral("S"));
}

// A lot product of the order is typed by hand: neither marking its row nor
// "Importar Todos" takes it, and each says so for the product.
TEST_F(EntProdOrdemCompra, ProdutoComLoteFicaForaDaImportacaoParcial)
{
    // Lot control is switched on both in the general settings and on product 000202.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P', CONTROLELOTE = 'S'"));
    Executa(QStringLiteral("update PRODUTO set CONTROLELOTE = 'S' where CODPROD = '000202'"));
    DigitaOrdem(QStringLiteral("123"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    t.Tecla(Qt::Key_F11);
    ASSERT_TRUE(t.f->GBPesquisaOCItens->isVisible());
    QTableWidget* g = t.f->GridOcItens;
    // Row 1 of the list is the lot product.
    ASSERT_EQ(g->item(1, 1)->text(), QStringLiteral("000202"));
    const QStringList lote{QStringLiteral("Este produto controla Lote e deverá ser informado manualmente.")};
    g->setCurrentCell(1, 0);
    t.Tecla(Qt::Key_Space);
    EXPECT_EQ(m_msgs.Textos(), lote);
    EXPECT_EQ(g->item(1, 0)->text(), QString());
    m_msgs.registros.clear();
    t.Clica("BtImpTodos");
    EXPECT_EQ(m_msgs.Textos(), lote);
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer)) from NFENTRI where "
                                   "NUMERONF = '4711'"))
                  .toString(),
              QStringLiteral("000101:10"));
    // The lot product's line is left undelivered.
    EXPECT_EQ(Entregue("000123", "01", "000202"), 0);
}

TEST_F(EntProdOrdemCompra, ImportacaoParcialIncompletaPedeLiberacaoDoGerente)
{
    // Two things are switched on: importing only part of the order asks for a password, and
    // quantities of imported items cannot be changed.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P', SOLICITASENHAIMPORTAITEMOC = 'S', "
                           "BLOQUEIAALTERACAOQTITEMNF = 'S'"));
    // The sales POS forms are registered and the registry installed for this test; TearDown clears
    // the global pointer again.
    registerSalesPosForms(m_registro);
    DefineRegistroTelas(&m_registro);
    // Two users whose passwords are stored through FGeraHashSenha: JOAO is not a manager and MARIA
    // is.
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE) values ('JOAO', :P1, 'N')"),
            {FGeraHashSenha(QStringLiteral("J1"))});
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE) values ('MARIA', :P1, 'S')"),
            {FGeraHashSenha(QStringLiteral("M1"))});
    DigitaOrdem(QStringLiteral("123"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // The button opens the same order item list as F11.
    t.Clica("BtPesqOcItens");
    QTableWidget* g = t.f->GridOcItens;
    // The whole balance, without asking the quantity.
    g->setCurrentCell(1, 0);
    // With quantity changes blocked, no quantity is asked. The notice is shown and the row is
    // marked with its whole remaining 43.
    t.Tecla(Qt::Key_Space);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não é possível alterar a quantidade na importação de OC.\rSerá "
                                                          "importado a quantidade restante integral.")});
    const struct {
        const char *usuario, *senha;
        QStringList mensagens;
        int itens;
    } casos[] = {
        {"JOAO", "J1",
         {QStringLiteral("Não foram selecionados todos os itens da Oc. Deseja continuar?"),
          QStringLiteral("O usuário não é um gerente!")},
         0},
        {"MARIA", "M1", {QStringLiteral("Não foram selecionados todos os itens da Oc. Deseja continuar?")}, 1},
    };
    for (const auto& c : casos) {
        m_msgs.registros.clear();
        // true answers "continue" to the incomplete-selection question. The handler then fills
        // user and password in the dialog that follows.
        m_msgs.respostas = {true};
        // c is captured by reference; it stays alive because the dialog runs within the click made
        // in this iteration.
        m_msgs.aoAbrirDialogo = [&c](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("EdUsuario"))->setText(QString::fromLatin1(c.usuario));
            d->findChild<QLineEdit*>(QStringLiteral("EdSenha"))->setText(QString::fromLatin1(c.senha));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        };
        // Only one of the two lines is marked. JOAO's release is refused and nothing is written,
        // which leaves the row marked; MARIA's release imports 000202 alone.
        t.Clica("BtOkOCItens");
        EXPECT_EQ(m_msgs.Textos(), c.mensagens) << c.usuario;
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '4711'")).toInt(), c.itens)
            << c.usuario;
    }
    // Only 000202 was delivered; 000101 was never marked.
    EXPECT_EQ(Entregue("000123", "01", "000202"), 43);
    EXPECT_EQ(Entregue("000123", "01", "000101"), 0);
}

// The search lists the open orders of every branch; Enter takes the chosen
// one into the header as if typed.
TEST_F(EntProdOrdemCompra, PesquisaDasOrdensAbertas)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P'"));
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("101"));
    t.Preenche(QStringLiteral("4711"));
    // The search button shows the open-order list and disables the page control while it is up.
    QTest::mouseClick(t.f->BtPesqOc, Qt::LeftButton);
    ASSERT_TRUE(t.f->GBPesquisaOc->isVisible());
    EXPECT_FALSE(t.f->PageControl->isEnabled());
    QTableWidget* g = t.f->GridOc;
    QStringList ordens;
    // Columns 0, 3 and 5 hold the order number, buyer name and supplier name.
    for (int r = 0; r < g->rowCount(); ++r)
        ordens << g->item(r, 0)->text() + QLatin1Char(':') + g->item(r, 3)->text() + QLatin1Char(':') +
                      g->item(r, 5)->text();
    // Closed 000125 is absent, while 000126 is listed even though its only line is for branch 02.
    EXPECT_EQ(ordens, QStringList({QStringLiteral("000123:JOANA:ATACADO SP"), QStringLiteral("000124:JOANA:ATACADO SP"),
                                   QStringLiteral("000126:JOANA:ATACADO SP")}));
    // Escape gives up; the order field is empty and focused.
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(t.f->GBPesquisaOc->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("NumeroOc"));
    // Reopened, Enter takes the current row, the first one, 000123, just as typing it would.
    QTest::mouseClick(t.f->BtPesqOc, Qt::LeftButton);
    t.Enter();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_FALSE(t.f->GBPesquisaOc->isVisible());
    // Choosing an order enables the page control again and fills the header.
    EXPECT_TRUE(t.f->PageControl->isEnabled());
    EXPECT_EQ(t.f->NumeroOc->text(), QStringLiteral("000123"));
    EXPECT_EQ(t.f->CodFornec->text(), QStringLiteral("000012"));
    EXPECT_EQ(t.f->TotalNf->text(), QStringLiteral("2.100,00"));
}

// Costs from the order (CUSTOPELAOC "S") come out as from the invoice: the
// order line is converted once, in the stock unit.
TEST_F(EntProdOrdemCompra, CustoPelaOrdemIgualAoDaNota)
{
    // Cost taken from the order instead of from the invoice, in a complete import.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'C', CUSTOPELAOC = 'S'"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOKImpOC")), Qt::LeftButton);
    };
    DigitaOrdem(QStringLiteral("123"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // The same 9,12 and 17,82 that the invoice-based import gives in
    // ImportacaoCompletaGravaItensComCustoEFechaOrdem.
    EXPECT_NEAR(Num(QStringLiteral("select PRECOCUSTO from MVGERAL where CODPROD = '000101' and DOCUMENTO = '4711'")),
                9.12, 1e-9);
    EXPECT_NEAR(Num(QStringLiteral("select PRECOCUSTO from MVGERAL where CODPROD = '000202' and DOCUMENTO = '4711'")),
                17.82, 1e-9);
}

// "Itens da OC" lists the order's lines of the branch still to be delivered.
TEST_F(EntProdOrdemCompra, ItensDaOrdemAEntregar)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P'"));
    // 000101 is marked as fully delivered, so only 000202 remains to deliver.
    Executa(QStringLiteral("update OCITENS set QUANTENTREGUE = 10 where NUMEROOC = '000123' and CODITEM = '000101'"));
    DigitaOrdem(QStringLiteral("123"));
    // The button is enabled once the order has been accepted in the header.
    ASSERT_TRUE(t.f->BtMostraOC->isEnabled());
    QStringList linhas;
    m_msgs.aoAbrirDialogo = [&linhas](QDialog* d) {
        // Reads the dialog's grid and then closes the dialog with its own Ok button.
        auto* g = d->findChild<QTableWidget*>(QStringLiteral("GridItensOC"));
        for (int r = 0; r < g->rowCount(); ++r)
            linhas << g->item(r, 1)->text() + QLatin1Char(':') + g->item(r, 2)->text() + QLatin1Char(':') +
                          g->item(r, 3)->text();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOKInfCli")), Qt::LeftButton);
    };
    t.Clica("BtMostraOC");
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FItensOC")});
    // One row: 000202, with 0,00 and 43,00 in the second and third columns.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("000202:0,00:43,00")});
}

// A freight bill already given by another invoice of the carrier: Enter on
// its number lists that invoice and takes its freight data; Ok keeps them.
TEST_F(EntProdOrdemCompra, ConhecimentoDeOutraNotaNaJanelaDoFrete)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'C'"));
    // Carrier 0001, a person, used as the carrier of the bill below.
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, ESTADO, PESSOA_FJ, CGCCPF) values ('0001', 'RAPIDO', "
                           "'SP', 'F', '52998224725')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000099', 'OUTRO', "
                           "'11444777000161', 'SP', 'J', 'ISENTO')"));
    // An earlier invoice 9000 from another supplier already carries bill 777 of carrier 0001, with
    // freight 90, bill total 5000 and CFOP 1352.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODTRANSPT, NUMEROCONHEC, FRETECONHEC, "
                           "TOTALNFCONHEC, NOPFRETECONHEC, CIFFOB, BASEICMCONHEC, ALIQICMCONHEC, ICMCONHEC, TOTALNF) "
                           "values ('01', '000099', '9000', '0001', '777', 90, 5000, '1352', 'C', 90, 12, 10.8, 2900)"));
    QString freteCopiado;
    bool travado = false;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto campo = [d](const char* n) { return d->findChild<QLineEdit*>(QString::fromLatin1(n)); };
        campo("CodTransptOC")->setFocus();
        // "1" is padded to carrier code 0001.
        QTest::keyClicks(campo("CodTransptOC"), QStringLiteral("1"));
        QTest::keyClick(campo("CodTransptOC"), Qt::Key_Return);
        // A second Return goes to whichever widget took focus after the carrier code.
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        QTest::keyClicks(campo("NumeroConhecOC"), QStringLiteral("777"));
        // Enter on bill 777 finds invoice 9000, lists it in the message and copies its freight
        // data into the window.
        QTest::keyClick(campo("NumeroConhecOC"), Qt::Key_Return);
        freteCopiado = campo("FreteConhecOC")->text();
        // The copied freight is locked against editing.
        travado = !campo("FreteConhecOC")->isEnabled();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOKImpOC")), Qt::LeftButton);
    };
    DigitaOrdem(QStringLiteral("123"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("As seguintes NF's já foram informadas para este conhecimento:"
                                                          "\r\rNº. NF.: 9000     Cód. Fornecedor: 000099       Valor da "
                                                          "NF..: 2.900,00\r")});
    EXPECT_EQ(freteCopiado, QStringLiteral("90,00"));
    EXPECT_TRUE(travado);
    // The header saves the bill data taken from invoice 9000, not the order's freight of 60.
    EXPECT_EQ(Valor(QStringLiteral("select CODTRANSPT || '|' || NUMEROCONHEC || '|' || cast(FRETECONHEC as integer) || "
                                   "'|' || cast(TOTALNFCONHEC as integer) || '|' || NOPFRETECONHEC from NFENTRC where "
                                   "NUMERONF = '4711'"))
                  .toString(),
              QStringLiteral("0001|777|90|5000|1352"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '4711'")).toInt(), 2);
}

// The freight window's carrier: a company's CNPJ and state registration are
// checked, a person's CPF only; Enter on an empty code opens the search. The
// cash account and the cost centre are checked against their lists, demanded
// by the operation and by PARAPAG, and go to the header.
TEST_F(EntProdOrdemCompra, TransportadoraContaECentroDeCustoNaJanelaDoFrete)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'C'"));
    // Operation 101 now demands a cash account.
    Executa(QStringLiteral("update CDOPERC set INFCONTACXA = 'S' where CODOPER = '101'"));
    // PARAPAG is reduced to one row that demands a cost centre.
    Executa(QStringLiteral("delete from PARAPAG"));
    Executa(QStringLiteral("insert into PARAPAG (INFCENTROCUSTO) values ('S')"));
    // The 'D' account is accepted. The 'C' account exists in PCONTAS, yet it is refused below with
    // the nonexistent-account message.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010001', 'CAIXA GERAL', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010002', 'RECEITAS', 'C')"));
    Executa(QStringLiteral("insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values ('0000001', 'ADMINISTRACAO')"));
    // Carrier 0002 is expected to fail the CNPJ/CPF check, 0003 the state registration check, and
    // 0004, a person, to pass.
    const struct {
        const char *cod, *nome, *pessoa, *cgccpf, *inscest;
    } transportadoras[] = {{"0002", "CNPJ ERRADO", "J", "11111111111111", "ISENTO"},
                           {"0003", "IE ERRADA", "J", "11222333000181", "123"},
                           {"0004", "PESSOA FISICA", "F", "52998224725", ""}};
    for (const auto& tr : transportadoras)
        Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, ESTADO, PESSOA_FJ, CGCCPF, INSCEST) values (:P1, "
                               ":P2, 'SP', :P3, :P4, :P5)"),
                {QString::fromLatin1(tr.cod), QString::fromLatin1(tr.nome), QString::fromLatin1(tr.pessoa),
                 QString::fromLatin1(tr.cgccpf), QString::fromLatin1(tr.inscest)});
    // Each case gives the code typed, the expected message and the text the code field keeps; the
    // two refused codes leave it empty.
    const struct {
        const char *digitado, *mensagem, *fica;
    } casos[] = {{"2", "CNPJ ou CPF inválido para esta transportadora.", ""},
                 {"3", "Inscrição Estadual inválida para esta transportadora.", ""},
                 {"4", "", "0004"}};
    QStringList mensagens, ficou;
    QString nomeEscolhido, listaConta, contaFica, listaCentro, centroFica;
    QStringList recusasOk;
    // Runs twice: for the freight window, and nested inside it for the carrier search opened from
    // there. The dialog's objectName tells them apart.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto campo = [d](const char* n) { return d->findChild<QLineEdit*>(QString::fromLatin1(n)); };
        // Replaces any text: selects all, erases, types, then sends Return to run the field's
        // check.
        auto digita = [&](const char* n, const QString& texto) {
            QLineEdit* e = campo(n);
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
        };
        // In the search, filter by "PESSOA" and take the grid's current row with Return; the
        // freight window is left untouched.
        if (d->objectName() == QLatin1String("FPesqTransp")) {
            QTest::keyClicks(campo("Texto"), QStringLiteral("PESSOA"));
            QTest::keyClick(campo("Texto"), Qt::Key_Return);
            QTest::keyClick(d->findChild<QTableWidget*>(QStringLiteral("GridPesquisa")), Qt::Key_Return);
            return;
        }
        auto combo = [d](const char* n) { return d->findChild<QComboBox*>(QString::fromLatin1(n)); };
        for (const auto& c : casos) {
            m_msgs.registros.clear();
            digita("CodTransptOC", QString::fromLatin1(c.digitado));
            mensagens << m_msgs.Textos().join(QLatin1Char('|'));
            ficou << campo("CodTransptOC")->text();
        }
        // Enter on the emptied code: the search chooses the person.
        digita("CodTransptOC", QString());
        // The search fills both the code and the shown name of carrier 0004.
        nomeEscolhido = campo("CodTransptOC")->text() + QLatin1Char(':') + campo("MostraTransportadoraOc")->text();
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("BtOKImpOC"));
        // Ok without account and then without cost centre.
        m_msgs.registros.clear();
        // The first Ok is refused for lack of an account, and the second, after a valid account,
        // for lack of a cost centre.
        QTest::mouseClick(ok, Qt::LeftButton);
        digita("ContaCxaOC", QStringLiteral("1010001"));
        listaConta = combo("MostraContaCxaOC")->currentText();
        QTest::mouseClick(ok, Qt::LeftButton);
        recusasOk = m_msgs.Textos();
        m_msgs.registros.clear();
        digita("ContaCxaOC", QStringLiteral("1010002"));
        // The field carries a mask, so dots are removed and spaces trimmed; a refused account then
        // reads as empty.
        contaFica = m_msgs.Textos().join(QLatin1Char('|')) + QLatin1Char(':') +
                    QString(campo("ContaCxaOC")->text()).remove(QLatin1Char('.')).trimmed();
        // A valid account is restored before the cost centre is tried.
        digita("ContaCxaOC", QStringLiteral("1010001"));
        m_msgs.registros.clear();
        // 77 is refused as not registered, and 1 is accepted and padded to 0000001. Messages from
        // both entries are joined.
        digita("CentroCustoOC", QStringLiteral("77"));
        digita("CentroCustoOC", QStringLiteral("1"));
        centroFica = m_msgs.Textos().join(QLatin1Char('|')) + QLatin1Char(':') + campo("CentroCustoOC")->text();
        listaCentro = combo("MostraCentroCustoOC")->currentText();
        m_msgs.registros.clear();
        // With carrier, account and centre all valid, Ok closes the window and the import goes on.
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    DigitaOrdem(QStringLiteral("123"));
    // The i-th recorded message and code belong to the i-th case.
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(mensagens.value(int(i)), QString::fromUtf8(casos[i].mensagem)) << casos[i].digitado;
        EXPECT_EQ(ficou.value(int(i)), QString::fromLatin1(casos[i].fica)) << casos[i].digitado;
    }
    EXPECT_TRUE(m_msgs.dialogos.contains(QStringLiteral("FPesqTransp")));
    EXPECT_EQ(nomeEscolhido, QStringLiteral("0004:PESSOA FISICA"));
    EXPECT_EQ(recusasOk, (QStringList{QStringLiteral("Conta caixa obrigatória, de acordo com o tipo de operação."),
                                      QStringLiteral("Centro de Custo não pode ficar em branco.")}));
    EXPECT_EQ(listaConta, QStringLiteral("CAIXA GERAL - 1010001"));
    EXPECT_EQ(contaFica, QStringLiteral("Conta caixa inexistente.:"));
    EXPECT_EQ(centroFica, QStringLiteral("Centro de Custo não cadastrado.:0000001"));
    EXPECT_EQ(listaCentro, QStringLiteral("ADMINISTRACAO"));
    EXPECT_EQ(Valor(QStringLiteral("select CODTRANSPT || '|' || CENTROCUSTO from NFENTRC where NUMERONF = '4711'"))
                  .toString(),
              QStringLiteral("0004|0000001"));
    // The header shows the account with its mask.
    EXPECT_EQ(t.f->ContaCxa->text(), QStringLiteral("10.10.001"));
}

// The freight window as the user fills a FOB bill: the plate takes three
// letters and four digits, the bill number and series letters and digits,
// the CFOP digits; "FOB" chosen in the list opens the due date; the label
// of the tax situation follows the freight against its ICMS base.
TEST_F(EntProdOrdemCompra, ConhecimentoFobNaJanelaDoFrete)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'C'"));
    // CFOP 1352 exists so the freight CFOP typed below is accepted.
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1352', 'FRETE')"));
    // Carrier 0001 is linked to supplier 000012 through CODEMFORNECE.
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, ESTADO, PESSOA_FJ, CGCCPF, CODEMFORNECE) values "
                           "('0001', 'RAPIDO', 'SP', 'F', '52998224725', '000012')"));
    QStringList passos;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto campo = [d](const char* n) { return d->findChild<QLineEdit*>(QString::fromLatin1(n)); };
        auto lista = [d](const char* n) { return d->findChild<QComboBox*>(QString::fromLatin1(n)); };
        auto foco = [d] { return d->focusWidget() ? d->focusWidget()->objectName() : QString(); };
        auto rotulo = [d] {
            auto* l = d->findChild<QLabel*>(QStringLiteral("LbSTConhecOc"));
            return l ? l->text() : QString();
        };
        // enter is false for fields that are read back without running their Return handling.
        auto digita = [&](const char* n, const QString& texto, bool enter = true) {
            QLineEdit* e = campo(n);
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, texto);
            if (enter)
                QTest::keyClick(e, Qt::Key_Return);
        };
        // The user drops a list down and clicks an item.
        auto escolhe = [&](const char* n, const QString& texto) {
            QComboBox* c = lista(n);
            // ASSERT_GE inside the lambda leaves only the lambda when the item is missing; the
            // failure is still recorded.
            const int i = c->findText(texto);
            ASSERT_GE(i, 0) << n;
            c->showPopup();
            QAbstractItemView* v = c->view();
            // Clicks the item's rectangle in the open popup, as a user picks it.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
        };
        digita("CodTransptOC", QStringLiteral("1"));
        m_msgs.registros.clear();
        // Two letters alone are refused as a plate.
        digita("PlacaVeiculoOc", QStringLiteral("ab"));
        passos << QStringLiteral("placa parcial: ") + Sem();
        m_msgs.registros.clear();
        // The letters are upper-cased and the '1' typed among the letters is dropped, giving
        // ABC2345 with no message.
        digita("PlacaVeiculoOc", QStringLiteral("ab1c2345"));
        passos << QStringLiteral("placa: ") + campo("PlacaVeiculoOc")->text() + QLatin1Char(' ') + Sem();
        // Only the digits of the bill number are kept: 555.
        digita("NumeroConhecOC", QStringLiteral("5-5/5"));
        passos << QStringLiteral("numero: ") + campo("NumeroConhecOC")->text();
        passos << QStringLiteral("rotulo: ") + rotulo();
        // Choosing FOB sets CifFob to 'F', enables the due date and moves focus to it.
        escolhe("MostraTipoFreteOC", QStringLiteral("FOB"));
        passos << QStringLiteral("FOB: ") + campo("CifFobOC")->text() + QLatin1Char(' ') +
                      (campo("VencFreteConhOC")->isEnabled() ? QStringLiteral("vencimento aberto ") : QString()) + foco();
        digita("VencFreteConhOC", QStringLiteral("10/04/2025"));
        digita("FreteConhecOC", QStringLiteral("100"));
        // With freight 100 and base 100, the label reads "Sit. Tribut." and the situation is set
        // to 1 and locked.
        digita("BaseIcmConhecOC", QStringLiteral("100"));
        passos << QStringLiteral("base igual: ") + rotulo() + QLatin1Char(' ') + campo("SitFreteConhecOC")->text() +
                      (campo("SitFreteConhecOC")->isEnabled() ? QStringLiteral(" aberta") : QStringLiteral(" fechada"));
        // A base of 60, below the freight of 100, switches the label back, empties the situation
        // and opens it for editing.
        digita("BaseIcmConhecOC", QStringLiteral("60"));
        passos << QStringLiteral("base menor: ") + rotulo() + QLatin1Char(' ') + campo("SitFreteConhecOC")->text() +
                      (campo("SitFreteConhecOC")->isEnabled() ? QStringLiteral(" aberta") : QStringLiteral(" fechada"));
        // Choosing "Isento" sets the situation code to 2.
        escolhe("MostraSitFreteOc", QStringLiteral("Isento"));
        passos << QStringLiteral("isento: ") + campo("SitFreteConhecOC")->text();
        // The CFOP keeps digits only (1352). The series keeps letters and digits as typed, not
        // upper-cased (a1).
        digita("NOPConhOC", QStringLiteral("1x352"), false);
        digita("SerieFreteConhecOC", QStringLiteral("a-1"), false);
        passos << QStringLiteral("cfop e serie: ") + campo("NOPConhOC")->text() + QLatin1Char(' ') +
                      campo("SerieFreteConhecOC")->text();
        // Back to CIF: the due date closes again.
        escolhe("MostraTipoFreteOC", QStringLiteral("CIF"));
        // Back on CIF, the due date is disabled and cleared, so nothing but mask characters
        // remains.
        passos << QStringLiteral("CIF: ") + campo("CifFobOC")->text() + QLatin1Char(' ') +
                      (campo("VencFreteConhOC")->isEnabled() ? QStringLiteral("aberto") : QStringLiteral("fechado")) +
                      QLatin1Char(' ') + campo("VencFreteConhOC")->text().remove(QRegularExpression(QStringLiteral("[/_ ]")));
        // FOB has to be chosen and the due date typed again, since CIF cleared it.
        escolhe("MostraTipoFreteOC", QStringLiteral("FOB"));
        digita("VencFreteConhOC", QStringLiteral("10/04/2025"));
        m_msgs.registros.clear();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOKImpOC")), Qt::LeftButton);
        passos << QStringLiteral("ok: ") + Sem();
    };
    DigitaOrdem(QStringLiteral("123"));
    EXPECT_EQ(Sem(), QString());
    EXPECT_EQ(passos, (QStringList{QStringLiteral("placa parcial: Placa do veículo inválida."),
                                   QStringLiteral("placa: ABC2345 "), QStringLiteral("numero: 555"),
                                   QStringLiteral("rotulo: Parte não Tribut"),
                                   QStringLiteral("FOB: F vencimento aberto VencFreteConhOC"),
                                   QStringLiteral("base igual: Sit. Tribut. 1 fechada"),
                                   QStringLiteral("base menor: Parte não Tribut  aberta"), QStringLiteral("isento: 2"),
                                   QStringLiteral("cfop e serie: 1352 a1"), QStringLiteral("CIF: C fechado "),
                                   QStringLiteral("ok: ")}));
    // The saved header holds FOB, the cleaned plate and number, situation 2, CFOP 1352 and the due
    // date typed.
    EXPECT_EQ(Valor(QStringLiteral("select CIFFOB || '|' || PLACAVEICULO || '|' || NUMEROCONHEC || '|' || SITFRETECONHEC "
                                   "|| '|' || NOPFRETECONHEC || '|' || cast(VENCFRETE as date) from NFENTRC where NUMERONF "
                                   "= '4711'"))
                  .toString(),
              QStringLiteral("F|ABC2345|555|2|1352|2025-04-10"));
    // The header shows the bill it was written with, so a later header save keeps it.
    QStringList cabecalho;
    // These header fields show the bill written with the import. Dt_ConhecFrete shows the movement
    // date set in SetUp.
    for (QLineEdit* e : {t.f->NumeroConhec, t.f->CifFob, t.f->FreteConhec, t.f->BaseIcmConhec, t.f->SitFreteConhec,
                         t.f->NOPConh, t.f->VencFreteConh, t.f->Dt_ConhecFrete, t.f->PlacaVeiculo})
        cabecalho << e->objectName() + QLatin1Char('=') + e->text();
    EXPECT_EQ(cabecalho.join(QLatin1Char(' ')),
              QStringLiteral("NumeroConhec=555 CifFob=F FreteConhec=100,00 BaseIcmConhec=60,00 SitFreteConhec=2 "
                             "NOPConh=1352 VencFreteConh=10/04/2025 Dt_ConhecFrete=05/03/2025 PlacaVeiculo=ABC2345"));
}

// Stock paid by the order: the ledger takes the order's quantity of the
// product (10 boxes of 12, not the 9 delivered), and the order's value above
// the invoice (2.163,00 − 2.100,00) becomes payables of the second type.
TEST_F(EntProdOrdemCompra, EstoquePagoPelaOrdem)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P', PERCTOLQTDEOC = 10"));
    // PARACMP becomes one row: no conference, stock paid by the order, and 'OC' as the second
    // payables type.
    Executa(QStringLiteral("delete from PARACMP"));
    Executa(QStringLiteral("insert into PARACMP (CONFERENCIAOC, PAGARESTOQUEPELAOC, TIPODOCUMENTO2) values (0, 'S', "
                           "'OC')"));
    // Operation 101 now generates payables.
    Executa(QStringLiteral("update CDOPERC set GERAPAGAR = 'S' where CODOPER = '101'"));
    // A one-installment payment term on order 000123.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('003', '30', 1)"));
    Executa(QStringLiteral("update OCCABEC set CODPRAZO = '003' where NUMEROOC = '000123'"));
    DigitaOrdem(QStringLiteral("123"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // Sorted by TIPODOCTO: the invoice's 2.100,00 as NF, then the order's excess of 63,00 as OC.
    EXPECT_EQ(Valor(QStringLiteral("select list(TIPODOCTO || ':' || cast(VALORDOCTO as numeric(15,2)), ' ') from (select "
                                   "* from DOCUPAG order by TIPODOCTO)"))
                  .toString(),
              QStringLiteral("NF:2100.00 OC:63.00"));
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);
    t.Tecla(Qt::Key_F11);
    ASSERT_TRUE(t.f->GBPesquisaOCItens->isVisible());
    // Only 9 of the 10 boxes are taken onto the invoice.
    m_msgs.respostasTexto = {QStringLiteral("9")};
    t.f->GridOcItens->setCurrentCell(0, 0);
    t.Tecla(Qt::Key_Space);
    t.Enter();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from NFENTRI where NUMERONF = '4711' and CODPROD "
                                   "= '000101'"))
                  .toInt(),
              9);
    // The stock movement uses the order's 10 boxes × 12 = 120 units instead of the 9 boxes on the
    // invoice.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from MVGERAL where DOCUMENTO = '4711' and CODPROD "
                                   "= '000101'"))
                  .toInt(),
              120);
}

// Without the second document type the order's remainder cannot be paid:
// the header is not saved.
TEST_F(EntProdOrdemCompra, EstoquePagoPelaOrdemSemTipoDeDocumentoRecusado)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P'"));
    Executa(QStringLiteral("delete from PARACMP"));
    // The same setup as above, but without TIPODOCUMENTO2.
    Executa(QStringLiteral("insert into PARACMP (CONFERENCIAOC, PAGARESTOQUEPELAOC) values (0, 'S')"));
    Executa(QStringLiteral("update CDOPERC set GERAPAGAR = 'S' where CODOPER = '101'"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('003', '30', 1)"));
    Executa(QStringLiteral("update OCCABEC set CODPRAZO = '003' where NUMEROOC = '000123'"));
    DigitaOrdem(QStringLiteral("123"));
    t.Clica("BtOk");
    // Saving the header is refused with a single message.
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().first().contains(
        QStringLiteral("O tipo de documento das contas a pagar do estoque pago pela O.C. não foi informado")))
        << Sem().toStdString();
    // Neither the header nor any payable is written.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 0);
}

// The value of an item may pass its order's value (43 × 21,00 = 903,00) by
// the accepted tolerance of 50,00 at most: 47 units (987,00) are refused and
// nothing is written; 45 units (945,00) are taken.
TEST_F(EntProdOrdemCompra, ValorDoItemAcimaDaOrdemComToleranciaRecusado)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P', PERCTOLQTDEOC = 10"));
    // Up to 50,00 above an item's order value is tolerated.
    Executa(QStringLiteral("update PARATLM set VLRTOLPRODOC = 50"));
    DigitaOrdem(QStringLiteral("123"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);
    // The 10 % quantity tolerance allows up to 47,30 units, so 47 passes the quantity check and is
    // refused on value alone: 47 × 21,00 = 987,00 > 903,00 + 50,00 = 953,00. 45 × 21,00 = 945,00
    // stays within the limit.
    const struct {
        const char* quantidade;
        QStringList mensagens;
        int itens;
    } casos[] = {
        {"47",
         {QStringLiteral("O produto 000202 - FILTRO não poderá ser incluído na nota.\nO valor total do produto "
                         "ultrapassou o valor total do produto na OC somado ao valor de tolerância aceito.")},
         0},
        {"45", {}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        m_msgs.registros.clear();
        // The list is opened again for each case.
        t.Tecla(Qt::Key_F11);
        ASSERT_TRUE(t.f->GBPesquisaOCItens->isVisible());
        m_msgs.respostasTexto = {QString::fromLatin1(c.quantidade)};
        t.f->GridOcItens->setCurrentCell(1, 0);
        t.Tecla(Qt::Key_Space);
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), c.mensagens) << Sem().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '4711'")).toInt(), c.itens);
        // A refused item leaves no stock movement either.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '4711'")).toInt(), c.itens);
    }
    // Only the accepted 45 count as delivered, 2 more than ordered.
    EXPECT_EQ(Entregue("000123", "01", "000202"), 45);
}

// An item typed on an invoice of order 000123 (43 units of 000202): the
// quantity left with Enter is held against what the order would then have
// delivered — above the order when that is blocked, and beyond the quantity
// tolerance either way in the order's strict mode; an alteration that falls
// outside goes back to the invoice's quantity.
TEST_F(EntProdOrdemCompra, QuantidadeDoItemContraAOrdem)
{
    // PRODNAOCADOC 2 is the strict mode, with items typed by hand against the order's 10 %
    // quantity tolerance.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P', PRODNAOCADOC = 2, PERCTOLQTDEOC = 10"));
    DigitaOrdem(QStringLiteral("123"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);
    // After the header is saved, focus waits in the product code.
    ASSERT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    t.Preenche(QStringLiteral("202"));
    ASSERT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
    const QString acima = QStringLiteral("O produto 000202 não poderá ser incluído na nota.\nSua quantidade está maior "
                                         "que a quantidade da OC\ne ultrapassou o percentual de tolerância aceito.\n"
                                         "Verifique a quantidade informada e o percentual de tolerância");
    // The below-range message is the same text with "menor".
    const QString abaixo = QString(acima).replace(QStringLiteral("maior"), QStringLiteral("menor"));
    // The range is 43 ± 10 %, from 38,70 to 47,30. 48 and 38 fall outside and empty the field. 44
    // is inside, and is refused only while BLOQUEIAENTQUANTMAIOROC is 'S', which keeps the value.
    // 0 is refused before any comparison with the order.
    const struct {
        const char* bloqueia;
        const char* quantidade;
        QStringList mensagens;
        const char* fica;
        const char* foco;
    } casos[] = {
        {"N", "0", {QStringLiteral("Quantidade deve ser maior que zero.")}, "0", "Quantidade"},
        {"N", "48", {acima}, "", "Quantidade"},
        {"N", "38", {abaixo}, "", "Quantidade"},
        {"S", "44", {QStringLiteral("Quantidade da NF está maior que a quantidade da OC.")}, "44", "Quantidade"},
        {"N", "44", {}, "44", "PrecoNf"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        // The flag is rewritten before each case, and the form reads it when Enter is pressed.
        Executa(QStringLiteral("update PARAFAT set BLOQUEIAENTQUANTMAIOROC = :P1"), {QString::fromLatin1(c.bloqueia)});
        m_msgs.registros.clear();
        t.f->Quantidade->setFocus();
        t.Substitui(QString::fromLatin1(c.quantidade));
        t.Enter();
        EXPECT_EQ(m_msgs.Textos(), c.mensagens) << Sem().toStdString();
        EXPECT_EQ(t.f->Quantidade->text(), QString::fromLatin1(c.fica));
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
    }
    // The fields the order proposed are typed over.
    for (const char* v : {"21,00", "0", "0", "18", "100", "2"}) {
        // Enters the values after the quantity in focus order, starting with the unit price 21,00,
        // replacing what the order proposed.
        t.Substitui(QString::fromLatin1(v));
        t.Enter();
    }
    m_msgs.registros.clear();
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // The item is saved with 44, and the delivery on the order rises to 44, above the 43 ordered.
    EXPECT_EQ(Num(QStringLiteral("select QUANTIDADE from NFENTRI where NUMERONF = '4711' and CODPROD = '000202'")), 44);
    EXPECT_EQ(Entregue("000123", "01", "000202"), 44);

    // Altered to 30 the order would be left 13 short: refused, back to 44.
    t.Clica("BtAltItens");
    ASSERT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
    m_msgs.registros.clear();
    // With 30 the order would end at 30 of 43, below 38,70, so this is refused.
    t.Substitui(QStringLiteral("30"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{abaixo}) << Sem().toStdString();
    // A refused change puts back the invoice's quantity, shown formatted.
    EXPECT_EQ(t.f->Quantidade->text(), QStringLiteral("44,00"));
    // Typed again and saved with Ok, the check holds there too.
    t.Substitui(QStringLiteral("30"));
    m_msgs.registros.clear();
    // Ok without Enter runs the same check and leaves the saved 44 unchanged.
    t.Clica("BtOkItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{abaixo}) << Sem().toStdString();
    EXPECT_EQ(Num(QStringLiteral("select QUANTIDADE from NFENTRI where NUMERONF = '4711' and CODPROD = '000202'")), 44);
}

// In the order's strict mode a unit price more than 10 % above the order's
// 21,00 (23,10) is refused and typed again; 23,05 is taken.
TEST_F(EntProdOrdemCompra, PrecoDoItemAcimaDaToleranciaDaOrdem)
{
    // Price tolerance of 10 %: the limit is 21,00 × 1,10 = 23,10.
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P', PRODNAOCADOC = 2, PERCTOLPRECOOC = 10"));
    DigitaOrdem(QStringLiteral("123"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    t.Preenche(QStringLiteral("202"));
    // 43, exactly the order's quantity.
    t.Substitui(QStringLiteral("43"));
    t.Enter();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("PrecoNf"));
    m_msgs.registros.clear();
    // 23,20 is above the 23,10 limit.
    t.Substitui(QStringLiteral("23,20"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Atenção o valor do preço unitário do produto está acima do\n"
                                                          "percentual de tolerância aceito na OC.")})
        << Sem().toStdString();
    // The refused price is cleared, and focus stays on it for retyping.
    EXPECT_EQ(t.f->PrecoNf->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PrecoNf"));
    m_msgs.registros.clear();
    // 23,05 is within the limit; the values after it replace the order's proposals.
    for (const char* v : {"23,05", "0", "0", "18", "100", "2"}) {
        t.Substitui(QString::fromLatin1(v));
        t.Enter();
    }
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_NEAR(Num(QStringLiteral("select PRECONF from NFENTRI where NUMERONF = '4711' and CODPROD = '000202'")), 23.05,
                1e-9);
}

// A product typed for a new item of the order's invoice takes the order's
// balance and the values of its line; one the order does not hold is told,
// and in the order's strict mode refused.
TEST_F(EntProdOrdemCompra, ProdutoDigitadoTomaOSaldoDaOrdem)
{
    Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P'"));
    // The product's tax code and ICMS base that appear below in CT and BaseIcm.
    Executa(QStringLiteral("update PRODUTO set CODTRIBUT00 = '000', BASEICMSREG00 = 80 where CODPROD = '000101'"));
    // 000303 exists as a product but is on no order line.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000303', 'GRAXA', 'P', 'UN', 'UN')"));
    DigitaOrdem(QStringLiteral("123"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    t.Preenche(QStringLiteral("101"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // The order's balance 10,00, price 120,00, IPI 5,00 and ICMS 12,00, together with the
    // product's 80,00 base and code 000. PrecoTotal is 10 × 120,00 = 1.200,00, before the
    // discount.
    EXPECT_EQ(QStringList({t.f->Quantidade->text(), t.f->PrecoNf->text(), t.f->AliqIpi->text(), t.f->AliqIcm->text(),
                           t.f->BaseIcm->text(), t.f->CT->text(), t.f->PrecoTotal->text()}),
              QStringList({QStringLiteral("10,00"), QStringLiteral("120,00"), QStringLiteral("5,00"),
                           QStringLiteral("12,00"), QStringLiteral("80,00"), QStringLiteral("000"),
                           QStringLiteral("1.200,00")}));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));

    const QString fora = QStringLiteral("Este produto não foi encontrado na lista de produtos da OC.");
    t.f->CodProd->setFocus();
    // Replaced without Enter, so the messages can be cleared before the check runs.
    t.Substitui(QStringLiteral("303"));
    m_msgs.registros.clear();
    t.Enter();
    // Outside strict mode the product is only reported: the code stays padded and focus moves on
    // to the quantity.
    EXPECT_EQ(m_msgs.Textos(), QStringList{fora});
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000303"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));

    // Strict mode refuses a product the order does not hold.
    Executa(QStringLiteral("update PARAFAT set PRODNAOCADOC = 2"));
    t.f->CodProd->setFocus();
    t.Substitui(QStringLiteral("303"));
    m_msgs.registros.clear();
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{fora});
    // The refused code is emptied, and focus stays in the product code.
    EXPECT_EQ(t.f->CodProd->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
}
