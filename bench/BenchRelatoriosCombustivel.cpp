// The fuel reports on a large branch, each printed to a file through its
// screen (private copy of the template database, embedded engine; filling
// is not timed):
// - the fuel movement book (LMC) of one day for 4 fuels of 2 tanks each, on
//   a year of closings (3 shifts a day, 16 nozzles: 17,520 FECHAMI rows),
//   8,760 dips and the receipts: goal at most 1 s a day (31 s a month);
// - the cash-closing report of a month (93 closings, 186,000 coupons):
//   without detail sections at most 5 s; with every detail section at most
//   3x the plain fetch of the same coupons plus one indexed look-up each.
// The smoke run of the suite (see BaseBench.h) writes a hundredth of the
// coupons a shift and runs each measure once.
#include "BaseBench.h"
#include "RegistroBench.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmBasico.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "fuel/reports/RlEncerrantes.h"
#include "fuel/reports/RlLMC.h"
#include "printing/RegistroPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTanques = 8;
constexpr int kBicos = 16;
constexpr int kFrentistas = 6;
const int kCuponsTurno = Escala(2000);
// The year runs from 2025-04-01 to 2026-03-31, which is 365 days. At 3 shifts a day that gives
// 1,095 closings, 17,520 nozzle rows at 16 nozzles each, and 8,760 dips at 8 tanks each.
const QDate kInicioAno(2025, 4, 1);
const QDate kFimAno(2026, 3, 31);
const QDate kInicioMes(2026, 3, 1);
// The LMC day falls inside both the year and the month.
const QDate kDiaLmc(2026, 3, 10);

// Tank t is "01/01" through "08/01".
QString Tanque(int t) { return QStringLiteral("%1/01").arg(t + 1, 2, 10, QLatin1Char('0')); }
QString Grade(int t) { return QStringLiteral("%101").arg(t + 1, 2, 10, QLatin1Char('0')); }
// Tanks t and t + 4 share a fuel, so 8 tanks carry 4 fuels.
QString Produto(int t) { return QStringLiteral("00001%1").arg(t % 4); }
// Nozzle b gets "pump/side" codes, for example b = 5 gives "03/02". BOMBAS ties nozzle b to tank b
// / 2, so each tank has two nozzles.
QString Bico(int b) { return QStringLiteral("%1/%2").arg(b / 2 + 1, 2, 10, QLatin1Char('0')).arg(b % 2 + 1, 2, 10, QLatin1Char('0')); }
// Shift index 0–2 becomes "01"–"03".
QString Turno(int s) { return QStringLiteral("0%1").arg(s + 1); }
// Control number of attendant f in shift s of day d of the month.
QString Controle(int d, int s, int f) { return QStringLiteral("%1").arg((d * 3 + s) * 10 + f + 1, 15, 10, QLatin1Char('0')); }
QString Cupom(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }
// The origin code joins "5601" and the 6-digit coupon, so coupon 123 gives "5601000123".
QString Origem(int i) { return QStringLiteral("5601") + Cupom(i); }

// A closing: its day, its shift index 0–2, and seq, a 1-based number in date and shift order.
struct TFechamento {
    QDate dia;
    int turno, seq;
};
// A generic pair. `fechamento` holds a closing index, a day offset, or a shift of the month, and
// `n` holds a nozzle, tank or attendant index, depending on the list it is in.
struct TLinha {
    int fechamento, n;
};

// Filled by PreencheAno. The FECHAMI, FECHAMP and MEDFISICA binders look up their closing here by
// index, so it must be complete before those inserts.
std::vector<TFechamento> g_fechamentos;

