// Stock ledger: the writer, the database's running balances and the checks.
#include "BaseTeste.h"

#include "core/Consultas.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <thread>
#include <algorithm>
#include <cmath>

namespace {

struct TMov {
    QString data, agente, codigoAgente, documento, tipo;
    double quantidade, custo;
};

// One expected ledger row, in ledger order.
// The cost is the writer's, kept as written.
struct TLinha {
    QString data, documento, tipo;
    int sequencia;
    double estoqAnt, medioAnt, medio, custo;
};

// COMPPROD of one product: the ledger keeps stock and average; the cost is
// whatever the register or the purchase entry left there (0 on a row the
// ledger created).
struct TSaldo {
    double estoque, medio, custo;
};

} // namespace

class EstoqueMvGeral : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        if (IsSkipped())
            return;
        m_sp = std::make_unique<TStoredProcBdeDbExpress>(RoDuduriv.get());
        m_sp->SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        m_pausaAnterior = DefinePausaGravacaoEstoque([this](int ms) {
            EXPECT_GE(ms, 100);
            EXPECT_LE(ms, 599);
            ++m_pausas;
        });
    }
    void TearDown() override
    {
        DefinePausaGravacaoEstoque(m_pausaAnterior);
        m_sp.reset();
        BaseTeste::TearDown();
    }

    bool Grava(const TMov& m, const QString& op, const QString& grade = QStringLiteral("0000"),
               TStoredProcBdeDbExpress* sp = nullptr)
    {
        return FGrava_MvGeral(sp ? sp : m_sp.get(), Movimento(m, op, grade));
    }

    static TMvGeral Movimento(const TMov& m, const QString& op, const QString& grade = QStringLiteral("0000"))
    {
        TMvGeral mv;
        mv.CodEmpresa = QStringLiteral("01");
        mv.CodProd = QStringLiteral("000001");
        mv.CodGrade = grade;
        mv.Dt_Movimento = m.data;
        mv.TipoAgente = m.agente;
        mv.CodigoAgente = m.codigoAgente;
        mv.TipoMov = m.tipo;
        mv.Documento = m.documento;
        mv.Quantidade = m.quantidade;
        mv.PrecoCusto = m.custo;
        mv.Operacao = op;
        return mv;
    }

    void Executa(TConexao* c, const QString& sql, const QVariantList& p = {})
    {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(sql);
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.ExecSQL();
    }

    // Compares the whole ledger of product 000001, grade, branch 01 and its balance.
    void ConfereLivro(const std::vector<TLinha>& esperado, const TSaldo& saldo, const QString& grade = QStringLiteral("0000"),
                      TConexao* c = nullptr)
    {
        TQueryBdeDbExpress q(c ? c : static_cast<TConexao*>(ZeZidivud.get()));
        q.SQL().SetText(QStringLiteral(
            "select DT_MOVIMENTO, DOCUMENTO, TIPOMOV, SEQUENCIA, ESTOQANT, PRECMEDANT, PRECOMEDIO, PRECOCUSTO, TURNO "
            "from MVGERAL where CODEMPRESA = '01' and CODPROD = '000001' and CODGRADE = :G "
            "order by DT_MOVIMENTO, SEQUENCIA"));
        q.ParamByName(QStringLiteral("G")).SetAsString(grade);
        q.Open();
        size_t i = 0;
        for (q.First(); !q.Eof(); q.Next(), ++i) {
            ASSERT_LT(i, esperado.size()) << "linha a mais";
            const TLinha& e = esperado[i];
            SCOPED_TRACE(QStringLiteral("linha %1 (%2 %3)").arg(i).arg(e.documento, e.tipo).toStdString());
            EXPECT_EQ(q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate(),
                      QDate::fromString(e.data, QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed(), e.documento);
            EXPECT_EQ(q.FieldByName(QStringLiteral("TIPOMOV")).AsString(), e.tipo);
            EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), e.sequencia);
            EXPECT_NEAR(q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat(), e.estoqAnt, 1e-9);
            EXPECT_NEAR(q.FieldByName(QStringLiteral("PRECMEDANT")).AsFloat(), e.medioAnt, 1e-9);
            EXPECT_NEAR(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), e.medio, 1e-9);
            EXPECT_NEAR(q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat(), e.custo, 1e-9);
            EXPECT_NE(q.FieldByName(QStringLiteral("TURNO")).AsString(), QStringLiteral("%"));
        }
        EXPECT_EQ(i, esperado.size()) << "linhas a menos";
        q.SQL().SetText(QStringLiteral("select ESTOQUE, PRECOMEDIO, PRECOCUSTO from COMPPROD "
                                       "where CODEMPRESA = '01' and CODPROD = '000001' and CODGRADE = :G"));
        q.ParamByName(QStringLiteral("G")).SetAsString(grade);
        q.Open();
        ASSERT_FALSE(q.IsEmpty()) << "sem saldo em COMPPROD";
        EXPECT_NEAR(q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat(), saldo.estoque, 1e-9);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), saldo.medio, 1e-9);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat(), saldo.custo, 1e-9);
    }

    int ContaMvGeral(TConexao* c)
    {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(QStringLiteral("select count(*) as N from MVGERAL"));
        q.Open();
        return q.FieldByName(QStringLiteral("N")).AsInteger();
    }

    std::unique_ptr<TStoredProcBdeDbExpress> m_sp;
    TPausaEstoque m_pausaAnterior;
    int m_pausas = 0;
};

const TMov kNF1{QStringLiteral("10/01/2026"), QStringLiteral("F"), QStringLiteral("0000000001"), QStringLiteral("NF1"), QStringLiteral("01"), 10, 5};
const TMov kNF2{QStringLiteral("12/01/2026"), QStringLiteral("F"), QStringLiteral("0000000001"), QStringLiteral("NF2"), QStringLiteral("01"), 10, 8};
const TMov kP1{QStringLiteral("11/01/2026"), QStringLiteral("C"), QStringLiteral("0000000002"), QStringLiteral("P1"), QStringLiteral("55"), 4, 0};
const TMov kNF3{QStringLiteral("11/01/2026"), QStringLiteral("F"), QStringLiteral("0000000001"), QStringLiteral("NF3"), QStringLiteral("01"), 6, 2};

