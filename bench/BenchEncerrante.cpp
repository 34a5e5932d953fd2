// Closing a shift of 16 nozzles (8 tanks, 4 fuels), 6 attendants, 2,000
// coupons (2,400 items) and 300 cash records, on a private copy of the
// template database (embedded engine):
// - filling the grids as the closing date's Enter does (opening, nozzles
//   with the coupons' litres and calibrations, attendants' cash, products):
//   goal at most 2 s and at most 2x plain reads of the same rows the screen
//   shows, in alternated pairs (ParesAlternados.h: median ratio and spread,
//   CPU and wall);
// - the Ok save of the closing (16 FECHAMI, 8 FECHAMP, 6 FECHAMF, 8 ledger
//   exits and the cash postings, with their log rows): goal at most 2 s.
// Between two saves the closing is deleted again, untimed.
#include "BaseBench.h"
#include "ParesAlternados.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "fuel/shifts/DadosEncerrante.h"
#include "fuel/shifts/GravaEncerrante.h"
#include "fuel/shifts/LeitorEncerrante.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// 2,000 coupons; with one coupon in five holding a second item, this gives the 2,400 VENDPDV rows.
constexpr int kCupons = 2000;
constexpr int kFrentistas = 6;
constexpr int kTanques = 8;
constexpr int kBicos = 16;
// The shift day; the insert literals '2026-03-10' and the LoginContext date in main spell the same
// day and must change with it.
const QDate kDia(2026, 3, 10);

// Shift control number of attendant f, 15 digits: Controle(0) is "000000000000001". It ties
// MVTURNO, ENCERRA, MVABAST and the cash tables to one attendant's opening.
QString Controle(int f) { return QStringLiteral("%1").arg(f + 1, 15, 10, QLatin1Char('0')); }
// Tank code: Tanque(0) is "01/01", Tanque(7) is "08/01".
QString Tanque(int t) { return QStringLiteral("%1/01").arg(t + 1, 2, 10, QLatin1Char('0')); }
QString Grade(int t) { return QStringLiteral("%101").arg(t + 1, 2, 10, QLatin1Char('0')); }
// The four fuels by tank: Produto(5) is "000011", so tanks t and t + 4 hold the same fuel.
QString Produto(int t) { return QStringLiteral("00001%1").arg(t % 4); }
// Nozzle b sits on tank b / 2.
QString Bico(int b) { return QStringLiteral("%1/%2").arg(b / 2 + 1, 2, 10, QLatin1Char('0')).arg(b % 2 + 1, 2, 10, QLatin1Char('0')); }

// One VENDPDV row: the coupon's number, the item's position in it (1 or 2) and the nozzle index, 0
// to 15.
struct TItem {
    int cupom, item, bico;
};

