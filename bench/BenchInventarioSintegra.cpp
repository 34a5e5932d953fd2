// Records 74 of the Sintegra file, inventory "Atual" for March 2024 (two
// positions a grade: the day before the start and the end of the month):
// 3,000 products of 2 grades each over a ledger of 300,000 MVGERAL rows,
// then over a ledger ten times larger (3,000,000 rows). Every position is
// one index seek, so the larger ledger may take at most 1.5 times as long.
// Private copy of the template database, embedded engine; filling is not
// timed. The ledger is filled with its triggers switched off in this copy
// (the balances are written directly): the rows are what the run reads.
// INVENTARIO_SEM_DEZ=1 leaves out the larger ledger (its filling takes
// minutes). The smoke run of the suite (see BaseBench.h) fills a hundredth
// of the products, with the same rows a grade, and runs each measure once.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/sintegra/EscritorSintegra.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The products of 2 grades each; the ledgers' rows a grade stay whole.
const int kProdutos = Escala(3000);

// `linhas` ledger rows a grade, numbered from `primeira`, spread over
// 01/01/2023 to 30/04/2024 (past the month, so the seek has rows after the
// date to skip); agent type `agente` keeps the two fills apart.
void PreencheRazao(int primeira, int linhas, const char* agente)
{
    Executa(QStringLiteral(
                "execute block as declare p integer = 1; declare g integer; declare j integer; "
                "begin "
                "  while (p <= %4) do begin "
                "    g = 1; "
                "    while (g <= 2) do begin "
                "      j = %1; "
                "      while (j < %1 + %2) do begin "
                "        insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                "          DT_MOVIMENTO, TIPOMOV, ESTOQANT, QUANTIDADE, PRECOMEDIO, PRECOCUSTO, SEQUENCIA) values "
                "          ('01', '%3', 'BENCH', lpad(:j, 10, '0'), lpad(:p, 6, '0'), lpad(:g, 4, '0'), "
                "          dateadd((:j - %1) * 485 / %2 day to date '2023-01-01'), iif(mod(:j, 2) = 0, '01', '51'), "
                "          (:j / 2) * 6 + iif(mod(:j, 2) = 1, 10, 0), iif(mod(:j, 2) = 0, 10, 4), 4 + :g, 4 + :g, :j + 1); "
                "        j = j + 1; "
                "      end "
                "      g = g + 1; "
                "    end "
                "    p = p + 1; "
                "  end "
                "end")
                .arg(primeira)
                .arg(linhas)
                .arg(QLatin1String(agente))
                .arg(kProdutos));
}

void Preenche()
{
    Executa(QStringLiteral("update FILIAIS set RAZAOSOCIAL = 'AUTO POSTO MODELO LTDA', CGC = '11222333000181', "
                           "INSCEST = '110042490114', CIDADE = 'SAO PAULO', ESTADO = 'SP' where CODEMPRESA = '01'"));
    Executa(QStringLiteral(
        "execute block as declare p integer = 1; declare g integer; begin while (p <= %1) do begin "
        "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, TIPOPROD) values (lpad(:p, 6, '0'), 'PRODUTO ' || :p, "
        "'UN', 'R'); g = 1; while (g <= 2) do begin insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, "
        "PRECOCUSTO, PRECOMEDIO, QUANTBLOQUEADA) values ('01', lpad(:p, 6, '0'), lpad(:g, 4, '0'), 0, 5, 5, 0); "
        "g = g + 1; end p = p + 1; end end").arg(kProdutos));
    // The ledger's own triggers keep balances a row at a time: off in this copy.
    QSqlQuery q(g_conexao->Db());
    if (!q.exec(QStringLiteral("select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where RDB$RELATION_NAME = 'MVGERAL'")))
        PLancaErroBanco(q.lastError());
    QStringList gatilhos;
    while (q.next())
        gatilhos << q.value(0).toString();
    q.finish();
    for (const QString& g : gatilhos)
        Executa(QStringLiteral("alter trigger %1 inactive").arg(g));
    PreencheRazao(0, 50, "F");
}

void BM_Inventario(benchmark::State& estado)
{
    for (auto _ : estado) {
        TDMSintegra dm;
        TOpcoesSintegra o;
        o.DataIni = QStringLiteral("01/03/2024");
        o.DataFim = QStringLiteral("31/03/2024");
        o.ckNfSaidC = o.ckNfEntrC = false;
        o.GeraInventario = true;
        o.EstAtualOuEmData = 0;
        dm.PGeraRegistros(o);
        QFile f(g_pasta->filePath(QStringLiteral("inventario.txt")));
        f.open(QIODevice::WriteOnly);
        TEscritorSintegra e(dm, f, {QStringLiteral("1134567890"), QStringLiteral("1134567890"), QStringLiteral("01500"),
                                    QStringLiteral("JOAO DA SILVA"), false});
        e.PGravaRegistro74();
        estado.counters["linhas74"] = e.Cont74;
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    try {
        Preenche();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const int repeticoes = qEnvironmentVariableIsSet("INVENTARIO_REPETICOES")
                               ? qEnvironmentVariableIntValue("INVENTARIO_REPETICOES")
                               : (Fumaca() ? 1 : 3);
    auto registra = [repeticoes](const char* nome) {
        benchmark::RegisterBenchmark(nome, BM_Inventario)
            ->Iterations(1)
            ->Repetitions(repeticoes)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    registra("Atual/Razao300mil");
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::ClearRegisteredBenchmarks();
    const double menor = registro.Tempo("Atual/Razao300mil");
    std::printf("Inventário 'Atual', razão de 300.000 linhas: %.0f ms (meta: até 20000)\n", menor);
    if (!qEnvironmentVariableIsSet("INVENTARIO_SEM_DEZ")) {
        try {
            // 450 more rows a grade: 500 in all, 3,000,000 rows.
            PreencheRazao(50, 450, "C");
        } catch (const Exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        std::printf("razão: %lld linhas\n", ContaLinhas(QStringLiteral("MVGERAL")));
        registra("Atual/Razao3milhoes");
        benchmark::RunSpecifiedBenchmarks(&registro);
        const double maior = registro.Tempo("Atual/Razao3milhoes");
        if (menor > 0)
            std::printf("Razão 10 vezes maior: %.0f ms, %.2fx (meta: até 1,5)\n", maior, maior / menor);
    }
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
