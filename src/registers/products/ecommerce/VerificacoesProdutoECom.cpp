/*
 * Each check returns an empty string when the value is accepted, and otherwise returns the message
 * to show. Prices and weight use a tolerance: anything within 0.001 of zero counts as zero, so
 * 0.0005 is refused.
 */
#include "registers/products/ecommerce/VerificacoesProdutoECom.h"

#include <QtGlobal>

namespace VerificacoesProdutoECom {

namespace {
// Amounts this close to zero are zero.
bool ZeroECom(double v) { return qAbs(v) <= 0.001; }
} // namespace

QString PrecoCheio(double precoCheio)
{
    return ZeroECom(precoCheio) ? QStringLiteral("\"Preço Cheio\" não pode ser zero.") : QString();
}

QString PrecoPor(double precoPor, double precoCheio)
{
    if (ZeroECom(precoPor))
        return QStringLiteral("\"Preço Por\" não pode ser zero.");
    // The upper limit applies only when a positive full price is given, so PrecoPor(50, 0) is
    // accepted.
    if (precoCheio > 0 && precoPor > precoCheio)
        return QStringLiteral("\"Preço Por\" não pode ser superior ao \"Preço Cheio\".");
    return QString();
}

QString TipoProduto(int tipo, int tipos)
{
    // The range is 1 to tipos inclusive; with tipos 0 every value is refused.
    return tipo < 1 || tipo > tipos ? QStringLiteral("Tipo de produto inválido.") : QString();
}

QString Presente(int presente)
{
    return presente < 1 || presente > 2 ? QStringLiteral("Tipo de presente inválido.") : QString();
}

QString Peso(double peso) { return ZeroECom(peso) ? QStringLiteral("Peso não pode ser zero.") : QString(); }

// This comparison is strict and has no tolerance, so -0.0001 is refused while 0 is accepted.
QString NaoNegativo(double valor, const QString& nome)
{
    return valor < 0 ? QStringLiteral("%1 não pode ser inferior a zero.").arg(nome) : QString();
}

} // namespace VerificacoesProdutoECom