// Rows are written parents first: products before the tanks that name them, tanks before their
// nozzles, attendants before their shift openings, and coupons before their items.
void Preenche()
{
    QSqlDatabase db = g_conexao->Db();
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
    for (int p = 0; p < 4; ++p)
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA) values ('00001%1', "
                               "'COMBUSTIVEL %1', '001', 'L')").arg(p));
    // Index lists 0..n-1 that InsereEmTransacao passes one at a time to the row lambdas.
    std::vector<int> tanques(kTanques), bicos(kBicos), frentistas(kFrentistas);
    for (int i = 0; i < kTanques; ++i)
        tanques[size_t(i)] = i;
    for (int i = 0; i < kBicos; ++i)
        bicos[size_t(i)] = i;
    for (int i = 0; i < kFrentistas; ++i)
        frentistas[size_t(i)] = i;
    InsereEmTransacao(db,
                      QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                                     "('01', ?, 'TANQUE', 2, ?)"),
                      tanques, [](QSqlQuery& q, int t) {
                          q.addBindValue(Tanque(t));
                          q.addBindValue(Produto(t));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, PRECOVENDA, PRECOPISTA, "
                                     "VIRABOMBA, ENCERRANTEINI, CODCONCENTRADOR) values ('01', ?, ?, 'BICO', 5, 5, 1000000, ?, ?)"),
                      bicos, [](QSqlQuery& q, int b) {
                          q.addBindValue(Bico(b));
                          q.addBindValue(Tanque(b / 2));
                          // Each nozzle's starting meter reading is 10,000 per index: nozzle 15
                          // starts at 150,000.
                          q.addBindValue(10000.0 * b);
                          // Concentrator codes run from "001" to "016", one per nozzle.
                          q.addBindValue(QStringLiteral("%1").arg(b + 1, 3, 10, QLatin1Char('0')));
                      });
    InsereEmTransacao(db, QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values (?, 'FRENTISTA')"), frentistas,
                      [](QSqlQuery& q, int f) { q.addBindValue(QStringLiteral("%1").arg(f + 1, 4, 10, QLatin1Char('0'))); });
    // One open ('N') shift per attendant on the day, each with its own control number; the plain
    // reads find them through STATUS = 'N'.
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, DTTERMINO, HRTERMINO, CODTURNO, "
                                     "CODVENDEDOR, NUMORD, CONTROLE, STATUS) values ('01', '2026-03-10', '06:00:00', "
                                     "'2026-03-10', '14:00:00', '01', ?, '000000000000009', ?, 'N')"),
                      frentistas, [](QSqlQuery& q, int f) {
                          q.addBindValue(QStringLiteral("%1").arg(f + 1, 4, 10, QLatin1Char('0')));
                          q.addBindValue(Controle(f));
                      });
    // Coupon i of attendant i % 6, paid in cash, by card or by cheque; every
    // fifth coupon has a second item: 2,400 items.
    static const char* const formas[] = {"VLRDINHEIRO", "VLRCARTAO", "VLRCHEQUE"};
    // Pass k writes the coupons with i ≡ k (mod 3) and puts their value in the k-th payment
    // column: 667 cash, 667 card and 666 cheque coupons, 2,000 in all.
    for (int k = 0; k < 3; ++k) {
        std::vector<int> da;
        for (int i = k; i < kCupons; i += 3)
            da.push_back(i);
        InsereEmTransacao(db,
                          QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, CODTURNO, CODVENDEDOR, "
                                         "DT_MOVIMENTO, CANCELADO, %1) values ('01', '001', ?, ?, '01', ?, '2026-03-10', 'N', ?)")
                              .arg(QLatin1String(formas[k])),
                          da, [](QSqlQuery& q, int i) {
                              q.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                              // A coupon's control number and seller code both come from i % 6, so
                              // coupon 7 belongs to attendant 0002 and control ...002.
                              q.addBindValue(Controle(i % kFrentistas));
                              q.addBindValue(QStringLiteral("%1").arg(i % kFrentistas + 1, 4, 10, QLatin1Char('0')));
                              // Coupons with a second item are worth 100 and the rest 50, matching
                              // 10 litres at 5 per item.
                              q.addBindValue(i % 5 == 0 ? 100.0 : 50.0);
                          });
    }
    std::vector<TItem> itens;
    for (int i = 0; i < kCupons; ++i) {
        // The first item uses nozzle i % 16 and the second uses (i + 7) % 16; coupon 0 thus sells
        // on nozzles 0 and 7, and the 400 multiples of 5 add 400 items to the 2,000.
        itens.push_back({i, 1, i % kBicos});
        if (i % 5 == 0)
            itens.push_back({i, 2, (i + 7) % kBicos});
    }
    InsereEmTransacao(db,
                      QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, CODBICO, QUANTIDADE, "
                                     "VLRUNIT, VLRDESC, LITRAGEMBOMBA, CANCELADO) values ('01', '001', ?, ?, ?, ?, ?, 10, 5, 0, 10, 'N')"),
                      itens, [](QSqlQuery& q, const TItem& it) {
                          q.addBindValue(QStringLiteral("%1").arg(it.cupom, 6, 10, QLatin1Char('0')));
                          q.addBindValue(it.item);
                          // The product and the grid follow the nozzle's tank (bico / 2), so an
                          // item's fuel is the one its nozzle's tank holds.
                          q.addBindValue(Produto(it.bico / 2));
                          q.addBindValue(Grade(it.bico / 2));
                          q.addBindValue(Bico(it.bico));
                      });
    // One calibration draw per nozzle.
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVABAST (DATA, HORA, CODBICO, LITRAGEM, CONTROLE, EMITIDO) values "
                                     "('2026-03-10', '08:00:00', ?, 5, ?, 'A')"),
                      bicos, [](QSqlQuery& q, int b) {
                          q.addBindValue(Bico(b));
                          // The 16 draws are spread over the attendants by b % 6, 5 litres each,
                          // all with EMITIDO 'A' as the calibration sum in LeiturasSimples
                          // expects.
                          q.addBindValue(Controle(b % kFrentistas));
                      });
    // 300 cash records: supplies and withdrawals, vouchers, expenses.
    std::vector<int> caixa(100);
    // The same 100 indexes feed all three cash tables below, giving the 300 cash records.
    for (int i = 0; i < 100; ++i)
        caixa[size_t(i)] = i;
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVSANGSUPR (CODEMPRESA, CONTROLE, TIPOMOV, VLRMOV, CONSIDERAR_NO_ENCERRANTE) "
                                     "values ('01', ?, ?, 10, 'S')"),
                      caixa, [](QSqlQuery& q, int i) {
                          q.addBindValue(Controle(i % kFrentistas));
                          // Odd indexes are supplies ('SU') and even ones withdrawals ('SA'), 50
                          // of each.
                          q.addBindValue(i % 2 ? QStringLiteral("SU") : QStringLiteral("SA"));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVLANCVALE (CODEMPRESA, CONTROLE, CODCLIENTE, CODVENDEDOR, CODDOCTO, VALOR) "
                                     "values ('01', ?, '000001', '0001', ?, 10)"),
                      caixa, [](QSqlQuery& q, int i) {
                          q.addBindValue(Controle(i % kFrentistas));
                          q.addBindValue(QStringLiteral("V%1").arg(i));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVLANCDESP (CODEMPRESA, CONTROLE, CODVENDEDOR, CONTACX, HISTORICO, VALOR, "
                                     "VLRDINHEIRO) values ('01', ?, '0001', '1101001', 'DESPESA', 5, 5)"),
                      caixa, [](QSqlQuery& q, int i) { q.addBindValue(Controle(i % kFrentistas)); });
    // Without a where clause this sets the cash accounts and flags on every PARAPOSTO row.
    Executa(QStringLiteral("update PARAPOSTO set CTACXENCDINHEIRO = '1101001', CTACXENCCARTAO = '1101002', "
                           "CTACXENCCHEQUE = '1101003', CTACXENCCHEQUEPRE = '1101004', CTACXENCCONVENIO = '1101005', "
                           "CTACXENCRECEBER = '1101006', CTACXENCTIQUETES = '1101007', CTACXENCCARTAFRETE = '1101008', "
                           "CTACXENCCTF = '1101009', CTACXENCCHTROCO = '1101010', SUPENCERRANTE = 'S', "
                           "SANENCERRANTE = 'S', GERAPEDDIFENC = 'S', PERMITEDIFENC = 'S', ENCFINALMENOR = '', LERVENDASENC = 'N'"));
    Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values ('01', '2026-01-01', 0)"));
}

