// Four and eight terminals saving at the same time: 4 processes saving 50
// sales each, then 8 saving 25 each, every one with its own connection, 5
// items a sale (BaixaEstGrvPDV "S"), in the same branch over the same 20
// products, through the sales writer, against one terminal saving the same
// 200 sales alone. Run once per
// numbering: NPDV, the generator G_CodPedido_PDV (PARACAD.UsarGenPDV) and
// the branch generator GENPDV01 (PARAMECF.IMPORTAPEDIDO). Each run is checked:
// 200 PEDIDOC rows with 200 distinct numbers and 1,000 PEDIDOI rows; the
// ledger quantity per product equals the quantity sold and COMPPROD.ESTOQUE
// the initial stock less it; NPDV equals the highest number; no number is
// repeated and, with NPDV, none is skipped; every process saved its 50 sales.
// A sale whose transaction the engine picked as a deadlock victim is saved
// again in a fresh transaction and counted once (the retry is reported).
// Goals: p95 of a save (call to commit) at most 1 s with four terminals and
// at most 300 ms with eight, and the wall time of either at most 2x one
// terminal saving the same 200 sales alone; no save refused, no number
// given twice.
//
// The processes reach the database through a Firebird server of the
// benchmark's own: /usr/sbin/firebird started on a port of 127.0.0.1
// (DUDORER_BENCH_PORTA, default 3061) with its own configuration, security
// database and lock folder in the benchmark's temporary folder, so it never
// meets the shared test server or the embedded engines of other runs. When
// that server cannot be started, DUDORER_BENCH_EMBUTIDO=1 runs the
// processes on the embedded engine with one shared lock folder and a root of
// the benchmark's own in SuperClassic mode (in Super, the default, the first
// process holds the database file alone).
//
// The smoke run of the suite (see BaseBench.h) always runs embedded (no
// server package, user or free port needed) on copies without forced
// writes, 40 sales in each run instead of 200, one terminal and four
// (1 x 40, 4 x 10; not the eight), with the same checks; a save the writer
// gave up after its lock wait is saved again there (EsperaEsgotada).
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/commercial/GenPDV.h"
#include "sales/pos/GravaVendaPdv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kProdutos = 20;
constexpr int kItensPorVenda = 5;
constexpr double kEstoqueInicial = 100000;
// The sales of each run, shared among its terminals (a multiple of 8).
const int kVendas = Escala(200, 40);
const QString kEmpresa = QStringLiteral("01");

