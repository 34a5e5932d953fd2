// F12: the amounts handed to the closing form, and the save the closing
// form runs through the screen's interface (a stand-in form here).
#include "PdvTeste.h"

#include "core/db/Conexao.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/VendaPdv.h"

#include <QDialog>

using namespace pdv;

namespace {

// Stands in for the closing form: keeps what it was handed and, when told,
// saves the sale as the closing form does (its own transaction, then the
// screen cleared for the next sale).
class TFechamentoFalso : public QDialog, public IFechamentoPdv
{
public:
    static inline TDadosFechamentoPdv Recebidos;
    static inline int Preparos = 0;
    static inline bool Grava = false;
    static inline QString Numero;
    ITelaVendaPdv* Tela = nullptr;

    void PreparaFechamento(ITelaVendaPdv* tela, const TDadosFechamentoPdv& dados) override
    {
        Tela = tela;
        Recebidos = dados;
        ++Preparos;
    }
    void FormActivate() override {}
    void Fecha()
    {
        if (Grava) {
            TConexao* c = Tela->ConexaoVenda();
            c->StartTransaction();
            Numero = Tela->PGravaPedido(true, 2);
            c->Commit();
            Tela->PCamposLimpa();
            Tela->DefineNovaVendaAoAtivar();
        }
        accept();
    }
};

} // namespace

class FechamentoPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        TFechamentoFalso::Recebidos = {};
        TFechamentoFalso::Preparos = 0;
        TFechamentoFalso::Grava = false;
        m_registro->Registra(QString::fromLatin1(kClasseFechamentoPdv), [](QWidget*) { return new TFechamentoFalso; });
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (auto* f = dynamic_cast<TFechamentoFalso*>(d))
                f->Fecha();
        };
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, DESCPERC) values ('0001', 'BALCAO', "
                               "1, 10)"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, AUMENTOPRECO1) values ('002', 'ACRESCIMO', 2)"));
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S'"));
    }
    void Venda(const QString& prazo)
    {
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodTVenda", QStringLiteral("0001"));
        Campo("CodPrazo", prazo);
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("20"));
    }
};

TEST_F(FechamentoPdv, ValoresEntreguesAoFechamento)
{
    struct Caso {
        const char* prazo;
        double frete;
        double totalVenda, totalGeral, desconto;
    };
    for (const Caso& c : {Caso{"", 0, 180.00, 200.00, 20.00}, Caso{"002", 10, 193.80, 214.20, 20.40}}) {
        SCOPED_TRACE(c.prazo);
        Venda(QString::fromLatin1(c.prazo));
        t.f->Venda().Frete = c.frete;
        t.Tecla(Qt::Key_F12);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(TFechamentoFalso::Preparos, 1);
        const TDadosFechamentoPdv& d = TFechamentoFalso::Recebidos;
        EXPECT_EQ(qRound64(d.TotalVenda * 100), qRound64(c.totalVenda * 100));
        EXPECT_EQ(qRound64(d.TotalGeral * 100), qRound64(c.totalGeral * 100));
        EXPECT_EQ(qRound64(d.Desconto * 100), qRound64(c.desconto * 100));
        EXPECT_EQ(d.CodPrazoAVista, QStringLiteral("000"));
        EXPECT_EQ(d.CodCliente, QStringLiteral("00000000"));
        EXPECT_EQ(d.CodPrazo, QString::fromLatin1(c.prazo));
        // F12 itself writes nothing.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL")).toInt(), 0);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
        TFechamentoFalso::Preparos = 0;
    }
}

TEST_F(FechamentoPdv, FechamentoGravaPelaTelaEAbreNovaVenda)
{
    TFechamentoFalso::Grava = true;
    Venda(QString());
    t.Tecla(Qt::Key_F12);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TFechamentoFalso::Numero, QStringLiteral("00000001"));
    EXPECT_EQ(Valor(QStringLiteral("select TIPOENCERRAMENTO || FATURADO from PEDIDOC where CODPEDIDO = '00000001'")).toString(),
              QStringLiteral("2S"));
    EXPECT_FALSE(Valor(QStringLiteral("select DATAFATURA from PEDIDOC")).isNull());
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select TOTALPEDIDO from PEDIDOC")).toDouble() * 100), 18000);
    // Invoiced now: the stock moves even without the save-time setting.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from MVGERAL where TIPOMOV = '55'")).toInt(), 20);
    EXPECT_FALSE(RoDuduriv->InTransaction());
    EXPECT_EQ(t.f->Opcao(), QStringLiteral("I"));
    EXPECT_EQ(t.f->GridPDV->rowCount(), 1);
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}
