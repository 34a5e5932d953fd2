// The report generator: a year's movement listing of 100,000 MVGERAL rows
// through a layout with a group level per product (3 "S" fields in its
// footer) and a detail of 8 fields, printed to a file port; against a plain
// QSqlQuery loop over the same query writing the same columns with fixed
// formatting to a std::ofstream (ratios in wall and CPU time).
// A query group whose main query has 2,000 customers and whose member holds
// 50,000 movement rows linked by customer code, then the member doubled.
// Run with QT_QPA_PLATFORM=offscreen.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/db/Query.h"
#include "core/ui/FrmBasico.h"
#include "printing/PrintFast.h"
#include "reports/generator/ExecucaoRelatorio.h"
#include "reports/generator/QueryGroup.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kMovimentos = 100000;
constexpr int kProdutos = 200;
// This points to the QTemporaryDir held by main, so it is only valid while main runs.
QTemporaryDir* g_saida = nullptr;
// This is a second database on the same file, named RoDuduriv. The function query and the query
// groups open through it.
std::unique_ptr<TDatabase> g_ro;

void Prepara()
{
    // The ledger's triggers are not what is measured here.
    for (const char* t : {"MVGERAL_BI0", "MVGERAL_AI0", "MVGERAL_AU0", "MVGERAL_AD0"})
        Executa(QStringLiteral("alter trigger %1 inactive").arg(QString::fromLatin1(t)));
    // At full scale there are 100,000 rows.
    const int movimentos = Escala(kMovimentos);
    std::vector<int> linhas(movimentos);
    for (int i = 0; i < movimentos; ++i)
        linhas[size_t(i)] = i;
    const QDate inicio(2025, 1, 1);
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                     "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, SEQUENCIA) values "
                                     "('01', 'C', ?, ?, ?, '0000', ?, '51', ?, ?, ?, ?)"),
                      linhas, [&](QSqlQuery& q, int i) {
                          // Customer codes are i % 2000, unpadded, giving 2,000 distinct values
                          // from "0" to "1999".
                          q.bindValue(0, QString::number(i % 2000));
                          q.bindValue(1, QStringLiteral("D%1").arg(i, 9, 10, QLatin1Char('0')));
                          // Products cycle over 000001 to 000200, so at full scale each product
                          // has 500 rows.
                          q.bindValue(2, QStringLiteral("%1").arg(i % kProdutos + 1, 6, 10, QLatin1Char('0')));
                          // Dates fall within one year: i % 365 days after 2025-01-01, at
                          // midnight.
                          q.bindValue(3, QDateTime(inicio.addDays(i % 365), QTime(0, 0)));
                          // The quantity cycles from 1 to 7. The two prices are the same on every
                          // row.
                          q.bindValue(4, 1.0 + i % 7);
                          q.bindValue(5, 2.5);
                          q.bindValue(6, 3.75);
                          // SEQUENCIA equals i, from 0 to n-1. Query 3 below selects on it.
                          q.bindValue(7, i);
                      });
    // Layout 1 has 66 lines and 132 columns.
    Executa(QStringLiteral("insert into GREL_LAYOUTS (CODLAYOUT, DESCRICAO, LINHASPAGINA, COLUNASPAGINA) values (1, 'ANO', 66, 132)"));
    // This is the same statement the baseline reads. :EMP is filled from the EMP parameter that
    // BM_RelatorioGerador passes.
    Executa(QStringLiteral("insert into GREL_QUERY (CODQUERY, QUERY) values (1, 'select CODPROD, DOCUMENTO, DT_MOVIMENTO, "
                           "TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, SEQUENCIA from MVGERAL where CODEMPRESA = :EMP "
                           "order by CODPROD, DT_MOVIMENTO, DOCUMENTO')"));
    Executa(QStringLiteral("insert into GREL_LAYOUTS_QUERIES (CODLAYOUT, ABREVQUERY, CODQUERY) values (1, 'M', 1)"));
    Executa(QStringLiteral("insert into GREL_LAYOUTS_FILTROS (CODLAYOUT, ABREVQUERY, CODFILTRO, RAMO, TIPORELACAO, "
                           "CAMPOTABELA, TIPOFILTRO, TIPOPARAM1, PARAMETRO1) values (1, 'M', 1, 0, 'Qy', 'EMP', 0, 2, 'EMP')"));
    // Band 1 has type 1000 and IMPRIME 'N'. Its grouping formula, set next, is M.CODPROD, and
    // bands 2 to 4 hang under it.
    Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS (CODLAYOUT, CODBANDA, CODBANDAPAI, TIPOBANDA, IMPRIME, "
                           "ALTURABANDA, BORDASUP, BORDAINF) values (1, 1, 0, 1000, 'N', 0, 2, 2)"));
    Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS_AGRUP (CODLAYOUT, CODBANDA, CODAGRUP, FORMULA) values (1, 1, 1, 'M.CODPROD')"));
    // Bands 2, 3 and 4 get types 0, 4 and 1. The fields below put CODPROD in band 2, the 8 detail
    // fields in band 3, and the 3 sums in band 4.
    for (int b : {2, 3, 4})
        Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS (CODLAYOUT, CODBANDA, CODBANDAPAI, TIPOBANDA, IMPRIME, "
                               "ALTURABANDA, BORDASUP, BORDAINF) values (1, %1, 1, %2, 'S', 1, 2, 2)")
                    .arg(b)
                    .arg(b == 2 ? 0 : b == 3 ? 4 : 1));
    auto campo = [](int banda, int cod, const char* abrev, const char* texto, const char* op, const char* tipo,
                    const char* mascara, int coluna, int largura) {
        Executa(QStringLiteral("insert into GREL_LAYOUTS_BANDAS_CAMPOS (CODLAYOUT, CODBANDA, CODCAMPO, ABREVQUERY, CAMPO, "
                               "OPERACAO, TIPO, MASCARA, LINHA, COLUNA, ALTURA, LARGURA, ALINHAMENTO) values (1, %1, %2, "
                               "'%3', '%4', '%5', '%6', '%7', 1, %8, 1, %9, 'D')")
                    .arg(banda)
                    .arg(cod)
                    .arg(QString::fromLatin1(abrev), QString::fromLatin1(texto), QString::fromLatin1(op),
                         QString::fromLatin1(tipo), QString::fromLatin1(mascara))
                    .arg(coluna)
                    .arg(largura));
    };
    campo(2, 1, "M", "CODPROD", "", "T", "", 1, 6);
    const char* detalhe[][3] = {{"CODPROD", "T", ""},          {"DOCUMENTO", "T", ""},      {"DT_MOVIMENTO", "D", "dd/mm/yyyy"},
                                {"TIPOMOV", "T", ""},          {"QUANTIDADE", "N", "#,##0.000"}, {"PRECOCUSTO", "N", "#,##0.00"},
                                {"PRECOVENDA", "N", "#,##0.00"}, {"SEQUENCIA", "N", "0"}};
    int coluna = 1;
    // The detail columns start at 1, 16, 31 and so on up to 106. Each field is 14 wide with one
    // space between.
    for (int i = 0; i < 8; ++i) {
        // Only DOCUMENTO (i == 1) gets operation "V". The other fields get none.
        campo(3, i + 1, "M", detalhe[i][0], i == 1 ? "V" : "", detalhe[i][1], detalhe[i][2], coluna, 14);
        coluna += 15;
    }
    // Columns 61, 76 and 91 are where detail fields 5 to 7 start (1 + 4 × 15 = 61). Each sum
    // therefore sits under its own column.
    campo(4, 1, "M", "QUANTIDADE", "S", "N", "#,##0.000", 61, 14);
    campo(4, 2, "M", "PRECOCUSTO", "S", "N", "#,##0.00", 76, 14);
    campo(4, 3, "M", "PRECOVENDA", "S", "N", "#,##0.00", 91, 14);
    QSqlQuery r(g_conexao->Db());
    // This RELATORP row is keyed on SISTEMA 'ZUZ', which main sets in LoginContext. PORTA is bound
    // to a file path, so the printed output goes to gerador.prn.
    r.prepare(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                             "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                             "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', 'FGRelRel', '*DEFAULT*', '0', 66, "
                             "0, 0, ?, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"));
    r.addBindValue(g_saida->filePath(QStringLiteral("gerador.prn")));
    if (!r.exec())
        PLancaErroBanco(r.lastError());

    // The query group: 2,000 customers, a member of receivables linked by the customer's code.
    Executa(QStringLiteral("insert into GREL_QUERY (CODQUERY, QUERY) values (2, 'select distinct CODIGOAGENTE as CODCLI "
                           "from MVGERAL where CODPROD = ''000001'' or CODPROD < ''999999''')"));
    // At full scale, SEQUENCIA < 50000 keeps 50,000 rows. Query 4 keeps all 100,000.
    Executa(QStringLiteral("insert into GREL_QUERY (CODQUERY, QUERY) values (3, 'select CODIGOAGENTE as CODCLI, QUANTIDADE "
                           "from MVGERAL where SEQUENCIA < 50000')"));
    Executa(QStringLiteral("insert into GREL_QUERY (CODQUERY, QUERY) values (4, 'select CODIGOAGENTE as CODCLI, QUANTIDADE "
                           "from MVGERAL')"));
    // Groups 5000 and 5001 differ only in their member query: 3 or 4.
    for (int g : {5000, 5001}) {
        Executa(QStringLiteral("insert into GREL_AGRUP (CODAGRUP, QUERYPRINCIPAL) values (%1, 2)").arg(g));
        Executa(QStringLiteral("insert into GREL_AGRUP_QUERIES (CODAGRUP, ORDEMQUERY, OBRIGATORIO, CODQUERY, RELACAO, "
                               "ABREVQUERY) values (%1, 1, 'N', %2, 'B.CODCLI=PRINCIPAL.CODCLI', 'B')")
                    .arg(g)
                    .arg(g == 5000 ? 3 : 4));
        // The group yields the customer code as CLI and the sum of the member's QUANTIDADE as
        // TOTAL.
        Executa(QStringLiteral("insert into GREL_AGRUP_CAMPOS (CODAGRUP, ORDEMCAMPO, ABREVQUERY, CAMPO, OPERACAO, TIPO, "
                               "TAMANHO, NOMECAMPO) values (%1, 1, 'PRINCIPAL', 'CODCLI', 'V', 'T', 10, 'CLI')").arg(g));
        Executa(QStringLiteral("insert into GREL_AGRUP_CAMPOS (CODAGRUP, ORDEMCAMPO, ABREVQUERY, CAMPO, OPERACAO, TIPO, "
                               "TAMANHO, NOMECAMPO) values (%1, 2, 'B', 'QUANTIDADE', 'S', 'N', 0, 'TOTAL')").arg(g));
    }
}

