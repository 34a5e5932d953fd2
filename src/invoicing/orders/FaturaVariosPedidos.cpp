/*
 * Invoices a customer's marked orders as one or more outgoing NFs, and finds the orders that may
 * be invoiced. Fatura runs the checks first: the operation, the orders, the layout parameters and
 * the services block. Only then does it open a TTransacao and write. Inside it, AcumulaItens
 * merges order items into one row per product and grade, FPaginas splits those rows into pages,
 * and GravaItens draws an NF number per page (or one for the whole run) and inserts the items
 * while summing taxes. GravaCabecalhos and GravaVinculos then write the headers and the order
 * links before the commit. LeParametros sets m_tipoArredondamento and m_decimais, which Arredonda
 * and the header rounding read afterwards; every query goes through Linhas, Valor or Executa on
 * m_conexao.
 */
#include "invoicing/orders/FaturaVariosPedidos.h"
#include "invoicing/orders/TextosItemNota.h"
#include "invoicing/layouts/Tabulacao.h"

#include "core/Consultas.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/NotaSaida.h"
#include "core/entidades/Parametros.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>
#include <QHash>
#include <cmath>

namespace {

// Looks a column up under the name as given, and Linhas upper-cases column names, so callers pass
// upper-case names; a missing column gives an empty string.
QString TextoCampoPedido(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString().trimmed(); }

// A CFOP is its four digits; blanks where none was typed.
bool FCfopPreenchido(const QString& cfop)
{
    // Callers pass the first four characters of NOP, so a shorter NOP such as "512" fails on size
    // and "59 2" fails on the space.
    if (cfop.size() != 4)
        return false;
    for (const QChar ch : cfop)
        if (!ch.isDigit())
            return false;
    return true;
}
// A missing or NULL column gives 0, so NULL amounts count as zero in the sums.
double NumeroCampoPedido(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toDouble(); }

} // namespace

QList<QVariantMap> TFaturaVariosPedidos::Linhas(const QString& sql, const QVariantList& p)
{
    // Inside the invoicing's transaction each statement is prepared once.
    std::optional<QSqlQuery> avulso;
    // Every query of this class runs through here, so Valor and Executa share its connection and
    // transaction.
    QSqlQuery& q = FExecutaNaConexao(m_conexao, sql, p, avulso, true);
    QList<QVariantMap> r;
    // The column names once; a name that comes twice keeps its last value.
    const QSqlRecord registro = q.record();
    QStringList nomes;
    nomes.reserve(registro.count());
    for (int i = 0; i < registro.count(); ++i)
        nomes << registro.fieldName(i).toUpper();
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < nomes.size(); ++i)
            m.insert(nomes.at(i), q.value(i));
        r << m;
    }
    return r;
}

