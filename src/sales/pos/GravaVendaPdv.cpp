#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/GravaVendaPdvComum.h"

#include "core/EstoqueMvGeral.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Procedimentos.h"
#include "core/RegrasEstoque.h"
#include "sales/pos/ColunasItemPdv.h"
#include "sales/pos/ImpostosPdv.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendaPdv.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/EncerramentoFaturamento.h"
#include "core/entidades/Integracao.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Pedido.h"
#include "core/entidades/Produto.h"
#include "optics/records/Receitas.h"
#include "sales/items/receituario/ListaReceituarios.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>
#include <cmath>

namespace {

// The statements a new sale runs once it holds its number: prepared before
// it draws the number (PPreparaAntesDoNumero), so that the time the branch's
// counter row is held goes on running them, not on preparing them.
const QString kInsereCabecalho = QStringLiteral(
    "insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODPRAZO, FATURADO, "
    "CODVENDEDOR, COMISSAO, DESCONTOPERC, CODTRANSPT, OBSERVACAO1, CODOPER, PEDIDOCLIENTE, DATAFATURA, FRETE, "
    "DESCONTOVLR, DATAENTREGA, HORAENTREGA, VLRACRESCIMO, CODVENDEDOR2, COMISSAO2, TIPOFRETE, CODTVENDA, "
    "CODCLIENTE2, DATAPOSPAGO, DESCPERCTROCA, DESCONTOTROCA, USUARIO, HORA, OBSERVACAO2, OBSERVACAO3, "
    "TIPOENCERRAMENTO, QTDFRETE, CONTROLE, TURNO) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, "
    ":P11, :P12, :P13, :P14, :P15, :P16, :P17, :P18, :P19, :P20, :P21, :P22, :P23, :P24, :P25, :P26, :P27, "
    ":P28, :P29, :P30, :P31, :P32, :P33, :P34, :P35, :P36)");
const QString kDadosCabecalho = QStringLiteral(
    "update PEDIDOC set CODLOCAL = :P1, QTDFRETE = :P2 where CODEMPRESA = :P3 and TIPOPEDIDO = '55' and CODPEDIDO = :P4");
const QString kApagaDescricoes = QStringLiteral(
    "delete from PrdNCad where CodEmpresa = :CodEmpresa and TipoPedido = :TipoPedido and CodPedido = :CodPedido");
const QString kTotalizaDepois = QStringLiteral(
    "execute block as declare x integer; begin x = rdb$set_context('USER_TRANSACTION', 'PEDIDOI_TOTALIZA_DEPOIS', '1'); end");
const QString kTotalizaJa = QStringLiteral(
    "execute block as declare x integer; begin x = rdb$set_context('USER_TRANSACTION', 'PEDIDOI_TOTALIZA_DEPOIS', null); end");
const QString kInsereItem = QStringLiteral(
    "insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
    "DESCONTOVLR, UNIDADESAIDA, QTDEUNIDPADRAO, PRECOTABELA, TIPOPRECO, COMISSAOPERC, ALIQICM, BASEICM, ALIQISS, "
    "CODTRIBUT, CODCSOSN) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, 0, :P10, :P11, :P12, :P13, :P14, :P15, "
    ":P16, :P17, :P18, :P19)");
const QString kTotalizaItens = QStringLiteral("execute procedure PTOTALIZA_PEDIDOCI :P1, '55', :P2, :P3");
const QString kTotalizaPedido = Entidades::Pedido::SqlExecutaPtotalizaPedidoCiNomeado();
// What a save reads of a product (%1: the columns of its taxes): its table
// price and what the ledger needs of it.
const QString kLeProduto = QStringLiteral(
    "select %1, PRECO, GRADE, CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA from PRODUTO where CODPROD = :P");
// What a save reads of the parameters before its writes, in one statement
// (P1: the operation, P2: the branch); each column as its own read gave it,
// the number of input parameters of the ledger procedure, and whether the
// database keeps the turns at the NPDV row.
const QString kParametrosGravacao = QStringLiteral(
    "select (select first 1 ATUALEST from CDOPERC where CODOPER = :P1), (select first 1 BAIXAESTGRVPDV from PARATLM), "
    "(select first 1 CHECAGRVESTPDV from PARAFAT), (select first 1 CONTROLELOTE from PARAFAT), "
    "(select first 1 BAIXARLOTENAVENDA from PARAFAT), (select first 1 USARLOG from PARACAD), "
    "(select first 1 IMPORTAPEDIDO from PARAMECF where CODEMPRESA = :P2), (select first 1 USARGENPDV from PARACAD), "
    "(select first 1 MASCQUANT from PARAFAT), (select count(*) from RDB$PROCEDURE_PARAMETERS where RDB$PROCEDURE_NAME = "
    "'PGRAVA_MVGERAL' and RDB$PARAMETER_TYPE = 0), (select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = "
    "'NPDVFILA') from RDB$DATABASE");
// The counter row taken, moved to the next number and read in one
// statement, when that number is free in PEDIDOC (written as the save writes
// it: eight digits); otherwise the row is left as it was and the number is
// looked up in turn. A save that waited for the row and finds it changed by
// the holder's commit tries it again inside the statement, with no trip to
// the terminal and back, as the driver would after that trip: only while
// the wait was shorter than LIMITE ms and at most 10 times; otherwise the
// engine's error goes up as it came. Variables are written :"X" so that no
// layer takes them for parameters.
const QString kCabecaAvancaNpdv = QStringLiteral(
    "execute block (E type of column NPDV.CODEMPRESA = ?, LIMITE integer = ?) returns (N integer) as "
    "declare vez integer = 0; declare inicio timestamp; declare V integer; declare T integer = 0; "
    "begin ");
const QString kCorpoAvancaNpdv = QStringLiteral(
    "  while (1 = 1) do begin "
    "    vez = vez + 1; "
    "    inicio = cast('now' as timestamp); "
    "    begin "
    "      update NPDV n set n.NUMEROPDV = n.NUMEROPDV + 1 where n.CODEMPRESA = :\"E\" and n.NUMEROPDV >= 0 and "
    "n.NUMEROPDV < 99999999 and not exists (select 1 from PEDIDOC p where p.CODEMPRESA = :\"E\" and p.TIPOPEDIDO = "
    "'55' and p.CODPEDIDO = lpad(n.NUMEROPDV + 1, 8, '0')) returning n.NUMEROPDV into :\"N\"; "
    "      leave; "
    "      when gdscode update_conflict, gdscode deadlock do begin "
    "        if (vez >= 10 or datediff(millisecond from inicio to cast('now' as timestamp)) >= LIMITE) then exception; "
    "      end "
    "    end "
    "  end "
    "  suspend; "
    "end");
// Before the row, the save's turn at it. Saves that wait for the row all
// wake at each commit and any one of them takes it, so a save could lose
// that race several times running; in turn, each waits for the save that
// drew the turn before it to end, and then goes on to the row in the same
// statement. The turns (from G_NPDVFILA) go round the branch's 64 rows of
// NPDVFILA, which are only ever updated, never inserted or deleted by a
// save: a save that is killed leaves no row of its own behind, only an
// update that the engine undoes. The save updates the row of its turn (and
// holds it until its transaction ends), then the row of the turn before it,
// which waits for the save that holds that one. A turn whose save has
// ended, or was never marked, holds no one up; one of another branch
// neither (so two branches saving at once fall back to the race), and a
// wait that ran out goes on to the row as before. A row of its own turn
// let go by a commit while the save waited is taken again. The branch's
// rows are made once, by its first save, in a transaction of their own. A
// transaction draws one turn (the statement runs again when the next
// number is taken in use).
const QString kVezNpdv = QStringLiteral(
    "  if (rdb$get_context('USER_TRANSACTION', 'NPDVFILA') is null) then begin "
    "    V = rdb$set_context('USER_TRANSACTION', 'NPDVFILA', 'S'); "
    "    if (not exists (select 1 from NPDVFILA where CODEMPRESA = :\"E\")) then "
    "      in autonomous transaction do begin "
    "        V = 0; "
    "        while (V < 64) do begin "
    "          insert into NPDVFILA (CODEMPRESA, VEZ) values (:\"E\", :\"V\"); "
    "          V = V + 1; "
    "        end "
    "        when gdscode unique_key_violation, gdscode lock_conflict, gdscode lock_timeout, gdscode deadlock, "
    "gdscode update_conflict do begin end "
    "      end "
    "    V = mod(gen_id(G_NPDVFILA, 1), 64); "
    "    inicio = cast('now' as timestamp); "
    "    while (T < 10) do begin "
    "      T = T + 1; "
    "      begin "
    "        update NPDVFILA set VEZ = VEZ where CODEMPRESA = :\"E\" and VEZ = :\"V\"; "
    "        T = 10; "
    "        when gdscode lock_conflict, gdscode lock_timeout, gdscode deadlock, gdscode update_conflict do begin "
    "          if (datediff(millisecond from inicio to cast('now' as timestamp)) >= LIMITE) then T = 10; "
    "        end "
    "      end "
    "    end "
    "    begin "
    "      update NPDVFILA set VEZ = VEZ where CODEMPRESA = :\"E\" and VEZ = mod(:\"V\" + 63, 64); "
    "      when gdscode lock_conflict, gdscode lock_timeout, gdscode deadlock, gdscode update_conflict do begin end "
    "    end "
    "  end ");
const QString kAvancaNpdv = kCabecaAvancaNpdv + kCorpoAvancaNpdv;
const QString kAvancaNpdvNaVez = kCabecaAvancaNpdv + kVezNpdv + kCorpoAvancaNpdv;

} // namespace

