#pragma once

// The customer's credit as a release request of the closing describes it:
// the credit limit, the open receivables and what of them is overdue.
// Plain code on the sale's connection.

#include "sales/pos/InterfacesPdv.h"

#include <QDate>
#include <QString>

class TConexao;

struct TCreditoClienteLiberacao {
    double Limite = 0;
    double Aberto = 0; // open receivables (situations 1, 3 and 5), net of payments, discounts and returns
    double Atraso = 0; // the part of them due before the movement date
};

TCreditoClienteLiberacao FCreditoClienteLiberacao(TConexao* conexao, const QString& cliente, const QDate& movimento);

// What the text of a release request of the closing shows: the sale handed
// over, the user, the customer's name, the discount, the receivables page
// (term, its description and the amount as shown), the customer's credit
// and the proposal page's amounts as shown.
struct TRequisicaoFechamentoPdv {
    int Numero = 0;
    QString Usuario, NomeCliente;
    double Desconto = 0;
    QString CodPrazo, NomePrazo, ValorReceber;
    TCreditoClienteLiberacao Credito;
    QString VlrProposta, VlrPedido, VlrDiferenca, PercDesconto;
};
QString FTextoRequisicaoFechamentoPdv(const TDadosFechamentoPdv& dados, const TRequisicaoFechamentoPdv& r);
