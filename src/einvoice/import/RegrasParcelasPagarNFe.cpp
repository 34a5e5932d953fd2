/*
 * Checks the values and the first two due dates of the instalments typed for a received NF-e, and
 * fills the shared twelve-slot instalment list. The list is filled either from the document's
 * duplicates or from instalments saved for an earlier entry of the same note. Each fill writes
 * slots from index 0 up and leaves later slots as they were.
 */
#include "einvoice/import/RegrasParcelasPagarNFe.h"
#include "einvoice/import/ConsultasProdutosImportadosNFe.h"
#include "einvoice/import/ConversoesNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"

#include <cmath>

std::optional<TRecusaParcelasNFe> FConfereValoresParcelasNFe(const QList<TParcelaDigitadaNFe>& parcelas, double totalNf)
{
    double total = 0;
    for (int k = 0; k < parcelas.size(); ++k) {
        const TParcelaDigitadaNFe& p = parcelas.at(k);
        if (p.Valor < 0)
            return TRecusaParcelasNFe{QStringLiteral("A parcela %1 esta com valor menor que zero!").arg(k + 1), true, k};
        // A zero first instalment is accepted only when it has no due date. A first instalment
        // dated with value 0 is refused, while an undated one with value 0 passes on to the total
        // check.
        if (k == 0 && p.Valor == 0 && !p.SemData)
            return TRecusaParcelasNFe{QStringLiteral("A parcela 1 não pode ser zero!"), true, 0};
        total += p.Valor;
    }
    // The totals are compared in whole cents to absorb floating error. For example, 99.999 and
    // 100.00 both round to 10000 and pass, but 100.01 against 100.00 differs by 1 cent and is
    // refused as an information, not a warning.
    if (std::fabs(std::round(total * 100) - std::round(totalNf * 100)) > 0.5)
        return TRecusaParcelasNFe{QStringLiteral("Total do(s) valor(es) informado(s) para a(s) parcela(s) não podem ser "
                                                 "diferente do total na nota!"),
                                  false, 0};
    return std::nullopt;
}

QString FConfereDuasPrimeirasParcelasNFe(const QList<TParcelaDigitadaNFe>& parcelas, bool datasIguais)
{
    // With fewer than two instalments, or either of the first two undated, there is no order to
    // check, so the result is the empty message.
    if (parcelas.size() < 2 || parcelas.at(0).SemData || parcelas.at(1).SemData)
        return QString();
    const QDate primeira = parcelas.at(0).Vencimento, segunda = parcelas.at(1).Vencimento;
    // When datasIguais is set, both instalments may fall on the same day; otherwise the second
    // must be strictly later.
    if (datasIguais)
        return segunda < primeira ? QStringLiteral("A data de vencimento da 1º parcela deve ser menor ou igual a 2º parcela ")
                                  : QString();
    return segunda <= primeira ? QStringLiteral("A data de vencimento da 1º parcela deve ser menor que a 2º parcela ")
                               : QString();
}

void PPoeDuplicatasNFe(TListaParcelasNFe& lista, TClassNFeImportaXML& leitor, int quantas)
{
    for (int k = 0; k < quantas; ++k) {
        TParcelaNFe& p = lista.Parcelas[size_t(k)];
        p.Vencimento = FDataNFe(leitor.FDupDVenc(k));
        p.Valor = FNumeroNFe(leitor.FDupVDup(k));
        // The document number is trimmed and cut to 20 characters before it is stored.
        p.Docto = leitor.FDupNDup(k).trimmed().left(20);
    }
}

void PPoeParcelasGravadasNFe(TListaParcelasNFe& lista, const QList<TParcelaGravadaNFe>& gravadas)
{
    for (int k = 0; k < gravadas.size(); ++k) {
        TParcelaNFe& p = lista.Parcelas[size_t(k)];
        p.Valor = gravadas[k].Valor;
        // Dates go back into the list as "dd/MM/yyyy" text, the form the list keeps.
        p.Vencimento = gravadas[k].Vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        p.Docto = gravadas[k].Docto;
    }
}