void PreencheAno()
{
    QSqlDatabase db = g_conexao->Db();
    for (int s = 0; s < 3; ++s)
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('0%1', 'TURNO %1')").arg(s + 1));
    for (int p = 0; p < 4; ++p)
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA) values ('00001%1', "
                               "'COMBUSTIVEL %1', '001', 'L')").arg(p));
    for (int f = 0; f < kFrentistas; ++f)
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('000%1', 'FRENTISTA')").arg(f + 1));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('000001', 'CLIENTE BENCH')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, ATUALEST) values ('001', 'COMPRA', 'S')"));
    // Update or insert keeps a single PARAMECF row for company 01. Its card, agreement and CTF
    // types match the tipos used for the month's receivables.
    Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, TPDOCCARTAO, TPDOCCONVENIO, TPDOCCTF) values ('01', 'CA', 'CV', 'CT') matching (CODEMPRESA)"));
    std::vector<int> tanques(kTanques), bicos(kBicos);
    for (int i = 0; i < kTanques; ++i)
        tanques[size_t(i)] = i;
    for (int i = 0; i < kBicos; ++i)
        bicos[size_t(i)] = i;
    InsereEmTransacao(db, QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values ('01', ?, 'TANQUE', 2, ?)"),
                      tanques, [](QSqlQuery& q, int t) {
                          q.addBindValue(Tanque(t));
                          q.addBindValue(Produto(t));
                      });
    InsereEmTransacao(db, QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO) values ('01', ?, ?, 'BICO')"), bicos,
                      [](QSqlQuery& q, int b) {
                          q.addBindValue(Bico(b));
                          q.addBindValue(Tanque(b / 2));
                      });
    // Closings are listed day by day and shift by shift, and seq is always the list position + 1.
    for (QDate d = kInicioAno; d <= kFimAno; d = d.addDays(1))
        for (int s = 0; s < 3; ++s)
            g_fechamentos.push_back({d, s, int(g_fechamentos.size()) + 1});
    InsereEmTransacao(db,
                      QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, NUMORD, CODFECHAMENTO, DINHEIRO, TOTCAIXA, "
                                     "TOTMOVIMENTO, TOTVENDA) values ('01', ?, ?, ?, ?, 40000, 40000, 40000, 40000)"),
                      g_fechamentos, [](QSqlQuery& q, const TFechamento& f) {
                          q.addBindValue(f.dia);
                          q.addBindValue(Turno(f.turno));
                          // NUMORD and CODFECHAMENTO both carry seq padded to 10 digits.
                          q.addBindValue(QStringLiteral("%1").arg(f.seq, 10, 10, QLatin1Char('0')));
                          q.addBindValue(QStringLiteral("%1").arg(f.seq, 10, 10, QLatin1Char('0')));
                      });
    std::vector<TLinha> nozzles, produtos, medicoes;
    // For every closing this adds 16 nozzle rows plus 8 product rows and 8 dip rows.
    for (int f = 0; f < int(g_fechamentos.size()); ++f) {
        for (int b = 0; b < kBicos; ++b)
            nozzles.push_back({f, b});
        for (int t = 0; t < kTanques; ++t) {
            produtos.push_back({f, t});
            medicoes.push_back({f, t});
        }
    }
    InsereEmTransacao(db,
                      QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO, INICIAL, FINAL, AFERICAO, SAIDA, "
                                     "PRECOBOMBA, VLRDESC) values ('01', ?, ?, ?, ?, ?, 0, 250, 5.89, 0)"),
                      nozzles, [](QSqlQuery& q, const TLinha& l) {
                          const TFechamento& f = g_fechamentos[size_t(l.fechamento)];
                          q.addBindValue(f.dia);
                          q.addBindValue(Turno(f.turno));
                          q.addBindValue(Bico(l.n));
                          // Every nozzle reads 250 × closing index at the start and 250 × (index +
                          // 1) at the end. Each closing therefore starts where the previous one
                          // ended, and the difference equals SAIDA: closing 3 reads from 750 to
                          // 1000.
                          q.addBindValue(250.0 * l.fechamento);
                          q.addBindValue(250.0 * (l.fechamento + 1));
                      });
    // The fixed TOTALITEM of 2945 is 500 × 5.89.
    InsereEmTransacao(db,
                      QStringLiteral("insert into FECHAMP (CODEMPRESA, DTENCERRA, CODTURNO, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                                     "VLRDESC, TOTALITEM, FLAG) values ('01', ?, ?, ?, ?, 500, 5.89, 0, 2945, '*')"),
                      produtos, [](QSqlQuery& q, const TLinha& l) {
                          const TFechamento& f = g_fechamentos[size_t(l.fechamento)];
                          q.addBindValue(f.dia);
                          q.addBindValue(Turno(f.turno));
                          q.addBindValue(Produto(l.n));
                          q.addBindValue(Grade(l.n));
                      });
    // A dip of every tank at every shift.
    InsereEmTransacao(db,
                      QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, LTMEDICAO) "
                                     "values ('01', ?, ?, ?, ?, ?)"),
                      medicoes, [](QSqlQuery& q, const TLinha& l) {
                          const TFechamento& f = g_fechamentos[size_t(l.fechamento)];
                          q.addBindValue(Tanque(l.n));
                          q.addBindValue(f.dia);
                          q.addBindValue(Turno(f.turno));
                          // Shifts 0, 1 and 2 are dipped at 06:00, 14:00 and 22:00.
                          q.addBindValue(QStringLiteral("%1:00").arg(6 + 8 * f.turno, 2, 10, QLatin1Char('0')));
                          // Dip volumes stay between 10000 and 14999. For closing 2 and tank 1 the
                          // volume is 10000 + (74 + 11) % 5000 = 10085.
                          q.addBindValue(10000.0 + (l.fechamento * 37 + l.n * 11) % 5000);
                      });
    // A receipt every other day into each tank.
    std::vector<TLinha> notas;
    // Here `fechamento` is a day offset. It steps 0, 2, … 364, which is 183 days, times 8 tanks
    // for 1,464 receipts.
    for (int dia = 0; dia < int(kInicioAno.daysTo(kFimAno)) + 1; dia += 2)
        for (int t = 0; t < kTanques; ++t)
            notas.push_back({dia, t});
    // The note number is day offset × 10 + tank, which is unique because tank < 10. Day 4 and tank
    // 3 give "0000043". Both the note header and its item use this number.
    auto numero = [](const TLinha& l) { return QStringLiteral("%1").arg(l.fechamento * 10 + l.n, 7, 10, QLatin1Char('0')); };
    InsereEmTransacao(db,
                      QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, CODOPER) values ('01', '000001', ?, ?, '001')"),
                      notas, [&](QSqlQuery& q, const TLinha& l) {
                          q.addBindValue(numero(l));
                          q.addBindValue(kInicioAno.addDays(l.fechamento));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE) values "
                                     "('01', ?, '000001', ?, ?, 5000)"),
                      notas, [&](QSqlQuery& q, const TLinha& l) {
                          q.addBindValue(numero(l));
                          q.addBindValue(Produto(l.n));
                          q.addBindValue(Grade(l.n));
                      });
}

