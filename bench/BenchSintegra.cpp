// The Sintegra run on a busy month of the template database: 20,000 issued
// invoices of 4 items and 2,000 received invoices of 10 items (100,000 item
// rows), 3,000 products and 500 customers; the whole run (builders, writers
// and the validator) against a baseline of one query over each item table
// writing one 126-byte line per item, in alternated pairs (ParesAlternados.h:
// median ratio and spread, CPU and wall). SINTEGRA_DOBRO=1 doubles the
// month, SINTEGRA_FATOR=N multiplies it by N.
// Private copy of the template database, embedded engine; filling is not
// timed. The ratio in instructions, steady whatever the load: under
//   DUDORER_BENCH_SEM_AQUECER=1 DUDORER_BENCH_PARES=2 valgrind --tool=callgrind
//     --instr-atstart=no --callgrind-out-file=cg.out bench/bench_sintegra
//     --benchmark_filter=nenhum
// each side of each pair is counted and dumped on its own (cg.out.1,
// cg.out.2, ... in the order run, "sintegra" or "base" in their "desc:"
// line); bench/razao_callgrind.py cg.out prints the median ratio of the
// pairs and its spread.
#include "BaseBench.h"
#include "ParesAlternados.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/sintegra/EscritorSintegra.h"
#include "fiscal/sintegra/ValidadorSintegra.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>
#include <vector>
#include "ContagemCallgrind.h"

namespace {

int g_fator = 1;

void Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    Executa(QStringLiteral("update FILIAIS set RAZAOSOCIAL = 'AUTO POSTO MODELO LTDA', CGC = '11222333000181', "
                           "INSCEST = '110042490114', CIDADE = 'SAO PAULO', ESTADO = 'SP', ENDERECO = 'AV BRASIL, 1500', "
                           "BAIRRO = 'CENTRO', CEP = '01234-567' where CODEMPRESA = '01'"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, GERALIVROS, GERALIVROIPI, NOP) values ('001', '1', '1', '5102')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, GERALIVROS, GERALIVROIPI, NOP) values ('002', '1', '1', '1102')"));
    std::vector<int> produtos(3000), clientes(500), fornecedores(100);
    for (int i = 0; i < 3000; ++i)
        produtos[size_t(i)] = i + 1;
    for (int i = 0; i < 500; ++i)
        clientes[size_t(i)] = i + 1;
    for (int i = 0; i < 100; ++i)
        fornecedores[size_t(i)] = i + 1;
    InsereEmTransacao(db,
                      QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODTRIBUT00, ALIQICMSREG00, "
                                     "BASEICMSREG00, PRECO) values (?, ?, 'UN', '000', 18, 100, 10)"),
                      produtos, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                          q.bindValue(1, QStringLiteral("PRODUTO %1").arg(i));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, INSCEST, ESTADO) values "
                                     "(?, ?, 'J', ?, '111222333444', 'SP')"),
                      clientes, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
                          q.bindValue(1, QStringLiteral("CLIENTE %1").arg(i));
                          q.bindValue(2, QStringLiteral("33444%1").arg(i, 9, 10, QLatin1Char('0')));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, INSCEST, ESTADO) values (?, ?, ?, "
                                     "'0623456789012', 'MG')"),
                      fornecedores, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                          q.bindValue(1, QStringLiteral("FORNECEDOR %1").arg(i));
                          q.bindValue(2, QStringLiteral("44555%1").arg(i, 9, 10, QLatin1Char('0')));
                      });
    const int notas = Escala(20000) * g_fator;
    std::vector<int> saidas(static_cast<size_t>(notas));
    for (int i = 0; i < notas; ++i)
        saidas[size_t(i)] = i + 1;
    InsereEmTransacao(db,
                      QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, NOP, "
                                     "TOTALNF, CANCELADO) values ('01', ?, '1', ?, '001', ?, '5102', 40, 'N')"),
                      saidas, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                          q.bindValue(1, QDateTime(QDate(2024, 3, 1 + i % 31), QTime(0, 0)));
                          q.bindValue(2, QStringLiteral("%1").arg(1 + i % 500, 8, 10, QLatin1Char('0')));
                      });
    std::vector<int> itens(size_t(notas) * 4);
    for (size_t i = 0; i < itens.size(); ++i)
        itens[i] = int(i);
    InsereEmTransacao(db,
                      QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, "
                                     "QTDEUNIDPADRAO, PRECOUNIT, ALIQICM, BASEICM, CODTRIBUT) values ('01', ?, '1', ?, ?, "
                                     "1, 1, 10, 18, 100, '000')"),
                      itens, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(i / 4 + 1, 6, 10, QLatin1Char('0')));
                          q.bindValue(1, i % 4 + 1);
                          q.bindValue(2, QStringLiteral("%1").arg(1 + (i * 7) % 3000, 6, 10, QLatin1Char('0')));
                      });
    const int recebidas = Escala(2000) * g_fator;
    std::vector<int> entradas(static_cast<size_t>(recebidas));
    for (int i = 0; i < recebidas; ++i)
        entradas[size_t(i)] = i + 1;
    InsereEmTransacao(db,
                      QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, DT_EMISSAO, DT_ENTRADA, "
                                     "CODOPER, NOP, TOTALNF, BASEICM) values ('01', ?, ?, '1', ?, ?, '002', '6102', 100, 100)"),
                      entradas, [](QSqlQuery& q, int i) {
                          q.bindValue(0, QStringLiteral("%1").arg(1 + i % 100, 6, 10, QLatin1Char('0')));
                          q.bindValue(1, QString::number(i));
                          const QDateTime d(QDate(2024, 3, 1 + i % 31), QTime(0, 0));
                          q.bindValue(2, d);
                          q.bindValue(3, d);
                      });
    std::vector<int> itensEntrada(size_t(recebidas) * 10);
    for (size_t i = 0; i < itensEntrada.size(); ++i)
        itensEntrada[i] = int(i);
    InsereEmTransacao(db,
                      QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE, PRECONF, "
                                     "BASEICM, ALIQICM, CODTRIBUT) values ('01', ?, ?, ?, 1, 10, 100, 18, '000')"),
                      itensEntrada, [](QSqlQuery& q, int i) {
                          const int nota = i / 10 + 1;
                          q.bindValue(0, QString::number(nota));
                          q.bindValue(1, QStringLiteral("%1").arg(1 + nota % 100, 6, 10, QLatin1Char('0')));
                          q.bindValue(2, QStringLiteral("%1").arg(1 + (i % 10) * 300 + nota % 300, 6, 10, QLatin1Char('0')));
                      });
}