TEST_F(EstoqueMvGeral, MovimentosForaDeOrdemMantemSaldosMedioESequencia)
{
    TGravadorMensagens msgs;
    // A movement of another grade must never be touched by this product's walks.
    ASSERT_TRUE(Grava({QStringLiteral("09/01/2026"), QStringLiteral("F"), QStringLiteral("0000000001"),
                       QStringLiteral("NFG"), QStringLiteral("01"), 3, 7},
                      QStringLiteral("I"), QStringLiteral("0001")));
    ASSERT_TRUE(Grava(kNF1, QStringLiteral("I")));
    ASSERT_TRUE(Grava(kNF2, QStringLiteral("I")));
    ConfereLivro({{QStringLiteral("10/01/2026"), QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {QStringLiteral("12/01/2026"), QStringLiteral("NF2"), QStringLiteral("01"), 1, 10, 5, 6.5, 8}},
                 {20, 6.5, 0});

    // An earlier day, then a second movement on that day.
    ASSERT_TRUE(Grava(kP1, QStringLiteral("I")));
    ASSERT_TRUE(Grava(kNF3, QStringLiteral("I")));
    ConfereLivro({{QStringLiteral("10/01/2026"), QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {QStringLiteral("11/01/2026"), QStringLiteral("P1"), QStringLiteral("55"), 1, 10, 5, 5, 0},
                  {QStringLiteral("11/01/2026"), QStringLiteral("NF3"), QStringLiteral("01"), 2, 6, 5, 3.5, 2},
                  {QStringLiteral("12/01/2026"), QStringLiteral("NF2"), QStringLiteral("01"), 1, 12, 3.5, 122.0 / 22, 8}},
                 {22, 122.0 / 22, 0});

    // Alteration of the first movement of a day: the rest of the day and the later days follow.
    TMov p1 = kP1;
    p1.quantidade = 8;
    ASSERT_TRUE(Grava(p1, QStringLiteral("A")));
    ConfereLivro({{QStringLiteral("10/01/2026"), QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {QStringLiteral("11/01/2026"), QStringLiteral("P1"), QStringLiteral("55"), 1, 10, 5, 5, 0},
                  {QStringLiteral("11/01/2026"), QStringLiteral("NF3"), QStringLiteral("01"), 2, 2, 5, 2.75, 2},
                  {QStringLiteral("12/01/2026"), QStringLiteral("NF2"), QStringLiteral("01"), 1, 8, 2.75, 102.0 / 18, 8}},
                 {18, 102.0 / 18, 0});

    // Writing "I" again on the same key adds the quantity.
    ASSERT_TRUE(Grava(kNF2, QStringLiteral("I")));
    ConfereLivro({{QStringLiteral("10/01/2026"), QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {QStringLiteral("11/01/2026"), QStringLiteral("P1"), QStringLiteral("55"), 1, 10, 5, 5, 0},
                  {QStringLiteral("11/01/2026"), QStringLiteral("NF3"), QStringLiteral("01"), 2, 2, 5, 2.75, 2},
                  {QStringLiteral("12/01/2026"), QStringLiteral("NF2"), QStringLiteral("01"), 1, 8, 2.75, 182.0 / 28, 8}},
                 {28, 182.0 / 28, 0});
    ASSERT_TRUE(Grava(kNF2, QStringLiteral("A")));

    // Removal of the last movement of a day closes the sequence and re-walks the later days.
    ASSERT_TRUE(Grava(kNF3, QStringLiteral("E")));
    ConfereLivro({{QStringLiteral("10/01/2026"), QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {QStringLiteral("11/01/2026"), QStringLiteral("P1"), QStringLiteral("55"), 1, 10, 5, 5, 0},
                  {QStringLiteral("12/01/2026"), QStringLiteral("NF2"), QStringLiteral("01"), 1, 2, 5, 7.5, 8}},
                 {12, 7.5, 0});

    // A movement placed first in the middle of a day moves the others down.
    Executa(ZeZidivud.get(),
            QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, TURNO, SEQUENCIA) values ('01', 'A', '0000000000', "
                           "'MAN1', '000001', '0000', '2026-01-11', '54', 1, 'T1', 1)"));
    ConfereLivro({{QStringLiteral("10/01/2026"), QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {QStringLiteral("11/01/2026"), QStringLiteral("MAN1"), QStringLiteral("54"), 1, 10, 5, 5, 0},
                  {QStringLiteral("11/01/2026"), QStringLiteral("P1"), QStringLiteral("55"), 2, 9, 5, 5, 0},
                  {QStringLiteral("12/01/2026"), QStringLiteral("NF2"), QStringLiteral("01"), 1, 1, 5, 85.0 / 11, 8}},
                 {11, 85.0 / 11, 0});
    // The walk keeps every shift as the writer left it.
    EXPECT_EQ(Valor(QStringLiteral("select TURNO from MVGERAL where DOCUMENTO = 'MAN1'")).toString(), QStringLiteral("T1"));

    // Removing the first day: stock goes negative, an entry that brings it above zero takes its own cost.
    Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL where DOCUMENTO = 'NF1'"));
    ConfereLivro({{QStringLiteral("11/01/2026"), QStringLiteral("MAN1"), QStringLiteral("54"), 1, 0, 0, 0, 0},
                  {QStringLiteral("11/01/2026"), QStringLiteral("P1"), QStringLiteral("55"), 2, -1, 0, 0, 0},
                  {QStringLiteral("12/01/2026"), QStringLiteral("NF2"), QStringLiteral("01"), 1, -9, 0, 8, 8}},
                 {1, 8, 0});

    // The other grade kept its own values.
    ConfereLivro({{QStringLiteral("09/01/2026"), QStringLiteral("NFG"), QStringLiteral("01"), 1, 0, 0, 7, 7}}, {3, 7, 0},
                 QStringLiteral("0001"));
    EXPECT_TRUE(msgs.registros.isEmpty());

    // Position at the end of a day.
    double qtd = -1, medio = -1, custo = -1;
    PPosicaoEstoqueData(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("0000"),
                        QDate(2026, 1, 11), qtd, medio, custo);
    EXPECT_DOUBLE_EQ(qtd, -9);
    PPosicaoEstoqueData(RoDuduriv.get(), QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("0000"),
                        QDate(2026, 1, 1), qtd, medio, custo);
    EXPECT_DOUBLE_EQ(qtd, 0);
}

TEST_F(EstoqueMvGeral, RemoverUnicoMovimentoZeraSaldoERemocaoParcialBaixaQuantidade)
{
    TGravadorMensagens msgs;
    ASSERT_TRUE(Grava(kNF1, QStringLiteral("I")));
    TMov parte = kNF1;
    parte.quantidade = 4;
    ASSERT_TRUE(Grava(parte, QStringLiteral("E")));
    ConfereLivro({{QStringLiteral("10/01/2026"), QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5}}, {6, 5, 0});
    ASSERT_TRUE(Grava(kNF1, QStringLiteral("E")));
    ConfereLivro({}, {0, 0, 0});
}

TEST_F(EstoqueMvGeral, BaixarOutroProdutoMovimentaOProdutoLigado)
{
    Executa(ZeZidivud.get(), QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODPRODBAIXA) values ('000002', 'KIT', '000001')"));
    TMvGeral mv = Movimento({QStringLiteral("10/01/2026"), QStringLiteral("C"), QStringLiteral("0000000002"),
                             QStringLiteral("P9"), QStringLiteral("55"), 2, 0},
                            QStringLiteral("I"));
    mv.CodProd = QStringLiteral("000002");
    mv.PrecoVenda = 3;
    mv.Baixar_Outro_Produto = QStringLiteral("S");
    ASSERT_TRUE(FGrava_MvGeral(m_sp.get(), mv));
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from MVGERAL where DOCUMENTO = 'P9'")).toString(), QStringLiteral("000001"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000001'")).toDouble(), -2);
}

TEST_F(EstoqueMvGeral, GravadorDbxUsaParametrosDoServidor)
{
    TStoredProcBdeDbExpress sp(ZeZidivud.get());
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TGravadorMensagens msgs;
    EXPECT_TRUE(FGrava_MvGeralDbx(&sp, Movimento(kNF1, QStringLiteral("I"))));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000001'")).toDouble(), 10);
    EXPECT_TRUE(msgs.registros.isEmpty());
    EXPECT_FALSE(FGrava_MvGeralDbx(&sp, Movimento(kNF1, QStringLiteral("X"))));
    ASSERT_EQ(msgs.registros.size(), 1);
    EXPECT_EQ(msgs.registros[0].texto, QStringLiteral("Foi passada uma operação inválida p/ a função \"FGrava_MvGeralDbx\"!"));
}

TEST_F(EstoqueMvGeral, FalhasAvisamEDevolvemFalso)
{
    struct Caso {
        QString data, tipo, op, documento;
        QString mensagem; // start of the message; empty: no message
    } casos[] = {
        {QStringLiteral("10/01/2026"), QStringLiteral("05"), QStringLiteral("X"), QStringLiteral("D1"),
         QStringLiteral("Foi passada uma operação inválida p/ a função \"FGrava_MvGeral\"!")},
        {QStringLiteral("10/01/2026"), QStringLiteral("05"), QString(), QStringLiteral("D1"),
         QStringLiteral("Foi passada uma operação inválida p/ a função \"FGrava_MvGeral\"!")},
        {QStringLiteral("31/02/2026"), QStringLiteral("05"), QStringLiteral("I"), QStringLiteral("D1"),
         QStringLiteral("Erro ao tentar incluir na MvGeral: \"A data do movimento é inválida!\"")},
        {QStringLiteral("  /  /    "), QStringLiteral("05"), QStringLiteral("A"), QStringLiteral("D1"),
         QStringLiteral("Erro ao tentar alterar na MvGeral: \"A data do movimento é inválida!\"")},
        {QStringLiteral("xx"), QStringLiteral("55"), QStringLiteral("E"), QStringLiteral("D1"),
         QStringLiteral("Erro ao tentar excluir na MvGeral: \"A data do movimento é inválida!\"")},
        // Removing what is not there: the database's message, advice by movement type.
        {QStringLiteral("10/01/2026"), QStringLiteral("05"), QStringLiteral("E"), QStringLiteral("D1"),
         QStringLiteral("Ocorreu o seguinte erro durante a exclusão  no arquivo MvGeral:\r")},
        // A document too long for the column.
        {QStringLiteral("10/01/2026"), QStringLiteral("50"), QStringLiteral("I"), QStringLiteral("DOCUMENTO-LONGO"),
         QStringLiteral("Ocorreu o seguinte erro durante a inclusão  no arquivo MvGeral:\r")},
        {QStringLiteral("10/01/2026"), QStringLiteral("49"), QStringLiteral("A"), QStringLiteral("DOCUMENTO-LONGO"),
         QStringLiteral("Ocorreu o seguinte erro durante a alteração no arquivo MvGeral:\r")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.data + QLatin1Char(' ') + c.op + QLatin1Char(' ') + c.tipo).toStdString());
        TGravadorMensagens msgs;
        EXPECT_FALSE(Grava({c.data, QStringLiteral("A"), QStringLiteral("0000000000"), c.documento, c.tipo, 1, 0}, c.op));
        ASSERT_EQ(msgs.registros.size(), 1);
        EXPECT_TRUE(msgs.registros[0].texto.startsWith(c.mensagem)) << msgs.registros[0].texto.toStdString();
        if (c.mensagem.startsWith(QLatin1String("Ocorreu"))) {
            const bool entrada = c.tipo < QLatin1String("50");
            EXPECT_TRUE(msgs.registros[0].texto.endsWith(
                entrada ? QStringLiteral("\rExclua o produto e inclua novamente!")
                        : QStringLiteral("\rCancele o faturamento e fature novamente o pedido!")));
        }
    }
    EXPECT_EQ(ContaMvGeral(ZeZidivud.get()), 0);
}

TEST_F(EstoqueMvGeral, FalhaDentroDaTransacaoDoChamadorNaoDeixaNada)
{
    TGravadorMensagens msgs;
    RoDuduriv->StartTransaction();
    ASSERT_TRUE(Grava(kNF1, QStringLiteral("I")));
    TMov inexistente = kNF2;
    EXPECT_FALSE(Grava(inexistente, QStringLiteral("E")));
    TMov longo = kNF3;
    longo.documento = QStringLiteral("DOCUMENTO-LONGO");
    EXPECT_FALSE(Grava(longo, QStringLiteral("I")));
    EXPECT_EQ(msgs.registros.size(), 2);
    // Inside the transaction only the good write is there, with its balance.
    ConfereLivro({{QStringLiteral("10/01/2026"), QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5}}, {10, 5, 0},
                 QStringLiteral("0000"), RoDuduriv.get());
    // The caller rolls back: nothing at all remains.
    RoDuduriv->Rollback();
    EXPECT_EQ(ContaMvGeral(ZeZidivud.get()), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD")).toInt(), 0);
}

// Another connection holds the balance row changed and not committed, and
// the writer's transaction does not wait for it. The writer never pauses nor
// asks: alone it tells the user at once; inside a stock transaction the
// whole transaction is rolled back and run again, a bounded number of times,
// and the user gets one clear message when it gives up.
TEST_F(EstoqueMvGeral, ConflitoDeBloqueioRefazATransacaoInteiraSemPausa)
{
    struct Caso {
        const char* nome;
        bool numaTransacaoDeEstoque;
        int liberaNaTentativa; // 0: the other terminal never lets go
        bool gravou;
        int execucoes;
    } casos[] = {
        {"escritor sozinho", false, 0, false, 1},
        {"transação desiste", true, 0, false, kTentativasEstoque},
        {"transação refeita depois que o outro libera", true, 2, true, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_pausas = 0;
        Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL"));
        Executa(ZeZidivud.get(), QStringLiteral("delete from COMPPROD"));
        {
            TGravadorMensagens semMsgs;
            ASSERT_TRUE(Grava(kNF1, QStringLiteral("I")));
        }
        const int esperaAnterior = DefineEsperaTrava(0);
        IniciaTransacaoDbx(ZeZidivud.get());
        Executa(ZeZidivud.get(), QStringLiteral("update COMPPROD set ESTOQUE = ESTOQUE where CODPROD = '000001'"));

        TGravadorMensagens msgs;
        int execucoes = 0;
        QStringList repeticoes;
        const auto avisoAnterior = DefineAntesDeRepetirEstoque([&](int tentativa) {
            repeticoes << QString::number(tentativa);
            if (tentativa == c.liberaNaTentativa)
                CancelaTransacaoDbx(ZeZidivud.get());
        });
        bool gravou = false;
        QString erro;
        if (!c.numaTransacaoDeEstoque) {
            RoDuduriv->StartTransaction();
            ++execucoes;
            gravou = Grava(kNF2, QStringLiteral("I"));
            RoDuduriv->Rollback();
        } else {
            try {
                ExecutaTransacaoEstoque(RoDuduriv.get(), [&] {
                    ++execucoes;
                    // A row of the caller's own before the ledger: it goes
                    // with every rolled-back run.
                    Executa(RoDuduriv.get(), QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, "
                                                            "DOCUMENTO, CODPROD, CODGRADE, QUANTIDADE) values ('01', "
                                                            "'2026-01-12', 'E', 'NF2', '000001', '0000', 10)"));
                    if (!Grava(kNF2, QStringLiteral("I")))
                        throw Exception(QStringLiteral("não gravou"));
                });
                gravou = true;
            } catch (const EConflitoEstoque& e) {
                erro = e.Message();
            }
        }
        DefineAntesDeRepetirEstoque(avisoAnterior);
        CancelaTransacaoDbx(ZeZidivud.get());
        DefineEsperaTrava(esperaAnterior);

        EXPECT_EQ(gravou, c.gravou);
        EXPECT_EQ(execucoes, c.execucoes);
        EXPECT_EQ(repeticoes.size(), c.execucoes - 1);
        EXPECT_EQ(m_pausas, 0);
        if (!c.numaTransacaoDeEstoque) {
            ASSERT_EQ(msgs.registros.size(), 1);
            EXPECT_EQ(msgs.registros[0].texto,
                      QStringLiteral("Ocorreu o seguinte erro durante a inclusão  no arquivo MvGeral:\rO estoque do "
                                     "produto 000001 está sendo gravado por outro terminal. Tente novamente.\r"
                                     "Exclua o produto e inclua novamente!"));
        } else {
            // Inside the transaction the writer asks nothing and tells nothing.
            EXPECT_TRUE(msgs.registros.isEmpty()) << msgs.Textos().join(QLatin1Char('|')).toStdString();
        }
        // The user is told which product another terminal holds.
        if (c.numaTransacaoDeEstoque && !c.gravou)
            EXPECT_EQ(erro, QStringLiteral("O estoque do produto 000001 está sendo gravado por outro terminal. Tente "
                                           "novamente."));
        EXPECT_FALSE(RoDuduriv->InTransaction());
        EXPECT_EQ(ContaMvGeral(ZeZidivud.get()), c.gravou ? 2 : 1);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVENTSAI")).toInt(), c.gravou ? 1 : 0);
        Executa(ZeZidivud.get(), QStringLiteral("delete from MVENTSAI"));
    }
}

// Which refusals of the engine may be run again: a holder that has ended, or
// one still running that began after the write started waiting (the rows
// changed hands to a third save when the first let go); one that held them
// the whole wait is a stuck terminal and the user is told.
TEST_F(EstoqueMvGeral, DetentorEncerradoOuOutroQueTomouALinhaDepois)
{
    IniciaTransacaoDbx(ZeZidivud.get());
    const qint64 ativa =
        FPrimeiroValor(ZeZidivud.get(), QStringLiteral("select current_transaction from rdb$database")).toLongLong();
    QThread::msleep(300);
    const auto conflito = [](qint64 transacao) {
        return EDatabaseError(QStringLiteral("deadlock - update conflicts with concurrent update - concurrent "
                                             "transaction number is %1")
                                  .arg(transacao),
                              QStringLiteral("-913"));
    };
    struct Caso {
        const char* nome;
        qint64 transacao;
        qint64 esperouMs;
        bool repete;
    } casos[] = {
        {"detentor encerrado", ativa + 1000000, 1900, true},
        {"detentor que segurou a espera toda", ativa, 100, false},
        {"outro que tomou a linha depois do início da espera", ativa, 60000, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FDetentorEncerrou(RoDuduriv.get(), conflito(c.transacao), c.esperouMs), c.repete);
        // What the ledger writer found travels with its refusal.
        EXPECT_EQ(FDetentorEncerrou(RoDuduriv.get(), EConflitoEstoque(QStringLiteral("x"), c.transacao, c.repete), 0),
                  c.repete);
    }
    CancelaTransacaoDbx(ZeZidivud.get());
}

// Two lines of one invoice on the same ledger key make one row: quantities
// add up and cost and entry price are weighted by quantity, so a bonus line
// at 0 lowers them; the average follows the row's cost.
TEST_F(EstoqueMvGeral, SegundaInclusaoNaMesmaChavePonderaCustoEPrecoDeEntrada)
{
    struct Linha {
        double quantidade, custo, entrada;
    };
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        double quantidade, custo, entrada;
    } casos[] = {
        {"10 a 5,00 e 10 a 8,00", {{10, 5, 5.5}, {10, 8, 8.5}}, 20, 6.5, 7},
        {"mais uma bonificação a 0", {{10, 5, 5.5}, {10, 8, 8.5}, {10, 0, 0}}, 30, 130.0 / 3 / 10, 14.0 * 10 / 30},
        {"bonificação primeiro", {{10, 0, 0}, {30, 4, 4}}, 40, 3, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL"));
        Executa(ZeZidivud.get(), QStringLiteral("delete from COMPPROD"));
        TGravadorMensagens msgs;
        for (const Linha& l : c.linhas) {
            TMvGeral mv = Movimento({kNF1.data, kNF1.agente, kNF1.codigoAgente, kNF1.documento, kNF1.tipo, l.quantidade,
                                     l.custo},
                                    QStringLiteral("I"));
            mv.PrecoEntrada = l.entrada;
            ASSERT_TRUE(FGrava_MvGeral(m_sp.get(), mv));
        }
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select count(*) over () as N, QUANTIDADE, PRECOCUSTO, PRECOENTRADA, PRECOMEDIO "
                                       "from MVGERAL"));
        q.Open();
        EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), c.quantidade, 1e-9);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat(), c.custo, 1e-9);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("PRECOENTRADA")).AsFloat(), c.entrada, 1e-9);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), c.custo, 1e-9);
        EXPECT_NEAR(Valor(QStringLiteral("select PRECOMEDIO from COMPPROD")).toDouble(), c.custo, 1e-9);
        EXPECT_TRUE(msgs.registros.isEmpty()) << msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(EstoqueMvGeral, NomesDosTiposDeMovimento)
{
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("01"), QStringLiteral("Entrada")},  {QStringLiteral("05"), QStringLiteral("Entradas")},
        {QStringLiteral("51"), QStringLiteral("Saida ")},   {QStringLiteral("54"), QStringLiteral("Saida ")},
        {QStringLiteral("55"), QStringLiteral("Saída PDV")}, {QStringLiteral("08"), QStringLiteral("Troca por Orçamento")},
        {QStringLiteral("45"), QStringLiteral("Ent. Medição Física")},
        {QStringLiteral("95"), QStringLiteral("Saída Medição Física")},
        {QStringLiteral("96"), QStringLiteral("Saída Encerrante")},
        {QStringLiteral("03"), QString()}, {QStringLiteral("50"), QString()}, {QStringLiteral("99"), QString()},
        {QString(), QString()}, {QStringLiteral(" 5"), QString()}, {QStringLiteral("5"), QString()},
    };
    for (const auto& [codigo, nome] : casos)
        EXPECT_EQ(MvGeralTipoMovNames(codigo), nome) << codigo.toStdString();
}

