#pragma once

#include <QString>

#include <functional>

class TConexao;
class TDataSet;

// What the payment-term register reads besides its table: the payment form
// and cash account it points at, the bank account of the bank integration,
// the parameter that shows the integration fields and whether a term is
// already named by an order or a purchase invoice.
class TConsultasCadCdPra
{
public:
    explicit TConsultasCadCdPra(TConexao* conexao) : m_conexao(conexao) {}

    // The credit cash accounts of the last level, as the mask shows them
    // (CODIGO "99.99.999", MOSTRA the description).
    static QString SqlContasCaixaCredito();

    bool FormaExiste(const QString& codigo) const;
    // A credit cash account of the last level (seven characters).
    bool ContaCaixaCreditoValida(const QString& conta) const;
    // PARACAD.HABILITACAMPOSINTEGCONDPAG is "S".
    bool IntegracaoHabilitada() const;
    // The branch of a bank account; Achou false when the account is unknown.
    struct TContaBancaria {
        bool Achou = false;
        QString Empresa;
    };
    TContaBancaria ContaBancaria(const QString& banco, const QString& agencia, const QString& conta) const;
    // Orders or purchase invoices name the term.
    bool PrazoEmUso(const QString& codPrazo) const;

    // The listing's line of each term of the register's rows, column by
    // column: code, description, the seven terms and percentages, the charges.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    static void EscreveListagem(TDataSet& tabela, const TColunaListagem& coluna);

private:
    TConexao* m_conexao;
};
