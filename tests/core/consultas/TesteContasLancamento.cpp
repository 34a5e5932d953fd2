// Reduced accounts of a posting resolved through INTCONTACTI.
#include "BaseTeste.h"

#include "core/ContasLancamento.h"
#include "core/Excecoes.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <vector>

namespace {

// Expected texts are compared word for word against the recorded messages and the exception text,
// so they must match the production wording exactly.
const QString kContaReduzida = QStringLiteral(
    "O registro corrente na tabela \"IntContaCtI\" foi configurado para representar uma conta reduzida, "
    "porém ele não possui uma conta reduzida válida!");
const QString kApelidoTabela = QStringLiteral(
    "O registro corrente na tabela \"IntContaCtI\" foi configurado para representar um apelido de tabela, "
    "porém não foi possível encontrar a tabela ou o campo indicado pelo mesmo!");
const QString kTipoInvalido = QStringLiteral(
    "O campo \"TipoCodConta\" do registro corrente na tabela \"IntContaCtI\" não está configurado "
    "corretamente (AC, AT ou CR)!");
const QString kPedeDebito = QStringLiteral("Favor informar a conta contábil de débito para este lançamento.");
const QString kPedeCredito = QStringLiteral("Favor informar a conta contábil de crédito para este lançamento.");

// One INTCONTACTI row. CR and AC rows carry a reduced account in contaRedu. AT rows leave
// contaRedu null and name a data set and field instead.
struct TLinha {
    QString codConta;
    QString codEmpresa;
    QString tipo;
    QVariant contaRedu;
    QString tabela;
    QString campo;
};

// One scenario. credito and debito are the codes written into the configuration table, and empresa
// and porFilial are passed through unchanged. esperado is the expected return value. credEsperado
// and debEsperado are the expected out values. mensagens lists the recorded messages in order.
struct TCaso {
    const char* nome;
    QString credito;
    QString debito;
    QString empresa;
    bool porFilial;
    bool esperado;
    int credEsperado;
    int debEsperado;
    QStringList mensagens;
};

class ContasLanc : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // CAIXA and FORN exist for both companies with different reduced accounts, so the cases
        // can tell a per-company lookup from a plain one. Every other code exists only for company
        // 01.
        const std::vector<TLinha> linhas{
            {"CAIXA", "01", "CR", 101, {}, {}},
            {"CAIXA", "02", "CR", 102, {}, {}},
            {"FORN", "01", "CR", 201, {}, {}},
            {"FORN", "02", "CR", 202, {}, {}},
            {"APEL", "01", "AC", 301, {}, {}},
            {"TAB", "01", "AT", {}, "QPEDIDO", "CONTACTB"},
            {"TABZERO", "01", "AT", {}, "QPEDIDO", "ZERADA"},
            {"TABSEM", "01", "AT", {}, "QNADA", "CONTACTB"},
            {"CAMPOSEM", "01", "AT", {}, "QPEDIDO", "INEXISTE"},
            {"SEMREDU", "01", "CR", {}, {}, {}},
            {"SO01", "01", "CR", 501, {}, {}},
        };
        for (const TLinha& l : linhas)
            Insere(l);
        // m_pedido is the data set the lookup returns for QPEDIDO, holding one posted record.
        // CONTACTB 404 feeds the TAB row. ZERADA 0 feeds TABZERO, which the cases expect to count
        // as unresolved.
        m_pedido.AddField(QStringLiteral("CONTACTB"), TFieldType::Integer);
        m_pedido.AddField(QStringLiteral("ZERADA"), TFieldType::Integer);
        m_pedido.Open();
        m_pedido.Append();
        m_pedido.FieldByName(QStringLiteral("CONTACTB")).SetAsInteger(404);
        m_pedido.FieldByName(QStringLiteral("ZERADA")).SetAsInteger(0);
        m_pedido.Post();
    }

    void Insere(const TLinha& l)
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU, "
                                       "TABELA, CAMPO) values (:A, :B, :C, :D, :E, :F)"));
        // Empty tabela and campo become null QVariants, so the columns are SQL null rather than
        // empty text. Values are assigned by position, so this order must match :A to :F.
        const QVariantList v{l.codConta, l.codEmpresa, l.tipo, l.contaRedu,
                             l.tabela.isEmpty() ? QVariant() : QVariant(l.tabela),
                             l.campo.isEmpty() ? QVariant() : QVariant(l.campo)};
        for (int i = 0; i < q.Params().Count(); ++i)
            q.Params().Items(i).SetValue(v.value(i));
        q.ExecSQL();
    }

    // Builds a one-record configuration table whose CREDITO and DEBITO string fields hold the
    // account codes the function resolves.
    static void Configuracao(TMemTable& t, const QString& credito, const QString& debito)
    {
        t.AddField(QStringLiteral("CREDITO"), TFieldType::String, 20);
        t.AddField(QStringLiteral("DEBITO"), TFieldType::String, 20);
        t.Open();
        t.Append();
        t.FieldByName(QStringLiteral("CREDITO")).SetAsString(credito);
        t.FieldByName(QStringLiteral("DEBITO")).SetAsString(debito);
        t.Post();
    }

    // Only the name QPEDIDO maps to a data set; QNADA from TABSEM yields nullptr, which the cases
    // expect to record kApelidoTabela. The lambda captures this, so it must not outlive the
    // fixture.
    TLocalizaTabela Tabelas()
    {
        return [this](const QString& nome) -> TDataSet* {
            return nome == QLatin1String("QPEDIDO") ? &m_pedido : nullptr;
        };
    }

    TMemTable m_pedido;
};

} // namespace