TEST_F(EstoqueMvGeral, VerificaQuantidadeGravada)
{
    QDir(PastaTemporaria()).mkdir(QStringLiteral("log"));
    const QString pastaAnterior = PastaLogErroEstoque();
    DefinePastaLogErroEstoque(PastaTemporaria() + QStringLiteral("/log"));
    Executa(ZeZidivud.get(), QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000001', 'GASOLINA', 'P')"));
    Executa(ZeZidivud.get(), QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000009', 'LAVAGEM', 'S')"));
    TGravadorMensagens msgs;
    ASSERT_TRUE(Grava({QStringLiteral("10/01/2026"), QStringLiteral("C"), QStringLiteral("0000000002"),
                       QStringLiteral("P1"), QStringLiteral("55"), 3, 0},
                      QStringLiteral("I")));
    Executa(ZeZidivud.get(), QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE) "
                                            "values ('01', '55', '0000000002', 'P1', '000001', 'S1')"));
    Executa(ZeZidivud.get(), QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE) "
                                            "values ('01', '55', '0000000002', 'P1', '000001', 'S2')"));
    struct Caso {
        QString produto;
        double esperada;
        bool serie;
        QString erro; // empty: passes
    } casos[] = {
        {QStringLiteral("000001"), 3, false, QString()},
        {QStringLiteral("000009"), 7, true, QString()},
        {QStringLiteral("000001"), 2, false,
         QStringLiteral("A quantidade gravada no movimento de estoque do produto 000001\rdo documento P1 na filial 01 "
                        "não confere com a quantidade esperada.\resperado: 2,00  encontrado: 3,00")},
        {QStringLiteral("000001"), 3, true,
         QStringLiteral("A quantidade gravada no movimento de estoque do produto 000001\rdo documento P1 na filial 01 "
                        "não confere com a quantidade esperada,\rou com os números de série gravados.\r"
                        "esperado: 3,00  mov. estoque: 3,00  séries: 2,00")},
    };
    for (const Caso& c : casos) {
        if (c.erro.isEmpty()) {
            EXPECT_NO_THROW(VerificaQtdeMvGeral(QStringLiteral("01"), QStringLiteral("C"), QStringLiteral("0000000002"),
                                                c.produto, QStringLiteral("55"), QStringLiteral("P1"), c.esperada, c.serie));
            continue;
        }
        try {
            VerificaQtdeMvGeral(QStringLiteral("01"), QStringLiteral("C"), QStringLiteral("0000000002"), c.produto,
                                QStringLiteral("55"), QStringLiteral("P1"), c.esperada, c.serie);
            ADD_FAILURE() << "sem exceção";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
    }
    QFile log(PastaTemporaria() + QStringLiteral("/log/ERRO_EST_") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))
              + QStringLiteral(".TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 12);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Log iniciado às ")));
    EXPECT_EQ(linhas[1], QString());
    EXPECT_EQ(linhas[3], QStringLiteral("Erro gravando movimentação do produto 000001 do documento P1 do tipo 55"));
    EXPECT_EQ(linhas[4], QStringLiteral("da filial 01, agente C 0000000002"));
    EXPECT_EQ(linhas[5], QStringLiteral("esperado: 2,00  encontrado: 3,00"));
    EXPECT_EQ(linhas[6], QString());
    EXPECT_EQ(linhas[10], QStringLiteral("esperado: 3,00  mov. estoque: 3,00  séries: 2,00"));
    DefinePastaLogErroEstoque(pastaAnterior);
}

