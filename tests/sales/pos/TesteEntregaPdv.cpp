// Deliveries from the sales screen: the Entrega button's refusals, the
// window built from the sale's lines, and the plan written with the sale.
#include "PdvTeste.h"

#include "core/ui/Componentes.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/printing/delivery/FDefineEntrega.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

class EntregaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // Repeated products are allowed, so the two separate entries of 000123 in Venda stay as
        // separate lines of one sale.
        Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = 'S', ACEITARPRODUTOSREPETIDOS = 'S'"));
        Executa(QStringLiteral("update PARAPDV set CONTROLEENTREGAPDV = 'S'"));
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000005', 'CARLOS', 'S')"));
    }
    // Builds a sale for client 00000005 with 2 + 1 units of 000123 and one of 000456 (priced 5 in
    // SetUp). The 35,00 total fixes the empty entries at one unit each: three units of 000123 at
    // 10 plus 5 for 000456.
    void Venda()
    {
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodCliente2", QStringLiteral("00000005"));
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("2"));
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral(""));
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("1"));
        Digita(QStringLiteral(""));
        ASSERT_EQ(Total(), QStringLiteral("35,00"));
    }
    // The quote 00000050 with its own delivery plan, imported into a new sale.
    void VendaDoOrcamento()
    {
        // Without IMPORTAENTREGAORC the imported sale would not take over the quote's
        // ENTREGAC/ENTREGAI rows that the later tests inspect.
        Executa(QStringLiteral("update PARAPDV set IMPORTAENTREGAORC = 'S'"));
        Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, CODVENDEDOR, DATAORCAMENTO, TOTALORCAMENTO) "
                               "values ('01', '00000050', '00000005', '0007', current_date, 25)"));
        // The quote's two lines, 2 × 10 + 1 × 5, match TOTALORCAMENTO 25 in the header above.
        for (const auto& [ordem, cod, qtd, preco] : {std::tuple{1, "000123", 2, 10}, std::tuple{2, "000456", 1, 5}})
            Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                                   "DESCONTOVLR, TIPOPRECO) values ('01', '00000050', :P1, :P2, '0000', :P3, :P4, 0, '1')"),
                    {ordem, QString::fromLatin1(cod), qtd, preco});
        Executa(QStringLiteral("insert into ENTREGAC (IDENTREGAC, CODEMPRESA, DOCUMENTO, TIPO, CODCLIENTE) values (900, '01', "
                               "'00000050', '99', '00000005')"));
        // Item types E and C differ from the R the sale builds by itself, so the expectations can
        // tell an imported plan from a rebuilt one.
        for (const auto& [id, cod, tipo, qtd] : {std::tuple{901, "000123", "E", 2}, std::tuple{902, "000456", "C", 1}})
            Executa(QStringLiteral("insert into ENTREGAI (IDENTREGAI, CODEMPRESA, IDENTREGAC, CODPROD, TIPOENTREGA, QUANTIDADE, "
                                   "DATAPENTREGA) values (:P1, '01', 900, :P2, :P3, :P4, current_date)"),
                    {id, QString::fromLatin1(cod), QString::fromLatin1(tipo), qtd});
        Abre();
        t.Tecla(Qt::Key_F2);
        // The hook reacts only to the quote import dialog: it types 50 into the quote field,
        // confirms it with Return and presses OK. It is cleared right after the click so later
        // dialogs are left alone.
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (d->objectName() != QLatin1String("FImpOrcam"))
                return;
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("50"));
            QTest::keyClick(e, Qt::Key_Return);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        };
        QTest::mouseClick(t.f->BtImpOrc, Qt::LeftButton);
        m_msgs.aoAbrirDialogo = {};
        // Row 1 holding 000456 shows that both quote lines reached the grid in ORDEM order.
        ASSERT_EQ(Cel(1, pdv::ColCodigo), QStringLiteral("000456"));
    }
    // Reads every row of the delivery grid as "code type quantity" from columns 0, 3 and 2, for
    // example "000123 R 3,000".
    static QStringList Linhas(TFDefineEntrega* f)
    {
        QStringList r;
        for (int l = 0; l < f->StringGridItens->rowCount(); ++l)
            r << f->StringGridItens->item(l, 0)->text() + QLatin1Char(' ') + f->StringGridItens->item(l, 3)->text() +
                     QLatin1Char(' ') + f->StringGridItens->item(l, 2)->text();
        return r;
    }
};

