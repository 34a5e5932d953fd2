// The sales writer and the stock ledger: a sale dated back among later
// movements walks each product's ledger once and leaves the same rows and
// balances as writing its movements one by one; a sale numbered by the NPDV
// row takes that row before any stock row, so while it waits for the row it
// holds up no terminal selling the same products, and the sales waiting for
// the row take it in their turn.
#include "BaseTeste.h"
#include "ExemplosBase.h"

#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/GravaVendaPdv.h"

#include <QStringList>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

const QDate kDataVenda(2024, 3, 10);

} // namespace

class GravacaoRazaoPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        LoginContext().CodEmpresa = QStringLiteral("01");
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('001', "
                               "'VENDA', '2', 'S') matching (CODOPER)"));
        Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST) values ('009', "
                               "'TROCA', '1', 'S') matching (CODOPER)"));
        Executa(QStringLiteral("update PARAFAT set TPOPTROCA = '009'"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
        Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
        for (int p = 1; p <= kProdutos; ++p) {
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) "
                                   "values (:P1, 'PRODUTO', 'UN', 'S', 0, 'P', 10)"),
                    {Produto(p)});
            for (const char* filial : {"01", "02"})
                Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA) values "
                                       "(:P1, :P2, '0000', 0, 0)"),
                        {QLatin1String(filial), Produto(p)});
        }
    }

    static constexpr int kProdutos = 6;
    static QString Produto(int p) { return QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')); }

    // Writes movements through the ledger writer, each at once (one walk per
    // row), in a transaction of their own.
    void GravaUmAUm(const QVector<TMvGeral>& movimentos)
    {
        RoDuduriv->StartTransaction();
        for (const TMvGeral& m : movimentos) {
            TStoredProcBdeDbExpress sp(RoDuduriv.get());
            sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
            ASSERT_TRUE(FGrava_MvGeral(&sp, m)) << m.CodProd.toStdString();
        }
        RoDuduriv->Commit();
    }
    static TMvGeral Movimento(const QString& filial, const QString& produto, const QDate& dia, const QString& tipo,
                              const QString& documento, double quantidade, double custo)
    {
        TMvGeral m;
        m.CodEmpresa = filial;
        m.CodProd = produto;
        m.Dt_Movimento = dia.toString(QStringLiteral("dd/MM/yyyy"));
        m.TipoAgente = QStringLiteral("C");
        m.CodigoAgente = QStringLiteral("00000012");
        m.TipoMov = tipo;
        m.Documento = documento;
        m.Quantidade = quantidade;
        m.PrecoCusto = custo;
        return m;
    }
    // A year of the branch's ledger around the sale's day: entries at
    // varying costs and sales before it, on it and after it.
    void Historico(const QString& filial)
    {
        QVector<TMvGeral> ms;
        for (int d = -20; d <= 20; d += 4)
            for (int p = 1; p <= kProdutos; ++p) {
                const QDate dia = kDataVenda.addDays(d);
                const QString doc = QStringLiteral("H%1").arg(d + 100, 7, 10, QLatin1Char('0'));
                if ((d + p) % 3 == 0)
                    ms << Movimento(filial, Produto(p), dia, QStringLiteral("55"), doc, 2 + p, 0);
                else
                    ms << Movimento(filial, Produto(p), dia, QStringLiteral("01"), doc, 10 + p, 3.5 + d * 0.25 + p);
            }
        GravaUmAUm(ms);
    }
    // Every row of the branch's ledger with every figure it keeps, and its
    // balances; the branch itself left out.
    QStringList Livro(const QString& filial)
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral(
            "select CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, TIPOMOV, QUANTIDADE, "
            "PRECOCUSTO, PRECOVENDA, ESTOQANT, PRECMEDANT, PRECOMEDIO from MVGERAL where CODEMPRESA = :F order by CODPROD, "
            "CODGRADE, DT_MOVIMENTO, SEQUENCIA"));
        q.ParamByName(QStringLiteral("F")).SetAsString(filial);
        q.Open();
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList l;
            for (const char* c : {"CODPROD", "CODGRADE", "DT_MOVIMENTO", "SEQUENCIA", "TIPOAGENTE", "CODIGOAGENTE",
                                  "DOCUMENTO", "TIPOMOV"})
                l << q.FieldByName(QString::fromLatin1(c)).AsString().trimmed();
            for (const char* c : {"QUANTIDADE", "PRECOCUSTO", "PRECOVENDA", "ESTOQANT", "PRECMEDANT", "PRECOMEDIO"})
                l << QString::number(q.FieldByName(QString::fromLatin1(c)).AsFloat(), 'g', 17);
            linhas << l.join(QLatin1Char('|'));
        }
        q.SQL().SetText(QStringLiteral("select CODPROD, ESTOQUE, PRECOMEDIO from COMPPROD where CODEMPRESA = :F order by "
                                       "CODPROD"));
        q.ParamByName(QStringLiteral("F")).SetAsString(filial);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            linhas << QStringLiteral("saldo %1 %2 %3")
                          .arg(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                               QString::number(q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat(), 'g', 17),
                               QString::number(q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat(), 'g', 17));
        return linhas;
    }
    // A sale of every product (one twice) dated back, with goods brought
    // back of two of them.
    TVendaPdvGravacao Venda(TDadosTroca& troca)
    {
        TVendaPdvGravacao v;
        v.CodEmpresa = QStringLiteral("01");
        v.CodCliente = QStringLiteral("00000012");
        v.CodOper = QStringLiteral("001");
        v.DataPedido = kDataVenda;
        v.DataMovimento = kDataVenda;
        v.FaturandoAgora = true;
        v.Usuario = QStringLiteral("ADMIN");
        for (int p = kProdutos; p >= 1; --p) {
            TItemVendaPdv i;
            i.CodProd = Produto(p);
            i.Unidade = QStringLiteral("UN");
            i.Quantidade = p;
            i.PrecoUnit = 10 + p;
            v.Itens << i;
        }
        v.Itens << v.Itens.first();
        troca.CodPedidoOriginal = QStringLiteral("00000099");
        for (int p : {2, 5}) {
            TLinhaTroca l;
            l.CodProd = Produto(p);
            l.Quantidade = 1;
            l.PrecoUnit = 10 + p;
            troca.Linhas << l;
        }
        v.Troca = &troca;
        v.TotalGeral = 200;
        return v;
    }
    // The same sale with no goods brought back, not invoiced.
    TVendaPdvGravacao VendaSemTroca()
    {
        TDadosTroca semTroca;
        TVendaPdvGravacao v = Venda(semTroca);
        v.Troca = nullptr;
        v.FaturandoAgora = false;
        return v;
    }
    // This terminal's save of v, stopped once it has its number (its turn
    // and the counter row held), with its transaction left open.
    void ParaComONumero(const TVendaPdvGravacao& v)
    {
        RoDuduriv->StartTransaction();
        TGravaVendaPdv frente(RoDuduriv.get());
        frente.AposPasso = [](const QString& passo) {
            if (passo == QLatin1String("numero"))
                throw Exception(QStringLiteral("parada com o número"));
        };
        try {
            frente.Grava(v, true);
        } catch (const std::exception&) {
        }
    }
    // Another terminal saving the sale on a connection of its own, in a
    // thread: the number it got, or its error.
    std::thread OutroTerminal(const QString& nome, const TVendaPdvGravacao& v, QString& pedido, std::string& erro)
    {
        return std::thread([this, nome, v, &pedido, &erro] {
            try {
                TSQLConnection c(nome);
                c.Configura(Banco(), UsuarioBanco(), SenhaBanco());
                c.Open();
                pedido = TGravaVendaPdv(&c).Grava(v);
                c.Close();
            } catch (const std::exception& e) {
                erro = e.what();
            }
        });
    }
    // True once at least `quantos` other connections are seen waiting inside
    // the statement that takes the NPDV row in turn (about 5 s at most).
    bool EsperamAVez(int quantos)
    {
        for (int i = 0; i < 500; ++i) {
            TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
            q.SQL().SetText(QStringLiteral("select count(*) as N from MON$STATEMENTS where MON$STATE = 1 "
                                           "and MON$ATTACHMENT_ID <> current_connection "
                                           "and MON$SQL_TEXT containing 'NPDVFILA'"));
            q.Open();
            if (q.FieldByName(QStringLiteral("N")).AsInteger() >= quantos)
                return true;
            QThread::msleep(10);
        }
        return false;
    }
};

