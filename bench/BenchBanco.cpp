// The database layer against plain Qt SQL on Qt's own Firebird driver
// (QIBASE, what our driver replaced): inserting and reading 100,000 rows of
// MOVLOG on a private copy of the template database (embedded engine, both
// drivers attached to the same file). Both sides of each pair do the same
// work: same statement, same values, same columns read and turned into
// text. Filling or emptying the table is done outside the timed part. Plain
// Qt SQL on our driver is measured too, to tell the driver's share from the
// dataset layer's.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kLinhas = Escala(100000); // a hundredth in the smoke run
// Each repetition is one timed run over all the rows; the median is reported.
constexpr int kRepeticoesInsercao = 2;
constexpr int kRepeticoesLeitura = 5;

struct Linha {
    QString nomeTab, chave, acao, usuario;
    QDateTime data;
    QString hora, sistema, observacao;
};

std::vector<Linha> g_linhas;
// Qt's own Firebird driver on the same file: the reference.
const QString kReferencia = QStringLiteral("referencia_qibase");
bool g_arquivoCresceu = false;
qint64 g_totalEsperado = 0; // characters in the columns the reads fetch

const QString kInsereNomeado = QStringLiteral(
    "insert into MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
    "values (:NOMETAB, :CHAVE, :ACAO, :USUARIO, :DATA, :HORA, :SISTEMA, :OBSERVACAO)");
const QString kInserePosicional = QStringLiteral(
    "insert into MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
    "values (?, ?, ?, ?, ?, ?, ?, ?)");
const QString kSelect = QStringLiteral("select NOMETAB, CHAVE, ACAO, USUARIO, HORA from MOVLOG");


void GeraLinhas()
{
    static const char* tabelas[] = {"PRODUTOS", "CLIENTES", "FORNECEDORES", "MOVESTOQUE", "CONTASRECEBER"};
    static const char* acoes[] = {"INCLUSAO", "ALTERACAO", "EXCLUSAO"};
    // UTC only to spare the time zone look-ups here; the engine gets the same
    // wall-clock value either way.
    const QDateTime inicio(QDate(2025, 1, 1), QTime(6, 0), QTimeZone::utc());
    g_linhas.clear();
    g_linhas.reserve(kLinhas);
    g_totalEsperado = 0;
    for (int i = 0; i < kLinhas; ++i) {
        Linha l;
        l.nomeTab = QString::fromLatin1(tabelas[i % 5]);
        l.chave = QStringLiteral("%1;%2").arg(i % 97, 2, 10, QLatin1Char('0')).arg(i, 8, 10, QLatin1Char('0'));
        l.acao = QString::fromLatin1(acoes[i % 3]);
        l.usuario = QStringLiteral("USU%1").arg(i % 13, 2, 10, QLatin1Char('0'));
        l.data = inicio.addSecs(qint64(i) * 37);
        l.hora = l.data.time().toString(QStringLiteral("HH:mm:ss"));
        l.sistema = QStringLiteral("DP");
        l.observacao = QStringLiteral("Registro %1 gravado pela rotina de movimento do caixa").arg(i);
        g_totalEsperado += l.nomeTab.size() + l.chave.size() + l.acao.size() + l.usuario.size() + l.hora.size();
        g_linhas.push_back(std::move(l));
    }
}

QSqlDatabase Referencia()
{
    return QSqlDatabase::database(kReferencia, false);
}

bool AbreReferencia()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kReferencia);
    db.setDatabaseName(g_conexao->Banco());
    db.setUserName(g_conexao->Usuario());
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        std::fprintf(stderr, "QIBASE: %s\n", qPrintable(db.lastError().text()));
        return false;
    }
    return true;
}

qint64 ContaMovlog()
{
    return ContaLinhas(QStringLiteral("MOVLOG"));
}

void EsvaziaMovlog()
{
    Executa(QStringLiteral("delete from MOVLOG"));
    // Reading the table right after the delete makes the engine collect the
    // old versions now, instead of during the next timed run.
    ContaMovlog();
}

// The plain insert: Qt SQL, prepared once, one transaction.
void InsereComQt(QSqlDatabase db)
{
    InsereEmTransacao(db, kInserePosicional, g_linhas, [](QSqlQuery& q, const Linha& l) {
        q.bindValue(0, l.nomeTab);
        q.bindValue(1, l.chave);
        q.bindValue(2, l.acao);
        q.bindValue(3, l.usuario);
        q.bindValue(4, l.data);
        q.bindValue(5, l.hora);
        q.bindValue(6, l.sistema);
        q.bindValue(7, l.observacao);
    });
}

