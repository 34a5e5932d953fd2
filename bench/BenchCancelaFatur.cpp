// Cancelling the invoicing of a point-of-sale order of 50 items whose ledger
// rows were written early in a day that then received 2,000 movements of each
// of its products (every removal walks the later rows of its product), over a
// ledger history of earlier days. Against it, the same cancellation of an
// order whose rows are the last of their day: the time spent outside the
// ledger's walk. Private copy of the template database; the filling is not
// timed. Against the early one, a plain baseline: the same ledger rows
// removed and rewritten by plain DELETE and UPDATE statements on a copy of
// the ledger without triggers, in alternated pairs (ParesAlternados.h:
// median ratio and spread, CPU and wall). A cancellation undoes its order,
// so each pair has an early order of its own over 50 products of its own,
// with the same day's movements behind it: every pair walks as many rows.
// Sizes: DUDORER_BENCH_MOVIMENTOS_DIA (per product, default 2000) and
// DUDORER_BENCH_HISTORICO (rows of earlier days over every pair's products,
// default 200000).
#include "BaseBench.h"
#include "ParesAlternados.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "invoicing/cancellation/CancelaFatur.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kItens = 50;

int Tamanho(const char* variavel, int padrao)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(variavel, &ok);
    // Without the variable, the default (a hundredth of it in the smoke run).
    return ok && v >= 0 ? v : Escala(padrao);
}

struct Linha {
    QString agente, codigo, documento, tipo, produto;
    QDate dia;
    double quantidade, custo;
};

void InsereMvGeral(const std::vector<Linha>& linhas)
{
    InsereEmTransacao(g_conexao->Db(),
                      QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                     "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, PRECOENTRADA, TURNO, "
                                     "SEQUENCIA) values ('01', ?, ?, ?, ?, '0000', ?, ?, ?, ?, 0, 0, NULL, 0)"),
                      linhas, [](QSqlQuery& q, const Linha& l) {
                          q.bindValue(0, l.agente);
                          q.bindValue(1, l.codigo);
                          q.bindValue(2, l.documento);
                          q.bindValue(3, l.produto);
                          q.bindValue(4, l.dia);
                          q.bindValue(5, l.tipo);
                          q.bindValue(6, l.quantidade);
                          q.bindValue(7, l.custo);
                      });
}

QString Produto(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }
// Item i of pair k's order.
QString ProdutoDoPar(int k, int i) { return Produto(k * kItens + i); }
QString PedidoDoPar(int k) { return QStringLiteral("%1").arg(k + 1, 8, 10, QLatin1Char('0')); }
// The order whose rows end their day (products of the first pair).
const QString kPedidoFimDoDia = QStringLiteral("00009999");

int g_pares = 1;

// An invoiced order of 50 items, one of each product of pair k, with its
// ledger rows.
void PedidoFaturado(const QString& codigo, const QDate& dia, int k)
{
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, FATURADO, "
                           "DATAFATURA, TOTALPEDIDO) values ('01', '55', '%1', '00000012', '%2', '001', 'S', '%2', 500)")
                .arg(codigo, dia.toString(Qt::ISODate)));
    std::vector<Linha> mv;
    for (int i = 0; i < kItens; ++i) {
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '%1', %2, '00000012', '%3', '0000', 1, 10)")
                    .arg(codigo)
                    .arg(i + 1)
                    .arg(ProdutoDoPar(k, i)));
        mv.push_back({QStringLiteral("C"), QStringLiteral("00000012"), codigo, QStringLiteral("55"), ProdutoDoPar(k, i), dia,
                      1, 0});
    }
    InsereMvGeral(mv);
}

void Prepara()
{
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().DataMovimento = QStringLiteral("10/03/2026");
    Executa(QStringLiteral("update CADUSUA set TIPOSPEDIDOCANCELA = '51/55/56' where USUARIO = 'ADMIN'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000012', 'POSTO TESTE LTDA', 'S')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', 'VENDA', '9', 'S')"));
    g_pares = ParesPadrao();
    for (int i = 0; i < kItens * g_pares; ++i)
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADESAIDA, GRADE) values ('%1', 'P', "
                               "'P', 'UN', 0)")
                    .arg(Produto(i)));
    const int historico = Tamanho("DUDORER_BENCH_HISTORICO", 200000);
    const int porProduto = Tamanho("DUDORER_BENCH_MOVIMENTOS_DIA", 2000);
    // Earlier days: a stock entry, then sales, spread over the year.
    std::vector<Linha> ano;
    ano.reserve(historico);
    const QDate inicio(2025, 3, 10);
    for (int i = 0; i < historico; ++i) {
        const QDate dia = inicio.addDays(i * 365 / std::max(historico, 1));
        const bool entrada = i % 40 == 0;
        ano.push_back({entrada ? QStringLiteral("F") : QStringLiteral("C"), QStringLiteral("0000000001"),
                       QStringLiteral("H%1").arg(i), entrada ? QStringLiteral("01") : QStringLiteral("55"),
                       Produto(i % (kItens * g_pares)), dia, entrada ? 1000.0 : 1.0, entrada ? 4.0 : 0.0});
    }
    InsereMvGeral(ano);
    // The day: each pair's order first, then the day's other movements of
    // every product.
    for (int k = 0; k < g_pares; ++k)
        PedidoFaturado(PedidoDoPar(k), QDate(2026, 3, 10), k);
    for (int k = 0; k < g_pares; ++k) {
        std::vector<Linha> dia;
        dia.reserve(size_t(porProduto) * kItens);
        for (int m = 0; m < porProduto; ++m)
            for (int i = 0; i < kItens; ++i)
                dia.push_back({QStringLiteral("C"), QStringLiteral("0000000002"), QStringLiteral("D%1").arg(m),
                               QStringLiteral("55"), ProdutoDoPar(k, i), QDate(2026, 3, 10), 1, 0});
        InsereMvGeral(dia);
    }
    // The order whose rows end their day.
    PedidoFaturado(kPedidoFimDoDia, QDate(2026, 3, 11), 0);
    std::fprintf(stderr, "MVGERAL: %lld linhas\n", ContaLinhas(QStringLiteral("MVGERAL")));
    CriaRazaoSemGatilhos();
    CopiaRazaoParaPuro();
}

