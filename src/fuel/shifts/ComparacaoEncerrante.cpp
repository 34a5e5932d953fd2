/*
 * Builds the sale-against-closing comparison as text rows ready to show. Compara runs Vendas,
 * Encerrante and Caixa in that order, and Encerrante depends on it: it lists exactly the nozzles
 * Vendas put on the sales side, so both nozzle grids line up row by row. Vendas reads the
 * registered nozzles and the litres sold since the closing's opening controls. Encerrante takes
 * the stored readings and products from the closing handed over, and Caixa sets coupon payments
 * against the stored closing header. Progress goes through the optional callbacks in passos.
 */
#include "fuel/shifts/ComparacaoEncerrante.h"

#include "core/FuncoesNumero.h"
#include "core/db/QueryBdeDbExpress.h"
#include "fuel/shifts/ConsultasComparaEncerra.h"
#include "fuel/shifts/GradeTanque.h"
#include "fuel/shifts/LeitorEncerrante.h"

#include <algorithm>

namespace {

// Readings, quantities and unit prices get three decimals; item totals get two.
QString TresComparacao(double v) { return FFormataValorMascara(QStringLiteral("0.000"), v); }
QString DoisComparacao(double v) { return FFormataValorMascara(QStringLiteral("0.00"), v); }

// Counts one step and reports the new count when a callback is set.
void PassoComparacao(const TPassosComparacao& passos, int& passo)
{
    ++passo;
    if (passos.Valor)
        passos.Valor(passo);
}

// Compares grade codes as strings; the sorts using it are stable, so products of one grade keep
// their order.
bool PorGrade(const TProdutoEncerrante& a, const TProdutoEncerrante& b) { return a.CodGrade < b.CodGrade; }

} // namespace

TComparacaoEncerrante TComparaEncerrante::Compara(const TPassosComparacao& passos) const
{
    TComparacaoEncerrante r;
    int passo = 0;
    // Must run after Vendas, because Encerrante reads r.VendaBicos.
    Vendas(r, passos, passo);
    Encerrante(r, passos, passo);
    Caixa(r);
    return r;
}

