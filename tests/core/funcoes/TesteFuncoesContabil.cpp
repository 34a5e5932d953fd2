// Accounting mask helpers and chart-of-accounts look-ups.
#include "BaseTeste.h"

#include "core/FuncoesContabil.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QDateTime>

namespace {

// Sets the accounting mask (and branch settings) for one test.
class ContextoContabil
{
public:
    // Saves the mask, the per-branch flag and the company, but sets only the mask. The destructor
    // restores all three, so tests that change ContasPorFilial or CodEmpresa directly get them
    // back.
    explicit ContextoContabil(const QString& mascara)
        : m_mascara(LoginContext().MascaraCtb), m_porFilial(LoginContext().ContasPorFilial),
          m_empresa(LoginContext().CodEmpresa)
    {
        LoginContext().MascaraCtb = mascara;
    }
    ~ContextoContabil()
    {
        LoginContext().MascaraCtb = m_mascara;
        LoginContext().ContasPorFilial = m_porFilial;
        LoginContext().CodEmpresa = m_empresa;
    }

private:
    QString m_mascara;
    bool m_porFilial;
    QString m_empresa;
};

} // namespace

TEST(FuncoesContabil, ContaNaMascara)
{
    ContextoContabil ctx(QStringLiteral("9.9.99.999"));
    struct Caso {
        const char* conta, *esperado;
    };
    const Caso casos[] = {
        {"1101001", "1.1.01.001"}, {"11", "1.1.##.###"}, {"1.1.01", "1.1.01.###"}, {"", "#.#.##.###"},
        {"110100123", "1.1.01.001"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FFormataContaContabil(QString::fromUtf8(c.conta)), QString::fromUtf8(c.esperado)) << c.conta;
    // The empty mask turns every '9' into a space and keeps the separators.
    EXPECT_EQ(FMascaraContaVazia(), QStringLiteral(" . .  .   "));

    // Cleared directly; the guard restores it at the end of the test.
    LoginContext().MascaraCtb.clear();
    EXPECT_EQ(FMascaraContaVazia(), QString());
}

TEST(FuncoesContabil, GrauDaConta)
{
    struct Caso {
        const char* conta;
        int grau;
    };
    // The degree counts the groups before the first group of '#'. Both "1" and the empty text give
    // 1.
    const Caso casos[] = {
        {"1", 1}, {"1.#.##.###", 1}, {"1.1.##.###", 2}, {"1.1.01.###", 3}, {"1.1.01.001", 4}, {"", 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FGrauContaContabil(QString::fromUtf8(c.conta)), c.grau) << c.conta;
}

TEST(FuncoesContabil, MascaraPorNivel)
{
    ContextoContabil ctx(QStringLiteral("9.9.99.999"));
    // Levels below the last keep that many groups and add ".%" for a LIKE search; the last level
    // gives the account as it is.
    EXPECT_EQ(FMascaraContaNivel(QStringLiteral("1.1.01.001"), 1), QStringLiteral("1.%"));
    EXPECT_EQ(FMascaraContaNivel(QStringLiteral("1.1.01.001"), 3), QStringLiteral("1.1.01.%"));
    EXPECT_EQ(FMascaraContaNivel(QStringLiteral("1.1.01.001"), 4), QStringLiteral("1.1.01.001"));
}

class FuncoesContabilBanco : public BaseTeste
{
protected:
    // Parameters are bound in order of appearance: the i-th gets parametros[i], and any beyond the
    // list get a null QVariant from value(i).
    void Executa(const QString& sql, const QVariantList& parametros = {})
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(sql);
        for (int i = 0; i < q.Params().Count(); ++i)
            q.Params().Items(i).SetValue(parametros.value(i));
        q.ExecSQL();
    }

    // Inserts a degree-4 analytic account with debit balance; only company, codes, description and
    // nature of entries vary.
    void Conta(const char* empresa, const char* anal, int redu, const char* desc, const char* natLanc)
    {
        Executa(QStringLiteral("insert into CONTACT (CODEMPRESA, CONTAANAL, CONTAREDU, DESCRICAO, GRAU, ANALSINT, "
                               "NATSALDO, NATLANCAMENTOS) values (:A, :B, :C, :D, 4, 'A', 'D', :E)"),
                {QString::fromLatin1(empresa), QString::fromLatin1(anal), redu, QString::fromUtf8(desc),
                 QString::fromLatin1(natLanc)});
    }
};

TEST_F(FuncoesContabilBanco, LocalizaContaPorAnaliticaOuReduzida)
{
    ContextoContabil ctx(QStringLiteral("9.9.99.999"));
    Conta("01", "1.1.01.001", 15, "Caixa", "I");
    Conta("01", "1.1.01.002", 16, "Bancos", "C");
    Conta("02", "1.1.01.003", 17, "Caixa filial", "D");
    TQueryBdeDbExpress q(ZeZidivud.get());

    TFiltroConta f;
    // Plain digits are formatted by the mask and then matched against the analytic code.
    f.Conta = QStringLiteral("1101001");
    ASSERT_TRUE(FLocalizaContaContabil(q, f));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Caixa"));

    f.Conta = QStringLiteral("16"); // no such analytic code: the reduced one
    ASSERT_TRUE(FLocalizaContaContabil(q, f));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CONTAANAL")).AsString(), QStringLiteral("1.1.01.002"));

    f.NatLancamentos = QStringLiteral("D"); // "C" only: refused
    EXPECT_FALSE(FLocalizaContaContabil(q, f));
    f.NatLancamentos = QStringLiteral("C");
    // Once the required nature matches the account's own, the same account is found again.
    EXPECT_TRUE(FLocalizaContaContabil(q, f));

    // A chart per branch filters by the logged branch.
    LoginContext().ContasPorFilial = true;
    LoginContext().CodEmpresa = QStringLiteral("01");
    TFiltroConta g;
    g.Conta = QStringLiteral("17");
    // Account 17 belongs to company 02. With the per-branch chart on, the logged company 01
    // filters it out, and setting Empresa in the filter overrides the logged one.
    EXPECT_FALSE(FLocalizaContaContabil(q, g));
    g.Empresa = QStringLiteral("02");
    EXPECT_TRUE(FLocalizaContaContabil(q, g));
    g.Conta = QStringLiteral("99");
    EXPECT_FALSE(FLocalizaContaContabil(q, g));
}

TEST_F(FuncoesContabilBanco, DataNoPeriodoContabil)
{
    // Period boundaries for company 01 only.
    Executa(QStringLiteral("update FILIAIS set LANCINICIO = :A, LANCFIM = :B where CODEMPRESA = '01'"),
            {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 1, 31), QTime(0, 0))});
    TGravadorMensagens gravador;
    TConexao* c = ZeZidivud.get();
    const QString msg = QStringLiteral("Fora do período contábil!");
    // Both ends of the period are inside, and no message is raised for them.
    EXPECT_TRUE(FDataNoPeriodoContabil(c, QStringLiteral("01"), QStringLiteral("01/01/2025"), msg));
    EXPECT_TRUE(FDataNoPeriodoContabil(c, QStringLiteral("01"), QStringLiteral("31/01/2025"), msg));
    EXPECT_TRUE(gravador.registros.isEmpty());
    EXPECT_FALSE(FDataNoPeriodoContabil(c, QStringLiteral("01"), QStringLiteral("01/02/2025"), msg));
    // A date past the end and a date that does not exist both fail, and each shows the given text.
    EXPECT_FALSE(FDataNoPeriodoContabil(c, QStringLiteral("01"), QStringLiteral("31/02/2025"), msg));
    ASSERT_EQ(gravador.registros.size(), 2);
    EXPECT_EQ(gravador.registros[0].texto, msg);
    // The message is shown as information, not as an alert.
    EXPECT_TRUE(gravador.registros[0].tipo == TTipoMensagem::Informacao);
    // A company with no row in FILIAIS passes whatever the date.
    EXPECT_TRUE(FDataNoPeriodoContabil(c, QStringLiteral("77"), QStringLiteral("01/02/2025"), msg));
}

TEST_F(FuncoesContabilBanco, ProximoLancamento)
{
    // The two connections draw from the same counter: the second call gets the next number.
    const int a = FProximoLancContabil(RoDuduriv.get());
    const int b = FProximoLancContabil(ZeZidivud.get());
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(FProximoLancContabil(nullptr), 0); // errors give 0
}
