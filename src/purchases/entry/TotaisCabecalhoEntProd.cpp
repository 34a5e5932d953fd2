/*
 * Holds the checks for the amounts typed in the purchase-entry header, the titles used in their
 * messages, and the reading of typed values. Each check returns the warning text for the screen,
 * or an empty string when the value is accepted. The invoice-total check returns both the message
 * and which field the screen should focus or empty. Only the invoice-total check queries the
 * database, which it reads through TConsultasEntProd to decide whether the instalments must add up
 * to the total.
 */
#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include "purchases/entry/ConferenciasEntProd.h"
#include "purchases/entry/ConsultasEntProd.h"

#include "core/FuncoesNumero.h"
#include "core/ValorDigitado.h"

#include <cmath>

QString FTituloTotalEntProd(TCampoTotalEntProd campo)
{
    // Every enumerator has a case here, so the title also names the field in the negative-value
    // message built by FConfereTotalCabecalhoEntProd.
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
    // Reached only by a value outside the enumerators, which then has no title.
    return QString();
}

QString FConfereTotalCabecalhoEntProd(TCampoTotalEntProd campo, double valor, double totalNf)
{
    // The negative check runs first for every field, so the limits below only ever see values of
    // zero or more.
    const QString negativo = FConfereNaoNegativoEntProd(valor, FTituloTotalEntProd(campo));
    if (!negativo.isEmpty())
        return negativo;
    // Fields without a case here, such as IpiEncargos, EncNaoTribut, DescVlrNf, EncForaNf,
    // TotalIss and the two ICMS-ST ones, are checked only for being negative.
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
    // A strict limit: 100 is refused here, while an ICMS rate of exactly 100 is accepted above.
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

// Exactly zero, so the two ICMS-ST boxes are never open together for the same total.
bool FDescBaseIcmsStForaNfAberto(double icmSubstit) { return icmSubstit == 0; }

double FValorDigitadoEntProd(const QString& texto)
{
    double v = 0;
    // The -1 passed for the decimals lets the value have any number of decimals.
    FLeValorDigitado(texto, -1, v);
    return v;
}

QString FValorDigitadoAceitoEntProd(const QString& texto, const QString& titulo)
{
    double v = 0;
    // Only the success of the reading counts here; the value read into v is thrown away.
    return FLeValorDigitado(texto, 2, v) ? QString() : FMensagemValorDigitado(titulo, 2);
}

TConferenciaTotalNfEntProd FConfereTotalNfEntProd(TConexao* conexao, const QString& codOper, const TTotalNfEntProd& t)
{
    TConferenciaTotalNfEntProd r;
    // Sets the refusal into r and returns a copy, so each early return gives back the field to
    // focus and its message together.
    const auto recusa = [&r](TRecusaTotalNfEntProd campo, const QString& erro) {
        r.Recusa = campo;
        r.Erro = erro;
        return r;
    };
    if (const QString negativo = FConfereNaoNegativoEntProd(t.TotalNf, QStringLiteral("Total NF")); !negativo.isEmpty())
        return recusa(TRecusaTotalNfEntProd::TotalNfLimpo, negativo);
    // Reached only with a total that is zero or more, so this refuses exactly zero.
    if (t.TotalNf == 0)
        return recusa(TRecusaTotalNfEntProd::TotalNf, QStringLiteral("Valor da nota deve ser maior que zero."));
    // Both sides are rounded to cents first, so 100.004 against an origin of 100.00 is not
    // refused.
    if (t.Devolucao && ArredondaCasas(2, t.TotalNf) > ArredondaCasas(2, t.ValorOrigem))
        return recusa(TRecusaTotalNfEntProd::TotalNfLimpo,
                      QStringLiteral("Valor da nota deve igual ou inferior ao valor do documento original."));
    const TConsultasEntProd consultas(conexao);
    // Under an operation that writes no payables, the instalments are not compared and the total
    // is accepted.
    if (consultas.Operacao(codOper.trimmed(), "GERAPAGAR") != QLatin1String("S"))
        return r;
    // When both flags are "S", the payables are left for a later stage and the instalments are not
    // compared here.
    if (consultas.ParaNf("GERARECEBERBASECFOP") == QLatin1String("S") &&
        consultas.ParaFat("GERACONTASPAGARFINAL") == QLatin1String("S"))
        return r;
    // The instalment comparison runs only from the header's Ok and only when no payment term is
    // chosen.
    if (!t.DoOk || !t.SemPrazo)
        return r;
    // A total of 100, EncForaNf of 5, DescForaNf of 0 and instalments of 100 give 5 here and 0 on
    // the next line, so the total passes because one of the two closes.
    const double comEncargos = std::fabs(t.TotalNf + t.EncForaNf - t.DescForaNf - t.SomaParcelas);
    const double semEncargos = std::fabs(t.TotalNf - t.DescForaNf - t.SomaParcelas);
    // Compared in cents, so that a difference of exactly 0,02 passes.
    if (ArredondaCasas(2, comEncargos) > 0.02 && ArredondaCasas(2, semEncargos) > 0.02)
        return recusa(TRecusaTotalNfEntProd::Prazo,
                      QStringLiteral("ATENÇÃO: O prazo não foi informado ou a soma das parcelas do \rcontas a pagar "
                                     "não coincide com o total da NF. Favor verificar."));
    return r;
}

QString FConfereTotalIpiEntProd(double totalIpi, double totalNf)
{
    if (const QString negativo = FConfereNaoNegativoEntProd(totalIpi, QStringLiteral("Total IPI")); !negativo.isEmpty())
        return negativo;
    if (totalIpi > totalNf)
        return QStringLiteral("Total IPI não pode ser maior que o total NF.");
    return QString();
}

QString FConfereTotalIcmsEntProd(double totalIcms, double totalNf)
{
    if (const QString negativo = FConfereNaoNegativoEntProd(totalIcms, QStringLiteral("Total ICMS"));
        !negativo.isEmpty())
        return negativo;
    if (totalIcms > totalNf)
        return QStringLiteral("Total ICMS não pode ser maior que o total NF.");
    return QString();
}

QString FAvisoIcmsSemBaseEntProd(double totalIcms, double baseIcm)
{
    // The notice is given only for a positive ICMS over a base of exactly zero; a negative ICMS or
    // any base other than zero gives no notice.
    if (totalIcms <= 0 || baseIcm != 0)
        return QString();
    // The value is formatted with the mask and trimmed so that it sits inside the sentence with no
    // padding.
    return QStringLiteral("Atenção!\rA base do ICMS informada é zero. Não será possível informar ") +
           FFormataValorMascara(QStringLiteral("###,###0.00"), totalIcms).trimmed() +
           QStringLiteral(" para o valor do ICMS.\rFavor conferir os valores da Nota Fiscal.");
}
