/*
 * Holds static checks for the payable instalments of a purchase invoice, plus the compaction of
 * their rows. Each check reads only its arguments and answers the refusal text to show, or an
 * empty string when the input stands. Organiza is the only member that writes: it rewrites the
 * instalment arrays of the shared entry state in place, moving due date, value and supplier
 * document together.
 */
#include "purchases/dialogs/RegrasParcPag.h"
#include "purchases/dialogs/EstadoEntProd.h"

QString TRegrasParcPag::ConfereVencimento(const QDate& vencimento, const QDate& emissao, const QDate& entrada,
                                          bool pelaEntrada)
{
    // The reference date is the entry date or the issue date, chosen by pelaEntrada. When either
    // that date or the issue date is invalid, nothing is checked. A due date equal to the
    // reference passes: with issue 10/05, a due date of 10/05 is accepted and 09/05 is refused.
    const QDate referencia = pelaEntrada ? entrada : emissao;
    if (!emissao.isValid() || !referencia.isValid() || referencia <= vencimento)
        return QString();
    return pelaEntrada ? QStringLiteral("Data de vencimento não pode ser menor que a data de entrada da NF!")
                       : QStringLiteral("Data de vencimento não pode ser menor que a data de emissão da NF!");
}

QString TRegrasParcPag::ConfereOrdem(const QList<QDate>& vencimentos, int k, bool iguais)
{
    // value() answers a default, invalid QDate for an index out of range, so an undated or missing
    // row k is never checked.
    const QDate dk = vencimentos.value(k);
    if (!dk.isValid())
        return QString();
    for (int j = 0; j < k; ++j) {
        const QDate dj = vencimentos.value(j);
        if (!dj.isValid())
            continue;
        // When equal dates are not allowed, the first row above on the same day or later refuses
        // row k. For example, with rows 1 and 3 both on 05/06 and k = 2, the message names parcela
        // 3 against parcela 1.
        if (!iguais && dj >= dk)
            return QStringLiteral("A data de vencimento da %1º parcela deve ser maior do que a da %2ª parcela.")
                .arg(k + 1)
                .arg(j + 1);
        // When equal dates are allowed, only a strictly later row above refuses, and the message
        // names no earlier row.
        if (iguais && dj > dk)
            return QStringLiteral("A data de vencimento da %1º parcela deve ser maior ou igual ultima parcela "
                                  "informada.")
                .arg(k + 1);
    }
    return QString();
}

QString TRegrasParcPag::ConfereValor(int k, double valor)
{
    if (valor < 0)
        return QStringLiteral("A parcela %1 esta com valor menor que zero!").arg(k + 1);
    // Only the first row must be above zero. A later row may be zero, and Organiza treats it as
    // empty when it is also undated.
    if (k == 0 && valor == 0)
        return QStringLiteral("A parcela 1 não pode ser zero!");
    return QString();
}

QString TRegrasParcPag::ConfereDuasPrimeiras(const QDate& primeira, const QDate& segunda, bool iguais)
{
    if (!primeira.isValid() || !segunda.isValid())
        return QString();
    // When iguais is false, !(segunda > primeira) refuses equal dates as well as earlier ones.
    if (!iguais && !(segunda > primeira))
        return QStringLiteral("A data de vencimento da 1º parcela deve ser menor que a 2º parcela ");
    if (iguais && segunda < primeira)
        return QStringLiteral("A data de vencimento da 1º parcela deve ser menor ou igual a 2º parcela ");
    return QString();
}

void TRegrasParcPag::Organiza(TEstadoEntProd& e)
{
    constexpr int n = TEstadoEntProd::NumParcelas;
    // A row counts as empty only when its due-date text is empty and its value is zero. Each pass
    // moves every filled row at least one place up over an empty one. For rows empty, empty, A,
    // the first pass gives empty, A, empty and the second gives A at the top. So n passes bring
    // any row to the top, in order.
    for (int passo = 0; passo < n; ++passo) {
        for (int i = 0; i + 1 < n; ++i) {
            if (!e.VencParcelas[i].isEmpty() || e.VlrParcelas[i] != 0)
                continue;
            e.VencParcelas[i] = e.VencParcelas[i + 1];
            e.VlrParcelas[i] = e.VlrParcelas[i + 1];
            e.DoctoFornecParcelas[i] = e.DoctoFornecParcelas[i + 1];
            e.VencParcelas[i + 1].clear();
            e.VlrParcelas[i + 1] = 0;
            e.DoctoFornecParcelas[i + 1].clear();
        }
    }
}

QString TRegrasParcPag::ConfereParcelaFrete(bool datada, double valor, bool& naData)
{
    // naData is set before any check, so on refusal it names the field to refocus: the date for an
    // undated instalment, the value otherwise.
    naData = !datada;
    if (datada && valor <= 0)
        return QStringLiteral("O valor da parcela não pode ser 0 (zero) e nem negativo.");
    if (!datada && valor > 0)
        return QStringLiteral("Ao informar o valor de uma parcela, é obrigatório informar o vencimento da mesma. "
                              "Favor verificar.");
    return QString();
}
