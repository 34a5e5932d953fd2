// The sale's line logic without the sales screen: the release password and
// the check-out scale come through the questions the screen answers.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

using namespace pdv;

namespace {

// Answers as told and keeps what was asked.
class TPerguntasFalsas : public IPerguntasVendaPdv
{
public:
    // Libera is what FLiberaSenha returns, while Pesa decides whether FLePesoBalanca succeeds with
    // Peso or fails with Motivo.
    bool Libera = false;
    bool Pesa = false;
    double Peso = 0;
    QString Motivo;
    // Each question is recorded as text in call order, for example "senha 01" or "balança 1 2", so
    // a case can check what was asked and also that nothing was asked when no questions object is
    // set.
    QStringList Pedidos;

    bool FLiberaSenha(const QString& tipoLiberacao) override
    {
        Pedidos << QStringLiteral("senha ") + tipoLiberacao;
        return Libera;
    }
    // On a failed reading only motivo is written, and peso keeps whatever value the caller passed
    // in.
    bool FLePesoBalanca(int tipoBalanca, int porta, double& peso, QString& motivo) override
    {
        Pedidos << QStringLiteral("balança %1 %2").arg(tipoBalanca).arg(porta);
        if (!Pesa) {
            motivo = Motivo;
            return false;
        }
        peso = Peso;
        return true;
    }
};

} // namespace

class PerguntasVendaPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Company "01" matches the CODEMPRESA of the COMPPROD row inserted below, which gives
        // product 000700 its cost of 8.
        LoginContext().CodEmpresa = QStringLiteral("01");
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                               "PRECO) values ('000700', 'QUEIJO PRATO', 'KG', '2123456', 'S', 0, 'P', 20)"));
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('01', '000700', "
                               "'0000', 8)"));
        Executa(QStringLiteral("update PARAFAT set MODELOBALANCAPDV = 1"));
        // Scale type 1 and port 2 are the numbers that PesoDaBalanca expects to see in the
        // recorded question "balança 1 2".
        Executa(QStringLiteral("update PARATLM set TIPOBALANCA = 1, PORTABALANCA = 2"));
        // m_par is opened before the sale is built from it, and TearDown releases the two in the
        // reverse order.
        m_par = std::make_unique<TParametrosPdv>(RoDuduriv.get());
        m_par->Abre();
        m_venda = std::make_unique<TVendaPdv>(RoDuduriv.get(), *m_par);
        m_venda->CopiaMascaras();
    }
    void TearDown() override
    {
        m_venda.reset();
        m_par.reset();
        BaseTeste::TearDown();
    }

    std::unique_ptr<TParametrosPdv> m_par;
    std::unique_ptr<TVendaPdv> m_venda;
    // Collects the texts of the messages shown during a test, and each case clears registros so
    // that Textos() holds only that case's messages.
    TGravadorMensagens m_msgs;
};

// A price below cost asks for the release "01"; only a given release keeps
// the price for the line. Without anybody to ask, it is refused.
TEST_F(PerguntasVendaPdv, PrecoAbaixoDoCustoPedeALiberacao)
{
    struct Caso {
        const char* nome;
        bool comPerguntas;
        bool libera;
    };
    // There are three cases: the release is given, the release is refused, and Perguntas is null
    // so nobody can be asked.
    for (const Caso& c : {Caso{"liberado", true, true}, Caso{"recusado", true, false}, Caso{"sem tela", false, false}}) {
        SCOPED_TRACE(c.nome);
        TPerguntasFalsas perguntas;
        perguntas.Libera = c.libera;
        // SetUp runs once for the whole loop, so every field the check reads or writes on the
        // shared m_venda is reset here before each case.
        m_venda->Perguntas = c.comPerguntas ? &perguntas : nullptr;
        m_venda->PrecosLiberados.clear();
        m_venda->PodeTerminarLinha = true;
        m_msgs.registros.clear();
        m_venda->Linha = 0;
        m_venda->Atual()[ColCodigo] = QStringLiteral("000700");
        m_venda->Atual()[ColPreco] = QStringLiteral("5,00");
        // A price of 5 against the cost of 8 puts the line below cost, and the cell text "5,00" is
        // what should be stored in PrecosLiberados under the product code.
        m_venda->PrecoLinha = 5;
        m_venda->PVerificaCusto();
        EXPECT_EQ(m_msgs.Textos(),
                  QStringList{QStringLiteral("O preço está inferior ao preço de custo!\rO preço de custo é R$ 8,00\r"
                                             "Favor informar a senha de liberação para aceitar a venda com este preço.")});
        EXPECT_EQ(perguntas.Pedidos, c.comPerguntas ? QStringList{QStringLiteral("senha 01")} : QStringList{});
        // In all three cases the same message is shown, and only the release decides whether the
        // line can finish.
        EXPECT_EQ(m_venda->PodeTerminarLinha, c.libera);
        EXPECT_EQ(m_venda->PrecosLiberados.value(QStringLiteral("000700")), c.libera ? QStringLiteral("5,00") : QString());
    }
}

// A product sold by the kilogram takes the scale's weight in Qtde; a scale
// that gives none leaves the line waiting, with the reason.
TEST_F(PerguntasVendaPdv, PesoDaBalanca)
{
    struct Caso {
        const char* nome;
        bool comPerguntas;
        bool pesa;
        const char* qtde;
        const char* aviso;
    };
    // The weight 1.2344 appears in Qtde with three decimals as "1,234". On failure the reason
    // comes after the "\r", so with no screen to ask the warning simply ends in "\r".
    const Caso casos[] = {
        {"pesou", true, true, "1,234", nullptr},
        {"sem peso", true, false, "", "Balança não se encontra configurada corretamente.\rA balança não está pronta."},
        {"sem tela", false, false, "", "Balança não se encontra configurada corretamente.\r"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TPerguntasFalsas perguntas;
        perguntas.Pesa = c.pesa;
        perguntas.Peso = 1.2344;
        perguntas.Motivo = QStringLiteral("A balança não está pronta.");
        m_venda->Perguntas = c.comPerguntas ? &perguntas : nullptr;
        m_venda->PesagemFalhou = false;
        m_msgs.registros.clear();
        m_venda->Linha = 0;
        m_venda->Atual()[ColQtde].clear();
        // Loads product 000700, which is sold by the kilogram, so that PPesaProduto has a product
        // to weigh, and the case stops if the lookup fails.
        ASSERT_TRUE(m_venda->FMontaSqlProduto(QStringLiteral("000700")));
        m_venda->PPesaProduto();
        EXPECT_EQ(perguntas.Pedidos, c.comPerguntas ? QStringList{QStringLiteral("balança 1 2")} : QStringList{});
        EXPECT_EQ(m_venda->Atual()[ColQtde], QLatin1String(c.qtde));
        // PesagemFalhou is set exactly when no weight came back, whether the scale failed or there
        // was no screen to ask.
        EXPECT_EQ(m_venda->PesagemFalhou, !c.pesa);
        EXPECT_EQ(m_msgs.Textos(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
}