TGravaVendaPdv::TGravaVendaPdv(TConexao* conexao) : m_conexao(conexao) {}

QVariant TGravaVendaPdv::Valor(const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

void TGravaVendaPdv::Executa(const QString& sql, const QVariantList& p)
{
    // Inside the transaction the connection keeps the statement prepared:
    // one prepared ahead (Prepara) runs at once.
    QStringList nomes;
    std::optional<QSqlQuery> avulso;
    FExecutaNaConexao(m_conexao, FConverteParametros(sql, nomes), p, avulso, true);
}

void TGravaVendaPdv::Prepara(const QString& sql)
{
    QStringList nomes;
    m_conexao->ComandoPreparado(FConverteParametros(sql, nomes));
}

bool TGravaVendaPdv::NumeroUsado(const QString& empresa, int numero)
{
    return PedidoUsado(empresa, QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')).right(8));
}

bool TGravaVendaPdv::PedidoUsado(const QString& empresa, const QString& pedido)
{
    return Valor(QStringLiteral("select distinct CodPedido from PedidoC where CodEmpresa = :PCodEmpresa and TipoPedido = "
                                ":PTipoPedido and CodPedido = :PCodPedido"),
                 {empresa, QStringLiteral("55"), pedido})
        .isValid();
}

bool TGravaVendaPdv::FImportaPedidoECF(const QString& empresa)
{
    return SimGravaVendaPdv(Valor(QStringLiteral("Select IMPORTAPEDIDO from PARAMECF WHERE CODEMPRESA = :PCODEMPRESA"), {empresa}));
}

std::optional<int> TGravaVendaPdv::FAvancaNpdv(const QString& empresa, bool naVez)
{
    std::optional<QSqlQuery> avulso;
    const int espera = EsperaTrava();
    QSqlQuery& q = FExecutaNaConexao(m_conexao, naVez ? kAvancaNpdvNaVez : kAvancaNpdv,
                                     {empresa, espera > 0 ? (espera - 1) * 1000 : 0}, avulso, true);
    const QVariant numero = q.next() ? q.value(0) : QVariant();
    q.finish();
    if (numero.isNull())
        return std::nullopt;
    return numero.toInt();
}

int TGravaVendaPdv::FProximoNumero(const QString& empresa)
{
    const bool importa = FImportaPedidoECF(empresa);
    return FProximoNumero(empresa, importa,
                          !importa && SimGravaVendaPdv(Valor(Entidades::ParaCad::SqlPrimeiroUsarGenPdv())),
                          false);
}

int TGravaVendaPdv::FProximoNumero(const QString& empresa, bool importaPedidoECF, bool usaGenPdv, bool naVez)
{
    // The fiscal program imports the branch's sales: the branch's own
    // generator numbers them.
    if (importaPedidoECF)
        return FProximoCodPedidoGenPDV(m_conexao, empresa);
    if (usaGenPdv) {
        // The number is the one the generator answers: used numbers are
        // skipped in one advance, and the value that advance answers is taken
        // only when it is the free candidate (another terminal may have drawn
        // meanwhile); otherwise it is looked up in turn.
        const QString gerador = QStringLiteral("G_CODPEDIDO_PDV");
        qint64 sorteado = FGenId(m_conexao, gerador, 1);
        if (sorteado == 0)
            sorteado = FGenId(m_conexao, gerador, 1);
        Passo(QStringLiteral("sorteio"));
        for (;;) {
            qint64 candidato = sorteado;
            while (candidato == 0 || NumeroUsado(empresa, int(candidato)))
                ++candidato;
            if (candidato == sorteado)
                return int(sorteado);
            const qint64 avancado = FGenId(m_conexao, gerador, candidato - sorteado);
            if (avancado == candidato)
                return int(avancado);
            sorteado = avancado;
        }
    }
    // The counter row is taken before it is read: the save waits here,
    // holding nothing the other terminals need, and each wait ends when
    // another save of the branch commits (the row is then taken at its new
    // value). A row still held after the whole lock wait (a terminal that
    // stopped) fails the save, as does a queue that never lets it through.
    for (int vez = 1;; ++vez) {
        QElapsedTimer espera;
        espera.start();
        try {
            // Usually the next number is free: taken, moved and read at once.
            if (const std::optional<int> numero = FAvancaNpdv(empresa, naVez))
                return *numero;
            Executa(QStringLiteral("update NPDV set NUMEROPDV = NUMEROPDV where CODEMPRESA = :E"), {empresa});
            break;
        } catch (const Exception& e) {
            if (!FConflitoDeBloqueio(e))
                throw;
            // A save that held the row and has ended: the row is taken again
            // at once. One still there after the wait fails the save.
            if (!FDetentorEncerrou(m_conexao, e, espera.elapsed()))
                throw;
            if (vez >= 100)
                throw Exception(QStringLiteral("Atenção: Existe outro usuário atualizando a tabela MaxNPDV em outra "
                                               "rotina\rFature novamente o pedido."));
        }
    }
    // The update of the value read is retried (with the number looked up
    // again) when another station moved it meanwhile (a row inserted by
    // another station since it was found absent).
    for (int tentativa = 0; tentativa < 21; ++tentativa) {
        const QVariant atual = Valor(QStringLiteral("Select NUMEROPDV From NPDV Where CodEmpresa = :PCodEmrpesa"), {empresa});
        int m = atual.isValid() ? atual.toInt() + 1 : 1;
        while (NumeroUsado(empresa, m))
            ++m;
        TQueryBdeDbExpress q(m_conexao);
        if (!atual.isValid()) {
            q.SQL().SetText(QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values (:CODEMPRESA, :NUMEROPDV)"));
            q.Params().Items(0).SetValue(empresa);
            q.Params().Items(1).SetValue(m);
        } else {
            q.SQL().SetText(QStringLiteral("update NPDV set CODEMPRESA = :CODEMPRESA, NUMEROPDV = :NUMEROPDV where CODEMPRESA "
                                           "= :OLD_CODEMPRESA and NUMEROPDV = :OLD_NUMEROPDV"));
            q.Params().Items(0).SetValue(empresa);
            q.Params().Items(1).SetValue(m);
            q.Params().Items(2).SetValue(empresa);
            q.Params().Items(3).SetValue(atual.toInt());
        }
        q.ExecSQL();
        if (q.RowsAffected() == 1)
            return m;
    }
    throw Exception(QStringLiteral("Atenção: Existe outro usuário atualizando a tabela MaxNPDV em outra rotina\rFature "
                                   "novamente o pedido."));
}

// What one save works with: read before its first write, and what its
// writes leave for the steps after them.
struct TGravaVendaPdv::TGravacaoEmCurso {
    QString Empresa, Cliente, Agora, Acao, Pedido;
    // The lines by product and grade, in the order keyed: the summed
    // quantity and the first line of each.
    QStringList Ordem;
    QMap<QString, double> Quantidades;
    QMap<QString, const TItemVendaPdv*> Primeira;
    bool BaixaAoGravar = false, ChecaGravacao = false, Movimenta = false, LotesNaVenda = false;
    // The branch's number series (PARAMECF.IMPORTAPEDIDO, PARACAD.USARGENPDV).
    bool ImportaPedidoECF = false, UsaGenPdv = false;
    // The database keeps the turns at the NPDV row (NPDVFILA): a database
    // the update has not reached yet takes the row as before the turns.
    bool FilaNpdv = false;
    // The items' trigger leaves the order's totals to the save (set before
    // the number on a new sale).
    bool TotalizaDepois = false;
    // Input parameters of the ledger procedure PGRAVA_MVGERAL.
    int EntradasMvGeral = 0;
    TDocumentoEstoque Doc;
    QMap<QString, TImpostosItem> ImpostosItem;
    QMap<QString, double> PrecosTabela, Comissoes, CustosLivres;
    QMap<QString, QString> Csosn;
    // Altering: the products and grades the saved sale already had (their
    // audit rows say "A").
    QSet<QString> Mantidos;
    std::vector<TMovimentoVenda> Movimentos;
    // The quantity each product with lots sold, in the order keyed.
    QMap<QString, double> QuantidadeLote;
    QStringList OrdemLote;

    const TItemVendaPdv& Linha(const QString& chave) const { return *Primeira.value(chave); }
    static bool Avulso(const QString& produto)
    {
        return produto.startsWith(QLatin1Char('P')) || produto.startsWith(QLatin1Char('S'));
    }
};

namespace {
thread_local int g_repeteNoChamador = 0;
} // namespace

TRepeteConflitoVendaNoChamador::TRepeteConflitoVendaNoChamador() { ++g_repeteNoChamador; }
TRepeteConflitoVendaNoChamador::~TRepeteConflitoVendaNoChamador() { --g_repeteNoChamador; }
bool TRepeteConflitoVendaNoChamador::Ativo() { return g_repeteNoChamador > 0; }

QString TGravaVendaPdv::Grava(const TVendaPdvGravacao& v, bool transacaoDoChamador)
{
    // A save in a transaction of its own whose stock write waited for
    // another terminal's save of the same product, and was refused by the
    // engine when that save committed, runs again from the start (the row
    // is free by then) instead of failing with "Tente novamente"; the last
    // attempt tells the user as before. In the caller's transaction the
    // caller decides, and runs it again when it said so.
    m_repeteNoChamador = transacaoDoChamador && TRepeteConflitoVendaNoChamador::Ativo();
    for (int vez = 1;; ++vez) {
        m_repeteConflito = !transacaoDoChamador && vez < kTentativasEstoque;
        try {
            return GravaUmaVez(v, transacaoDoChamador);
        } catch (const EConflitoEstoque&) {
            if (!m_repeteConflito)
                throw;
        }
    }
}

QString TGravaVendaPdv::GravaUmaVez(const TVendaPdvGravacao& v, bool transacaoDoChamador)
{
    Avisos.clear();
    if (m_conexao->InTransaction() && !transacaoDoChamador)
        throw Exception(QStringLiteral("Atenção: Foi detectada uma falha no controle de transação no início da gravação."));
    TTransacao transacao(m_conexao);
    m_produtos.clear();
    TGravacaoEmCurso g;
    PPreparaGravacao(v, g);

    // The ledger is walked once per product after the sale's movements, not
    // at each one (a sale dated back among later movements re-walked them
    // all for every row).
    std::optional<TCaminhadaAdiadaEstoque> adiada;
    if (g.Movimenta || v.Alteracao)
        adiada.emplace(m_conexao);
    if (v.Alteracao) {
        PRegravaCabecalho(v, g);
    } else {
        PPreparaAntesDoNumero(v, g);
        // The items' trigger leaves the totals to the save: said before the
        // number (nothing writes an item of the new sale before its items).
        Executa(kTotalizaDepois);
        g.TotalizaDepois = true;
        PIncluiCabecalho(v, g);
    }
    PGravaDadosCabecalho(v, g);
    Passo(QStringLiteral("cabecalho"));

    PGravaItens(g);
    PGravaRazao(g, adiada ? &*adiada : nullptr);
    PRegistraItens(v, g);
    PGravaLotesVenda(v, g);
    Passo(QStringLiteral("lotes"));
    PGravaReceituariosEReservas(v, g);
    Passo(QStringLiteral("itens"));
    PGravaReceitas(v, g);
    Passo(QStringLiteral("receitas"));
    if (v.Entrega) {
        v.Entrega(m_conexao, g.Pedido);
        Passo(QStringLiteral("entrega"));
    }
    Executa(kTotalizaPedido, {g.Empresa, QStringLiteral("55"), g.Pedido, g.Cliente});
    if (m_auditoria)
        GravaMovLog(m_conexao, QStringLiteral("PEDIDOC"), g.Empresa + QStringLiteral("55") + g.Pedido + g.Cliente, g.Acao);
    Passo(QStringLiteral("totais"));
    PGravaTrocaDaVenda(v, g);
    if (!v.CodOrc.trimmed().isEmpty())
        PAtualizaSituacaoOrc(v.CodEmpresaOrc.trimmed().isEmpty() ? g.Empresa : v.CodEmpresaOrc.trimmed(), v.CodOrc.trimmed(),
                             v.CodigoFeed, v.IntegraOrcamento);
    if (v.Faturamento) {
        v.Faturamento(m_conexao, g.Pedido);
        Passo(QStringLiteral("faturamento"));
    }
    // An altered sale keeps its complement row: the professional is set on it.
    if (!v.CodProf.trimmed().isEmpty())
        Executa(QStringLiteral("update or insert into COMPPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROF) "
                               "values (:P1, '55', :P2, :P3, :P4) matching (CODEMPRESA, TIPOPEDIDO, CODPEDIDO)"),
                {g.Empresa, g.Pedido, g.Cliente, v.CodProf.trimmed()});
    Passo(QStringLiteral("complemento"));
    if (v.IntegraVenda) {
        PIntegraVenda(g);
        Passo(QStringLiteral("integracao"));
    }
    if (v.ChecagemFinal) {
        v.ChecagemFinal(m_conexao, g.Pedido);
        Passo(QStringLiteral("checagem"));
    }
    transacao.Confirma();
    return g.Pedido;
}

void TGravaVendaPdv::PPreparaGravacao(const TVendaPdvGravacao& v, TGravacaoEmCurso& g)
{
    g.Empresa = v.CodEmpresa;
    g.Cliente = v.CodCliente.trimmed().isEmpty() ? QStringLiteral("00000000") : v.CodCliente.trimmed();
    g.Agora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    g.Acao = v.Alteracao ? QStringLiteral("A") : QStringLiteral("I");

    // Everything the writes need is read first: a new sale draws its number
    // (and holds the branch's counter row until the commit) only after it.
    for (const TItemVendaPdv& i : v.Itens) {
        const QString chave = i.CodProd + QLatin1Char(';') + i.CodGrade;
        if (!g.Quantidades.contains(chave)) {
            g.Ordem << chave;
            g.Primeira.insert(chave, &i);
        }
        g.Quantidades[chave] += i.Quantidade;
    }
    // The parameters of the save in one read: the operation's stock flag,
    // the stock and lot switches, the audit, the branch's number series and
    // the quantity mask.
    TQueryBdeDbExpress par(m_conexao);
    par.SQL().SetText(kParametrosGravacao);
    par.Params().Items(0).SetValue(v.CodOper.trimmed());
    par.Params().Items(1).SetValue(g.Empresa);
    par.Open();
    const auto parametro = [&](int i) { return par.IsEmpty() ? QVariant() : par.DataSet()->Fields(i).Value(); };
    const QVariant atualizaEst = parametro(0);
    g.BaixaAoGravar = SimGravaVendaPdv(parametro(1));
    g.ChecaGravacao = SimGravaVendaPdv(parametro(2));
    g.Movimenta = (v.FaturandoAgora || g.BaixaAoGravar) && SimGravaVendaPdv(atualizaEst) && !v.ProntaEntrega;
    // Lots are kept per product, whatever its grades.
    g.LotesNaVenda = SimGravaVendaPdv(parametro(3)) && SimGravaVendaPdv(parametro(4));
    m_auditoria = SimGravaVendaPdv(parametro(5));
    g.ImportaPedidoECF = SimGravaVendaPdv(parametro(6));
    g.UsaGenPdv = SimGravaVendaPdv(parametro(7));
    const QString mascaraQuant = parametro(8).toString();
    g.EntradasMvGeral = parametro(9).toInt();
    g.FilaNpdv = parametro(10).toInt() > 0;
    par.Close();
    m_integraEstoque = v.IntegraVenda || v.IntegraEstoque;
    g.Doc.Empresa = FEmpresaEstoque(g.Empresa);
    g.Doc.Data = (v.FaturandoAgora && v.DataMovimento.isValid() ? v.DataMovimento : v.DataPedido)
                     .toString(QStringLiteral("dd/MM/yyyy"));
    g.Doc.Cliente = g.Cliente;
    g.Doc.TipoMov = QStringLiteral("55");
    g.Doc.Turno = v.Turno;
    g.Doc.FatorPreco = 1 - v.DescontoPerc / 100;
    g.Doc.CasasQuant = FCasasDaMascara(mascaraQuant);
    TImpostosPdv impostos(m_conexao, g.Cliente, v.CodOper);
    TColunasItemPdv colunas(m_conexao, g.Empresa, g.Cliente, v.CodTVenda, v.PedidoCliente,
                            v.DataMovimento.isValid() ? v.DataMovimento : v.DataPedido);
    for (const QString& chave : g.Ordem) {
        const TItemVendaPdv& linha = g.Linha(chave);
        if (!g.ImpostosItem.contains(linha.CodProd)) {
            // What the taxes, the table price and the ledger take of the
            // product, in one read.
            TQueryBdeDbExpress produto(m_conexao);
            produto.SQL().SetText(kLeProduto.arg(TImpostosPdv::kColunasProdutoImpostos));
            produto.Params().Items(0).SetValue(linha.CodProd);
            produto.Open();
            g.ImpostosItem.insert(linha.CodProd, impostos.Calcula(TImpostosPdv::FProdutoImpostos(produto)));
            g.PrecosTabela.insert(linha.CodProd,
                                  colunas.FPrecoTabela(linha.CodProd, produto.IsEmpty()
                                                                          ? QVariant()
                                                                          : produto.FieldByName(QStringLiteral("PRECO")).Value()));
            if (g.Movimenta && !m_produtos.contains(linha.CodProd))
                m_produtos.insert(linha.CodProd, FProdutoEstoque(produto));
            produto.Close();
            g.Csosn.insert(linha.CodProd, colunas.FCodCSOSN(linha.CodProd));
        }
        g.Comissoes.insert(chave, colunas.FComissaoPrecoEspecial(linha.CodProd, linha.CodGrade, linha.PrecoUnit));
        if (linha.DescricaoPropria) {
            // The cost of a line with its own description: its price less
            // the product's margin (none for a code without a product).
            const double divisor =
                Valor(QStringLiteral("select LUCRO from PRODUTO where CODPROD = :P"), {linha.CodProd}).toDouble() / 100 + 1;
            g.CustosLivres.insert(chave, divisor != 0 ? linha.PrecoUnit / divisor : linha.PrecoUnit);
        }
        if (g.Movimenta) {
            ProdutoEstoque(linha.CodProd);
            for (const TComponenteKitPdv& c : linha.Componentes)
                ProdutoEstoque(c.CodProd);
        }
    }
}

void TGravaVendaPdv::PPreparaAntesDoNumero(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g)
{
    for (const QString* sql : {&kInsereCabecalho, &kDadosCabecalho, &kApagaDescricoes, &kTotalizaDepois, &kTotalizaJa,
                               &kTotalizaItens, &kTotalizaPedido})
        Prepara(*sql);
    if (!v.Itens.isEmpty())
        Prepara(kInsereItem);
    if (g.Movimenta)
        PPreparaChamadaMvGeral(g);
}

void TGravaVendaPdv::PPreparaChamadaMvGeral(const TGravacaoEmCurso& g)
{
    // The ledger procedure, called as the stored procedure writes the call
    // (one marker per input parameter). Should the texts ever differ, the
    // call prepares its own.
    if (g.EntradasMvGeral <= 0)
        return;
    QStringList marcas;
    for (int i = 0; i < g.EntradasMvGeral; ++i)
        marcas << QStringLiteral("?");
    try {
        Prepara(QStringLiteral("execute procedure PGRAVA_MVGERAL(%1)").arg(marcas.join(QStringLiteral(", "))));
    } catch (const Exception&) {
    }
}

void TGravaVendaPdv::PRegravaCabecalho(const TVendaPdvGravacao& v, TGravacaoEmCurso& g)
{
    const QString& empresa = g.Empresa;
    const QString& cliente = g.Cliente;
    const QString pedido = FCompletaEsquerda(v.CodPedido.trimmed(), 8, QLatin1Char('0')).right(8);
    g.Pedido = pedido;
    PConfereAlteracao(v, empresa, pedido, cliente);
    Passo(QStringLiteral("numero"));
    // The items and the order's complement refer to the order together
    // with its customer: they leave before the header takes a new
    // customer, the items are written anew below and the complement goes
    // back unchanged under the new customer.
    const QList<QStringList> itensGravados = ChavesItens(empresa, pedido);
    for (const QStringList& c : itensGravados)
        g.Mantidos.insert(c[4] + QLatin1Char(';') + c[5]);
    if (v.IntegraVenda)
        PIntegraItens(itensGravados, QStringLiteral("E"), true);
    EstornaMovimentos(empresa, pedido);
    PDeletaLotes(empresa, QString(), pedido);
    Executa(Entidades::Pedido::SqlExcluiPedidoIkitDoPedido(),
            {empresa, pedido});
    Executa(Entidades::Pedido::SqlExcluiPedidoIDoPedido(),
            {empresa, pedido});
    const QList<QVariantMap> complementos = LinhasComplemento(empresa, pedido);
    Executa(Entidades::Pedido::SqlExcluiCompPedidoCDoPedido(),
            {empresa, pedido});
    Executa(QStringLiteral(
                "update PEDIDOC set CODCLIENTE = :P1, DATAPEDIDO = :P2, CODPRAZO = :P3, CODOPER = :P4, CODVENDEDOR = :P5, "
                "COMISSAO = :P6, CODVENDEDOR2 = :P7, COMISSAO2 = :P8, CODTVENDA = :P9, DESCONTOPERC = :P10, DESCONTOVLR = "
                ":P11, FRETE = :P12, CODTRANSPT = :P13, OBSERVACAO1 = :P14, OBSERVACAO2 = :P15, OBSERVACAO3 = :P16, "
                "PEDIDOCLIENTE = :P17, CODCLIENTE2 = :P18, DATAPOSPAGO = coalesce(cast(:P19 as timestamp), DATAPOSPAGO), "
                "DATAENTREGA = coalesce(cast(:P20 as timestamp), DATAENTREGA), USUARIO = :P21 where CODEMPRESA = :P22 "
                "and TIPOPEDIDO = '55' and CODPEDIDO = :P23"),
            {cliente, DataGravaVendaPdv(v.DataPedido), Nulo(v.CodPrazo), Nulo(v.CodOper), Nulo(v.CodVendedor), v.Comissao,
             Nulo(v.CodVendedor2), v.Comissao2, Nulo(v.CodTVenda), v.DescontoPerc, v.DescontoVlr, v.Frete,
             Nulo(v.CodTranspt), Nulo(v.Observacao[0]), Nulo(v.Observacao[1]), Nulo(v.Observacao[2]),
             Nulo(v.PedidoCliente), Nulo(v.CodCliente2), DataGravaVendaPdv(v.DataPosPago), DataGravaVendaPdv(v.DataEntrega),
             Nulo(v.Usuario), empresa, pedido});
    TGravadorRegistro complemento(m_conexao, QStringLiteral("COMPPEDIDOC"),
                                  {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOPEDIDO"), QStringLiteral("CODPEDIDO")});
    for (QVariantMap linha : complementos) {
        linha.insert(QStringLiteral("CODCLIENTE"), cliente);
        complemento.Inclui(linha);
    }
}

void TGravaVendaPdv::PIncluiCabecalho(const TVendaPdvGravacao& v, TGravacaoEmCurso& g)
{
    // The number comes before any stock row: with the NPDV row the save
    // holds that row until its commit, and a save waiting for it holds
    // nothing the other terminals selling the same products need.
    const int numero = v.NumeracaoAutomatica ? FProximoNumero(g.Empresa, g.ImportaPedidoECF, g.UsaGenPdv, g.FilaNpdv) : 0;
    g.Pedido = v.NumeracaoAutomatica ? QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'))
                                     : FCompletaEsquerda(v.CodPedido.trimmed(), 8, QLatin1Char('0')).right(8);
    if (!v.NumeracaoAutomatica && PedidoUsado(g.Empresa, g.Pedido))
        throw Exception(QStringLiteral("Número do PDV já cadastrado."));
    Passo(QStringLiteral("numero"));
    const QVariantList cab = {
        g.Empresa, QStringLiteral("55"), g.Pedido, g.Cliente, DataGravaVendaPdv(v.DataPedido), Nulo(v.CodPrazo),
        v.FaturandoAgora ? QStringLiteral("S") : QStringLiteral("N"), Nulo(v.CodVendedor), v.Comissao, v.DescontoPerc,
        Nulo(v.CodTranspt), Nulo(v.Observacao[0]), Nulo(v.CodOper), Nulo(v.PedidoCliente),
        v.FaturandoAgora ? DataGravaVendaPdv(v.DataMovimento) : DataGravaVendaPdv(QDate()), v.Frete, v.DescontoVlr, DataGravaVendaPdv(v.DataEntrega), g.Agora,
        v.VlrAcrescimo, Nulo(v.CodVendedor2), v.Comissao2, QStringLiteral("2"), Nulo(v.CodTVenda), Nulo(v.CodCliente2),
        DataGravaVendaPdv(v.DataPosPago), 0.0, 0.0, Nulo(v.Usuario), g.Agora, Nulo(v.Observacao[1]), Nulo(v.Observacao[2]),
        v.TipoEncerramento, v.QtdFrete, Nulo(v.Controle), Nulo(v.Turno)};
    // The header with its shift stamp.
    Executa(kInsereCabecalho, cab);
}

void TGravaVendaPdv::PGravaDadosCabecalho(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g)
{
    Executa(kDadosCabecalho, {Nulo(v.CodLocal), v.QtdFrete, g.Empresa, g.Pedido});
    if (!v.CodOrc.trimmed().isEmpty())
        Executa(QStringLiteral("update PEDIDOC set CODORC = :P1, CODEMPRESAORC = :P2 where CODEMPRESA = :P3 and TIPOPEDIDO = "
                               "'55' and CODPEDIDO = :P4"),
                {v.CodOrc.trimmed(), v.CodEmpresaOrc.trimmed().isEmpty() ? g.Empresa : v.CodEmpresaOrc.trimmed(), g.Empresa,
                 g.Pedido});
}

void TGravaVendaPdv::PGravaItens(TGravacaoEmCurso& g)
{
    const QString& empresa = g.Empresa;
    const QString& pedido = g.Pedido;
    Executa(kApagaDescricoes, {empresa, QStringLiteral("55"), pedido});
    g.Doc.Documento = pedido;
    int item = 0;
    // The order is totalled once after its items, not by each item's trigger.
    if (!g.TotalizaDepois)
        Executa(kTotalizaDepois);
    for (const QString& chave : g.Ordem) {
        const TItemVendaPdv& linha = g.Linha(chave);
        const double qtde = g.Quantidades.value(chave);
        const TImpostosItem imp = g.ImpostosItem.value(linha.CodProd);
        Executa(kInsereItem,
                {empresa, QStringLiteral("55"), pedido, ++item, g.Cliente, linha.CodProd, linha.CodGrade, qtde,
                 linha.PrecoUnit, Nulo(linha.Unidade), qtde, g.PrecosTabela.value(linha.CodProd), Nulo(linha.TipoPreco),
                 g.Comissoes.value(chave), imp.AliqIcms, imp.BaseIcms, imp.AliqIss, Nulo(imp.CodTribut),
                 Nulo(g.Csosn.value(linha.CodProd))});
        PGravaComponentesKit(g, linha, qtde);
        if (linha.DescricaoPropria)
            Executa(QStringLiteral("insert into PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, LINHA1, LINHA2, LINHA3, "
                                   "PRECOCUSTO) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8)"),
                    {empresa, QStringLiteral("55"), pedido, linha.CodProd, linha.Descricao.mid(0, 50),
                     Nulo(linha.Descricao.mid(50, 50)), Nulo(linha.Descricao.mid(100, 50)), g.CustosLivres.value(chave)});
        if (g.LotesNaVenda && !TGravacaoEmCurso::Avulso(linha.CodProd)) {
            if (!g.QuantidadeLote.contains(linha.CodProd))
                g.OrdemLote << linha.CodProd;
            g.QuantidadeLote[linha.CodProd] += qtde;
        }
    }
}

void TGravaVendaPdv::PGravaComponentesKit(const TGravacaoEmCurso& g, const TItemVendaPdv& linha, double quantidade)
{
    // The kit's components sold with it, one row per component product.
    QMap<QString, TComponenteKitPdv> componentes;
    QStringList ordem;
    for (const TComponenteKitPdv& c : linha.Componentes) {
        if (!componentes.contains(c.CodProd)) {
            ordem << c.CodProd;
            componentes[c.CodProd] = c;
            componentes[c.CodProd].Quantidade = 0;
        }
        componentes[c.CodProd].Quantidade += c.Quantidade;
    }
    for (const QString& cp : ordem)
        Executa(QStringLiteral("insert into PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE, "
                               "PRECOUNIT) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                {g.Empresa, QStringLiteral("55"), g.Pedido, linha.CodProd, cp, quantidade * componentes[cp].Quantidade,
                 componentes[cp].Preco});
}

void TGravaVendaPdv::PGravaRazao(TGravacaoEmCurso& g, TCaminhadaAdiadaEstoque* adiada)
{
    // The stock movements of the lines (loose products move nothing),
    // written by product and grade, then the walks.
    for (const QString& chave : g.Ordem) {
        const TItemVendaPdv& linha = g.Linha(chave);
        if (g.Movimenta && !TGravacaoEmCurso::Avulso(linha.CodProd))
            PMovimentosLinha(g.Doc, linha.CodProd, linha.CodGrade, g.Quantidades.value(chave), linha.PrecoUnit, linha.Unidade,
                             linha.Componentes, g.Movimentos);
    }
    {
        // Nothing of the save outside the transaction has happened yet: a
        // conflict here may run it again (Grava, or the caller).
        std::optional<TRepeteConflitoEstoque> repete;
        if (m_repeteConflito || m_repeteNoChamador)
            repete.emplace();
        PGravaMovimentos(g.Movimentos, g.ChecaGravacao, false);
    }
    Passo(QStringLiteral("razao"));
    if (adiada)
        adiada->Conclui();
}

void TGravaVendaPdv::PRegistraItens(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g)
{
    if (m_auditoria)
        for (const QString& chave : g.Ordem)
            GravaMovLog(m_conexao, QStringLiteral("PEDIDOI"),
                        g.Empresa + QStringLiteral("55") + g.Pedido + g.Cliente + g.Linha(chave).CodProd +
                            g.Linha(chave).CodGrade,
                        g.Mantidos.contains(chave) && !v.VendaDeOrcamento ? QStringLiteral("A") : QStringLiteral("I"));
    for (const TMovimentoVenda& m : g.Movimentos)
        PRegistraMovimento(m.mv, QStringLiteral("I"));
    Executa(kTotalizaJa);
    Executa(kTotalizaItens, {g.Empresa, g.Pedido, g.Cliente});
}

void TGravaVendaPdv::PGravaLotesVenda(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g)
{
    if (g.OrdemLote.isEmpty())
        return;
    const QString fornec =
        Valor(QStringLiteral("select CODFORNEC from CLIENTE where CODCLIENTE = :P"), {g.Cliente}).toString().trimmed();
    const bool baixar = v.FaturandoAgora || g.BaixaAoGravar;
    for (const QString& prod : g.OrdemLote) {
        TQueryBdeDbExpress p(m_conexao);
        p.SQL().SetText(QStringLiteral("select CONTROLELOTE, TIPOPROD from PRODUTO where CODPROD = :P"));
        p.ParamByName(QStringLiteral("P")).SetAsString(prod);
        p.Open();
        if (p.IsEmpty() || !SimGravaVendaPdv(p.FieldByName(QStringLiteral("CONTROLELOTE")).Value()) ||
            p.FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed() == QLatin1String("S"))
            continue;
        PDeletaLotes(g.Empresa, prod, g.Pedido);
        PGravaLotes(g.Empresa, prod, g.Pedido, g.QuantidadeLote.value(prod), baixar, fornec, v.DataPedido,
                    v.Alteracao ? v.LotesCarregados : QVector<TLoteVendaPdv>{});
    }
}

void TGravaVendaPdv::PGravaReceituariosEReservas(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g)
{
    if (v.Receituarios) {
        QVector<TItemReceituario> itens;
        for (const TItemVendaPdv& i : v.Itens)
            itens << TItemReceituario{i.CodProd, i.CodGrade, i.Descricao};
        PGravaReceituarios(m_conexao, *v.Receituarios, itens, g.Empresa, QStringLiteral("55"), g.Pedido);
    }
    // Reservations: the one taken into the sale is marked; those the quote
    // made go once the sale lowers the stock or is invoiced.
    TReservasPdv reservas(m_conexao);
    if (!v.CodReserva.trimmed().isEmpty())
        reservas.PMarcaReservaImportada(g.Empresa, v.CodReserva, g.Pedido);
    if (!v.CodOrc.trimmed().isEmpty() && (g.BaixaAoGravar || v.FaturandoAgora))
        reservas.PExcluiReservaOrc(g.Empresa, v.CodOrc);
}

void TGravaVendaPdv::PGravaReceitas(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g)
{
    if (v.Receitas) {
        TColReceitas::PGravaReceitas(m_conexao, *v.Receitas, g.Pedido, g.Empresa, QStringLiteral("55"), v.Alteracao ? 1 : 0);
        const QString status = v.CodStatusPedido.trimmed().isEmpty() ? QStringLiteral("01") : v.CodStatusPedido.trimmed();
        Executa(QStringLiteral("update PEDIDOC set CODSTATUSPEDIDO = :P1, DATAPREVISTAENTREGA = :P2 where CODEMPRESA = :P3 "
                               "and TIPOPEDIDO = '55' and CODPEDIDO = :P4"),
                {status, v.Receitas->Count() > 0 ? DataGravaVendaPdv(v.Receitas->DataPrevistaEntrega) : DataGravaVendaPdv(QDate()),
                 g.Empresa, g.Pedido});
    }
    if (v.ReceitasExcluidas)
        TColReceitas::PExcluiReceitas(m_conexao, *v.ReceitasExcluidas);
}

void TGravaVendaPdv::PGravaTrocaDaVenda(const TVendaPdvGravacao& v, const TGravacaoEmCurso& g)
{
    NumeroPedidoTroca.clear();
    PercTroca = 0;
    if (!v.Troca || v.Troca->Vazia())
        return;
    try {
        PGravaTroca(v, g.Pedido);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Não conformidade durante a gravação da troca:\r") + QString::fromUtf8(e.what()) +
                        QStringLiteral("\rCancele o pedido e refaça-o."));
    }
    Passo(QStringLiteral("troca"));
}

void TGravaVendaPdv::PIntegraVenda(const TGravacaoEmCurso& g)
{
    const QVariantList chave = {g.Empresa, g.Pedido};
    Integra(QStringLiteral("PEDIDOC"), QStringList{g.Empresa, QStringLiteral("55"), g.Pedido, g.Cliente}.join(QLatin1Char(';')),
            g.Acao, Entidades::Pedido::SqlLinhaDoPedidoCurto(),
            chave);
    if (Valor(QStringLiteral("select first 1 1 from ENCEFAT where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"),
              chave)
            .isValid())
        Integra(QStringLiteral("ENCEFAT"), QStringList{g.Empresa, QStringLiteral("55"), g.Pedido}.join(QLatin1Char(';')),
                QStringLiteral("I"),
                Entidades::EncerramentoFaturamento::SqlLinhaDoPedidoCurto(), chave);
    PIntegraItens(ChavesItens(g.Empresa, g.Pedido), QStringLiteral("I"), false);
}

void TGravaVendaPdv::PConfereAlteracao(const TVendaPdvGravacao& v, const QString& empresa, const QString& pedido,
                                       const QString& cliente)
{
    // The stored header, read again and locked inside this transaction: what
    // another terminal did since the sale was loaded counts, and nothing
    // changes it until the commit.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODCLIENTE, FATURADO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and "
                                   "CODPEDIDO = :P with lock"));
    q.Params().Items(0).SetValue(empresa);
    q.Params().Items(1).SetValue(pedido);
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Número do PDV não cadastrado."));
    const QString gravado = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    const bool faturado = q.FieldByName(QStringLiteral("FATURADO")).AsString().trimmed() == QLatin1String("S");
    q.Close();
    if (!v.PodeAlterarCliente && gravado != cliente)
        throw Exception(QStringLiteral("Atenção: você está tentando alterar o cliente do pedido de %1 para %2.\rIsto não será "
                                       "possível.")
                            .arg(gravado, cliente));
    if (faturado)
        throw Exception(QStringLiteral("Atenção: O pedido %1 já foi faturado.\rNão será possível prosseguir com o "
                                       "encerramento do PDV.")
                            .arg(v.CodPedido.trimmed()));
}

QString TGravaVendaPdv::FEmpresaEstoque(const QString& empresa)
{
    // The branch may keep its stock under another company: FILIAIS.CODEMPRESAMVGERAL,
    // when the installation has that column and it is filled.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from FILIAIS where CODEMPRESA = :E"));
    q.Params().Items(0).SetValue(empresa);
    q.Open();
    if (q.IsEmpty())
        return empresa;
    TField* f = q.DataSet()->FindField(QStringLiteral("CODEMPRESAMVGERAL"));
    const QString outra = f ? f->AsString().trimmed() : QString();
    return outra.isEmpty() ? empresa : outra;
}

int TGravaVendaPdv::FCasasQuantidade()
{
    return FCasasDaMascara(Valor(Entidades::ParaFat::SqlPrimeiroMascQuant()).toString());
}

int TGravaVendaPdv::FCasasDaMascara(const QString& mascaraQuant)
{
    const QString mascara = mascaraQuant.trimmed();
    if (mascara.isEmpty())
        return -1;
    const int p = mascara.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? 0 : int(mascara.size()) - p - 1;
}

const TGravaVendaPdv::TProdutoEstoque& TGravaVendaPdv::ProdutoEstoque(const QString& codigo)
{
    auto it = m_produtos.find(codigo);
    if (it != m_produtos.end())
        return it.value();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select TIPOPROD, GRADE, CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA from PRODUTO where "
                                   "CODPROD = :P"));
    q.Params().Items(0).SetValue(codigo);
    q.Open();
    return m_produtos.insert(codigo, FProdutoEstoque(q)).value();
}