QVariant TFaturaVariosPedidos::Valor(const QString& sql, const QVariantList& p)
{
    const QList<QVariantMap> r = Linhas(sql, p);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

// Any result rows are discarded; used for UPDATE, INSERT and procedure calls.
void TFaturaVariosPedidos::Executa(const QString& sql, const QVariantList& p)
{
    std::optional<QSqlQuery> avulso;
    FExecutaNaConexao(m_conexao, sql, p, avulso, true);
}

QString TFaturaVariosPedidos::FTabulacao(const QString& nome, const char* coluna)
{
    // FIRST 1 takes a single row when several layout rows share a name. A missing row gives an
    // empty string, so a "SELECIONADO_IMPRESSO" test comes out false and a "TAMANHO" reads as 0.
    const QList<QVariantMap> r = Linhas(QStringLiteral("SELECT FIRST 1 * FROM TABULANF WHERE NOME = ?"), {nome});
    return r.isEmpty() ? QString() : TextoCampoPedido(r.first(), coluna);
}

double TFaturaVariosPedidos::Arredonda(double v) const
{
    // Type 2 truncates to cents. The 1e-7 nudge absorbs binary error: 1.15 * 100 is
    // 114.99999999999999, which would truncate to 1.14; nudged, it gives 1.15. Negative values are
    // nudged down and truncated toward zero, so -2.345 gives -2.34. Until LeParametros runs, the
    // type is 1.
    if (m_tipoArredondamento == 2)
        return std::trunc(v * 100 + (v >= 0 ? 1e-7 : -1e-7)) / 100;
    return ArredondaCasas(2, v);
}

bool TFaturaVariosPedidos::OperacaoValida(const QString& CodOper)
{
    // The same filter as VerificaOperacao, without its messages.
    return !Linhas(QStringLiteral("SELECT CODOPER FROM CDOPERC WHERE CODOPER = ? AND TPOPERACAO IN ('1', '2', '3', '4')"),
                   {CodOper})
                .isEmpty();
}

QList<TPedidoFatura> TFaturaVariosPedidos::Localiza(const QString& CodEmpresa, const QString& CodCliente, const QDate& ini,
                                                    const QDate& fim)
{
    QList<TPedidoFatura> r;
    // An order is dropped if an NF that stands names it directly in NFSAIDC, or if one is linked
    // to it through NFEPEDI; a NULL CANCELADO counts as not cancelled. The period runs from 00:00
    // of ini to 23:59:59 of fim, so the whole last day is included.
    const QList<QVariantMap> pedidos = Linhas(
        QStringLiteral("SELECT P.TIPOPEDIDO, P.CODPEDIDO, P.DATAPEDIDO, P.TOTALPEDIDO FROM PEDIDOC P JOIN CDOPERC O ON "
                       "O.CODOPER = P.CODOPER WHERE P.CODEMPRESA = ? AND P.CODCLIENTE = ? AND P.DATAPEDIDO BETWEEN ? AND ? "
                       "AND P.FATURADO = 'S' AND (P.CODPEDIDOVENDA IS NULL OR P.CODPEDIDOVENDA = '') AND O.ATUALEST = 'S' "
                       "AND NOT EXISTS (SELECT 1 FROM NFSAIDC N WHERE N.CODEMPRESA = P.CODEMPRESA AND N.TIPOPEDIDO = "
                       "P.TIPOPEDIDO AND N.CODPEDIDO = P.CODPEDIDO AND COALESCE(N.CANCELADO, 'N') <> 'S') AND NOT EXISTS "
                       "(SELECT 1 FROM NFEPEDI L JOIN NFSAIDC N ON N.CODEMPRESA = L.CODEMPRESA AND N.NUMNF = L.NUMNF AND "
                       "N.SERIE = L.SERIE WHERE L.CODEMPRESA = P.CODEMPRESA AND L.TIPOPEDIDO = P.TIPOPEDIDO AND "
                       "L.CODPEDIDO = P.CODPEDIDO AND COALESCE(N.CANCELADO, 'N') <> 'S') ORDER BY P.CODEMPRESA, "
                       "P.TIPOPEDIDO, P.CODPEDIDO"),
        {CodEmpresa, CodCliente, QDateTime(ini, QTime(0, 0)), QDateTime(fim, QTime(23, 59, 59))});
    // Each order starts unmarked, valued at its stored TOTALPEDIDO.
    for (const QVariantMap& p : pedidos)
        r.append({TextoCampoPedido(p, "TIPOPEDIDO"), TextoCampoPedido(p, "CODPEDIDO"), p.value(QStringLiteral("DATAPEDIDO")).toDate(),
                  NumeroCampoPedido(p, "TOTALPEDIDO"), false});
    return r;
}

int TFaturaVariosPedidos::FLinhasObservacao(const QString& observacao, bool inteiras)
{
    // Only '\n' splits lines, so a '\r' stays in its line and counts as a character.
    QStringList linhas = observacao.split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty())
        linhas.removeFirst();
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    int largura = FTabulacao(QStringLiteral("Tamanho Obs"), "TAMANHO").toInt();
    // A zero, negative or non-numeric width falls back to 60.
    if (largura <= 0)
        largura = 60;
    int n = 0;
    for (const QString& l : linhas)
        n += (inteiras || l.isEmpty()) ? 1 : int((l.size() + largura - 1) / largura);
    return n;
}

QList<TPedidoFatura> TFaturaVariosPedidos::LocalizaPorFatura(const QString& CodEmpresa, const QString& Fatura,
                                                             QString& CodCliente)
{
    QList<TPedidoFatura> r;
    // The bill's NumDocOrig holds the order's type and code joined, and the customer must match
    // too.
    const QList<QVariantMap> pedidos = Linhas(
        QStringLiteral("Select DocuRecFatura.CodCliente, PedidoC.TipoPedido, PedidoC.CodPedido, PedidoC.DataPedido, "
                       "PedidoC.TotalPedido, PedidoC.DescontoPerc, PedidoC.DescontoVlr, PedidoC.Frete, PedidoC.OutrasDespesas, "
                       "PedidoC.Seguro, PedidoC.TipoFrete, PedidoC.VlrAcrescimo, PedidoC.DescontoTroca From DocuRecFatura "
                       "Inner Join PedidoC On (PedidoC.CodEmpresa = DocuRecFatura.CodEmpresa) And (PedidoC.CodCliente = "
                       "DocuRecFatura.CodCliente) And (PedidoC.TipoPedido || PedidoC.CodPedido = DocuRecFatura.NumDocOrig) "
                       "Where (DocuRecFatura.CodEmpresa = ?) And (DocuRecFatura.Fatura = ?) Order By PedidoC.CodEmpresa, "
                       "PedidoC.CodPedido, PedidoC.TipoPedido"),
        {CodEmpresa, Fatura});
    for (const QVariantMap& p : pedidos) {
        // Ends as the last row's customer; left untouched when no row comes back.
        CodCliente = TextoCampoPedido(p, "CODCLIENTE");
        TArgsTotalPedido a;
        a.CodEmpresa = CodEmpresa;
        a.TipoPedido = TextoCampoPedido(p, "TIPOPEDIDO");
        a.CodPedido = TextoCampoPedido(p, "CODPEDIDO");
        a.AplicaDesconto = true;
        a.PercDesconto = NumeroCampoPedido(p, "DESCONTOPERC");
        a.ValorDesconto = NumeroCampoPedido(p, "DESCONTOVLR");
        a.Frete = NumeroCampoPedido(p, "FRETE");
        a.OutrasDespesas = NumeroCampoPedido(p, "OUTRASDESPESAS");
        a.Seguro = NumeroCampoPedido(p, "SEGURO");
        a.TipoFrete = TextoCampoPedido(p, "TIPOFRETE");
        // A fresh query object on the same connection for each order's total.
        TQueryBdeDbExpress q(m_conexao);
        // The value is recomputed by FTotalPedido from the order's discount, freight, insurance
        // and other expenses rather than taken from TOTALPEDIDO. The surcharge is added and the
        // exchange discount subtracted.
        const double total = NumeroCampoPedido(p, "VLRACRESCIMO") + FTotalPedido(q, a) - NumeroCampoPedido(p, "DESCONTOTROCA");
        r.append({a.TipoPedido, a.CodPedido, p.value(QStringLiteral("DATAPEDIDO")).toDate(), total, true});
    }
    return r;
}

