/*
 * Tax-field helpers. The TipoDiversos flags are packed as a string of the digits 1 to 6 and read
 * back. Checks of the ICMS CST, PIS/COFINS and per-segment ICMS entries return the first failure
 * with its message, or an empty result when all pass.
 */
#include "registers/products/ProdutoTributos.h"

#include "core/FuncoesTexto.h"

// Example: flags 1 and 3 checked give "13"; none checked give an empty string.
QString GravaTipoDiversos(const std::array<bool, 6>& marcados)
{
    QString r;
    for (int i = 0; i < 6; ++i)
        if (marcados[size_t(i)])
            r += QString::number(i + 1);
    return r;
}

// A digit anywhere in the text sets its flag, so order and other characters do not matter.
std::array<bool, 6> LeTipoDiversos(const QString& tipoDiversos)
{
    std::array<bool, 6> r{};
    for (int i = 0; i < 6; ++i)
        r[size_t(i)] = tipoDiversos.contains(QString::number(i + 1));
    return r;
}

// Stops at the first failure. CST 060 needs substitution. CST 000 needs a non-zero rate, then a
// non-zero base, then no substitution.
TFalhaTributo FVerificaCstIcms(const QString& cst, bool substrib, double aliquota, double base)
{
    if (cst == QLatin1String("060") && !substrib)
        return {QStringLiteral("Produto com código de CST 060 deve ser marcado como substituição tributária."),
                QStringLiteral("SubsTrib"), true};
    if (cst == QLatin1String("000")) {
        if (aliquota == 0)
            return {QStringLiteral("Para o código de CST 000 a alíquota de Icms deve ser maior que zero."),
                    QStringLiteral("AliqIcmsReg00"), true};
        if (base == 0)
            return {QStringLiteral("Para o código de CST 000 a Base Icms deve ser maior que zero."),
                    QStringLiteral("BaseIcmsReg00"), true};
        if (substrib)
            return {QStringLiteral("Código de CST 000 não compatível com substituição tributária."),
                    QStringLiteral("CodTribut00"), true};
    }
    return {};
}

TFalhaTributo FVerificaPisCofins(const QString& cstPis, const QString& cstCofins, bool pisSt, bool cofinsSt,
                                 double aliqPis, double aliqCofins)
{
    const QString pis = cstPis.trimmed();
    const QString cofins = cstCofins.trimmed();
    // A CST on one tax requires the other's CST unless the other is marked as substitution. A CST
    // contained in the text "01,02", such as "01" or "02", also requires a non-zero rate.
    if (!pis.isEmpty() && cofins.isEmpty() && !cofinsSt)
        return {QStringLiteral("Favor preencher o CST da COFINS."), QStringLiteral("CstCofins")};
    if (!cofins.isEmpty() && pis.isEmpty() && !pisSt)
        return {QStringLiteral("Favor preencher o CST do PIS."), QStringLiteral("CstPis")};
    if (!pis.isEmpty() && QStringLiteral("01,02").contains(pis) && aliqPis == 0)
        return {QStringLiteral("Favor preencher a alíquota do PIS."), QStringLiteral("AliqPis")};
    if (!cofins.isEmpty() && QStringLiteral("01,02").contains(cofins) && aliqCofins == 0)
        return {QStringLiteral("Favor preencher a alíquota da COFINS."), QStringLiteral("AliqCofins")};
    return {};
}

TFalhaSegmentoIcms FVerificaSegmentosIcms(const QList<TSegmentoIcms>& segmentos)
{
    for (int i = 0; i < segmentos.size(); ++i) {
        const TSegmentoIcms& s = segmentos.at(i);
        const QString cst = s.cst.trimmed();
        // Skips blank CSTs and those that do not read "000" after ZeroEsquerda to 3 places. The
        // result carries the index of the first failing segment, with true for a rate failure and
        // false for a base failure.
        if (cst.isEmpty() || ZeroEsquerda(cst, 3) != QLatin1String("000"))
            continue;
        if (s.aliquota == 0)
            return {i, true, QStringLiteral("Para o código de CST 000 a alíquota de Icms deve ser maior que zero.")};
        if (s.base == 0)
            return {i, false, QStringLiteral("Para o código de CST 000 a Base Icms deve ser maior que zero.")};
    }
    return {};
}
