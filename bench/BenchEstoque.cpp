// The stock screens on a year of data: the stock card of one fuel with
// 36,500 ledger rows (100 coupon sales a day, 500 customers) against the
// plain select of the same rows; the save of a 30-item exit dated 30 days
// back where each product has 3,000 later ledger rows, against the plain
// rewrite of the same rows and against the ledger's writer alone, and of a
// same-day one. The comparisons run in alternated pairs (ParesAlternados.h:
// median ratio and spread, CPU and wall);
// the manual movement report and the search over 20,000 MVENTSAI rows.
// Private copy of the template database, embedded engine; filling is not timed.
#include "BaseBench.h"
#include "ParesAlternados.h"
#include "RegistroBench.h"
#include "core/EstoqueMvGeral.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/RelatorioPosto.h"
#include "stock/FPesEnSa.h"
#include "stock/GravaMovEnSai.h"
#include "stock/Kardex.h"
#include "stock/RelatorioEntSai.h"

#include <QApplication>
#include <QDate>
#include <QSqlError>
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

// The stock card of the year, read as the screen reads it.
void Cartao()
{
    TKardex k(g_conexao.get());
    // A failed reading is no stock card.
    if (!k.FLocalizaMvGeral(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("0000"), kInicioAno,
                            kInicioAno.addDays(364)) ||
        k.Linhas().size() != 365 * kVendasDia)
        throw Exception(QStringLiteral("o cartão de estoque não foi lido"));
    benchmark::DoNotOptimize(k.Linhas().last().vlrEstoque);
}

// The same rows by a plain select, every column the card shows read once.
void CartaoSelectPuro()
{
    QSqlQuery q(g_conexao->Db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select M.DT_MOVIMENTO, M.DOCUMENTO, M.TIPOMOV, M.QUANTIDADE, M.PRECOMEDIO, M.ESTOQANT, "
                             "M.TIPOAGENTE, M.CODIGOAGENTE, M.PRECMEDANT, M.SEQUENCIA from MVGERAL M where "
                             "M.CODEMPRESA = '01' and M.CODPROD = '000001' and M.CODGRADE = '0000' and "
                             "M.DT_MOVIMENTO between ? and ? order by M.DT_MOVIMENTO, M.SEQUENCIA"));
    q.bindValue(0, QDateTime(kInicioAno, QTime(0, 0)));
    q.bindValue(1, QDateTime(kInicioAno.addDays(364), QTime(23, 59, 59)));
    if (!q.exec())
        PLancaErroBanco(q.lastError());
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 10; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    if (n != 365 * kVendasDia)
        throw Exception(QStringLiteral("select puro: %1 linhas").arg(n));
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

int g_saidas = 0;

// The exit through the stock screen's writer, timed; removed again
// untimed, and the old versions its removal left collected, so that every
// run finds the same ledger.
TAmostra SaidaTela(const QDate& data)
{
    const TDocMovEnSai d = DocSaida(data, QStringLiteral("B%1").arg(++g_saidas));
    TGravacaoMovEnSai g(g_conexao.get());
    bool ok = false;
    const TAmostra a = MedeAmostra([&] { ok = g.Grava(d, QStringLiteral("I")); });
    if (!ok)
        throw Exception(QStringLiteral("a gravação da saída falhou"));
    if (!g.Exclui(d))
        throw Exception(QStringLiteral("a exclusão da saída falhou"));
    ContaLinhas(QStringLiteral("MVGERAL"));
    return a;
}

TAmostra SaidaRetroativaTela() { return SaidaTela(QDate::currentDate().addDays(-30)); }

