// The stock checks of the serial numbers of an entered item: an item of
// 1,000 units checked serial by serial (the two CONTSER queries each) against
// a CONTSER of 200,000 rows. Goal: at most 2 s for the 1,000 serials; the
// queries use CONTSER_IDX1 (CODPROD, NUMSERIE). Filling is not timed.
#include "BaseBench.h"
#include "core/db/Transacao.h"
#include "purchases/entry/SeriesEntProd.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

bool Preenche(int total)
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                             "MOVATUAL, ULTIMOMOV, SEQUENCIA) values (?, ?, '000012', ?, ?, ?, 'S', 1, 1)"));
    for (int i = 0; i < total; ++i) {
        // 200 products of 1,000 serials, spread over three branches; the
        // item's own serials (product 000123, "N" + number) are not there.
        const QString produto = QStringLiteral("%1").arg(i / 1000 + 200, 6, 10, QLatin1Char('0'));
        for (const QVariant& v :
             QVariantList{QStringLiteral("%1").arg(i % 3 + 1, 2, 10, QLatin1Char('0')),
                          i % 2 ? QStringLiteral("01") : QStringLiteral("51"), QString::number(i / 50),
                          produto, QStringLiteral("S%1").arg(i % 1000, 6, 10, QLatin1Char('0'))})
            q.addBindValue(v);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

void BM_ConfereSeries(benchmark::State& state)
{
    for (auto _ : state) {
        // As Ok does: the 1,000 checks in one read transaction.
        TTransacao leitura(g_conexao.get());
        const TSeriesEntProd series(g_conexao.get());
        for (int i = 0; i < 1000; ++i) {
            const QString erro = series.FConfereSerieEstoque(
                QStringLiteral("N%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("000123"),
                QStringLiteral("01"), QStringLiteral("4711"), QStringLiteral("000012"));
            if (!erro.isEmpty())
                state.SkipWithError("série recusada");
        }
        leitura.Cancela();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int total = qEnvironmentVariableIntValue("BENCH_SERIES") > 0 ? qEnvironmentVariableIntValue("BENCH_SERIES")
                                                                        : Escala(200000, 2000);
    if (!AbreBanco() || !Preenche(total))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark(("SeriesEntrada/Confere1000/" + std::to_string(total)).c_str(), &BM_ConfereSeries)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