// The first click comes before any client is given and the second before any product, so each
// refusal appears once, in that order, and no delivery window is opened.
TEST_F(EntregaPdv, BotaoPedeClienteEProdutos)
{
    Abre();
    ASSERT_TRUE(t.f->BtEntrega->isVisible());
    t.Tecla(Qt::Key_F2);
    QTest::mouseClick(t.f->BtEntrega, Qt::LeftButton);
    Campo("CodCliente2", QStringLiteral("00000005"));
    QTest::mouseClick(t.f->BtEntrega, Qt::LeftButton);
    EXPECT_EQ(m_msgs.Textos(), (QStringList{"Cliente não informado.", "Não existem produtos para a entrega."}));
    EXPECT_TRUE(m_msgs.dialogos.isEmpty());
}

// The window opens on the unnumbered sale with the product's lines summed;
// the type chosen there is written with the sale's own number on F11 (a save without invoicing),
// not yet released.
TEST_F(EntregaPdv, DefinidaNoBotaoEGravadaComAVenda)
{
    Venda();
    QStringList linhas;
    QString documento;
    // Inside the delivery window it records the document and the lines, then puts the cursor on
    // the type column of row 0 and presses E before confirming. Only 000123 changes, which is why
    // the saved plan reads E for it and R for 000456.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFDefineEntrega*>(d);
        if (!f)
            return;
        documento = f->EdDocumento->text();
        linhas = Linhas(f);
        f->StringGridItens->setCurrentCell(0, 3);
        QTest::keyClick(f->StringGridItens, Qt::Key_E);
        QTest::mouseClick(f->BtConfirma, Qt::LeftButton);
    };
    QTest::mouseClick(t.f->BtEntrega, Qt::LeftButton);
    m_msgs.aoAbrirDialogo = nullptr;
    // The sale has no number yet, so the document field shows only its blank mask.
    EXPECT_EQ(documento, QStringLiteral("________"));
    EXPECT_EQ(linhas, (QStringList{"000123 R 3,000", "000456 R 1,000"}));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The delivery header must carry the order code the F11 save assigned, which is read back from
    // PEDIDOC rather than assumed.
    const QString pedido = Valor(QStringLiteral("select CODPEDIDO from PEDIDOC")).toString();
    EXPECT_EQ(Valor(QStringLiteral("select DOCUMENTO || '/' || TIPO || '/' || CODCLIENTE || '/' || CODEMPRESA from ENTREGAC"))
                  .toString(),
              pedido + QStringLiteral("/55/00000005/01"));
    // A null STATUS on both items is what "not yet released" means here, and the closing test
    // turns it into 01.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || TIPOENTREGA || ':' || cast(QUANTIDADE as integer) || ':' || "
                                   "coalesce(STATUS, 'nulo'), ' ') from (select * from ENTREGAI order by IDENTREGAI)"))
                  .toString(),
              QStringLiteral("000123:E:3:nulo 000456:R:1:nulo"));
}

// Without the button the save builds the plan from the sale itself.
TEST_F(EntregaPdv, SemOBotaoAGravacaoMontaAEntrega)
{
    Venda();
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || TIPOENTREGA || ':' || cast(QUANTIDADE as integer), ' ') from "
                                   "(select * from ENTREGAI order by IDENTREGAI)"))
                  .toString(),
              QStringLiteral("000123:R:3 000456:R:1"));
}