// The stock error log goes to the program's dados/ folder, made when
// missing; a log that cannot be written at all leaves the check's own
// message to the user.
TEST_F(EstoqueMvGeral, LogDeErroDeEstoqueNaPastaDados)
{
    const QString pastaAnterior = PastaLogErroEstoque();
    const QString programa = PastaTemporaria() + QStringLiteral("/programa");
    QDir().mkpath(programa);
    DefinePastaPrograma(programa);
    DefinePastaLogErroEstoque(QString());
    EXPECT_EQ(PastaLogErroEstoque(), programa + QStringLiteral("/dados/HalvexCS"));
    Executa(ZeZidivud.get(), QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000001', 'GASOLINA', 'P')"));
    {
        TGravadorMensagens msgs;
        ASSERT_TRUE(Grava({QStringLiteral("10/01/2026"), QStringLiteral("C"), QStringLiteral("0000000002"),
                           QStringLiteral("P1"), QStringLiteral("55"), 3, 0},
                          QStringLiteral("I")));
    }
    const QString esperado = QStringLiteral("A quantidade gravada no movimento de estoque do produto 000001\rdo documento "
                                            "P1 na filial 01 não confere com a quantidade esperada.\resperado: 2,00  "
                                            "encontrado: 3,00");
    auto verifica = [&] {
        try {
            VerificaQtdeMvGeral(QStringLiteral("01"), QStringLiteral("C"), QStringLiteral("0000000002"),
                                QStringLiteral("000001"), QStringLiteral("55"), QStringLiteral("P1"), 2, false);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("sem exceção");
    };
    EXPECT_EQ(verifica(), esperado);
    const QString nome = QStringLiteral("/ERRO_EST_") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))
                         + QStringLiteral(".TXT");
    QFile log(programa + QStringLiteral("/dados/HalvexCS") + nome);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("esperado: 2,00  encontrado: 3,00")));
    // A file where the folder should be: no log, the check's message still.
    QFile estorvo(PastaTemporaria() + QStringLiteral("/estorvo"));
    ASSERT_TRUE(estorvo.open(QIODevice::WriteOnly));
    estorvo.close();
    DefinePastaLogErroEstoque(PastaTemporaria() + QStringLiteral("/estorvo/HalvexCS"));
    EXPECT_THROW(GravaLogErroEstoque(QStringLiteral("x")), Exception);
    EXPECT_EQ(verifica(), esperado);
    DefinePastaPrograma(QString());
    DefinePastaLogErroEstoque(pastaAnterior);
}

namespace {

// One movement of product 000001, grade 0000, branch 01, through the writer.
struct TPasso {
    QString data, documento, tipo;
    double quantidade, custo;
};

TMov MovDoPasso(const TPasso& p)
{
    const bool compra = p.tipo == QLatin1String("01");
    const bool manual = p.tipo == QLatin1String("05") || p.tipo == QLatin1String("54");
    return {p.data, compra ? QStringLiteral("F") : manual ? QStringLiteral("A") : QStringLiteral("C"),
            compra ? QStringLiteral("0000000001") : manual ? QStringLiteral("0000000000") : QStringLiteral("0000000002"),
            p.documento, p.tipo, p.quantidade, p.custo};
}

} // namespace

// Every entry with a cost weighs it into the average; an entry without cost
// and every exit leave it; a movement written on an earlier day changes the
// averages after it.
TEST_F(EstoqueMvGeral, MedioPonderadoPorEntradasComCusto)
{
    const QString d10 = QStringLiteral("10/01/2026"), d11 = QStringLiteral("11/01/2026"),
                  d12 = QStringLiteral("12/01/2026");
    struct Caso {
        const char* nome;
        std::vector<TPasso> passos;
        std::vector<TLinha> livro;
        TSaldo saldo;
    } casos[] = {
        {"entrada manual com custo",
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 100, 5}, {d10, QStringLiteral("E1"), QStringLiteral("05"), 50, 8}},
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
          {d10, QStringLiteral("E1"), QStringLiteral("05"), 2, 100, 5, 6, 8}},
         {150, 6, 0}},
        {"entrada manual sem custo",
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 100, 5}, {d10, QStringLiteral("E1"), QStringLiteral("05"), 50, 0}},
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
          {d10, QStringLiteral("E1"), QStringLiteral("05"), 2, 100, 5, 5, 0}},
         {150, 5, 0}},
        {"saída com custo",
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 100, 5}, {d11, QStringLiteral("P1"), QStringLiteral("55"), 30, 9}},
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
          {d11, QStringLiteral("P1"), QStringLiteral("55"), 1, 100, 5, 5, 9}},
         {70, 5, 0}},
        {"devolução sem e com custo",
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 100, 5}, {d10, QStringLiteral("P1"), QStringLiteral("55"), 30, 0},
          {d10, QStringLiteral("T1"), QStringLiteral("09"), 10, 0}, {d11, QStringLiteral("T2"), QStringLiteral("09"), 10, 6}},
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
          {d10, QStringLiteral("P1"), QStringLiteral("55"), 2, 100, 5, 5, 0},
          {d10, QStringLiteral("T1"), QStringLiteral("09"), 3, 70, 5, 5, 0},
          {d11, QStringLiteral("T2"), QStringLiteral("09"), 1, 80, 5, 460.0 / 90, 6}},
         {90, 460.0 / 90, 0}},
        {"entrada com estoque negativo toma o custo",
         {{d10, QStringLiteral("S1"), QStringLiteral("54"), 10, 0}, {d10, QStringLiteral("E1"), QStringLiteral("05"), 20, 4}},
         {{d10, QStringLiteral("S1"), QStringLiteral("54"), 1, 0, 0, 0, 0},
          {d10, QStringLiteral("E1"), QStringLiteral("05"), 2, -10, 0, 4, 4}},
         {10, 4, 0}},
        {"entrada retroativa muda os médios seguintes",
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 100, 5}, {d12, QStringLiteral("E2"), QStringLiteral("05"), 50, 8},
          {d12, QStringLiteral("P2"), QStringLiteral("55"), 10, 0}, {d11, QStringLiteral("E1"), QStringLiteral("05"), 100, 2}},
         {{d10, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
          {d11, QStringLiteral("E1"), QStringLiteral("05"), 1, 100, 5, 3.5, 2},
          {d12, QStringLiteral("E2"), QStringLiteral("05"), 1, 200, 3.5, 4.4, 8},
          {d12, QStringLiteral("P2"), QStringLiteral("55"), 2, 250, 4.4, 4.4, 0}},
         {240, 4.4, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL"));
        Executa(ZeZidivud.get(), QStringLiteral("delete from COMPPROD"));
        TGravadorMensagens msgs;
        for (const TPasso& p : c.passos)
            ASSERT_TRUE(Grava(MovDoPasso(p), QStringLiteral("I")));
        ConfereLivro(c.livro, c.saldo);
        EXPECT_TRUE(msgs.registros.isEmpty());
    }
}

