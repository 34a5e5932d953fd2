/*
 * Recomputes a stored purchase invoice's total, ICMS, IPI and ICMS-ST from its header row and item
 * rows, so they can be set against the values typed in the header. Calcula reads the header,
 * subtracts the non-merchandise amounts to get a merchandise base, and then walks the items. It
 * merges consecutive rows with the same product into one group and gives each group a share of
 * that base. The share spreads the header's freight, charges and discounts over the items.
 * PrimeiraDiferenca then names the first total, in a fixed order, that differs by more than a
 * tolerance.
 */
#include "purchases/entry/TotaisEntProd.h"

#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "purchases/entry/GravaEntProd.h"
#include "core/entidades/NotaEntrada.h"
#include "core/entidades/Parametros.h"

#include <cmath>

namespace {

// Two-decimal rounding, applied to every running sum after each product group, so the total drift
// stays at the cent level.
double R2(double v) { return ArredondaCasas(2, v); }

} // namespace

// Each side is rounded before subtracting, and the result is rounded again, so floating-point
// residue such as 0.0199999 cannot cross a cent boundary.
double TLinhaTotalEntProd::Diferenca() const { return R2(R2(Informado) - R2(Calculado)); }

QString TTotaisEntProd::PrimeiraDiferenca(double tolerancia) const
{
    // The order of this table is the order of priority: a difference in the NF total is reported
    // before any in the ICMS, IPI or ICMS-ST.
    const struct {
        const TLinhaTotalEntProd* linha;
        const char* nome;
    } ordem[] = {{&TotalNf, "da nf"}, {&Icms, "do icms"}, {&Ipi, "do ipi"}, {&Subst, "do icms substituição"}};
    for (const auto& o : ordem)
        if (std::fabs(o.linha->Diferenca()) > tolerancia + 1e-9)
            return QString::fromUtf8(o.nome);
    return QString();
}