// The closing releases the delivery and, with ImprimeEntregaFinalPDV "2",
// prints only the slips of the home deliveries: both rows are pick-ups, so
// there is nothing to print and no print destination is asked.
TEST_F(EntregaPdv, FechamentoLiberaEImprimeAsFichas)
{
    Executa(QStringLiteral("delete from PARAMENTREGA"));
    Executa(QStringLiteral("insert into PARAMENTREGA (IMPRIMEENTREGAFINALPDV, QTDVIASTIPO_R, QTDVIASTIPO_E) values ('2', 1, 1)"));
    // The hook is set before the sale because F12 opens the closing dialog, which is paid with 50
    // against the 35,00 total.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFPDVEnc*>(d);
        if (!f)
            return;
        EncerraComDinheiro(f, QStringLiteral("50"));
    };
    Venda();
    t.Tecla(Qt::Key_F12);
    // (The print destination warns that this test's report has no printer.)
    for (const QString& m : m_msgs.Textos())
        EXPECT_FALSE(m.startsWith(QLatin1String("Ocorreu um erro")) || m.startsWith(QLatin1String("Não conformidade"))) << m.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || TIPOENTREGA || ':' || STATUS, ' ') from (select * from "
                                   "ENTREGAI order by IDENTREGAI)"))
                  .toString(),
              QStringLiteral("000123:R:01 000456:R:01"));
    // No TelaImp dialog may be counted, since neither pick-up row produces a slip.
    EXPECT_EQ(m_msgs.dialogos.count(QStringLiteral("TelaImp")), 0);
}

TEST_F(EntregaPdv, CancelarAVendaApagaAEntrega)
{
    Venda();
    t.Tecla(Qt::Key_F11);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAC")).toInt(), 1);
    // Escape leaves the grid so that no option is active, and the F4 cancel starts from that
    // state.
    TeclaGrade(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    // Clearing the records makes the list compared below hold only the cancel's own question; the
    // single scripted answer accepts it.
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
    // The sale's delivery header and its items must go together with the order.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAI")).toInt(), 0);
}

// A sale made from a quote takes over the quote's delivery plan when the
// setting asks for it; the quote's own plan (type "99") is deleted.
TEST_F(EntregaPdv, VendaDeOrcamentoAssumeAEntregaDoOrcamento)
{
    VendaDoOrcamento();
    t.Tecla(Qt::Key_F11);
    // A clean save must not raise any message; the joined text is shown when one does.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QString pedido = Valor(QStringLiteral("select CODPEDIDO from PEDIDOC")).toString();
    EXPECT_EQ(Valor(QStringLiteral("select list(DOCUMENTO || '/' || TIPO, ' ') from ENTREGAC")).toString(),
              pedido + QStringLiteral("/55"));
    // The items are ordered by product code because the imported plan's item ids need not follow
    // the quote's order.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || TIPOENTREGA || ':' || cast(QUANTIDADE as integer), ' ') from "
                                   "(select * from ENTREGAI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:E:2 000456:C:1"));
}

// Cancelling that sale gives the quote its plan back, built from the sale's
// lines under the quote's number, with the quote's freight.
TEST_F(EntregaPdv, CancelarVendaDeOrcamentoRemontaAEntregaDoOrcamento)
{
    VendaDoOrcamento();
    // The quote's freight is changed only after the import, so the rebuilt plan must read it from
    // ORCCABE at cancel time. 12.5 is checked as 125 after multiplying by 10.
    Executa(QStringLiteral("update ORCCABE set FRETE = 12.5"));
    t.Tecla(Qt::Key_F11);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 1);
    // The quote's own type 99 plan must be gone after the save, which is the precondition for its
    // rebuild on cancel.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAC where TIPO = '99'")).toInt(), 0);
    TeclaGrade(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Tecla(Qt::Key_F4);
    // Here the cancel is keyed with the code actually saved in PEDIDOC.
    t.Digita(Valor(QStringLiteral("select CODPEDIDO from PEDIDOC")).toString());
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select list(DOCUMENTO || '/' || TIPO || '/' || CODCLIENTE || '/' || cast(FRETETOTAL * 10 "
                                   "as integer), ' ') from ENTREGAC"))
                  .toString(),
              QStringLiteral("00000050/99/00000005/125"));
    // The rebuilt items carry the sale's quantities, 2 and 1, under the quote's number.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                   "ENTREGAI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:2 000456:1"));
}
