// The supplier selection's text listing of 10,000 suppliers with six chosen
// columns (one of them the city, looked up), written to a page file through
// the text printer, against a bare forward-only read writing the same lines
// with a plain stream. Filling the tables and opening the screen are not
// timed. Run with
// QT_QPA_PLATFORM=offscreen (set when missing).
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Query.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmBasico.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/suppliers/FiltroFo.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The number of suppliers, which is also printed in the summary.
constexpr int kFornecedores = 10000;
// Null until main points it at its temporary folder. That must happen before Prepara, which binds
// a path inside it.
QTemporaryDir* g_saida = nullptr;

// Has no error handling of its own: a failing Executa propagates out to main.
void Prepara()
{
    // Removes the template's suppliers, so the listing has exactly kFornecedores rows.
    Executa(QStringLiteral("delete from FORNECE"));
    // Matching on CODCIDADE overwrites template cities that have the same code instead of failing
    // on them. The codes run from '00001' to '00050'.
    for (int c = 1; c <= 50; ++c)
        Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('%1', 'CIDADE %1', 'MG') "
                               "matching (CODCIDADE)")
                    .arg(c, 5, 10, QLatin1Char('0')));
    // The values 1 to 10,000 are what InsereEmTransacao passes to the lambda as i.
    std::vector<int> linhas(kFornecedores);
    for (int i = 0; i < kFornecedores; ++i)
        linhas[i] = i + 1;
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ENDERECO, ESTADO, CODCIDADE, CEP, ATIVO) "
                                     "values (?, ?, ?, 'MG', ?, '32600000', 'S')"),
                      linhas, [](QSqlQuery& q, int i) {
                          // For i = 7 this binds '000007', 'FORNECEDOR 7', 'RUA 7' and city
                          // '00008'. i % 50 + 1 always falls among the 50 cities filled above.
                          q.bindValue(0, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                          q.bindValue(1, QStringLiteral("FORNECEDOR %1").arg(i));
                          q.bindValue(2, QStringLiteral("RUA %1").arg(i % 300));
                          q.bindValue(3, QStringLiteral("%1").arg(i % 50 + 1, 5, 10, QLatin1Char('0')));
                      });
    // Each entry gives the table, the field and the width as text; the width is converted at
    // insert. CIDADES.CIDADE is the column that has to be looked up.
    const char* colunas[][3] = {{"FORNECE", "CODFORNEC", "6"}, {"FORNECE", "NOME", "40"}, {"FORNECE", "ENDERECO", "30"},
                                {"FORNECE", "ESTADO", "2"},    {"FORNECE", "CEP", "8"},   {"CIDADES", "CIDADE", "20"}};
    // Cleared first, so a rerun on the same copy does not duplicate the column rows.
    Executa(QStringLiteral("delete from VARCOREL where NOMEFORM = 'FFILTROFO'"));
    int i = 0;
    for (const auto& c : colunas) {
        QSqlQuery q(g_conexao->Db());
        // ORDPAD and ORDEM both get i, from 0 to 5, so the columns keep the order of the array.
        // DESCRICAO repeats the field name.
        q.prepare(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
                                 "TAMANHO) values (?, ?, ?, 'FFILTROFO', ?, ?, 'S', 'N', ?)"));
        q.addBindValue(i);
        q.addBindValue(QString::fromLatin1(c[0]));
        q.addBindValue(QString::fromLatin1(c[1]));
        q.addBindValue(QString::fromLatin1(c[1]));
        q.addBindValue(i);
        q.addBindValue(QString::fromLatin1(c[2]).toInt());
        q.exec();
        ++i;
    }
    QSqlQuery r(g_conexao->Db());
    // The row is for system 'ZUZ', which main sets in LoginContext. PORTA is bound to
    // listagem.prn, the file whose size main prints.
    r.prepare(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                             "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                             "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', 'FFiltroF', '*DEFAULT*', '0', 60, "
                             "0, 0, ?, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"));
    r.addBindValue(g_saida->filePath(QStringLiteral("listagem.prn")));
    r.exec();
}