QString TFaturaVariosPedidos::FNovoNumero(const QString& CodEmpresa)
{
    // Drawn inside the invoicing's transaction: the counter's row stays
    // locked until the commit and goes back with a rollback.
    Executa(QStringLiteral("UPDATE NUMERNF SET NUMNF = LPAD(CAST(CAST(NUMNF AS INTEGER) + 1 AS VARCHAR(8)), 8, '0') WHERE "
                           "CODEMPRESA = ?"),
            {CodEmpresa});
    const QString n = Valor(Entidades::NotaSaida::SqlNumNfPorCodEmpresa(), {CodEmpresa}).toString().trimmed();
    // A company without a NUMERNF row updates nothing and reads back empty, so it throws here;
    // Fatura catches it.
    if (n.isEmpty())
        throw Exception(QStringLiteral("Atenção, não achou o registro em NumerNf para esta empresa !"));
    // Pads a shorter stored value to 8 digits.
    return n.rightJustified(8, QLatin1Char('0'));
}

bool TFaturaVariosPedidos::VerificaOperacao(const QString& CodOper, QVariantMap& operacao)
{
    // F1: the operation.
    const QList<QVariantMap> op = Linhas(
        QStringLiteral("SELECT * FROM CDOPERC WHERE CODOPER = ? AND TPOPERACAO IN ('1', '2', '3', '4')"), {CodOper});
    if (op.isEmpty()) {
        MsgAviso(QStringLiteral("Operação não cadastrada ou inválida !"));
        return false;
    }
    // The whole operation row is kept, since NOP is later written as the items' CFOP and the
    // headers' NOP.
    operacao = op.first();
    // The operation that fits: the goods already left stock and were paid
    // or billed by their sale.
    const QString qualUsar = QStringLiteral("\rUse um tipo de operação que não gere contas a receber nem atualize o "
                                            "estoque, como o exemplo 003 - NF DE CUPOM (CFOP 5929/6929).");
    if (TextoCampoPedido(operacao, "GERAREC") == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Para o sistema de Posto o tipo de operação não pode gerar contas a receber !") + qualUsar);
        return false;
    }
    if (TextoCampoPedido(operacao, "ATUALEST") == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Para o sistema de Posto o tipo de operação não pode gerar estoque !") + qualUsar);
        return false;
    }
    // An NF without its CFOP cannot be filed: refused before a number is
    // drawn.
    if (!FCfopPreenchido(operacao.value(QStringLiteral("NOP")).toString().left(4))) {
        MsgAviso(QStringLiteral("O tipo de operação ") + TextoCampoPedido(operacao, "CODOPER") + QStringLiteral(" - ") +
                 TextoCampoPedido(operacao, "DESCRICAO") +
                 QStringLiteral(" não tem CFOP: a nota fiscal não pode ser emitida sem ele.\rInforme o primeiro CFOP no "
                                "campo \"CFOP\" da página \"Dados Iniciais\" em Cadastros > Tipo de Operações."));
        return false;
    }
    return true;
}

