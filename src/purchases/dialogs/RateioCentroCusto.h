#pragma once

#include <QString>
#include <QVector>

class TConexao;
class TMemTable;

// One financial document whose amount is split over cost centres and cash
// accounts: a payable ("P", agent the supplier) or a receivable ("R", agent
// the customer).
struct TDocumentoRateio {
    QString CodEmpresa;
    QString Documento;
    QString TipoDocto;
    QString CodAgente;
    QString TipoOrigem;
};

// The stored apportionment (RATEIOCXACENTROCUSTO). Runs inside the caller's
// transaction and opens none of its own.
class TRateioCentroCusto
{
public:
    explicit TRateioCentroCusto(TConexao* conexao) : m_conexao(conexao) {}

    // Replaces the rows of every document with the working set's rows
    // (fields CodEmpresa, Documento, TipoDocto, CodAgente, TipoOrigem,
    // CentroCusto, ContaCx, Valor).
    void PGravaRateio(const QVector<TDocumentoRateio>& documentos, TMemTable& valores);
    // Deletes the apportionment of the documents of an internal order number
    // (DOCUPAG for origin "P", DOCUREC otherwise); without such documents,
    // that of the document code given, narrowed by cost centre and account
    // when given. Nothing without an order number.
    void PExcluiRateio(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                       const QString& codAgente, const QString& centroCusto, const QString& contaCx,
                       const QString& tipoOrigem, const QString& numOrd);

private:
    TConexao* m_conexao;
};
