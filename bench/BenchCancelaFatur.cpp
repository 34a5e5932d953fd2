// Cancelling the invoicing of a point-of-sale order of 50 items whose ledger
// rows were written early in a day that then received 2,000 movements of each
// of its products (every removal walks the later rows of its product), over a
// ledger history of earlier days. Against it, the same cancellation of an
// order whose rows are the last of their day: the time spent outside the
// ledger's walk. Private copy of the template database; the filling is not
// timed. Against the early one, a plain baseline: the same ledger rows
// removed and rewritten by plain DELETE and UPDATE statements on a copy of
// the ledger without triggers (ratio in wall and CPU time). Sizes:
// DUDORER_BENCH_MOVIMENTOS_DIA (per product, default 2000) and
// DUDORER_BENCH_HISTORICO (rows of earlier days, default 200000).
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "invoicing/cancellation/CancelaFatur.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kItens = 50;

int Tamanho(const char* variavel, int padrao)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(variavel, &ok);
    // Without the variable, the default (a hundredth of it in the smoke run).
    return ok && v >= 0 ? v : Escala(padrao);
}

struct Linha {
    QString agente, codigo, documento, tipo, produto;
    QDate dia;
    double quantidade, custo;
};

void InsereMvGeral(const std::vector<Linha>& linhas)
{
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                     "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, PRECOENTRADA, TURNO, "
                                     "SEQUENCIA) values ('01', ?, ?, ?, ?, '0000', ?, ?, ?, ?, 0, 0, NULL, 0)"),
                      linhas, [](QSqlQuery& q, const Linha& l) {
                          q.bindValue(0, l.agente);
                          q.bindValue(1, l.codigo);
                          q.bindValue(2, l.documento);
                          q.bindValue(3, l.produto);
                          q.bindValue(4, l.dia);
                          q.bindValue(5, l.tipo);
                          q.bindValue(6, l.quantidade);
                          q.bindValue(7, l.custo);
                      });
}

QString Produto(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

// An invoiced order of 50 items, one of each product, with its ledger rows.
void PedidoFaturado(const QString& codigo, const QDate& dia)
{
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, FATURADO, "
                           "DATAFATURA, TOTALPEDIDO) values ('01', '55', '%1', '00000012', '%2', '001', 'S', '%2', 500)")
                .arg(codigo, dia.toString(Qt::ISODate)));
    std::vector<Linha> mv;
    for (int i = 0; i < kItens; ++i) {
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '%1', %2, '00000012', '%3', '0000', 1, 10)")
                    .arg(codigo)
                    .arg(i + 1)
                    .arg(Produto(i)));
        mv.push_back({QStringLiteral("C"), QStringLiteral("00000012"), codigo, QStringLiteral("55"), Produto(i), dia, 1, 0});
    }
    InsereMvGeral(mv);
}

bool g_pronto = false;

void Prepara()
{
    if (g_pronto)
        return;
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().DataMovimento = QStringLiteral("10/03/2026");
    Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51/55/56' where USUARIO = 'ADMIN'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000012', 'POSTO TESTE LTDA', 'S')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', 'VENDA', '9', 'S')"));
    for (int i = 0; i < kItens; ++i)
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADESAIDA, GRADE) values ('%1', 'P', "
                               "'P', 'UN', 0)")
                    .arg(Produto(i)));
    const int historico = Tamanho("DUDORER_BENCH_HISTORICO", 200000);
    const int porProduto = Tamanho("DUDORER_BENCH_MOVIMENTOS_DIA", 2000);
    // Earlier days: a stock entry, then sales, spread over the year.
    std::vector<Linha> ano;
    ano.reserve(historico);
    const QDate inicio(2025, 3, 10);
    for (int i = 0; i < historico; ++i) {
        const QDate dia = inicio.addDays(i * 365 / std::max(historico, 1));
        const bool entrada = i % 40 == 0;
        ano.push_back({entrada ? QStringLiteral("F") : QStringLiteral("C"), QStringLiteral("0000000001"),
                       QStringLiteral("H%1").arg(i), entrada ? QStringLiteral("01") : QStringLiteral("55"),
                       Produto(i % kItens), dia, entrada ? 1000.0 : 1.0, entrada ? 4.0 : 0.0});
    }
    InsereMvGeral(ano);
    // The day: the order first, then the day's other movements.
    PedidoFaturado(QStringLiteral("00000001"), QDate(2026, 3, 10));
    std::vector<Linha> dia;
    dia.reserve(size_t(porProduto) * kItens);
    for (int k = 0; k < porProduto; ++k)
        for (int i = 0; i < kItens; ++i)
            dia.push_back({QStringLiteral("C"), QStringLiteral("0000000002"), QStringLiteral("D%1").arg(k), QStringLiteral("55"),
                           Produto(i), QDate(2026, 3, 10), 1, 0});
    InsereMvGeral(dia);
    // The order whose rows end their day.
    PedidoFaturado(QStringLiteral("00000002"), QDate(2026, 3, 11));
    std::fprintf(stderr, "MVGERAL: %lld linhas\n", ContaLinhas(QStringLiteral("MVGERAL")));
    CriaRazaoSemGatilhos();
    CopiaRazaoParaPuro();
    g_pronto = true;
}

// The engine's reads and updates of each cancellation (untimed).
std::map<QString, TLeiturasMotor> g_leituras;

