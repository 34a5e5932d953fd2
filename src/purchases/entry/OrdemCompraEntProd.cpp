/*
 * Reads a purchase order for the invoice entry and checks it. It loads the order's header
 * (OCCABEC), its lines joined to their products with prices converted into reais, and its payables
 * (MOVIPAG). It also runs the lookups the entry makes on the order: lines of a grid product still
 * without a grid, closure per branch, serial control and conference status. Every query goes
 * through the connection given to the constructor, and no other state is kept. The totals and the
 * delivered-quantity check work only on values already read, and the one write sets negative
 * delivered quantities back to zero.
 */
#include "purchases/entry/OrdemCompraEntProd.h"

#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/OrdemCompra.h"

#include <QLocale>
#include <QPair>
#include <algorithm>
#include <cmath>

namespace {

// One conversion of an order line: from its currency into reais at the date.
double EmReais(TConexao* c, const QString& moeda, const QDate& data, double valor)
{
    // A blank currency, currency "01" or a zero value comes back unchanged with no query. Any
    // other value is converted into "01" at the date, passed as dd/MM/yyyy text.
    const QString m = moeda.trimmed();
    if (m.isEmpty() || m == QLatin1String("01") || valor == 0)
        return valor;
    return FConverteValorMoeda(c, m, QStringLiteral("01"), data.toString(QStringLiteral("dd/MM/yyyy")), valor);
}

} // namespace

TOrdemCompraEntProd::TOrdemCompraEntProd(TConexao* conexao) : m_conexao(conexao) {}

// An empty or blank number returns false without querying. When the order is not found, false is
// returned and cab is left as it was. All text fields are trimmed.
bool TOrdemCompraEntProd::FLeCabecalho(const QString& numeroOc, TCabecalho& cab) const
{
    if (numeroOc.trimmed().isEmpty())
        return false;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from OCCABEC where NUMEROOC = :PNumeroOc"));
    q.ParamByName(QStringLiteral("PNumeroOc")).SetAsString(numeroOc.trimmed());
    q.Open();
    if (q.IsEmpty())
        return false;
    auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto valor = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    cab.NumeroOc = texto("NUMEROOC");
    cab.CodFornec = texto("CODFORNEC");
    cab.CodPrazo = texto("CODPRAZO");
    cab.CifFob = texto("CIFFOB");
    cab.CodTranspt = texto("CODTRANSPT");
    cab.NumOrd = texto("NUMORD");
    cab.Fechado = texto("FECHADO");
    cab.IcmSubstit = valor("ICMSUBSTIT");
    cab.DescontoVlr = valor("DESCONTOVLR");
    cab.Encargos = valor("ENCARGOS");
    cab.VlrFrete = valor("VLRFRETE");
    return true;
}

// The lines of the order at the branch, ordered by item, grid and delivery date, so the lines of
// one product come together. Price and discount are converted at `data` by each line's own
// currency; rates and quantities are kept as stored.
QList<TOrdemCompraEntProd::TLinha> TOrdemCompraEntProd::FLinhas(const QString& codEmpresa, const QString& numeroOc,
                                                                const QDate& data) const
{
    QList<TLinha> linhas;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "select i.CODITEM, i.CODGRADE, i.QUANTIDADE, i.QUANTENTREGUE, i.PRECOUNIT, i.DESCONTO, i.ALIQIPI, i.ALIQICMS, "
        "i.CODMOEDA, p.DESCRICAO, p.CODTRIBUT00, p.SUBSTRIB, p.CONTROLELOTE, p.CONTROLESERIE from OCITENS i "
        "join PRODUTO p on p.CODPROD = i.CODITEM where i.NUMEROOC = :PNumeroOc and i.CODEMPRESA = :PCodEmpresa "
        "order by i.CODITEM, i.CODGRADE, i.DT_ENTREGA"));
    q.ParamByName(QStringLiteral("PNumeroOc")).SetAsString(numeroOc.trimmed());
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.Open();
    while (!q.Eof()) {
        auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        auto valor = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
        TLinha l;
        l.CodItem = texto("CODITEM");
        l.Descricao = texto("DESCRICAO");
        // A blank grid is read as "0000", the same value FItensGradeNaoFinalizada counts as a grid
        // not yet chosen.
        l.CodGrade = texto("CODGRADE").isEmpty() ? QStringLiteral("0000") : texto("CODGRADE");
        l.Quantidade = valor("QUANTIDADE");
        l.QuantEntregue = valor("QUANTENTREGUE");
        const QString moeda = texto("CODMOEDA");
        l.PrecoUnit = EmReais(m_conexao, moeda, data, valor("PRECOUNIT"));
        l.Desconto = EmReais(m_conexao, moeda, data, valor("DESCONTO"));
        l.AliqIpi = valor("ALIQIPI");
        l.AliqIcms = valor("ALIQICMS");
        l.CodTributo = texto("CODTRIBUT00");
        l.Substrib = texto("SUBSTRIB") == QLatin1String("S");
        l.ControlaLote = texto("CONTROLELOTE") == QLatin1String("S");
        l.ControlaSerie = texto("CONTROLESERIE") == QLatin1String("S");
        linhas.append(l);
        q.Next();
    }
    return linhas;
}

