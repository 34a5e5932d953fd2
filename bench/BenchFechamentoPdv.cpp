// The write of a closed sale, from the confirmation to the commit: a sale of
// 50 items paid with 3 cheques and 12 instalments, with the stock and total
// checks on. Timed first on the empty template, then after filling 200,000
// receivables (2,000 of the sale's customer), 100,000 cheques, 1,000,000
// stock movements and 300,000 orders. Goals: at most 1 s, and at most 1.5
// times the empty-database time (a full scan in the checks shows up as the
// ratio). The million movements are of other products than the sale's: the
// ledger's own cost of a product with history is measured by bench_mvgeral.
// Each figure is the median of 31 closings (3 in the smoke run) after one
// that warms the caches, on the wall clock and in CPU time of the process
// (the embedded engine's threads included); the ratio is judged in CPU time,
// which a loaded machine and the disk flushes of the commits disturb less.
// The customer checks of the receivables and cheque pages (overdue debts,
// credit limit, blocking cheques) are timed the same way, on their own.
// DUDORER_BENCH_ESCALA scales the filled volumes (default 1, about three
// minutes of loading; 0.05 is a quick look; 0.01 in the smoke run).
#include "BaseBench.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/closing/GravaFechamentoPdv.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kItens = 50;
const int kVezes = Fumaca() ? 3 : 31; // closings a median is taken of
constexpr double kPreco = 10;
std::unique_ptr<TDatabase> g_ro;

// The sales screen's writer: the order, its 50 items and their movements.
class TTelaBench : public ITelaVendaPdv
{
public:
    int Numero = 0;
    QString PGravaPedido(bool, int) override
    {
        ++Numero;
        const QString pedido = QStringLiteral("%1").arg(900000 + Numero, 8, 10, QLatin1Char('0'));
        const QDateTime data(QDate(2011, 1, 25), QTime(0, 0));
        TQueryBdeDbExpress c(g_ro.get());
        c.SQL().SetText(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                                       "FATURADO) values ('01', '55', :P, '00000042', :D, '001', 'S')"));
        c.Params().Items(0).SetValue(pedido);
        c.Params().Items(1).SetValue(data);
        c.ExecSQL();
        TQueryBdeDbExpress i(g_ro.get());
        i.SQL().SetText(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                       "CODGRADE, QUANTIDADE, PRECOUNIT) values ('01', '55', :P, :I, '00000042', :R, '0000', 1, "
                                       ":V)"));
        TQueryBdeDbExpress m(g_ro.get());
        m.SQL().SetText(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                       "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '00000042', :P, :R, '0000', :D, "
                                       "'55', 1)"));
        for (int k = 1; k <= kItens; ++k) {
            const QString prod = QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0'));
            i.Params().Items(0).SetValue(pedido);
            i.Params().Items(1).SetValue(k);
            i.Params().Items(2).SetValue(prod);
            i.Params().Items(3).SetValue(kPreco);
            i.ExecSQL();
            m.Params().Items(0).SetValue(pedido);
            m.Params().Items(1).SetValue(prod);
            m.Params().Items(2).SetValue(data);
            m.ExecSQL();
        }
        return pedido;
    }
    TConexao* ConexaoVenda() override { return g_ro.get(); }
    double FTaxaAumentoPrecoVenda() override { return 0; }
    bool FIncluiEncargoItemVenda() override { return false; }
    void PRecalculaPrecosVenda(bool) override {}
    void PCamposLimpa() override {}
    void PCamposEnabled() override {}
    void PFinalBotoesHab() override {}
    void PFinalBotoesDesab() override {}
    void DefineNovaVendaAoAtivar() override {}
};

void Configura()
{
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTCXA, GERAREC) values ('001', 'VENDA', "
                           "'2', '2', 'S')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('012', '12 X', 12)"));
    Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', '2011-01-01', '2011-12-31')"));
    Executa(QStringLiteral("delete from SALDOST where CODEMPRESA = '01'"));
    Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) values ('01', '2011-01-01', 0, 0)"));
    Executa(QStringLiteral("update PARAFAT set CTACXAVDVISTA = '1010001', CTACXAVDPRE = '1010002', GERARCXAPRE = 'N', "
                           "TPDOCPDVN = 'DP'"));
    Executa(QStringLiteral("update PARAPDV set FINANCEIROSEMCAIXACHECKOUT = 'N', DIASSEGURANCABLOQCHEQUE = 3"));
    Executa(QStringLiteral("update PARACAD set CHECATOTAISFINALPDV = 'S', LIQUIDARDOCAVISTAREC = 'N'"));
    Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 50) do begin insert into PRODUTO "
                           "(CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values (lpad(:i, 6, '0'), "
                           "'PRODUTO', 'UN', 'S', 0, 'P', 10); i = i + 1; end end"));
}

