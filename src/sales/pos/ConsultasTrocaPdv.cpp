/*
 * Runs the database reads of the exchange form and its one write; each function opens its own
 * query on the given connection and hands back plain values or structs. Parameters come from
 * PARAFAT and PARAPDV, the source sale and its lines from PEDIDOC and PEDIDOI of type '55', serial
 * movements from CONTSER, and product and grade facts from PRODUTO, PRODGRADE, GRADE and SUBGRADE.
 * Several single-value reads go through PrimeiroTroca. PExcluiPedidoTrocaPdv alone writes, and it
 * confirms its transaction only after all its statements have run.
 */
#include "sales/pos/ConsultasTrocaPdv.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Query.h"
#include "core/db/Transacao.h"
#include "core/entidades/Pedido.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/entidades/Grade.h"
#include "core/entidades/ProdutoGrade.h"

namespace {

// Binds p by position, so the list must follow the order of the statement's parameters. It returns
// the first column of the first row, trimmed, or an empty string when there is no row, so callers
// cannot tell a missing row from a blank column.
QString PrimeiroTroca(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return q.IsEmpty() ? QString() : q.DataSet()->Fields(0).AsString().trimmed();
}

} // namespace

// When PARAFAT has no row, or a mask column is blank, the struct's default masks stay. A flag
// counts as set only for a trimmed "S".
TParametrosTrocaPdv FParametrosTrocaPdv(TConexao* c)
{
    TParametrosTrocaPdv r;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select first 1 MEXERPRECOTROCA, CONTROLESERIE, MASCQUANT, MASCPRECO from PARAFAT"));
    q.Open();
    if (!q.IsEmpty()) {
        r.PrecoEditavel = q.DataSet()->Fields(0).AsString().trimmed() == QLatin1String("S");
        r.ControleSerie = q.DataSet()->Fields(1).AsString().trimmed() == QLatin1String("S");
        const QString quant = q.DataSet()->Fields(2).AsString().trimmed();
        const QString preco = q.DataSet()->Fields(3).AsString().trimmed();
        if (!quant.isEmpty())
            r.MascQuant = quant;
        if (!preco.isEmpty())
            r.MascPreco = preco;
    }
    // Read from PARAPDV apart from the rest; it is false when that table has no row.
    r.PrecoAtual = PrimeiroTroca(c, QStringLiteral("select first 1 PRECOTROCAATUAL from PARAPDV"), {}) == QLatin1String("S");
    return r;
}

// Only orders of type '55' of the branch are found. The left joins keep the order when its
// customer or salesman is missing, and those names then come back empty.
TPedidoOrigemTrocaPdv FPedidoOrigemTrocaPdv(TConexao* conexao, const QString& empresa, const QString& pedido)
{
    TPedidoOrigemTrocaPdv r;
    TQueryBdeDbExpress c(conexao);
    c.SQL().SetText(QStringLiteral("select p.DATAPEDIDO, p.CODCLIENTE, p.CODVENDEDOR, p.COMISSAO, p.DESCONTOVLR, p.DESCONTOPERC, "
                                   "p.FATURADO, p.CODPEDIDOVENDA, c.NOME, v.NOME as VENDEDOR from PEDIDOC p left join CLIENTE c on "
                                   "c.CODCLIENTE = p.CODCLIENTE left join VENDEND v on v.CODVENDEDOR = p.CODVENDEDOR where "
                                   "p.CODEMPRESA = :E and p.TIPOPEDIDO = '55' and p.CODPEDIDO = :P"));
    c.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    c.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    c.Open();
    if (c.IsEmpty())
        return r;
    // Reads a column as text, trimmed.
    auto t = [&c](const char* campo) { return c.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); };
    r.Encontrado = true;
    r.Data = c.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate();
    r.CodCliente = t("CODCLIENTE");
    r.NomeCliente = t("NOME");
    r.CodVendedor = t("CODVENDEDOR");
    r.NomeVendedor = t("VENDEDOR");
    r.Faturado = t("FATURADO");
    r.CodPedidoVenda = t("CODPEDIDOVENDA");
    r.Comissao = c.FieldByName(QStringLiteral("COMISSAO")).AsFloat();
    r.DescontoVlr = c.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat();
    r.DescontoPerc = c.FieldByName(QStringLiteral("DESCONTOPERC")).AsFloat();
    return r;
}