// The ledger keeps the cost each writer passed on its own row and never
// touches the product's cost in COMPPROD.
TEST_F(EstoqueMvGeral, CustoDoGravadorFicaNaLinhaECustoDoProdutoNaoMuda)
{
    Executa(ZeZidivud.get(), QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOMEDIO, "
                                            "PRECOCUSTO) values ('01', '000001', '0000', 0, 0, 10)"));
    TGravadorMensagens msgs;
    const QString dia = QStringLiteral("10/01/2026");
    ASSERT_TRUE(Grava(MovDoPasso({dia, QStringLiteral("NF1"), QStringLiteral("01"), 100, 5}), QStringLiteral("I")));
    ASSERT_TRUE(Grava(MovDoPasso({dia, QStringLiteral("E1"), QStringLiteral("05"), 50, 7}), QStringLiteral("I")));
    ASSERT_TRUE(Grava(MovDoPasso({dia, QStringLiteral("P1"), QStringLiteral("55"), 5, 7}), QStringLiteral("I")));
    ConfereLivro({{dia, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {dia, QStringLiteral("E1"), QStringLiteral("05"), 2, 100, 5, 850.0 / 150, 7},
                  {dia, QStringLiteral("P1"), QStringLiteral("55"), 3, 150, 850.0 / 150, 850.0 / 150, 7}},
                 {145, 850.0 / 150, 10});
    // Altering the sale keeps its new cost and still leaves the product's alone.
    ASSERT_TRUE(Grava(MovDoPasso({dia, QStringLiteral("P1"), QStringLiteral("55"), 6, 7.5}), QStringLiteral("A")));
    ConfereLivro({{dia, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {dia, QStringLiteral("E1"), QStringLiteral("05"), 2, 100, 5, 850.0 / 150, 7},
                  {dia, QStringLiteral("P1"), QStringLiteral("55"), 3, 150, 850.0 / 150, 850.0 / 150, 7.5}},
                 {144, 850.0 / 150, 10});
    EXPECT_TRUE(msgs.registros.isEmpty());
}

// The writer runs on the connection of the procedure object it is given, in
// that connection's transaction: the caller's rollback takes the row back.
TEST_F(EstoqueMvGeral, GravadorUsaConexaoETransacaoDoProcedimento)
{
    struct Caso {
        const char* nome;
        bool (*gravador)(TStoredProcBdeDbExpress*, const TMvGeral&);
        bool confirma;
        int linhas;
    } casos[] = {
        {"FGrava_MvGeral, desfeita", &FGrava_MvGeral, false, 0},
        {"FGrava_MvGeralDbx, desfeita", &FGrava_MvGeralDbx, false, 0},
        {"FGrava_MvGeralDbx, confirmada", &FGrava_MvGeralDbx, true, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL"));
        Executa(ZeZidivud.get(), QStringLiteral("delete from COMPPROD"));
        TStoredProcBdeDbExpress sp(ZeZidivudLocal.get());
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        TGravadorMensagens msgs;
        ZeZidivudLocal->StartTransaction();
        ASSERT_TRUE(c.gravador(&sp, Movimento(kNF1, QStringLiteral("I"))));
        // Inside the caller's transaction only.
        EXPECT_EQ(ContaMvGeral(ZeZidivudLocal.get()), 1);
        EXPECT_EQ(ContaMvGeral(ZeZidivud.get()), 0);
        EXPECT_EQ(ContaMvGeral(RoDuduriv.get()), 0);
        if (c.confirma)
            ZeZidivudLocal->Commit();
        else
            ZeZidivudLocal->Rollback();
        EXPECT_EQ(ContaMvGeral(ZeZidivud.get()), c.linhas);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD")).toInt(), c.linhas);
        EXPECT_TRUE(msgs.registros.isEmpty());
    }
}

namespace {

// The ledger as a full walk computes it: movements in day order and, within
// a day, in the order they were written; removals close the gap.
struct TRefMov {
    QDate dia;
    QString documento, tipo;
    double quantidade, custo;
    int sequencia;
    double estoqAnt = 0, medioAnt = 0, medio = 0;
};

void RecalculaReferencia(std::vector<TRefMov>& livro, double& estoque, double& medio)
{
    std::sort(livro.begin(), livro.end(), [](const TRefMov& a, const TRefMov& b) {
        return a.dia != b.dia ? a.dia < b.dia : a.sequencia < b.sequencia;
    });
    estoque = 0;
    medio = 0;
    for (TRefMov& m : livro) {
        m.estoqAnt = estoque;
        m.medioAnt = medio;
        const bool entrada = m.tipo <= QLatin1String("50");
        if (entrada && m.custo > 0 && m.quantidade > 0)
            medio = estoque > 0 ? (estoque * medio + m.quantidade * m.custo) / (estoque + m.quantidade) : m.custo;
        m.medio = medio;
        estoque += entrada ? m.quantidade : -m.quantidade;
    }
}

} // namespace

// Movements written at the end, on earlier days, altered and removed leave
// the same rows as a walk of the whole ledger: both the one computed here
// and the database's own walk from the first day.
TEST_F(EstoqueMvGeral, MovimentosNoFimERetroativosIguaisAoRecalculoCompleto)
{
    TGravadorMensagens msgs;
    std::vector<TRefMov> ref;
    const QDate inicio(2026, 1, 10);
    const QString tipos[] = {QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("09"), QStringLiteral("54"),
                             QStringLiteral("55"), QStringLiteral("55")};
    const double custos[] = {0, 3, 5.5, 8};
    quint32 semente = 12345;
    auto sorteia = [&semente](quint32 n) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 16) % n;
    };
    int ultimoDia = 0;
    for (int passo = 0; passo < 80; ++passo) {
        SCOPED_TRACE(passo);
        const quint32 acao = sorteia(10);
        if (acao < 7 || ref.empty()) {
            // Mostly after the last movement; now and then on an earlier day.
            int dia = ultimoDia;
            if (acao == 0 && ultimoDia > 0)
                dia = int(sorteia(quint32(ultimoDia)));
            else if (acao < 3)
                dia = ++ultimoDia;
            TRefMov m{inicio.addDays(dia), QStringLiteral("D%1").arg(passo), tipos[sorteia(6)],
                      double(1 + sorteia(20)), custos[sorteia(4)], 0};
            int ultima = 0;
            for (const TRefMov& r : ref)
                if (r.dia == m.dia)
                    ultima = std::max(ultima, r.sequencia);
            m.sequencia = ultima + 1;
            ASSERT_TRUE(Grava(MovDoPasso({m.dia.toString(QStringLiteral("dd/MM/yyyy")), m.documento, m.tipo,
                                          m.quantidade, m.custo}),
                              QStringLiteral("I")));
            ref.push_back(m);
        } else if (acao < 9) {
            TRefMov& m = ref[sorteia(quint32(ref.size()))];
            m.quantidade = double(1 + sorteia(20));
            m.custo = custos[sorteia(4)];
            ASSERT_TRUE(Grava(MovDoPasso({m.dia.toString(QStringLiteral("dd/MM/yyyy")), m.documento, m.tipo,
                                          m.quantidade, m.custo}),
                              QStringLiteral("A")));
        } else {
            const size_t i = sorteia(quint32(ref.size()));
            const TRefMov m = ref[i];
            ASSERT_TRUE(Grava(MovDoPasso({m.dia.toString(QStringLiteral("dd/MM/yyyy")), m.documento, m.tipo, 0, 0}),
                              QStringLiteral("E")));
            ref.erase(ref.begin() + long(i));
            for (TRefMov& r : ref)
                if (r.dia == m.dia && r.sequencia > m.sequencia)
                    --r.sequencia;
        }
    }
    double estoque = 0, medio = 0;
    RecalculaReferencia(ref, estoque, medio);
    std::vector<TLinha> esperado;
    for (const TRefMov& m : ref)
        esperado.push_back({m.dia.toString(QStringLiteral("dd/MM/yyyy")), m.documento, m.tipo, m.sequencia, m.estoqAnt,
                            m.medioAnt, m.medio, m.custo});
    {
        SCOPED_TRACE("gravado movimento a movimento");
        ConfereLivro(esperado, {estoque, medio, 0});
    }
    // The database's walk of the whole ledger changes nothing.
    EXPECT_EQ(Valor(QStringLiteral("execute block returns (FEITO integer) as begin execute procedure "
                              "PREPROCESSA_MVGERAL('01', '000001', '0000', '2026-01-01', 1, 'A'); FEITO = 1; suspend; end"))
                  .toInt(),
              1);
    {
        SCOPED_TRACE("depois do recálculo completo");
        ConfereLivro(esperado, {estoque, medio, 0});
    }
    EXPECT_TRUE(msgs.registros.isEmpty());
}