bool TFaturaVariosPedidos::VerificaPedidos(const TOpcoesFaturaVarios& o, TLeiauteFatura& leiaute,
                                           QList<TPedidoFatura>& marcados)
{
    // F4, F5: before any number is drawn.
    if (o.Pedidos.isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum pedido localizado, ou botão ´Localizar´ não acionado !"));
        return false;
    }
    // The single-NF setting is read here; a missing layout row means one NF per page.
    leiaute.NotaUnica = FTabulacao(QStringLiteral("Gera Nota Unica"), "SELECIONADO_IMPRESSO") == QLatin1String("S");
    double totalMarcado = 0;
    marcados.clear();
    for (const TPedidoFatura& p : o.Pedidos)
        if (p.Marcado) {
            totalMarcado += p.Valor;
            marcados << p;
        }
    const double limite =
        Valor(QStringLiteral("SELECT LIMITECREDITO FROM CLIENTE WHERE CODCLIENTE = ?"), {o.CodCliente}).toDouble();
    // A limit of 0 or less means no limit. Only the marked total is compared: with a limit of 1000
    // and 1200 marked, the run is refused.
    if (limite > 0 && limite < totalMarcado) {
        MsgAviso(QStringLiteral("Atenção: O Saldo deste cliente irá ultrapassar o Limite de Crédito do mesmo. !\rA emissão "
                                "desta nota não será autorizada !"));
        return false;
    }
    if (marcados.isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum pedido foi marcado para faturamento !\rUtilize o mouse ou a tecla <Enter> !"));
        return false;
    }
    // A specific due date stands in for a blank payment term.
    if (o.CodPrazo.trimmed().isEmpty() && !o.VencEspecifico.isValid()) {
        MsgAviso(QStringLiteral("O prazo não pode ficar em branco !"));
        return false;
    }
    return true;
}

void TFaturaVariosPedidos::LeParametros(const TOpcoesFaturaVarios& o, TLeiauteFatura& leiaute)
{
    m_tipoArredondamento = Valor(Entidades::ParaPosto::SqlPrimeiroTipoArredondamento()).toInt();
    const QVariant dec = Valor(Entidades::ParaFat::SqlPrimeiroDecimaisPrecoDigNf());
    // Only a missing value defaults to 2; a stored 0 gives no decimals.
    m_decimais = dec.isNull() ? 2 : dec.toInt();
    // Items of a page: what the printer has room for under the observation.
    const int linhasPagina = FTabulacao(QStringLiteral("Qtd. De Itens"), "TAMANHO").toInt();
    // With "Qtd. De Itens" at 30 and an observation taking 4 lines, a page holds 26 item lines. A
    // 40-line observation gives max(1, -10) = 1. A missing or zero setting gives 1000000, in
    // practice a single page.
    leiaute.LinhasPagina = linhasPagina <= 0
                               ? 1000000
                               : std::max(1, linhasPagina - FLinhasObservacao(o.Observacao, o.PedidosNaObservacao));
}

bool TFaturaVariosPedidos::VerificaServicos(TLeiauteFatura& leiaute)
{
    // F7: services laid out apart in their own block. The block must hold a
    // page of services: checked before anything is written, so that the
    // print never fails on NFs already saved.
    leiaute.ServicosAparte = FTabulacao(QStringLiteral("Serviços"), "SELECIONADO_IMPRESSO") == QLatin1String("S");
    leiaute.LinhasServico = 0;
    if (!leiaute.ServicosAparte)
        return true;
    const TTabulacao servicos(m_conexao, QStringLiteral("TABULASERVICO"));
    for (const char* fixo : {"QuantidadeItens", "LinhaInicialItens"})
        if (!servicos.TemFixo(QString::fromLatin1(fixo))) {
            MsgAviso(QStringLiteral("Não localizou o campo \"%1\" do tabulador de Serviços de NF.\rNão será possível gerar "
                                    "esta Nota Fiscal.")
                         .arg(QString::fromLatin1(fixo)));
            return false;
        }
    // At least one service row per page, even when the fixed field holds 0.
    leiaute.LinhasServico = qMax(1, servicos.TamanhoFixo(QStringLiteral("QuantidadeItens"), 1));
    const int altura = FTabulacao(QStringLiteral("Serviços"), "TAMANHO").toInt();
    const int inicial = servicos.TamanhoFixo(QStringLiteral("LinhaInicialItens"), 0);
    int ultima = -1;
    for (const TCampoTabulacao& c : servicos.Campos())
        ultima = qMax(ultima, c.DadoProduto ? c.Linha + inicial + leiaute.LinhasServico - 1 : c.Linha);
    // Every line must be below the block's height, so 16 against a height of 16 is refused. A
    // missing height reads as 0 and refuses any field.
    if (ultima >= altura) {
        MsgAviso(QStringLiteral("Foi ultrapassado o número de linhas reservadas ao serviço.\rVerifique a sua tabulação!"));
        return false;
    }
    return true;
}

