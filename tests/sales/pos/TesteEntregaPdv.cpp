// "&Entrega" on the sales screen: the delivery plan built from the sale on
// screen, handed to the delivery window, and written with the sale under its
// real number; released only when the sale is invoiced.
#include "PdvTeste.h"

#include "core/db/Conexao.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/printing/delivery/DefineEntrega.h"

#include <QDialog>

using namespace pdv;

namespace {

// Stands in for the closing form: saves the sale as the closing form does.
class TFechamentoEntregaFalso : public QDialog, public IFechamentoPdv
{
public:
    ITelaVendaPdv* Tela = nullptr;
    void PreparaFechamento(ITelaVendaPdv* tela, const TDadosFechamentoPdv&) override { Tela = tela; }
    void FormActivate() override {}
    void Fecha()
    {
        TConexao* c = Tela->ConexaoVenda();
        c->StartTransaction();
        Tela->PGravaPedido(true, 2);
        c->Commit();
        Tela->PCamposLimpa();
        Tela->DefineNovaVendaAoAtivar();
        accept();
    }
};

} // namespace

class EntregaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = 'S', ACEITARPRODUTOSREPETIDOS = 'S'"));
        Executa(QStringLiteral("update PARAPDV set CONTROLEENTREGAPDV = 'S'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        DefineJanelaEntregaPdv([this](QWidget*, TDefineEntrega& e) {
            ++m_janelas;
            m_documento = e.Documento;
            m_itens.clear();
            for (const TItemEntrega& i : e.Itens)
                m_itens << i.CodProd + QLatin1Char(':') + i.Quantidade;
        });
    }
    void TearDown() override
    {
        DefineJanelaEntregaPdv({});
        PdvTeste::TearDown();
    }
    void Venda()
    {
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodCliente2", QStringLiteral("12"));
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("2"));
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("1"));
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral(""));
    }
    QString Texto(const QString& sql) { return Valor(sql).toString().trimmed(); }
    int m_janelas = 0;
    QString m_documento;
    QStringList m_itens;
};

TEST_F(EntregaPdv, BotaoRecusaSemClienteOuSemProdutos)
{
    struct Caso {
        const char* cliente;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "Cliente não informado."},
        {"12", "Não existem produtos para a entrega."},
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    ASSERT_TRUE(t.f->BtEntrega->isVisible());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        m_msgs.registros.clear();
        Campo("CodCliente2", QString::fromLatin1(c.cliente));
        QTest::mouseClick(t.f->BtEntrega, Qt::LeftButton);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(m_janelas, 0);
}

TEST_F(EntregaPdv, PlanoSemNumeroGravadoComONumeroDaVendaESemLiberarNoF10)
{
    Venda();
    QTest::mouseClick(t.f->BtEntrega, Qt::LeftButton);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_janelas, 1);
    EXPECT_EQ(m_documento, QStringLiteral("________"));
    // Two lines of the same product are one product of the plan.
    EXPECT_EQ(m_itens, (QStringList{QStringLiteral("000123:3,000"), QStringLiteral("000456:1,000")}));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QString pedido = Texto(QStringLiteral("select CODPEDIDO from PEDIDOC"));
    ASSERT_FALSE(pedido.isEmpty());
    EXPECT_EQ(Texto(QStringLiteral("select DOCUMENTO || ':' || TIPO || ':' || CODCLIENTE from ENTREGAC")),
              pedido + QStringLiteral(":55:00000012"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAC where DOCUMENTO = '________'")).toInt(), 0);
    EXPECT_GE(Valor(QStringLiteral("select count(*) from ENTREGAI")).toInt(), 2);
    EXPECT_TRUE(Valor(QStringLiteral("select LIBERADOPARAENTREGA from ENTREGAC")).isNull());
}

TEST_F(EntregaPdv, FechamentoLiberaAEntrega)
{
    m_registro->Registra(QString::fromLatin1(kClasseFechamentoPdv), [](QWidget*) { return new TFechamentoEntregaFalso; });
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (auto* f = dynamic_cast<TFechamentoEntregaFalso*>(d))
            f->Fecha();
    };
    Venda();
    t.Tecla(Qt::Key_F12);
    m_msgs.aoAbrirDialogo = {};
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Without the button the plan is built from the products at saving.
    EXPECT_EQ(m_janelas, 0);
    const QString pedido = Texto(QStringLiteral("select CODPEDIDO from PEDIDOC"));
    EXPECT_EQ(Texto(QStringLiteral("select DOCUMENTO from ENTREGAC")), pedido);
    EXPECT_FALSE(Valor(QStringLiteral("select LIBERADOPARAENTREGA from ENTREGAC")).isNull());
}

TEST_F(EntregaPdv, CancelarAVendaApagaAEntrega)
{
    Venda();
    t.Tecla(Qt::Key_F11);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAC")).toInt(), 1);
    TeclaGrade(Qt::Key_Escape);
    ASSERT_EQ(t.f->Opcao(), QString());
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja cancelar o PDV inteiro, bem como todos os itens?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAI")).toInt(), 0);
}
