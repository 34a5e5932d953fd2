// Delivery routines for one sale on a year of deliveries (60,000 headers,
// 300,000 rows) against the same calls on 1,000 headers. Each call runs in
// a transaction rolled back afterwards, so every run sees the same rows.
#include "BaseBench.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/delivery/DefineEntrega.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>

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

// Median of 21 runs, in milliseconds.
double Mede(const std::function<void()>& f)
{
    QList<double> t;
    for (int i = 0; i < 21; ++i) {
        g_conexao->StartTransaction();
        QElapsedTimer r;
        r.start();
        f();
        t << r.nsecsElapsed() / 1e6;
        g_conexao->Rollback();
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

struct TTempos {
    double libera, busca, exclui, carregaGrava;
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
    auto linha = [](const char* nome, double a, double b) {
        std::printf("  %-28s 1.000: %7.2f ms   60.000: %7.2f ms   %.2fx (meta < 20 ms e < 2x)\n", nome, a, b, a > 0 ? b / a : 0);
    };
    linha("LiberaEntrega", p.libera, g.libera);
    linha("BuscaIdEntregaC", p.busca, g.busca);
    linha("FExcluiEntregaDocumento", p.exclui, g.exclui);
    linha("PCarregaEntrega+PGravaEntrega", p.carregaGrava, g.carregaGrava);
    g_conexao.reset();
    return 0;
}
