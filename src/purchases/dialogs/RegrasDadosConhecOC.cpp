/*
 * Checks the values typed in a freight-bill window one field at a time. Each check reports the
 * first refusal it finds as a TRecusaConhecOC, or nothing when the value is accepted. Every check
 * returns early, so the order of the tests decides which message appears when several fail.
 * Database lookups happen only in ConfereNop, which ConfereValores also calls; the other checks
 * read their arguments, and ConfereValores also reads the invoice total given at construction.
 * ConfereValores and ConfereVencimento hand a derived value back through a reference argument.
 */
#include "purchases/dialogs/RegrasDadosConhecOC.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"

#include <QLocale>

namespace {

using TRecusaOpcConhecOC = std::optional<TRecusaConhecOC>;

// By default a refusal empties the field and is shown as a warning.
TRecusaOpcConhecOC RecusaConhecOC(TCampoConhecOC campo, const QString& mensagem, bool limpa = true, bool informacao = false)
{
    return TRecusaConhecOC{campo, mensagem, limpa, informacao};
}

// An open field may not hold a value below zero.
TRecusaOpcConhecOC NegativoConhecOC(TCampoConhecOC campo, bool aberto, double valor, const QString& titulo)
{
    // A closed field, or a value of zero or more, passes; the title names the field in the
    // message.
    if (!aberto || valor >= 0)
        return std::nullopt;
    return RecusaConhecOC(campo, QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo ") + titulo +
                             QLatin1Char('.'));
}

} // namespace

TRecusaOpcConhecOC TRegrasDadosConhecOC::ConfereTransportadora(const TTransportadoraConhecOC& t, const QString& cifFob)
{
    // The FOB test comes first and ignores case and surrounding blanks, so " f" counts as FOB.
    if (cifFob.trimmed().toUpper() == QLatin1String("F") && t.CodEmFornece.isEmpty())
        return RecusaConhecOC(TCampoConhecOC::CodTranspt,
                      QStringLiteral("Essa transportadora não possui um fornecedor associado ao seu cadastro,\rpor isso "
                                     "não pode ser usada para fretes do tipo FOB.\rAssocie um fornecedor a "
                                     "transportadora referente."));
    // A carrier with no state is refused as information; the state-registration test below needs
    // the state.
    if (t.Estado.isEmpty())
        return RecusaConhecOC(TCampoConhecOC::CodTranspt,
                      QStringLiteral("O estado da transportadora não está cadastrado. Por favor, verifique o cadastro."),
                      true, true);
    const QString pessoa = t.PessoaFJ.toUpper();
    if (!ValidaCpfCnpj(t.CgcCpf, pessoa))
        return RecusaConhecOC(TCampoConhecOC::CodTranspt, QStringLiteral("CNPJ ou CPF inválido para esta transportadora."));
    // A person ("F") has no state registration to check. Any other kind, including an empty one,
    // is checked against the state.
    if (pessoa != QLatin1String("F") && !FValidaInscricaoEstadual(t.InscEst, t.Estado))
        return RecusaConhecOC(TCampoConhecOC::CodTranspt,
                      QStringLiteral("Inscrição Estadual inválida para esta transportadora."));
    return std::nullopt;
}

TRecusaOpcConhecOC TRegrasDadosConhecOC::ConfereNop(bool aberto, double frete, const QString& nop) const
{
    // With no freight the CFOP is not asked for. An empty CFOP is refused without clearing the
    // field.
    if (!aberto || frete == 0)
        return std::nullopt;
    if (nop.trimmed().isEmpty())
        return RecusaConhecOC(TCampoConhecOC::Nop, QStringLiteral("O campo \"CFOP Conhecimento\" não pode ficar em branco."),
                      false);
    // The code is trimmed both for the lookup and for the message.
    if (!m_consultas.CfopExiste(nop.trimmed()))
        return RecusaConhecOC(TCampoConhecOC::Nop,
                      QStringLiteral("A Natureza de Operação \"") + nop.trimmed() +
                          QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma "
                                         "natureza de operação que já esteja cadastrada."));
    return std::nullopt;
}

