#pragma once

// The customer's credit as a release request of the closing describes it:
// the credit limit, the open receivables and what of them is overdue.
// Plain code on the sale's connection.

#include <QDate>
#include <QString>

class TConexao;

struct TCreditoClienteLiberacao {
    double Limite = 0;
    double Aberto = 0; // open receivables (situations 1, 3 and 5), net of payments, discounts and returns
    double Atraso = 0; // the part of them due before the movement date
};

TCreditoClienteLiberacao FCreditoClienteLiberacao(TConexao* conexao, const QString& cliente, const QDate& movimento);
