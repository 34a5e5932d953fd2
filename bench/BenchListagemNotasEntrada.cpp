// The listings of entered purchase invoices on a year of one branch: 6,000
// invoices with 60,000 items, 12,000 payables and 300,000 ledger rows (the
// 60,000 entry rows of the items among them). Each listing is printed
// through its filter window to a text file, as the preview receives it:
// the synthetic listing with two instalment columns, the analytic listing
// against a plain read of the same invoices and items, the invoice mirror,
// and the purchases per period in both layouts against a plain read of the
// same item rows. QT_QPA_PLATFORM=offscreen. Filling is not timed; the
// ledger is filled with its triggers off in this private copy.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/RelatorioPosto.h"
#include "purchases/listings/FiltroNFEntC.h"
#include "reports/management/purchases/FRlComprasPer.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// The RoDuduriv connection. It is configured in main and opened inside the try, so a failure is
// reported.
std::unique_ptr<TDatabase> g_roDuduriv;
// Lines written by TSaidaArquivo. Reset before each listing and copied into the "linhas" counter.
qint64 g_linhas = 0;

// The listing's lines laid out as the preview shows them, written to a file.
class TSaidaArquivo : public TSaidaRelatorio
{
public:
    // The factory registered in main builds a new object for each report, and the truncating open
    // makes each listing start an empty file.
    TSaidaArquivo() : m_arquivo(g_pasta->filePath(QStringLiteral("listagem.txt")))
    {
        m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    // Ignores the name and always reports success.
    bool Inicia(const QString&) override { return true; }
    void DefineTitulo(const QString& t) override { Title1 = t; }
    // Pads the current line with spaces up to the column, then appends the text. For "ABC", column
    // 10 and text "X", the line becomes "ABC" plus 7 spaces plus "X". A line already past the
    // column is not cut: the text follows it directly.
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        m_atual = m_atual.leftJustified(coluna, QLatin1Char(' ')) + texto;
        if (fimLinha) {
            // toLatin1 turns characters outside Latin-1 into '?'. Each finished line ends in CRLF.
            m_arquivo.write(m_atual.toLatin1() + "\r\n");
            m_atual.clear();
            ++g_linhas;
        }
    }
    void Finaliza() override { m_arquivo.close(); }

private:
    QFile m_arquivo;
    QString m_atual;
};