void InsereComWrapper()
{
    TConexao* c = g_conexao.get();
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(kInsereNomeado);
    IniciaTransacaoDbx(c);
    try {
        for (const Linha& l : g_linhas) {
            q.ParamByName(QStringLiteral("NOMETAB")).SetAsString(l.nomeTab);
            q.ParamByName(QStringLiteral("CHAVE")).SetAsString(l.chave);
            q.ParamByName(QStringLiteral("ACAO")).SetAsString(l.acao);
            q.ParamByName(QStringLiteral("USUARIO")).SetAsString(l.usuario);
            q.ParamByName(QStringLiteral("DATA")).SetAsDateTime(l.data);
            q.ParamByName(QStringLiteral("HORA")).SetAsString(l.hora);
            q.ParamByName(QStringLiteral("SISTEMA")).SetAsString(l.sistema);
            q.ParamByName(QStringLiteral("OBSERVACAO")).SetAsString(l.observacao);
            q.ExecSQL();
        }
    } catch (...) {
        CancelaTransacaoDbx(c);
        throw;
    }
    ConfirmaTransacaoDbx(c);
}

void PreparaLeitura()
{
    if (ContaMovlog() != kLinhas) {
        EsvaziaMovlog();
        InsereComQt(g_conexao->Db());
    }
    // One untimed pass, so that every read finds the pages in the cache.
    QSqlQuery q(g_conexao->Db());
    q.setForwardOnly(true);
    if (!q.exec(kSelect))
        PLancaErroBanco(q.lastError());
    while (q.next()) {
    }
}

