#pragma once

// What the customer register keeps beside the CLIENTE row: its contacts
// (CLIENTECONTATOS) and its accounting account per branch (COMPCLIENTE),
// with the lists the screen offers for them. The writes run inside the
// caller's transaction.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;

// One contact of the customer (CLIENTECONTATOS); EnviarNfe "S"/"N" while
// the NF-e is in use, empty (null) otherwise.
struct TContatoCliente {
    QString Contato, Telefone, EMail, Departamento, Fax, EnviarNfe;
};
using TContatosCliente = QList<TContatoCliente>;
// The account of each branch (branch code, reduced account).
using TContasFiliais = QList<QPair<QString, QString>>;
// Rewrites COMPCLIENTE for the customer: a row per branch with an account;
// none given, the field's account for the current branch.
void PGravaContasFiliais(TConexao* conexao, const QString& codigo, const TContasFiliais& contas, const QString& contaCampo,
                         const QString& filialAtual);
// Rewrites the customer's contacts (inside the caller's transaction).
void PGravaContatos(TConexao* conexao, const QString& codigo, const TContatosCliente& contatos);

class TConsultasSatelitesCliente
{
public:
    explicit TConsultasSatelitesCliente(TConexao* conexao) : m_conexao(conexao) {}

    // The customer's contacts as stored (texts trimmed, EnviarNfe as stored).
    TContatosCliente Contatos(const QString& codCliente) const;
    // The account's description (trimmed); empty when it is missing.
    QString DescricaoConta(const QString& conta) const;
    // The branches: code (trimmed) and name, as stored.
    QList<QPair<QString, QString>> Filiais() const;
    // The customer's accounts by branch (both trimmed), by branch.
    TContasFiliais ContasDoCliente(const QString& codCliente) const;
    // The rows of the list of accounts by branch: the branch ("code - name",
    // the name cut to 10), the customer's account there and its description
    // (25 "?" for an account not found), both empty where it has none; and
    // the account of the current branch.
    QList<QStringList> LinhasContas(const QString& codCliente, const QString& filialAtual, QString& contaAtual) const;
    // The accounting accounts: reduced code, analytic code and description
    // (trimmed), by description.
    QVector<QStringList> ContasContabeis() const;
    // Payment terms and forms: code and description (trimmed), in the lists' order.
    QList<QPair<QString, QString>> Prazos() const;
    QList<QPair<QString, QString>> FormasPagamento() const;

private:
    TConexao* m_conexao;
};
