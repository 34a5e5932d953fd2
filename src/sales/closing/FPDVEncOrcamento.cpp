// "Finalizar Venda": a sale imported from a quote takes over the quote's
// payment (its instalments, payment form, service fee and returned
// discount), and the payment kinds other than the one the quote was made
// for (post-dated cheques, agreements or receivables) are refused.
#include "sales/closing/FPDVEnc.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "sales/closing/DadosFechamentoOrcamento.h"
#include "sales/pos/ParametrosPdv.h"

#include <QDate>
#include <QLineEdit>
#include <algorithm>

QString TFPDVEnc::FFormaPagtoOrcamento() const
{
    return TDadosFechamentoOrcamento(m_tela->ConexaoVenda(), m_dados.EmpresaOrcamento, m_dados.CodOrcamento).FFormaPagto();
}

void TFPDVEnc::PAssumePagamentoOrcamento()
{
    if (m_dados.CodOrcamento.isEmpty())
        return;
    const TPagamentoOrcamento q =
        TDadosFechamentoOrcamento(m_tela->ConexaoVenda(), m_dados.EmpresaOrcamento, m_dados.CodOrcamento).FPagamento();
    if (!q.Encontrado)
        return;
    const double taxa = q.TaxaServico;
    const double total = m_dados.TotalVenda;
    const double soma = q.FSomaParcelas();
    const bool totaisBatem = ArredondaCasas(2, total) == ArredondaCasas(2, m_dados.TotalOrcamento - taxa);
    // A quote financed through a finance company hands over its financing
    // and nothing else of its payment.
    if (m_par->Tlm(QStringLiteral("PDVIMPORTAFORMAPAGORC")) == QLatin1String("S") && ArredondaCasas(2, soma) == ArredondaCasas(2, total + taxa) &&
        !FCarregaFinancOrcamento())
        PAssumeFormaOrcamento(q, soma, taxa, totaisBatem);
    // The quote's service fee goes into the surcharge, which stays fixed.
    m_totais.Acrescimo += taxa;
    Acrescimo->setEnabled(false);
    PValorTroco();
}

void TFPDVEnc::PAssumeFormaOrcamento(const TPagamentoOrcamento& q, double soma, double taxa, bool totaisBatem)
{
    const TDadosFechamentoOrcamento orcamento(m_tela->ConexaoVenda(), m_dados.EmpresaOrcamento, m_dados.CodOrcamento);
    const double total = m_dados.TotalVenda;
    const double totalOrcamento = q.TotalOrcamento;
    const QString forma = q.CodForma;
    const QString descricao = orcamento.FDescricaoForma(forma);
    const QString formaConv = m_par->Cad(QStringLiteral("FORMAPGTOCONV")).trimmed();
    const bool chequePre = [&] {
        const QString f = m_par->Cad(QStringLiteral("FORMAPGTOCHPRE")).trimmed();
        return !f.isEmpty() && f == forma;
    }();
    const bool encargoNoItem = m_tela->FIncluiEncargoItemVenda();
    // The surcharge of the sale's payment term over the sale's total.
    auto ajustePrazo = [&]() {
        const double aumento = orcamento.FAumentoPrazo(m_dados.CodPrazo.trimmed());
        if (aumento != 0)
            m_estado.AjustePrazo = ArredondaCasas(2, total * aumento / 100);
        if (encargoNoItem)
            m_estado.AjustePrazo = 0;
    };
    // The surcharge the quote leaves: never below 0, and none when the
    // term's surcharge is already in the item prices.
    auto acrescimo = [&](double valor) { m_totais.Acrescimo = encargoNoItem ? 0.0 : std::max(0.0, valor); };
    // The quote's receivables as the closing's.
    auto receber = [&](double valor) {
        m_preenchendoValorRec = true;
        ValorRec->SetValor(ValorRec->Valor() + valor);
        m_preenchendoValorRec = false;
        m_estado.VlrReceber = ValorRec->Valor();
        m_totais.ValorPago += ValorRec->Valor();
        m_totais.TotalRestante = std::max(0.0, m_totais.TotalVenda - m_totais.ValorPago);
    };
    if (!formaConv.isEmpty() && formaConv == forma) {
        if (totaisBatem) {
            ValorConv->SetValor(ValorConv->Valor() + totalOrcamento);
            m_dados.CodPrazo.clear();
            CodPrazo->clear();
            for (int i = 0; i < 6; ++i)
                m_estado.ParcelasDigitadas[i] = Registro();
            acrescimo(ValorConv->Valor() - total);
            ajustePrazo();
        }
        return;
    }
    const QString prazo = q.CodPrazo.trimmed();
    const bool carteira = prazo == QLatin1String("000") || descricao == QLatin1String("CARTEIRA");
    const QDate movimento = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData()
                                                                          : QDate::currentDate();
    if (q.VlrParc[0] > 0 && !carteira && !descricao.isEmpty()) {
        if (chequePre) {
            // The cheque keeps the surcharge as it comes out.
            if (totaisBatem) {
                ValorCh->SetValor(ValorCh->Valor() + totalOrcamento);
                m_totais.Acrescimo = ValorCh->Valor() - total - taxa;
            }
            Dt_Emissao->SetData(movimento);
            Dt_Entrada->SetData(q.VencParc[0]);
            CodCliente->setText(q.CodCliente);
            return;
        }
        // Typed instalments, their due dates moved by the days since the quote.
        const QVector<Registro> parcelas = FParcelasOrcamentoPdv(q, movimento);
        std::copy(parcelas.cbegin(), parcelas.cend(), m_estado.ParcelasDigitadas.begin());
        m_parcelasInformadas = true;
        receber(soma);
        acrescimo(m_totais.ValorPago + q.DescontoDevol - total - taxa);
        ajustePrazo();
        return;
    }
    // Paid at sight or kept in the store's own portfolio: nothing to receive.
    if (carteira) {
        if (totaisBatem) {
            m_preenchendoValorRec = true;
            ValorRec->SetValor(0);
            m_preenchendoValorRec = false;
            acrescimo(totalOrcamento - total - taxa);
        }
        return;
    }
    // No first instalment: the quote's whole total on its term and customer.
    if (descricao.isEmpty() || prazo.isEmpty() || q.CodCliente.trimmed().isEmpty())
        return;
    CodCliente->setText(q.CodCliente);
    acrescimo(totalOrcamento - total - taxa);
    if (!totaisBatem)
        return;
    if (chequePre) {
        ValorCh->SetValor(ValorCh->Valor() + totalOrcamento);
        return;
    }
    receber(totalOrcamento);
    CodPrazo->setText(prazo);
}

bool TFPDVEnc::FDepositoRecusadoOrcamento()
{
    const QString recusa = FRecusaDepositoOrcamentoPdv(*m_par, FFormaPagtoOrcamento());
    if (!recusa.isEmpty())
        MsgAviso(recusa);
    return !recusa.isEmpty();
}

bool TFPDVEnc::FFormaRecusadaOrcamento(char forma)
{
    const QString recusa = FRecusaFormaOrcamentoPdv(*m_par, FFormaPagtoOrcamento(), forma);
    if (recusa.isEmpty())
        return false;
    if (forma == 'D') {
        MsgInformacao(recusa);
        Entrada->SetValor(0);
    } else {
        MsgAviso(recusa);
    }
    return true;
}
