// The e-commerce data of the product register on the template database:
// - the listing of the e-commerce screen (ListaProdutosECom "CAMISA") over
//   20,000 products of which 5,000 have e-commerce data, against a plain
//   select of the same rows (goal: under 0.5 s, at most 1.5 x the plain one);
// - loading an SKU family of 201 members (a root, 20 children and 9
//   grandchildren each): under 0.3 s;
// - saving that family with no new member, in one transaction: under 1 s.
// Filling is not timed.
#include "BaseBench.h"
#include "RegistroBench.h"

#include "core/db/Transacao.h"
#include "registers/products/ecommerce/DadosProdutoECommerce.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Plain product codes run from 000001 to 020000 through Codigo, so they stay below kRaiz and the
// family's codes; raising this past 899999 would collide with them.
constexpr int kProdutos = 20000;
// Root of the SKU family; its 200 descendants take the codes just above it, 900001 to 900200.
const QString kRaiz = QStringLiteral("900000");

// Zero-pads to six digits, e.g. Codigo(42) gives "000042"; a value of seven digits comes out
// longer.
QString Codigo(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

// Writes every row inside one transaction and returns false at the first failed insert; only a
// full run reaches the commit, whose result is returned.
bool Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery p(db), e(db);
    p.prepare(QStringLiteral("insert into PRODUTO (CODPROD, CODPRODPAI, DESCRICAO, REFFABRICANTE, UNIDADESAIDA, ATIVO, "
                             "PRECO) values (?, ?, ?, ?, 'UN', 'S', ?)"));
    e.prepare(QStringLiteral("insert into ECOM_PRODUTO (CODPROD, TITULOPROD, TAMANHOSKU, TIPOPRODWEB, PRESENTE, "
                             "STATUSINTEGRACAO) values (?, ?, ?, '1', '2', '1')"));
    // Reuses the two prepared statements for every row, so the binds must follow the placeholders'
    // order; the ECOM_PRODUTO row is written only when ecom is set and only after its PRODUTO row
    // succeeded.
    auto produto = [&](const QString& cod, const QString& pai, const QString& descricao, bool ecom) {
        p.addBindValue(cod);
        // A null QString variant makes CODPRODPAI SQL NULL for products without a parent, rather
        // than an empty code.
        p.addBindValue(pai.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(pai));
        p.addBindValue(descricao);
        p.addBindValue(QStringLiteral("REF") + cod);
        p.addBindValue(10.0);
        if (!p.exec())
            return false;
        if (!ecom)
            return true;
        e.addBindValue(cod);
        e.addBindValue(descricao);
        // The size code takes the last three digits of the code: "000120" gives "T120".
        e.addBindValue(QStringLiteral("T") + cod.right(3));
        return e.exec();
    };
    // One product in four has e-commerce data; one in five is a shirt.
    for (int i = 1; i <= kProdutos; ++i) {
        // A product is both a shirt and on e-commerce when i is a multiple of 20, so the join in
        // BM_SelectSimples returns 1,000 rows; the family's descriptions contain no "CAMISA".
        const QString descricao = (i % 5 == 0 ? QStringLiteral("CAMISA %1") : QStringLiteral("PRODUTO %1")).arg(i);
        if (!produto(Codigo(i), QString(), descricao, i % 4 == 0)) {
            // Both statements' errors are printed because the failing one is not known here.
            std::fprintf(stderr, "%s\n", qPrintable(p.lastError().text() + e.lastError().text()));
            return false;
        }
    }
    // The family: a root, 20 children, 9 grandchildren each.
    int n = 900001;
    // The root goes first so every child's CODPRODPAI names a row already written; n then walks
    // 900001 up, one code per child and per grandchild, 20 + 20 × 9 = 200 codes.
    bool ok = produto(kRaiz, QString(), QStringLiteral("FAMILIA"), true);
    // The `&& ok` tests stop both loops at the first failed insert.
    for (int f = 0; f < 20 && ok; ++f) {
        const QString filho = Codigo(n++);
        ok = produto(filho, kRaiz, QStringLiteral("FAMILIA FILHO"), true);
        for (int g = 0; g < 9 && ok; ++g)
            ok = produto(Codigo(n++), filho, QStringLiteral("FAMILIA NETO"), true);
    }
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(p.lastError().text() + e.lastError().text()));
        return false;
    }
    return db.commit();
}

