// Serial numbers and grades of a purchase entry's items typed through the
// screen: the serials demanded before an item of a serial-controlled product
// is saved, written to CONTSER with the item, the refusals once a sale moved
// one of them, and an item split over its product's grades.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "TelaTeste.h"
#include "EntProdTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "purchases/dialogs/ContSer.h"
#include "purchases/dialogs/FatorConversao.h"
#include "purchases/dialogs/InfParcFrete.h"
#include <QComboBox>
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "purchases/dialogs/LancaGrade.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/SeriesEntProd.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "core/db/Transacao.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture shared by every test here: it seeds one branch, stock-moving and non-moving purchase
// operations, a supplier and a serial-controlled product, and keeps the entry form and the message
// recorder that the tests drive and inspect. Each test builds on this base and adds only the
// products, orders or documents its case needs.
class EntProdSeries : public CadastroTeste
{
protected:
    // Runs before each test. It seeds the data that Cabecalho and Item type against, so the codes
    // typed there ("101", "303", the supplier's CNPJ) must stay in step with these inserts.
    void SetUp() override
    {
        // The base SetUp comes first because the rows below are written through Executa, which
        // needs the database the base prepares.
        CadastroTeste::SetUp();
        // A fixed movement date keeps the run independent of the clock, since the invoices are
        // dated 03/03/2025 and a blocked serial's date later in March is compared against stored
        // rows.
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        // Branch 01 in SP and SP's ICMS rate of 18 agree with the "18" typed on each item and with
        // the header's 54,00, which is 18% of 300,00.
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        // "update or insert ... matching" writes the SP rate whether or not a row for SP already
        // exists, so a second insert cannot fail on a duplicate key.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        // Operations 101 and 102 differ only in their description and in ATUALEST ('S' here, 'N'
        // in the next one). The tests pick between them to show serials being demanded or not, as
        // the 102 test shows with BtSerie off.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('102', 'REMESSA', '9', 'N', 'N', '2', '1102/')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        // Supplier 000012 is identified on the header by this CNPJ, typed masked as
        // "11.222.333/0001-81". The serial rows later show it as their CODIGOAGENTE, and invoice
        // consults reach it by typing "12".
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
        // CONTROLESERIE 'S' on the product, together with the PARAFAT flag on the next line, is
        // what makes the item ask for serial numbers.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                               "CONTROLESERIE) values ('000303', 'CELULAR', 'P', 'UN', 'UN', 'S')"));
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO', CONTROLESERIE = 'S', TAMANHOSERIAL = 10"));
    }
    // Runs after each test. Some tests never open the form, so t.f may be null here; those tests
    // only call TSeriesEntProd or TDevolucaoEntProd directly.
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        // Flushes widgets queued with deleteLater, so the form closed above and its dialogs are
        // destroyed before the base TearDown releases the database.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Header of invoice 4714 typed and saved; the item tab takes the focus.
    void Cabecalho(const char* operacao)
    {
        // A fresh form for each header. The fixture keeps it in t.f until TearDown closes it.
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
        // F2 starts an inclusion. The four values then go in field order from the focused field:
        // operation, invoice number, supplier CNPJ and date.
        t.Tecla(Qt::Key_F2);
        t.Preenche(QString::fromLatin1(operacao));
        t.Preenche(QStringLiteral("4714"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Preenche(QStringLiteral("03/03/2025"));
        // Focus jumps to TotalNf so the fields between are left as the form fills them. The four
        // totals are 300,00 (equal to 3 × 100,00 of Item), 0, 300,00 and 54,00, which is 300 ×
        // 18%.
        t.f->TotalNf->setFocus();
        for (const char* v : {"300,00", "0", "300,00", "54,00"})
            t.Preenche(QString::fromLatin1(v));
        // The Ok button saves the header. The assertion joins every recorded message with '|' so
        // that a failure shows them all; the same pattern recurs after each save below.
        t.Clica("BtOk");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
    // Product 000303, quantity 3 at 100,00, up to the item's Ok button.
    void Item()
    {
        // Typed into the product field that has the focus after the header's Ok. The values follow
        // in field order; 3 units at 100,00 give the 300,00 of the header, and "18" is SP's rate.
        t.Preenche(QStringLiteral("303"));
        for (const char* v : {"3", "100,00", "0", "0", "18", "100", "2", "000"})
            t.Preenche(QString::fromLatin1(v));
    }
    // The serial dialog's grid typed row by row, then its Ok.
    void DigitaSeries(const QStringList& series)
    {
        // The hook is installed before BtSerie is clicked because the serial dialog runs modally
        // inside that click; m_msgs hands the dialog to this lambda. The list is captured by
        // value, so the lambda does not depend on the caller's argument.
        m_msgs.aoAbrirDialogo = [series](QDialog* d) {
            TTelaTeste<TFContSer> s;
            // qobject_cast returns null for any other dialog type, so the ASSERT_NE stops the
            // lambda before it touches a wrong form.
            s.f = qobject_cast<TFContSer*>(d);
            ASSERT_NE(s.f, nullptr);
            // The dialog must carry the item's product (padded from "303" to "000303") and the
            // header's invoice number, which shows it was opened for this item.
            EXPECT_EQ(s.f->CodProd->text(), QStringLiteral("000303"));
            EXPECT_EQ(s.f->NumeroNf->text(), QStringLiteral("4714"));
            // Row l of the grid's first column receives series[l], typed one character at a time
            // and closed with Enter. For {"s1","s2","s3"} this fills rows 0 to 2.
            for (int l = 0; l < series.size(); ++l) {
                s.f->SgItens->setFocus();
                s.f->SgItens->setCurrentCell(l, 0);
                for (QChar c : series[l])
                    s.Digita(QString(c));
                s.Enter();
            }
            s.Clica("BtOk");
        };
        t.Clica("BtSerie");
        // Cleared right after the modal click returns, so that a later dialog is not driven by
        // this hook.
        m_msgs.aoAbrirDialogo = nullptr;
    }
    // Lists the serial rows of TIPOMOV '01' in serial order, each as
    // serial:type:document:agent:MOVATUAL:ULTIMOMOV:cost, separated by spaces. For example:
    // "s1:01:4714:000012:S:1:100.00". Rows of any other type, such as the sale from VendeS2, are
    // left out, so a snapshot taken after the sale can be compared unchanged.
    QString Contser()
    {
        return Valor(QStringLiteral("select list(trim(NUMSERIE) || ':' || TIPOMOV || ':' || trim(DOCUMENTO) || ':' || "
                                    "trim(CODIGOAGENTE) || ':' || MOVATUAL || ':' || ULTIMOMOV || ':' || "
                                    "cast(PRECOCUSTO as numeric(9,2)), ' ') from (select * from CONTSER where TIPOMOV = "
                                    "'01' order by NUMSERIE)"))
            .toString();
    }
    int Linhas(const char* tabela)
    {
        // The table name is pasted into the SQL text; every caller passes a literal table name.
        return Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt();
    }
    // A sale of serial s2: its new row becomes the serial's current one.
    void VendeS2()
    {
        // The sale row of s2 has type '51', agent 000555, document V1 and ULTIMOMOV 2, which is
        // above the 1 that the entry's rows carry.
        Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                               "ULTIMOMOV) values ('01', '51', '000555', 'V1', '000303', 's2', 2)"));
    }
    // Driver for the entry form. It fills, clicks, presses keys and reports the focused widget's
    // name.
    TTelaTeste<TFEntProd> t;
    // Collects every message shown (Textos, registros) and every dialog opened (dialogos). It
    // answers questions from respostas in order and passes each opened dialog to aoAbrirDialogo.
    TGravadorMensagens m_msgs;
};

// Walks one serial-controlled item through the whole cycle: Ok refused without serials, serials
// typed, quantity checked against them, saved with the item, and then both item and invoice
// deletion refused once a sale has moved a serial.
TEST_F(EntProdSeries, SeriesDemandadasGravadasComOItemERecusasAposVenda)
{
    Cabecalho("101");
    Item();
    // With operation 101 (stock moving) and product 000303, both serial buttons are enabled as
    // soon as the item is typed.
    EXPECT_TRUE(t.f->BtSerie->isEnabled());
    EXPECT_TRUE(t.f->BtTrocaSer->isEnabled());

    // Ok without serials.
    OkDoItemEIncluiOutro(t);
    // The first Ok is refused with the product's code in the text, and nothing reaches NFENTRI.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Informe os nºs de série do Produto \"000303\".")});
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    // Recorded messages are cleared before each new step so that the next Textos check sees only
    // that step's messages; the same clearing recurs below.
    m_msgs.registros.clear();

    DigitaSeries({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Once serials are typed the product field locks, so they cannot end up attached to another
    // product. Focus moves on to the item's Ok button.
    EXPECT_FALSE(t.f->CodProd->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOkItens"));

    // Fewer units than the serials typed.
    t.f->Quantidade->setFocus();
    // 2 units against 3 serials is refused as soon as the field is left. The minimum quoted is the
    // number of serials typed, and the focus stays on Quantidade.
    t.Substitui(QStringLiteral("2"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A quantidade mínima deste produto é 3, pois possui 3 nº(s) "
                                                          "de série cadastrado(s).")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Quantidade"));
    m_msgs.registros.clear();
    // Ok checks the same rule again, so the short quantity cannot be saved by skipping the field's
    // own check.
    OkDoItemEIncluiOutro(t);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A quantidade mínima deste produto é 3, pois possui 3 nº(s) "
                                                          "de série cadastrado(s).")});
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    m_msgs.registros.clear();
    // Back to 3 units, equal to the 3 serials, which the next Ok accepts.
    t.Substitui(QStringLiteral("3"));
    t.Enter();

    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linhas("NFENTRI"), 1);
    // Each serial row is written with the item: invoice 4714 as its document, supplier 000012,
    // MOVATUAL 'S', ULTIMOMOV 1, and the item's unit price of 100,00 as its cost.
    EXPECT_EQ(Contser(), QStringLiteral("s1:01:4714:000012:S:1:100.00 s2:01:4714:000012:S:1:100.00 "
                                        "s3:01:4714:000012:S:1:100.00"));
    // The next item starts with the buttons off and the product free.
    EXPECT_FALSE(t.f->BtSerie->isEnabled());
    // The saved item frees the product field for the next item, while BtSerie stays off until a
    // serial product is typed.
    EXPECT_TRUE(t.f->CodProd->isEnabled());

    // A sale moves s2 on: neither the item nor the invoice can be deleted.
    VendeS2();
    // The snapshot is taken after the sale. Contser lists only '01' rows, so any later change to
    // the entry's serials would show against it.
    const QString antes = Contser();
    t.f->CodProd->setFocus();
    // Typing the saved product's code brings back the saved item, and the deletion below acts on
    // it. The single true in respostas answers the confirmation.
    t.Digita(QStringLiteral("303"));
    m_msgs.respostas = {true};
    t.Clica("BtExcItens");
    // The confirmation is asked first and the refusal comes after it, naming the product. Neither
    // the item nor its serials change.
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Confirma exclusão do item?"),
                           QStringLiteral("Erro na exclusão do item.\nMotivo: Produto: \"000303\" não pode ser "
                                          "excluído, pois possui movimentos de venda ou nºs de série desativados.")}));
    EXPECT_EQ(Linhas("NFENTRI"), 1);
    EXPECT_EQ(Contser(), antes);

    m_msgs.registros.clear();
    t.Clica("BtVoltarItens");
    // BtCons opens a consult. The invoice number and then the supplier code "12" select the saved
    // header.
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4714"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    // Only the warning is recorded, with no confirmation before it, so the invoice check runs
    // before anything is asked. Header, item and serials all stay.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Atenção!\rEsta N.F. não poderá ser excluída pois possuem "
                                                          "movimentos de venda ou nºs de série desativados.")});
    EXPECT_EQ(Linhas("NFENTRC"), 1);
    EXPECT_EQ(Linhas("NFENTRI"), 1);
    EXPECT_EQ(Contser(), antes);
}

