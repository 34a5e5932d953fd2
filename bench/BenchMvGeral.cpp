// The stock ledger's cost: 10,000 movements of one product on one day in one
// transaction, written into MVGERAL (its triggers keep the balances) against
// plain inserts of the same rows into a table of the same layout and indexes
// without triggers, each run on the day after the last one written (the time
// of each day is printed: a write must not cost more as the ledger grows);
// and one movement written on the first day of a month that already holds
// 60,000 rows of the product (every later row is walked),
// against one written after the last of them. An exit of 30 items dated on
// the first day of a month of 30 products, against a plain baseline that
// inserts its rows and moves the stock of the same later rows with one plain
// UPDATE per product. Each comparison runs in alternated pairs (ParesAlternados.h:
// median ratio and its spread, CPU and wall). Private copy of the
// template database, embedded engine; filling and emptying are not timed.
#include "BaseBench.h"
#include "ParesAlternados.h"
#include "RegistroBench.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <sys/resource.h>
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

bool g_mesPronto = false;

// CPU seconds of the whole process (the embedded engine's threads too).
double CpuProcesso()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

// Wall and CPU time of one phase (a set-up or a whole run of a benchmark,
// its untimed parts included), printed on stderr as it ends: a long run
// shows where it goes while it runs.
class Fase
{
public:
    explicit Fase(QString nome) : m_nome(std::move(nome)), m_cpu(CpuProcesso()) { m_relogio.start(); }
    ~Fase()
    {
        std::fprintf(stderr, "fase %-48s %8.1f s parede %8.1f s CPU\n", qPrintable(m_nome),
                     m_relogio.nsecsElapsed() / 1e9, CpuProcesso() - m_cpu);
        std::fflush(stderr);
    }

private:
    QString m_nome;
    double m_cpu;
    QElapsedTimer m_relogio;
};

const QString kColunas = QStringLiteral(
    "(CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, "
    "PRECOCUSTO, PRECOVENDA, PRECOENTRADA, TURNO, SEQUENCIA) values ('01', ?, ?, ?, '000001', '0000', ?, ?, ?, ?, 0, 0, "
    "NULL, 0)");

// Sales of a pump day: now and then a delivery with its cost.
Movimento Gera(int i, const QDate& dia)
{
    if (i % 50 == 0)
        return {QStringLiteral("F"), QStringLiteral("0000000001"), QStringLiteral("NF%1").arg(i), QStringLiteral("01"),
                dia, 500, 5.0 + (i / 50) % 7 * 0.1};
    return {QStringLiteral("C"), QStringLiteral("0000000002"), QStringLiteral("V%1").arg(i), QStringLiteral("55"), dia,
            double(1 + i % 40), 0};
}

// Each run writes a day of its own after the days already written, as a
// station's next day goes: emptying the table between runs left the removed
// rows to the engine's garbage collector, which then worked on the same
// index pages during the next timed run (and, on the same day, under the
// same keys the balance look-up steps over), and the run took 1.0 to 1.6 s
// by chance.
int g_diasEscritos = 0;

std::vector<Movimento> DiaNovo()
{
    const QDate dia = QDate(2026, 2, 10).addDays(g_diasEscritos++);
    std::vector<Movimento> linhas;
    linhas.reserve(kMovimentosDia);
    for (int i = 0; i < kMovimentosDia; ++i)
        linhas.push_back(Gera(i, dia));
    return linhas;
}