// The month's item rows of both baselines, one query per item table.
const char* const kItensDoMes[] = {
    "SELECT I.NUMNF, I.ITEM, I.CODPROD, I.QUANTIDADE, I.PRECOUNIT FROM NFSAIDC C JOIN NFSAIDI I ON "
    "I.CODEMPRESA = C.CODEMPRESA AND I.NUMNF = C.NUMNF AND I.SERIE = C.SERIE WHERE C.CODEMPRESA = '01' AND "
    "C.DT_EMISSAO BETWEEN '2024-03-01' AND '2024-03-31'",
    "SELECT I.NUMERONF, I.CODPROD, I.QUANTIDADE, I.PRECONF, I.CODPROD FROM NFENTRC C JOIN NFENTRI I ON "
    "I.CODEMPRESA = C.CODEMPRESA AND I.NUMERONF = C.NUMERONF AND I.CODFORNEC = C.CODFORNEC WHERE "
    "C.CODEMPRESA = '01' AND C.DT_ENTRADA BETWEEN '2024-03-01' AND '2024-03-31'"};

// Plain Qt SQL and a plain file: the same item rows read by one query per
// item table and written as one 126-byte line each, not through the
// program's dataset.
void Base()
{
    {
        // Under callgrind (--instr-atstart=no) the base and the run are each
        // counted and dumped on their own ("base" and "sintegra"): their
        // ratio in instructions does not move with the machine's load.
        CALLGRIND_START_INSTRUMENTATION;
        QFile f(g_pasta->filePath(QStringLiteral("base.txt")));
        f.open(QIODevice::WriteOnly);
        for (const char* sql : kItensDoMes) {
            QSqlQuery q(g_conexao->Db());
            q.setForwardOnly(true);
            if (!q.exec(QString::fromLatin1(sql)))
                PLancaErroBanco(q.lastError());
            while (q.next()) {
                const QByteArray l = (QStringLiteral("54") + q.value(0).toString() + q.value(1).toString() +
                                      q.value(2).toString() + QString::number(q.value(3).toDouble()) +
                                      QString::number(q.value(4).toDouble()))
                                         .leftJustified(126)
                                         .toLatin1() +
                                     "\r\n";
                f.write(l);
            }
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT("base");
    }
}

// The former baseline, through the program's own dataset (TQuery): kept to
// show how much of the run the dataset layer alone costs.
void BM_BaseConjunto(benchmark::State& estado)
{
    for (auto _ : estado) {
        QFile f(g_pasta->filePath(QStringLiteral("base.txt")));
        f.open(QIODevice::WriteOnly);
        for (const char* sql : kItensDoMes) {
            TQuery q;
            q.SetConnection(g_conexao.get());
            q.Unidirecional = true;
            q.SQL().SetText(QString::fromLatin1(sql));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                const QByteArray l = (QStringLiteral("54") + q.Fields(0).AsString() + q.Fields(1).AsString() +
                                      q.Fields(2).AsString() + QString::number(q.Fields(3).AsFloat()) +
                                      QString::number(q.Fields(4).AsFloat()))
                                         .leftJustified(126)
                                         .toLatin1() +
                                     "\r\n";
                f.write(l);
            }
        }
    }
}

