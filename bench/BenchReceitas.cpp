// Loading one order's prescriptions, as the sales screen does each time it
// shows an order: 100,000 headers with their eye rows in 5 branches against
// the same load on 1,000 headers. Goal: at most 20 ms for an order with 2
// prescriptions, within 2 times the small base. And the customer
// consultation of a patient with 20 prescriptions: at most 300 ms.
// Filling is not timed.
#include "BaseBench.h"
#include "optics/records/Receitas.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

int g_cabecalhos = 0;

bool Preenche(int total)
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery c(db), cab(db), olho(db);
    c.exec(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'PACIENTE')"));
    c.exec(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000002', 'OUTRO')"));
    c.exec(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, GRADE) values ('000010', 'LENTE', 1)"));
    c.exec(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')"));
    c.exec(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000010', '0001')"));
    cab.prepare(QStringLiteral("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODPEDIDO, CODEMPRESA, TIPOPEDIDO, "
                               "CODSTATUSRECEITA, CODCLIENTE) values (?, ?, ?, '55', '01', ?)"));
    olho.prepare(QStringLiteral("insert into RECEITAOFTALMOLOGICA (CODIGO, CODCABRECEITAOFT, CODEMPRESA, LOD_CODPROD, "
                                "LOD_CODGRADE, LOD_ESFERICO, LOE_CODPROD, LOE_CODGRADE) values (?, ?, ?, '000010', '0001', "
                                "-1.25, '000010', '0001')"));
    for (int i = 0; i < total; ++i) {
        const QString codigo = QStringLiteral("%1").arg(i / 5 + 1, 8, 10, QLatin1Char('0'));
        const QString empresa = QStringLiteral("%1").arg(i % 5 + 1, 2, 10, QLatin1Char('0'));
        // Two prescriptions per order; the first 20 orders of branch 01 are the patient's.
        const QString pedido = QStringLiteral("%1").arg(i / 10 + 1, 8, 10, QLatin1Char('0'));
        const QString paciente = i < 100 && empresa == QLatin1String("01") ? QStringLiteral("00000001") : QStringLiteral("00000002");
        for (const QVariant& v : QVariantList{codigo, pedido, empresa, paciente})
            cab.addBindValue(v);
        for (const QVariant& v : QVariantList{codigo, codigo, empresa})
            olho.addBindValue(v);
        if (!cab.exec() || !olho.exec()) {
            std::fprintf(stderr, "%s %s\n", qPrintable(cab.lastError().text()), qPrintable(olho.lastError().text()));
            db.rollback();
            return false;
        }
    }
    g_cabecalhos = total;
    return db.commit();
}

void BM_CarregaPedido(benchmark::State& state)
{
    // An order near the end of the table: its two prescriptions.
    const QString pedido = QStringLiteral("%1").arg(g_cabecalhos / 10, 8, 10, QLatin1Char('0'));
    for (auto _ : state) {
        TColReceitas lista;
        TColReceitas::PCarregaReceitasPedido(g_conexao.get(), lista, pedido, QStringLiteral("55"), QStringLiteral("01"));
        if (lista.Count() != 2)
            state.SkipWithError("o pedido não tem duas receitas");
    }
}

void BM_ConsultaCliente(benchmark::State& state)
{
    for (auto _ : state) {
        TColReceitas lista;
        TColReceitas::PCarregaReceitasFiltro(g_conexao.get(), lista, {QStringLiteral("00000001")}, QStringLiteral("CodCliente"));
        if (lista.Count() != 20)
            state.SkipWithError("o paciente não tem 20 receitas");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int total = qEnvironmentVariableIntValue("BENCH_RECEITAS") > 0 ? qEnvironmentVariableIntValue("BENCH_RECEITAS")
                                                                          : 100000;
    if (!AbreBanco() || !Preenche(total))
        return 1;
    benchmark::Initialize(&argc, argv);
    const std::string sufixo = "/" + std::to_string(total);
    benchmark::RegisterBenchmark(("Receitas/CarregaPedido" + sufixo).c_str(), &BM_CarregaPedido)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("Receitas/ConsultaCliente20" + sufixo).c_str(), &BM_ConsultaCliente)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