void Preenche()
{
    // Suppliers '000001' to '000200'. Invoice i uses supplier mod(i, 200)+1.
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 200) do begin "
                           "insert into FORNECE (CODFORNEC, NOME) values (lpad(:i, 6, '0'), 'FORNECEDOR ' || :i); "
                           "i = i + 1; end end"));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 2000) do begin "
                           "insert into PRODUTO (CODPROD, DESCRICAO, PRECO, LUCRO, GRADE) values (lpad(:i, 6, '0'), "
                           "'PRODUTO ' || :i, 12.5, 30, 0); i = i + 1; end end"));
    // Term '001' is named by every invoice. It has two terms, 30 and 60.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2) values ('001', '30/60', 30, 60)"));
    Executa(QStringLiteral("update PARAFAT set DECIMAISQTDEENT = 3, DECIMAISVLRENT = 2"));
    // For each invoice i it inserts the header, two payables of 500 each (suffix -A due in 30
    // days, -B due in 60), ten items, and one entry row '01' per item in MVGERAL. For i = 1, k =
    // 0: number '0000001', supplier '000002', product '000011'. With 6,000 invoices this makes
    // 60,000 items, 60,000 entry rows and 12,000 payables.
    Executa(QStringLiteral(
        "execute block as declare i integer = 1; declare k integer; declare n varchar(7); declare f varchar(6); "
        "declare d date; begin while (i <= %1) do begin "
        "n = lpad(:i, 7, '0'); f = lpad(mod(:i, 200) + 1, 6, '0'); d = dateadd(mod(:i, 365) day to date '2024-01-01'); "
        "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, TOTALNF, TOTALIPI, FRETENF, "
        "DESCPERC, DESCVLRNF, CODPRAZO, CODOPER, FINALIZADO, NUMORD) values ('01', :f, :n, :d, :d, 1000, 10, 5, 0, 1, "
        "'001', '001', 'S', lpad(:i, 12, '0')); "
        "insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_VENCIMENTO) values ('01', "
        "'NF', :n || '-A', :f, 500, dateadd(30 day to :d)); "
        "insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_VENCIMENTO) values ('01', "
        "'NF', :n || '-B', :f, 500, dateadd(60 day to :d)); "
        "k = 0; while (k < 10) do begin "
        "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE, PRECONF, DESCVLR, "
        "DESCPERC, ALIQIPI, ALIQICM, BASEICM) values ('01', :n, :f, lpad(mod(:i * 10 + :k, 2000) + 1, 6, '0'), "
        "'0000', 2, 10, 0.1, 0, 5, 18, 100); "
        "insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, "
        "TIPOMOV, ESTOQANT, QUANTIDADE, PRECOCUSTO, PRECOMEDIO, SEQUENCIA) values ('01', 'F', :f, :n, "
        "lpad(mod(:i * 10 + :k, 2000) + 1, 6, '0'), '0000', :d, '01', 0, 2, 9.5, 9.5, :i); "
        "k = k + 1; end i = i + 1; end end").arg(Escala(6000)));
    // The rest of the year's ledger: 240,000 exits.
    Executa(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < %1) do begin "
        "insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, "
        "TIPOMOV, ESTOQANT, QUANTIDADE, PRECOCUSTO, PRECOMEDIO, SEQUENCIA) values ('01', 'C', 'CLIENTE', lpad(:i, 10, "
        "'0'), lpad(mod(:i, 2000) + 1, 6, '0'), '0000', dateadd(mod(:i, 365) day to date '2024-01-01'), '51', 0, 1, "
        "9.5, 9.5, 100000 + :i); i = i + 1; end end").arg(Escala(240000)));
    // %1 fills both ORDPAD and ORDEM. Each chained arg then replaces the lowest placeholder still
    // left: the three strings fill %2 to %4, then come the width %5 and TOTALCOL %6.
    const QString coluna = QStringLiteral(
        "insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, TAMANHO, "
        "MASCARA, TOTALCOL) values (%1, '%2', '%3', 'FFILTRONFENTC', '%4', %1, 'S', 'N', %5, '###,##0.00', '%6')");
    // Only the invoice total is marked 'S' in TOTALCOL. PARCELA1 and PARCELA2 are the two
    // instalment columns.
    Executa(coluna.arg(1).arg(QStringLiteral("FORNECE"), QStringLiteral("NOME"), QStringLiteral("Fornecedor")).arg(30).arg(QStringLiteral("N")));
    Executa(coluna.arg(2).arg(QStringLiteral("NFENTRC"), QStringLiteral("NUMERONF"), QStringLiteral("Nota")).arg(8).arg(QStringLiteral("N")));
    Executa(coluna.arg(3).arg(QStringLiteral("NFENTRC"), QStringLiteral("TOTALNF"), QStringLiteral("Total NF")).arg(10).arg(QStringLiteral("S")));
    Executa(coluna.arg(4).arg(QStringLiteral("DOCUPAG"), QStringLiteral("PARCELA1"), QStringLiteral("1a Parc.")).arg(10).arg(QStringLiteral("N")));
    Executa(coluna.arg(5).arg(QStringLiteral("DOCUPAG"), QStringLiteral("PARCELA2"), QStringLiteral("2a Parc.")).arg(10).arg(QStringLiteral("N")));
}

// The listing window with its type chosen and Imprimir clicked.
void Listagem(benchmark::State& estado, int tipo)
{
    // A new window is built for each iteration, so each listing starts from the window's initial
    // state.
    for (auto _ : estado) {
        g_linhas = 0;
        TFFiltroNFEntC f;
        // The type is given as text, for example 1 as "1".
        f.RgTipoRel->DefineValor(QString::number(tipo));
        f.BtImprimir->click();
        estado.counters["linhas"] = double(g_linhas);
    }
}