// Rows come in ITEM order, and an empty result gives an empty vector.
QVector<TItemOrigemTrocaPdv> FItensOrigemTrocaPdv(TConexao* conexao, const QString& empresa, const QString& pedido)
{
    QVector<TItemOrigemTrocaPdv> r;
    TQueryBdeDbExpress i(conexao);
    i.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT from PEDIDOI where CODEMPRESA = :E and "
                                   "TIPOPEDIDO = '55' and CODPEDIDO = :P order by ITEM"));
    i.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    i.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    i.Open();
    for (i.First(); !i.Eof(); i.Next()) {
        TItemOrigemTrocaPdv o;
        o.CodProd = i.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        o.CodGrade = i.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        // A blank grade becomes "0000"; for example, an item with no CODGRADE comes back with
        // CodGrade "0000".
        if (o.CodGrade.isEmpty())
            o.CodGrade = QStringLiteral("0000");
        o.Quantidade = i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        o.Preco = i.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
        r << o;
    }
    return r;
}

bool FPedidoJaTrocadoPdv(TConexao* conexao, const QString& empresa, const QString& pedido)
{
    // True when the shared statement, bound to (empresa, pedido), returns a non-blank first
    // column.
    return !PrimeiroTroca(conexao,
                     Entidades::Pedido::SqlPrimeiroCodPedidoDoPedidoOriginal(),
                     {empresa, pedido})
                .isEmpty();
}

QString FValidaSerieTrocaPdv(TConexao* conexao, const QString& empresa, const QString& pedido, const QString& produto,
                             const QString& serie)
{
    // One read of the serial's movements (the key's first columns): whether
    // it left with the source order, and whether its current movement is an
    // entry below "50", which means the item is in stock.
    TQueryBdeDbExpress q(conexao);
    // An aggregate without group by always returns one row, so both fields are read below without
    // checking for emptiness. TIPOMOV is compared as text against '50'.
    q.SQL().SetText(QStringLiteral("select max(case when TIPOMOV = '55' and DOCUMENTO = :D then 1 else 0 end), max(case when "
                                   "MOVATUAL = 'S' and TIPOMOV < '50' then 1 else 0 end) from CONTSER where NUMSERIE = :S "
                                   "and CODPROD = :P and CODEMPRESA = :E"));
    // Bound by position in the order the names appear: D, S, P, E. The order number is trimmed
    // before it is compared with DOCUMENTO.
    q.Params().Items(0).SetValue(pedido.trimmed());
    q.Params().Items(1).SetValue(serie);
    q.Params().Items(2).SetValue(produto);
    q.Params().Items(3).SetValue(empresa);
    q.Open();
    const bool vendido = q.DataSet()->Fields(0).AsInteger() == 1;
    const bool emEstoque = q.DataSet()->Fields(1).AsInteger() == 1;
    // With a blank source order the sale check is skipped and only the stock check applies. For
    // example, pedido "" with a serial currently in stock returns the "already in stock" refusal.
    if (!pedido.trimmed().isEmpty() && !vendido)
        return QStringLiteral("O número de série digitado não consta do pedido original!");
    if (emEstoque)
        return QStringLiteral("Este número de série já está em estoque!");
    return QString();
}

void PExcluiPedidoTrocaPdv(TConexao* conexao, const QString& empresa, const QString& pedidoVenda)
{
    // One transaction covers the read of the exchange code and all three writes.
    TTransacao transacao(conexao);
    // The exchange order's code is read before the sale row is changed. When none is found, only
    // the sale is updated.
    const QString troca = PrimeiroTroca(conexao,
                                   Entidades::Pedido::SqlCodPedidoTrocaDoPedido(),
                                   {empresa, pedidoVenda});
    auto executa = [conexao](const QString& sql, const QVariantList& p) {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(sql);
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.ExecSQL();
    };
    // The sale no longer points to the order that goes.
    executa(QStringLiteral("update PEDIDOC set DESCONTOTROCA = 0, CODPEDIDOTROCA = null where CODEMPRESA = :E and "
                           "TIPOPEDIDO = '55' and CODPEDIDO = :P"),
            {empresa, pedidoVenda});
    if (!troca.isEmpty()) {
        // The exchange order's items are deleted before its header.
        executa(Entidades::Pedido::SqlExcluiPedidoIDoPedido(),
                {empresa, troca});
        executa(Entidades::Pedido::SqlExcluiPedidoCDoPedido(),
                {empresa, troca});
    }
    transacao.Confirma();
}