// What the closing date's Enter reads, as the screen does it.
TDadosEncerrante Le()
{
    // Each call builds a new reader and an empty closing record, filled only with the header the
    // screen would hold. A closing already saved for the day makes FExisteFechamento true and Le
    // throw, which is why BM_Gravacao deletes each save before the next round.
    TLeitorEncerrante leitor(g_conexao.get());
    TDadosEncerrante d;
    d.CodEmpresa = QStringLiteral("01");
    d.CodTurno = QStringLiteral("01");
    d.DescricaoTurno = QStringLiteral("MANHA");
    d.DtEncerra = kDia;
    d.DtAbertura = kDia;
    d.HrEncerra = QStringLiteral("14:00:00");
    // The checks short-circuit from left to right: the nozzles are read only after a found opening
    // and no earlier shift still open.
    if (leitor.FExisteFechamento(d.CodEmpresa, d.DtEncerra, d.CodTurno) || !leitor.FAbreAbertura(d)
        || leitor.FTurnoAnteriorAberto(d) || !leitor.FMostraBombas(d, TRecalculaBico(false)))
        throw Exception(QStringLiteral("abertura do turno não encontrada"));
    leitor.PMostraFrentistas(d, QStringLiteral("S"), QStringLiteral("S"), false);
    leitor.PMontaProdutosCombustivel(d);
    return d;
}

