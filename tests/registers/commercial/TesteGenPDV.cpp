// Order numbers of the point of sale and the per-branch generators.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/commercial/GenPDV.h"

#include <QSet>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// One PEDIDOC row as branch, order type and order code, with the code as an eight-digit
// zero-padded string. The pointers are not owned, so the strings must outlive every use; the
// thread test keeps them in a separate vector for this.
struct Pedido {
    const char* empresa;
    const char* tipo;
    const char* codigo;
};

} // namespace

// Fixture with helpers for seeding orders and for reading or creating generators on the main
// connection.
class GenPDV : public BaseTeste
{
protected:
    // Prepares one parameterised insert and reruns it for each order, rebinding all three
    // parameters each time. An empty vector inserts nothing.
    void InserePedidos(const std::vector<Pedido>& pedidos)
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values (:E, :T, :C)"));
        for (const Pedido& p : pedidos) {
            q.ParamByName(QStringLiteral("E")).SetAsString(QString::fromLatin1(p.empresa));
            q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(p.tipo));
            q.ParamByName(QStringLiteral("C")).SetAsString(QString::fromLatin1(p.codigo));
            q.ExecSQL();
        }
    }

    // The generator's value without advancing it.
    qint64 ValorGenerator(const QString& nome)
    {
        // gen_id with an increment of 0 returns the current value without advancing it. The name
        // is written into the statement text, so it must be a valid generator name.
        return Valor(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(nome)).toLongLong();
    }

    // Creates the branch's order generator under the name FNomeGenPDV builds, then sets its value.
    // FCriaGenerator returns false for a name that already exists, and that fails the assertion.
    void CriaGenPDV(const QString& empresa, qint64 valor)
    {
        TGenPDV g(ZeZidivud.get());
        ASSERT_TRUE(g.FCriaGenerator(TGenPDV::FNomeGenPDV(empresa)));
        g.PAtualizaGenerator(TGenPDV::FNomeGenPDV(empresa), valor);
    }
};

// Each case empties PEDIDOC, recreates GENPDV01 at a start value, then checks the number drawn for
// branch 01 and the generator afterwards. From 99 with 100 and 101 used, the draw steps past both
// and returns 102, leaving the generator at 102. From 0 with 1 and 3 used, 1 is skipped and 2 is
// returned. From 10 with only 12 used, 11 is returned.
TEST_F(GenPDV, ProximoCodPedidoPulaNumerosUsados)
{
    struct Caso {
        const char* nome;
        qint64 inicio;
        std::vector<Pedido> pedidos;
        int esperado;
        qint64 geradorDepois;
    };
    const std::vector<Caso> casos = {
        {"livre", 99, {}, 100, 100},
        {"dois usados", 99, {{"01", "55", "00000100"}, {"01", "55", "00000101"}}, 102, 102},
        {"outro tipo e outra filial nao contam", 99, {{"01", "56", "00000100"}, {"02", "55", "00000100"}}, 100, 100},
        {"buraco entre usados", 0, {{"01", "55", "00000001"}, {"01", "55", "00000003"}}, 2, 2},
        {"usado adiante nao conta", 10, {{"01", "55", "00000012"}}, 11, 11},
    };
    for (const Caso& c : casos) {
        // Failures are labelled with the case name.
        SCOPED_TRACE(c.nome);
        TQueryBdeDbExpress limpa(ZeZidivud.get());
        limpa.SQL().SetText(QStringLiteral("delete from PEDIDOC"));
        limpa.ExecSQL();
        TGenPDV g(ZeZidivud.get());
        // Dropping first lets CriaGenPDV create the generator afresh. The result is ignored
        // because the generator may not exist yet.
        g.FExcluiGenerator(QStringLiteral("GENPDV01"));
        CriaGenPDV(QStringLiteral("01"), c.inicio);
        InserePedidos(c.pedidos);
        // Orders of another type or branch never count as used, so the third case draws 100.
        EXPECT_EQ(g.FProximoCodPedido(QStringLiteral("01")), c.esperado);
        EXPECT_EQ(ValorGenerator(QStringLiteral("GENPDV01")), c.geradorDepois);
    }
}