// The engine's reads and updates of each cancellation (untimed).
std::map<QString, TLeiturasMotor> g_leituras;

TAmostra Cancela(const QString& pedido)
{
    TGravadorMensagens mensagens;
    const TLeiturasMotor antes = LeiturasMotor();
    bool ok = false;
    const TAmostra a = MedeAmostra([&] {
        TOpcoesCriacaoCancelaFatur c;
        c.Conexao = g_conexao.get();
        TCancelaFatur cancela(c);
        TOpcoesCancelaFaturamento o;
        o.CodEmpresa = QStringLiteral("01");
        o.TipoPedido = QStringLiteral("55");
        o.CodPedido = pedido;
        ok = cancela.FCancelaFaturamento(o);
    });
    if (!ok)
        throw Exception(mensagens.Textos().join(QStringLiteral(" | ")));
    const TLeiturasMotor depois = LeiturasMotor();
    g_leituras[pedido] = {depois.indice - antes.indice, depois.sequencia - antes.sequencia,
                          depois.alteradas - antes.alteradas};
    QSqlQuery q(g_conexao->Db());
    q.exec(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '%1'").arg(pedido));
    if (!q.next() || q.value(0).toInt() != 0)
        throw Exception(QStringLiteral("linhas do pedido %1 ficaram no razão").arg(pedido));
    // The cancellation's old versions are collected now, not by the next
    // timed statement.
    ContaLinhas(QStringLiteral("MVGERAL"));
    return a;
}

// The early cancellation's ledger work in the plainest way, on a copy of
// the ledger as it stood before the cancellations (MVGERAL_PURO, no
// triggers): one transaction removes the order's 50 rows and, with one plain
// UPDATE per product, gives each later row of its product the stock before
// it plus the removed quantity and, on the order's day, the order one less;
// then commits. The same rows the cancellation's walks must write.
TAmostra BaseCancela(int k)
{
    QSqlDatabase db = g_conexao->Db();
    const TAmostra a = MedeAmostra([&] {
        if (!db.transaction())
            PLancaErroBanco(db.lastError());
        QSqlQuery d(db), u(db);
        auto falha = [&](const QSqlQuery& q) {
            const QSqlError erro = q.lastError();
            db.rollback();
            PLancaErroBanco(erro);
        };
        if (!d.prepare(QStringLiteral("delete from MVGERAL_PURO where CODEMPRESA = '01' and TIPOAGENTE = 'C' and "
                                      "CODIGOAGENTE = '00000012' and DOCUMENTO = ?")))
            falha(d);
        d.bindValue(0, PedidoDoPar(k));
        if (!d.exec())
            falha(d);
        if (d.numRowsAffected() != kItens)
            throw Exception(QStringLiteral("a base removeu %1 linhas do pedido").arg(d.numRowsAffected()));
        if (!u.prepare(QStringLiteral("update MVGERAL_PURO set ESTOQANT = ESTOQANT + 1, SEQUENCIA = "
                                      "iif(DT_MOVIMENTO = '2026-03-10', SEQUENCIA - 1, SEQUENCIA) where CODEMPRESA = "
                                      "'01' and CODPROD = ? and CODGRADE = '0000' and DT_MOVIMENTO >= '2026-03-10' "
                                      "plan (MVGERAL_PURO index (MVGERAL_PURO_IDX1))")))
            falha(u);
        for (int i = 0; i < kItens; ++i) {
            u.bindValue(0, ProdutoDoPar(k, i));
            if (!u.exec())
                falha(u);
        }
        if (!db.commit())
            PLancaErroBanco(db.lastError());
    });
    ContaLinhas(QStringLiteral("MVGERAL_PURO"));
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!AbreBanco())
        return 1;
    try {
        Prepara();
        // Pair k cancels its own order and rewrites its own rows in the copy.
        int k = 0, kBase = 0;
        const TPares pares = MedePares(
            g_pares, [&] { return Cancela(PedidoDoPar(k++)); }, [&] { return BaseCancela(kBase++); });
        const TAmostra fim = Cancela(kPedidoFimDoDia);
        std::printf("\n");
        const TResumoPares r = ImprimePares("cancelamento no início do dia / as mesmas linhas do razão por DELETE e UPDATE "
                                            "simples", pares, 1.1);
        std::printf("Cancelamento no início do dia: %.0f ms (meta 1000 ms); fora da caminhada do razão: %.0f ms (meta "
                    "1000 ms, uma amostra)\n",
                    r.parede.programa, fim.parede);
        const TLeiturasMotor& l = g_leituras[PedidoDoPar(0)];
        std::printf("  no início do dia, linhas lidas pelo motor: %lld por índice, %lld em sequência; %lld alteradas\n",
                    static_cast<long long>(l.indice), static_cast<long long>(l.sequencia), static_cast<long long>(l.alteradas));
    } catch (const Exception& e) {
        std::printf("FALHA: %s\n", e.what());
        g_conexao.reset();
        g_pasta.reset();
        return 1;
    }
    g_conexao.reset();
    g_pasta.reset();
    return 0;
}