void Preenche(double escala)
{
    auto n = [escala](int v) { return QString::number(qMax(1, int(v * escala))); };
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin insert into DOCUREC "
                           "(CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, SITUACAO, DT_VENCIMENTO, "
                           "NUMDOCORIG) values ('01', 'DP', 'B' || :i, iif(mod(:i, 100) = 0, '00000042', lpad(mod(:i, 5000) + "
                           "100, 8, '0')), 10, 10, '1', dateadd(mod(:i, 700) day to date '2010-06-01'), '55' || lpad(:i, 8, "
                           "'0')); i = i + 1; end end")
                .arg(n(200000)));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin insert into PRETERC "
                           "(CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODCLIENTE, VLRCHEQUE, LANCADO, DT_ENTRADA, "
                           "NUMDOCORIG) values ('01', '237', '1', '1', 'B' || :i, lpad(mod(:i, 5000) + 100, 8, '0'), 10, 'S', "
                           "date '2010-06-01', '55' || lpad(:i, 8, '0')); i = i + 1; end end")
                .arg(n(100000)));
    Executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin insert into PEDIDOC "
                           "(CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO) values ('01', '55', lpad(:i, "
                           "8, '0'), '00000100', date '2010-06-01', 'S'); i = i + 1; end end")
                .arg(n(300000)));
    // Each product's movements come in date order, as a ledger fills day by
    // day: a movement dated before others would make the ledger's trigger
    // walk every later one, and the load would grow with the square.
    Executa(QStringLiteral("execute block as declare i integer = 1; declare n integer = %1; begin while (i <= n) do begin "
                           "insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '00000100', lpad(:i / 50, 8, '0'), "
                           "lpad(mod(:i, 50) + 51, 6, '0'), '0000', dateadd((:i * 500) / :n day to date '2010-01-01'), '55', "
                           "1); i = i + 1; end end")
                .arg(n(1000000)));
}

const char* Meta(bool atingida)
{
    return atingida ? "atingida" : "NÃO atingida";
}

struct Tempo {
    double relogio = 0, cpu = 0;
};

// One closing, timed from the confirmation to the commit (ms).
Tempo Fecha(TTelaBench& tela, TParametrosPdv& par)
{
    TEstadoFechamentoPdv e;
    TParametrosTotaisPdv p;
    TTotaisFechamentoPdv t(e, p);
    t.TotalGeral = kItens * kPreco;
    const double cheque = 50;
    for (int k = 0; k < 3; ++k) {
        DadosChequePdv& c = e.ArrayCh[k];
        c.Dt_Emissao = c.Dt_Entrada = QStringLiteral("25/01/2011");
        c.CodCliente = QStringLiteral("00000042");
        c.CodBanco = QStringLiteral("001");
        c.CodAgen = QStringLiteral("1");
        c.Conta = QStringLiteral("9");
        c.NumCheque = QStringLiteral("%1").arg(tela.Numero * 10 + k);
        c.Valor = cheque;
        e.VlrCheque += cheque;
    }
    e.ChequeInformado = true;
    e.ReceberInformado = true;
    e.VlrReceber = t.TotalGeral - 3 * cheque;
    t.ValorPago = t.TotalGeral;
    t.PValorTroco();
    TDadosGravacaoFechamento d;
    d.CodCliente = QStringLiteral("00000042");
    d.CodPrazo = QStringLiteral("012");
    TGravaFechamentoPdv gravador(&tela, par, e, t);
    QElapsedTimer relogio;
    relogio.start();
    const double cpu = CpuMs();
    gravador.Grava(d);
    return {relogio.nsecsElapsed() / 1e6, CpuMs() - cpu};
}