TGravaVendaPdv::TProdutoEstoque TGravaVendaPdv::FProdutoEstoque(TQueryBdeDbExpress& q)
{
    TProdutoEstoque p;
    if (!q.IsEmpty()) {
        p.Existe = true;
        p.Servico = q.FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed() == QLatin1String("S");
        p.Grade = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
        p.CodProdBaixa = q.FieldByName(QStringLiteral("CODPRODBAIXA")).AsString().trimmed();
        p.Fator = q.FieldByName(QStringLiteral("FATORCONVBAIXA")).AsFloat();
        p.Multiplica = q.FieldByName(QStringLiteral("MULTDIVBAIXA")).AsString().trimmed() == QLatin1String("M");
        p.SemMultDiv = q.FieldByName(QStringLiteral("MULTDIVBAIXA")).AsString().trimmed().isEmpty();
    }
    return p;
}

void TGravaVendaPdv::PMovimentosLinha(const TDocumentoEstoque& d, const QString& produto, const QString& grade,
                                      double quantidade, double preco, const QString& unidade,
                                      const QVector<TComponenteKitPdv>& componentes, std::vector<TMovimentoVenda>& saida)
{
    if (componentes.isEmpty()) {
        PMovimentaProduto(d, produto, grade, quantidade, preco, unidade, saida);
        return;
    }
    // A kit moves the stock of its components, not its own: each component's
    // share rounded to the quantity mask; services and components of no
    // quantity move nothing.
    for (const TComponenteKitPdv& c : componentes) {
        if (c.Quantidade <= 0)
            continue;
        double q = quantidade * c.Quantidade;
        if (d.CasasQuant >= 0)
            q = ArredondaCasas(d.CasasQuant, q);
        PMovimentaProduto(d, c.CodProd, c.CodGrade, q, c.Preco, QString(), saida);
    }
}

