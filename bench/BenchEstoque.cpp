// The stock screens on a year of data: the stock card of one fuel with
// 36,500 ledger rows (100 coupon sales a day, 500 customers) against the
// plain select of the same rows; the save of a 30-item exit dated 30 days
// back where each product has 3,000 later ledger rows, and of a same-day one;
// the manual movement report and the search over 20,000 MVENTSAI rows.
// Private copy of the template database, embedded engine; filling is not timed.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Mensagens.h"
#include "core/ui/RelatorioPosto.h"
#include "stock/FPesEnSa.h"
#include "stock/GravaMovEnSai.h"
#include "stock/Kardex.h"
#include "stock/RelatorioEntSai.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

const QDate kInicioAno(2025, 1, 1);
constexpr int kVendasDia = 100;
constexpr int kProdutosSaida = 30;
// The large counts a hundredth in the smoke run.
const int kPosterioresPorProduto = Escala(3000);
const int kLinhasMvEntSai = Escala(20000);

const QString kInsereMvGeral = QStringLiteral(
    "insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV, "
    "QUANTIDADE, PRECOCUSTO, PRECOVENDA, PRECOENTRADA, SEQUENCIA) values ('01', ?, ?, ?, ?, '0000', ?, ?, ?, ?, 0, 0, 0)");

struct Linha {
    QString agente, codigo, documento, produto, tipo;
    QDate dia;
    double quantidade, custo;
};

void Insere(const std::vector<Linha>& linhas)
{
    InsereEmTransacao(g_conexao->Db(), kInsereMvGeral, linhas, [](QSqlQuery& q, const Linha& l) {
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

// A year of one fuel: a delivery each morning, then the day's coupons.
void PreparaCartao()
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000001', 'GASOLINA', 'P')"));
    std::vector<Linha> linhas;
    for (int d = 0; d < 365; ++d) {
        const QDate dia = kInicioAno.addDays(d);
        // A supplier's code as the purchase entry writes it: its 6 digits
        // (the stock card looks the entry price up by it).
        linhas.push_back({QStringLiteral("F"), QStringLiteral("000001"), QStringLiteral("NF%1").arg(d),
                          QStringLiteral("000001"), QStringLiteral("01"), dia, 5000, 5.5});
        for (int v = 1; v < kVendasDia; ++v)
            linhas.push_back({QStringLiteral("C"), QStringLiteral("%1").arg(1 + (d * kVendasDia + v) % 500, 10, 10, QLatin1Char('0')),
                              QStringLiteral("C%1").arg(d * kVendasDia + v), QStringLiteral("000001"),
                              QStringLiteral("55"), dia, 40, 0});
    }
    Insere(linhas);
}

void BM_Cartao(benchmark::State& state)
{
    for (auto _ : state) {
        TKardex k(g_conexao.get());
        // A failed reading is no stock card: it is not timed as one.
        if (!k.FLocalizaMvGeral(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("0000"), kInicioAno,
                                kInicioAno.addDays(364))) {
            state.SkipWithError("o cartão de estoque não foi lido");
            return;
        }
        benchmark::DoNotOptimize(k.Linhas().last().vlrEstoque);
    }
}

void BM_CartaoSelectPuro(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select M.DT_MOVIMENTO, M.DOCUMENTO, M.TIPOMOV, M.QUANTIDADE, M.PRECOMEDIO, M.ESTOQANT, "
                                 "M.TIPOAGENTE, M.CODIGOAGENTE, M.PRECMEDANT, M.SEQUENCIA from MVGERAL M where "
                                 "M.CODEMPRESA = '01' and M.CODPROD = '000001' and M.CODGRADE = '0000' and "
                                 "M.DT_MOVIMENTO between ? and ? order by M.DT_MOVIMENTO, M.SEQUENCIA"));
        q.bindValue(0, QDateTime(kInicioAno, QTime(0, 0)));
        q.bindValue(1, QDateTime(kInicioAno.addDays(364), QTime(23, 59, 59)));
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// 30 products, each with 3,000 rows after the exit's date.
void PreparaSaida()
{
    std::vector<Linha> linhas;
    const QDate hoje = QDate::currentDate();
    for (int p = 0; p < kProdutosSaida; ++p) {
        const QString cod = QStringLiteral("%1").arg(100 + p, 6, 10, QLatin1Char('0'));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('%1', 'P%1', 'P')").arg(cod));
        linhas.push_back({QStringLiteral("F"), QStringLiteral("0000000001"), QStringLiteral("INI"), cod,
                          QStringLiteral("01"), hoje.addDays(-60), 100000, 3});
        for (int i = 0; i < kPosterioresPorProduto; ++i)
            linhas.push_back({QStringLiteral("C"), QStringLiteral("0000000002"), QStringLiteral("V%1").arg(i), cod,
                              QStringLiteral("55"), hoje.addDays(-29 + i * 29 / kPosterioresPorProduto), 1, 0});
    }
    Insere(linhas);
}

TDocMovEnSai DocSaida(const QDate& data, const QString& documento)
{
    TDocMovEnSai d;
    d.CodEmpresa = QStringLiteral("01");
    d.Data = data;
    d.TipoMov = QStringLiteral("S");
    d.Documento = documento;
    for (int p = 0; p < kProdutosSaida; ++p) {
        TItemMovEnSai i;
        i.CodProd = QStringLiteral("%1").arg(100 + p, 6, 10, QLatin1Char('0'));
        i.Quantidade = 2;
        d.Itens.append(i);
    }
    return d;
}

void MedeSaida(benchmark::State& state, const QDate& data)
{
    int n = 0;
    for (auto _ : state) {
        const TDocMovEnSai d = DocSaida(data, QStringLiteral("B%1").arg(++n));
        TGravacaoMovEnSai g(g_conexao.get());
        if (!g.Grava(d, QStringLiteral("I")))
            state.SkipWithError("a gravação falhou");
        state.PauseTiming();
        g.Exclui(d);
        state.ResumeTiming();
    }
}

void BM_SaidaRetroativa(benchmark::State& state) { MedeSaida(state, QDate::currentDate().addDays(-30)); }
void BM_SaidaNoDia(benchmark::State& state) { MedeSaida(state, QDate::currentDate()); }

void PreparaMvEntSai()
{
    struct L {
        QDate dia;
        QString tipo, documento;
    };
    std::vector<L> linhas;
    for (int i = 0; i < kLinhasMvEntSai; ++i)
        linhas.push_back({kInicioAno.addDays(i % 365), i % 2 ? QStringLiteral("E") : QStringLiteral("S"),
                          QStringLiteral("D%1").arg(i)});
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, "
                                     "CODGRADE, QUANTIDADE, VALORUNIT) values ('01', ?, ?, ?, '000001', '0000', 2, 3)"),
                      linhas, [](QSqlQuery& q, const L& l) {
                          q.bindValue(0, l.dia);
                          q.bindValue(1, l.tipo);
                          q.bindValue(2, l.documento);
                      });
}