// The month's openings (6 attendants a shift) and 2,000 coupons a shift,
// paid by every form, with their receivables, cheques and freight letters.
void PreencheMes()
{
    QSqlDatabase db = g_conexao->Db();
    std::vector<TLinha> aberturas;
    // Here `fechamento` is the shift of the month, d × 3 + s. That gives 31 × 3 × 6 = 558
    // openings, one per attendant per shift.
    for (int d = 0; d < 31; ++d)
        for (int s = 0; s < 3; ++s)
            for (int f = 0; f < kFrentistas; ++f)
                aberturas.push_back({d * 3 + s, f});
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, CODTURNO, CODVENDEDOR, NUMORD, CONTROLE, "
                                     "STATUS) values ('01', ?, '06:00:00', ?, ?, '1', ?, 'S')"),
                      aberturas, [](QSqlQuery& q, const TLinha& l) {
                          q.addBindValue(kInicioMes.addDays(l.fechamento / 3));
                          q.addBindValue(Turno(l.fechamento % 3));
                          q.addBindValue(QStringLiteral("000%1").arg(l.n + 1));
                          // Each opening's control number is the one the month's coupons of that
                          // shift and attendant carry.
                          q.addBindValue(Controle(l.fechamento / 3, l.fechamento % 3, l.n));
                      });
    // Entries 8 and 9 are both cash. The loop stops at 8 and adds the i % 10 == 9 coupons to that
    // batch, so the cash column is filled in one batch for 2 coupons in every 10.
    static const char* const formas[] = {"VLRCARTAO", "VLRCHEQUE", "VLRCHPREDATADO", "VLRRECEBER", "VLRCONVENIO",
                                         "VLRTICKET", "VLRCARTAFRETE", "VLRCTF", "VLRDINHEIRO", "VLRDINHEIRO"};
    // There are 93 shifts in the month, so a full run writes 186,000 coupons.
    const int total = 93 * kCuponsTurno;
    // Coupon i belongs to shift i / kCuponsTurno of the month, attendant i % 6.
    auto controle = [](int i) { const int k = i / kCuponsTurno; return Controle(k / 3, k % 3, i % kFrentistas); };
    for (int forma = 0; forma < 9; ++forma) {
        std::vector<int> da;
        for (int i = forma; i < total; i += 10)
            da.push_back(i);
        if (forma == 8)
            for (int i = 9; i < total; i += 10)
                da.push_back(i);
        InsereEmTransacao(db,
                          QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CONTROLE, CODCLIENTE, PLACA, CANCELADO, %1) "
                                         "values ('01', '0001', ?, ?, '000001', 'ABC1234', 'N', ?)")
                              .arg(QLatin1String(formas[forma])),
                          da, [&](QSqlQuery& q, int i) {
                              q.addBindValue(Cupom(i));
                              q.addBindValue(controle(i));
                              q.addBindValue(50.0 + i % 37);
                          });
    }
    std::vector<int> documentos, cheques, cartas;
    // The same split as the payment forms: remainders 0, 3, 4 and 7 get a receivable, 1 and 2 a
    // cheque, and 6 a freight letter.
    for (int i = 0; i < total; ++i) {
        const int f = i % 10;
        if (f == 0 || f == 3 || f == 4 || f == 7)
            documentos.push_back(i);
        else if (f == 1 || f == 2)
            cheques.push_back(i);
        else if (f == 6)
            cartas.push_back(i);
    }
    // Indexed by i % 10 only for receivables, so only the non-empty entries 0, 3, 4 and 7 are ever
    // read.
    static const char* const tipos[] = {"CA", "", "", "CC", "CV", "", "", "CT"};
    InsereEmTransacao(db,
                      QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, "
                                     "DT_EMISSAO, DT_VENCIMENTO) values ('01', ?, ?, '000001', ?, ?, '2026-03-10', '2026-04-10')"),
                      documentos, [](QSqlQuery& q, int i) {
                          q.addBindValue(QString::fromLatin1(tipos[i % 10]));
                          q.addBindValue(QStringLiteral("D%1").arg(i, 8, 10, QLatin1Char('0')));
                          q.addBindValue(Origem(i));
                          q.addBindValue(50.0 + i % 37);
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NOMEBANCO, SACADO, "
                                     "DT_EMISSAO, DT_ENTRADA, VLRCHEQUE, NUMDOCORIG) values ('01', '001', '0001', '12345', ?, "
                                     "'BANCO BENCH', 'SACADO BENCH', '2026-03-10', ?, ?, ?)"),
                      cheques, [](QSqlQuery& q, int i) {
                          q.addBindValue(Cupom(i));
                          // Post-dated cheques (remainder 2) enter a month after issue. Plain
                          // cheques enter on the issue date.
                          q.addBindValue(i % 10 == 2 ? QStringLiteral("2026-04-10") : QStringLiteral("2026-03-10"));
                          q.addBindValue(50.0 + i % 37);
                          q.addBindValue(Origem(i));
                      });
    InsereEmTransacao(db,
                      QStringLiteral("insert into MVCARTAFRETE (CODEMPRESA, NUMDOCORIG, NUMDOCUMENTO, CODCLIENTE, VLRCARTAFRETE) "
                                     "values ('01', ?, ?, '000001', ?)"),
                      cartas, [](QSqlQuery& q, int i) {
                          q.addBindValue(Origem(i));
                          q.addBindValue(QStringLiteral("CF%1").arg(i));
                          q.addBindValue(50.0 + i % 37);
                      });
}

