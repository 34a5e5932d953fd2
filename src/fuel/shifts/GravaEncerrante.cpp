/*
 * Saves and deletes a shift closing. The closing is keyed by branch, closing date and shift. Its
 * header goes in FECHAMC, and its nozzle, product and attendant rows go in FECHAMI, FECHAMP and
 * FECHAMF. PGravaEncerrante does all of this in one transaction, in this order: it writes or
 * updates the header, closes the MVTURNO opening on insertion, writes the order for litres with no
 * coupon, and rebuilds the cash postings. It then deletes and reinserts the child rows with their
 * stock exits, and moves each nozzle's starting reading. PExclui undoes each of these steps.
 * NumOrd ties the closing to its cash postings (document CodEmpresa+NumOrd) and to its stock
 * movements (document NumOrd).
 */
#include "fuel/shifts/GravaEncerrante.h"

#include "fuel/shifts/ParametrosPosto.h"
#include "core/Escritores.h"
#include "core/SaldoCaixa.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Procedimentos.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Movimento.h"

#include <QDateTime>
#include <QTime>

namespace {

// Every date bound or stored here goes through this function. Key lookups and written values
// therefore use the same midnight date-time form.
QVariant DiaGravaEncerrante(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// This is the change-log key: branch, closing date as dd/MM/yyyy, then shift. Child rows append
// their own key values to it.
QString ChaveTexto(const TDadosEncerrante& d)
{
    return d.CodEmpresa + d.DtEncerra.toString(QStringLiteral("dd/MM/yyyy")) + d.CodTurno;
}

// This map has the same three columns as kChave, in the form TGravadorRegistro expects for a key.
QVariantMap ChaveFecham(const TDadosEncerrante& d)
{
    return {{QStringLiteral("CODEMPRESA"), d.CodEmpresa},
            {QStringLiteral("DTENCERRA"), DiaGravaEncerrante(d.DtEncerra)},
            {QStringLiteral("CODTURNO"), d.CodTurno}};
}

// These are the closing's key columns. Each child table appends its own columns to them.
const QStringList kChave = {QStringLiteral("CODEMPRESA"), QStringLiteral("DTENCERRA"), QStringLiteral("CODTURNO")};

// This client code is written on both the PEDIDOC header and each PEDIDOI item of the difference
// order.
const char* const kCliente = "99999999";

// The closing's header values: the attendants' sums and the totals, money
// rounded to cents.
QVariantMap ValoresCabecalho(const TDadosEncerrante& d, const TTotaisEncerrante& t)
{
    const TFrentistaCaixa& s = t.Soma;
    QVariantMap c = {{"CHEQUE", s.Cheque},
                     {"CHEQUEPRE", s.PreDatado},
                     {"DINHEIRO", s.Dinheiro},
                     {"CONSUMOPROPRIO", s.ConsumoProprio},
                     {"CARTAO", s.Cartao},
                     {"CONVENIO", s.Convenio},
                     {"TICKETS", s.Tickets},
                     {"PRAZO", s.Receber},
                     {"CARTAFRETE", s.CartaFrete},
                     {"SUPRIMENTO", s.Suprimento},
                     {"CTF", s.CTF},
                     {"CHEQUETROCO", s.ChTroco},
                     {"SANGRIA", s.Sangria},
                     {"CREDITO", s.Credito},
                     {"TOTCAIXA", t.Caixa},
                     {"TOTVENDA", t.MovimentoAux},
                     {"TOTMOVIMENTO", t.Movimento},
                     {"VALES", s.Vales},
                     {"TROCACHEQUE", s.TrocaCheque},
                     {"TROCAPREDATADO", s.TrocaPreDatado},
                     {"TROCACARTAFRETE", s.TrocaCartaFrete},
                     {"TROCACARTAO", s.TrocaCartao},
                     {"TROCADINHEIRO", s.TrocaDinheiro},
                     {"TROCACHEQUETROCO", s.TrocaChequeTroco},
                     {"RECCHEQUE", s.RecCheque},
                     {"RECPREDATADO", s.RecPreDatado},
                     {"RECCARTAFRETE", s.RecCartaFrete},
                     {"RECCARTAO", s.RecCartao},
                     {"RECDINHEIRO", s.RecDinheiro},
                     {"RECDINHEIROTROCO", s.RecDinheiroTroco},
                     {"RECCHEQUETROCO", s.RecChequeTroco},
                     {"DESPDINHEIRO", s.DespDinheiro},
                     {"DESPCHEQUETROCO", s.DespChequeTroco},
                     {"DTABERTURA", DiaGravaEncerrante(d.DtAbertura)},
                     {"TIPOPEDIDO", d.TipoPedido},
                     {"CODPEDIDO", d.CodPedido}};
    // Only Double values are rounded; for example, 1.234 becomes 1.23. The DTABERTURA date-time
    // and the two order strings pass through unchanged.
    for (auto i = c.begin(); i != c.end(); ++i)
        if (i.value().typeId() == QMetaType::Double)
            i.value() = ArredondaCasas(2, i.value().toDouble());
    return c;
}

} // namespace

// PGeraCaixaEncerrante skips the cash postings in exactly the case this message describes: no cash
// balance exists for the branch.
QString MsgEncerranteSemSaldoCaixa()
{
    return QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!\r"
                          "O encerrante será gravado sem os lançamentos no caixa.");
}

