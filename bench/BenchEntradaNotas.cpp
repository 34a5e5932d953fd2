// The purchase invoice entry on a year of purchases: 3 branches, 4,000
// invoices of 15 items each per branch, 20,000 products (60,000 COMPPROD
// rows) and a ledger of past movements (BENCH_MVGERAL rows, 1,200,000 by
// default), with payables, cash movements and accounting entries.
//
// Measured on a private copy of the template database, embedded engine;
// filling is not timed:
// - a 300-item invoice through the item writer in one transaction (the NF-e
//   import's path), against the same NFENTRI, MVGERAL and COMPPROD rows
//   written by plain statements into trigger-free copies that hold the same
//   rows and indexes (made once; a warm-up round of each is dropped, then
//   five alternating rounds, medians; header, items and commit apart); the 10th and the 300th item are
//   timed apart (goals: 4x the plain rows and 10 s; the 300th at most 1.5x
//   the 10th);
// - finalising it at once with ATUALIZARPV "1" (goal 5 s), and through the
//   fiscal-books confirmation with five accounting rows (goal 5 s);
// - mode "2" ICMS-ST re-spread over its 300 items with their ledger costs
//   rewritten (goal 2 s);
// - deleting it with RETCUSTOANTNF 1 (goal 15 s), and the previous-cost
//   lookup of one item (goal 20 ms);
// - the same 300 items typed on the entry screen (offscreen, QTest keys):
//   each item's Ok until the screen is ready for the next one (goal: 95th
//   percentile at most 250 ms; the 300th at most 1.5x the 10th);
// - the browse of the branch's 4,000 invoices by supplier name (first row
//   within 1 s, the next within 50 ms), the last-entry box (30 ms), the
//   header lookup by key (10 ms), and the checks and deletes by NUMORD of
//   the payables, cash and accounting (50 ms each).
#include "BaseBench.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/GravaEntProd.h"
#include "purchases/entry/LivrosFiscaisEntProd.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Defaults that main may replace from BENCH_PRODUTOS and BENCH_MVGERAL and then scales with
// Escala, which is why these are variables.
int g_produtos = 20000;
int g_mvgeral = 1200000;
constexpr int kNotasPorFilial = 4000;
constexpr int kItensPorNota = 15;
constexpr int kItensNota = 300;
// Measured rounds of the writer and of the plain rows, alternating.
constexpr int kRodadas = 5;

// Cost formula stored in PARAFAT.FORMULAPC; it holds no single quote, so Preenche can splice it
// into a string literal.
const char* kFormula = "(MF_PRECONF - MF_DESCVLR) * (1 + MF_ALIQIPI / 100) + (MF_FRETENF + MF_FRETECONHEC + "
                       "MF_ENCARGOS - MF_DESCVLRNF) * MF_PERCRATEIO / MF_QTDUNIDSAIDA - (MF_PRECONF - MF_DESCVLR) * "
                       "MF_ALIQICM / 100 * MF_BASEICM / 100";

// Prod(7) is "000007" and Filial(1) is "01"; both are also used to build supplier codes and branch
// codes.
QString Prod(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }
QString Filial(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

// Runs one prepared statement per row in one transaction.
void Lote(const QString& sql, int linhas, const std::function<QVariantList(int)>& valores)
{
    QSqlDatabase db = g_conexao->Db();
    if (!db.transaction())
        PLancaErroBanco(db.lastError());
    QSqlQuery q(db);
    if (!q.prepare(sql))
        PLancaErroBanco(q.lastError());
    for (int i = 0; i < linhas; ++i) {
        const QVariantList v = valores(i);
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v[k]);
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            db.rollback();
            PLancaErroBanco(e);
        }
    }
    q.finish();
    if (!db.commit())
        PLancaErroBanco(db.lastError());
}