// The sale's movements and the exchange's come back into the ledger dated
// back among later ones: one walk per product, and the ledger and balances
// end exactly as writing each movement at once leaves them.
TEST_F(GravacaoRazaoPdv, VendaRetroativaCaminhaUmaVezPorProdutoComOsMesmosSaldos)
{
    Historico(QStringLiteral("01"));
    Historico(QStringLiteral("02"));
    ASSERT_EQ(Livro(QStringLiteral("01")), Livro(QStringLiteral("02")));

    TDadosTroca troca;
    const TVendaPdvGravacao v = Venda(troca);
    TGravaVendaPdv g(RoDuduriv.get());
    QStringList pendentes;
    g.AposPasso = [&](const QString& passo) {
        if (passo != QLatin1String("razao"))
            return;
        // Inside the save: the walks noted, one per product, from the sale's day.
        TQueryBdeDbExpress q(RoDuduriv.get());
        q.SQL().SetText(QStringLiteral("select CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO from MVGERAL_PENDENTE order by "
                                       "CODEMPRESA, CODPROD, CODGRADE"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            pendentes << QStringLiteral("%1 %2 %3 %4")
                             .arg(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate().toString(Qt::ISODate));
    };
    const QString pedido = g.Grava(v);
    const QString numeroTroca = g.NumeroPedidoTroca;
    ASSERT_FALSE(numeroTroca.isEmpty());
    QStringList esperados;
    for (int p = 1; p <= kProdutos; ++p)
        esperados << QStringLiteral("01 %1 0000 2024-03-10").arg(Produto(p));
    EXPECT_EQ(pendentes, esperados);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO starting with '#'")).toInt(), 0);

    // The same movements in branch 02, each written at once, in the order
    // the writer writes them (by product; the sale, then the exchange).
    QVector<TMvGeral> venda, devolucao;
    for (int p = 1; p <= kProdutos; ++p) {
        TMvGeral m = Movimento(QStringLiteral("02"), Produto(p), kDataVenda, QStringLiteral("55"), pedido,
                               p == kProdutos ? 2 * p : p, 0);
        m.PrecoVenda = 10 + p;
        m.UnidadeSaida = QStringLiteral("UN");
        venda << m;
    }
    for (int p : {2, 5}) {
        TMvGeral m = Movimento(QStringLiteral("02"), Produto(p), kDataVenda, QStringLiteral("09"), numeroTroca, 1, 0);
        m.PrecoVenda = 10 + p;
        devolucao << m;
    }
    GravaUmAUm(venda + devolucao);
    const QStringList vendaLivro = Livro(QStringLiteral("01"));
    const QStringList umAUm = Livro(QStringLiteral("02"));
    ASSERT_EQ(vendaLivro.size(), umAUm.size());
    for (int i = 0; i < umAUm.size(); ++i)
        EXPECT_EQ(vendaLivro[i].toStdString(), umAUm[i].toStdString()) << "linha " << i;
}

// With the NPDV row the number is taken before any stock row: a sale that
// finds the row held by another terminal's save holds none of its
// products' balance rows meanwhile, so the terminals selling those products
// are not held up behind it; once the row is free it saves under the next
// number, with its items, ledger and audit rows.
TEST_F(GravacaoRazaoPdv, ContadorTomadoAntesDoRazao)
{
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 0)"));
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S'"));
    const TVendaPdvGravacao v = VendaSemTroca();
    // Another terminal's save holds the counter row.
    ZeZidivudLocal->StartTransaction();
    {
        TQueryBdeDbExpress outro(ZeZidivudLocal.get());
        outro.SQL().SetText(QStringLiteral("update NPDV set NUMEROPDV = NUMEROPDV where CODEMPRESA = '01'"));
        outro.ExecSQL();
    }
    // No lock wait: the sale stops where it meets the held row, inside its
    // transaction, and the rows it holds there are tried from a third one.
    const int espera = DefineEsperaTrava(0);
    RoDuduriv->StartTransaction();
    QString erro;
    try {
        TGravaVendaPdv(RoDuduriv.get()).Grava(v, true);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    QStringList presos;
    for (int p = 1; p <= kProdutos; ++p) {
        try {
            Executa(QStringLiteral("update COMPPROD set ESTOQUE = ESTOQUE where CODEMPRESA = '01' and CODPROD = :P1"),
                    {Produto(p)});
        } catch (const std::exception&) {
            presos << Produto(p);
        }
    }
    DefineEsperaTrava(espera);
    RoDuduriv->Rollback();
    ZeZidivudLocal->Rollback();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(presos.isEmpty()) << "presos pela venda que esperava o contador: " << presos.join(QLatin1Char(' ')).toStdString();

    const QString pedido = TGravaVendaPdv(RoDuduriv.get()).Grava(v);
    EXPECT_EQ(pedido, QStringLiteral("00000001"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV where CODEMPRESA = '01'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI where CODPEDIDO = :P1"), {pedido}).toInt(), 6);
    EXPECT_DOUBLE_EQ(
        Valor(QStringLiteral("select sum(QUANTIDADE) from MVGERAL where DOCUMENTO = :P1 and TIPOMOV = '55'"), {pedido}).toDouble(),
        27.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(ESTOQUE) from COMPPROD where CODEMPRESA = '01'")).toDouble(), -27.0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'PEDIDOI' and CHAVE starting with '0155' || :P1"),
                    {pedido})
                  .toInt(),
              6);
}

// With the NPDV row the saves of a branch take it in their turn: while one
// save holds the row, two other terminals save one after the other; when
// the first one ends, the one that came first takes the row, and the other
// waits for it to end instead of racing it.
TEST_F(GravacaoRazaoPdv, ContadorTomadoNaVez)
{
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 0)"));
    const TVendaPdvGravacao v = VendaSemTroca();
    ParaComONumero(v);
    // Two other terminals save, the second once the first is seen waiting.
    QString pedidos[2];
    std::string erros[2];
    std::thread terminais[2];
    bool esperaram = true;
    for (int n = 0; n < 2; ++n) {
        terminais[n] = OutroTerminal(QStringLiteral("Terminal%1").arg(n + 2), v, pedidos[n], erros[n]);
        esperaram = EsperamAVez(n + 1) && esperaram;
    }
    RoDuduriv->Rollback();
    for (std::thread& t : terminais)
        t.join();
    EXPECT_TRUE(esperaram);
    EXPECT_EQ(erros[0] + erros[1], std::string());
    EXPECT_EQ(pedidos[0], QStringLiteral("00000001"));
    EXPECT_EQ(pedidos[1], QStringLiteral("00000002"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV where CODEMPRESA = '01'")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI where CODPEDIDO in ('00000001', '00000002')")).toInt(), 12);
    // The turns go round the branch's rows: the sales added none.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NPDVFILA")).toInt(), 64);
}