// Runs one timed insert per iteration, each on an empty table.
template <typename F>
void MedeInsercao(benchmark::State& state, F insere)
{
    try {
        // The first fill grows the database file; the later ones reuse the
        // pages freed by the delete. Done once, untimed, so that no timed
        // run pays for the growth.
        if (!g_arquivoCresceu) {
            EsvaziaMovlog();
            InsereComQt(g_conexao->Db());
            g_arquivoCresceu = true;
        }
        for (auto _ : state) {
            state.PauseTiming();
            EsvaziaMovlog();
            state.ResumeTiming();
            insere();
        }
        if (ContaMovlog() != kLinhas)
            state.SkipWithError("quantidade gravada errada");
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

// Runs one timed read per iteration; the reader returns rows and characters.
template <typename F>
void MedeLeitura(benchmark::State& state, F le)
{
    try {
        PreparaLeitura();
        for (auto _ : state) {
            qint64 linhas = 0, caracteres = 0;
            le(linhas, caracteres);
            benchmark::DoNotOptimize(caracteres);
            if (linhas != kLinhas || caracteres != g_totalEsperado) {
                state.SkipWithError("leitura divergente");
                return;
            }
        }
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

void BM_InsereWrapper(benchmark::State& state) { MedeInsercao(state, InsereComWrapper); }
void BM_InsereQt(benchmark::State& state)
{
    MedeInsercao(state, [] { InsereComQt(Referencia()); });
}
void BM_InsereQtNosso(benchmark::State& state)
{
    MedeInsercao(state, [] { InsereComQt(g_conexao->Db()); });
}

void BM_LeWrapper(benchmark::State& state)
{
    MedeLeitura(state, [](qint64& linhas, qint64& caracteres) {
        TQueryBdeDbExpress q(g_conexao.get());
        q.SQL().SetText(kSelect);
        q.Open();
        while (!q.Eof()) {
            caracteres += q.FieldByName(QStringLiteral("NOMETAB")).AsString().size();
            caracteres += q.FieldByName(QStringLiteral("CHAVE")).AsString().size();
            caracteres += q.FieldByName(QStringLiteral("ACAO")).AsString().size();
            caracteres += q.FieldByName(QStringLiteral("USUARIO")).AsString().size();
            caracteres += q.FieldByName(QStringLiteral("HORA")).AsString().size();
            ++linhas;
            q.Next();
        }
    });
}

void BM_LeTQuery(benchmark::State& state)
{
    MedeLeitura(state, [](qint64& linhas, qint64& caracteres) {
        TSQLQuery q;
        q.SetConnection(g_conexao.get());
        q.SQL().SetText(kSelect);
        q.Open();
        while (!q.Eof()) {
            caracteres += q.FieldByName(QStringLiteral("NOMETAB")).AsString().size();
            caracteres += q.FieldByName(QStringLiteral("CHAVE")).AsString().size();
            caracteres += q.FieldByName(QStringLiteral("ACAO")).AsString().size();
            caracteres += q.FieldByName(QStringLiteral("USUARIO")).AsString().size();
            caracteres += q.FieldByName(QStringLiteral("HORA")).AsString().size();
            ++linhas;
            q.Next();
        }
    });
}

// The same with the fields looked up once, as a screen keeps them: shows how
// much of the read goes to finding fields by name.
void BM_LeTQueryCamposFixos(benchmark::State& state)
{
    MedeLeitura(state, [](qint64& linhas, qint64& caracteres) {
        TSQLQuery q;
        q.SetConnection(g_conexao.get());
        q.SQL().SetText(kSelect);
        q.Open();
        TField* campos[] = {&q.FieldByName(QStringLiteral("NOMETAB")), &q.FieldByName(QStringLiteral("CHAVE")),
                            &q.FieldByName(QStringLiteral("ACAO")), &q.FieldByName(QStringLiteral("USUARIO")),
                            &q.FieldByName(QStringLiteral("HORA"))};
        while (!q.Eof()) {
            for (TField* f : campos)
                caracteres += f->AsString().size();
            ++linhas;
            q.Next();
        }
    });
}

void LeComQt(QSqlDatabase db, qint64& linhas, qint64& caracteres)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(kSelect))
        PLancaErroBanco(q.lastError());
    while (q.next()) {
        for (int i = 0; i < 5; ++i)
            caracteres += q.value(i).toString().size();
        ++linhas;
    }
    if (q.lastError().isValid())
        PLancaErroBanco(q.lastError());
}

void BM_LeQt(benchmark::State& state)
{
    MedeLeitura(state, [](qint64& linhas, qint64& caracteres) { LeComQt(Referencia(), linhas, caracteres); });
}

void BM_LeQtNosso(benchmark::State& state)
{
    MedeLeitura(state, [](qint64& linhas, qint64& caracteres) { LeComQt(g_conexao->Db(), linhas, caracteres); });
}

// Plain Qt (on our driver) keeping every row in memory first, as the dataset does (it has to,
// for RecordCount, Prior, Locate and the grid): the part of the read the
// dataset's design costs, apart from the dataset code itself.
void BM_LeQtGuardandoLinhas(benchmark::State& state)
{
    MedeLeitura(state, [](qint64& linhas, qint64& caracteres) {
        QSqlQuery q(g_conexao->Db());
        q.setForwardOnly(true);
        if (!q.exec(kSelect))
            PLancaErroBanco(q.lastError());
        QList<QVector<QVariant>> guardadas;
        while (q.next()) {
            QVector<QVariant> linha(5);
            for (int i = 0; i < 5; ++i)
                linha[i] = q.value(i);
            guardadas.append(std::move(linha));
        }
        if (q.lastError().isValid())
            PLancaErroBanco(q.lastError());
        for (const QVector<QVariant>& linha : std::as_const(guardadas)) {
            for (const QVariant& v : linha)
                caracteres += v.toString().size();
            ++linhas;
        }
    });
}

void ImprimeRazao(const Registro& r, const char* titulo, const char* wrapper, const char* qt)
{
    const double a = r.Tempo(wrapper), b = r.Tempo(qt);
    const double ca = r.TempoCpu(wrapper), cb = r.TempoCpu(qt);
    if (a > 0 && b > 0)
        std::printf("%-34s %9.1f ms / %9.1f ms = %.2fx   CPU %9.1f ms / %9.1f ms = %.2fx\n", titulo, a, b, a / b, ca,
                    cb, cb > 0 ? ca / cb : 0.0);
}


} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco() || !AbreReferencia())
        return 1;
    GeraLinhas();

    auto registra = [](const char* nome, void (*f)(benchmark::State&), int repeticoes) {
        benchmark::RegisterBenchmark(nome, f)
            ->Iterations(1)
            ->Repetitions(repeticoes)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    registra("Insere/TQueryBdeDbExpress", BM_InsereWrapper, kRepeticoesInsercao);
    registra("Insere/QSqlQuery_QIBASE", BM_InsereQt, kRepeticoesInsercao);
    registra("Insere/QSqlQuery_DUDFB", BM_InsereQtNosso, kRepeticoesInsercao);
    registra("Le/TQueryBdeDbExpress", BM_LeWrapper, kRepeticoesLeitura);
    registra("Le/TQuery", BM_LeTQuery, kRepeticoesLeitura);
    registra("Le/TQuery_CamposFixos", BM_LeTQueryCamposFixos, kRepeticoesLeitura);
    registra("Le/QSqlQuery_QIBASE", BM_LeQt, kRepeticoesLeitura);
    registra("Le/QSqlQuery_DUDFB", BM_LeQtNosso, kRepeticoesLeitura);
    registra("Le/QSqlQuery_GuardandoLinhas", BM_LeQtGuardandoLinhas, kRepeticoesLeitura);

    // Colours only on a terminal, as the library does by default.
    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    std::printf("\nwrapper / Qt puro no QIBASE (%d linhas de MOVLOG)\n", kLinhas);
    ImprimeRazao(registro, "inserção TQueryBdeDbExpress", "Insere/TQueryBdeDbExpress", "Insere/QSqlQuery_QIBASE");
    ImprimeRazao(registro, "leitura TQueryBdeDbExpress", "Le/TQueryBdeDbExpress", "Le/QSqlQuery_QIBASE");
    ImprimeRazao(registro, "leitura TQuery", "Le/TQuery", "Le/QSqlQuery_QIBASE");
    std::printf("\nQt puro: nosso driver / QIBASE\n");
    ImprimeRazao(registro, "inserção", "Insere/QSqlQuery_DUDFB", "Insere/QSqlQuery_QIBASE");
    ImprimeRazao(registro, "leitura", "Le/QSqlQuery_DUDFB", "Le/QSqlQuery_QIBASE");

    QSqlDatabase::database(kReferencia, false).close();
    QSqlDatabase::removeDatabase(kReferencia);
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