void TGravaVendaPdv::PMovimentaProduto(const TDocumentoEstoque& d, const QString& produto, const QString& grade,
                                       double quantidade, double preco, const QString& unidade,
                                       std::vector<TMovimentoVenda>& saida)
{
    const TProdutoEstoque& p = ProdutoEstoque(produto);
    const bool entrada = d.TipoMov < QLatin1String("50");
    if (!p.Existe && entrada)
        throw Exception(QStringLiteral("Produto %1 não cadastrado.").arg(produto));
    if (p.Servico)
        return;
    TMvGeral mv;
    mv.CodEmpresa = d.Empresa;
    mv.CodProd = produto;
    // A product without grades (or with grade kind 2) moves grade "0000".
    mv.CodGrade = (p.Existe && (p.Grade < 1 || p.Grade == 2)) || grade.trimmed().isEmpty() ? QStringLiteral("0000") : grade;
    mv.Dt_Movimento = d.Data;
    mv.TipoAgente = QStringLiteral("C");
    mv.CodigoAgente = d.Cliente;
    mv.TipoMov = d.TipoMov;
    mv.Documento = d.Documento;
    mv.Quantidade = quantidade;
    mv.PrecoVenda = preco * d.FatorPreco;
    mv.Turno = d.Turno;
    mv.UnidadeSaida = unidade;
    if (!p.CodProdBaixa.isEmpty()) {
        // A product that moves another one's stock: that product, in its units.
        // A factor of 0 would move an endless quantity, and without "M" or
        // "D" the conversion is unknown: the line is refused, sold or returned.
        if (p.Fator == 0 || p.SemMultDiv) {
            throw Exception(QStringLiteral("O produto %1 está configurado para baixar o estoque do produto %2.\rNo "
                                               "entanto, o fator de conversão para o mesmo não foi corretamente "
                                               "configurado.\rAcesse o produto %1 no cadastro de produtos, e corrija o "
                                               "problema.")
                                    .arg(produto, p.CodProdBaixa));
        } else {
            mv.CodProd = p.CodProdBaixa;
            mv.Quantidade = p.Multiplica ? quantidade * p.Fator : quantidade / p.Fator;
            mv.PrecoVenda = p.Multiplica ? mv.PrecoVenda / p.Fator : mv.PrecoVenda * p.Fator;
        }
    }
    saida.push_back({mv, produto, mv.CodProd});
}

