#pragma once

#include <QString>
#include <QStringList>

class TConexao;

// The code of a new product (and of a new e-commerce SKU), by
// PARACAD.CODEMPRESAPROD:
// - "S": the branch's NPRODUTOS counter plus one; the first two characters
//   of the branch code and the number in 4 digits ("01" + "0001").
// - "E": the same counter; the second character of the branch code and the
//   number in 5 digits ("1" + "00001").
// - anything else, "M" included, or no such column: the highest numeric
//   product code plus one, in 6 digits. ("M" lets the user type the code on
//   the product form; a code made by the system follows the plain rule.)
// In modes "S" and "E" numbers whose code a product already has (typed by
// hand, made under another mode) are passed over; once the number no
// longer fits in its digits the inclusion is refused with an Exception
// ("Não há mais códigos de produto livres na filial ..."), since the code
// would repeat an older one.
// The counter is read and written inside the caller's transaction (one is
// opened and committed here when there is none).
QString FGeraCodigoProduto(TConexao* conexao, const QString& codEmpresa);

// The numbering mode: "S", "E", "M" or "" for the plain rule.
QString FModoCodigoProduto(TConexao* conexao);

// The register's numbering (TDadosProduto::ModoCodigo) for the mode read
// by FModoCodigoProduto: 1 for "S", 2 for "M" (typed), 3 for "E", else 0.
int FModoCodigoCadastro(const QString& modo);
// Mode "E" takes the branch code's second digit: the warning for each
// branch whose code has two (no product can then be included).
QStringList FFiliaisSemCodigoDeUmDigito(TConexao* conexao);
