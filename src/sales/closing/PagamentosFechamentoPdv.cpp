/*
 * Gathers, from the closing's state, the payment data the profitability reads.
 * FPagamentosRentabilidadePdv copies the totals and each payment kind's value. It then attaches
 * the tables that FPagamentoRentabilidadePdv builds from the cheque, agreement, financing and
 * instalment arrays.
 */
#include "sales/closing/PagamentosFechamentoPdv.h"

#include "sales/closing/FinanciamentoPdv.h"

TPagamentoRentabilidade FPagamentoRentabilidadePdv(const TEstadoFechamentoPdv& estado)
{
    TPagamentoRentabilidade p;
    // Each array ends at its first empty entry. Removed and cash cheques are left out, and a due
    // date not in dd/MM/yyyy gives an invalid date.
    for (const DadosChequePdv& ch : estado.ArrayCh) {
        if (ch.Vazio())
            break;
        if (!ch.Removido() && !ch.AVista())
            p.Cheques << qMakePair(QDate::fromString(ch.Dt_Entrada, QStringLiteral("dd/MM/yyyy")), ch.Valor);
    }
    for (const DadosConvenio& cv : estado.ArrayConv) {
        if (cv.Vazio())
            break;
        p.Convenios << qMakePair(cv.Convenio, cv.Valor);
    }
    // Without informed financing, the financing fields keep their defaults.
    if (estado.FinanciamentoInformado) {
        p.FinCodFinanceira = estado.DadosFinanc.CodFinanceira;
        p.FinCodPlano = estado.DadosFinanc.CodPlano;
        p.FinCodForma = FCodFormaPgtoFinanc(estado.DadosFinanc.FormaPgto);
        p.FinValor = estado.DadosFinanc.VlrFinanciar;
        p.FinMensalidade = estado.DadosFinanc.Mensalidade;
    }
    // Instalments stop at the first blank due date.
    for (const Registro& parcela : estado.ParcelasDigitadas) {
        if (parcela.Vencimento.trimmed().isEmpty())
            break;
        p.Parcelas << qMakePair(QDate::fromString(parcela.Vencimento, QStringLiteral("dd/MM/yyyy")), parcela.Valor);
    }
    p.VlrReceber = estado.VlrReceber;
    return p;
}

TPagamentosRentabilidadePdv FPagamentosRentabilidadePdv(const TTotaisFechamentoPdv& totais)
{
    const TEstadoFechamentoPdv& e = totais.E;
    TPagamentosRentabilidadePdv p;
    p.TotalVenda = totais.TotalVenda;
    p.Desconto = totais.Desconto;
    p.Dinheiro = e.VlrDinheiro;
    p.Cheque = e.VlrCheque;
    p.ChequePre = e.VlrChPredatado;
    p.Receber = e.VlrReceber;
    p.Convenio = e.VlrConvenio;
    p.Deposito = e.VlrDeposito;
    p.Financiado = e.FinanciamentoInformado ? e.DadosFinanc.VlrFinanciar : 0;
    p.Tabelas = FPagamentoRentabilidadePdv(e);
    return p;
}