// The report named goes to this file, 60 lines a page.
QString ArquivoListagem() { return g_pasta->filePath(QStringLiteral("listagem.prn")); }
// Adds the RELATORP row that routes the named report to the listing file with a 60-line form.
void ListagemEmArquivo(const QString& relatorio)
{
    QSqlQuery q(g_conexao->Db());
    q.prepare(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                             "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                             "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', ?, '*DEFAULT*', '0', 60, "
                             "0, 0, ?, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"));
    q.addBindValue(relatorio);
    q.addBindValue(ArquivoListagem());
    if (!q.exec())
        PLancaErroBanco(q.lastError());
}
// Both reports are routed to the same file, so this size reflects whichever report printed last.
qint64 TamanhoListagem() { return QFile(ArquivoListagem()).size(); }

void BM_Lmc(benchmark::State& estado)
{
    // The recorder lives for this benchmark only. Its hook confirms any dialog opened while
    // printing by clicking its BtImprimir button.
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    for (auto _ : estado) {
        // The screen is created, shown, closed and deleted inside the loop, so its set-up is timed
        // along with the printing.
        auto* f = new TFRlLMC;
        f->show();
        f->Data->SetData(kDiaLmc);
        // The LMC starts at page 1.
        f->FolhaInicial->SetValor(1);
        f->BtImprimir->click();
        f->close();
        delete f;
    }
    // A recorded message marks the run failed with its first text. Otherwise an empty listing
    // does.
    if (!mensagens.Textos().isEmpty())
        estado.SkipWithError(qPrintable(mensagens.Textos().first()));
    else if (TamanhoListagem() == 0)
        estado.SkipWithError("LMC vazio");
}

