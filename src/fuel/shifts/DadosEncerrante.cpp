/*
 * Computes the figures of a shift closing that derive from other figures: each attendant's amount
 * handed in, the fuel product rows built from the nozzles' litres out, and the cash and movement
 * totals with their differences. It also produces the text rows of the nozzle and product grids.
 * Totais reads only Produtos and Frentistas, so the fuel rows reflect the current nozzle readings
 * only after PMontaProdutosCombustivel has run. Money is rounded to two decimals and litres to
 * three.
 */
#include "fuel/shifts/DadosEncerrante.h"

#include "core/FuncoesNumero.h"

#include <algorithm>
#include <cmath>

double TFrentistaCaixa::Total() const
{
    // Own consumption, supplies, withdrawals, change cheques and the exchange and receipt amounts
    // are left out of this sum.
    return Dinheiro + Cheque + Cartao + Convenio + Credito + PreDatado + Receber + Tickets + CTF + CartaFrete + Vales
           + DespDinheiro + DespChequeTroco;
}

bool TTotaisEncerrante::Confere() const
{
    // Comparing whole cents avoids floating-point noise. For example, 100.004 and 99.996 both
    // round to 10000 cents, so they agree.
    return std::llround(Caixa * 100) == std::llround(Movimento * 100);
}

// For example, 50.0 litres out and 48.2 litres on coupons give 1.8.
double TDadosEncerrante::LitrosSemCupom(const TLinhaBico& l) { return Arred3(l.Saida - l.LitrosVenda); }

void TDadosEncerrante::PMontaProdutosCombustivel(const std::function<double(const QString&, const QString&)>& precoCusto)
{
    // Non-fuel rows are set aside and appended after the fuel rows, so a rebuild replaces only the
    // fuel rows and running it again does not double them.
    std::vector<TProdutoEncerrante> outros;
    for (const TProdutoEncerrante& p : Produtos)
        if (p.Flag != QLatin1String("*"))
            outros.push_back(p);
    Produtos.clear();
    for (const TLinhaBico& b : Bicos) {
        // A nozzle with no litres out, or negative litres out, adds no row.
        if (b.Saida <= 0)
            continue;
        auto it = std::find_if(Produtos.begin(), Produtos.end(), [&](const TProdutoEncerrante& p) {
            return p.CodProd == b.CodProd && p.CodGrade == b.CodGrade;
        });
        // The first nozzle of a product and grade sets the row's description, unit price and cost;
        // later nozzles only add to its sums. A null precoCusto gives a cost of 0.
        if (it == Produtos.end()) {
            TProdutoEncerrante p;
            p.CodProd = b.CodProd;
            p.CodGrade = b.CodGrade;
            p.Descricao = b.Descricao;
            p.VlrUnit = b.PrecoVenda;
            p.Flag = QStringLiteral("*");
            p.PrecoCusto = precoCusto ? Arred3(precoCusto(b.CodProd, b.CodGrade)) : 0;
            Produtos.push_back(p);
            // it is taken again after push_back, so a reallocation cannot leave it dangling.
            it = Produtos.end() - 1;
        }
        // Two nozzles of the same fuel and tank with 100 and 50 litres give one row of 150 litres.
        it->Quantidade = Arred3(it->Quantidade + b.Saida);
        it->VlrDesc = Arred3(it->VlrDesc + b.VlrDesc);
        // TotalItem is summed without rounding, unlike the other sums.
        it->TotalItem += b.VlrVenda;
        it->TotalBomba = ArredondaCasas(2, it->TotalBomba + b.VlrBomba);
    }
    Produtos.insert(Produtos.end(), outros.begin(), outros.end());
}

TTotaisEncerrante TDadosEncerrante::Totais() const
{
    TTotaisEncerrante t;
    TFrentistaCaixa& s = t.Soma;
    for (const TFrentistaCaixa& f : Frentistas) {
        s.Dinheiro += f.Dinheiro;
        s.ConsumoProprio += f.ConsumoProprio;
        s.Cartao += f.Cartao;
        s.Cheque += f.Cheque;
        s.PreDatado += f.PreDatado;
        s.Convenio += f.Convenio;
        s.Tickets += f.Tickets;
        s.Receber += f.Receber;
        s.Sangria += f.Sangria;
        s.Suprimento += f.Suprimento;
        s.CartaFrete += f.CartaFrete;
        s.CTF += f.CTF;
        s.Credito += f.Credito;
        s.ChTroco += f.ChTroco;
        s.Vales += f.Vales;
        s.TrocaCheque += f.TrocaCheque;
        s.TrocaPreDatado += f.TrocaPreDatado;
        s.TrocaCartaFrete += f.TrocaCartaFrete;
        s.TrocaCartao += f.TrocaCartao;
        s.TrocaDinheiro += f.TrocaDinheiro;
        s.TrocaChequeTroco += f.TrocaChequeTroco;
        s.RecCheque += f.RecCheque;
        s.RecPreDatado += f.RecPreDatado;
        s.RecCartaFrete += f.RecCartaFrete;
        s.RecCartao += f.RecCartao;
        s.RecDinheiro += f.RecDinheiro;
        s.RecDinheiroTroco += f.RecDinheiroTroco;
        s.RecChequeTroco += f.RecChequeTroco;
        s.DespDinheiro += f.DespDinheiro;
        s.DespChequeTroco += f.DespChequeTroco;
    }
    double vendas = 0, bomba = 0;
    for (const TProdutoEncerrante& p : Produtos) {
        vendas += p.TotalItem;
        // Fuel rows count their pump total and other products their coupon total. For example,
        // fuel at 500 pump and 498 coupon, plus a product at 20, with own consumption of 10, give
        // vendas 518 and bomba 520, so MovimentoAux is 510.
        bomba += p.Flag == QLatin1String("*") ? p.TotalBomba : p.TotalItem;
    }
    t.MovimentoAux = ArredondaCasas(2, bomba - s.ConsumoProprio);
    // Total is taken on the summed attendant, so the rounding happens once.
    t.Caixa = ArredondaCasas(2, s.Total());
    t.Movimento = ArredondaCasas(2, vendas - s.ConsumoProprio + s.Suprimento - s.Sangria);
    t.Diferenca = ArredondaCasas(2, t.Caixa - t.Movimento);
    t.DiferencaECF_Bomba = ArredondaCasas(2, t.Movimento - t.MovimentoAux);
    return t;
}

namespace {
QString LeituraEncerrante(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.000"), v).trimmed(); }
QString LitrosEncerrante(double v) { return FFormataValorMascara(QStringLiteral("0.000"), v); }
} // namespace

QStringList FTextosBicoEncerrante(const TLinhaBico& b)
{
    return {b.CodBico, b.Descricao, LeituraEncerrante(b.Inicial), LeituraEncerrante(b.Final),
            LeituraEncerrante(b.Afericao), LitrosEncerrante(b.Saida)};
}

QStringList FTextosProdutoEncerrante(const TProdutoEncerrante& p)
{
    // Grade "0101" is shown as "01/01"; the standard grade "0000" is shown as empty.
    const QString tanque = p.CodGrade == QLatin1String("0000") ? QString() : p.CodGrade.left(2) + QLatin1Char('/') + p.CodGrade.mid(2);
    return {p.CodProd,
            p.Descricao,
            LitrosEncerrante(p.Quantidade),
            LitrosEncerrante(p.VlrUnit),
            LitrosEncerrante(p.VlrDesc),
            FFormataValorMascara(QStringLiteral("0.00"), p.TotalBomba),
            LitrosEncerrante(p.TotalItem),
            tanque};
}
