// F12: the amounts handed to the closing form, and the save the closing
// form runs through the screen's interface (a stand-in form here).
#include "PdvTeste.h"

#include "core/db/Conexao.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/VendaPdv.h"
#include "sales/pos/RefaturamentoPdv.h"
#include "sales/printing/profitability/Rentabilidade.h"
#include "core/Acessos.h"
#include "core/Mensagens.h"

#include <QDialog>
#include <QPushButton>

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
    // What the closing asks of the screen before it closes (when set).
    static inline std::function<void(ITelaVendaPdv*)> AoFechar;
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
        if (AoFechar)
            AoFechar(Tela);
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
        TFechamentoFalso::AoFechar = {};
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

// The delivery date goes to the closing only while its field is shown.
TEST_F(FechamentoPdv, DataDeEntregaEntregueAoFechamento)
{
    for (const bool mostra : {true, false}) {
        SCOPED_TRACE(mostra);
        Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = :P1"), {mostra ? QStringLiteral("S") : QStringLiteral("N")});
        Venda(QString());
        const QDate entrega = QDate::currentDate().addDays(3);
        Campo("DataEntrega", entrega.toString(QStringLiteral("dd/MM/yyyy")));
        t.Tecla(Qt::Key_F12);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(TFechamentoFalso::Preparos, 1);
        EXPECT_EQ(TFechamentoFalso::Recebidos.DataEntrega, mostra ? entrega : QDate());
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
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    EXPECT_EQ(t.f->GridPDV->rowCount(), 1);
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}

// With the integration log on, the stock movements of a sale closed by F12
// get their integration rows as those of F10 and F11 do, one per ledger row;
// the order's own rows are the closing form's (none here).
TEST_F(FechamentoPdv, F12IntegraCadaMovimentoDeEstoque)
{
    Executa(QStringLiteral("delete from PARAINT"));
    Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values ('S')"));
    LoginContext().UsarInteg = true;
    Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
    Estoque(QStringLiteral("000456"), 10);
    TFechamentoFalso::Grava = true;
    Venda(QString());
    Digita(QStringLiteral("456"));
    Digita(QStringLiteral(""));
    t.Tecla(Qt::Key_F12);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(TFechamentoFalso::Numero, QStringLiteral("00000001"));
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL")).toInt(), 2);
    const QString mv = QStringLiteral("01;%1;0000;") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(";C;00000000;55;00000001");
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(TABELA) || ':' || trim(ACAO) || ':' || trim(CHAVE), ' ') from (select * "
                                   "from MVINTEG order by TABELA, CHAVE)"))
                  .toString(),
              QStringLiteral("MVGERAL:I:") + mv.arg(QStringLiteral("000123")) + QStringLiteral(" MVGERAL:I:") +
                  mv.arg(QStringLiteral("000456")));
}