TRecusaOpcConhecOC TRegrasDadosConhecOC::ConfereValores(const TValoresConhecOC& v, std::optional<double>& icms) const
{
    using C = TCampoConhecOC;
    // Freight value, base and rate.
    if (TRecusaOpcConhecOC r = NegativoConhecOC(C::Frete, v.FreteAberto, v.Frete, QStringLiteral("Frete Conhecimento")))
        return r;
    if (TRecusaOpcConhecOC r = ConfereNop(v.NopAberto, v.Frete, v.Nop))
        return r;
    if (TRecusaOpcConhecOC r = NegativoConhecOC(C::BaseIcm, v.BaseAberta, v.BaseIcm, QStringLiteral("Base ICMS Conhecimento")))
        return r;
    // The base is compared with the typed freight even when the freight field is closed.
    if (v.BaseAberta && v.BaseIcm > v.Frete)
        return RecusaConhecOC(C::BaseIcm, QStringLiteral("A base de ICMS do conhecimento não pode ser maior que o valor do frete."));
    if (TRecusaOpcConhecOC r = NegativoConhecOC(C::AliqIcm, v.AliqAberta, v.AliqIcm, QStringLiteral("Alíquota ICMS Conhecimento")))
        return r;
    // A rate above 100 is refused as information; exactly 100 passes.
    if (v.AliqAberta && v.AliqIcm > 100)
        return RecusaConhecOC(C::AliqIcm, QStringLiteral("A alíquota de ICMS do conhecimento não pode ser maior que 100%."),
                      true, true);
    // This is set before the tax-situation and later checks, so icms is filled even when a later
    // field is refused. For example, a base of 1000.00 at 12% gives 120.00.
    icms = ArredondaCasas(2, v.BaseIcm * v.AliqIcm / 100);
    // Tax situation of the untaxed part.
    const QString sit = v.SitFrete.trimmed();
    if (v.SitAberta && sit.isEmpty())
        return RecusaConhecOC(C::SitFrete, QStringLiteral("Situação Tributária não pode fica em branco."), false);
    // Once the field is non-empty, only situations "2" and "3" are accepted.
    if (v.SitAberta && sit != QLatin1String("2") && sit != QLatin1String("3"))
        return RecusaConhecOC(C::SitFrete, QStringLiteral("Situação Tributária Inválida."));
    // Total of the invoices the bill covers.
    if (v.TotalAberto) {
        if (TRecusaOpcConhecOC r = NegativoConhecOC(C::TotalNf, true, v.TotalNfConhec, QStringLiteral("Total NF's Conhecimento")))
            return r;
        // Zero is refused. A total at or above the invoice's, compared at two decimals, passes:
        // 1499.996 rounds to 1500.00 and is accepted against a total of 1500.00.
        if (v.TotalNfConhec == 0)
            return RecusaConhecOC(C::TotalNf, QStringLiteral("Informe o valor total das notas fiscais do conhecimento"), false,
                          true);
        if (ArredondaCasas(2, v.TotalNfConhec) < ArredondaCasas(2, m_totalNf))
            return RecusaConhecOC(C::TotalNf,
                          QStringLiteral("Valor total das notas do conhecimento não pode ser inferior ao valor total "
                                         "da nota"),
                          false, true);
    }
    if (TRecusaOpcConhecOC r = NegativoConhecOC(C::ST, v.STAberto, v.ST, QStringLiteral("Subst.Tributária")))
        return r;
    if (TRecusaOpcConhecOC r = NegativoConhecOC(C::Encargos, v.EncargosAberto, v.Encargos, QStringLiteral("Encargos")))
        return r;
    // The limits on charges and discount apply whether the field is open or not; only the negative
    // test depends on the open flag.
    if (v.Encargos > m_totalNf)
        return RecusaConhecOC(C::Encargos, QStringLiteral("O valor de encargos não pode ser maior que o Total da NF."));
    if (TRecusaOpcConhecOC r = NegativoConhecOC(C::Desconto, v.DescontoAberto, v.Desconto, QStringLiteral("Desconto")))
        return r;
    if (v.Desconto > m_totalNf)
        return RecusaConhecOC(C::Desconto, QStringLiteral("O desconto informado não pode ser maior que o total da NF."));
    return std::nullopt;
}

TRecusaOpcConhecOC TRegrasDadosConhecOC::ConfereCifFob(const QString& c)
{
    // The comparison is exact and case-sensitive, so "c" or " C" are refused.
    if (c.isEmpty() || c == QLatin1String("C") || c == QLatin1String("F"))
        return std::nullopt;
    return RecusaConhecOC(TCampoConhecOC::CifFob, QStringLiteral("Código inválido."));
}

TRecusaOpcConhecOC TRegrasDadosConhecOC::ConfereVencimento(const QString& texto, const QDate& emissao, QDate& data)
{
    if (texto.isEmpty())
        return RecusaConhecOC(TCampoConhecOC::VencFrete, QStringLiteral("Vencimento do frete não pode ficar em branco."),
                              false);
    // The parsed date is written to data before the issue-date check, so the caller receives it
    // even when the due date is refused for being earlier.
    data = FTextoParaData(texto);
    if (!data.isValid())
        return RecusaConhecOC(TCampoConhecOC::VencFrete, QStringLiteral("Data de vencimento do frete inválida."));
    if (emissao.isValid() && data < emissao)
        return RecusaConhecOC(TCampoConhecOC::VencFrete,
                              QStringLiteral("Vencimento do frete não pode ser menor que a data de emissão."));
    return std::nullopt;
}

TRecusaOpcConhecOC TRegrasDadosConhecOC::ConferePlaca(const QString& placa)
{
    // The length counts every character, so "ABC-1234", with eight, is refused.
    if (placa.isEmpty() || placa.size() == 7)
        return std::nullopt;
    return RecusaConhecOC(TCampoConhecOC::Placa, QStringLiteral("Placa do veículo inválida."));
}

TRecusaOpcConhecOC TRegrasDadosConhecOC::ConfereFreteFob(const QString& cifFob, double frete)
{
    // Refused only when the type is FOB and the freight is exactly zero; CIF or an empty type
    // passes any value.
    if (cifFob.trimmed().toUpper() != QLatin1String("F") || frete != 0)
        return std::nullopt;
    return RecusaConhecOC(TCampoConhecOC::Frete,
                          QStringLiteral("O Valor do Frete de Conhecimento não pode ser Zero pois o \rtipo do seu "
                                         "Frete é FOB."),
                          false, true);
}

QString TRegrasDadosConhecOC::ListaNotas(const QList<TNotaConhecOC>& notas)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString lista;
    // Each invoice number is padded to eight characters so the values line up. The value uses
    // Brazilian grouping, e.g. 1234.5 shows as "1.234,50", and each line ends in a carriage
    // return.
    for (const TNotaConhecOC& n : notas)
        lista += QStringLiteral("Nº. NF.: ") + n.NumeroNf.leftJustified(8) + QStringLiteral(" Cód. Fornecedor: ") +
                 n.CodFornec + QStringLiteral("       Valor da NF..: ") + br.toString(n.TotalNf, 'f', 2) +
                 QLatin1Char('\r');
    return lista;
}
