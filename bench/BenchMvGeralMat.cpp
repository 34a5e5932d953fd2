// The materials ledger's cost: 10,000 movements of one material on one day
// in one transaction, written into MVGERALMAT (its triggers keep the ledger
// and COMPMATERIAL) against plain inserts of the same rows into a table of
// the same layout and indexes without triggers; and one movement written on
// the first day of a month that already holds 60,000 rows of the material
// (every later row is walked), against one written after the last of them.
// Private copy of the template database, embedded engine; filling and
// emptying are not timed.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The large counts a hundredth in the smoke run.
const int kMovimentosDia = Escala(10000);
constexpr int kDiasMes = 30;
const int kMovimentosPorDiaMes = Escala(2000); // 60,000 in the month

struct Movimento {
    QString agente, codigoAgente, documento, tipo;
    QDate dia;
    double quantidade, custo;
};

std::vector<Movimento> g_dia;
bool g_mesPronto = false;

const QString kColunas = QStringLiteral(
    "(CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, "
    "PRECOCUSTO, PRECOENTRADA, TURNO, SEQUENCIA) values ('01', ?, ?, ?, 'M00001', '001', ?, ?, ?, ?, 0, NULL, 0)");

// Sales of a pump day: now and then a delivery with its cost.
Movimento Gera(int i, const QDate& dia)
{
    if (i % 50 == 0)
        return {QStringLiteral("F"), QStringLiteral("0000000001"), QStringLiteral("NF%1").arg(i), QStringLiteral("01"),
                dia, 500, 5.0 + (i / 50) % 7 * 0.1};
    return {QStringLiteral("C"), QStringLiteral("0000000002"), QStringLiteral("V%1").arg(i), QStringLiteral("55"), dia,
            double(1 + i % 40), 0};
}

// Same layout and indexes as MVGERALMAT, no triggers.
void CriaTabelaSemGatilhos()
{
    Executa(QStringLiteral(
        "create table MVGERALMAT_PURO (CODEMPRESA CHAR2, TIPOAGENTE CHAR1, CODIGOAGENTE CHAR10, DOCUMENTO CHAR10, "
        "CODMAT CHAR6, CODGRADE CHAR3, DT_MOVIMENTO DATA NOT NULL, TIPOMOV CHAR2, ESTOQANT NUMERICO, "
        "PRECMEDANT NUMERICO, PRECOCUSTO NUMERICO, PRECOMEDIO NUMERICO, PRECOENTRADA NUMERICO, NUMORD VARCHAR12, "
        "TURNO VARCHAR1, QUANTIDADE NUMERICO, ESTOQMAT NUMERICO, SEQUENCIA INTEIRO, "
        "constraint PK_MVGERALMAT_PURO primary key (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, "
        "CODGRADE, DT_MOVIMENTO, TIPOMOV))"));
    Executa(QStringLiteral("create index MVGERALMAT_PURO_IDX1 on MVGERALMAT_PURO (DT_MOVIMENTO, SEQUENCIA)"));
    Executa(QStringLiteral("create index MVGERALMAT_PURO_IDX2 on MVGERALMAT_PURO (CODEMPRESA, CODMAT, DT_MOVIMENTO, "
                           "SEQUENCIA)"));
    Executa(QStringLiteral("create index MVGERALMAT_PURO_IDX3 on MVGERALMAT_PURO (CODEMPRESA, CODMAT, CODGRADE, "
                           "DT_MOVIMENTO, SEQUENCIA)"));
    Executa(QStringLiteral("create descending index MVGERALMAT_PURO_IDX4 on MVGERALMAT_PURO (CODEMPRESA, CODMAT, "
                           "CODGRADE, DT_MOVIMENTO, SEQUENCIA)"));
}

void Esvazia(const QString& tabela)
{
    // From the last movement back, as the ledger removes cheaply: each one
    // is then the last of its product.
    Executa(QStringLiteral("delete from ") + tabela
            + QStringLiteral(" order by CODEMPRESA desc, CODMAT desc, CODGRADE desc, DT_MOVIMENTO desc, "
                             "SEQUENCIA desc"));
    Executa(QStringLiteral("delete from COMPMATERIAL"));
    // Reading right after the delete collects the old versions now.
    ContaLinhas(tabela);
}

// Inserts the rows with one prepared statement in one transaction.
void Insere(const QString& tabela, const std::vector<Movimento>& linhas)
{
    InsereEmTransacao(g_conexao->Db(), QStringLiteral("insert into ") + tabela + QLatin1Char(' ') + kColunas, linhas,
                      [](QSqlQuery& q, const Movimento& m) {
                          q.bindValue(0, m.agente);
                          q.bindValue(1, m.codigoAgente);
                          q.bindValue(2, m.documento);
                          q.bindValue(3, m.dia);
                          q.bindValue(4, m.tipo);
                          q.bindValue(5, m.quantidade);
                          q.bindValue(6, m.custo);
                      });
}

// Through PGRAVA_MVGERALMAT, as a writer records a movement.
void GravaPeloProcedimento(const std::vector<Movimento>& linhas)
{
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("execute procedure PGRAVA_MVGERALMAT('01', 'M00001', '001', ?, ?, ?, ?, ?, ?, ?, "
                                     "0, NULL, 'I')"),
                      linhas, [](QSqlQuery& q, const Movimento& m) {
                          q.bindValue(0, m.dia);
                          q.bindValue(1, m.agente);
                          q.bindValue(2, m.codigoAgente);
                          q.bindValue(3, m.tipo);
                          q.bindValue(4, m.documento);
                          q.bindValue(5, m.quantidade);
                          q.bindValue(6, m.custo);
                      });
}

