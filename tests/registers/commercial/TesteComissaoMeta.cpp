// The commission tables by goal apart from the screen: the month and
// commission rules and the writes of a table and its bands.
#include "BaseTeste.h"

#include "registers/commercial/ComissaoMeta.h"

#include <QDate>

namespace {

// The fixture seeds goals 1 to 4 with maximum values 1000*(5-i): goal 1 gets 4000, goal 2 gets
// 3000, goal 3 gets 2000 and goal 4 gets 1000. Ordering by maximum value therefore reverses the
// goal codes.
class ComissaoMeta : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        for (int i = 1; i <= 4; ++i)
            Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (:P1, :P2)"), {i, 1000.0 * (5 - i)});
    }
    // "vendedor/tabela:meta=comissao,..." of every band, in key order.
    QString Faixas()
    {
        // The expected strings show commissions with two decimals, so 3.5 is read back as "3.50".
        return Valor(QStringLiteral("select list(S, ';') from (select CODVENDEDOR || '/' || CODIGOCOMISSAO || ':' || CODMETA "
                                    "|| '=' || cast(COMISSAO as varchar(10)) as S from METACOMISSAO "
                                    "order by CODVENDEDOR, CODIGOCOMISSAO, CODMETA)"))
            .toString();
    }
};

// This test uses a plain TEST rather than the fixture, because these rules are static functions
// checked without the screen.
TEST(ComissaoMetaRegras, MesComissaoEValidade)
{
    const struct {
        const char* mes;
        QDate validade;
    } meses[] = {
        {"03/2026", QDate(2026, 3, 1)}, {"12/2025", QDate(2025, 12, 1)}, {"13/2026", QDate()},
        {"00/2026", QDate()},           {"  /    ", QDate()},            {"", QDate()},
    };
    for (const auto& m : meses) {
        SCOPED_TRACE(m.mes);
        EXPECT_EQ(TComissaoMeta::FValidadeDoMes(QString::fromLatin1(m.mes)), m.validade);
    }
    const struct {
        double comissao;
        const char* recusa;
    } comissoes[] = {{0, ""}, {100, ""}, {100.004, ""}, {100.01, "Comissão não pode ser maior que 100%."},
                     {-0.01, "Comissão não pode ser menor que zero."}};
    for (const auto& c : comissoes) {
        SCOPED_TRACE(c.comissao);
        EXPECT_EQ(TComissaoMeta::FRecusaComissao(c.comissao), QString::fromUtf8(c.recusa));
    }
    const struct {
        const char* mes;
        bool padrao;
        const char* recusa;
    } validades[] = {
        {"  /    ", true, ""},
        {"05/2026", false, ""},
        {"  /    ", false, "Favor preencher o mês e o ano de validade."},
        {"05/2026", true, "Comissão padrão não pode ter validade definida."},
        {"13/2026", false, "Data de validade inválida."},
    };
    for (const auto& v : validades) {
        SCOPED_TRACE(v.mes);
        EXPECT_EQ(TComissaoMeta::FRecusaValidade(QString::fromLatin1(v.mes), v.padrao), QString::fromUtf8(v.recusa));
    }
}

