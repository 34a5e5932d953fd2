// Lots of manual stock movements: the lot rows the save writes for entries,
// purchases and exits, what an exit may take from a lot, the consumption kept
// when an entry is rewritten, and the lot dialog driven from the item grid.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "stock/FDigLotes.h"
#include "stock/FMovEnSai.h"
#include "stock/GravaMovEnSai.h"
#include "stock/LotesMovEnSai.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Fixture for saving manual movements with lots; each test writes through the save and checks the
// LOTES and LOTEMOVBAIXA rows.
class LotesMovEnSai : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Lot rows are written only when this installation switch is 'S'; the second purchase test
        // turns it off.
        Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S'"));
        // Product 000003 controls lots, and its main supplier 000042 is what the entry's lot row
        // stores as CODFORNEC.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CONTROLELOTE, PRINCIPALFORNEC) "
                               "values ('000003', 'VACINA', 'P', 'S', '000042')"));
    }
    // Builds a one-item document of product 000003 at 4 per unit, with one lot made 2026-01-01 and
    // valid to 2027-01-01; baixada is the quantity the lot is said to have already consumed.
    static TDocMovEnSai Doc(const QString& tipo, const QString& documento, double qtd, const QString& lote,
                            double baixada = 0)
    {
        TDocMovEnSai d;
        d.CodEmpresa = QStringLiteral("01");
        d.Data = QDate(2026, 3, 10);
        d.TipoMov = tipo;
        d.Documento = documento;
        TItemMovEnSai i;
        i.CodProd = QStringLiteral("000003");
        i.Quantidade = qtd;
        i.ValorUnit = 4;
        d.Itens = {i};
        TLoteItem l;
        l.CodProd = i.CodProd;
        l.Lote = lote;
        l.DtFabricacao = QDate(2026, 1, 1);
        l.DtValidade = QDate(2027, 1, 1);
        l.QuantidadeBaixada = baixada;
        d.Lotes = {l};
        return d;
    }
    // Total consumed over every row of lot L1, so rewrites must replace consumption and not add to
    // it.
    double Baixada() { return Valor(QStringLiteral("select sum(QTDEBAIXADA) from LOTES where CODLOTE = 'L1'")).toDouble(); }

    // Records every message and dialog raised, so tests compare texts instead of clicking boxes.
    TGravadorMensagens m_msgs;
};