QString TFaturaVariosPedidos::FCodigoLivre(const TOpcoesFaturaVarios& o, const TPedidoFatura& p,
                                           const QHash<QString, int>& indice)
{
    QString novo;
    // Tries P00001, P00002 and so on, taking the first code that is neither in this run's index
    // with grade "0000" nor already in PRDNCAD for this order.
    for (int n = 1; n < 100000; ++n) {
        novo = QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'));
        if (!indice.contains(novo + QStringLiteral("|0000")) &&
            Linhas(QStringLiteral("SELECT 1 FROM PRDNCAD WHERE CODEMPRESA = ? AND TIPOPEDIDO = ? AND CODPEDIDO = ? AND CODPROD = ?"),
                   {o.CodEmpresa, p.Tipo, p.Codigo, novo})
                .isEmpty())
            break;
    }
    return novo;
}

void TFaturaVariosPedidos::AcumulaPedido(const TOpcoesFaturaVarios& o, const TPedidoFatura& p, QList<TAcumulo>& acumulo,
                                         QHash<QString, int>& indice)
{
    const QList<QVariantMap> cab = Linhas(
        QStringLiteral("SELECT TOTALPEDIDO, DESCONTOTROCA FROM PEDIDOC WHERE CODEMPRESA = ? AND TIPOPEDIDO = ? AND "
                       "CODPEDIDO = ?"),
        {o.CodEmpresa, p.Tipo, p.Codigo});
    // The order is skipped after the warning, and the run goes on with the other orders.
    if (cab.isEmpty()) {
        MsgAviso(QStringLiteral("Erro ao processar pedido ") + p.Codigo);
        return;
    }
    // An order that already has an NF that stands is not invoiced twice.
    if (!Linhas(QStringLiteral("SELECT 1 FROM NFEPEDI L JOIN NFSAIDC N ON N.CODEMPRESA = L.CODEMPRESA AND N.NUMNF = "
                               "L.NUMNF AND N.SERIE = L.SERIE WHERE L.CODEMPRESA = ? AND L.TIPOPEDIDO = ? AND "
                               "L.CODPEDIDO = ? AND COALESCE(N.CANCELADO, 'N') <> 'S'"),
                {o.CodEmpresa, p.Tipo, p.Codigo})
             .isEmpty())
        throw Exception(QStringLiteral("O pedido ") + p.Codigo + QStringLiteral(" já foi faturado em outra nota fiscal."));
    const QList<QVariantMap> itens = Linhas(
        // Only the columns the NF takes: an order's item row is wide.
        QStringLiteral("SELECT CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, DESCONTOVLR, ALIQIPI, ALIQICM, BASEICM, ALIQISS, "
                       "CODTRIBUT FROM PEDIDOI WHERE CODEMPRESA = ? AND TIPOPEDIDO = ? AND CODPEDIDO = ? ORDER BY ITEM"),
        {o.CodEmpresa, p.Tipo, p.Codigo});
    // The serial-number and exchanged-goods texts of the order's products.
    const QHash<QString, QString> series = FSeriesDoPedido(m_conexao, o.CodEmpresa, p.Tipo, p.Codigo);
    const QHash<QString, QString> permutas = FPermutasDoPedido(m_conexao, o.CodEmpresa, p.Tipo, p.Codigo);
    // Each item is worth its share of the order's total.
    double soma = 0;
    for (const QVariantMap& i : itens)
        soma += NumeroCampoPedido(i, "QUANTIDADE") * (NumeroCampoPedido(i, "PRECOUNIT") - NumeroCampoPedido(i, "DESCONTOVLR"));
    // Spreads the order total over its items: items summing 200 against TOTALPEDIDO 190 and
    // DESCONTOTROCA 10 give a factor of 0.9, so an item worth 100 counts as 90. When the items sum
    // to zero, the factor is 1.
    const double fator =
        soma == 0 ? 1
                  : (NumeroCampoPedido(cab.first(), "TOTALPEDIDO") - NumeroCampoPedido(cab.first(), "DESCONTOTROCA")) / soma;
    const QString chavePedido = p.Tipo + QLatin1Char('|') + p.Codigo;
    for (const QVariantMap& i : itens) {
        QString prod = TextoCampoPedido(i, "CODPROD");
        const QString grade =
            TextoCampoPedido(i, "CODGRADE").isEmpty() ? QStringLiteral("0000") : TextoCampoPedido(i, "CODGRADE");
        const double q = NumeroCampoPedido(i, "QUANTIDADE");
        // The screen's percentage discount is applied on top: a 10% discount turns a net unit
        // price of 100 into 90.
        const double u = (NumeroCampoPedido(i, "PRECOUNIT") - NumeroCampoPedido(i, "DESCONTOVLR")) * (1 - o.DescontoPerc / 100);
        QString chave = prod + QLatin1Char('|') + grade;
        // Two orders may use the same P code for different products, so a P code already merged
        // from an earlier order is not merged with it.
        if (prod.startsWith(QLatin1Char('P')) && indice.contains(chave)) {
            // An unregistered product of another order: the first free code.
            const QString novo = FCodigoLivre(o, p, indice);
            // Renamed in both tables so that the order's unregistered product and its item keep
            // matching.
            for (const char* tabela : {"PRDNCAD", "PEDIDOI"})
                Executa(QStringLiteral("UPDATE %1 SET CODPROD = ? WHERE CODEMPRESA = ? AND TIPOPEDIDO = ? AND "
                                       "CODPEDIDO = ? AND CODPROD = ?")
                            .arg(QString::fromLatin1(tabela)),
                        {novo, o.CodEmpresa, p.Tipo, p.Codigo, prod});
            prod = novo;
            chave = prod + QLatin1Char('|') + grade;
        }
        // Each order line is rounded before merging, so a row's value is the sum of its rounded
        // lines.
        const double v = Arredonda(q * u * fator);
        if (!indice.contains(chave)) {
            TAcumulo a;
            a.CodProd = prod;
            a.CodGrade = grade;
            a.AliqIpi = NumeroCampoPedido(i, "ALIQIPI");
            a.AliqIcm = NumeroCampoPedido(i, "ALIQICM");
            a.BaseIcm = NumeroCampoPedido(i, "BASEICM");
            a.AliqIss = NumeroCampoPedido(i, "ALIQISS");
            a.CodTribut = TextoCampoPedido(i, "CODTRIBUT");
            a.Tipo = p.Tipo;
            a.Pedido = p.Codigo;
            // The index maps "product|grade" to its row, so rows keep the order in which they were
            // first seen. The first line's rates and tax code stand for every merged line.
            indice.insert(chave, int(acumulo.size()));
            acumulo << a;
        }
        TAcumulo& a = acumulo[indice.value(chave)];
        a.Quantidade += q;
        a.Valor += v;
        // The texts of every order of the run, as the form prints them.
        const auto junta = [](QString& texto, const QString& mais) {
            if (!mais.isEmpty())
                texto = texto.isEmpty() ? mais : texto + QStringLiteral(" / ") + mais;
        };
        // They belong to the product in the order: a product on several
        // lines of one order brings them once, as printed.
        if (!a.PedidosComTextos.contains(chavePedido)) {
            // Marks the order so that a later line of the same order does not repeat its texts.
            a.PedidosComTextos.insert(chavePedido);
            junta(a.Series, series.value(prod));
            junta(a.Permutas, permutas.value(prod));
        }
    }
}

