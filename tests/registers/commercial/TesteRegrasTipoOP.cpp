// The operation types' rules without a screen: the release password, the
// CFOP checks, the Ok refusals of the switches and the kind table.
#include "core/PastaPrograma.h"
#include "registers/commercial/RegrasTipoOP.h"

#include <QDir>
#include <QMap>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture points the program folder at a fresh temporary directory, so the INI file the factor
// is read from exists only for this test.
class SenhaLiberacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program folder is set only if the temporary directory could be created; otherwise
        // the test stops here.
        ASSERT_TRUE(m_pasta.isValid());
        DefinePastaPrograma(m_pasta.path());
    }
    // Clearing the program folder on tear-down keeps later tests from reading this test's INI
    // file.
    void TearDown() override { DefinePastaPrograma(QString()); }
    // Fator writes the factor key into "Dudorer.ini" in the temporary folder. The QSettings object
    // writes it out when it goes out of scope at the end of the method, before
    // FFatorSenhaLiberacao reads it.
    void Fator(const QString& valor)
    {
        QSettings ini(QDir(m_pasta.path()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("TipoOperacao/FatorSenhaLiberacao"), valor);
    }
    QTemporaryDir m_pasta;
};

// The password is the movement date as the number yyyymmdd, times the factor, times the day of the
// month. For 12/12/2026 with factor 7 that is 20261212 × 7 × 12 = 1701941808, and for the 13th it
// is 20261213 × 7 × 13 = 1843770383.
TEST_F(SenhaLiberacao, DependeDaDataDoMovimentoEDoFator)
{
    Fator(QStringLiteral("7"));
    EXPECT_EQ(FSenhaLiberacao(QStringLiteral("12/12/2026"), FFatorSenhaLiberacao()), QStringLiteral("1701941808"));
    EXPECT_EQ(FSenhaLiberacao(QStringLiteral("13/12/2026"), FFatorSenhaLiberacao()), QStringLiteral("1843770383"));
    // FSenhaLiberacaoConfere recomputes the password with the factor from the INI and compares.
    // The same password fails for the next day, and an empty password with an empty date is
    // refused.
    EXPECT_TRUE(FSenhaLiberacaoConfere(QStringLiteral("1701941808"), QStringLiteral("12/12/2026")));
    EXPECT_FALSE(FSenhaLiberacaoConfere(QStringLiteral("1701941808"), QStringLiteral("13/12/2026")));
    EXPECT_FALSE(FSenhaLiberacaoConfere(QString(), QStringLiteral("")));
    // A big factor stays a whole number, never an exponent.
    EXPECT_EQ(FSenhaLiberacao(QStringLiteral("31/12/2099"), 99999999), QString::number(20991231LL * 99999999LL * 31));
}

// The default is read before any key is written, so it is the value used when the INI has no
// factor; each invalid value must give that same number.
TEST_F(SenhaLiberacao, FatorInvalidoUsaOPadrao)
{
    const qint64 padrao = FFatorSenhaLiberacao();
    EXPECT_GT(padrao, 0);
    // Zero, a negative number, text and an empty value all count as invalid.
    for (const char* v : {"0", "-3", "abc", ""}) {
        Fator(QString::fromLatin1(v));
        EXPECT_EQ(FFatorSenhaLiberacao(), padrao) << v;
    }
}

// One CFOP validation case. The field texts hold two four-character codes separated by "/", and a
// blank code is four spaces.
struct CasoCfop {
    const char* nome;
    const char* tipo;
    const char* nop;
    const char* nop2; // nullptr: only the first field is checked
    // The expected message; empty means the validation passes.
    const char* mensagem;
    // campo is the field the refusal points at: 1 for the first pair, 2 for the second.
    int campo;
    // limpa tells whether the refused field is to be cleared. It is set for repeated and
    // unregistered codes and not set for a wrong first digit.
    bool limpa;
};

// The registered operation natures; the lookup handed to the validators answers from this set
// alone.
const QSet<QString> kCadastrados = {QStringLiteral("5102"), QStringLiteral("6102"), QStringLiteral("1102"),
                                    QStringLiteral("1604"), QStringLiteral("2604"), QStringLiteral("9001"),
                                    QStringLiteral("8001"), QStringLiteral("5405"), QStringLiteral("5601")};

