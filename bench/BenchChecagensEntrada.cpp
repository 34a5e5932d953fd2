// The purchase entry's serial and lot checks on a loaded database: 200,000
// CONTSER rows (4,000 invoices of 50 serials, one in five with a later sale)
// and 100,000 LOTES rows (10,000 invoices of 10 lots, one in ten with
// written-off quantity). Goal: each check answers within 50 ms. Filling is
// not timed.
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "core/db/Transacao.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QString Doc(int i) { return QString::number(100000 + i); }

void Preenche(int series, int lotes)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S', CONTROLELOTE = 'S'"));
    std::vector<int> s(series);
    for (int i = 0; i < series; ++i)
        s[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                     "NUMSERIE, MOVATUAL, ULTIMOMOV, SEQUENCIA) values ('01', ?, '000012', ?, ?, ?, ?, "
                                     "?, 1)"),
                      s, [](QSqlQuery& q, int i) {
                          const int nota = i / 50;
                          const bool vendida = nota % 5 == 0 && i % 50 == 0;
                          q.addBindValue(QStringLiteral("01"));
                          q.addBindValue(Doc(nota));
                          q.addBindValue(QStringLiteral("%1").arg(nota % 300 + 1, 6, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("S%1").arg(i, 8, 10, QLatin1Char('0')));
                          q.addBindValue(vendida ? QStringLiteral("N") : QStringLiteral("S"));
                          q.addBindValue(1);
                      });
    std::vector<int> l(lotes);
    for (int i = 0; i < lotes; ++i)
        l[i] = i;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, "
                                     "QUANTIDADE, QTDEBAIXADA) values ('01', '01', '000012', ?, ?, ?, 10, ?)"),
                      l, [](QSqlQuery& q, int i) {
                          const int nota = i / 10;
                          q.addBindValue(Doc(nota));
                          q.addBindValue(QStringLiteral("%1").arg(i % 10 + 1, 6, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("L%1").arg(i, 8, 10, QLatin1Char('0')));
                          q.addBindValue(nota % 10 == 0 && i % 10 == 0 ? 2 : 0);
                      });
}

// One check timed per iteration, over invoices spread through the tables.
template <class Checagem>
void Mede(benchmark::State& state, Checagem checagem)
{
    int n = 0;
    for (auto _ : state) {
        TTransacao leitura(g_conexao.get());
        benchmark::DoNotOptimize(checagem(Doc((n++ * 37) % 4000)));
        leitura.Cancela();
    }
}

void BM_SeriesMovimentadas(benchmark::State& state)
{
    TSeriesEntProd s(g_conexao.get());
    Mede(state, [&](const QString& nf) {
        return s.FVerificaSeriesMovimentadas(QStringLiteral("E"), QStringLiteral("01"), QStringLiteral("12"), nf,
                                             QString());
    });
}

void BM_SerieBloqueadaDoItem(benchmark::State& state)
{
    TSeriesEntProd s(g_conexao.get());
    Mede(state, [&](const QString& nf) {
        return s.FSerieBloqueada(QStringLiteral("01"), nf, QStringLiteral("12"),
                                 QStringLiteral("%1").arg((nf.toInt() - 100000) % 300 + 1, 6, 10, QLatin1Char('0')))
            .size();
    });
}

void BM_LoteBaixado(benchmark::State& state)
{
    TLotesEntProd l(g_conexao.get());
    Mede(state, [&](const QString& nf) {
        return l.FExisteLoteBaixado(QStringLiteral("01"), QStringLiteral("12"), QString(), nf);
    });
}

void BM_ProdutosComLoteBaixado(benchmark::State& state)
{
    TLotesEntProd l(g_conexao.get());
    Mede(state, [&](const QString& nf) { return l.FMensagemLotesBaixados(QStringLiteral("01"), QStringLiteral("12"), nf); });
}

} // namespace

int main(int argc, char** argv)
{
    if (!AbreBanco())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    try {
        Preenche(200000, 100000);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    for (auto [nome, f] : {std::pair{"Entrada/SeriesMovimentadas", &BM_SeriesMovimentadas},
                           std::pair{"Entrada/SeriesDoItemComBloqueio", &BM_SerieBloqueadaDoItem},
                           std::pair{"Entrada/ExisteLoteBaixado", &BM_LoteBaixado},
                           std::pair{"Entrada/ProdutosComLoteBaixado", &BM_ProdutosComLoteBaixado}})
        benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