// The same exit's ledger rows through the ledger's writer alone
// (PGRAVA_MVGERAL in one stock transaction), as bench_mvgeral writes them:
// what the screen's writer adds around it.
TAmostra SaidaRetroativaEscritor()
{
    TConexao* c = g_conexao.get();
    const TDocMovEnSai d = DocSaida(QDate::currentDate().addDays(-30), QStringLiteral("E%1").arg(++g_saidas));
    const TAmostra a = MedeAmostra([&] {
        TStoredProcBdeDbExpress sp(c);
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        ExecutaTransacaoEstoque(c, [&] {
            for (const TItemMovEnSai& i : d.Itens) {
                TMvGeral mv;
                mv.CodEmpresa = d.CodEmpresa;
                mv.CodProd = i.CodProd;
                mv.CodGrade = QStringLiteral("0000");
                mv.Dt_Movimento = d.Data.toString(QStringLiteral("dd/MM/yyyy"));
                mv.TipoAgente = QStringLiteral("A");
                mv.CodigoAgente = QStringLiteral("0000000000");
                mv.TipoMov = QStringLiteral("54");
                mv.Documento = d.Documento;
                mv.Quantidade = i.Quantidade;
                mv.Operacao = QStringLiteral("I");
                if (!FGrava_MvGeral(&sp, mv))
                    throw Exception(QStringLiteral("o escritor recusou o item ") + mv.CodProd);
            }
        });
    });
    ExecutaTransacaoEstoque(c, [&] {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(QStringLiteral("delete from MVGERAL where DOCUMENTO = :D"));
        q.ParamByName(QStringLiteral("D")).SetAsString(d.Documento);
        q.ExecSQL();
    });
    ContaLinhas(QStringLiteral("MVGERAL"));
    return a;
}

// The same exit in the plainest way, on a copy of the ledger without
// triggers (MVGERAL_PURO): one transaction inserts the 30 MVENTSAI rows and
// the 30 ledger rows and moves the stock before each later row of their
// products with one plain UPDATE per product, then commits. Undone untimed.
TAmostra SaidaRetroativaBase()
{
    QSqlDatabase db = g_conexao->Db();
    const TDocMovEnSai d = DocSaida(QDate::currentDate().addDays(-30), QStringLiteral("P%1").arg(++g_saidas));
    const QDateTime dia(d.Data, QTime(0, 0));
    auto passo = [&](bool grava) {
        if (!db.transaction())
            PLancaErroBanco(db.lastError());
        QSqlQuery e(db), m(db), u(db);
        auto confere = [&](QSqlQuery& q, bool ok) {
            if (!ok) {
                const QSqlError erro = q.lastError();
                db.rollback();
                PLancaErroBanco(erro);
            }
        };
        if (grava) {
            confere(e, e.prepare(QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, "
                                                "CODPROD, CODGRADE, QUANTIDADE, VALORUNIT) values ('01', ?, 'S', ?, ?, "
                                                "'0000', ?, 0)")));
            confere(m, m.prepare(QStringLiteral("insert into MVGERAL_PURO (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, "
                                                "DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, "
                                                "ESTOQANT, SEQUENCIA) values ('01', 'A', '0000000000', ?, ?, '0000', ?, "
                                                "'54', ?, 0, 999)")));
        } else {
            confere(e, e.exec(QStringLiteral("delete from MVENTSAI where DOCUMENTO = '%1'").arg(d.Documento)));
            confere(m, m.exec(QStringLiteral("delete from MVGERAL_PURO where DOCUMENTO = '%1'").arg(d.Documento)));
        }
        confere(u, u.prepare(QStringLiteral("update MVGERAL_PURO set ESTOQANT = ESTOQANT - ? where CODEMPRESA = '01' "
                                            "and CODPROD = ? and CODGRADE = '0000' and DT_MOVIMENTO > ? "
                                            "plan (MVGERAL_PURO index (MVGERAL_PURO_IDX1))")));
        for (const TItemMovEnSai& i : d.Itens) {
            if (grava) {
                e.bindValue(0, dia);
                e.bindValue(1, d.Documento);
                e.bindValue(2, i.CodProd);
                e.bindValue(3, i.Quantidade);
                confere(e, e.exec());
                m.bindValue(0, d.Documento);
                m.bindValue(1, i.CodProd);
                m.bindValue(2, dia);
                m.bindValue(3, i.Quantidade);
                confere(m, m.exec());
            }
            u.bindValue(0, grava ? i.Quantidade : -i.Quantidade);
            u.bindValue(1, i.CodProd);
            u.bindValue(2, dia);
            confere(u, u.exec());
            if (u.numRowsAffected() != kPosterioresPorProduto)
                throw Exception(QStringLiteral("a base moveu %1 linhas posteriores").arg(u.numRowsAffected()));
        }
        if (!db.commit())
            PLancaErroBanco(db.lastError());
    };
    const TAmostra a = MedeAmostra([&] { passo(true); });
    passo(false);
    ContaLinhas(QStringLiteral("MVGERAL_PURO"));
    return a;
}