TEST_F(GenPDV, ProximoCodPedidoSemGeneratorPassaErroDoBanco)
{
    TGenPDV g(ZeZidivud.get());
    // With no generator for branch 09, the database error reaches the caller as EDatabaseError.
    EXPECT_THROW(g.FProximoCodPedido(QStringLiteral("09")), EDatabaseError);
    // A branch code that is not a plain identifier never reaches the statement.
    EXPECT_THROW(g.FProximoCodPedido(QStringLiteral("1,1) from rdb$database; --")), Exception);
}

// The largest type-55 order code across all branches, read as a number. Codes containing a P are
// skipped, and no matching order gives 0. For example, 120 and 340 of type 55, plus 999 of type
// 56, give 340.
TEST_F(GenPDV, MaiorCodPedidoPDV)
{
    struct Caso {
        const char* nome;
        std::vector<Pedido> pedidos;
        int esperado;
    };
    const std::vector<Caso> casos = {
        {"sem pedidos", {}, 0},
        {"so outros tipos", {{"01", "56", "00000900"}}, 0},
        {"maior de todas as filiais", {{"01", "55", "00000120"}, {"02", "55", "00000340"}, {"01", "56", "00000999"}}, 340},
        {"codigos com P ignorados", {{"01", "55", "00000077"}, {"01", "55", "P0000900"}, {"02", "55", "0000900P"}}, 77},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TQueryBdeDbExpress limpa(ZeZidivud.get());
        limpa.SQL().SetText(QStringLiteral("delete from PEDIDOC"));
        limpa.ExecSQL();
        InserePedidos(c.pedidos);
        EXPECT_EQ(TGenPDV(ZeZidivud.get()).FMaiorCodPedidoPDV(), c.esperado);
    }
}

TEST_F(GenPDV, CriaExisteExcluiGenerator)
{
    // Runs one generator through create, exists and drop on the RoDuduriv connection.
    TGenPDV g(RoDuduriv.get());
    EXPECT_FALSE(g.FExisteGenerator(QStringLiteral("Gen_CodVendaComanda05")));
    // Dropping an absent generator returns false rather than throwing.
    EXPECT_FALSE(g.FExcluiGenerator(QStringLiteral("Gen_CodVendaComanda05")));
    EXPECT_TRUE(g.FCriaGenerator(QStringLiteral("Gen_CodVendaComanda05")));
    // Names are compared without case: the server keeps them upper-cased.
    for (const char* nome : {"Gen_CodVendaComanda05", "GEN_CODVENDACOMANDA05", "gen_codvendacomanda05"})
        EXPECT_TRUE(g.FExisteGenerator(QString::fromLatin1(nome))) << nome;

    g.PAtualizaGenerator(QStringLiteral("Gen_CodVendaComanda05"), 40);
    // Creating a name that exists, even in different case, returns false and leaves the value at
    // 40.
    EXPECT_FALSE(g.FCriaGenerator(QStringLiteral("GEN_CODVENDACOMANDA05")));
    EXPECT_EQ(ValorGenerator(QStringLiteral("GEN_CODVENDACOMANDA05")), 40); // untouched

    // Drop also matches regardless of case, and returns true only when a generator was dropped.
    EXPECT_TRUE(g.FExcluiGenerator(QStringLiteral("gen_codvendacomanda05")));
    EXPECT_FALSE(g.FExisteGenerator(QStringLiteral("Gen_CodVendaComanda05")));
    EXPECT_FALSE(g.FExcluiGenerator(QStringLiteral("Gen_CodVendaComanda05")));
}

// Names that fail FNomeGeneratorValido make FCriaGenerator throw with the creation prefix instead
// of running. Valid names are only checked, never created. The cases show that a valid name starts
// with a letter, holds only letters, digits and underscores, and has at most 31 characters: 31
// passes and 32 fails.
TEST_F(GenPDV, NomesInvalidosNaoChegamAoComando)
{
    struct Caso {
        const char* nome;
        bool valido;
    };
    const std::vector<Caso> casos = {
        {"GENPDV01", true},
        {"Gen_CodVendaComanda01", true},
        {"", false},
        {"01GEN", false},
        {"GEN PDV", false},
        {"GENPDV01; drop table PEDIDOC", false},
        {"GEN\"X\"", false},
        {"GENÇ", false},
        {"G234567890123456789012345678901", true},
        {"G2345678901234567890123456789012", false},
    };
    TGenPDV g(ZeZidivud.get());
    for (const Caso& c : casos) {
        // fromUtf8 keeps Ç as one non-ASCII character, which the check refuses.
        const QString nome = QString::fromUtf8(c.nome);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TGenPDV::FNomeGeneratorValido(nome), c.valido);
        if (c.valido)
            continue;
        try {
            g.FCriaGenerator(nome);
            ADD_FAILURE() << "criou";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Problemas ao criar generator.\rMotivo: "))) << e.what();
        }
    }
    // PEDIDOC still exists, so the name carrying a drop statement executed nothing.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'PEDIDOC'")).toInt(), 1);
}

