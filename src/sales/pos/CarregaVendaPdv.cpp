/*
 * Reads a saved sale of order type 55 back from the database, and writes one change back to it.
 * FLePedidoGravadoPdv fills a TPedidoGravadoPdv from the header query and the sale's complement.
 * TextoFaturado and the two closing checks then work only from that struct and a parameter set to
 * "S". FComponentesKitPedidoPdv reads a kit's components per unit of its item.
 * PGravaObservacaoVendaPdv rewrites the three observation lines in one transaction.
 */
#include "sales/pos/CarregaVendaPdv.h"

#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include <QRegularExpression>
#include <QStringList>

QString TPedidoGravadoPdv::TextoFaturado() const
{
    if (Faturado == QLatin1String("S")) {
        const QString u = Usuario.toLower();
        // Only the first letter of the user is raised and the rest is lowered, so "ABC DEF" gives
        // "Faturado por Abc def". An empty user leaves "Faturado por ".
        return QStringLiteral("Faturado por ") + (u.isEmpty() ? u : u.left(1).toUpper() + u.mid(1));
    }
    // "X" is the only cancelled mark; any other value, empty included, reads as not invoiced.
    return Faturado == QLatin1String("X") ? QStringLiteral("Cancelado") : QStringLiteral("Não Faturado");
}

TPedidoGravadoPdv FLePedidoGravadoPdv(TConexao* conexao, const QString& empresa, const QString& pedido)
{
    TPedidoGravadoPdv r;
    const auto cabecalho = FAbreCabecalhoVendaPdv(conexao, empresa, pedido);
    // q refers into the query that cabecalho holds, so cabecalho must stay alive for as long as q
    // is read.
    TQueryBdeDbExpress& q = *cabecalho;
    // With no header row the struct goes back with Encontrado false, and the complement is not
    // queried.
    if (q.IsEmpty())
        return r;
    auto texto = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
    auto numero = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
    auto data = [&q](const char* c) {
        const TField& f = q.FieldByName(QLatin1String(c));
        return f.IsNull() ? QDate() : f.AsDate();
    };
    r.Encontrado = true;
    r.CodTVenda = texto("CODTVENDA");
    r.CodOper = texto("CODOPER");
    r.DataPedido = data("DATAPEDIDO");
    r.CodPrazo = texto("CODPRAZO");
    r.CodCliente = texto("CODCLIENTE");
    r.CodVendedor = texto("CODVENDEDOR");
    r.Comissao = texto("COMISSAO");
    r.CodCliente2 = texto("CODCLIENTE2");
    r.CodTranspt = texto("CODTRANSPT");
    r.CodVendedor2 = texto("CODVENDEDOR2");
    r.Comissao2 = texto("COMISSAO2");
    r.PedidoCliente = texto("PEDIDOCLIENTE");
    r.OcCliente = texto("OCCLIENTE");
    r.DataEntrega = data("DATAENTREGA");
    r.DataPosPago = data("DATAPOSPAGO");
    // The three lines are always joined with two breaks, even when they are empty, so "A" with two
    // empty lines gives "A" followed by two breaks. PGravaObservacaoVendaPdv splits that back into
    // the same three lines.
    r.Observacao = QStringList{texto("OBSERVACAO1"), texto("OBSERVACAO2"), texto("OBSERVACAO3")}.join(QLatin1Char('\n'));
    r.DescontoPerc = numero("DESCONTOPERC");
    r.DescontoVlr = numero("DESCONTOVLR");
    r.Frete = numero("FRETE");
    r.CodLocal = texto("CODLOCAL");
    r.QtdFrete = numero("QTDFRETE");
    r.CodOrc = texto("CODORC");
    r.CodEmpresaOrc = texto("CODEMPRESAORC");
    r.Faturado = texto("FATURADO");
    r.Usuario = texto("USUARIO");
    r.NumCupom = texto("NUMCUPOM");
    r.CodStatusPedido = texto("CODSTATUSPEDIDO");

    // The professional is kept in the sale's complement.
    TQueryBdeDbExpress c(conexao);
    c.SQL().SetText(QStringLiteral("SELECT * FROM COMPPEDIDOC WHERE CODPEDIDO =:PCODPEDIDO AND TIPOPEDIDO =:PTIPOPEDIDO AND "
                                   "CODEMPRESA =:PCODEMPRESA"));
    c.ParamByName(QStringLiteral("PCODPEDIDO")).SetAsString(pedido);
    c.ParamByName(QStringLiteral("PTIPOPEDIDO")).SetAsString(QStringLiteral("55"));
    c.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(empresa);
    c.Open();
    if (!c.IsEmpty())
        r.CodProf = c.FieldByName(QStringLiteral("CODPROF")).AsString().trimmed();
    return r;
}

