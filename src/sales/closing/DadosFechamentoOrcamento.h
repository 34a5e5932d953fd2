#pragma once

// What the closing reads of the quote a sale was imported from: its payment
// form, its payment (instalments, service fee, returned discount), the
// description of the form, the surcharge of a payment term and the exchange
// the quote carries. Plain code on the sale's connection.

#include "sales/closing/TotaisFechamentoPdv.h"
#include "sales/pos/GravaVendaPdv.h"

#include <QDate>
#include <QString>

class TConexao;

// The payment columns of the quote's header (ORCCABE).
struct TPagamentoOrcamento {
    static constexpr int Parcelas = 6;
    bool Encontrado = false;
    QString CodForma, CodPrazo, CodCliente;
    double TaxaServico = 0, TotalOrcamento = 0, DescontoDevol = 0;
    QDate DataOrcamento;
    double VlrParc[Parcelas] = {};
    QDate VencParc[Parcelas];
    // The six instalments added up, first to last.
    double FSomaParcelas() const;
};

class TParametrosPdv;

// A payment kind used on a sale imported from a quote made for post-dated
// cheques, agreements or receivables (the parameters name those forms):
// the warning when the kind is not the one the quote was made for, empty
// when it is allowed. Kinds: 'D' cash, 'C' cheque, 'R' receivables, 'V'
// agreement.
QString FRecusaFormaOrcamentoPdv(const TParametrosPdv& par, const QString& formaOrcamento, char forma);
// The bank deposit on such a sale: refused (the warning) when the quote was
// made for post-dated cheques or receivables; empty when allowed.
QString FRecusaDepositoOrcamentoPdv(const TParametrosPdv& par, const QString& formaOrcamento);
// The quote's instalments as typed instalments of the closing, their due
// dates moved by the days from the quote's date to the movement's.
QVector<Registro> FParcelasOrcamentoPdv(const TPagamentoOrcamento& orcamento, const QDate& movimento);

class TDadosFechamentoOrcamento
{
public:
    // empresa, orcamento: the quote's key (an empty quote: the sale has none).
    TDadosFechamentoOrcamento(TConexao* conexao, const QString& empresa, const QString& orcamento)
        : m_conexao(conexao), m_empresa(empresa), m_orcamento(orcamento)
    {
    }

    // The quote's payment form (empty without a quote).
    QString FFormaPagto() const;
    TPagamentoOrcamento FPagamento() const;
    // The payment form's description as the closing compares it (25 characters).
    QString FDescricaoForma(const QString& forma) const;
    // The price increase of the payment term, in percent (0 when none).
    double FAumentoPrazo(const QString& codPrazo) const;
    // The exchange the quote carries (its exchange quote's lines, at most
    // TDadosTroca::MaxLinhas, net of their discount) for the customer given;
    // empty when it carries none.
    TDadosTroca FTroca(const QString& cliente) const;

private:
    TConexao* m_conexao;
    QString m_empresa, m_orcamento;
};
