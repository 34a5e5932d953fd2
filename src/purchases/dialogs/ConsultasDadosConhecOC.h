#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// The carrier as the freight-bill data check it.
struct TTransportadoraConhecOC {
    QString Nome, CodEmFornece, Estado, CgcCpf, PessoaFJ, InscEst;
};

// Another invoice that already carries the same freight bill, with the
// bill's data as it recorded them.
struct TNotaConhecOC {
    double FreteConhec = 0, IcmConhec = 0, TotalNfConhec = 0, BaseIcmConhec = 0, AliqIcmConhec = 0, TotalNf = 0;
    QString NopFreteConhec, CifFob, SitFreteConhec, SerieFreteConhec, PlacaVeiculo, NumeroNf, CodFornec;
    QDate VencFrete; // null when not stored
};

// Reads of the freight-bill data dialog of the purchase order.
class TConsultasDadosConhecOC
{
public:
    explicit TConsultasDadosConhecOC(TConexao* conexao) : m_conexao(conexao) {}

    QString NomeTransportadora(const QString& codTranspt) const;
    // False when the carrier does not exist; the fields trimmed.
    bool Transportadora(const QString& codTranspt, TTransportadoraConhecOC& t) const;
    // The analytic debit cash accounts and the cost centres: code and
    // description (trimmed), by description.
    QList<QPair<QString, QString>> ContasCaixa() const;
    QList<QPair<QString, QString>> CentrosCusto() const;
    // CDOPERC.INFCONTACXA of the operation and PARAPAG.INFCENTROCUSTO, trimmed.
    QString InfContaCxa(const QString& codOper) const;
    QString InfCentroCusto() const;
    bool CfopExiste(const QString& cfop) const;
    // The other invoices (not this one of this supplier) with the carrier's bill.
    QList<TNotaConhecOC> OutrasNotas(const QString& codTranspt, const QString& numeroConhec, const QString& numeroNf,
                                     const QString& codFornec) const;

private:
    TConexao* m_conexao;
};
