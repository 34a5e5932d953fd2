// The credit listing opened from the credit screen: the default period, the
// running balance from the balance before the period, the situation filter,
// the synthetic totals and the order items with the exchanged goods.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GrupoRadio.h"
#include "finance/IncCr.h"
#include "finance/ListaCred.h"
#include "finance/RegistroFinance.h"
#include "printing/TelaImp.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QTest>

// Setup uses access level 3 and registers the finance forms so F6 on the credit screen can open
// the listing. It adds orders 200 and 201 with one item each, and four credit movements for
// customer 00000001.
class ListaCred : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        registerFinanceForms(m_registro);
        // The screen registry points at m_registro, which dies with the fixture, so TearDown
        // resets it to null before the base teardown.
        DefineRegistroTelas(&m_registro);
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'JOSE')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000010', 'PNEU')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000011', 'CAMARA')"));
        // Order 200 names 00000201 as its exchange order; 201's item CAMARA is the one printed
        // with the (*) mark.
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPEDIDOTROCA) "
                               "values ('01', '55', '00000200', '00000001', '00000201')"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) "
                               "values ('01', '55', '00000201', '00000001')"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', '55', '00000200', '00000001', "
                               "'000010', '0000', 2, 100, 200)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, TOTALRATEADO) values ('01', '55', '00000201', '00000001', "
                               "'000011', '0000', 1, 50, 50)"));
        // An old credit (before the period), a credit in it fully used and one still open.
        Credito("00000100", "C", "0", "00000000", "2026-01-10", 40, 0);
        // With the period starting 01/11/2026, the January credit of 40 becomes the opening
        // balance. The running balance is then 40+150=190, 190-150=40 and 40+25=65.
        Credito("00000200", "C", "0", "00000000", "2026-11-05", 150, 150);
        // Type M with TIPODOCUMENTOBAIXA 55 and document 00000300 is the use of credit 00000200;
        // it adds 150 to the uses column.
        Credito("00000200", "M", "55", "00000300", "2026-11-06", 150, 0);
        Credito("00000210", "C", "0", "00000000", "2026-11-07", 25, 0);
    }
    void TearDown() override
    {
        DefineRegistroTelas(nullptr);
        CadastroTeste::TearDown();
    }
    // Each call inserts one CREDITOS row for company 01, document type 55 and customer 00000001;
    // the seven arguments fill :P1 to :P7 in order.
    void Credito(const char* doc, const char* reg, const char* tipoBaixa, const char* docBaixa, const char* data,
                 double valor, double usado)
    {
        Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                               "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO) "
                               "values ('01', '55', :P1, '00000001', :P2, :P3, :P4, :P5, :P6, :P7)"),
                {QString::fromLatin1(doc), QString::fromLatin1(reg), QString::fromLatin1(tipoBaixa),
                 QString::fromLatin1(docBaixa), QString::fromLatin1(data), valor, usado});
    }
    // Opens the listing as the user does, with F6 on the credit screen.
    TFListaCred* Abre(QPointer<TFIncCr>& creditos)
    {
        // F6 on the credit screen opens the listing, which the test then reaches through
        // FListaCred. The listing pointer can be null, so callers assert on it.
        creditos = new TFIncCr;
        creditos->show();
        QTest::keyClick(creditos, Qt::Key_F6);
        return FListaCred.data();
    }
    QByteArray Imprime(TFListaCred* l, const std::function<void()>& filtros)
    {
        // Output goes to a file set up only once per test, so the second Imprime in a test reuses
        // it.
        if (!m_listagem) {
            ListagemEmArquivo(QStringLiteral("FListaCr")); // the printer settings keep 8 characters of the name
            m_listagem = true;
        }
        TGravadorMensagens mensagens;
        // When the print destination dialog opens, its Imprimir button is clicked for the user;
        // any other dialog is left alone.
        mensagens.aoAbrirDialogo = [](QDialog* d) {
            if (auto* t = qobject_cast<TTelaImp*>(d))
                t->BtImprimir->click();
        };
        filtros();
        QTest::mouseClick(l->BtImp, Qt::LeftButton);
        // Printing must show no message at all.
        EXPECT_EQ(mensagens.Textos(), QStringList());
        return Listagem();
    }
    static void Periodo(TFListaCred* l)
    {
        l->DataIni->setFocus();
        // The digits 01112026 are the date 01/11/2026, the start of the period.
        QTest::keyClicks(l->DataIni, QStringLiteral("01112026"));
        QTest::keyClick(l->DataIni, Qt::Key_Return);
    }
    FormRegistry m_registro;
    bool m_listagem = false;
};

TEST_F(ListaCred, SaldoAnteriorItensETrocas)
{
    QPointer<TFIncCr> creditos;
    TFListaCred* l = Abre(creditos);
    ASSERT_TRUE(l);
    // Blank dates are filled as soon as they are left.
    l->DataFim->setFocus();
    // Leaving the empty end date with Return fills in 01/01/2999.
    QTest::keyClick(l->DataFim, Qt::Key_Return);
    EXPECT_EQ(l->DataFim->text(), QStringLiteral("01/01/2999"));
    const QByteArray saida = Imprime(l, [&] {
        Periodo(l);
        // Space toggles the items box, so the order items and exchanged goods are printed under
        // each credit.
        QTest::keyClick(l->chkItensCred, Qt::Key_Space);
    });
    EXPECT_TRUE(saida.contains("CLIENTE..: 00000001  JOSE")) << saida.toStdString();
    // Running balance by document: 40 before the period, +150 -150 +25.
    EXPECT_TRUE(saida.contains("    150,00        0,00      190,00")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("      0,00      150,00       40,00")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("     25,00        0,00       65,00")) << saida.toStdString();
    // The credit's order items and the goods taken in exchange.
    EXPECT_TRUE(saida.contains("000010 - PNEU")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("(*)000011 - CAMARA")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("(*)trocas")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("TOTAL")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("    150,00")) << saida.toStdString();
    // The filters are cleared afterwards.
    EXPECT_TRUE(l->DataIni->Vazia());
    l->close();
    creditos->close();
    // The deferred deletes are flushed so the closed screens are destroyed while the registry is
    // still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ListaCred, SituacaoESintetico)
{
    QPointer<TFIncCr> creditos;
    TFListaCred* l = Abre(creditos);
    ASSERT_TRUE(l);
    const QByteArray liquidados = Imprime(l, [&] {
        Periodo(l);
        // With grpLiquidados0 chosen, 00000200 (fully used) must be listed and 00000210 (still
        // open) must not.
        auto* r = l->findChild<QRadioButton*>(QStringLiteral("grpLiquidados0"));
        r->setFocus();
        QTest::keyClick(r, Qt::Key_Space);
    });
    EXPECT_TRUE(liquidados.contains("00000200")) << liquidados.toStdString();
    EXPECT_FALSE(liquidados.contains("00000210")) << liquidados.toStdString();
    const QByteArray sintetico = Imprime(l, [&] {
        Periodo(l);
        QTest::keyClick(l->chkSintetico, Qt::Key_Space);
        // Choosing the synthetic listing disables the order choice.
        EXPECT_FALSE(l->rgOrdem->isEnabled());
    });
    EXPECT_TRUE(sintetico.contains("LISTA DE CR")) << sintetico.toStdString();
    // Credits 175, uses 150, balance 175 + 40 before - 150.
    EXPECT_TRUE(sintetico.contains("    175,00       150,00        65,00")) << sintetico.toStdString();
    EXPECT_TRUE(sintetico.contains("TOTAIS -->")) << sintetico.toStdString();
    l->close();
    creditos->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