// Medians of the wall and CPU times of `vezes` closings.
Tempo Mediana(TTelaBench& tela, TParametrosPdv& par, int vezes)
{
    std::vector<double> r, c;
    for (int i = 0; i < vezes; ++i) {
        const Tempo t = Fecha(tela, par);
        r.push_back(t.relogio);
        c.push_back(t.cpu);
    }
    std::sort(r.begin(), r.end());
    std::sort(c.begin(), c.end());
    return {r[r.size() / 2], c[c.size() / 2]};
}

// The customer checks the receivables and cheque pages run before the
// confirmation: overdue debts (receivables and blocking cheques), the credit
// limit (PCREDITODISPONIVEL) and the blocking cheques alone, for the sale's
// customer (2,000 receivables when filled) and for one with none, who makes
// a check that reads more than the customer's own rows read everything (ms).
double Checagens(TParametrosPdv& par)
{
    QElapsedTimer relogio;
    relogio.start();
    const QDate mov(2011, 1, 25);
    for (const QString& cliente : {QStringLiteral("00000042"), QStringLiteral("00000043")}) {
        FClienteEmDebitoPdv(g_ro.get(), par, QStringLiteral("01"), cliente, mov);
        FTemChequeBloqueio(g_ro.get(), par, QStringLiteral("01"), cliente, mov);
        TQueryBdeDbExpress q(g_ro.get());
        q.SQL().SetText(QStringLiteral("select PLIMITE, PCREDITO from PCREDITODISPONIVEL(:E, :C)"));
        q.Params().Items(0).SetValue(QStringLiteral("01"));
        q.Params().Items(1).SetValue(cliente);
        q.Open();
    }
    return relogio.nsecsElapsed() / 1e6;
}

double MedianaChecagens(TParametrosPdv& par)
{
    std::vector<double> t;
    for (int i = 0; i < 11; ++i)
        t.push_back(Checagens(par));
    return MedianaValores(std::move(t));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    const double escala = EscalaDoAmbiente();
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().DataMovimento = QStringLiteral("25/01/2011");
    TGravadorMensagens mensagens;
    try {
        Configura();
        g_ro = std::make_unique<TDatabase>(QStringLiteral("RoDuduriv"));
        g_ro->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
        g_ro->Open();
        TTelaBench tela;
        TParametrosPdv par(g_ro.get());
        par.Abre();
        Fecha(tela, par); // warms the caches and prepared statements
        const Tempo vazia = Mediana(tela, par, kVezes);
        Checagens(par);
        const double checagensVazia = MedianaChecagens(par);
        g_ro->Close();
        QElapsedTimer carga;
        carga.start();
        Preenche(escala);
        std::printf("carga dos dados (escala %.3f): %.1f s\n", escala, carga.elapsed() / 1000.0);
        g_ro->Open();
        par.Abre();
        Fecha(tela, par); // the same warming on the filled base
        const Tempo cheia = Mediana(tela, par, kVezes);
        Checagens(par);
        const double checagensCheia = MedianaChecagens(par);
        std::printf("\nEncerramento de venda (50 itens, 12 parcelas, 3 cheques)\n");
        const double razaoCpu = vazia.cpu > 0 ? cheia.cpu / vazia.cpu : 0.0;
        std::printf("relógio: base vazia %.1f ms   base cheia %.1f ms (meta <= 1000 ms, %s)   razão %.2f\n",
                    vazia.relogio, cheia.relogio, Meta(cheia.relogio <= 1000),
                    vazia.relogio > 0 ? cheia.relogio / vazia.relogio : 0.0);
        std::printf("CPU:     base vazia %.1f ms   base cheia %.1f ms   razão %.2f (meta <= 1,5, %s)   [medianas de %d]\n",
                    vazia.cpu, cheia.cpu, razaoCpu, Meta(razaoCpu <= 1.5), kVezes);
        std::printf("Checagens do cliente nas páginas de receber e cheques (2 clientes)\n");
        std::printf("base vazia %.2f ms   base cheia %.2f ms   razão %.2f (o limite de crédito soma os 2.000 títulos do "
                    "cliente)\n",
                    checagensVazia, checagensCheia,
                    checagensVazia > 0 ? checagensCheia / checagensVazia : 0.0);
        if (!mensagens.Textos().isEmpty())
            std::printf("mensagens: %s\n", qPrintable(mensagens.Textos().first()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    g_ro.reset();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
