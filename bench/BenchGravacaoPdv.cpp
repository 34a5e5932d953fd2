// The save of a 10-item sale through the sales writer (header, items, stock
// movements with the recorded-quantity check, totals) against a plain
// baseline that inserts the same header, item and ledger rows with plain Qt
// SQL prepared bound INSERTs in one transaction, the ledger rows into a
// table of the ledger's layout and indexes without its triggers. Timed first with an empty ledger, then
// with a year of movements: 250,000 MVGERAL rows over 500 products, the 10
// sold ones with about 300 each. Goals: at most 300 ms embedded, at most 5x
// the baseline, and the empty ledger no more than 1.2x faster than the full
// one. Every save's rows are counted (its audit rows too: PARACAD.UsarLog is
// "S"), so a writer that skips writes fails. The sale dated back to the
// middle of the year prints its CPU time and its write calls too, and is run
// again with forced writes off: its later ledger rows lie among the other
// products' rows, spread over about as many pages, and with forced writes
// each page the commit writes waits for the disk. Its plain baseline inserts
// the same rows with plain SQL into a copy of the ledger without triggers and
// moves the stock before each later row of the 10 products with one plain
// UPDATE per product (both with forced writes on and off). Every comparison
// runs in alternated pairs (ParesAlternados.h: median ratio and spread, CPU
// and wall).
// DUDORER_BENCH_ESCALA scales the ledger (default 1; 0.01 in the smoke run).
// DUDORER_BENCH_DIAS=N runs only station days instead: N days of 1,500
// sales of 10 items over 20 products (750 movements of each a day), from
// the empty ledger, in the one connection a station keeps open all day,
// forced writes on; each day's time and write calls per sale are printed,
// and the last day against the first and the middle one. A routine
// compiled for the connection while the tables were small keeps its plan
// all day: a write whose cost grows with the tables shows as a line that
// keeps rising. The first days rise on their own: the indexes spread each
// product's entries over pages of their own, so a sale's commit writes more
// pages (about 55 on the first day, 97 from the fourth on), then settles.
#include "BaseBench.h"
#include "ParesAlternados.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/GravaVendaPdv.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kItens = 10;
std::unique_ptr<TDatabase> g_ro;
int g_base = 0;

QString Produto(int k) { return QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')); }

void Configura()
{
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', 'VENDA', '2', 'S')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S'"));
    Executa(QStringLiteral("update PARAINT set IMPPDVNAOFISCAL = 'S'"));
    Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
    Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 500) do begin insert into PRODUTO "
                           "(CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values (lpad(:i, 6, '0'), "
                           "'PRODUTO', 'UN', 'S', 0, 'P', 10); insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, "
                           "QUANTBLOQUEADA) values ('01', lpad(:i, 6, '0'), '0000', 1000000, 0); i = i + 1; end end"));
}

// A year of movements, the sold products (1..10) with about 300 each,
// loaded in date order (each row the last of its product: no walk).
void Preenche(double escala)
{
    const int n = qMax(500, int(250000 * escala));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin insert into MVGERAL "
                           "(CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV, "
                           "QUANTIDADE) values ('01', 'C', '00000100', lpad(:i / 50, 8, '0'), lpad(iif(mod(:i, 83) < 1, "
                           "mod(:i / 83, 10) + 1, mod(:i, 490) + 11), 6, '0'), '0000', dateadd((:i - 1) * 365 / %1 day "
                           "to date '2010-01-01'), '55', 1); i = i + 1; end end")
                .arg(n));
}

TVendaPdvGravacao Venda()
{
    TVendaPdvGravacao v;
    v.CodEmpresa = QStringLiteral("01");
    v.CodCliente = QStringLiteral("00000042");
    v.CodOper = QStringLiteral("001");
    v.DataPedido = QDate(2011, 1, 25);
    v.Usuario = QStringLiteral("ADMIN");
    for (int k = 1; k <= kItens; ++k) {
        TItemVendaPdv i;
        i.CodProd = Produto(k);
        i.Unidade = QStringLiteral("UN");
        i.Quantidade = 2;
        i.PrecoUnit = 10;
        v.Itens << i;
    }
    return v;
}