// Two terminals write the first movement of a new product: the second one
// finds the balance row the first one created meanwhile. Its quantity is
// added to that row, or, when its transaction cannot see the row, the write
// fails and is done again; never is a quantity lost or a second row made.
TEST_F(EstoqueMvGeral, PrimeiroMovimentoEmDoisTerminaisSomaNoMesmoSaldo)
{
    TGravadorMensagens msgs;
    RoDuduriv->StartTransaction();
    {
        TStoredProcBdeDbExpress outro(ZeZidivudLocal.get());
        outro.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        ZeZidivudLocal->StartTransaction();
        ASSERT_TRUE(FGrava_MvGeralDbx(&outro, Movimento(kNF1, QStringLiteral("I"))));
        ZeZidivudLocal->Commit();
    }
    const TMov venda{kNF1.data, QStringLiteral("C"), QStringLiteral("0000000002"), QStringLiteral("P1"),
                     QStringLiteral("55"), 4, 0};
    // Read committed: the balance the other terminal created is seen at once.
    ASSERT_TRUE(Grava(venda, QStringLiteral("I")));
    RoDuduriv->Commit();
    EXPECT_TRUE(msgs.registros.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD")).toInt(), 1);
    ConfereLivro({{kNF1.data, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                  {kNF1.data, QStringLiteral("P1"), QStringLiteral("55"), 2, 10, 5, 5, 0}},
                 {6, 5, 0});
}

// Two terminals selling the same product on the same day, each in its own
// transaction: the second writer waits for the first one's commit and then
// succeeds, with no retry and no message; with a product that had no
// balance yet, both quantities end up in its one COMPPROD row.
TEST_F(EstoqueMvGeral, DoisTerminaisNoMesmoProdutoEsperamESomam)
{
    const TMov kP2{kNF1.data, QStringLiteral("C"), QStringLiteral("0000000003"), QStringLiteral("P2"),
                   QStringLiteral("55"), 3, 0};
    const TMov kP1Dia{kNF1.data, QStringLiteral("C"), QStringLiteral("0000000002"), QStringLiteral("P1"),
                      QStringLiteral("55"), 4, 0};
    struct Caso {
        const char* nome;
        bool produtoNovo;
    } casos[] = {{"produto sem saldo", true}, {"produto com saldo", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL"));
        Executa(ZeZidivud.get(), QStringLiteral("delete from COMPPROD"));
        TGravadorMensagens msgs;
        m_pausas = 0;
        if (!c.produtoNovo)
            ASSERT_TRUE(FGrava_MvGeralDbx(m_sp.get(), Movimento(kNF1, QStringLiteral("I"))));

        // This terminal writes and holds its transaction open.
        RoDuduriv->StartTransaction();
        ASSERT_TRUE(Grava(c.produtoNovo ? kNF1 : kP1Dia, QStringLiteral("I")));

        bool outroGravou = false;
        std::thread outroTerminal([&] {
            TSQLConnection t(QStringLiteral("ZeZidivudOutroTerminal"));
            t.Configura(Banco(), UsuarioBanco(), SenhaBanco());
            t.Open();
            TStoredProcBdeDbExpress sp(&t);
            sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
            t.StartTransaction();
            outroGravou = FGrava_MvGeralDbx(&sp, Movimento(c.produtoNovo ? kP1Dia : kP2, QStringLiteral("I")));
            if (outroGravou)
                t.Commit();
            else
                t.Rollback();
        });
        // The other terminal is seen waiting on our rows before we commit.
        bool esperando = false;
        for (int i = 0; i < 500 && !esperando; ++i) {
            TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
            q.SQL().SetText(QStringLiteral("select count(*) as N from MON$STATEMENTS where MON$STATE = 1 "
                                           "and MON$ATTACHMENT_ID <> current_connection "
                                           "and MON$SQL_TEXT containing 'MVGERAL'"));
            q.Open();
            esperando = q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
            if (!esperando)
                QThread::msleep(10);
        }
        RoDuduriv->Commit();
        outroTerminal.join();
        EXPECT_TRUE(esperando);
        EXPECT_TRUE(outroGravou);
        EXPECT_EQ(m_pausas, 0);
        EXPECT_TRUE(msgs.registros.isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPROD")).toInt(), 1);
        if (c.produtoNovo)
            ConfereLivro({{kNF1.data, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                          {kNF1.data, QStringLiteral("P1"), QStringLiteral("55"), 2, 10, 5, 5, 0}},
                         {6, 5, 0});
        else
            ConfereLivro({{kNF1.data, QStringLiteral("NF1"), QStringLiteral("01"), 1, 0, 0, 5, 5},
                          {kNF1.data, QStringLiteral("P1"), QStringLiteral("55"), 2, 10, 5, 5, 0},
                          {kNF1.data, QStringLiteral("P2"), QStringLiteral("55"), 3, 6, 5, 5, 0}},
                         {3, 5, 0});
    }
}

namespace {

// A ledger written movement by movement at the end of each day, then some of
// its movements removed (one by one through the writer, or together by one
// DELETE statement).
struct TCasoRemocao {
    const char* nome;
    std::vector<TPasso> livro;
    std::vector<QString> removidos;
    bool numaInstrucao;
};

} // namespace

// A removal closes the gap in its day's order and carries the balances and
// averages to every later movement in one walk: the ledger left is the one a
// walk of the whole ledger computes.
TEST_F(EstoqueMvGeral, RemocaoNoInicioDoDiaIgualAoRecalculoCompleto)
{
    // Day 10 is busy: the removed movement comes early, entries with and
    // without cost and exits come after it on the same day and the next ones.
    std::vector<TPasso> dia;
    dia.push_back({QStringLiteral("09/01/2026"), QStringLiteral("E0"), QStringLiteral("01"), 100, 4});
    dia.push_back({QStringLiteral("10/01/2026"), QStringLiteral("V0"), QStringLiteral("55"), 3, 0});
    for (int i = 1; i <= 30; ++i)
        dia.push_back({QStringLiteral("10/01/2026"), QStringLiteral("V%1").arg(i),
                       i % 7 == 0 ? QStringLiteral("01") : i % 5 == 0 ? QStringLiteral("05") : QStringLiteral("55"),
                       double(1 + i % 4), i % 7 == 0 ? 6.5 : 0});
    for (int i = 0; i < 6; ++i)
        dia.push_back({QStringLiteral("%1/01/2026").arg(11 + i), QStringLiteral("L%1").arg(i),
                       i % 2 ? QStringLiteral("01") : QStringLiteral("55"), double(2 + i), i % 2 ? 9.0 : 0});
    std::vector<TPasso> entradaPrimeiro = dia;
    entradaPrimeiro[1] = {QStringLiteral("10/01/2026"), QStringLiteral("V0"), QStringLiteral("01"), 40, 12};
    const TCasoRemocao casos[] = {
        {"saida no inicio do dia", dia, {QStringLiteral("V0")}, false},
        {"entrada com custo no inicio do dia", entradaPrimeiro, {QStringLiteral("V0")}, false},
        {"meio e fim do dia e dia seguinte", dia, {QStringLiteral("V14"), QStringLiteral("V30"), QStringLiteral("L0")}, false},
        {"varias do mesmo dia numa instrucao", dia,
         {QStringLiteral("V0"), QStringLiteral("V7"), QStringLiteral("V8"), QStringLiteral("V29")}, true},
        {"primeiro movimento do livro", dia, {QStringLiteral("E0")}, false},
    };
    for (const TCasoRemocao& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL"));
        Executa(ZeZidivud.get(), QStringLiteral("delete from COMPPROD"));
        std::vector<TRefMov> ref;
        for (const TPasso& p : caso.livro) {
            ASSERT_TRUE(Grava(MovDoPasso(p), QStringLiteral("I")));
            const QDate d = QDate::fromString(p.data, QStringLiteral("dd/MM/yyyy"));
            int seq = 1;
            for (const TRefMov& r : ref)
                seq += r.dia == d ? 1 : 0;
            ref.push_back({d, p.documento, p.tipo, p.quantidade, p.custo, seq});
        }
        if (caso.numaInstrucao) {
            QStringList marcas;
            QVariantList docs;
            for (const QString& doc : caso.removidos) {
                marcas << QStringLiteral(":P%1").arg(marcas.size() + 1);
                docs << doc;
            }
            Executa(ZeZidivud.get(),
                    QStringLiteral("delete from MVGERAL where DOCUMENTO in (%1)").arg(marcas.join(QStringLiteral(", "))), docs);
        } else {
            for (const QString& doc : caso.removidos)
                for (const TPasso& p : caso.livro)
                    if (p.documento == doc)
                        ASSERT_TRUE(Grava(MovDoPasso({p.data, p.documento, p.tipo, 0, 0}), QStringLiteral("E")));
        }
        // What stays, in its order, renumbered within each day.
        std::vector<TRefMov> resto;
        for (const TRefMov& r : ref)
            if (std::find(caso.removidos.begin(), caso.removidos.end(), r.documento) == caso.removidos.end())
                resto.push_back(r);
        std::stable_sort(resto.begin(), resto.end(), [](const TRefMov& a, const TRefMov& b) {
            return a.dia != b.dia ? a.dia < b.dia : a.sequencia < b.sequencia;
        });
        for (size_t i = 0; i < resto.size(); ++i)
            resto[i].sequencia = i > 0 && resto[i - 1].dia == resto[i].dia ? resto[i - 1].sequencia + 1 : 1;
        double estoque = 0, medio = 0;
        RecalculaReferencia(resto, estoque, medio);
        std::vector<TLinha> esperado;
        for (const TRefMov& m : resto)
            esperado.push_back({m.dia.toString(QStringLiteral("dd/MM/yyyy")), m.documento, m.tipo, m.sequencia, m.estoqAnt,
                                m.medioAnt, m.medio, m.custo});
        ConfereLivro(esperado, {estoque, medio, 0});
    }
}

namespace {

// One movement of a document written back into a ledger of several products.
struct TMovDoc {
    QString produto, grade, data, agente, documento, tipo;
    double quantidade, custo;
    QString operacao;
};

TMvGeral MovimentoDaFilial(const QString& filial, const TMovDoc& m)
{
    TMvGeral mv;
    mv.CodEmpresa = filial;
    mv.CodProd = m.produto;
    mv.CodGrade = m.grade;
    mv.Dt_Movimento = m.data;
    mv.TipoAgente = m.agente;
    mv.CodigoAgente = m.agente == QLatin1String("F") ? QStringLiteral("0000000001") : QStringLiteral("0000000002");
    mv.TipoMov = m.tipo;
    mv.Documento = m.documento;
    mv.Quantidade = m.quantidade;
    mv.PrecoCusto = m.custo;
    mv.Operacao = m.operacao;
    return mv;
}

} // namespace

// A document of many back-dated rows over several products (several rows of
// one product, a second inclusion on one key, an alteration and a removal of
// older rows among them) leaves exactly the rows and balances that the same
// movements leave written one by one: each in its own stock transaction, and
// each on its own outside any (the ledger walked at every row).
TEST_F(EstoqueMvGeral, DocumentoRetroativoIgualAosMovimentosUmAUm)
{
    TGravadorMensagens msgs;
    const QString produtos[][2] = {{QStringLiteral("000001"), QStringLiteral("0000")},
                                   {QStringLiteral("000002"), QStringLiteral("0000")},
                                   {QStringLiteral("000003"), QStringLiteral("0001")},
                                   {QStringLiteral("000003"), QStringLiteral("0002")}};
    // The ledger before the document: 20 days of each product, an entry with
    // a cost every fourth day, sales in between.
    std::vector<TMovDoc> base;
    for (int d = 0; d < 20; ++d)
        for (int p = 0; p < 4; ++p) {
            const QString dia = QDate(2026, 1, 1).addDays(d).toString(QStringLiteral("dd/MM/yyyy"));
            if (d % 4 == 0)
                base.push_back({produtos[p][0], produtos[p][1], dia, QStringLiteral("F"),
                                QStringLiteral("NF%1").arg(d), QStringLiteral("01"), 40.0 + p, 3.0 + d * 0.37 + p,
                                QStringLiteral("I")});
            base.push_back({produtos[p][0], produtos[p][1], dia, QStringLiteral("C"), QStringLiteral("V%1").arg(d),
                            QStringLiteral("55"), 1.5 + (d + p) % 7, 0, QStringLiteral("I")});
        }
    // The document: back-dated rows, out of date order, several per product.
    std::vector<TMovDoc> doc;
    const char* const dias[] = {"15/01/2026", "03/01/2026", "09/01/2026", "02/01/2026", "12/01/2026", "06/01/2026"};
    for (int i = 0; i < 24; ++i) {
        const int p = i % 4;
        const bool entrada = i % 5 == 2;
        doc.push_back({produtos[p][0], produtos[p][1], QString::fromLatin1(dias[i % 6]),
                       entrada ? QStringLiteral("F") : QStringLiteral("C"), QStringLiteral("DOC%1").arg(i / 6),
                       entrada ? QStringLiteral("05") : QStringLiteral("51"), 2.25 + i % 3, entrada ? 4.1 + i : 0,
                       QStringLiteral("I")});
    }
    // The same key again (its quantity adds up), an older row altered and
    // another removed.
    doc.push_back(doc[1]);
    doc.push_back({QStringLiteral("000002"), QStringLiteral("0000"), QStringLiteral("05/01/2026"),
                   QStringLiteral("F"), QStringLiteral("NF4"), QStringLiteral("01"), 55, 9.5, QStringLiteral("A")});
    doc.push_back({QStringLiteral("000001"), QStringLiteral("0000"), QStringLiteral("04/01/2026"),
                   QStringLiteral("C"), QStringLiteral("V3"), QStringLiteral("55"), 0, 0, QStringLiteral("E")});

    // Branch 01: each movement on its own, outside any transaction of the
    // caller; 02: each in its own stock transaction; 03: the document in one.
    for (const QString& filial : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})
        for (const TMovDoc& m : base)
            ASSERT_TRUE(FGrava_MvGeral(m_sp.get(), MovimentoDaFilial(filial, m)));
    for (const TMovDoc& m : doc)
        ASSERT_TRUE(FGrava_MvGeral(m_sp.get(), MovimentoDaFilial(QStringLiteral("01"), m)));
    for (const TMovDoc& m : doc)
        ExecutaTransacaoEstoque(RoDuduriv.get(), [&] {
            if (!FGrava_MvGeral(m_sp.get(), MovimentoDaFilial(QStringLiteral("02"), m)))
                throw Exception(QStringLiteral("recusado"));
        });
    ExecutaTransacaoEstoque(RoDuduriv.get(), [&] {
        for (const TMovDoc& m : doc)
            if (!FGrava_MvGeral(m_sp.get(), MovimentoDaFilial(QStringLiteral("03"), m)))
                throw Exception(QStringLiteral("recusado"));
    });

    auto livro = [this](const QString& filial) {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral(
            "select CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA, DOCUMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, ESTOQANT, "
            "PRECMEDANT, PRECOMEDIO from MVGERAL where CODEMPRESA = :F "
            "order by CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA"));
        q.ParamByName(QStringLiteral("F")).SetAsString(filial);
        q.Open();
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList l;
            for (const char* c : {"CODPROD", "CODGRADE", "DT_MOVIMENTO", "SEQUENCIA", "DOCUMENTO", "TIPOMOV"})
                l << q.FieldByName(QString::fromLatin1(c)).AsString();
            for (const char* c : {"QUANTIDADE", "PRECOCUSTO", "ESTOQANT", "PRECMEDANT", "PRECOMEDIO"})
                l << QString::number(q.FieldByName(QString::fromLatin1(c)).AsFloat(), 'g', 17);
            linhas << l.join(QLatin1Char('|'));
        }
        q.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE, ESTOQUE, PRECOMEDIO from COMPPROD "
                                       "where CODEMPRESA = :F order by CODPROD, CODGRADE"));
        q.ParamByName(QStringLiteral("F")).SetAsString(filial);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            linhas << QStringLiteral("saldo %1 %2 %3 %4")
                          .arg(q.FieldByName(QStringLiteral("CODPROD")).AsString(),
                               q.FieldByName(QStringLiteral("CODGRADE")).AsString(),
                               QString::number(q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat(), 'g', 17),
                               QString::number(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), 'g', 17));
        return linhas;
    };
    const QStringList umAUm = livro(QStringLiteral("01"));
    // 24 new rows, one removed, four balances.
    ASSERT_EQ(umAUm.size(), int(base.size()) + 24 - 1 + 4);
    for (const QString& filial : {QStringLiteral("02"), QStringLiteral("03")}) {
        SCOPED_TRACE(filial.toStdString());
        const QStringList outro = livro(filial);
        ASSERT_EQ(outro.size(), umAUm.size());
        for (int i = 0; i < umAUm.size(); ++i)
            EXPECT_EQ(outro[i].toStdString(), umAUm[i].toStdString()) << "linha " << i;
    }
    EXPECT_TRUE(msgs.registros.isEmpty());
}

