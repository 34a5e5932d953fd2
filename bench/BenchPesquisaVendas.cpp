// The sales screen's search (F8) over a year: 60,000 sales of the branch in
// 12 months, plus two other branches of the same size, 5 items each
// (900,000 PEDIDOI rows). Timed from F8 through the filter dialog ("Informar
// filtros", filled and confirmed with Ok) until the grid is on screen with
// its first rows: one month, the whole year with blank dates, and the whole
// year filtered on one customer. Each against the same SELECT run bare by a
// plain QSqlQuery (all rows fetched, no grid), in wall and in CPU time. Goals: at most 1 s for a month and 3 s for the
// year, and at most 1.5x the bare SELECT. DUDORER_BENCH_ESCALA scales the
// sales (default 1).
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/DlgPesqPDVNFisc.h"
#include "sales/pos/FPDVNFisc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

TFPDVNFisc* g_tela = nullptr;
int g_vendas = 60000;
constexpr int kClientes = 2000;

void Prepara()
{
    // The screen's own settings, as the sales benchmarks set them.
    for (const char* sql :
         {"insert into VENDEND (CODVENDEDOR, NOME) values ('0007', 'JOAO')", "update CADUSUA set CODVENDEDOR = '0007'",
          "insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, DTTERMINO, HRTERMINO, CODTURNO, CODVENDEDOR, NUMORD, "
          "CONTROLE, STATUS) values ('01', current_date, '00:00:00', current_date + 1, '23:59:59', '01', '0007', '1', '1', 'N')",
          "insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('001', 'VENDA', '2')",
          "update PARAFAT set TPOPPAD = '001', NUMERARPDVAUTO = 'S'"})
        Executa(QString::fromUtf8(sql));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin insert into CLIENTE "
                           "(CODCLIENTE, NOME, ATIVO) values (lpad(:i, 8, '0'), 'CLIENTE ' || :i, 'S'); i = i + 1; end end")
                .arg(kClientes));
    // Sales spread evenly over 2011, 5 items each; every tenth invoiced.
    for (const char* filial : {"01", "02", "03"})
        Executa(QStringLiteral(
                    "execute block as declare i integer = 1; declare k integer; declare c varchar(8); declare p varchar(8); "
                    "declare x integer; begin x = rdb$set_context('USER_TRANSACTION', 'PEDIDOI_TOTALIZA_DEPOIS', '1'); "
                    "while (i <= %1) do begin p = lpad(:i, 8, '0'); c = lpad(mod(:i * 7, %2) + 1, 8, '0'); "
                    "insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODVENDEDOR, FATURADO, "
                    "DESCONTOPERC, DESCONTOVLR, TOTALPEDIDO, OBSERVACAO1) values ('%3', '55', :p, :c, dateadd(mod(:i, 365) "
                    "day to date '2011-01-01'), '0007', iif(mod(:i, 10) = 0, 'S', 'N'), 0, 0, 50, 'ENTREGAR'); k = 1; "
                    "while (k <= 5) do begin insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, "
                    "CODPROD, CODGRADE, SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('%3', '55', :p, :k, :c, "
                    "lpad(mod(:i + :k * 13, 500) + 1, 6, '0'), '0000', 1, 1, 10, 0); k = k + 1; end i = i + 1; end end")
                    .arg(g_vendas)
                    .arg(kClientes)
                    .arg(QLatin1String(filial)));
}

// One measure: wall and CPU, ms.
struct TTempo {
    double parede = 0, cpu = 0;
};

// F8 with the filters typed in the dialog, until the grid shows.
TTempo PesquisaNaTela(const QDate& ini, const QDate& fim, const QString& cliente, int* linhas)
{
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* dlg = qobject_cast<TFDlgPesqPDVNFisc*>(d);
        if (!dlg)
            return;
        if (ini.isValid())
            dlg->DataIni->SetData(ini);
        else
            dlg->DataIni->clear();
        if (fim.isValid())
            dlg->DataFim->SetData(fim);
        else
            dlg->DataFim->clear();
        dlg->CodCliente->setText(cliente);
        dlg->BtOk->click();
    };
    QElapsedTimer relogio;
    relogio.start();
    const double cpu = CpuMs();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(g_tela->GridPDV, &press);
    QApplication::sendEvent(g_tela->GridPDV, &release);
    QApplication::processEvents();
    const TTempo ms{relogio.nsecsElapsed() / 1e6, CpuMs() - cpu};
    *linhas = g_tela->DBGrid1->isVisible() ? g_tela->DBGrid1->rowCount() : -1;
    if (!mensagens.Textos().isEmpty())
        std::printf("mensagem: %s\n", qPrintable(mensagens.Textos().first()));
    g_tela->BtVoltar->click();
    QApplication::processEvents();
    return ms;
}