// The count the statement reads; dia, when given, bound to its :DIA.
qint64 Conta(const QString& sql, const QDate& dia = QDate())
{
    TQueryBdeDbExpress q(g_ro.get());
    q.SQL().SetText(sql);
    if (dia.isValid())
        q.ParamByName(QStringLiteral("DIA")).SetValue(dia);
    q.Open();
    return q.IsEmpty() ? 0 : qint64(q.DataSet()->Fields(0).AsFloat());
}

// One save through the writer, timed from the call to the commit; its rows
// are counted afterwards.
TAmostra Grava()
{
    const TVendaPdvGravacao v = Venda();
    TGravaVendaPdv gravador(g_ro.get());
    const qint64 auditoria = Conta(QStringLiteral("select count(*) from MOVLOG"));
    QString pedido;
    const TAmostra tempo = MedeAmostra([&] { pedido = gravador.Grava(v); });
    const QString chave = QStringLiteral("'01' and TIPOPEDIDO = '55' and CODPEDIDO = '") + pedido + QLatin1Char('\'');
    if (Conta(QStringLiteral("select count(*) from PEDIDOC where CODEMPRESA = ") + chave) != 1 ||
        Conta(QStringLiteral("select count(*) from PEDIDOI where CODEMPRESA = ") + chave) != kItens ||
        Conta(QStringLiteral("select count(*) from MVGERAL where TIPOMOV = '55' and CODIGOAGENTE = '00000042' and "
                             "DOCUMENTO = '") +
              pedido + QStringLiteral("'")) != kItens)
        throw Exception(QStringLiteral("a gravação do pedido %1 não escreveu todas as linhas").arg(pedido));
    // The audit (PARACAD.UsarLog "S"): the header, each item and each ledger row.
    if (Conta(QStringLiteral("select count(*) from MOVLOG")) - auditoria != 1 + 2 * kItens)
        throw Exception(QStringLiteral("a gravação do pedido %1 não escreveu as linhas de auditoria").arg(pedido));
    return tempo;
}

// The same rows with plain Qt SQL prepared bound INSERTs in one transaction;
// the ledger rows into the table without triggers. Back-dated (the
// ledger copied into that table first), one plain UPDATE per product also
// moves the stock before each later row of the product, as the ledger must.
TAmostra BaseEm(const QDate& dia, bool posteriores)
{
    ++g_base;
    const QString pedido = QStringLiteral("%1").arg(800000 + g_base, 8, 10, QLatin1Char('0'));
    const QDateTime data(dia, QTime(0, 0));
    QSqlDatabase db = g_ro->Db();
    auto falha = [&](const QSqlQuery& q) {
        const QSqlError erro = q.lastError();
        db.rollback();
        PLancaErroBanco(erro);
    };
    const double cpu = CpuMs();
    QElapsedTimer relogio;
    relogio.start();
    if (!db.transaction())
        PLancaErroBanco(db.lastError());
    {
        QSqlQuery c(db);
        if (!c.prepare(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, "
                                      "CODOPER, FATURADO) values ('01', '55', ?, '00000042', ?, '001', 'N')")))
            falha(c);
        c.bindValue(0, pedido);
        c.bindValue(1, data);
        if (!c.exec())
            falha(c);
        QSqlQuery i(db), m(db);
        if (!i.prepare(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                      "CODGRADE, QUANTIDADE, PRECOUNIT) values ('01', '55', ?, ?, '00000042', ?, '0000', "
                                      "2, 10)")))
            falha(i);
        if (!m.prepare(QStringLiteral("insert into MVGERAL_PURO (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                      "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '00000042', ?, ?, "
                                      "'0000', ?, '55', 2)")))
            falha(m);
        for (int k = 1; k <= kItens; ++k) {
            i.bindValue(0, pedido);
            i.bindValue(1, k);
            i.bindValue(2, Produto(k));
            if (!i.exec())
                falha(i);
            m.bindValue(0, pedido);
            m.bindValue(1, Produto(k));
            m.bindValue(2, data);
            if (!m.exec())
                falha(m);
        }
        if (posteriores) {
            QSqlQuery u(db);
            if (!u.prepare(QStringLiteral("update MVGERAL_PURO set ESTOQANT = ESTOQANT - 2 where CODEMPRESA = '01' and "
                                          "CODPROD = ? and CODGRADE = '0000' and DT_MOVIMENTO > ? "
                                          "plan (MVGERAL_PURO index (MVGERAL_PURO_IDX1))")))
                falha(u);
            for (int k = 1; k <= kItens; ++k) {
                u.bindValue(0, Produto(k));
                u.bindValue(1, data);
                if (!u.exec())
                    falha(u);
            }
        }
        // The same audit rows as the writer: header, items and ledger rows.
        QSqlQuery a(db);
        if (!a.prepare(QStringLiteral("insert into MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA) values (?, ?, "
                                      "'Inclusão', 'ADMIN', current_timestamp, '00:00:00', 'PDV')")))
            falha(a);
        for (int k = 0; k < 1 + 2 * kItens; ++k) {
            a.bindValue(0, k == 0 ? QStringLiteral("PEDIDOC") : k <= kItens ? QStringLiteral("PEDIDOI") : QStringLiteral("MVGERAL"));
            a.bindValue(1, QStringLiteral("0155") + pedido + QString::number(k));
            if (!a.exec())
                falha(a);
        }
    }
    if (!db.commit())
        PLancaErroBanco(db.lastError());
    return {relogio.nsecsElapsed() / 1e6, CpuMs() - cpu};
}