// `detalhes` turns the three detail options on or off together, so the two measures differ only in
// those options.
void BM_Fechamento(benchmark::State& estado, bool detalhes)
{
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    for (auto _ : estado) {
        auto* f = new TFRlEncerrantes;
        f->show();
        f->CodEmpresaIni->setText(QStringLiteral("01"));
        f->DataIni->SetData(kInicioMes);
        // The range covers the whole filled month, all 93 shifts.
        f->DataFim->SetData(QDate(2026, 3, 31));
        f->ChkVendaPrazos->setChecked(detalhes);
        f->CkDetalharFormasPagto->setChecked(detalhes);
        f->CkAcrescimos->setChecked(detalhes);
        f->BtImprimir->click();
        f->close();
        delete f;
    }
    if (!mensagens.Textos().isEmpty())
        estado.SkipWithError(qPrintable(mensagens.Textos().first()));
    else if (TamanhoListagem() == 0)
        estado.SkipWithError("relatório vazio");
}

// The plain fetch of the month's coupons by shift (control numbers of the
// branch's openings) and one indexed look-up of the origin document each.
void BM_CuponsMaisBusca(benchmark::State& estado)
{
    // This is the baseline for the detail ratio. It fetches coupons shift by shift and makes one
    // prefix look-up in PRETERC per coupon.
    for (auto _ : estado) {
        QSqlQuery busca(g_conexao->Db());
        // The look-up is prepared once per iteration and re-bound for every coupon.
        busca.prepare(QStringLiteral("select NUMCHEQUE, VLRCHEQUE from PRETERC where CODEMPRESA = ? and NUMDOCORIG starting with ?"));
        qint64 n = 0;
        for (int s = 0; s < 3; ++s) {
            QSqlQuery q(g_conexao->Db());
            q.setForwardOnly(true);
            // The subquery picks the control numbers of the month's openings for one shift, so the
            // three queries together return each coupon once.
            q.prepare(QStringLiteral("select e.PDV, e.CUPOM, e.PLACA, e.VLRCARTAO, e.VLRCHEQUE, e.VLRCHPREDATADO, e.VLRTICKET, "
                                     "e.VLRCARTAFRETE, e.VLRCTF from ENCERRA e where e.CODEMPRESA = ? and e.CONTROLE in "
                                     "(select m.CONTROLE from MVTURNO m where m.CODEMPRESA = ? and m.DTMOVIMENTO between ? and ? "
                                     "and m.CODTURNO = ?) order by e.CUPOM"));
            q.addBindValue(QStringLiteral("01"));
            q.addBindValue(QStringLiteral("01"));
            q.addBindValue(kInicioMes);
            q.addBindValue(QDate(2026, 3, 31));
            q.addBindValue(Turno(s));
            if (!q.exec())
                PLancaErroBanco(q.lastError());
            while (q.next()) {
                busca.addBindValue(QStringLiteral("01"));
                // The origin code is rebuilt from the row. PDV "0001" gives "01" and coupon
                // "000123" gives "5601000123", which equals Origem(123). Only cheque coupons find
                // a matching row.
                busca.addBindValue(QStringLiteral("56") + q.value(0).toString().mid(2, 2) + q.value(1).toString().trimmed());
                if (!busca.exec())
                    PLancaErroBanco(busca.lastError());
                while (busca.next())
                    benchmark::DoNotOptimize(busca.value(1));
                ++n;
            }
        }
        // A count that differs from 93 shifts × kCuponsTurno marks the run failed.
        if (n != 93 * kCuponsTurno)
            estado.SkipWithError("cupons faltando");
    }
}

