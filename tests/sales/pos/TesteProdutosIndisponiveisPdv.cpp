// "P&roduto Indsp." on the sales screen: the register of requests for
// unavailable products opens beside the sale, once for the program.
#include "PdvTeste.h"

#include "sales/items/RegistroSalesItems.h"
#include "sales/items/solicitacoes/FrmProdutosNaoDisponiveis.h"

#include <QPointer>
#include <QPushButton>

using namespace pdv;

class ProdutosIndisponiveisPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        registerSalesItemsForms(*m_registro);
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmProdutosNaoDisponiveis*>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PdvTeste::TearDown();
    }
    TfrmProdutosNaoDisponiveis* Clica()
    {
        QTest::mouseClick(t.Bt("BtnProdIndisp"), Qt::LeftButton);
        TfrmProdutosNaoDisponiveis* achada = nullptr;
        int abertas = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmProdutosNaoDisponiveis*>(w); f && f->isVisible()) {
                achada = f;
                ++abertas;
            }
        EXPECT_EQ(abertas, 1);
        return achada;
    }
};

TEST_F(ProdutosIndisponiveisPdv, AbreUmaVezAoLadoDaVendaEReabreDepoisDeFechada)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    QPointer<TfrmProdutosNaoDisponiveis> primeira = Clica();
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->windowTitle(), QStringLiteral("Cadastro de Solicitação de Produtos não Disponíveis"));
    // The sale goes on beside it, untouched.
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000123"));
    // A second click brings the same window forward.
    EXPECT_EQ(Clica(), primeira.data());
    // Once closed, the next click opens a new one.
    primeira->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(primeira);
    TfrmProdutosNaoDisponiveis* nova = Clica();
    EXPECT_TRUE(nova);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}