// The screen's statement run bare by a plain forward-only QSqlQuery: every
// row fetched, no grid, no dataset of the program.
TTempo PesquisaNua(const QDate& ini, const QDate& fim, const QString& cliente, int* linhas)
{
    QElapsedTimer relogio;
    relogio.start();
    const double cpu = CpuMs();
    QSqlQuery q(g_conexao->Db());
    q.setForwardOnly(true);
    q.prepare(FSqlPesquisaVendasPdv(!cliente.isEmpty(), false, false));
    q.bindValue(QStringLiteral(":PCODEMPRESA"), QStringLiteral("01"));
    q.bindValue(QStringLiteral(":PTIPOPEDIDO"), QStringLiteral("55"));
    q.bindValue(QStringLiteral(":PDATAINI"), QDateTime(ini.isValid() ? ini : QDate(1900, 1, 1), QTime(0, 0)));
    q.bindValue(QStringLiteral(":PDATAFIM"), QDateTime(fim.isValid() ? fim : QDate(2999, 12, 31), QTime(0, 0)));
    if (!cliente.isEmpty())
        q.bindValue(QStringLiteral(":PCODCLIENTE"), cliente);
    if (!q.exec())
        PLancaErroBanco(q.lastError());
    int n = 0;
    while (q.next())
        ++n;
    *linhas = n;
    return {relogio.nsecsElapsed() / 1e6, CpuMs() - cpu};
}

// Medians of wall and of CPU over n runs, each on its own.
template <class F>
TTempo Mediana(F f, int vezes)
{
    std::vector<double> parede, cpu;
    for (int i = 0; i < vezes; ++i) {
        const TTempo t = f();
        parede.push_back(t.parede);
        cpu.push_back(t.cpu);
    }
    std::sort(parede.begin(), parede.end());
    std::sort(cpu.begin(), cpu.end());
    return {parede[parede.size() / 2], cpu[cpu.size() / 2]};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!AbreBanco())
        return 1;
    if (!qEnvironmentVariableIsEmpty("DUDORER_BENCH_ESCALA"))
        g_vendas = qMax(1000, int(g_vendas * qEnvironmentVariable("DUDORER_BENCH_ESCALA").toDouble()));
    g_vendas = Escala(g_vendas, 1000);
    try {
        QElapsedTimer carga;
        carga.start();
        Prepara();
        std::printf("carga: %d vendas por filial em 3 filiais, %.1f s\n", g_vendas, carga.elapsed() / 1000.0);
        TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
        LoginContext().Usuario = QStringLiteral("ADMIN");
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().DataMovimento = QStringLiteral("31/12/2011");
        TGravadorMensagens mensagens; // answers every question with its default
        g_tela = new TFPDVNFisc;
        if (!mensagens.Textos().isEmpty())
            std::printf("ao abrir: %s\n", qPrintable(mensagens.Textos().join(QStringLiteral(" | "))));
        g_tela->show();
        QApplication::processEvents();
        struct Caso {
            const char* nome;
            QDate ini, fim;
            QString cliente;
            double meta;
        };
        const Caso casos[] = {
            {"um mês (março)", QDate(2011, 3, 1), QDate(2011, 3, 31), QString(), 1000},
            {"o ano, datas em branco", QDate(), QDate(), QString(), 3000},
            {"o ano, um cliente", QDate(2011, 1, 1), QDate(2011, 12, 31), QStringLiteral("00000042"), 3000},
        };
        std::printf("\nPesquisa de vendas (F8), mediana de 5\n");
        for (const Caso& c : casos) {
            int linhasTela = 0, linhasNua = 0;
            PesquisaNaTela(c.ini, c.fim, c.cliente, &linhasTela); // warms the caches
            const TTempo tela = Mediana([&] { return PesquisaNaTela(c.ini, c.fim, c.cliente, &linhasTela); }, 5);
            const TTempo nua = Mediana([&] { return PesquisaNua(c.ini, c.fim, c.cliente, &linhasNua); }, 5);
            std::printf("%-24s tela %8.1f ms (meta <= %.0f ms), select nu %8.1f ms, %.2fx (meta <= 1,5x); em CPU "
                        "%.1f / %.1f ms, %.2fx; %d linhas na grade, %d no select%s\n",
                        c.nome, tela.parede, c.meta, nua.parede, nua.parede > 0 ? tela.parede / nua.parede : 0.0,
                        tela.cpu, nua.cpu, nua.cpu > 0 ? tela.cpu / nua.cpu : 0.0, linhasTela, linhasNua,
                        linhasTela == linhasNua ? "" : "  DIFERENTES");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    delete g_tela;
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