// With operation 102, whose ATUALEST is 'N', the same serial product is saved without BtSerie and
// without any CONTSER row.
TEST_F(EntProdSeries, SemMovimentoDeEstoqueNaoPedeSeriesEExclusaoLevaAsSeries)
{
    // An operation that does not move stock saves the item without serials.
    Cabecalho("102");
    Item();
    EXPECT_FALSE(t.f->BtSerie->isEnabled());
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linhas("NFENTRI"), 1);
    EXPECT_EQ(Linhas("CONTSER"), 0);
}

// Deleting the item takes its three serial rows with it. The item is then typed again and the
// whole invoice deleted, which again removes them.
TEST_F(EntProdSeries, ExclusaoDoItemEDaNotaApagamAsSeriesNaoMovimentadas)
{
    Cabecalho("101");
    Item();
    DigitaSeries({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    OkDoItemEIncluiOutro(t);
    ASSERT_EQ(Linhas("CONTSER"), 3) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The item deleted: its serials go with it.
    t.f->CodProd->setFocus();
    // The saved item is reached by its code, and the single true confirms the deletion.
    t.Digita(QStringLiteral("303"));
    m_msgs.respostas = {true};
    t.Clica("BtExcItens");
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    EXPECT_EQ(Linhas("CONTSER"), 0);
    // Typed again, then the whole invoice deleted.
    m_msgs.registros.clear();
    t.f->CodProd->setFocus();
    // After the deletion the field is cleared, so Item() types "303" into an empty product field.
    t.f->CodProd->clear();
    Item();
    DigitaSeries({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    OkDoItemEIncluiOutro(t);
    ASSERT_EQ(Linhas("CONTSER"), 3) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Leaves the items tab for the header and consults invoice 4714 of supplier 12, as in the
    // first test.
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4714"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    // The message list is appended to the failure so that a refused deletion shows its reason.
    EXPECT_EQ(Linhas("NFENTRC"), 0) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linhas("CONTSER"), 0);
}

// A serial of the invoice blocked or reserved: neither the item nor the
// invoice can be deleted, and nothing is asked or removed.
TEST_F(EntProdSeries, SerieBloqueadaOuReservadaImpedeAExclusao)
{
    Cabecalho("101");
    Item();
    DigitaSeries({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    OkDoItemEIncluiOutro(t);
    ASSERT_EQ(Linhas("CONTSER"), 3) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Each pass blocks s2 in one way only: first by a block date, then by a reservation type.
    // Either one alone must stop both deletions.
    for (const char* bloqueio : {"DATABLOQUEIO = '2025-03-04'", "TIPODOCRESERVA = 'PD'"}) {
        // SCOPED_TRACE tags any failure in the pass with the condition being tested.
        SCOPED_TRACE(bloqueio);
        // Both columns are cleared first, so the second pass does not still carry the first pass's
        // block date.
        Executa(QStringLiteral("update CONTSER set DATABLOQUEIO = null, TIPODOCRESERVA = null"));
        Executa(QStringLiteral("update CONTSER set %1 where NUMSERIE = 's2'").arg(QString::fromLatin1(bloqueio)));
        m_msgs.registros.clear();
        m_msgs.respostas = {true};
        // Typed the first time; after a refusal the product stays shown.
        if (t.f->CodProd->isEnabled()) {
            t.f->CodProd->setFocus();
            t.Digita(QStringLiteral("303"));
        }
        t.Clica("BtExcItens");
        // Only the refusal is recorded, with no confirmation before it, even though respostas
        // holds an answer. The item and all three serials stay.
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("Produto não pode ser excluído, pois tem séries bloqueadas.")});
        EXPECT_EQ(Linhas("NFENTRI"), 1);
        EXPECT_EQ(Linhas("CONTSER"), 3);
    }
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4714"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    // The invoice deletion is refused with only its own message, before any question, and all
    // three serials remain.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("NF não pode ser excluída, pois tem produtos com séries bloqueadas.")});
    EXPECT_EQ(Linhas("NFENTRC"), 1);
    EXPECT_EQ(Linhas("CONTSER"), 3);
}

// The reversal of several products lists those whose serials moved on and
// removes the others' rows.
TEST_F(EntProdSeries, ReversaoDeTodosOsProdutosListaOsMovimentados)
{
    // Six serial rows for invoice 4714 of supplier 000012: serials "a" and "b" for each of the
    // three products, all of type '01' with ULTIMOMOV 1.
    for (const char* p : {"000404", "000505", "000606"}) {
        for (const char* s : {"a", "b"})
            Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                   "NUMSERIE, MOVATUAL, ULTIMOMOV, SEQUENCIA) values ('01', '01', '000012', '4714', :P1, "
                                   ":P2, 'S', 1, 1)"),
                    {QString::fromLatin1(p), QString::fromLatin1(s)});
    }
    // Sale rows ('51') for serial "a" of 000404 and 000606 only, so 000505 is the one product
    // whose serials have not moved on.
    for (const char* p : {"000404", "000606"})
        Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                               "ULTIMOMOV) values ('01', '51', '000555', 'V1', :P1, 'a', 2)"),
                {QString::fromLatin1(p)});
    // Called without the form, so t.f stays null and TearDown skips closing it.
    TSeriesEntProd s(ZeZidivud.get());
    // A single product code "404" is answered with the padded code in quotes, because its serial
    // "a" was sold. Its rows are not removed, as the last query shows them still present.
    EXPECT_EQ(s.FApagaSerie(QStringLiteral("01"), QStringLiteral("12"), QStringLiteral("4714"), QStringLiteral("404")),
              QStringLiteral("\"000404\""));
    // "*" covers every product of the invoice. The moved ones are listed in code order and joined
    // with " e ".
    EXPECT_EQ(s.FApagaSerie(QStringLiteral("01"), QStringLiteral("12"), QStringLiteral("4714"), QStringLiteral("*")),
              QStringLiteral("\"000404\" e \"000606\""));
    // After the "*" call, '01' rows remain only for the two listed products, which means the rows
    // of 000505 were removed.
    EXPECT_EQ(Valor(QStringLiteral("select list(distinct trim(CODPROD)) from CONTSER where TIPOMOV = '01'")).toString(),
              QStringLiteral("000404,000606"));
    // With true as its second argument, the message built from the list says "alterado".
    EXPECT_EQ(TSeriesEntProd::MensagemSerieMovimentada(QStringLiteral("\"000404\""), true),
              QStringLiteral("\"000404\" não pode ser alterado, pois possui movimentos de venda ou nºs de série "
                             "desativados."));
}

