/*
 * Field and form checks for the purchase entry screen. They cover an item's values, how the item
 * fits the purchase order named in the header, the header's freight values, and the final header
 * check before saving. Each check returns the user message, or an empty string when it passes, and
 * stops at the first failure. Extra outputs tell the caller whether to clear the field (limpa) or
 * how to restore a quantity (TQuantidadeOrdemEntProd). Settings come from FParametroFat and
 * PARATLM, and order data from TOrdemCompraEntProd. Both are read through the connection on every
 * call.
 */
#include "purchases/entry/ConferenciasEntProd.h"

#include "core/GravadorRegistro.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/GravaEntProd.h"
#include "core/entidades/Produto.h"
#include "core/FuncoesNumero.h"
#include "purchases/entry/OrdemCompraEntProd.h"

#include <QVariantList>
#include <cmath>

namespace {

// Rounds to cents, halves away from zero, for comparing totals with the order's value.
double Arredonda2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

double ParametroNumeroOc(TConexao* conexao, const char* coluna)
{
    // The parameter text may use a decimal comma: "2,5" reads as 2.5. Text that is not a number
    // reads as 0, which disables the tolerance checks that test for zero.
    return FParametroFat(conexao, QString::fromLatin1(coluna)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The order's strict mode: products not on the order are refused and the
// tolerances hold.
bool ModoEstritoOc(TConexao* conexao)
{
    return FParametroFat(conexao, QStringLiteral("PRODNAOCADOC")).trimmed() == QLatin1String("2");
}

} // namespace

QString FConfereValorItemEntProd(bool solicitaValorTotal, double precoNf, double precoTotal)
{
    // Refused only when a total may be typed and both values are still zero.
    if (solicitaValorTotal && precoNf == 0 && precoTotal == 0)
        return QStringLiteral("É necessário informar o valor unitário ou o valor total do produto.");
    return QString();
}

QString FConfereCampoItemEntProd(TConexao* conexao, TCampoItemEntProd campo, double valor, QString& texto,
                                 double precoNf, double totalNf, bool doCampo, bool& limpa)
{
    using C = TCampoItemEntProd;
    // True by default. Only the unit-price refusal keeps the typed value.
    limpa = true;
    // Indexed by the enum value. This order must follow TCampoItemEntProd up to BaseIcm, since any
    // field at or below BaseIcm picks its title here.
    static const QString nomes[] = {QStringLiteral("Valor Unitário"), QStringLiteral("Desc. Valor Unitário"),
                                    QStringLiteral("Alíquota de IPI"), QStringLiteral("Alíquota ICMS"),
                                    QStringLiteral("Base ICMS")};
    if (campo == C::PrecoNf && valor <= 0 &&
        TGravaEntProd(conexao).FParametroParaNF(QStringLiteral("SOLICITAVLRTOTALITEMNFENT")) != QLatin1String("S")) {
        limpa = false;
        return QStringLiteral("Valor unitário não pode ser negativo ou zero.");
    }
    if (campo <= C::BaseIcm && valor < 0)
        return QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo ") +
               nomes[static_cast<int>(campo)] + QLatin1Char('.');
    // Compared with the unit price only when the price is positive. Example: price 10 and discount
    // 10 is refused.
    if (campo == C::DescVlr && precoNf > 0 && valor >= precoNf)
        return QStringLiteral("Desconto deve ser menor que o valor unitário.");
    if (campo == C::DescVlr && valor > totalNf)
        return QStringLiteral("O valor do desconto não pode ser maior que o total da nota.");
    if (campo == C::AliqIpi && valor > 100)
        return QStringLiteral("Aliq. Ipi não pode ser maior que 100.");
    if (campo == C::AliqIcm && valor > 100)
        return QStringLiteral("Aliq. Icm não pode ser maior que 100.");
    const QString t = texto.trimmed();
    // A blank fiscal type passes here. FConfereTipoFiscalEntProd refuses it separately.
    if (campo == C::TipoFisc && !t.isEmpty() && t != QLatin1String("1") && t != QLatin1String("2") &&
        t != QLatin1String("3"))
        return QStringLiteral("Código não cadastrado.");
    if (campo != C::CodTribut)
        return QString();
    // Demanded when typed; an item saved without one keeps the product's.
    if (t.isEmpty())
        return doCampo ? QStringLiteral("Código tributário não pode ficar em branco.") : QString();
    // Written back to the caller already padded: "40" becomes "040".
    texto = t.rightJustified(3, QLatin1Char('0'));
    // Checked against the CST table once it holds the codes.
    if (!TConsultasEntProd(conexao).CodTributAceito(texto))
        return QStringLiteral("Código tributário não cadastrado.");
    return QString();
}

QString FConfereTipoFiscalEntProd(const QString& tipoFisc)
{
    if (tipoFisc.trimmed().isEmpty())
        return QStringLiteral("Tipo Fiscal não pode ficar em branco.");
    return QString();
}

QString FConfereToleranciaOrdemEntProd(TConexao* conexao, const QString& codEmpresa, const QString& numeroOc,
                                       const QString& codProd, double precoTotal)
{
    if (numeroOc.trimmed().isEmpty())
        return QString();
    const double tolerancia = FPrimeiroValor(conexao, QStringLiteral("select first 1 VLRTOLPRODOC from PARATLM")).toDouble();
    // A tolerance of zero in PARATLM turns the check off.
    if (tolerancia == 0)
        return QString();
    // The product code is padded to six digits and the company to two, to match the order rows.
    const QString prod = codProd.trimmed().rightJustified(6, QLatin1Char('0'));
    const double valorOrdem =
        FPrimeiroValor(conexao,
                       QStringLiteral("select coalesce(sum(PRECOUNIT * QUANTIDADE), 0) from OCITENS where CODEMPRESA = "
                                      ":P1 and NUMEROOC = :P2 and CODITEM = :P3 and TIPOITEM = 'A'"),
                       {codEmpresa.trimmed().rightJustified(2, QLatin1Char('0')), numeroOc.trimmed(), prod})
            .toDouble();
    const double total = Arredonda2(precoTotal);
    // Passes when the total is within the order value after rounding, or within order value plus
    // tolerance. Example: order 1000 and tolerance 50 let 1040 pass and refuse 1060.
    if (total <= Arredonda2(valorOrdem) || total <= valorOrdem + tolerancia)
        return QString();
    const QString descricao =
        Entidades::Produto::Descricao(conexao, prod).trimmed();
    return QStringLiteral("O produto ") + prod + QStringLiteral(" - ") + descricao +
           QStringLiteral(" não poderá ser incluído na nota.") + QLatin1Char('\n') +
           QStringLiteral("O valor total do produto ultrapassou o valor total do produto na OC somado ao valor de "
                          "tolerância aceito.");
}

QString FConferePrecoOrdemEntProd(TConexao* conexao, const TCabecalhoEntProd& cab, const QString& codProd,
                                  double precoNf)
{
    if (cab.NumeroOc.trimmed().isEmpty() || !ModoEstritoOc(conexao))
        return QString();
    const double tolerancia = ParametroNumeroOc(conexao, "PERCTOLPRECOOC");
    if (tolerancia == 0)
        return QString();
    const TOrdemCompraEntProd::TProdutoOC oc =
        TOrdemCompraEntProd(conexao).FProdutoOC(cab.CodEmpresa, cab.NumeroOc, codProd, cab.DtEntrada);
    if (!oc.Existe)
        return QString();
    const int casas = static_cast<int>(ParametroNumeroOc(conexao, "DECIMAISVLRENT"));
    // Refused only when the price is higher at the configured decimals and also above the
    // percentage. Example: order price 10.00 with 5% lets 10.50 pass and refuses 10.60.
    if (ArredondaCasas(casas, precoNf) > ArredondaCasas(casas, oc.PrecoUnit) &&
        precoNf > oc.PrecoUnit * (1 + tolerancia / 100))
        return QStringLiteral("Atenção o valor do preço unitário do produto está acima do\npercentual de tolerância "
                              "aceito na OC.");
    return QString();
}

TQuantidadeOrdemEntProd FConfereQuantidadeOrdemEntProd(TConexao* conexao, const TCabecalhoEntProd& cab,
                                                       const QString& codProd, double quantidade, bool alteracao)
{
    TQuantidadeOrdemEntProd r;
    if (cab.NumeroOc.trimmed().isEmpty())
        return r;
    const QString prod = codProd.trimmed().rightJustified(6, QLatin1Char('0'));
    const TOrdemCompraEntProd::TProdutoOC oc =
        TOrdemCompraEntProd(conexao).FProdutoOC(cab.CodEmpresa, cab.NumeroOc, prod, cab.DtEntrada);
    // The quantity of this product already stored on this invoice. Summed across its rows, it is
    // what an alteration replaces.
    const double naNota =
        FPrimeiroValor(conexao,
                       QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from NFENTRI where CODEMPRESA = :P1 and "
                                      "NUMERONF = :P2 and CODFORNEC = :P3 and CODPROD = :P4"),
                       {cab.CodEmpresa, cab.NumeroNf, cab.CodFornec.trimmed().rightJustified(6, QLatin1Char('0')), prod})
            .toDouble();
    const int casas = static_cast<int>(ParametroNumeroOc(conexao, "DECIMAISQTDEENT"));
    // Delivered so far plus the new quantity. On an alteration, the stored quantity is swapped for
    // the typed one. Example: delivered 40, stored 10, typed 15 gives 45.
    const double depois = ArredondaCasas(casas, oc.Entregue + (alteracao ? quantidade - naNota : quantidade));
    const double pedida = ArredondaCasas(casas, oc.Quantidade);
    // This block applies in any mode and with no tolerance.
    if (pedida < depois && FParametroFat(conexao, QStringLiteral("BLOQUEIAENTQUANTMAIOROC")).trimmed() ==
                               QLatin1String("S")) {
        r.Erro = QStringLiteral("Quantidade da NF está maior que a quantidade da OC.");
        return r;
    }
    if (!ModoEstritoOc(conexao))
        return r;
    const double tolerancia = ParametroNumeroOc(conexao, "PERCTOLQTDEOC");
    if (tolerancia == 0)
        return r;
    QString sentido;
    // The tolerance works both ways. Example: 100 ordered with 10% sets 111 as "maior" and 89 as
    // "menor"; 95 passes.
    if (pedida < depois && depois > pedida * (1 + tolerancia / 100))
        sentido = QStringLiteral("maior");
    else if (pedida > depois && depois < pedida * (1 - tolerancia / 100))
        sentido = QStringLiteral("menor");
    if (sentido.isEmpty())
        return r;
    r.Erro = QStringLiteral("O produto ") + prod + QStringLiteral(" não poderá ser incluído na nota.\nSua quantidade está ") +
             sentido +
             QStringLiteral(" que a quantidade da OC\ne ultrapassou o percentual de tolerância aceito.\nVerifique a "
                            "quantidade informada e o percentual de tolerância");
    // On an alteration the caller restores the stored quantity (Volta); on a new item the field is
    // cleared.
    r.Reposicao = alteracao ? TQuantidadeOrdemEntProd::TReposicao::Volta : TQuantidadeOrdemEntProd::TReposicao::Limpa;
    r.Volta = naNota;
    return r;
}

QString FConfereNaoNegativoEntProd(double valor, const QString& titulo)
{
    if (valor < 0)
        return QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo ") + titulo +
               QLatin1Char('.');
    return QString();
}

QString FConfereFreteNf(double freteNf, double totalNf)
{
    const QString negativo = FConfereNaoNegativoEntProd(freteNf, QStringLiteral("Frete NF"));
    if (!negativo.isEmpty())
        return negativo;
    // The negative check comes first, so a negative freight never reaches the comparison with the
    // total.
    if (freteNf > totalNf)
        return QStringLiteral("Valor do frete não deve ser maior que o total da NF.");
    return QString();
}

QString FConfereBaseIcmFreteNf(double baseIcmFrete, double freteNf)
{
    const QString negativo = FConfereNaoNegativoEntProd(baseIcmFrete, QStringLiteral("Base ICMS Frete"));
    if (!negativo.isEmpty())
        return negativo;
    if (baseIcmFrete > freteNf)
        return QStringLiteral("A Base de ICMS do frete não pode ser maior que o valor informado para o Frete.");
    return QString();
}

QString FConfereAliqIcmFreteNf(double aliquota)
{
    const QString negativo = FConfereNaoNegativoEntProd(aliquota, QStringLiteral("Aliq. ICMS frete"));
    if (!negativo.isEmpty())
        return negativo;
    if (aliquota > 100)
        return QStringLiteral("A alíquota de ICMS do frete não pode ser maior que 100%.");
    return QString();
}

void PIcmsFreteSugerido(TConexao* conexao, const QString& codFornec, double freteNf, double& baseIcmFrete,
                        double& aliqIcmFrete)
{
    // Zeros are returned when there is no freight. Otherwise the whole freight is the base, and
    // the rate is ALIQICM of the supplier's state.
    baseIcmFrete = 0;
    aliqIcmFrete = 0;
    if (freteNf <= 0)
        return;
    baseIcmFrete = freteNf;
    aliqIcmFrete = FPrimeiroValor(conexao,
                                  QStringLiteral("select e.ALIQICM from FORNECE f join ESTADOS e on e.ESTADO = f.ESTADO "
                                                 "where f.CODFORNEC = :P1"),
                                  {codFornec.trimmed().rightJustified(6, QLatin1Char('0'))})
                       .toDouble();
}

TConferenciaFimCabecalhoEntProd FConfereFimCabecalhoEntProd(const TFimCabecalhoEntProd& d)
{
    using C = TCampoFimCabecalhoEntProd;
    // Builds the refusal: message, field to focus, and whether it is only informational.
    const auto recusa = [](const QString& erro, C campo, bool informacao = false) {
        return TConferenciaFimCabecalhoEntProd{erro, campo, informacao};
    };
    // An entry that makes cash falls in the branch's open cash period (a
    // branch with no period set is left to the cash writer's own checks).
    if (!d.ContaCxa.trimmed().isEmpty() && (d.IntCxa.startsWith(QLatin1Char('2')) || d.IntCxa.startsWith(QLatin1Char('3')))
        && d.DtEntrada.isValid() && d.InicioCaixa.isValid() && d.FimCaixa.isValid()
        && (d.DtEntrada < d.InicioCaixa || d.DtEntrada > d.FimCaixa))
        return recusa(QStringLiteral("Esta operação de entrada gera caixa, mas, a data de entrada está \rfora do período de "
                                     "lançamentos definido no sistema de caixa!\rCaso necessário, mude a data em: "
                                     "\"Caixa -> Movimento -> Período de lançamentos\"."),
                      C::DtEntrada);
    const bool conhecimento = !d.NumeroConhec.trimmed().isEmpty();
    // A date is empty when nothing but the slashes remains, as in "  /  /    ".
    const auto semData = [](const QString& t) { return QString(t).remove(QLatin1Char('/')).trimmed().isEmpty(); };
    // A deletion skips the freight bill checks.
    if (!d.Exclusao && conhecimento) {
        if (d.CodTranspt.trimmed().isEmpty())
            return recusa(QStringLiteral("Deve ser informado uma transportadora para o conhecimento."), C::CodTranspt);
        // The order's freight window has no issue date to type: an entry
        // from a purchase order is not held for it.
        if (semData(d.DtConhec) && d.NumeroOc.trimmed().isEmpty())
            return recusa(QStringLiteral("Deve ser informado uma data de emissão para o conhecimento."), C::DtConhec);
    }
    // A blank freight type is treated as CIF ("C").
    const QString tipo = d.CifFob.trimmed().isEmpty() ? QStringLiteral("C") : d.CifFob.trimmed();
    const QString semVencimento = QStringLiteral("Para gravar a nota é necessário informar a data vencimento do frete.");
    // An entry from a purchase order takes its freight bill from the order's
    // freight window, which checks these values itself before they reach
    // the header.
    if (tipo == QLatin1String("F") && d.NumeroOc.trimmed().isEmpty()) {
        if (d.FreteConhec == 0)
            return recusa(QStringLiteral("Para tipo de frete FOB o valor do campo \"Frete Conhec.\" não pode ser zero."),
                          C::FreteConhec, true);
        if (d.VencFreteAberto && semData(d.VencFrete) && !d.PermiteVencBranco)
            return recusa(semVencimento, C::VencFrete);
    }
    // Holds whether or not the entry comes from a purchase order.
    if ((d.GeraLivros == QLatin1String("0") || d.GeraLivros == QLatin1String("1")) && d.FreteConhec > 0
        && d.CodTranspt.trimmed().isEmpty())
        return recusa(QStringLiteral("Operações que geram livros fiscais e que tenham frete de conhecimento a\r"
                                     "transportadora é obrigatória, e seus dados devem estar cadastrados corretamente."),
                      C::CodTranspt);
    // Every FOB entry needs the carrier's account, order or not. A default-built result is the
    // pass.
    if (tipo == QLatin1String("F") && !d.TransptComConta)
        return recusa(QStringLiteral("É necessária uma conta contábil associada ao fornecedor da transportadora."), C::Nenhum);
    return {};
}
