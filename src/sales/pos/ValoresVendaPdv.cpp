/*
 * Does the sale's money arithmetic on plain numbers held in TValoresVendaPdv, with no database and
 * no screen. TotalGeral is both input and output: PSomaLinhas fills it with the lines' sum, and
 * the discount methods divide by it. PAplicaDesconto and PSomaFrete then change it in place.
 * PAplicaDesconto uses PercDescontoVenda as last set, and FPercentualParaMaximo is what sets it
 * here, so that call has to come first.
 */
#include "sales/pos/ValoresVendaPdv.h"

#include "core/FuncoesNumero.h"

// Linear search by product code; an empty gift list answers false.
bool TValoresVendaPdv::FItemBrinde(const QString& codProd) const
{
    for (const TBrindeOrc& b : BrindesOrc)
        if (b.CodProd == codProd)
            return true;
    return false;
}

// Each line is rounded to the cent before it is added, so 10.004 + 10.004 gives 20.00, not 20.01.
void TValoresVendaPdv::PSomaLinhas(const QVector<double>& totaisLinhas)
{
    TotalGeral = 0;
    for (double t : totaisLinhas)
        TotalGeral += FArredondaDecimais(2, t);
}

// Example: TotalGeral 200, DescontoVlr 10, sale type 5, DescontoPerc 2, no promotion: 7 +
// 10*100/200 = 12. With a promotion only the value's 5 counts. A zero total skips the division.
double TValoresVendaPdv::FPercentualDesconto(double descontoTipoVenda) const
{
    const double p = FPercentuaisContam() ? descontoTipoVenda + DescontoPerc : 0;
    double v = 0;
    if (DescontoVlr != 0 && TotalGeral != 0)
        v = DescontoVlr * 100 / TotalGeral;
    return p + v;
}

double TValoresVendaPdv::FPercentualGravacao(double descontoTipoVenda, bool vendaDeOrcamento) const
{
    return vendaDeOrcamento && DescPromocaoOrc > 0 ? 0 : descontoTipoVenda + DescontoPerc;
}

// Example of a quote sale: TotalGeral 1000, DescPromocaoOrc 100, DescontoVlr 190 gives
// (190-100)*100/(1000-100) = 10. Otherwise the percentage passed in is kept.
double TValoresVendaPdv::FPercentualParaMaximo(double percentual, bool vendaDeOrcamento)
{
    PercDescontoVenda = percentual;
    const double itens = TotalGeral;
    if (vendaDeOrcamento && DescontoVlr != 0 && itens - DescPromocaoOrc != 0)
        PercDescontoVenda = (DescontoVlr - DescPromocaoOrc) * 100 / (itens - DescPromocaoOrc);
    return PercDescontoVenda;
}

void TValoresVendaPdv::PAplicaDesconto(bool arredonda)
{
    const double desconto = TotalGeral * PercDescontoVenda / 100;
    TotalGeral = TotalGeral - (arredonda ? ArredondaCasas(2, desconto) : desconto);
}

void TValoresVendaPdv::PSomaFrete(double taxaAumento)
{
    TotalGeral += Frete + Frete * taxaAumento / 100;
}

// Example: descontoPerc 7 with sale type 5 leaves DescontoPerc 2. With promotion 100 over
// TotalGeral 1000, DescontoVlr grows by 900*(5+2)/100 = 63.
void TValoresVendaPdv::PAssumeDescontosOrcamento(double descPromocao, double descontoVlr, double descontoPerc,
                                                  double descontoTipoVenda)
{
    DescPromocaoOrc = descPromocao;
    DescontoVlr = descontoVlr;
    DescontoPerc = descontoPerc - descontoTipoVenda;
    if (DescPromocaoOrc > 0)
        DescontoVlr += (TotalGeral - DescPromocaoOrc) * (descontoTipoVenda + DescontoPerc) / 100;
}

double TValoresVendaPdv::FRetiraBrinde(const TBrindeOrc& brinde, double quantidadeLinha)
{
    const double resta = quantidadeLinha - brinde.Quantidade;
    DescontoVlr -= brinde.PrecoUnit * brinde.Quantidade;
    if (resta <= 0 && DescontoVlr < 0)
        DescontoVlr = 0;
    return resta;
}

void TValoresVendaPdv::LimpaValoresVenda()
{
    TotalGeral = 0;
    DescontoVlr = 0;
    DescontoPerc = 0;
    Frete = 0;
    QtdFrete = 0;
}
