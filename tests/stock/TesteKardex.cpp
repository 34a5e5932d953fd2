// Stock card: the values read from the ledger and the screen as the user drives it.
#include "CadastroTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "stock/FCoKardex.h"
#include "stock/Kardex.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"

#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QLabel>
#include <QTableWidget>

namespace {

// One ledger row as Grava writes it; the date is text in dd/MM/yyyy.
struct TMov {
    const char* produto;
    const char* grade;
    const char* data;
    const char* agente;
    const char* codigo;
    const char* documento;
    const char* tipo;
    double quantidade, custo;
};

} // namespace

// Fixture for the stock card. It sets up product 000001 with a single grade and a manufacturer,
// supplier 000123, customer 00000077, and an invoice item row for NF5.
class Kardex : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        Executa(QStringLiteral("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00001', 'FABRICA X')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODFABRIC, GRADE) "
                               "values ('000001', 'PRODUTO P', 'P', '00001', 0)"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000123', 'FORNECEDOR S')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000077', 'CLIENTE C')"));
        Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, PRECONF, DESCVLR) "
                               "values ('01', 'NF5', '000123', '000001', '0000', 7, 0.5)"));
    }

    // Writes one ledger row through the PGRAVA_MVGERAL stored procedure, by way of FGrava_MvGeral.
    void Grava(const TMov& m)
    {
        TStoredProcBdeDbExpress sp(RoDuduriv.get());
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        TMvGeral mv;
        mv.CodEmpresa = QStringLiteral("01");
        mv.CodProd = QString::fromUtf8(m.produto);
        mv.CodGrade = QString::fromUtf8(m.grade);
        mv.Dt_Movimento = QString::fromUtf8(m.data);
        mv.TipoAgente = QString::fromUtf8(m.agente);
        mv.CodigoAgente = QString::fromUtf8(m.codigo);
        mv.Documento = QString::fromUtf8(m.documento);
        mv.TipoMov = QString::fromUtf8(m.tipo);
        mv.Quantidade = m.quantidade;
        mv.PrecoCusto = m.custo;
        ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
    }

    // February: 100 in at 5. March: 50 in at 6.5 on document NF5, then 30 out as a PDV sale
    // ('55'). A March query therefore starts from a February balance.
    void LivroDoCartao()
    {
        Grava({"000001", "0000", "15/02/2026", "F", "000123", "NF1", "01", 100, 5});
        Grava({"000001", "0000", "05/03/2026", "F", "000123", "NF5", "01", 50, 6.5});
        Grava({"000001", "0000", "10/03/2026", "C", "00000077", "P10", "55", 30, 0});
    }

    TGravadorMensagens m_msgs;
};

