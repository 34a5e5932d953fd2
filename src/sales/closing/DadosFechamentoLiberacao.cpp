/*
 * Builds the text of a closing's release request. FCreditoClienteLiberacao totals the customer's
 * open receivables and their overdue part from DocuRec, and reads the credit limit from CLIENTE.
 * The caller places that result in TRequisicaoFechamentoPdv.Credito. FTextoRequisicaoFechamentoPdv
 * then lays it out with the sale's data as fixed-width lines joined by newlines. The padding
 * helpers never cut text, so an overlong value shifts the rest of its line.
 */
#include "sales/closing/DadosFechamentoLiberacao.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QStringList>

TCreditoClienteLiberacao FCreditoClienteLiberacao(TConexao* c, const QString& cliente, const QDate& movimento)
{
    TCreditoClienteLiberacao r;
    {
        TQueryBdeDbExpress q(c);
        // Each document's open amount is its total less what was paid, discounted and returned.
        q.SQL().SetText(QStringLiteral("Select (ValorDocto - ValorPago - ValorDesc - ValorDevol) As ValorAberto, Dt_Vencimento "
                                       "From DocuRec Where (CodCliente = :PCodCliente) And (Situacao = '1' Or Situacao = '3' "
                                       "Or Situacao = '5')"));
        q.Params().Items(0).SetValue(cliente);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const double v = q.FieldByName(QStringLiteral("VALORABERTO")).AsFloat();
            r.Aberto += v;
            // Overdue means due strictly before the movement date. For example, 100 due the day
            // before and 50 due on the movement date give Aberto 150 and Atraso 100.
            if (q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate() < movimento)
                r.Atraso += v;
        }
    }
    // The limit is read after the receivables query has gone out of scope. A null or invalid
    // QVariant converts to 0.
    r.Limite =
        FPrimeiroValor(c, QStringLiteral("select LIMITECREDITO from CLIENTE where CODCLIENTE = :P1"), {cliente}).toDouble();
    return r;
}

namespace {
// Pads to 8 digits with leading zeros, for example 1234 gives "00001234". Longer numbers keep all
// their digits.
QString Numero8(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
// Left aligned or right aligned, padded (never cut).
QString Esq(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' ')); }
QString Dir(const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); }
QString Num82(double v) { return QStringLiteral("        ") + Dir(QString::number(v, 'f', 2), 8); }
} // namespace

QString FTextoRequisicaoFechamentoPdv(const TDadosFechamentoPdv& dados, const TRequisicaoFechamentoPdv& r)
{
    const QString cliente = dados.CodCliente.trimmed();
    const double limite = r.Credito.Limite, aberto = r.Credito.Aberto, atraso = r.Credito.Atraso;
    QStringList l;
    l << QStringLiteral("Pedido......: ") + Numero8(r.Numero);
    l << QStringLiteral("Usuário.....: ") + r.Usuario;
    l << QString();
    l << QStringLiteral("Vendedor....: ") + Esq(dados.CodVendedor, 8) + QLatin1Char(' ') + Esq(dados.NomeVendedor, 50);
    l << QStringLiteral("Data Pedido.: ") + Esq(dados.DataPedido, 8) + QLatin1Char(' ');
    l << QStringLiteral("Cliente.....: ") + Esq(cliente, 8) + QLatin1Char(' ') + Esq(r.NomeCliente, 50);
    l << QString() << QStringLiteral("Itens do Pedido:") << QString();
    const QString cabecalho = Esq(QStringLiteral("Código"), 6) + QStringLiteral("  ") + Esq(QStringLiteral("Descrição"), 30) +
                              QStringLiteral("  ") + Dir(QStringLiteral("Und"), 3) + QStringLiteral("  ") +
                              Dir(QStringLiteral("Grade"), 4) + QStringLiteral("  ") + Dir(QStringLiteral("Qtde"), 5) +
                              QStringLiteral("  ") + Dir(QStringLiteral("Preço"), 5) + QStringLiteral("  ") +
                              Dir(QStringLiteral("Tot.Prod."), 9) + QLatin1Char(' ') + Esq(QStringLiteral("Ref."), 20);
    // The dashed rule has the same width as the header it underlines.
    l << cabecalho << QString(cabecalho.size(), QLatin1Char('-'));
    for (const TLinhaPedidoPdv& i : dados.Linhas) {
        // Rows with a blank product code are left out of the list.
        if (i.CodProd.trimmed().isEmpty())
            continue;
        // Description and grid are cut to 30 and 4 characters before padding. The other columns
        // are only padded, so a long value pushes the rest of the row to the right.
        l << Esq(i.CodProd, 6) + QStringLiteral("  ") + Esq(i.Descricao.left(30), 30) + QStringLiteral("  ") +
                 Dir(i.Unidade, 2) + QStringLiteral("  ") + Dir(i.Grade.left(4), 5) + QStringLiteral("  ") + Dir(i.Qtde, 5) +
                 QStringLiteral("  ") + Dir(i.Preco, 5) + QStringLiteral("  ") + Dir(i.Total, 10) + QLatin1Char(' ') +
                 Esq(i.Referencia, 20);
    }
    l << QString();
    l << QStringLiteral("Desconto Vlr...:") + Num82(r.Desconto);
    l << QStringLiteral("% Desconto.....:") + Num82(dados.DescontoPerc);
    l << QString();
    l << QStringLiteral("Prazo.......:           ") + Esq(r.CodPrazo, 3) + QLatin1Char(' ') + Esq(r.NomePrazo, 30);
    l << QStringLiteral("Vlr. receber.......:    ") + Esq(r.ValorReceber, 10);
    l << QStringLiteral("Limite de Crédito .:    ") + Esq(QString::number(limite), 10);
    l << QStringLiteral("Valor em Aberto....:    ") + Esq(QString::number(aberto), 10);
    // Available credit is the limit less the open amount, so it is negative when the customer owes
    // more than the limit. These amounts use QString::number, not a fixed number of decimals.
    l << QStringLiteral("Disponível.........:    ") + Esq(QString::number(limite - aberto), 10);
    l << QStringLiteral("Total em Atraso....:    ") + Esq(QString::number(atraso), 10);
    l << QString() << QStringLiteral("Proposta:") << QString();
    l << QStringLiteral("Vlr. Proposta......: ") + Dir(r.VlrProposta, 10) + QLatin1Char(' ');
    l << QStringLiteral("Vlr. Pedido........: ") + Dir(r.VlrPedido, 10) + QLatin1Char(' ');
    l << QStringLiteral("Vlr. Diferença.....: ") + Dir(r.VlrDiferenca, 10) + QLatin1Char(' ');
    l << QStringLiteral("Desconto ..........: ") + Dir(r.PercDesconto, 10) + QLatin1Char(' ');
    l << QString();
    // The last element is an empty line, so the text ends with a newline.
    return l.join(QLatin1Char('\n'));
}
