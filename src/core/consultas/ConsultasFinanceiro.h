#pragma once

// Receivables (DOCUREC / MOVIREC) and cash and bank balances.
// Every value is bound as a parameter; an empty argument adds no condition.

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;
class TDataSet;
class TQueryBdeDbExpress;
class TStoredProcBdeDbExpress;

// DOCUREC by branch, customer, document type, document code (a prefix),
// bank number, issue date ("dd/mm/yyyy") and origin document.
bool FLocalizaDocuRec(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& CodCliente,
                      const QString& TipoDocto, const QString& CodDocto, const QString& NossoNumero = QString(),
                      const QString& Dt_Emissao = QString(), const QString& NumDocOrig = QString());

// MOVIREC of a title, optionally by movement type, date and order number.
bool FLocalizaMoviRec(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& CodCliente,
                      const QString& TipoDocto, const QString& CodDocto, const QString& TipoMov = QString(),
                      const QString& Dt_Movimento = QString(), const QString& NumOrd = QString());

// Cash balance of the branch at a date: SALDOST.SALDO of the latest row of
// the branch on or before the date; 0 without one.
double FSaldoCaixaData(TConexao* conexao, const QString& CodEmpresa, const QString& DataTexto);

// Bank account balance through CALC_SALDO_ATUAL_MOVIBAN; both 0 when the
// date does not convert.
void PSaldoContaBancaria(TConexao* conexao, const QString& CodEmpresa, const QString& CodBanco,
                         const QString& CodAgen, const QString& Conta, const QString& DataTexto,
                         const QString& NumOrd, double& saldo, double& saldoConciliado);
