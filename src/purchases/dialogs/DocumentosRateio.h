#pragma once

#include "purchases/dialogs/ConsultasRateio.h"
#include "purchases/dialogs/RateioCentroCusto.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TLancamentosRateio;

// The payables shown in the cost-centre window, in the grid's order, with
// the cost centres and cash accounts a split may use: each row's cells, key
// and value, and whether its split (kept in TLancamentosRateio) adds up.
class TDocumentosRateio
{
public:
    explicit TDocumentosRateio(TConexao* conexao) : m_consultas(conexao) {}

    // Reads the payables (TConsultasRateio::Documentos), the centres and the
    // accounts; the split starts with the documents' stored shares.
    void Carrega(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                 const QString& codFornec, const QString& numOrd, TLancamentosRateio& lancamentos);
    int Quantidade() const { return static_cast<int>(m_documentos.size()); }
    const TDocumentoPagarRateio& Documento(int linha) const { return m_documentos.at(linha); }
    // Every document still open (situation "1").
    bool Abertos() const;
    // Document, due date, value, interest, then (hidden) type, agent,
    // origin, order number, situation and branch.
    QStringList Celulas(int linha) const;
    // The row's document (empty outside the rows) and its value to split.
    TDocumentoRateio Chave(int linha) const;
    QVector<TDocumentoRateio> Chaves() const;
    double Valor(int linha) const;
    bool Incompleto(int linha, const TLancamentosRateio& lancamentos) const;
    // The first row with a split that does not add up to its value; -1 when none.
    int LinhaQueNaoFecha(const TLancamentosRateio& lancamentos) const;
    // The row's split: centre, its description, the account (masked "99.99.999"),
    // its description and the value; `total` their sum.
    QList<QStringList> LinhasRateio(int linha, const TLancamentosRateio& lancamentos, double& total) const;
    // Code and description, by description.
    const QList<QPair<QString, QString>>& Centros() const { return m_centros; }
    const QList<QPair<QString, QString>>& Contas() const { return m_contas; }

private:
    TConsultasRateio m_consultas;
    QList<TDocumentoPagarRateio> m_documentos;
    QList<QPair<QString, QString>> m_centros, m_contas;
};
