/*
 * Works out per-product values for the sale's item columns: the table price, the commission by
 * special-price band and the CSOSN code. The constructor reads, once, the branch's tax regime, the
 * PARAMPDV flag, commissions 1 to 3 and, when needed, the customer's class. The methods reuse
 * these for every product they are asked about. An invalid date is replaced by today.
 */
#include "sales/pos/ColunasItemPdv.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"

#include <QDateTime>

namespace {
QVariant DataColuna(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
} // namespace

TColunasItemPdv::TColunasItemPdv(TConexao* c, const QString& empresa, const QString& cliente, const QString& codTVenda,
                                 const QString& pedidoCliente, const QDate& data)
    : m_conexao(c), m_empresa(empresa), m_cliente(cliente), m_codTVenda(codTVenda.trimmed()),
      m_pedidoCliente(pedidoCliente.trimmed()), m_data(data.isValid() ? data : QDate::currentDate())
{
    // m_simples is set when the branch's CodRegTribut, trimmed, is "1", and it alone decides
    // whether FCodCSOSN queries.
    m_simples = Entidades::ParaNfe::CodRegTribut(c, empresa)
                    .trimmed() == QLatin1String("1");
    TQueryBdeDbExpress p(c);
    p.SQL().SetText(QStringLiteral("select * from PARAMPDV where CODEMPRESA = :P"));
    p.Params().Items(0).SetValue(empresa);
    p.Open();
    // Without a PARAMPDV row, the special-price flag stays off and the commissions keep their
    // defaults.
    if (p.IsEmpty())
        return;
    TField* especial = p.DataSet()->FindField(QStringLiteral("PRECOESPECIALCOMGRADE"));
    m_comissaoEspecial = especial && especial->AsString().trimmed() == QLatin1String("S");
    // A commission column the table lacks gives 0.
    for (int n = 1; n <= 3; ++n)
        if (TField* f = p.DataSet()->FindField(QStringLiteral("COMISSAO%1").arg(n)))
            m_comissao[n] = f->AsFloat();
    // The class is only read when the special commission is on and a customer is given; otherwise
    // its key is "CLCLI" alone.
    if (m_comissaoEspecial && !cliente.isEmpty())
        m_codClasCli = FPrimeiroTexto(c, QStringLiteral("select CODCLASCLI from CLIENTE where CODCLIENTE = :P1"), {cliente})
                           .trimmed();
}

double TColunasItemPdv::FPrecoTabela(const QString& codProd)
{
    return FPrecoTabela(codProd, std::nullopt);
}

double TColunasItemPdv::FPrecoTabela(const QString& codProd, const std::optional<QVariant>& precoProduto)
{
    // The price is taken in this order: first, the latest price released in LIBERAPRECODESC for
    // the customer's order, when one is set; then the price passed in; then PRODUTO.PRECO.
    if (!m_pedidoCliente.isEmpty()) {
        const QVariant liberado = FPrimeiroValor(
            m_conexao,
            QStringLiteral("select first 1 PRECO from LIBERAPRECODESC where CODVENDA = :P1 and TIPOVENDA = '98' and CODPROD "
                           "= :P2 order by DATAAUTORIZACAO desc"),
            {m_pedidoCliente, codProd});
        if (liberado.isValid())
            return liberado.toDouble();
    }
    if (precoProduto)
        return precoProduto->toDouble();
    return FPrimeiroValor(m_conexao, QStringLiteral("select PRECO from PRODUTO where CODPROD = :P1"), {codProd}).toDouble();
}

double TColunasItemPdv::FComissaoPrecoEspecial(const QString& codProd, const QString& codGrade, double precoUnit)
{
    if (!m_comissaoEspecial)
        return 0;
    TQueryBdeDbExpress produto(m_conexao);
    produto.SQL().SetText(QStringLiteral("select PRECO, PRECO4 from PRODUTO where CODPROD = :P"));
    produto.Params().Items(0).SetValue(codProd);
    produto.Open();
    double preco = produto.FieldByName(QStringLiteral("PRECO")).AsFloat();
    double menor = produto.FieldByName(QStringLiteral("PRECO4")).AsFloat();
    // Keys are tried in this order, and the first with a row valid on m_data wins: customer,
    // customer class, sale type, then the fixed last key.
    const QStringList chaves = {m_cliente, QStringLiteral("CLCLI") + m_codClasCli, QStringLiteral("TVEN") + m_codTVenda,
                                QStringLiteral("ZZZZZZZZ")};
    TQueryBdeDbExpress esp(m_conexao);
    esp.SQL().SetText(QStringLiteral("select first 1 PRECO, MENORPRECO from PRECOSESPECIAIS where CODPROD = :P1 and "
                                     "CODCLIENTE_STATUS = :P2 and CODGRADE = :P3 and :P4 between DATAINICIAL and DATAFINAL"));
    for (const QString& chave : chaves) {
        // The one query is closed and rebound for each key.
        esp.Close();
        esp.Params().Items(0).SetValue(codProd);
        esp.Params().Items(1).SetValue(chave);
        esp.Params().Items(2).SetValue(codGrade);
        esp.Params().Items(3).SetValue(DataColuna(m_data));
        esp.Open();
        if (esp.IsEmpty())
            continue;
        const double p = esp.FieldByName(QStringLiteral("PRECO")).AsFloat();
        const double m = esp.FieldByName(QStringLiteral("MENORPRECO")).AsFloat();
        // Only positive special values replace the product's PRECO and PRECO4.
        if (p > 0)
            preco = p;
        if (m > 0)
            menor = m;
        break;
    }
    const double meio = preco - (preco - menor) / 2;
    // With price 100 and lowest price 80 the middle is 90. A unit price of 100 or more takes
    // commission 3, 90 up to below 100 takes commission 2, and below 90 takes commission 1.
    const int nivel = precoUnit >= preco ? 3 : precoUnit >= meio ? 2 : 1;
    return m_comissao[nivel];
}

QString TColunasItemPdv::FCodCSOSN(const QString& codProd)
{
    if (!m_simples)
        return QString();
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CODCSOSN from PRODUTODETALHE where CODPROD = :P1"), {codProd})
        .trimmed();
}