// A terminal that stopped in the middle of a save, holding its turn and the
// counter row past the whole lock wait: the save behind it is refused with
// the text the lock of that row alone gives (after the wait for the turn
// and the wait for the row), and leaves nothing written.
TEST_F(GravacaoRazaoPdv, ContadorPresoComAVez)
{
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 0)"));
    const int espera = DefineEsperaTrava(1);
    const TVendaPdvGravacao v = VendaSemTroca();
    ParaComONumero(v);
    QString pedido;
    std::string erro;
    OutroTerminal(QStringLiteral("OutroTerminal"), v, pedido, erro).join();
    // The row's own lock, tried from a third connection.
    std::string soATrava;
    ZeZidivudLocal->StartTransaction();
    try {
        TQueryBdeDbExpress q(ZeZidivudLocal.get());
        q.SQL().SetText(QStringLiteral("update NPDV set NUMEROPDV = NUMEROPDV where CODEMPRESA = '01'"));
        q.ExecSQL();
    } catch (const std::exception& e) {
        soATrava = e.what();
    }
    ZeZidivudLocal->Rollback();
    RoDuduriv->Rollback();
    DefineEsperaTrava(espera);
    EXPECT_TRUE(pedido.isEmpty());
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(erro, soATrava);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV where CODEMPRESA = '01'")).toInt(), 0);
}

