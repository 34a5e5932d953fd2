// Opening the ten screens a station uses most, on a filled database: from
// the menu's open by class name to the window shown with its first events
// processed (what the cashier waits for), each screen closed again untimed.
// The database holds 20,000 products with their stock rows, 10,000
// customers, 8 tanks with 16 nozzles, a year of dips and of shift closings
// (3 shifts a day) and 20,000 sales. Goal: under 300 ms each.
// Run: ./build/bench/bench_abertura_telas (QT_QPA_PLATFORM=offscreen unless
// set otherwise).
#include "BaseBench.h"
#include "RegistraTelas.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmBasico.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSqlQuery>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Row counts for the filling. The kDias days count back from today and give the year of tank dips
// and shift closings.
constexpr int kProdutos = 20000;
constexpr int kClientes = 10000;
constexpr int kVendas = 20000;
constexpr int kDias = 365;

// `classe` is the key passed to AbreTela; `nome` labels the line of the closing summary.
struct TTela {
    const char* classe;
    const char* nome;
};
// The ten screens, in the order of a station's day.
const TTela kTelas[] = {
    {"TFAbreTurno", "Abertura de turno"},       {"TFPDVNFisc", "Tela de vendas"},
    {"TFPDVEnc", "Finalizar venda"},            {"TFEncerrantes", "Fechamento de turno"},
    {"TFMedicaoFisica", "Medição dos tanques"}, {"TFMovEnSai", "Entradas/Saídas de estoque"},
    {"TFCdProd", "Cadastro de produtos"},       {"TFCadClie", "Cadastro de clientes"},
    {"TFRlLMC", "LMC"},                         {"TFCoKardex", "Ficha de estoque"},
};