void Preenche()
{
    QElapsedTimer t;
    t.start();
    // Branches 02 and 03 are inserted or updated by key; the next update then gives every branch
    // state SP and the posting window.
    for (int f = 2; f <= 3; ++f)
        Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, ESTADO) values ('%1', 'SP') matching "
                               "(CODEMPRESA)")
                    .arg(Filial(f)));
    Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP', LANCINICIO = '2024-01-01', LANCFIM = '2026-12-31'"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                           "GERALIVROIPI, IPIINCIDEFRETE, GERACTB, NOP) values ('101', 'COMPRA', '9', 'S', 'N', '1', "
                           "'1', 'N', 'S', '1102/')"));
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = '%1', FORMULAPV = 'MF_PRECOCUSTO * (1 + MF_LUCRO / 100)', "
                           "ATUALIZARPV = '1'")
                .arg(QString::fromLatin1(kFormula)));
    Executa(QStringLiteral("update PARACAD set DECIMAISPRECOCUSTO = 4, RETCUSTOANTNF = 1"));
    // The entry checks the supplier's documents: a valid CNPJ, state registration exempt.
    Lote(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values (?, ?, "
                        "'11222333000181', 'SP', 'J', 'ISENTO')"),
         200,
         [](int i) { return QVariantList{Prod(i + 1), QStringLiteral("FORNECEDOR %1").arg((i * 37) % 200, 3, 10, QLatin1Char('0'))}; });
    Lote(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, LUCRO, PRECO) "
                        "values (?, ?, 'P', 'UN', 'UN', 25, 10)"),
         g_produtos, [](int i) { return QVariantList{Prod(i + 1), QStringLiteral("PRODUTO %1").arg(i + 1)}; });
    // Three rows per product, one per branch: i = 5 is branch 03, product 000002.
    Lote(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO, PRECOMEDIO) values "
                        "(?, ?, '0000', 0, 8, 8)"),
         g_produtos * 3, [](int i) { return QVariantList{Filial(i % 3 + 1), Prod(i / 3 + 1)}; });
    // The ledger: a year of movements in date order, each an append.
    const QDate inicio(2024, 1, 1);
    // Every tenth row is a supplier entry (type '01', 100 units); the rest are type '55' with one
    // unit. The day is i × 360 / g_mvgeral in 64 bits, since i × 360 overflows an int once
    // g_mvgeral passes about 5.9 million; row 600,000 of 1,200,000 lands on day 180.
    Lote(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                        "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, PRECOENTRADA, SEQUENCIA) values (?, "
                        "?, ?, ?, ?, '0000', ?, ?, ?, 8, 10, 8, 0)"),
         g_mvgeral, [&inicio](int i) {
             const bool entrada = i % 10 == 0;
             return QVariantList{Filial(i % 3 + 1),
                                 entrada ? QStringLiteral("F") : QStringLiteral("C"),
                                 entrada ? QStringLiteral("000001") : QStringLiteral("0000000002"),
                                 QStringLiteral("H%1").arg(i),
                                 Prod((i * 7) % g_produtos + 1),
                                 QDateTime(inicio.addDays(i * 360LL / g_mvgeral), QTime(0, 0)),
                                 entrada ? QStringLiteral("01") : QStringLiteral("55"),
                                 entrada ? 100.0 : 1.0};
         });
    // A year of invoices: 4,000 per branch, 15 items each.
    const int notas = Escala(kNotasPorFilial) * 3;
    Lote(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, NOP, DT_EMISSAO, DT_ENTRADA, "
                        "TOTALNF, BASEICM, NUMORD, FINALIZADO, CODTRANSPT, NUMEROCONHEC, CIFFOB) values (?, ?, ?, "
                        "'101', '1102/', ?, ?, 1000, 1000, ?, 'S', '0001', ?, 'F')"),
         notas, [&inicio, notas](int i) {
             // Dates rise with i over the year's 360 days; at full scale i × 360 stays under 4.4
             // million, well inside an int.
             const QDateTime dia(inicio.addDays(i * 360 / notas), QTime(0, 0));
             // Invoice i goes to branch i % 3 + 1, supplier i % 200 + 1 and number 100000 + i,
             // with NUMORD "H" plus 11 digits: i = 0 gives "H00000000000". The freight bill number
             // is i / 2, so invoices pair up on each number.
             return QVariantList{Filial(i % 3 + 1), Prod(i % 200 + 1), QString::number(100000 + i), dia, dia,
                                 QStringLiteral("H%1").arg(i, 11, 10, QLatin1Char('0')), QString::number(i / 2)};
         });
    Lote(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE, "
                        "QTDUNIDSAIDA, PRECONF, PRECOUNIDSAIDA, ALIQIPI, ALIQICM, BASEICM, CFOP) values (?, ?, ?, ?, "
                        "'0000', 10, 10, 9, 9, 0, 18, 100, '1102')"),
         notas * kItensPorNota, [](int i) {
             // Item k of invoice n takes product (13n + 101k) % g_produtos + 1: invoice 0 lists
             // 000001, 000102, 000203 and so on.
             const int n = i / kItensPorNota;
             return QVariantList{Filial(n % 3 + 1), QString::number(100000 + n), Prod(n % 200 + 1),
                                 Prod((n * 13 + (i % kItensPorNota) * 101) % g_produtos + 1)};
         });
    // Payables, cash and accounting of those invoices.
    Lote(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORDOCTO, SITUACAO) "
                        "values (?, 'NF', ?, ?, ?, 100, '1')"),
         notas * 3, [](int i) {
             // Three payables per invoice, documents "100000-A", "-B" and "-C", with the invoice's
             // NUMORD.
             const int n = i / 3;
             return QVariantList{Filial(n % 3 + 1), QStringLiteral("%1-%2").arg(100000 + n).arg(QChar('A' + i % 3)),
                                 Prod(n % 200 + 1), QStringLiteral("H%1").arg(n, 11, 10, QLatin1Char('0'))};
         });
    Lote(QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
                        "values (?, 'NF', ?, ?, ?, ?, 100)"),
         notas * 3 + notas / 3, [notas](int i) {
             // The first notas × 3 rows are one type "1" movement per payable; the notas / 3 extra
             // rows wrap d back to the start and add a type "2" movement to those first payables:
             // 36,000 + 4,000 at full scale.
             const int d = i % (notas * 3);
             const int n = d / 3;
             return QVariantList{Filial(n % 3 + 1), QStringLiteral("%1-%2").arg(100000 + n).arg(QChar('A' + d % 3)),
                                 Prod(n % 200 + 1), QStringLiteral("H%1").arg(n, 11, 10, QLatin1Char('0')),
                                 i < notas * 3 ? QStringLiteral("1") : QStringLiteral("2")};
         });
    Lote(QStringLiteral("insert into MOVIMEN (CODEMPRESA, NUMORD, DC, VALORMOV, CONTACX) values (?, ?, 'D', 10, 1101001)"),
         Escala(200000), [](int i) { return QVariantList{Filial(i % 3 + 1), QStringLiteral("M%1").arg(i, 11, 10, QLatin1Char('0'))}; });
    for (const int c : {2101, 1301})
        Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (%1, '00', "
                               "'%2', 'CONTA')")
                    .arg(c)
                    .arg(c));
    Lote(QStringLiteral("insert into LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC, "
                        "CODDOCTO, DT_LANC, NATUREZA, VALORLANC, CODIGOHIS, NUMORD, HISTORICO) values (?, ?, ?, ?, ?, "
                        "'D', ?, ?, ?, 10, '00010', ?, 'HISTORICO')"),
         Escala(300000), [&inicio, notas](int i) {
             // Rows pair up by n = i / 2: entry n + 1, sequence 0 on 2101 as credit and 1 on 1301
             // as debit. Dates spread over 720 days; document and NUMORD cycle through the
             // invoices.
             const int n = i / 2;
             const bool credito = i % 2 == 0;
             return QVariantList{Filial(n % 3 + 1), n + 1, i % 2, credito ? 2101 : 1301,
                                 credito ? QStringLiteral("2101") : QStringLiteral("1301"), QString::number(100000 + n % notas),
                                 QDateTime(inicio.addDays(n * 720LL / Escala(300000)), QTime(0, 0)),
                                 credito ? QStringLiteral("C") : QStringLiteral("D"),
                                 QStringLiteral("H%1").arg(n % notas, 11, 10, QLatin1Char('0'))};
         });
    // Above the highest entry number written (n + 1 reaches 150,000 at full scale), so new
    // accounting entries take numbers of their own.
    Executa(QStringLiteral("set generator G_NLANCCTB to 200000"));
    // Five accounting rows for the operation.
    Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00010', 'REF NF *NUMERO DE *FORNECEDOR.')"));
    for (const char* c : {"2101", "1301"})
        Executa(QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('%1', '01', "
                               "'CR', %1)")
                    .arg(QString::fromLatin1(c)));
    Executa(QStringLiteral("insert into INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) values ('01', '101', "
                           "'TFENTPROD', '1')"));
    // Rows F1 to F5 each book TOTALNF / r from 1301 to 2101: five accounting rows for operation
    // 101.
    for (int r = 1; r <= 5; ++r)
        Executa(QStringLiteral("insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, DEBITO, CREDITO, CODIGOHIS, FORMULA, "
                               "FORMULAHISTPD1, FORMULAHISTPD2) values ('01', '101', 'F%1', '1301', '2101', '10', "
                               "'NFENTRC.TOTALNF / %1', 'NFENTRC.NUMERONF', 'FORNECE.NOME')")
                    .arg(r));
    // The fill time is printed only; nothing checks it.
    std::printf("preenchimento: %.1f s (MVGERAL %d, produtos %d)\n", t.elapsed() / 1000.0, g_mvgeral, g_produtos);
}