QList<TFaturaVariosPedidos::TAcumulo> TFaturaVariosPedidos::AcumulaItens(const TOpcoesFaturaVarios& o,
                                                                        const QList<TPedidoFatura>& marcados)
{
    // F6: the items of the marked orders, one row per product and grade.
    QList<TAcumulo> acumulo;
    // One index for all orders, so the same product and grade from different orders land in one
    // row.
    QHash<QString, int> indice;
    for (const TPedidoFatura& p : marcados)
        AcumulaPedido(o, p, acumulo, indice);
    return acumulo;
}

QList<QList<int>> TFaturaVariosPedidos::FPaginas(const QList<TAcumulo>& acumulo, const TLeiauteFatura& leiaute)
{
    // The list rows each page takes. An item needs its own line and those
    // of its serial numbers and exchanged goods; one that does not fit goes
    // to the next page. With the services laid out apart, each page takes
    // goods up to its item lines and then services up to the services
    // block's lines.
    QList<QList<int>> paginas;
    // A row needs one line, plus the lines of its serial-number text, plus those of its
    // exchanged-goods text: with 2 and 1, it needs 4.
    const auto precisa = [&acumulo](int r) {
        return 1 + int(FCabeSeries(acumulo[r].Series).size()) + int(FCabePermutas(acumulo[r].Permutas).size());
    };
    if (leiaute.ServicosAparte) {
        QList<int> bens, servicos;
        for (int r = 0; r < acumulo.size(); ++r) {
            const QString prod = acumulo[r].CodProd;
            // Codes starting with P or S are never looked up as services; any other code is a
            // service when its PRODUTO.TIPOPROD is 'S'.
            const bool servico =
                !prod.startsWith(QLatin1Char('P')) && !prod.startsWith(QLatin1Char('S')) &&
                Valor(QStringLiteral("SELECT TIPOPROD FROM PRODUTO WHERE CODPROD = ?"), {prod}).toString().trimmed() ==
                    QLatin1String("S");
            (servico ? servicos : bens) << r;
        }
        // Pages go on until both lists are used up; once the goods run out, pages carry services
        // only.
        for (int ib = 0, is = 0; ib < bens.size() || is < servicos.size();) {
            QList<int> pag;
            // The first good of a page is always taken, even when it needs more than a page, so
            // the loop always advances. With 5 lines per page and goods needing 3, 2 and 2, page
            // one takes the 3 and the 2, and page two takes the last 2.
            for (int n = 0; ib < bens.size() && !(n > 0 && n + precisa(bens[ib]) > leiaute.LinhasPagina); ++ib) {
                n += precisa(bens[ib]);
                pag << bens[ib];
            }
            // Services take one row each, whatever their texts.
            for (int m = 0; is < servicos.size() && m < leiaute.LinhasServico; ++m)
                pag << servicos[is++];
            paginas << pag;
        }
        return paginas;
    }
    QList<int> pag;
    int n = 0;
    for (int r = 0; r < acumulo.size(); ++r) {
        // The non-empty test keeps an oversized row alone on its page rather than making an empty
        // one.
        if (!pag.isEmpty() && n + precisa(r) > leiaute.LinhasPagina) {
            paginas << pag;
            pag.clear();
            n = 0;
        }
        pag << r;
        n += precisa(r);
    }
    if (!pag.isEmpty())
        paginas << pag;
    return paginas;
}

