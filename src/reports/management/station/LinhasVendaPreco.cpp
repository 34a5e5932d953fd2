/*
 * Builds the text of the sales-at-price enquiry. FLeVendasPreco turns the items into grid rows of
 * masked text plus running totals. The print functions read the grid's text back into numbers and
 * reformat it into fixed-width columns.
 */
#include "reports/management/station/LinhasVendaPreco.h"

#include "core/FuncoesNumero.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {
const char* const kMascaraQtde = "###,###,##0.000";
const char* const kMascaraValor = "###,###,##0.00";
} // namespace

QString FTextoVendaPreco(const char* mascara, double valor)
{
    return FFormataValorMascara(QString::fromLatin1(mascara), valor).trimmed();
}

double FLeNumeroVendaPreco(QString texto)
{
    // Every '.' is removed before FTextoParaValor parses the rest.
    texto.remove(QLatin1Char('.'));
    return FTextoParaValor(texto);
}

TVendasPreco FLeVendasPreco(TQueryBdeDbExpress& q, const std::function<void()>& aCada)
{
    TVendasPreco r;
    // First() rewinds, so the items are read from the start even if the query was already walked.
    for (q.First(); !q.Eof(); q.Next()) {
        aCada();
        const double qtde = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double preco = q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
        const double valor = q.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
        r.linhas.append({q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                         FTextoVendaPreco(kMascaraQtde, qtde), FTextoVendaPreco(kMascaraQtde, preco),
                         FTextoVendaPreco(kMascaraValor, valor)});
        // Totals add the raw field values, not the masked text.
        r.quantidade += qtde;
        r.valor += valor;
    }
    return r;
}

QString FLinhaImpressaVendaPreco(const QStringList& celulas)
{
    auto num = [&](int c) { return FLeNumeroVendaPreco(celulas.value(c)); };
    // The description is cut or padded to 30; quantity and unit price are right-aligned in 15 and
    // the total in 14, two spaces apart.
    return celulas.value(0).left(30).leftJustified(30) + QStringLiteral("  ")
           + FTextoVendaPreco(kMascaraQtde, num(1)).rightJustified(15) + QStringLiteral("  ")
           + FTextoVendaPreco(kMascaraQtde, num(2)).rightJustified(15) + QStringLiteral("  ")
           + FTextoVendaPreco(kMascaraValor, num(3)).rightJustified(14);
}

QString FLinhaTotaisVendaPreco(const QString& quantidade, const QString& valor)
{
    return QString(33, QLatin1Char(' ')) + FTextoVendaPreco(kMascaraQtde, FLeNumeroVendaPreco(quantidade)).rightJustified(15)
           + QString(18, QLatin1Char(' ')) + FTextoVendaPreco(kMascaraValor, FLeNumeroVendaPreco(valor)).rightJustified(14);
}