TTotaisEntProd TTotaisEntProd::Calcula(TConexao* c, const QString& codEmpresa, const QString& codFornec,
                                       const QString& numeroNf)
{
    TTotaisEntProd t;
    TQueryBdeDbExpress cab(c);
    cab.SQL().SetText(QStringLiteral("select n.*, o.IPIINCIDEFRETE from NFENTRC n left join CDOPERC o on o.CODOPER = "
                                     "n.CODOPER where n.CODEMPRESA = :E and n.CODFORNEC = :F and n.NUMERONF = :N"));
    cab.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    cab.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    cab.ParamByName(QStringLiteral("N")).SetAsString(numeroNf);
    cab.Open();
    // With no header row, Encontrou stays false and every row stays at zero.
    if (cab.IsEmpty())
        return t;
    t.Encontrou = true;
    auto h = [&](const char* col) { return cab.FieldByName(QString::fromLatin1(col)).AsFloat(); };
    const double totalNf = h("TOTALNF"), icmSubstit = h("ICMSUBSTIT"), freteNf = h("FRETENF"),
                 encNaoTribut = h("ENCNAOTRIBUT"), encargos = h("ENCARGOS"), totalIpi = h("TOTALIPI"),
                 descVlrNf = h("DESCVLRNF"), descPerc = h("DESCPERC"), aliqIcmFrete = h("ALIQICMFRETENF"),
                 baseIcmFrete = h("BASEICMFRETENF"), aliqIcmsEncargos = h("ALIQICMSENCARGOS"),
                 ipiEncargos = h("IPIENCARGOS");
    const bool abateIcms = cab.FieldByName(QStringLiteral("DESCONTOABATEICMS")).AsString().trimmed() == QLatin1String("S");
    const bool ipiFrete = cab.FieldByName(QStringLiteral("IPIINCIDEFRETE")).AsString().trimmed() == QLatin1String("S");
    // The merchandise base that the shares divide: the NF total less ICMS-ST, freight, untaxed
    // charges, charges and IPI. When the discount abates ICMS, the value discount is added back.
    double n = totalNf - icmSubstit - freteNf - encNaoTribut - encargos - totalIpi;
    if (abateIcms && descVlrNf > 0)
        n += descVlrNf;
    t.TotalNf.Informado = totalNf;
    t.Icms.Informado = h("TOTALICM");
    t.Ipi.Informado = totalIpi;
    t.Subst.Informado = icmSubstit;
    // The total starts with the header-level amounts; the item values, IPI, freight IPI and
    // ICMS-ST are added per product below.
    double total = R2(encNaoTribut + freteNf + encargos - descVlrNf), icms = 0, ipi = 0, st = 0;

    const QString modoSt = Entidades::ParaFat::TipoControleSubst(c).trimmed();
    const bool consideraDesconto =
        Entidades::ParaNf::ConsideraDescontoIpi(c).trimmed() == QLatin1String("S");

    TQueryBdeDbExpress it(c);
    it.SQL().SetText(Entidades::NotaEntrada::SqlLinhaPorCodEmpresaNumeroNfCodFornecOrdemCodProd());
    it.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    it.ParamByName(QStringLiteral("N")).SetAsString(numeroNf);
    it.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    it.Open();
    it.First();
    // Only consecutive rows with the same CODPROD form a group, so the grouping depends on the
    // statement returning the rows sorted by product.
    while (!it.Eof()) {
        const QString prod = it.FieldByName(QStringLiteral("CODPROD")).AsString();
        double q = 0, stDigitado = 0;
        TItemEntProd ultimo;
        bool subst = false;
        // Quantity is summed over the group, and typed ICMS-ST only over its rows marked SUBSTRIB.
        // Price, discount, rates and fiscal type come from the group's last row, as does the ST
        // flag used below.
        while (!it.Eof() && it.FieldByName(QStringLiteral("CODPROD")).AsString() == prod) {
            q += it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            subst = it.FieldByName(QStringLiteral("SUBSTRIB")).AsString().trimmed() == QLatin1String("S");
            if (subst)
                stDigitado += it.FieldByName(QStringLiteral("VALORSUBSTRIB")).AsFloat();
            ultimo.PrecoNf = it.FieldByName(QStringLiteral("PRECONF")).AsFloat();
            ultimo.DescVlr = it.FieldByName(QStringLiteral("DESCVLR")).AsFloat();
            ultimo.AliqIpi = it.FieldByName(QStringLiteral("ALIQIPI")).AsFloat();
            ultimo.AliqIcm = it.FieldByName(QStringLiteral("ALIQICM")).AsFloat();
            ultimo.BaseIcm = it.FieldByName(QStringLiteral("BASEICM")).AsFloat();
            ultimo.TipoFisc = it.FieldByName(QStringLiteral("TIPOFISC")).AsString().trimmed();
            it.Next();
        }
        ultimo.Quantidade = q;
        const double p = ultimo.PrecoNf, d = ultimo.DescVlr;
        // The group's share of the merchandise base, rounded to 8 decimals; zero when the base is
        // zero. Example: q 10, p 5, d 0, descPerc 0 and n 200 give 50 / 200 = 0.25.
        const double s = n == 0 ? 0 : ArredondaCasas(8, q * (p - d - p * descPerc / 100.0) / n);
        // IPI on the freight share is counted only when the operation makes IPI apply to freight.
        const double f = ipiFrete ? s * freteNf * ultimo.AliqIpi / 100.0 : 0;
        double cIcms = 0;
        // The charges' ICMS uses the header's charge rate when it is set. Otherwise it takes the
        // charges less the value discount, both by share, at the item's ICMS rate, reduced by the
        // item's base percentage.
        if (encargos > 0)
            cIcms = aliqIcmsEncargos > 0 ? encargos * s * aliqIcmsEncargos / 100.0
                                         : (encargos * s - descVlrNf * s) * ultimo.AliqIcm / 100.0 * ultimo.BaseIcm / 100.0;
        if (baseIcmFrete > 0)
            cIcms += (baseIcmFrete * s + (ultimo.TipoFisc == QLatin1String("1") ? f : 0)) * aliqIcmFrete / 100.0;
        double du = d, dp = 0;
        if (descVlrNf > 0 || descPerc > 0) {
            // The header's value discount is spread per unit. Example: d 1, s 0.25, descVlrNf 8
            // and q 10 give 1 + 0.2 = 1.2.
            du = q == 0 ? d : d + s * descVlrNf / q;
            dp = descPerc;
        }
        // Without "discount abates ICMS", the item ICMS is computed with no discount at all, not
        // even the item's own.
        if (!abateIcms) {
            du = 0;
            dp = 0;
        }
        const double i = FValorIcmsItem(ultimo.TipoFisc, q, p, du, dp, ultimo.AliqIpi, ultimo.AliqIcm, ultimo.BaseIcm);
        // The item value net of its unit discount and then of the header percentage, with no share
        // involved.
        const double v = q * (p - d) * (1 - descPerc / 100.0);
        // One IPI per item: the item field, this row and the total all take it.
        const double ipiItem = FIpiItem(ultimo, descPerc, consideraDesconto);
        // ICMS-ST enters the totals only under the ST control modes "1" and "2" and for a group
        // whose last row is marked SUBSTRIB.
        const double stItem = subst && (modoSt == QLatin1String("1") || modoSt == QLatin1String("2")) ? stDigitado : 0;
        icms = R2(icms + i + cIcms);
        ipi = R2(ipi + ipiItem + f);
        total = R2(total + v + ipiItem + f + stItem);
        st = R2(st + stItem);
    }
    // The IPI on charges is added once, to both the NF total and the IPI total, after all groups.
    t.TotalNf.Calculado = R2(total + ipiEncargos);
    t.Icms.Calculado = icms;
    t.Ipi.Calculado = R2(ipi + ipiEncargos);
    t.Subst.Calculado = st;
    return t;
}