void Cancela(benchmark::State& state, const QString& pedido)
{
    try {
        Prepara();
        TGravadorMensagens mensagens;
        for (auto _ : state) {
            state.PauseTiming();
            const TLeiturasMotor antes = LeiturasMotor();
            state.ResumeTiming();
            TOpcoesCriacaoCancelaFatur c;
            c.Conexao = g_conexao.get();
            TCancelaFatur cancela(c);
            TOpcoesCancelaFaturamento o;
            o.CodEmpresa = QStringLiteral("01");
            o.TipoPedido = QStringLiteral("55");
            o.CodPedido = pedido;
            if (!cancela.FCancelaFaturamento(o))
                state.SkipWithError(qPrintable(mensagens.Textos().join(QStringLiteral(" | "))));
            state.PauseTiming();
            const TLeiturasMotor depois = LeiturasMotor();
            g_leituras[pedido] = {depois.indice - antes.indice, depois.sequencia - antes.sequencia,
                                  depois.alteradas - antes.alteradas};
            state.ResumeTiming();
        }
        QSqlQuery q(g_conexao->Db());
        q.exec(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '%1'").arg(pedido));
        if (!q.next() || q.value(0).toInt() != 0)
            state.SkipWithError("linhas do pedido ficaram no razão");
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
    }
}

// The early cancellation's ledger work in the plainest way, on a copy of
// the ledger as it stood before the cancellations (MVGERAL_PURO, no
// triggers): one transaction removes the order's 50 rows and, with one plain
// UPDATE per product, gives each later row of its product the stock before
// it plus the removed quantity and, on the order's day, the order one less;
// then commits. The same rows the cancellation's walks must write.
void BM_BaseCancelaNoInicioDoDia(benchmark::State& state)
{
    try {
        Prepara();
        // The cancellations' old versions are collected now, not by the
        // timed statements.
        ContaLinhas(QStringLiteral("MVGERAL"));
        QSqlDatabase db = g_conexao->Db();
        for (auto _ : state) {
            if (!db.transaction())
                PLancaErroBanco(db.lastError());
            QSqlQuery d(db), u(db);
            if (!d.exec(QStringLiteral("delete from MVGERAL_PURO where CODEMPRESA = '01' and TIPOAGENTE = 'C' and "
                                       "CODIGOAGENTE = '00000012' and DOCUMENTO = '00000001'")))
                PLancaErroBanco(d.lastError());
            if (!u.prepare(QStringLiteral("update MVGERAL_PURO set ESTOQANT = ESTOQANT + 1, SEQUENCIA = "
                                          "iif(DT_MOVIMENTO = '2026-03-10', SEQUENCIA - 1, SEQUENCIA) where CODEMPRESA = "
                                          "'01' and CODPROD = ? and CODGRADE = '0000' and DT_MOVIMENTO >= '2026-03-10' "
                                          "plan (MVGERAL_PURO index (MVGERAL_PURO_IDX1))")))
                PLancaErroBanco(u.lastError());
            for (int i = 0; i < kItens; ++i) {
                u.bindValue(0, Produto(i));
                if (!u.exec())
                    PLancaErroBanco(u.lastError());
            }
            if (!db.commit())
                PLancaErroBanco(db.lastError());
        }
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
    }
}

void BM_CancelaPedidoNoInicioDoDia(benchmark::State& state) { Cancela(state, QStringLiteral("00000001")); }
void BM_CancelaPedidoNoFimDoDia(benchmark::State& state) { Cancela(state, QStringLiteral("00000002")); }

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // Each cancellation undoes its order: one run each.
    benchmark::RegisterBenchmark("BM_CancelaPedidoNoInicioDoDia", BM_CancelaPedidoNoInicioDoDia)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_CancelaPedidoNoFimDoDia", BM_CancelaPedidoNoFimDoDia)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_BaseCancelaNoInicioDoDia", BM_BaseCancelaNoInicioDoDia)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double inicio = registro.Tempo("BM_CancelaPedidoNoInicioDoDia");
    const double fim = registro.Tempo("BM_CancelaPedidoNoFimDoDia");
    std::printf("Cancelamento no início do dia: %.0f ms (meta 1000 ms); fora da caminhada do razão: %.0f ms (meta 1000 ms)\n",
                inicio, fim);
    const TLeiturasMotor& l = g_leituras[QStringLiteral("00000001")];
    std::printf("  no início do dia, linhas lidas pelo motor: %lld por índice, %lld em sequência; %lld alteradas\n",
                static_cast<long long>(l.indice), static_cast<long long>(l.sequencia), static_cast<long long>(l.alteradas));
    const double base = registro.Tempo("BM_BaseCancelaNoInicioDoDia");
    const double cpu = registro.TempoCpu("BM_CancelaPedidoNoInicioDoDia"),
                 cpuBase = registro.TempoCpu("BM_BaseCancelaNoInicioDoDia");
    if (inicio > 0 && base > 0 && cpuBase > 0)
        std::printf("  base: as mesmas linhas do razão por DELETE e UPDATE simples: %.0f ms (CPU %.0f ms); cancelamento "
                    "%.2fx em parede, %.2fx em CPU (CPU %.0f ms)\n",
                    base, cpuBase, inicio / base, cpu / cpuBase, cpu);
    std::fflush(stdout);
    benchmark::Shutdown();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
