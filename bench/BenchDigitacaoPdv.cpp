// Keying a 30-item sale on the sales screen: from the Enter in "Código"
// (with automatic inclusion) to the next empty line and the new total on
// screen, over 20,000 products with stock rows in 3 branches, 2,000 with
// grades and 5,000 special prices; stock checked, cost checked, repeated
// products refused. Filling the tables is outside the timed part.
// On the same tables: a 100-line quote imported into a new sale ("&Orçamento"),
// from the dialog's OK to the last line shown, every line replayed through
// the grid.
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/ui/FrmBasico.h"
#include "sales/pos/FPDVNFisc.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Product codes are the number padded to six digits, for example 1 gives "000001" and 20000 gives
// "020000".
constexpr int kProdutos = 20000;
// The last 2,000 products, 18001 to 20000, get two grade rows each. Sales and quotes draw codes
// modulo kProdutos - kComGrade, so they only ever pick products 1 to 18000, which have no grades.
constexpr int kComGrade = 2000;
// The first 5,000 products get a special price of 5, valid from ten days before today to ten days
// after.
constexpr int kEspeciais = 5000;
// After a full sale the grid must hold kItens + 1 rows, counting the new empty line.
constexpr int kItens = 30;
constexpr int kLinhasOrcamento = 100;
// The quote benchmark runs this many iterations, and each run imports quote number 1, 2, … up to
// it, so more runs would ask for quotes that were never inserted.
constexpr int kOrcamentos = 5;

// Created and shown in main and deleted before the connection is reset.
TFPDVNFisc* g_tela = nullptr;
// Points at main's recorder; its aoAbrirDialogo hook is what drives the quote dialog.
TGravadorMensagens* g_mensagens = nullptr;
std::vector<double> g_linhas; // ms per line, in keying order of each sale
std::vector<double> g_linhasOrc; // ms per quote line, in import order of each quote
std::vector<double> g_importacoes; // ms per quote, OK to the last line shown
// Summed from the difference of FContagemFirebird taken just before and just after each timed
// Enter.
TContagemFirebird g_contagemLinhas; // statements and transactions of the timed lines

// Everything runs inside one transaction on the shared connection. It returns false at the first
// statement that fails and true only if the commit succeeds.
bool Prepara()
{
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery p(db), c(db), g(db), e(db);
    p.prepare(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                             "PRECO, PRECO2) values (?, ?, 'UN', ?, 'S', 0, 'P', ?, ?)"));
    c.prepare(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO, QUANTBLOQUEADA) "
                             "values (?, ?, ?, 1000, 1, 0)"));
    g.prepare(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values (?, ?)"));
    e.prepare(QStringLiteral("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, CODGRADE, "
                             "PRECO) values (?, ?, current_date - 10, current_date + 10, '0000', 5)"));
    for (int i = 1; i <= kProdutos; ++i) {
        const QString cod = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        p.addBindValue(cod);
        p.addBindValue(QStringLiteral("PRODUTO %1").arg(i));
        p.addBindValue(QStringLiteral("REF%1").arg(i));
        p.addBindValue(10.0 + i % 50);
        p.addBindValue(9.0 + i % 50);
        if (!p.exec())
            return false;
        // Every product gets a stock row in branches 01, 02 and 03 with grade "0000", stock 1000
        // and cost 1, so the stock and cost checks pass.
        for (const char* filial : {"01", "02", "03"}) {
            c.addBindValue(QLatin1String(filial));
            c.addBindValue(cod);
            c.addBindValue(QStringLiteral("0000"));
            if (!c.exec())
                return false;
        }
        if (i > kProdutos - kComGrade)
            for (const char* grade : {"0001", "0002"}) {
                g.addBindValue(cod);
                g.addBindValue(QLatin1String(grade));
                if (!g.exec())
                    return false;
            }
        if (i <= kEspeciais) {
            e.addBindValue(cod);
            // The customer code is the product number padded to eight digits. For example, product
            // 12 gets "00000012", which is the quote customer.
            e.addBindValue(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
            if (!e.exec())
                return false;
        }
    }
    // These are the settings the header lists: default operation 001, stock and cost checks,
    // repeated products refused, automatic numbering and automatic inclusion. PARAPESQ is emptied
    // and left with a single key row.
    for (const char* sql :
         {"insert into VENDEND (CODVENDEDOR, NOME) values ('0007', 'JOAO')",
          "update CADUSUA set CODVENDEDOR = '0007'",
          "insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, DTTERMINO, HRTERMINO, CODTURNO, CODVENDEDOR, NUMORD, "
          "CONTROLE, STATUS) values ('01', current_date, '00:00:00', current_date + 1, '23:59:59', '01', '0007', '1', '1', 'N')",
          "insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('001', 'VENDA', '2')",
          "update PARAFAT set TPOPPAD = '001', ALTERAPRECOPDV = 'N', VALIDARESTOQUEPDV = 'S', BLVDPRCUS = 'S', "
          "ACEITARPRODUTOSREPETIDOS = 'N', NUMERARPDVAUTO = 'S'",
          "update PARATLM set PDVINCLUIPRODAUTO = 'S'", "delete from PARAPESQ",
          "insert into PARAPESQ (CHAVE1) values ('Código Produto')"}) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromUtf8(sql)))
            return false;
    }
    // The quotes: 100 lines each of different products without grades.
    QSqlQuery oc(db), oi(db);
    if (!oc.exec(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')")))
        return false;
    oc.prepare(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, CODVENDEDOR, DATAORCAMENTO, "
                              "TOTALORCAMENTO) values ('01', ?, '00000012', '0007', current_date, ?)"));
    oi.prepare(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
                              "DESCONTOVLR, TIPOPRECO) values ('01', ?, ?, ?, '0000', 1, ?, 0, '1')"));
    for (int o = 1; o <= kOrcamentos; ++o) {
        const QString orc = QStringLiteral("%1").arg(o, 8, 10, QLatin1Char('0'));
        double total = 0;
        for (int l = 1; l <= kLinhasOrcamento; ++l) {
            const int i = 1 + (o * 4099 + l * 173) % (kProdutos - kComGrade);
            oi.addBindValue(orc);
            oi.addBindValue(l);
            oi.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
            oi.addBindValue(10.0 + i % 50);
            total += 10.0 + i % 50;
            if (!oi.exec())
                return false;
        }
        // The header is written after its lines so that TOTALORCAMENTO is the sum of their unit
        // prices at quantity 1.
        oc.addBindValue(orc);
        oc.addBindValue(total);
        if (!oc.exec())
            return false;
    }
    return db.commit();
}