// Totals agree with 300 items of 10 units at 12: base 36,000, IPI at 5 % is 1,800, and the total
// is 36,000 × 1.05 + 60 freight = 37,860.
TCabecalhoEntProd Cabecalho(const QString& numero)
{
    TCabecalhoEntProd c;
    c.CodEmpresa = QStringLiteral("01");
    c.CodFornec = QStringLiteral("000012");
    c.NumeroNf = numero;
    c.CodOper = QStringLiteral("101");
    c.Nop = QStringLiteral("1102/");
    c.DtEmissao = QDate(2025, 3, 3);
    c.DtEntrada = QDate(2025, 3, 5);
    c.TotalNf = kItensNota * 10 * 12.0 * 1.05 + 60;
    c.TotalIpi = kItensNota * 10 * 12.0 * 0.05;
    c.BaseIcm = kItensNota * 10 * 12.0;
    c.FreteNf = 60;
    return c;
}

TItemEntProd Item(int i)
{
    TItemEntProd it;
    // (61 i) % g_produtos + 1 gives 300 different products because 61 shares no factor with 400 or
    // 20,000: Item(2) is product 000123.
    it.CodProd = Prod(i * 61 % g_produtos + 1);
    it.Quantidade = 10;
    it.PrecoNf = 12;
    it.AliqIpi = 5;
    it.AliqIcm = 12;
    it.BaseIcm = 100;
    it.TipoFisc = QStringLiteral("2");
    it.Substrib = QStringLiteral("S");
    return it;
}

// Nanoseconds to fractional milliseconds.
double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

void Linha(const char* nome, double ms, const char* meta)
{
    std::printf("%-62s %10.2f ms   (%s)\n", nome, ms, meta);
}

// Median of n runs of f, in ms.
double Mediana(int n, const std::function<void()>& f)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        v.push_back(Ms(t));
    }
    return MedianaValores(std::move(v));
}

// Phases of one invoice written in one transaction, in ms.
struct TTempos {
    // Three back-to-back phases of one timer, so their sum is the whole elapsed time.
    double cabecalho = 0, itens = 0, confirmacao = 0;
    double Total() const { return cabecalho + itens + confirmacao; }
};

// The whole 300-item invoice through the writer; the item times kept.
TTempos GravaNota(const TCabecalhoEntProd& base, std::vector<double>& itens)
{
    TConexao* c = g_conexao.get();
    TGravaEntProd g(c);
    TCabecalhoEntProd cab = base;
    TTempos r;
    QElapsedTimer t;
    t.start();
    TTransacao tr(c);
    g.PGravaCabecalho(cab, true);
    r.cabecalho = Ms(t);
    for (int i = 0; i < kItensNota; ++i) {
        QElapsedTimer ti;
        ti.start();
        g.FGravaItem(cab, Item(i));
        itens.push_back(Ms(ti));
    }
    // The items phase is what elapsed after the header, including building each Item and storing
    // its time.
    r.itens = Ms(t) - r.cabecalho;
    tr.Confirma();
    r.confirmacao = Ms(t) - r.cabecalho - r.itens;
    return r;
}

