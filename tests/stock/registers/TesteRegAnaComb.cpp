// Fuel quality analyses: a receipt typed item by item, the refusals, the
// alteration that removes items and the deletion of the whole receipt.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "stock/registers/AnaliseComb.h"
#include "stock/registers/FRegAnaComb.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Fixture with products 000001 to 000003 described as COMB plus the code; m_msgs records messages
// and supplies the answers to confirmations.
class RegAnaComb : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        for (const char* p : {"000001", "000002", "000003"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values (:P1, :P2, 'P')"),
                    {QString::fromLatin1(p), QStringLiteral("COMB ") + QString::fromLatin1(p)});
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Adds one item through the item buttons: product and note are typed and confirmed, the plate
    // typed key by key in lower case, the driver set directly, then BtOkItem.
    void Item(const QString& produto, const QString& nota)
    {
        t.Clica("BtIncItem");
        t.Preenche(produto);
        t.Preenche(nota);
        t.Campo("Placa")->setFocus();
        // keyClicks sends the plate through the field's own key handling; it is saved upper-cased.
        QTest::keyClicks(t.Campo("Placa"), QStringLiteral("abc1234"));
        t.Campo("Motorista")->setText(QStringLiteral("JOSE DA SILVA SAURO FILHO"));
        t.Clica("BtOkItem");
    }
    int Conta(const char* tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(); }
    TTelaTeste<TFRegAnaComb> t;
    TGravadorMensagens m_msgs;
};

TEST_F(RegAnaComb, RecebimentoComDoisItensAlteracaoEExclusao)
{
    t.f = new TFRegAnaComb;
    t.f->show();
    // On an empty table the inclusion proposes receipt 00000001, eight digits.
    t.Clica("BtInc");
    EXPECT_EQ(t.Campo("NFRecebe")->text(), QStringLiteral("00000001"));
    // Ok with no item is refused and nothing is written.
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Nenhum Ítem informado !")});
    EXPECT_EQ(Conta("ANALISC"), 0);
    m_msgs.registros.clear();
    Item(QStringLiteral("1"), QStringLiteral("55"));
    Item(QStringLiteral("2"), QStringLiteral("56"));
    // The same product twice.
    t.Clica("BtIncItem");
    // Product 1 is already an item, so it is refused as soon as it is confirmed; BtCancItem drops
    // this item.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Produto já cadastrado em um Ítem ! ")});
    t.Clica("BtCancItem");
    Item(QStringLiteral("3"), QStringLiteral("57"));
    t.Clica("BtOk");
    EXPECT_EQ(Conta("ANALISC"), 1);
    EXPECT_EQ(Conta("ANALISI"), 3);
    // The plate comes out upper-cased and note 55 zero-filled to eight digits.
    EXPECT_EQ(Valor(QStringLiteral("select PLACA || '|' || MOTORISTA || '|' || NFPROD from ANALISI where CODPROD = "
                                   "'000001'")).toString(),
              QStringLiteral("ABC1234|JOSE DA SILVA SAURO FILHO|00000055"));
    // The inclusion starts again with the next number.
    EXPECT_EQ(t.Campo("NFRecebe")->text(), QStringLiteral("00000002"));

    // Alteration removing two items deletes both.
    t.Clica("BtCancelar");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("1"));
    ASSERT_EQ(t.f->GridAnaComb->rowCount(), 3);
    t.Clica("BtAlt");
    // Two yes answers, one for each item deletion.
    m_msgs.respostas = {true, true};
    t.f->GridAnaComb->setCurrentCell(0, 0);
    t.Clica("BtExcItem");
    // Row 0 again, since the rows shift up after the first removal: 000001 goes, then 000002.
    t.f->GridAnaComb->setCurrentCell(0, 0);
    t.Clica("BtExcItem");
    t.Clica("BtOk");
    // Only 000003 remains, so the removed items are deleted when Ok saves.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD) from ANALISI")).toString(), QStringLiteral("000003"));

    // Deletion removes header and items together.
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(Conta("ANALISC"), 0);
    EXPECT_EQ(Conta("ANALISI"), 0);
}