// Kind "2" needs every code to begin with 5, 6 or 7, and kind "9" needs 1, 2 or 3 but also takes 8
// and 9 in the first field. Kind "1" takes 9, and kind "5" has no digit rule. The same code twice,
// whether within a field or across the two fields, is refused and cleared.
const CasoCfop kCasosCfop[] = {
    {"venda com 5102 repetido", "2", "5102/5102", nullptr,
     "Você está utilizando a Natureza de Operação \"5102\" duas vezes. Favor informar este campo corretamente.", 1,
     true},
    {"venda 5102 sozinho passa", "2", "5102/    ", nullptr, "", 0, false},
    {"venda com 1102", "2", "1102/    ", nullptr,
     "Primeiro CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.", 1, false},
    {"venda sem primeiro CFOP", "2", "    /    ", nullptr,
     "Primeiro CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.", 1, false},
    {"entrada com 5102", "9", "5102/    ", nullptr,
     "Primeiro CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.", 1, false},
    {"nao cadastrado", "2", "5999/    ", nullptr,
     "A Natureza de Operação \"5999\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma "
     "natureza de operação que já esteja cadastrada.",
     1, true},
    {"servico aceita 9", "1", "9001/    ", nullptr, "", 0, false},
    {"venda nao aceita 9", "2", "9001/    ", nullptr,
     "Primeiro CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.", 1, false},
    {"entrada com 8 e 9", "9", "8001/9001", nullptr, "", 0, false},
    {"entrada segundo campo 9 falha", "9", "1102/1604", "8001/9001",
     "Quarto CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.", 2, false},
    {"outras saidas com o primeiro vazio", "B", "    /    ", "5102/    ",
     "Caso deseje entrar com dois ou mais CFOPs, utilize o campo acima.", 1, false},
    {"revenda repete no terceiro", "3", "5102/6102", "5102/    ",
     "Você está utilizando a mesma Natureza de Operação duas vezes. Favor verificar estes campos corretamente.", 2,
     true},
    {"terceiro nao cadastrado", "3", "5102/6102", "5999/    ",
     "A natureza de operação \"5999\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma "
     "natureza de operação que já esteja cadastrada.",
     2, true},
    {"venda terceiro de entrada", "2", "5102/6102", "1102/    ",
     "Terceiro CFOP inválido! \rOperações de venda CFOP deve iniciar com 5,6 ou 7.", 2, false},
    {"venda com quatro", "2", "5102/6102", "5405/5601", "", 0, false},
    {"entradas pagar sem regra de digito", "5", "5102/    ", nullptr, "", 0, false},
};

// nop2 selects the two-field validation; the rest of the case table goes through the one-field
// one.
TEST(CfopTipoOperacao, CasosDaTabela)
{
    const TCfopExiste existe = [](const QString& c) { return kCadastrados.contains(c); };
    for (const CasoCfop& c : kCasosCfop) {
        const QString tipo = QString::fromLatin1(c.tipo);
        const QString nop = QString::fromUtf8(c.nop);
        // With two fields the codes are numbered first to fourth across both, so a wrong second
        // code of the second field is reported as "Quarto" with campo 2.
        const TResultadoCfop r = c.nop2 ? FValidaNOP2(tipo, nop, QString::fromUtf8(c.nop2), existe)
                                        : FValidaNOP(tipo, nop, existe);
        const QString esperada = QString::fromUtf8(c.mensagem);
        // ok must be true exactly when no message is expected.
        EXPECT_EQ(r.ok, esperada.isEmpty()) << c.nome;
        EXPECT_EQ(r.mensagem, esperada) << c.nome;
        // campo and limpa only mean something on a refusal, so passing cases leave them unchecked.
        if (!esperada.isEmpty()) {
            EXPECT_EQ(r.campo, c.campo) << c.nome;
            EXPECT_EQ(r.limpa, c.limpa) << c.nome;
        }
    }
    // The second field empty: nothing checked, and not a pass.
    const TResultadoCfop vazio = FValidaNOP2(QStringLiteral("2"), QStringLiteral("5102/6102"), NopVazio(), existe);
    // An empty second field gives neither a pass nor a message. A caller must not read !ok alone
    // as a refusal to show.
    EXPECT_FALSE(vazio.ok);
    EXPECT_TRUE(vazio.mensagem.isEmpty());
}