// Listagem, "Tabulado", in name order: Ok, the print-destination dialog
// answered "Imprimir".
void BM_Listagem(benchmark::State& estado)
{
    // aoAbrirDialogo runs for each dialog opened. Only a TTelaImp is answered, by clicking
    // BtImprimir.
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* t = qobject_cast<TTelaImp*>(d))
            t->BtImprimir->click();
    };
    // Building, clearing and destroying the form run with the timer paused. Only the Ok click is
    // measured.
    for (auto _ : estado) {
        // The screen is opened once; Ok is the listing.
        estado.PauseTiming();
        {
            TFFiltroFo f;
            f.Tag = 0;
            // Clears any filter, so all suppliers are listed, in name order as the base reads
            // them.
            f.btLimparClick();
            f.RbAlfabetica->click();
            estado.ResumeTiming();
            f.BtOk->click();
            estado.PauseTiming();
        }
        // Resumed again, because the iteration must end with the timer running.
        estado.ResumeTiming();
    }
}

// The same suppliers read forward-only with their city, the same six columns
// written as lines.
void BM_ListagemBase(benchmark::State& estado)
{
    for (auto _ : estado) {
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        // The left join keeps suppliers that have no matching city, and it matches the
        // alphabetical order chosen on the form.
        q.exec(QStringLiteral("select FORNECE.CODFORNEC, FORNECE.NOME, FORNECE.ENDERECO, FORNECE.ESTADO, FORNECE.CEP, "
                              "CIDADES.CIDADE from FORNECE left join CIDADES on CIDADES.CODCIDADE = FORNECE.CODCIDADE "
                              "order by FORNECE.NOME"));
        // Reopened for writing on each iteration, which truncates the file.
        QFile f(g_saida->filePath(QStringLiteral("base.txt")));
        f.open(QIODevice::WriteOnly);
        // Declared after the file, so the stream is destroyed first and flushes its text into the
        // still-open file.
        QTextStream s(&f);
        int n = 0;
        while (q.next()) {
            // leftJustified pads but does not cut, so a longer value pushes the columns after it
            // to the right. The last column is not padded.
            s << q.value(0).toString().leftJustified(12) << q.value(1).toString().leftJustified(43)
              << q.value(2).toString().leftJustified(33) << q.value(3).toString().leftJustified(9)
              << q.value(4).toString().leftJustified(11) << q.value(5).toString() << "\n";
            ++n;
        }
        s << "\nTotal de registros ..: " << n << "\n";
    }
}

void Registra(const char* nome, void (*f)(benchmark::State&))
{
    // Each benchmark runs one iteration three times, and only the aggregates are reported.
    benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!AbreBanco())
        return 1;
    // Lives until main returns and holds listagem.prn and base.txt.
    QTemporaryDir saida;
    g_saida = &saida;
    // The printing forms are registered before any listing runs.
    FormRegistry registro;
    registerPrintingForms(registro);
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    // The selection reads through RoDuduriv, as the program does.
    auto ro = std::make_unique<TSQLConnection>(QStringLiteral("RoDuduriv"));
    ro->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    ro->Open();
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Sistema = QStringLiteral("ZUZ");
    // Runs after g_saida is set, because it binds a path in that folder.
    Prepara();
    Registro registro2(benchmark::ConsoleReporter::OO_Defaults);
    Registra("BM_ListagemBase", BM_ListagemBase);
    Registra("BM_Listagem", BM_Listagem);
    benchmark::RunSpecifiedBenchmarks(&registro2);
    auto t = [&](const char* n) { return registro2.Tempo(n); };
    // Holds the output of the last repetition, since each run writes to the same file.
    QFile listagem(saida.filePath(QStringLiteral("listagem.prn")));
    const qint64 tamanho = listagem.size();
    std::printf("\nMetas:\n");
    std::printf("  Listagem de %d fornecedores %.0f ms; leitura e escrita simples %.0f ms; razão %.2f (<= 2); arquivo %lld bytes\n",
                kFornecedores, t("BM_Listagem"), t("BM_ListagemBase"),
                t("BM_ListagemBase") > 0 ? t("BM_Listagem") / t("BM_ListagemBase") : 0.0, static_cast<long long>(tamanho));
    auto cpu = [&](const char* n) { return registro2.TempoCpu(n); };
    std::printf("  Em CPU: listagem %.0f ms, leitura e escrita simples %.0f ms; razão %.2f (<= 2)\n", cpu("BM_Listagem"),
                cpu("BM_ListagemBase"), cpu("BM_ListagemBase") > 0 ? cpu("BM_Listagem") / cpu("BM_ListagemBase") : 0.0);
    std::fflush(stdout);
    benchmark::Shutdown();
    ro.reset();
    g_conexao.reset();
    return 0;
}
