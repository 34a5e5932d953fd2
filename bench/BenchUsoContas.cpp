// In-use checks of the finance registers on a year's data: the cash-account
// deletion (200,000 MOVIMEN rows), the payment-term check (500,000 PEDIDOC
// rows) and the postings test of the chart of accounts (300,000 LANCCTB
// rows), each with the statement its screen runs. Goal: under 50 ms each.
// Filling the tables is outside the timed part.
#include "BaseBench.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

bool Preenche(const QString& sql, int linhas, const std::function<QVariantList(int)>& valores)
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(sql);
    for (int i = 0; i < linhas; ++i) {
        for (const QVariant& v : valores(i))
            q.addBindValue(v);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            db.rollback();
            return false;
        }
    }
    db.commit();
    return true;
}

bool PreencheTudo()
{
    const QDateTime inicio(QDate(2026, 1, 1), QTime(0, 0));
    return Preenche(QStringLiteral("insert into MOVIMEN (CODEMPRESA, NUMORD, CONTACX, DC, DT_MOVIMENTO, VALORMOV) "
                                   "values ('01', ?, ?, 'C', ?, 10)"),
                    200000,
                    [&](int i) {
                        return QVariantList{QStringLiteral("%1").arg(i + 1, 12, 10, QLatin1Char('0')),
                                            QStringLiteral("11%1").arg(i % 400 + 1, 5, 10, QLatin1Char('0')),
                                            inicio.addDays(i % 365)};
                    })
           && Preenche(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPRAZO) "
                                      "values ('01', '55', ?, '00000001', ?)"),
                       500000,
                       [](int i) {
                           return QVariantList{QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                                               QStringLiteral("%1").arg(i % 50 + 1, 3, 10, QLatin1Char('0'))};
                       })
           // The 630 accounts the entries name (their balances point to them).
           && Preenche(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, GRAU, ANALSINT) "
                                      "values (?, '01', ?, 'CONTA', 4, 'A')"),
                       630,
                       [](int i) {
                           return QVariantList{i + 1, QStringLiteral("1.1.%1.%2")
                                                          .arg(i % 90 + 10)
                                                          .arg(i % 7 + 1, 3, 10, QLatin1Char('0'))};
                       })
           && Preenche(QStringLiteral("insert into LANCCTB (CODEMPRESA, NUMEROLANC, DT_LANC, CONTAANAL, CONTAREDU, "
                                      "NATUREZA, VALORLANC) values ('01', ?, ?, ?, ?, 'D', 1)"),
                       300000, [&](int i) {
                           return QVariantList{i + 1, inicio.addDays(i % 365),
                                               QStringLiteral("1.1.%1.%2")
                                                   .arg(i % 90 + 10)
                                                   .arg(i % 7 + 1, 3, 10, QLatin1Char('0')),
                                               i % 630 + 1};
                       });
}

void Consulta(benchmark::State& state, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(g_conexao->Db());
    q.prepare(sql);
    for (auto _ : state) {
        for (const QVariant& v : valores)
            q.addBindValue(v);
        q.exec();
        benchmark::DoNotOptimize(q.next());
        q.finish();
    }
}

void BM_ContaCaixaEmUso(benchmark::State& state)
{
    // An account with no movement: the worst case, nothing to stop at.
    Consulta(state, QStringLiteral("select first 1 ContaCx from MoviMen where ContaCx = ?"), {QStringLiteral("1209999")});
}

void BM_PrazoEmUso(benchmark::State& state)
{
    Consulta(state, QStringLiteral("SELECT CODPEDIDO FROM PEDIDOC WHERE CODPRAZO = ?"), {QStringLiteral("999")});
}

void BM_ContaSemLancamentos(benchmark::State& state)
{
    Consulta(state,
             QStringLiteral("Select count(*) as NumLanc From LancCtb Where ContaAnal starting with ? And Dt_Lanc >= ? "
                            "And CodEmpresa = ? Group By ContaAnal, CodEmpresa, NumeroLanc"),
             {QStringLiteral("1.1.55."), QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QStringLiteral("01")});
}

} // namespace

int main(int argc, char** argv)
{
    if (!AbreBanco() || !PreencheTudo())
        return 1;
    benchmark::Initialize(&argc, argv);
    for (auto [nome, f] : {std::pair{"Uso/ContaCaixa_MOVIMEN_200k", &BM_ContaCaixaEmUso},
                           std::pair{"Uso/Prazo_PEDIDOC_500k", &BM_PrazoEmUso},
                           std::pair{"Uso/ContaContabil_LANCCTB_300k", &BM_ContaSemLancamentos}})
        benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
