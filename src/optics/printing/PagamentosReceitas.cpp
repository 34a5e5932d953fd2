/*
 * Loads an order's payments into a memory table and sums what the order has been paid, reading
 * everything through queries on the given connection. PCarregaPagamentosPedido empties the table,
 * then appends rows section by section: net cash of the closing, open receivables, agreement
 * receivables, cheques, bank payments, and payments of receivables. One running counter numbers
 * the rows across all sections, and the table is finally sorted on that number. FValorPagoPedido
 * answers in a single query row. Both functions use tipoPedido followed by codPedido as the
 * document key.
 */
#include "optics/printing/PagamentosReceitas.h"

#include "core/db/DataSet.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDate>

// The table must already have the fields written below. Only the rows appended here remain after
// the call, and the cursor is left on the first row in instalment order.
void PCarregaPagamentosPedido(QObject* conexao, TMemTable& t, const QString& codPedido, const QString& tipoPedido,
                              const QString& codEmpresa)
{
    // Emptying first keeps a second load from mixing rows of two orders.
    t.EmptyTable();
    // For example, type "PV" and order "123" give "PV123". The .mid(2) calls below drop the first
    // two characters of NumDocOrig, so CodPedido holds the bare order code only when the type has
    // two characters.
    const QString documento = tipoPedido + codPedido;
    // The instalment number is shared by every section. Cash takes 1 when present, and each later
    // row normally takes the next number.
    int contador = 0;
    // Appends and posts one row, with the form and the drawee cut to 40 characters. An invalid
    // date leaves Data and Vencimento unset rather than writing a null date.
    auto linha = [&t](const QString& forma, int numero, double valor, const QDate& data, const QString& codDocto,
                      const QString& tipoDocto, const QString& empresa, const QString& pedido, const QString& sacado) {
        t.Append();
        t.FieldByName(QStringLiteral("FormaPagamento")).SetAsString(forma.left(40));
        t.FieldByName(QStringLiteral("NumeroParcela")).SetAsInteger(numero);
        t.FieldByName(QStringLiteral("ValorParcela")).SetAsFloat(valor);
        if (data.isValid()) {
            t.FieldByName(QStringLiteral("Data")).SetAsDate(data);
            t.FieldByName(QStringLiteral("Vencimento")).SetAsDate(data);
        }
        t.FieldByName(QStringLiteral("CodDocto")).SetAsString(codDocto);
        t.FieldByName(QStringLiteral("TipoDocto")).SetAsString(tipoDocto);
        t.FieldByName(QStringLiteral("CodEmpresa")).SetAsString(empresa);
        t.FieldByName(QStringLiteral("CodPedido")).SetAsString(pedido);
        t.FieldByName(QStringLiteral("Sacado")).SetAsString(sacado.left(40));
        t.Post();
    };
    // Cash of the closing, less the change.
    {
        // Only a positive net amount makes a row. For example, 100 cash with 30 change gives 70,
        // while 20 with 20 change gives no row, and numbering then starts at 1 for the
        // receivables.
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select VlrDinheiro, VlrTroco, Dt_Movimento, CodPedido from EnceFat where CodPedido = :PPedido "
                                       "and TipoPedido = :PTipo and CodEmpresa = :PEmpresa"));
        q.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
        q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.Open();
        if (!q.IsEmpty()) {
            const double dinheiro = q.FieldByName(QStringLiteral("VLRDINHEIRO")).AsFloat() - q.FieldByName(QStringLiteral("VLRTROCO")).AsFloat();
            if (dinheiro > 0) {
                contador = 1;
                linha(QStringLiteral("Dinheiro"), 1, dinheiro, q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date(),
                      QString(), QString(), QString(), q.FieldByName(QStringLiteral("CODPEDIDO")).AsString(), QString());
            }
        }
    }
    // Receivables, then agreement receivables.
    for (const bool convenio : {false, true}) {
        TQueryBdeDbExpress q(conexao);
        // Ordinary receivables exclude Situacao '2' and require no link. Agreement receivables
        // take any linked document, whatever its situation.
        q.SQL().SetText(QStringLiteral("select D.*, C.Nome as NomeConvenio from DocuRec D left join CartCon C on C.Codigo = D.CodVinculo "
                                       "where D.CodEmpresa = :PEmpresa and D.NumDocOrig = :PDocumento and %1 "
                                       "order by D.Dt_Vencimento")
                            .arg(convenio ? QStringLiteral("coalesce(D.CodVinculo, '') <> ''")
                                          : QStringLiteral("coalesce(D.Situacao, '') <> '2' and coalesce(D.CodVinculo, '') = ''")));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PDocumento")).SetAsString(documento);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // Reads one column of the current row as a number.
            auto f = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
            // The amount is the open balance. For example, document 200, paid 50, returned 0 and
            // discount 10 gives 140.
            linha(convenio ? QStringLiteral("Convênio - ") + q.FieldByName(QStringLiteral("NOMECONVENIO")).AsString()
                           : QStringLiteral("Contas a Receber"),
                  ++contador, f("VALORDOCTO") - f("VALORPAGO") - f("VALORDEVOL") - f("VALORDESC"),
                  q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date(), q.FieldByName(QStringLiteral("CODDOCTO")).AsString(),
                  q.FieldByName(QStringLiteral("TIPODOCTO")).AsString(), q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                  q.FieldByName(QStringLiteral("NUMDOCORIG")).AsString().mid(2), QString());
        }
    }
    // Cheques: those of the order's coupon, filed under the coupon's point of
    // sale ("56", the PDV's last two digits, the coupon), else those of the
    // order's document.
    {
        // Returns whether any cheque was found, so the caller can fall back to the order's
        // document.
        auto cheques = [&](const QString& doc) {
            TQueryBdeDbExpress q(conexao);
            q.SQL().SetText(QStringLiteral("select VlrCheque, Dt_Entrada, Sacado from PreTerc where CodEmpresa = :PEmpresa "
                                           "and NumDocOrig = :PDocumento order by Dt_Entrada"));
            q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
            q.ParamByName(QStringLiteral("PDocumento")).SetAsString(doc);
            q.Open();
            const bool achou = !q.IsEmpty();
            for (; !q.Eof(); q.Next())
                linha(QStringLiteral("Cheque"), ++contador, q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat(),
                      q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime().date(), QString(), QString(), QString(), codPedido,
                      q.FieldByName(QStringLiteral("SACADO")).AsString());
            return achou;
        };
        // Stays empty when the order has no coupon or no matching closing, which sends the search
        // straight to the document.
        QString docCupom;
        {
            TQueryBdeDbExpress q(conexao);
            // "first 1" means only one coupon is used even if several closings match.
            q.SQL().SetText(QStringLiteral(
                "select first 1 '56' || substring(E.Pdv from 3 for 2) || trim(P.NumCupom) as DOCUMENTO from PedidoC P "
                "inner join Encerra E on E.CodEmpresa = P.CodEmpresa and E.Cupom = P.NumCupom and E.Maquina = P.Maquina "
                "where P.CodEmpresa = :PEmpresa and P.CodPedido = :PPedido and P.TipoPedido = :PTipo "
                "and coalesce(trim(P.NumCupom), '') <> ''"));
            q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
            q.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
            q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
            q.Open();
            if (!q.IsEmpty())
                docCupom = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed();
        }
        // Cheques are taken from the coupon or from the document, never from both.
        if (docCupom.isEmpty() || !cheques(docCupom))
            cheques(documento);
    }
    // Bank payments of the document, unless reversed.
    {
        TQueryBdeDbExpress q(conexao);
        // Reversed movements ('S') are left out. A missing flag counts as not reversed.
        q.SQL().SetText(QStringLiteral("select ValorMov, DataMov, NumDocOrig from MoviBan where CodEmpresa = :PEmpresa "
                                       "and NumDocOrig = :PDocumento and coalesce(Estornado, '') <> 'S' order by DataMov"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PDocumento")).SetAsString(documento);
        q.Open();
        for (; !q.Eof(); q.Next())
            linha(QStringLiteral("Pagamento bancário"), ++contador, q.FieldByName(QStringLiteral("VALORMOV")).AsFloat(),
                  q.FieldByName(QStringLiteral("DATAMOV")).AsDateTime().date(), QString(), QString(), QString(),
                  q.FieldByName(QStringLiteral("NUMDOCORIG")).AsString().mid(2), QString());
    }
    // Payments of the receivables, numbered with the receivable they pay.
    {
        TQueryBdeDbExpress q(conexao);
        // Only movement types '04' and '05' of unlinked receivables are read, ordered like the
        // receivables section so matching rows come in the same sequence.
        q.SQL().SetText(QStringLiteral(
            "select M.ValorMov, M.CodDocto, M.TipoDocto, M.CodEmpresa, D.Dt_Vencimento, D.NumDocOrig, F.DescForma from MoviRec M "
            "inner join DocuRec D on D.CodDocto = M.CodDocto and D.TipoDocto = M.TipoDocto and D.CodEmpresa = M.CodEmpresa "
            "and D.CodCliente = M.CodCliente left join ForPgto F on F.CodForma = M.CodFormaPgto "
            "where M.CodEmpresa = :PEmpresa and M.TipoMov in ('04', '05') and coalesce(D.CodVinculo, '') = '' "
            "and D.NumDocOrig = :PDocumento order by D.Dt_Vencimento"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PDocumento")).SetAsString(documento);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString codDocto = q.FieldByName(QStringLiteral("CODDOCTO")).AsString();
            const QString tipoDocto = q.FieldByName(QStringLiteral("TIPODOCTO")).AsString();
            const QString empresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
            // Locate finds the receivable row appended earlier under the same key. The payment
            // reuses that row's number so the sort puts it beside its receivable.
            if (t.Locate(QStringLiteral("CodDocto;TipoDocto;CodEmpresa"), {codDocto, tipoDocto, empresa}))
                contador = t.FieldByName(QStringLiteral("NumeroParcela")).AsInteger();
            else
                ++contador;
            linha(q.FieldByName(QStringLiteral("DESCFORMA")).AsString().trimmed(), contador,
                  q.FieldByName(QStringLiteral("VALORMOV")).AsFloat(), q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date(),
                  QString(), QString(), QString(), q.FieldByName(QStringLiteral("NUMDOCORIG")).AsString().mid(2), QString());
        }
    }
    // Sorting places each payment under the receivable with the same number, and First leaves
    // readers at the start.
    t.SortOn(QStringLiteral("NumeroParcela"));
    t.First();
}

// RDB$DATABASE yields exactly one row, so both subqueries always return a value. Received money
// sums ValorPago of documents in situation '2' or '3' without a company filter, while cash is
// limited to the company.
double FValorPagoPedido(QObject* conexao, const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa)
{
    // Each part counts 0 when it is absent (an order without its closing row).
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "select (select coalesce(sum(ValorPago), 0) from DocuRec where NumDocOrig = :PDocumento and Situacao in ('2', '3')) "
        "as RECEBIDO, (select coalesce(sum(coalesce(VlrDinheiro, 0) - coalesce(VlrTroco, 0)), 0) from EnceFat where "
        "CodPedido = :PPedido and TipoPedido = :PTipo and CodEmpresa = :PEmpresa) as DINHEIRO from RDB$DATABASE"));
    q.ParamByName(QStringLiteral("PDocumento")).SetAsString(tipoPedido + codPedido);
    q.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
    q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
    q.Open();
    const double recebido = q.FieldByName(QStringLiteral("RECEBIDO")).AsFloat();
    // A negative received sum counts as 0, but cash is added unclamped. For example, received 150
    // with cash 70 gives 220, and received -20 with cash 70 gives 70.
    return (recebido > 0 ? recebido : 0) + q.FieldByName(QStringLiteral("DINHEIRO")).AsFloat();
}