// Only kind "A" with adjustment 3 is checked. In that case the first code must be 1604 and the
// second field must stay empty.
TEST(CfopTipoOperacao, AjusteDoAtivoPermanente)
{
    const QString so1604 = QStringLiteral(
        "Para operações de entrada via documento próprio com apropriação de crédito do ativo permanente deverá ser "
        "informado apenas o primeiro CFOP com o código 1604.");
    const QString primeiro = QStringLiteral(
        "Para operações de entrada via documento próprio com apropriação de crédito do ativo permanente o primeiro "
        "CFOP deverá ser 1604.");
    struct Caso {
        const char* tipo;
        int ajuste;
        const char* nop;
        const char* nop2;
        QString mensagem;
        int campo;
    };
    // "1604/2604" fails on the first field because 1604 must be the only code, and a filled second
    // field fails on field 2. A first code other than 1604 gets its own message, while adjustment
    // 1 or kind "9" pass without a check.
    for (const Caso& c : {Caso{"A", 3, "1604/2604", "    /    ", so1604, 1}, Caso{"A", 3, "1604/    ", "    /    ", {}, 0},
                          Caso{"A", 3, "1604/    ", "1102/    ", so1604, 2}, Caso{"A", 3, "1102/    ", "    /    ", primeiro, 1},
                          Caso{"A", 1, "1102/    ", "    /    ", {}, 0}, Caso{"9", 3, "1102/    ", "    /    ", {}, 0}}) {
        const TResultadoCfop r = FValidaAjusteAtivo(QString::fromLatin1(c.tipo), c.ajuste, QString::fromLatin1(c.nop),
                                                    QString::fromLatin1(c.nop2));
        EXPECT_EQ(r.mensagem, c.mensagem) << c.nop << " " << c.nop2;
        EXPECT_EQ(r.ok, c.mensagem.isEmpty());
        // Every refusal here asks for the field to be cleared.
        if (!r.ok) {
            EXPECT_EQ(r.campo, c.campo);
            EXPECT_TRUE(r.limpa);
        }
    }
}

// Each case switches on a pair of flags that cannot go together and expects the message and the
// name of the control to focus. Both consignment conflicts share one message and name no control.
TEST(ChavesTipoOperacao, RecusasDoOk)
{
    const QString consignacao = QStringLiteral(
        "A operação não pode ser \"Entrada de Mercadoria Consignada\" e \r\"Devolução de Consignação\" ao mesmo tempo, "
        "ou \"Saída de Consignação\" e\r\"Devolução de Consignação Não Vendida\".");
    struct Caso {
        TChavesTipoOP chaves;
        QString mensagem;
        QString foco;
    };
    // TChavesTipoOP is default-constructed, so only the flags set below are on in each case.
    TChavesTipoOP ent;
    ent.entConsig = ent.devConsig = true;
    TChavesTipoOP sai;
    sai.saidConsig = sai.devConsigNaoVend = true;
    TChavesTipoOP fat;
    fat.fatConsig = fat.atualEst = true;
    TChavesTipoOP merc;
    merc.fatMercConsig = merc.atualEst = true;
    TChavesTipoOP dev;
    dev.devCmp = dev.geraRec = true;
    TChavesTipoOP livre;
    // Stock, receivables, consigned entry and consigned exit together form no forbidden pair, so
    // this combination passes.
    livre.atualEst = livre.geraRec = livre.entConsig = livre.saidConsig = true;
    for (const Caso& c :
         {Caso{ent, consignacao, {}}, Caso{sai, consignacao, {}},
          Caso{fat, QStringLiteral("A operação não pode Atualizar Estoque e Faturar Consignação ao mesmo tempo!"),
               QStringLiteral("AtualEst")},
          Caso{merc,
               QStringLiteral("A operação não pode Atualizar Estoque e Faturar Mercadoria Consignada ao mesmo tempo!"),
               QStringLiteral("AtualEst")},
          Caso{dev,
               QStringLiteral("O sistema irá bloquear a gravação do tipo de operação, porque as        \rinformações de "
                              "gerar receber e devolução de compras estão habilitadas.  \rDesmarque uma das "
                              "informações citadas para gravar!"),
               QStringLiteral("GeraRec")},
          Caso{livre, {}, {}}}) {
        // The Ok check returns the first conflict found; each case switches on exactly one
        // forbidden pair, so the order of checks is not exercised.
        const TRecusaTipoOP r = FValidaChavesTipoOP(c.chaves);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.ok, c.mensagem.isEmpty());
        // foco is the name of the control the form puts the focus on after the refusal.
        EXPECT_EQ(r.foco, c.foco);
    }
}

