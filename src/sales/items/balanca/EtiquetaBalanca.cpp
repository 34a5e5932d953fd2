/*
 * Reads bar codes printed by label scales, using the branch's layout. FEhEtiquetaBalanca tells
 * such a code apart, FReferenciaEtiquetaBalanca builds the LIKE pattern that finds the product,
 * and FCalculaEtiquetaBalanca turns the digits after the reference into the line's quantity.
 */
#include "sales/items/balanca/EtiquetaBalanca.h"

#include <cmath>

bool FEhEtiquetaBalanca(const QString& codigo, const TLayoutEtiquetaBalanca& layout)
{
    return layout.DigsRef != 0 && !layout.Prefixo.isEmpty() && codigo.startsWith(layout.Prefixo);
}

QString FReferenciaEtiquetaBalanca(const QString& codigo, const TLayoutEtiquetaBalanca& layout)
{
    return codigo.left(layout.DigsRef).leftJustified(layout.DigsRef, QLatin1Char(' ')) + QLatin1Char('%');
}

namespace {
// Text to value: "." removed, decimal comma, empty reads 0.
bool LeNumero(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    // Example: "1.234,5" becomes "1234.5" and reads as 1234.5.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}
} // namespace

TLinhaEtiquetaBalanca FCalculaEtiquetaBalanca(const QString& codigo, const TLayoutEtiquetaBalanca& layout,
                                              double precoUnitario, const QString& unidade)
{
    TLinhaEtiquetaBalanca r;
    // The digits after the reference are divided by 10^Decimais. "01250" with 3 decimals is a
    // weight of 1.25. As a value with 2 decimals it is 12.50, and at a price of 5 the quantity is
    // 2.5.
    const QString numero = codigo.mid(layout.DigsRef, layout.DigsValor);
    const double escala = std::pow(10.0, layout.Decimais);
    double n = 0;
    if (layout.Tipo != QLatin1String("P")) {
        if (!LeNumero(numero, n) || numero.trimmed().isEmpty()) {
            r.Lida = false;
            return r;
        }
        r.Valor = n / escala;
        if (precoUnitario != 0)
            r.Quantidade = r.Valor / precoUnitario;
        return r;
    }
    // An empty weight gives quantity 0 and still counts as read.
    if (numero.trimmed().isEmpty()) {
        r.Quantidade = 0;
        return r;
    }
    if (!LeNumero(numero, n)) {
        r.Lida = false;
        return r;
    }
    r.Quantidade = unidade.trimmed() == QLatin1String("UNID") ? n : n / escala;
    return r;
}