void BM_Preenchimento(benchmark::State& estado)
{
    for (auto _ : estado) {
        const TDadosEncerrante d = Le();
        if (d.Bicos.size() != size_t(kBicos) || d.Frentistas.size() != size_t(kFrentistas))
            estado.SkipWithError("grades incompletas");
    }
}

// The plain reads of the same rows the screen shows, with plain Qt SQL
// (bound, forward only, every value read once): whether a closing exists,
// the shift's openings and the earlier ones still open, the nozzles with
// their tanks and products, the calibrations and the coupon items summed by
// nozzle, the shift's coupons with their payments, the cash records summed
// by control number and the fuels' costs.
void LeiturasSimples()
{
    QSqlDatabase db = g_conexao->Db();
    QStringList controles;
    for (int f = 0; f < kFrentistas; ++f)
        controles << Controle(f);
    // Six placeholders, one per attendant's control number; kFrentistas and this list must change
    // together.
    const QString em = QStringLiteral("(?, ?, ?, ?, ?, ?)");
    int linhas = 0;
    // Prepares, binds the values in order, reads every column of every row and adds the rows to
    // linhas, which is shared by all the reads below; a failed prepare or exec goes to
    // PLancaErroBanco.
    auto le = [&](const QString& sql, const QVariantList& valores) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            PLancaErroBanco(q.lastError());
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec())
            PLancaErroBanco(q.lastError());
        // The column count is read from the result because "b.*" makes the nozzle read's width
        // depend on the table.
        const int colunas = q.record().count();
        while (q.next()) {
            for (int c = 0; c < colunas; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++linhas;
        }
    };
    QVariantList ctl;
    for (const QString& c : controles)
        ctl << c;
    // The day is bound as midnight of kDia.
    const QVariant empresa = QStringLiteral("01"), dia = QDateTime(kDia, QTime(0, 0));
    le(QStringLiteral("select 1 from FECHAMC where CODEMPRESA = ? and DTENCERRA = ? and CODTURNO = ?"),
       {empresa, dia, QStringLiteral("01")});
    le(QStringLiteral("select m.CODVENDEDOR, m.CONTROLE, m.HRABERTURA, v.NOME from MVTURNO m left join VENDEND v on "
                      "v.CODVENDEDOR = m.CODVENDEDOR where m.CODEMPRESA = ? and m.DTMOVIMENTO = ? and m.CODTURNO = ? and "
                      "m.STATUS = 'N' order by m.CODVENDEDOR"),
       {empresa, dia, QStringLiteral("01")});
    le(QStringLiteral("select DTMOVIMENTO, HRABERTURA from MVTURNO where CODEMPRESA = ? and STATUS = 'N' and DTMOVIMENTO <= ?"),
       {empresa, dia});
    le(QStringLiteral("select b.*, t.DESCRICAO, t.CODPROD, t.CAPACIDADE, p.DESCRICAO, p.UNIDADESAIDA from BOMBAS b left "
                      "join TANQUES t on t.CODEMPRESA = b.CODEMPRESA and t.CODTANQUE = b.CODTANQUE left join PRODUTO p on "
                      "p.CODPROD = t.CODPROD where b.CODEMPRESA = ? order by b.CODBICO"),
       {empresa});
    le(QStringLiteral("select CODBICO, sum(LITRAGEM) from MVABAST where EMITIDO = 'A' and CONTROLE in ") + em +
           QStringLiteral(" group by CODBICO"),
       ctl);
    // Fourteen values are bound in order: company, the six controls, company again, the six
    // controls, and the fuel group "001" set in main. Each item's value is cut to cents, with
    // 0.000001 absorbing floating error: 10 × 5 − 0 gives 5000.000001, floored to 5000, which is
    // 50.00.
    le(QStringLiteral("select i.CODBICO, i.CODPROD, sum(i.LITRAGEMBOMBA), sum(i.QUANTIDADE), sum(coalesce(i.VLRDESC, 0)), "
                      "sum(floor(((i.QUANTIDADE * i.VLRUNIT) - coalesce(i.VLRDESC, 0)) * 100 + 0.000001) / 100), "
                      "sum((i.LITRAGEMBOMBA * i.VLRUNIT) - coalesce(i.VLRDESC, 0)) from (select CODEMPRESA, PDV, CUPOM "
                      "from ENCERRA where CODEMPRESA = ? and CONTROLE in ") + em +
           QStringLiteral(" and CONTROLEANTERIOR is null and coalesce(CANCELADO, 'N') <> 'S' union all select CODEMPRESA, "
                          "PDV, CUPOM from ENCERRA where CODEMPRESA = ? and CONTROLEANTERIOR in ") + em +
           QStringLiteral(" and coalesce(CANCELADO, 'N') <> 'S') e join VENDPDV i on i.CODEMPRESA = e.CODEMPRESA and "
                          "i.PDV = e.PDV and i.CUPOM = e.CUPOM join PRODUTO p on p.CODPROD = i.CODPROD where "
                          "coalesce(i.CANCELADO, 'N') <> 'S' and p.CODGRUPO = ? group by i.CODBICO, i.CODPROD order by "
                          "i.CODBICO, i.CODPROD"),
       QVariantList{empresa} + ctl + QVariantList{empresa} + ctl + QVariantList{QStringLiteral("001")});
    le(QStringLiteral("select PDV, CUPOM, CODVENDEDOR, CONTROLE, CONSUMOPROPRIO, VLRDINHEIRO, VLRTROCO, VLRCARTAO, "
                      "VLRCHEQUE, VLRTROCOCH, VLRCHPREDATADO, VLRTROCOCHPREDATADO, VLRRECEBER, VLRTICKET, VLRCONVENIO, "
                      "VLRCARTAFRETE, VLRCTF, VLRCREDITO, VLRCHTROCO from ENCERRA where CONTROLE in ") + em +
           QStringLiteral(" and coalesce(CANCELADO, 'N') <> 'S'"),
       ctl);
    const QString caixa = QStringLiteral(
        "select 0, CONTROLE, coalesce(sum(VLRMOV), 0), 0, 0, 0, 0, 0, 0 from MVSANGSUPR where TIPOMOV = 'SU' and "
        "CONSIDERAR_NO_ENCERRANTE = 'S' and CONTROLE in %1 group by CONTROLE union all "
        "select 1, CONTROLE, coalesce(sum(VLRMOV), 0), 0, 0, 0, 0, 0, 0 from MVSANGSUPR where TIPOMOV = 'SA' and "
        "CONTROLE in %1 group by CONTROLE union all "
        "select 2, CONTROLE, coalesce(sum(VALOR), 0), 0, 0, 0, 0, 0, 0 from MVLANCVALE where CONTROLE in %1 group by "
        "CONTROLE union all "
        "select 3, CONTROLE, coalesce(sum(VLRDINHEIRO), 0), coalesce(sum(VLRCHTROCO), 0), 0, 0, 0, 0, 0 from MVLANCDESP "
        "where CONTROLE in %1 group by CONTROLE union all "
        "select 4, CONTROLE, coalesce(sum(VLRCHEQUE), 0), coalesce(sum(VLRCHEQUEPREDATADO), 0), "
        "coalesce(sum(VLRCARTAFRETE), 0), coalesce(sum(VLRCARTAO), 0), coalesce(sum(VLRDINHEIRO), 0), "
        "coalesce(sum(VLRTROCO), 0), coalesce(sum(VLRCHEQUETROCO), 0) from MVLANCREC where CONTROLE in %1 group by "
        "CONTROLE union all "
        "select 5, CONTROLE, coalesce(sum(VLRCHEQUE), 0), coalesce(sum(VLRCHEQUEPREDATADO), 0), "
        "coalesce(sum(VLRCARTAO), 0), coalesce(sum(VLRCARTAFRETE), 0), coalesce(sum(VLRDINHEIRO), 0), "
        "coalesce(sum(VLRCHEQUETROCO), 0), 0 from MVLANCTROCPGTO where CONTROLE in %1 group by CONTROLE");
    // arg replaces all six %1 with the same list, so the controls are bound six times, 36 values.
    le(caixa.arg(em), ctl + ctl + ctl + ctl + ctl + ctl);
    // The company and the four fuels fill the five placeholders of the cost read.
    QVariantList produtos{empresa};
    for (int p = 0; p < 4; ++p)
        produtos << Produto(p);
    le(QStringLiteral("select CODPROD, CODGRADE, PRECOCUSTO from COMPPROD where CODEMPRESA = ? and CODPROD in (?, ?, ?, ?)"),
       produtos);
    // The shift's openings, nozzles, their sums and the coupons at least.
    if (linhas < kFrentistas + kBicos + kBicos + kCupons)
        throw Exception(QStringLiteral("leituras simples: só %1 linhas").arg(linhas));
}