// The last action of a control in the kind table.
TAcaoControle Ultima(const TRegrasControles& r, const QString& nome, TAcaoControle semAcao)
{
    // Show and hide entries are skipped, so a result of Mostra can only be the default passed in.
    // That is why the tests use Mostra as the "not named" value.
    TAcaoControle a = semAcao;
    // Later entries win: the rule list is read in order and the last matching action is kept.
    for (const auto& p : r)
        if (p.first == nome && p.second != TAcaoControle::Mostra && p.second != TAcaoControle::Esconde)
            a = p.second;
    return a;
}

// The same scan for visibility alone: the last Mostra or Esconde for the control decides, and
// antes is kept when none names it.
bool Visivel(const TRegrasControles& r, const QString& nome, bool antes)
{
    bool v = antes;
    for (const auto& p : r)
        if (p.first == nome && (p.second == TAcaoControle::Mostra || p.second == TAcaoControle::Esconde))
            v = p.second == TAcaoControle::Mostra;
    return v;
}

TEST(TabelaTiposOperacao, ControlesPorTipo)
{
    using A = TAcaoControle;
    // Ultima never returns Mostra from the table, so this value stands for a control the kind does
    // not touch.
    const A nada = A::Mostra; // "not named"
    struct Caso {
        const char* tipo;
        const char* controle;
        A acao;
    };
    // Each case gives the action the kind's rules end with for one control, with the four
    // optional-column and NF-e flags off.
    for (const Caso& c : {Caso{"1", "AtualEst", A::Desliga}, Caso{"1", "MapaVenda", A::Liga},
                          Caso{"2", "GeraRec", nada}, Caso{"2", "IPIBaseST", A::Liga}, Caso{"2", "IsencaoISS", A::Limpa},
                          Caso{"4", "IsencaoISS", A::Liga}, Caso{"5", "GeraRec", A::Desliga},
                          Caso{"5", "InfContaCxa", nada}, Caso{"6", "InfContaCxa", A::Desliga},
                          Caso{"7", "GeraRec", nada}, Caso{"7", "GeraPagar", A::Desliga},
                          Caso{"8", "InfContaCxa", nada}, Caso{"9", "IntBan", A::Desliga}, Caso{"9", "IntCxa", A::Liga},
                          Caso{"A", "DevVenda", A::Liga}, Caso{"A", "IntCxa", A::Desliga},
                          Caso{"B", "DevCmp", A::Liga}, Caso{"C", "DevCmp", A::LimpaDesliga},
                          Caso{"D", "DevCmp", A::LimpaDesliga}, Caso{"3", "ObsLivFisc", A::Liga}}) {
        // The rules are rebuilt for each case with every flag false, so only the kind decides.
        const TRegrasControles r = FRegrasTipoOperacao(QString::fromLatin1(c.tipo), false, false, false, false);
        EXPECT_EQ(Ultima(r, QString::fromLatin1(c.controle), nada), c.acao) << c.tipo << " " << c.controle;
    }
    // For these kinds the second CFOP field ends hidden even though it starts visible.
    for (const char* t : {"1", "5", "6", "7", "8", "C"})
        EXPECT_FALSE(Visivel(FRegrasTipoOperacao(QString::fromLatin1(t), false, false, false, false),
                             QStringLiteral("NOP2"), true))
            << t;
    // For these kinds the second field ends visible from hidden, and FTipoUsaNop2 agrees with the
    // table.
    for (const char* t : {"2", "3", "4", "9", "A", "B"}) {
        EXPECT_TRUE(Visivel(FRegrasTipoOperacao(QString::fromLatin1(t), false, false, false, false),
                            QStringLiteral("NOP2"), false))
            << t;
        EXPECT_TRUE(FTipoUsaNop2(QString::fromLatin1(t)));
    }
    // The optional boxes only when their columns exist.
    EXPECT_TRUE(Visivel(FRegrasTipoOperacao(QStringLiteral("2"), true, true, false, false), QStringLiteral("UsaSus"), false));
    EXPECT_FALSE(Visivel(FRegrasTipoOperacao(QStringLiteral("2"), false, true, false, false), QStringLiteral("UsaSus"), false));
    // GravaCusto for kind "A" depends on the second flag.
    EXPECT_TRUE(Visivel(FRegrasTipoOperacao(QStringLiteral("A"), true, true, false, false), QStringLiteral("GravaCusto"), false));
    EXPECT_FALSE(Visivel(FRegrasTipoOperacao(QStringLiteral("A"), true, false, false, false), QStringLiteral("GravaCusto"), false));
    // Kind B: the purchase-return IPI box with a return and the NF-e.
    EXPECT_EQ(Ultima(FRegrasTipoOperacao(QStringLiteral("B"), false, false, true, true), QStringLiteral("ckIpiNFNaoDestaca"), nada),
              A::Liga);
    EXPECT_EQ(Ultima(FRegrasTipoOperacao(QStringLiteral("B"), false, false, true, false), QStringLiteral("ckIpiNFNaoDestaca"), nada),
              A::Desliga);
}

} // namespace