TEST_F(EntProdSeries, ItemRepartidoNasGradesGravaUmaLinhaPorGrade)
{
    // GRADE 1 marks product 000505 as using grades. It is offered the three grades inserted below.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, GRADE) "
                           "values ('000505', 'CAMISA', 'P', 'UN', 'UN', 1)"));
    // Each grade uses its code as its description and is linked to 000505 in PRODGRADE.
    for (const char* g : {"0002", "0003", "0005"}) {
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values (:P1, :P2)"),
                {QString::fromLatin1(g), QString::fromLatin1(g)});
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000505', :P1)"),
                {QString::fromLatin1(g)});
    }
    Cabecalho("101");
    t.Preenche(QStringLiteral("505"));
    // The grade button is enabled as soon as a graded product is typed.
    EXPECT_TRUE(t.f->btGrade->isEnabled());
    // 10 units at 20,00, entered in the same field order as Item().
    for (const char* v : {"10", "20,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    // Ok before the grades are typed.
    OkDoItemEIncluiOutro(t);
    // Ok before any grade is typed is refused, and nothing is written.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este produto utiliza grade! Favor informa-la.")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI")).toInt(), 0);
    m_msgs.registros.clear();
    // F7 opens the grade dialog: 2, 3 and 5.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<TFLancaGrade> g;
        g.f = qobject_cast<TFLancaGrade*>(d);
        ASSERT_NE(g.f, nullptr);
        EXPECT_EQ(g.f->windowTitle(), QStringLiteral("Lançar entrada das grades"));
        const char* quantidades[] = {"2", "3", "5"};
        for (int l = 0; l < 3; ++l) {
            g.f->GridGrade->setFocus();
            // Row l of column 2 takes quantities[l]. The saved rows show that rows 0, 1 and 2
            // belong to grades 0002, 0003 and 0005.
            g.f->GridGrade->setCurrentCell(l, 2);
            g.Digita(QString::fromLatin1(quantidades[l]));
            g.Enter();
        }
        g.Clica("BtOk");
    };
    t.Tecla(Qt::Key_F7);
    m_msgs.aoAbrirDialogo = nullptr;
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The item quantity no longer matches the grades.
    t.f->Quantidade->setFocus();
    // 9 units against the 10 spread over the grades is refused at Ok, with the focus sent to the
    // grade button so the grades can be corrected.
    t.Substitui(QStringLiteral("9"));
    t.Enter();
    OkDoItemEIncluiOutro(t);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Quantidade atual não confere com quantidade lançada na "
                                                          "grade, favor verificar.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("btGrade"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI")).toInt(), 0);
    m_msgs.registros.clear();
    t.f->Quantidade->setFocus();
    // With the quantity back at 10, equal to 2 + 3 + 5, the item is saved.
    t.Substitui(QStringLiteral("10"));
    t.Enter();
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The item becomes one NFENTRI row per grade carrying that grade's quantity, and MVGERAL gets
    // the same split for document 4714.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || ':' || cast(QUANTIDADE as integer), ' ') from (select * "
                                   "from NFENTRI where CODPROD = '000505' order by CODGRADE)"))
                  .toString(),
              QStringLiteral("0002:2 0003:3 0005:5"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODGRADE || ':' || cast(QUANTIDADE as integer), ' ') from (select * "
                                   "from MVGERAL where CODPROD = '000505' and DOCUMENTO = '4714' order by CODGRADE)"))
                  .toString(),
              QStringLiteral("0002:2 0003:3 0005:5"));
    // After the save the grade button is off until a graded product is typed again.
    EXPECT_FALSE(t.f->btGrade->isEnabled());
    // The same product again is refused, whatever its grades.
    t.Preenche(QStringLiteral("505"));
    // Typing 000505 again on the same header is refused at once, even though its grades were all
    // saved in separate rows.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Item já cadastrado para este cabeçalho.")});
}

// Types one row of the lot grid, cell by cell, each confirmed with Enter.
void DigitaLinhaLote(TTelaTeste<TFEntProd>& t, int linha, const QStringList& celulas)
{
    for (int c = 0; c < celulas.size(); ++c) {
        t.f->GridLote->setFocus();
        // Each cell is selected explicitly before typing, so the column reached does not depend on
        // where the previous Enter left the cursor.
        t.f->GridLote->setCurrentCell(linha, c);
        for (QChar ch : celulas[c])
            t.Digita(QString(ch));
        t.Enter();
    }
}

// Lot control from item to deletion: the lot total is checked against the item, the lots are
// written with it, and the invoice deletion is refused once a lot is partly taken.
TEST_F(EntProdSeries, LotesDoItemConferidosGravadosEExclusaoRecusadaComLoteBaixado)
{
    // Lot control is switched on both in PARAFAT and on product 000404, and manufacturer 00007 is
    // added for the lot grid.
    Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S'"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, CONTROLELOTE) "
                           "values ('000404', 'VACINA', 'P', 'UN', 'UN', 'S')"));
    Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00007', 'LABORATORIO')"));
    Cabecalho("101");
    t.Preenche(QStringLiteral("404"));
    // The lot button is enabled as soon as a lot-controlled product is typed.
    EXPECT_TRUE(t.f->btLote->isEnabled());
    for (const char* v : {"10", "5,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    // With no lots typed, their total of 0 differs from 10, so Ok is refused and nothing is
    // written.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O total de lote não confere com a quantidade digitada.")});
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    m_msgs.registros.clear();

    t.Clica("btLote");
    // The lot group opens inside the form and the page control is disabled while it is open.
    ASSERT_TRUE(t.f->gbLote->isVisible());
    EXPECT_FALSE(t.f->PageControl->isEnabled());
    // L1: an empty expiry date becomes 31/12/2999 on the first Enter.
    DigitaLinhaLote(t, 0, {QStringLiteral("L1"), QStringLiteral("6"), QStringLiteral("01032025"), QString()});
    EXPECT_EQ(t.f->GridLote->item(0, 2)->text(), QStringLiteral("01/03/2025"));
    EXPECT_EQ(t.f->GridLote->item(0, 3)->text(), QStringLiteral("31/12/2999"));
    EXPECT_EQ(t.f->GridLote->currentColumn(), 3);
    // A second Enter is needed to move on from the filled expiry cell.
    t.Enter();
    // The first four cells are only confirmed. Column 4 receives "7", which becomes the padded
    // code plus the description.
    DigitaLinhaLote(t, 0, {QString(), QString(), QString(), QString(), QStringLiteral("7")});
    EXPECT_EQ(t.f->GridLote->item(0, 4)->text(), QStringLiteral("00007 - LABORATORIO"));
    // Finishing row 0 appends a second row.
    ASSERT_EQ(t.f->GridLote->rowCount(), 2);
    // L2 of 3: the lots do not add up to the item.
    DigitaLinhaLote(t, 1, {QStringLiteral("L2"), QStringLiteral("3"), QStringLiteral("02032025"),
                           QStringLiteral("31122026"), QString()});
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // 6 + 3 = 9 lot units against the item's 10 are refused at the lots' Ok, and the group stays
    // open.
    t.Clica("btOkLote");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A quantidade lançada em lotes está diferente da "
                                                          "quantidade lançada no produto.")});
    EXPECT_TRUE(t.f->gbLote->isVisible());
    m_msgs.registros.clear();
    // Row 1's quantity becomes 4, so 6 + 4 = 10 is accepted. The group closes and the page control
    // is enabled again.
    DigitaLinhaLote(t, 1, {QString(), QStringLiteral("4")});
    t.Clica("btOkLote");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(t.f->gbLote->isVisible());
    EXPECT_TRUE(t.f->PageControl->isEnabled());

    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Each lot row carries type '01', its quantity, the item's unit price of 5,00, nothing taken
    // (QTDEBAIXADA 0), its manufacturer, the invoice number and its expiry. L2 has no manufacturer
    // and its typed expiry.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODLOTE) || ':' || TIPOMOV || ':' || cast(QUANTIDADE as integer) "
                                   "|| ':' || cast(PRECO as numeric(9,2)) || ':' || cast(QTDEBAIXADA as integer) || ':' "
                                   "|| coalesce(CODFABR, '') || ':' || trim(NUMDOCORIG) || ':' || cast(DT_VALIDADE as "
                                   "date), ' ') from (select * from LOTES order by CODLOTE)"))
                  .toString(),
              QStringLiteral("L1:01:6:5.00:0:00007:4714:2999-12-31 L2:01:4:5.00:0::4714:2026-12-31"));

    // A sale takes 2 of L1: the invoice can no longer be deleted.
    Executa(QStringLiteral("update LOTES set QTDEBAIXADA = 2 where CODLOTE = 'L1'"));
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4714"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    // Only this message is recorded, with no confirmation before it. It lists the products whose
    // lots were taken, and it is shown as an information message.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("- Esta nota não pode ser excluída pois \r  os produtos "
                                                          "abaixo já estão com seus lotes baixados \r, 000404")});
    EXPECT_EQ(m_msgs.registros.first().tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(Linhas("NFENTRC"), 1);
    // The header and both lots stay.
    EXPECT_EQ(Linhas("LOTES"), 2);
}