// Types 0, 1 and 2 are the synthetic, analytic and mirror listings.
void BM_Sintetico(benchmark::State& e) { Listagem(e, 0); }
void BM_Analitico(benchmark::State& e) { Listagem(e, 1); }
void BM_Espelho(benchmark::State& e) { Listagem(e, 2); }

// One plain read of the rows by a forward-only QSqlQuery, one line each to a
// plain file: no dataset of the program.
void LeituraSimples(benchmark::State& estado, const QString& sql)
{
    for (auto _ : estado) {
        QFile f(g_pasta->filePath(QStringLiteral("base.txt")));
        f.open(QIODevice::WriteOnly);
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            PLancaErroBanco(q.lastError());
        // The column count is read once from the result's record.
        const int colunas = q.record().count();
        qint64 n = 0;
        while (q.next()) {
            QString l;
            // Each value is followed by a space, and the line is cut to 154 characters before it
            // is written.
            for (int c = 0; c < colunas; ++c)
                l += q.value(c).toString() + QLatin1Char(' ');
            f.write(l.left(154).toLatin1() + "\r\n");
            ++n;
        }
        estado.counters["linhas"] = double(n);
    }
}

void BM_BaseAnalitico(benchmark::State& e)
{
    LeituraSimples(e, QStringLiteral(
                          "SELECT C.NUMERONF, C.NUMEROOC, C.DT_ENTRADA, C.CODFORNEC, F.NOME, I.CODPROD, P.DESCRICAO, "
                          "P.PRECO, I.PRECONF, I.QUANTIDADE, I.ALIQIPI, I.DESCVLR FROM NFENTRC C JOIN FORNECE F ON "
                          "F.CODFORNEC = C.CODFORNEC JOIN NFENTRI I ON I.CODEMPRESA = C.CODEMPRESA AND I.NUMERONF = "
                          "C.NUMERONF AND I.CODFORNEC = C.CODFORNEC JOIN PRODUTO P ON P.CODPROD = I.CODPROD WHERE "
                          "C.CODEMPRESA = '01' ORDER BY C.NUMERONF"));
}

void BM_BaseCompras(benchmark::State& e)
{
    // The date range matches DataIni and DataFim in Compras, so both read the same year.
    LeituraSimples(e, QStringLiteral(
                          "SELECT C.DT_ENTRADA, C.NUMERONF, C.CODFORNEC, I.CODPROD, P.DESCRICAO, I.CODGRADE, "
                          "I.QUANTIDADE, I.PRECONF, I.DESCVLR, I.ALIQICM, P.UNIDADEENT FROM NFENTRI I JOIN NFENTRC C ON "
                          "C.CODEMPRESA = I.CODEMPRESA AND C.NUMERONF = I.NUMERONF AND C.CODFORNEC = I.CODFORNEC LEFT "
                          "JOIN PRODUTO P ON P.CODPROD = I.CODPROD WHERE C.CODEMPRESA = '01' AND C.DT_ENTRADA BETWEEN "
                          "'2024-01-01' AND '2024-12-31' ORDER BY C.DT_ENTRADA, C.NUMERONF"));
}

// Sets the company and the year, then the layout letter, then prints. Like Listagem, it builds a
// new form for each iteration.
void Compras(benchmark::State& estado, const char* tipo)
{
    for (auto _ : estado) {
        g_linhas = 0;
        TFRlComprasPer f;
        f.CodEmpresaIni->setText(QStringLiteral("01"));
        f.DataIni->setText(QStringLiteral("01/01/2024"));
        f.DataFim->setText(QStringLiteral("31/12/2024"));
        f.RgTipo->DefineValor(QString::fromLatin1(tipo));
        f.BtImprimir->click();
        estado.counters["linhas"] = double(g_linhas);
    }
}

void BM_ComprasAnalitico(benchmark::State& e) { Compras(e, "A"); }
void BM_ComprasSintetico(benchmark::State& e) { Compras(e, "S"); }

} // namespace