// Trigger-free copies of the four tables the writer fills, made once before
// any round: the same rows (the year of data) and the same indexes on the
// columns they keep, so that the plain statements pay the same index upkeep
// and find tables of the same size.
void PreparaCopias()
{
    Executa(QStringLiteral("create table NFENTRC_PURO (CODEMPRESA VARCHAR2 NOT NULL, CODFORNEC VARCHAR6 NOT NULL, "
                           "NUMERONF VARCHAR7 NOT NULL, DT_ENTRADA DATA, CODOPER VARCHAR3, TOTALNF NUMERICO, NUMORD "
                           "VARCHAR12, FINALIZADO VARCHAR1, constraint PK_NFENTRC_PURO primary key (CODEMPRESA, "
                           "CODFORNEC, NUMERONF))"));
    Executa(QStringLiteral("create table NFENTRI_PURO (CODEMPRESA VARCHAR2 NOT NULL, NUMERONF VARCHAR7 NOT NULL, "
                           "CODFORNEC VARCHAR6 NOT NULL, CODPROD VARCHAR6 NOT NULL, CODGRADE VARCHAR4 NOT NULL, QUANTIDADE "
                           "NUMERICO, QTDUNIDSAIDA NUMERICO, PRECONF NUMERICO, PRECOUNIDSAIDA NUMERICO, ALIQIPI NUMERICO, "
                           "ALIQICM NUMERICO, BASEICM NUMERICO, TIPOFISC VARCHAR1, CFOP VARCHAR4, constraint "
                           "PK_NFENTRI_PURO primary key (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE))"));
    Executa(QStringLiteral("create table MVGERAL_PURO (CODEMPRESA CHAR2, TIPOAGENTE CHAR1, CODIGOAGENTE CHAR10, "
                           "DOCUMENTO CHAR10, CODPROD CHAR6, CODGRADE CHAR4, DT_MOVIMENTO DATA NOT NULL, TIPOMOV CHAR2, "
                           "QUANTIDADE NUMERICO, PRECOCUSTO NUMERICO, PRECOMEDIO NUMERICO, PRECOENTRADA NUMERICO, "
                           "SEQUENCIA INTEIRO, constraint PK_MVGERAL_PURO primary key (CODEMPRESA, TIPOAGENTE, "
                           "CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV))"));
    Executa(QStringLiteral("create table COMPPROD_PURO (CODEMPRESA VARCHAR2 NOT NULL, CODPROD VARCHAR6 NOT NULL, "
                           "CODGRADE VARCHAR4 NOT NULL, ESTOQUE NUMERICO, PRECOCUSTO NUMERICO, PRECOMEDIO NUMERICO, "
                           "constraint PK_COMPPROD_PURO primary key (CODEMPRESA, CODPROD, CODGRADE))"));
    const QStringList tabelas{QStringLiteral("NFENTRC"), QStringLiteral("NFENTRI"), QStringLiteral("MVGERAL"),
                              QStringLiteral("COMPPROD")};
    for (const QString& tabela : tabelas) {
        const QString copia = tabela + QStringLiteral("_PURO");
        QStringList colunas;
        {
            QSqlQuery q(g_conexao->Db());
            // trim drops the blank padding of the system tables' name columns, so the names can be
            // joined into SQL and matched against index segments.
            q.prepare(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ? "
                                     "order by RDB$FIELD_POSITION"));
            q.addBindValue(copia);
            if (!q.exec())
                PLancaErroBanco(q.lastError());
            while (q.next())
                colunas << q.value(0).toString();
        }
        Executa(QStringLiteral("insert into %1 (%2) select %2 from %3").arg(copia, colunas.join(QStringLiteral(", ")), tabela));
        // Every other index of the table whose columns the copy keeps.
        QSqlQuery q(g_conexao->Db());
        // One row per index segment of the source, in name and then position order, leaving out
        // the primary key (the copy declares its own) and expression indexes, with the unique and
        // descending flags.
        q.prepare(QStringLiteral("select trim(i.RDB$INDEX_NAME), coalesce(i.RDB$UNIQUE_FLAG, 0), "
                                 "coalesce(i.RDB$INDEX_TYPE, 0), trim(s.RDB$FIELD_NAME) from RDB$INDICES i join "
                                 "RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME where i.RDB$RELATION_NAME = "
                                 "? and i.RDB$EXPRESSION_BLR is null and not exists (select 1 from "
                                 "RDB$RELATION_CONSTRAINTS c where c.RDB$INDEX_NAME = i.RDB$INDEX_NAME and "
                                 "c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY') order by 1, s.RDB$FIELD_POSITION"));
        q.addBindValue(tabela);
        if (!q.exec())
            PLancaErroBanco(q.lastError());
        QStringList ordem;
        QHash<QString, QStringList> segmentos;
        QHash<QString, QString> tipo;
        while (q.next()) {
            const QString nome = q.value(0).toString();
            // An index's first segment records its place in creation order and its "unique " /
            // "descending " prefix.
            if (!segmentos.contains(nome)) {
                ordem << nome;
                tipo.insert(nome, QString::fromLatin1(q.value(1).toInt() ? "unique " : "") +
                                      QString::fromLatin1(q.value(2).toInt() ? "descending " : ""));
            }
            segmentos[nome] << q.value(3).toString();
        }
        int n = 0;
        for (const QString& nome : ordem) {
            const QStringList& campos = segmentos.value(nome);
            // An index is rebuilt only when the copy kept all of its columns, named after the copy
            // with _I1, _I2 and so on.
            if (std::all_of(campos.begin(), campos.end(), [&](const QString& c) { return colunas.contains(c); }))
                Executa(QStringLiteral("create %1index %2_I%3 on %2 (%4)")
                            .arg(tipo.value(nome), copia, QString::number(++n), campos.join(QStringLiteral(", "))));
        }
        std::printf("cópia %-12s %8d linhas, %d de %d índices além da chave\n", qPrintable(copia),
                    FPrimeiroValor(g_conexao.get(), QStringLiteral("select count(*) from ") + copia).toInt(), n,
                    static_cast<int>(ordem.size()));
    }
}