// Once a sale took from the item's lots its quantity stays as saved: the
// alteration opens on the unit price, the lots are kept.
TEST_F(EntProdSeries, AlteracaoComLoteBaixadoMantemAQuantidade)
{
    // The same lot setup without a manufacturer. Only four cells of row 0 are typed, so the
    // manufacturer cell is never entered and no search opens.
    Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S'"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, CONTROLELOTE) "
                           "values ('000404', 'VACINA', 'P', 'UN', 'UN', 'S')"));
    Cabecalho("101");
    t.Preenche(QStringLiteral("404"));
    for (const char* v : {"10", "5,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("btLote");
    // A single lot of 10 matches the item's 10 units.
    DigitaLinhaLote(t, 0, {QStringLiteral("L1"), QStringLiteral("10"), QStringLiteral("01032025"), QString()});
    t.Clica("btOkLote");
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Linhas("LOTES"), 1);
    // Marks 2 units of the only lot as taken.
    Executa(QStringLiteral("update LOTES set QTDEBAIXADA = 2"));

    t.Clica("BtAltItens");
    // With part of its lot taken, the item opens for alteration with the quantity and the lot
    // button disabled, and the focus on the unit price.
    EXPECT_FALSE(t.f->Quantidade->isEnabled());
    EXPECT_FALSE(t.f->btLote->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PrecoNf"));
    // The price changes from 5,00 to 6,00. NFENTRI keeps 10 units with the new price, and the lot
    // keeps 10 units with 2 taken.
    t.Substitui(QStringLiteral("6,00"));
    t.Enter();
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) || ':' || cast(PRECONF as numeric(9,2)) from "
                                   "NFENTRI where CODPROD = '000404'"))
                  .toString(),
              QStringLiteral("10:6.00"));
    EXPECT_EQ(Valor(QStringLiteral("select trim(CODLOTE) || ':' || cast(QUANTIDADE as integer) || ':' || "
                                   "cast(QTDEBAIXADA as integer) from LOTES"))
                  .toString(),
              QStringLiteral("L1:10:2"));
}

// Enter on an empty manufacturer cell opens the manufacturer search; the one
// chosen fills the cell with its code and description.
TEST_F(EntProdSeries, FabricanteVazioNoLoteAbreAPesquisa)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S'"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, CONTROLELOTE) "
                           "values ('000404', 'VACINA', 'P', 'UN', 'UN', 'S')"));
    Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00007', 'LABORATORIO')"));
    Cabecalho("101");
    t.Preenche(QStringLiteral("404"));
    for (const char* v : {"10", "5,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("btLote");
    ASSERT_TRUE(t.f->gbLote->isVisible());
    // The manufacturer search runs modally from the Enter on the empty cell, so the hook is in
    // place before the row is typed. It types "lab" and presses Return twice in whatever has the
    // focus in that dialog.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        QTest::keyClicks(d->focusWidget(), QStringLiteral("lab"));
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    };
    DigitaLinhaLote(t, 0, {QStringLiteral("L1"), QStringLiteral("10"), QStringLiteral("01032025"),
                           QStringLiteral("31122026"), QString()});
    // Exactly one dialog opened, the manufacturer search. The chosen row fills the cell as "00007
    // - LABORATORIO".
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FFiltroFabr")});
    EXPECT_EQ(t.f->GridLote->item(0, 4)->text(), QStringLiteral("00007 - LABORATORIO"));
    m_msgs.aoAbrirDialogo = nullptr;
    t.Clica("btOkLote");
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The lot is saved with manufacturer 00007.
    EXPECT_EQ(Valor(QStringLiteral("select trim(CODLOTE) || ':' || CODFABR from LOTES")).toString(),
              QStringLiteral("L1:00007"));
}

// An entry given back to its supplier by a return order: its item may not
// fall below the quantity given back, and the invoice cannot be deleted.
TEST_F(EntProdSeries, NotaDevolvidaPorPedidoDeDevolucao)
{
    // A plain product with neither serials nor lots, entered under operation 102.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
    Cabecalho("102");
    t.Preenche(QStringLiteral("202"));
    // Only seven values are typed here, without the final "000" that Item() types.
    for (const char* v : {"10", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // A return order (type '51', code 00000090) that points back at invoice 4714 of type '01'
    // through CODPEDIDODEVOLUCAO and TIPOPEDIDODEVOLUCAO. Its single item gives back 4 units of
    // 000202.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPEDIDODEVOLUCAO, "
                           "TIPOPEDIDODEVOLUCAO) values ('01', '51', '00000090', '000555', '4714', '01')"));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                           "SEQUENCIA, QUANTIDADE) values ('01', '51', '00000090', 1, '000555', '000202', '0000', 1, 4)"));
    // Moves to the saved item so that it can be altered.
    t.Clica("BtProximoItens");
    ASSERT_EQ(t.f->CodProd->text(), QStringLiteral("000202"));
    t.Clica("BtAltItens");
    // 3 units, below the 4 given back, is refused at Ok. The field is reset to the minimum of
    // 4,00, and the stored quantity stays at 10.
    t.Substitui(QStringLiteral("3"));
    t.Enter();
    OkDoItemEIncluiOutro(t);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("A quantidade do Produto 000202 - FILTRO não pode ser inferior a  4,00")});
    EXPECT_EQ(t.f->Quantidade->text(), QStringLiteral("4,00"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from NFENTRI where NUMERONF = '4714'")).toInt(), 10);
    m_msgs.registros.clear();
    // The Ok now saves the 4 that the field was reset to.
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from NFENTRI where NUMERONF = '4714'")).toInt(), 4);

    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4714"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    // The first answer is true and the second false. Only the refusal is recorded, and the header
    // stays.
    m_msgs.respostas = {true, false};
    t.Clica("BtExc");
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("A nota fiscal 4714 não poderá ser excluída pois possui produtos devolvidos.")});
    EXPECT_EQ(Linhas("NFENTRC"), 1);
}

// An invoice the supplier's customer got back through an invoiced return
// order (type "51"): the invoice cannot be altered and the returned product
// cannot be taken off it; another product can, and an order not yet invoiced
// holds nothing back.
TEST_F(EntProdSeries, NotaDevolvidaPorPedidoFaturadoNaoSeAlteraNemPerdeOProduto)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
    // A second product, so that one product can be removed while the returned one is held.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000404', 'BOMBA', 'P', 'UN', 'UN')"));
    // Linking supplier 000012 to customer 000555 ties that customer's return orders to this
    // supplier's invoice 4714.
    Executa(QStringLiteral("update FORNECE set CODCLIENTE = '000555' where CODFORNEC = '000012'"));
    // Another supplier's customer returning an invoice of the same number counts for nothing.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, CODCLIENTE, PESSOA_FJ, INSCEST) values ('000013', "
                           "'OUTRO', '44555666000181', 'SP', '000556', 'J', 'ISENTO')"));
    Cabecalho("102");
    // Both products are saved as items of 4714 with the same 10 units at 21,00.
    for (const char* prod : {"202", "404"}) {
        t.Preenche(QString::fromLatin1(prod));
        for (const char* v : {"10", "21,00", "0", "0", "18", "100", "2"})
            t.Preenche(QString::fromLatin1(v));
        OkDoItemEIncluiOutro(t);
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
    // Each call adds a return order of type '51' for the given customer, with the given FATURADO
    // flag. The order points at invoice 4714 of type '01' and gives back 2 units of 000202.
    auto pedido = [this](const char* codPedido, const char* cliente, const char* faturado) {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, "
                               "CODPEDIDODEVOLUCAO, TIPOPEDIDODEVOLUCAO) values ('01', '51', :P1, :P2, :P3, '4714', "
                               "'01')"),
                {QString::fromLatin1(codPedido), QString::fromLatin1(cliente), QString::fromLatin1(faturado)});
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                               "CODGRADE, SEQUENCIA, QUANTIDADE) values ('01', '51', :P1, 1, :P2, '000202', '0000', 1, "
                               "2)"),
                {QString::fromLatin1(codPedido), QString::fromLatin1(cliente)});
    };
    // The products of invoice 4714 in code order, joined by the list's default comma.
    auto itens = [this] {
        return Valor(QStringLiteral("select list(CODPROD) from (select CODPROD from NFENTRI where NUMERONF = '4714' "
                                    "order by CODPROD)"))
            .toString();
    };
    // Not yet invoiced, or another supplier's: the returned product may still go.
    pedido("00000091", "000555", "N");
    pedido("00000092", "000556", "S");
    t.Digita(QStringLiteral("202"));
    m_msgs.respostas = {true, false};
    t.Clica("BtExcItens");
    // Only the confirmation is checked here; the second answer in respostas is false.
    EXPECT_EQ(m_msgs.Textos().value(0), QStringLiteral("Confirma exclusão do item?"));
    EXPECT_EQ(itens(), QStringLiteral("000404"));

    // Invoiced: the returned product stays; another one may go.
    t.Preenche("CodProd", QStringLiteral("202"));
    t.Enter();
    for (const char* v : {"10", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    pedido("00000093", "000555", "S");
    m_msgs.registros.clear();
    t.Preenche("CodProd", QStringLiteral("202"));
    m_msgs.respostas = {true, false};
    // With order 93 invoiced for customer 000555, the deletion of 000202 is refused after the
    // confirmation.
    t.Clica("BtExcItens");
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Confirma exclusão do item?"),
                           QStringLiteral("Existe uma nota fiscal de devolução para este produto, o mesmo não podera ser "
                                          "excluido.")}));
    EXPECT_EQ(itens(), QStringLiteral("000202,000404"));
    m_msgs.registros.clear();
    t.Preenche("CodProd", QStringLiteral("404"));
    m_msgs.respostas = {true, false};
    // 000404 has no return order, so it is removed and only 000202 is left.
    t.Clica("BtExcItens");
    EXPECT_EQ(itens(), QStringLiteral("000202"));

    // The invoice consulted: Alteração is refused and nothing opens.
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4714"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    // F3 asks for alteration. It is refused, and Operacao stays "C" (consult).
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Esta nota não pode ser alterada, foi feita uma devolução da mesma. \rPara "
                                         "alterá-la cancele o faturamento da nota de devolução.")});
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("C"));
    // With the return order's invoicing cancelled the alteration opens.
    Executa(QStringLiteral("update PEDIDOC set FATURADO = 'N'"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F3);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("A"));
}

} // namespace

