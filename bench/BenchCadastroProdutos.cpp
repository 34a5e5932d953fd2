// The product register on a large base: the search grid from Localizar to
// its first rows against the same statement read forward-only, the
// previous/next steps by code and by description, and one alteration with
// costs shared by 20 branches. 100,000 products, stock rows in 2 branches, a
// fifth of the products with 2 grades. Filling the tables is not timed.
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/ui/Componentes.h"
#include "core/ui/FrmBasico.h"
#include "registers/products/FCdProd.h"
#include "registers/products/ProdutoGravacao.h"
#include "registers/products/SqlPesquisaProduto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A hundredth of them in the smoke run.
const int kProdutos = Escala(100000);
// The register window, created in main before any benchmark runs and shared by Localiza and
// BM_Navega; main deletes it after all runs.
TFCdProd* g_tela = nullptr;

// Fills the base in one transaction that commits only at the end. Product codes are six-digit
// zero-padded from 000001. Every fifth product (i % 5 == 0, so 000001, 000006, …) gets grades 0101
// and 0102 in PRODGRADE. The others get grade 0000, which has no PRODGRADE row.
void Preenche()
{
    static const char* nomes[] = {"GASOLINA", "ETANOL", "DIESEL", "OLEO", "FILTRO", "PNEU", "ADITIVO", "GRAXA", "PALHETA",
                                  "LAMPADA", "FLUIDO", "CORREIA", "VELA", "BATERIA", "AGUA", "REFRIGERANTE", "CHOCOLATE",
                                  "BISCOITO", "CIGARRO", "GELO"};
    static const char* tipos[] = {"COMUM", "ADITIVADO", "PREMIUM", "S10", "S500", "20W50", "15W40", "5W30", "ORIGINAL",
                                  "PARALELO", "GRANDE", "PEQUENO", "MEDIO"};
    // A fixed seed makes the generated descriptions, prices and stocks the same on every run.
    quint32 semente = 12345;
    auto aleatorio = [&semente](quint32 n) {
        semente = semente * 1103515245u + 12345u;
        // Drops the low 8 bits of the state before reducing modulo n; the result is always in [0,
        // n).
        return (semente >> 8) % n;
    };
    QSqlDatabase db = g_conexao->Db();
    db.transaction();
    QSqlQuery p(db), c(db), g(db);
    p.prepare(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO, PRECO, GRADE, "
                             "TIPOPROD, CODTRIBUT00) values (?, ?, 'UN', 'UN', 'S', ?, ?, 'R', '040')"));
    c.prepare(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO) values (?, ?, ?, ?, 5)"));
    g.prepare(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values (?, ?)"));
    for (int i = 0; i < kProdutos; ++i) {
        const QString cod = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        const bool comGrade = i % 5 == 0;
        p.addBindValue(cod);
        // The description is "NAME TYPE nnnnn" with a five-digit zero-padded number, for example
        // "DIESEL S10 00042". The 20 and 13 passed to aleatorio match the sizes of the two arrays.
        p.addBindValue(QStringLiteral("%1 %2 %3")
                           .arg(QString::fromLatin1(nomes[aleatorio(20)]), QString::fromLatin1(tipos[aleatorio(13)]))
                           .arg(aleatorio(100000), 5, 10, QLatin1Char('0')));
        p.addBindValue(double(aleatorio(10000)) / 100.0);
        // GRADE is 1 exactly for the products that get the two PRODGRADE rows below.
        p.addBindValue(comGrade ? 1 : 0);
        p.exec();
        const QStringList grades = comGrade ? QStringList{QStringLiteral("0101"), QStringLiteral("0102")}
                                            : QStringList{QStringLiteral("0000")};
        for (const QString& grade : grades) {
            if (comGrade) {
                g.addBindValue(cod);
                g.addBindValue(grade);
                g.exec();
            }
            // Each grade gets a stock row in branches 01 and 02, so a graded product has 4
            // COMPPROD rows and any other product has 2.
            for (const char* empresa : {"01", "02"}) {
                c.addBindValue(QString::fromLatin1(empresa));
                c.addBindValue(cod);
                c.addBindValue(grade);
                c.addBindValue(double(aleatorio(100)));
                c.exec();
            }
        }
    }
    QSqlQuery f(db);
    f.exec(QStringLiteral("update or insert into CST (CODTRIBUT) values ('040') matching (CODTRIBUT)"));
    // Inserts branches 02 to 20, which is 19 FILIAIS rows.
    for (int e = 2; e <= 20; ++e)
        f.exec(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('%1', 'F')").arg(e, 2, 10, QLatin1Char('0')));
    // The grid's column configuration; it is the same list Base puts in p.campos, so both read the
    // same columns.
    f.exec(QStringLiteral("update or insert into CONFPESQUISA (TABELA, CAMPOS) values ('PRODUTO', "
                          "'CODPROD#DESCRICAO#PRECO#ESTOQUE#GRUPO#FABRICANTE#') matching (TABELA)"));
    db.commit();
}

// Wall time of f in milliseconds, as a fraction (nanoseconds / 1e6).
double Mede(const std::function<void()>& f)
{
    QElapsedTimer r;
    r.start();
    f();
    return double(r.nsecsElapsed()) / 1e6;
}

// The same statement the grid runs, read forward-only.
double Base(const QString& prefixo)
{
    TPesquisaProduto p;
    p.campos = QStringLiteral("CODPROD#DESCRICAO#PRECO#ESTOQUE#GRUPO#FABRICANTE#");
    QSqlQuery colunas(g_conexao->Db());
    // Lists PRODUTO's columns in position order, leaving out those of field type 261, for the
    // statement builder.
    colunas.exec(QStringLiteral("select trim(r.RDB$FIELD_NAME) from RDB$RELATION_FIELDS r join RDB$FIELDS f on "
                                "f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'PRODUTO' and "
                                "f.RDB$FIELD_TYPE <> 261 order by r.RDB$FIELD_POSITION"));
    while (colunas.next())
        p.colunasProduto << colunas.value(0).toString();
    p.ordem = 1;
    p.codEmpresa = QStringLiteral("01");
    p.dataMovimento = QDate::currentDate();
    // The statement is built outside Mede; only prepare, bind, exec and the full fetch are timed.
    const TSqlPesquisa s = FMontaSqlPesquisaProduto(p);
    return Mede([&] {
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        q.prepare(s.sql);
        // A null prefix binds an empty string instead of a null value.
        q.bindValue(QStringLiteral(":PDESCRICAO"), prefixo.isNull() ? QStringLiteral("") : prefixo);
        for (auto it = s.parametros.begin(); it != s.parametros.end(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        q.exec();
        // Every row is fetched; DoNotOptimize keeps the read of the first column from being
        // dropped.
        while (q.next())
            benchmark::DoNotOptimize(q.value(0));
    });
}

double Localiza(const QString& prefixo)
{
    // The search text is set outside the timing, so only the click and the repaint count.
    auto* texto = g_tela->findChild<QLineEdit*>(QStringLiteral("EdtPesquisa"));
    texto->setText(prefixo);
    return Mede([&] {
        g_tela->findChild<QPushButton*>(QStringLiteral("BtLocalizar"))->click();
        // Without this the repaint would fall outside the timed interval.
        QApplication::processEvents(); // the grid's repaint
    });
}

// Each iteration times the grid and then the forward-only baseline. The counters keep the last
// iteration's values. razao is grid/base, or 0 when the base took no measurable time.
void BM_Localizar(benchmark::State& estado, QString prefixo)
{
    for (auto _ : estado) {
        const double grade = Localiza(prefixo);
        const double base = Base(prefixo);
        estado.counters["grade_ms"] = grade;
        estado.counters["base_ms"] = base;
        estado.counters["razao"] = base > 0 ? grade / base : 0;
    }
}

void BM_Navega(benchmark::State& estado, bool porDescricao)
{
    // Sets the navigation order and shows product 050000 as the starting point.
    g_tela->OrdemNavegacao = porDescricao ? QStringLiteral("Descrição") : QStringLiteral("Código");
    g_tela->CodProdMostrar = QStringLiteral("050000");
    g_tela->PMostraDados();
    auto* anterior = g_tela->findChild<QPushButton*>(QStringLiteral("BtAnterior"));
    // Nothing restores the position between clicks, so 200 iterations step back through 200
    // successive products in the chosen order.
    for (auto _ : estado)
        anterior->click();
}

void BM_Alteracao(benchmark::State& estado)
{
    // Turns on the PARAFAT flag once, before and outside the timed loop.
    Executa(QStringLiteral("update PARAFAT set PRECOCUSTOINT = 'S'"));
    // Each iteration writes the same alteration of product 000002 in branch 01. From the second
    // iteration on, the description and cost written are unchanged values.
    for (auto _ : estado) {
        TDadosProduto d;
        d.Opcao = TOpcao::Alteracao;
        d.CodProd = QStringLiteral("000002");
        d.CodEmpresa = QStringLiteral("01");
        d.Produto = {{QStringLiteral("DESCRICAO"), QStringLiteral("ALTERADO")}};
        d.PrecoCusto = 7;
        TGravacaoProduto(g_conexao.get()).Grava(d);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Runs without a display unless a platform is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Runs before QApplication so the benchmark library takes its own flags out of argv first.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // Filling happens before the window exists and is not timed.
    Preenche();
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TGravadorMensagens mensagens;
    g_tela = new TFCdProd;
    g_tela->show();
    // Clicked once during setup, so the cost of this click is not in any benchmark.
    g_tela->findChild<QPushButton*>(QStringLiteral("BtPesq"))->click();

    // Iteration counts are fixed, and wall time is reported because the work includes GUI events
    // and database round trips.
    benchmark::RegisterBenchmark("Produtos/Localizar_prefixo_GASOLINA_P", BM_Localizar, QStringLiteral("GASOLINA P"))
        ->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Produtos/Localizar_todos", BM_Localizar, QStringLiteral(""))
        ->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Produtos/Anterior_por_codigo", BM_Navega, false)
        ->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Produtos/Anterior_por_descricao", BM_Navega, true)
        ->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Produtos/Alteracao_20_filiais", BM_Alteracao)
        ->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Teardown goes window first, then connection, then the folder.
    delete g_tela;
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