// Press and release are sent synchronously to the grid, as the screen receives real keys.
void Tecla(Qt::Key k, const QString& texto = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, texto);
    QApplication::sendEvent(g_tela->GridPDV, &press);
    QApplication::sendEvent(g_tela->GridPDV, &release);
}

void BM_VendaDe30Itens(benchmark::State& estado)
{
    int venda = 0;
    for (auto _ : estado) {
        // Any operation left open by the previous run is cancelled first, so F2 always starts a
        // fresh sale.
        if (g_tela->Opcao() != TOpcao::Nenhuma)
            g_tela->BtCancelar->click();
        Tecla(Qt::Key_F2);
        g_tela->GridPDV->setFocus();
        for (int i = 0; i < kItens; ++i) {
            // Products spread over the table, some with special prices.
            const QString cod = QString::number(1 + (venda * 997 + i * 613) % (kProdutos - kComGrade));
            for (QChar ch : cod)
                Tecla(Qt::Key(ch.unicode()), QString(ch));
            // Only the Enter is timed. The digits typed before it, and the statement counts taken
            // around it, fall outside the timing.
            const TContagemFirebird antes = FContagemFirebird();
            QElapsedTimer relogio;
            relogio.start();
            Tecla(Qt::Key_Return);
            // Pending events are run so that the new line and the updated total are inside the
            // measured time.
            QApplication::processEvents();
            g_linhas.push_back(double(relogio.nsecsElapsed()) / 1e6);
            const TContagemFirebird depois = FContagemFirebird();
            g_contagemLinhas.Execucoes += depois.Execucoes - antes.Execucoes;
            g_contagemLinhas.Transacoes += depois.Transacoes - antes.Transacoes;
            // Reading the total keeps the update it reflects from being skipped as unused.
            benchmark::DoNotOptimize(g_tela->TotalGeral->text());
        }
        if (g_tela->GridPDV->rowCount() != kItens + 1)
            estado.SkipWithError("a venda não ficou com 30 linhas");
        ++venda;
    }
}