// Counts the order's lines whose product has a grid (GRADE not zero or null) but whose line still
// carries grid "0000". Unlike FLinhas, this count is not limited to one branch.
int TOrdemCompraEntProd::FItensGradeNaoFinalizada(const QString& numeroOc) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select count(*) from OCITENS i join PRODUTO p on p.CODPROD = i.CODITEM where "
                                         "i.NUMEROOC = :P1 and coalesce(p.GRADE, 0) <> 0 and i.CODGRADE = '0000'"),
                          {numeroOc.trimmed()})
        .toInt();
}

// The closure as the database procedure CONFEREOCFECHADAPOREMPRESA gives it for the branch and
// order, trimmed.
QString TOrdemCompraEntProd::FFechadoPorEmpresa(const QString& codEmpresa, const QString& numeroOc) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select VFECHADO from CONFEREOCFECHADAPOREMPRESA(:P1, :P2)"),
                          {codEmpresa, numeroOc.trimmed()})
        .trimmed();
}

bool TOrdemCompraEntProd::FPossuiSerie(const QString& codEmpresa, const QString& numeroOc) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from OCITENS i join PRODUTO p on p.CODPROD = i.CODITEM where "
                                       "i.NUMEROOC = :P1 and i.CODEMPRESA = :P2 and p.CONTROLESERIE = 'S'"),
                        {numeroOc.trimmed(), codEmpresa});
}

// True only when the status of the first conference row found for the order equals 2.
bool TOrdemCompraEntProd::FConferida(const QString& numeroOc) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select first 1 c.CODSTATUSCONF from CONFERENCIAOC c join OCCABEC o on "
                                         "o.NUMEROOC = c.NUMEROOC where c.NUMEROOC = :P1"),
                          {numeroOc.trimmed()})
               .toInt() == 2;
}

// Whether the purchase settings (PARACMP.CONFERENCIAOC) equal 1.
bool TOrdemCompraEntProd::FExigeConferencia() const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 CONFERENCIAOC from PARACMP")).toInt() == 1;
}

// Works in two passes. The first pass sums every line's net value, quantity × (price − discount).
// The second pass uses each line's share of that sum to split the header discount and charges. For
// example, lines of 20 and 30 (t = 50) with discount 5 and charges 10 give the first line the
// share 0.4, so d = 2 and e = 4. IPI counts on every line, while the ICMS base and value count
// only on lines with an ICMS rate above zero.
TOrdemCompraEntProd::TTotais TOrdemCompraEntProd::FCalculaTotais(const QList<TLinha>& linhas, double desconto,
                                                                 double encargos, double icmSubstit)
{
    double t = 0;
    for (const TLinha& l : linhas)
        t += l.Quantidade * (l.PrecoUnit - l.Desconto);
    TTotais r;
    for (const TLinha& l : linhas) {
        const double linha = l.Quantidade * (l.PrecoUnit - l.Desconto);
        // With every line netting to zero, no share is spread, so no line gets ICMS from the
        // discount or charges. The header discount and charges still enter TotalNf below.
        const double parte = t != 0 ? linha / t : 0;
        const double d = desconto * parte;
        const double e = encargos * parte;
        r.TotalIpi += l.AliqIpi * linha / 100;
        r.TotalNf += linha;
        if (l.AliqIcms > 0) {
            r.BaseIcm += (e - d) + (linha - d);
            r.TotalIcm += l.AliqIcms * ((e - d) + (linha - d)) / 100;
        }
    }
    // Continuing the example with 10 % IPI on the first line only: 50 + 2 + 10 + 0 − 5 = 57.
    r.TotalNf = r.TotalNf + r.TotalIpi + encargos + icmSubstit - desconto;
    return r;
}