namespace {

// The item typed in boxes of 12 of a product entered by the unit: the factor
// asked on leaving the unit goes to the item, its stock-unit values and the ledger.
TEST_F(EntProdSeries, UnidadeDiferenteDaDoProdutoPedeOFatorEConverteOItem)
{
    // A product entered and sold by the unit (UN), typed here in boxes.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000606', 'PARAFUSO', 'P', 'UN', 'UN')"));
    Cabecalho("101");
    t.Preenche(QStringLiteral("606"));
    EXPECT_EQ(t.f->UnidEnt->text(), QStringLiteral("UN"));
    // Sets the hook for the conversion dialog that opens when the unit field is left. It checks
    // that the dialog shows CX against UN, types the factor and then "M", and leaves by BtOk or
    // BtSair as asked. valor is a string literal, so capturing the pointer keeps it valid.
    auto fator = [this](const char* valor, bool confirma) {
        m_msgs.aoAbrirDialogo = [valor, confirma](QDialog* d) {
            TTelaTeste<TselFatorConversao> f;
            f.f = qobject_cast<TselFatorConversao*>(d);
            ASSERT_NE(f.f, nullptr);
            EXPECT_EQ(f.f->edUnEnt->text(), QStringLiteral("CX"));
            EXPECT_EQ(f.f->edUnSaida->text(), QStringLiteral("UN"));
            f.f->edFatorConv->setFocus();
            f.Substitui(QString::fromLatin1(valor));
            f.Enter();
            f.Substitui(QStringLiteral("M"));
            f.Enter();
            f.Clica(confirma ? "BtOk" : "BtSair");
        };
    };
    // Left without confirming: the product's unit comes back.
    t.f->UnidEnt->setFocus();
    // Lowercase "cx" shows in the dialog as CX.
    t.Substitui(QStringLiteral("cx"));
    // The dialog is left without confirming: the unit returns to the product's UN, and the focus
    // stays on the unit field.
    fator("12", false);
    t.Enter();
    EXPECT_EQ(t.f->UnidEnt->text(), QStringLiteral("UN"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("UnidEnt"));
    t.Substitui(QStringLiteral("CX"));
    // With factor 12 and operation M confirmed, the unit stays CX.
    fator("12", true);
    t.Enter();
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_EQ(t.f->UnidEnt->text(), QStringLiteral("CX"));
    t.f->Quantidade->setFocus();
    // 3 boxes at 24,00 each.
    for (const char* v : {"3", "24,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The item keeps CX and 3 as typed. It also stores 3 × 12 = 36 units in the stock unit, 24,00
    // / 12 = 2,00 per unit, the factor 12 and the operation M.
    EXPECT_EQ(Valor(QStringLiteral("select UNIDADEENT || ':' || cast(QUANTIDADE as integer) || ':' || "
                                   "cast(QTDUNIDSAIDA as integer) || ':' || cast(PRECOUNIDSAIDA as numeric(9,2)) || ':' "
                                   "|| cast(FATORCONVERSAO as integer) || ':' || FATCONV_OPERACAO from NFENTRI"))
                  .toString(),
              QStringLiteral("CX:3:36:2.00:12:M"));
    // The ledger moves the converted 36 units, not the 3 boxes typed.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from MVGERAL where CODPROD = '000606' and "
                                   "DOCUMENTO = '4714'"))
                  .toInt(),
              36);
}

} // namespace