// The result is the prefix, the shift code, a space, the shift description, a backslash and the
// closing date. With prefix "ENCERRANTE A DINHEIRO, TURNO " and shift "01", it starts "ENCERRANTE
// A DINHEIRO, TURNO 01 ".
QString TGravaEncerrante::Historico(const QString& prefixo, const TDadosEncerrante& d)
{
    return prefixo + d.CodTurno + QLatin1Char(' ') + d.DescricaoTurno + QLatin1Char('\\')
           + d.DtEncerra.toString(QStringLiteral("dd/MM/yyyy"));
}

// Reads a branch parameter column; it gives the cash account codes and the GERAPEDDIFENC switch.
QString TGravaEncerrante::Parametro(const QString& coluna) const
{
    return FParametroPosto(m_conexao, coluna);
}

void TGravaEncerrante::Log(const QString& tabela, const QString& chave, const QString& acao) const
{
    // Nothing is logged unless the login context enables the log.
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, tabela, chave, acao);
}

// This is true only when the ECF operation configured for the logged-in branch has ATUALEST 'S'.
// The left join with coalesce turns an operation missing from CDOPERC into 'N'. The branch comes
// from the login context, not from the closing.
bool TGravaEncerrante::AtualizaEstoquePeloCaixa() const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select coalesce(c.ATUALEST, 'N') from PARAMECF p left join CDOPERC c "
                                         "on p.CDOPERECF = c.CODOPER where p.CODEMPRESA = :P1"),
                          {LoginContext().CodEmpresa})
               .trimmed()
           == QLatin1String("S");
}

// Writes one movement through the PGRAVA_MVGERAL procedure: agent type E with agent code zeros,
// movement type 96, and the closing's NumOrd as document. ExcluiFilhos looks the movement up by
// these same values.
void TGravaEncerrante::Estoque(const TDadosEncerrante& d, const TProdutoEncerrante& p, const QString& operacao) const
{
    TStoredProcBdeDbExpress sp(m_conexao);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TMvGeral mv;
    mv.CodEmpresa = d.CodEmpresa;
    mv.CodProd = p.CodProd;
    mv.CodGrade = p.CodGrade;
    mv.Dt_Movimento = d.DtEncerra.toString(QStringLiteral("dd/MM/yyyy"));
    mv.TipoAgente = QStringLiteral("E");
    mv.CodigoAgente = QStringLiteral("0000000000");
    mv.TipoMov = QStringLiteral("96");
    mv.Documento = d.NumOrd;
    mv.Quantidade = p.Quantidade;
    // On a reversal ("E") the price is 0 and Baixar_Outro_Produto is 'N'. On the exit written by a
    // save, the product's unit price is used with 'S'.
    mv.PrecoVenda = operacao == QLatin1String("E") ? 0 : p.VlrUnit;
    mv.Baixar_Outro_Produto = operacao == QLatin1String("E") ? QStringLiteral("N") : QStringLiteral("S");
    mv.Operacao = operacao;
    // A failed write raises, so the enclosing transaction is left unconfirmed.
    if (!FGrava_MvGeral(&sp, mv)) {
        if (operacao == QLatin1String("E"))
            throw Exception(QStringLiteral("A última exclusão na MvGeral foi cancelada !"));
        throw Exception(QStringLiteral("Não gravou o item \"") + p.CodProd
                        + QStringLiteral("\" no arquivo MvGeral, devido a ocorrência de um erro !"));
    }
}