// One quote per run: a new sale, "&Orçamento", its number typed and OK.
void BM_ImportaOrcamento100Linhas(benchmark::State& estado)
{
    int orcamento = 0;
    QElapsedTimer relogio, linha;
    // The screen calls this per quote line. Each call with ordem above 0 records the time since
    // the previous call, then restarts the line timer.
    g_tela->MarcaLinhaOrcamento = [&linha](int ordem) {
        if (ordem > 0)
            g_linhasOrc.push_back(double(linha.nsecsElapsed()) / 1e6);
        linha.start();
    };
    for (auto _ : estado) {
        if (g_tela->Opcao() != TOpcao::Nenhuma)
            g_tela->BtCancelar->click();
        Tecla(Qt::Key_F2);
        ++orcamento;
        // When the quote dialog opens, this types the quote number, presses Enter in the field and
        // starts the timer just before OK. The import time therefore runs from OK to the
        // processEvents below.
        g_mensagens->aoAbrirDialogo = [&](QDialog* d) {
            if (d->objectName() != QLatin1String("FImpOrcam"))
                return;
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
            e->setText(QString::number(orcamento));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(e, &enter);
            relogio.start();
            d->findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        };
        g_tela->BtImpOrc->click();
        QApplication::processEvents();
        g_importacoes.push_back(double(relogio.nsecsElapsed()) / 1e6);
        // The hook is cleared so that dialogs opened outside this run are not answered.
        g_mensagens->aoAbrirDialogo = {};
        if (g_tela->GridPDV->rowCount() != kLinhasOrcamento + 1)
            estado.SkipWithError("o orçamento não ficou com 100 linhas");
    }
    // The hook captures the local timer by reference, so it must not outlive this function.
    g_tela->MarcaLinhaOrcamento = {};
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when none was chosen, so the screen can be built without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco() || !Prepara())
        return 1;
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TGravadorMensagens mensagens; // answers every question with its default
    g_mensagens = &mensagens;
    g_tela = new TFPDVNFisc;
    g_tela->show();
    // Ten sales of 30 lines give 300 timed lines.
    benchmark::RegisterBenchmark("Pdv/Venda30Itens", BM_VendaDe30Itens)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Pdv/ImportaOrcamento100Linhas (meta <= 4 s)", BM_ImportaOrcamento100Linhas)
        ->Iterations(kOrcamentos)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_linhas.empty()) {
        std::vector<double> a = g_linhas;
        std::sort(a.begin(), a.end());
        // With 300 lines the index is 300 × 95 / 100 = 285. The min keeps the index inside the
        // vector when there are few lines.
        const double p95 = a[std::min(a.size() - 1, a.size() * 95 / 100)];
        double primeira = 0, trigesima = 0;
        // The ratio compares the summed first lines of all sales with their summed 30th lines. It
        // relies on g_linhas holding exactly kItens entries per sale, in keying order.
        const size_t vendas = g_linhas.size() / kItens;
        for (size_t v = 0; v < vendas; ++v) {
            primeira += g_linhas[v * kItens];
            trigesima += g_linhas[v * kItens + kItens - 1];
        }
        std::printf("\nDigitação de venda (%d produtos, %zu linhas)\n", kProdutos, a.size());
        std::printf("mediana %.2f ms   p95 %.2f ms (meta <= 100 ms)   30a/1a linha %.2f (meta <= 1,5)\n", a[a.size() / 2], p95,
                    primeira > 0 ? trigesima / primeira : 0.0);
        std::printf("comandos por linha %.1f   transações iniciadas por linha %.1f\n",
                    double(g_contagemLinhas.Execucoes) / double(a.size()),
                    double(g_contagemLinhas.Transacoes) / double(a.size()));
        if (!mensagens.Textos().isEmpty())
            std::printf("mensagens: %s\n", qPrintable(mensagens.Textos().first()));
    }
    if (!g_importacoes.empty()) {
        std::vector<double> a = g_importacoes;
        std::sort(a.begin(), a.end());
        double primeira = 0, ultima = 0;
        // This likewise takes the first and 100th entries of each block of kLinhasOrcamento in
        // g_linhasOrc as each quote's first and last lines.
        const size_t orcs = g_linhasOrc.size() / kLinhasOrcamento;
        for (size_t o = 0; o < orcs; ++o) {
            primeira += g_linhasOrc[o * kLinhasOrcamento];
            ultima += g_linhasOrc[o * kLinhasOrcamento + kLinhasOrcamento - 1];
        }
        std::printf("\nImportação de orçamento de %d linhas (%zu orçamentos)\n", kLinhasOrcamento, a.size());
        double linhas = 0;
        for (double l : g_linhasOrc)
            linhas += l;
        std::printf("mediana %.0f ms   pior %.0f ms (meta <= 4000 ms)   100a/1a linha %.2f (meta <= 1,5)   linhas %.0f ms "
                    "por orçamento\n",
                    a[a.size() / 2], a.back(), primeira > 0 ? ultima / primeira : 0.0, orcs ? linhas / orcs : 0.0);
        if (!mensagens.Textos().isEmpty())
            std::printf("mensagens: %s\n", qPrintable(mensagens.Textos().last()));
    }
    // The screen is deleted before the connection it uses is released.
    delete g_tela;
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
