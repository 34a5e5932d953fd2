#pragma once

// Stock: the ledger (MVGERAL), lots, unit conversion and serial numbers.
// Every value is bound as a parameter; an empty argument adds no condition.

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;
class TDataSet;
class TQueryBdeDbExpress;
class TStoredProcBdeDbExpress;

// MVGERAL rows by branch (zero-filled to 2), product (zero-filled to 6),
// grade, agent type, agent code, document, movement date ("dd/mm/yyyy") and
// movement type.
bool FExisteMvGeral(TQueryBdeDbExpress& consulta, const QString& CodEmpresa = QString(),
                    const QString& CodProd = QString(), const QString& CodGrade = QString(),
                    const QString& TipoAgente = QString(), const QString& CodigoAgente = QString(),
                    const QString& Documento = QString(), const QString& Dt_Movimento = QString(),
                    const QString& TipoMov = QString());

// Stock, average cost and cost of a product and grade at the end of a day,
// from the last ledger movement on or before it. All 0 without a movement
// or on an error.
void PPosicaoEstoqueData(TConexao* conexao, const QString& CodEmpresa, const QString& CodProd,
                         const QString& CodGrade, const QDate& data, double& quantidade, double& precoMedio,
                         double& precoCusto);

// What a consignment still holds: its entries ("01") and the returns into it
// ("05") less every other movement of MVCONSIGNACAO.
double FSaldoConsignacao(TConexao* conexao, int idConsignacao);

// LOTES / LOTEMOVBAIXA rows; the date applies when valid.
bool FAbreLotes(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoMov,
                const QString& CodFornec, const QString& Documento, const QString& CodProd,
                const QString& CodLote, const QDate& Dt_Entrada = QDate());
bool FAbreLoteMovBaixa(TQueryBdeDbExpress& consulta, const QString& CodEmpresa, const QString& TipoMov,
                       const QString& Documento, const QString& CodProd, const QString& CodLote,
                       const QDate& Dt_Movimento = QDate());

// Runs PCONV_BAIXA_QUANT_PRECO_DESC over the item. On a database error the
// message is shown and the arguments stay as they were.
bool FConverteUnidadeProduto(TStoredProcBdeDbExpress& procedimento, QString& CodProd, double& Quantidade,
                             double& Preco, double& Desconto, QString& UnidadeSaida, const QString& TipoMov,
                             const QString& Converter, const QString& BaixarOutroProduto);

// Deletes the newest CONTSER row of the product and serial in the current
// branch when its ULTIMOMOV is the (non-zero) movement number.
bool FExcluiUltimoMovSerie(TQueryBdeDbExpress& consulta, const QString& NumSerie, const QString& CodProd,
                           int UltimoMov);

// Serials of a document in CONTSER (see the .cpp for the rules).
void PListaSeriesDocumento(TQueryBdeDbExpress& consulta, QStringList& series, QStringList& produtos, bool faixa,
                           int& quantidade, const QString& CodEmpresa, const QString& TipoMov,
                           const QString& CodigoAgente, const QString& Documento);