// "Refaturar" on an invoiced sale the fiscal program took: shown only to a
// full-access user who may change dates where the branch allows it; the
// invoicing subsystem's check comes first, then the closing form gets the
// sale as an alteration with the re-invoicing flag.
TEST_F(FechamentoPdv, RefaturarConfereOCancelamentoEReabreOFechamento)
{
    TFechamentoFalso::Grava = true;
    Venda(QString());
    t.Tecla(Qt::Key_F12);
    ASSERT_EQ(TFechamentoFalso::Numero, QStringLiteral("00000001"));
    TFechamentoFalso::Grava = false;
    TFechamentoFalso::Preparos = 0;
    Executa(QStringLiteral("update PEDIDOC set NUMCUPOM = '000123'"));
    QStringList pedidos;
    bool aceita = false;
    struct Volta {
        TPreparaCancelamentoPdv anterior;
        ~Volta() { DefinePreparaCancelamentoPdv(anterior); }
    } volta{DefinePreparaCancelamentoPdv([&](const QString& e, const QString& tp, const QString& p) {
        pedidos << e + QLatin1Char('/') + tp + QLatin1Char('/') + p;
        if (!aceita)
            MsgAviso(QStringLiteral("recusado"));
        return aceita;
    })};
    auto consulta = [&] {
        if (t.f->Opcao() != TOpcao::Nenhuma)
            t.Tecla(Qt::Key_Escape);
        ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
        m_msgs.registros.clear();
        t.Tecla(Qt::Key_F5);
        t.Digita(QStringLiteral("1"));
        t.Enter();
    };
    // Not shown while any condition is missing.
    struct Caso {
        const char* refaturar;
        const char* alfa;
        const char* mexeData;
        bool mostra;
    };
    const QString total = FCodigoAcessoTotal();
    for (const Caso& c : {Caso{"0", "T", "S", false}, Caso{"1", "X", "S", false}, Caso{"1", "T", "N", false},
                          Caso{"1", "T", "S", true}}) {
        SCOPED_TRACE(std::string(c.refaturar) + c.alfa + c.mexeData);
        Executa(QStringLiteral("update PARAPDV set REFATURAR = :P1"), {QString::fromLatin1(c.refaturar)});
        Executa(QStringLiteral("update CADUSUA set ALFA = :P1, PODEMEXERDATA = :P2 where USUARIO = 'ADMIN'"),
                {QLatin1String(c.alfa) == QLatin1String("T") ? total : QStringLiteral("1"), QString::fromLatin1(c.mexeData)});
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
        Abre();
        consulta();
        ASSERT_EQ(t.f->Opcao(), TOpcao::Consulta);
        EXPECT_EQ(t.f->BtRefaturar->isVisible(), c.mostra);
    }
    // The check refuses: no closing form.
    QTest::mouseClick(t.f->BtRefaturar, Qt::LeftButton);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("01/55/00000001")});
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("recusado")});
    EXPECT_EQ(TFechamentoFalso::Preparos, 0);
    // It accepts: the closing form gets the sale to close again.
    aceita = true;
    QTest::mouseClick(t.f->BtRefaturar, Qt::LeftButton);
    ASSERT_EQ(TFechamentoFalso::Preparos, 1);
    const TDadosFechamentoPdv& d = TFechamentoFalso::Recebidos;
    EXPECT_TRUE(d.ReFaturamento);
    EXPECT_EQ(d.Opcao, TOpcao::Alteracao);
    EXPECT_EQ(d.CodPedido, QStringLiteral("0000000001"));
    EXPECT_EQ(qRound64(d.TotalVenda * 100), 18000);
    EXPECT_EQ(qRound64(d.Desconto * 100), 2000);
    // Nothing was written by the screen.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("S"));
}

// The closing's profitability check asks the screen: its grid lines with the
// closing's payment go through the profitability module line by line, and
// the freight of the sale makes a line of its own.
TEST_F(FechamentoPdv, RentabilidadeDoFechamentoPelasLinhasDaTela)
{
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    Executa(QStringLiteral("insert into PARARENTABILIDADE (TIPOCUSTO, TIPOCOMISSAO) values (1, 1)"));
    Executa(QStringLiteral("update COMPPROD set PRECOCUSTO = 6 where CODPROD = '000123'"));
    Executa(QStringLiteral("update PRODUTO set CUSTOOPERC = 5, COMISSAO = 0 where CODPROD = '000123'"));
    TPagamentosRentabilidadePdv pagamento;
    pagamento.TotalVenda = 180;
    pagamento.Desconto = 20;
    pagamento.Dinheiro = 180;
    pagamento.CustoOperacional = 10;
    pagamento.CustosVenda = 3;
    pagamento.CustosFinanceiros = 1;
    for (double frete : {0.0, 15.0}) {
        SCOPED_TRACE(frete);
        double margem = -1;
        TFechamentoFalso::AoFechar = [&](ITelaVendaPdv* tela) { margem = tela->FMargemRentabilidade(pagamento); };
        Venda(QString());
        t.f->Venda().Frete = frete;
        t.Tecla(Qt::Key_F12);
        ASSERT_EQ(TFechamentoFalso::Preparos, 1);
        // The same line worked by the module directly.
        TdmRentabilidade dm(ZeZidivud.get());
        TRentabilidadeTotais totais;
        TRentabilidadeLinha linha;
        const QString vendedor = t.Campo("CodVendedor")->text().trimmed();
        dm.PCalculaRentabilidadeItem(QStringLiteral("Produto"), vendedor, 10, 3, 1, TPagamentoRentabilidade(), 0, linha, totais,
                                     QDate::currentDate(), QStringLiteral("000123"), QString(), 20, 10, 20, 180, frete);
        if (frete > 0)
            dm.PCalculaRentabilidadeItem(QStringLiteral("Frete"), vendedor, 10, 3, 1, TPagamentoRentabilidade(), 0, linha,
                                         totais, QDate::currentDate(), QString(), QString(), 1, frete, 20, 180, frete);
        EXPECT_GT(margem, 0);
        EXPECT_NEAR(margem, totais.PercRentOperVenda, 1e-9);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
        TFechamentoFalso::Preparos = 0;
    }
}