template <typename F>
void MedeDia(benchmark::State& state, const QString& tabela, F grava)
{
    try {
        for (auto _ : state) {
            state.PauseTiming();
            Esvazia(tabela);
            state.ResumeTiming();
            grava();
        }
        if (ContaLinhas(tabela) != kMovimentosDia)
            state.SkipWithError("quantidade gravada errada");
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.SetItemsProcessed(state.iterations() * kMovimentosDia);
}

void BM_DiaSemGatilhos(benchmark::State& state)
{
    MedeDia(state, QStringLiteral("MVGERALMAT_PURO"), [] { Insere(QStringLiteral("MVGERALMAT_PURO"), g_dia); });
}

void BM_DiaMvGeral(benchmark::State& state)
{
    MedeDia(state, QStringLiteral("MVGERALMAT"), [] { Insere(QStringLiteral("MVGERALMAT"), g_dia); });
}

void BM_DiaEscritor(benchmark::State& state)
{
    MedeDia(state, QStringLiteral("MVGERALMAT"), [] { GravaPeloProcedimento(g_dia); });
}

// A month of 60,000 rows of the product, in ledger order.
void PreparaMes()
{
    if (g_mesPronto)
        return;
    Esvazia(QStringLiteral("MVGERALMAT"));
    std::vector<Movimento> mes;
    mes.reserve(kDiasMes * kMovimentosPorDiaMes);
    const QDate inicio(2026, 3, 1);
    for (int d = 0; d < kDiasMes; ++d)
        for (int i = 0; i < kMovimentosPorDiaMes; ++i)
            mes.push_back(Gera(d * kMovimentosPorDiaMes + i, inicio.addDays(d)));
    Insere(QStringLiteral("MVGERALMAT"), mes);
    g_mesPronto = true;
}

// One movement into the full month, inside a transaction that is rolled back
// afterwards (untimed), so that every iteration finds the same month.
void MedeUmNoMes(benchmark::State& state, const Movimento& m)
{
    try {
        PreparaMes();
        QSqlDatabase db = g_conexao->Db();
        for (auto _ : state) {
            if (!db.transaction())
                PLancaErroBanco(db.lastError());
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("insert into MVGERALMAT ") + kColunas))
                PLancaErroBanco(q.lastError());
            q.bindValue(0, m.agente);
            q.bindValue(1, m.codigoAgente);
            q.bindValue(2, m.documento);
            q.bindValue(3, m.dia);
            q.bindValue(4, m.tipo);
            q.bindValue(5, m.quantidade);
            q.bindValue(6, m.custo);
            if (!q.exec())
                PLancaErroBanco(q.lastError());
            state.PauseTiming();
            q.finish();
            db.rollback();
            state.ResumeTiming();
        }
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
    }
}

void BM_RetroativoNoMes(benchmark::State& state)
{
    MedeUmNoMes(state, {QStringLiteral("A"), QStringLiteral("0000000000"), QStringLiteral("RETRO"),
                        QStringLiteral("05"), QDate(2026, 3, 1), 100, 4.5});
}

void BM_NoFimDoMes(benchmark::State& state)
{
    MedeUmNoMes(state, {QStringLiteral("A"), QStringLiteral("0000000000"), QStringLiteral("FIM"),
                        QStringLiteral("05"), QDate(2026, 3, 30), 100, 4.5});
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    try {
        CriaTabelaSemGatilhos();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const QDate dia(2026, 2, 10);
    for (int i = 0; i < kMovimentosDia; ++i)
        g_dia.push_back(Gera(i, dia));

    auto registra = [](const char* nome, void (*f)(benchmark::State&), int repeticoes, benchmark::TimeUnit unidade) {
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(1)
            ->Repetitions(Fumaca() ? 1 : repeticoes)
            ->DisplayAggregatesOnly(true)
            ->Unit(unidade)
            ->UseRealTime();
    };
    registra("Dia/PGRAVA_MVGERALMAT", BM_DiaEscritor, 3, benchmark::kMillisecond);
    registra("Dia/SemGatilhos", BM_DiaSemGatilhos, 3, benchmark::kMillisecond);
    registra("Dia/MVGERALMAT", BM_DiaMvGeral, 3, benchmark::kMillisecond);
    registra("Mes60000/Retroativo", BM_RetroativoNoMes, 3, benchmark::kMillisecond);
    registra("Mes60000/NoFim", BM_NoFimDoMes, 5, benchmark::kMicrosecond);

    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    const double puro = registro.Tempo("Dia/SemGatilhos"), razao = registro.Tempo("Dia/MVGERALMAT"),
                 escritor = registro.Tempo("Dia/PGRAVA_MVGERALMAT");
    std::printf("\n%d movimentos de um material num dia, uma transação\n", kMovimentosDia);
    if (puro > 0 && razao > 0)
        std::printf("%-36s %9.1f ms / %9.1f ms = %.2fx (meta <= 3x)\n", "MVGERALMAT / tabela sem gatilhos", razao, puro,
                    razao / puro);
    if (puro > 0 && escritor > 0)
        std::printf("%-36s %9.1f ms / %9.1f ms = %.2fx\n", "PGRAVA_MVGERALMAT / sem gatilhos", escritor, puro,
                    escritor / puro);
    const double retro = registro.Tempo("Mes60000/Retroativo"), fim = registro.Tempo("Mes60000/NoFim");
    if (retro > 0)
        std::printf("%-36s %9.1f ms\n", "retroativo no 1o dia de 60.000 linhas", retro);
    if (fim > 0)
        std::printf("%-36s %9.3f ms\n", "no fim de 60.000 linhas", fim / 1000.0);

    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