// An update never lowers the generator. 10 then 50 gives 50, 50 then 10 stays at 50, and three
// billion, beyond 32 bits, is kept intact.
TEST_F(GenPDV, AtualizaGeneratorNuncaBaixa)
{
    struct Caso {
        qint64 atual;
        qint64 pedido;
        qint64 esperado;
    };
    const std::vector<Caso> casos = {{10, 50, 50}, {50, 50, 50}, {50, 10, 50}, {0, 0, 0}, {0, 3000000000LL, 3000000000LL}};
    TGenPDV g(ZeZidivud.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.atual) + " -> " + std::to_string(c.pedido));
        // Dropping and recreating makes each case start from 0.
        g.FExcluiGenerator(QStringLiteral("GenOrc07"));
        ASSERT_TRUE(g.FCriaGenerator(QStringLiteral("GenOrc07")));
        g.PAtualizaGenerator(QStringLiteral("GenOrc07"), c.atual);
        g.PAtualizaGenerator(QStringLiteral("GenOrc07"), c.pedido);
        EXPECT_EQ(ValorGenerator(QStringLiteral("GENORC07")), c.esperado);
    }
}

// Failures surface as Exception carrying the update prefix followed by the server's reason.
TEST_F(GenPDV, ErrosComMensagemPropria)
{
    TGenPDV g(ZeZidivud.get());
    try {
        g.PAtualizaGenerator(QStringLiteral("GENINEXISTENTE"), 5);
        ADD_FAILURE() << "atualizou";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Problemas ao atualizar generator.\rMotivo: "))) << e.what();
        // The message must be longer than the prefix, so a reason follows it.
        EXPECT_GT(e.Message().size(), QStringLiteral("Problemas ao atualizar generator.\rMotivo: ").size());
    }
    try {
        g.FExcluiGenerator(QStringLiteral("GEN$INVALIDO"));  // absent: nothing to drop, no error
        // An invalid name fails with the same update prefix.
        g.PAtualizaGenerator(QStringLiteral("GEN;X"), 5);
        ADD_FAILURE() << "atualizou";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Problemas ao atualizar generator.\rMotivo: "))) << e.what();
    }
}

// FGeneratorsFilial builds the three names for branch 05. Creation returns how many were new, so a
// second run gives 0. Dropping counts the way, 3 then 0.
TEST_F(GenPDV, GeneratorsDaFilial)
{
    TGenPDV g(RoDuduriv.get());
    EXPECT_EQ(TGenPDV::FGeneratorsFilial(QStringLiteral("05")),
              QStringList({QStringLiteral("GENPDV05"), QStringLiteral("GenOrc05"), QStringLiteral("Gen_CodVendaComanda05")}));
    // Creation runs inside an explicit transaction, committed on the same connection.
    RoDuduriv->StartTransaction();
    EXPECT_EQ(g.FCriaGeneratorsFilial(QStringLiteral("05")), 3);
    RoDuduriv->Commit();
    // The server stores the names upper-cased, and each new generator starts at 0.
    for (const char* nome : {"GENPDV05", "GENORC05", "GEN_CODVENDACOMANDA05"}) {
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from rdb$generators where rdb$generator_name = :N"),
                        {QString::fromLatin1(nome)}).toInt(), 1) << nome;
        EXPECT_EQ(ValorGenerator(QString::fromLatin1(nome)), 0) << nome;
    }
    EXPECT_EQ(g.FCriaGeneratorsFilial(QStringLiteral("05")), 0);
    EXPECT_EQ(g.FExcluiGeneratorsFilial(QStringLiteral("05")), 3);
    EXPECT_EQ(g.FExcluiGeneratorsFilial(QStringLiteral("05")), 0);
}