// Lines as the preview would lay them out, kept in memory.
class TSaidaMemoria : public TSaidaRelatorio
{
public:
    QStringList linhas;
    QString atual;
    bool Inicia(const QString&) override { return true; }
    void DefineTitulo(const QString& t) override { Title1 = t; }
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        atual = atual.leftJustified(coluna, QLatin1Char(' '), true) + texto;
        if (fimLinha) {
            linhas << atual;
            atual.clear();
        }
    }
    void Finaliza() override {}
};

void BM_RelatorioAno(benchmark::State& state)
{
    for (auto _ : state) {
        TFiltroRelEntSai f;
        f.DataIni = kInicioAno;
        f.DataFim = kInicioAno.addDays(364);
        const auto linhas = FMontaConsultaEntSai(g_conexao.get(), QStringLiteral("01"), f);
        TSaidaMemoria s;
        PGeraRelatorioEntSai(s, linhas, false, false);
        benchmark::DoNotOptimize(s.linhas.size());
    }
}

void BM_PesquisaAno(benchmark::State& state)
{
    for (auto _ : state) {
        TFiltroPesqEnSai f;
        f.DataIniPesq = kInicioAno.toString(QStringLiteral("dd/MM/yyyy"));
        f.DataFimPesq = kInicioAno.addDays(364).toString(QStringLiteral("dd/MM/yyyy"));
        f.TipoMovPesq = QStringLiteral("T");
        benchmark::DoNotOptimize(FPesquisaMovEnSai(g_conexao.get(), QStringLiteral("01"), f).size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // Messages of the writer go to standard error.
    DefineTratadorMensagens([](TTipoMensagem, const QString&, const QString& texto, bool) {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        return true;
    });
    const char* etapa = "cartão";
    try {
        PreparaCartao();
        etapa = "saída";
        PreparaSaida();
        etapa = "movimentos manuais";
        PreparaMvEntSai();
    } catch (const Exception& e) {
        std::fprintf(stderr, "preparando %s: %s\n", etapa, e.what());
        return 1;
    }
    auto registra = [](const char* nome, void (*f)(benchmark::State&), int repeticoes) {
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(1)
            ->Repetitions(Fumaca() ? 1 : repeticoes)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    registra("Kardex/Ano", BM_Cartao, 3);
    registra("Kardex/SelectPuro", BM_CartaoSelectPuro, 3);
    registra("Saida30/Retroativa30Dias", BM_SaidaRetroativa, 3);
    registra("Saida30/NoDia", BM_SaidaNoDia, 3);
    registra("MvEntSai/Relatorio", BM_RelatorioAno, 3);
    registra("MvEntSai/Pesquisa", BM_PesquisaAno, 3);

    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    const double cartao = registro.Tempo("Kardex/Ano"), puro = registro.Tempo("Kardex/SelectPuro");
    std::printf("\n%-40s %9.1f ms (meta < 3000 ms)\n", "kardex de um ano (36.500 linhas)", cartao);
    if (puro > 0)
        std::printf("%-40s %9.2fx (meta <= 5x)\n", "kardex / select puro", cartao / puro);
    std::printf("%-40s %9.1f ms (meta < 1000 ms)\n", "saída de 30 itens, 30 dias atrás", registro.Tempo("Saida30/Retroativa30Dias"));
    std::printf("%-40s %9.1f ms (meta < 1000 ms)\n", "saída de 30 itens no dia", registro.Tempo("Saida30/NoDia"));
    std::printf("%-40s %9.1f ms (meta < 3000 ms)\n", "relatório de 20.000 movimentos", registro.Tempo("MvEntSai/Relatorio"));
    std::printf("%-40s %9.1f ms (meta < 500 ms)\n", "pesquisa de 20.000 movimentos", registro.Tempo("MvEntSai/Pesquisa"));
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