TEST_F(LotesMovEnSai, EntradaSaidaEAlteracaoMantemOConsumoDoLote)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    const TDocMovEnSai entrada = Doc(QStringLiteral("E"), QStringLiteral("E1"), 11, QStringLiteral("L1"));
    // "I" saves a new document; on failure the recorded messages are printed. The entry's lot row
    // must carry type 05, the product's supplier, quantity 11 and unit price 4.
    ASSERT_TRUE(g.Grava(entrada, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select TIPOMOV || '|' || trim(CODFORNEC) || '|' || trim(CODLOTE) || '|' || "
                                   "cast(QUANTIDADE as integer) || '|' || cast(PRECO as integer) from LOTES")).toString(),
              QStringLiteral("05|000042|L1|11|4"));

    // An exit of 3 from L1 is recorded as 3 consumed on the receipt.
    ASSERT_TRUE(g.Grava(Doc(QStringLiteral("S"), QStringLiteral("S1"), 3, QStringLiteral("L1")), QStringLiteral("I")));
    EXPECT_EQ(Baixada(), 3);
    // 8 left in the lot plus the 3 this exit already took.
    EXPECT_EQ(FSaldoLote(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("000003"), QStringLiteral("L1"),
                         QStringLiteral("S1")),
              11);
    // A different exit, S2, only sees what is left: 11 received minus the 3 S1 took.
    EXPECT_EQ(FSaldoLote(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("000003"), QStringLiteral("L1"),
                         QStringLiteral("S2")),
              8);
    // Rewriting S1 with "A" to 10 replaces its 3 instead of adding, so the total is 10, not 13.
    ASSERT_TRUE(g.Grava(Doc(QStringLiteral("S"), QStringLiteral("S1"), 10, QStringLiteral("L1")), QStringLiteral("A")));
    EXPECT_EQ(Baixada(), 10);
    // The exit row stores a zero client code and the exit's own document as DOCTOORIG.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) || '|' || CODCLIENTE || '|' || trim(DOCTOORIG) from LOTEMOVBAIXA")).toString(),
              QStringLiteral("10|00000000|S1"));

    // The entry read back carries its consumption, which the rewrite keeps.
    TLotesMovEnSai lotes(RoDuduriv.get());
    lotes.Carrega(QStringLiteral("01"), QStringLiteral("E"), QStringLiteral("E1"), QDate(2026, 3, 10),
                  QStringLiteral("000003"));
    ASSERT_TRUE(lotes.Lote(QStringLiteral("000003")));
    EXPECT_EQ(lotes.Lote(QStringLiteral("000003"))->Lote, QStringLiteral("L1"));
    // The consumption read back is the 10 taken by S1, found through the lot of entry E1.
    EXPECT_EQ(lotes.FQtdeBaixadaLote(QStringLiteral("000003")), 10);
    TDocMovEnSai alterada = entrada;
    alterada.Itens[0].Quantidade = 12;
    // Reusing the loaded lots keeps QuantidadeBaixada at 10; Doc's default of 0 would lose it.
    alterada.Lotes = lotes.Todos();
    ASSERT_TRUE(g.Grava(alterada, QStringLiteral("A"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from LOTES")).toDouble(), 12);
    // Raising the entry to 12 rewrites the receipt quantity but leaves the 10 already consumed.
    EXPECT_EQ(Baixada(), 10);

    // An exit read back takes the lot's dates from its receipts.
    lotes.Limpa();
    lotes.Carrega(QStringLiteral("01"), QStringLiteral("S"), QStringLiteral("S1"), QDate(2026, 3, 10),
                  QStringLiteral("000003"));
    // The exit document holds no dates of its own; the loaded lot gets 2027-01-01 from receipt E1.
    EXPECT_EQ(lotes.Lote(QStringLiteral("000003"))->DtValidade, QDate(2027, 1, 1));

    // The consumed entry cannot lose its item; the exit can, and gives its
    // quantity back to the lot.
    EXPECT_FALSE(g.ExcluiItem(alterada, alterada.Itens[0]));
    EXPECT_EQ(m_msgs.Textos().last(),
              QStringLiteral("Este produto não pode ser excluído, pois possui movimentações para o lote informado no documento!"));
    const TDocMovEnSai saida = Doc(QStringLiteral("S"), QStringLiteral("S1"), 10, QStringLiteral("L1"));
    // Removing the exit's item hands its 10 back and deletes its LOTEMOVBAIXA row.
    ASSERT_TRUE(g.ExcluiItem(saida, saida.Itens[0]));
    EXPECT_EQ(Baixada(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LOTEMOVBAIXA")).toInt(), 0);
}

// Purchase type "C" writes its lot row with TIPOMOV 13 under document U1, and Exclui on the whole
// document removes it.
TEST_F(LotesMovEnSai, CompraDeUsadosGravaEExcluiLotesDoTipo13)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    const TDocMovEnSai compra = Doc(QStringLiteral("C"), QStringLiteral("U1"), 2, QStringLiteral("L7"));
    ASSERT_TRUE(g.Grava(compra, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LOTES where TIPOMOV = '13' and DOCUMENTO = 'U1'")).toInt(), 1);
    ASSERT_TRUE(g.Exclui(compra));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LOTES")).toInt(), 0);
    // Without the installation switch no lot row is written.
    Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'N'"));
    // The product still controls lots here, yet with the installation switch off the entry writes
    // nothing to LOTES.
    ASSERT_TRUE(g.Grava(Doc(QStringLiteral("E"), QStringLiteral("E9"), 2, QStringLiteral("L7")), QStringLiteral("I")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LOTES")).toInt(), 0);
}

// Drives the movement screen itself, with dialogs answered through the message recorder's hook.
class LotesMovEnSaiTela : public LotesMovEnSai
{
protected:
    void SetUp() override
    {
        LotesMovEnSai::SetUp();
        Executa(QStringLiteral("delete from PARAPESQ"));
        // The screen tests run with PARAPESQ holding this single row.
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
    }
    void TearDown() override
    {
        // The form may not exist if the test failed before creating it.
        if (t.f)
            t.f->close();
        // Runs pending deleteLater calls now, so the closed form's widgets are destroyed inside
        // this test rather than in the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LotesMovEnSai::TearDown();
    }
    // Types each character into the focused grid cell and confirms with Enter; toLatin1 limits the
    // text to single-byte characters.
    void DigitaGrade(const QString& texto)
    {
        for (QChar ch : texto)
            QTest::keyClick(t.Foco(), ch.toLatin1());
        t.Enter();
    }
    TTelaTeste<TFMovEnSai> t;
};

TEST_F(LotesMovEnSaiTela, DialogoDoLoteAbreComOProdutoEAEntradaGravaOLote)
{
    struct Passo {
        QString lote, fabricacao, validade;
    };
    // The first attempt must be refused with the dialog still open; the loop stops at the first
    // attempt the dialog accepts.
    QList<Passo> passos = {
        {"L9", "01/02/2026", "31/01/2026"}, // validity before manufacture: refused, dialog stays
        {"L9", "01/02/2026", "01/02/2026"}, // the same day is accepted
    };
    int aberturas = 0;
    // Runs on each dialog opened; the count proves the refused attempt did not reopen the dialog.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        ++aberturas;
        EXPECT_EQ(d->objectName(), QStringLiteral("FDigLotes"));
        for (const Passo& p : passos) {
            auto* lote = d->findChild<QLineEdit*>(QStringLiteral("edtCodLote"));
            lote->setText(p.lote);
            d->findChild<QLineEdit*>(QStringLiteral("dtFabricacao"))->setText(p.fabricacao);
            d->findChild<QLineEdit*>(QStringLiteral("dtValidade"))->setText(p.validade);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
            if (d->result() == QDialog::Accepted)
                break;
        }
    };
    t.f = new TFMovEnSai;
    t.f->show();
    // F2 starts a new document, then the movement type and document number are filled; typing
    // product 3 in the grid opens the lot dialog.
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("E"));
    t.Preenche(QStringLiteral("NF7"));
    DigitaGrade(QStringLiteral("3"));
    EXPECT_EQ(aberturas, 1);
    // Only the date refusal is said; accepting the same-day dates raises nothing.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Data de Validade não pode ser menor que data da Fabricação.")});
    // Once a lot is chosen the F5 lot label is shown.
    EXPECT_TRUE(t.f->LbLoteF5->isVisible());
    ASSERT_TRUE(t.f->Lotes().Lote(QStringLiteral("000003")));
    EXPECT_EQ(t.f->Lotes().Lote(QStringLiteral("000003"))->Lote, QStringLiteral("L9"));
    // Quantity 6 completes the row; BtOK saves the document.
    DigitaGrade(QStringLiteral("6"));
    t.Clica("BtOK");
    // The completed row asks for its confirmation; nothing else is said.
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Data de Validade não pode ser menor que data da Fabricação."),
                                            QStringLiteral("Confirma este item?")}));
    // Expected lot L9, quantity 6 and validity day 1 from 01/02/2026.
    EXPECT_EQ(Valor(QStringLiteral("select trim(CODLOTE) || '|' || cast(QUANTIDADE as integer) || '|' || "
                                   "extract(day from DT_VALIDADE) from LOTES where DOCUMENTO = 'NF7'")).toString(),
              QStringLiteral("L9|6|1"));
}

// The lot dialog's manufacturer look-up: Enter on it with the code blank
// drops it down on the first maker, nothing chosen; a code typed moves it to
// its maker and a maker chosen there writes its code; an unknown code is
// refused on Enter.
TEST_F(LotesMovEnSai, FabricanteDoLoteNaListaDeFabricantes)
{
    // The codes are inserted out of order; ACME, code 00002, is the maker the blank look-up drops
    // down on and that Down then chooses.
    Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00007', 'BIOLAB')"));
    Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00002', 'ACME')"));
    TTelaTeste<TFDigLotes> d;
    d.f = new TFDigLotes(QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("000003"), 2, QStringLiteral("NF7"));
    d.f->show();
    QComboBox* lista = d.Lista("MostraFabricante");
    ASSERT_TRUE(lista);
    // An empty result means the list dropped down on ACME with Enter, as the helper checks.
    EXPECT_EQ(FalhaListaAbertaComEnter(lista, QStringLiteral("ACME")), QString());
    EXPECT_EQ(d.Campo("CodFabr")->text(), QString());
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    // Choosing a maker in the list writes its code in the field.
    EXPECT_EQ(d.Campo("CodFabr")->text(), QStringLiteral("00002"));
    // Typing 7 moves the list to BIOLAB; Enter pads the code to 00007 and moves on to the
    // manufacture date.
    d.Preenche("CodFabr", QStringLiteral("7"));
    EXPECT_EQ(lista->currentText(), QStringLiteral("BIOLAB"));
    d.Enter();
    EXPECT_EQ(d.Campo("CodFabr")->text(), QStringLiteral("00007"));
    EXPECT_EQ(d.FocoNome(), QStringLiteral("dtFabricacao"));
    // An unknown code is refused with one message, and both the field and the list are cleared.
    d.Preenche("CodFabr", QStringLiteral("9"));
    d.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Fabricante não cadastrado.")});
    EXPECT_EQ(d.Campo("CodFabr")->text(), QString());
    EXPECT_EQ(lista->currentIndex(), -1);
    d.f->close();
}

// An exit may not take from its lot more than the lot still holds: said on
// Enter in the quantity, before anything else is checked, with both figures.
TEST_F(LotesMovEnSaiTela, SaidaAcimaDoSaldoDoLoteRecusadaNaQuantidade)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    // Receipt of 11 in L1, the balance the exit below is checked against.
    ASSERT_TRUE(g.Grava(Doc(QStringLiteral("E"), QStringLiteral("E1"), 11, QStringLiteral("L1")), QStringLiteral("I")));
    // Answers the lot dialog with L1 and valid dates in one pass, so the dialog is accepted at
    // once.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("edtCodLote"))->setText(QStringLiteral("L1"));
        d->findChild<QLineEdit*>(QStringLiteral("dtFabricacao"))->setText(QStringLiteral("01/01/2026"));
        d->findChild<QLineEdit*>(QStringLiteral("dtValidade"))->setText(QStringLiteral("01/01/2027"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.f = new TFMovEnSai;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("S"));
    t.Preenche(QStringLiteral("S9"));
    DigitaGrade(QStringLiteral("3"));
    ASSERT_TRUE(t.f->Lotes().Lote(QStringLiteral("000003")));
    // Drops earlier messages so only the quantity check's text is compared.
    m_msgs.registros.clear();
    // 12 exceeds the 11 left in L1, so Enter in the quantity is refused with both figures shown.
    DigitaGrade(QStringLiteral("12"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Quantidade lançada é maior que a quantidade disponível no "
                                                          "Lote.\rTotal disponível no lote: 11,000\rQuantidade "
                                                          "informada no documento: 12.")});
    // The refusal keeps the cursor in the quantity column for correction.
    EXPECT_EQ(t.f->GridEntSai->currentColumn(), int(TFMovEnSai::ColQtde));
}