// Zero-padded decimal text: Codigo(7, 6) gives "000007". A number with more digits than `digitos`
// is not cut.
QString Codigo(int n, int digitos) { return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0')); }

// Runs the prepared statement once for each index from 0 to linhas-1 in one transaction, with
// `liga` binding the values for that index. On the first failure it prints the driver's error,
// rolls back and returns false. Otherwise the result is the commit's. It reports rather than
// throws, so Prepara can chain the batches with &&.
template <class F>
bool EmLote(const QString& sql, int linhas, F liga)
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        db.rollback();
        return false;
    }
    for (int i = 0; i < linhas; ++i) {
        liga(q, i);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// Fixed rows come first: seller 0007 set on every user, three shifts, an open shift for today,
// operation 001 as the default, and group 001. The batches follow. The first failure returns false
// and main then exits with 1.
bool Prepara()
{
    for (const char* sql :
         {"insert into VENDEND (CODVENDEDOR, NOME) values ('0007', 'JOAO')",
          "update CADUSUA set CODVENDEDOR = '0007'",
          "insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')",
          "insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE')",
          "insert into TURNOS (CODTURNO, DESCRICAO) values ('03', 'NOITE')",
          "insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, DTTERMINO, HRTERMINO, CODTURNO, CODVENDEDOR, NUMORD, "
          "CONTROLE, STATUS) values ('01', current_date, '00:00:00', current_date + 1, '23:59:59', '01', '0007', '1', '1', 'N')",
          "insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('001', 'VENDA', '2')",
          "update PARAFAT set TPOPPAD = '001', NUMERARPDVAUTO = 'S'",
          "insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'COMBUSTIVEIS')"}) {
        QSqlQuery q(g_conexao->Db());
        // Each fixed statement runs on its own. A failure prints the statement with the error.
        if (!q.exec(QString::fromUtf8(sql))) {
            std::fprintf(stderr, "%s: %s\n", sql, qPrintable(q.lastError().text()));
            return false;
        }
    }
    return EmLote(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                                 "CODGRUPO, PRECO) values (?, ?, 'UN', ?, 'S', 0, 'P', ?, ?)"),
                  kProdutos,
                  [](QSqlQuery& q, int i) {
                      q.addBindValue(Codigo(i + 1, 6));
                      q.addBindValue(QStringLiteral("PRODUTO %1").arg(i + 1));
                      q.addBindValue(QStringLiteral("REF%1").arg(i + 1));
                      // The first four products go to group 001, the fuel group that main also
                      // sets as GrupoCombustivel; all the rest go to 002.
                      q.addBindValue(i < 4 ? QStringLiteral("001") : QStringLiteral("002"));
                      // Prices cycle from 5 to 54: i = 53 gives 5 + 3 = 8.
                      q.addBindValue(5.0 + i % 50);
                  }) &&
           EmLote(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO, QUANTBLOQUEADA) "
                                 "values ('01', ?, '0000', 100, 1, 0)"),
                  kProdutos, [](QSqlQuery& q, int i) { q.addBindValue(Codigo(i + 1, 6)); }) &&
           EmLote(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values (?, ?, 'S')"), kClientes,
                  [](QSqlQuery& q, int i) {
                      q.addBindValue(Codigo(i + 1, 8));
                      q.addBindValue(QStringLiteral("CLIENTE %1").arg(i + 1));
                  }) &&
           EmLote(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                                 "('01', ?, 'TANQUE', 2, ?)"),
                  8,
                  [](QSqlQuery& q, int t) {
                      // Tank codes run from "01/01" to "08/01".
                      q.addBindValue(QStringLiteral("%1/01").arg(Codigo(t + 1, 2)));
                      // Tanks t and t+4 hold the same product, one of the four fuel products: t =
                      // 4 gives "000001".
                      q.addBindValue(Codigo(t % 4 + 1, 6));
                  }) &&
           EmLote(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, PRECOVENDA, PRECOPISTA, "
                                 "VIRABOMBA, ENCERRANTEINI, CODCONCENTRADOR) values ('01', ?, ?, 'BICO', 5, 5, 1000000, 0, ?)"),
                  16,
                  [](QSqlQuery& q, int b) {
                      // Two nozzles per tank: b = 5 gives nozzle "03/02" on tank "03/01", with
                      // concentrator code "006".
                      q.addBindValue(QStringLiteral("%1/%2").arg(Codigo(b / 2 + 1, 2), Codigo(b % 2 + 1, 2)));
                      q.addBindValue(QStringLiteral("%1/01").arg(Codigo(b / 2 + 1, 2)));
                      q.addBindValue(Codigo(b + 1, 3));
                  }) &&
           EmLote(QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, LTMEDICAO) "
                                 "values ('01', ?, ?, '03', '22:00', 5000)"),
                  8 * kDias,
                  [](QSqlQuery& q, int i) {
                      // Eight dips a day, one per tank: i = 10 gives tank "03/01", dated two days
                      // back. None is dated today.
                      q.addBindValue(QStringLiteral("%1/01").arg(Codigo(i % 8 + 1, 2)));
                      q.addBindValue(QDate::currentDate().addDays(-(i / 8 + 1)));
                  }) &&
           EmLote(QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, NUMORD, CODFECHAMENTO, DTABERTURA) "
                                 "values ('01', ?, ?, ?, ?, ?)"),
                  3 * kDias,
                  [](QSqlQuery& q, int i) {
                      // Three closings a day: i = 4 gives shift "02", two days back. NUMORD and
                      // CODFECHAMENTO run from 1 to 1095, padded to ten digits.
                      q.addBindValue(QDate::currentDate().addDays(-(i / 3 + 1)));
                      q.addBindValue(Codigo(i % 3 + 1, 2));
                      q.addBindValue(Codigo(i + 1, 10));
                      q.addBindValue(Codigo(i + 1, 10));
                      q.addBindValue(QDate::currentDate().addDays(-(i / 3 + 1)));
                  }) &&
           EmLote(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO) "
                                 "values ('01', '51', ?, ?, ?, 'S')"),
                  kVendas, [](QSqlQuery& q, int i) {
                      q.addBindValue(Codigo(i + 1, 8));
                      // Sales are spread round robin over customers and days: i = 10000 gives
                      // customer "00000001" and a date 10000 % 365 = 145 days back. Sales with i %
                      // 365 = 0 fall on today.
                      q.addBindValue(Codigo(i % kClientes + 1, 8));
                      q.addBindValue(QDate::currentDate().addDays(-(i % kDias)));
                  });
}