void BM_RelatorioGerador(benchmark::State& estado)
{
    // The function list is opened once, outside the loop, and shared by every execution.
    TQueryBde funcoes;
    funcoes.DatabaseName = QStringLiteral("RoDuduriv");
    funcoes.SQL().SetText(QStringLiteral("select NOMEFUNCAO, TIPOPARAM, FORMULA from GREL_FUNCOES"));
    funcoes.Open();
    for (auto _ : estado) {
        // A new printer and execution are built every iteration, so setup is part of the time.
        TPrintFast pf;
        pf.setObjectName(QStringLiteral("PFRel"));
        TExecucaoRelatorio execucao(1, &funcoes, pf);
        TValoresParametros valores;
        // "01" matches the CODEMPRESA of every inserted row.
        valores.emplace_back(QStringLiteral("EMP"), std::make_unique<TStringLiteral>(QStringLiteral("01")));
        execucao.PExecutaRelatorio(std::move(valores));
    }
}

// The same query read once by a plain forward-only QSqlQuery, the same
// columns written with fixed formatting to a plain file: no dataset and no
// text printer of the program.
void BM_RelatorioBase(benchmark::State& estado)
{
    for (auto _ : estado) {
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select CODPROD, DOCUMENTO, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, "
                                 "SEQUENCIA from MVGERAL where CODEMPRESA = ? order by CODPROD, DT_MOVIMENTO, DOCUMENTO"));
        q.addBindValue(QStringLiteral("01"));
        if (!q.exec())
            PLancaErroBanco(q.lastError());
        // The file is truncated each iteration, so only the last run's output remains.
        std::ofstream saida(g_saida->filePath(QStringLiteral("base.prn")).toStdString(), std::ios::binary);
        QString produto;
        double soma[3] = {0, 0, 0};
        auto escreve = [&saida](const QString& linha) { saida << linha.toStdString() << "\r\n"; };
        auto rodape = [&] {
            // The widths 74, 15 and 15 end at columns 74, 89 and 104. These are the last
            // characters of the QUANTIDADE, PRECOCUSTO and PRECOVENDA detail fields.
            escreve(QString::number(soma[0], 'f', 3).rightJustified(74) + QString::number(soma[1], 'f', 2).rightJustified(15) +
                    QString::number(soma[2], 'f', 2).rightJustified(15));
        };
        while (q.next()) {
            const QString p = q.value(0).toString();
            // A change of product closes the previous group. It then resets the sums and writes
            // the product code as the group header.
            if (p != produto) {
                // No footer is written before the first group.
                if (!produto.isEmpty())
                    rodape();
                produto = p;
                soma[0] = soma[1] = soma[2] = 0;
                escreve(p);
            }
            QString linha;
            for (int c = 0; c < 8; ++c) {
                const QVariant v = q.value(c);
                // Column 2 is the date, written as dd/MM/yyyy. The other columns use QVariant's
                // default text.
                const QString texto = c == 2 ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
                linha += texto.rightJustified(14) + QLatin1Char(' ');
            }
            soma[0] += q.value(4).toDouble();
            soma[1] += q.value(5).toDouble();
            soma[2] += q.value(6).toDouble();
            escreve(linha);
        }
        // This writes the last group's footer. With no rows at all, it writes a single footer of
        // zeros.
        rodape();
    }
}