QString FLocalizaProdutoTrocaPdv(TConexao* conexao, const QString& texto)
{
    // PARAPESQ is opened as a table so that the search can read its key settings. The search fills
    // the product query's data set.
    TTable paraPesq;
    paraPesq.SetConnection(conexao);
    paraPesq.TableName = QStringLiteral("PARAPESQ");
    paraPesq.Open();
    TQueryBdeDbExpress produto(conexao);
    // LocalizaProdutoPorChave receives a copy, so the caller's text is left as typed. A failed
    // search returns an empty code.
    QString chave = texto;
    if (!LocalizaProdutoPorChave(chave, *produto.DataSet(), paraPesq))
        return QString();
    return produto.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
}

// When the product is missing, Encontrado stays false and the defaults remain.
TProdutoTrocaPdv FProdutoTrocaPdv(TConexao* conexao, const QString& codProd)
{
    TProdutoTrocaPdv p;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO, CONTROLESERIE, GRADE, PRECO from PRODUTO "
                                   "where CODPROD = :P"));
    q.Params().Items(0).SetValue(codProd);
    q.Open();
    if (q.IsEmpty())
        return p;
    auto t = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    p.Encontrado = true;
    p.CodProd = t("CODPROD");
    p.Descricao = t("DESCRICAO");
    // Any value other than "N", blank included, counts as active. Blocked and serial control are
    // set only for "S".
    p.Ativo = t("ATIVO") != QLatin1String("N");
    p.Bloqueado = t("PRODBLOQUEADO") == QLatin1String("S");
    p.Serie = t("CONTROLESERIE") == QLatin1String("S");
    p.Grade = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
    p.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
    return p;
}

double FPrecoAtualTrocaPdv(TConexao* conexao, const QString& codProd, const QString& grade)
{
    TQueryBdeDbExpress q(conexao);
    // The left join keeps the product row when the grade has no PRODGRADE row. Parameters bind by
    // position, :G before :P.
    q.SQL().SetText(QStringLiteral("select p.PRECO, g.PRECOGRADE from PRODUTO p left join PRODGRADE g on g.CODPROD = "
                                   "p.CODPROD and g.CODGRADE = :G where p.CODPROD = :P"));
    q.Params().Items(0).SetValue(grade);
    q.Params().Items(1).SetValue(codProd);
    q.Open();
    const double precoGrade = q.IsEmpty() ? 0 : q.DataSet()->Fields(1).AsFloat();
    // A grade price of zero falls back to the product's price; for example, PRECOGRADE 0 and PRECO
    // 12.5 give 12.5. A missing product gives 0.
    return precoGrade != 0 ? precoGrade : (q.IsEmpty() ? 0 : q.DataSet()->Fields(0).AsFloat());
}

QString FSenhaTrocaPdv(TConexao* conexao)
{
    return PrimeiroTroca(conexao, QStringLiteral("select first 1 SENHAPARATROCA from PARACAD"), {});
}

bool FProdutoTemGradePdv(TConexao* conexao, const QString& codProd, const QString& grade)
{
    return Entidades::ProdutoGrade::Existe(conexao, codProd, grade);
}

QStringList FGradesProdutoPdv(TConexao* conexao, const QString& codProd)
{
    QStringList r;
    TQueryBdeDbExpress q(conexao);
    // Codes come in the shared statement's order, each trimmed.
    q.SQL().SetText(Entidades::ProdutoGrade::SqlCodGradePorCodProdOrdemCodGradeCurto());
    q.Params().Items(0).SetValue(codProd);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r << q.DataSet()->Fields(0).AsString().trimmed();
    return r;
}

bool FGradeCadastradaPdv(TConexao* conexao, const QString& grade)
{
    return Entidades::Grade::Existe(conexao, grade);
}

QString FDescricaoGradePdv(TConexao* conexao, const QString& grade)
{
    return PrimeiroTroca(conexao, Entidades::Grade::SqlDescricaoPorCodGradeCurto(), {grade});
}

// divisao selects which division of a composite grade the subgrade belongs to (TIPODIVISAO).
QString FDescricaoSubgradePdv(TConexao* conexao, const QString& subgrade, int divisao)
{
    return PrimeiroTroca(conexao,
                    QStringLiteral("select DESCSUBGRADE from SUBGRADE where CODSUBGRADE = :S and TIPODIVISAO = :D"),
                    {subgrade, divisao});
}