// The auto parameter makes this a template, so it accepts both function pointers and captureless
// lambdas.
void Registra(const char* nome, auto funcao, int repeticoes)
{
    benchmark::RegisterBenchmark(nome, funcao)
        ->Iterations(1)
        ->Repetitions(repeticoes)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    // A value already set in the environment is kept. Without one, widgets are created offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // benchmark::Initialize consumes its own flags before QApplication sees the arguments.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    // Report screens use the main bench connection.
    TFrmBasico::DefineConexaoPrincipal(g_conexao.get());
    // The report screens check their codes on RoDuduriv.
    auto roDuduriv = std::make_unique<TSQLConnection>(QStringLiteral("RoDuduriv"));
    // RoDuduriv points at the same bench.fdb, as SYSDBA with an empty password. It is opened only
    // after all data is filled.
    roDuduriv->Configura(g_pasta->filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QString());
    // The registry stays in main's scope for the whole run, with the printing and fuel report
    // forms registered.
    FormRegistry formularios;
    registerPrintingForms(formularios);
    registerFuelReportsForms(formularios);
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().GrupoCombustivel = QStringLiteral("001");
    LoginContext().NomeFilial = QStringLiteral("POSTO BENCH");
    // The movement date matches the LMC day used by BM_Lmc.
    LoginContext().DataMovimento = QStringLiteral("10/03/2026");
    try {
        // The branch row is inserted only when the template database lacks it.
        if (ContaLinhas(QStringLiteral("FILIAIS where CODEMPRESA = '01'")) == 0)
            Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'POSTO BENCH')"));
        PreencheAno();
        PreencheMes();
        // Both report screens are routed to the same listing file.
        ListagemEmArquivo(QStringLiteral("FRlLmc"));
        ListagemEmArquivo(QStringLiteral("FRlEncer"));
        roDuduriv->Open();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The smoke run measures each case once.
    const int repeticoes = Fumaca() ? 1 : 3;
    Registra("Lmc/UmDia", BM_Lmc, repeticoes);
    Registra("Fechamento/SemDetalhes", [](benchmark::State& e) { BM_Fechamento(e, false); }, repeticoes);
    Registra("Fechamento/ComDetalhes", [](benchmark::State& e) { BM_Fechamento(e, true); }, repeticoes);
    Registra("Fechamento/CuponsMaisBusca", BM_CuponsMaisBusca, repeticoes);
    Registro registro(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                             : benchmark::ConsoleReporter::OO_Tabular);
    // Exceptions thrown while the reports run end the program with exit code 1.
    try {
        benchmark::RunSpecifiedBenchmarks(&registro);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    const double lmc = registro.Tempo("Lmc/UmDia");
    const double semDetalhes = registro.Tempo("Fechamento/SemDetalhes");
    const double comDetalhes = registro.Tempo("Fechamento/ComDetalhes");
    const double base = registro.Tempo("Fechamento/CuponsMaisBusca");
    std::printf("\nLMC de um dia (4 combustíveis x 2 tanques, ano de 17.520 leituras): %.1f ms (meta <= 1000 ms; mês: %.1f s, meta <= 31 s)\n",
                lmc, lmc * 31 / 1000);
    std::printf("Fechamento de caixa do mês sem detalhamento: %.1f ms (meta <= 5000 ms)\n", semDetalhes);
    const auto meta = [](bool cumprida) { return cumprida ? "cumprida" : "NÃO cumprida"; };
    // Both ratios are guarded so that a zero baseline prints 0.00.
    const double razao = base > 0 ? comDetalhes / base : 0.0;
    const double comDetalhesCpu = registro.TempoCpu("Fechamento/ComDetalhes");
    const double baseCpu = registro.TempoCpu("Fechamento/CuponsMaisBusca");
    const double razaoCpu = baseCpu > 0 ? comDetalhesCpu / baseCpu : 0.0;
    std::printf("Fechamento de caixa do mês com todos os detalhamentos: %.1f ms; cupons + uma busca por cupom: %.1f ms; "
                "razão %.2fx (meta <= 3x: %s)\n",
                comDetalhes, base, razao, meta(razao <= 3));
    std::printf("Em CPU: com detalhamentos %.1f ms, cupons + uma busca por cupom %.1f ms; razão %.2fx (meta <= 3x: %s)\n",
                comDetalhesCpu, baseCpu, razaoCpu, meta(razaoCpu <= 3));
    std::fflush(stdout);
    // RoDuduriv goes first, then the main connection, and then the folder holding their database
    // file.
    roDuduriv.reset();
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
