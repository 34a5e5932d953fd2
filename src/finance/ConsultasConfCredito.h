#pragma once

#include <QString>

class TConexao;

// The credit settings: whether a credit is printed after it is entered
// (PARAFAT) and the cash accounts its write-off posts on (PARACXA).
struct TConfiguracaoCredito {
    bool imprimeCredito = false;
    QString contaInclusao; // analytic debit account, digits only
    QString contaExclusao; // analytic credit account, digits only
};

class TConsultasConfCredito
{
public:
    explicit TConsultasConfCredito(TConexao* conexao) : m_conexao(conexao) {}

    TConfiguracaoCredito Le() const;
    // Both tables in one transaction.
    void Grava(const TConfiguracaoCredito& config) const;
    // An analytic cash account (seven digits) of the side dc ("D" or "C").
    bool ContaAnaliticaDe(const QString& conta, const QString& dc) const;
    // The code-and-name list of the analytic accounts of one side (":P1").
    static QString SqlListaContas();

private:
    TConexao* m_conexao;
};
