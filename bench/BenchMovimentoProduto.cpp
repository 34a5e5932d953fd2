// The movement checks of the product register on the stock ledger: whether a
// product moved in any branch (before a deletion), whether its grades moved
// in the branch, and the movement test of the product to deduct (its grades
// or "0000"), each with 1,000 and with 1,000,000 MVGERAL rows in two branches;
// and the deletion of an unmoved product at the large size. Goal: each check
// at most 20 ms and at most twice its time at 1,000 rows; the deletion at
// most 200 ms. The product looked up is unmoved, the worst case. Filling is
// not timed; the ledger triggers of MVGERAL are switched off in this private
// copy while it is filled.
#include "BaseBench.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "registers/products/ProdutoExclusao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kLivre = QStringLiteral("999999"); // a product without movements

bool Tenta(const QString& sql)
{
    try {
        Executa(sql);
        return true;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return false;
    }
}

// Ledger rows [de, ate) over 5,000 products, 900 grades and two branches.
bool PreencheMovimento(int de, int ate)
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                             "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values (?, 'A', '0000000000', ?, ?, ?, ?, '05', 1)"));
    const QDate inicio(2026, 1, 1);
    for (int i = de; i < ate; ++i) {
        q.addBindValue(i % 2 ? QStringLiteral("02") : QStringLiteral("01"));
        q.addBindValue(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("%1").arg(i % 5000 + 1, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("%1").arg(i % 900 + 1, 4, 10, QLatin1Char('0')));
        q.addBindValue(inicio.addDays(i % 365));
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// The register's statements, bound as its screen binds them.
void BM_Movimentado(benchmark::State& state)
{
    TExclusaoProduto exclusao(g_conexao.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(exclusao.Movimentado(kLivre, true));
}

void BM_MovimentoGrades(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FExisteLinha(
            g_conexao.get(),
            QStringLiteral("select first 1 1 from MVGERAL where CODPROD = :P1 and CODEMPRESA = :P2 and "
                           "CODGRADE in (:P3, :P4, :P5)"),
            {kLivre, QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0000")}));
}

void BM_MovimentoBaixa(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FExisteLinha(
            g_conexao.get(),
            QStringLiteral("select first 1 1 from MVGERAL where CODPROD = :P1 and CODEMPRESA = :P2 and "
                           "(CODGRADE = '0000' or CODGRADE in (select CODGRADE from PRODGRADE where CODPROD = :P3))"),
            {kLivre, QStringLiteral("01"), kLivre}));
}

void BM_Exclusao(benchmark::State& state)
{
    TExclusaoProduto exclusao(g_conexao.get());
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString cod = QStringLiteral("9%1").arg(++n, 5, 10, QLatin1Char('0'));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, ATIVO) "
                               "values ('%1', 'PRODUTO SEM MOVIMENTO', 'T', 'UN', 'UN', 'S')")
                    .arg(cod)); // a code the benchmark makes, never user text
        state.ResumeTiming();
        exclusao.Exclui(cod);
    }
}

void Roda(const char* tamanho, bool exclusao)
{
    const QString t = QString::fromLatin1(tamanho);
    for (auto [nome, f] : {std::pair{"FMovimentado", &BM_Movimentado}, std::pair{"FExisteMovGrades", &BM_MovimentoGrades},
                           std::pair{"PAvisaMovimentoBaixa", &BM_MovimentoBaixa}})
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Movimento/%1/MVGERAL_%2").arg(QString::fromLatin1(nome), t)), f)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    if (exclusao)
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Exclusao/MVGERAL_%1").arg(t)), &BM_Exclusao)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(50);
    // One reporter for both sizes: the library's default one does not survive a second run.
    static benchmark::ConsoleReporter relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    benchmark::ClearRegisteredBenchmarks();
}

} // namespace

int main(int argc, char** argv)
{
    if (!AbreBanco())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("MESTRE");
    if (!Tenta(QStringLiteral("alter trigger MVGERAL_BI0 inactive")) || !Tenta(QStringLiteral("alter trigger MVGERAL_AI0 inactive")))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (!PreencheMovimento(0, 1000))
        return 1;
    Roda("1K", true);
    if (!PreencheMovimento(1000, Escala(1000000, 2000)))
        return 1;
    Roda("1M", true);
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