TAmostra Base() { return BaseEm(QDate(2011, 1, 25), false); }

// The back-dated sale's baseline.
TAmostra BaseRetroativa() { return BaseEm(QDate(2010, 7, 1), true); }


// Write calls of the process so far (/proc/self/io "syscw"): with forced
// writes each page the commit writes is one call that waits for the disk.
qint64 Escritas()
{
    std::ifstream io("/proc/self/io");
    std::string nome;
    qint64 valor = 0;
    while (io >> nome >> valor)
        if (nome == "syscw:")
            return valor;
    return -1;
}

// A sale dated back to the middle of the year (about half of each sold
// product's movements come after it), saved new, then altered with other
// quantities: each of its ledger rows re-walks the later rows of its product
// (the alteration removes and writes them again). Its rows are counted.
QString g_retroativa;
int g_alteracoes = 0;
std::vector<double> g_cpuRetro[2];
std::vector<qint64> g_escritasRetro[2];
// Wall time of each step the writer reports (its AposPasso), per save of
// the back-dated sale: where the time goes besides the ledger.
std::vector<std::vector<std::pair<QString, double>>> g_passosRetro[2];
TAmostra GravaRetroativa(bool alterando)
{
    TVendaPdvGravacao v = Venda();
    v.DataPedido = QDate(2010, 7, 1);
    if (alterando) {
        v.Alteracao = true;
        v.CodPedido = g_retroativa;
        ++g_alteracoes;
        for (TItemVendaPdv& i : v.Itens)
            i.Quantidade = 2 + g_alteracoes % 2;
    }
    TGravaVendaPdv gravador(g_ro.get());
    const qint64 escritas = Escritas();
    const double cpu = CpuMs();
    QElapsedTimer relogio;
    std::vector<std::pair<QString, double>> passos;
    double anterior = 0;
    gravador.AposPasso = [&](const QString& passo) {
        const double agora = relogio.nsecsElapsed() / 1e6;
        passos.emplace_back(passo, agora - anterior);
        anterior = agora;
    };
    relogio.start();
    const QString pedido = gravador.Grava(v);
    const double ms = relogio.nsecsElapsed() / 1e6;
    passos.emplace_back(QStringLiteral("confirmação"), ms - anterior);
    g_passosRetro[alterando].push_back(passos);
    g_cpuRetro[alterando].push_back(CpuMs() - cpu);
    g_escritasRetro[alterando].push_back(Escritas() - escritas);
    if (!alterando)
        g_retroativa = pedido;
    if (Conta(QStringLiteral("select count(*) from MVGERAL where TIPOMOV = '55' and CODIGOAGENTE = '00000042' and "
                             "DOCUMENTO = '") +
              pedido + QStringLiteral("' and QUANTIDADE = ") + QString::number(v.Itens.first().Quantidade)) != kItens)
        throw Exception(QStringLiteral("a venda retroativa %1 não escreveu todos os movimentos").arg(pedido));
    return {ms, g_cpuRetro[alterando].back()};
}