QString Produto(int k) { return QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')); }

bool Conflito(const QString& texto)
{
    const QString t = texto.toLower();
    return t.contains(QLatin1String("deadlock")) || t.contains(QLatin1String("lock conflict"))
           || t.contains(QLatin1String("update conflicts"));
}

// The writer's word that another terminal still held the stock rows after
// the whole lock wait ("... por outro terminal. Tente novamente."): on a
// busy machine a matter of time, not of the rows saved. The smoke run saves
// the sale again, as the user is told to (counted with the retries); the
// measured run counts it refused.
bool EsperaEsgotada(const QString& texto)
{
    return Fumaca() && texto.contains(QLatin1String("outro terminal"));
}

// CPU time (user + system, ms) another process has used so far (0 when unknown).
double CpuDoProcesso(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's name, which ends at the last ')'.
    const QByteArray texto = f.readAll();
    const QList<QByteArray> c = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
    if (c.size() < 13)
        return 0;
    return (c[11].toDouble() + c[12].toDouble()) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// ---------------------------------------------------------------- terminal

// One terminal: connects, says "pronto", waits for "vai" on its input, then
// saves its sales one after another and prints each save's time.
int Terminal(const QStringList& a)
{
    const int terminal = a.value(a.indexOf(QStringLiteral("--terminal")) + 1).toInt();
    const QString banco = a.value(a.indexOf(QStringLiteral("--banco")) + 1);
    const int vendas = a.value(a.indexOf(QStringLiteral("--vendas")) + 1).toInt();
    const QString senha = qEnvironmentVariable("DUDORER_BENCH_SENHA");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = kEmpresa;
    LoginContext().DataMovimento = QStringLiteral("25/01/2011");
    TGravadorMensagens mensagens;
    QTextStream saida(stdout);
    QTextStream entrada(stdin);
    try {
        TDatabase ro(QStringLiteral("RoDuduriv"));
        ro.Configura(banco, QStringLiteral("SYSDBA"), senha);
        ro.Open();
        // What the sales screen does when it opens, before its first sale.
        TGravaVendaPdv::PPreparaTerminal(&ro, kEmpresa);
        saida << "pronto" << Qt::endl;
        if (entrada.readLine().trimmed() != QLatin1String("vai"))
            return 2;
        const double cpuInicio = CpuMs();
        QRandomGenerator sorteio(quint32(1000 + terminal));
        int gravadas = 0, falhas = 0;
        for (int n = 0; n < vendas; ++n) {
            TVendaPdvGravacao v;
            v.CodEmpresa = kEmpresa;
            v.CodCliente = QStringLiteral("00000042");
            v.CodOper = QStringLiteral("001");
            v.DataPedido = QDate(2011, 1, 25);
            v.Usuario = QStringLiteral("ADMIN");
            // Five different products of the twenty, in the order keyed.
            QList<int> escolhidos;
            while (escolhidos.size() < kItensPorVenda) {
                const int p = 1 + int(sorteio.bounded(kProdutos));
                if (!escolhidos.contains(p))
                    escolhidos << p;
            }
            for (int p : escolhidos) {
                TItemVendaPdv i;
                i.CodProd = Produto(p);
                i.Unidade = QStringLiteral("UN");
                i.Quantidade = 1 + int(sorteio.bounded(3));
                i.PrecoUnit = 10;
                v.Itens << i;
            }
            QElapsedTimer relogio;
            relogio.start();
            int repeticoes = 0;
            for (;;) {
                try {
                    TGravaVendaPdv gravador(&ro);
                    // From the number drawn to the commit: how long the save
                    // holds the counter row (with NPDV) that the others wait on.
                    qint64 numerado = -1, anterior = relogio.nsecsElapsed();
                    QStringList passos;
                    gravador.AposPasso = [&](const QString& passo) {
                        const qint64 agora = relogio.nsecsElapsed();
                        if (passo == QLatin1String("numero"))
                            numerado = agora;
                        passos << QStringLiteral("%1=%2").arg(passo).arg((agora - anterior) / 1e6, 0, 'f', 1);
                        anterior = agora;
                    };
                    const QString pedido = gravador.Grava(v);
                    const qint64 fim = relogio.nsecsElapsed();
                    saida << "t " << fim / 1e6 << ' ' << pedido << ' ' << repeticoes << ' '
                          << (numerado < 0 ? 0.0 : (fim - numerado) / 1e6) << ' ' << passos.join(QLatin1Char(','))
                          << ",commit=" << QString::number((fim - anterior) / 1e6, 'f', 1) << Qt::endl;
                    ++gravadas;
                    break;
                } catch (const std::exception& e) {
                    QString texto = QString::fromUtf8(e.what());
                    for (const auto& r : mensagens.registros)
                        texto += QLatin1Char(' ') + r.texto;
                    mensagens.registros.clear();
                    if (ro.InTransaction())
                        ro.Rollback();
                    if ((Conflito(texto) || EsperaEsgotada(texto)) && repeticoes < 20) {
                        ++repeticoes;
                        continue;
                    }
                    saida << "erro " << texto.simplified() << Qt::endl;
                    ++falhas;
                    break;
                }
            }
        }
        saida << "cpu " << (CpuMs() - cpuInicio) << Qt::endl;
        saida << "fim " << gravadas << ' ' << falhas << Qt::endl;
    } catch (const std::exception& e) {
        saida << "erro " << QString::fromUtf8(e.what()).simplified() << Qt::endl;
        return 1;
    }
    return 0;
}

// ------------------------------------------------------------------- root

// The Firebird root of the system's packages (libraries, plugins, character
// sets, messages).
const QString kRaizSistema = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

void Escreve(const QString& arquivo, const QString& texto)
{
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto.toUtf8());
}