// The same rows by plain statements into the copies: the header and, per
// item, its NFENTRI row, its ledger row and its COMPPROD update, in one
// transaction and one commit, as the writer does.
TTempos GravaPuro(const QString& numero)
{
    QSqlDatabase db = g_conexao->Db();
    TTempos r;
    QElapsedTimer t;
    t.start();
    db.transaction();
    {
        QSqlQuery h(db), i(db), m(db), c(db);
        h.prepare(QStringLiteral("insert into NFENTRC_PURO values ('01', '000012', ?, '2025-03-05', '101', 36000, ?, "
                                 "'N')"));
        h.addBindValue(numero);
        h.addBindValue(QStringLiteral("P%1").arg(numero).rightJustified(12, QLatin1Char('0')));
        if (!h.exec())
            PLancaErroBanco(h.lastError());
        r.cabecalho = Ms(t);
        // The item row repeats Item's figures: 10 units at 12, IPI 5, ICMS 12, base 100, fiscal
        // type 2.
        i.prepare(QStringLiteral("insert into NFENTRI_PURO values ('01', ?, '000012', ?, '0000', 10, 10, 12, 12, 5, 12, "
                                 "100, '2', '1102')"));
        m.prepare(QStringLiteral("insert into MVGERAL_PURO values ('01', 'F', '000012', ?, ?, '0000', '2025-03-05', '01', "
                                 "10, 11.5, 9.5, 12, 1)"));
        c.prepare(QStringLiteral("update COMPPROD_PURO set ESTOQUE = ESTOQUE + 10, PRECOCUSTO = 11.5, PRECOMEDIO = 9.5 "
                                 "where CODEMPRESA = '01' and CODPROD = ? and CODGRADE = '0000'"));
        // Item(k) yields the writer's 300 products, so each COMPPROD_PURO update hits a branch-01
        // row copied from COMPPROD.
        for (int k = 0; k < kItensNota; ++k) {
            const QString p = Item(k).CodProd;
            i.bindValue(0, numero);
            i.bindValue(1, p);
            m.bindValue(0, numero);
            m.bindValue(1, p);
            c.bindValue(0, p);
            for (QSqlQuery* q : {&i, &m, &c})
                if (!q->exec())
                    PLancaErroBanco(q->lastError());
        }
    }
    r.itens = Ms(t) - r.cabecalho;
    db.commit();
    r.confirmacao = Ms(t) - r.cabecalho - r.itens;
    return r;
}

// The median of a phase over the rounds.
double MedianaDe(std::vector<TTempos> v, double TTempos::*fase)
{
    std::sort(v.begin(), v.end(), [fase](const TTempos& a, const TTempos& b) { return a.*fase < b.*fase; });
    return v[v.size() / 2].*fase;
}

// Ranks rounds by their total, so its result can come from another round than the phase medians
// and need not equal their sum.
double MedianaTotal(std::vector<TTempos> v)
{
    std::sort(v.begin(), v.end(), [](const TTempos& a, const TTempos& b) { return a.Total() < b.Total(); });
    return v[v.size() / 2].Total();
}

// The median of n item times from a position on (single items swing with the load).
double MedianaItens(const std::vector<double>& v, size_t inicio, size_t n)
{
    std::vector<double> parte(v.begin() + long(inicio), v.begin() + long(std::min(v.size(), inicio + n)));
    std::sort(parte.begin(), parte.end());
    return parte[parte.size() / 2];
}

// The control that takes the keys: the focused one, else the screen.
QWidget* Foco(TFEntProd* tela)
{
    QWidget* w = tela->focusWidget();
    return w ? w : tela;
}

// Types a field and leaves it with Enter, as the user does.
void Preenche(TFEntProd* tela, const QString& texto)
{
    QTest::keyClicks(Foco(tela), texto);
    QTest::keyClick(Foco(tela), Qt::Key_Return);
}

