#pragma once

#include <QString>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// What the cash chart-of-accounts register reads besides its own rows.
class TConsultasCadPContas
{
public:
    explicit TConsultasCadPContas(TConexao* conexao) : m_conexao(conexao) {}

    // The accounting accounts for the list: CONTAREDU and "description
    // analytic reduced" as MOSTRA, by description; opened.
    std::unique_ptr<TQueryBdeDbExpress> ContasContabeis() const;
    // "D" or "C" of a cash account; empty when it is not registered.
    QString NaturezaDaConta(const QString& conta) const;
    enum class TContaContabil { NaoCadastrada, Sintetica, Analitica };
    TContaContabil ContaContabil(int contaRedu) const;
    // Why the cash account cannot be deleted (entries post on it, or
    // accounts below it); empty when it can.
    QString MotivoNaoExclui(const QString& conta) const;

private:
    TConexao* m_conexao;
};