TEST_F(ComissaoMeta, InclusaoNumeraPorVendedorEAchaPelaValidade)
{
    // Another salesperson's tables do not count in the numbering.
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO) values (7, '0002', '1')"));
    // The object works for salesperson 0001 on the test connection.
    TComissaoMeta c(ZeZidivud.get(), QStringLiteral("0001"));
    // Code 0 makes FGrava number a new table and return its number. Table 7 of salesperson 0002
    // does not push this first table past 1.
    EXPECT_EQ(c.FGrava({0, QStringLiteral("0001"), QDate(), true, {{1, 5}, {2, 3.5}}}), 1);
    EXPECT_EQ(c.FGrava({0, QStringLiteral("0001"), QDate(2026, 3, 1), false, {{3, 2}}}), 2);
    // The default table is stored with PADRAO '1' and no validity (shown as '-'). The March table
    // is stored with PADRAO '0' and the first of the month.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODIGOCOMISSAO || ':' || PADRAO || ':' || coalesce(DATAVALIDADE, '-'), ';') "
                                   "from (select * from METAVENDEDOR where CODVENDEDOR = '0001' order by CODIGOCOMISSAO)"))
                  .toString(),
              QStringLiteral("1:1:-;2:0:2026-03-01"));
    EXPECT_EQ(Faixas(), QStringLiteral("0001/1:1=5.00;0001/1:2=3.50;0001/2:3=2.00"));
    // An invalid date finds the default table, and a month finds the table with that validity.
    EXPECT_EQ(c.FTabelaDaValidade(QDate()), 1);
    EXPECT_EQ(c.FTabelaDaValidade(QDate(2026, 3, 1)), 2);
    // Naming table 2 as the second argument makes the March lookup return 0. The table with that
    // number is therefore left out of the search.
    EXPECT_EQ(c.FTabelaDaValidade(QDate(2026, 3, 1), 2), 0);
    // A month with no table gives 0.
    EXPECT_EQ(c.FTabelaDaValidade(QDate(2026, 4, 1)), 0);
    // Ordered by the goal's maximum value (goal 2 is below goal 1).
    EXPECT_EQ(c.FCarregaFaixas(1), (QList<TFaixaComissao>{{2, 3.5}, {1, 5}}));
}

TEST_F(ComissaoMeta, AlteracaoMexeSoNasFaixasMudadas)
{
    // Both salespersons have a table numbered 1, each with bands for goals 1 to 3 whose commission
    // equals the goal code.
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO) values (1, '0001', '1')"));
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO) values (1, '0002', '1')"));
    for (const char* v : {"0001", "0002"})
        for (int m = 1; m <= 3; ++m)
            Executa(QStringLiteral("insert into METACOMISSAO (CODIGOCOMISSAO, CODVENDEDOR, CODMETA, COMISSAO) "
                                   "values (1, :P1, :P2, :P3)"),
                    {QString::fromLatin1(v), m, m * 1.0});
    TComissaoMeta c(ZeZidivud.get(), QStringLiteral("0001"));
    // Goal 1 unchanged, goal 2 changed, goal 3 removed, goal 4 new.
    EXPECT_EQ(c.FGrava({1, QStringLiteral("0001"), QDate(2026, 5, 1), false, {{1, 1}, {2, 9}, {4, 4}}}), 1);
    // Only salesperson 0001's bands change, even though 0002 shares table number 1.
    EXPECT_EQ(Faixas(), QStringLiteral("0001/1:1=1.00;0001/1:2=9.00;0001/1:4=4.00;0002/1:1=1.00;0002/1:2=2.00;0002/1:3=3.00"));
    // PADRAO '0' concatenated with the new validity gives "02026-05-01", so the header was altered
    // together with the bands.
    EXPECT_EQ(Valor(QStringLiteral("select PADRAO || DATAVALIDADE from METAVENDEDOR where CODVENDEDOR = '0001'")).toString(),
              QStringLiteral("02026-05-01"));
    // A band of an unknown goal rolls the whole write back.
    EXPECT_ANY_THROW(c.FGrava({1, QStringLiteral("0001"), QDate(), true, {{1, 1}, {99, 2}}}));
    // PADRAO stays '0' after the failed write asked for '1'. This shows the header update was
    // rolled back along with the bands.
    EXPECT_EQ(Valor(QStringLiteral("select PADRAO from METAVENDEDOR where CODVENDEDOR = '0001'")).toString(), QStringLiteral("0"));
    EXPECT_ANY_THROW(c.FGrava({0, QStringLiteral("0001"), QDate(), true, {{99, 2}}}));
    // The failed inclusion leaves only table 1 for salesperson 0001.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from METAVENDEDOR where CODVENDEDOR = '0001'")).toInt(), 1);
    // Deleting table 1 removes 0001's header and bands and leaves salesperson 0002's table 1
    // untouched.
    c.PExclui(1);
    EXPECT_EQ(Faixas(), QStringLiteral("0002/1:1=1.00;0002/1:2=2.00;0002/1:3=3.00"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODVENDEDOR) from METAVENDEDOR")).toString(), QStringLiteral("0002"));
}

} // namespace