QList<TFaturaVariosPedidos::TTotaisNF> TFaturaVariosPedidos::GravaItens(const TOpcoesFaturaVarios& o, const QString& cfop,
                                                                       const QList<TAcumulo>& acumulo,
                                                                       const QList<QList<int>>& paginas, bool notaUnica,
                                                                       QStringList& Numeros)
{
    // F8: the items, page by page; a new page is a new NF unless the run
    // makes one NF.
    QList<TTotaisNF> totais;
    QString numero;
    int pagina = 1, item = 0;
    // Draws a number, refuses one already filed in this series, opens a fresh totals entry and
    // restarts the item count.
    auto novaNota = [&] {
        numero = FNovoNumero(o.CodEmpresa);
        if (!Linhas(QStringLiteral("SELECT 1 FROM NFSAIDC WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"),
                    {o.CodEmpresa, numero, o.Serie})
                 .isEmpty())
            throw Exception(QStringLiteral("Atenção a NF de Nº ") + numero +
                            QStringLiteral(" já está cadastrada!\rModifique o nº da NF no parâmetro."));
        Numeros << numero;
        totais << TTotaisNF();
        item = 0;
    };
    novaNota();
    for (int g = 0; g < paginas.size(); ++g)
        for (int k = 0; k < paginas[g].size(); ++k) {
            // With a single NF, the number stays and PAGINA grows 1, 2, 3; otherwise each page
            // gets a new NF and PAGINA returns to 1.
            if (g > 0 && k == 0) {
                ++pagina;
                if (!notaUnica) {
                    novaNota();
                    pagina = 1;
                }
            }
            const TAcumulo& a = acumulo[paginas[g][k]];
            const double q = a.Quantidade;
            // The unit price is the merged value over the merged quantity; a zero quantity gives a
            // price of 0.
            const double p = q == 0 ? 0 : a.Valor / q;
            Executa(QStringLiteral("INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, CODGRADE, PRECOUNIT, "
                                   "QUANTIDADE, CODTRIBUT, DESCONTOVLR, ALIQIPI, ALIQICM, BASEICM, ALIQISS, CFOP, PAGINA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                    {o.CodEmpresa, numero, o.Serie, ++item, a.CodProd, a.CodGrade, p, q, a.CodTribut, a.AliqIpi, a.AliqIcm,
                     a.BaseIcm, a.AliqIss, cfop, pagina});
            TTotaisNF& t = totais.last();
            // The products total includes IPI: a quantity of 2 at 50 with 10% IPI adds 100 * 1.1 =
            // 110.
            t.Produtos += Arredonda(q * p) * (1 + a.AliqIpi / 100);
            // ICMS is charged on the reduced base: 100 with an 80% base at 17% gives 13.6.
            t.Icm += q * p * a.BaseIcm / 100 * a.AliqIcm / 100;
            if (a.AliqIcm > 0)
                t.BaseIcm += q * p * a.BaseIcm / 100;
            t.Ipi += q * p * a.AliqIpi / 100;
            t.Iss += q * p * a.AliqIss / 100;
            if (a.AliqIss > 0) {
                t.BaseIss += q * p;
                const QString aliq = QString::number(a.AliqIss) + QLatin1Char('/');
                // Each ISS rate is kept once as "rate/", as long as the text stays within 10
                // characters.
                if (!t.AliquotasIss.contains(aliq) && t.AliquotasIss.size() + aliq.size() <= 10)
                    t.AliquotasIss += aliq;
            }
            ++t.Itens;
        }
    return totais;
}