// A Firebird root of the benchmark's own at `raiz`: the system's files
// linked in and `configuracao` as its firebird.conf, read by every process
// that has it in FIREBIRD.
void CriaRaiz(const QString& raiz, const QString& configuracao)
{
    QDir().mkpath(raiz);
    for (const char* nome : {"UDF", "intl", "lib", "plugins", "firebird.msg", "plugins.conf", "fbtrace.conf"})
        QFile::link(kRaizSistema + QLatin1Char('/') + QLatin1String(nome), raiz + QLatin1Char('/') + QLatin1String(nome));
    Escreve(raiz + QStringLiteral("/firebird.conf"), configuracao);
}

// ------------------------------------------------------------------ server

// A Firebird server of the benchmark's own on 127.0.0.1.
class TServidorProprio
{
public:
    ~TServidorProprio() { Para(); }

    bool Inicia(const QString& pasta, int porta)
    {
        const QString programa = QStringLiteral("/usr/sbin/firebird");
        const QString seguranca = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
        if (!QFile::exists(programa) || !QFile::exists(seguranca) || !QDir(kRaizSistema).exists()) {
            std::fprintf(stderr, "servidor Firebird não instalado\n");
            return false;
        }
        m_raiz = pasta + QStringLiteral("/raiz");
        m_travas = pasta + QStringLiteral("/travas");
        QDir().mkpath(m_travas);
        const QString copiaSeguranca = pasta + QStringLiteral("/security3.fdb");
        QFile::copy(seguranca, copiaSeguranca);
        QFile::setPermissions(copiaSeguranca, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The copy is the security database of everything started here:
        // the system one may be held by another server meanwhile.
        CriaRaiz(m_raiz,
                 QStringLiteral("UdfAccess = None\nRemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\n"
                                "ServerMode = Super\nSecurityDatabase = %2\n")
                     .arg(porta)
                     .arg(copiaSeguranca));
        Escreve(m_raiz + QStringLiteral("/databases.conf"), QStringLiteral("security.db = %1\n").arg(copiaSeguranca));
        m_senha = QString::number(QRandomGenerator::global()->generate64(), 16);
        QProcess isql;
        isql.setProcessEnvironment(Ambiente());
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                               copiaSeguranca});
        isql.write(QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp;\ncommit;\n")
                       .arg(m_senha)
                       .toUtf8());
        isql.closeWriteChannel();
        if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
            std::fprintf(stderr, "não foi possível preparar a base de segurança: %s\n",
                         isql.readAllStandardError().constData());
            return false;
        }
        m_processo.setProcessEnvironment(Ambiente());
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The port and the address come from the configuration above: a
        // port given with -p makes the server listen on every interface.
        m_processo.start(programa, {QStringLiteral("-e"), m_raiz, QStringLiteral("-el"), m_travas});
        if (!m_processo.waitForStarted(10000)) {
            std::fprintf(stderr, "o servidor Firebird não iniciou\n");
            return false;
        }
        m_prefixo = QStringLiteral("127.0.0.1/%1:").arg(porta);
        // Ready when a connection to a database goes through.
        for (int i = 0; i < 100; ++i) {
            if (m_processo.state() != QProcess::Running)
                break;
            try {
                TDatabase teste(QStringLiteral("TesteServidor"));
                teste.Configura(m_prefixo + copiaSeguranca, QStringLiteral("SYSDBA"), m_senha);
                teste.Open();
                teste.Close();
                // Another server on the port would have answered instead.
                QThread::msleep(300);
                if (m_processo.state() != QProcess::Running)
                    break;
                if (!SoNoLoopback(porta)) {
                    std::fprintf(stderr, "o servidor Firebird escuta a porta %d fora de 127.0.0.1; parado\n", porta);
                    Para();
                    return false;
                }
                return true;
            } catch (const std::exception&) {
                QThread::msleep(100);
            }
        }
        std::fprintf(stderr, "o servidor Firebird não respondeu em 127.0.0.1:%d (porta ocupada? DUDORER_BENCH_PORTA)\n",
                     porta);
        return false;
    }

    void Para()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.terminate();
        if (!m_processo.waitForFinished(10000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

    QString Prefixo() const { return m_prefixo; }
    qint64 Pid() const { return m_processo.processId(); }
    QString Senha() const { return m_senha; }

private:
    // Every listening socket on the port is bound to the loopback address
    // (read from the kernel's socket tables).
    static bool SoNoLoopback(int porta)
    {
        const QString sufixo = QStringLiteral(":%1").arg(porta, 4, 16, QLatin1Char('0')).toUpper();
        int escutando = 0;
        for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
            QFile f(QString::fromLatin1(tabela));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList linhas = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& l : linhas.mid(1)) {
                const QStringList c = l.simplified().split(QLatin1Char(' '));
                if (c.size() < 4 || c[3] != QLatin1String("0A") || !c[1].endsWith(sufixo))
                    continue;
                ++escutando;
                const QString endereco = c[1].left(c[1].size() - sufixo.size());
                if (endereco != QLatin1String("0100007F") && endereco != QLatin1String("00000000000000000000000001000000"))
                    return false;
            }
        }
        return escutando > 0;
    }
    QProcessEnvironment Ambiente() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("FIREBIRD"), m_raiz);
        e.insert(QStringLiteral("FIREBIRD_LOCK"), m_travas);
        return e;
    }
    QProcess m_processo;
    QString m_raiz, m_travas, m_prefixo, m_senha;
};