TEST_F(RegAnaComb, NumeroTomadoPorOutroUsuarioUsaOProximo)
{
    // Two records with the same proposed number 00000001 are saved in turn; the second save finds
    // the number taken, takes 00000002 and writes it back into r.
    TRecebimentoAnalise r;
    r.NFRecbe = FProximoRecebimento(ZeZidivud.get());
    r.EmisRec = QDate(2026, 3, 1);
    TItemAnalise i;
    i.CodProd = QStringLiteral("000001");
    r.Itens = {i};
    TRecebimentoAnalise outro = r;
    PGravaRecebimento(ZeZidivud.get(), QStringLiteral("01"), outro, true);
    PGravaRecebimento(ZeZidivud.get(), QStringLiteral("01"), r, true);
    EXPECT_EQ(outro.NFRecbe, QStringLiteral("00000001"));
    EXPECT_EQ(r.NFRecbe, QStringLiteral("00000002"));
    // Each record carried one item, so there are two item rows.
    EXPECT_EQ(Conta("ANALISI"), 2);
}

TEST_F(RegAnaComb, PesquisaPorPeriodoAbreORecebimento)
{
    // Two receipts, on 1 and 20 March; the period 10/03 to 31/03 catches only 00000002.
    for (const QVariantList& r : QList<QVariantList>{{"00000001", "2026-03-01"}, {"00000002", "2026-03-20"}}) {
        Executa(QStringLiteral("insert into ANALISC (CODEMPRESA, NFRECBE, EMISREC) values ('01', :P1, :P2)"), r);
        Executa(QStringLiteral("insert into ANALISI (CODEMPRESA, NFRECBE, CODPROD) values ('01', :P1, '000001')"), {r[0]});
    }
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("DataIni"))->setText(QStringLiteral("10/03/2026"));
        d->findChild<QLineEdit*>(QStringLiteral("DataFim"))->setText(QStringLiteral("31/03/2026"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.f = new TFRegAnaComb;
    t.f->show();
    t.Clica("BtPesq");
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FPesqAnaComb")});
    ASSERT_EQ(t.f->GridRecebe->rowCount(), 1);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridRecebe"));
    // Enter on the single found row loads that receipt with its one item.
    t.Enter();
    EXPECT_EQ(t.Campo("NFRecebe")->text(), QStringLiteral("00000002"));
    EXPECT_EQ(t.f->GridAnaComb->rowCount(), 1);
    // Cancelar searches nothing.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtCancelar")), Qt::LeftButton);
    };
    t.Clica("BtCancelar");
    t.Clica("BtPesq");
    EXPECT_FALSE(t.f->GridRecebe->isVisible());
}

