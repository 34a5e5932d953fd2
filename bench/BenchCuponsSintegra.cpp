// Records 60 of the Sintegra file on a busy month of fiscal-printer coupons:
// 3 printers, 31 days, 40,000 coupons with 100,000 items of 200 products,
// with "60 D" and "60 I" on; the coupon builder and the record 60 writer
// against one forward-only read of the same item rows by a plain QSqlQuery
// writing one 126-byte line each. Then, with "60 I" off, the peak memory of the run on that month
// against a month of 200,000 items (April, 80,000 coupons): the rows stream
// and only the aggregates stay.
// Private copy of the template database, embedded engine; filling is not
// timed. The peak is the process's resident high-water mark, reset before
// each measured run (/proc/self/clear_refs), after a warm-up run of both
// months so the engine's page cache is already in place.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/CodificaSenha.h"
#include "core/LoginContext.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/sintegra/EscritorSintegra.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Fills one month: `cupons` coupons spread over 3 printers and the month's
// days, 3 items on even coupons and 2 on odd ones (2.5 a coupon), one Z
// reduction per printer and day. Coupon numbers of a printer start at
// `primeiro`.
void PreencheMes(const QString& inicio, int dias, int cupons, int primeiro)
{
    // One statement inside the engine: the filling is not what is measured.
    Executa(QStringLiteral(
                "execute block as "
                "declare i integer = 0; declare n integer; declare m varchar(4); declare c varchar(6); "
                "declare d date; declare k integer; declare itens integer; "
                "begin "
                "  while (i < %1) do begin "
                "    m = lpad(mod(i, 3) + 1, 4, '0'); "
                "    n = %4 + i / 3; "
                "    c = lpad(n, 6, '0'); "
                "    d = dateadd(((i / 3) * %3 / ((%1 + 2) / 3)) day to date '%2'); "
                "    insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, MAQUINA, CRO, VLRDESCONTO, "
                "      VLRACRESCIMO, CANCELADO) values ('01', :m, :c, :d, :m, '0001', iif(mod(:i, 10) = 0, 1, 0), 0, "
                "      iif(mod(:i, 997) = 0, 'S', 'N')); "
                "    itens = iif(mod(i, 2) = 0, 3, 2); k = 1; "
                "    while (k <= itens) do begin "
                "      insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, VLRDESC, "
                "        MAQUINA, ALIQICMS, TIPOALIQZERO, CANCELADO) values ('01', :m, :c, lpad(:k, 3, '0'), "
                "        lpad(mod(:i * 7 + :k * 13, 200) + 1, 6, '0'), '0000', mod(:i + :k, 5) + 1, "
                "        iif(mod(:i * 7 + :k * 13, 200) < 5, 5.899, 12.5), 0, :m, "
                "        iif(mod(:i * 7 + :k * 13, 200) < 5, 0, 18), iif(mod(:i * 7 + :k * 13, 200) < 5, '2', null), "
                "        iif(mod(:i + :k, 1000) = 0, 'S', 'N')); "
                "      k = k + 1; "
                "    end "
                "    i = i + 1; "
                "  end "
                "  k = 0; "
                "  while (k < %3) do begin "
                "    i = 1; "
                "    while (i <= 3) do begin "
                "      insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED, NUMULTRED, GRADTOTAL, TOTVENDLIQ, DESCONTOS) "
                "        values ('01', lpad(:i, 4, '0'), dateadd(:k day to date '%2'), lpad(mod(%4 + :k, 9999), 4, '0'), "
                "        1000000 + :k * 10000, 10000, 10); "
                "      i = i + 1; "
                "    end "
                "    k = k + 1; "
                "  end "
                "end")
                .arg(cupons)
                .arg(inicio)
                .arg(dias)
                .arg(primeiro));
}

void Preenche()
{
    Executa(QStringLiteral("update FILIAIS set RAZAOSOCIAL = 'AUTO POSTO MODELO LTDA', CGC = '11222333000181', "
                           "INSCEST = '110042490114', CIDADE = 'SAO PAULO', ESTADO = 'SP', ENDERECO = 'AV BRASIL, 1500', "
                           "BAIRRO = 'CENTRO', CEP = '01234-567' where CODEMPRESA = '01'"));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 200) do begin "
                           "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, TIPOPROD) values (lpad(:i, 6, '0'), "
                           "'PRODUTO ' || :i, 'UN', 'R'); i = i + 1; end end"));
    for (int m = 1; m <= 3; ++m) {
        QSqlQuery q(g_conexao->Db());
        q.prepare(QStringLiteral("insert into PDVFISC (CODEMPRESA, MAQUINA, NUMSERIE) values ('01', ?, ?)"));
        q.addBindValue(QStringLiteral("%1").arg(m, 3, 10, QLatin1Char('0')));
        q.addBindValue(FCodificaSenha(QStringLiteral("BE09091010001001234%1").arg(m)));
        if (!q.exec())
            PLancaErroBanco(q.lastError());
    }
    PreencheMes(QStringLiteral("2024-03-01"), 31, Escala(40000), 1);
    PreencheMes(QStringLiteral("2024-04-01"), 30, Escala(80000), 20000);
}

