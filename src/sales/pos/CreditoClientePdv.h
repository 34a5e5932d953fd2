#pragma once

// The credit summary of a sale's customer, read from the database: what he
// may still buy on credit, what he owes, what is overdue and his own credit.

#include <QDate>
#include <QString>

class TConexao;

struct TResumoCreditoCliente {
    bool Cadastrado = false;
    QString Bloqueado;
    double Limite = 0, Aberto = 0, Disponivel = 0, Atraso = 0, Credito = 0;
    // Worth telling: something is overdue or the credit is used up.
    bool Mostrar() const { return (Cadastrado && Atraso > 0) || Disponivel < 0; }
    // The six lines of the notice.
    QString Texto() const;
};

// Overdue total of every branch (open, partly settled or renegotiated
// receivables due before the movement date), the branch's limit and open
// amount (PCREDITODISPONIVEL) and the customer's credit generated less used.
TResumoCreditoCliente FResumoCreditoCliente(TConexao* conexao, const QString& empresa, const QString& cliente,
                                            const QDate& dataMovimento);

// What the credit-limit check of a new sale reads: the term's days (the
// sum of its days when it has no instalments, else 30 per instalment), the
// customer's block and name, his limit and what is left of it
// (PCREDITODISPONIVEL), and whether the term goes through an agreement or a
// finance company (sale kind 3), which a blocked customer may still use.
struct TLimiteCreditoPdv {
    int Dias = 0;
    bool Bloqueado = false;
    QString Nome;
    double Limite = 0, Disponivel = 0;
    bool PrazoConvenioOuFinanceira = false;
};
TLimiteCreditoPdv FLimiteCreditoPdv(TConexao* conexao, const QString& empresa, const QString& cliente,
                                    const QString& codPrazo);