// A found receipt opened with a double click leaves the search as Enter does:
// the option buttons back, "Voltar" gone.
TEST_F(RegAnaComb, DuploCliqueNaPesquisaAbreComoEnter)
{
    Executa(QStringLiteral("insert into ANALISC (CODEMPRESA, NFRECBE, EMISREC) values ('01', '00000002', '2026-03-20')"));
    Executa(QStringLiteral("insert into ANALISI (CODEMPRESA, NFRECBE, CODPROD) values ('01', '00000002', '000001')"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("DataIni"))->setText(QStringLiteral("10/03/2026"));
        d->findChild<QLineEdit*>(QStringLiteral("DataFim"))->setText(QStringLiteral("31/03/2026"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.f = new TFRegAnaComb;
    t.f->show();
    t.Clica("BtPesq");
    ASSERT_EQ(t.f->GridRecebe->rowCount(), 1);
    // Both clicks go to the viewport at the centre of cell (0, 0): the single click selects it,
    // the double click opens it.
    QWidget* celula = t.f->GridRecebe->viewport();
    const QPoint ponto = t.f->GridRecebe->visualItemRect(t.f->GridRecebe->item(0, 0)).center();
    QTest::mouseClick(celula, Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(celula, Qt::LeftButton, {}, ponto);
    EXPECT_EQ(t.Campo("NFRecebe")->text(), QStringLiteral("00000002"));
    EXPECT_EQ(t.f->GridAnaComb->rowCount(), 1);
    EXPECT_TRUE(t.f->findChild<QPushButton*>(QStringLiteral("BtAlt"))->isVisible());
    EXPECT_FALSE(t.f->findChild<QPushButton*>(QStringLiteral("BtVoltar"))->isVisible());
}

TEST_F(RegAnaComb, FornecedorETransportadoraPelasListas)
{
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000007', 'DISTRIBUIDORA SUL')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME) values ('0003', 'TRANSPORTES RAPIDO')"));
    t.f = new TFRegAnaComb;
    t.f->show();
    t.Clica("BtInc");
    t.Clica("BtIncItem");
    t.Preenche(QStringLiteral("1"));
    t.Preenche(QStringLiteral("55"));
    // A known supplier code positions its list, which takes the focus.
    t.Campo("CodFornec")->setFocus();
    // 7 is zero-filled to 000007, and the supplier list is positioned on that entry.
    t.Preenche(QStringLiteral("7"));
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000007"));
    EXPECT_EQ(t.Lista("MostraFornec")->currentText(), QStringLiteral("DISTRIBUIDORA SUL"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("MostraFornec"));
    // Enter on the supplier list passes the focus on to the carrier code.
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodTrans"));
    // An unknown carrier is refused and cleared.
    t.Preenche(QStringLiteral("99"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não existe transportadora com o código informado!")});
    EXPECT_TRUE(t.Campo("CodTrans")->text().isEmpty());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodTrans"));
    // Blank, the list drops down and the choice writes the code.
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("MostraTrans"));
    ASSERT_TRUE(t.Lista("MostraTrans")->view()->isVisible());
    QTest::keyClick(t.Lista("MostraTrans")->view(), Qt::Key_Escape);
    EXPECT_FALSE(t.Lista("MostraTrans")->view()->isVisible());
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.Campo("CodTrans")->text(), QStringLiteral("0003"));
    t.Clica("BtOkItem");
    t.Clica("BtOk");
    // m_msgs was not cleared, so the single entry is the refusal of 99; saving adds no message.
    EXPECT_EQ(m_msgs.Textos().size(), 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODFORNEC || '|' || CODTRANSP from ANALISI")).toString(),
              QStringLiteral("000007|0003"));
}

// The status bar's second panel tells what to type while no receipt is shown,
// and clears when the option is cancelled.
TEST_F(RegAnaComb, SegundoPainelPedeONumero)
{
    t.f = new TFRegAnaComb;
    t.f->show();
    // StatusDica is the label of the second panel, found by its object name.
    auto* dica = t.f->findChild<QLabel*>(QStringLiteral("StatusDica"));
    ASSERT_TRUE(dica);
    const struct {
        const char* botao;
        QString primeiro;
        QString segundo;
    } casos[] = {
        {"BtAlt", QStringLiteral("Alteração"),
         QStringLiteral("Para alterar dados do Registo. Informe o número no campo especificado.")},
        {"BtCons", QStringLiteral("Consulta"), QStringLiteral("Informe o Número do Registro desejado para consulta. ")},
        {"BtExc", QStringLiteral("Exclusão"),
         QStringLiteral("Para excluir Registro. Informe o número no campo especificado.")},
    };
    // For each option, the first panel shows its name and the second its hint; Cancelar clears the
    // hint.
    for (const auto& c : casos) {
        t.Clica(c.botao);
        EXPECT_EQ(t.f->Status->text(), c.primeiro) << c.botao;
        EXPECT_EQ(dica->text(), c.segundo) << c.botao;
        t.Clica("BtCancelar");
        EXPECT_EQ(dica->text(), QString()) << c.botao;
    }
    // The inclusion shows no hint.
    t.Clica("BtInc");
    EXPECT_EQ(dica->text(), QString());
}
