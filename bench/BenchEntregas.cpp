// Delivery routines for one sale on a year of deliveries (60,000 headers,
// 300,000 rows) against the same calls on 1,000 headers. Each call runs in
// a transaction rolled back afterwards, so every run sees the same rows.
// Goal: each call under 20 ms and at most 2x its time on 1,000 headers, in
// CPU time (wall time printed beside it).
#include "BaseBench.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/delivery/DefineEntrega.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <time.h>

namespace {

constexpr int kItensPorCabecalho = 5;

// Headers from..ate-1 (documents zero-filled), 5 rows each, by one block.
void Preenche(int de, int ate)
{
    Executa(QStringLiteral(
                "execute block as declare variable i integer = %1; declare variable j integer; begin "
                "while (i < %2) do begin "
                "insert into ENTREGAC (IDENTREGAC, CODEMPRESA, DOCUMENTO, TIPO, CODCLIENTE) values (:i, '01', "
                "lpad(:i, 8, '0'), '55', '00000001'); j = 0; "
                "while (j < %3) do begin insert into ENTREGAI (IDENTREGAI, CODEMPRESA, IDENTREGAC, CODPROD, TIPOENTREGA, "
                "QUANTIDADE, STATUS) values (:i * 10 + :j, '01', :i, lpad(:j + 1, 6, '0'), 'E', 1, iif(mod(:i, 3) = 0, "
                "'06', null)); j = j + 1; end "
                "i = i + 1; end end")
                .arg(de)
                .arg(ate)
                .arg(kItensPorCabecalho));
    // New headers and rows are numbered after the loaded ones.
    Executa(QStringLiteral("alter sequence GEN_ID_ENTREGA_C restart with 1000000"));
    Executa(QStringLiteral("alter sequence GEN_ID_ENTREGA_I restart with 10000000"));
}

// One measure of a call: wall and CPU of this thread (the embedded engine
// serves the call on it), in milliseconds.
struct TMedida {
    double parede = 0, cpu = 0;
};

double CpuDaThread()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Medians of 201 runs (5 in the smoke run): the calls take a millisecond or two, and one
// preempted run must not move the figure.
TMedida Mede(const std::function<void()>& f)
{
    QList<double> parede, cpu;
    for (int i = 0, n = Fumaca() ? 5 : 201; i < n; ++i) {
        g_conexao->StartTransaction();
        QElapsedTimer r;
        const double c0 = CpuDaThread();
        r.start();
        f();
        parede << r.nsecsElapsed() / 1e6;
        cpu << CpuDaThread() - c0;
        g_conexao->Rollback();
    }
    std::sort(parede.begin(), parede.end());
    std::sort(cpu.begin(), cpu.end());
    return {parede[parede.size() / 2], cpu[cpu.size() / 2]};
}

struct TTempos {
    TMedida libera, busca, exclui, carregaGrava;
};

TTempos Roda(int documento)
{
    const QString doc = QStringLiteral("%1").arg(documento, 8, 10, QLatin1Char('0'));
    const QString livre = QStringLiteral("%1").arg(documento + 1, 8, 10, QLatin1Char('0'));
    TTempos r;
    r.libera = Mede([&] { LiberaEntrega(QStringLiteral("01"), doc, QStringLiteral("55"), g_conexao.get()); });
    r.busca = Mede([&] { BuscaIdEntregaC(livre, QStringLiteral("55"), QStringLiteral("01"), g_conexao.get()); });
    r.exclui = Mede([&] { FExcluiEntregaDocumento(livre, QStringLiteral("55"), QStringLiteral("01"), g_conexao.get()); });
    r.carregaGrava = Mede([&] {
        TDadosEntrega d;
        d.Documento = livre;
        d.Tipo = QStringLiteral("55");
        d.CodEmpresa = QStringLiteral("01");
        d.CodCliente = QStringLiteral("00000001");
        d.FormatoQuantidade = QStringLiteral("#,##0.000");
        for (int j = 1; j <= kItensPorCabecalho; ++j)
            d.Produtos.Adiciona({QStringLiteral("%1").arg(j, 6, 10, QLatin1Char('0')), QStringLiteral("P"), 2});
        TDefineEntrega e(g_conexao.get());
        e.PCarregaEntrega(d);
        e.PGravaEntrega();
    });
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().DataMovimento = QStringLiteral("15/03/2026");
    TGravadorMensagens mensagens;
    // Documents not divisible by 3 have no row in delivery.
    Preenche(1, 1001);
    const TTempos p = Roda(499);
    std::fprintf(stderr, "preenchendo 60.000 cabeçalhos...\n");
    Preenche(1001, 60001);
    Executa(QStringLiteral("set statistics index ENTREGAI_EMP_IDENTREGAC"));
    Executa(QStringLiteral("set statistics index EMP_DOCUMENTO_IDX"));
    const TTempos g = Roda(30499);
    std::printf("Entregas: %lld cabeçalhos, %lld itens\n", ContaLinhas(QStringLiteral("ENTREGAC")),
                ContaLinhas(QStringLiteral("ENTREGAI")));
    const auto meta = [](bool cumprida) { return cumprida ? "cumprida" : "NÃO cumprida"; };
    auto linha = [&](const char* nome, const TMedida& a, const TMedida& b) {
        const double razao = a.parede > 0 ? b.parede / a.parede : 0, razaoCpu = a.cpu > 0 ? b.cpu / a.cpu : 0;
        std::printf("  %-28s 1.000: %6.2f ms   60.000: %6.2f ms   %.2fx | CPU 1.000: %6.2f ms   60.000: %6.2f ms   "
                    "%.2fx (meta < 20 ms e < 2x em CPU: %s)\n",
                    nome, a.parede, b.parede, razao, a.cpu, b.cpu, razaoCpu, meta(b.parede < 20 && razaoCpu < 2));
    };
    linha("LiberaEntrega", p.libera, g.libera);
    linha("BuscaIdEntregaC", p.busca, g.busca);
    linha("FExcluiEntregaDocumento", p.exclui, g.exclui);
    linha("PCarregaEntrega+PGravaEntrega", p.carregaGrava, g.carregaGrava);
    g_conexao.reset();
    return 0;
}