void TGravaVendaPdv::PGravaMovimentos(std::vector<TMovimentoVenda>& movimentos, bool checaGravacao, bool registra)
{
    // The stock movements go by product and grade, whatever the order of the
    // lines: each one holds its product's balance row until the commit, and
    // two terminals taking the same products in the same order never wait on
    // each other in a circle.
    std::stable_sort(movimentos.begin(), movimentos.end(), [](const TMovimentoVenda& a, const TMovimentoVenda& b) {
        return a.mv.CodProd != b.mv.CodProd ? a.mv.CodProd < b.mv.CodProd : a.mv.CodGrade < b.mv.CodGrade;
    });
    for (const TMovimentoVenda& m : movimentos) {
        TStoredProcBdeDbExpress sp(m_conexao);
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        if (!FGrava_MvGeral(&sp, m.mv))
            throw Exception(QStringLiteral("Não foi possível gravar o movimento de estoque do produto %1.").arg(m.produtoLinha));
        if (registra)
            PRegistraMovimento(m.mv, QStringLiteral("I"));
    }
    if (checaGravacao)
        PConfereMovimentos(movimentos);
}

void TGravaVendaPdv::PConfereMovimentos(const std::vector<TMovimentoVenda>& movimentos)
{
    // The ledger keeps one row per product, grade and document: grades of a
    // product, products that lower the same one and a product sold alone and
    // inside a kit add up there, and are checked as the sum that was written.
    QMap<QStringList, double> escritos;
    for (const TMovimentoVenda& m : movimentos)
        escritos[{m.mv.CodEmpresa, m.mv.CodigoAgente, m.produtoVerificado, m.mv.TipoMov, m.mv.Documento}] += m.mv.Quantidade;
    for (auto it = escritos.cbegin(); it != escritos.cend(); ++it)
        VerificaQtdeMvGeral(m_conexao, it.key()[0], QStringLiteral("C"), it.key()[1], it.key()[2], it.key()[3], it.key()[4],
                            it.value(), false);
}