// A 300-item invoice typed on the entry screen: the header, then each item's
// fields with Enter and its Ok; the item times are from the Ok click until
// the screen is back for the next item. Empty when a message stopped it.
std::vector<double> DigitaNotaNaTela(const QString& numero, TGravadorMensagens& mensagens)
{
    std::vector<double> itens;
    auto* tela = new TFEntProd;
    tela->show();
    tela->activateWindow();
    QTest::keyClick(Foco(tela), Qt::Key_F2);
    for (const QString& v : {QStringLiteral("101"), numero, QStringLiteral("12"), QStringLiteral("03/03/2025")})
        Preenche(tela, v);
    tela->TotalNf->setFocus();
    const TCabecalhoEntProd cab = Cabecalho(numero);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (double v : {cab.TotalNf, cab.TotalIpi, cab.BaseIcm, 0.0, cab.FreteNf})
        Preenche(tela, br.toString(v, 'f', 2));
    // Only messages raised from the header's Ok on are looked at.
    mensagens.registros.clear();
    QTest::mouseClick(tela->BtOk, Qt::LeftButton);
    // The header counts as accepted when the screen has moved to page 1 with no message.
    if (tela->PageControl->currentIndex() != 1 || !mensagens.Textos().isEmpty()) {
        std::fprintf(stderr, "cabeçalho recusado: %s\n", qPrintable(mensagens.Textos().join(QLatin1Char('|'))));
        delete tela;
        return {};
    }
    for (int i = 0; i < kItensNota; ++i) {
        const TItemEntProd it = Item(i);
        Preenche(tela, it.CodProd);
        // The item's fields are typed in focus order, with quantity 10, price "12,00", IPI 5, ICMS
        // 12, base 100 and fiscal type 2 as in Item.
        for (const char* v : {"10", "12,00", "0", "5", "12", "100", "2", "000"})
            Preenche(tela, QString::fromLatin1(v));
        QElapsedTimer t;
        t.start();
        // The click returns only when the Ok's handling ends, so the time covers the save and the
        // screen's reset for the next item.
        QTest::mouseClick(tela->BtOkItens, Qt::LeftButton);
        itens.push_back(Ms(t));
        // The first message ends the loop and empties the times, so the caller sees a size other
        // than 300.
        if (!mensagens.Textos().isEmpty()) {
            std::fprintf(stderr, "item %d recusado: %s\n", i + 1, qPrintable(mensagens.Textos().join(QLatin1Char('|'))));
            itens.clear();
            break;
        }
    }
    tela->close();
    delete tela;
    return itens;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is already set, so the screen runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("BENCH_MVGERAL") > 0)
        g_mvgeral = qEnvironmentVariableIntValue("BENCH_MVGERAL");
    if (qEnvironmentVariableIntValue("BENCH_PRODUTOS") > 0)
        g_produtos = qEnvironmentVariableIntValue("BENCH_PRODUTOS");
    // The smoke run: 400 products still give the 300 items distinct codes.
    g_mvgeral = Escala(g_mvgeral);
    // Scaling follows the environment overrides, so it applies to them too.
    g_produtos = Escala(g_produtos, 400);
    if (!AbreBanco())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().DataMovimento = QStringLiteral("05/03/2025");
    TGravadorMensagens mensagens; // every box answered, nothing shown
    try {
        // The year of data and the trigger-free copies are written with
        // forced writes off (no disk flush at each commit); what is measured
        // runs with them on, as on a station.
        ReabreComGravacaoForcada(false);
        Preenche();
        PreparaCopias();
        ReabreComGravacaoForcada(true);
        TConexao* c = g_conexao.get();
        TGravaEntProd g(c);

        std::printf("\n-- Entrada de uma nota de %d itens\n", kItensNota);
        // Three invoices through the writer and three rounds of plain rows,
        // alternating; the medians are reported (the machine's load moves
        // single runs a lot). Invoice 9000 is the one used further on.
        // The copies hold the same rows and indexes; a first round of each
        // (invoice 8999) warms the cache and is not counted.
        std::vector<double> itens;
        const TCabecalhoEntProd cab = Cabecalho(QStringLiteral("9000"));
        std::vector<TTempos> escritor, puro;
        {
            std::vector<double> descartados;
            // Invoice 8999 is written by both paths once and its times are thrown away.
            GravaNota(Cabecalho(QStringLiteral("8999")), descartados);
            GravaPuro(QStringLiteral("8999"));
        }
        for (int r = 0; r < kRodadas; ++r) {
            std::vector<double> tempos;
            // Round 0 writes invoice 9000, the one finalised, re-spread and deleted below, and
            // only its item times are kept; rounds 1 to 4 write 9001 to 9004.
            escritor.push_back(GravaNota(r == 0 ? cab : Cabecalho(QStringLiteral("900%1").arg(r)), tempos));
            if (r == 0)
                itens = tempos;
            // The plain rows reuse the writer's numbers, which is safe because they go into the
            // separate _PURO tables.
            puro.push_back(GravaPuro(QStringLiteral("900%1").arg(r)));
        }
        const double totalEscritor = MedianaTotal(escritor), totalPuro = MedianaTotal(puro);
        Linha("nota de 300 itens pelo gravador (uma transação)", totalEscritor, "meta 10.000 ms");
        Linha("  cabeçalho", MedianaDe(escritor, &TTempos::cabecalho), "");
        Linha("  itens", MedianaDe(escritor, &TTempos::itens), "");
        Linha("  confirmação da transação", MedianaDe(escritor, &TTempos::confirmacao), "");
        Linha("as mesmas linhas por comandos simples sem gatilhos", totalPuro, "");
        Linha("  cabeçalho", MedianaDe(puro, &TTempos::cabecalho), "");
        Linha("  comandos", MedianaDe(puro, &TTempos::itens), "");
        Linha("  confirmação da transação", MedianaDe(puro, &TTempos::confirmacao), "");
        std::printf("%-62s %10.2fx   (meta 4x)\n", "razão gravador / simples", totalEscritor / totalPuro);
        std::printf("%-62s %10.2fx\n", "razão só dos itens (sem confirmação)",
                    MedianaDe(escritor, &TTempos::itens) / MedianaDe(puro, &TTempos::itens));
        Linha("10º item", itens[9], "");
        Linha("300º item", itens[kItensNota - 1], "");
        std::printf("%-62s %10.2fx   (meta 1,5x)\n", "razão 300º / 10º", itens[kItensNota - 1] / itens[9]);
        std::printf("%-62s %10.2fx\n", "razão mediana dos itens 281-300 / 1-20",
                    MedianaItens(itens, kItensNota - 20, 20) / MedianaItens(itens, 0, 20));
        // The first item's time is left out; with 299 left, index 299 × 95 / 100 = 284 is taken as
        // the 95th percentile.
        std::vector<double> ordenados(itens.begin() + 1, itens.end());
        std::sort(ordenados.begin(), ordenados.end());
        Linha("item, percentil 95", ordenados[ordenados.size() * 95 / 100], "");

        std::printf("\n-- Consultas do ano\n");
        // Each of the five runs builds, binds and opens a new query, so only opening it to its
        // first row is timed.
        Linha("navegação: 4.000 notas da filial por nome, primeira linha", Mediana(5, [c] {
                  TQueryBdeDbExpress q(c);
                  q.SQL().SetText(QStringLiteral(
                      "SELECT NFENTRC.CODFORNEC, NFENTRC.NUMERONF FROM NFENTRC, FORNECE WHERE (NFENTRC.CODFORNEC = "
                      "FORNECE.CODFORNEC) AND (NFENTRC.CODEMPRESA = :PCODEMPRESA) ORDER BY FORNECE.NOME, NFENTRC.NUMERONF"));
                  q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(QStringLiteral("01"));
                  q.Open();
              }),
              "meta 1.000 ms");
        {
            // One query is opened untimed; each of the 101 runs then times a single Next.
            TQueryBdeDbExpress q(c);
            q.SQL().SetText(QStringLiteral(
                "SELECT NFENTRC.CODFORNEC, NFENTRC.NUMERONF FROM NFENTRC, FORNECE WHERE (NFENTRC.CODFORNEC = "
                "FORNECE.CODFORNEC) AND (NFENTRC.CODEMPRESA = :PCODEMPRESA) ORDER BY FORNECE.NOME, NFENTRC.NUMERONF"));
            q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(QStringLiteral("01"));
            q.Open();
            Linha("navegação: próxima linha", Mediana(101, [&q] { q.Next(); }), "meta 50 ms");
        }
        // Counter shared by the lookups below, so each run asks for another product or header.
        int k = 0;
        Linha("caixa da última entrada do produto", Mediana(51, [c, &k] {
                  TQueryBdeDbExpress q(c);
                  q.SQL().SetText(QStringLiteral(
                      "select first 1 c.DT_ENTRADA, c.CODFORNEC, f.NOME, i.PRECONF, i.QUANTIDADE, i.ALIQIPI from NFENTRI "
                      "i join NFENTRC c on c.CODEMPRESA = i.CODEMPRESA and c.NUMERONF = i.NUMERONF and c.CODFORNEC = "
                      "i.CODFORNEC left join FORNECE f on f.CODFORNEC = c.CODFORNEC where i.CODPROD = :P order by "
                      "c.DT_ENTRADA desc, c.NUMORD desc"));
                  q.ParamByName(QStringLiteral("P")).SetAsString(Prod((k++ * 97) % g_produtos + 1));
                  q.Open();
              }),
              "meta 30 ms");
        Linha("cabeçalho pela chave", Mediana(51, [&g, &k] {
                  // n is always a multiple of 3, so n % 3 + 1 is branch 01 and the supplier and
                  // number built here are those Preenche gave that invoice.
                  const int n = (k++ % 4000) * 3;
                  g.FMontaSqlNfEntrC(QStringLiteral("01"), Prod(n % 200 + 1), QString::number(100000 + n));
              }),
              "meta 10 ms");

        std::printf("\n-- Verificações por NUMORD e conhecimento\n");
        // NUMORD the writer gave invoice 9000, used to count its accounting entries after
        // finalising.
        const QString numOrd = FPrimeiroTexto(c, QStringLiteral("select NUMORD from NFENTRC where NUMERONF = '9000'"));
        Linha("conhecimento em outra nota", Mediana(21, [c] {
                  FExisteLinha(c,
                               QStringLiteral("select first 1 1 from NFENTRC where CODTRANSPT = :P1 and NUMEROCONHEC = "
                                              ":P2 and (NUMERONF <> :P3 or CODFORNEC <> :P4)"),
                               {QStringLiteral("0001"), QStringLiteral("777"), QStringLiteral("100004"),
                                QStringLiteral("000005")});
              }),
              "meta 50 ms");
        Linha("dono do pagar do frete", Mediana(21, [&g] {
                  g.FDonoPagarFrete(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("777"));
              }),
              "meta 50 ms");
        Linha("pagar liquidado", Mediana(21, [&g] { g.FPagarLiquidado(QStringLiteral("01"), QStringLiteral("H00000004711")); }),
              "meta 50 ms");
        // Each delete runs in a transaction that Cancela rolls back, so the rows are still there
        // for the next of the 11 runs and for later steps.
        auto exclusao = [c](const char* nome, const QString& sql, const QVariantList& p) {
            Linha(nome, Mediana(11, [&] {
                      TTransacao tr(c);
                      TQueryBdeDbExpress q(c);
                      q.SQL().SetText(sql);
                      for (int i = 0; i < p.size(); ++i)
                          q.Params().Items(i).SetValue(p[i]);
                      q.ExecSQL();
                      tr.Cancela();
                  }),
                  "meta 50 ms");
        };
        const QString ord = QStringLiteral("H%1").arg(4711, 11, 10, QLatin1Char('0'));
        exclusao("exclusão de DOCUPAG por NUMORD", QStringLiteral("delete from DOCUPAG where NUMORD = :P1 and CODEMPRESA = :P2"),
                 {ord, QStringLiteral("01")});
        exclusao("exclusão de MOVIPAG por NUMORD", QStringLiteral("delete from MOVIPAG where NUMORD = :P1 and CODEMPRESA = :P2"),
                 {ord, QStringLiteral("01")});
        exclusao("exclusão de MOVIMEN por NUMORD",
                 QStringLiteral("delete from MOVIMEN where CODEMPRESA = :P1 and NUMORD = :P2 and DC = 'D'"),
                 {QStringLiteral("01"), QStringLiteral("M%1").arg(4710, 11, 10, QLatin1Char('0'))});
        Linha("exclusão da contabilidade (LANCCTB e futura)", Mediana(11, [c, &ord] {
                  TTransacao tr(c);
                  TContabilEntProd(c).PExcluiContabilidade(QStringLiteral("01"), QStringLiteral("000005"),
                                                           QStringLiteral("104711"), ord);
                  tr.Cancela();
              }),
              "meta 50 ms");

        std::printf("\n-- Finalização, ST e exclusão da nota de 300 itens\n");
        {
            QElapsedTimer t;
            t.start();
            // Finalised and committed here, then finalised again below through the fiscal books,
            // with the accounting of the five INTCONTABILI rows.
            TTransacao tr(c);
            g.PFinalizaNota(cab);
            tr.Confirma();
            Linha("finalização direta com ATUALIZARPV 1", Ms(t), "meta 5.000 ms");
        }
        {
            QElapsedTimer t;
            t.start();
            TTransacao tr(c);
            const TChaveNotaEntrada chave{cab.NumeroNf, cab.CodEmpresa, cab.CodFornec};
            PGravaLivroFiscal(c, chave, FCalculaLivrosFiscais(c, chave));
            g.PFinalizaNota(cab);
            TContabilEntProd(c).PIntegraContabil(cab);
            tr.Confirma();
            Linha("finalização pelos livros fiscais com 5 linhas contábeis", Ms(t), "meta 5.000 ms");
            std::printf("%-62s %10d\n", "  lançamentos gravados",
                        FPrimeiroValor(c, QStringLiteral("select count(*) from LANCCTB where NUMORD = :P1"), {numOrd}).toInt());
        }
        {
            // The mode-2 parameter and the invoice's ST value are set before the timer starts, and
            // the mode is set back to '0' afterwards for the later steps.
            Executa(QStringLiteral("update PARAFAT set TIPOCONTROLESUBST = '2'"));
            Executa(QStringLiteral("update NFENTRC set ICMSUBSTIT = 300 where NUMERONF = '9000'"));
            QElapsedTimer t;
            t.start();
            TTransacao tr(c);
            g.PRateiaSTItens(cab);
            tr.Confirma();
            Linha("ST modo 2: rateio e custo de 300 itens regravado", Ms(t), "meta 2.000 ms");
            Executa(QStringLiteral("update PARAFAT set TIPOCONTROLESUBST = '0'"));
        }
        // Each run asks for one of the 300 invoice products, up to the entry date 2025-03-05.
        Linha("custo anterior de um item (último 01 até a entrada)", Mediana(21, [c, &k] {
                  FPrimeiroValor(c,
                                 QStringLiteral("select first 1 PRECOCUSTO from MVGERAL where CODEMPRESA = :P1 and "
                                                "CODPROD = :P2 and CODGRADE = '0000' and TIPOMOV = '01' and DT_MOVIMENTO "
                                                "<= :P3 order by CODEMPRESA desc, CODPROD desc, CODGRADE desc, "
                                                "DT_MOVIMENTO desc, SEQUENCIA desc"),
                                 {QStringLiteral("01"), Item(k++ % kItensNota).CodProd,
                                  QDateTime(QDate(2025, 3, 5), QTime(0, 0))});
              }),
              "meta 20 ms");
        {
            QElapsedTimer t;
            t.start();
            TTransacao tr(c);
            // RETCUSTOANTNF was set to 1 in Preenche, as the goal in the printout states.
            g.PExcluiNota(QStringLiteral("01"), QStringLiteral("000012"), QStringLiteral("9000"), true);
            tr.Confirma();
            Linha("exclusão da nota de 300 itens (RETCUSTOANTNF 1)", Ms(t), "meta 15.000 ms");
        }

        std::printf("\n-- Entrada de uma nota de %d itens pela tela (teclas, offscreen)\n", kItensNota);
        {
            // Invoice 9100 differs from every number the writer used, and the screen figures are
            // printed only when all 300 items went through.
            const std::vector<double> tela = DigitaNotaNaTela(QStringLiteral("9100"), mensagens);
            if (tela.size() == size_t(kItensNota)) {
                std::vector<double> ordenados(tela.begin() + 1, tela.end());
                std::sort(ordenados.begin(), ordenados.end());
                Linha("Ok do item até a tela pronta, percentil 95", ordenados[ordenados.size() * 95 / 100],
                      "meta 250 ms");
                Linha("Ok do item, mediana", ordenados[ordenados.size() / 2], "");
                Linha("10º item", tela[9], "");
                Linha("300º item", tela[kItensNota - 1], "");
                std::printf("%-62s %10.2fx   (meta 1,5x)\n", "razão 300º / 10º", tela[kItensNota - 1] / tela[9]);
                std::printf("%-62s %10.2fx\n", "razão mediana dos itens 281-300 / 1-20",
                            MedianaItens(tela, kItensNota - 20, 20) / MedianaItens(tela, 0, 20));
            }
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