namespace {

// The carrier's freight bill typed on the header: FOB in three instalments
// gives the carrier's supplier three payables; a second invoice of the same
// bill copies its data read-only and writes no payable.
TEST_F(EntProdSeries, ConhecimentoFobEmParcelasEOutraNotaDoMesmoConhecimento)
{
    // CFOP 1352 for the freight bill, and carrier 0001 whose CODEMFORNECE is supplier 000900, the
    // supplier its payables go to.
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1352', 'FRETE')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000900', 'RAPIDOS')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, ESTADO, CODEMFORNECE, PESSOA_FJ, INSCEST) values ('0001', "
                           "'RAPIDOS', '44555666000181', 'SP', '000900', 'J', 'ISENTO')"));
    // PARAFAT gives the freight payables type 'CT'. Operation 101 is made to write payables, and
    // payment term 030 with one instalment lets the headers be saved.
    Executa(QStringLiteral("update PARAFAT set TIPODOCPAGARFRETE = 'CT'"));
    Executa(QStringLiteral("update CDOPERC set GERAPAGAR = 'S' where CODOPER = '101'"));
    // The operation writes payables: each invoice takes a payment term.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('030', '30 DIAS', 1)"));
    // The payables of supplier 000900 in code order, each as code:value:type.
    auto pagares = [this] {
        return Valor(QStringLiteral("select list(CODDOCTO || ':' || cast(VALORDOCTO as integer) || ':' || TIPODOCTO, ' ') "
                                    "from (select * from DOCUPAG where CODFORNEC = '000900' order by CODDOCTO)"))
            .toString();
    };
    // The header is typed by hand instead of through Cabecalho, because Cabecalho saves it before
    // the freight fields are filled.
    t.f = new TFEntProd;
    t.f->show();
    t.f->activateWindow();
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"101", "4714", "11.222.333/0001-81", "03/03/2025"})
        t.Preenche(QString::fromLatin1(v));
    t.f->TotalNf->setFocus();
    for (const char* v : {"300,00", "0", "300,00", "54,00"})
        t.Preenche(QString::fromLatin1(v));
    // The freight value stays disabled until a carrier and a bill number are given.
    EXPECT_FALSE(t.f->FreteConhec->isEnabled());
    t.Preenche("CodTranspt", QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(t.f->MostraTransportadora->text(), QStringLiteral("RAPIDOS"));
    t.Preenche("NumeroConhec", QStringLiteral("123"));
    t.Enter();
    // Bill number 123 enables the freight value, moves the focus there and fills the kind with
    // CTR.
    ASSERT_TRUE(t.f->FreteConhec->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("FreteConhec"));
    EXPECT_EQ(t.f->Especie->text(), QStringLiteral("CTR"));
    t.Preenche("CifFob", QStringLiteral("F"));
    EXPECT_EQ(t.f->MostraTipoFrete->currentText(), QStringLiteral("FOB"));
    // F chooses FOB, and the freight instalment button is enabled.
    EXPECT_TRUE(t.f->BtParcelaFrete->isEnabled());
    // Base equal to the freight: taxed, situation closed.
    t.Preenche("FreteConhec", QStringLiteral("900,00"));
    // A base equal to the freight of 900,00 sets situation 1 and locks it. A base of 300,00 clears
    // and frees it, and situation 2 then shows Isento.
    t.Preenche("BaseIcmConhec", QStringLiteral("900,00"));
    EXPECT_EQ(t.f->SitFreteConhec->text(), QStringLiteral("1"));
    EXPECT_FALSE(t.f->SitFreteConhec->isEnabled());
    t.Preenche("BaseIcmConhec", QStringLiteral("300,00"));
    EXPECT_EQ(t.f->SitFreteConhec->text(), QString());
    EXPECT_TRUE(t.f->SitFreteConhec->isEnabled());
    t.Preenche("SitFreteConhec", QStringLiteral("2"));
    EXPECT_EQ(t.f->MostraSitFrete->currentText(), QStringLiteral("Isento"));
    // A rate of 120 is above 100%, so it is refused and the field emptied.
    t.Preenche("AliqIcmConhec", QStringLiteral("120"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A alíquota de ICMS do conhecimento não pode ser maior que 100%.")});
    EXPECT_EQ(t.f->AliqIcmConhec->text(), QString());
    m_msgs.registros.clear();
    t.Preenche("AliqIcmConhec", QStringLiteral("12"));
    t.Enter();
    // A rate of 12 on the 300,00 base gives 36,00, not 12% of the 900,00 freight.
    EXPECT_EQ(t.f->IcmConhec->text(), QStringLiteral("36,00"));
    t.Preenche("NOPConh", QStringLiteral("1352"));
    t.Preenche("TotalNfConhec", QStringLiteral("300,00"));
    t.Preenche("Dt_ConhecFrete", QStringLiteral("03/03/2025"));
    // Three instalments of 300,00 (F11).
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<TFParcFrete> p;
        p.f = qobject_cast<TFParcFrete*>(d);
        ASSERT_NE(p.f, nullptr);
        p.f->Vencimento[0]->setFocus();
        for (const char* v : {"10042025", "300", "10052025", "300", "10062025", "300"})
            p.Preenche(QString::fromLatin1(v));
        p.Clica("BtOk");
    };
    t.Tecla(Qt::Key_F11);
    m_msgs.aoAbrirDialogo = nullptr;
    // Once instalments are set, the single freight due date is disabled.
    EXPECT_FALSE(t.f->VencFreteConh->isEnabled());
    t.Preenche("CodPrazo", QStringLiteral("30"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The header stores the bill, FOB, situation 2, ICMS 36,00, CFOP 1352, kind CTR, and the third
    // instalment's due date and value.
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROCONHEC || ':' || CIFFOB || ':' || SITFRETECONHEC || ':' || "
                                   "cast(ICMCONHEC as numeric(9,2)) || ':' || NOPFRETECONHEC || ':' || ESPECIECONHEC || "
                                   "':' || cast(VENCFRETE03 as date) || ':' || cast(VLRPARCFRETE03 as integer) from NFENTRC "
                                   "where NUMERONF = '4714'"))
                  .toString(),
              QStringLiteral("123:F:2:36.00:1352:CTR:2025-06-10:300"));
    // One payable per instalment: the bill number with -A, -B and -C, 300 each, of type CT.
    EXPECT_EQ(pagares(), QStringLiteral("123-A:300:CT 123-B:300:CT 123-C:300:CT"));

    // Invoice 4715 of the same freight bill.
    t.Clica("BtVoltarItens");
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"101", "4715", "11.222.333/0001-81", "03/03/2025"})
        t.Preenche(QString::fromLatin1(v));
    t.f->TotalNf->setFocus();
    // The second header's totals are 200,00, 0, 200,00 and 36,00, where 36,00 is 18% of 200,00.
    for (const char* v : {"200,00", "0", "200,00", "36,00"})
        t.Preenche(QString::fromLatin1(v));
    t.Preenche("CodTranspt", QStringLiteral("1"));
    t.Enter();
    m_msgs.registros.clear();
    t.Preenche("NumeroConhec", QStringLiteral("123"));
    t.Enter();
    // The same bill number brings a single message listing the invoices already given for it. The
    // message starts with 4714 of supplier 000012.
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().at(0).startsWith(QStringLiteral("As seguintes NF's já foram informadas para este "
                                                                "conhecimento:\r\rNº. NF.: 4714     Cód. Fornecedor: "
                                                                "000012")))
        << m_msgs.Textos().at(0).toStdString();
    // The second invoice copies the freight of 900,00 read-only.
    EXPECT_EQ(t.f->FreteConhec->text(), QStringLiteral("900,00"));
    EXPECT_FALSE(t.f->FreteConhec->isEnabled());
    m_msgs.registros.clear();
    t.Preenche("CodPrazo", QStringLiteral("30"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROCONHEC || ':' || CIFFOB || ':' || cast(FRETECONHEC as integer) from "
                                   "NFENTRC where NUMERONF = '4715'"))
                  .toString(),
              QStringLiteral("123:F:900"));
    // The payables are exactly the same three, so the second invoice of the bill adds none.
    EXPECT_EQ(pagares(), QStringLiteral("123-A:300:CT 123-B:300:CT 123-C:300:CT"));
}

} // namespace

namespace {

// A sale return entered as a purchase: the origin sale's receivables take the
// return once per save, a return beyond them becomes a customer credit, and
// the deletion gives everything back.
class EntProdDevolucao : public EntProdSeries
{
protected:
    void SetUp() override
    {
        EntProdSeries::SetUp();
        // Operation 104 has DEVVENDA 'S' and ATUALEST 'N'. Supplier 000777 is linked to customer
        // 000555, the customer of the sale being returned.
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1202', 'DEVOLUCAO')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP, DEVVENDA) values ('104', 'DEVOLUCAO', '9', 'N', 'N', '2', '1202/', 'S')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, CODCLIENTE, PESSOA_FJ, INSCEST) values ('000777', "
                               "'CLIENTE DEVOLVE', '44555666000181', 'SP', '000555', 'J', 'ISENTO')"));
        // Sale invoice 00000123 of customer 000555, from order type '01' code 00000042, total 300.
        Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, "
                               "TOTALNF, DT_EMISSAO) values ('01', '00000123', '1', '000555', '01', '00000042', 300, "
                               "'2025-02-01')"));
        // Three receivables 42-1 to 42-3 of 100,00 each, due on the first of the three months
        // after March. Their NUMDOCORIG is the order type followed by the order code, and the
        // tests that change the sale's order keep it matching.
        for (int i = 1; i <= 3; ++i)
            Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, "
                                   "VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, DT_VENCIMENTO) values ('01', "
                                   "'DP', :P1, '000555', '0100000042', 100, 0, 0, 0, '1', :P2)"),
                    {QStringLiteral("42-%1").arg(i), QDate(2025, 3 + i, 1)});
    }
    // Invoice 4720 typed with the total; "123" as its origin document.
    void Digita(const char* total)
    {
        // The form is created only if no earlier step opened one, so Digita can also follow a test
        // that already has the form.
        if (!t.f) {
            t.f = new TFEntProd;
            t.f->show();
            t.f->activateWindow();
        }
        t.Tecla(Qt::Key_F2);
        for (const char* v : {"104", "4720", "777", "03/03/2025"})
            t.Preenche(QString::fromLatin1(v));
        t.f->TotalNf->setFocus();
        t.Preenche(QString::fromLatin1(total));
        // The origin "123" is padded to eight digits once the field is left.
        t.Preenche("NFOrigem", QStringLiteral("123"));
        t.Enter();
        EXPECT_EQ(t.f->NFOrigem->text(), QStringLiteral("00000123"));
        t.Clica("BtOk");
    }
    // The same invoice altered to another total.
    void Altera(const char* total)
    {
        t.Clica("BtVoltarItens");
        t.Clica("BtCons");
        t.Preenche(QStringLiteral("4720"));
        t.Preenche(QStringLiteral("777"));
        t.Tecla(Qt::Key_F3);
        t.Preenche("TotalNf", QString::fromLatin1(total));
        m_msgs.registros.clear();
        t.Clica("BtOk");
    }
    // VALORDEVOL:SITUACAO of each receivable in code order, for example "50:1 50:1 50:1".
    QString Documentos()
    {
        return Valor(QStringLiteral("select list(cast(VALORDEVOL as integer) || ':' || SITUACAO, ' ') from (select * "
                                    "from DOCUREC order by CODDOCTO)"))
            .toString();
    }
    // MOVIREC rows of type '09' reached through the NUMORD of invoice 4720, one per receivable the
    // return deducted from.
    int Movimentos()
    {
        return Valor(QStringLiteral("select count(*) from MOVIREC M join NFENTRC N on N.NUMORD = M.NUMORD where "
                                    "M.TIPOMOV = '09' and N.NUMERONF = '4720'"))
            .toInt();
    }
    // Type '99' credits as document:customer:value.
    QString Credito()
    {
        return Valor(QStringLiteral("select list(DOCUMENTO || ':' || CODCLIENTE || ':' || cast(VALORMOVIMENTO as "
                                    "integer)) from CREDITOS where TIPODOCUMENTO = '99'"))
            .toString();
    }
};