void TGravaVendaPdv::PRegistraMovimento(const TMvGeral& mv, const QString& acao)
{
    if (!m_auditoria && !m_integraEstoque)
        return;
    const QStringList chave{mv.CodEmpresa, mv.CodProd, mv.CodGrade, mv.Dt_Movimento, QStringLiteral("C"), mv.CodigoAgente,
                            mv.TipoMov, mv.Documento};
    if (m_integraEstoque)
        Integra(QStringLiteral("MVGERAL"), chave.join(QLatin1Char(';')), acao,
                QStringLiteral("select * from MVGERAL where CODEMPRESA = :E and CODPROD = :P and CODGRADE = :G and TIPOAGENTE = "
                               "'C' and CODIGOAGENTE = :A and TIPOMOV = :T and DOCUMENTO = :D"),
                {mv.CodEmpresa, mv.CodProd, mv.CodGrade, mv.CodigoAgente, mv.TipoMov, mv.Documento});
    if (m_auditoria)
        GravaMovLog(m_conexao, QStringLiteral("MVGERAL"), chave.join(QString()), acao);
}

void TGravaVendaPdv::Integra(const QString& tabela, const QString& chave, const QString& acao, const QString& sql,
                             const QVariantList& p)
{
    TQuery origem;
    origem.SetConnection(m_conexao);
    origem.setObjectName(tabela);
    origem.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        origem.Params().Items(i).SetValue(p[i]);
    origem.Open();
    TQueryBdeDbExpress insercao(m_conexao);
    insercao.SQL().SetText(Entidades::Integracao::SqlInsereMvInteg());
    GravaMvInteg(tabela, chave, acao, origem, insercao);
}