// An order without NumOrd has no payables to read, so the list comes back empty. Otherwise the
// list holds the supplier's MOVIPAG rows under that NumOrd, by due date.
QList<QPair<QDate, double>> TOrdemCompraEntProd::FParcelasOC(const TCabecalho& cab) const
{
    QList<QPair<QDate, double>> parcelas;
    if (cab.NumOrd.isEmpty())
        return parcelas;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select DT_VENCIMENTO, VALORMOV from MOVIPAG where CODFORNEC = :P1 and NUMORD = :P2 "
                                   "order by DT_VENCIMENTO"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(cab.CodFornec);
    q.ParamByName(QStringLiteral("P2")).SetAsString(cab.NumOrd);
    q.Open();
    while (!q.Eof()) {
        parcelas.append({q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date(),
                         q.FieldByName(QStringLiteral("VALORMOV")).AsFloat()});
        q.Next();
    }
    return parcelas;
}

// Writes to OCITENS, limited to the order's lines at the branch.
void TOrdemCompraEntProd::PZeraEntregueNegativo(const QString& codEmpresa, const QString& numeroOc) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("update OCITENS set QUANTENTREGUE = 0 where NUMEROOC = :P1 and CODEMPRESA = :P2 and "
                                   "QUANTENTREGUE < 0"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(numeroOc.trimmed());
    q.ParamByName(QStringLiteral("P2")).SetAsString(codEmpresa);
    q.ExecSQL();
}

// The sum comes from the entity's query for items of type A, keyed by branch, order and product.
// An empty order number gives 0 without a query.
double TOrdemCompraEntProd::FQuantidadeOC(const QString& codEmpresa, const QString& numeroOc,
                                          const QString& codProd) const
{
    if (numeroOc.trimmed().isEmpty())
        return 0;
    return FPrimeiroValor(m_conexao,
                          Entidades::OrdemCompra::SqlSomaQuantidadeItemTipoA(),
                          {codEmpresa, numeroOc.trimmed(), codProd})
        .toDouble();
}

// Only lines of type A, with the product code zero-filled to 6 ("12" becomes "000012"). Quantity
// is summed over every matching line. Delivered quantity and price come only from the first line
// in grid and delivery-date order, and the price is converted into reais at `data`.
TOrdemCompraEntProd::TProdutoOC TOrdemCompraEntProd::FProdutoOC(const QString& codEmpresa, const QString& numeroOc,
                                                                const QString& codProd, const QDate& data) const
{
    TProdutoOC p;
    if (numeroOc.trimmed().isEmpty())
        return p;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select QUANTIDADE, QUANTENTREGUE, PRECOUNIT, CODMOEDA from OCITENS where "
                                   "CODEMPRESA = :PCodEmpresa and NUMEROOC = :PNumeroOc and CODITEM = :PCodItem and "
                                   "TIPOITEM = 'A' order by CODGRADE, DT_ENTREGA"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PNumeroOc")).SetAsString(numeroOc.trimmed());
    q.ParamByName(QStringLiteral("PCodItem")).SetAsString(codProd.trimmed().rightJustified(6, QLatin1Char('0')));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        p.Quantidade += q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        if (p.Existe)
            continue;
        p.Existe = true;
        p.Entregue = q.FieldByName(QStringLiteral("QUANTENTREGUE")).AsFloat();
        p.PrecoUnit = EmReais(m_conexao, q.FieldByName(QStringLiteral("CODMOEDA")).AsString(), data,
                              q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat());
    }
    return p;
}

