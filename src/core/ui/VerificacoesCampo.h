#pragma once

// Checks of codes typed in an edit: they look the code up, warn, and clear
// or select the edit as the screens expect.
class QLineEdit;
class TDataSet;
class TQueryBdeDbExpress;

// Customer code typed in an edit: true when the edit is disabled or empty.
// Otherwise zero-fills it to 8 and looks the customer up; unknown, blocked
// or inactive customers are refused with a warning (the last two also clear
// the edit and the name).
bool FValidaCodCliente(QLineEdit& codigo, TQueryBdeDbExpress& consultaCliente, QLineEdit* nome = nullptr);

// Salesperson code typed in an edit, left-filled to 4 and located in the
// dataset (column CODVENDEDOR).
bool FValidaCodVendedor(QLineEdit& codigo, TDataSet& vendedores);

// Credit check of the customer in the edit for a sale of that value: blocked
// or inactive customer, credit limit (PCREDITODISPONIVEL), overdue titles
// (PARACAD.BloqCliDebito) and the expiry of the customer's register.
bool FVerificaCreditoCliente(TQueryBdeDbExpress& consultaCliente, QLineEdit& codigo, double valorVenda,
                             QLineEdit* nome = nullptr);
