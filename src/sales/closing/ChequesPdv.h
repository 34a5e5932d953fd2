#pragma once

// What the cheque capture, the reader's configuration and the booklet of
// cheques read and write: bank names, who may configure the reader, the
// reader's account position per bank (CONFLEITOR), cheques already stored
// (PRETERC) and the customer's cheque credit. Plain code on the connection
// the dialog uses.

#include <QString>
#include <optional>

class TConexao;

// Where a bank's account sits in the CMC-7 line.
struct TConfLeitor {
    bool Encontrada = false;
    int InicioConta = 0, NumDigConta = 0;
};

// The CPF or CNPJ typed with a captured cheque: blank, or only digits
// (more than ten) that check as a company's or a person's number.
bool FCnpjCpfChequeValido(const QString& texto);

class TChequesPdv
{
public:
    explicit TChequesPdv(TConexao* conexao) : m_conexao(conexao) {}

    // The bank's name; none when the bank is not registered.
    std::optional<QString> FNomeBanco(const QString& codigo) const;
    // Whether the user is a manager (CADUSUA.GERENTE "S").
    bool FUsuarioGerente(const QString& usuario) const;
    // PARABAN.INFDADOSADIC "S": the drawer's name is asked with each cheque
    // (false when the setting cannot be read).
    bool FInformaDadosAdicionais() const;
    TConfLeitor FConfLeitor(const QString& banco) const;
    // Stores the bank's account position in a transaction of its own
    // (nothing else is committed with it); a failure reaches the caller.
    void PGravaConfLeitor(const QString& banco, int numDigConta, int inicioConta) const;
    // Whether the branch already stores a cheque with this bank, agency, account and number.
    bool FChequeCadastrado(const QString& empresa, const QString& banco, const QString& agencia, const QString& conta,
                           const QString& numCheque) const;
    // The customer's credit limit checked against post-dated cheques of
    // `valor` (plus what is already counted against it): empty when the
    // customer has no limit or the available credit covers it, else the
    // notice naming the customer, the limit and the credit available.
    QString FExcessoLimiteCheques(const QString& empresa, const QString& cliente, double valor) const;

private:
    TConexao* m_conexao;
};
