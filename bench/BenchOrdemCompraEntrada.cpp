// Purchase orders on the purchase entry, over 20,000 open orders with
// 200,000 lines (10 each, branch 01) and three orders of 300 lines:
// - the complete import of a 300-line order typed on the entry screen
//   (Enter on "Nº OC" until the items are written, the freight window
//   confirmed), against the same 300 items through the item writer in one
//   transaction (goal: at most 1.2x);
// - the partial import's list of a 300-line order on screen (goal 0.5 s) and
//   its "Importar Todos", against the same 300 items typed on the screen
//   (goal: at most 1.5x);
// - the open-order search's first rows (goal 1 s).
// Embedded engine on a private copy of the template; filling is not timed.
#include "BaseBench.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Transacao.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/GravaEntProd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <vector>

namespace {

// A hundredth of the orders in the smoke run.
const int kOrdens = Escala(20000);
// Each ordinary order gets this many lines; when the lines are filled, the line index is divided
// by this value to find its order.
constexpr int kLinhasPorOrdem = 10;
// This is both the number of products and the line count of each of the three big orders; Prod
// wraps its index by this value.
constexpr int kLinhas = 300;

// The code is zero-padded to six digits and wraps every 300: Prod(0) gives "000001", Prod(299)
// gives "000300" and Prod(300) gives "000001" again.
QString Prod(int i) { return QStringLiteral("%1").arg(i % kLinhas + 1, 6, 10, QLatin1Char('0')); }
// Ordem(90001) gives "090001", the first of the three big orders; ordinary orders are numbered
// from "000001" upward.
QString Ordem(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The name is padded to 62 columns so its milliseconds line up with the ratio and search lines
// that main prints with the same width.
void Linha(const char* nome, double ms, const char* meta) { std::printf("%-62s %10.2f ms   (%s)\n", nome, ms, meta); }

template <class Liga>
void Insere(const QString& sql, int n, Liga liga)
{
    // Indices 0..n-1 are the only data passed; the binder turns each index into the statement's
    // values.
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    InsereEmTransacao(g_conexao->Db(), sql, v, liga);
}

// Reference data comes first (branch, state rate, operation, CFOP, supplier, buyer, pricing
// parameters), then products, then order headers, then order lines, so each row's codes already
// exist.
void Preenche()
{
    // The launch window from 2024-01-01 to 2026-12-31 contains the movement date 05/03/2025 set in
    // main and the entry dates used below.
    Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP', LANCINICIO = '2024-01-01', LANCFIM = '2026-12-31'"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
    // Operation 101 with NOP "1102/" is the code typed on the screen and the Nop given to the
    // writer.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, NOP, "
                           "BAIXAORC) values ('101', 'COMPRA OC', '9', 'S', 'N', '2', '1102/', 'S')"));
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', "
                           "'ATACADO SP', '11222333000181', 'SP', 'J', 'ISENTO')"));
    Executa(QStringLiteral("insert into COMPRADOR (CODCOMPRADOR, NOME) values ('001', 'JOANA')"));
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF * (1 + MF_ALIQIPI / 100)', FORMULAPV = "
                           "'MF_PRECOCUSTO', CONTROLEGRADE = 'N'"));
    Executa(QStringLiteral("update PARACAD set DECIMAISPRECOCUSTO = 4"));
    Insere(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values (?, ?, "
                          "'P', 'UN', 'UN')"),
           kLinhas, [](QSqlQuery& q, int i) {
               q.addBindValue(Prod(i));
               q.addBindValue(QStringLiteral("PRODUTO %1").arg(i + 1));
           });
    // The year's orders and three of 300 lines (090001 to 090003).
    Insere(QStringLiteral("insert into OCCABEC (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, CIFFOB, VLRFRETE, FECHADO) "
                          "values (?, '001', '000012', '2025-02-20', 'C', 0, 'N')"),
           kOrdens + 3, [](QSqlQuery& q, int i) { q.addBindValue(i < kOrdens ? Ordem(i + 1) : Ordem(90001 + i - kOrdens)); });
    // The first kOrdens*10 indices are lines of ordinary orders; the last 900 belong to the three
    // big orders.
    Insere(QStringLiteral("insert into OCITENS (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, "
                          "QUANTIDADE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS, QUANTENTREGUE) values (?, '01', ?, 'A', "
                          "'0000', '2025-03-20', 10, 12, 0, 5, 12, 0)"),
           kOrdens * kLinhasPorOrdem + 3 * kLinhas, [](QSqlQuery& q, int i) {
               if (i < kOrdens * kLinhasPorOrdem) {
                   q.addBindValue(Ordem(i / kLinhasPorOrdem + 1));
                   // An order's ten lines are consecutive products shifted by the order index mod
                   // 29. For example, i=25 gives order "000003" and Prod(5+2), which is "000008".
                   q.addBindValue(Prod(i % kLinhasPorOrdem + (i / kLinhasPorOrdem) % 29));
               } else {
                   // Here j runs from 0 to 899: j/300 picks order 090001 to 090003 and j%300 the
                   // product, so each big order holds every product once. For example, j=450 gives
                   // "090002" with "000151".
                   const int j = i - kOrdens * kLinhasPorOrdem;
                   q.addBindValue(Ordem(90001 + j / kLinhas));
                   q.addBindValue(Prod(j % kLinhas));
               }
           });
}