// Two stations, each in its own transaction, take turns; orders they store
// stay uncommitted (invisible to the other) until the end.
TEST_F(GenPDV, DuasConexoesNuncaRecebemOMesmoNumero)
{
    // From 0 with 2, 3 and 7 used, the first draw gives 1. The second draws 2, steps past 2 and 3,
    // and returns 4.
    CriaGenPDV(QStringLiteral("01"), 0);
    InserePedidos({{"01", "55", "00000002"}, {"01", "55", "00000003"}, {"01", "55", "00000007"}});
    TConexao* estacoes[] = {ZeZidivud.get(), ZeZidivudLocal.get()};
    for (TConexao* c : estacoes)
        c->StartTransaction();
    QList<int> numeros;
    for (int i = 0; i < 20; ++i) {
        // The two connections alternate, each drawing and then inserting inside its own still-open
        // transaction.
        TConexao* c = estacoes[i % 2];
        const int numero = TGenPDV(c).FProximoCodPedido(QStringLiteral("01"));
        numeros << numero;
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('01', '55', :C)"));
        // The order code is the number zero-padded to eight digits, so 4 becomes 00000004.
        q.ParamByName(QStringLiteral("C")).SetAsString(QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')));
        q.ExecSQL();
    }
    for (TConexao* c : estacoes)
        c->Commit();
    // A set drops repeats, so equal sizes mean every number is distinct.
    EXPECT_EQ(QSet<int>(numeros.begin(), numeros.end()).size(), numeros.size()) << "repetido";
    for (int usado : {2, 3, 7})
        EXPECT_FALSE(numeros.contains(usado)) << usado;
    EXPECT_EQ(numeros.first(), 1);
    EXPECT_EQ(numeros.at(1), 4); // drew 2, walked over 2 and 3
}

// Several threads, each with its own connection (connections belong to the
// thread that opened them), drawing and storing orders at once.
TEST_F(GenPDV, ThreadsConcorrentesNuncaRecebemOMesmoNumero)
{
    // Thirteen scattered codes are seeded, so concurrent draws must also skip used numbers.
    CriaGenPDV(QStringLiteral("01"), 0);
    std::vector<Pedido> usados;
    std::vector<std::string> textos;
    for (int n : {1, 2, 5, 6, 7, 30, 31, 32, 33, 34, 35, 60, 61})
        textos.push_back(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')).toStdString());
    // The c_str pointers into textos stay valid because textos is complete before this loop and
    // never changes afterwards.
    for (const std::string& t : textos)
        usados.push_back({"01", "55", t.c_str()});
    InserePedidos(usados);

    constexpr int Threads = 3;
    constexpr int PorThread = 40;
    // Each thread writes only its own slot of numeros and erros, and the main thread reads them
    // only after join.
    std::vector<std::vector<int>> numeros(Threads);
    std::vector<std::string> erros(Threads);
    std::vector<std::thread> threads;
    // The database path is read once on the main thread and captured by reference.
    const QString banco = Banco();
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            try {
                // Each thread gets its own connection name, EstacaoPDV0 to EstacaoPDV2.
                TSQLConnection conexao(QStringLiteral("EstacaoPDV%1").arg(t));
                conexao.Configura(banco, UsuarioBanco(), SenhaBanco());
                conexao.Open();
                for (int i = 0; i < PorThread; ++i) {
                    // Each draw and insert is committed as one transaction, so the order is
                    // visible to the other threads before their next draw.
                    conexao.StartTransaction();
                    const int numero = TGenPDV(&conexao).FProximoCodPedido(QStringLiteral("01"));
                    TQueryBdeDbExpress q(&conexao);
                    q.SQL().SetText(QStringLiteral(
                        "insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('01', '55', :C)"));
                    q.ParamByName(QStringLiteral("C")).SetAsString(QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')));
                    q.ExecSQL();
                    conexao.Commit();
                    numeros[t].push_back(numero);
                }
                conexao.Close();
            } catch (const std::exception& e) {
                erros[t] = e.what();
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(erros[t], std::string()) << "thread " << t;
    QList<int> todos;
    for (const auto& lista : numeros)
        for (int n : lista)
            todos << n;
    // 3 threads of 40 draws each give 120 numbers.
    EXPECT_EQ(todos.size(), Threads * PorThread);
    EXPECT_EQ(QSet<int>(todos.begin(), todos.end()).size(), todos.size()) << "repetido";
    // The table holds the 13 seeded orders plus the 120 new ones.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), int(usados.size()) + Threads * PorThread);
}