template <class T>
T MedianaDe(std::vector<T> t)
{
    std::sort(t.begin(), t.end());
    return t.empty() ? T() : t[t.size() / 2];
}

// "passo mediana ms, ..." over the saves of the back-dated sale, in the
// writer's order (a step it reports twice is added up).
QString PassosMedianos(const std::vector<std::vector<std::pair<QString, double>>>& execucoes)
{
    QStringList ordem;
    std::map<QString, std::vector<double>> tempos;
    for (const auto& passos : execucoes) {
        std::map<QString, double> soma;
        for (const auto& [nome, ms] : passos) {
            if (!ordem.contains(nome))
                ordem << nome;
            soma[nome] += ms;
        }
        for (const auto& [nome, ms] : soma)
            tempos[nome].push_back(ms);
    }
    QStringList partes;
    for (const QString& nome : ordem)
        partes << QStringLiteral("%1 %2").arg(nome).arg(MedianaDe(tempos[nome]), 0, 'f', 1);
    return partes.join(QStringLiteral(", "));
}

template <class F>
double Mediana(F f, int vezes)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i)
        t.push_back(f().parede);
    return MedianaValores(std::move(t));
}

TAmostra GravaRetroativaNova() { return GravaRetroativa(false); }

// The station days of DUDORER_BENCH_DIAS: each day's sales dated that
// day, each of 10 products in turn over the first 20, saved through the
// writer; the day's orders and ledger rows counted afterwards. Wall and CPU
// time (ms) of each day.
std::vector<std::pair<double, double>> DiasNumaConexao(int dias, int vendasPorDia)
{
    std::vector<std::pair<double, double>> tempos;
    int n = 0;
    for (int d = 0; d < dias; ++d) {
        const QDate dia = QDate(2012, 3, 1).addDays(d);
        const double cpu = CpuMs();
        const qint64 escritas = Escritas();
        QElapsedTimer relogio;
        relogio.start();
        for (int s = 0; s < vendasPorDia; ++s, ++n) {
            TVendaPdvGravacao v = Venda();
            v.DataPedido = dia;
            for (int k = 0; k < v.Itens.size(); ++k)
                v.Itens[k].CodProd = Produto((n * kItens + k) % 20 + 1);
            TGravaVendaPdv gravador(g_ro.get());
            gravador.Grava(v);
        }
        tempos.emplace_back(relogio.nsecsElapsed() / 1e6, CpuMs() - cpu);
        const qint64 escritasDia = Escritas() - escritas;
        if (Conta(QStringLiteral("select count(*) from PEDIDOC where DATAPEDIDO = :DIA"), dia) != vendasPorDia ||
            Conta(QStringLiteral("select count(*) from MVGERAL where DT_MOVIMENTO = :DIA"), dia) != vendasPorDia * kItens)
            throw Exception(QStringLiteral("o dia %1 não gravou todas as vendas").arg(dia.toString(Qt::ISODate)));
        std::printf("  dia %d: %.1f ms, CPU %.1f ms, %.1f chamadas de escrita em disco por venda\n", d + 1,
                    tempos.back().first, tempos.back().second, double(escritasDia) / vendasPorDia);
    }
    return tempos;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as soon as it is measured
    if (!AbreBanco())
        return 1;
    const double escala = EscalaDoAmbiente();
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().DataMovimento = QStringLiteral("25/01/2011");
    TGravadorMensagens mensagens;
    try {
        Configura();
        CriaRazaoSemGatilhos();
        g_ro = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
        g_ro->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
        g_ro->Open();
        if (!qEnvironmentVariableIsEmpty("DUDORER_BENCH_DIAS")) {
            const int vendas = Escala(1500);
            std::printf("Dias de posto numa só conexão, do razão vazio: %d vendas de %d itens por dia\n", vendas,
                        kItens);
            const auto dias = DiasNumaConexao(qMax(2, qEnvironmentVariableIntValue("DUDORER_BENCH_DIAS")), vendas);
            const auto& meio = dias[dias.size() / 2];
            std::printf("último dia / primeiro: %.2fx em parede, %.2fx em CPU; último / dia %d: %.2fx em parede, "
                        "%.2fx em CPU\n",
                        dias.back().first / dias.front().first, dias.back().second / dias.front().second,
                        int(dias.size() / 2) + 1, dias.back().first / meio.first, dias.back().second / meio.second);
            g_ro.reset();
            g_conexao.reset();
            g_pasta.reset();
            return 0;
        }
        Grava(); // warms the caches and prepared statements
        Base();
        std::printf("\nGravação de venda de %d itens pelo gravador contra a base\n", kItens);
        const TResumoPares vazia = ImprimePares("razão vazio: gravador / base", MedePares(ParesPadrao(9), Grava, Base));
        g_ro->Close();
        QElapsedTimer carga;
        carga.start();
        Preenche(escala);
        std::printf("carga do razão (escala %.3f): %.1f s\n", escala, carga.elapsed() / 1000.0);
        g_ro->Open();
        Grava();
        const TResumoPares cheia = ImprimePares("razão cheio: gravador / base", MedePares(ParesPadrao(9), Grava, Base), 5);
        std::printf("  gravador %.1f ms (meta <= 300 ms); cheio / vazio: %.2f (meta: o vazio no máximo 1,2x mais rápido)\n",
                    cheia.parede.programa, vazia.parede.programa > 0 ? cheia.parede.programa / vazia.parede.programa : 0.0);
        // The back-dated sale against its plain baseline on a copy of the
        // ledger as it stands; each side then adds one sale a pair.
        CopiaRazaoParaPuro();
        const TResumoPares retro = ImprimePares(
            "venda datada no meio do ano (cerca de metade do razão de cada produto depois dela) / as mesmas linhas por "
            "INSERT e UPDATE simples, cada linha posterior do produto reescrita",
            MedePares(ParesPadrao(), GravaRetroativaNova, BaseRetroativa), 1.0);
        const double alteracao = Mediana([] { return GravaRetroativa(true); }, 5);
        std::printf("  gravação %.1f ms (meta <= 100 ms), alteração %.1f ms (mediana de 5)\n", retro.parede.programa,
                    alteracao);
        std::printf("  em CPU: gravação %.1f ms, alteração %.1f ms; chamadas de escrita em disco por gravação: %lld, por "
                    "alteração: %lld (medianas)\n",
                    MedianaDe(g_cpuRetro[0]), MedianaDe(g_cpuRetro[1]), static_cast<long long>(MedianaDe(g_escritasRetro[0])),
                    static_cast<long long>(MedianaDe(g_escritasRetro[1])));
        std::printf("  passos da gravação (ms, medianas): %s\n", qPrintable(PassosMedianos(g_passosRetro[0])));
        std::printf("  passos da alteração (ms, medianas): %s\n", qPrintable(PassosMedianos(g_passosRetro[1])));
        // The same with forced writes off: what is left is the engine's and
        // the writer's part, without the wait for each page on the disk.
        if (!Fumaca()) {
            g_ro->Close();
            ReabreComGravacaoForcada(false);
            g_ro->Open();
            for (auto& v : g_cpuRetro)
                v.clear();
            for (auto& v : g_escritasRetro)
                v.clear();
            for (auto& v : g_passosRetro)
                v.clear();
            ImprimePares("a mesma venda sem gravação forçada / base sem gravação forçada",
                         MedePares(ParesPadrao(), GravaRetroativaNova, BaseRetroativa), 1.0);
            const double alteracaoSemForcada = Mediana([] { return GravaRetroativa(true); }, 5);
            std::printf("  alteração sem gravação forçada %.1f ms (CPU %.1f ms)\n", alteracaoSemForcada,
                        MedianaDe(g_cpuRetro[1]));
            std::printf("  passos da gravação (ms, medianas): %s\n", qPrintable(PassosMedianos(g_passosRetro[0])));
            std::printf("  passos da alteração (ms, medianas): %s\n", qPrintable(PassosMedianos(g_passosRetro[1])));
        }
        if (!mensagens.Textos().isEmpty())
            std::printf("mensagens: %s\n", qPrintable(mensagens.Textos().first()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        g_ro.reset();
        g_conexao.reset();
        g_pasta.reset();
        return 1;
    }
    g_ro.reset();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