// USARCREDITO 'S' lets a return that does not fit the open receivables become a customer credit.
TEST_F(EntProdDevolucao, AbatimentoUmaVezPorGravacaoCreditoQuandoNaoCabeEExclusaoDesfaz)
{
    Executa(QStringLiteral("update PARAFAT set USARCREDITO = 'S'"));
    // Three instalments of 100,00: 300,00 open, a return of 150,00.
    Digita("150,00");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMNFSAIDA from NFENTRC where NUMERONF = '4720'")).toString(),
              QStringLiteral("00000123"));
    EXPECT_EQ(Documentos(), QStringLiteral("50:1 50:1 50:1"));
    EXPECT_EQ(Movimentos(), 3);
    // Saved again: one set of deductions.
    Altera("150,00");
    ASSERT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Documentos(), QStringLiteral("50:1 50:1 50:1"));
    EXPECT_EQ(Movimentos(), 3);
    // With 50,00 of each paid, 150,00 stays open: 200,00 no longer fits and
    // becomes a credit alone, the earlier deductions removed.
    Executa(QStringLiteral("update DOCUREC set VALORPAGO = 50"));
    Altera("200,00");
    ASSERT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Documentos(), QStringLiteral("0:1 0:1 0:1"));
    EXPECT_EQ(Movimentos(), 0);
    EXPECT_EQ(Credito(), QStringLiteral("4720:000555:200"));
    // The deletion removes the credit.
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4720"));
    t.Preenche(QStringLiteral("777"));
    m_msgs.respostas = {true};
    // The deletion removes the header and the credit, and the receivables stay at 0.
    t.Clica("BtExc");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
    EXPECT_EQ(Credito(), QString());
    EXPECT_EQ(Documentos(), QStringLiteral("0:1 0:1 0:1"));
}

// A sale return whose origin document was settled is refused with that
// reason even when its own payables were also settled; nothing is removed.
TEST_F(EntProdDevolucao, ExclusaoComOrigemEPagarLiquidadosDizAOrigem)
{
    Digita("150,00");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // SITUACAO '2' on the origin receivables, and a payable of the return itself with SITUACAO '2'
    // and 10 paid.
    Executa(QStringLiteral("update DOCUREC set SITUACAO = '2'"));
    Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, SITUACAO, "
                           "VALORPAGO) select CODEMPRESA, 'NF', '4720-A', CODFORNEC, NUMORD, '2', 10 from NFENTRC "
                           "where NUMERONF = '4720'"));
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4720"));
    t.Preenche(QStringLiteral("777"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    // Only the origin's reason is recorded, and the header and its 3 movements stay.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Esta devolução não poderá ser excluída e ou alterada, pois seu documento de "
                                         "origem foi total ou parcialmente liquidado.Estorne as liquidações referentes "
                                         "ao documento de origem desta devolução e tente novamente.")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 1);
    EXPECT_EQ(Movimentos(), 3);
}

// A sale return's total may not pass the origin document's value (both in
// cents): the total is emptied and focused and nothing is written.
TEST_F(EntProdDevolucao, TotalAcimaDoDocumentoDeOrigemRecusado)
{
    // 300,01 is above the sale's 300,00. The total is emptied and focused, and nothing is written.
    Digita("300,01");
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Valor da nota deve igual ou inferior ao valor do documento original.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("TotalNf"));
    EXPECT_TRUE(t.f->TotalNf->text().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
    EXPECT_EQ(Movimentos(), 0);
    m_msgs.registros.clear();
    // A third decimal is enough for a refusal: 300,004 still exceeds 300,00.
    t.Preenche("TotalNf", QStringLiteral("300,004"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos().size(), 1);
    m_msgs.registros.clear();
    // A total equal to the origin's 300,00 is saved.
    t.Preenche("TotalNf", QStringLiteral("300,00"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select cast(TOTALNF as integer) from NFENTRC where NUMERONF = '4720'")).toInt(), 300);
}

// A sale return saved without its origin document is refused on that field;
// with the document it is saved.
TEST_F(EntProdDevolucao, SemDocumentoDeOrigemRecusado)
{
    t.f = new TFEntProd;
    t.f->show();
    t.f->activateWindow();
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"104", "4720", "777", "03/03/2025"})
        t.Preenche(QString::fromLatin1(v));
    // The total is given but the origin is left blank.
    t.Preenche("TotalNf", QStringLiteral("150,00"));
    m_msgs.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Documento de origem não pode ficar em branco.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("NFOrigem"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
    m_msgs.registros.clear();
    t.Preenche("NFOrigem", QStringLiteral("123"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMNFSAIDA from NFENTRC where NUMERONF = '4720'")).toString(),
              QStringLiteral("00000123"));
}

// The items tab of a sale return: "Pr. Custo" opens, the product proposes
// the cost its sale left in the ledger, and the entry's ledger row takes it;
// an invoice without ST hides the ST row of the closing figures.
TEST_F(EntProdDevolucao, CustoDaVendaDevolvidaPropostoEGravadoNoEstoque)
{
    // The return now moves stock, so it writes a ledger row with its cost.
    Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '104'"));
    Executa(QStringLiteral("update PARACAD set DECIMAISPRECOCUSTO = 4"));
    // The sale's order type becomes '51', and the receivables' NUMDOCORIG follows as '5100000042'.
    Executa(QStringLiteral("update NFSAIDC set TIPOPEDIDO = '51'"));
    Executa(QStringLiteral("update DOCUREC set NUMDOCORIG = '5100000042'"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
    // The sale gave out 5 units of 000202.
    Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, CODGRADE, QUANTIDADE) values "
                           "('01', '00000123', '1', 1, '000202', '0000', 5)"));
    // The sale's ledger row (order 51/00000042), and another customer's at another cost.
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', '000555', '00000042', "
                           "'000202', '0000', '2025-02-01', '51', 5, 7.5)"));
    // Same document, product and type, but customer 000999 at a cost of 3. The 7,50 proposed below
    // shows that the sale's own customer is the one matched.
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', '000999', '00000042', "
                           "'000202', '0000', '2025-02-01', '51', 5, 3)"));
    Digita("42,00");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // After the header's Ok the items tab (index 1) is current, with Pr. Custo open and the ST
    // figures hidden.
    ASSERT_EQ(t.f->PageControl->currentIndex(), 1);
    EXPECT_TRUE(t.f->PrecoCusto->isEnabled());
    EXPECT_FALSE(t.f->TotalSubstItens->isVisible());
    EXPECT_FALSE(t.f->DifSubst->isVisible());
    EXPECT_TRUE(t.f->DifIcm->isVisible());
    t.Preenche(QStringLiteral("202"));
    // Typing the product proposes the ledger cost of 7,50.
    EXPECT_EQ(t.f->PrecoCusto->text(), QStringLiteral("7,50"));
    // The sale gave out 5, an earlier return of another supplier took 2 back: 3 are left.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, NUMNFSAIDA) values ('01', '000012', "
                           "'4000', '00000123')"));
    Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, CODFORNEC, NUMERONF, CODPROD, CODGRADE, QUANTIDADE) values "
                           "('01', '000012', '4000', '000202', '0000', 2)"));
    for (const char* v : {"4", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    // 4 exceeds 5 − 2 = 3 still returnable, so the item is refused and not written.
    OkDoItemEIncluiOutro(t);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não é possível devolver uma quantidade maior do que 3,00, pois "
                                                          "esta é a quantidade que pode ser devolvida deste produto na "
                                                          "nota fiscal \"00000123\".")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '4720'")).toInt(), 0);
    m_msgs.registros.clear();
    // 2 fits within the 3, so the item is saved with 7.5 as its typed cost and the entry's ledger
    // row (type '01') carries 7.5.
    t.Preenche("Quantidade", QStringLiteral("2"));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(Valor(QStringLiteral("select PRECOCUSTODIGITADO from NFENTRI where NUMERONF = '4720'")).toDouble(), 7.5,
                1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select PRECOCUSTO from MVGERAL where TIPOMOV = '01' and DOCUMENTO = '4720'"))
                    .toDouble(),
                7.5, 1e-9);
    // The proposed cost is cleared for the next item.
    EXPECT_EQ(t.f->PrecoCusto->text(), QString());
}

// Without a sale return "Pr. Custo" stays closed.
TEST_F(EntProdSeries, PrecoCustoFechadoForaDaDevolucao)
{
    Cabecalho("101");
    EXPECT_FALSE(t.f->PrecoCusto->isEnabled());
}

TEST_F(EntProdDevolucao, SemCreditoAvisaACobrancaEOrigemInexistenteRecusada)
{
    // Without USARCREDITO, 150,00 is open against a return of 200,00.
    Executa(QStringLiteral("update DOCUREC set VALORPAGO = 50"));
    Digita("200,00");
    // The save passes, with a warning that the receivables were not deducted. No document changes
    // and no credit is written.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Documentos não foram estornados do contas a receber.\rAvisar Cobrança.")});
    EXPECT_EQ(Documentos(), QStringLiteral("0:1 0:1 0:1"));
    EXPECT_EQ(Credito(), QString());
    // Another customer's invoice is not an origin.
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TOTALNF) values ('01', "
                           "'00000124', '1', '000999', 10)"));
    t.Clica("BtVoltarItens");
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"104", "4721", "777", "03/03/2025"})
        t.Preenche(QString::fromLatin1(v));
    t.Preenche("NFOrigem", QStringLiteral("124"));
    t.Enter();
    // Leaving the field with "124" is refused, and the field is emptied.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Documento de origem inexistente.")});
    EXPECT_EQ(t.f->NFOrigem->text(), QString());
}