TEST_F(ContasLanc, ResolveContasPorTipo)
{
    // Without porFilial, company 02 still gets the 01 accounts (101, 201). An AT row resolves
    // under porFilial for company 02 even though only a 01 row exists. A missing row, a zero field
    // or an empty code fails without a message. A CR row without a reduced account, or an
    // unresolvable table or field, records exactly one message. Lowercase codes match the
    // uppercase rows. A failing side gets 0 while the other side still resolves, as in "campo
    // inexistente", where credito is 201 and debito is 0.
    const std::vector<TCaso> casos{
        {"reduzidas sem filial", "CAIXA", "FORN", "02", false, true, 101, 201, {}},
        {"reduzidas por filial", "CAIXA", "FORN", "02", true, true, 102, 202, {}},
        {"apelido de conta", "APEL", "CAIXA", "01", false, true, 301, 101, {}},
        {"apelido de conta por filial", "APEL", "CAIXA", "01", true, true, 301, 101, {}},
        {"apelido de conta de outra filial", "APEL", "CAIXA", "02", true, false, 0, 102, {}},
        {"apelido de tabela", "TAB", "FORN", "01", false, true, 404, 201, {}},
        {"apelido de tabela em outra filial", "CAIXA", "TAB", "02", true, true, 102, 404, {}},
        {"apelido de tabela zerado", "TABZERO", "FORN", "01", false, false, 0, 201, {}},
        {"tabela inexistente", "TABSEM", "FORN", "01", false, false, 0, 201, {kApelidoTabela}},
        {"campo inexistente", "FORN", "CAMPOSEM", "01", false, false, 201, 0, {kApelidoTabela}},
        {"sem conta reduzida", "SEMREDU", "FORN", "01", false, false, 0, 201, {kContaReduzida}},
        {"codigo sem linhas", "NENHUMA", "FORN", "01", false, false, 0, 201, {}},
        {"linha so de outra filial", "CAIXA", "SO01", "02", true, false, 102, 0, {}},
        {"codigos vazios", "", "", "01", false, false, 0, 0, {}},
        {"codigo em minusculas", "caixa", "forn", "01", false, true, 101, 201, {}},
    };
    // Each case gets its own table, query and recorder, so messages cannot carry over between
    // cases.
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TMemTable cfg;
        Configuracao(cfg, c.credito, c.debito);
        TQueryBdeDbExpress q(ZeZidivud.get());
        TGravadorMensagens gravador;
        // Outputs start at -1 and no expected value is -1, so every case shows that both out
        // parameters are written, even on failure.
        int credito = -1;
        int debito = -1;
        // With the sixth argument false and no chooser, no prompt messages appear in any case;
        // only lookup messages are recorded.
        EXPECT_EQ(FConfereContasLancamento(cfg, q, Tabelas(), c.empresa, c.porFilial, false, credito, debito),
                  c.esperado);
        EXPECT_EQ(credito, c.credEsperado);
        EXPECT_EQ(debito, c.debEsperado);
        EXPECT_EQ(gravador.Textos(), c.mensagens);
    }
}

TEST_F(ContasLanc, TipoInvalidoLevantaExcecao)
{
    // TIPOCODCONTA XX is none of AC, AT or CR.
    Insere({"RUIM", "01", "XX", 9, {}, {}});
    TMemTable cfg;
    Configuracao(cfg, QStringLiteral("CAIXA"), QStringLiteral("RUIM"));
    TQueryBdeDbExpress q(ZeZidivud.get());
    int credito = 0;
    int debito = 0;
    try {
        FConfereContasLancamento(cfg, q, Tabelas(), QStringLiteral("01"), false, true, credito, debito);
        // Reached only if the call returns normally, so a plain false result also fails the test.
        FAIL() << "sem exceção";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), kTipoInvalido);
    }
}