TEST_F(Kardex, CartaoDoPeriodoComSaldosAnterioresTotaisEAgentes)
{
    LivroDoCartao();
    TKardex k(RoDuduriv.get());
    ASSERT_TRUE(k.FLocalizaMvGeral(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("0000"),
                                   QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const TCabecalhoKardex& c = k.Cabecalho();
    EXPECT_NEAR(c.precoMedioAnt, 5, 1e-9);
    EXPECT_NEAR(c.estoqueAnt, 100, 1e-9);
    EXPECT_NEAR(c.vlrEstoqueAnt, 500, 1e-9);
    EXPECT_NEAR(c.totEntrada, 50, 1e-9);
    EXPECT_NEAR(c.totSaida, 30, 1e-9);
    // The manufacturer's name comes from CADFABR through the product's CODFABRIC.
    EXPECT_EQ(c.fabricante, QStringLiteral("FABRICA X"));

    ASSERT_EQ(k.Linhas().size(), 2);
    const TLinhaKardex& e = k.Linhas()[0];
    EXPECT_EQ(e.data, QDate(2026, 3, 5));
    // The type text of an entry is whatever MvGeralTipoMovNames gives for its TIPOMOV.
    EXPECT_EQ(e.tipo, MvGeralTipoMovNames(QStringLiteral("01")));
    EXPECT_FALSE(e.saida);
    EXPECT_NEAR(e.entrada, 50, 1e-9);
    EXPECT_NEAR(e.precoMedio, 5.5, 1e-9);
    EXPECT_NEAR(e.precoEntrada, 6.5, 1e-9);
    EXPECT_NEAR(e.estoque, 150, 1e-9);
    EXPECT_NEAR(e.vlrEstoque, 825, 1e-9);
    // The agent is shown as "code - name", here the supplier's.
    EXPECT_EQ(e.agente, QStringLiteral("000123 - FORNECEDOR S"));

    const TLinhaKardex& s = k.Linhas()[1];
    EXPECT_EQ(s.tipo, QStringLiteral("Saída PDV"));
    EXPECT_TRUE(s.saida);
    EXPECT_NEAR(s.quantSaida, 30, 1e-9);
    EXPECT_NEAR(s.precoMedio, 5.5, 1e-9);
    EXPECT_NEAR(s.precoEntrada, 0, 1e-9);
    EXPECT_NEAR(s.estoque, 120, 1e-9);
    EXPECT_NEAR(s.vlrEstoque, 660, 1e-9);
    EXPECT_EQ(s.agente, QStringLiteral("00000077 - CLIENTE C"));

    // A period without movement shows zeros, even with stock.
    EXPECT_FALSE(k.FLocalizaMvGeral(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("0000"),
                                    QDate(2026, 4, 1), QDate(2026, 4, 30)));
    EXPECT_TRUE(k.Linhas().isEmpty());
    EXPECT_EQ(k.Cabecalho().estoqueAnt, 0);
    EXPECT_EQ(k.Cabecalho().precoMedioAnt, 0);
    EXPECT_EQ(k.Cabecalho().totEntrada, 0);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// A February entry of 100 at 5 is followed by a manual entry of 50 on 05/03. At cost 8: (500 +
// 400)/150 = 6 and value 900. At cost 0 the average stays 5 and the value is 150 × 5 = 750, so a
// zero-cost manual entry does not lower the average.
TEST_F(Kardex, CustoDaEntradaManualNoMedioEValorDoEstoque)
{
    struct Caso {
        double custo, medio, valor;
    };
    for (const Caso& caso : {Caso{8, 6, 900}, Caso{0, 5, 750}}) {
        SCOPED_TRACE(caso.custo);
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from COMPPROD"));
        Grava({"000001", "0000", "15/02/2026", "F", "000123", "NF1", "01", 100, 5});
        Grava({"000001", "0000", "05/03/2026", "A", "0000000000", "DOC5", "05", 50, caso.custo});
        TKardex k(RoDuduriv.get());
        ASSERT_TRUE(k.FLocalizaMvGeral(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("0000"),
                                       QDate(2026, 3, 1), QDate(2026, 3, 31)));
        ASSERT_EQ(k.Linhas().size(), 1);
        EXPECT_NEAR(k.Linhas()[0].precoMedio, caso.medio, 1e-9);
        EXPECT_NEAR(k.Linhas()[0].vlrEstoque, caso.valor, 1e-9);
    }
}

TEST_F(Kardex, AgentesDeTransferenciaInventarioESaldoNegativo)
{
    // Branch 02 and transfer T1 from 01 to 02 let the card name the transfer's destination.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) values ('02', 'FILIAL DOIS', 'S')"));
    Executa(QStringLiteral("insert into TRANSFESTOQUE (CODEMPRESA, DOCUMENTO, EMPRESAORIGEM, EMPRESADESTINO) "
                           "values ('01', 'T1', '01', '02')"));
    // Inventory INV1 with cause 001 lets the card name the cause of row '52'.
    Executa(QStringLiteral("insert into CAUSINV (CODCAUSA, DESCRICAO) values ('001', 'QUEBRA')"));
    Executa(QStringLiteral("insert into INVENTA (CODEMPRESA, DATAINV, CODPROD, CODGRADE, DOCUMENTO, CODCAUSA) "
                           "values ('01', '2026-03-03', '000001', '0000', 'INV1', '001')"));
    // Supplier 999999 and customer 00000099 have no registration, so their names are replaced by
    // the "Não Cadastrado" texts.
    Grava({"000001", "0000", "01/03/2026", "F", "999999", "NF9", "01", 10, 2});
    Grava({"000001", "0000", "02/03/2026", "A", "0000000000", "T1", "64", 4, 0});
    Grava({"000001", "0000", "03/03/2026", "A", "0000000000", "INV1", "52", 1, 0});
    // T2 is not in TRANSFESTOQUE, so its agent is empty.
    Grava({"000001", "0000", "04/03/2026", "A", "0000000000", "T2", "64", 1, 0});
    Grava({"000001", "0000", "05/03/2026", "C", "00000099", "P1", "55", 10, 0});
    TKardex k(RoDuduriv.get());
    ASSERT_TRUE(k.FLocalizaMvGeral(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("0000"),
                                   QDate(2026, 3, 1), QDate(2026, 3, 31)));
    ASSERT_EQ(k.Linhas().size(), 5);
    const QStringList agentes{QStringLiteral("999999 - Fornecedor Não Cadastrado"), QStringLiteral("02 -- FILIAL DOIS"),
                              QStringLiteral("001 -- QUEBRA"), QString(), QStringLiteral("00000099 - Cliente Não Cadastrado")};
    for (int i = 0; i < agentes.size(); ++i)
        EXPECT_EQ(k.Linhas()[i].agente, agentes[i]) << i;
    // 10 - 4 - 1 - 1 - 10: a negative balance is shown with no value.
    EXPECT_NEAR(k.Linhas()[4].estoque, -6, 1e-9);
    // With the balance at -6, the value column shows 0.
    EXPECT_EQ(k.Linhas()[4].vlrEstoque, 0);
}

// Fixture for the stock card screen, on top of Kardex's data and ledger helpers.
class KardexTela : public Kardex
{
protected:
    // Creates the screen and gives it focus. TearDown closes it.
    void Abre()
    {
        t.f = new TFCoKardex;
        t.f->show();
        t.f->activateWindow();
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        // Runs the pending deferred deletes of the closed screen before the base class tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Kardex::TearDown();
    }
    // Text of a card cell, or empty when the cell has no item.
    QString Celula(int r, int c) const
    {
        auto* g = t.f->findChild<QTableWidget*>(QStringLiteral("GridKardex"));
        return g->item(r, c) ? g->item(r, c)->text() : QString();
    }
    QString Rotulo(const char* nome) const { return t.f->findChild<QLabel*>(QString::fromLatin1(nome))->text(); }
    TTelaTeste<TFCoKardex> t;
};

// This test sets no day count in PARAPDV, and the period opens as 01/01/1901 to 01/01/2999.
TEST_F(KardexTela, ConsultaDoPeriodoPeloTecladoELimpar)
{
    LivroDoCartao();
    Abre();
    // A single active branch: fixed to the user's branch.
    EXPECT_EQ(t.Campo("CodEmpresa")->text(), QStringLiteral("01"));
    EXPECT_FALSE(t.Campo("CodEmpresa")->isEnabled());
    EXPECT_EQ(t.Campo("DataIni")->text(), QStringLiteral("01/01/1901"));
    EXPECT_EQ(t.Campo("DataFim")->text(), QStringLiteral("01/01/2999"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));

    // Typing "1" on the product code loads PRODUTO P with its only grade, 0000, and moves focus to
    // the start date.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.Campo("MostraProduto")->text(), QStringLiteral("PRODUTO P"));
    EXPECT_EQ(t.Lista("ComboGrade")->currentText(), QStringLiteral("0000 - GRADE PADRÃO"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DataIni"));
    // Dates are typed as digits without slashes.
    t.Substitui(QStringLiteral("01032026"));
    t.Enter();
    t.Substitui(QStringLiteral("31032026"));
    t.Enter();
    t.Clica("BtOk");

    // Money is shown with two decimals and quantities with three, with the Brazilian separators.
    EXPECT_EQ(Rotulo("PrecoMedioAnt"), QStringLiteral("Preço Médio Anterior: 5,00"));
    EXPECT_EQ(Rotulo("EstoqueAnt"), QStringLiteral("Estoque Anterior: 100,000"));
    EXPECT_EQ(Rotulo("VlrEstoqueAnt"), QStringLiteral("Vlr. Estoque Anterior: 500,00"));
    EXPECT_EQ(Rotulo("TotEntrada"), QStringLiteral("Total de Entradas: 50,00"));
    EXPECT_EQ(Rotulo("TotSaida"), QStringLiteral("Total de Saídas: 30,00"));
    // Ten columns: date, document, type, entry, exit, average, entry price, stock, value, agent.
    // The exit cell of an entry row is empty.
    const QStringList entrada{QStringLiteral("05/03/2026"), QStringLiteral("NF5"), MvGeralTipoMovNames(QStringLiteral("01")),
                              QStringLiteral("50,000"), QString(), QStringLiteral("5,50"), QStringLiteral("6,50"),
                              QStringLiteral("150,000"), QStringLiteral("825,00"), QStringLiteral("000123 - FORNECEDOR S")};
    for (int c = 0; c < entrada.size(); ++c)
        EXPECT_EQ(Celula(0, c), entrada[c]) << c;
    EXPECT_EQ(Celula(1, 2), QStringLiteral("Saída PDV"));
    EXPECT_EQ(Celula(1, 4), QStringLiteral("30,000"));
    EXPECT_EQ(Celula(1, 7), QStringLiteral("120,000"));
    EXPECT_EQ(Celula(1, 8), QStringLiteral("660,00"));
    // After a query OK is disabled and Próximo shows. Escape, further down, undoes both.
    EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
    EXPECT_TRUE(t.Bt("BtProximo")->isVisible());

    // Escape in the grid starts a new query.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridKardex"));
    t.Tecla(Qt::Key_Escape);
    EXPECT_TRUE(t.Campo("CodProd")->text().isEmpty());
    EXPECT_EQ(Rotulo("EstoqueAnt"), QStringLiteral("Estoque Anterior: 0,000"));
    EXPECT_TRUE(t.Bt("BtOk")->isEnabled());
    EXPECT_FALSE(t.Bt("BtProximo")->isVisible());
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// A code left with Tab loads the product as Enter does.
TEST_F(KardexTela, CodigoDeixadoComTabCarregaOProduto)
{
    // "1" left with Tab becomes 000001, just as Enter makes it.
    LivroDoCartao();
    Abre();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    t.Digita(QStringLiteral("1"));
    t.Tecla(Qt::Key_Tab);
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000001"));
    EXPECT_EQ(t.Campo("MostraProduto")->text(), QStringLiteral("PRODUTO P"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DataIni"));
    t.Clica("BtOk");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The whole default period: every entry of the product.
    EXPECT_EQ(Rotulo("TotEntrada"), QStringLiteral("Total de Entradas: 150,00"));
}

// With several active branches, Enter on the branch list with no branch
// typed drops the list down; a branch chosen there fills the code.
TEST_F(KardexTela, ListaDeFiliaisAbreComEnterSemFilial)
{
    // A second active branch leaves the branch code editable and empty on opening.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) values ('02', 'FILIAL DOIS', 'S')"));
    Abre();
    ASSERT_TRUE(t.Campo("CodEmpresa")->isEnabled());
    EXPECT_TRUE(t.Campo("CodEmpresa")->text().isEmpty());
    QComboBox* lista = t.Lista("MostraEmpresa");
    lista->setFocus();
    t.Enter();
    EXPECT_TRUE(FListaAberta(t.f));
    lista->hidePopup();
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// Entering the grade box drops its list down on the first grade; Tab there
// empties the choice, Escape there empties it and goes back to the product.
// Escape in the dropped branch list empties the branch and goes to the start
// date; the screen stays open.
TEST_F(KardexTela, ListasDaGradeEDaFilialComTabEEscape)
{
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) values ('02', 'FILIAL DOIS', 'S')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000002', 'CAMISA', 'P', 1)"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000002', '0001')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000002', '0002')"));
    Abre();
    QComboBox* grade = t.Lista("ComboGrade");
    // Product 000002 has grades, so loading it moves focus to the grade list, which opens on its
    // first grade, 0001.
    t.Preenche(QStringLiteral("2"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ComboGrade"));
    ASSERT_TRUE(grade->view()->isVisible());
    EXPECT_EQ(grade->currentText().left(4), QStringLiteral("0001"));
    // Tab is sent to the open list itself: it closes the list and clears the choice.
    QTest::keyClick(grade->view(), Qt::Key_Tab);
    EXPECT_FALSE(grade->view()->isVisible());
    EXPECT_EQ(grade->currentIndex(), -1);

    // Enter on the product code opens the grade list again.
    t.Campo("CodProd")->setFocus();
    t.Enter();
    ASSERT_TRUE(grade->view()->isVisible());
    // Escape in the open list clears the choice and sends focus back to the product code.
    QTest::keyClick(grade->view(), Qt::Key_Escape);
    EXPECT_FALSE(grade->view()->isVisible());
    EXPECT_EQ(grade->currentIndex(), -1);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));

    // Branch code 2 makes the branch list show FILIAL DOIS.
    t.Preenche("CodEmpresa", QStringLiteral("2"));
    t.Enter();
    QComboBox* filiais = t.Lista("MostraEmpresa");
    EXPECT_EQ(filiais->currentText(), QStringLiteral("FILIAL DOIS"));
    filiais->setFocus();
    filiais->showPopup();
    ASSERT_TRUE(filiais->view()->isVisible());
    // Escape in the open branch list clears both the code and the list, moves focus to the start
    // date, and does not close the screen.
    QTest::keyClick(filiais->view(), Qt::Key_Escape);
    EXPECT_FALSE(filiais->view()->isVisible());
    EXPECT_EQ(t.Campo("CodEmpresa")->text(), QString());
    EXPECT_EQ(filiais->currentIndex(), -1);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DataIni"));
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(KardexTela, MensagensDaEntrada)
{
    Abre();
    // Enter on the empty product code gives the first message, code 777 the second, and OK with no
    // product the third.
    t.Enter();
    t.Preenche(QStringLiteral("777"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Codigo não pode ficar em branco!"),
                                            QStringLiteral("Código não cadastrado!"),
                                            QStringLiteral("Selecione um produto para a consulta.")}));
    m_msgs.registros.clear();
    // A start date of 10/03 and an end date of 01/03 give the message, and the end date is
    // emptied.
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Enter();
    t.Substitui(QStringLiteral("01032026"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Data final não pode ser menor que a inicial!")});
    EXPECT_TRUE(t.f->DataFim->Vazia());
}

TEST_F(KardexTela, PeriodoPadraoENavegacaoParaProdutoComGrade)
{
    // With 30 days set, the period opens as today minus 30 to today. The entry for 000002 is dated
    // today, so it falls inside that period.
    Executa(QStringLiteral("update PARAPDV set NUMERODIASEXIBICAOKARDEX = 30"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, GRADE) values ('000002', 'CAMISA', 'P', 1)"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000002', '0001')"));
    Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000002', '0002')"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    Grava({"000002", "0001", qPrintable(hoje), "A", "0000000000", "E1", "05", 3, 0});
    Abre();
    EXPECT_EQ(t.Campo("DataIni")->text(), QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(t.Campo("DataFim")->text(), hoje);

    // 000001 has no ledger rows, so the grid stays empty.
    t.Preenche(QStringLiteral("000001"));
    t.Clica("BtOk");
    EXPECT_EQ(t.f->findChild<QTableWidget*>(QStringLiteral("GridKardex"))->rowCount(), 0);
    // Próximo loads the next product, selects its first grade and queries again with the same
    // period.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000002"));
    EXPECT_EQ(t.Lista("ComboGrade")->currentText().left(4), QStringLiteral("0001"));
    EXPECT_EQ(Celula(0, 1), QStringLiteral("E1"));
    EXPECT_EQ(Celula(0, 7), QStringLiteral("3,000"));
    // At the last product Próximo does nothing.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000002"));
    // Anterior goes back to 000001.
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("CodProd")->text(), QStringLiteral("000001"));
}

TEST_F(KardexTela, ConfiguracaoGravaOsDoisParametros)
{
    Abre();
    // Runs when the configuration dialog opens. It replaces the day count with 15, ticks the
    // alphabetical-order box and confirms.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        auto* dias = d->findChild<QLineEdit*>(QStringLiteral("EdNumDiasKardex"));
        dias->setFocus();
        dias->selectAll();
        QTest::keyClicks(dias, QStringLiteral("15"));
        QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkOrdemKardexAlfabetica")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.Clica("BtConfig");
    // Both values are written to PARAPDV: 15 days and 'S' for alphabetical order.
    EXPECT_EQ(Valor(QStringLiteral("select NUMERODIASEXIBICAOKARDEX from PARAPDV")).toInt(), 15);
    EXPECT_EQ(Valor(QStringLiteral("select ORDEMKARDEXALFABETICA from PARAPDV")).toString(), QStringLiteral("S"));
    // The default period follows at once.
    EXPECT_EQ(t.Campo("DataIni")->text(), QDate::currentDate().addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(KardexTela, DadosDaNotaDaEntradaEDaVendaAgrupada)
{
    LivroDoCartao();
    // A '51' exit on 12/03 whose document is the order code 00000051.
    Grava({"000001", "0000", "12/03/2026", "C", "00000077", "00000051", "51", 5, 0});
    // The header of NF5, which the panel of the entry row reads.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, CODOPER, TOTALNF) "
                           "values ('01', '000123', 'NF5', '2026-03-04', '102', 1234.5)"));
    // NFEPEDI ties order 00000051 to invoice 00000900 series 1. That invoice's header names order
    // 00000050, and the panel shows it as several orders grouped.
    Executa(QStringLiteral("insert into NFEPEDI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNF, SERIE) "
                           "values ('01', '51', '00000051', '00000900', '1')"));
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, CODOPER, "
                           "TOTALNF, CODVENDEDOR) values ('01', '00000900', '1', '51', '00000050', '2026-03-12', '500', 80, '0001')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0001', 'JOAO')"));
    Abre();
    t.Preenche(QStringLiteral("1"));
    t.Preenche("DataIni", QStringLiteral("01032026"));
    t.Preenche("DataFim", QStringLiteral("31032026"));
    t.Clica("BtOk");
    auto* g = t.f->findChild<QTableWidget*>(QStringLiteral("GridKardex"));
    auto* painel = t.f->PanelDadosAdic;
    // A "55" opens nothing.
    g->setCurrentCell(1, 0);
    t.Enter();
    EXPECT_FALSE(painel->isVisible());
    // Rows are in date order: 0 is NF5, 1 is the 10/03 PDV sale, 2 is the 12/03 '51' exit.
    g->setCurrentCell(0, 0);
    t.Enter();
    ASSERT_TRUE(painel->isVisible());
    // For an entry the panel shows the operation, the supplier, the issue date and the total
    // (1.234,50). The carrier line is empty.
    EXPECT_EQ(t.f->MemoDadosAdic->toPlainText(),
              QStringLiteral("Tipo Operacao.: 102 \nFornecedor....: 000123 - FORNECEDOR S\nEmissao Nf....: 04/03/2026\n"
                             "Total Nf......: 1.234,50\nTransportadora: "));
    // Escape hides the panel again.
    t.Tecla(Qt::Key_Escape);
    EXPECT_FALSE(painel->isVisible());
    g->setCurrentCell(2, 0);
    t.Enter();
    // For the grouped sale the panel shows the customer, the invoice number with its series, and
    // the seller's code and name.
    EXPECT_EQ(t.f->MemoDadosAdic->toPlainText(),
              QStringLiteral("Tipo Operacao.: 500 \nCliente.......: 00000077 - CLIENTE C\n"
                             "Número Nf.....: 00000900/1 (vários pedidos agrupados)\nEmissao Nf....: 12/03/2026\n"
                             "Total Nf......: 80,00\nTransportadora: \nVendedor......: 0001 JOAO"));
}

// With prescription control the grid shows the prescription of the sold
// item and the customer's city; without it the two columns are gone.
TEST_F(KardexTela, ColunasDoReceituario)
{
    LivroDoCartao();
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE) values ('00042', 'LONDRINA')"));
    Executa(QStringLiteral("update CLIENTE set CODCIDADE = '00042' where CODCLIENTE = '00000077'"));
    Executa(QStringLiteral("insert into PEDIDOIRECEITUARIO (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, "
                           "NUMRECEITUARIO) values ('01', '55', 'P10', '000001', '0000', 'R-991')"));
    // The screen is opened and closed on each pass. t.f is set to null, so TearDown does not close
    // the screen a second time.
    for (const char* controle : {"N", "S"}) {
        SCOPED_TRACE(controle);
        Executa(QStringLiteral("update PARAFAT set CONTROLERECEITUARIO = :P1"), {QString::fromLatin1(controle)});
        Abre();
        t.Preenche(QStringLiteral("1"));
        t.Substitui(QStringLiteral("01032026"));
        t.Enter();
        t.Substitui(QStringLiteral("31032026"));
        t.Enter();
        t.Clica("BtOk");
        auto* g = t.f->findChild<QTableWidget*>(QStringLiteral("GridKardex"));
        ASSERT_EQ(g->rowCount(), 2);
        // Without prescription control the grid has only its ten usual columns.
        if (QByteArray(controle) == "N") {
            EXPECT_EQ(g->columnCount(), 10);
        } else {
            // With the control on, two columns are added: prescription and city.
            ASSERT_EQ(g->columnCount(), 12);
            EXPECT_EQ(g->horizontalHeaderItem(10)->text(), QStringLiteral("Receituário"));
            // The entry row has no prescription.
            EXPECT_EQ(Celula(0, 10), QString());
            // The PDV sale P10, type 55, finds its prescription in PEDIDOIRECEITUARIO. The city is
            // the one of customer 00000077.
            EXPECT_EQ(Celula(1, 10), QStringLiteral("R-991"));
            EXPECT_EQ(Celula(1, 11), QStringLiteral("LONDRINA"));
        }
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// The balances before the period are shown whole, not cut by the columns of
// the fields above them, and the card's columns need no sideways scrolling.
TEST_F(KardexTela, SaldosAnterioresCabemNoCabecalho)
{
    LivroDoCartao();
    Abre();
    t.Preenche(QStringLiteral("1"));
    t.Substitui(QStringLiteral("01032026"));
    t.Enter();
    t.Substitui(QStringLiteral("31032026"));
    t.Enter();
    t.Clica("BtOk");
    // Lets the layout settle before any widths are measured.
    QCoreApplication::processEvents();
    ASSERT_EQ(Rotulo("EstoqueAnt"), QStringLiteral("Estoque Anterior: 100,000"));
    for (const char* nome : {"PrecoMedioAnt", "EstoqueAnt", "VlrEstoqueAnt", "Fabricante"}) {
        auto* rotulo = t.f->findChild<QLabel*>(QString::fromLatin1(nome));
        // Each label is at least as wide as its text and ends inside the window.
        EXPECT_GE(rotulo->width(), rotulo->fontMetrics().horizontalAdvance(rotulo->text())) << nome;
        EXPECT_LE(rotulo->geometry().right(), t.f->rect().right()) << nome;
    }
    // And the card's columns, titles included, fit the window.
    auto* grade = t.f->findChild<QTableWidget*>(QStringLiteral("GridKardex"));
    // The total width of the columns fits the grid's visible area.
    EXPECT_LE(grade->horizontalHeader()->length(), grade->viewport()->width());
    EXPECT_LE(t.f->width(), 1366);
}

// An entry shows its quantity under "Entrada", an exit under "Saída"; the
// figures with the Brazilian separators.
TEST(CelulasKardex, EntradaESaidaNasSuasColunas)
{
    TLinhaKardex l;
    l.data = QDate(2026, 3, 2);
    l.documento = QStringLiteral("123");
    l.tipo = QStringLiteral("COMPRA");
    l.entrada = 1234.5;
    l.quantSaida = 7;
    l.precoMedio = 2.5;
    l.estoque = 1234.5;
    l.vlrEstoque = 3086.25;
    // Always gives twelve cells, the two prescription columns included.
    QStringList c = FCelulasLinhaKardex(l);
    ASSERT_EQ(c.size(), 12);
    // With saida false the quantity goes to the entry column (1.234,500), and the exit column is
    // empty even though quantSaida is 7.
    EXPECT_EQ(c.mid(0, 5), (QStringList{QStringLiteral("02/03/2026"), QStringLiteral("123"), QStringLiteral("COMPRA"),
                                        QStringLiteral("1.234,500"), QString()}));
    EXPECT_EQ(c.at(8), QStringLiteral("3.086,25"));
    // With saida true the entry column is empty and the exit column shows 7,000.
    l.saida = true;
    c = FCelulasLinhaKardex(l);
    EXPECT_EQ(c.at(3), QString());
    EXPECT_EQ(c.at(4), QStringLiteral("7,000"));
}