void Esvazia(const QString& tabela)
{
    Fase fase(QStringLiteral("esvazia ") + tabela);
    // In a stock transaction, which walks each product once at its end: a
    // walk at each removed row would look, for the movement before it, past
    // every row the same statement had already removed (their index entries
    // stay until the commit), and 10,000 removals took minutes.
    ExecutaTransacaoEstoque(g_conexao.get(), [&] {
        TQueryBdeDbExpress q(g_conexao.get());
        q.SQL().SetText(QStringLiteral("delete from ") + tabela);
        q.ExecSQL();
    });
    Executa(QStringLiteral("delete from COMPPROD"));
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

// Through the writer and PGRAVA_MVGERAL, as the screens write.
void GravaPeloEscritor(const std::vector<Movimento>& linhas)
{
    TConexao* c = g_conexao.get();
    TStoredProcBdeDbExpress sp(c);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    IniciaTransacaoDbx(c);
    for (const Movimento& m : linhas) {
        TMvGeral mv;
        mv.CodEmpresa = QStringLiteral("01");
        mv.CodProd = QStringLiteral("000001");
        mv.Dt_Movimento = m.dia.toString(QStringLiteral("dd/MM/yyyy"));
        mv.TipoAgente = m.agente;
        mv.CodigoAgente = m.codigoAgente;
        mv.TipoMov = m.tipo;
        mv.Documento = m.documento;
        mv.Quantidade = m.quantidade;
        mv.PrecoCusto = m.custo;
        if (!FGrava_MvGeralDbx(&sp, mv)) {
            CancelaTransacaoDbx(c);
            throw Exception(QStringLiteral("o escritor recusou o movimento ") + m.documento);
        }
    }
    ConfirmaTransacaoDbx(c);
}

// Each day's time, by table and writer, in the order written: the last day
// of a writer against its first shows whether a write costs more as the
// product's ledger grows.
std::map<std::string, std::vector<double>> g_diasMs;

// One day written by `grava` into `tabela`, timed; the count of the day's
// rows is checked untimed.
template <typename F>
TAmostra Dia(const char* nome, const QString& tabela, F grava)
{
    const std::vector<Movimento> dia = DiaNovo();
    const TAmostra a = MedeAmostra([&] { grava(dia); });
    g_diasMs[nome].push_back(a.parede);
    QSqlQuery q(g_conexao->Db());
    q.prepare(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where DT_MOVIMENTO = ?"));
    q.addBindValue(dia.front().dia);
    if (!q.exec() || !q.next() || q.value(0).toInt() != kMovimentosDia)
        throw Exception(QStringLiteral("quantidade gravada errada em ") + tabela);
    return a;
}

TAmostra DiaSemGatilhos()
{
    return Dia("tabela sem gatilhos", QStringLiteral("MVGERAL_PURO"),
               [](const auto& dia) { Insere(QStringLiteral("MVGERAL_PURO"), dia); });
}

TAmostra DiaMvGeral()
{
    return Dia("MVGERAL", QStringLiteral("MVGERAL"), [](const auto& dia) { Insere(QStringLiteral("MVGERAL"), dia); });
}

TAmostra DiaEscritor()
{
    return Dia("FGrava_MvGeral", QStringLiteral("MVGERAL"), [](const auto& dia) { GravaPeloEscritor(dia); });
}

// A month of 60,000 rows of the product, in ledger order.
void PreparaMes()
{
    if (g_mesPronto)
        return;
    Esvazia(QStringLiteral("MVGERAL"));
    Fase fase(QStringLiteral("carga: 60.000 linhas de um produto"));
    std::vector<Movimento> mes;
    mes.reserve(kDiasMes * kMovimentosPorDiaMes);
    const QDate inicio(2026, 3, 1);
    for (int d = 0; d < kDiasMes; ++d)
        for (int i = 0; i < kMovimentosPorDiaMes; ++i)
            mes.push_back(Gera(d * kMovimentosPorDiaMes + i, inicio.addDays(d)));
    Insere(QStringLiteral("MVGERAL"), mes);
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
            if (!q.prepare(QStringLiteral("insert into MVGERAL ") + kColunas))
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

// A month of the station's 30 products (2,000 movements a day over them,
// 60,000 in all), loaded in date order; then one exit of 30 items, one per
// product, dated on the month's first day: each of its rows moves every
// later row of its product. Through the writer, as the exit screen writes,
// in one transaction rolled back afterwards (untimed).
constexpr int kProdutosSaida = 30;
bool g_mesProdutosPronto = false;

QString CodProduto(int p) { return QStringLiteral("%1").arg(900001 + p, 6, 10, QLatin1Char('0')); }

void PreparaMesProdutos()
{
    if (g_mesProdutosPronto)
        return;
    g_mesPronto = false;
    Esvazia(QStringLiteral("MVGERAL"));
    Fase fase(QStringLiteral("carga: 60.000 linhas de 30 produtos"));
    const QDate inicio(2026, 3, 1);
    struct Linha {
        Movimento m;
        QString produto;
    };
    std::vector<Linha> mes;
    mes.reserve(kDiasMes * kMovimentosPorDiaMes);
    for (int d = 0; d < kDiasMes; ++d)
        for (int i = 0; i < kMovimentosPorDiaMes; ++i) {
            const int n = d * kMovimentosPorDiaMes + i;
            mes.push_back({Gera(n / kProdutosSaida, inicio.addDays(d)), CodProduto(n % kProdutosSaida)});
        }
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                     "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, "
                                     "PRECOENTRADA, TURNO, SEQUENCIA) values ('01', ?, ?, ?, ?, '0000', ?, ?, ?, ?, 0, "
                                     "0, NULL, 0)"),
                      mes, [](QSqlQuery& q, const Linha& l) {
                          q.bindValue(0, l.m.agente);
                          q.bindValue(1, l.m.codigoAgente);
                          q.bindValue(2, l.m.documento);
                          q.bindValue(3, l.produto);
                          q.bindValue(4, l.m.dia);
                          q.bindValue(5, l.m.tipo);
                          q.bindValue(6, l.m.quantidade);
                          q.bindValue(7, l.m.custo);
                      });
    g_mesProdutosPronto = true;
}

// The engine's reads and updates of the last exit (untimed).
TLeiturasMotor g_leiturasSaida;

TAmostra SaidaRetroativa30Itens()
{
    TConexao* c = g_conexao.get();
    const TLeiturasMotor antes = LeiturasMotor();
    const TAmostra a = MedeAmostra([&] {
        TStoredProcBdeDbExpress sp(c);
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        ExecutaTransacaoEstoque(c, [&] {
            for (int p = 0; p < kProdutosSaida; ++p) {
                TMvGeral mv;
                mv.CodEmpresa = QStringLiteral("01");
                mv.CodProd = CodProduto(p);
                mv.Dt_Movimento = QStringLiteral("01/03/2026");
                mv.TipoAgente = QStringLiteral("A");
                mv.TipoMov = QStringLiteral("51");
                mv.Documento = QStringLiteral("SAIDA30");
                mv.Quantidade = 2 + p % 5;
                if (!FGrava_MvGeral(&sp, mv))
                    throw Exception(QStringLiteral("o escritor recusou o item ") + mv.CodProd);
            }
        });
    });
    // Removed again (untimed), so that every run finds the same month.
    const TLeiturasMotor depois = LeiturasMotor();
    g_leiturasSaida = {depois.indice - antes.indice, depois.sequencia - antes.sequencia,
                       depois.alteradas - antes.alteradas};
    ExecutaTransacaoEstoque(c, [&] {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(QStringLiteral("delete from MVGERAL where DOCUMENTO = 'SAIDA30'"));
        q.ExecSQL();
    });
    // The exit and its removal left an old version of every later row:
    // read now, so that the next exit does not pay for collecting them.
    ContaLinhas(QStringLiteral("MVGERAL"));
    return a;
}

// The same exit in the plainest way, on a copy of the month without
// triggers (MVGERAL_PURO, copied before the pairs): one transaction inserts
// the 30 rows and moves the stock before each later row of their products
// with one plain UPDATE per product (the exit goes last on its day, so the
// later rows are those of the following days), then commits. What the
// ledger cannot do with fewer writes: every later row's stock changes.
// Undone again untimed.
TAmostra SaidaRetroativa30ItensBase()
{
    QSqlDatabase db = g_conexao->Db();
    auto passo = [&](const QString& insere, const QString& atualiza, double sinal) {
        if (!db.transaction())
            PLancaErroBanco(db.lastError());
        QSqlQuery i(db), u(db);
        if (!insere.isEmpty() && !i.prepare(insere))
            PLancaErroBanco(i.lastError());
        if (!u.prepare(atualiza))
            PLancaErroBanco(u.lastError());
        for (int p = 0; p < kProdutosSaida; ++p) {
            if (!insere.isEmpty()) {
                i.bindValue(0, CodProduto(p));
                i.bindValue(1, double(2 + p % 5));
                if (!i.exec())
                    PLancaErroBanco(i.lastError());
            }
            u.bindValue(0, sinal * (2 + p % 5));
            u.bindValue(1, CodProduto(p));
            if (!u.exec())
                PLancaErroBanco(u.lastError());
        }
        if (!db.commit())
            PLancaErroBanco(db.lastError());
    };
    const QString depois = QStringLiteral("where CODEMPRESA = '01' and CODPROD = ? and CODGRADE = '0000' and "
                                          "DT_MOVIMENTO > '2026-03-01' "
                                          "plan (MVGERAL_PURO index (MVGERAL_PURO_IDX1))");
    const TAmostra a = MedeAmostra([&] {
        passo(QStringLiteral("insert into MVGERAL_PURO (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                             "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, ESTOQANT, SEQUENCIA) values ('01', 'A', "
                             "'0000000000', 'SAIDA30', ?, '0000', '2026-03-01', '51', ?, 0, 999)"),
              QStringLiteral("update MVGERAL_PURO set ESTOQANT = ESTOQANT - ? ") + depois, 1);
    });
    Executa(QStringLiteral("delete from MVGERAL_PURO where DOCUMENTO = 'SAIDA30'"));
    passo(QString(), QStringLiteral("update MVGERAL_PURO set ESTOQANT = ESTOQANT - ? ") + depois, -1);
    ContaLinhas(QStringLiteral("MVGERAL_PURO"));
    return a;
}

// 300 back-dated movements over the same 30 products (10 each, in days
// of the month's first half) in one transaction: written with a walk at
// each row (a plain transaction) against the stock transaction, which walks
// each product once at the end. Removed again untimed.
void GravaLote(bool adiado)
{
    TConexao* c = g_conexao.get();
    TStoredProcBdeDbExpress sp(c);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    auto grava = [&] {
        for (int i = 0; i < 10 * kProdutosSaida; ++i) {
            TMvGeral mv;
            mv.CodEmpresa = QStringLiteral("01");
            mv.CodProd = CodProduto(i % kProdutosSaida);
            mv.Dt_Movimento = QDate(2026, 3, 1 + i % 15).toString(QStringLiteral("dd/MM/yyyy"));
            mv.TipoAgente = QStringLiteral("A");
            mv.TipoMov = QStringLiteral("51");
            mv.Documento = QStringLiteral("LOTE%1").arg(i / kProdutosSaida);
            mv.Quantidade = 1;
            if (!FGrava_MvGeral(&sp, mv))
                throw Exception(QStringLiteral("o escritor recusou o movimento ") + mv.Documento);
        }
    };
    if (adiado) {
        ExecutaTransacaoEstoque(c, grava);
        return;
    }
    IniciaTransacaoDbx(c);
    try {
        grava();
    } catch (...) {
        CancelaTransacaoDbx(c);
        throw;
    }
    ConfirmaTransacaoDbx(c);
}

void MedeLote(benchmark::State& state, bool adiado)
{
    try {
        PreparaMesProdutos();
        for (auto _ : state) {
            GravaLote(adiado);
            state.PauseTiming();
            ExecutaTransacaoEstoque(g_conexao.get(), [] {
                TQueryBdeDbExpress q(g_conexao.get());
                q.SQL().SetText(QStringLiteral("delete from MVGERAL where DOCUMENTO starting with 'LOTE'"));
                q.ExecSQL();
            });
            state.ResumeTiming();
        }
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
    }
}

void BM_LoteCaminhadaPorLinha(benchmark::State& state) { MedeLote(state, false); }
void BM_LoteCaminhadaAdiada(benchmark::State& state) { MedeLote(state, true); }

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer relogio;
    relogio.start();
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    try {
        CriaRazaoSemGatilhos();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    auto registra = [](const char* nome, void (*f)(benchmark::State&), int repeticoes, benchmark::TimeUnit unidade) {
        benchmark::RegisterBenchmark(nome,
                                     [nome, f](benchmark::State& state) {
                                         Fase fase{QLatin1String(nome)};
                                         f(state);
                                     })
            ->Iterations(1)
            ->Repetitions(Fumaca() ? 1 : repeticoes)
            ->DisplayAggregatesOnly(true)
            ->Unit(unidade)
            ->UseRealTime();
    };
    registra("Mes60000/Retroativo", BM_RetroativoNoMes, 3, benchmark::kMillisecond);
    registra("Mes60000/NoFim", BM_NoFimDoMes, 5, benchmark::kMicrosecond);
    // One run of the walk at each row: at about 10 times the deferred one,
    // three of them alone would take most of the ten minutes the whole
    // benchmark has.
    registra("Mes30Produtos/Lote300/CaminhadaPorLinha", BM_LoteCaminhadaPorLinha, 1, benchmark::kMillisecond);
    registra("Mes30Produtos/Lote300/CaminhadaAdiada", BM_LoteCaminhadaAdiada, 3, benchmark::kMillisecond);

    // A day of movements: MVGERAL and the writer each against the table
    // without triggers, in alternated pairs (each run writes the day after
    // the last one written).
    TPares diaMvGeral, diaEscritor;
    try {
        Fase fase(QStringLiteral("dias em pares alternados"));
        diaMvGeral = MedePares(ParesPadrao(), DiaMvGeral, DiaSemGatilhos);
        diaEscritor = MedePares(ParesPadrao(), DiaEscritor, DiaSemGatilhos);
    } catch (const Exception& e) {
        std::printf("FALHA nos dias: %s\n", e.what());
        return 1;
    }

    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    // The back-dated exit against the plain rewrite of the same rows, in
    // alternated pairs on the same month.
    TPares saida30;
    try {
        Fase fase(QStringLiteral("saída de 30 itens em pares alternados"));
        PreparaMesProdutos();
        CopiaRazaoParaPuro();
        saida30 = MedePares(ParesPadrao(), SaidaRetroativa30Itens, SaidaRetroativa30ItensBase);
    } catch (const Exception& e) {
        std::printf("FALHA na saída de 30 itens: %s\n", e.what());
        return 1;
    }

    std::printf("\n%d movimentos de um produto num dia, uma transação\n", kMovimentosDia);
    ImprimePares("MVGERAL / tabela sem gatilhos", diaMvGeral, 3);
    ImprimePares("FGrava_MvGeral / tabela sem gatilhos", diaEscritor);
    for (const auto& [nome, dias] : g_diasMs) {
        if (dias.size() < 2 || dias.front() <= 0)
            continue;
        std::printf("  %-34s", nome.c_str());
        for (double ms : dias)
            std::printf(" %7.1f", ms);
        std::printf(" ms por dia; último / primeiro = %.2fx\n", dias.back() / dias.front());
    }
    const double retro = registro.Tempo("Mes60000/Retroativo"), fim = registro.Tempo("Mes60000/NoFim");
    if (retro > 0)
        std::printf("%-36s %9.1f ms\n", "retroativo no 1o dia de 60.000 linhas", retro);
    if (fim > 0)
        std::printf("%-36s %9.3f ms\n", "no fim de 60.000 linhas", fim / 1000.0);
    const TResumoPares saida = ImprimePares("saída de 30 itens 30 dias atrás / as mesmas linhas por UPDATE simples",
                                            saida30, 1.1);
    std::printf("  saída: %.1f ms (meta < 1000 ms)\n", saida.parede.programa);
    std::printf("  linhas lidas pelo motor: %lld por índice, %lld em sequência; %lld alteradas\n",
                static_cast<long long>(g_leiturasSaida.indice), static_cast<long long>(g_leiturasSaida.sequencia),
                static_cast<long long>(g_leiturasSaida.alteradas));
    const double porLinha = registro.Tempo("Mes30Produtos/Lote300/CaminhadaPorLinha"),
                 adiada = registro.Tempo("Mes30Produtos/Lote300/CaminhadaAdiada");
    if (porLinha > 0 && adiada > 0)
        std::printf("%-36s %9.1f ms / %9.1f ms = %.2fx\n", "300 retroativos: por linha / adiada", porLinha, adiada,
                    porLinha / adiada);

    std::printf("%-36s %9.1f s parede, %.1f s CPU do processo\n", "execução inteira", relogio.nsecsElapsed() / 1e9,
                CpuProcesso());

    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