// Neither NENHUMA nor the empty debit code resolves, so both sides are asked.
TEST_F(ContasLanc, PerguntaDebitoDepoisCredito)
{
    TMemTable cfg;
    Configuracao(cfg, QStringLiteral("NENHUMA"), QStringLiteral(""));
    TQueryBdeDbExpress q(ZeZidivud.get());
    TGravadorMensagens gravador;
    QList<int> escolhas{7, 8};
    int chamadas = 0;
    int credito = 0;
    int debito = 0;
    QStringList lados;
    // The first value (7) ends up in debito and the second (8) in credito, with natureza D before
    // C and the company appended. This shows the debit is asked first.
    const TEscolheConta escolhe = [&](const QString& natureza, const QString& empresa, int& conta) {
        ++chamadas;
        lados << natureza + QLatin1Char('/') + empresa;
        conta = escolhas.takeFirst();
        return true;
    };
    EXPECT_TRUE(FConfereContasLancamento(cfg, q, Tabelas(), QStringLiteral("01"), false, true, credito, debito,
                                         escolhe));
    EXPECT_EQ(debito, 7);
    EXPECT_EQ(credito, 8);
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(lados, (QStringList{QStringLiteral("D/01"), QStringLiteral("C/01")}));
    // Each question records its prompt message before the chooser runs, in the same
    // debit-then-credit order.
    EXPECT_EQ(gravador.Textos(), (QStringList{kPedeDebito, kPedeCredito}));
}

TEST_F(ContasLanc, PerguntaCanceladaDaFalso)
{
    TMemTable cfg;
    Configuracao(cfg, QStringLiteral("CAIXA"), QStringLiteral("NENHUMA"));
    TQueryBdeDbExpress q(ZeZidivud.get());
    TGravadorMensagens gravador;
    int credito = 0;
    int debito = 0;
    // A chooser returning false makes the whole result false. The already resolved credit keeps
    // 101, the debit stays 0, and only the debit prompt is recorded.
    EXPECT_FALSE(FConfereContasLancamento(cfg, q, Tabelas(), QStringLiteral("01"), false, true, credito, debito,
                                          [](const QString&, const QString&, int&) { return false; }));
    EXPECT_EQ(credito, 101);
    EXPECT_EQ(debito, 0);
    EXPECT_EQ(gravador.Textos(), (QStringList{kPedeDebito}));
}

TEST_F(ContasLanc, PerguntaSoCreditoQuandoDebitoAchado)
{
    TMemTable cfg;
    Configuracao(cfg, QStringLiteral("NENHUMA"), QStringLiteral("FORN"));
    TQueryBdeDbExpress q(ZeZidivud.get());
    TGravadorMensagens gravador;
    int credito = 0;
    int debito = 0;
    // FORN resolves to 202 for company 02 under porFilial, so only the credit is asked. The
    // chooser's 55 is stored as the credit.
    EXPECT_TRUE(FConfereContasLancamento(cfg, q, Tabelas(), QStringLiteral("02"), true, true, credito, debito,
                                         [](const QString&, const QString&, int& c) { c = 55; return true; }));
    EXPECT_EQ(debito, 202);
    EXPECT_EQ(credito, 55);
    EXPECT_EQ(gravador.Textos(), (QStringList{kPedeCredito}));
}

TEST_F(ContasLanc, AmbasAchadasNaoPergunta)
{
    TMemTable cfg;
    Configuracao(cfg, QStringLiteral("CAIXA"), QStringLiteral("TAB"));
    TQueryBdeDbExpress q(ZeZidivud.get());
    TGravadorMensagens gravador;
    int credito = 0;
    int debito = 0;
    bool chamou = false;
    // Both sides resolve, CAIXA to 101 and TAB through m_pedido to 404, so the chooser must never
    // be called and nothing is recorded.
    EXPECT_TRUE(FConfereContasLancamento(cfg, q, Tabelas(), QStringLiteral("01"), true, true, credito, debito,
                                         [&](const QString&, const QString&, int&) { chamou = true; return false; }));
    EXPECT_FALSE(chamou);
    EXPECT_EQ(credito, 101);
    EXPECT_EQ(debito, 404);
    EXPECT_TRUE(gravador.registros.isEmpty());
}
