/*
 * Opens order headers and items with optional filters, lists the operations linked to the
 * signed-on user as a SQL fragment, and computes an order total from its item rows. The lookups
 * leave the caller's query open on the rows found. FTotalPedido reuses that query for the items
 * and reads the decimal setting through a second query on the same connection.
 */
#include "core/consultas/ConsultasPedidos.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/CondicoesConsulta.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

using namespace CondicoesConsulta;

bool FAbreEncefat(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente)
{
    // Unlike the lookups below, this one builds the statement itself: the query is closed before
    // its text changes, and the text with c.Where() is set before c.Aplica binds the values into
    // it.
    q.Close();
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), FZeros(CodEmpresa, 2));
    c.Igual(QStringLiteral("TIPOPEDIDO"), QStringLiteral("PTipoPedido"), TipoPedido);
    c.Igual(QStringLiteral("CODPEDIDO"), QStringLiteral("PCodPedido"), CodPedido);
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    q.SQL().SetText(QStringLiteral("SELECT * FROM ENCEFAT") + c.Where());
    c.Aplica(q);
    q.Open();
    return !q.IsEmpty();
}

bool FAbrePedidoC(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Igual(QStringLiteral("TIPOPEDIDO"), QStringLiteral("PTipoPedido"), TipoPedido);
    c.Igual(QStringLiteral("CODPEDIDO"), QStringLiteral("PCodPedido"), CodPedido);
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM PEDIDOC"), c);
}

bool FAbrePedidoI(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente, const QString& CodProd,
                  const QString& CodGrade)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Igual(QStringLiteral("TIPOPEDIDO"), QStringLiteral("PTipoPedido"), TipoPedido);
    c.Igual(QStringLiteral("CODPEDIDO"), QStringLiteral("PCodPedido"), CodPedido);
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"), CodProd);
    c.Igual(QStringLiteral("CODGRADE"), QStringLiteral("PCodGrade"), CodGrade);
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM PEDIDOI"), c,
                            QStringLiteral(" ORDER BY CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM"));
}

QString FOperacoesUsuario(TConexao* conexao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = :PUsuario ORDER BY CODOPER"));
    q.ParamByName(QStringLiteral("PUsuario")).SetAsString(LoginContext().Usuario);
    q.Open();
    QStringList codigos;
    for (q.First(); !q.Eof(); q.Next()) {
        // Stored values, but quoted as SQL literals all the same.
        codigos << QuotedStr(q.FieldByName(QStringLiteral("CODOPER")).AsString().trimmed());
    }
    if (codigos.isEmpty())
        return QString();
    // The fragment starts with a space and "And" so callers can append it to an existing WHERE;
    // codes 01 and 05 give " And CdOperC.CodOper In ('01','05')".
    return QStringLiteral(" And CdOperC.CodOper In (") + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
}

double FTotalPedido(TQueryBdeDbExpress& q, const TArgsTotalPedido& a)
{
    // Decimals come from the arguments when positive; otherwise from the first PARAFAT row, and 5
    // when that row is missing or holds zero or less.
    int casas = a.Decimais;
    if (casas <= 0) {
        TQueryBdeDbExpress p(q.Connection());
        p.SQL().SetText(QStringLiteral("SELECT FIRST 1 DECIMAISPRECOSPRODUTO FROM PARAFAT"));
        p.Open();
        casas = p.IsEmpty() ? 0 : p.FieldByName(QStringLiteral("DECIMAISPRECOSPRODUTO")).AsInteger();
        if (casas <= 0)
            casas = 5;
    }
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT * FROM PEDIDOI WHERE CODEMPRESA = :PCodEmpresa AND TIPOPEDIDO = :PTipoPedido "
                                   "AND CODPEDIDO = :PCodPedido ORDER BY ITEM"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(FZeros(a.CodEmpresa, 2));
    q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(a.TipoPedido);
    q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(a.CodPedido);
    q.Open();
    double itens = 0;
    double ipi = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Each item is (unit price less the per-unit discount value) times quantity: price 10,
        // discount 1 and quantity 3 give 27, and with an IPI rate of 10 its tax is 2.7.
        const double valor = (q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()
                              - q.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat())
                             * q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        // The running sum is rounded after every item, so the result can differ in the last
        // decimal from rounding once at the end.
        itens = FArredondaDecimais(casas, itens + valor);
        if (a.SomaIpi)
            ipi = FArredondaDecimais(casas,
                                     ipi + FArredondaDecimais(casas, valor * q.FieldByName(QStringLiteral("IPI")).AsFloat() / 100));
    }
    q.First();
    double total = itens;
    if (a.AplicaDesconto) {
        // The percentage comes off first, then the fixed deductions: items of 100 with 10 percent
        // give 90, and OutraDeducao 2 plus ValorDesconto 3 then give 85.
        total = FArredondaDecimais(casas, total * (100 - a.PercDesconto) / 100);
        total = FArredondaDecimais(casas, total - (a.OutraDeducao + a.ValorDesconto));
    }
    const QString frete = a.TipoFrete.trimmed();
    total += a.Seguro + a.OutrasDespesas;
    // Freight is added only when TipoFrete is empty, "2" or "3"; any other code leaves it out,
    // while insurance and other expenses are always added.
    if (frete.isEmpty() || frete == QLatin1String("2") || frete == QLatin1String("3"))
        total += a.Frete;
    // The IPI is charged on the goods as sold; it comes after the discounts.
    total += ipi;
    return FArredondaDecimais(casas, total);
}