void TFaturaVariosPedidos::GravaCabecalhos(const TOpcoesFaturaVarios& o, const QVariantMap& operacao,
                                           const QList<TTotaisNF>& totais, const QStringList& Numeros)
{
    // The screen's discount amount shared over the NFs by their products
    // totals; the last one takes the rounding.
    double produtosRun = 0;
    for (const TTotaisNF& t : totais)
        produtosRun += t.Produtos;
    double descontoRestante = o.DescontoVlr;
    // Header amounts use the price decimals read by LeParametros, while the discount shares use 2
    // places.
    const auto r = [this](double v) { return ArredondaCasas(m_decimais, v); };
    for (int n = 0; n < Numeros.size(); ++n) {
        const TTotaisNF& t = totais[n];
        const double desconto = n == Numeros.size() - 1
                                    ? ArredondaCasas(2, descontoRestante)
                                    : ArredondaCasas(2, produtosRun == 0 ? 0 : o.DescontoVlr * t.Produtos / produtosRun);
        descontoRestante -= desconto;
        // The header carries no order of its own (type and code are empty); the orders are linked
        // through NFEPEDI. TOTALNF is the products total, IPI included, less the discount share.
        Executa(QStringLiteral(
                    "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, CODCLIENTE, CODOPER, "
                    "FRETE, SEGURO, CODTRANSPT, CANCELADO, CODPRAZO, TOTALICM, BASEICM, TOTALIPI, TOTALISS, BASEISS, "
                    "ALIQUOTASISS, QTDVOLUMES, PESOBRUTO, PESOLIQ, BASESUBSTRIB, TOTALICMSSUBSTRIB, NOP, DESCONTOVLR, "
                    "DESCONTOPERC, TOTALNF, OBSERVACAO, DADOSADIC) VALUES (?, ?, ?, '', '', ?, ?, ?, 0, 0, ?, 'N', ?, ?, "
                    "?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, ?, 0, ?, ?, ?)"),
                {o.CodEmpresa, Numeros[n], o.Serie, QDateTime(o.DtEmissao, QTime(0, 0)), o.CodCliente, o.CodOper,
                 o.CodTranspt, o.CodPrazo, r(t.Icm), r(t.BaseIcm), r(t.Ipi), r(t.Iss), r(t.BaseIss), t.AliquotasIss,
                 TextoCampoPedido(operacao, "NOP"), desconto, r(t.Produtos - desconto), o.Observacao, o.DadosAdic});
        // Once per NF, after its header.
        Executa(QStringLiteral("EXECUTE PROCEDURE PRATEIA_DESC_NFSAIDI(?, ?, ?)"), {o.CodEmpresa, Numeros[n], o.Serie});
    }
}

void TFaturaVariosPedidos::GravaVinculos(const TOpcoesFaturaVarios& o, const QList<TPedidoFatura>& marcados,
                                         const QStringList& Numeros)
{
    // F10: the links, exactly the numbers this run drew.
    for (const QString& n : Numeros)
        for (const TPedidoFatura& p : marcados)
            Executa(QStringLiteral("INSERT INTO NFEPEDI (CODEMPRESA, NUMNF, SERIE, CODPEDIDO, TIPOPEDIDO, CODEMPRESAPEDIDO) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {o.CodEmpresa, n, o.Serie, p.Codigo, p.Tipo, o.CodEmpresa});
}

bool TFaturaVariosPedidos::Fatura(const TOpcoesFaturaVarios& o, QStringList& Numeros)
{
    // Cleared first, so a refused run leaves it empty.
    Numeros.clear();
    QVariantMap operacao;
    TLeiauteFatura leiaute;
    QList<TPedidoFatura> marcados;
    // Short-circuits, so the orders are not checked when the operation is refused.
    if (!VerificaOperacao(o.CodOper, operacao) || !VerificaPedidos(o, leiaute, marcados))
        return false;
    LeParametros(o, leiaute);
    if (!VerificaServicos(leiaute))
        return false;
    try {
        // The transaction lives only inside the try block; Confirma runs after the last write.
        TTransacao t(m_conexao);
        // The renames of unregistered products also happen inside the transaction.
        const QList<TAcumulo> acumulo = AcumulaItens(o, marcados);
        const QList<TTotaisNF> totais = GravaItens(o, TextoCampoPedido(operacao, "NOP").left(4), acumulo,
                                                   FPaginas(acumulo, leiaute), leiaute.NotaUnica, Numeros);
        GravaCabecalhos(o, operacao, totais, Numeros);
        GravaVinculos(o, marcados, Numeros);
        t.Confirma();
    } catch (const Exception& e) {
        // The drawn numbers are dropped with the failed run, so the caller never sees numbers that
        // were not filed.
        Numeros.clear();
        MsgAviso(QStringLiteral("Ocorreu um erro durante a geração da nota fiscal:\r") + e.Message());
        return false;
    }
    MsgInformacao(FTextoNotasEmitidas(Numeros));
    return true;
}

// Reached only after a confirmed run, and GravaItens draws a number before any item, so the list
// always holds at least one number. Numbers are in the order drawn, so the first and last are the
// ends of the range.
QString FTextoNotasEmitidas(const QStringList& numeros)
{
    if (numeros.size() == 1)
        return QStringLiteral("Nota fiscal ") + numeros.first() + QStringLiteral(" emitida.");
    return QStringLiteral("Notas fiscais ") + numeros.first() + QStringLiteral(" a ") + numeros.last() +
           QStringLiteral(" emitidas.");
}