void Grupo(benchmark::State& estado, int codigo)
{
    for (auto _ : estado) {
        // The group is rebuilt and loaded every iteration, so loading its definition is timed too.
        TQueryGroup g;
        g.PDefineBanco(QStringLiteral("RoDuduriv"));
        g.PCarregaAgrupamento(codigo);
        g.Open();
        benchmark::DoNotOptimize(g.RecordCount());
    }
}
void BM_Agrupamento50Mil(benchmark::State& s) { Grupo(s, 5000); }
void BM_Agrupamento100Mil(benchmark::State& s) { Grupo(s, 5001); }

void Registra(const char* nome, void (*f)(benchmark::State&))
{
    // Each benchmark runs a single iteration, repeated 3 times.
    benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!AbreBanco())
        return 1;
    // The directory lives until main returns, outlasting every benchmark that writes into it.
    QTemporaryDir saida;
    g_saida = &saida;
    g_ro = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
    g_ro->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    g_ro->Open();
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    LoginContext().CodEmpresa = QStringLiteral("01");
    // "ZUZ" matches the SISTEMA of the RELATORP row inserted by Prepara.
    LoginContext().Sistema = QStringLiteral("ZUZ");
    // Prepara needs g_saida, for the RELATORP port path, so it must run after g_saida is set.
    Prepara();
    Registro registro(benchmark::ConsoleReporter::OO_Defaults);
    Registra("BM_RelatorioBase", BM_RelatorioBase);
    Registra("BM_RelatorioGerador", BM_RelatorioGerador);
    Registra("BM_Agrupamento50Mil", BM_Agrupamento50Mil);
    Registra("BM_Agrupamento100Mil", BM_Agrupamento100Mil);
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double base = registro.Tempo("BM_RelatorioBase"), gerador = registro.Tempo("BM_RelatorioGerador");
    const double g1 = registro.Tempo("BM_Agrupamento50Mil"), g2 = registro.Tempo("BM_Agrupamento100Mil");
    // Each ratio is printed only when its baseline time is positive.
    if (base > 0)
        std::printf("relatório: %.1fx o laço simples (meta: até 5x e menos de 30 s)\n", gerador / base);
    if (registro.TempoCpu("BM_RelatorioBase") > 0)
        std::printf("relatório em CPU: %.1fx o laço simples (%.0f ms / %.0f ms)\n",
                    registro.TempoCpu("BM_RelatorioGerador") / registro.TempoCpu("BM_RelatorioBase"),
                    registro.TempoCpu("BM_RelatorioGerador"), registro.TempoCpu("BM_RelatorioBase"));
    if (g1 > 0)
        std::printf("agrupamento: membro dobrado leva %.2fx (meta: até 2,2x; 50 mil em menos de 5 s)\n", g2 / g1);
    std::fflush(stdout);
    benchmark::Shutdown();
    // The read database is closed and released before the main connection.
    g_ro->Close();
    g_ro.reset();
    // The connection goes before the program's static state does.
    g_conexao->Close();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