namespace {

// One back-dated operation of a case: "I" writes, "A" alters (quantity and
// cost as given), "E" removes.
struct TOperacaoRetro {
    QString operacao;
    TPasso passo;
};

struct TCasoRetro {
    const char* nome;
    std::vector<TOperacaoRetro> operacoes;
};

// The trace of a case run with the walk at each write and put off to the end
// of a stock transaction.
std::string TracoCaminhada(const char* nome, bool adiada)
{
    return QStringLiteral("%1, %2")
        .arg(QString::fromUtf8(nome), adiada ? QStringLiteral("caminhada adiada") : QStringLiteral("caminhada a cada gravação"))
        .toStdString();
}

// Each row of product 000001 in ledger order as "document|order|stock
// before|average before|average after", the doubles to the last bit, then
// the average left in COMPPROD.
QStringList LivroExato(TConexao* c)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select DOCUMENTO, SEQUENCIA, ESTOQANT, PRECMEDANT, PRECOMEDIO from MVGERAL "
                                   "where CODEMPRESA = '01' and CODPROD = '000001' and CODGRADE = '0000' "
                                   "order by DT_MOVIMENTO, SEQUENCIA"));
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed())
                      .arg(q.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger())
                      .arg(QString::number(q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat(), 'g', 17),
                           QString::number(q.FieldByName(QStringLiteral("PRECMEDANT")).AsFloat(), 'g', 17),
                           QString::number(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), 'g', 17));
    q.SQL().SetText(QStringLiteral("select PRECOMEDIO from COMPPROD where CODEMPRESA = '01' and CODPROD = '000001' "
                                   "and CODGRADE = '0000'"));
    q.Open();
    linhas << QStringLiteral("médio ") + QString::number(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), 'g', 17);
    return linhas;
}

} // namespace