void TComparaEncerrante::Vendas(TComparacaoEncerrante& r, const TPassosComparacao& passos, int& passo) const
{
    const TConsultasComparaEncerra consultas(m_conexao);
    const TLeitorEncerrante leitor(m_conexao);
    const auto bicos = consultas.FAbreBicos(m_fechamento.CodEmpresa);
    TQueryBdeDbExpress& q = *bicos;
    // With no nozzles no sales row is made, so Encerrante lists no nozzles either; Caixa still
    // runs.
    if (q.IsEmpty()) {
        r.Aviso = QStringLiteral("Não há bombas cadastradas!");
        return;
    }
    // The maximum is the nozzle count; the steps are one at the start plus one per nozzle read,
    // inactive ones included.
    if (passos.Maximo)
        passos.Maximo(consultas.FQtdeBicos(m_fechamento.CodEmpresa));
    passo = 0;
    PassoComparacao(passos, passo);
    // Sales products: the coupons' fuel by tank, in grade order.
    std::vector<TProdutoEncerrante> aux;
    auto acha = [&](const QString& prod, const QString& grade) {
        return std::find_if(aux.begin(), aux.end(),
                            [&](const TProdutoEncerrante& p) { return p.CodProd == prod && p.CodGrade == grade; });
    };
    for (; !q.Eof(); q.Next()) {
        PassoComparacao(passos, passo);
        // An inactive nozzle is skipped after its step is counted.
        if (q.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() == QLatin1String("N"))
            continue;
        TLinhaBico b;
        b.CodBico = q.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed();
        b.CodProd = q.FieldByName(QStringLiteral("PRODTANQUE")).AsString().trimmed();
        b.CodGrade = FCodGradeTanque(q.FieldByName(QStringLiteral("CODTANQUE")).AsString());
        // The reading the closing started from.
        for (const TLinhaBico& f : m_fechamento.Bicos)
            if (f.CodBico == b.CodBico)
                b.Inicial = f.Inicial;
        // The reader fills b with the litres, value and discount sold through this nozzle since
        // the opening controls. If no closing nozzle has this code, Inicial stays as constructed;
        // with duplicate codes the last one wins.
        leitor.FLitrosVendidosBico(m_fechamento.CodEmpresa, b.CodBico, m_fechamento.Controles, b);
        // The final reading wraps at VIRABOMBA: with a limit of 1000000, a start of 999900 and 250
        // litres sold, 1000150 exceeds the limit and 150 is shown. A limit of 0 never wraps.
        const double vira = q.FieldByName(QStringLiteral("VIRABOMBA")).AsFloat();
        double final_ = b.Inicial + b.LitrosVenda;
        if (vira > 0 && final_ > vira)
            final_ -= vira;
        // With litres and a value sold, the price is the undiscounted average: 580 plus a 20
        // discount over 100 litres gives 6.000. Otherwise it is PRECOVENDA.
        double preco = q.FieldByName(QStringLiteral("PRECOVENDA")).AsFloat();
        if (b.LitrosVenda > 0 && b.VlrVenda > 0)
            preco = (b.VlrVenda + b.VlrDesc) / b.LitrosVenda;
        const QString descricao = q.FieldByName(QStringLiteral("PRODUTO")).AsString().trimmed();
        r.VendaBicos.append({b.CodBico, descricao + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("TANQUE")).AsString().trimmed(),
                             TresComparacao(b.Inicial), TresComparacao(final_), TresComparacao(0), TresComparacao(b.LitrosVenda)});
        // Only nozzles that sold add to the product totals, keyed by product and grade. The first
        // such nozzle fixes the description, cut to 20 characters, and the unit price.
        if (b.LitrosVenda > 0) {
            auto it = acha(b.CodProd, b.CodGrade);
            if (it == aux.end()) {
                TProdutoEncerrante p;
                p.CodProd = b.CodProd;
                p.CodGrade = b.CodGrade;
                p.Descricao = descricao.left(20);
                p.VlrUnit = preco;
                p.Flag = QStringLiteral("*");
                aux.push_back(p);
                it = aux.end() - 1;
            }
            it->Quantidade += b.LitrosVenda;
            it->VlrDesc += b.VlrDesc;
            it->TotalItem += b.VlrVenda;
        }
    }
    // Fuel the closing holds and the coupons do not: listed with zeros.
    for (const TProdutoEncerrante& f : m_fechamento.Produtos)
        if (f.Flag == QLatin1String("*") && acha(f.CodProd, f.CodGrade) == aux.end()) {
            // The product keeps the closing's description and unit price, with quantity, discount
            // and total set to zero.
            TProdutoEncerrante p = f;
            p.Quantidade = p.VlrDesc = p.TotalItem = 0;
            aux.push_back(p);
        }
    // Sorted by grade, the same order Encerrante gives the closing products.
    std::stable_sort(aux.begin(), aux.end(), PorGrade);
    for (const TProdutoEncerrante& p : aux)
        r.VendaProdutos.append({p.CodProd, p.Descricao, TresComparacao(p.Quantidade), TresComparacao(p.VlrUnit),
                                TresComparacao(p.VlrDesc), DoisComparacao(p.TotalItem), FCodTanqueDaGrade(p.CodGrade)});
}

void TComparaEncerrante::Encerrante(TComparacaoEncerrante& r, const TPassosComparacao& passos, int& passo) const
{
    // Starting at -1 makes the first step report 0, restarting the bar for this pass with one step
    // per nozzle.
    passo = -1;
    PassoComparacao(passos, passo);
    // The closing's readings of the nozzles listed on the sales side.
    for (const QStringList& venda : std::as_const(r.VendaBicos)) {
        // If the closing has no nozzle with this code, the row shows the readings of a default
        // TLinhaBico.
        const QString bico = venda.at(0);
        TLinhaBico f;
        for (const TLinhaBico& b : m_fechamento.Bicos)
            if (b.CodBico == bico)
                f = b;
        r.EncBicos.append({bico, venda.at(1), TresComparacao(f.Inicial), TresComparacao(f.Final), TresComparacao(f.Afericao),
                           TresComparacao(f.Saida)});
        PassoComparacao(passos, passo);
    }
    std::vector<TProdutoEncerrante> produtos = m_fechamento.Produtos;
    std::stable_sort(produtos.begin(), produtos.end(), PorGrade);
    const TConsultasComparaEncerra consultas(m_conexao);
    for (const TProdutoEncerrante& p : produtos) {
        QString descricao = p.Descricao;
        // Fuel items, flagged *, get their tank from the grade with its description appended;
        // other items show 00/00.
        const bool combustivel = p.Flag == QLatin1String("*");
        const QString tanque = combustivel ? FCodTanqueDaGrade(p.CodGrade) : QStringLiteral("00/00");
        if (combustivel)
            descricao += QStringLiteral(" - ") + consultas.FDescricaoTanque(m_fechamento.CodEmpresa, tanque).trimmed();
        r.EncProdutos.append({p.CodProd, descricao, TresComparacao(p.Quantidade), TresComparacao(p.VlrUnit),
                              TresComparacao(p.VlrDesc), DoisComparacao(p.TotalItem), tanque});
    }
}