// ------------------------------------------------------------- coordinator

enum class TNumeracao { Npdv, GeradorPdv, GeradorFilial };

const char* NomeNumeracao(TNumeracao n)
{
    switch (n) {
    case TNumeracao::Npdv:
        return "NPDV";
    case TNumeracao::GeradorPdv:
        return "G_CodPedido_PDV";
    case TNumeracao::GeradorFilial:
        return "GENPDV01";
    }
    return "";
}

struct TResultado {
    double parede = 0;     // ms from "vai" to the last process's end
    std::vector<double> tempos;
    std::vector<double> numerado; // ms from the number to the commit
    // Each terminal's first save (all of them start together, on a cold
    // connection) and the saves after it.
    std::vector<double> primeiras, demais;
    QMap<QString, std::vector<double>> passos; // ms of each step of the save (since the previous one)
    QStringList ordemPassos;
    int gravadas = 0, falhas = 0, repeticoes = 0;
    QStringList erros;
    QStringList conferencia; // failed checks
    int maiorNumero = 0;
    // CPU (ms) the terminals used saving and the server used meanwhile.
    double cpuTerminais = 0, cpuServidor = 0;
};

// The machine's load average of the last minute (the figures move with it).
QString Carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0);
}

double Percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * v.size())) - 1);
    return v[i];
}

class TCoordenador
{
public:
    // pidServidor: the server process whose CPU is counted (0: none, the
    // embedded engine).
    TCoordenador(QString prefixo, QString senha, QString programa, qint64 pidServidor)
        : m_prefixo(std::move(prefixo)), m_senha(std::move(senha)), m_programa(std::move(programa)),
          m_pidServidor(pidServidor)
    {
    }