// When nothing has focus, key events go to the screen itself, so they always have a target.
QWidget* Foco(TFEntProd* tela) { return tela->focusWidget() ? tela->focusWidget() : tela; }

// Successive calls type into whichever widget holds focus after each Enter, so their order must
// follow the screen's field order.
void Preenche(TFEntProd* tela, const QString& texto)
{
    QTest::keyClicks(Foco(tela), texto);
    QTest::keyClick(Foco(tela), Qt::Key_Return);
}

// The screen in inclusion up to "Nº OC", with the invoice number typed.
TFEntProd* AbreInclusao(const QString& numero)
{
    auto* tela = new TFEntProd;
    tela->show();
    tela->activateWindow();
    // F2 starts the inclusion; the operation and the invoice number are then typed in the order
    // focus reaches them.
    QTest::keyClick(Foco(tela), Qt::Key_F2);
    Preenche(tela, QStringLiteral("101"));
    Preenche(tela, numero);
    return tela;
}

int Itens(const QString& numero)
{
    // This counts the entry lines written under the invoice number; it is used to check that all
    // 300 items arrived.
    return FPrimeiroValor(g_conexao.get(), QStringLiteral("select count(*) from NFENTRI where NUMERONF = :P1"), {numero})
        .toInt();
}

// The same 300 items through the item writer, in one transaction.
double PeloGravador(const QString& numero)
{
    TConexao* c = g_conexao.get();
    TGravaEntProd g(c);
    TCabecalhoEntProd cab;
    cab.CodEmpresa = QStringLiteral("01");
    cab.CodFornec = QStringLiteral("000012");
    cab.NumeroNf = numero;
    cab.CodOper = QStringLiteral("101");
    cab.Nop = QStringLiteral("1102/");
    cab.DtEmissao = QDate(2025, 3, 3);
    cab.DtEntrada = QDate(2025, 3, 5);
    // The figures are 300 lines × 10 units × 12 = 36,000 as base, 5% IPI = 1,800, and a total of
    // 37,800: the same values PelaTela types.
    cab.TotalNf = kLinhas * 10 * 12.0 * 1.05;
    cab.TotalIpi = kLinhas * 10 * 12.0 * 0.05;
    cab.BaseIcm = kLinhas * 10 * 12.0;
    // The clock starts before the transaction opens, so opening it, the header, the 300 items and
    // Confirma are all timed.
    QElapsedTimer t;
    t.start();
    TTransacao tr(c);
    // The header is written before any item, and every item is written against the same header.
    g.PGravaCabecalho(cab, true);
    for (int i = 0; i < kLinhas; ++i) {
        TItemEntProd it;
        it.CodProd = Prod(i);
        it.Quantidade = 10;
        it.PrecoNf = 12;
        it.AliqIpi = 5;
        it.AliqIcm = 12;
        it.BaseIcm = 100;
        it.TipoFisc = QStringLiteral("2");
        g.FGravaItem(cab, it);
    }
    tr.Confirma();
    return Ms(t);
}