// FLinhasListaTipoOP reads the row through a callback by column name and also takes a value to
// print. It returns text pieces, each with a column and an optional end-of-line mark.
TEST(ListaTipoOP, TresLinhasPorOperacao)
{
    // Only these columns are filled; the callback answers an empty string for any other name,
    // which QMap::value gives for a missing key.
    const QMap<QString, QString> linha = {{QStringLiteral("CODOPER"), QStringLiteral("007")},
                                          {QStringLiteral("TPOPERACAO"), QStringLiteral("9")},
                                          {QStringLiteral("GERALIVROS"), QStringLiteral("2")},
                                          {QStringLiteral("INTBAN"), QStringLiteral("1")},
                                          {QStringLiteral("INTCXA"), QStringLiteral("3")},
                                          {QStringLiteral("INTPREDATA"), QStringLiteral("0")},
                                          {QStringLiteral("DEVCMP"), QStringLiteral("S")}};
    // 1234.5 comes out in the second line as "1.234,50", with a dot for thousands and a comma for
    // decimals, padded on the left to fifteen characters at column 132.
    const auto textos = FLinhasListaTipoOP(
        [&linha](const char* c) { return linha.value(QString::fromLatin1(c)); }, 1234.5);
    // The list starts with one empty line; each end-of-line mark opens a new one, so the number of
    // entries is the marks plus one.
    QStringList linhas{QString()};
    for (const TTextoListaTipoOP& t : textos) {
        // Empty pieces add nothing to the line, but their end-of-line marks still count.
        if (!t.Texto.isEmpty())
            linhas.last() += QStringLiteral("%1@%2 ").arg(t.Texto).arg(t.Coluna);
        // Four marks give the five entries expected: three printed lines, an empty one and the one
        // left open after the last mark.
        if (t.FimLinha)
            linhas << QString();
    }
    // The codes come out as texts at fixed columns: operation kind "9" as "ENTR. MERCADORIA" at 42
    // and the books flag at 102 in the first line; DEVCMP and the value in the second; and the
    // integration fields in the third.
    EXPECT_EQ(linhas, QStringList({QStringLiteral("007@0 ENTR. MERCADORIA@42 NAO GERA LIVROS FISCAIS@102 "),
                                   QStringLiteral("S@102        1.234,50@132 "),
                                   QStringLiteral("NUNCA INTEGRA@2 CONFIRMACAO@22 "), QString(), QString()}));
}