QList<QStringList> TGravaVendaPdv::ChavesItens(const QString& empresa, const QString& pedido)
{
    TQueryBdeDbExpress itens(m_conexao);
    itens.SQL().SetText(QStringLiteral("select CODCLIENTE, CODPROD, CODGRADE from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO "
                                       "= '55' and CODPEDIDO = :P"));
    itens.Params().Items(0).SetValue(empresa);
    itens.Params().Items(1).SetValue(pedido);
    itens.Open();
    QList<QStringList> chaves;
    for (itens.First(); !itens.Eof(); itens.Next())
        chaves << QStringList{empresa, QStringLiteral("55"), pedido,
                              itens.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                              itens.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                              itens.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed()};
    return chaves;
}

void TGravaVendaPdv::PIntegraItens(const QList<QStringList>& chaves, const QString& acao, bool pontoFinal)
{
    for (const QStringList& c : chaves)
        Integra(QStringLiteral("PEDIDOI"), c.join(QLatin1Char(';')) + (pontoFinal ? QStringLiteral(";") : QString()), acao,
                QStringLiteral("select * from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = :T and CODPEDIDO = :P and "
                               "CODCLIENTE = :C and CODPROD = :R and CODGRADE = :G"),
                {c[0], c[1], c[2], c[3], c[4], c[5]});
}

QList<QVariantMap> TGravaVendaPdv::LinhasComplemento(const QString& empresa, const QString& pedido)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from COMPPEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    q.Open();
    QList<QVariantMap> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap linha;
        for (int i = 0; i < q.DataSet()->FieldCount(); ++i)
            linha.insert(q.DataSet()->Fields(i).FieldName().toUpper(), q.DataSet()->Fields(i).Value());
        linhas << linha;
    }
    return linhas;
}

void TGravaVendaPdv::EstornaMovimentos(const QString& empresa, const QString& pedido, const QString& tipoMov)
{
    // The movements stand in the company that keeps the branch's stock.
    const QString empresaMv = FEmpresaEstoque(empresa);
    // Only the order's own movements: agent "C" and the customer it was
    // saved for (another branch keeping its stock in the same company may
    // have a document of the same number).
    const QString cliente = Valor(Entidades::Pedido::SqlCodClienteDoPedido(),
                                  {empresa, pedido})
                                .toString()
                                .trimmed();
    TQueryBdeDbExpress mv(m_conexao);
    mv.SQL().SetText(QStringLiteral("select * from MVGERAL where CODEMPRESA = :E and TIPOMOV = :T and DOCUMENTO = :P and "
                                    "TIPOAGENTE = 'C' and CODIGOAGENTE = :C"));
    mv.ParamByName(QStringLiteral("E")).SetAsString(empresaMv);
    mv.ParamByName(QStringLiteral("T")).SetAsString(tipoMov);
    mv.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    mv.ParamByName(QStringLiteral("C")).SetAsString(cliente);
    mv.Open();
    QVector<TMvGeral> movimentos;
    for (mv.First(); !mv.Eof(); mv.Next()) {
        TMvGeral m;
        m.CodEmpresa = empresaMv;
        m.CodProd = mv.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        m.CodGrade = mv.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        m.Dt_Movimento = mv.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
        m.TipoAgente = mv.FieldByName(QStringLiteral("TIPOAGENTE")).AsString().trimmed();
        m.CodigoAgente = mv.FieldByName(QStringLiteral("CODIGOAGENTE")).AsString().trimmed();
        m.TipoMov = tipoMov;
        m.Documento = pedido;
        m.Quantidade = 0;
        m.Operacao = QStringLiteral("E");
        movimentos << m;
    }
    mv.Close();
    for (const TMvGeral& m : movimentos) {
        TStoredProcBdeDbExpress sp(m_conexao);
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        PRegistraMovimento(m, QStringLiteral("E"));
        if (!FGrava_MvGeral(&sp, m))
            throw Exception(QStringLiteral("Não foi possível estornar o estoque do produto %1.").arg(m.CodProd));
    }
}

void TGravaVendaPdv::PDeletaLotes(const QString& empresa, const QString& produto, const QString& pedido)
{
    // The exits first: their removal gives back to the lots what they took.
    const QString filtro = produto.isEmpty() ? QString() : QStringLiteral(" and CODPROD = :PR");
    QVariantList p = {empresa, pedido};
    if (!produto.isEmpty())
        p << produto;
    Executa(QStringLiteral("delete from MVLOTES where CODEMPRESA = :E and TIPOMOV = '55' and DOCUMENTO = :P") + filtro, p);
    Executa(QStringLiteral("delete from LOTEMOVBAIXA where CODEMPRESA = :E and TIPOMOV = '55' and DOCUMENTO = :P") + filtro,
            p);
}

QVector<TLoteVendaPdv> TGravaVendaPdv::FCarregaLotes(TConexao* conexao, const QString& empresa, const QString& pedido)
{
    QVector<TLoteVendaPdv> r;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODPROD, CODLOTE, QUANTIDADE, DT_FABRICACAO, DT_VALIDADE from MVLOTES where "
                                   "CODEMPRESA = :PCodEmpresa and TIPOMOV = '55' and DOCUMENTO = :PDocumento order by "
                                   "CODPROD, DT_VALIDADE, CODLOTE"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PDocumento")).SetAsString(FCompletaEsquerda(pedido.trimmed(), 8, QLatin1Char('0')).right(8));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r << TLoteVendaPdv{q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("CODLOTE")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                           q.FieldByName(QStringLiteral("DT_FABRICACAO")).AsDate(),
                           q.FieldByName(QStringLiteral("DT_VALIDADE")).AsDate()};
    return r;
}