// Back-dated exits, entries, alterations and removals in a ledger whose
// quantities and costs are not exact in binary, with several entries that
// bring a cost after them: every stock before, average before and after and
// order within the day ends exactly (to the last bit) as a walk of the
// ledger row by row in ledger order computes it, whether the ledger is walked
// at each write or once at the end of a stock transaction.
TEST_F(EstoqueMvGeral, RetroativosIguaisAoRecalculoLinhaALinhaAteOUltimoBit)
{
    TGravadorMensagens msgs;
    auto dia = [](int d) { return QDate(2026, 2, 1).addDays(d).toString(QStringLiteral("dd/MM/yyyy")); };
    // Twelve days: an entry with a cost every third day, an entry without
    // cost on the sixth, two sales a day.
    std::vector<TPasso> base;
    for (int d = 0; d < 12; ++d) {
        if (d % 3 == 0)
            base.push_back({dia(d), QStringLiteral("NF%1").arg(d), QStringLiteral("01"), 150.35 + d * 10.1,
                            4.871 + d * 0.137});
        if (d == 5)
            base.push_back({dia(d), QStringLiteral("E5"), QStringLiteral("05"), 7.9, 0});
        base.push_back({dia(d), QStringLiteral("V%1A").arg(d), QStringLiteral("55"), 13.7 + d * 0.3, 0});
        base.push_back({dia(d), QStringLiteral("V%1B").arg(d), QStringLiteral("55"), 21.05, 0});
    }
    const TOperacaoRetro saida{QStringLiteral("I"), {dia(1), QStringLiteral("S1"), QStringLiteral("54"), 17.3, 0}};
    const TOperacaoRetro entrada{QStringLiteral("I"), {dia(2), QStringLiteral("E2"), QStringLiteral("05"), 33.3, 5.419}};
    const TCasoRetro casos[] = {
        {"saída retroativa", {saida}},
        {"entrada retroativa com custo", {entrada}},
        {"saída e entrada retroativas", {entrada, saida}},
        {"alteração de venda e de entrada com custo",
         {{QStringLiteral("A"), {dia(0), QStringLiteral("V0A"), QStringLiteral("55"), 9.9, 0}},
          {QStringLiteral("A"), {dia(3), QStringLiteral("NF3"), QStringLiteral("01"), 200.2, 5.01}}}},
        {"remoção de venda e de entrada com custo",
         {{QStringLiteral("E"), {dia(0), QStringLiteral("V0A"), QStringLiteral("55"), 0, 0}},
          {QStringLiteral("E"), {dia(3), QStringLiteral("NF3"), QStringLiteral("01"), 0, 0}}}},
    };
    for (const TCasoRetro& caso : casos)
        for (const bool adiada : {false, true}) {
            SCOPED_TRACE(TracoCaminhada(caso.nome, adiada));
            Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL"));
            Executa(ZeZidivud.get(), QStringLiteral("delete from COMPPROD"));
            std::vector<TRefMov> ref;
            auto ultimaDoDia = [&ref](const QDate& d) {
                int ultima = 0;
                for (const TRefMov& r : ref)
                    if (r.dia == d)
                        ultima = std::max(ultima, r.sequencia);
                return ultima;
            };
            for (const TPasso& p : base) {
                ASSERT_TRUE(Grava(MovDoPasso(p), QStringLiteral("I")));
                const QDate d = QDate::fromString(p.data, QStringLiteral("dd/MM/yyyy"));
                ref.push_back({d, p.documento, p.tipo, p.quantidade, p.custo, ultimaDoDia(d) + 1});
            }
            auto aplica = [&] {
                for (const TOperacaoRetro& o : caso.operacoes)
                    if (!Grava(MovDoPasso(o.passo), o.operacao))
                        throw Exception(QStringLiteral("recusado: ") + o.passo.documento);
            };
            if (adiada)
                ExecutaTransacaoEstoque(RoDuduriv.get(), aplica);
            else
                aplica();
            for (const TOperacaoRetro& o : caso.operacoes) {
                const QDate d = QDate::fromString(o.passo.data, QStringLiteral("dd/MM/yyyy"));
                if (o.operacao == QLatin1String("I")) {
                    ref.push_back({d, o.passo.documento, o.passo.tipo, o.passo.quantidade, o.passo.custo,
                                   ultimaDoDia(d) + 1});
                    continue;
                }
                auto it = std::find_if(ref.begin(), ref.end(),
                                       [&](const TRefMov& r) { return r.documento == o.passo.documento; });
                ASSERT_NE(it, ref.end());
                if (o.operacao == QLatin1String("A")) {
                    it->quantidade = o.passo.quantidade;
                    it->custo = o.passo.custo;
                } else {
                    const int seq = it->sequencia;
                    ref.erase(it);
                    for (TRefMov& r : ref)
                        if (r.dia == d && r.sequencia > seq)
                            --r.sequencia;
                }
            }
            double estoque = 0, medio = 0;
            RecalculaReferencia(ref, estoque, medio);
            QStringList esperado;
            for (const TRefMov& m : ref)
                esperado << QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(m.documento)
                                .arg(m.sequencia)
                                .arg(QString::number(m.estoqAnt, 'g', 17), QString::number(m.medioAnt, 'g', 17),
                                     QString::number(m.medio, 'g', 17));
            esperado << QStringLiteral("médio ") + QString::number(medio, 'g', 17);
            const QStringList achado = LivroExato(ZeZidivud.get());
            ASSERT_EQ(achado.size(), esperado.size());
            for (int i = 0; i < esperado.size(); ++i)
                EXPECT_EQ(achado[i].toStdString(), esperado[i].toStdString()) << "linha " << i;
        }
    EXPECT_TRUE(msgs.registros.isEmpty());
}

namespace {

// Each row of product 000001 as "document|stock before|average before|
// average after", by document: the figures alone, whatever the order
// numbers are.
QStringList SaldosPorDocumento(TConexao* c)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select DOCUMENTO, ESTOQANT, PRECMEDANT, PRECOMEDIO from MVGERAL where CODEMPRESA = "
                                   "'01' and CODPROD = '000001' and CODGRADE = '0000' order by DOCUMENTO"));
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed(),
                           QString::number(q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat(), 'g', 17),
                           QString::number(q.FieldByName(QStringLiteral("PRECMEDANT")).AsFloat(), 'g', 17),
                           QString::number(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), 'g', 17));
    return linhas;
}

} // namespace

// Rows that keep a time of day (written so by an older version, or moved by
// an update): the last tick of the day before (23:59:59.9999), the first
// tick after midnight (00:00:00.0001) and midday. A back-dated alteration,
// removal or insert at a named order starts its walk from the movement just
// before it, found among those rows and the ones at midnight; the figures
// then equal a walk of the whole ledger from its first day, to the last bit,
// with the walk at each write or put off to the end of a stock transaction.
TEST_F(EstoqueMvGeral, LinhasComHoraDoDiaNoPontoDePartidaDaCaminhada)
{
    TGravadorMensagens msgs;
    const QString d1 = QStringLiteral("01/02/2026"), d2 = QStringLiteral("02/02/2026"), d3 = QStringLiteral("03/02/2026");
    const std::vector<TPasso> base = {
        {d1, QStringLiteral("NF0"), QStringLiteral("01"), 100.3, 5.17},  {d1, QStringLiteral("V1"), QStringLiteral("55"), 3.3, 0},
        {d1, QStringLiteral("T1"), QStringLiteral("54"), 2.2, 0},       {d2, QStringLiteral("A"), QStringLiteral("55"), 1.1, 0},
        {d2, QStringLiteral("B"), QStringLiteral("55"), 1.7, 0},        {d2, QStringLiteral("C"), QStringLiteral("01"), 10.9, 7.3},
        {d2, QStringLiteral("D"), QStringLiteral("55"), 4.4, 0},        {d3, QStringLiteral("E"), QStringLiteral("01"), 20.1, 6.1},
        {d3, QStringLiteral("F"), QStringLiteral("55"), 2.5, 0},
    };
    const std::pair<const char*, const char*> horas[] = {
        {"T1", "2026-02-01 23:59:59.9999"}, {"C", "2026-02-02 00:00:00.0001"}, {"D", "2026-02-02 12:00:00"}};
    struct Caso {
        const char* nome;
        // "A" and "E" through the writer; "Q" a new quantity by SQL (the
        // writer finds a row by its date at midnight); "I" an insert by SQL
        // at the given order of its day.
        QString operacao;
        TPasso passo;
        int ordem = 0;
    };
    const Caso casos[] = {
        // Walk from the day's start: the movement before is the last tick
        // of the day before.
        {"alteração da primeira do dia", QStringLiteral("A"), {d2, QStringLiteral("A"), QStringLiteral("55"), 0.7, 0}},
        // Walk from midday's order: the one before is the row just after
        // midnight.
        {"alteração da linha do meio-dia", QStringLiteral("Q"), {d2, QStringLiteral("D"), QStringLiteral("55"), 6.6, 0}},
        {"remoção da segunda do dia", QStringLiteral("E"), {d2, QStringLiteral("B"), QStringLiteral("55"), 0, 0}},
        {"inclusão na ordem 2 do dia", QStringLiteral("I"), {d2, QStringLiteral("N2"), QStringLiteral("54"), 0.9, 0}, 2},
        {"inclusão na ordem 2 do dia anterior", QStringLiteral("I"), {d1, QStringLiteral("N1"), QStringLiteral("54"), 1.3, 0}, 2},
        // The one before is then the last tick of the day before.
        {"inclusão na ordem 1 do dia", QStringLiteral("I"), {d2, QStringLiteral("N0"), QStringLiteral("54"), 0.4, 0}, 1},
    };
    for (const Caso& caso : casos)
        for (const bool adiada : {false, true}) {
            SCOPED_TRACE(TracoCaminhada(caso.nome, adiada));
            Executa(ZeZidivud.get(), QStringLiteral("delete from MVGERAL"));
            Executa(ZeZidivud.get(), QStringLiteral("delete from COMPPROD"));
            for (const TPasso& p : base)
                ASSERT_TRUE(Grava(MovDoPasso(p), QStringLiteral("I")));
            // Literals: a bound timestamp would keep milliseconds only.
            for (const auto& [documento, hora] : horas)
                Executa(ZeZidivud.get(), QStringLiteral("update MVGERAL set DT_MOVIMENTO = timestamp '%1' where "
                                                        "DOCUMENTO = '%2'")
                                             .arg(QLatin1String(hora), QLatin1String(documento)));
            auto aplica = [&] {
                if (caso.operacao == QLatin1String("I")) {
                    const TMov m = MovDoPasso(caso.passo);
                    Executa(RoDuduriv.get(),
                            QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                           "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, SEQUENCIA) values "
                                           "('01', :A, :C, :D, '000001', '0000', :T, :M, :Q, 0, :S)"),
                            {m.agente, m.codigoAgente, m.documento,
                             QDateTime(QDate::fromString(m.data, QStringLiteral("dd/MM/yyyy")), QTime(0, 0)), m.tipo,
                             m.quantidade, caso.ordem});
                } else if (caso.operacao == QLatin1String("Q")) {
                    Executa(RoDuduriv.get(), QStringLiteral("update MVGERAL set QUANTIDADE = :Q where DOCUMENTO = :D"),
                            {caso.passo.quantidade, caso.passo.documento});
                } else if (!Grava(MovDoPasso(caso.passo), caso.operacao))
                    throw Exception(QStringLiteral("recusado: ") + caso.passo.documento);
            };
            if (adiada)
                ExecutaTransacaoEstoque(RoDuduriv.get(), aplica);
            else
                aplica();
            const QStringList depois = SaldosPorDocumento(ZeZidivud.get());
            // The whole ledger walked again from its first day, with nothing
            // before it.
            Executa(ZeZidivud.get(), QStringLiteral("execute procedure PREPROCESSA_MVGERAL('01', '000001', '0000', "
                                                    "'2026-02-01', 1, 'A', 0)"));
            const QStringList inteira = SaldosPorDocumento(ZeZidivud.get());
            ASSERT_EQ(depois.size(), inteira.size());
            for (int i = 0; i < inteira.size(); ++i)
                EXPECT_EQ(depois[i].toStdString(), inteira[i].toStdString()) << "linha " << i;
        }
    EXPECT_TRUE(msgs.registros.isEmpty());
}
