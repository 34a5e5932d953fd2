/*
 * Pure price helpers for the product register. FBasePreco picks the base by the trimmed
 * CalcPVMedioCusto mode. FPrecoPelaMargem and FMargemPeloPreco convert between price and margin
 * over that base plus the sale expenses. The two checks turn entered prices into an acceptance
 * flag, or a warning with the field it concerns. Nothing here touches the database.
 */
#include "registers/products/ProdutoPrecos.h"

#include "core/FuncoesNumero.h"

std::optional<double> FBasePreco(const QString& calcPVMedioCusto, double precoMedio, double precoCusto,
                                 double sugestao)
{
    const QString modo = calcPVMedioCusto.trimmed();
    if (modo == QLatin1String("S"))
        return precoMedio;
    if (modo == QLatin1String("N"))
        return precoCusto;
    if (modo == QLatin1String("U"))
        return sugestao;
    return std::nullopt;
}

std::optional<double> FPrecoPelaMargem(double base, double dvv, double margem, int decimais)
{
    if (base <= 0 || margem <= 0)
        return std::nullopt;
    // Example: base 10, dvv 10, margem 50 and 2 decimals give 10 x 1.1 x 1.5 = 16.5;
    // FMargemPeloPreco on 16.5 gives back 50.
    return ArredondaCasas(decimais, base * (1 + dvv / 100.0) * (1 + margem / 100.0));
}

std::optional<double> FMargemPeloPreco(double base, double dvv, double preco)
{
    const double bruto = base * (1 + dvv / 100.0);
    if (bruto == 0 || preco == 0)
        return std::nullopt;
    return ArredondaCasas(2, (preco / bruto - 1) * 100.0);
}

TVerificacaoPreco FVerificaPreco(int n, double preco, const QString& regra, bool aceitaZero, bool ecommerce,
                                 double preco1, double preco2)
{
    TVerificacaoPreco r;
    // The e-commerce rules on prices 1 and 2 run before the zero-price box, so that box does not
    // lift them.
    if (ecommerce && (n == 1 || n == 2)) {
        if (preco1 <= 0)
            return {false, QStringLiteral("\"Preço Por\" não pode ser zero.")};
        if (n == 2 && preco2 <= 0)
            return {false, QStringLiteral("\"Preço Cheio\" não pode ser zero.")};
        if (preco2 > 0 && preco1 > preco2)
            return {false, QStringLiteral("Preço 1 não pode ser superior ao preço 2.")};
    }
    if (aceitaZero)
        return r;
    if (preco > 0)
        return r;
    const QString sufixo = n == 1 ? QString() : QStringLiteral(" %1").arg(n);
    // Rule "0" rejects a zero price, "1" accepts it with a warning, and any other value accepts it
    // silently. Price 1 carries no number in the message.
    if (regra.trimmed() == QLatin1String("0"))
        return {false, QStringLiteral("Preço de venda%1 não pode ser zero.").arg(sufixo)};
    if (regra.trimmed() == QLatin1String("1"))
        return {true, QStringLiteral("Atenção: Preço de venda%1 é zero.").arg(sufixo)};
    return r;
}

TFalhaPreco FVerificaCustoEPromocao(bool aceitaCustoZero, double custo, double preco1, double promocional)
{
    if (!aceitaCustoZero && custo == 0)
        return {QStringLiteral("Preço de custo não pode ser zero."), QStringLiteral("PrecoCusto")};
    if (preco1 < promocional)
        return {QStringLiteral("Preço promocional não pode ser maior do que o preço de venda."),
                QStringLiteral("PrecoPromocional")};
    return {};
}