// Removes the closing's order of type 55, items first and header last. It returns quietly when the
// closing has no order code or no such PEDIDOC row exists.
void TGravaEncerrante::PDeletePedDifEnc(const TDadosEncerrante& d) const
{
    if (d.CodPedido.isEmpty())
        return;
    const QVariantMap pedido = {{QStringLiteral("CODEMPRESA"), d.CodEmpresa},
                                {QStringLiteral("TIPOPEDIDO"), QStringLiteral("55")},
                                {QStringLiteral("CODPEDIDO"), d.CodPedido}};
    if (!FExisteLinha(m_conexao,
                      QStringLiteral("select 1 from PEDIDOC where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO = :P2"),
                      {d.CodEmpresa, d.CodPedido}))
        return;
    TQueryBdeDbExpress itens(m_conexao);
    itens.SQL().SetText(QStringLiteral("select ITEM from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :C"));
    itens.ParamByName(QStringLiteral("E")).SetAsString(d.CodEmpresa);
    itens.ParamByName(QStringLiteral("C")).SetAsString(d.CodPedido);
    itens.Open();
    TGravadorRegistro gi(m_conexao, QStringLiteral("PEDIDOI"),
                         {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOPEDIDO"), QStringLiteral("CODPEDIDO"),
                          QStringLiteral("ITEM")});
    gi.NomeIntegracao = QStringLiteral("PEDIDOI");
    // All item numbers are read first, so the deletions run only after the query has finished
    // reading PEDIDOI.
    QList<int> numeros;
    for (; !itens.Eof(); itens.Next())
        numeros << itens.FieldByName(QStringLiteral("ITEM")).AsInteger();
    // Each item is deleted by the full four-part key, so TGravadorRegistro can record the deletion
    // for integration.
    for (int n : numeros) {
        QVariantMap k = pedido;
        k.insert(QStringLiteral("ITEM"), n);
        gi.Exclui(k);
    }
    // The header is deleted only after all of its items.
    TGravadorRegistro gc(m_conexao, QStringLiteral("PEDIDOC"),
                         {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOPEDIDO"), QStringLiteral("CODPEDIDO")});
    gc.NomeIntegracao = QStringLiteral("PEDIDOC");
    gc.Exclui(pedido);
}

// Builds the order for litres that left the nozzles with no coupon. It writes one PEDIDOC header
// and one PEDIDOI item per product and grade. Nothing is written when PGravaEncerrante left
// CodPedido empty.
void TGravaEncerrante::PGeraPedDifEnc(const TDadosEncerrante& d) const
{
    if (d.CodPedido.isEmpty())
        return;
    // The order's operation is the ECF operation of the closing's branch.
    const QString operacao = FPrimeiroTexto(m_conexao, QStringLiteral("select CDOPERECF from PARAMECF where CODEMPRESA = :P1"),
                                            {d.CodEmpresa})
                                 .trimmed();
    TGravadorRegistro gc(m_conexao, QStringLiteral("PEDIDOC"),
                         {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOPEDIDO"), QStringLiteral("CODPEDIDO")});
    gc.NomeIntegracao = QStringLiteral("PEDIDOC");
    gc.Inclui({{QStringLiteral("CODEMPRESA"), d.CodEmpresa},
               {QStringLiteral("TIPOPEDIDO"), d.TipoPedido},
               {QStringLiteral("CODPEDIDO"), d.CodPedido},
               {QStringLiteral("CODCLIENTE"), QString::fromLatin1(kCliente)},
               {QStringLiteral("CODOPER"), operacao},
               {QStringLiteral("DESCONTOPERC"), 0.0},
               {QStringLiteral("DESCONTOVLR"), 0.0},
               {QStringLiteral("VLRACRESCIMO"), 0.0},
               {QStringLiteral("FRETE"), 0.0},
               {QStringLiteral("DATAPEDIDO"), DiaGravaEncerrante(LoginContext().DataMovimentoData())},
               {QStringLiteral("FATURADO"), QStringLiteral("S")},
               {QStringLiteral("TURNO"), d.CodTurno}});
    TGravadorRegistro gi(m_conexao, QStringLiteral("PEDIDOI"),
                         {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOPEDIDO"), QStringLiteral("CODPEDIDO"),
                          QStringLiteral("ITEM")});
    gi.NomeIntegracao = QStringLiteral("PEDIDOI");
    // One item per fuel and tank: the litres out that no coupon recorded.
    struct TItem {
        QString prod, grade, unidade;
        double quantidade = 0, preco = 0;
    };
    QList<TItem> itens;
    for (const TLinhaBico& b : d.Bicos) {
        const double litros = TDadosEncerrante::LitrosSemCupom(b);
        // Nozzles with zero or negative coupon-less litres add nothing to the order.
        if (litros <= 0)
            continue;
        // Nozzles of the same product and grade merge into one item. For example, 12.5 and 7.25
        // litres become one item of 19.75. The price is read only for the first nozzle that
        // creates the item.
        auto it = std::find_if(itens.begin(), itens.end(),
                               [&](const TItem& i) { return i.prod == b.CodProd && i.grade == b.CodGrade; });
        if (it == itens.end()) {
            TItem i;
            i.prod = b.CodProd;
            i.grade = b.CodGrade;
            i.unidade = b.Unidade;
            i.preco = FPrimeiroValor(m_conexao, QStringLiteral("select PRECOVENDA from BOMBAS where CODBICO = :P1"),
                                     {b.CodBico})
                          .toDouble();
            itens.append(i);
            // The iterator is set again after the append, so it points at the item just added.
            it = itens.end() - 1;
        }
        // Rounding to three places happens on each addition, not once at the end.
        it->quantidade = Arred3(it->quantidade + litros);
    }
    // Items are numbered 1, 2, 3… in the order their product and grade first appear among the
    // nozzles.
    int n = 0;
    for (const TItem& i : itens)
        gi.Inclui({{QStringLiteral("CODEMPRESA"), d.CodEmpresa},
                   {QStringLiteral("TIPOPEDIDO"), d.TipoPedido},
                   {QStringLiteral("CODPEDIDO"), d.CodPedido},
                   {QStringLiteral("ITEM"), ++n},
                   {QStringLiteral("CODCLIENTE"), QString::fromLatin1(kCliente)},
                   {QStringLiteral("CODPROD"), i.prod},
                   {QStringLiteral("CODGRADE"), i.grade},
                   {QStringLiteral("QUANTIDADE"), i.quantidade},
                   {QStringLiteral("PRECOUNIT"), i.preco},
                   {QStringLiteral("DESCONTOVLR"), 0.0},
                   {QStringLiteral("UNIDADESAIDA"), i.unidade},
                   {QStringLiteral("HORAMOV"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))}});
}

// Deletes the cash postings whose origin document is branch plus NumOrd, for example "01" followed
// by the closing's NumOrd. This is the same document PGeraCaixaEncerrante writes.
void TGravaEncerrante::ExcluiCaixa(const TDadosEncerrante& d) const
{
    const QString documento = d.CodEmpresa + d.NumOrd;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Movimento::SqlNumOrdPorCodEmpresaNumDocOrig());
    q.ParamByName(QStringLiteral("E")).SetAsString(d.CodEmpresa);
    q.ParamByName(QStringLiteral("D")).SetAsString(documento);
    q.Open();
    // The NUMORD values are collected before any deletion, so the deletes never run while the
    // query is still reading MOVIMEN.
    QStringList numeros;
    for (; !q.Eof(); q.Next())
        numeros << q.FieldByName(QStringLiteral("NUMORD")).AsString();
    TGravadorRegistro g(m_conexao, QStringLiteral("MOVIMEN"), {QStringLiteral("CODEMPRESA"), QStringLiteral("NUMORD")});
    g.NomeIntegracao = QStringLiteral("MOVIMEN");
    for (const QString& n : numeros) {
        g.Exclui({{QStringLiteral("CODEMPRESA"), d.CodEmpresa}, {QStringLiteral("NUMORD"), n}});
        // The log key is the trimmed posting number.
        Log(QStringLiteral("MOVIMEN"), n.trimmed(), QStringLiteral("E"));
    }
}

void TGravaEncerrante::PGeraCaixaEncerrante(const TDadosEncerrante& d, const TTotaisEncerrante& t) const
{
    // Earlier postings are removed first, so saving an alteration replaces the postings instead of
    // adding to them.
    ExcluiCaixa(d);
    // A branch without a cash balance gets no cash postings; the rest of the
    // closing is saved (the screen says so before the save).
    if (!FExisteSaldoCaixa(m_conexao, d.CodEmpresa))
        return;
    const TFrentistaCaixa& s = t.Soma;
    struct TLanc {
        double valor;
        const char* conta;
        const char* prefixo;
    };
    // Ten payment means are posted, each with its own account parameter and history prefix.
    // Suprimento, sangria, vales and the other sums stay in the header only.
    const TLanc lancamentos[] = {
        {s.Dinheiro, "CTACXENCDINHEIRO", "ENCERRANTE A DINHEIRO, TURNO "},
        {s.Cartao, "CTACXENCCARTAO", "ENCERRANTE A CARTÃO, TURNO "},
        {s.Cheque, "CTACXENCCHEQUE", "ENCERRANTE A CHEQUE, TURNO "},
        {s.PreDatado, "CTACXENCCHEQUEPRE", "ENCERRANTE A PRÉDATADO, TURNO "},
        {s.Convenio, "CTACXENCCONVENIO", "ENCERRANTE A CONVENIO, TURNO "},
        {s.Tickets, "CTACXENCTIQUETES", "ENCERRANTE A TICKETS, TURNO "},
        {s.Receber, "CTACXENCRECEBER", "ENCERRANTE A RECEBER, TURNO "},
        {s.CartaFrete, "CTACXENCCARTAFRETE", "ENCERRANTE A CARTA FRETE, TURNO "},
        {s.CTF, "CTACXENCCTF", "ENCERRANTE A CTF, TURNO "},
        {s.ChTroco, "CTACXENCCHTROCO", "ENCERRANTE A CHEQUE TROCO, TURNO "},
    };
    TQuery movimen;
    movimen.SetConnection(m_conexao);
    movimen.TableName = QStringLiteral("MOVIMEN");
    movimen.SQL().SetText(Entidades::Movimento::SqlVazio());
    TTable saldost;
    saldost.SetConnection(m_conexao);
    saldost.TableName = QStringLiteral("SALDOST");
    TGravadorRegistro g(m_conexao, QStringLiteral("MOVIMEN"), {QStringLiteral("CODEMPRESA"), QStringLiteral("NUMORD")});
    g.NomeIntegracao = QStringLiteral("MOVIMEN");
    for (const TLanc& l : lancamentos) {
        const double valor = ArredondaCasas(2, l.valor);
        const QString conta = Parametro(QString::fromLatin1(l.conta));
        // A means is skipped when its rounded amount is not positive or its account parameter is
        // empty. For example, 0.004 rounds to 0.00 and is skipped.
        if (valor <= 0 || conta.isEmpty())
            continue;
        // Each posting takes a fresh NUMORD. Its origin document stays branch plus closing NumOrd,
        // which is what ExcluiCaixa searches for.
        const QString numOrd = FProximoNumOrdTexto(m_conexao);
        PGravaMovCaixa(d.CodEmpresa, QString(), conta, Historico(QString::fromUtf8(l.prefixo), d), numOrd,
                       QStringLiteral("C"), d.CodEmpresa + d.NumOrd, QString(), valor, movimen, saldost, d.CodEmpresa,
                       QStringLiteral("N"), QString());
        // With integration on, the row just written is read back and sent as an insertion ("I").
        if (LoginContext().UsarInteg) {
            TQueryBdeDbExpress q(m_conexao);
            q.SQL().SetText(Entidades::Movimento::SqlLinhaPorCodEmpresaNumOrd());
            q.ParamByName(QStringLiteral("E")).SetAsString(d.CodEmpresa);
            q.ParamByName(QStringLiteral("N")).SetAsString(numOrd);
            q.Open();
            q.DataSet()->setObjectName(QStringLiteral("MOVIMEN"));
            g.Integra(QStringLiteral("I"), *q.DataSet());
        }
        Log(QStringLiteral("MOVIMEN"), numOrd, QStringLiteral("I"));
    }
}

// The nozzle, product and attendant rows of the closing, removed one by one
// with their change records; the products take their stock exits along.
void TGravaEncerrante::ExcluiFilhos(const TDadosEncerrante& d, const QString& acao) const
{
    Q_UNUSED(acao);
    // The values bound to P1, P2 and P3, in the order of kChave.
    const QVariantList chave{d.CodEmpresa, DiaGravaEncerrante(d.DtEncerra), d.CodTurno};
    // Reads the given columns of every row of one child table that belongs to this closing.
    auto linhas = [&](const QString& tabela, const QStringList& colunas) {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select %1 from %2 where CODEMPRESA = :P1 and DTENCERRA = :P2 and CODTURNO = :P3")
                            .arg(colunas.join(QStringLiteral(", ")), tabela));
        for (int i = 0; i < chave.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(chave.at(i));
        q.Open();
        QList<QVariantMap> r;
        for (; !q.Eof(); q.Next()) {
            QVariantMap m;
            for (const QString& c : colunas)
                m.insert(c, q.FieldByName(c).Value());
            r << m;
        }
        return r;
    };
    auto exclui = [&](const QString& tabela, const QStringList& extras, const std::function<void(const QVariantMap&)>& antes) {
        TGravadorRegistro g(m_conexao, tabela, kChave + extras);
        g.NomeIntegracao = tabela;
        // Only the `{"FLAG"}` list is cut by `mid`: FECHAMP reads FLAG with its key columns, and
        // the other tables read only their key columns.
        for (const QVariantMap& l : linhas(tabela, extras + QStringList{QStringLiteral("FLAG")}.mid(tabela == QLatin1String("FECHAMP") ? 0 : 1))) {
            if (antes)
                antes(l);
            // The key is the closing key plus the row's own columns. The log text is the closing's
            // text key plus those same values, trimmed.
            QVariantMap k = ChaveFecham(d);
            QString texto = ChaveTexto(d);
            for (const QString& e : extras) {
                k.insert(e, l.value(e));
                texto += l.value(e).toString().trimmed();
            }
            // The deletion is logged before the row is deleted.
            Log(tabela, texto, QStringLiteral("E"));
            g.Exclui(k);
        }
    };
    // Nozzles go first, then products with their stock reversals, then attendants.
    exclui(QStringLiteral("FECHAMI"), {QStringLiteral("CODBICO")}, {});
    exclui(QStringLiteral("FECHAMP"), {QStringLiteral("CODPROD"), QStringLiteral("CODGRADE")}, [&](const QVariantMap& l) {
        // Rows with a blank FLAG never got a stock exit; saving writes one only for '*' rows, and
        // only when stock is not updated through the cash and the quantity is not zero.
        if (l.value(QStringLiteral("FLAG")).toString().trimmed().isEmpty())
            return;
        // The stock exit of the row, when the ledger has it.
        TQueryBdeDbExpress m(m_conexao);
        m.SQL().SetText(QStringLiteral("select QUANTIDADE from MVGERAL where CODEMPRESA = :E and TIPOAGENTE = 'E' "
                                       "and CODIGOAGENTE = '0000000000' and TIPOMOV = '96' and DOCUMENTO = :D "
                                       "and CODPROD = :P and CODGRADE = :G and DT_MOVIMENTO = :T"));
        m.ParamByName(QStringLiteral("E")).SetAsString(d.CodEmpresa);
        m.ParamByName(QStringLiteral("D")).SetAsString(d.NumOrd);
        m.ParamByName(QStringLiteral("P")).SetAsString(l.value(QStringLiteral("CODPROD")).toString().trimmed());
        m.ParamByName(QStringLiteral("G")).SetAsString(l.value(QStringLiteral("CODGRADE")).toString().trimmed());
        m.ParamByName(QStringLiteral("T")).SetValue(DiaGravaEncerrante(d.DtEncerra));
        m.Open();
        // If the ledger has no matching exit, there is nothing to reverse and the row is just
        // deleted.
        if (m.IsEmpty())
            return;
        TProdutoEncerrante p;
        p.CodProd = l.value(QStringLiteral("CODPROD")).toString().trimmed();
        p.CodGrade = l.value(QStringLiteral("CODGRADE")).toString().trimmed();
        // The reversal uses the quantity recorded in the ledger, not the one on the FECHAMP row.
        p.Quantidade = m.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        Estoque(d, p, QStringLiteral("E"));
    });
    exclui(QStringLiteral("FECHAMF"), {QStringLiteral("CODVENDEDOR"), QStringLiteral("TIPOMOV")}, {});
}

    // The opening closes once: another terminal that closed it first
    // leaves fewer open rows than attendants.
void TGravaEncerrante::FechaAbertura(const TDadosEncerrante& d)
{
    // The open rows are counted before the update changes them.
    const int abertas = FPrimeiroValor(m_conexao,
                                       QStringLiteral("select count(*) from MVTURNO where CODEMPRESA = :P1 and "
                                                      "DTMOVIMENTO = :P2 and CODTURNO = :P3 and STATUS = 'N'"),
                                       {d.CodEmpresa, DiaGravaEncerrante(d.DtAbertura), d.CodTurno})
                            .toInt();
    // `fechadas` is the count the update reports for rows switched from 'N' to 'S'.
    const int fechadas = FExecutaComando(m_conexao,
                                 QStringLiteral("update MVTURNO set STATUS = 'S', DTFECHAMENTO = :F, HRFECHAMENTO = :H "
                                                "where CODEMPRESA = :E and DTMOVIMENTO = :D and CODTURNO = :T "
                                                "and STATUS = 'N'"),
                                 {{"F", DiaGravaEncerrante(d.DtEncerra)},
                                  {"H", d.HrEncerra},
                                  {"E", d.CodEmpresa},
                                  {"D", DiaGravaEncerrante(d.DtAbertura)},
                                  {"T", d.CodTurno}});
    // Take an opening with three control numbers. If another terminal already closed it, `abertas`
    // is 0. If only two rows were still open, `fechadas` is 2, which is less than 3. Either way
    // the exception leaves the caller's transaction unconfirmed.
    if (abertas == 0 || fechadas < int(d.Controles.size()))
        throw Exception(QStringLiteral("Não houve abertura do turno data digitada!"));
}

// The closing's data are checked before the transaction opens. Inside it, NumOrd and the order
// numbers are assigned to `d`, and the catch restores their previous values if anything fails.
void TGravaEncerrante::PGravaEncerrante(TDadosEncerrante& d, bool inclusao)
{
    // The first nozzle whose output exceeds its limit stops the save, with that nozzle's message,
    // before anything is written.
    for (const TLinhaBico& b : d.Bicos) {
        const QString excedida = TRecalculaBico::FSaidaExcedida(b);
        if (!excedida.isEmpty())
            throw Exception(excedida);
    }
    // Totals are computed once from the data as given; the header and the cash postings both use
    // them.
    const TTotaisEncerrante t = d.Totais();
    const QString acao = inclusao ? QStringLiteral("I") : QStringLiteral("A");
    // This copy keeps the numbers the screen had before, so they can be restored after a failure.
    const TDadosEncerrante anterior = d;
    TTransacao transacao(m_conexao);
    try {
        // A new closing takes a 10-digit NumOrd. An alteration keeps its NumOrd and drops its old
        // order first, because a new order may be generated below.
        if (inclusao)
            d.NumOrd = ZeroEsquerda(QString::number(FProximoControleEncerrante(m_conexao)), 10);
        else
            PDeletePedDifEnc(d);
        // The order covers litres out that no coupon recorded.
        const bool diferenca = Parametro(QStringLiteral("GERAPEDDIFENC")) == QLatin1String("S")
                               && std::any_of(d.Bicos.begin(), d.Bicos.end(), [](const TLinhaBico& b) {
                                      return TDadosEncerrante::LitrosSemCupom(b) > 0;
                                  });
        // An order is made only when the GERAPEDDIFENC parameter is 'S' and at least one nozzle
        // has litres with no coupon. Each save draws a new order code.
        if (diferenca) {
            d.TipoPedido = QStringLiteral("55");
            d.CodPedido = ZeroEsquerda(QString::number(FProximoCodPedido(m_conexao)), 8);
        } else {
            d.TipoPedido.clear();
            d.CodPedido.clear();
        }
        // The header values are built after the order fields are set, so TIPOPEDIDO and CODPEDIDO
        // reach FECHAMC.
        const QVariantMap c = ValoresCabecalho(d, t);
        TGravadorRegistro gc(m_conexao, QStringLiteral("FECHAMC"), kChave);
        gc.NomeIntegracao = QStringLiteral("FECHAMC");
        if (inclusao) {
            QVariantMap linha = ChaveFecham(d);
            linha.insert(QStringLiteral("HRENCERRA"), d.HrEncerra);
            // On insertion, NUMORD and CODFECHAMENTO hold the same number.
            linha.insert(QStringLiteral("NUMORD"), d.NumOrd);
            linha.insert(QStringLiteral("CODFECHAMENTO"), d.NumOrd);
            for (auto i = c.cbegin(); i != c.cend(); ++i)
                linha.insert(i.key(), i.value());
            gc.Inclui(linha);
        } else {
            // An alteration updates only the values; HRENCERRA and NUMORD keep what was stored.
            gc.Altera(ChaveFecham(d), c);
        }
        Log(QStringLiteral("FECHAMC"), ChaveTexto(d), acao);

        // Only an insertion closes the opening, since an altered closing already closed its
        // opening rows.
        if (inclusao)
            FechaAbertura(d);

        PGeraPedDifEnc(d);
        PGeraCaixaEncerrante(d, t);
        // The old child rows go before the new ones are inserted. This also reverses the stock
        // exits of an altered closing before new exits are written.
        ExcluiFilhos(d, acao);

        const QVariantMap chave = ChaveFecham(d);
        // The closing's key is inserted into `linha` last, so it overrides any key column the
        // caller put there.
        auto inclui = [&](const QString& tabela, const QStringList& extras, QVariantMap linha, const QString& texto) {
            TGravadorRegistro g(m_conexao, tabela, kChave + extras);
            g.NomeIntegracao = tabela;
            for (auto i = chave.cbegin(); i != chave.cend(); ++i)
                linha.insert(i.key(), i.value());
            g.Inclui(linha);
            Log(tabela, ChaveTexto(d) + texto, acao);
        };
        for (const TLinhaBico& b : d.Bicos) {
            // Nozzle rows with an empty code are not saved.
            if (b.CodBico.isEmpty())
                continue;
            inclui(QStringLiteral("FECHAMI"), {QStringLiteral("CODBICO")},
                   {{"CODBICO", b.CodBico},
                    {"INICIAL", b.Inicial},
                    {"FINAL", b.Final},
                    {"AFERICAO", b.Afericao},
                    {"SAIDA", b.Saida},
                    {"SAIDAECF", b.VlrEcf},
                    {"PRECOPISTA", b.PrecoPista},
                    {"PRECOBOMBA", b.PrecoVenda},
                    {"PRECOCUSTO", 0.0},
                    {"VLRDESC", b.VlrDesc},
                    {"FINALFIXO", b.FinalFixo},
                    {"VIRADABOMBA", b.Virada}},
                   b.CodBico);
        }
        // Read once for all products. When it is true, no stock exit is written here.
        const bool estoquePeloCaixa = AtualizaEstoquePeloCaixa();
        for (const TProdutoEncerrante& p : d.Produtos) {
            if (p.CodProd.isEmpty())
                continue;
            inclui(QStringLiteral("FECHAMP"), {QStringLiteral("CODPROD"), QStringLiteral("CODGRADE")},
                   {{"CODPROD", p.CodProd},
                    {"CODGRADE", p.CodGrade},
                    {"QUANTIDADE", Arred3(p.Quantidade)},
                    {"VLRUNIT", Arred3(p.VlrUnit)},
                    {"VLRDESC", Arred3(p.VlrDesc)},
                    {"TOTALITEM", p.TotalItem},
                    {"TOTALBOMBA", ArredondaCasas(2, p.TotalBomba)},
                    {"FLAG", p.Flag},
                    {"PRECOCUSTO", Arred3(p.PrecoCusto)}},
                   p.CodProd + p.CodGrade);
            // A stock exit is written only for a '*' product with a non-zero quantity, and only
            // while stock is not updated through the cash.
            if (p.Flag == QLatin1String("*") && !estoquePeloCaixa && p.Quantidade != 0)
                Estoque(d, p, QStringLiteral("I"));
        }
        for (const TFrentistaCaixa& f : d.Frentistas) {
            if (f.CodVendedor.isEmpty())
                continue;
            // Each attendant amount is rounded to cents, the TOTAL included.
            auto v = [](double x) { return ArredondaCasas(2, x); };
            inclui(QStringLiteral("FECHAMF"), {QStringLiteral("CODVENDEDOR"), QStringLiteral("TIPOMOV")},
                   {{"CODVENDEDOR", f.CodVendedor},
                    {"TIPOMOV", QStringLiteral("V")},
                    {"DINHEIRO", v(f.Dinheiro)},
                    {"CHEQUE", v(f.Cheque)},
                    {"PREDATADO", v(f.PreDatado)},
                    {"CARTAO", v(f.Cartao)},
                    {"CONVENIO", v(f.Convenio)},
                    {"TICKETS", v(f.Tickets)},
                    {"PRAZO", v(f.Receber)},
                    {"CARTAFRETE", v(f.CartaFrete)},
                    {"CTF", v(f.CTF)},
                    {"CHEQUETROCO", v(f.ChTroco)},
                    {"SUPRIMENTO", v(f.Suprimento)},
                    {"SANGRIA", v(f.Sangria)},
                    {"VALES", v(f.Vales)},
                    {"CONSUMOPROPRIO", v(f.ConsumoProprio)},
                    {"CREDITO", v(f.Credito)},
                    {"TOTAL", v(f.Total())},
                    {"TROCACHEQUE", v(f.TrocaCheque)},
                    {"TROCAPREDATADO", v(f.TrocaPreDatado)},
                    {"TROCACARTAFRETE", v(f.TrocaCartaFrete)},
                    {"TROCACARTAO", v(f.TrocaCartao)},
                    {"TROCADINHEIRO", v(f.TrocaDinheiro)},
                    {"TROCACHEQUETROCO", v(f.TrocaChequeTroco)},
                    {"RECCHEQUE", v(f.RecCheque)},
                    {"RECPREDATADO", v(f.RecPreDatado)},
                    {"RECCARTAFRETE", v(f.RecCartaFrete)},
                    {"RECCARTAO", v(f.RecCartao)},
                    {"RECDINHEIRO", v(f.RecDinheiro)},
                    {"RECDINHEIROTROCO", v(f.RecDinheiroTroco)},
                    {"RECCHEQUETROCO", v(f.RecChequeTroco)},
                    {"DESPDINHEIRO", v(f.DespDinheiro)},
                    {"DESPCHEQUETROCO", v(f.DespChequeTroco)}},
                   f.CodVendedor + QStringLiteral("V"));
        }
        // The next closing of each nozzle starts from this final reading.
        for (const TLinhaBico& b : d.Bicos)
            FExecutaComando(m_conexao,
                    QStringLiteral("update BOMBAS set ENCERRANTEINI = :I, JAENCERROU = :J where CODBICO = :B"),
                    {{"I", b.Final}, {"J", b.Saida}, {"B", b.CodBico}});
        // Nothing is confirmed until every step above has succeeded.
        transacao.Confirma();
    } catch (...) {
        // On any failure the three numbers go back to their previous values and the exception is
        // passed on.
        d.NumOrd = anterior.NumOrd;
        d.TipoPedido = anterior.TipoPedido;
        d.CodPedido = anterior.CodPedido;
        throw;
    }
}

// The opening rows must be closed with a closing hour equal to HrEncerra. That hour, together with
// branch, opening date and shift, is what finds the opening to reopen.
void TGravaEncerrante::PExclui(const TDadosEncerrante& d)
{
    const int abertura = FPrimeiroValor(m_conexao,
                                        QStringLiteral("select count(*) from MVTURNO where CODEMPRESA = :P1 and DTMOVIMENTO = :P2 "
                                                       "and CODTURNO = :P3 and STATUS = 'S' and HRFECHAMENTO = :P4"),
                                        {d.CodEmpresa, DiaGravaEncerrante(d.DtAbertura), d.CodTurno, d.HrEncerra})
                             .toInt();
    // This check happens before the transaction opens, so a closing with no matching opening
    // changes nothing.
    if (abertura == 0)
        throw Exception(QStringLiteral("Turno Não Encontrado..."));
    TTransacao transacao(m_conexao);
    PDeletePedDifEnc(d);
    // The nozzles go back to the readings the closing started from.
    TQueryBdeDbExpress i(m_conexao);
    i.SQL().SetText(QStringLiteral("select CODBICO, INICIAL from FECHAMI where CODEMPRESA = :E and DTENCERRA = :D and CODTURNO = :T"));
    i.ParamByName(QStringLiteral("E")).SetAsString(d.CodEmpresa);
    i.ParamByName(QStringLiteral("D")).SetValue(DiaGravaEncerrante(d.DtEncerra));
    i.ParamByName(QStringLiteral("T")).SetAsString(d.CodTurno);
    i.Open();
    // The starting readings are read before ExcluiFilhos deletes the FECHAMI rows that hold them.
    QList<QPair<QString, double>> iniciais;
    for (; !i.Eof(); i.Next())
        iniciais.append({i.FieldByName(QStringLiteral("CODBICO")).AsString(), i.FieldByName(QStringLiteral("INICIAL")).AsFloat()});
    ExcluiFilhos(d, QStringLiteral("E"));
    TGravadorRegistro gc(m_conexao, QStringLiteral("FECHAMC"), kChave);
    gc.NomeIntegracao = QStringLiteral("FECHAMC");
    // The header deletion is logged before the header is deleted, after the child rows are already
    // gone.
    Log(QStringLiteral("FECHAMC"), ChaveTexto(d), QStringLiteral("E"));
    gc.Exclui(ChaveFecham(d));
    // Only the rows closed by this closing (same closing hour) go back to 'N', with their closing
    // date and hour cleared.
    FExecutaComando(m_conexao,
            QStringLiteral("update MVTURNO set STATUS = 'N', DTFECHAMENTO = null, HRFECHAMENTO = '' where CODEMPRESA = :E "
                           "and DTMOVIMENTO = :D and CODTURNO = :T and STATUS = 'S' and HRFECHAMENTO = :H"),
            {{"E", d.CodEmpresa}, {"D", DiaGravaEncerrante(d.DtAbertura)}, {"T", d.CodTurno}, {"H", d.HrEncerra}});
    ExcluiCaixa(d);
    // Each nozzle of the closing gets its starting reading back, and JAENCERROU is reset to 0.
    for (const auto& [bico, inicial] : std::as_const(iniciais))
        FExecutaComando(m_conexao, QStringLiteral("update BOMBAS set ENCERRANTEINI = :I, JAENCERROU = 0 where CODBICO = :B"),
                {{"I", inicial}, {"B", bico}});
    transacao.Confirma();
}

// Inclusion gets its own sentence. Every other value of `feito`, apart from Alteracao, reads as a
// deletion.
QString FTextoEncerranteGravado(TFeitoEncerrante feito, const TDadosEncerrante& d)
{
    const QString turno = d.CodTurno.trimmed();
    const QString dia = d.DtEncerra.toString(QStringLiteral("dd/MM/yyyy"));
    if (feito == TFeitoEncerrante::Inclusao)
        return QStringLiteral("Turno ") + turno + QStringLiteral(" encerrado em ") + dia + QLatin1Char('.');
    return QStringLiteral("Encerramento do turno ") + turno + QStringLiteral(" em ") + dia +
           (feito == TFeitoEncerrante::Alteracao ? QStringLiteral(" alterado.") : QStringLiteral(" excluído."));
}
