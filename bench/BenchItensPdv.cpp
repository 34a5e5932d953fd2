// The point of sale's aids on large data: the scale item files of 20,000
// products against writing the same bytes with a plain loop, the import
// rules of a 300-line quote against 500,000 stock rows, and the picker's
// free-serial query against 1,000,000 serial rows. Filling the tables is
// outside the timed part.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FrmBasico.h"
#include "sales/items/balanca/ExportaBalanca.h"
#include "sales/pos/ImpOrcam.h"
#include "sales/pos/Series.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// Runs once before any benchmark is registered: it sets the parameters, then fills the client, the
// products and their stock, the quote and the serials. Any std::exception from these steps is
// printed, and false is returned, so main exits with 1.
bool Prepara()
{
    try {
        // The product references filled below are '2' followed by five digits (product 17 gets
        // '200017'), so they start with the same '2' set here as IDENBALANCACODBARRA.
        Executa(QStringLiteral("update PARAMPDV set IDENBALANCACODBARRA = '2', DIGSREFCODBARRA = 6, TAMCODENVIO = 6, "
                               "DIGSPRBALANCA = 6"));
        // Set before BM_RegrasOrcamento loads the quote, so each load runs under these import
        // settings.
        Executa(QStringLiteral("update PARAFAT set BLOQIMPORCINV = 'S', USARESERVA = 'N'"));
        // Client '00000001' is the client named by the quote header inserted below.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'ANA')"));
        // 20,000 weighed products, each with 25 grades of stock: 500,000 rows.
        Executa(QStringLiteral(
            "execute block as declare i integer = 1; declare g integer; begin while (i <= %1) do begin "
            "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, PRECO) values "
            "(lpad(:i, 6, '0'), 'PRODUTO PESADO ' || :i, 'KG', '2' || lpad(:i, 5, '0'), 'S', 0, 'P', 12.5); "
            "g = 0; while (g < 25) do begin insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO, "
            "QUANTBLOQUEADA) values ('01', lpad(:i, 6, '0'), lpad(:g, 4, '0'), 1000, 1, 0); g = g + 1; end "
            "i = i + 1; end end").arg(Escala(20000)));
        // Quote '00000001' is the one whose items follow and the one BM_RegrasOrcamento loads.
        Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO) values ('01', "
                               "'00000001', '00000001', current_date)"));
        // 300 items, where item i names product i*50 (item 1 is '000050' and item 300 is
        // '015000'). At full scale all of these are among the 20,000 products. Grade '0000' exists
        // for every product, because the stock grades above run from lpad(0) to lpad(24).
        Executa(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= 300) do begin insert into ORCITEM (CODEMPRESA, "
            "CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT) values ('01', '00000001', :i, lpad(:i * 50, 6, "
            "'0'), '0000', 2, 12.5); i = i + 1; end end"));
        // 1,000,000 serial rows over 1,000 products; product 000300 has 1,000
        // (left out with DUDORER_BENCH_SEM_SERIAIS set: the fill takes minutes).
        if (!qEnvironmentVariableIsEmpty("DUDORER_BENCH_SEM_SERIAIS"))
            return true;
        // Row i goes to product mod(i, 1000)+1, so each product gets one row in every thousand:
        // product 000300 gets rows i = 299, 1299, and so on. MOVATUAL is 'S' only when i is a
        // multiple of 3.
        Executa(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin insert into CONTSER (CODEMPRESA, "
            "TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, MOVATUAL, DT_MOVIMENTO) values ('01', '01', 'F1', "
            "'NF' || mod(:i, 997), lpad(mod(:i, 1000) + 1, 6, '0'), 'S' || :i, iif(mod(:i, 3) = 0, 'S', 'N'), "
            "dateadd(mod(:i, 365) day to date '2026-01-01')); i = i + 1; end end").arg(Escala(1000000)));
    } catch (const std::exception& e) {
        // The error text reaches the console before main returns 1.
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

// The scale parameters are read once, before the loop. Each iteration rewrites the whole file
// through FRegistroCadTxt.
void BM_ExportaBalanca(benchmark::State& estado)
{
    // Read outside the loop, so the timed part is only the export itself.
    const TParamBalanca par = TParamBalanca::Le(g_conexao.get(), QStringLiteral("01"));
    const QString arquivo = g_pasta->filePath(QStringLiteral("CADTXT.TXT"));
    int repinturas = 0;
    for (auto _ : estado)
        PGravaArquivoBalanca(g_conexao.get(), par, arquivo, &FRegistroCadTxt, [&](int, int) { ++repinturas; });
    // Averaged over the iterations, so the counter is the number of callback calls in one export.
    estado.counters["repinturas"] = repinturas / double(estado.iterations());
}

// The same 43-byte records (code, unit, description, price in cents,
// validity) with a bare forward-only QSqlQuery, snprintf and a std::ofstream:
// no routine of the program; the bound to compare with.
void BM_LacoSimples(benchmark::State& estado)
{
    // The path is converted once, so the loop does no string conversion for it.
    const std::string arquivo = g_pasta->filePath(QStringLiteral("LACO.TXT")).toStdString();
    for (auto _ : estado) {
        QSqlQuery q(g_conexao->Db());
        // Forward-only mode keeps QSqlQuery from caching rows for scrolling back.
        q.setForwardOnly(true);
        // The like '2%' filter keeps only the products whose reference starts with the '2' set in
        // Prepara.
        if (!q.exec(QStringLiteral("select REFERENCIA, UNIDADESAIDA, DESCRICAO, PRECO from PRODUTO where REFERENCIA like "
                                   "'2%'")))
            PLancaErroBanco(q.lastError());
        // Opening the file truncates it, so every iteration writes the same bytes from the start.
        std::ofstream f(arquivo, std::ios::binary);
        char linha[64];
        while (q.next()) {
            // The reference without its leading identifier: five digits, to six.
            const int codigo = q.value(0).toString().mid(1, 5).toInt();
            // Only the exact text 'UNID' gives 'U'. The filled products carry 'KG', so every line
            // gets 'P'.
            const bool unidade = q.value(1).toString().trimmed() == QLatin1String("UNID");
            const QByteArray descricao = q.value(2).toString().toLatin1();
            // llround removes floating error: 12.5 gives 1250, which is written as '0001250'.
            const long long preco = std::llround(q.value(3).toDouble() * 100);
            // Field widths are 6 digits, 1 letter, the description padded or cut to exactly 22, 7
            // price digits and '000', then CRLF. n is the number of bytes formatted, and that is
            // what gets written.
            const int n = std::snprintf(linha, sizeof linha, "%06d%c%-22.22s%07lld000\r\n", codigo, unidade ? 'U' : 'P',
                                        descricao.constData(), preco);
            f.write(linha, n);
        }
    }
}

void BM_RegrasOrcamento(benchmark::State& estado)
{
    // The dialog is built once. Each iteration only reloads the quote.
    TFImpOrcam d(0);
    for (auto _ : estado) {
        // The text is set again before every load, so every call reads the same quote.
        d.EdOrcamento->setText(QStringLiteral("1"));
        benchmark::DoNotOptimize(d.FCarregaOrcamento());
    }
}

void BM_SeriaisLivres(benchmark::State& estado)
{
    // Product 000300 holds 1,000 serial rows at full scale. DoNotOptimize keeps the result from
    // being discarded.
    for (auto _ : estado)
        benchmark::DoNotOptimize(FSeriaisLivres(g_conexao.get(), QStringLiteral("01"), QStringLiteral("000300"),
                                                QStringLiteral("51"), QStringLiteral("00000100")));
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is built, so that it starts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Called first, so the benchmark library takes its own flags out of argc and argv.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    // Prepara needs the connection that AbreBanco opens.
    if (!AbreBanco() || !Prepara())
        return 1;
    // The forms built by the benchmarks, such as TFImpOrcam, use this connection.
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    // Records the program's messages during the runs. Only the first one is printed at the end.
    TGravadorMensagens mensagens;
    // UseRealTime reports wall-clock time, not the CPU time of the calling thread.
    benchmark::RegisterBenchmark("Balanca/Exporta20000", BM_ExportaBalanca)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Balanca/LacoSimples", BM_LacoSimples)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Orcamento/Regras300Linhas (meta <= 300 ms)", BM_RegrasOrcamento)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Seriais/Livres1000000 (meta <= 200 ms)", BM_SeriaisLivres)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double exporta = registro.Tempo("Balanca/Exporta20000"), laco = registro.Tempo("Balanca/LacoSimples");
    // The guard skips the ratios when the baseline time is zero, for example when it was not run.
    if (laco > 0)
        std::printf("Balança: %.0f ms (meta <= 3000), %.2fx o laço simples; em CPU %.2fx (meta <= 3x)\n", exporta,
                    exporta / laco, registro.TempoCpu("Balanca/Exporta20000") / registro.TempoCpu("Balanca/LacoSimples"));
    benchmark::Shutdown();
    if (!mensagens.Textos().isEmpty())
        std::printf("mensagens: %s\n", qPrintable(mensagens.Textos().first()));
    // The connection is closed before the folder holding the database is released.
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