    TResultado Roda(TNumeracao numeracao, int terminais, int vendasPorTerminal, int rodada)
    {
        TResultado r;
        const QString arquivo = g_pasta->filePath(QStringLiteral("base-%1-%2.fdb").arg(int(numeracao)).arg(rodada));
        QFile::remove(arquivo);
        if (!QFile::copy(CaminhoModelo(), arquivo))
            throw Exception(QStringLiteral("não foi possível copiar a base modelo"));
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The smoke run (embedded) waits for no disk flush.
        if (Fumaca())
            DefineGravacaoForcada(arquivo, QStringLiteral("SYSDBA"), QString(), false);
        const QString banco = m_prefixo + arquivo;
        TDatabase db(QStringLiteral("Coordenador"));
        db.Configura(banco, QStringLiteral("SYSDBA"), m_senha);
        db.Open();
        Prepara(&db, numeracao);

        QList<QProcess*> processos;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DUDORER_BENCH_SENHA"), m_senha);
        if (!ambiente.contains(QStringLiteral("XDG_RUNTIME_DIR")))
            ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), g_pasta->path());
        for (int t = 1; t <= terminais; ++t) {
            auto* p = new QProcess;
            p->setProcessEnvironment(ambiente);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(m_programa, {QStringLiteral("--terminal"), QString::number(rodada * 10 + t), QStringLiteral("--banco"),
                                  banco, QStringLiteral("--vendas"), QString::number(vendasPorTerminal)});
            processos << p;
        }
        for (QProcess* p : processos) {
            while (!p->canReadLine())
                if (!p->waitForReadyRead(60000))
                    throw Exception(QStringLiteral("um terminal não ficou pronto"));
            const QString l = QString::fromUtf8(p->readLine()).trimmed();
            if (l != QLatin1String("pronto"))
                throw Exception(QStringLiteral("terminal: ") + l);
        }
        const double cpuServidorAntes = CpuDoProcesso(m_pidServidor);
        QElapsedTimer relogio;
        relogio.start();
        // Each "vai" leaves at once (a QProcess sends its input only while
        // it is waited on), then the processes are waited for together.
        for (QProcess* p : processos) {
            p->write("vai\n");
            p->waitForBytesWritten(10000);
        }
        for (QProcess* p : processos)
            p->waitForFinished(-1);
        r.parede = relogio.nsecsElapsed() / 1e6;
        r.cpuServidor = CpuDoProcesso(m_pidServidor) - cpuServidorAntes;
        QStringList numeros;
        for (QProcess* p : processos) {
            const QStringList linhas = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            int gravadasTerminal = -1;
            bool primeira = true;
            for (const QString& l : linhas) {
                const QStringList c = l.trimmed().split(QLatin1Char(' '));
                if (c.value(0) == QLatin1String("t")) {
                    r.tempos.push_back(c.value(1).toDouble());
                    (primeira ? r.primeiras : r.demais).push_back(c.value(1).toDouble());
                    primeira = false;
                    numeros << c.value(2);
                    r.repeticoes += c.value(3).toInt();
                    r.numerado.push_back(c.value(4).toDouble());
                    for (const QString& p : c.value(5).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                        if (!r.passos.contains(p.section(QLatin1Char('='), 0, 0)))
                            r.ordemPassos << p.section(QLatin1Char('='), 0, 0);
                        r.passos[p.section(QLatin1Char('='), 0, 0)].push_back(p.section(QLatin1Char('='), 1).toDouble());
                    }
                } else if (c.value(0) == QLatin1String("cpu")) {
                    r.cpuTerminais += c.value(1).toDouble();
                } else if (c.value(0) == QLatin1String("fim")) {
                    gravadasTerminal = c.value(1).toInt();
                    r.gravadas += gravadasTerminal;
                    r.falhas += c.value(2).toInt();
                } else if (c.value(0) == QLatin1String("erro")) {
                    r.erros << l.mid(5);
                }
            }
            if (gravadasTerminal != vendasPorTerminal)
                r.conferencia << QStringLiteral("um terminal gravou %1 de %2 vendas").arg(gravadasTerminal).arg(vendasPorTerminal);
            delete p;
        }
        Confere(&db, numeracao, terminais * vendasPorTerminal, numeros, r);
        db.Close();
        return r;
    }