// Closes every top-level window a screen left open, untimed.
void FechaTudo()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    // Windows that are set to delete on close are destroyed here, so the next iteration starts
    // without the previous screen's widgets.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Each run of BM_AbreTela appends one entry holding the screen's label and its times in ms.
std::vector<std::pair<QString, std::vector<double>>> g_medidas;

void BM_AbreTela(benchmark::State& estado, const TTela& tela)
{
    std::vector<double>& ms = g_medidas.emplace_back(QString::fromUtf8(tela.nome), std::vector<double>{}).second;
    for (auto _ : estado) {
        QElapsedTimer relogio;
        relogio.start();
        // A null pointer, from a failed open or from a widget already destroyed, marks the
        // benchmark as failed. Its entry then stays empty and the summary skips it.
        QPointer<QWidget> w = AbreTela(QString::fromLatin1(tela.classe));
        if (!w) {
            estado.SkipWithError("a tela não abriu");
            break;
        }
        w->show();
        // The time covers the open, the show and one pass of the event loop, as the cashier sees
        // it.
        QApplication::processEvents();
        ms.push_back(relogio.nsecsElapsed() / 1e6);
        // UseManualTime makes this figure, in seconds, the reported one.
        estado.SetIterationTime(ms.back() / 1000.0);
        // Closing runs outside the measure.
        estado.PauseTiming();
        FechaTudo();
        estado.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // An offscreen platform is used by default, so no display is needed, unless the caller set
    // one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before QApplication, so the benchmark library takes its own flags out of argv first.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco() || !Prepara())
        return 1;
    // The screens open their datasets on the benchmark connection.
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    // The session as a signed-on station would have it: user ADMIN, company 01 and fuel group 001
    // match the rows Prepara wrote. The movement date is today, in dd/MM/yyyy.
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().NomeFilial = QStringLiteral("MATRIZ");
    LoginContext().GrupoCombustivel = QStringLiteral("001");
    LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TGravadorMensagens mensagens; // every question answered with its default, every dialog closed
    FormRegistry registro;
    RegistraTelas(registro);
    // Makes this registry the one AbreTela looks classes up in. It is cleared below, before the
    // registry goes out of scope.
    DefineRegistroTelas(&registro);
    // Each registration captures its entry of the static kTelas by reference, and each runs five
    // iterations.
    for (const TTela& t : kTelas)
        benchmark::RegisterBenchmark((QStringLiteral("AbreTela/") + QString::fromLatin1(t.classe)).toUtf8().constData(),
                                     [&t](benchmark::State& s) { BM_AbreTela(s, t); })
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Per screen: the first open, the mean, and the largest. A largest time of 300 ms or more is
    // flagged.
    std::printf("\nAbertura das telas (meta: menos de 300 ms cada)\n");
    for (const auto& [nome, ms] : g_medidas) {
        if (ms.empty())
            continue;
        double soma = 0, maior = 0;
        for (double v : ms) {
            soma += v;
            maior = std::max(maior, v);
        }
        std::printf("  %-30s primeira %7.1f ms  média %7.1f ms  maior %7.1f ms%s\n", qPrintable(nome), ms.front(),
                    soma / double(ms.size()), maior, maior < 300 ? "" : "  ACIMA DA META");
    }
    std::fflush(stdout);
    // Clears the registry and the main connection before the objects they point to are destroyed.
    DefineRegistroTelas(nullptr);
    TFrmBasico::DefineConexaoPrincipal(nullptr);
    return 0;
}