void TGravaVendaPdv::PGravaLotes(const QString& empresa, const QString& produto, const QString& pedido, double quantidade,
                                 bool baixar, const QString& codFornec, const QDate& dataPedido,
                                 const QVector<TLoteVendaPdv>& carregados)
{
    struct TLote {
        QString Codigo;
        double Livre = 0;
        QVariant Fabricacao, Validade;
    };
    // The sale loaded again with the product's quantity unchanged keeps the
    // lots it was keyed with.
    QVector<TLote> mantidos;
    double totalMantido = 0;
    for (const TLoteVendaPdv& l : carregados)
        if (l.CodProd == produto && l.Quantidade > 0) {
            mantidos << TLote{l.CodLote, l.Quantidade, DataGravaVendaPdv(l.Fabricacao), DataGravaVendaPdv(l.Validade)};
            totalMantido += l.Quantidade;
        }
    if (!mantidos.isEmpty() && std::abs(totalMantido - quantidade) < 1e-9) {
        for (const TLote& l : mantidos) {
            Executa(QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE, "
                                   "DT_FABRICACAO, DT_VALIDADE, CODFORNEC, DOCTOORIG) values (:P1, '55', :P2, :P3, :P4, "
                                   ":P5, :P6, :P7, :P8, '99999999')"),
                    {empresa, pedido, produto, l.Codigo, l.Livre, l.Fabricacao, l.Validade, Nulo(codFornec)});
            if (baixar)
                Executa(QStringLiteral("insert into LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, "
                                       "CODCLIENTE, QUANTIDADE, DT_MOVIMENTO) values (:P1, '55', :P2, :P3, :P4, :P5, :P6, "
                                       ":P7)"),
                        {empresa, pedido, produto, l.Codigo, Nulo(codFornec), l.Livre, DataGravaVendaPdv(dataPedido)});
        }
        return;
    }
    // The branch's lots of the product that still hold stock, earliest
    // validity first, then by lot code (a lot received twice is one lot).
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "select CODLOTE, sum(coalesce(QUANTIDADE, 0) - coalesce(QTDEBAIXADA, 0)) as LIVRE, min(DT_FABRICACAO) as FAB, "
        "min(DT_VALIDADE) as VAL from LOTES where CODEMPRESA = :PCodEmpresa and CODPROD = :PCodProd group by CODLOTE "
        "having sum(coalesce(QUANTIDADE, 0) - coalesce(QTDEBAIXADA, 0)) > 0 order by 4, 1"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(produto);
    q.Open();
    QVector<TLote> lotes;
    for (q.First(); !q.Eof(); q.Next())
        lotes << TLote{q.FieldByName(QStringLiteral("CODLOTE")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("LIVRE")).AsFloat(), q.FieldByName(QStringLiteral("FAB")).Value(),
                       q.FieldByName(QStringLiteral("VAL")).Value()};
    q.Close();
    double alocado = 0;
    for (const TLote& l : lotes) {
        if (alocado >= quantidade - 1e-9)
            break;
        const double toma = std::min(l.Livre, quantidade - alocado);
        Executa(QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE, "
                               "DT_FABRICACAO, DT_VALIDADE, CODFORNEC, DOCTOORIG) values (:P1, '55', :P2, :P3, :P4, :P5, "
                               ":P6, :P7, :P8, '99999999')"),
                {empresa, pedido, produto, l.Codigo, toma, l.Fabricacao, l.Validade, Nulo(codFornec)});
        if (baixar)
            Executa(QStringLiteral("insert into LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, CODCLIENTE, "
                                   "QUANTIDADE, DT_MOVIMENTO) values (:P1, '55', :P2, :P3, :P4, :P5, :P6, :P7)"),
                    {empresa, pedido, produto, l.Codigo, Nulo(codFornec), toma, DataGravaVendaPdv(dataPedido)});
        alocado += toma;
    }
    if (quantidade - alocado > 1e-9)
        Avisos << QStringLiteral("Os lotes do produto %1 não cobrem a quantidade vendida: faltam %2.")
                      .arg(produto, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantidade - alocado, 'f', 3));
}

void TGravaVendaPdv::PPreparaTerminal(TConexao* conexao, const QString& empresa)
{
    if (!conexao || conexao->InTransaction())
        return;
    try {
        TGravaVendaPdv gravador(conexao);
        // Never confirmed: rolled back when it leaves the scope.
        TTransacao transacao(conexao);
        TVendaPdvGravacao v;
        v.CodEmpresa = empresa;
        v.Itens << TItemVendaPdv{};
        TGravacaoEmCurso g;
        gravador.PPreparaGravacao(v, g);
        gravador.ProdutoEstoque(QString());
        gravador.PPreparaAntesDoNumero(v, g);
        gravador.PPreparaChamadaMvGeral(g);
        gravador.Prepara(kAvancaNpdv);
        // The walks put off to the end of the save (nothing pending here).
        TCaminhadaAdiadaEstoque adiada(conexao);
        adiada.Conclui();
        // Last: a database the update has not reached has no turns table.
        gravador.Prepara(kAvancaNpdvNaVez);
    } catch (const Exception&) {
        // The first save prepares what is missing.
    }
}

void TGravaVendaPdv::PSemeiaNpdv(TConexao* conexao, const QString& empresa)
{
    if (FExisteLinha(conexao, QStringLiteral("select 1 from NPDV where CODEMPRESA = :P1"), {empresa}))
        return;
    FGravaEmTransacaoPropria(conexao,
                             QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) select cast(:E as varchar(2)), "
                                            "coalesce((select max(cast(CODPEDIDO as integer)) from PEDIDOC where TIPOPEDIDO = "
                                            "'55' and CODEMPRESA = :E2), 0) from RDB$DATABASE where not exists (select 1 "
                                            "from NPDV where CODEMPRESA = :E3)"),
                             {empresa, empresa, empresa});
}

void TGravaVendaPdv::PAtualizaSituacaoOrc(const QString& empresaOrc, const QString& orcamento, const QString& codigo,
                                          bool integra)
{
    const QVariantList chave = {empresaOrc, orcamento};
    if (!Valor(QStringLiteral("select first 1 1 from ORCCABE where CODEMPRESA = :E and CODORC = :O"), chave).isValid())
        return;
    Executa(QStringLiteral("update ORCCABE set CODIGOFEED = :C where CODEMPRESA = :E and CODORC = :O"),
            {codigo.trimmed().isEmpty() ? QStringLiteral("") : codigo.trimmed(), empresaOrc, orcamento});
    if (integra)
        Integra(QStringLiteral("OrcCabe"), empresaOrc + QLatin1Char(';') + orcamento, QStringLiteral("A"),
                QStringLiteral("select * from ORCCABE where CODEMPRESA = :E and CODORC = :O"), chave);
}

void TGravaVendaPdv::PConfereEstoquePedido(const QString& empresa, const QString& pedido)
{
    // The movements the stored order stands for, built as the save builds
    // them: a kit by its components (PEDIDOIKIT), a product that lowers
    // another one as that product in its units, loose codes and services
    // not at all.
    m_produtos.clear();
    TDocumentoEstoque doc;
    doc.Empresa = FEmpresaEstoque(empresa);
    doc.TipoMov = QStringLiteral("55");
    doc.Documento = pedido;
    doc.CasasQuant = FCasasQuantidade();
    struct TLinha {
        QString cliente, produto, grade;
        double quantidade;
    };
    QVector<TLinha> linhas;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODCLIENTE, CODPROD, CODGRADE, QUANTIDADE from PEDIDOI where CODEMPRESA = :E and "
                                   "TIPOPEDIDO = '55' and CODPEDIDO = :P order by ITEM"));
    q.Params().Items(0).SetValue(empresa);
    q.Params().Items(1).SetValue(pedido);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back({q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
    q.Close();
    std::vector<TMovimentoVenda> movimentos;
    for (const TLinha& l : linhas) {
        if (l.produto.startsWith(QLatin1Char('P')) || l.produto.startsWith(QLatin1Char('S')))
            continue;
        doc.Cliente = l.cliente;
        TQueryBdeDbExpress k(m_conexao);
        k.SQL().SetText(QStringLiteral("select CODPROD, QUANTIDADE from PEDIDOIKIT where CODEMPRESA = :E and TIPOPEDIDO = '55' "
                                       "and CODPEDIDO = :P and CODKIT = :K"));
        k.Params().Items(0).SetValue(empresa);
        k.Params().Items(1).SetValue(pedido);
        k.Params().Items(2).SetValue(l.produto);
        k.Open();
        if (k.IsEmpty()) {
            PMovimentaProduto(doc, l.produto, l.grade, l.quantidade, 0, QString(), movimentos);
            continue;
        }
        QVector<QPair<QString, double>> componentes;
        for (k.First(); !k.Eof(); k.Next())
            componentes.push_back({k.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                                   k.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
        k.Close();
        for (const auto& [componente, total] : componentes)
            if (total > 0)
                PMovimentaProduto(doc, componente, QStringLiteral("0000"),
                                  doc.CasasQuant >= 0 ? ArredondaCasas(doc.CasasQuant, total) : total, 0, QString(),
                                  movimentos);
    }
    QMap<QStringList, double> escritos;
    for (const TMovimentoVenda& m : movimentos)
        escritos[{m.mv.CodEmpresa, m.mv.CodigoAgente, m.produtoVerificado}] += m.mv.Quantidade;
    const bool serie = SimGravaVendaPdv(Valor(Entidades::ParaFat::SqlPrimeiroControleSerie()));
    for (auto it = escritos.cbegin(); it != escritos.cend(); ++it)
        VerificaQtdeMvGeral(m_conexao, it.key()[0], QStringLiteral("C"), it.key()[1], it.key()[2], QStringLiteral("55"), pedido,
                            it.value(),
                            serie && SimGravaVendaPdv(Valor(Entidades::Produto::SqlControleSeriePorCodProd(),
                                                            {it.key()[2]})));
}

QString FTextoVendaGravada(bool alteracao, const QString& pedido)
{
    return (alteracao ? QStringLiteral("Venda alterada, pedido ") : QStringLiteral("Venda gravada, pedido ")) +
           pedido.trimmed() + QLatin1Char('.');
}