// Only the save is timed. The read before it, the FECHAMI check (one row per nozzle) and the
// deletion after it are paused, and the deletion lets the next Le find no closing.
void BM_Gravacao(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        TDadosEncerrante d = Le();
        estado.ResumeTiming();
        TGravaEncerrante(g_conexao.get()).PGravaEncerrante(d, true);
        estado.PauseTiming();
        if (ContaLinhas(QStringLiteral("FECHAMI")) != kBicos)
            estado.SkipWithError("FECHAMI incompleto");
        TGravaEncerrante(g_conexao.get()).PExclui(d);
        estado.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The benchmark library takes its own flags out of argc and argv first, so QCoreApplication
    // gets only what remains.
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // Company, movement day and fuel group match the filled rows: company '01', kDia and CODGRUPO
    // '001'.
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().DataMovimento = QStringLiteral("10/03/2026");
    LoginContext().GrupoCombustivel = QStringLiteral("001");
    try {
        Preenche();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // One save per repetition, three repetitions, or one when Fumaca() holds; only the aggregates
    // are shown, in wall-clock milliseconds.
    benchmark::RegisterBenchmark("Encerrante/Gravacao", BM_Gravacao)
        ->Iterations(1)
        ->Repetitions(Fumaca() ? 1 : 3)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Colour is used only when stdout is a terminal.
    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    try {
        // The two reads are short: more pairs for a steadier median on a
        // busy machine; each side's first run warms the caches uncounted.
        auto preenche = [] {
            const TDadosEncerrante d = Le();
            if (d.Bicos.size() != size_t(kBicos) || d.Frentistas.size() != size_t(kFrentistas))
                throw Exception(QStringLiteral("grades incompletas"));
        };
        preenche();
        LeiturasSimples();
        const TResumoPares r = ImprimePares(
            "Preenchimento das grades (16 bicos, 6 frentistas, 2.000 cupons) / as mesmas linhas lidas por consultas simples",
            MedePares(ParesPadrao(15), preenche, LeiturasSimples), 2);
        // The 2 s goal is checked against the wall-time figure of the pairs' summary.
        std::printf("  preenchimento %.1f ms (meta <= 2000 ms)\n", r.parede.programa);
        // Run inside the try because Le throws Exception when the opening is not found.
        benchmark::RunSpecifiedBenchmarks(&registro);
    } catch (const Exception& e) {
        std::printf("FALHA: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    std::printf("Gravação (Ok) do encerrante: %.1f ms (meta <= 2000 ms)\n", registro.Tempo("Encerrante/Gravacao"));
    std::fflush(stdout);
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
