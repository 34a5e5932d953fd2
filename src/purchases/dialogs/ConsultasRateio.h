#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// A payable document of the supplier, as the apportionment lists it (texts trimmed).
struct TDocumentoPagarRateio {
    QString CodDocto, TipoDocto, CodFornec, NumOrd, Situacao, CodEmpresa, DescTipo, NomeFornec;
    QDate Vencimento;
    double ValorDocto = 0, ValorDesc = 0;
};

// A stored share of a document: cost centre, cash account and value.
struct TValorRateioGravado {
    QString CentroCusto, ContaCx;
    double Valor = 0;
};

// Reads of the apportionment dialog over cost centres and cash accounts.
class TConsultasRateio
{
public:
    explicit TConsultasRateio(TConexao* conexao) : m_conexao(conexao) {}

    // Analytic cost centres and debit cash accounts: code and description, by description.
    QList<QPair<QString, QString>> CentrosCusto() const;
    QList<QPair<QString, QString>> ContasCaixa() const;
    // The supplier's documents of the branch; the type, and the order number
    // or else the document, narrow them when given.
    QList<TDocumentoPagarRateio> Documentos(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                                       const QString& codFornec, const QString& numOrd) const;
    // The stored shares whose cost centre and account still exist.
    QList<TValorRateioGravado> ValoresGravados(const QString& codEmpresa, const QString& documento,
                                               const QString& tipoDocto, const QString& codAgente,
                                               const QString& tipoOrigem) const;

private:
    TConexao* m_conexao;
};