private:
    static void Exec(TDatabase* db, const QString& sql)
    {
        // Straight to the driver: the blocks' own variables are no parameters.
        QSqlQuery q(db->Db());
        if (!q.exec(sql))
            PLancaErroBanco(q.lastError());
    }
    static QVariant Valor(TDatabase* db, const QString& sql)
    {
        TQueryBdeDbExpress q(db);
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
    }

    static void Prepara(TDatabase* db, TNumeracao numeracao)
    {
        db->StartTransaction();
        Exec(db, QStringLiteral("update or insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', 'VENDA', '2', 'S') "
                                "matching (CODOPER)"));
        Exec(db, QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
        Exec(db, QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
        Exec(db, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin insert into PRODUTO "
                                "(CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values (lpad(:i, 6, '0'), "
                                "'PRODUTO', 'UN', 'S', 0, 'P', 10); insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, "
                                "ESTOQUE, QUANTBLOQUEADA) values ('01', lpad(:i, 6, '0'), '0000', %2, 0); i = i + 1; end end")
                             .arg(kProdutos)
                             .arg(kEstoqueInicial));
        switch (numeracao) {
        case TNumeracao::Npdv:
            Exec(db, QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 0)"));
            break;
        case TNumeracao::GeradorPdv:
            Exec(db, QStringLiteral("update PARACAD set USARGENPDV = 'S'"));
            break;
        case TNumeracao::GeradorFilial:
            Exec(db, QStringLiteral("update or insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO) values ('01', 'S') matching (CODEMPRESA)"));
            break;
        }
        db->Commit();
        if (numeracao == TNumeracao::GeradorFilial)
            TGenPDV(db).FCriaGeneratorsFilial(kEmpresa);
    }

    static void Confere(TDatabase* db, TNumeracao numeracao, int vendas, const QStringList& numeros, TResultado& r)
    {
        auto exige = [&](bool ok, const QString& texto) {
            if (!ok)
                r.conferencia << texto;
        };
        const int cabecalhos = Valor(db, QStringLiteral("select count(*) from PEDIDOC where CODEMPRESA = '01' and TIPOPEDIDO = '55'")).toInt();
        const int distintos =
            Valor(db, QStringLiteral("select count(distinct CODPEDIDO) from PEDIDOC where CODEMPRESA = '01' and TIPOPEDIDO = '55'")).toInt();
        const int itens = Valor(db, QStringLiteral("select count(*) from PEDIDOI where CODEMPRESA = '01' and TIPOPEDIDO = '55'")).toInt();
        exige(cabecalhos == vendas, QStringLiteral("PEDIDOC tem %1 linhas (esperadas %2)").arg(cabecalhos).arg(vendas));
        exige(distintos == vendas, QStringLiteral("PEDIDOC tem %1 números distintos (esperados %2)").arg(distintos).arg(vendas));
        exige(itens == vendas * kItensPorVenda,
              QStringLiteral("PEDIDOI tem %1 linhas (esperadas %2)").arg(itens).arg(vendas * kItensPorVenda));
        QStringList unicos = numeros;
        unicos.removeDuplicates();
        exige(unicos.size() == numeros.size(), QStringLiteral("os terminais receberam números repetidos"));
        r.maiorNumero =
            Valor(db, QStringLiteral("select max(CODPEDIDO) from PEDIDOC where CODEMPRESA = '01' and TIPOPEDIDO = '55'")).toInt();
        if (numeracao == TNumeracao::Npdv) {
            // The counter row rolls back with a failed save: no gap.
            exige(r.maiorNumero == vendas, QStringLiteral("o maior número é %1 (esperado %2: números perdidos)").arg(r.maiorNumero).arg(vendas));
            const int npdv = Valor(db, QStringLiteral("select NUMEROPDV from NPDV where CODEMPRESA = '01'")).toInt();
            exige(npdv == r.maiorNumero, QStringLiteral("NPDV está em %1 e o maior número em %2").arg(npdv).arg(r.maiorNumero));
        }
        // Per product: the ledger carries what was sold, the stock went down by it.
        TQueryBdeDbExpress q(db);
        q.SQL().SetText(QStringLiteral(
            "select p.CODPROD, (select coalesce(sum(i.QUANTIDADE), 0) from PEDIDOI i where i.CODEMPRESA = '01' and "
            "i.TIPOPEDIDO = '55' and i.CODPROD = p.CODPROD), (select coalesce(sum(m.QUANTIDADE), 0) from MVGERAL m where "
            "m.CODEMPRESA = '01' and m.TIPOMOV = '55' and m.CODPROD = p.CODPROD), c.ESTOQUE from PRODUTO p join COMPPROD c on "
            "c.CODEMPRESA = '01' and c.CODPROD = p.CODPROD and c.CODGRADE = '0000' order by p.CODPROD"));
        q.Open();
        int produtos = 0;
        while (!q.Eof()) {
            ++produtos;
            const QString prod = q.DataSet()->Fields(0).AsString();
            const double vendido = q.DataSet()->Fields(1).AsFloat();
            const double razao = q.DataSet()->Fields(2).AsFloat();
            const double estoque = q.DataSet()->Fields(3).AsFloat();
            exige(qAbs(vendido - razao) < 1e-6,
                  QStringLiteral("produto %1: vendido %2, no razão %3").arg(prod).arg(vendido).arg(razao));
            exige(qAbs(estoque - (kEstoqueInicial - vendido)) < 1e-6,
                  QStringLiteral("produto %1: estoque %2, esperado %3").arg(prod).arg(estoque).arg(kEstoqueInicial - vendido));
            q.Next();
        }
        exige(produtos == kProdutos, QStringLiteral("%1 produtos conferidos").arg(produtos));
    }

    QString m_prefixo, m_senha, m_programa;
    qint64 m_pidServidor = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--terminal")))
        return Terminal(args);

    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString modelo = CaminhoModelo();
    if (!QFile::exists(modelo)) {
        std::fprintf(stderr, "base modelo ausente: %s (crie com: ctest --test-dir build -R criar_template)\n",
                     qPrintable(modelo));
        return 1;
    }
    g_pasta = std::make_unique<QTemporaryDir>();
    // The smoke run is always embedded: the suite may run where no server
    // can be started.
    const bool embutido = Fumaca() || qEnvironmentVariable("DUDORER_BENCH_EMBUTIDO") == QLatin1String("1");
    TServidorProprio servidor;
    QString prefixo, senha;
    if (embutido) {
        // One root and one lock folder for every process of this run: the
        // embedded engine shares a database with other processes only in
        // SuperClassic mode (in Super, the default, the first process holds
        // the file alone).
        if (!QDir(kRaizSistema).exists()) {
            std::fprintf(stderr, "Firebird não instalado em %s\n", qPrintable(kRaizSistema));
            return 1;
        }
        const QString raiz = g_pasta->filePath(QStringLiteral("raiz"));
        CriaRaiz(raiz, QStringLiteral("ServerMode = SuperClassic\n"));
        qputenv("FIREBIRD", raiz.toLocal8Bit());
        const QString travas = g_pasta->filePath(QStringLiteral("travas"));
        QDir().mkpath(travas);
        qputenv("FIREBIRD_LOCK", travas.toLocal8Bit());
        std::printf("modo embutido, travas em %s\n", qPrintable(travas));
    } else {
        const int porta = qEnvironmentVariableIsEmpty("DUDORER_BENCH_PORTA") ? 3061
                                                                              : qEnvironmentVariable("DUDORER_BENCH_PORTA").toInt();
        if (!servidor.Inicia(g_pasta->path(), porta)) {
            std::fprintf(stderr, "sem servidor próprio; rode com DUDORER_BENCH_EMBUTIDO=1 para o modo embutido\n");
            return 1;
        }
        prefixo = servidor.Prefixo();
        senha = servidor.Senha();
        std::printf("servidor próprio em 127.0.0.1 (%s)\n", qPrintable(prefixo));
    }
    int codigo = 0;
    try {
        TCoordenador coordenador(prefixo, senha, app.applicationFilePath(), embutido ? 0 : servidor.Pid());
        int rodada = 0;
        // DUDORER_BENCH_SO_NPDV=1: only the NPDV numbering.
        // The smoke run leaves out the eight terminals: the same saves as
        // the four, and starting eight processes (each reads the layout on
        // its own embedded engine) takes most of its time on two cores.
        const bool oitoTerminais = !Fumaca();
        const bool soNpdv = qEnvironmentVariable("DUDORER_BENCH_SO_NPDV") == QLatin1String("1");
        for (TNumeracao n : {TNumeracao::Npdv, TNumeracao::GeradorPdv, TNumeracao::GeradorFilial}) {
            if (soNpdv && n != TNumeracao::Npdv)
                continue;
            const TResultado so = coordenador.Roda(n, 1, kVendas, ++rodada);
            const TResultado quatro = coordenador.Roda(n, 4, kVendas / 4, ++rodada);
            const TResultado oito = oitoTerminais ? coordenador.Roda(n, 8, kVendas / 8, ++rodada) : TResultado();
            std::printf("\nNumeração por %s (carga média da máquina ao fim: %s)\n", NomeNumeracao(n), qPrintable(Carga()));
            std::printf("  1 terminal, %d vendas: %.0f ms de parede, gravação mediana %.1f ms, p95 %.1f ms\n", kVendas, so.parede,
                        Percentil(so.tempos, 0.5), Percentil(so.tempos, 0.95));
            struct Linha {
                const TResultado* r;
                int terminais;
                double metaP95;
            };
            std::vector<Linha> linhas{Linha{&quatro, 4, 1000}};
            if (oitoTerminais)
                linhas.push_back(Linha{&oito, 8, 300});
            for (const Linha& l : linhas) {
                const TResultado& r = *l.r;
                const double razao = so.parede > 0 ? r.parede / so.parede : 0.0;
                const double p95 = Percentil(r.tempos, 0.95);
                std::printf("  %d terminais, %d x %d vendas: %.0f ms de parede (%.2fx um terminal; meta <= 2x: %s), "
                            "gravação mediana %.1f ms, p95 %.1f ms (meta <= %.0f ms: %s), máximo %.1f ms\n",
                            l.terminais, l.terminais, kVendas / l.terminais, r.parede, razao,
                            razao <= 2 ? "atingida" : "NÃO atingida", Percentil(r.tempos, 0.5), p95, l.metaP95,
                            p95 <= l.metaP95 ? "atingida" : "NÃO atingida", Percentil(r.tempos, 1.0));
                std::printf("    do número ao commit: mediana %.1f ms, p95 %.1f ms; gravadas %d, recusadas %d, "
                            "regravadas após conflito %d, maior número %d\n",
                            Percentil(r.numerado, 0.5), Percentil(r.numerado, 0.95), r.gravadas, r.falhas, r.repeticoes,
                            r.maiorNumero);
                QStringList passos;
                for (const QString& p : r.ordemPassos)
                    passos << QStringLiteral("%1 %2").arg(p).arg(Percentil(r.passos.value(p), 0.95), 0, 'f', 1);
                std::printf("    passos da gravação (p95 em ms, desde o passo anterior): %s\n",
                            qPrintable(passos.join(QStringLiteral(", "))));
                std::printf("    primeira gravação de cada terminal (todos começam juntos): mediana %.1f ms, máximo %.1f ms; "
                            "as demais: mediana %.1f ms, p95 %.1f ms\n",
                            Percentil(r.primeiras, 0.5), Percentil(r.primeiras, 1.0), Percentil(r.demais, 0.5),
                            Percentil(r.demais, 0.95));
                std::printf("    CPU por venda: terminais %.1f ms, servidor %.1f ms\n", r.cpuTerminais / kVendas,
                            r.cpuServidor / kVendas);
            }
            std::printf("  do número ao commit, 1 terminal: mediana %.1f ms, p95 %.1f ms\n", Percentil(so.numerado, 0.5),
                        Percentil(so.numerado, 0.95));
            QStringList passos;
            for (const QString& p : so.ordemPassos)
                passos << QStringLiteral("%1 %2").arg(p).arg(Percentil(so.passos.value(p), 0.5), 0, 'f', 1);
            std::printf("  passos da gravação, 1 terminal (mediana em ms, desde o passo anterior): %s\n",
                        qPrintable(passos.join(QStringLiteral(", "))));
            std::printf("  CPU por venda, 1 terminal: terminal %.1f ms, servidor %.1f ms\n", so.cpuTerminais / kVendas,
                        so.cpuServidor / kVendas);
            for (const TResultado* r : {&so, &quatro, &oito}) {
                for (const QString& e : r->erros.mid(0, 5))
                    std::printf("  erro: %s\n", qPrintable(e));
                for (const QString& c : r->conferencia)
                    std::printf("  FALHA: %s\n", qPrintable(c));
                if (!r->conferencia.isEmpty() || r->falhas > 0)
                    codigo = 1;
            }
            if (so.conferencia.isEmpty() && quatro.conferencia.isEmpty() && oito.conferencia.isEmpty())
                std::printf("  conferência (%s terminais): %d pedidos, %d números distintos, %d itens, razão e "
                            "estoque por produto ok\n",
                            oitoTerminais ? "1, 4 e 8" : "1 e 4", kVendas, kVendas, kVendas * kItensPorVenda);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        codigo = 1;
    }
    servidor.Para();
    g_pasta.reset();
    return codigo;
}