int main(int argc, char** argv)
{
    // Called before QApplication, so the benchmark library takes its own flags first.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // Only configured here. Opening it is inside the try below, so a failure ends in a printed
    // error.
    g_roDuduriv = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
    g_roDuduriv->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().NomeFilial = QStringLiteral("MATRIZ");
    // Every message is printed to stderr. Returning true answers any question the listings ask.
    DefineTratadorMensagens([](TTipoMensagem, const QString&, const QString& texto, bool) {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        return true;
    });
    // The first hook returns "I" for every destination question. The second hook builds a new
    // TSaidaArquivo for every report.
    DefineImpressaoRelatorioPosto({[](QWidget*, const QString&) { return QStringLiteral("I"); },
                                   [](QWidget*) { return std::unique_ptr<TSaidaRelatorio>(new TSaidaArquivo); }});
    try {
        g_roDuduriv->Open();
        QSqlQuery q(g_conexao->Db());
        // The names are collected and the result is released with finish before any trigger is
        // altered. Filling the ledger afterwards writes the rows without the triggers.
        q.exec(QStringLiteral("select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where RDB$RELATION_NAME = 'MVGERAL'"));
        QStringList gatilhos;
        while (q.next())
            gatilhos << q.value(0).toString();
        q.finish();
        for (const QString& g : gatilhos)
            Executa(QStringLiteral("alter trigger %1 inactive").arg(g));
        Preenche();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Repetitions come from LISTAGEM_REPETICOES when it is set, and are 2 otherwise.
    const int repeticoes =
        qEnvironmentVariableIsSet("LISTAGEM_REPETICOES") ? qEnvironmentVariableIntValue("LISTAGEM_REPETICOES") : 2;
    auto registra = [repeticoes](const char* nome, void (*f)(benchmark::State&)) {
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(1)
            ->Repetitions(repeticoes)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    // The benchmarks run in this order, and each base read is registered next to the listing it is
    // compared with.
    registra("Notas/Sintetico", BM_Sintetico);
    registra("Notas/BaseAnalitico", BM_BaseAnalitico);
    registra("Notas/Analitico", BM_Analitico);
    registra("Notas/Espelho", BM_Espelho);
    registra("Compras/Base", BM_BaseCompras);
    registra("Compras/Analitico", BM_ComprasAnalitico);
    registra("Compras/Sintetico", BM_ComprasSintetico);
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    benchmark::RunSpecifiedBenchmarks(&registro);
    const auto t = [&registro](const char* n) { return registro.Tempo(n); };
    const auto c = [&registro](const char* n) { return registro.TempoCpu(n); };
    std::printf("Sintético: %.0f ms (meta: até 10000)\n", t("Notas/Sintetico"));
    // The ratios are printed only when the base time is above zero.
    if (t("Notas/BaseAnalitico") > 0)
        std::printf("Analítico: %.0f ms, %.2fx a leitura simples, em CPU %.2fx (metas: até 15000 ms e 3x)\n",
                    t("Notas/Analitico"), t("Notas/Analitico") / t("Notas/BaseAnalitico"),
                    c("Notas/Analitico") / c("Notas/BaseAnalitico"));
    std::printf("Espelho: %.0f ms (meta: até 60000)\n", t("Notas/Espelho"));
    if (t("Compras/Base") > 0)
        std::printf("Compras por período: analítico %.0f ms (%.2fx, em CPU %.2fx), sintético %.0f ms (%.2fx, em CPU "
                    "%.2fx) (metas: até 5000 ms e 2x)\n",
                    t("Compras/Analitico"), t("Compras/Analitico") / t("Compras/Base"),
                    c("Compras/Analitico") / c("Compras/Base"), t("Compras/Sintetico"),
                    t("Compras/Sintetico") / t("Compras/Base"), c("Compras/Sintetico") / c("Compras/Base"));
    benchmark::Shutdown();
    // RoDuduriv closes before the main connection, and both close before the folder holding
    // bench.fdb is released.
    g_roDuduriv.reset();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