namespace {

// The month typed for each option, with a default table (1) and a March
// table (2) stored and, in some cases, a table already shown.
TEST_F(ComissaoMeta, MesDigitadoConformeAOpcao)
{
    TComissaoMeta c(ZeZidivud.get(), QStringLiteral("0001"));
    // ASSERT is used here because every case below depends on these two numbers.
    ASSERT_EQ(c.FGrava({0, QStringLiteral("0001"), QDate(), true, {{1, 5}}}), 1);
    ASSERT_EQ(c.FGrava({0, QStringLiteral("0001"), QDate(2026, 3, 1), false, {{3, 2}}}), 2);
    using V = TVerificacaoMes;
    const struct {
        TOpcao opcao;
        const char* mes;
        // This is the table already shown on screen, 0 for none. semFaixas says whether the shown
        // grid has no bands.
        int carregada;
        bool semFaixas;
        V::TAcao acao;
        int tabela;
        const char* mensagem;
        bool padrao, fechaPadrao;
    } casos[] = {
        {TOpcao::Inclusao, "13/2026", 0, true, V::Recusa, 0, "Data de validade inválida.", false, false},
        {TOpcao::Inclusao, "3/2026", 0, true, V::Recusa, 0, "Já existe comissão cadastrada para a validade informada.",
         false, false},
        {TOpcao::Inclusao, "04/2026", 0, true, V::Aceita, 0, "", false, false},
        {TOpcao::Inclusao, "  /    ", 0, true, V::Aceita, 0, "", false, false},
        {TOpcao::Alteracao, "03/2026", 0, true, V::Carrega, 2, "", false, false},
        {TOpcao::Alteracao, "  /    ", 0, true, V::Carrega, 1, "", true, false},
        {TOpcao::Alteracao, "03/2026", 1, false, V::Recusa, 0, "Já existe comissão cadastrada para a validade informada.",
         false, false},
        {TOpcao::Alteracao, "05/2026", 2, false, V::Aceita, 0, "", false, false},
        {TOpcao::Alteracao, "05/2026", 0, false, V::Aceita, 0, "", false, false},
        {TOpcao::Alteracao, "05/2026", 0, true, V::Recusa, 0, "Não existe comissão cadastrada para a validade informada.",
         false, true},
        {TOpcao::Consulta, "05/2026", 0, false, V::Recusa, 0, "Não existe comissão cadastrada para a validade informada.",
         false, true},
        {TOpcao::Exclusao, "03/2026", 0, true, V::ConfirmaExclusao, 2, "Confirma a exclusão?", false, false},
        {TOpcao::Exclusao, "  /    ", 0, true, V::ConfirmaExclusao, 1, "Confirma a exclusão da meta padrão?", true, false},
        {TOpcao::Exclusao, "05/2026", 0, true, V::Recusa, 0, "Não há comissão cadastrada para o período informado.", false,
         false},
        {TOpcao::Exclusao, "05/2026", 2, true, V::ConfirmaExclusao, 2, "Confirma a exclusão?", false, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.mes) + " " + std::to_string(int(k.opcao)) + " " + std::to_string(k.carregada));
        const V v = c.FVerificaMes(k.opcao, QString::fromLatin1(k.mes), k.carregada, k.semFaixas);
        EXPECT_EQ(v.acao, k.acao);
        EXPECT_EQ(v.tabela, k.tabela);
        EXPECT_EQ(v.mensagem, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(v.padrao, k.padrao);
        EXPECT_EQ(v.fechaPadrao, k.fechaPadrao);
    }
    // Without a default table, a blank month altered or consulted has none.
    TComissaoMeta outro(ZeZidivud.get(), QStringLiteral("0002"));
    const V v = outro.FVerificaMes(TOpcao::Consulta, QStringLiteral("  /    "), 0, true);
    EXPECT_EQ(v.acao, V::SemPadrao);
    EXPECT_EQ(v.mensagem, QStringLiteral("Não existe comissão padrão cadastrada."));
    // Deletion reports a missing default with different wording from consultation.
    EXPECT_EQ(outro.FVerificaMes(TOpcao::Exclusao, QStringLiteral("  /    "), 0, true).mensagem,
              QStringLiteral("Não há comissão padrão cadastrada."));
}

} // namespace