// Documents of 50,00 (open) and 100,00 (90,00 returned): a return of 60,00
// never takes more than a document holds open.
// Enter on an empty "Doc. Origem" opens the search of the customer's sale
// invoices; blank dates take the whole range and Enter on a row chooses it.
TEST_F(EntProdDevolucao, PesquisaDoDocumentoDeOrigem)
{
    // Customer name shown in the search, and a second sale invoice 00000130 of 80 for the same
    // customer.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('000555', 'JOSE DA SILVA')"));
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE, TIPOPEDIDO, CODPEDIDO, TOTALNF, "
                           "DT_EMISSAO) values ('01', '00000130', '1', '000555', '01', '00000043', 80, '2025-02-10')"));
    t.f = new TFEntProd;
    t.f->show();
    t.f->activateWindow();
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"104", "4720", "777", "03/03/2025"})
        t.Preenche(QString::fromLatin1(v));
    t.f->TotalNf->setFocus();
    t.Preenche(QStringLiteral("150,00"));
    t.f->NFOrigem->setFocus();
    // Enter on the empty origin opens the search, fills the customer's name and disables the
    // header's Ok until a choice is made.
    t.Enter();
    ASSERT_TRUE(t.f->grpNFOriginal->isVisible());
    EXPECT_EQ(t.f->edtCliente->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_FALSE(t.f->BtOk->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DataIni"));
    // Two Enters on the blank dates fill 01/01/1950 and 01/01/2999, and both sale invoices are
    // listed: 00000130 in row 0, and the 300,00 of 00000123 in row 1.
    t.Enter();
    t.Enter();
    EXPECT_EQ(t.f->DataIni->text(), QStringLiteral("01/01/1950"));
    EXPECT_EQ(t.f->DataFim->text(), QStringLiteral("01/01/2999"));
    ASSERT_EQ(t.f->grdNFOrigem->rowCount(), 2);
    EXPECT_EQ(t.f->grdNFOrigem->item(0, 0)->text(), QStringLiteral("00000130"));
    EXPECT_EQ(t.f->grdNFOrigem->item(1, 2)->text(), QStringLiteral("300,00"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("grdNFOrigem"));
    // Down then Enter chooses row 1. The search closes, the origin takes 00000123, the focus moves
    // to CodPrazo and Ok is enabled again.
    QTest::keyClick(t.f->grdNFOrigem, Qt::Key_Down);
    t.Enter();
    EXPECT_FALSE(t.f->grpNFOriginal->isVisible());
    EXPECT_EQ(t.f->NFOrigem->text(), QStringLiteral("00000123"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodPrazo"));
    EXPECT_TRUE(t.f->BtOk->isEnabled());
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMNFSAIDA from NFENTRC where NUMERONF = '4720'")).toString(),
              QStringLiteral("00000123"));

    // A period without invoices leaves the grid empty; Escape closes the search.
    t.Clica("BtVoltarItens");
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"104", "4721", "777", "03/03/2025"})
        t.Preenche(QString::fromLatin1(v));
    t.f->NFOrigem->setFocus();
    t.Enter();
    ASSERT_TRUE(t.f->grpNFOriginal->isVisible());
    // Dates in 2024 find no invoice. Escape closes the search, and the focus returns to the
    // still-empty origin.
    t.Preenche(QStringLiteral("01012024"));
    t.Preenche(QStringLiteral("31122024"));
    EXPECT_EQ(t.f->grdNFOrigem->rowCount(), 0);
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(t.f->grpNFOriginal->isVisible());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("NFOrigem"));
    EXPECT_EQ(t.f->NFOrigem->text(), QString());
}

TEST_F(EntProdDevolucao, AbatimentoNuncaPassaDoValorEmAbertoDoDocumento)
{
    // Replaces the three receivables with A (50,00 open) and B (100,00 with 90,00 already
    // returned, so 10,00 open), both under origin 'K1'.
    Executa(QStringLiteral("delete from DOCUREC"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, "
                           "VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, DT_VENCIMENTO) values ('01', 'DP', 'A', '000555', "
                           "'K1', 50, 0, 0, 0, '1', '2025-04-01')"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, "
                           "VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, DT_VENCIMENTO) values ('01', 'DP', 'B', '000555', "
                           "'K1', 100, 0, 0, 90, '1', '2025-05-01')"));
    // The sale now has type K1 and no order code, matching the receivables' NUMDOCORIG.
    Executa(QStringLiteral("update NFSAIDC set CODPEDIDO = null, TIPOPEDIDO = 'K1'"));
    TDevolucaoEntProd d(ZeZidivud.get());
    // Branch, invoice, supplier padded to 12 digits, date, a return value of 60, customer and
    // origin invoice.
    TDevolucaoEntProd::TEntrada e{QStringLiteral("01"), QStringLiteral("4720"), QStringLiteral("000000000777"),
                                  QDate(2025, 3, 5), 60, QStringLiteral("000555"), QStringLiteral("00000123")};
    {
        // The call runs inside a transaction object that is confirmed before the block ends, so
        // the checks below read the rows it wrote.
        TTransacao tr(ZeZidivud.get());
        EXPECT_TRUE(d.PGravaDevolucao(e, false));
        tr.Confirma();
    }
    // A takes its full 50 and B its 10 open: 50 + 10 = 60. Both end with 6 as SITUACAO, and
    // neither goes past its value.
    EXPECT_EQ(Documentos(), QStringLiteral("50:6 100:6"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODDOCTO || ':' || cast(VALORMOV as integer), ' ') from (select * from "
                                   "MOVIREC order by CODDOCTO)"))
                  .toString(),
              QStringLiteral("A:50 B:10"));
}

} // namespace

namespace {

// "Descrição 2" shows the product's second description and is enabled only
// when there is one; "Inclui Produto" opens the product register and is
// usable only while the product field is.
TEST_F(EntProdSeries, SegundaDescricaoEBotaoIncluiProduto)
{
    Executa(QStringLiteral("update PRODUTO set DESCRICAO2 = 'SMARTPHONE 5G' where CODPROD = '000303'"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000404', 'CAPA', 'P', 'UN', 'UN')"));
    // Records the class names asked of the screen opener and returns null, so no screen opens. The
    // previous opener is kept and given back at the end.
    QStringList abertas;
    const TAbridorTelas anterior = DefineAbridorTelas([&abertas](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    Cabecalho("101");
    // Product 000303 has a second description. Before any product is typed, Descrição 2 is
    // disabled and Inclui Produto is enabled along with the product field.
    EXPECT_FALSE(t.f->Descricao2->isEnabled());
    ASSERT_TRUE(t.f->CodProd->isEnabled());
    EXPECT_TRUE(t.f->BtIncluiProduto->isEnabled());
    QTest::mouseClick(t.f->BtIncluiProduto, Qt::LeftButton);
    // The button asks for the product register screen.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFCdProd")});

    // Pairs a product code with the second description it should show, which is empty for 000404.
    struct Caso {
        const char* produto;
        QString descricao2;
    };
    // Typing a product fills Descrição 2 and enables it only when there is text. Clearing the code
    // with an empty fill plus Backspace empties and disables it again.
    for (const Caso& c : {Caso{"303", QStringLiteral("SMARTPHONE 5G")}, Caso{"404", QString()}}) {
        t.f->CodProd->setFocus();
        t.Substitui(QString::fromLatin1(c.produto));
        t.Enter();
        EXPECT_EQ(t.f->Descricao2->text(), c.descricao2) << c.produto;
        EXPECT_EQ(t.f->Descricao2->isEnabled(), !c.descricao2.isEmpty()) << c.produto;
        t.f->CodProd->setFocus();
        t.Substitui(QString());
        t.Tecla(Qt::Key_Backspace);
        EXPECT_TRUE(t.f->Descricao2->text().isEmpty()) << c.produto;
        EXPECT_FALSE(t.f->Descricao2->isEnabled()) << c.produto;
    }
    // With the product field locked (the serials typed for the item) the
    // button goes off too; the saved item frees both again.
    Item();
    EXPECT_EQ(t.f->Descricao2->text(), QStringLiteral("SMARTPHONE 5G"));
    DigitaSeries({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    EXPECT_FALSE(t.f->CodProd->isEnabled());
    EXPECT_FALSE(t.f->BtIncluiProduto->isEnabled());
    // The saved item frees the field and the button, and empties Descrição 2.
    OkDoItemEIncluiOutro(t);
    EXPECT_EQ(Linhas("NFENTRI"), 1);
    EXPECT_TRUE(t.f->CodProd->isEnabled());
    EXPECT_TRUE(t.f->BtIncluiProduto->isEnabled());
    EXPECT_TRUE(t.f->Descricao2->text().isEmpty());
    EXPECT_FALSE(t.f->Descricao2->isEnabled());
    DefineAbridorTelas(anterior);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

} // namespace