void TComparaEncerrante::Caixa(TComparacaoEncerrante& r) const
{
    const TConsultasComparaEncerra consultas(m_conexao);
    // Sales side: what the attendants' coupons were paid with.
    double dinheiro = 0, cartao = 0, cheque = 0, pre = 0, notinhas = 0, tickets = 0, prazo = 0;
    // Every coupon of each attendant's control adds to the totals per payment form; the movement
    // is the sum of the seven forms.
    for (const TFrentistaCaixa& f : m_fechamento.Frentistas) {
        const auto cupons = consultas.FAbreCupons(f.CodVendedor, f.Controle);
        TQueryBdeDbExpress& q = *cupons;
        for (; !q.Eof(); q.Next()) {
            auto v = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
            cheque += v("VLRCHEQUE");
            pre += v("VLRCHPREDATADO");
            dinheiro += v("VLRDINHEIRO");
            cartao += v("VLRCARTAO");
            notinhas += v("VLRCONVENIO");
            tickets += v("VLRTICKET");
            prazo += v("VLRRECEBER");
        }
    }
    const double movimento = cheque + pre + dinheiro + cartao + notinhas + tickets + prazo;
    // Closing side: the stored header.
    const auto fechamento = consultas.FAbreFechamento(m_fechamento.CodEmpresa, m_fechamento.DtEncerra, m_fechamento.CodTurno);
    TQueryBdeDbExpress& c = *fechamento;
    // Without a stored header every closing value reads 0, so each difference equals the sales
    // total.
    auto enc = [&](const char* coluna) { return c.IsEmpty() ? 0.0 : c.FieldByName(QString::fromLatin1(coluna)).AsFloat(); };
    const struct {
        const char* venda;
        double valor;
        const char* enc;
        const char* coluna;
        const char* dif;
    } linhas[] = {
        {"Dinheiro", dinheiro, "DinheiroEnc", "DINHEIRO", "DifDinheiro"},
        {"Cartao", cartao, "CartaoEnc", "CARTAO", "DifCartao"},
        {"Cheque", cheque, "ChequeEnc", "CHEQUE", "DifCheque"},
        {"PreDatado", pre, "PreDatadoEnc", "CHEQUEPRE", "DifPreDatado"},
        {"Notinhas", notinhas, "NotinhasEnc", "NOTAS", "DifNotinha"},
        {"Tickets", tickets, "TicketEnc", "TICKETS", "DifTicket"},
        {"Prazo", prazo, "PrazoEnc", "PRAZO", "DifPrazo"},
        {"Movimento", movimento, "MovimentoEnc", "TOTMOVIMENTO", "DifMovimento"},
    };
    const QString m = QStringLiteral("#,###,###,##0.00");
    // Differences here are sale minus closing: 1200 in coupon cash against 1150 stored gives 50.
    // The names are the dialog's field names.
    for (const auto& l : linhas) {
        const double e = enc(l.coluna);
        r.Caixa.append({QString::fromLatin1(l.venda), QString::fromLatin1(l.enc), QString::fromLatin1(l.dif),
                        FFormataValorMascara(m, l.valor).trimmed(), FFormataValorMascara(m, e).trimmed(),
                        FFormataValorMascara(m, l.valor - e).trimmed()});
    }
}