// Built on FLinhas, so unlike FProdutoOC it takes every item type that joins a product. Each
// line's ordered and delivered quantities are rounded to `casas` before they are summed. Ultima
// ends up as the product's last line in FLinhas order.
TOrdemCompraEntProd::TPropostaOC TOrdemCompraEntProd::FPropostaOC(const QString& codEmpresa, const QString& numeroOc,
                                                                  const QString& codProd, const QDate& data,
                                                                  int casas) const
{
    TPropostaOC p;
    const QString prod = codProd.trimmed().rightJustified(6, QLatin1Char('0'));
    for (const TLinha& l : FLinhas(codEmpresa, numeroOc, data)) {
        if (l.CodItem != prod)
            continue;
        p.Existe = true;
        p.Pedida += ArredondaCasas(casas, l.Quantidade);
        p.Entregue += ArredondaCasas(casas, l.QuantEntregue);
        p.Ultima = l;
    }
    return p;
}

// Lines valued with their IPI and without their discount. For example, 2 × 10.00 at 10 % IPI adds
// 22.00.
double TOrdemCompraEntProd::FValorTotalOC(const QString& codEmpresa, const QString& numeroOc, const QDate& data) const
{
    if (numeroOc.trimmed().isEmpty())
        return 0;
    double v = 0;
    for (const TLinha& l : FLinhas(codEmpresa, numeroOc, data))
        v += l.Quantidade * l.PrecoUnit * (1 + l.AliqIpi / 100);
    return v;
}

// Takes the answer in Brazilian form. A period refuses it at once, and the warning text is set
// only when `grades` is true. A comma is read as the decimal point.
bool TOrdemCompraEntProd::ConfereQuantidadeEntregue(const QString& resposta, double saldo, double tolerancia,
                                                    int casas, bool grades, QString& aviso)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    aviso.clear();
    if (resposta.contains(QLatin1Char('.'))) {
        if (grades)
            aviso = QStringLiteral("Digite virgula ao invés de ponto.");
        return false;
    }
    // The balance text clamps a negative `casas` to 0. The range text further down uses `casas` as
    // given.
    const QString textoSaldo = br.toString(saldo, 'f', std::max(0, casas));
    QString t = resposta.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool numero = false;
    const double q = t.toDouble(&numero);
    if (!numero) {
        aviso = (grades ? QStringLiteral("Quantidade informada é inválida!") : QStringLiteral("Quantidade informada é "
                                                                                              "inválida.")) +
                QStringLiteral("\rO saldo disponível é : ") + textoSaldo + QLatin1Char('.');
        return false;
    }
    // A tolerance below 1 (for example 0.5) truncates to 0, and then any number is accepted, zero
    // or negative included.
    if (std::trunc(tolerancia) == 0)
        return true;
    // With balance 100, tolerance 5 and 2 places, the range is 95.00 to 105.00. The rounded answer
    // must lie inside it, and the unrounded answer must be above zero.
    const double qa = ArredondaCasas(casas, q);
    const double baixo = ArredondaCasas(casas, saldo - saldo * tolerancia / 100);
    const double alto = ArredondaCasas(casas, saldo + saldo * tolerancia / 100);
    if (baixo <= qa && qa <= alto && q > 0)
        return true;
    // The warning shows the range when its ends differ. With a balance of 0 both ends are 0, so it
    // shows the balance instead.
    aviso = QStringLiteral("Quantidade informada inválida.\r") +
            (baixo != alto ? QStringLiteral("O saldo disponível para importação está entre ") +
                                 br.toString(baixo, 'f', casas) + QStringLiteral(" e ") + br.toString(alto, 'f', casas) +
                                 QLatin1Char('.')
                           : QStringLiteral("O saldo disponível é : ") + textoSaldo + QLatin1Char('.'));
    return false;
}