void MedeSaida(benchmark::State& state, const QDate& data)
{
    for (auto _ : state) {
        state.PauseTiming();
        try {
            const TAmostra a = SaidaTela(data);
            state.SetIterationTime(a.parede / 1000.0);
        } catch (const Exception& e) {
            state.SkipWithError(e.what());
        }
        state.ResumeTiming();
    }
}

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
    auto registra = [](const char* nome, void (*f)(benchmark::State&), int repeticoes, bool manual = false) {
        auto* b = benchmark::RegisterBenchmark(nome, f)
                      ->Iterations(1)
                      ->Repetitions(Fumaca() ? 1 : repeticoes)
                      ->DisplayAggregatesOnly(true)
                      ->Unit(benchmark::kMillisecond);
        if (manual)
            b->UseManualTime();
        else
            b->UseRealTime();
    };
    registra("Saida30/NoDia", BM_SaidaNoDia, 3, true);
    registra("MvEntSai/Relatorio", BM_RelatorioAno, 3);
    registra("MvEntSai/Pesquisa", BM_PesquisaAno, 3);

    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    try {
        std::printf("\n");
        // Each side's first run warms the caches and is not counted.
        Cartao();
        CartaoSelectPuro();
        const TResumoPares cartao = ImprimePares("kardex de um ano (36.500 linhas) / select puro das mesmas linhas",
                                                 MedePares(ParesPadrao(), Cartao, CartaoSelectPuro), 3);
        std::printf("  kardex %.1f ms (meta < 3000 ms)\n", cartao.parede.programa);
        CriaRazaoSemGatilhos();
        CopiaRazaoParaPuro();
        SaidaRetroativaTela();
        SaidaRetroativaBase();
        SaidaRetroativaEscritor();
        const TResumoPares saida =
            ImprimePares("saída de 30 itens 30 dias atrás pela tela / as mesmas linhas reescritas por comandos simples",
                         MedePares(ParesPadrao(), SaidaRetroativaTela, SaidaRetroativaBase), 1.1);
        std::printf("  saída pela tela %.1f ms (meta < 1000 ms)\n", saida.parede.programa);
        ImprimePares("saída de 30 itens 30 dias atrás pela tela / só o escritor do razão (PGRAVA_MVGERAL)",
                     MedePares(ParesPadrao(), SaidaRetroativaTela, SaidaRetroativaEscritor));
    } catch (const Exception& e) {
        std::printf("FALHA: %s\n", e.what());
        g_conexao.reset();
        g_pasta.reset();
        return 1;
    }
    std::printf("%-40s %9.1f ms (meta < 1000 ms)\n", "saída de 30 itens no dia", registro.Tempo("Saida30/NoDia"));
    std::printf("%-40s %9.1f ms (meta < 3000 ms)\n", "relatório de 20.000 movimentos", registro.Tempo("MvEntSai/Relatorio"));
    std::printf("%-40s %9.1f ms (meta < 500 ms)\n", "pesquisa de 20.000 movimentos", registro.Tempo("MvEntSai/Pesquisa"));
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