QVector<TComponenteKitPdv> FComponentesKitPedidoPdv(TConexao* conexao, const QString& empresa, const QString& pedido,
                                                    const QString& kit, double quantidadeItem)
{
    // Rows hold quantities for the item's whole quantity and are divided back to one unit: an item
    // of 4 with a row of 8 gives 2. The price is kept as saved, not divided, and rows come ordered
    // by product code.
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(" SELECT * FROM PedidoiKit WHERE CodEmpresa = :PCodEmpresa And CodPedido = :PCodPedido And "
                                   "TipoPedido = :PTipoPedido And CodKit = :PCodKit ORDER BY CodProd "));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(pedido);
    q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(QStringLiteral("55"));
    q.ParamByName(QStringLiteral("PCodKit")).SetAsString(kit.trimmed());
    q.Open();
    // An item of quantity 0 gives no unit to divide by: its rows stand for one.
    const double porUnidade = quantidadeItem != 0 ? quantidadeItem : 1;
    QVector<TComponenteKitPdv> componentes;
    for (q.First(); !q.Eof(); q.Next()) {
        TComponenteKitPdv c;
        c.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        c.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() / porUnidade;
        c.Preco = q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
        componentes << c;
    }
    return componentes;
}

bool FCabecalhoFechadoNaAlteracaoPdv(TParametrosPdv& par, const TPedidoGravadoPdv& cab)
{
    // Only CodOrc is looked at, not CodEmpresaOrc as DeOrcamento does; the parameter is trimmed
    // before it is compared with "S".
    return !cab.CodOrc.isEmpty() && par.Fat(QStringLiteral("ALTERAPDVIMP")).trimmed() == QLatin1String("S");
}

bool FItensFechadosNaAlteracaoPdv(TParametrosPdv& par, const TPedidoGravadoPdv& cab)
{
    // Same rule as the header check, but read from the PDV parameters instead of the invoicing
    // ones.
    return !cab.CodOrc.isEmpty() && par.Pdv(QStringLiteral("VALIDAITENSORCAMENTO")).trimmed() == QLatin1String("S");
}

void PGravaObservacaoVendaPdv(TConexao* conexao, const QString& empresa, const QString& pedido, const QString& cliente,
                              const QString& observacao)
{
    // The CR-LF pair is tried first, so a Windows break splits once instead of leaving an empty
    // line between two lines.
    const QStringList linhas = observacao.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    TTransacao t(conexao);
    TQuery q;
    q.SetConnection(conexao);
    q.SQL().SetText(QStringLiteral("update PEDIDOC set OBSERVACAO1 = :OBSERVACAO1, OBSERVACAO2 = :OBSERVACAO2, "
                                   "OBSERVACAO3 = :OBSERVACAO3 where CODEMPRESA = :CODEMPRESA and TIPOPEDIDO = '55' "
                                   "and CODPEDIDO = :CODPEDIDO and CODCLIENTE = :CODCLIENTE"));
    // Missing lines bind as empty strings and every line is cut to 60 characters. Lines past the
    // third are dropped, so four lines write only the first three.
    for (int i = 0; i < 3; ++i)
        q.ParamByName(QStringLiteral("OBSERVACAO%1").arg(i + 1)).SetAsString(linhas.value(i).left(60));
    q.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("CODPEDIDO")).SetAsString(pedido);
    // The customer is part of the key: a sale of another customer matches no row, and nothing is
    // changed.
    q.ParamByName(QStringLiteral("CODCLIENTE")).SetAsString(cliente);
    q.ExecSQL();
    t.Confirma();
}