// The coupon builder alone (every other builder off) for a month.
TOpcoesSintegra Opcoes(bool abril, bool reg60I)
{
    TOpcoesSintegra o;
    o.DataIni = abril ? QStringLiteral("01/04/2024") : QStringLiteral("01/03/2024");
    o.DataFim = abril ? QStringLiteral("30/04/2024") : QStringLiteral("31/03/2024");
    o.ckECF = true;
    o.ckNfSaidC = o.ckNfEntrC = false;
    o.Reg60d = true;
    o.Reg60I = reg60I;
    return o;
}

// Builds the month's records 60 and writes them; returns the 60 lines.
int Gera(const TOpcoesSintegra& o)
{
    TDMSintegra dm;
    dm.PGeraRegistros(o);
    QFile f(g_pasta->filePath(QStringLiteral("cupons.txt")));
    f.open(QIODevice::WriteOnly);
    TEscritorSintegra e(dm, f, {QStringLiteral("1134567890"), QStringLiteral("1134567890"), QStringLiteral("01500"),
                                QStringLiteral("JOAO DA SILVA"), false});
    e.PGravaRegistro60();
    return e.Cont60;
}

// Plain Qt SQL and a plain file: the same item rows read forward-only and
// written as one 126-byte line each, not through the program's dataset.
void BM_Base(benchmark::State& estado)
{
    for (auto _ : estado) {
        QFile f(g_pasta->filePath(QStringLiteral("base.txt")));
        f.open(QIODevice::WriteOnly);
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral(
                "SELECT E.DT_MOVIMENTO, F.NUMSERIE, V.CODPROD, V.QUANTIDADE, V.VLRUNIT, V.PDV, V.CUPOM, V.ITEM, V.ALIQICMS "
                "FROM VENDPDV V JOIN ENCERRA E ON E.PDV = V.PDV AND E.CUPOM = V.CUPOM AND E.CODEMPRESA = V.CODEMPRESA "
                "JOIN PDVFISC F ON F.MAQUINA = SUBSTRING(V.MAQUINA FROM 2 FOR 3) AND F.CODEMPRESA = E.CODEMPRESA "
                "WHERE E.DT_MOVIMENTO BETWEEN '2024-03-01' AND '2024-03-31' AND E.CODEMPRESA = '01' "
                "ORDER BY F.NUMSERIE, E.DT_MOVIMENTO, V.PDV, V.CUPOM, V.ITEM")))
            PLancaErroBanco(q.lastError());
        qint64 linhas = 0;
        while (q.next()) {
            const QByteArray l = (QStringLiteral("60I") + q.value(0).toDate().toString(QStringLiteral("yyyyMMdd")) +
                                  q.value(1).toString() + q.value(5).toString() + q.value(6).toString() +
                                  q.value(7).toString() + q.value(2).toString() +
                                  QString::number(q.value(3).toDouble()) + QString::number(q.value(4).toDouble()) +
                                  QString::number(q.value(8).toDouble()))
                                     .leftJustified(126)
                                     .left(126)
                                     .toLatin1() +
                                 "\r\n";
            f.write(l);
            ++linhas;
        }
        estado.counters["itens"] = double(linhas);
    }
}

void BM_Cupons(benchmark::State& estado)
{
    for (auto _ : estado)
        estado.counters["linhas60"] = Gera(Opcoes(false, true));
}

// The process's resident high-water mark in kB (VmHWM), or the current
// resident size (VmRSS).
long MemoriaKb(const char* campo)
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    const std::string chave = std::string(campo) + ":";
    while (std::getline(status, linha))
        if (linha.rfind(chave, 0) == 0)
            return std::stol(linha.substr(chave.size()));
    return -1;
}

// Resets the high-water mark to the current resident size (Linux 4.0+).
bool ZeraPico()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    f.flush();
    return bool(f);
}

// Peak growth of resident memory (kB) over one run of the month with "60 I" off.
long PicoDoMes(bool abril)
{
    ZeraPico();
    const long antes = MemoriaKb("VmRSS");
    Gera(Opcoes(abril, false));
    return MemoriaKb("VmHWM") - antes;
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
    const int repeticoes =
        qEnvironmentVariableIsSet("CUPONS_REPETICOES") ? qEnvironmentVariableIntValue("CUPONS_REPETICOES") : 3;
    auto registra = [repeticoes](const char* nome, void (*f)(benchmark::State&)) {
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(1)
            ->Repetitions(repeticoes)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    registra("Mes/Base", BM_Base);
    registra("Mes/Cupons", BM_Cupons);
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double base = registro.Tempo("Mes/Base"), cupons = registro.Tempo("Mes/Cupons");
    if (base > 0)
        std::printf("Registros 60: %.0f ms (meta: até 30000); / leitura simples: %.2f (meta: até 5); em CPU: %.2f\n",
                    cupons, cupons / base, registro.TempoCpu("Mes/Cupons") / registro.TempoCpu("Mes/Base"));

    // Peak memory with "60 I" off: both months once to settle the page
    // cache, then each measured twice (the smaller figure of each).
    try {
        Gera(Opcoes(false, false));
        Gera(Opcoes(true, false));
        if (!ZeraPico()) {
            std::printf("Pico de memória: /proc/self/clear_refs indisponível\n");
        } else {
            const long marco = std::min(PicoDoMes(false), PicoDoMes(false));
            const long abril = std::min(PicoDoMes(true), PicoDoMes(true));
            std::printf("Pico de memória sem 60 I: 100.000 itens %ld kB, 200.000 itens %ld kB (%.2fx; meta: até 1,10)\n",
                        marco, abril, marco > 0 ? double(abril) / double(marco) : 0.0);
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