// The 300 items typed on the screen (header by hand): the sum of the item Oks.
double PelaTela(const QString& numero, TGravadorMensagens& mensagens)
{
    auto* tela = new TFEntProd;
    tela->show();
    tela->activateWindow();
    QTest::keyClick(Foco(tela), Qt::Key_F2);
    for (const QString& v : {QStringLiteral("101"), numero})
        Preenche(tela, v);
    // Focus is moved explicitly to the supplier, which receives "12" and then the issue date.
    tela->CodFornec->setFocus();
    for (const QString& v : {QStringLiteral("12"), QStringLiteral("03/03/2025")})
        Preenche(tela, v);
    tela->TotalNf->setFocus();
    // In focus order these are total, IPI, ICMS base and two zeros, matching the totals given to
    // the writer.
    for (const char* v : {"37.800,00", "1.800,00", "36.000,00", "0", "0"})
        Preenche(tela, QString::fromLatin1(v));
    // Old messages are dropped so that only those raised by this header Ok and the items decide
    // whether typing goes on.
    mensagens.registros.clear();
    QTest::mouseClick(tela->BtOk, Qt::LeftButton);
    double soma = 0;
    // Items are typed only when the header Ok moved the screen to page 1 without a message;
    // otherwise the sum stays 0.
    if (tela->PageControl->currentIndex() == 1 && mensagens.Textos().isEmpty())
        for (int i = 0; i < kLinhas; ++i) {
            Preenche(tela, Prod(i));
            // The values mirror the writer's item: quantity 10, price 12, IPI 5, ICMS 12, base 100
            // and tax type 2.
            for (const char* v : {"10", "12,00", "0", "5", "12", "100", "2", "000"})
                Preenche(tela, QString::fromLatin1(v));
            // Only the item Ok click is timed; typing the fields is not.
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(tela->BtOkItens, Qt::LeftButton);
            soma += Ms(t);
            // Typing stops at the first recorded message.
            if (!mensagens.Textos().isEmpty())
                break;
        }
    if (!mensagens.Textos().isEmpty())
        std::fprintf(stderr, "digitação recusada: %s\n", qPrintable(mensagens.Textos().join(QLatin1Char('|'))));
    tela->close();
    delete tela;
    return soma;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the caller already chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!AbreBanco())
        return 1;
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().DataMovimento = QStringLiteral("05/03/2025");
    TGravadorMensagens mensagens;
    try {
        Preenche();
        std::printf("\n-- Ordens de compra: %d ordens abertas, %d linhas\n", kOrdens, kOrdens * kLinhasPorOrdem);

        // Complete import: the freight window is confirmed as it opens.
        Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'C'"));
        // Each dialog that opens while this handler is set is confirmed through its BtOKImpOC
        // button if it has one; any other dialog is left alone.
        mensagens.aoAbrirDialogo = [](QDialog* d) {
            if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("BtOKImpOC")))
                QTest::mouseClick(ok, Qt::LeftButton);
        };
        TFEntProd* tela = AbreInclusao(QStringLiteral("7001"));
        // The order number is typed without Enter, so the timer covers only Enter's handling: the
        // import itself.
        QTest::keyClicks(Foco(tela), QStringLiteral("090001"));
        QElapsedTimer t;
        t.start();
        QTest::keyClick(Foco(tela), Qt::Key_Return);
        const double completa = Ms(t);
        tela->close();
        delete tela;
        // The handler is cleared so dialogs in the later measurements are not confirmed
        // automatically.
        mensagens.aoAbrirDialogo = nullptr;
        if (Itens(QStringLiteral("7001")) != kLinhas)
            std::fprintf(stderr, "importação completa: %d itens (%s)\n", Itens(QStringLiteral("7001")),
                         qPrintable(mensagens.Textos().join(QLatin1Char('|'))));
        // The writer uses its own invoice number, so its items are not counted with those imported
        // under 7001.
        const double gravador = PeloGravador(QStringLiteral("7002"));
        Linha("importação completa da OC de 300 linhas (tela)", completa, "");
        Linha("os mesmos 300 itens pelo gravador (uma transação)", gravador, "");
        std::printf("%-62s %10.2fx   (meta 1,2x)\n", "razão importação / gravador", completa / gravador);

        // Partial import: the list of the order, then "Importar Todos".
        Executa(QStringLiteral("update PARAFAT set IMPORTAROC = 'P'"));
        // Messages are cleared so a failure report lists only those of the partial import.
        mensagens.registros.clear();
        tela = AbreInclusao(QStringLiteral("7003"));
        Preenche(tela, QStringLiteral("090002"));
        QTest::mouseClick(tela->BtOk, Qt::LeftButton);
        t.restart();
        // F11 is timed alone; the header was already confirmed with BtOk.
        QTest::keyClick(Foco(tela), Qt::Key_F11);
        const double lista = Ms(t);
        const int linhasLista = tela->GridOcItens->rowCount();
        t.restart();
        QTest::mouseClick(tela->BtImpTodos, Qt::LeftButton);
        const double todos = Ms(t);
        tela->close();
        delete tela;
        if (linhasLista != kLinhas || Itens(QStringLiteral("7003")) != kLinhas)
            std::fprintf(stderr, "importação parcial: lista %d, itens %d (%s)\n", linhasLista,
                         Itens(QStringLiteral("7003")), qPrintable(mensagens.Textos().join(QLatin1Char('|'))));
        const double digitada = PelaTela(QStringLiteral("7004"), mensagens);
        Linha("lista dos itens da OC de 300 linhas na tela", lista, "meta 500 ms");
        Linha("\"Importar Todos\" das 300 linhas", todos, "");
        Linha("os mesmos 300 itens digitados na tela (soma dos Ok)", digitada, "");
        std::printf("%-62s %10.2fx   (meta 1,5x)\n", "razão Importar Todos / digitação", todos / digitada);

        // The open-order search: the button until the grid shows its rows.
        tela = AbreInclusao(QStringLiteral("7005"));
        t.restart();
        QTest::mouseClick(tela->BtPesqOc, Qt::LeftButton);
        const double pesquisa = Ms(t);
        // The row count shows how many orders the grid holds when the click returns.
        std::printf("%-62s %10.2f ms   (meta 1.000 ms; %d linhas)\n", "pesquisa das OCs abertas, primeiras linhas",
                    pesquisa, tela->GridOc->rowCount());
        tela->close();
        delete tela;
    } catch (const Exception& e) {
        // An exception from filling or from any screen ends the run with status 1, before the
        // resources are released.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
