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

namespace {

// Each table filled by one loop on the server (a bulk load: no round trip
// per row), in date order so that no balance kept by a trigger is walked
// again; the 630 accounts the entries name first (their balances point to
// them).
bool PreencheTudo()
{
    try {
        Executa(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into MOVIMEN (CODEMPRESA, NUMORD, CONTACX, DC, DT_MOVIMENTO, VALORMOV) values ('01', "
            "lpad(:i + 1, 12, '0'), '11' || lpad(mod(:i, 400) + 1, 5, '0'), 'C', "
            "dateadd(:i * 365 / %1 day to timestamp '2026-01-01 00:00:00'), 10); i = i + 1; end end")
                    .arg(Escala(200000)));
        Executa(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPRAZO) values ('01', '55', "
            "lpad(:i + 1, 8, '0'), '00000001', lpad(mod(:i, 50) + 1, 3, '0')); i = i + 1; end end")
                    .arg(Escala(500000)));
        Executa(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < 630) do begin "
            "insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, GRAU, ANALSINT) values (:i + 1, '01', "
            "'1.1.' || (mod(:i, 90) + 10) || '.' || lpad(mod(:i, 7) + 1, 3, '0'), 'CONTA', 4, 'A'); i = i + 1; end "
            "end"));
        Executa(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into LANCCTB (CODEMPRESA, NUMEROLANC, DT_LANC, CONTAANAL, CONTAREDU, NATUREZA, VALORLANC) values "
            "('01', :i + 1, dateadd(:i * 365 / %1 day to timestamp '2026-01-01 00:00:00'), "
            "'1.1.' || (mod(:i, 90) + 10) || '.' || lpad(mod(:i, 7) + 1, 3, '0'), mod(:i, 630) + 1, 'D', 1); "
            "i = i + 1; end end")
                    .arg(Escala(300000)));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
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
    QCoreApplication app(argc, argv);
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
