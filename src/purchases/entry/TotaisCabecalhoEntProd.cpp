#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include "purchases/entry/ConferenciasEntProd.h"

namespace {

// The field's title in the negative-value message.
QString TituloTotalEntProd(TCampoTotalEntProd campo)
{
    switch (campo) {
    case TCampoTotalEntProd::IcmSubstit: return QStringLiteral("Subst.Tributária");
    case TCampoTotalEntProd::Encargos: return QStringLiteral("Encargos");
    case TCampoTotalEntProd::IpiEncargos: return QStringLiteral("Encargos IPI");
    case TCampoTotalEntProd::AliqIcmsEncargos: return QStringLiteral("Aliq. ICMS Encargo");
    case TCampoTotalEntProd::EncNaoTribut: return QStringLiteral("Encargos não Tributado");
    case TCampoTotalEntProd::DescPerc: return QStringLiteral("Percentual de desconto");
    case TCampoTotalEntProd::DescVlrNf: return QStringLiteral("Desconto em Valor");
    case TCampoTotalEntProd::DescBoleta: return QStringLiteral("Desconto fora NF");
    case TCampoTotalEntProd::EncForaNf: return QStringLiteral("Encargos fora da NF");
    case TCampoTotalEntProd::TotalIss: return QStringLiteral("Valor ISS");
    case TCampoTotalEntProd::IcmsStRepassar: return QStringLiteral("A Repassar");
    case TCampoTotalEntProd::IcmsStComplementar: return QStringLiteral("A Complementar");
    }
    return QString();
}

} // namespace

QString FConfereTotalCabecalhoEntProd(TCampoTotalEntProd campo, double valor, double totalNf)
{
    const QString negativo = FConfereNaoNegativoEntProd(valor, TituloTotalEntProd(campo));
    if (!negativo.isEmpty())
        return negativo;
    switch (campo) {
    case TCampoTotalEntProd::IcmSubstit:
        if (valor > totalNf)
            return QStringLiteral("Substituição tributária não pode ser maior que o total NF.");
        break;
    case TCampoTotalEntProd::Encargos:
        if (valor > totalNf)
            return QStringLiteral("O valor de encargos não pode ser maior que o total da NF.");
        break;
    case TCampoTotalEntProd::AliqIcmsEncargos:
        if (valor > 100)
            return QStringLiteral("A alíquota de ICMS do encargo não pode ser maior que 100%.");
        break;
    case TCampoTotalEntProd::DescPerc:
        if (valor >= 100)
            return QStringLiteral("Percentual de desconto deve ser menor que 100%.");
        break;
    case TCampoTotalEntProd::DescBoleta:
        if (valor > totalNf)
            return QStringLiteral("Desconto fora NF não pode ser maior que o total NF.");
        break;
    default:
        break;
    }
    return QString();
}

bool FDescAbateIcmsAberto(double descVlrNf) { return descVlrNf > 0; }

bool FDescBaseIcmsStAberto(double icmSubstit) { return icmSubstit > 0; }

bool FDescBaseIcmsStForaNfAberto(double icmSubstit) { return icmSubstit == 0; }
