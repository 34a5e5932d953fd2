#pragma once

#include <QString>

// Brazilian documents: CPF, CNPJ, state registration (inscrição estadual)
// and postal code (CEP).

// Kind "J": a CNPJ of 14 digits; any other kind: a CPF of 11 digits. The
// text must hold only the digits; all-equal digits are refused.
bool ValidaCpfCnpj(const QString& numero, const QString& tipo);

// "ISENTO" is valid, empty is not; ".", "-", "/" and "," are ignored; the
// rest is decided by the state's own check.
bool FValidaInscricaoEstadual(const QString& inscricao, const QString& uf);

// The state's check on the registration as typed (punctuation allowed:
// ".", "-", "/", "," and blanks are passed over). False for an unknown state.
bool FValidaIEPorEstado(const QString& inscricao, const QString& uf);

// A postal code: 8 digits, "-" and "." allowed as typed ("01310-100").
bool FValidaCep(const QString& cep);

class TConexao;

// Postal code of an address from the post-office tables (CEPLOC localities,
// CEPBAI districts, CEPLOGR streets). A code given is returned unchanged. The
// street is compared up to its last comma (the house number is left out); a
// locality without streets has a single code. A city, district or street it
// cannot place is reported and gives "".
QString PBuscaCep(TConexao* conexao, const QString& rua, const QString& bairro, const QString& uf,
                  const QString& codCidade, const QString& nomeCidade, const QString& cep);
