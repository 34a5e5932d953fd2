#pragma once

// The issuer of an imported NF-e as the branch's supplier.
#include <functional>

class TClassNFeImportaXML;
class TDmImpNfe;

// In one transaction: the supplier found by the issuer's CNPJ, then by its
// CPF. A supplier found by CNPJ gets the invoice's city (registered when
// new) where it has another; an issuer found by neither is registered when
// `cadastra` (asked then) says so. False when it declined: nothing is
// written. An error throws, the transaction rolled back. Nothing happens
// without a CNPJ and a CPF.
bool FAtualizaFornecedorNFe(TDmImpNfe& dm, TClassNFeImportaXML& leitor, const std::function<bool()>& cadastra);