// A sale with goods brought back takes two numbers in one transaction, the
// exchange order's while it holds the counter row: that second number waits
// for no turn, so another terminal queued behind the sale does not hold it
// up (each would wait for the other until the lock wait ran out).
TEST_F(GravacaoRazaoPdv, TrocaNumeradaNaMesmaVez)
{
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 0)"));
    const int espera = DefineEsperaTrava(10);
    TDadosTroca troca;
    const TVendaPdvGravacao v = Venda(troca);
    const TVendaPdvGravacao outra = VendaSemTroca();
    QString pedidoOutro;
    std::string erroOutro;
    std::thread outroTerminal;
    bool esperaAVez = false;
    TGravaVendaPdv gravador(RoDuduriv.get());
    gravador.AposPasso = [&](const QString& passo) {
        if (passo != QLatin1String("cabecalho") || outroTerminal.joinable())
            return;
        // With the sale's number taken, another terminal saves and queues
        // behind it.
        outroTerminal = OutroTerminal(QStringLiteral("OutroTerminal"), outra, pedidoOutro, erroOutro);
        esperaAVez = EsperamAVez(1);
    };
    QElapsedTimer relogio;
    relogio.start();
    QString pedido, erro;
    try {
        pedido = gravador.Grava(v);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    const qint64 levou = relogio.elapsed();
    if (outroTerminal.joinable())
        outroTerminal.join();
    DefineEsperaTrava(espera);
    EXPECT_TRUE(esperaAVez);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(erroOutro, std::string());
    // Far less than the lock wait of 10 s.
    EXPECT_LT(levou, 5000);
    EXPECT_EQ(pedido, QStringLiteral("00000001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPEDIDOTROCA from PEDIDOC where CODPEDIDO = '00000001'")).toString().trimmed(),
              QStringLiteral("00000002"));
    EXPECT_EQ(pedidoOutro, QStringLiteral("00000003"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV where CODEMPRESA = '01'")).toInt(), 3);
}

// A database that has not been through the update yet has no turns table:
// its sales numbered by the NPDV row save as before, without a turn.
TEST_F(GravacaoRazaoPdv, ContadorSemTabelaDaVez)
{
    Executa(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 0)"));
    Executa(QStringLiteral("drop table NPDVFILA"));
    TDadosTroca troca;
    const TVendaPdvGravacao v = Venda(troca);
    QString pedido, erro;
    try {
        pedido = TGravaVendaPdv(RoDuduriv.get()).Grava(v);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(pedido, QStringLiteral("00000001"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPEDIDOTROCA from PEDIDOC where CODPEDIDO = '00000001'")).toString().trimmed(),
              QStringLiteral("00000002"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI where CODPEDIDO = '00000001'")).toInt(), 6);
}