// Peak resident memory of the process so far, in MB.
double PicoMemoriaMb()
{
    struct rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

double g_picoAntes = 0;

// The whole run: registers, file and validator; a problem the validator
// finds fails the benchmark.
void GeraSintegra()
{
    {
        // Under valgrind --tool=callgrind --instr-atstart=no only the run is
        // counted, not the filling nor the baselines.
        CALLGRIND_START_INSTRUMENTATION;
        TDMSintegra dm;
        // SINTEGRA_PASSOS=1 prints the time each step of the run took and the
        // peak memory at its end.
        QElapsedTimer relogio;
        QString passoAtual;
        if (qEnvironmentVariableIntValue("SINTEGRA_PASSOS") == 1) {
            relogio.start();
            dm.Progresso = [&](const QString& passo, int atual, int) {
                if (atual % 4000 == 1 && qEnvironmentVariableIntValue("SINTEGRA_PASSOS_MEM") == 1)
                    std::fprintf(stderr, "   %6d  %4.0f MB\n", atual, PicoMemoriaMb());
                const QString nome = passo.section(QLatin1Char(' '), 0, 2);
                if (nome == passoAtual)
                    return;
                std::fprintf(stderr, "%8lld ms  %4.0f MB  %s\n", relogio.restart(), PicoMemoriaMb(),
                             qPrintable(passoAtual));
                passoAtual = nome;
            };
        }
        TOpcoesSintegra o;
        o.DataIni = QStringLiteral("01/03/2024");
        o.DataFim = QStringLiteral("31/03/2024");
        o.ckECF = false;
        o.MostraMensagens = true;
        o.ckAjustar = true;
        dm.PGeraRegistros(o);
        const auto marca = [&](const char* fase) {
            if (relogio.isValid())
                std::fprintf(stderr, "%8lld ms  %4.0f MB  %s\n", relogio.restart(), PicoMemoriaMb(), fase);
        };
        marca("(fim dos passos)");
        QFile f(g_pasta->filePath(QStringLiteral("Lerme.TXT")));
        f.open(QIODevice::WriteOnly);
        TEscritorSintegra e(dm, f, {QStringLiteral("1134567890"), QStringLiteral("1134567890"), QStringLiteral("01500"),
                                    QStringLiteral("JOAO DA SILVA"), false});
        e.PGravaTudo();
        f.close();
        marca("gravação do arquivo");
        const QStringList problemas = TValidadorSintegra().ValidaArquivo(f.fileName());
        marca("validador");
        if (!problemas.isEmpty())
            throw Exception(QStringLiteral("validador: ") + problemas.first());
        // SINTEGRA_ARQUIVO=path keeps a copy of the generated file, to compare
        // the output of two builds.
        const QString copia = qEnvironmentVariable("SINTEGRA_ARQUIVO");
        if (!copia.isEmpty()) {
            QFile::remove(copia);
            QFile::copy(f.fileName(), copia);
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT("sintegra");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    g_fator = qEnvironmentVariableIntValue("SINTEGRA_DOBRO") == 1 ? 2 : 1;
    // SINTEGRA_FATOR=N: N times the month (to see the peak stay put).
    if (const int n = qEnvironmentVariableIntValue("SINTEGRA_FATOR"); n > 0)
        g_fator = n;
    if (!AbreBanco())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    try {
        Preenche();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // SINTEGRA_BASE=path keeps a copy of the filled database (to look at the
    // plans in isql) and stops.
    if (const QString copia = qEnvironmentVariable("SINTEGRA_BASE"); !copia.isEmpty()) {
        const QString arquivo = g_pasta->filePath(QStringLiteral("bench.fdb"));
        g_conexao->Close();
        QFile::remove(copia);
        const bool ok = QFile::copy(arquivo, copia);
        FechaBanco();
        return ok ? 0 : 1;
    }
    benchmark::RegisterBenchmark("Mes/BaseConjunto", BM_BaseConjunto)
        ->Iterations(1)
        ->Repetitions(Fumaca() ? 1 : 3)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    g_picoAntes = PicoMemoriaMb();
    TPares pares;
    try {
        // Each side's first run warms the caches and is not counted (nor,
        // under callgrind, instrumented: DUDORER_BENCH_PARES=1 there).
        if (!Fumaca() && !qEnvironmentVariableIsSet("DUDORER_BENCH_SEM_AQUECER")) {
            GeraSintegra();
            Base();
        }
        pares = MedePares(ParesPadrao(), GeraSintegra, Base);
    } catch (const Exception& e) {
        std::printf("FALHA: %s\n", e.what());
        g_conexao.reset();
        g_pasta.reset();
        return 1;
    }
    const double picoDepois = PicoMemoriaMb();
    const TResumoPares r = ImprimePares("Sintegra / base", pares, 3);
    if (r.parede.base > 0 && registro.Tempo("Mes/BaseConjunto") > 0)
        std::printf("base pelo conjunto de dados do programa / base: %.2f\n",
                    registro.Tempo("Mes/BaseConjunto") / r.parede.base);
    // The base reads keep no rows: a peak above the one before the run is the
    // Sintegra's.
    std::printf("pico de memória (ru_maxrss): %.0f MB antes da geração, %.0f MB depois (meta: < 150 MB, "
                "igual com SINTEGRA_DOBRO=1)\n",
                g_picoAntes, picoDepois);
    benchmark::Shutdown();
    // The connection and the folder go before the application object.
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