// The data module is built once outside the loop, so only the listing call is timed; the row count
// of the last iteration becomes the "linhas" counter.
void BM_ListaProdutosECom(benchmark::State& state)
{
    TDmProdutoECommerce dm(g_conexao.get());
    qsizetype linhas = 0;
    for (auto _ : state)
        linhas = dm.ListaProdutosECom(QStringLiteral("CAMISA")).size();
    state.counters["linhas"] = double(linhas);
}

// The query is built and prepared inside the loop, so each timed round also pays for preparing the
// statement, and every one of the 11 selected columns is read on each row.
void BM_SelectSimples(benchmark::State& state)
{
    qsizetype linhas = 0;
    for (auto _ : state) {
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select P.CodProd, P.CodProdPai, P.Descricao, P.RefFabricante, P.CodGrupo, "
                                 "P.CodSubGrupo, P.CodFabric, P.Preco, P.Preco2, E.TituloProd, E.Modelo from PRODUTO P "
                                 "join ECOM_PRODUTO E on E.CodProd = P.CodProd where P.Descricao like ?"));
        q.addBindValue(QStringLiteral("%CAMISA%"));
        q.exec();
        linhas = 0;
        while (q.next()) {
            for (int i = 0; i < 11; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++linhas;
        }
    }
    state.counters["linhas"] = double(linhas);
}

// Each iteration loads the family into the same list; the counter reports the list's Count() after
// the last load.
void BM_CarregaSKUs(benchmark::State& state)
{
    TDmProdutoECommerce dm(g_conexao.get());
    TListaInformacaoSKU lista;
    for (auto _ : state)
        dm.CarregaSKUs(kRaiz, lista);
    state.counters["membros"] = lista.Count();
}

// The family is loaded once, untimed; each iteration then saves the unchanged list in its own
// transaction and commits it with Confirma, so the commit is part of the timing.
void BM_GravaSKUs(benchmark::State& state)
{
    TDmProdutoECommerce dm(g_conexao.get());
    TListaInformacaoSKU lista;
    dm.CarregaSKUs(kRaiz, lista);
    for (auto _ : state) {
        TTransacao transacao(g_conexao.get());
        dm.GravaSKUs(lista);
        transacao.Confirma();
    }
    state.counters["membros"] = lista.Count();
}

} // namespace

int main(int argc, char** argv)
{
    if (!AbreBanco() || !Preenche())
        return 1;
    benchmark::Initialize(&argc, argv);
    for (auto [nome, f] : {std::pair{"BM_ListaProdutosECom", &BM_ListaProdutosECom},
                           std::pair{"BM_SelectSimples", &BM_SelectSimples},
                           std::pair{"BM_CarregaSKUs", &BM_CarregaSKUs}, std::pair{"BM_GravaSKUs", &BM_GravaSKUs}})
        benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double lista = registro.Tempo("BM_ListaProdutosECom"), simples = registro.Tempo("BM_SelectSimples");
    // The ratio is printed only when the plain select has a time above zero, which keeps the
    // division away from zero.
    if (simples > 0)
        std::printf("ListaProdutosECom / select simples: %.2f (meta <= 1,5; lista %.1f ms, meta < 500 ms)\n",
                    lista / simples, lista);
    std::printf("CarregaSKUs: %.1f ms (meta < 300 ms); GravaSKUs: %.1f ms (meta < 1000 ms)\n",
                registro.Tempo("BM_CarregaSKUs"), registro.Tempo("BM_GravaSKUs"));
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
