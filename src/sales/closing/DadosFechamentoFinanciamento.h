#pragma once

// What the closing's financing page reads: the finance companies, one
// company's switches, and the financing a quote carries, taken over as the
// sale's. Plain code on the sale's connection.

#include "sales/closing/DadosFechamentoPdv.h"
#include "sales/closing/FinanciamentoPdv.h"

class TConexao;

class TDadosFechamentoFinanciamento
{
public:
    // empresaPadrao: the branch of the cash and receivables entries when the company names none.
    TDadosFechamentoFinanciamento(TConexao* conexao, const QString& empresaPadrao)
        : m_conexao(conexao), m_empresaPadrao(empresaPadrao)
    {
    }

    // Every finance company, by description.
    TOpcoesLista FFinanceiras() const;
    // The company's cash and receivables switches, their branches and
    // clearing days into d; false (d untouched) when there is no such company.
    bool FLeFinanceira(const QString& codigo, TDadosFinanc& d) const;
    // The financing of the quote (FINANCIAMENTO of sale type "99") as the
    // sale's, financing `valor` with the quote's plan, insurance, instalment
    // and retention; false when the quote has none.
    bool FFinanciamentoOrcamento(const QString& empresa, const QString& orcamento, double valor, TDadosFinanc& d) const;

private:
    TConexao* m_conexao;
    QString m_empresaPadrao;
};
